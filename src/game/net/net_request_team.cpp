// Requests of the team (1401), card pack and item (1701) and equipment (2200) modules.
#include <string>

#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {

// The entry at team position `pos` (1 to 5): the caller's list holds positions in order; a table
// keyed by position text is read the same way. Nothing where the position is empty.
const engine::Value* MemberAt(const engine::Value& members, int pos) {
    if (members.is_array()) {
        // Positions count from 1 and the list from 0, so position 1 reads index 0; pos must be at
        // least 1 or the cast would wrap to a huge index.
        const auto i = static_cast<std::size_t>(pos - 1);
        // A list shorter than five and a null hole both read as an empty position, which lets a
        // caller keep later members in place.
        return i < members.size() && !members[i].is_null() ? &members[i] : nullptr;
    }
    // Object keys are text, so position 3 is looked up as "3".
    const engine::Value* entry = engine::Find(members, std::to_string(pos));
    // The pointer leads into the caller's table, so that table has to outlive its use.
    return entry != nullptr && !entry->is_null() ? entry : nullptr;
}

// `Team_Type` and one {User_Card_Id, Position} per filled position, in position order.
ProtoRecord TeamRecord(const char* type, const engine::Value& tParam) {
    ProtoRecord record = gProtoDef->New(type);
    record.Set("Team_Type", ArgOf(tParam, "teamType"));
    // This local keeps the members alive while the loop below holds pointers into them.
    const engine::Value members = ArgOf(tParam, "data");
    if (engine::Value* list = record.Edit("data")) {
        // Five positions are read, so a sixth list entry is ignored.
        for (int pos = 1; pos <= 5; ++pos) {
            const engine::Value* entry = MemberAt(members, pos);
            // Gaps are skipped without renumbering: a list of A, null, C gives entries with
            // Position 1 and 3.
            if (entry == nullptr) continue;
            engine::Value member{{"Position", pos}};
            // A filled position without a userCardId is still listed, carrying its Position alone.
            if (engine::Value id = ArgOf(*entry, "userCardId"); !id.is_null()) member["User_Card_Id"] = std::move(id);
            list->push_back(std::move(member));
        }
    }
    return record;
}

// The custom analytics event of a summon, by package (11 to 14) and count (1 or 10); 0 for none.
int SummonEventId(const engine::Value& package, const engine::Value& count) {
    const auto p = engine::AsInt(package);
    const auto n = engine::AsInt(count);
    // Both values must be present and in range before the formula below runs, since it would
    // otherwise produce ids belonging to no summon.
    if (!p || *p < 11 || *p > 14 || !n || (*n != 1 && *n != 10)) return 0;
    // Each package owns two neighbouring ids, the single summon first. Package 13 with count 10
    // gives 10081 + 2 * 2 + 1 = 10086; the whole range runs from 10081 to 10088.
    return 10081 + static_cast<int>(*p - 11) * 2 + (*n == 10 ? 1 : 0);
}

// Taking the argument as a Value lets callers write the payload as a braced list.
void SendEvent(int key, engine::Value arg) { gEvent->Send(key, arg); }

}  // namespace

void NetReq::ReqTeamUpdate(const engine::Value& tParam) { SendDataToServer(TeamRecord("TeamUpdateReq", tParam)); }

void NetReq::ReqTeamCreate(const engine::Value& tParam) { SendDataToServer(TeamRecord("TeamCreateReq", tParam)); }

void NetReq::ReqTeamList() { SendDataToServer(gProtoDef->New("TeamListReq")); }

void NetReq::ReqDailyTarget(const engine::Value& teamType, const engine::Value& atkOrDef) {
    ProtoRecord record = gProtoDef->New("DailyTargetReq");
    record.Set("Team_Type", teamType);
    record.Set("Attack_or_Defent", atkOrDef);
    SendDataToServer(record);
}

void NetReq::ReqPropList() {
    ProtoRecord record = gProtoDef->New("PropListReq");
    // Both ids come from Neighbours, so the caller has nothing to pass.
    record.Set("serial_id", Neighbours().GetSerialId());
    record.Set("User_Zone_Id", Neighbours().GetUserZoneId());
    SendDataToServer(record);
}

