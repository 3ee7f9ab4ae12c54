// What an account holds of every kind a reply can name, read from the bundled server's store, so
// that a test compares what a reply names with what the account gained.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"
#include "tools/game_session.h"

namespace tools_test {

// A reward kind: {category, id} as a reward triple names it (1 currency, 2 soul stone, 3 card by
// design, 4 item, 8 piece of equipment by design), and the guild merit.
using Kind = std::pair<std::int64_t, std::int64_t>;
using Amounts = std::map<Kind, std::int64_t>;
constexpr Kind kGold{1, 1};
constexpr Kind kDiamonds{1, 2};
constexpr Kind kMerit{100, 0};

class HoldingsTest : public GameSessionTest {
protected:
    testserver::AccountService::Account& Account(std::int64_t user) { return *servers.Accounts().FindUser(user); }
    // Gold, diamonds, the soul stones, the items of the bag, the cards and pieces by design and
    // the guild merit.
    Amounts Holdings(std::int64_t user) {
        using engine::Value;
        testserver::AccountService::Account& a = Account(user);
        Amounts out;
        out[kGold] = testserver::CommaFirst(a.record.value("Gold_Coin", Value()));
        out[kDiamonds] = testserver::CommaFirst(a.record.value("Recharge_Coin", Value()));
        for (std::int64_t k = 1; k <= 3; ++k) out[{2, k}] = testserver::CommaFirst(a.record.value("Piece" + std::to_string(k), Value()));
        const Value bag = a.notes.value("items", Value::object());
        for (const auto& [id, count] : bag.items()) out[{4, engine::AsInt(Value(id)).value_or(0)}] = engine::AsInt(count).value_or(0);
        const Value cards = a.parts.value("1201", Value::object()).value("data", Value::array());
        for (const Value& c : cards) ++out[{3, engine::GetInt(c, "Card_SerialId").value_or(0)}];
        const Value pieces = a.parts.value("2201", Value::object()).value("data", Value::array());
        for (const Value& p : pieces) ++out[{8, engine::GetInt(p, "Arms_SerialId").value_or(0)}];
        const Value guild = a.notes.value("union", Value::object());
        if (guild.is_object() && guild.contains("user")) out[kMerit] = engine::GetInt(guild["user"], "Feats").value_or(0);
        return out;
    }
    // Begins the account's own bag, card and equipment lists and guild standing, so that the
    // holdings count from them.
    void OwnAll() {
        testserver::Session& s = *servers.game.LastSession();
        servers.Items().HeldBy(s, 0);
        servers.Accounts().OwnList(s, "1201");
        servers.Accounts().OwnList(s, "2201");
    }
    static Amounts Change(const Amounts& before, const Amounts& after) {
        Amounts out;
        for (const auto& [kind, n] : after)
            if (n != (before.count(kind) ? before.at(kind) : 0)) out[kind] = n - (before.count(kind) ? before.at(kind) : 0);
        for (const auto& [kind, n] : before)
            if (!after.count(kind) && n != 0) out[kind] = -n;
        return out;
    }
    // The triples [category, id, count] of a list, summed by kind; experience (7) is no holding.
    static Amounts Triples(const engine::Value& list) {
        Amounts out;
        for (const engine::Value& t : list.is_array() ? list : engine::Value::array()) {
            if (!t.is_array() || t.size() < 3) continue;
            const Kind kind{engine::AsInt(t[0]).value_or(0), engine::AsInt(t[1]).value_or(0)};
            if (kind.first != 7) out[kind] += engine::AsInt(t[2]).value_or(0);
        }
        return out;
    }
    // The goods a list names, in any of the shapes replies and mails use: [category, id, count],
    // {type, id, count} or {result_type, id, count}; experience (7) is no holding.
    static Amounts Goods(const engine::Value& list) {
        Amounts out;
        for (const engine::Value& g : list.is_array() ? list : engine::Value::array()) {
            if (g.is_array()) {
                out = Sum(out, Triples(engine::Value::array({g})));
                continue;
            }
            const char* type = g.contains("result_type") ? "result_type" : "type";
            const Kind kind{engine::GetInt(g, type).value_or(0), engine::GetInt(g, "id").value_or(0)};
            if (kind.first != 7) out[kind] += engine::GetInt(g, "count").value_or(0);
        }
        return out;
    }
    // What a plate slot's row shows (its item's icon and count): the item ids of gold (101),
    // diamonds (102) and the soul stones (103 to 105), a card prize's card, or the item.
    static Amounts SlotShows(const engine::Value& row) {
        const std::int64_t item = engine::GetInt(row, "itemId").value_or(0);
        const std::int64_t n = engine::GetInt(row, "num").value_or(0);
        const std::int64_t card = engine::GetInt(row, "cardId").value_or(0);
        if (item == 101) return {{kGold, n}};
        if (item == 102) return {{kDiamonds, n}};
        if (item >= 103 && item <= 105) return {{{2, item - 102}, n}};
        if (card != 0) return {{{3, card}, n}};
        return {{{4, item}, n}};
    }
    static Amounts Sum(Amounts a, const Amounts& b) {
        for (const auto& [kind, n] : b) a[kind] += n;
        for (auto it = a.begin(); it != a.end();) it = it->second == 0 ? a.erase(it) : std::next(it);
        return a;
    }
};

}  // namespace tools_test
