/*
 * Answers the sale, strengthening and advancement of equipment and keeps the pieces they change. A
 * request reads its pieces as copies through Get, checks them, and only then hands them to
 * SendItems, which updates the store and pushes the result; the reply comes last. Get, Store and
 * Drop each choose between the account's own list and the shared map, so the handlers need not
 * know which one they work on. The Push methods for tests bypass that choice and use the shared
 * map alone.
 */
#include "testserver/lib/handlers_equip.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

// A piece without a readable id gives 0, which the book treats as "no piece".
std::int64_t IdOf(const engine::Value& piece) { return engine::GetInt(piece, "User_Arms_Id").value_or(0); }

}  // namespace

// The handlers bound here capture `this`, so the book must stay at its address for as long as the
// server may call them. A `pieces` that is no array leaves the shared book empty.
EquipBook::EquipBook(Server& game, const engine::Value& pieces, engine::Value saleReply, AccountService* accounts)
    : game_(game), accounts_(accounts), saleReply_(std::move(saleReply)) {
    if (pieces.is_array()) {
        for (const engine::Value& piece : pieces) Put(piece);
    }
    game_.On(kEquipSale, [this](Session& s, const Message& m) { Sell(s, m); });
    game_.On(kEquipStrengthen, [this](Session& s, const Message& m) { Strengthen(s, m); });
    game_.On(kEquipAdvance, [this](Session& s, const Message& m) { Advance(s, m); });
}

// A piece whose id is already held replaces the old one whole; no keys are merged.
void EquipBook::Put(const engine::Value& wirePiece) {
    const std::int64_t id = IdOf(wirePiece);
    if (id == 0) {
        engine::LogWarn("testserver equipment book: a piece without User_Arms_Id is ignored");
        return;
    }
    pieces_[id] = wirePiece;
}

// Looks in the shared map only, never in an account's list. The pointer holds until that piece is
// erased.
const engine::Value* EquipBook::Find(std::int64_t userEquipId) const {
    auto it = pieces_.find(userEquipId);
    return it == pieces_.end() ? nullptr : &it->second;
}

// Once the connection has an own list, that list alone decides: an id missing there is not looked
// up in the shared map. The result is a copy, so a change to it counts only after Store.
std::optional<engine::Value> EquipBook::Get(const Session& s, std::int64_t id) {
    if (engine::Value* own = accounts_ != nullptr ? accounts_->OwnList(s, "2201") : nullptr) {
        for (const engine::Value& piece : *own) {
            if (IdOf(piece) == id) return piece;
        }
        return std::nullopt;
    }
    const engine::Value* piece = Find(id);
    return piece != nullptr ? std::optional<engine::Value>(*piece) : std::nullopt;
}

void EquipBook::Store(const Session& s, const engine::Value& piece) {
    engine::Value stored = piece;
    // Flag tells what a push does with a piece and is no part of the piece, so it is not kept.
    stored.erase("Flag");
    engine::Value* own = accounts_ != nullptr ? accounts_->OwnList(s, "2201") : nullptr;
    if (own == nullptr) return Put(stored);
    for (engine::Value& held : *own) {
        if (IdOf(held) == IdOf(stored)) {
            // Replaced in place, so the piece keeps its position in the list.
            held = std::move(stored);
            return;
        }
    }
    own->push_back(std::move(stored));
}

// An id that is not held removes nothing.
void EquipBook::Drop(const Session& s, std::int64_t id) {
    engine::Value* own = accounts_ != nullptr ? accounts_->OwnList(s, "2201") : nullptr;
    if (own == nullptr) {
        pieces_.erase(id);
        return;
    }
    own->erase(std::remove_if(own->begin(), own->end(), [id](const engine::Value& p) { return IdOf(p) == id; }), own->end());
}

bool EquipBook::Holds(const Session& session, std::int64_t userEquipId) { return Get(session, userEquipId).has_value(); }

