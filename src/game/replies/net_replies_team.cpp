// Replies of the team (1401), card pack and item (1701) and equipment (2200) modules. The team
// list replaces the stored teams, the item list sets the held counts, the item use writes its
// effect into the player record and the equipment list registers the pieces in the equipment
// model; the rest go on the bus as received.
#include <fmt/format.h>

#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_system.h"
#include "game/ui/equip/equip_entity_mgr.h"

using namespace reply_forms;

// Each row ties a protocol id to a handler's name as text and to its member pointer. The row alone
// decides where a reply lands: NE_TEAMATKANDDEF_RESP goes to HandleDailyTarget, although the two
// names share nothing.
std::vector<RespRow> TeamRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_TEAMUPDATE_RESP, "HandleTeamUpdateResp", &R::HandleTeamUpdateResp},
        {P::NE_TEAMCREATE_RESP, "HandleTeamCreateResp", &R::HandleTeamCreateResp},
        {P::NE_TEAMLIST_RESP, "HandleTeamListResp", &R::HandleTeamListResp},
        {P::NE_TEAMATKANDDEF_RESP, "HandleDailyTarget", &R::HandleDailyTarget},
    };
}

// The compiler checks the member pointer but not the text beside it, so renaming a handler means
// changing both by hand. The spelling HandlePorpUseResp is the declared one and is repeated in the
// text.
std::vector<RespRow> ItemRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_PROP_LIST_RESP, "HandlePropListResp", &R::HandlePropListResp},
        {P::NE_PROP_USE_RESP, "HandlePorpUseResp", &R::HandlePorpUseResp},
        {P::NE_CALLSPRITE_RESP, "HandleCallSpriteResp", &R::HandleCallSpriteResp},
        {P::NE_ADD_CARD_LIMIT_RESP, "HandleAddCardLimitResp", &R::HandleAddCardLimitResp},
    };
}

std::vector<RespRow> EquipRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_EQUIP_LIST_RESP, "HandleEquipListResp", &R::HandleEquipListResp},
        {P::NE_EQUIP_INFO_RESP, "HandleEquipInfoResp", &R::HandleEquipInfoResp},
        {P::NE_EQUIP_RESP, "HandleEquipResp", &R::HandleEquipResp},
        {P::NE_EQUIP_STRENGTHEN_RESP, "HandleEquipStrengthenResp", &R::HandleEquipStrengthenResp},
        {P::NE_EQUIP_ADVANCE_RESP, "HandleEquipAdvanceResp", &R::HandleEquipAdvanceResp},
        {P::NE_EQUIP_REMOVE_RESP, "HandleEquipRemoveResp", &R::HandleEquipRemoveResp},
        {P::NE_EQUIP_SALE_RESP, "HandleEquipSaleResp", &R::HandleEquipSaleResp},
    };
}

namespace {

// The reply's `data` as a list to walk (a list or a keyed table), or nothing.
const engine::Value* Entries(const engine::Value& reply) {
    // A missing `data`, or one holding a number, text or null, gives nullptr. An empty list is
    // still returned, so callers loop zero times over it instead of treating it as absent.
    const engine::Value* data = engine::Find(reply, "data");
    return data != nullptr && (data->is_array() || data->is_object()) ? data : nullptr;
}

// One team from its reply object: each member at its own position (a later one replaces an
// earlier one at the same position), and the server's team id.
TeamListData::Team TeamOf(const engine::Value& object) {
    TeamListData::Team team;
    if (const engine::Value* members = Entries(object)) {
        for (const auto& m : *members) {
            const auto pos = engine::GetInt(m, "Position");
            const auto id = engine::GetInt(m, "User_Card_Id");
            // Both fields must read as integers, otherwise the member is left out. With Position 2
            // sent first for card 11 and then for card 15, card 15 stays.
            if (pos && id) team.positions[static_cast<int>(*pos)] = *id;
        }
    }
    team.teamId = engine::GetOr(object, "Team_Id");
    return team;
}

}  // namespace

