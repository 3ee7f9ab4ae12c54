// Records of the friend, mail and chat module (1801). Fields in declared order after `serial_id`;
// `protoId` never reaches the body. `User_Zone_Id` is the player's zone id when the record is made.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using V = engine::Value;
using P = ProtoId;

constexpr auto kZone = FieldSource::UserZoneId;

constexpr auto Req = SerialRequestDef;

std::vector<RecordDef> FriendRequestDefs() {
    return {
        Req("FriendListReq", P::NE_FRIENDLIST_REQ, {{"User_Zone_Id", kZone}}),
        // Friend_Invite_Code: the other player's id as typed
        Req("UserFindReq", P::NE_USERFIND_REQ, {{"User_Zone_Id", kZone}, {"Friend_Invite_Code", ""}}),
        // User_Name: one name, or a list of names
        Req("AddFriendReq", P::NE_ADDFRIEND_REQ, {{"User_Zone_Id", kZone}, {"User_Name", ""}}),
        Req("DeleteFriendReq", P::NE_DELETEFRIEND_REQ, {{"User_Zone_Id", kZone}, {"Friend_User_Id", 0}}),
        // request_type: 1 accept, 0 refuse
        Req("ConfirmFriendProtoReq", P::NE_AFFIRMADDFRIEND_REQ,
            {{"User_Zone_Id", kZone}, {"Friend_User_Id", 0}, {"request_type", 0}}),
        Req("MailListReq", P::NE_MAILLIST_REQ, {{"User_Zone_Id", kZone}}),
        Req("MailInfoReq", P::NE_MAILINFO_REQ, {{"Mail_Id", ""}}),
        Req("MailSendReq", P::NE_MAILSEND_REQ, {{"Mail_Title", ""}, {"Receiver_Name", ""}, {"Mail_Content", ""}}),
        // Mail_Id: one mail id, or a list of them
        Req("MailAwardReq", P::NE_MAILAWARD_REQ, {{"Mail_Id", ""}}),
        // Action_Type: the achievement kind claimed
        Req("AttainmentRewardReq", P::NE_ATTAINMENTAWARD_REQ, {{"User_Zone_Id", kZone}, {"Action_Type", 0}}),
        Req("MailDeleteReq", P::NE_MAILDELETE_REQ, {{"Mail_Id", ""}}),
        Req("FriendAskForListReq", P::NE_FRIENDASKFOR_REQ, {{"User_Zone_Id", kZone}}),
        Req("FriendHelpReq", P::NE_FRIEND_HELP_REQ, {{"User_Zone_Id", kZone}}),
        // room_id: the target room id text; sender: the player as shown beside the message
        Req("ChatSendReq", P::NE_CHAT_SEND_REQ, {{"content", ""}, {"room_id", 0}, {"sender", V::object()}}),
        Req("GetRankReq", P::NE_GET_RANK_REQ, {{"type", 1}}),
        Req("FriendInviteReq", P::NE_FRIEND_INVITE_REQ, {{"Friend_Invite_Code", ""}}),
        Req("CommendFriendReq", P::NE_COMMEND_FRIEND_REQ, {}),
        Req("GetChatAddressReq", P::NE_GET_CHAT_ADDRESS_REQ, {}),
        Req("LoginToChatReq", P::NE_LOGIN_TO_CHAT_REQ,
            {{"User_Zone_Id", kZone}, {"server_id", FieldSource::ServerId}, {"rooms", V::array()}}),
        // F_User_Zone_Id: a list of zone ids when sent
        Req("SendFlowerReq", P::NE_SEND_FLOWER_REQ, {{"F_User_Zone_Id", 0}}),
        Req("GetFriendInfoReq", P::NE_GET_FRIEND_INFO_REQ, {{"User_Zone_Id", kZone}, {"Friend_User_Id", 0}}),
        Req("GetSenderReq", P::NE_GET_SENDER_REQ, {}),
        Req("GetFlowerRewardReq", P::NE_GET_FLOWER_REWARD_REQ, {}),
    };
}

std::vector<RecordDef> FriendReplyDefs() {
    RecordDef mail{"MailListResp",
                   {{"mailId", ""},
                    {"mailTitle", ""},
                    {"mailType", 0},
                    {"senderName", ""},
                    {"sendTime", ""},
                    {"isRead", false},
                    {"reward", 0},  // 1 while the mail holds attachments
                    {"mailContent", ""},
                    {"rewardContent", V::array()}}};
    mail.storesUndeclared = true;
    return {
        std::move(mail),
        // friendId: zone id; loadTime: hours since the last login; heroId: leader card
        {"FriendListResp",
         {{"friendId", 0}, {"userName", ""}, {"userLevel", 0}, {"loadTime", 0}, {"heroId", 0}, {"unionName", ""}}},
        {"FriendHelpResp", {{"successed", false}, {"friends", V::array()}}},
        {"UserFindResq", {{"userZoneId", 0}, {"userName", ""}, {"vipLevel", 0}}},
    };
}

}  // namespace

std::vector<RecordDef> FriendRecordDefs() {
    std::vector<RecordDef> defs = FriendRequestDefs();
    for (auto& d : FriendReplyDefs()) defs.push_back(std::move(d));
    return defs;
}
