// Replies of the guild-war module (2400). All but the replay are passed on unchanged under their
// protocol id; the guild-war screens judge result and code. Both replay requests share 2413, so
// every replay arrives here and is handed on as a parsed battle record, never as the raw reply.
#include "game/net/net_neighbours.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"

std::vector<RespRow> UnionWarsRespRows() {
    using P = ProtoId;
    constexpr RespHandler kPassOn = &NetResp::HandlePassOnResp;
    return {
        {P::NE_UNIONWARS_STATUS_RESP, "HandleGetUnionWarsStatusResp", kPassOn},
        {P::NE_UNIONWARS_ALLCITYINFO_RESP, "HandleGetUnionWarsAllCityInfoResp", kPassOn},
        {P::NE_UNIONWARS_CITYINFO_BYCITYID_RESP, "HandleGetUnionWarsOneCityInfoResp", kPassOn},
        {P::NE_UNIONWARS_PRESIDENT_APPLYCITY_RESP, "HandleUnionWarApplyCityResp", kPassOn},
        {P::NE_UNIONWARS_SELFUNION_CITYINFO_RESP, "HandleUnionWarSelfFightCityInfoResp", kPassOn},
        {P::NE_UNIONWARS_GETALLFIGHTERS_BYCITYID_RESP, "HandleUnionWarGetAllFighterInfoResp", kPassOn},
        {P::NE_UNIONWARS_MOFIDY_FIGHTERS_LIST_RESP, "HandleUnionWarModifyFightResp", kPassOn},
        {P::NE_UNIONWARS_USER_GOTOWARS_RESP, "HandleUnionWarGoToFightResp", kPassOn},
        {P::NE_UNIONWARS_EXITWARS_RESP, "HandleUnionWarExitFightResp", kPassOn},
        {P::NE_UNIONWARS_ONECITYRECORD_RESP, "HandleUnionWarGetOneCityRecordResp", kPassOn},
        {P::NE_UNIONWARS_ALLCITYRECORD_RESP, "HandleUnionWarGetAllCityRecordResp", kPassOn},
        {P::NE_UNIONWARS_CURRENTFIGHT_RESP, "HandleUnionWarCurrentFightResp", kPassOn},
        {P::NE_UNIONWARS_GETFIGHTREPLAY_RESP, "HandleUnionWarGetFightReplayResp",
         &NetResp::HandleUnionWarGetFightReplayResp},
        {P::NE_UNIONWARS_GETWORLDNOTICE_RESP, "HandleUnionWarGetWorldNoticeResp", kPassOn},
        {P::NE_GET_UNION_OCCUPYCITIES_RESP, "HandleGetUopCitiesResp", kPassOn},
    };
}

void NetResp::HandleUnionWarGetFightReplayResp(engine::Value& r) {
    // A failed replay, or one without its record, shows why and starts no battle.
    const engine::Value* data = engine::Find(r, "data");
    if (engine::GetBool(r, "result") != true || data == nullptr || data->is_null()) {
        Neighbours().ShowMessageBox(Neighbours().ErrorCodeText(engine::GetInt(r, "code", 0)));
        return;
    }
    // A record that does not parse raises: the handler is abandoned and nothing is announced.
    FightData record;
    record.Parse(r, true, FightData::ARENA_REPLAY);
    gEvent->Send(ProtoId::NE_UNIONWARS_GETFIGHTREPLAY_RESP, EventArg::Of(record, r));
}
