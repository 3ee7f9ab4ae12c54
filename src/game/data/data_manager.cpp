/*
 * Keeps the player's state together and turns server records into what the screens show: item ids,
 * pictures and chat rooms. Init starts the player record, then the holders in slot order, then
 * connects the equipment model and the clean-up hooks. Reward input takes one of two paths:
 * ParseReward keeps ids and counts largely as they arrived, while the single-reward calls go
 * through Charge, which needs numbers. Both use the same category offsets. CleanupData empties the
 * lists through direct calls and hooks, and leaves the player record alone.
 */
#include "game/data/data_manager.h"
#include "game/ui/team/team_net_data.h"

#include <algorithm>
#include <map>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/placeholder_words.h"
#include "engine/anim/skeleton_animation.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/msg_notice_data.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_links.h"
#include "game/data/user_info_parsers.h"
#include "game/data/value_forms.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/library/library_net_data.h"


DataManager* gDataMgr = nullptr;

namespace {

using engine::Value;

// Item id of a category and id; nothing for a category the client does not show.
std::optional<std::int64_t> ItemIdOf(std::int64_t category, std::int64_t id) {
    switch (category) {
        // Categories 1, 2 and 7 have their own numbering and are moved by an offset: category 1
        // with id 3 gives 103, category 2 with id 3 gives 105. The addition saturates, so a huge
        // id stops at the limit instead of overflowing.
        case 1: return user_forms::SaturatingAdd(100, id);
        case 2: return user_forms::SaturatingAdd(102, id);
        case 7: return user_forms::SaturatingAdd(106, id);
        // These ids are used as item ids without an offset.
        case 3:
        case 4:
        case 8: return id;
        default: return std::nullopt;
    }
}

// The item id of a server reward record: the offset categories add to the id's number, the
// others pass the id on as it arrived.
std::optional<Value> RewardIdOf(std::int64_t category, const Value& id) {
    switch (category) {
        case 1:
        case 2:
        case 7: {
            auto n = user_forms::ReadNumber(id);
            if (!n) {
                engine::LogError("DataManager:ParseReward id {} of category {} is no number, entry dropped", id.dump(),
                                 category);
                return std::nullopt;
            }
            // The optional can be read without a test because ItemIdOf has a result for 1, 2 and
            // 7. A category added to this branch needs a case there too.
            return Value(*ItemIdOf(category, *n));
        }
        case 3:
        case 4:
        case 8: return id;
        default: return std::nullopt;
    }
}

// Turns one category, id and optional count into an item: 1, 3 and 10 give item 103 with count 10.
// Category and id must both read as numbers. A missing or unreadable count does not reject the
// reward but leaves the count null, which is different from a count of 0.
std::optional<RewardItem> Charge(const Value& category, const Value& id, const Value* count) {
    auto c = user_forms::ReadNumber(category);
    auto i = user_forms::ReadNumber(id);
    if (!c || !i) return std::nullopt;
    auto item = ItemIdOf(*c, *i);
    if (!item) return std::nullopt;
    RewardItem out{*item, Value()};
    if (count) {
        if (auto n = user_forms::ReadNumber(*count)) out.rewardCount = *n;
    }
    return out;
}

}  // namespace

// The record is made here and not in Init, so GetUserinfo has an object to return from the start.
DataManager::DataManager() : userInfo(std::make_unique<UserInfo>()) {}
DataManager::~DataManager() = default;

void DataManager::Init() {
    userInfo->Init();
    // From here on SetHolder starts a holder itself; one handed over earlier was only stored and
    // is started by the loop below.
    initialised_ = true;
    // The team-update route is started with the data model and stays for the run.
    if (!GetHolder(HolderSlot::TeamSetNetData)) holders_[static_cast<std::size_t>(HolderSlot::TeamSetNetData)] = &teamSetNetData();
    for (DataHolder* holder : holders_) {
        if (holder) holder->Init();
    }
    // The equipment model feeds the cards' equipment sums, and a relogin empties it.
    cleanupHooks.equipmentReset = [] { equipEntityMgr().Reset(); };
    cleanupHooks.clientListsClean = [] { LibraryNetDataMgr::clean(); };
    // The lookup is installed only if the addition manager already exists, so that manager has to
    // be made before this Init runs.
    if (gAdditionMgr != nullptr) gAdditionMgr->EquipAddtionMgr.lookup = EquipPieceOf;
    // Equipment pushes reach the model for the whole run.
    EquipNetMgr::Instance().Init();
}

// The slot keeps a bare pointer and this class never deletes it. The owner passes null before its
// holder goes, or GetHolder would return a dangling pointer.
void DataManager::SetHolder(HolderSlot slot, DataHolder* holder) {
    holders_[static_cast<std::size_t>(slot)] = holder;
    if (holder && initialised_) holder->Init();
}

