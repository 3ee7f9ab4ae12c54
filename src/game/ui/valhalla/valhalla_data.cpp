/*
 * Turns the server's draw reply into a list of cards and passes on the outcome. CallSpriteResp
 * handles the event: on success it rebuilds the list with SetRespCalldata and then calls slot 1,
 * on refusal it shows a box and leaves the earlier cards in place. The cards hold just the reply's
 * fields until GetCalltab fills in names, pictures and skill colours from the design tables, so a
 * caller that needs those must go through it first.
 */
#include "game/ui/valhalla/valhalla_data.h"

#include "engine/log.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/net/net_neighbours.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"

namespace {

// Gives 0 for a value that is not an object as well as for an absent key, so callers need no test
// of their own.
std::int64_t IntOf(const engine::Value& obj, std::string_view key) {
    return obj.is_object() ? engine::GetInt(obj, key, 0) : 0;
}

// An id may be stored as text or as a number: 1203 and "1203" both come out as "1203", anything
// else as empty text.
std::string TextOf(const engine::Value* row, std::string_view key) {
    if (row == nullptr || !row->is_object()) return {};
    if (auto s = engine::GetString(*row, key)) return *s;
    if (auto n = engine::GetInt(*row, key)) return std::to_string(*n);
    return {};
}

DrawnCard CardOfReply(const engine::Value& entry) {
    DrawnCard c;
    c.attack = IntOf(entry, "Attack");
    c.cardId = IntOf(entry, "Card_SerialId");
    c.defence = IntOf(entry, "Defence");
    c.exp = IntOf(entry, "Experience");
    c.level = IntOf(entry, "Level");
    c.quality = IntOf(entry, "Quality");
    c.userCardId = IntOf(entry, "User_Card_Id");
    const engine::Value* skills = entry.is_object() ? engine::Find(entry, "Skill") : nullptr;
    // The keys count from 1: index 0 reads skill1, index 2 reads skill3. Without a Skill entry the
    // ids become 0.
    for (std::size_t i = 0; i < 3; ++i)
        c.skillIds[i] = skills != nullptr ? IntOf(*skills, "skill" + std::to_string(i + 1)) : 0;
    return c;
}

void Decorate(DrawnCard& c) {
    const engine::Value id(c.cardId);
    // A card that the table lacks keeps the values it has, at first the defaults such as wakeStage
    // 1 and an empty name.
    if (const engine::Value* row = CardReader::Get(id)) {
        c.camp = IntOf(*row, "camp");
        c.name = TextOf(row, "name");
        c.rarity = IntOf(*row, "rarity");
        c.cardType = IntOf(*row, "cardType");
        c.wakeStage = IntOf(*row, "wakeStage");
    }
    const engine::Value& art = CardResReader::Get(id);
    c.resouname = TextOf(&art, "largeImageId");
    c.smallresou = TextOf(&art, "smallImageId");
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Value skill = SkillReader::Get(engine::Value(c.skillIds[i]));
        c.skillname[i] = TextOf(&skill, "skillName");
        c.skillnamecolor[i] = IntOf(skill, "rarity");
    }
}

std::string ErrTips(int code) {
    const engine::Value* row = gErrCodeReader != nullptr ? gErrCodeReader->Get(engine::Value(code)) : nullptr;
    return TextOf(row, "tips");
}

}  // namespace

// The event system was given this object's address, so the registration must be withdrawn before
// the object goes.
ValhallaData::~ValhallaData() { Destroy(); }

void ValhallaData::Init() {
    if (gEvent != nullptr) gEvent->Reg(ProtoId::NE_CALLSPRITE_RESP, this, &ValhallaData::CallSpriteResp, "CallSpriteResp");
}

void ValhallaData::Destroy() {
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_CALLSPRITE_RESP, this, &ValhallaData::CallSpriteResp);
}

void ValhallaData::RegNetCallback(int slot, DrawCallback callback) { tNetCallbackFunc_[slot] = std::move(callback); }

std::int64_t ValhallaData::Getpiece(int door) {
    if (gDataMgr == nullptr) return 0;
    const UserInfo& u = gDataMgr->GetUserinfo();
    switch (door) {
        case 1: return u.piece1;
        case 2: return u.piece2;
        case 3: return u.piece3;
        case 4: return u.rechargeCoinValue;
        default: return 0;
    }
}

void ValhallaData::SetRespCalldata(const engine::Value& list) {
    callresptab_.clear();
    if (!list.is_array()) return;
    for (const engine::Value& entry : list) {
        // Entries that are not objects are skipped: three entries with a null among them give two
        // cards.
        if (entry.is_object()) callresptab_.push_back(CardOfReply(entry));
    }
}

std::vector<DrawnCard>& ValhallaData::GetCalltab() {
    for (DrawnCard& c : callresptab_) Decorate(c);
    return callresptab_;
}

void ValhallaData::CallSpriteResp(const EventArg& arg) {
    const engine::Value& msg = arg.Data();
    if (!msg.is_object()) {
        engine::LogWarn("[gvalhalladata] summon reply is not an object");
        return;
    }
    const int code = static_cast<int>(engine::GetInt(msg, "code", 0));
    if (engine::GetBool(msg, "result").value_or(false)) {
        const engine::Value* data = engine::Find(msg, "data");
        const engine::Value* list = data != nullptr && data->is_object() ? engine::Find(*data, "Li_new_card") : nullptr;
        // The list is rebuilt before the callback, which may read it. A reply without a usable
        // list leaves no cards, yet still counts as a successful draw.
        SetRespCalldata(list != nullptr ? *list : engine::Value());
        auto slot = tNetCallbackFunc_.find(1);
        if (slot != tNetCallbackFunc_.end() && slot->second) slot->second(code);
        return;
    }
    if (code == kCodeLackDiamond) {
        Neighbours().ShowCommonBox(SHOW_LACK_DIAMOND);
    } else if (code == kCodeLackSoulStone) {
        Neighbours().ShowMessageBoxWithTitle(ErrTips(code), data_links::ErrorText(engine::Value(code)));
    } else {
        Neighbours().ShowMessageBox(data_links::ErrorText(engine::Value(code)));
    }
}
