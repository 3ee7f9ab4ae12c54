#pragma once
// `chatData`: the client's memory of the chat. The room ids the player is logged into, the world
// (newest 20), private and guild message lists, the unread private and guild marks behind the
// chat red points and the home ticker's waiting line. Every chat push is filed here; the chat
// page adds the player's own messages when a send is confirmed. One object for the run (module
// registry); `clean` at logout empties lists and callbacks, the marks and the ticker line stay.
// It calls no screen: a new ticker line is announced as E_CHAT_NOTICE_CHANGED, the coming clean
// as E_CHAT_DATA_CLEAN, and pushes and send replies go to the callbacks the chat page set.
//
// A message record: sendInfo, senderName, heroId (card id of the portrait), userId (the sender's
// zone id), vip, sendTime (local "%c" time when filed) and chatType (1 world, 2 private, 3 guild).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

class ChatData {
public:
    using Callback = std::function<void(const engine::Value&)>;

    // Made once a run; the client lists' clean-up empties it from then on.
    ChatData();
    ~ChatData();

    void Init();
    void LoginChat();
    engine::Value GetRoomList() const;
    void RegNetEvent();
    void RemoveNetEvent();
    void NetChatUpdatePush(const engine::Value& msg);
    void InsertMessage(engine::Value record);
    void InsertPrivateMessage(engine::Value record) { tPrivateChatList.push_back(std::move(record)); }
    void InsertUnionMessage(engine::Value record) { tUnionChatList.push_back(std::move(record)); }
    void DeleteMessage(int index);
    void JuigeOver();
    std::size_t GetListCount() const { return tChatList.size(); }
    // Every send reply, refused or not, goes to the page's callback: the page says a refusal.
    void netChatSendResp(const engine::Value& msg);
    static bool IsSendRefused(const engine::Value& reply);
    void RegNetCallback(int id, Callback fn) { tCallBackFunc[id] = std::move(fn); }
    void clean();
    void cleanUnionData() { tUnionChatList.clear(); }
    void SetMsgState(bool flag) { bIsNewMsg = flag; }
    bool GetMsgState() const { return bIsNewMsg; }
    void SetUnionMsgState(bool flag) { bIsNewUnionMsg = flag; }
    bool GetUnionMsgState() const { return bIsNewUnionMsg; }
    void InsertNewMsg(const engine::Value& record);
    std::optional<std::string> GetNewMsg() const { return newMesNotice; }
    void DeleteNewMsg() { newMesNotice.reset(); }

    // The world room id (prefix 1001) of this login, or nothing before LoginChat.
    std::optional<std::string> WorldRoomId() const;
    // Local date and time in the platform's full form.
    static std::string NowText();

    std::map<int, std::string> tRoomList;
    std::vector<engine::Value> tChatList;
    std::vector<engine::Value> tPrivateChatList;
    std::vector<engine::Value> tUnionChatList;
    bool bIsNewMsg = false;
    bool bIsNewUnionMsg = false;
    std::optional<std::string> newMesNotice;
    std::map<int, Callback> tCallBackFunc;

private:
    void CallBack(int id, const engine::Value& arg) const;
};

ChatData& chatData();
