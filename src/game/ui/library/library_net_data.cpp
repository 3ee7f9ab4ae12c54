/*
 * Tracks which cards the player has collected and how far that counts towards the collection
 * awards, and supplies the reply checks and callback dispatch that the mail and friend lists build
 * on. SetCardIdArray takes in the server's full state, and later pushes add cards through the same
 * SetDataByCardMsg, which sorts them into sets by type and rarity. Progress per kind lives in
 * `achievementMsgs`, where 1 to 3 are the rarities iron, silver and gold and 4 is all cards; the
 * award queries join it with the rows of the achievement table. InitAllCardsMsg fills the separate
 * lists of obtainable cards, so GetSumPre reports a total of 0 before it has run.
 */
#include "game/ui/library/library_net_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/value_forms.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {

using engine::Value;

}  // namespace

// Only an explicit boolean false counts. A reply with no result, or with one of another type, is
// not a failure here.
bool LibraryBaseNetData::ResultIsFalse(const Value& reply) {
    const Value* r = engine::Find(reply, "result");
    return r && r->is_boolean() && !r->get<bool>();
}

// On a failure it has already told the player in a message box, so a caller only needs to stop.
bool LibraryBaseNetData::IsNetRespSuccess(const Value& reply, const std::string& label) {
    if (!ResultIsFalse(reply)) return true;
    data_links::ShowMessageBox(fmt::format("{} , {}", label, data_links::ErrorText(engine::GetOr(reply, "code", Value()))));
    return false;
}

void LibraryBaseNetData::CallBack(int key, const Value& arg) const {
    auto it = tNetCallbackFunc.find(key);
    // A key without an entry, or with an empty function, is passed over in silence, so a page
    // registers just the replies it cares about.
    if (it != tNetCallbackFunc.end() && it->second) it->second(arg);
}

// ---- card collection ----

CardAppreciationList& cardAppreciationList() { return ModuleRegistry::Get<ClientLists>().collection; }

void CardAppreciationList::InitNetPush() {
    if (gEvent) {
        gEvent->Reg(gEventId.E_CARD_APPRECIATION_PUSH, this, &CardAppreciationList::netCardAppUpdatePush,
                    "netCardAppUpdatePush");
    }
}

// Cards missing from the card table are ignored. Types 1 and 5 are sorted by rarity, while types 2
// to 4 go to the special set whatever their rarity.
void CardAppreciationList::SetDataByCardMsg(std::int64_t cardId) {
    const Value* row = data_links::CardRow(cardId);
    if (!row) return;
    auto type = engine::GetInt(*row, "cardType").value_or(0);
    auto rarity = engine::GetInt(*row, "rarity").value_or(0);
    if (type == 1 || type == 5) {
        std::set<std::int64_t>* set = rarity == 1 ? &tIronCardIdArray
                                      : rarity == 2 ? &tSilverCardIdArray
                                      : rarity == 3 ? &tGoldCardIdArray
                                                    : nullptr;
        if (!set) return;
        // Being a set, it does not grow when a card arrives twice. For the starter rule below, id
        // 10014 with wakeStage 2 also adds 10014 - 4 + 2 = 10012.
        set->insert(cardId);
        // A starter card also counts as its hero at the awakening stage.
        if (cardId % 10 == 4) set->insert(cardId - 4 + engine::GetInt(*row, "wakeStage").value_or(0));
    } else if (type >= 2 && type <= 4) {
        tSpecialCardIdArray.insert(cardId);
    }
}

// Finds the first award row of that kind whose `count` equals the given one exactly; a count
// between two awards finds nothing.
std::optional<std::int64_t> CardAppreciationList::GetAchievementMsg(int kind, std::int64_t count) const {
    const table::Table* rows = data_links::Table("cards_col_achievement");
    if (!rows) return std::nullopt;
    for (const auto& [key, row] : rows->GetRows()) {
        const Value* rarity = engine::Find(row, "cardRarity");
        // The all-cards rows have no rarity (0 in the table).
        bool rarityMatches = kind == 4 ? (!rarity || rarity->is_null() || engine::AsInt(*rarity) == 0)
                                       : (rarity && engine::AsInt(*rarity) == kind);
        if (rarityMatches && engine::GetInt(row, "count") == count) return engine::GetInt(row, "id");
    }
    return std::nullopt;
}

