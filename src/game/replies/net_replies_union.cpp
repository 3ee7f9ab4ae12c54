// Replies of the guild module (2300). Every one is passed on unchanged under its protocol id,
// whatever the result: the guild model judges result and code, keeps the guild's state and calls
// the waiting page back.
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"

// A reply reaches its handler only through its row here, so a new guild reply needs a row as well
// as a member function. The text and the member pointer are separate entries and have to be kept
// in step by hand.
std::vector<RespRow> UnionRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    // Ids and handler names do not always match word for word: the three GONGXUN ids go to the
    // HandleUnionShop and HandleUnionGoods handlers, and NE_CHANGE_USER_UNION_LEVEL_RESP goes to
    // HandleChangeUserLevelResp. Search by id in this table rather than by a name built from it.
    return {
        {P::NE_GET_UNION_INFO_RESP, "HandleGetUnionInfoResp", &R::HandleGetUnionInfoResp},
        {P::NE_CREATE_UNION_RESP, "HandleCreateUnionResp", &R::HandleCreateUnionResp},
        {P::NE_FIND_UNION_RESP, "HandleFindUnionResp", &R::HandleFindUnionResp},
        {P::NE_GET_UNION_LIST_RESP, "HandleGetUnionListResp", &R::HandleGetUnionListResp},
        {P::NE_JOIN_UNION_RESP, "HandleJoinUnionResp", &R::HandleJoinUnionResp},
        {P::NE_GET_JOIN_UNION_LIST_RESP, "HanleGetJoinUnionList", &R::HanleGetJoinUnionList},
        {P::NE_JOIN_UNION_CTL_RESP, "HandleJoinUnionCtlResp", &R::HandleJoinUnionCtlResp},
        {P::NE_DEL_UNION_MEMBER_RESP, "HandleDelUnionMemberResp", &R::HandleDelUnionMemberResp},
        {P::NE_EXIT_UNION_RESP, "HandleExitUnionResp", &R::HandleExitUnionResp},
        {P::NE_DEL_UNION_RESP, "HandleDelUnionResp", &R::HandleDelUnionResp},
        {P::NE_CHANGE_USER_UNION_LEVEL_RESP, "HandleChangeUserLevelResp", &R::HandleChangeUserLevelResp},
        {P::NE_UPGRADE_UNION_RESP, "HandleUpgradeUnionResp", &R::HandleUpgradeUnionResp},
        {P::NE_GET_UNION_MEMBER_LIST_RESP, "HandleGetUnionMemberListResp", &R::HandleGetUnionMemberListResp},
        {P::NE_SET_UNION_NOTICE_RESP, "HandleSetUnionNoticeResp", &R::HandleSetUnionNoticeResp},
        {P::NE_TRANSFER_UNION_RESP, "HanleTransferUnionResp", &R::HanleTransferUnionResp},
        {P::NE_UNION_SIGN_RESP, "HandleUnionSignResp", &R::HandleUnionSignResp},
        {P::NE_UNION_GONGXUNSHOP_RESP, "HandleUnionShopResp", &R::HandleUnionShopResp},
        {P::NE_UNION_GONGXUNBUYGOODS_RESP, "HandleUnionGoodsBuyResp", &R::HandleUnionGoodsBuyResp},
        {P::NE_UNION_GONGXUNREFRESH_RESP, "HandleUnionShopRefreshResp", &R::HandleUnionShopRefreshResp},
        {P::NE_UNION_SKILL_RESP, "HandleUnionSkillResp", &R::HandleUnionSkillResp},
        {P::NE_UNION_SKILL_UPGRADE_RESP, "HandleUnionSkillUpgradeResp", &R::HandleUnionSkillUpgradeResp},
        {P::NE_UNION_SKILL_EXTIME_RESP, "HandleUnionSkillEXTimeResp", &R::HandleUnionSkillEXTimeResp},
    };
}

// The bodies are alike, but each id keeps its own member, so one reply can be given special
// treatment without touching its row or the others.
void NetReplies::HandleGetUnionInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleCreateUnionResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleFindUnionResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleGetUnionListResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleJoinUnionResp(engine::Value& r) { PassOnReply(r); }
// Spelled "Hanle" and without the Resp ending, as in its row; HanleTransferUnionResp below shares
// the first of these. A search for the usual "Handle" prefix misses both.
void NetReplies::HanleGetJoinUnionList(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleJoinUnionCtlResp(engine::Value& r) { PassOnReply(r); }
// Removal, leaving and disbanding change no player or guild data at this point. Code that needs
// the new membership has to wait until the listener has dealt with the reply.
void NetReplies::HandleDelUnionMemberResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleExitUnionResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleDelUnionResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleChangeUserLevelResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUpgradeUnionResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleGetUnionMemberListResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleSetUnionNoticeResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HanleTransferUnionResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionSignResp(engine::Value& r) { PassOnReply(r); }
// The shop list, the purchase and the refresh stay three separate replies; no goods are merged or
// kept here between them.
void NetReplies::HandleUnionShopResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionGoodsBuyResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionShopRefreshResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionSkillResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleUnionSkillUpgradeResp(engine::Value& r) { PassOnReply(r); }
// Like the other skill replies, it stores no time or level here, so the reply itself is the
// listener's source for them.
void NetReplies::HandleUnionSkillEXTimeResp(engine::Value& r) { PassOnReply(r); }
