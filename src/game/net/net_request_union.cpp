// Requests of the guild module (2300), all on the game connection.
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"

namespace {


// Agree or refuse as a flag: the server reads true and false, never the numbers 1 and 0.
bool AgreeFlag(const engine::Value& result) {
    // A real boolean is taken as it stands, before any number reading, so true does not depend on
    // how AsInt treats it.
    if (result.is_boolean()) return result.get<bool>();
    // Any nonzero number agrees, so 1 and 2 both give true; a value that cannot be read as a
    // number falls back to 0 and refuses.
    return engine::AsInt(result).value_or(0) != 0;
}

}  // namespace

void NetReq::GetUnionInfoReq() { SendDataToServer(NewRecord("GetUnionInfoReq")); }

void NetReq::CreateUnionReq(const engine::Value& name) { SendWith("CreateUnionReq", "union_name", name); }

// The kind of search and its search value travel together, both passed on unchanged.
void NetReq::FindUnionReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("FindUnionReq");
    record.Set("find_type", ArgOf(args, "findType"));
    record.Set("find_data", ArgOf(args, "findData"));
    SendDataToServer(record);
}

void NetReq::GetUnionListReq(const engine::Value& page) {
    // The first page starts the list afresh; later pages append to it.
    if (engine::AsInt(page) == 1) Neighbours().ResetUnionList();
    // Sent after the reset, so the first page's reply does not find entries of an earlier listing.
    // Page 2 skips the reset and keeps what page 1 brought.
    SendWith("GetUnionListReq", "page", page);
}

void NetReq::JoinUnionReq(const engine::Value& unionId) { SendWith("JoinUnionReq", "union_id", unionId); }

void NetReq::GetJoinUnionListReq(const engine::Value& unionId) { SendWith("GetJoinUnionListReq", "union_id", unionId); }

void NetReq::JoinUnionCtlReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("JoinUnionCtlReq");
    record.Set("req_uid", ArgOf(args, "userId"));
    // Converted here and not by the caller, so a screen may pass 1, 0 or a boolean and the record
    // still holds a flag.
    record.Set("result", AgreeFlag(ArgOf(args, "result")));
    SendDataToServer(record);
}

void NetReq::DelUnionMemberReq(const engine::Value& zoneId) { SendWith("DelUnionMemberReq", "del_uid", zoneId); }

void NetReq::ExitUnionReq() { SendDataToServer(NewRecord("ExitUnionReq")); }

void NetReq::DelUnionReq() { SendDataToServer(NewRecord("DelUnionReq")); }

void NetReq::ChangeUserUnionLevelReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("ChangeUserUnionLevelReq");
    // The target member's id goes into tag_uid, while DelUnionMemberReq uses del_uid and
    // JoinUnionCtlReq req_uid; the field names are not interchangeable.
    record.Set("tag_uid", ArgOf(args, "userId"));
    record.Set("level", ArgOf(args, "level"));
    SendDataToServer(record);
}

// The gold amount is sent in the field num.
void NetReq::UpgradeUnionReq(const engine::Value& gold) { SendWith("UpgradeUnionReq", "num", gold); }

void NetReq::GetUnionMemberListReq(const engine::Value& unionId) {
    SendWith("GetUnionMemberListReq", "union_id", unionId);
}

void NetReq::ChangeUnionNoticeReq(const engine::Value& notice) { SendWith("ChangeUnionNoticeReq", "notice", notice); }

void NetReq::TransferUnionReq(const engine::Value& zoneId) { SendWith("TransferUnionReq", "tag_uid", zoneId); }

void NetReq::UnionSignReq() { SendDataToServer(NewRecord("UnionSignReq")); }

// The shop's record types start with GongXun, not with the Union of the method names.
void NetReq::UnionShopReq() { SendDataToServer(NewRecord("GongXunShopReq")); }

void NetReq::UnionGoodsBuyReq(const engine::Value& goodsId, const engine::Value& count) {
    // This record type is spelled differently from the other two shop requests; the string must
    // match the record definition, so keep it as it is.
    ProtoRecord record = NewRecord("GoodXunBuyGoods");
    record.Set("Goods_SerialId", goodsId);
    record.Set("Count", count);
    SendDataToServer(record);
}

void NetReq::UnionShopRefreshReq() { SendDataToServer(NewRecord("GongXunShopRefreshReq")); }

void NetReq::UnionSkillReq() { SendDataToServer(NewRecord("UnionSkillReq")); }

// Takes the skill and level as two separate values, not as an argument table like
// ChangeUserUnionLevelReq.
void NetReq::UnionSkillUpgradeReq(const engine::Value& skill, const engine::Value& level) {
    ProtoRecord record = NewRecord("UnionSkillUpgradeReq");
    record.Set("Type", skill);
    record.Set("Level", level);
    SendDataToServer(record);
}

void NetReq::UnionSkillEXTimeReq() { SendDataToServer(NewRecord("UnionSkillEXTimeReq")); }