const Value* CardAppreciationList::AchievementRow(std::optional<std::int64_t> id) const {
    const table::Table* rows = data_links::Table("cards_col_achievement");
    return rows && id ? rows->Find(*id) : nullptr;
}

void CardAppreciationList::SetCardIdArray(const Value& data) {
    const Value* cards = engine::Find(data, "li_card");
    // Without a card list the method stops here, and the progress texts below are not read either.
    if (!cards) return;
    for (const auto& id : *cards) {
        if (auto n = user_forms::ReadNumber(id)) SetDataByCardMsg(*n);
    }
    const char* keys[] = {"Iron_Count", "Silver_Count", "Gold_Count", "All_Count"};
    for (int kind = 1; kind <= 4; ++kind) {
        auto group = user_forms::FirstGroup(user_forms::AsText(engine::GetOr(data, keys[kind - 1], Value(""))), 2);
        if (!group) continue;
        // The pair holds the progress and the count of the award aimed at: 12 and 20 store a
        // progress of 12 and the id of the row with count 20. A text without such a pair leaves
        // the kind as it was.
        achievementMsgs[kind] = {(*group)[0], GetAchievementMsg(kind, (*group)[1])};
    }
}

void CardAppreciationList::netCardAppUpdatePush(const Value& message) {
    const Value* data = engine::Find(message, "data");
    if (data && (data->is_array() || data->is_object())) {
        for (const auto& entry : *data) {
            if (!entry.is_object()) continue;
            if (auto id = engine::GetInt(entry, "Card_SerialId")) SetDataByCardMsg(*id);
        }
    }
    auto iron = static_cast<std::int64_t>(tIronCardIdArray.size());
    auto silver = static_cast<std::int64_t>(tSilverCardIdArray.size());
    auto gold = static_cast<std::int64_t>(tGoldCardIdArray.size());
    // With 5 iron, 3 silver and 2 gold cards the all-cards kind gets 10; special cards are not
    // counted.
    const std::map<int, std::int64_t> recount = {{1, iron}, {2, silver}, {3, gold}, {4, iron + silver + gold}};
    // Only kinds already present are raised, so a push that comes before SetCardIdArray adds cards
    // but creates no progress entries.
    for (auto& [kind, msg] : achievementMsgs) {
        auto it = recount.find(kind);
        if (it != recount.end() && it->second > msg.current) msg.current = it->second;  // never falls
    }
}

void CardAppreciationList::SetNextAchievtmentID(int kind, std::int64_t count) {
    // Creates the entry if the kind is new and keeps its progress otherwise. When no row has that
    // count the id becomes empty, and CanGetReward then answers false.
    achievementMsgs[kind].achievementId = GetAchievementMsg(kind, count);
}

bool CardAppreciationList::CanGetReward(int kind) const {
    auto it = achievementMsgs.find(kind);
    if (it == achievementMsgs.end()) return false;
    const Value* row = AchievementRow(it->second.achievementId);
    if (!row) return false;
    auto need = engine::GetInt(*row, "count");
    // A row without a count never grants the reward; reaching the count exactly is enough.
    return need && it->second.current >= *need;
}

CardAppreciationList::Achievement CardAppreciationList::GetAchievementByClick(int kind, bool left) const {
    // The left button stands for the rarity on show, the other one for all cards, kind 4.
    int which = left ? kind : 4;
    auto it = achievementMsgs.find(which);
    const Value* row = it == achievementMsgs.end() ? nullptr : AchievementRow(it->second.achievementId);
    return {row ? *row : Value(), row != nullptr && CanGetReward(which)};
}

