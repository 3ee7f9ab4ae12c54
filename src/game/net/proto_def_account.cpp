// Records of the account (1100) and system (1900) modules. Fields in declared order; `protoId`
// never reaches the body. Device fields of 1103 and 1104 are filled on Android only.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using V = engine::Value;

std::vector<FieldDef> DeviceFields() {
    return {{"brand", ""}, {"models", ""}, {"imei", ""}, {"os", ""}, {"netwrok", ""}, {"os_version", ""}};
}

std::vector<FieldDef> With(std::vector<FieldDef> head, std::vector<FieldDef> tail) {
    for (auto& f : tail) head.push_back(std::move(f));
    return head;
}

}  // namespace

std::vector<RecordDef> AccountRecordDefs() {
    constexpr auto kSerial = FieldSource::SerialId;
    return {
        {"LoginReq",
         {{"protoId", ProtoId::NE_LOGIN_REQ},
          {"serial_id", 0},  // no serial id exists before the login
          {"Cp_SerialId", FieldSource::ChannelId},
          {"Cp_User_Id", 0},
          {"sdk_token", ""},
          {"User_Name", ""},
          {"Password", ""},
          {"IMEI", ""},
          {"OS", ""},
          {"MODELS", ""},
          {"User_Login_Type", 2}}},  // 0 log in, 1 register, 2 register or log in in one step
        {"ChooseServer", {{"protoId", ProtoId::NE_CHOOSE_SERVER_REQ}, {"serial_id", kSerial}, {"Server_Id", 0}}},
        {"ReconnectReq",
         {{"protoId", ProtoId::NE_RECONN_REQ}, {"User_Id", FieldSource::UserId}, {"serial_id", kSerial}}},
        {"RegisterReq", With({{"protoId", ProtoId::NE_REGISTER_REQ},
                              {"serial_id", kSerial},
                              {"Cp_SerialId", FieldSource::ChannelId},
                              {"Server_Id", FieldSource::ServerId},
                              {"Sex", -1},
                              {"User_Id", FieldSource::UserId},
                              {"User_Name", ""},
                              {"my_img_id", 0}},  // the adviser card chosen
                             DeviceFields())},
        {"UserinfoReq", With({{"protoId", ProtoId::NE_USERINFO_REQ},
                              {"serial_id", kSerial},
                              {"Cp_SerialId", FieldSource::ChannelId},
                              {"Server_Id", ""},
                              {"User_Id", ""},
                              {"token", ""}},  // the token of the server choice
                             DeviceFields())},
        {"ChangeUserinfo",
         {{"protoId", ProtoId::NE_CHANGEUSERINFO_REQ},
          {"serial_id", kSerial},
          {"User_Zone_Id", FieldSource::UserZoneId},
          {"current_Password", ""},
          {"update_Password", ""},
          {"My_Img_Id", 0}}},
        {"NewerGuideCompleteReq",
         {{"protoId", ProtoId::NE_NEWER_GUIDE_COMPLETE_REQ}, {"serial_id", kSerial}, {"Type", 1}, {"Module", 1}}},
        // addType: 1 energy points, 2 physical points
        {"GetPointReq", {{"protoId", ProtoId::NE_AUTO_RESUME_POINT_REQ}, {"serial_id", kSerial}, {"addType", 0}}},
        // Vip_Title: 1 iron, 2 silver, 3 gold
        {"BuyVipReq", {{"protoId", ProtoId::NE_BUY_VIP_REQ}, {"serial_id", kSerial}, {"Vip_Title", 0}}},
        {"EndGiude", {{"protoId", ProtoId::NE_END_GUIDE_REQ}, {"serial_id", kSerial}}},
        {"GetDiamondReq", {{"protoId", ProtoId::NE_GET_DIAMOND_REQ}, {"serial_id", kSerial}}},
        {"RandomNameReq",
         {{"protoId", ProtoId::NE_RANDOM_NAME_REQ},
          {"serial_id", kSerial},
          {"User_Zone_Id", FieldSource::UserZoneId},
          {"sex", 0}}},
        {"RespServerHeartBeat", {{"protoId", ProtoId::NE_HEARTBEAT_REQ}}},
        {"SystemNoticeReq", {{"protoId", ProtoId::NE_SYSTEM_NOTICE_REQ}, {"serial_id", kSerial}}},
        {"ReqPingExtended", {{"protoId", ProtoId::NE_PING_EXTENED_REQ}}},
        // Declared and never used by any handler.
        {"LoginResp", {{"Result", 0}, {"serial_id", 0}, {"tocken", 0}}},
    };
}