EquipEntityMgr& DataManager::GetEquipEntityMgr() { return equipEntityMgr(); }

// An id that does not read as a number leaves the previous serial id in place.
void DataManager::SetSerialId(const Value& id) {
    if (auto n = user_forms::ReadNumber(id)) nSerialId = *n;
}

// The offset is signed: with the device at 1000 and an offset of -30 the server time is 970.
std::int64_t DataManager::GetServerTime() const {
    return engine::Now() + userInfo->distanceTimeWithServer;
}

// Accepts an array or an object; for an object the members' values are read and their keys
// ignored. Anything else is logged and gives an empty list. One bad entry is skipped without
// losing the others, so the result can be shorter than the input.
std::vector<RewardItem> DataManager::ParseReward(const Value& list) {
    std::vector<RewardItem> out;
    if (!list.is_array() && !list.is_object()) {
        engine::LogError("DataManager:ParseReward parameter Error!");
        return out;
    }
    for (const auto& entry : list) {
        // The category is compared as it arrived: one sent as text matches no row.
        const Value* type = engine::Find(entry, "result_type");
        const Value* id = engine::Find(entry, "id");
        if (!type || !(type->is_number_integer() || type->is_number_unsigned()) || !id) continue;
        const auto kind = engine::AsInt(*type);
        if (!kind) continue;
        auto item = RewardIdOf(*kind, *id);
        if (!item) continue;
        const Value* count = engine::Find(entry, "count");
        // A missing count becomes null while a sent 0 stays 0, so callers can tell them apart.
        out.push_back({std::move(*item), count ? *count : Value()});
    }
    return out;
}

// Two values are enough, and the count then stays null. A shorter list gives nothing without a log
// line, unlike a parameter that is no array.
std::optional<RewardItem> DataManager::ChargeRewardType(const Value& triple) {
    if (!triple.is_array()) {
        engine::LogError("DataManager:ParseReward parameter Error!");
        return std::nullopt;
    }
    if (triple.size() < 2) return std::nullopt;
    return Charge(triple[0], triple[1], triple.size() > 2 ? &triple[2] : nullptr);
}

// Here result_type goes through ReadNumber in Charge, not through the integer check that
// ParseReward makes.
std::optional<RewardItem> DataManager::ChargeRewardTypeAndParse(const Value& record) {
    if (!record.is_object()) {
        engine::LogError("DataManager:ParseReward parameter Error!");
        return std::nullopt;
    }
    const Value* type = engine::Find(record, "result_type");
    const Value* id = engine::Find(record, "id");
    if (!type || !id) return std::nullopt;
    return Charge(*type, *id, engine::Find(record, "count"));
}

// The triple 7, 2, 5 becomes item 108 with count 5 before the picture is looked up.
std::optional<table::PictureSpec> DataManager::GetPicWithCount(const Value& triple) {
    auto item = ChargeRewardType(triple);
    if (!item) return std::nullopt;
    return ItemPropReader::GetSmallPicByCount(item->rewardId, item->rewardCount);
}

std::optional<table::PictureSpec> DataManager::GetPicWithCountAndParse(const Value& record) {
    auto item = ChargeRewardTypeAndParse(record);
    if (!item) return std::nullopt;
    return ItemPropReader::GetSmallPicByCount(item->rewardId, item->rewardCount);
}

std::string DataManager::GetCardPath(const Value& cardId, const Value& quality, const std::string& imageKey) {
    // Any key other than the small and mid ones selects the large folder, yet the file name below
    // is still read under the key as given.
    const char* folder = imageKey == "smallImageId" ? "small_photo" : imageKey == "midImageId" ? "mid_photo" : "large_photo";
    const Value& row = CardResReader::Get(cardId, quality);
    std::string file = gCardsPath + "/" + folder + "/" + user_forms::AsText(row.value(imageKey, Value(""))) + ".png";
    // without its art a card's avatar or portrait carries the card's name
    engine::SetPictureWords(file, engine::GetString(row, "cardName", ""));
    return file;
}

