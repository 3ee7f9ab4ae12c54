// The card book's training requests: each changes the connection's cards as the live server
// would, pushes the card change (1208: the trained card changed, the offerings deleted) and then
// replies. A card the connection does not hold is refused (1201).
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

void CardBook::Upgrade(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto mainId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    std::optional<engine::Value> main = mainId ? Get(hand, *mainId) : std::nullopt;
    const engine::Value expend = engine::GetOr(m.json, "expend", engine::Value::array());
    if (!main || !expend.is_array() || expend.empty()) return Refuse(s, m, kCodeUnknownCard);
    std::vector<std::int64_t> offerings;
    for (const engine::Value& e : expend) {
        const auto id = engine::AsInt(engine::GetOr(e, "User_Card_Id"));
        if (!id || *id == *mainId || !Get(hand, *id) || std::count(offerings.begin(), offerings.end(), *id) > 0) {
            return Refuse(s, m, kCodeUnknownCard);
        }
        offerings.push_back(*id);
    }
    const std::int64_t level = Int(*main, "Level");
    const std::int64_t raised = std::min(CapOf(Int(*main, "Quality")), level + static_cast<std::int64_t>(offerings.size()));
    (*main)["Level"] = raised;
    (*main)["Experience"] = Int(*main, "Experience") + 100 * static_cast<std::int64_t>(offerings.size());
    (*main)["Attack"] = Int(*main, "Attack") + 10 * (raised - level);
    (*main)["Defence"] = Int(*main, "Defence") + 5 * (raised - level);
    Set(hand, *main);
    engine::Value entries = engine::Value::array({ChangedCard(*main)});
    for (std::int64_t id : offerings) {
        Remove(hand, id);
        entries.push_back(RemovedCard(id));
    }
    PushChanged(s, entries);
    game_.Reply(s, m, Ok(engine::Value{{"Type", nextUpgradeType},
                                       {"User_Card_Id", Int(*main, "User_Card_Id")},
                                       {"Attack", (*main)["Attack"]},
                                       {"Defence", (*main)["Defence"]},
                                       {"Level", raised},
                                       {"Experience", (*main)["Experience"]}}));
}

void CardBook::Improve(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto mainId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    const auto offeringId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "expend"), "User_Card_Id"));
    std::optional<engine::Value> main = mainId ? Get(hand, *mainId) : std::nullopt;
    const bool offered = offeringId && *offeringId != mainId.value_or(0) && Get(hand, *offeringId).has_value();
    if (!main || !offered) return Refuse(s, m, kCodeUnknownCard);
    const bool protect = engine::GetBool(m.json, "IsProtect").value_or(false);
    const bool success = nextImproveSucceeds;
    nextImproveSucceeds = true;
    engine::Value entries = engine::Value::array();
    if (success) {
        (*main)["Quality"] = Int(*main, "Quality") + 1;
        Set(hand, *main);
        entries.push_back(ChangedCard(*main));
    }
    // a charm keeps the offering of a failed advancement
    if (success || !protect) {
        entries.push_back(RemovedCard(*offeringId));
        Remove(hand, *offeringId);
    }
    if (!entries.empty()) PushChanged(s, entries);
    if (!success) return Refuse(s, m, kCodeFailedRoll);
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", *mainId}}));
}

// The awakened design follows its card's design (stage 1 becomes 2, 2 becomes 3, as the shipped
// awakening table has it); the cost is not checked here: a test refuses with FailNext.
void CardBook::Awake(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto id = engine::AsInt(engine::GetOr(m.json, "User_Card_Id"));
    std::optional<engine::Value> card = id ? Get(hand, *id) : std::nullopt;
    if (!card) return Refuse(s, m, kCodeUnknownCard);
    (*card)["Card_SerialId"] = Int(*card, "Card_SerialId") + 1;
    Set(hand, *card);
    PushChanged(s, engine::Value::array({ChangedCard(*card)}));
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", *id}}));
}

}  // namespace testserver
