/*
 * Merges the server's open dungeons with the exploration table into one sorted list and answers
 * questions about the selected entry. Init builds the list and its reward pictures; Destroy
 * releases the pictures but leaves the entries and the index, and Init does not reset the index
 * either. The index is a position counted from 1, so after an Init it may point at a different
 * dungeon. The static helpers keep no state and read names, pictures and score targets straight
 * from the config tables.
 */
#include "game/ui/copy/copy_activity_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/copy_activity_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/ui/common/picture_node.h"

CopyActivityData& gCopyActivityData() { return ModuleRegistry::Get<CopyActivityData>(); }

namespace {

// Takes the place of a name when an id is unknown; the path beside it is then empty.
constexpr const char* kBackendError = "后端错误";
constexpr std::int64_t kDailyBossScoreType = 11;

// A missing or null column gives an empty text. A value that is not a string is dumped, so a
// numeric 1203 becomes "1203" and can go into a file name.
std::string Text(const engine::Value& row, const char* key) {
    const engine::Value* v = engine::Find(row, key);
    if (v == nullptr || v->is_null()) return "";
    return v->is_string() ? v->get<std::string>() : v->dump();
}

// The empty path is for a missing row; a row without an imageId still gives a path, ending in
// "/props/.png".
std::string PropsPicture(const engine::Value* itemRow) {
    if (itemRow == nullptr) return "";
    return gResPath + "/props/" + Text(*itemRow, "imageId") + ".png";
}

// The pairs of a reward column: each element a list whose first two values are read.
std::vector<std::pair<std::int64_t, std::int64_t>> Pairs(const engine::Value& row, const char* column) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    const engine::Value* list = engine::Find(row, column);
    if (list == nullptr) return out;
    for (const engine::Value* e : table::RewardEntries(*list)) {
        // Malformed elements are skipped, while a value in a pair that is no integer counts as 0.
        if (!e->is_array() || e->size() < 2) continue;
        out.emplace_back(engine::AsInt((*e)[0]).value_or(0), engine::AsInt((*e)[1]).value_or(0));
    }
    return out;
}