void NetReplies::HandleTeamListResp(engine::Value& r) {
    if (IsFalse(r)) {
        // A refused list returns before the store is touched, so the teams from the last good
        // reply stay in place.
        Neighbours().ShowMessageBox(fmt::format("队伍列表数据响应失败 , {}", ErrorText(r)));
        return;
    }
    const engine::Value* data = Entries(r);
    // Three slots are stored whatever arrives. One entry fills slot 0 and leaves slots 1 and 2 as
    // default teams, while a fourth entry is ignored. Unlike the members inside a team, the teams
    // are read only from a true list, because the slot is the list index.
    std::vector<TeamListData::Team> teams(3);
    if (data != nullptr && data->is_array()) {
        for (std::size_t i = 0; i < teams.size() && i < data->size(); ++i) teams[i] = TeamOf((*data)[i]);
    }
    gDataMgr->GetTeamListData().SetTeamListData(std::move(teams));
}

void NetReplies::HandlePropListResp(engine::Value& r) {
    PropListData& props = gDataMgr->GetPropListdata();
    // Runs before the result is looked at, so a failed reply goes through it too and no counts are
    // added afterwards.
    props.Init();
    if (IsFalse(r)) {
        engine::LogError("HandlePropListResp：道具列表响应失败!");
    } else if (const engine::Value* data = Entries(r)) {
        for (const auto& entry : *data) {
            const auto id = engine::GetInt(entry, "Item_Id");
            const auto count = engine::GetInt(entry, "Item_Count");
            if (id && count) props.UpdateListData(*id, *count);
        }
    }
    // Reached on failure as well, so listeners hear about every item list reply. It comes after
    // the counts are updated, so a listener that reads the item data finds this reply's entries
    // there.
    PassOnReply(r);
}

void NetReplies::HandlePorpUseResp(engine::Value& r) {
    if (!IsFalse(r)) {
        const engine::Value data = engine::GetOr(r, "data");
        // The value replaces the stored one and is not added to it: type 2 with a type_value of 40
        // leaves energyPoint at 40, whatever it was before.
        const std::int64_t value = engine::GetInt(data, "type_value", 0);
        UserInfo& user = gDataMgr->GetUserinfo();
        // Stored directly: observers of these keys are not told.
        switch (engine::GetInt(data, "Item_Used_Type_Id", 0)) {
            case 1: user.physicalPoint = value; break;
            case 2: user.energyPoint = value; break;
            case 12: user.cardPackageSize = value; break;
            // Other item types change nothing in the player record; the reply still goes out below
            // for whoever handles them.
            default: break;
        }
    }
    PassOnReply(r);
}

void NetReplies::HandleEquipListResp(engine::Value& r) {
    if (IsFalse(r)) {
        Neighbours().ShowMessageBox(fmt::format("卡牌列表数据响应失败, {}", ErrorText(r)));
        return;
    }
    const engine::Value* data = Entries(r);
    // A successful reply without a usable `data` registers nothing and shows no message.
    if (data == nullptr) return;
    EquipEntityMgr& model = gDataMgr->GetEquipEntityMgr();
    for (const auto& entry : *data) {
        // The id is tested before the entry is turned into an entity, so one bad row costs only
        // itself and the rest of the list is still registered.
        if (!engine::AsInt(engine::GetOr(entry, "User_Arms_Id"))) {
            engine::LogWarn("HandleEquipListResp skips an item without a User_Arms_Id: {}", entry.dump());
            continue;
        }
        // Nothing here empties the model first; the reply is applied piece by piece on top of what
        // the model already holds.
        model.RegisterEntity(EquipEntity::FromWire(entry));
    }
}

// These handlers do not test the result, so a listener must be ready for a refused reply as well
// as a good one.
void NetReplies::HandleTeamUpdateResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleTeamCreateResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleDailyTarget(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleCallSpriteResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleAddCardLimitResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleEquipInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleEquipResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleEquipStrengthenResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleEquipAdvanceResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleEquipRemoveResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleEquipSaleResp(engine::Value& r) { PassOnReply(r); }
