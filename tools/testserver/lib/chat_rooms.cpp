/*
 * Registers handlers that answer room logins and messages on the chat room server and address
 * requests on the chat list server. A room login stores the connection's zone id and rooms under
 * its session id; a message is checked against that entry, answered, then handed to PushMessage,
 * which walks the open sessions for logins holding the room. The refuse and fail switches are read
 * at each request, so a change takes effect from the next one.
 */
#include "testserver/lib/chat_rooms.h"
#include "testserver/lib/replies.h"

#include <algorithm>

#include "engine/log.h"

namespace testserver {

namespace {

// A room id as text: texts as they stand, whole numbers in decimal.
std::string RoomText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    // The number 7 and the text "7" name the same room; any other kind of value gives an empty
    // text, which OnRoomLogin leaves out.
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return {};
}

}  // namespace

ChatRooms::ChatRooms(Server& chatList, Server& chatRoom, const engine::Value& address, const engine::Value& roomFixture)
    : chatList_(chatList),
      chatRoom_(chatRoom),
      loginReply_(roomFixture.value("1823", Ok())),
      messageReply_(roomFixture.value("1817", Ok())) {
    // The handlers capture this object's address, so it must not move or be destroyed while either
    // server can still call them.
    chatRoom_.On(1823, [this](Session& s, const Message& m) { OnRoomLogin(s, m); });
    chatRoom_.On(1817, [this](Session& s, const Message& m) { OnMessage(s, m); });
    // The chat list names the chat room of this set; a failed reply on demand.
    chatList_.On(1822, [this, address](Session& s, const Message& m) {
        if (failAddress_) {
            chatList_.Reply(s, m, Refusal(code::kBadFormat));
            return;
        }
        // The captured fixture stays untouched: each request fills in its own copy, with the port
        // the room server reports at that moment.
        engine::Value body = address;
        body["data"]["ip"] = "127.0.0.1";
        body["data"]["port"] = chatRoom_.Port();
        chatList_.Reply(s, m, body);
    });
}

void ChatRooms::OnRoomLogin(Session& s, const Message& m) {
    Login login;
    login.zoneId = m.json.is_object() ? m.json.value("User_Zone_Id", engine::Value()) : engine::Value();
    const engine::Value* rooms = m.json.is_object() ? engine::Find(m.json, "rooms") : nullptr;
    if (rooms != nullptr && rooms->is_array()) {
        for (const auto& r : *rooms) {
            if (std::string id = RoomText(r); !id.empty()) login.rooms.push_back(id);
        }
    }
    // A repeated login replaces the entry whole: after rooms 1 and 2, a login naming only 3 leaves
    // just 3.
    logins_[s.Id()] = std::move(login);
    chatRoom_.Reply(s, m, loginReply_);
}

void ChatRooms::OnMessage(Session& s, const Message& m) {
    auto login = logins_.find(s.Id());
    if (refuse_ || login == logins_.end() || !m.json.is_object()) {
        chatRoom_.Reply(s, m, Refusal(refuseCode_));
        return;
    }
    const std::string room = RoomText(m.json.value("room_id", engine::Value()));
    engine::Value sender = m.json.value("sender", engine::Value::object());
    // A text or number here would make the keyed write below throw.
    if (!sender.is_object()) sender = engine::Value::object();
    sender["User_Zone_Id"] = login->second.zoneId;
    chatRoom_.Reply(s, m, messageReply_);
    // The type is checked first because value() with a text default throws on a content of another
    // type; such content is pushed as an empty text.
    PushMessage(room, m.json.value("content", engine::Value("")).is_string() ? m.json.value("content", "") : "", sender);
}

void ChatRooms::PushMessage(const std::string& roomId, const std::string& content, const engine::Value& sender) {
    const engine::Value body{{"content", content}, {"room_id", roomId}, {"sender", sender}};
    for (const auto& session : chatRoom_.OpenSessions()) {
        auto login = logins_.find(session->Id());
        if (login == logins_.end()) continue;
        const auto& rooms = login->second.rooms;
        if (std::find(rooms.begin(), rooms.end(), roomId) != rooms.end()) {
            session->Send(1818, body, chatRoom_.NextPushWaterId());
        }
    }
}

void ChatRooms::DropConnections() {
    for (const auto& session : chatRoom_.OpenSessions()) {
        // With its login erased, a session still listed as open gets no further pushes and counts
        // as no room's member.
        logins_.erase(session->Id());
        session->Close();
    }
}

std::vector<std::string> ChatRooms::RoomsOf(int sessionId) const {
    auto it = logins_.find(sessionId);
    return it == logins_.end() ? std::vector<std::string>() : it->second.rooms;
}

std::vector<int> ChatRooms::MembersOf(const std::string& roomId) const {
    std::vector<int> members;
    for (const auto& session : chatRoom_.OpenSessions()) {
        auto it = logins_.find(session->Id());
        if (it == logins_.end()) continue;
        if (std::find(it->second.rooms.begin(), it->second.rooms.end(), roomId) != it->second.rooms.end()) {
            members.push_back(session->Id());
        }
    }
    return members;
}

}  // namespace testserver
