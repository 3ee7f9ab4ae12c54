// Replies of the friend, mail and chat module (1801). The friend list, the mail list and the
// friend requests arrive inside the login's composite reply; their handlers are where those lists
// (and the chat data) begin to hear their pushes. Pushes 1815, 1816 and 1818 are the push module's.
#include "engine/log.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_response.h"
#include "game/net/proto_def.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_net_data.h"

// Each row ties a protocol id to a text name and the member function that handles it. The text
// need not match the function: "HandleAddFriendResp" and "HandleChatSendResp", for instance, both
// point at HandlePassOnResp. A reply that needs checking or reshaping has its own member in the
// third column.
std::vector<RespRow> FriendRespRows() {
    using P = ProtoId;
    using R = NetResp;
    return {
        {P::NE_FRIENDLIST_RESP, "HandleFriendListResp", &R::HandleFriendListResp},
        {P::NE_USERFIND_RESP, "HandleUserFindResp", &R::HandleUserFindResp},
        {P::NE_ADDFRIEND_RESP, "HandleAddFriendResp", &R::HandlePassOnResp},
        {P::NE_DELETEFRIEND_RESP, "HandleDeleteFriendResp", &R::HandlePassOnResp},
        {P::NE_AFFIRMADDFRIEND_RESP, "HandleConfirmFriendResp", &R::HandlePassOnResp},
        {P::NE_MAILLIST_RESP, "HandleMailListResp", &R::HandleMailListResp},
        {P::NE_MAILINFO_RESP, "HandleMailInfoResp", &R::HandleMailInfoResp},
        {P::NE_MAILSEND_RESP, "HandleMailSendResp", &R::HandleMailSendResp},
        {P::NE_MAILAWARD_RESP, "HandleMailGetResp", &R::HandleMailGetResp},
        {P::NE_ATTAINMENTAWARD_RESP, "HandleAttainmentRewardResp", &R::HandlePassOnResp},
        {P::NE_MAILDELETE_RESP, "HandleMailDeleteResp", &R::HandleMailDeleteResp},
        {P::NE_FRIENDASKFOR_RESP, "HandleFriendAskForListResp", &R::HandleFriendAskForListResp},
        {P::NE_FRIEND_HELP_RESP, "HandleFriendHelpInfo", &R::HandleFriendHelpInfo},
        {P::NE_CHAT_SEND_RESP, "HandleChatSendResp", &R::HandlePassOnResp},
        {P::NE_GET_RANK_RESP, "HandleRankResp", &R::HandleRankResp},
        {P::NE_FRIEND_INVITE_RESP, "HandleFriendInviteResp", &R::HandlePassOnResp},
        {P::NE_COMMEND_FRIEND_RESP, "HandleCommendFriendResp", &R::HandleCommendFriendResp},
        {P::NE_GET_CHAT_ADDRESS_RESP, "HandleChatAddressResp", &R::HandlePassOnResp},
        {P::NE_LOGIN_TO_CHAT_RESP, "HandldLoginChatResp", &R::HandldLoginChatResp},
        {P::NE_SEND_FLOWER_RESP, "HandleSendFlowerResp", &R::HandlePassOnResp},
        {P::NE_GET_FRIEND_INFO_RESP, "HandleGetFriendInfoResp", &R::HandlePassOnResp},
        {P::NE_GET_SENDER_RESP, "HandleGetSenderResp", &R::HandlePassOnResp},
        {P::NE_GET_FLOWER_REWARD_RESP, "HandleGetFlowerRewardResp", &R::HandlePassOnResp},
    };
}

