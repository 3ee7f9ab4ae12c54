// The summon draw's answers from summon/replies.json, chosen by the number of cards asked for.
// As the game server does, the drawn cards then join the player's card list by the card-change
// push (1208, state 4 for each card); with the card book they join the connection's own cards.
// Given the accounts, a draw is paid for: the doors 11 to 13 take 100 soul stones of their kind
// ("Piece1" to "Piece3") a card, refused with 1005 when short; the door 14 takes 100 diamonds for
// one card and 888 for ten, refused with 1006, except a single draw while the free one is due
// ("LuckPackage" "0,..."), which then comes again a day later. The paid amount is pushed (1106)
// before the reply; another door is refused (1002). Connections of no account draw for nothing.
#include <optional>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

constexpr std::uint32_t kCardChangePush = 1208;
constexpr std::int64_t kStonePrice = 100;
constexpr std::int64_t kDiamondDoor = 14;
constexpr std::int64_t kDiamondOne = 100;
constexpr std::int64_t kDiamondTen = 888;
constexpr std::int64_t kFreeDrawEvery = 24 * 3600;
constexpr std::int64_t kCodeShortStones = 1005;
constexpr std::int64_t kCodeShortDiamonds = 1006;

// What a draw costs the connection's record: the changed keys, or the refusal code.
struct Price {
    engine::Value keys = engine::Value::object();
    std::int64_t refusal = 0;
};

Price PriceOf(AccountService& accounts, Session& s, std::int64_t door, std::int64_t times) {
    Price price;
    const engine::Value& record = accounts.Record(s);
    if (door >= 11 && door < kDiamondDoor) {
        const std::string key = "Piece" + std::to_string(door - 10);
        std::vector<std::int64_t> stones = CommaNumbers(record.value(key, engine::Value()), 2);
        if (stones[0] < kStonePrice * times) return Price{{}, kCodeShortStones};
        stones[0] -= kStonePrice * times;
        price.keys[key] = CommaText(stones);
        return price;
    }
    if (door != kDiamondDoor) return Price{{}, 1002};
    std::vector<std::int64_t> free = CommaNumbers(record.value("LuckPackage", engine::Value()), 2);
    if (times == 1 && free[0] == 0) {
        price.keys["LuckPackage"] = CommaText({1, accounts.ServerNow() + kFreeDrawEvery});
        return price;
    }
    const auto paid = PayDiamonds(accounts, s, times == 1 ? kDiamondOne : kDiamondTen);
    if (!paid) return Price{{}, kCodeShortDiamonds};
    price.keys = *paid;
    return price;
}

void PushDrawnCards(Server& game, Session& s, const engine::Value& reply) {
    const engine::Value* data = engine::Find(reply, "data");
    const engine::Value* cards = data != nullptr ? engine::Find(*data, "Li_new_card") : nullptr;
    if (cards == nullptr || !cards->is_array() || cards->empty()) return;
    engine::Value added = engine::Value::array();
    for (const auto& card : *cards) {
        engine::Value entry = card;
        entry["State"] = 4;
        added.push_back(std::move(entry));
    }
    s.Send(kCardChangePush, Ok(added), game.NextPushWaterId());
}

}  // namespace

engine::Value SummonReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value replies = LoadFixture(fixtureDir, "summon/replies");
    return replies.value(name, engine::Value::object());
}

void BindSummonDraws(Server& game, engine::Value one, engine::Value ten, CardBook* cards, AccountService* accounts) {
    game.On(1703, [&game, one, ten, cards, accounts](Session& s, const Message& m) {
        const auto times = engine::GetInt(m.json, "times");
        if (times != 1 && times != 10) return game.Reply(s, m, Refusal(1002));
        engine::Value reply = times == 1 ? one : ten;
        const bool drawn = engine::GetBool(reply, "result").value_or(false);
        // a test speaking to the server with no account draws for nothing
        if (drawn && accounts != nullptr && accounts->Of(s) != nullptr) {
            const Price price = PriceOf(*accounts, s, engine::GetInt(m.json, "Luck_Package_SerialId", 0), *times);
            if (price.refusal != 0) return game.Reply(s, m, Refusal(price.refusal));
            PushPlayerKeys(game, *accounts, s, price.keys);
            NoteDailyAction(game, *accounts, s, DailyAction::Summon, *times);
        }
        // the drawn cards join the connection's own cards under ids of its own, which the reply
        // names; then they are pushed as added
        engine::Value pushed = engine::Value::array();
        if (drawn && cards != nullptr && reply.contains("data") && reply["data"].is_object() && reply["data"].contains("Li_new_card")) {
            reply["data"]["Li_new_card"] = cards->Receive(s, reply["data"]["Li_new_card"], &pushed);
        }
        game.Reply(s, m, reply);
        if (!drawn) return;
        if (cards != nullptr) {
            cards->Announce(s, pushed);
        } else {
            PushDrawnCards(game, s, reply);
        }
    });
}

void BindSummonHandlers(Server& game, const std::string& fixtureDir, CardBook* cards, AccountService* accounts) {
    const engine::Value replies = LoadFixture(fixtureDir, "summon/replies");
    BindSummonDraws(game, replies.value("one", engine::Value::object()), replies.value("ten", engine::Value::object()), cards,
                    accounts);
}

}  // namespace testserver
