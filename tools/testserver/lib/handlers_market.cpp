// The black market's merchant and the random gift's refresh, in place of their plain fixture
// replies of store/replies.json. The merchant keeps its stock: 2004 answers the goods on offer;
// a restock 1504 puts the fixture's restock list on offer, counts one more restock in the
// player's "BlackSaler" and pushes that (1106) before it answers: free while the VIP tier's free
// restocks of the day last, then 10 diamonds times the number of the paid restock, at most 200
// (refused with 1006 when short); a purchase 1503 on sale channel
// 2 buys goods on offer with enough left: it charges the unit price (`Rmb`) times the count in the
// goods' currency (`Coin_Type` 1 gold, 2 diamonds; refused with 1004 or 1006 when short), takes the
// count from the goods' remaining count, puts the items into the bag (1704) and pushes the money
// (1106) before the reply; goods not on offer or with too few left are refused (1001) and change
// nothing (a connection of no account, a test's, pays nothing). The reply echoes goods and count
// for every channel, as the store's does. A purchase on sale channel 1, the store, buys goods of
// the store's list (1501): the list price (`Recharge_Coin`, or `Discount` from VIP 7 on) times the
// count in diamonds (refused with 1006 when short, 1001 for goods not listed or no count), the
// items into the bag (1704) and the diamonds pushed (1106) before the reply. The random
// gift refresh 1508 answers the pack after the one asked for, 8 to 15 in turn.
// A finished recharge 1507 confirms an order of the payment service; one not paid (`status` other
// than 1) grants nothing, the client showing its failure. A paid order of a diamond row of the recharge table (`productId`) brings its diamonds
// (`commodity`), pushed (1106) before the reply, once per order (its id `customParam`, `orderNo`
// or `orderId`; 1001 for one confirmed before, 1002 for none); other goods confirm with nothing
// granted.
#include <algorithm>
#include <memory>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kStoreChannel = 1;
constexpr std::int64_t kBlackMarketChannel = 2;
constexpr std::int64_t kStoreDiscountVip = 7;
constexpr std::int64_t kCoinGold = 1;
constexpr std::int64_t kCoinDiamond = 2;
constexpr std::int64_t kVipFreeRestocks = 4;
constexpr std::int64_t kRestockPriceStep = 10;
constexpr std::int64_t kRestockPriceCap = 200;
constexpr std::int64_t kFirstPack = 8;
constexpr std::int64_t kLastPack = 15;

Value DataOf(const Value& body) {
    const Value* data = engine::Find(body, "data");
    return data != nullptr && data->is_array() ? *data : Value::array();
}

// A purchase of a connection of no account (a test speaking to the server): the stock of the goods
// bought is lowered when enough are left, and nothing is charged.
void TakeFromStock(Value& stock, const Message& m) {
    const std::int64_t id = engine::GetInt(m.json, "Goods_SerialId", 0);
    const std::int64_t count = engine::GetInt(m.json, "Order_Count", 0);
    for (Value& goods : stock) {
        if (engine::GetInt(goods, "Goods_SerialId", 0) != id) continue;
        const std::int64_t left = engine::GetInt(goods, "Surplus_Count", 0);
        if (count > 0 && left >= count) goods["Surplus_Count"] = left - count;
        return;
    }
}

// A purchase on the black market: the goods asked for, charged and taken from the stock, or the
// refusal code with nothing changed.
std::int64_t BuyFromStock(Server& game, AccountService& accounts, ItemBook& items, Value& stock, Session& s, const Message& m) {
    const std::int64_t id = engine::GetInt(m.json, "Goods_SerialId", 0);
    const std::int64_t count = engine::GetInt(m.json, "Order_Count", 0);
    Value* goods = nullptr;
    for (Value& g : stock) {
        if (engine::GetInt(g, "Goods_SerialId", 0) == id) goods = &g;
    }
    if (goods == nullptr || count <= 0 || engine::GetInt(*goods, "Surplus_Count", 0) < count) return code::kUnknown;
    const std::int64_t price = engine::GetInt(*goods, "Rmb", 0) * count;
    const std::int64_t coin = engine::GetInt(*goods, "Coin_Type", 0);
    if ((coin != kCoinGold && coin != kCoinDiamond) || price < 0) return code::kUnknown;
    const std::optional<Value> keys = coin == kCoinGold ? PayGold(accounts, s, price) : PayDiamonds(accounts, s, price);
    if (!keys) return coin == kCoinGold ? code::kShortGold : code::kShortDiamonds;
    (*goods)["Surplus_Count"] = engine::GetInt(*goods, "Surplus_Count", 0) - count;
    items.Give(s, id, count);
    PushPlayerKeys(game, accounts, s, *keys);
    return 0;
}

// A purchase in the store: the goods of its list at their price, or the refusal code with nothing
// changed.
std::int64_t BuyFromStore(Server& game, AccountService& accounts, ItemBook& items, const Value& listed, Session& s, const Message& m) {
    const std::int64_t id = engine::GetInt(m.json, "Goods_SerialId", 0);
    const std::int64_t count = engine::GetInt(m.json, "Order_Count", 0);
    const Value* goods = nullptr;
    for (const Value& g : listed) {
        if (engine::GetInt(g, "Goods_SerialId", 0) == id) goods = &g;
    }
    if (goods == nullptr || count <= 0) return code::kUnknown;
    const Value* titles = engine::Find(accounts.Record(s), "Vip_Title");
    const std::int64_t vip = titles != nullptr && titles->is_array() && !titles->empty() ? engine::AsInt((*titles)[0]).value_or(0) : 0;
    const std::int64_t unit = engine::GetInt(*goods, vip >= kStoreDiscountVip ? "Discount" : "Recharge_Coin", 0);
    if (unit < 0) return code::kUnknown;
    const std::int64_t held = CommaNumbers(accounts.Record(s).value("Recharge_Coin", Value()), 3)[0];
    // compared by division, so that no count can overflow the price
    if (unit > 0 && (held < 0 || count > held / unit)) return code::kShortDiamonds;
    const auto paid = PayDiamonds(accounts, s, unit * count);
    if (!paid) return code::kShortDiamonds;
    items.Give(s, id, count);
    PushPlayerKeys(game, accounts, s, *paid);
    return 0;
}

}  // namespace

void BindMarketHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook& items) {
    const Value replies = LoadFixture(fixtureDir, "store/replies");
    const Value listed = replies.value("2004", Value::object());
    const Value restocked = replies.value("1504", Value::object());
    const Value bought = replies.value("1503", Value::object());
    const Value refreshed = replies.value("1508", Value::object());
    const Value storeList = DataOf(replies.value("1501", Value::object()));
    auto stock = std::make_shared<Value>(DataOf(listed));
    game.On(2004, [&game, listed, stock](Session& s, const Message& m) {
        Value body = listed;
        body["data"] = *stock;
        game.Reply(s, m, body);
    });
    game.On(1504, [&game, &accounts, restocked, stock](Session& s, const Message& m) {
        // free while the VIP tier's free restocks last, then 10 diamonds more each, at most 200
        const std::int64_t used = engine::AsInt(accounts.PlayerKey(s, "BlackSaler")).value_or(0);
        const std::int64_t free = VipPrivilege(accounts.Record(s), accounts.Tables(), kVipFreeRestocks);
        Value keys{{"BlackSaler", used + 1}};
        if (used >= free && accounts.Of(s) != nullptr) {
            const std::int64_t price = std::min(kRestockPriceStep * (used - free + 1), kRestockPriceCap);
            const auto paid = PayDiamonds(accounts, s, price);
            if (!paid) return game.Reply(s, m, Refusal(code::kShortDiamonds));
            keys.update(*paid);
        }
        *stock = DataOf(restocked);
        PushPlayerKeys(game, accounts, s, keys);
        game.Reply(s, m, restocked);
    });
    game.On(1503, [&game, &accounts, &items, bought, stock, storeList](Session& s, const Message& m) {
        const std::int64_t channel = engine::GetInt(m.json, "Sale_Channel", 0);
        if (channel == kStoreChannel && accounts.Of(s) != nullptr) {
            if (const std::int64_t refused = BuyFromStore(game, accounts, items, storeList, s, m)) return game.Reply(s, m, Refusal(refused));
        }
        if (channel == kBlackMarketChannel) {
            if (accounts.Of(s) == nullptr) {
                TakeFromStock(*stock, m);
            } else if (const std::int64_t refused = BuyFromStock(game, accounts, items, *stock, s, m)) {
                return game.Reply(s, m, Refusal(refused));
            }
        }
        Value body = bought;
        for (const char* key : {"Goods_SerialId", "Order_Count"}) {
            const Value* v = engine::Find(m.json, key);
            body["data"][key] = v != nullptr ? *v : Value();
        }
        game.Reply(s, m, body);
    });
    game.On(1507, [&game, &accounts](Session& s, const Message& m) {
        const Value order = m.json.is_object() ? m.json.value("data", Value::object()) : Value::object();
        if (!order.is_object()) return game.Reply(s, m, Refusal(code::kBadFormat));
        // an order not paid is taken as told and grants nothing: the client reads its status itself
        if (engine::GetInt(order, "status", 0) != 1) return game.Reply(s, m, Ok(Value::object()));
        const Value* row = accounts.Tables().Row("recharge_config", engine::GetInt(order, "productId", 0));
        const Value diamonds = row != nullptr ? row->value("commodity", Value()) : Value();
        const bool diamondRow = diamonds.is_array() && diamonds.size() == 3 && engine::AsInt(diamonds[0]) == 1 && engine::AsInt(diamonds[1]) == 2;
        // other goods paid for (a random gift's pack, a month card) confirm with nothing to grant here
        if (!diamondRow) return game.Reply(s, m, Ok(Value::object()));
        Value id = Value("");
        for (const char* key : {"customParam", "orderNo", "orderId"}) {
            const Value v = order.value(key, Value());
            if (id == Value("") && v.is_string()) id = v;
        }
        if (id == Value("")) return game.Reply(s, m, Refusal(code::kBadFormat, "no order id"));
        AccountService::Account* a = accounts.Of(s);
        Value& done = a != nullptr ? a->notes["recharges"] : accounts.SharedNotes()["recharges"];
        if (!done.is_array()) done = Value::array();
        if (std::find(done.begin(), done.end(), id) != done.end()) return game.Reply(s, m, Refusal(code::kUnknown, "the order was confirmed"));
        done.push_back(id);
        const Value changed = GrantRewards(accounts, nullptr, s, Value::array({diamonds}));
        if (!changed.empty()) PushPlayerKeys(game, accounts, s, changed);
        game.Reply(s, m, Ok(Value::object()));
    });
    game.On(1508, [&game, refreshed](Session& s, const Message& m) {
        const std::int64_t asked = engine::GetInt(m.json, "gift_id", 0);
        Value body = refreshed;
        body["data"] = asked >= kFirstPack && asked < kLastPack ? asked + 1 : kFirstPack;
        game.Reply(s, m, body);
    });
}

}  // namespace testserver
