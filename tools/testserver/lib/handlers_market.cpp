// The black market's merchant and the random gift's refresh, in place of their plain fixture
// replies of store/replies.json. The merchant keeps its stock: 2004 answers the goods on offer;
// a restock 1504 puts the fixture's restock list on offer, counts one more restock in the
// player's "BlackSaler" and pushes that (1106) before it answers; a purchase 1503 on sale channel
// 2 takes the count bought from the goods' remaining count when enough are left (the reply echoes
// goods and count for every channel, as the store's does). The random gift refresh 1508 answers
// the pack after the one asked for, 8 to 15 in turn.
#include <memory>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kBlackMarketChannel = 2;
constexpr std::int64_t kFirstPack = 8;
constexpr std::int64_t kLastPack = 15;

Value DataOf(const Value& body) {
    const Value* data = engine::Find(body, "data");
    return data != nullptr && data->is_array() ? *data : Value::array();
}

// Lowers the stock of the goods bought when enough are left.
void TakeFromStock(Value& stock, const Message& m) {
    if (engine::GetInt(m.json, "Sale_Channel", 0) != kBlackMarketChannel) return;
    const std::int64_t id = engine::GetInt(m.json, "Goods_SerialId", 0);
    const std::int64_t count = engine::GetInt(m.json, "Order_Count", 0);
    for (Value& goods : stock) {
        if (engine::GetInt(goods, "Goods_SerialId", 0) != id) continue;
        const std::int64_t left = engine::GetInt(goods, "Surplus_Count", 0);
        if (count > 0 && left >= count) goods["Surplus_Count"] = left - count;
        return;
    }
}

}  // namespace

void BindMarketHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts) {
    const Value replies = LoadFixture(fixtureDir, "store/replies");
    const Value listed = replies.value("2004", Value::object());
    const Value restocked = replies.value("1504", Value::object());
    const Value bought = replies.value("1503", Value::object());
    const Value refreshed = replies.value("1508", Value::object());
    auto stock = std::make_shared<Value>(DataOf(listed));
    game.On(2004, [&game, listed, stock](Session& s, const Message& m) {
        Value body = listed;
        body["data"] = *stock;
        game.Reply(s, m, body);
    });
    game.On(1504, [&game, &accounts, restocked, stock](Session& s, const Message& m) {
        *stock = DataOf(restocked);
        const std::int64_t used = engine::AsInt(accounts.PlayerKey(s, "BlackSaler")).value_or(0) + 1;
        PushPlayerKeys(game, accounts, s, Value{{"BlackSaler", used}});
        game.Reply(s, m, restocked);
    });
    game.On(1503, [&game, bought, stock](Session& s, const Message& m) {
        TakeFromStock(*stock, m);
        Value body = bought;
        for (const char* key : {"Goods_SerialId", "Order_Count"}) {
            const Value* v = engine::Find(m.json, key);
            body["data"][key] = v != nullptr ? *v : Value();
        }
        game.Reply(s, m, body);
    });
    game.On(1508, [&game, refreshed](Session& s, const Message& m) {
        const std::int64_t asked = engine::GetInt(m.json, "gift_id", 0);
        Value body = refreshed;
        body["data"] = asked >= kFirstPack && asked < kLastPack ? asked + 1 : kFirstPack;
        game.Reply(s, m, body);
    });
}

}  // namespace testserver