void NetReq::ReqPropUse(const engine::Value& tProp) {
    ProtoRecord record = gProtoDef->New("PropUseReq");
    const engine::Value item = ArgOf(tProp, "nPropId");
    const engine::Value count = ArgOf(tProp, "nPropCount");
    record.Set("Item_Id", item);
    record.Set("Item_Count", count);
    SendDataToServer(record);
    // An unreadable id becomes 0, which lies outside both ranges below, so neither potion event is
    // sent for it.
    const auto id = engine::AsInt(item).value_or(0);
    // The ranges do not overlap, so an item reports at most one of these: 91005 gives 10031 and
    // 91002 gives 10032.
    if (id >= 91004 && id <= 91006) SendCustomAnalytics(10031);
    if (id >= 91001 && id <= 91003) SendCustomAnalytics(10032);
    // Sent for every item, potion or not, and after the request like the other analytics.
    SendEvent(gEventId.E_ANALYSE_USE, {{"item", item}, {"itemNumber", count}});
}

void NetReq::CallSpriteReq(const engine::Value& tab) {
    const engine::Value package = ArgOf(tab, "packgeid");
    const auto p = engine::AsInt(package);
    // The summon doors' features are the package id minus 4; a locked one shows its own tips.
    if (!Neighbours().IsSystemOpen(p ? std::optional<std::int64_t>(*p - 4) : std::nullopt)) return;
    // Reached once the feature check has passed; package 11, for example, was checked as feature
    // 7. A locked feature returns earlier, so neither request nor event goes out.
    ProtoRecord record = gProtoDef->New("CallSprteReq");
    const engine::Value count = ArgOf(tab, "numbers");
    record.Set("Luck_Package_SerialId", package);
    record.Set("times", count);
    SendDataToServer(record);
    if (const int eventId = SummonEventId(package, count)) SendCustomAnalytics(eventId);
}

void NetReq::AddCardLimitReq(const engine::Value& nAddType) { SendWith("AddCardLimitReq", "Add_Type", nAddType); }

void NetReq::ReqEquip(const engine::Value& userCardId, const engine::Value& userEquipId,
                      const engine::Value& equipPosition) {
    ProtoRecord record = gProtoDef->New("EquipReq");
    record.Set("User_Card_Id", userCardId);
    record.Set("User_Arms_Id", userEquipId);
    record.Set("Arms_Site", equipPosition);
    SendDataToServer(record);
}

void NetReq::ReqEquipRemove(const engine::Value& userCardId, const engine::Value& equipPosition) {
    ProtoRecord record = gProtoDef->New("EquipRemoveReq");
    record.Set("User_Card_Id", userCardId);
    record.Set("Arms_Site", equipPosition);
    SendDataToServer(record);
}

void NetReq::ReqEquipStrengthen(const engine::Value& mainEquipId, const engine::Value& offerList) {
    ProtoRecord record = gProtoDef->New("EquipStrengthenReq");
    // Starts as an empty object so that a null main id sends an empty table and not a null field.
    engine::Value main = engine::Value::object();
    if (!mainEquipId.is_null()) main["User_Arms_Id"] = mainEquipId;
    record.Set("main", std::move(main));
    if (engine::Value* expend = record.Edit("expend"); expend != nullptr && offerList.is_array()) {
        // Each offered id is wrapped in its own table. An offer that is not a list adds nothing,
        // yet the request is still sent.
        for (const auto& id : offerList) expend->push_back({{"User_Arms_Id", id}});
    }
    SendDataToServer(record);
    SendCustomAnalytics(10067);
}

void NetReq::ReqEquipAdvance(const engine::Value& userEquipId, const engine::Value& advanceType) {
    ProtoRecord record = gProtoDef->New("EquipAdvanceReq");
    record.Set("User_Arms_Id", userEquipId);
    record.Set("Coin_Type", advanceType);
    SendDataToServer(record);
}

// The whole list goes into one field as given, unlike the wrapped ids of ReqEquipStrengthen.
void NetReq::ReqEquipSale(const engine::Value& equipList) { SendWith("EquipSaleReq", "User_Arms_Id_List", equipList); }
