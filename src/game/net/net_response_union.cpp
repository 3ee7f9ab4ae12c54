// Replies of the guild module (2300). Every one is passed on unchanged under its protocol id,
// whatever the result: the guild model judges result and code, keeps the guild's state and calls
// the waiting page back.
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"

// Every row shares one handler, so only the id and the text name tell them apart. HandlePassOnResp
// sends under the `protoId` held in the record, not the id in the row: a reply carrying
// NE_JOIN_UNION_RESP is announced under exactly that id. A new guild reply that needs no treatment
// of its own takes one more row and no new function.
std::vector<RespRow> UnionRespRows() {
    using P = ProtoId;
    // To give one reply its own treatment, put another NetResp member in that row in place of
    // kPassOn, as the replay row of the guild-war table does.
    constexpr RespHandler kPassOn = &NetResp::HandlePassOnResp;
    return {
        {P::NE_GET_UNION_INFO_RESP, "HandleGetUnionInfoResp", kPassOn},
        {P::NE_CREATE_UNION_RESP, "HandleCreateUnionResp", kPassOn},
        {P::NE_FIND_UNION_RESP, "HandleFindUnionResp", kPassOn},
        {P::NE_GET_UNION_LIST_RESP, "HandleGetUnionListResp", kPassOn},
        {P::NE_JOIN_UNION_RESP, "HandleJoinUnionResp", kPassOn},
        {P::NE_GET_JOIN_UNION_LIST_RESP, "HanleGetJoinUnionList", kPassOn},
        {P::NE_JOIN_UNION_CTL_RESP, "HandleJoinUnionCtlResp", kPassOn},
        {P::NE_DEL_UNION_MEMBER_RESP, "HandleDelUnionMemberResp", kPassOn},
        {P::NE_EXIT_UNION_RESP, "HandleExitUnionResp", kPassOn},
        {P::NE_DEL_UNION_RESP, "HandleDelUnionResp", kPassOn},
        {P::NE_CHANGE_USER_UNION_LEVEL_RESP, "HandleChangeUserLevelResp", kPassOn},
        {P::NE_UPGRADE_UNION_RESP, "HandleUpgradeUnionResp", kPassOn},
        {P::NE_GET_UNION_MEMBER_LIST_RESP, "HandleGetUnionMemberListResp", kPassOn},
        {P::NE_SET_UNION_NOTICE_RESP, "HandleSetUnionNoticeResp", kPassOn},
        {P::NE_TRANSFER_UNION_RESP, "HanleTransferUnionResp", kPassOn},
        {P::NE_UNION_SIGN_RESP, "HandleUnionSignResp", kPassOn},
        {P::NE_UNION_GONGXUNSHOP_RESP, "HandleUnionShopResp", kPassOn},
        {P::NE_UNION_GONGXUNBUYGOODS_RESP, "HandleUnionGoodsBuyResp", kPassOn},
        {P::NE_UNION_GONGXUNREFRESH_RESP, "HandleUnionShopRefreshResp", kPassOn},
        {P::NE_UNION_SKILL_RESP, "HandleUnionSkillResp", kPassOn},
        {P::NE_UNION_SKILL_UPGRADE_RESP, "HandleUnionSkillUpgradeResp", kPassOn},
        {P::NE_UNION_SKILL_EXTIME_RESP, "HandleUnionSkillEXTimeResp", kPassOn},
    };
}