namespace {

using engine::Value;

int IdOf(const Value& record) { return static_cast<int>(engine::GetInt(record, "protoId", 0)); }

// True only when `result` reads as an explicit false. A reply without `result` gives an empty
// optional, which never equals false, so it goes down the success path.
bool Failed(const Value& record) { return engine::GetBool(record, "result") == false; }

// A member, or the fallback when absent or null.
Value Member(const Value& v, const char* key, Value fallback) {
    const Value* m = engine::Find(v, key);
    return m != nullptr && !m->is_null() ? *m : std::move(fallback);
}

// The entries of the reply's `data` list; an absent or non-list `data` holds none.
const Value& DataList(const Value& record) {
    // Static because the function returns a reference: the empty list has to outlive the call. In
    // the other case the reference points into `record`, which must stay alive and unchanged while
    // a caller loops over it.
    static const Value kNone = Value::array();
    const Value* data = engine::Find(record, "data");
    return data != nullptr && data->is_array() ? *data : kNone;
}

void ShowErrorBox(const Value& record) {
    Neighbours().ShowMessageBox(Neighbours().ErrorCodeText(engine::GetInt(record, "code", 0)));
}

// A number read from a number or a numeric text; nothing (left out) otherwise.
Value NumberOf(const Value& v, const char* key) {
    auto n = engine::GetInt(v, key);
    return n ? Value(*n) : Value();
}

// One friend (1801) or friend request (1813) as the lists keep it.
Value FriendEntry(const Value& e, bool request) {
    // Both lists share one record type, so a request leaves `loadTime` and `unionName` at that
    // type's defaults. Setting a null empties a field: a request without `Card_SerialId` ends up
    // with no `heroId` at all, while a friend without one gets 10191.
    ProtoRecord entry = gProtoDef->New("FriendListResp");
    entry.Set("friendId", Member(e, "User_Zone_Id", Value()));
    entry.Set("userName", Member(e, "User_Name", ""));
    entry.Set("userLevel", Member(e, "Vip_Level", 0));
    if (request) {
        entry.Set("heroId", Member(e, "Card_SerialId", Value()));
    } else {
        entry.Set("heroId", Member(e, "Card_SerialId", 10191));
        entry.Set("loadTime", Member(e, "Last_Time", ""));
        entry.Set("unionName", Member(e, "Union_Name", ""));
    }
    return entry.Body();
}

}  // namespace

// Takes the event id from the record's own `protoId`, which is why one function can serve many
// rows, the guild tables included. Failed replies go out too, so listeners must judge the result
// themselves.
void NetResp::HandlePassOnResp(Value& r) { gEvent->Send(IdOf(r), r); }

// Both Init calls come before the failure check, so the friend list and chat data are set up even
// after a failed reply. Failure is only logged, and the loop then adds whatever `data` holds,
// which is nothing when it is absent.
void NetResp::HandleFriendListResp(Value& r) {
    friendList().Init();
    Neighbours().ChatDataInit();
    if (Failed(r)) engine::LogWarn("net: friend list reply failed with code {}", engine::GetInt(r, "code", 0));
    for (const auto& e : DataList(r)) friendList().InsertFriendData(FriendEntry(e, false));
}

void NetResp::HandleUserFindResp(Value& r) {
    if (Failed(r)) {
        ShowErrorBox(r);
        return;
    }
    const Value data = Member(r, "data", Value::object());
    const Value found{{"playerLevel", Member(data, "Vip_Level", Value())},
                      {"playerName", Member(data, "User_Name", Value())},
                      {"playerHeadId", NumberOf(data, "Card_SerialId")}};
    gEvent->Send(ProtoId::NE_USERFIND_RESP, found);
}

// Init runs whatever the result; a failed reply then leaves the list as Init made it and shows no
// box. Without `data`, ResetMailList is handed null.
void NetResp::HandleMailListResp(Value& r) {
    mailList().Init();
    if (Failed(r)) return;
    mailList().ResetMailList(Member(r, "data", Value()));
}

