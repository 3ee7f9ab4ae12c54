/*
 * Files chat messages by room and tells the chat page about them through callbacks kept by id. A
 * push is turned into a record, sorted by the first four characters of its room id, stored, marked
 * unread where that applies, and only then handed to the page. World messages also pass through
 * the length limit and produce the ticker line. LoginChat must have run before GetRoomList can
 * name the world room and the player's own room. After clean, Init has to run again before pushes
 * are filed.
 */
#include "game/ui/communication/social_chat/chat_data.h"

#include <ctime>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/msg_notice_data.h"
#include "game/data/value_forms.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/social_const_define.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

// Longest message, in characters, that the ticker shows uncut: 19 stay whole, while 20 become the
// first 19 plus "...".
constexpr int kTickerWhole = 19;

// Compares as numbers when both sides can be read as numbers, so the form they arrive in does not
// matter. In the fallback two nulls are not equal, which keeps a push without a sender from being
// taken for the player's own.
bool SameZone(const Value& a, const Value& b) {
    const auto na = user_forms::ReadNumber(a);
    const auto nb = user_forms::ReadNumber(b);
    if (na && nb) return *na == *nb;
    return !a.is_null() && a == b;
}

}  // namespace

ChatData& chatData() { return ModuleRegistry::Get<ChatData>(); }

ChatData::ChatData() {
    // Found afresh at each clean-up: the hook outlives this holder when the registry drops it.
    data_links::GetNeighbours().chatDataClean = [] {
        if (ChatData* data = ModuleRegistry::Find<ChatData>()) data->clean();
    };
}

ChatData::~ChatData() {
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_CHAT_UPDATE_PUSH, this, &ChatData::NetChatUpdatePush);
    gEvent->Remove(ProtoId::NE_CHAT_SEND_RESP, this, &ChatData::netChatSendResp);
}

// Registers the push listener that clean removes, and hands the unread marks to the red point data
// as functions, so they are read at the moment of asking.
void ChatData::Init() {
    if (gEvent != nullptr) gEvent->Reg(gEventId.E_CHAT_UPDATE_PUSH, this, &ChatData::NetChatUpdatePush, "NetChatUpdatePush");
    // The chat red points read the unread marks.
    gMsgNoticeData().sources.chatMsgState = [this] { return GetMsgState(); };
    gMsgNoticeData().sources.unionChatMsgState = [this] { return GetUnionMsgState(); };
}

void ChatData::LoginChat() {
    if (gDataMgr == nullptr) return;
    const UserInfo& user = gDataMgr->GetUserinfo();
    // Room ids are digits strung together: prefix, server id and, for the player's own room, the
    // zone id. With world prefix 1001 and server 7 the world room is "10017".
    tRoomList[social::tPublicRoom.WORLD_CHAT_ROOM] =
        std::to_string(social::tPublicRoom.WORLD_CHAT_ROOM) + std::to_string(user.serverId);
    tRoomList[social::tPublicRoom.MY_CHAT_ROOM] = std::to_string(social::tPublicRoom.MY_CHAT_ROOM) +
                                                  std::to_string(user.serverId) + user_forms::AsText(user.userZoneId);
}

// Rooms not yet set by LoginChat are left out, and the guild room is added only while the guild id
// is not 0. The result can therefore be an empty array.
Value ChatData::GetRoomList() const {
    Value rooms = Value::array();
    for (int prefix : {social::tPublicRoom.WORLD_CHAT_ROOM, social::tPublicRoom.MY_CHAT_ROOM}) {
        auto it = tRoomList.find(prefix);
        if (it != tRoomList.end()) rooms.push_back(it->second);
    }
    if (gDataMgr != nullptr && gDataMgr->GetUserinfo().myUnionId != 0) rooms.push_back(gDataMgr->GetUnionRoomId());
    return rooms;
}

std::optional<std::string> ChatData::WorldRoomId() const {
    auto it = tRoomList.find(social::tPublicRoom.WORLD_CHAT_ROOM);
    return it == tRoomList.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void ChatData::RegNetEvent() {
    if (gEvent != nullptr) gEvent->Reg(ProtoId::NE_CHAT_SEND_RESP, this, &ChatData::netChatSendResp, "netChatSendResp");
}

void ChatData::RemoveNetEvent() {
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_CHAT_SEND_RESP, this, &ChatData::netChatSendResp);
}

std::string ChatData::NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%c", &local);
    return text;
}

