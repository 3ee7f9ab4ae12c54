// Records of the guild-war module (2400). Fields in declared order after `serial_id`; `protoId`
// never reaches the body. Type: 1 attack, 2 defence (notices: 1 whole server, 2 own guild).
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using P = ProtoId;

constexpr auto kZone = FieldSource::UserZoneId;

constexpr auto Req = SerialRequestDef;

}  // namespace

std::vector<RecordDef> UnionWarsRecordDefs() {
    return {
        Req("GetUnionWarsStatusReq", P::NE_UNIONWARS_STATUS_REQ, {{"User_Zone_Id", kZone}}),
        Req("GetUnionWarsAllCityInfoReq", P::NE_UNIONWARS_ALLCITYINFO_REQ, {{"User_Zone_Id", kZone}}),
        Req("GetUnionWarOneCityInfoReq", P::NE_UNIONWARS_CITYINFO_BYCITYID_REQ, {{"City_Id", 0}}),
        // Built with the reply constants: request and reply share the id.
        Req("UnionWarApplyCityReq", P::NE_UNIONWARS_PRESIDENT_APPLYCITY_RESP, {{"City_Id", 0}}),
        Req("UnionWarSelfFightCityInfoReq", P::NE_UNIONWARS_SELFUNION_CITYINFO_RESP, {}),
        Req("UnionWarGetAllFighterInfoReq", P::NE_UNIONWARS_GETALLFIGHTERS_BYCITYID_REQ, {{"City_Id", 0}, {"Type", 0}}),
        // Applyer_List: the fighters' zone ids in their new order
        Req("GetUnionWarsMofidyFighterInfoReq", P::NE_UNIONWARS_MOFIDY_FIGHTERS_LIST_REQ,
            {{"Applyer_List", engine::Value::array()}, {"City_Id", 0}, {"Type", 0}}),
        Req("UnionWarGoToFightReq", P::NE_UNIONWARS_USER_GOTOWARS_REQ, {{"City_Id", 0}, {"Type", 0}}),
        Req("UnionWarExitFightReq", P::NE_UNIONWARS_EXITWARS_REQ, {{"City_Id", 0}, {"Type", 0}}),
        Req("UnionWarsGetOneCityRecordInfoReq", P::NE_UNIONWARS_ONECITYRECORD_REQ, {{"City_Id", 0}, {"Round", 0}}),
        Req("UnionWarsGetAllCityRecordInfoReq", P::NE_UNIONWARS_ALLCITYRECORD_REQ, {}),
        Req("UnionWarsCurrentFightInfoReq", P::NE_UNIONWARS_CURRENTFIGHT_REQ, {}),
        // fight_path: the stored battle's path, echoed as a record gave it
        Req("UnionWarsGetFightReplayReq", P::NE_UNIONWARS_GETFIGHTREPLAY_REQ, {{"fight_path", ""}}),
        Req("UnionWarsRecordReplayReq", P::NE_UNIONWARS_GETFIGHTREPLAY_REQ, {{"fight_path", ""}}),
        Req("UnionWarsGetWorldNoticeReq", P::NE_UNIONWARS_GETWORLDNOTICE_REQ, {{"Type", 1}}),
        Req("GetUnionOccupyCitiesReq", P::NE_GET_UNION_OCCUPYCITIES_REQ, {}),
    };
}
