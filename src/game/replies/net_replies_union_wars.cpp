// Replies of the guild-war module (2400). All but the replay are passed on unchanged under their
// protocol id; the guild-war screens judge result and code. Both replay requests share 2413, so
// every replay arrives here and is handed on as a parsed battle record, never as the raw reply.
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"

std::vector<RespRow> UnionWarsRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_UNIONWARS_STATUS_RESP, "HandleGetUnionWarsStatusResp", &R::HandleGetUnionWarsStatusResp},
        {P::NE_UNIONWARS_ALLCITYINFO_RESP, "HandleGetUnionWarsAllCityInfoResp", &R::HandleGetUnionWarsAllCityInfoResp},
        {P::NE_UNIONWARS_CITYINFO_BYCITYID_RESP, "HandleGetUnionWarsOneCityInfoResp",
         &R::HandleGetUnionWarsOneCityInfoResp},
        {P::NE_UNIONWARS_PRESIDENT_APPLYCITY_RESP, "HandleUnionWarApplyCityResp", &R::HandleUnionWarApplyCityResp},
        {P::NE_UNIONWARS_SELFUNION_CITYINFO_RESP, "HandleUnionWarSelfFightCityInfoResp",
         &R::HandleUnionWarSelfFightCityInfoResp},
        {P::NE_UNIONWARS_GETALLFIGHTERS_BYCITYID_RESP, "HandleUnionWarGetAllFighterInfoResp",
         &R::HandleUnionWarGetAllFighterInfoResp},
        {P::NE_UNIONWARS_MOFIDY_FIGHTERS_LIST_RESP, "HandleUnionWarModifyFightResp", &R::HandleUnionWarModifyFightResp},
        {P::NE_UNIONWARS_USER_GOTOWARS_RESP, "HandleUnionWarGoToFightResp", &R::HandleUnionWarGoToFightResp},
        {P::NE_UNIONWARS_EXITWARS_RESP, "HandleUnionWarExitFightResp", &R::HandleUnionWarExitFightResp},
        {P::NE_UNIONWARS_ONECITYRECORD_RESP, "HandleUnionWarGetOneCityRecordResp",
         &R::HandleUnionWarGetOneCityRecordResp},
        {P::NE_UNIONWARS_ALLCITYRECORD_RESP, "HandleUnionWarGetAllCityRecordResp",
         &R::HandleUnionWarGetAllCityRecordResp},
        {P::NE_UNIONWARS_CURRENTFIGHT_RESP, "HandleUnionWarCurrentFightResp", &R::HandleUnionWarCurrentFightResp},
        {P::NE_UNIONWARS_GETFIGHTREPLAY_RESP, "HandleUnionWarGetFightReplayResp", &R::HandleUnionWarGetFightReplayResp},
        {P::NE_UNIONWARS_GETWORLDNOTICE_RESP, "HandleUnionWarGetWorldNoticeResp", &R::HandleUnionWarGetWorldNoticeResp},
        {P::NE_GET_UNION_OCCUPYCITIES_RESP, "HandleGetUopCitiesResp", &R::HandleGetUopCitiesResp},
    };
}

void NetReplies::HandleGetUnionWarsStatusResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleGetUnionWarsAllCityInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleGetUnionWarsOneCityInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarApplyCityResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarSelfFightCityInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarGetAllFighterInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarModifyFightResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarGoToFightResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarExitFightResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarGetOneCityRecordResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarGetAllCityRecordResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarCurrentFightResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionWarGetWorldNoticeResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleGetUopCitiesResp(engine::Value& r) { PassOnReply(r); }

void NetReplies::HandleUnionWarGetFightReplayResp(engine::Value& r) {
    // A failed replay, or one without its record, shows why and starts no battle.
    const engine::Value* data = engine::Find(r, "data");
    if (engine::GetBool(r, "result") != true || data == nullptr || data->is_null()) {
        reply_forms::ShowErrorBox(r);
        return;
    }
    // A record that does not parse raises: the handler is abandoned and nothing is announced.
    FightData record;
    record.Parse(r, true, FightData::ARENA_REPLAY);
    gEvent->Send(ProtoId::NE_UNIONWARS_GETFIGHTREPLAY_RESP, EventArg::Of(record, r));
}
