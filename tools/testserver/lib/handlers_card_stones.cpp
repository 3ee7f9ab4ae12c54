// The card book's rune stones and the cards of one design. A card holds the rune stones added to
// it (its `Stones`: each {Item_SerialId, count, up_type}, 1 raising attack, 2 defence); an
// account's stones come from its bag (1008 when it holds too few) and go back to it when they are
// taken off (1214 takes all of a card's, 1003 when it holds none). Each change is pushed (1208)
// before the reply. The cards of one design (1210) are the connection's cards of that card id.
#include <algorithm>

#include "testserver/lib/handlers_card.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

constexpr std::uint32_t kCardsOfDesign = 1210;
constexpr std::uint32_t kAddStones = 1213;
constexpr std::uint32_t kRemoveStones = 1214;

}  // namespace

void CardBook::BindStones() {
    game_.On(kCardsOfDesign, [this](Session& s, const Message& m) {
        const std::int64_t design = engine::GetInt(m.json, "Card_SerialId").value_or(0);
        Hand hand = HandOf(s);
        engine::Value out = engine::Value::array();
        auto take = [&](const engine::Value& card) {
            if (design > 0 && engine::GetInt(card, "Card_SerialId") == design) out.push_back(card);
        };
        if (hand.own != nullptr) {
            for (const engine::Value& card : *hand.own) take(card);
        } else {
            for (const auto& [id, card] : *hand.fixture)
                if (hand.shared->count(id) == 0) take(card);
            for (const auto& [id, card] : *hand.shared) take(card);
        }
        game_.Reply(s, m, Ok(std::move(out)));
    });
    game_.On(kAddStones, [this](Session& s, const Message& m) {
        const std::int64_t id = engine::GetInt(m.json, "User_Card_Id").value_or(0);
        const std::int64_t item = engine::GetInt(m.json, "Item_SerialId").value_or(0);
        const std::int64_t count = engine::GetInt(m.json, "count").value_or(0);
        const std::int64_t raise = engine::GetInt(m.json, "up_type").value_or(0);
        if (item <= 0 || count <= 0 || (raise != 1 && raise != 2)) return Refuse(s, m, code::kBadFormat);
        Hand hand = HandOf(s);
        std::optional<engine::Value> card = Get(hand, id);
        if (!card) return Refuse(s, m, kCodeUnknownCard);
        const bool own = accounts_ != nullptr && accounts_->Of(s) != nullptr;
        if (own && (!heldItem || heldItem(s, item) < count || !takeItem(s, item, count))) return Refuse(s, m, code::kShortItems);
        engine::Value& stones = (*card)["Stones"];
        if (!stones.is_array()) stones = engine::Value::array();
        auto same = std::find_if(stones.begin(), stones.end(), [&](const engine::Value& e) {
            return engine::GetInt(e, "Item_SerialId") == item && engine::GetInt(e, "up_type") == raise;
        });
        if (same != stones.end()) {
            (*same)["count"] = engine::GetInt(*same, "count", 0) + count;
        } else {
            stones.push_back(engine::Value{{"Item_SerialId", item}, {"count", count}, {"up_type", raise}});
        }
        Set(hand, *card);
        PushChanged(s, engine::Value::array({ChangedCard(*card)}));
        game_.Reply(s, m, Ok(engine::Value::object()));
    });
    game_.On(kRemoveStones, [this](Session& s, const Message& m) {
        const std::int64_t id = engine::GetInt(m.json, "User_Card_Id").value_or(0);
        Hand hand = HandOf(s);
        std::optional<engine::Value> card = Get(hand, id);
        if (!card) return Refuse(s, m, kCodeUnknownCard);
        const engine::Value stones = card->value("Stones", engine::Value::array());
        if (!stones.is_array() || stones.empty()) return Refuse(s, m, code::kMissing);
        card->erase("Stones");
        Set(hand, *card);
        const bool own = accounts_ != nullptr && accounts_->Of(s) != nullptr;
        if (own && accounts_->grantItems)
            for (const engine::Value& e : stones) accounts_->grantItems(s, engine::GetInt(e, "Item_SerialId", 0), engine::GetInt(e, "count", 0));
        PushChanged(s, engine::Value::array({ChangedCard(*card)}));
        game_.Reply(s, m, Ok(engine::Value::object()));
    });
}

}  // namespace testserver
