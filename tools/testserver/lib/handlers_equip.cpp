#include "testserver/lib/handlers_equip.h"

#include <string>

#include "engine/log.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

std::int64_t IdOf(const engine::Value& piece) { return engine::GetInt(piece, "User_Arms_Id").value_or(0); }

}  // namespace

EquipBook::EquipBook(Server& game, const engine::Value& pieces, engine::Value saleReply) : game_(game), saleReply_(std::move(saleReply)) {
    if (pieces.is_array()) {
        for (const engine::Value& piece : pieces) Put(piece);
    }
    game_.On(kEquipSale, [this](Session& s, const Message& m) { Sell(s, m); });
    game_.On(kEquipStrengthen, [this](Session& s, const Message& m) { Strengthen(s, m); });
    game_.On(kEquipAdvance, [this](Session& s, const Message& m) { Advance(s, m); });
}

void EquipBook::Put(const engine::Value& wirePiece) {
    const std::int64_t id = IdOf(wirePiece);
    if (id == 0) {
        engine::LogWarn("testserver equipment book: a piece without User_Arms_Id is ignored");
        return;
    }
    pieces_[id] = wirePiece;
}

const engine::Value* EquipBook::Find(std::int64_t userEquipId) const {
    auto it = pieces_.find(userEquipId);
    return it == pieces_.end() ? nullptr : &it->second;
}

void EquipBook::SetState(std::int64_t id, int state, engine::Value& changed) {
    auto it = pieces_.find(id);
    if (it == pieces_.end()) return;
    it->second["State"] = state;
    engine::Value item = it->second;
    item["Flag"] = 1;
    changed.push_back(std::move(item));
}

void EquipBook::SlotChanged(std::int64_t removedId, std::int64_t wornId) {
    engine::Value changed = engine::Value::array();
    if (removedId != 0 && removedId != wornId) SetState(removedId, 1, changed);
    if (wornId != 0) SetState(wornId, 2, changed);
    if (!changed.empty()) PushData(changed);
}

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
        if (asMap) {
            data[std::to_string(IdOf(piece))] = std::move(item);
        } else {
            data.push_back(std::move(item));
        }
    }
    PushData(data);
}

void EquipBook::PushData(const engine::Value& data) { game_.Push(kEquipPush, Ok(data)); }

void EquipBook::PushMoney(std::int64_t gold, std::int64_t diamond) {
    game_.Push(1106, Ok(engine::Value{{"Gold_Coin", std::to_string(gold) + ",0," + std::to_string(gold)},
                                      {"Recharge_Coin", std::to_string(diamond) + ",0," + std::to_string(diamond)}}));
}

void EquipBook::Sell(Session& s, const Message& m) {
    const engine::Value ids = m.json.value("User_Arms_Id_List", engine::Value::array());
    engine::Value sold = engine::Value::array();
    for (const engine::Value& v : ids.is_array() ? ids : engine::Value::array()) {
        const auto id = engine::AsInt(v);
        if (id && Find(*id) != nullptr) sold.push_back(*Find(*id));
    }
    if (sold.empty()) {
        game_.Reply(s, m, Refusal(kCodeUnknownPiece));
        return;
    }
    PushItems(sold, 3);
    game_.Reply(s, m, saleReply_.is_object() ? saleReply_ : Ok(engine::Value{{"User_Arms_Id_List", ids}}));
}

void EquipBook::Strengthen(Session& s, const Message& m) {
    const engine::Value main = m.json.value("main", engine::Value::object());
    const std::int64_t mainId = main.is_object() ? engine::GetInt(main, "User_Arms_Id").value_or(0) : 0;
    const engine::Value expend = m.json.value("expend", engine::Value::array());
    engine::Value eaten = engine::Value::array();
    for (const engine::Value& e : expend.is_array() ? expend : engine::Value::array()) {
        const std::int64_t id = e.is_object() ? engine::GetInt(e, "User_Arms_Id").value_or(0) : 0;
        if (id != mainId && Find(id) != nullptr) eaten.push_back(*Find(id));
    }
    if (Find(mainId) == nullptr || eaten.empty()) {
        game_.Reply(s, m, Refusal(kCodeUnknownPiece));
        return;
    }
    engine::Value piece = *Find(mainId);
    piece["Experience"] = engine::GetInt(piece, "Experience").value_or(0) + expPerOffering_ * static_cast<std::int64_t>(eaten.size());
    PushItems(eaten, 3);
    PushItems(engine::Value::array({piece}), 2);
    game_.Reply(s, m, Ok(engine::Value{{"User_Arms_Id", mainId}}));
}

void EquipBook::Advance(Session& s, const Message& m) {
    const std::int64_t id = engine::GetInt(m.json, "User_Arms_Id").value_or(0);
    if (Find(id) == nullptr) {
        game_.Reply(s, m, Refusal(kCodeUnknownPiece));
        return;
    }
    engine::Value piece = *Find(id);
    piece["Level"] = engine::GetInt(piece, "Level").value_or(1) + 1;
    piece["Experience"] = 0;
    PushItems(engine::Value::array({piece}), 2);
    game_.Reply(s, m, Ok(engine::Value{{"User_Arms_Id", id}, {"Coin_Type", m.json.value("Coin_Type", engine::Value(0))}}));
}

}  // namespace testserver
