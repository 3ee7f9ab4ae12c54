/*
 * Answers item use and VIP purchase and keeps the item counts: each account's in its own notes,
 * and a shared bag for connections of no account. Methods given a session reach the right bag
 * through Bag, which begins an account's bag as a copy of the shared one; Held and ListBody read
 * without creating one. A use runs in a fixed order: check, take the items, push the new counts,
 * let the hooks grant what the item gives, reply. Refusals come before the first count changes, so
 * a refused use leaves the counts as they were.
 */
#include "testserver/lib/handlers_items.h"

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/reward_rows.h"

#include <algorithm>

namespace testserver {

namespace {

constexpr std::uint32_t kItemUse = 1702;
constexpr std::uint32_t kBuyVip = 1111;
constexpr std::int64_t kUniversalPiece = 80001;

// An id the bag does not name counts as 0, so callers need no separate check for an item not held.
std::int64_t CountIn(const engine::Value& bag, std::int64_t id) { return engine::GetInt(bag, std::to_string(id), 0); }

}  // namespace

ItemBook::ItemBook(Server& game, const engine::Value& fixture, const engine::Value& playerItems, AccountService* accounts)
    : game_(game), accounts_(accounts), fixture_(fixture) {
    if (playerItems.is_array()) {
        for (const auto& e : playerItems) {
            const auto id = engine::GetInt(e, "Item_Id");
            if (!id) continue;
            held_[std::to_string(*id)] = engine::GetInt(e, "Item_Count", 0);
            order_.push_back(*id);
        }
    }
    if (const engine::Value* refused = engine::Find(fixture_, "refused"); refused != nullptr && refused->is_object()) {
        for (const auto& [id, code] : refused->items()) {
            // A key that is no number is dropped, while a code that is no number still refuses the
            // item, with kBadFormat.
            if (auto n = engine::AsInt(engine::Value(id))) refused_[*n] = static_cast<int>(engine::AsInt(code).value_or(code::kBadFormat));
        }
    }
    game_.On(kItemUse, [this](Session& s, const Message& m) { Use(s, m); });
    game_.On(kBuyVip, [this](Session& s, const Message& m) {
        // The flag is read at each request, so a test can switch between refusing and granting
        // while a client is connected.
        if (refuseVip_) return game_.Reply(s, m, fixture_.value("1111_refused", engine::Value::object()));
        // the player's new tier comes with the player-information push before the reply
        const engine::Value tier = engine::GetOr(m.json, "Vip_Title", 0);
        // The tier travels as a list of one: a request with Vip_Title 3 pushes [3], and one
        // without it pushes [0].
        s.Send(proto::kPlayerPush, Ok(engine::Value{{"Vip_Title", engine::Value::array({tier})}}), game_.NextPushWaterId());
        game_.Reply(s, m, fixture_.value("1111", engine::Value::object()));
    });
}

std::int64_t ItemBook::Held(std::int64_t itemId) const {
    // Follows the account that signed in last, not a connection; an account that has no bag yet
    // reads the shared one.
    const AccountService::Account* a = accounts_ != nullptr ? accounts_->Current() : nullptr;
    const engine::Value* bag = a != nullptr ? engine::Find(a->notes, "items") : nullptr;
    return CountIn(bag != nullptr && bag->is_object() ? *bag : held_, itemId);
}

void ItemBook::SetHeld(std::int64_t itemId, std::int64_t count) {
    held_[std::to_string(itemId)] = count;
    if (accounts_ == nullptr) return;
    accounts_->ForEachAccount([&](AccountService::Account& a) {
        // An account without a bag is passed over: it copies held_ on its first use and so gets
        // the new count then.
        if (a.notes.contains("items") && a.notes["items"].is_object()) a.notes["items"][std::to_string(itemId)] = count;
    });
}

engine::Value& ItemBook::Bag(const Session& session) {
    return accounts_ != nullptr ? accounts_->OwnPart(session, "items", held_) : held_;
}

engine::Value ItemBook::ListBody(const engine::Value* bag) const {
    const engine::Value& held = bag != nullptr && bag->is_object() ? *bag : held_;
    engine::Value list = engine::Value::array();
    auto add = [&list](std::int64_t id, std::int64_t count) {
        if (count > 0) list.push_back({{"Item_Id", id}, {"Item_Count", count}});
    };
    // The fixture's order comes first, then whatever else the bag holds. With order_ 5, 3 and a
    // bag of 3, 5 and 9 the list runs 5, 3, 9; items at 0 are left out.
    for (std::int64_t id : order_) add(id, CountIn(held, id));
    for (const auto& [key, count] : held.items()) {
        const auto id = engine::AsInt(engine::Value(key));
        if (id && std::find(order_.begin(), order_.end(), *id) == order_.end()) add(*id, engine::AsInt(count).value_or(0));
    }
    return Ok(std::move(list));
}

void ItemBook::PushGoods(const engine::Value& entries) {
    game_.Push(proto::kGoodsPush, Ok(entries));
}

void ItemBook::Add(const Session& s, std::int64_t itemId, std::int64_t count) {
    if (count <= 0) return;
    engine::Value& bag = Bag(s);
    bag[std::to_string(itemId)] = CountIn(bag, itemId) + count;
}

std::int64_t ItemBook::HeldBy(const Session& s, std::int64_t itemId) { return CountIn(Bag(s), itemId); }

bool ItemBook::Take(Session& s, std::int64_t itemId, std::int64_t count) {
    engine::Value& bag = Bag(s);
    const std::int64_t held = CountIn(bag, itemId);
    // A negative count is refused here, since subtracting it would add items. Taking 0 succeeds
    // below without a push; taking 2 of 5 pushes the new count 3.
    if (count < 0 || held < count) return false;
    if (count == 0) return true;
    bag[std::to_string(itemId)] = held - count;
    s.Send(proto::kGoodsPush, Ok(engine::Value::array({{{"Item_Id", itemId}, {"Item_Count", held - count}}})), game_.NextPushWaterId());
    return true;
}

void ItemBook::Give(Session& s, std::int64_t itemId, std::int64_t count) {
    Add(s, itemId, count);
    // Read back after Add, which ignores counts below 1, so the push carries the true count even
    // when nothing was added.
    const std::int64_t now = CountIn(Bag(s), itemId);
    s.Send(proto::kGoodsPush, Ok(engine::Value::array({{{"Item_Id", itemId}, {"Item_Count", now}}})), game_.NextPushWaterId());
}

void ItemBook::Use(Session& s, const Message& m) {
    const auto id = engine::GetInt(m.json, "Item_Id");
    const std::int64_t count = engine::GetInt(m.json, "Item_Count", 0);
    // A missing Item_Count was read as 0 and is refused here as well.
    if (!id || count < 1) return game_.Reply(s, m, Refusal(code::kBadFormat));
    if (auto it = refused_.find(*id); it != refused_.end()) return game_.Reply(s, m, Refusal(it->second));
    const std::int64_t shortCode = fixture_.value("short", code::kShortItems);
    engine::Value& bag = Bag(s);
    // Lowers one count and returns its entry for the goods push. It does not check the stock, so
    // the callers compare the counts first.
    auto take = [&bag](std::int64_t item, std::int64_t n) {
        const std::int64_t left = CountIn(bag, item) - n;
        bag[std::to_string(item)] = left;
        return engine::Value{{"Item_Id", item}, {"Item_Count", left}};
    };
    engine::Value changed = engine::Value::array();
    engine::Value data = engine::Value::object();
    if (const engine::Value* exchange = engine::Find(fixture_["exchange"], std::to_string(*id))) {
        const std::int64_t need = exchange->value("need", 0);
        // The request's count is the number of the item's own pieces to spend. With need 50 and
        // count 30, the bag must hold 30 of them and 20 universal pieces, and exactly those are
        // taken.
        if (CountIn(bag, *id) < count || count + CountIn(bag, kUniversalPiece) < need) return game_.Reply(s, m, Refusal(shortCode));
        const std::int64_t universal = std::max<std::int64_t>(0, need - count);
        changed.push_back(take(*id, count));
        if (universal > 0) changed.push_back(take(kUniversalPiece, universal));
        engine::Value card = exchange->value("card", engine::Value::object());
        s.Send(proto::kGoodsPush, Ok(changed), game_.NextPushWaterId());
        // an account's card joins its own cards; otherwise each exchange makes a card of its own id
        if (!(takeCard && takeCard(s, card))) {
            // Numbers the cards that takeCard did not take: with a fixture id of 900 the first is
            // 900 and the next 901.
            card["User_Card_Id"] = card.value("User_Card_Id", 0) + cardsMade_++;
            card["State"] = 4;
            s.Send(proto::kCardChangePush, Ok(engine::Value::array({card})), game_.NextPushWaterId());
        }
        return game_.Reply(s, m, Ok(data));
    }
    if (CountIn(bag, *id) < count) return game_.Reply(s, m, Refusal(shortCode));
    changed.push_back(take(*id, count));
    s.Send(proto::kGoodsPush, Ok(changed), game_.NextPushWaterId());
    // the contents of every pack used, one triple per kind
    engine::Value contents = engine::Value::array();
    // Contents set by a test win over the item table, which is reached through the accounts and so
    // is not consulted without them.
    if (contents_.count(*id) == 0 && accounts_ != nullptr) {
        // a pack of the item table: what its row names
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // Draws share one generator across uses, so with a given seed the result also depends on
        // which packs were opened before.
        const Roll roll = [this, &unit] { return unit(random_); };
        if (auto named = PackContents(accounts_->Tables(), *id, count, roll)) contents = std::move(*named);
    } else if (auto it = contents_.find(*id); it != contents_.end() && it->second.is_array()) {
        for (const engine::Value& t : it->second) {
            if (!t.is_array() || t.size() < 3) continue;
            engine::Value all = t;
            // Scales the triple's count by the packs used: a triple with count 5 and three packs
            // gives 15. Entries shorter than three are skipped.
            all[2] = engine::AsInt(t[2]).value_or(0) * count;
            contents.push_back(std::move(all));
        }
    }
    // Runs after the counts were pushed; with no hook set the reply still carries an empty reward
    // list.
    data["reward"] = onUsed ? onUsed(s, *id, count, contents) : engine::Value::array();
    game_.Reply(s, m, Ok(data));
}

}  // namespace testserver
