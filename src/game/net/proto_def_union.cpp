// Records of the guild module (2300). Fields in declared order after `serial_id`; `protoId` never
// reaches the body. Posts: 1 president, 2 vice-president, 3 member.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using P = ProtoId;

constexpr auto kZone = FieldSource::UserZoneId;

constexpr auto Req = SerialRequestDef;

}  // namespace

std::vector<RecordDef> UnionRecordDefs() {
    return {
        Req("GetUnionInfoReq", P::NE_GET_UNION_INFO_REQ, {{"User_Zone_Id", kZone}}),
        Req("CreateUnionReq", P::NE_CREATE_UNION_REQ, {{"User_Zone_Id", kZone}, {"union_name", ""}}),
        // find_type: 1 by guild id, 2 by guild name
        Req("FindUnionReq", P::NE_FIND_UNION_REQ, {{"find_type", 0}, {"find_data", ""}}),
        Req("GetUnionListReq", P::NE_GET_UNION_LIST_REQ, {{"page", 0}}),
        Req("JoinUnionReq", P::NE_JOIN_UNION_REQ, {{"User_Zone_Id", kZone}, {"union_id", 0}}),
        Req("GetJoinUnionListReq", P::NE_GET_JOIN_UNION_LIST_REQ, {{"User_Zone_Id", kZone}, {"union_id", 0}}),
        // result: declared 0; sent as true to agree, false to refuse
        Req("JoinUnionCtlReq", P::NE_JOIN_UNION_CTL_REQ, {{"User_Zone_Id", kZone}, {"req_uid", 0}, {"result", 0}}),
        Req("DelUnionMemberReq", P::NE_DEL_UNION_MEMBER_REQ, {{"User_Zone_Id", kZone}, {"del_uid", 0}}),
        Req("ExitUnionReq", P::NE_EXIT_UNION_REQ, {{"User_Zone_Id", kZone}}),
        Req("DelUnionReq", P::NE_DEL_UNION_REQ, {{"User_Zone_Id", kZone}}),
        Req("ChangeUserUnionLevelReq", P::NE_CHANGE_USER_UNION_LEVEL_REQ,
            {{"User_Zone_Id", kZone}, {"tag_uid", 0}, {"level", 0}}),
        // num: the gold donated
        Req("UpgradeUnionReq", P::NE_UPGRADE_UNION_REQ, {{"User_Zone_Id", kZone}, {"num", 0}}),
        Req("GetUnionMemberListReq", P::NE_GET_UNION_MEMBER_LIST_REQ, {{"User_Zone_Id", kZone}, {"union_id", 0}}),
        Req("ChangeUnionNoticeReq", P::NE_SET_UNION_NOTICE_REQ, {{"User_Zone_Id", kZone}, {"notice", ""}}),
        Req("TransferUnionReq", P::NE_TRANSFER_UNION_REQ, {{"User_Zone_Id", kZone}, {"tag_uid", 0}}),
        Req("UnionSignReq", P::NE_UNION_SIGN_REQ, {{"User_Zone_Id", kZone}}),
        Req("GongXunShopReq", P::NE_UNION_GONGXUNSHOP_REQ, {}),
        Req("GoodXunBuyGoods", P::NE_UNION_GONGXUNBUYGOODS_REQ, {{"Goods_SerialId", 0}, {"Count", 0}}),
        Req("GongXunShopRefreshReq", P::NE_UNION_GONGXUNREFRESH_REQ, {}),
        Req("UnionSkillReq", P::NE_UNION_SKILL_REQ, {}),
        // Type: the personal skill learnt; Level: the level to reach
        Req("UnionSkillUpgradeReq", P::NE_UNION_SKILL_UPGRADE_REQ, {{"Type", 1}, {"Level", 1}}),
        Req("UnionSkillEXTimeReq", P::NE_UNION_SKILL_EXTIME_REQ, {}),
    };
}
