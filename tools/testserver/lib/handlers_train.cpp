// The card book's training requests: each changes the cards as the live server would, pushes the
// card change (1208: the trained card changed, the offerings deleted) and then replies. A card
// the book does not hold yet is taken from the player fixture's card list on first use.
#include <algorithm>

#include "testserver/lib/handlers_card.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

constexpr std::uint32_t kCardUpgrade = 1204;
constexpr std::uint32_t kCardImprove = 1205;
constexpr std::uint32_t kCardAwake = 1217;
constexpr int kCodeFailedRoll = 1013;
constexpr std::int64_t kLevelCap[] = {25, 40, 50, 60, 70, 80};

std::int64_t CapOf(std::int64_t quality) { return quality >= 1 && quality <= 6 ? kLevelCap[quality - 1] : 25; }

std::int64_t Int(const engine::Value& card, const char* key) { return engine::GetInt(card, key).value_or(0); }

}  // namespace

void CardBook::BindTraining() {
    game_.On(kCardUpgrade, [this](Session& s, const Message& m) { Upgrade(s, m); });
    game_.On(kCardImprove, [this](Session& s, const Message& m) { Improve(s, m); });
    game_.On(kCardAwake, [this](Session& s, const Message& m) { Awake(s, m); });
    BindSkillTraining();
}

void CardBook::SetPlayerCards(const engine::Value& wireCards) {
    if (!wireCards.is_array()) return;
    for (const engine::Value& card : wireCards) {
        if (const auto id = engine::GetInt(card, "User_Card_Id")) playerCards_[*id] = card;
    }
}

engine::Value* CardBook::TrainedCard(const engine::Value& id) {
    const auto key = engine::AsInt(id);
    if (!key) return nullptr;
    auto it = cards_.find(*key);
    if (it != cards_.end()) return &it->second;
    auto fallback = playerCards_.find(*key);
    if (fallback == playerCards_.end()) return nullptr;
    return &(cards_[*key] = fallback->second);
}

void CardBook::Upgrade(Session& s, const Message& m) {
    engine::Value* main = TrainedCard(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    const engine::Value expend = engine::GetOr(m.json, "expend", engine::Value::array());
    if (main == nullptr || !expend.is_array() || expend.empty()) return Refuse(s, m, kCodeUnknownCard);
    std::vector<std::int64_t> offerings;
    for (const engine::Value& e : expend) {
        engine::Value* card = TrainedCard(engine::GetOr(e, "User_Card_Id"));
        if (card == nullptr) return Refuse(s, m, kCodeUnknownCard);
        offerings.push_back(Int(*card, "User_Card_Id"));
    }
    const std::int64_t level = Int(*main, "Level");
    const std::int64_t raised = std::min(CapOf(Int(*main, "Quality")), level + static_cast<std::int64_t>(offerings.size()));
    (*main)["Level"] = raised;
    (*main)["Experience"] = Int(*main, "Experience") + 100 * static_cast<std::int64_t>(offerings.size());
    (*main)["Attack"] = Int(*main, "Attack") + 10 * (raised - level);
    (*main)["Defence"] = Int(*main, "Defence") + 5 * (raised - level);
    engine::Value changed = *main;
    changed["State"] = 1;
    engine::Value entries = engine::Value::array({changed});
    for (std::int64_t id : offerings) {
        cards_.erase(id);
        entries.push_back(engine::Value{{"State", 2}, {"User_Card_Id", id}});
    }
    PushChanged(entries);
    game_.Reply(s, m, Ok(engine::Value{{"Type", nextUpgradeType},
                                       {"User_Card_Id", Int(*main, "User_Card_Id")},
                                       {"Attack", (*main)["Attack"]},
                                       {"Defence", (*main)["Defence"]},
                                       {"Level", raised},
                                       {"Experience", (*main)["Experience"]}}));
}

void CardBook::Improve(Session& s, const Message& m) {
    engine::Value* main = TrainedCard(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    const engine::Value offeringId = engine::GetOr(engine::GetOr(m.json, "expend"), "User_Card_Id");
    engine::Value* offering = TrainedCard(offeringId);
    if (main == nullptr || offering == nullptr) return Refuse(s, m, kCodeUnknownCard);
    const bool protect = engine::GetBool(m.json, "IsProtect").value_or(false);
    const bool success = nextImproveSucceeds;
    nextImproveSucceeds = true;
    engine::Value entries = engine::Value::array();
    if (success) {
        (*main)["Quality"] = Int(*main, "Quality") + 1;
        engine::Value changed = *main;
        changed["State"] = 1;
        entries.push_back(changed);
    }
    // a charm keeps the offering of a failed advancement
    if (success || !protect) {
        entries.push_back(engine::Value{{"State", 2}, {"User_Card_Id", offeringId}});
        cards_.erase(Int(*offering, "User_Card_Id"));
    }
    if (!entries.empty()) PushChanged(entries);
    if (!success) return Refuse(s, m, kCodeFailedRoll);
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", Int(*main, "User_Card_Id")}}));
}

// The awakened design follows its card's design (stage 1 becomes 2, 2 becomes 3, as the shipped
// awakening table has it); the cost is not checked here: a test refuses with FailNext.
void CardBook::Awake(Session& s, const Message& m) {
    engine::Value* card = TrainedCard(engine::GetOr(m.json, "User_Card_Id"));
    if (card == nullptr) return Refuse(s, m, kCodeUnknownCard);
    (*card)["Card_SerialId"] = Int(*card, "Card_SerialId") + 1;
    engine::Value changed = *card;
    changed["State"] = 1;
    PushChanged(engine::Value::array({changed}));
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", Int(*card, "User_Card_Id")}}));
}

}  // namespace testserver