CardAppreciationList::BtnDes CardAppreciationList::GetAchievementBtnDes(int kind) const {
    // Writes its two outputs only when the award is known and needs more than 0 cards, which also
    // rules out a division by zero. Otherwise they stay empty. A progress of 15 towards 10 reads
    // 15/10, with the fraction held at 1.0.
    auto describe = [this](int which, std::optional<std::string>* text, std::optional<double>* fraction) {
        auto it = achievementMsgs.find(which);
        if (it == achievementMsgs.end()) return;
        const Value* row = AchievementRow(it->second.achievementId);
        auto need = row ? engine::GetInt(*row, "count") : std::nullopt;
        if (!row || !need || *need <= 0) return;
        *text = fmt::format("{}({}/{})", engine::GetString(*row, "description", ""), it->second.current, *need);
        *fraction = std::min(1.0, static_cast<double>(it->second.current) / static_cast<double>(*need));
    };
    BtnDes out;
    if (kind >= 1 && kind <= 3) describe(kind, &out.leftText, &out.leftFraction);
    describe(4, &out.allText, &out.allFraction);
    return out;
}

// Gives the progress over all cards and the number of cards in the iron, silver and gold lists,
// special cards left out.
std::pair<std::int64_t, std::int64_t> CardAppreciationList::GetSumPre() const {
    auto it = achievementMsgs.find(4);
    std::int64_t current = it == achievementMsgs.end() ? 0 : it->second.current;
    return {current, static_cast<std::int64_t>(tAllICard.size() + tAllSCard.size() + tAllGCard.size())};
}

const std::set<std::int64_t>& CardAppreciationList::GetCardIdArray(int kind) const {
    switch (kind) {
        case 1: return tIronCardIdArray;
        case 2: return tSilverCardIdArray;
        case 3: return tGoldCardIdArray;
        default: return tSpecialCardIdArray;
    }
}

const std::vector<std::int64_t>& CardAppreciationList::GetAllCardIdArray(int kind) const {
    switch (kind) {
        case 1: return tAllICard;
        case 2: return tAllSCard;
        case 3: return tAllGCard;
        default: return tAllSpeCard;
    }
}

// Starts from empty lists, so a repeated call does not double them.
void CardAppreciationList::InitAllCardsMsg() {
    cleanAllCardsMsg();
    for (const Value* row : data_links::AllCardRows()) {
        auto id = engine::GetInt(*row, "id");
        auto type = engine::GetInt(*row, "cardType").value_or(0);
        auto rarity = engine::GetInt(*row, "rarity").value_or(0);
        if (!id) continue;
        // Ids ending in 4 are the starter cards; they are left out because SetDataByCardMsg counts
        // them as their hero as well. Type 5 is not listed at all.
        if (type == 1 && *id % 10 != 4) {
            if (rarity == 1) tAllICard.push_back(*id);
            else if (rarity == 2) tAllSCard.push_back(*id);
            else if (rarity == 3) tAllGCard.push_back(*id);
        } else if (type >= 2 && type <= 4) {
            tAllSpeCard.push_back(*id);
        }
    }
    // Rows come in the table's order, so each list is sorted by id at the end.
    for (auto* list : {&tAllICard, &tAllSCard, &tAllGCard, &tAllSpeCard}) std::sort(list->begin(), list->end());
}

void CardAppreciationList::cleanAllCardsMsg() {
    tAllICard.clear();
    tAllSCard.clear();
    tAllGCard.clear();
    tAllSpeCard.clear();
}

const table::Table* CardAppreciationList::GetCardsColWays() const { return data_links::Table("cards_col_ways"); }

void CardAppreciationList::clean() {
    tIronCardIdArray.clear();
    tSilverCardIdArray.clear();
    tGoldCardIdArray.clear();
    tSpecialCardIdArray.clear();
    cleanAllCardsMsg();
    if (gEvent) gEvent->Remove(gEventId.E_CARD_APPRECIATION_PUSH, this, &CardAppreciationList::netCardAppUpdatePush);
}

