#include "testserver/lib/handlers_items.h"
#include "testserver/lib/replies.h"

#include <algorithm>

namespace testserver {

namespace {

constexpr std::uint32_t kItemUse = 1702;
constexpr std::uint32_t kGoodsPush = 1704;
constexpr std::uint32_t kCardChangePush = 1208;
constexpr std::uint32_t kBuyVip = 1111;
constexpr std::uint32_t kPlayerPush = 1106;
constexpr std::int64_t kUniversalPiece = 80001;

}  // namespace

ItemBook::ItemBook(Server& game, const engine::Value& fixture, const engine::Value& playerItems)
    : game_(game), fixture_(fixture) {
    if (playerItems.is_array()) {
        for (const auto& e : playerItems) {
            const auto id = engine::GetInt(e, "Item_Id");
            if (id) held_[*id] = engine::GetInt(e, "Item_Count", 0);
        }
    }
    if (const engine::Value* refused = engine::Find(fixture_, "refused"); refused != nullptr && refused->is_object()) {
        for (const auto& [id, code] : refused->items()) {
            if (auto n = engine::AsInt(engine::Value(id))) refused_[*n] = static_cast<int>(engine::AsInt(code).value_or(1002));
        }
    }
    game_.On(kItemUse, [this](Session& s, const Message& m) { Use(s, m); });
    game_.On(kBuyVip, [this](Session& s, const Message& m) {
        if (refuseVip_) return game_.Reply(s, m, fixture_.value("1111_refused", engine::Value::object()));
        // the player's new tier comes with the player-information push before the reply
        const engine::Value tier = engine::GetOr(m.json, "Vip_Title", 0);
        s.Send(kPlayerPush, Ok(engine::Value{{"Vip_Title", engine::Value::array({tier})}}), game_.NextPushWaterId());
        game_.Reply(s, m, fixture_.value("1111", engine::Value::object()));
    });
}

std::int64_t ItemBook::Held(std::int64_t itemId) const {
    auto it = held_.find(itemId);
    return it == held_.end() ? 0 : it->second;
}

void ItemBook::PushGoods(const engine::Value& entries) {
    game_.Push(kGoodsPush, Ok(entries));
}

void ItemBook::Use(Session& s, const Message& m) {
    const auto id = engine::GetInt(m.json, "Item_Id");
    const std::int64_t count = engine::GetInt(m.json, "Item_Count", 0);
    if (!id || count < 1) return game_.Reply(s, m, Refusal(1002));
    if (auto it = refused_.find(*id); it != refused_.end()) return game_.Reply(s, m, Refusal(it->second));
    const std::int64_t shortCode = fixture_.value("short", 1008);
    engine::Value changed = engine::Value::array();
    engine::Value data = engine::Value::object();
    if (const engine::Value* exchange = engine::Find(fixture_["exchange"], std::to_string(*id))) {
        const std::int64_t need = exchange->value("need", 0);
        if (Held(*id) < count || count + Held(kUniversalPiece) < need) return game_.Reply(s, m, Refusal(shortCode));
        const std::int64_t universal = std::max<std::int64_t>(0, need - count);
        held_[*id] -= count;
        held_[kUniversalPiece] -= universal;
        changed.push_back({{"Item_Id", *id}, {"Item_Count", held_[*id]}});
        if (universal > 0) changed.push_back({{"Item_Id", kUniversalPiece}, {"Item_Count", held_[kUniversalPiece]}});
        engine::Value card = exchange->value("card", engine::Value::object());
        // each exchange makes a card of its own
        card["User_Card_Id"] = card.value("User_Card_Id", 0) + cardsMade_++;
        card["State"] = 4;
        s.Send(kGoodsPush, Ok(changed), game_.NextPushWaterId());
        s.Send(kCardChangePush, Ok(engine::Value::array({card})), game_.NextPushWaterId());
        return game_.Reply(s, m, Ok(data));
    }
    if (Held(*id) < count) return game_.Reply(s, m, Refusal(shortCode));
    held_[*id] -= count;
    changed.push_back({{"Item_Id", *id}, {"Item_Count", held_[*id]}});
    if (const engine::Value* rewards = engine::Find(fixture_["rewards"], std::to_string(*id))) data["reward"] = *rewards;
    s.Send(kGoodsPush, Ok(changed), game_.NextPushWaterId());
    game_.Reply(s, m, Ok(data));
}

}  // namespace testserver
