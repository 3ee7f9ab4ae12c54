// Replies of the friend, mail and chat module (1801). The friend list, the mail list and the
// friend requests arrive inside the login's composite reply; their handlers are where those lists
// (and the chat data) begin to hear their pushes. Pushes 1815, 1816 and 1818 are the push module's.
#include "engine/log.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/proto_def.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_net_data.h"

// Maps the friend, mail and chat protocol ids to handlers that fill the client's lists or announce
// a reply on the event bus. The list replies start their store with Init and then fill it, while
// the other handlers send an event or call PassOnReply. Search, help and recommendation replies
// are first rebuilt under the names their screens read. The shared state is friendList,
// friendRequestList and mailList; mail details are stored there before the event goes out, so a
// listener can read them back. A refused reply mostly ends in an error box, but the login lists
// stay silent.
std::vector<RespRow> FriendRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_FRIENDLIST_RESP, "HandleFriendListResp", &R::HandleFriendListResp},
        {P::NE_USERFIND_RESP, "HandleUserFindResp", &R::HandleUserFindResp},
        {P::NE_ADDFRIEND_RESP, "HandleAddFriendResp", &R::HandleAddFriendResp},
        {P::NE_DELETEFRIEND_RESP, "HandleDeleteFriendResp", &R::HandleDeleteFriendResp},
        {P::NE_AFFIRMADDFRIEND_RESP, "HandleConfirmFriendResp", &R::HandleConfirmFriendResp},
        {P::NE_MAILLIST_RESP, "HandleMailListResp", &R::HandleMailListResp},
        {P::NE_MAILINFO_RESP, "HandleMailInfoResp", &R::HandleMailInfoResp},
        {P::NE_MAILSEND_RESP, "HandleMailSendResp", &R::HandleMailSendResp},
        {P::NE_MAILAWARD_RESP, "HandleMailGetResp", &R::HandleMailGetResp},
        {P::NE_ATTAINMENTAWARD_RESP, "HandleAttainmentRewardResp", &R::HandleAttainmentRewardResp},
        {P::NE_MAILDELETE_RESP, "HandleMailDeleteResp", &R::HandleMailDeleteResp},
        {P::NE_FRIENDASKFOR_RESP, "HandleFriendAskForListResp", &R::HandleFriendAskForListResp},
        {P::NE_FRIEND_HELP_RESP, "HandleFriendHelpInfo", &R::HandleFriendHelpInfo},
        {P::NE_CHAT_SEND_RESP, "HandleChatSendResp", &R::HandleChatSendResp},
        {P::NE_GET_RANK_RESP, "HandleRankResp", &R::HandleRankResp},
        {P::NE_FRIEND_INVITE_RESP, "HandleFriendInviteResp", &R::HandleFriendInviteResp},
        {P::NE_COMMEND_FRIEND_RESP, "HandleCommendFriendResp", &R::HandleCommendFriendResp},
        {P::NE_GET_CHAT_ADDRESS_RESP, "HandleChatAddressResp", &R::HandleChatAddressResp},
        {P::NE_LOGIN_TO_CHAT_RESP, "HandldLoginChatResp", &R::HandldLoginChatResp},
        {P::NE_SEND_FLOWER_RESP, "HandleSendFlowerResp", &R::HandleSendFlowerResp},
        {P::NE_GET_FRIEND_INFO_RESP, "HandleGetFriendInfoResp", &R::HandleGetFriendInfoResp},
        {P::NE_GET_SENDER_RESP, "HandleGetSenderResp", &R::HandleGetSenderResp},
        {P::NE_GET_FLOWER_REWARD_RESP, "HandleGetFlowerRewardResp", &R::HandleGetFlowerRewardResp},
    };
}