void EquipBook::SendItems(Session& s, const engine::Value& items, int flag) {
    engine::Value data = engine::Value::array();
    for (const engine::Value& piece : items) {
        engine::Value item = piece;
        item["Flag"] = flag;
        // Flag 3 removes; any other flag stores, adding the piece if it is new.
        if (flag == 3) {
            Drop(s, IdOf(piece));
        } else {
            Store(s, piece);
        }
        data.push_back(std::move(item));
    }
    s.Send(proto::kEquipPush, Ok(data), game_.NextPushWaterId());
}

// An id of 0 stands for no piece on that side. With removedId 7 and wornId 9, one push carries 7
// with State 1 and 9 with State 2; if both are 9, only the State 2 entry goes out. A piece the
// connection does not hold is left out, and with none left nothing is pushed.
void EquipBook::SlotChanged(Session& session, std::int64_t removedId, std::int64_t wornId) {
    engine::Value changed = engine::Value::array();
    auto mark = [&](std::int64_t id, int state) {
        std::optional<engine::Value> piece = Get(session, id);
        if (!piece) return;
        (*piece)["State"] = state;
        changed.push_back(*piece);
    };
    if (removedId != 0 && removedId != wornId) mark(removedId, 1);
    if (wornId != 0) mark(wornId, 2);
    if (!changed.empty()) SendItems(session, changed, 1);
}

void EquipBook::Give(Session& session, const std::vector<std::int64_t>& designs) {
    engine::Value items = engine::Value::array();
    for (std::int64_t design : designs) {
        const std::int64_t id = accounts_ != nullptr ? accounts_->NextArmsId(session) : 0;
        if (id == 0) continue;  // only an account keeps what it is given
        items.push_back(engine::Value{{"User_Arms_Id", id}, {"Arms_SerialId", design}, {"Level", 1}, {"Attack", 0}, {"Defence", 0},
                                      {"Experience", 0}, {"Skill_Id", 0}, {"State", 1}});
    }
    if (!items.empty()) SendItems(session, items, 2);
}

// Ids the shared map lacks are skipped, yet the push goes out even when none remain.
void EquipBook::PushPieces(const std::vector<std::int64_t>& ids, int flag, bool asMap) {
    engine::Value items = engine::Value::array();
    for (std::int64_t id : ids) {
        if (const engine::Value* piece = Find(id)) items.push_back(*piece);
    }
    PushItems(items, flag, asMap);
}

void EquipBook::PushItems(const engine::Value& items, int flag, bool asMap) {
    engine::Value data = asMap ? engine::Value::object() : engine::Value::array();
    for (const engine::Value& piece : items) {
        engine::Value item = piece;
        item["Flag"] = flag;
        if (flag == 3) {
            pieces_.erase(IdOf(piece));
        } else {
            Put(piece);
        }
        // Keyed by id, a second item with the same id overwrites the first; the list form carries
        // both.
        if (asMap) {
            data[std::to_string(IdOf(piece))] = std::move(item);
        } else {
            data.push_back(std::move(item));
        }
    }
    PushData(data);
}

// Leaves the held pieces untouched, whatever `data` says.
void EquipBook::PushData(const engine::Value& data) { game_.Push(proto::kEquipPush, Ok(data)); }

// Each amount travels as text, with the amount first and third: 500 gold becomes "500,0,500". No
// record is changed.
void EquipBook::PushMoney(std::int64_t gold, std::int64_t diamond) {
    game_.Push(proto::kPlayerPush, Ok(engine::Value{{"Gold_Coin", std::to_string(gold) + ",0," + std::to_string(gold)},
                                      {"Recharge_Coin", std::to_string(diamond) + ",0," + std::to_string(diamond)}}));
}

