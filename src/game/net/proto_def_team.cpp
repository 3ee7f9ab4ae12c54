// Records of the team (1401), card pack and item (1701) and equipment (2200) modules. Team
// members in `data` are objects with `User_Card_Id` and `Position` 1 to 5; equipment in `main` and
// `expend` are objects with `User_Arms_Id`.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using V = engine::Value;
using P = ProtoId;
constexpr auto kSerial = FieldSource::SerialId;
constexpr auto kZone = FieldSource::UserZoneId;

}  // namespace

std::vector<RecordDef> TeamRecordDefs() {
    return {
        // Team_Type: 1 explore, 2 attack, 3 defence
        {"TeamUpdateReq", {{"protoId", P::NE_TEAMUPDATE_REQ}, {"serial_id", kSerial}, {"Team_Type", 0}, {"data", V::array()}}},
        {"TeamCreateReq", {{"protoId", P::NE_TEAMCREATE_REQ}, {"serial_id", kSerial}, {"Team_Type", 0}, {"data", V::array()}}},
        {"TeamListReq", {{"protoId", P::NE_TEAMLIST_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}}},
        // Attack_or_Defent: 0 attack, 1 defence, 2 attack and defence
        {"DailyTargetReq",
         {{"protoId", P::NE_TEAMATKANDDEF_REQ}, {"serial_id", kSerial}, {"Team_Type", 1}, {"Attack_or_Defent", 0}}},
        {"TeamListResp", {{"userCardId", 0}, {"position", 0}, {"teamType", 0}, {"teamId", 0}}},
        {"TeamCreateResp", {{"teamId", 0}}},
    };
}

std::vector<RecordDef> ItemRecordDefs() {
    return {
        // Both fields are filled by the request method when it sends.
        {"PropListReq", {{"protoId", P::NE_PROP_LIST_REQ}, {"serial_id", 0}, {"User_Zone_Id", 0}}},
        {"PropUseReq",
         {{"protoId", P::NE_PROP_USE_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"Item_Id", 0},
          {"Item_Count", 0}}},
        // Luck_Package_SerialId: the summon package 11 to 14; times: 1 or 10
        {"CallSprteReq",
         {{"protoId", P::NE_CALLSPRITE_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone},
          {"Luck_Package_SerialId", 0}, {"times", 0}}},
        // Add_Type: 1 paid with diamonds
        {"AddCardLimitReq", {{"protoId", P::NE_ADD_CARD_LIMIT_REQ}, {"serial_id", kSerial}, {"Add_Type", 0}}},
        {"PropListResp", {{"itemId", 0}, {"itemCount", 0}}},
        {"PropUseResp", {{"usedItemType", 0}, {"itemValue", 0}}},
    };
}

std::vector<RecordDef> EquipRecordDefs() {
    return {
        // Arms_Site: the card's equipment slot, 1 or 2
        {"EquipReq",
         {{"protoId", P::NE_EQUIP_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}, {"User_Arms_Id", 0},
          {"Arms_Site", 0}}},
        {"EquipStrengthenReq",
         {{"protoId", P::NE_EQUIP_STRENGTHEN_REQ}, {"serial_id", kSerial}, {"main", V::object()},
          {"expend", V::array()}}},
        // Coin_Type: 1 gold coins, 2 diamonds
        {"EquipAdvanceReq",
         {{"protoId", P::NE_EQUIP_ADVANCE_REQ}, {"serial_id", kSerial}, {"User_Arms_Id", 0}, {"Coin_Type", 0}}},
        {"EquipRemoveReq", {{"protoId", P::NE_EQUIP_REMOVE_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}, {"Arms_Site", 0}}},
        {"EquipSaleReq", {{"protoId", P::NE_EQUIP_SALE_REQ}, {"serial_id", kSerial}, {"User_Arms_Id_List", V::array()}}},
        // state: true when a card wears the piece
        {"EquipEntityResp",
         {{"userEquipId", 0}, {"equipId", 0}, {"quality", 0}, {"attack", 0}, {"defence", 0}, {"exp", 0},
          {"skillId", 0}, {"state", false}}},
    };
}
