// Requests of the account (1100) and system (1900) modules.
#include "engine/log.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"

namespace {


// An empty table, a plain number or a text counts as nothing, so a `tSdkInfo` of {} leads to the
// ordinary name and password login.
bool HoldsAnything(const engine::Value& v) { return (v.is_object() || v.is_array()) && !v.empty(); }

}  // namespace

// Off Android the record is left untouched, so these fields keep whatever NewRecord gave them.
void NetReq::FillDeviceFields(ProtoRecord& record) const {
    auto& n = Neighbours();
    if (!n.IsAndroid()) return;
    // Text that does not parse becomes an empty object, which then yields empty brand, model and
    // imei and the network "gprs" instead of stopping the request.
    const engine::Value info = engine::ParseJson(n.GetDeviceInfo()).value_or(engine::Value::object());
    record.Set("brand", engine::GetString(info, "brand", ""));
    record.Set("models", engine::GetString(info, "model", ""));
    // The bridge's key is spelled "iemi" and the record's field "imei"; reading the bridge under
    // the record's spelling would give an empty text.
    record.Set("imei", engine::GetString(info, "iemi", ""));
    record.Set("os", n.GetPlatformCode());
    // Only net 1 gives "wifi"; 0, 2 or an absent value all give "gprs".
    record.Set("netwrok", engine::GetInt(info, "net", 0) == 1 ? "wifi" : "gprs");
}

// Takes one of two routes: with SDK information the name, token and user id come from it and the
// password from the settings, otherwise `uid` and `pwd` are used. The login type and device fields
// are common to both.
void NetReq::ReqLogin(const engine::Value& args) {
    ProtoRecord record = NewRecord("LoginReq");
    const engine::Value sdk = ArgOf(args, "tSdkInfo");
    if (HoldsAnything(sdk)) {
        // A channel login: the fixed channel password of the settings, as a number.
        record.Set("Password", Neighbours().GetChannelLoginPassword());
        const engine::Value name = ArgOf(sdk, "sdkUserName");
        // A missing SDK name is sent as 0, because a null would drop the field from the body; the
        // user id below is treated alike. The token has no such default and is left out when
        // absent.
        record.Set("User_Name", name.is_null() ? engine::Value(0) : name);
        record.Set("sdk_token", ArgOf(sdk, "sdkTokenId"));
        const engine::Value userId = ArgOf(sdk, "sdkUserId");
        record.Set("Cp_User_Id", userId.is_null() ? engine::Value(0) : userId);
    } else {
        record.Set("User_Name", ArgOf(args, "uid"));
        record.Set("Password", ArgOf(args, "pwd"));
    }
    const engine::Value loginType = ArgOf(args, "loginType");
    // A caller that names no login type gets 2; a given value, even 0, is passed on.
    record.Set("User_Login_Type", loginType.is_null() ? engine::Value(2) : loginType);
    record.Set("IMEI", "qwert");
    record.Set("OS", Neighbours().GetPlatformCode());
    record.Set("MODELS", "iPhone8");
    SendDataToServer(record);
}

void NetReq::ReqServerInfo(const engine::Value& args) {
    ProtoRecord record = NewRecord("ChooseServer");
    record.Set("Server_Id", ArgOf(args, "serverId"));
    SendDataToServer(record);
}

void NetReq::RegisterReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("RegisterReq");
    record.Set("User_Name", ArgOf(args, "playerName"));
    record.Set("my_img_id", ArgOf(args, "staffId"));
    record.Set("Sex", ArgOf(args, "Sex"));
    FillDeviceFields(record);
    SendDataToServer(record);
}

// Takes no arguments: the server id, user id and token are read from the neighbours at the moment
// of sending. Before they are known they are null and stay out of the body, so this belongs after
// login and server choice.
void NetReq::RequestUserInfo() {
    ProtoRecord record = NewRecord("UserinfoReq");
    auto& n = Neighbours();
    record.Set("Server_Id", n.GetServerId());
    record.Set("User_Id", n.GetUserId());
    record.Set("token", n.GetToken());
    FillDeviceFields(record);
    SendDataToServer(record);
}

void NetReq::ReqChangeUserinfo(const engine::Value& args) {
    ProtoRecord record = NewRecord("ChangeUserinfo");
    record.Set("My_Img_Id", ArgOf(args, "imageid"));
    SendDataToServer(record);
}

// Passes the same connection check as other requests, so the new connection must already be marked
// up in gNetData; before that the call only leads to the lost-connection box.
void NetReq::Reconnect() { SendDataToServer(NewRecord("ReconnectReq")); }

void NetReq::ReqCompeteNewerGuide(const engine::Value& args) {
    ProtoRecord record = NewRecord("NewerGuideCompleteReq");
    record.Set("Type", ArgOf(args, "nType"));
    record.Set("Module", ArgOf(args, "nModule"));
    SendDataToServer(record);
}

// A null `kind` still sends the request, just without the field.
void NetReq::GetPointReq(const engine::Value& kind) { SendWith("GetPointReq", "addType", kind); }

void NetReq::BuyVipReq(const engine::Value& kind) { SendWith("BuyVipReq", "Vip_Title", kind); }

void NetReq::EndGuideReq() { SendDataToServer(NewRecord("EndGiude")); }

void NetReq::GetDiamondReq() { SendDataToServer(NewRecord("GetDiamondReq")); }

void NetReq::ReqRandomName(const engine::Value& args) {
    ProtoRecord record = NewRecord("RandomNameReq");
    // Lower case in both places, while RegisterReq reads and sets "Sex"; keys are matched by exact
    // spelling, so the two callers' arguments are not interchangeable.
    record.Set("sex", ArgOf(args, "sex"));
    SendDataToServer(record);
}

void NetReq::RespServerHeartBeat() { SendDataToServer(NewRecord("RespServerHeartBeat")); }

// Uses the same record type as the game heartbeat and differs only in the connection. If the chat
// connection turns out not to be open, the send step restarts the chat controller, so this also
// notices a lost chat.
void NetReq::SendHeartBeatToChatServer() {
    SendDataToServer(NewRecord("RespServerHeartBeat"), gNetData->nChatSessionId);
}

void NetReq::SystemNoticeReq() { SendDataToServer(NewRecord("SystemNoticeReq")); }

void NetReq::ReqPingExtended() { SendDataToServer(NewRecord("ReqPingExtended")); }
