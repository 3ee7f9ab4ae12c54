// Requests of the friend, mail and chat module (1801). The chat requests pass the chat slot's
// connection id; the send step still checks only the game connection.
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/user_info.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"

namespace {


// The design card id of the exploration team's leader (position 5), or 0 while that place is empty.
std::int64_t LeaderCardId() {
    const auto userCardId = gDataMgr->GetTeamListData().GetUserCardId(TeamListData::TEAM_TYPE_EXPLORE, 5);
    if (!userCardId) return 0;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(*userCardId));
    return card ? card->cardId : 0;
}

// The player as a chat message shows them, taken when the message is made.
engine::Value ChatSender() {
    const UserInfo& user = gDataMgr->GetUserinfo();
    return {{"User_Zone_Id", user.userZoneId},
            {"User_Name", user.userName},
            {"server_id", user.serverId},
            {"Card_SerialId", LeaderCardId()},
            {"Vip_Title", user.vip}};
}

}  // namespace

engine::Value ChatLoginRooms() {
    const UserInfo& user = gDataMgr->GetUserinfo();
    engine::Value rooms = engine::Value::array();
    rooms.push_back(std::to_string(WORLD_CHAT_ROOM) + std::to_string(user.serverId));
    if (auto own = gDataMgr->GetRoomIdByUserId(user.userZoneId)) rooms.push_back(*own);
    if (user.myUnionId != 0) rooms.push_back(gDataMgr->GetUnionRoomId());
    return rooms;
}

void NetReq::FriendListReq() { SendDataToServer(NewRecord("FriendListReq")); }

void NetReq::UserFindReq(const engine::Value& inviteCode) { SendWith("UserFindReq", "Friend_Invite_Code", inviteCode); }

void NetReq::AddFriendReq(const engine::Value& names) { SendWith("AddFriendReq", "User_Name", names); }

void NetReq::DeleteFriendReq(const engine::Value& zoneId) { SendWith("DeleteFriendReq", "Friend_User_Id", zoneId); }

void NetReq::ConfirmFriendReq(const engine::Value& zoneId, const engine::Value& requestType) {
    ProtoRecord record = NewRecord("ConfirmFriendProtoReq");
    record.Set("Friend_User_Id", zoneId);
    record.Set("request_type", requestType);
    SendDataToServer(record);
}

void NetReq::MailListReq() { SendDataToServer(NewRecord("MailListReq")); }

void NetReq::MailInfoReq(const engine::Value& mailId) { SendWith("MailInfoReq", "Mail_Id", mailId); }

void NetReq::MailGetReq(const engine::Value& mailIds) { SendWith("MailAwardReq", "Mail_Id", mailIds); }

void NetReq::MailDeleteReq(const engine::Value& mailId) { SendWith("MailDeleteReq", "Mail_Id", mailId); }

void NetReq::MailSendReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("MailSendReq");
    record.Set("Mail_Title", ArgOf(args, "mailTitle"));
    record.Set("Receiver_Name", ArgOf(args, "receiverName"));
    record.Set("Mail_Content", ArgOf(args, "mailContent"));
    SendDataToServer(record);
}

void NetReq::AttainmentRewardReq(const engine::Value& kind) { SendWith("AttainmentRewardReq", "Action_Type", kind); }

void NetReq::FriendAskForListReq() { SendDataToServer(NewRecord("FriendAskForListReq")); }

void NetReq::ReqFriendHelpInfo() { SendDataToServer(NewRecord("FriendHelpReq")); }

void NetReq::ChatSendReq(const engine::Value& args) {
    ProtoRecord record = NewRecord("ChatSendReq");
    record.Set("sender", ChatSender());
    record.Set("content", ArgOf(args, "content"));
    record.Set("room_id", ArgOf(args, "roomId"));
    SendDataToServer(record, gNetData->nChatSessionId);
}

void NetReq::ReqGetRank(const engine::Value& args) { SendWith("GetRankReq", "type", ArgOf(args, "rankType")); }

void NetReq::FriendInviteReq(const engine::Value& inviteCode) {
    SendWith("FriendInviteReq", "Friend_Invite_Code", inviteCode);
}

void NetReq::CommendFriendReq() { SendDataToServer(NewRecord("CommendFriendReq")); }

void NetReq::GetChatAddressReq() { SendDataToServer(NewRecord("GetChatAddressReq"), gNetData->nChatSessionId); }

void NetReq::LoginToChatReq(const engine::Value& rooms) {
    ProtoRecord record = NewRecord("LoginToChatReq");
    record.Set("rooms", rooms);
    SendDataToServer(record, gNetData->nChatSessionId);
}

void NetReq::SendFlowerReq(const engine::Value& zoneIds) { SendWith("SendFlowerReq", "F_User_Zone_Id", zoneIds); }

void NetReq::GetFriendInfoReq(const engine::Value& zoneId) { SendWith("GetFriendInfoReq", "Friend_User_Id", zoneId); }

void NetReq::GetSenderReq() { SendDataToServer(NewRecord("GetSenderReq")); }

void NetReq::FriendFlowerRewardReq() { SendDataToServer(NewRecord("GetFlowerRewardReq")); }