void ChatData::NetChatUpdatePush(const Value& msg) {
    if (!msg.is_object()) {
        engine::LogWarn("[chatData] chat push 1818 without a body: dropped");
        return;
    }
    const Value* roomValue = engine::Find(msg, "room_id");
    // Read as text whatever its type, because the kind of room is found by cutting characters off
    // the front.
    const std::string room = roomValue != nullptr ? user_forms::AsText(*roomValue) : std::string();
    if (room.empty()) {
        engine::LogWarn("[chatData] chat push 1818 without a room id: dropped");
        return;
    }
    const Value* found = engine::Find(msg, "sender");
    // An absent or malformed sender becomes an empty object, so the lookups below find nothing and
    // the message is still filed.
    const Value sender = found != nullptr && found->is_object() ? *found : Value::object();
    // The server also pushes a message back to its sender; the own one is filed at the send reply.
    if (gDataMgr != nullptr && SameZone(engine::GetOr(sender, "User_Zone_Id"), gDataMgr->GetUserinfo().userZoneId)) return;
    Value record = Value::object();
    // Fields the push lacks stay out of the record instead of being stored as null.
    auto keep = [&record](const char* name, const Value& v) {
        if (!v.is_null()) record[name] = v;
    };
    keep("sendInfo", engine::GetOr(msg, "content"));
    keep("senderName", engine::GetOr(sender, "User_Name"));
    keep("heroId", engine::GetOr(sender, "Card_SerialId"));
    keep("userId", engine::GetOr(sender, "User_Zone_Id"));
    keep("vip", engine::GetOr(sender, "Vip_Title"));
    record["sendTime"] = NowText();
    // For example "10017" gives "1001", the world room. A prefix that is neither world nor guild
    // is treated as private.
    const std::string prefix = room.substr(0, 4);
    if (prefix == std::to_string(social::tPublicRoom.WORLD_CHAT_ROOM)) {
        record["chatType"] = social::tChatConfig.SHOW_PUBLIC_CHAT;
        InsertMessage(record);
    } else if (prefix == std::to_string(social::tPublicRoom.UNION_CHAT_ROOM)) {
        record["chatType"] = social::tChatConfig.SHOW_UNION_CHAT;
        InsertUnionMessage(record);
        // The mark is set before the callback at the end, so a page already showing this list can
        // clear it again there. World messages set no mark.
        SetUnionMsgState(true);
    } else {
        record["chatType"] = social::tChatConfig.SHOW_PRIVATE_CHAT;
        InsertPrivateMessage(record);
        SetMsgState(true);
    }
    CallBack(ProtoId::NE_CHAT_UPDATE_PUSH, record);
}

void ChatData::InsertMessage(Value record) {
    // A copy for the ticker, since the record itself is moved into the list.
    const Value shown = record;
    tChatList.push_back(std::move(record));
    JuigeOver();
    InsertNewMsg(shown);
}

void ChatData::JuigeOver() {
    while (static_cast<int>(tChatList.size()) > social::tChatConfig.MAX_NUMBER_OF_CHAT_LIST) DeleteMessage(1);
}

// `index` counts from 1, and the callback receives the same position: 1 erases the oldest message
// and tells the page to drop its first row. Positions outside the list are ignored.
void ChatData::DeleteMessage(int index) {
    if (index < 1 || index > static_cast<int>(tChatList.size())) return;
    tChatList.erase(tChatList.begin() + (index - 1));
    CallBack(social::tChatConfig.DELETE_CHAT_LIST, Value(index));
}

void ChatData::InsertNewMsg(const Value& record) {
    const std::string text = user_forms::AsText(engine::GetOr(record, "sendInfo", ""));
    const std::string shown = Utils::GetUTF8StringLength(text) > kTickerWhole
                                  ? Utils::SubUTF8String(text, 1, kTickerWhole) + "..."
                                  : text;
    const Value* name = engine::Find(record, "senderName");
    // A record without a sender name appears in the ticker under "os".
    const std::string who = name != nullptr && !name->is_null() ? user_forms::AsText(*name) : "os";
    newMesNotice = who + ": " + shown;
    if (gEvent != nullptr) gEvent->Send(gEventId.E_CHAT_NOTICE_CHANGED);
}

void ChatData::netChatSendResp(const Value& msg) { CallBack(ProtoId::NE_CHAT_SEND_RESP, msg); }

// A reply without a code also counts as refused, since an empty optional differs from 1000.
bool ChatData::IsSendRefused(const Value& reply) { return engine::GetInt(reply, "code") != 1000; }

// An id without a callback is passed over silently. The function runs in place inside the map, so
// a callback must not replace or clear its own entry while it runs.
void ChatData::CallBack(int id, const Value& arg) const {
    auto it = tCallBackFunc.find(id);
    if (it != tCallBackFunc.end() && it->second) it->second(arg);
}

void ChatData::clean() {
    // the chat connection stops before the lists go
    if (gEvent != nullptr) gEvent->Send(gEventId.E_CHAT_DATA_CLEAN);
    // The room ids are not cleared here; the next LoginChat overwrites them.
    tCallBackFunc.clear();
    tChatList.clear();
    tPrivateChatList.clear();
    tUnionChatList.clear();
    if (gEvent != nullptr) gEvent->Remove(gEventId.E_CHAT_UPDATE_PUSH, this, &ChatData::NetChatUpdatePush);
}
