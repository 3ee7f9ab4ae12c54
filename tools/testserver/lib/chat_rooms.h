#pragma once
// The chat servers' answers beyond their fixtures. The chat room keeps, per connection, the zone
// id and the rooms of its last room login (1823); a message (1817) is answered 1000 and pushed
// as 1818 {content, room_id, sender} to every connection logged into room_id, its sender's
// included, with the sender's User_Zone_Id stamped from the sending connection's room login (a
// client cannot speak for another player). A connection without a room login is refused.
// On demand: refused messages, a failed address reply of the chat list, every room connection
// dropped, and a message of another player pushed into a room.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/server.h"

namespace testserver {

class ChatRooms {
public:
    // a refused message shows the chat page's own box, whatever the code
    static constexpr std::int64_t kRefusedCode = code::kUnknown;

    // `address`: the chat list's 1822 fixture, its ip and port replaced by the room's.
    ChatRooms(Server& chatList, Server& chatRoom, const engine::Value& address, const engine::Value& roomFixture);

    // Every later message refused with `code` (true), or delivered again (false).
    void RefuseMessages(bool refuse, std::int64_t code = kRefusedCode) {
        refuse_ = refuse;
        refuseCode_ = code;
    }
    // Every later address request answered with result false (true), or with the room (false).
    void FailAddress(bool fail) { failAddress_ = fail; }
    // Closes every room connection from the server's side.
    void DropConnections();
    // Pushes a message of another player into a room: to every connection logged into it.
    void PushMessage(const std::string& roomId, const std::string& content, const engine::Value& sender);
    // The rooms of a connection's last room login (empty without one).
    std::vector<std::string> RoomsOf(int sessionId) const;
    // The connections logged into a room, oldest first.
    std::vector<int> MembersOf(const std::string& roomId) const;

private:
    struct Login {
        engine::Value zoneId;
        std::vector<std::string> rooms;
    };
    void OnRoomLogin(Session& s, const Message& m);
    void OnMessage(Session& s, const Message& m);

    Server& chatList_;
    Server& chatRoom_;
    engine::Value loginReply_;
    engine::Value messageReply_;
    std::map<int, Login> logins_;
    bool refuse_ = false;
    std::int64_t refuseCode_ = kRefusedCode;
    bool failAddress_ = false;
};

}  // namespace testserver
