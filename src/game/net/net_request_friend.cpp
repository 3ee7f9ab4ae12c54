// Requests of the friend, mail and chat module (1801). The chat requests pass the chat slot's
// connection id; the send step still checks only the game connection.
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"

void NetReq::FriendListReq() { SendDataToServer(NewRecord("FriendListReq")); }

// For one-field requests SendWith takes the record type, the field name and the value, in that
// order; both names must match the record's definition.
void NetReq::UserFindReq(const engine::Value& inviteCode) { SendWith("UserFindReq", "Friend_Invite_Code", inviteCode); }

void NetReq::AddFriendReq(const engine::Value& names) { SendWith("AddFriendReq", "User_Name", names); }

void NetReq::DeleteFriendReq(const engine::Value& zoneId) { SendWith("DeleteFriendReq", "Friend_User_Id", zoneId); }

void NetReq::ConfirmFriendReq(const engine::Value& zoneId, const engine::Value& requestType) {
    // The record type is not the method's name: it carries Proto before Req.
    ProtoRecord record = NewRecord("ConfirmFriendProtoReq");
    record.Set("Friend_User_Id", zoneId);
    // Passed on unchanged, so the caller decides which answer the request carries.
    record.Set("request_type", requestType);
    SendDataToServer(record);
}

void NetReq::MailListReq() { SendDataToServer(NewRecord("MailListReq")); }

void NetReq::MailInfoReq(const engine::Value& mailId) { SendWith("MailInfoReq", "Mail_Id", mailId); }

// Claiming goes out as MailAwardReq, and the ids share the Mail_Id field that the single-mail
// requests use.
void NetReq::MailGetReq(const engine::Value& mailIds) { SendWith("MailAwardReq", "Mail_Id", mailIds); }

void NetReq::MailDeleteReq(const engine::Value& mailId) { SendWith("MailDeleteReq", "Mail_Id", mailId); }

// The caller's keys differ from the record's fields, so a rename on one side has to be matched in
// this mapping.
void NetReq::MailSendReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("MailSendReq");
    record.Set("Mail_Title", ArgOf(args, "mailTitle"));
    record.Set("Receiver_Name", ArgOf(args, "receiverName"));
    record.Set("Mail_Content", ArgOf(args, "mailContent"));
    SendDataToServer(record);
}

void NetReq::AttainmentRewardReq(const engine::Value& kind) { SendWith("AttainmentRewardReq", "Action_Type", kind); }

void NetReq::FriendAskForListReq() { SendDataToServer(NewRecord("FriendAskForListReq")); }

// Sends the record type FriendHelpReq, which differs from the method's name.
void NetReq::ReqFriendHelpInfo() { SendDataToServer(NewRecord("FriendHelpReq")); }

void NetReq::ChatSendReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("ChatSendReq");
    // The sender comes from Neighbours and not from the arguments, so a screen passes just the
    // text and the room.
    record.Set("sender", Neighbours().GetChatSender());
    record.Set("content", ArgOf(args, "content"));
    record.Set("room_id", ArgOf(args, "roomId"));
    // The second argument names the connection. It is read from gNetData at send time, so a chat
    // id that changed since the last message is picked up; without it the message would not be
    // addressed to the chat slot.
    SendDataToServer(record, gNetData->nChatSessionId);
}

// The caller's key is rankType, but the record's field is plain type.
void NetReq::ReqGetRank(const engine::Value& args) { SendWith("GetRankReq", "type", ArgOf(args, "rankType")); }

void NetReq::FriendInviteReq(const engine::Value& inviteCode) {
    SendWith("FriendInviteReq", "Friend_Invite_Code", inviteCode);
}

void NetReq::CommendFriendReq() { SendDataToServer(NewRecord("CommendFriendReq")); }

void NetReq::GetChatAddressReq() { SendDataToServer(NewRecord("GetChatAddressReq"), gNetData->nChatSessionId); }

void NetReq::LoginToChatReq(const engine::Value& rooms) {
    ProtoRecord record = NewRecord("LoginToChatReq");
    // The rooms value is set whole, in the form the caller built it.
    record.Set("rooms", rooms);
    SendDataToServer(record, gNetData->nChatSessionId);
}

void NetReq::SendFlowerReq(const engine::Value& zoneIds) { SendWith("SendFlowerReq", "F_User_Zone_Id", zoneIds); }

void NetReq::GetFriendInfoReq(const engine::Value& zoneId) { SendWith("GetFriendInfoReq", "Friend_User_Id", zoneId); }

void NetReq::GetSenderReq() { SendDataToServer(NewRecord("GetSenderReq")); }

// The record type is GetFlowerRewardReq, so a search for the method's name will not find it.
void NetReq::FriendFlowerRewardReq() { SendDataToServer(NewRecord("GetFlowerRewardReq")); }