// An account's sale pays the pieces' price of the equipment table into its gold (pushed with the
// record's keys); the shared book answers the fixture's reply.
void EquipBook::Sell(Session& s, const Message& m) {
    const engine::Value ids = m.json.value("User_Arms_Id_List", engine::Value::array());
    engine::Value sold = engine::Value::array();
    std::int64_t price = 0;
    // A list that is no array counts as empty and so ends in the refusal below.
    for (const engine::Value& v : ids.is_array() ? ids : engine::Value::array()) {
        const auto id = engine::AsInt(v);
        std::optional<engine::Value> piece = id ? Get(s, *id) : std::nullopt;
        // An id named twice is sold and paid once: 5, 5, 8 sells two pieces. `*id` is safe to read
        // here because a piece is found only for a readable id.
        if (!piece || std::any_of(sold.begin(), sold.end(), [&](const engine::Value& p) { return IdOf(p) == *id; })) continue;
        if (accounts_ != nullptr) price += RowInt(accounts_->Tables().Row("equipment_config", engine::GetInt(*piece, "Arms_SerialId", 0)), "price");
        sold.push_back(*piece);
    }
    if (sold.empty()) {
        game_.Reply(s, m, Refusal(kCodeUnknownPiece));
        return;
    }
    SendItems(s, sold, 3);
    // Without an account there is no gold to raise, so the summed price goes unused; the ids are
    // echoed if the fixture's reply is no object.
    if (accounts_ == nullptr || accounts_->Of(s) == nullptr) {
        game_.Reply(s, m, saleReply_.is_object() ? saleReply_ : Ok(engine::Value{{"User_Arms_Id_List", ids}}));
        return;
    }
    const engine::Value changed = Grant(accounts_->Record(s), accounts_->Tables(), 0, price);
    if (!changed.empty()) s.Send(proto::kPlayerPush, Ok(changed), game_.NextPushWaterId());
    game_.Reply(s, m, Ok(engine::Value{{"Gold_Coin", price}}));
}

void EquipBook::Strengthen(Session& s, const Message& m) {
    const engine::Value main = m.json.value("main", engine::Value::object());
    const std::int64_t mainId = main.is_object() ? engine::GetInt(main, "User_Arms_Id").value_or(0) : 0;
    const engine::Value expend = m.json.value("expend", engine::Value::array());
    engine::Value eaten = engine::Value::array();
    for (const engine::Value& e : expend.is_array() ? expend : engine::Value::array()) {
        const std::int64_t id = e.is_object() ? engine::GetInt(e, "User_Arms_Id").value_or(0) : 0;
        // The main piece cannot be its own offering, and a repeated offering counts once.
        if (id == mainId || std::any_of(eaten.begin(), eaten.end(), [id](const engine::Value& p) { return IdOf(p) == id; })) continue;
        if (std::optional<engine::Value> piece = Get(s, id)) eaten.push_back(*piece);
    }
    std::optional<engine::Value> piece = Get(s, mainId);
    // Checked before anything is sent, so a refused request leaves every piece as it was.
    if (!piece || eaten.empty()) {
        game_.Reply(s, m, Refusal(kCodeUnknownPiece));
        return;
    }
    (*piece)["Experience"] = engine::GetInt(*piece, "Experience").value_or(0) + expPerOffering_ * static_cast<std::int64_t>(eaten.size());
    // One push has one flag, so the removed offerings and the changed main piece go out
    // separately. Three offerings at 100 each take a main piece from 50 to 350 experience.
    SendItems(s, eaten, 3);
    SendItems(s, engine::Value::array({*piece}), 2);
    game_.Reply(s, m, Ok(engine::Value{{"User_Arms_Id", mainId}}));
}

// A piece without a Level counts as level 1 and so becomes 2. The experience restarts at 0
// whatever it was, and the request's Coin_Type is only echoed, as 0 when absent.
void EquipBook::Advance(Session& s, const Message& m) {
    const std::int64_t id = engine::GetInt(m.json, "User_Arms_Id").value_or(0);
    std::optional<engine::Value> piece = Get(s, id);
    if (!piece) {
        game_.Reply(s, m, Refusal(kCodeUnknownPiece));
        return;
    }
    (*piece)["Level"] = engine::GetInt(*piece, "Level").value_or(1) + 1;
    (*piece)["Experience"] = 0;
    SendItems(s, engine::Value::array({*piece}), 2);
    game_.Reply(s, m, Ok(engine::Value{{"User_Arms_Id", id}, {"Coin_Type", m.json.value("Coin_Type", engine::Value(0))}}));
}

}  // namespace testserver