namespace {

using engine::Value;

using reply_forms::IdOf;

using reply_forms::IsFalse;
using reply_forms::ShowErrorBox;

// The entries of the reply's `data` list; an absent or non-list `data` holds none.
const Value& DataList(const Value& record) {
    // The fallback is static because the function returns a reference, which must outlive the
    // call. Otherwise the reference points into the record and is good only as long as that record
    // lives unchanged.
    static const Value kNone = Value::array();
    const Value* data = engine::Find(record, "data");
    // An object does not count as a list here, so data of {} yields no entries, the same as a
    // missing field.
    return data != nullptr && data->is_array() ? *data : kNone;
}


// A number read from a number or a numeric text; nothing (left out) otherwise.
Value NumberOf(const Value& v, const char* key) {
    auto n = engine::GetInt(v, key);
    return n ? Value(*n) : Value();
}

// A table of the named values that are present; an absent one leaves its name out.
Value TableOf(std::initializer_list<std::pair<const char*, Value>> members) {
    Value table = Value::object();
    // Only null drops a name: 0, false and empty text are kept. A player found without a Vip_Level
    // therefore gets a table with no playerLevel, while level 0 is still listed.
    for (const auto& [name, value] : members)
        if (!value.is_null()) table[name] = value;
    return table;
}

// One friend (1801) or friend request (1813) as the lists keep it.
Value FriendEntry(const Value& e, bool request) {
    // Friends and requests share one record definition. For a request, loadTime and unionName are
    // not set here and keep the definition's values.
    ProtoRecord entry = gProtoDef->New("FriendListResp");
    entry.Set("friendId", engine::GetOr(e, "User_Zone_Id", Value()));
    entry.Set("userName", engine::GetOr(e, "User_Name", ""));
    entry.Set("userLevel", engine::GetOr(e, "Vip_Level", 0));
    if (request) {
        entry.Set("heroId", engine::GetOr(e, "Card_SerialId", Value()));
    } else {
        // A friend without a card falls back to 10191, whereas a request in the same case is given
        // null.
        entry.Set("heroId", engine::GetOr(e, "Card_SerialId", 10191));
        entry.Set("loadTime", engine::GetOr(e, "Last_Time", ""));
        entry.Set("unionName", engine::GetOr(e, "Union_Name", ""));
    }
    return reply_forms::ReplyFields(entry);
}

}  // namespace

// This handler and the ten below it hand the reply to PassOnReply without reading it, so a change
// to one of these replies does not touch this code.
void NetReplies::HandleAddFriendResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleDeleteFriendResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleConfirmFriendResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleAttainmentRewardResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleChatSendResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleFriendInviteResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleChatAddressResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleSendFlowerResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleGetFriendInfoResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleGetSenderResp(Value& r) { PassOnReply(r); }
void NetReplies::HandleGetFlowerRewardResp(Value& r) { PassOnReply(r); }

void NetReplies::HandleFriendListResp(Value& r) {
    // Both Init calls come before the entries are added and before the result is looked at, so the
    // stores and the chat data are set up even when the reply failed.
    friendList().Init();
    Neighbours().ChatDataInit();
    // A failure is logged and shows no box. The loop below still runs, and a reply without a data
    // list simply adds nobody. A missing code is logged as 0.
    if (IsFalse(r)) engine::LogWarn("net: friend list reply failed with code {}", engine::GetInt(r, "code", 0));
    for (const auto& e : DataList(r)) friendList().InsertFriendData(FriendEntry(e, false));
}

void NetReplies::HandleUserFindResp(Value& r) {
    if (IsFalse(r)) {
        ShowErrorBox(r);
        return;
    }
    // The empty object stands in for missing data, so the reads below find no fields instead of
    // failing on a null. The event is then still sent, with an empty table.
    const Value data = engine::GetOr(r, "data", Value::object());
    const Value found = TableOf({{"playerLevel", engine::GetOr(data, "Vip_Level", Value())},
                                 {"playerName", engine::GetOr(data, "User_Name", Value())},
                                 {"playerHeadId", NumberOf(data, "Card_SerialId")}});
    gEvent->Send(ProtoId::NE_USERFIND_RESP, found);
}

void NetReplies::HandleMailListResp(Value& r) {
    // Init runs before the result is tested, so a refused reply still leaves an initialised list;
    // it just receives no mails.
    mailList().Init();
    if (IsFalse(r)) return;
    mailList().ResetMailList(engine::GetOr(r, "data", Value()));
}

void NetReplies::HandleMailInfoResp(Value& r) {
    if (IsFalse(r)) {
        ShowErrorBox(r);
        return;
    }
    const Value data = engine::GetOr(r, "data", Value::object());
    // The detail uses the same record definition as a row of the mail list, with the server's
    // field names translated to the client's.
    ProtoRecord mail = gProtoDef->New("MailListResp");
    mail.Set("mailId", engine::GetOr(data, "Mail_Id", Value()));
    mail.Set("mailTitle", engine::GetOr(data, "Mail_Title", Value()));
    mail.Set("mailType", engine::GetOr(data, "Type", Value()));
    mail.Set("senderName", engine::GetOr(data, "Sender_Name", Value()));
    mail.Set("sendTime", engine::GetOr(data, "Send_Time", Value()));
    mail.Set("reward", engine::GetOr(data, "reward", Value()));
    mail.Set("mailContent", engine::GetOr(data, "Mail_Content", Value()));
    mail.Set("rewardContent", engine::GetOr(data, "Reward_Content", Value()));
    // The detail has to be stored before the event is sent, because the event carries the raw
    // reply and a listener that wants the translated record must find it in mailList already.
    mailList().SetMailDetail(reply_forms::ReplyFields(mail));
    gEvent->Send(ProtoId::NE_MAILINFO_RESP, r);
}