// The pairs of showReward are read as {type, id}, unlike the {id, count} pairs of the daily boss
// columns.
std::vector<ActivityReward> CouldRewards(std::int64_t copyId) {
    std::vector<ActivityReward> out;
    const engine::Value* row = gCopyRewardReader != nullptr ? gCopyRewardReader->Get(engine::Value(copyId)) : nullptr;
    if (row == nullptr) return out;
    for (const auto& [type, id] : Pairs(*row, "showReward")) {
        ActivityReward r;
        r.type = type;
        r.itemId = id;
        // Without a picture the reward is still listed and its path stays null, so users of path
        // have to check it.
        if (auto pic = DataManager::GetPicWithCount(engine::Value::array({type, id}))) r.path = common_ui::MakePictureNode(*pic);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

// Fills what the table knows, which is all a closed dungeon has. Open state, step, remaining time,
// scene ids and boss keep their defaults until Init sets them for an open one.
ActivityInfo CopyActivityData::FromRow(std::int64_t copyId, const engine::Value& row) {
    ActivityInfo a;
    a.copyId = copyId;
    a.title = Text(row, "title");
    a.description = Text(row, "description");
    a.openDate = Text(row, "openDate");
    a.maxStep = engine::GetInt(row, "length", 0);
    a.energyConsume = engine::GetInt(row, "energyConsume", 0);
    a.image = Text(row, "imageId");
    a.fubenType = engine::GetInt(row, "fubenType", 0);
    a.couldRewards = CouldRewards(copyId);
    return a;
}

void CopyActivityData::Init(const engine::Value* activityResp) {
    if (activityResp == nullptr || activityResp->is_null()) return;
    std::vector<ActivityInfo> list;
    const engine::Value* open = engine::Find(*activityResp, "activityListData");
    const table::Table* table = gCopyActivity != nullptr ? gCopyActivity->config : nullptr;
    if (open != nullptr && open->is_array()) {
        for (const engine::Value& entry : *open) {
            const std::optional<std::int64_t> copyId = engine::GetInt(entry, "copyId");
            // An entry without a copyId, or a table that is not loaded, ends in a null row and is
            // left out below.
            const engine::Value* row = copyId && table != nullptr ? table->Find(*copyId) : nullptr;
            if (row == nullptr) {
                // without its table row the dungeon has nothing to show and could not be walked
                engine::LogWarn("copy activity: dungeon {} of the reply has no exploration-table row; left out",
                                copyId ? std::to_string(*copyId) : engine::GetOr(entry, "copyId").dump());
                continue;
            }
            ActivityInfo a = FromRow(*copyId, *row);
            a.isOpen = true;
            a.step = engine::GetInt(entry, "step", 0);
            a.remainTime = engine::GetInt(entry, "remainTime", 0);
            a.sceneId = Text(*row, "sceneId");
            a.fightSceneId = Text(*row, "fightSceneId");
            // Anything but an object is ignored, so boss keeps its default empty object and can be
            // searched without a null check.
            if (const engine::Value* boss = engine::Find(entry, "boss"); boss != nullptr && boss->is_object()) a.boss = *boss;
            list.push_back(std::move(a));
        }
    }
    if (table != nullptr) {
        for (const auto& [key, row] : table->GetRows()) {
            // Dungeons already taken from the reply are passed over, so the closed copy from the
            // table does not appear beside the open one.
            const bool listed = std::any_of(list.begin(), list.end(), [key](const ActivityInfo& a) { return a.copyId == key; });
            if (!listed) list.push_back(FromRow(key, row));
        }
    }
    // Open dungeons come first, then ids ascend within each group: open 7 and 3 with closed 5 and
    // 1 become 3, 7, 1, 5.
    std::stable_sort(list.begin(), list.end(), [](const ActivityInfo& a, const ActivityInfo& b) {
        if (a.isOpen != b.isOpen) return a.isOpen;
        return a.copyId < b.copyId;
    });
    // The list is built aside and swapped in at the end. Pointers handed out earlier by
    // GetActivityData are invalid from here on.
    activities = std::move(list);
}

void CopyActivityData::Destroy() {
    for (ActivityInfo& a : activities) {
        for (ActivityReward& r : a.couldRewards) {
            // The picture may still hang in a list row, so it is detached before its reference is
            // dropped. Paths stay null until the next Init.
            if (r.path) r.path->RemoveFromParent(true);
            r.path.Reset();
        }
    }
    netRewardData.clear();
}

ActivityInfo* CopyActivityData::GetActivityData(std::optional<int> i) {
    // The index starts at 0, which means no selection and gives nullptr below. With three entries
    // 1 to 3 are valid, and 1 reads activities[0].
    const int index = i.value_or(activityIndex);
    if (index < 1 || index > static_cast<int>(activities.size())) return nullptr;
    return &activities[static_cast<std::size_t>(index - 1)];
}

// A given id is looked up in the table directly and need not be in the activity list.
const engine::Value* CopyActivityData::GetFubenData(std::optional<std::int64_t> copyId) {
    if (!copyId) {
        const ActivityInfo* a = GetActivityData();
        if (a == nullptr) return nullptr;
        copyId = a->copyId;
    }
    return gCopyActivity != nullptr ? gCopyActivity->Get(engine::Value(*copyId)) : nullptr;
}

std::int64_t CopyActivityData::GetCurConstEnergy() {
    const ActivityInfo* a = GetActivityData();
    return a != nullptr ? a->energyConsume : 0;
}

// Changes the local entry alone; the next Init takes the step from the reply again.
void CopyActivityData::SetStep(std::int64_t step) {
    if (ActivityInfo* a = GetActivityData()) a->step = step;
}

void CopyActivityData::SetNetRewardData(std::optional<std::vector<ExploreReward>> list) {
    // No list keeps the former rewards, whereas an empty list clears them.
    if (list) netRewardData = std::move(*list);
}

std::string CopyActivityData::GetMoneyIcon(std::int64_t moneyType) {
    // Currencies are rows of the item table shifted by 100: type 1 reads item 101.
    return PropsPicture(ItemPropReader::Get(engine::Value(100 + moneyType)));
}

std::string CopyActivityData::GetPieceImgPath(std::int64_t pieceType) {
    // Pieces use a shift of 102, so type 1 reads item 103.
    return PropsPicture(ItemPropReader::Get(engine::Value(102 + pieceType)));
}

NameAndPath CopyActivityData::GetPieceNameAndImgPath(std::int64_t pieceType) {
    if (pieceType == 1) return {"降魔碎片", gResPath + "/props/xiangmosuipian.png"};
    return {kBackendError, ""};
}

NameAndPath CopyActivityData::GetItemNameAndImgPath(std::int64_t itemId) {
    const engine::Value* row = ItemPropReader::Get(engine::Value(itemId));
    if (row == nullptr) return {kBackendError, ""};
    return {Text(*row, "itemName"), PropsPicture(row)};
}

NameAndPath CopyActivityData::GetCardNameAndImgPath(std::int64_t cardId) {
    const engine::Value& row = CardResReader::Get(engine::Value(cardId));
    // the reader answers a stand-in row for an unknown card
    if (engine::GetInt(row, "cardId") != cardId) return {kBackendError, ""};
    return {Text(row, "cardName"), DataManager::GetCardPath(engine::Value(cardId), engine::Value(1), "smallImageId")};
}

// The first row in the reader's order whose target lies above the score decides the result, so row
// order matters. With no such row nextScore stays 0 and there are no icons.
DailyBossTarget CopyActivityData::GetDailyBossConfig(std::int64_t curScore) {
    DailyBossTarget out;
    if (gPvpBossReward == nullptr) return out;
    for (const engine::Value* row : gPvpBossReward->GetByRewardType(engine::Value(kDailyBossScoreType))) {
        const std::int64_t target = engine::GetInt(*row, "integration", 0);
        // A target equal to the score counts as reached: at 500 points a row of 500 is skipped and
        // one of 800 is taken.
        if (target <= curScore) continue;
        out.nextScore = target;
        for (const auto& [currency, count] : Pairs(*row, "coinReward")) out.rewardsIcons.push_back({1, GetMoneyIcon(currency), count, currency});
        for (const auto& [kind, count] : Pairs(*row, "pieceReward")) out.rewardsIcons.push_back({2, GetPieceImgPath(kind), count, kind});
        for (const auto& [card, count] : Pairs(*row, "cardReward"))
            out.rewardsIcons.push_back({3, DataManager::GetCardPath(engine::Value(card), engine::Value(1), "smallImageId"), count, card});
        for (const auto& [item, count] : Pairs(*row, "itemReward"))
            out.rewardsIcons.push_back({4, PropsPicture(ItemPropReader::Get(engine::Value(item))), count, item});
        return out;
    }
    return out;
}

// Hours are not wrapped into days. For 3725, h is 1, m is 125 / 60 = 2 and s is 3725 - 3600 - 120
// = 5, giving "1:2:5".
std::string CopyActivityData::GetBossFormatedTime(std::int64_t t) {
    const std::int64_t h = t / 3600;
    const std::int64_t m = (t - 3600 * h) / 60;
    const std::int64_t s = t - 3600 * h - 60 * m;
    return fmt::format("{}:{}:{}", h, m, s);
}