void NetResp::HandleMailInfoResp(Value& r) {
    if (Failed(r)) {
        ShowErrorBox(r);
        return;
    }
    const Value data = Member(r, "data", Value::object());
    ProtoRecord mail = gProtoDef->New("MailListResp");
    mail.Set("mailId", Member(data, "Mail_Id", Value()));
    mail.Set("mailTitle", Member(data, "Mail_Title", Value()));
    mail.Set("mailType", Member(data, "Type", Value()));
    mail.Set("senderName", Member(data, "Sender_Name", Value()));
    mail.Set("sendTime", Member(data, "Send_Time", Value()));
    mail.Set("reward", Member(data, "reward", Value()));
    mail.Set("mailContent", Member(data, "Mail_Content", Value()));
    mail.Set("rewardContent", Member(data, "Reward_Content", Value()));
    // The detail is stored before the event goes out, so a listener that reads the mail list finds
    // this mail there. The event itself carries the raw reply, not the record built here.
    mailList().SetMailDetail(mail.Body());
    gEvent->Send(ProtoId::NE_MAILINFO_RESP, r);
}

void NetResp::HandleMailSendResp(Value& r) {
    if (Failed(r)) {
        ShowErrorBox(r);
        return;
    }
    gEvent->Send(ProtoId::NE_MAILSEND_RESP, r);
}

void NetResp::HandleMailGetResp(Value& r) {
    // 1903: only part was claimed, the bag being full; the list shows what is left.
    const auto code = engine::GetInt(r, "code", 0);
    // The code decides here, not `result`. A missing code reads as 0 and therefore shows the error
    // box, whereas 1903 is announced just like 1000.
    if (code != 1000 && code != 1903) {
        ShowErrorBox(r);
        return;
    }
    gEvent->Send(ProtoId::NE_MAILAWARD_RESP, r);
}

void NetResp::HandleMailDeleteResp(Value& r) {
    if (Failed(r)) {
        ShowErrorBox(r);
        return;
    }
    gEvent->Send(ProtoId::NE_MAILDELETE_RESP, r);
}

// Neither checks the result nor calls Init first, so entries are inserted into the list as it
// stands.
void NetResp::HandleFriendAskForListResp(Value& r) {
    for (const auto& e : DataList(r)) friendRequestList().InsertFriendData(FriendEntry(e, true));
}

// Stricter than Failed: only an explicit true fills the list. The event is sent in every case, so
// a failed reply, or one without `result`, arrives as `successed` false with an empty `friends`.
void NetResp::HandleFriendHelpInfo(Value& r) {
    Value friends = Value::array();
    if (engine::GetBool(r, "result") == true) {
        for (const auto& e : DataList(r)) {
            friends.push_back({{"userId", Member(e, "User_Zone_Id", 0)},
                               {"name", Member(e, "User_Name", "")},
                               {"level", Member(e, "Vip_Level", 0)},
                               {"isFriend", Member(e, "isFriend", 0)},
                               {"cardId", Member(e, "Card_SerialId", 0)}});
        }
    }
    const Value help{{"successed", engine::GetBool(r, "result").value_or(false)}, {"friends", std::move(friends)}};
    gEvent->Send(ProtoId::NE_FRIEND_HELP_RESP, help);
}

// Announced under an event id of its own instead of the reply's `protoId`, unlike the replies that
// are passed on.
void NetResp::HandleRankResp(Value& r) { gEvent->Send(gEventId.E_FIGHT_RANK_RESP, r); }

// The payload is a bare list, not a table with a result. The result is not checked, so a reply
// without a `data` list announces an empty one.
void NetResp::HandleCommendFriendResp(Value& r) {
    Value players = Value::array();
    for (const auto& e : DataList(r)) {
        players.push_back({{"PlayerHeadId", NumberOf(e, "Card_SerialId")},
                           {"PlayerLevel", Member(e, "Vip_Level", Value())},
                           {"PlayerName", Member(e, "User_Name", Value())},
                           {"PlayerUserId", NumberOf(e, "User_Zone_Id")},
                           {"isAdd", false}});
    }
    gEvent->Send(ProtoId::NE_COMMEND_FRIEND_RESP, players);
}

void NetResp::HandldLoginChatResp(Value& r) {
    // The event goes out first and the state change follows, both whatever the result says.
    gEvent->Send(ProtoId::NE_LOGIN_TO_CHAT_RESP, r);
    Neighbours().ChangeStateIfInUnion();
}