engine::RefPtr<engine::Sprite> DataManager::GetQualityAndWake(const Value& cardId, std::int64_t quality) {
    static const char* const kWakeStars[] = {"/cardlist/wake_zero.png", "/cardlist/wake_first.png",
                                             "/cardlist/wake_second.png"};
    // Stage 2 is the fallback for a null card id, for a card without a row and for a row without
    // wakeStage.
    std::int64_t stage = 2;
    if (!cardId.is_null()) {
        const Value* row = CardReader::Get(user_forms::ReadNumber(cardId).value_or(0));
        stage = row ? engine::GetInt(*row, "wakeStage", 2) : 2;
    }
    // A stage outside 1 to 3 takes the nearest star image.
    const char* star = kWakeStars[std::clamp<std::int64_t>(stage, 1, 3) - 1];
    auto base = engine::Sprite::Create(gImagesPath + "/common/pub_replace.png");
    const engine::Size size = base->GetContentSize();
    // Counting starts at 1: the first star sits at 0.85 of the width, the third at 0.65. The draw
    // order falls from 5, so an earlier star lies over the next one. A quality of 0 or less leaves
    // the bare base.
    for (std::int64_t i = 1; i <= quality; ++i) {
        auto mark = engine::Sprite::Create(gImagesPath + star);
        mark->SetPosition({(0.95f - 0.1f * static_cast<float>(i)) * size.width, 0.15f * size.height});
        base->AddChild(mark, static_cast<int>(6 - i));
    }
    return base;
}

engine::RefPtr<engine::Node> DataManager::GetAdviserSkeletonNode(const Value& adviserId) {
    // Only these advisers have a model; both share one.
    static const std::map<std::int64_t, std::string> kAdviserModels = {{10641, "siegfried"}, {10671, "siegfried"}};
    auto id = user_forms::ReadNumber(adviserId);
    // Tested before the model lookup, so on this channel an adviser without a model gets a still
    // image too. The art is the one for quality 1.
    if (gChannelId == 1019) {
        auto still = engine::Sprite::Create(GetCardPath(adviserId, 1, "largeImageId"));
        still->SetAnchorPoint({0.5f, 0});
        return still;
    }
    auto model = id ? kAdviserModels.find(*id) : kAdviserModels.end();
    if (model == kAdviserModels.end()) return nullptr;
    const std::string base = "models/" + model->second;
    auto node = engine::SkeletonAnimation::Create(base + ".json", base + ".atlas", gScale);
    node->SetAnimation(0, "idle", true);
    return node;
}

// The leading :: is needed: without it the name would find this method again and the call would
// recurse without end.
bool DataManager::GetNoticeDataById(int kind) const { return ::GetNoticeDataById(kind); }

std::optional<std::string> DataManager::GetRoomIdByUserId(const Value& userId) const {
    if (!userId.is_number()) {
        data_links::ShowMessageBox("GetRoomIdByUserId 's parm error");
        return std::nullopt;
    }
    // The parts are joined as text without a separator, not added: server 3 and user 42 give
    // "2001342".
    return std::to_string(MY_CHAT_ROOM) + std::to_string(userInfo->serverId) + user_forms::AsText(userId);
}

// Does not test for a player without a guild; ChatLoginRooms checks myUnionId before it calls
// this.
std::string DataManager::GetUnionRoomId() const {
    return std::to_string(UNION_CHAT_ROOM) + std::to_string(userInfo->serverId) + std::to_string(userInfo->myUnionId);
}

engine::Value DataManager::ChatLoginRooms() const {
    engine::Value rooms = engine::Value::array();
    rooms.push_back(std::to_string(WORLD_CHAT_ROOM) + std::to_string(userInfo->serverId));
    if (auto own = GetRoomIdByUserId(userInfo->userZoneId)) rooms.push_back(*own);
    if (userInfo->myUnionId != 0) rooms.push_back(GetUnionRoomId());
    return rooms;
}

engine::Value DataManager::ChatSender() {
    std::int64_t leaderCard = 0;
    // The team place holds the id of an owned card, so the store is asked for the design card
    // behind it. An empty place skips that lookup, and with it the store's report of an unknown
    // id; leaderCard stays 0 if either step finds nothing.
    if (const auto userCardId = GetTeamListData().GetUserCardId(TeamListData::TEAM_TYPE_EXPLORE, 5)) {
        if (const auto card = GetCardListData().GetCardInfo(engine::Value(*userCardId))) leaderCard = card->cardId;
    }
    return {{"User_Zone_Id", userInfo->userZoneId},
            {"User_Name", userInfo->userName},
            {"server_id", userInfo->serverId},
            {"Card_SerialId", leaderCard},
            {"Vip_Title", userInfo->vip}};
}

void DataManager::CleanupData() {
    // The team list and the player record stay; the next login's replies overwrite them.
    auto run = [](const std::function<void()>& hook) {
        // A hook may still be empty, and calling an empty std::function throws.
        if (hook) hook();
    };
    run(cleanupHooks.equipmentReset);
    cardlistData().clean();
    proplistData().clean();
    run(cleanupHooks.clientListsClean);
    run(cleanupHooks.taskDataDestroy);
    run(cleanupHooks.helpFriendRemove);
}