void NetReplies::HandleMailSendResp(Value& r) {
    if (IsFalse(r)) {
        ShowErrorBox(r);
        return;
    }
    gEvent->Send(ProtoId::NE_MAILSEND_RESP, r);
}

void NetReplies::HandleMailGetResp(Value& r) {
    // 1903: only part was claimed, the bag being full; the list shows what is left.
    const auto code = engine::GetInt(r, "code", 0);
    // The code is compared directly instead of using IsFalse as the neighbouring handlers do, so
    // that a partial claim gets through: 1000 and 1903 are announced, anything else is shown as an
    // error. A reply without a code reads as 0 and is refused.
    if (code != 1000 && code != 1903) {
        ShowErrorBox(r);
        return;
    }
    gEvent->Send(ProtoId::NE_MAILAWARD_RESP, r);
}

void NetReplies::HandleMailDeleteResp(Value& r) {
    if (IsFalse(r)) {
        ShowErrorBox(r);
        return;
    }
    gEvent->Send(ProtoId::NE_MAILDELETE_RESP, r);
}

void NetReplies::HandleFriendAskForListResp(Value& r) {
    // Passing true selects the request form of the entry. A reply without a data list adds
    // nothing, and neither a box nor an event follows from here.
    for (const auto& e : DataList(r)) friendRequestList().InsertFriendData(FriendEntry(e, true));
}

void NetReplies::HandleFriendHelpInfo(Value& r) {
    Value friends = Value::array();
    // GetBool may find no value, and comparing with true makes a missing result count as a
    // failure. The entries are then ignored even if data holds some.
    if (engine::GetBool(r, "result") == true) {
        for (const auto& e : DataList(r)) {
            // Missing fields become 0 or empty text here, so each row has all five names, unlike
            // the tables built by TableOf.
            friends.push_back({{"userId", engine::GetOr(e, "User_Zone_Id", 0)},
                               {"name", engine::GetOr(e, "User_Name", "")},
                               {"level", engine::GetOr(e, "Vip_Level", 0)},
                               {"isFriend", engine::GetOr(e, "isFriend", 0)},
                               {"cardId", engine::GetOr(e, "Card_SerialId", 0)}});
        }
    }
    // The event goes out on failure too, with successed false and an empty list, which lets a
    // waiting screen finish without an error box.
    const Value help{{"successed", engine::GetBool(r, "result").value_or(false)}, {"friends", std::move(friends)}};
    gEvent->Send(ProtoId::NE_FRIEND_HELP_RESP, help);
}

// Announced under an event id of its own, not under the protocol id as most replies of this module
// are.
void NetReplies::HandleRankResp(Value& r) { gEvent->Send(gEventId.E_FIGHT_RANK_RESP, r); }

void NetReplies::HandleCommendFriendResp(Value& r) {
    Value players = Value::array();
    // The result is not consulted: a reply without a list leads to an empty array, which is still
    // sent. isAdd starts as false and stays in the row, since TableOf drops only null.
    for (const auto& e : DataList(r)) {
        players.push_back(TableOf({{"PlayerHeadId", NumberOf(e, "Card_SerialId")},
                                   {"PlayerLevel", engine::GetOr(e, "Vip_Level", Value())},
                                   {"PlayerName", engine::GetOr(e, "User_Name", Value())},
                                   {"PlayerUserId", NumberOf(e, "User_Zone_Id")},
                                   {"isAdd", false}}));
    }
    gEvent->Send(ProtoId::NE_COMMEND_FRIEND_RESP, players);
}

void NetReplies::HandldLoginChatResp(Value& r) {
    // The reply is announced first and the union state change is asked for afterwards; an
    // exception leaving Send would skip the second step.
    gEvent->Send(ProtoId::NE_LOGIN_TO_CHAT_RESP, r);
    Neighbours().ChangeStateIfInUnion();
}
