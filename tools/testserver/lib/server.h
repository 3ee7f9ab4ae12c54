#pragma once
// One scripted loopback endpoint of the test servers. It accepts any number of connections,
// speaks the client's framing, and answers each message by the handler registered for its
// protocol id. Tests reach every connection to push, close, stop reading, cut frames, send
// garbage or flood; everything runs on the Asio context given at construction.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/value.h"

namespace testserver {

// One message as the server received it. `json` is null when the body was not valid JSON.
struct Message {
    int sessionId = 0;
    std::uint16_t version = 0;
    std::uint32_t protoId = 0;
    std::uint32_t waterId = 0;
    std::string body;
    engine::Value json;
};

class Server;

// One accepted connection.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Server& server, int id, asio::ip::tcp::socket socket);

    int Id() const { return id_; }
    bool IsOpen() const { return open_; }

    void Send(std::uint32_t protoId, const engine::Value& body, std::uint32_t waterId);
    void SendText(std::uint32_t protoId, const std::string& body, std::uint32_t waterId);
    // Bytes as given, framed or not.
    void SendRaw(std::string bytes);
    // Only the first `keep` bytes of the framed message (a frame cut short).
    void SendCut(std::uint32_t protoId, const engine::Value& body, std::uint32_t waterId, std::size_t keep);
    // `count` copies of one message in a single write.
    void Flood(std::uint32_t protoId, const engine::Value& body, std::uint32_t waterId, int count);
    void Close();
    void StopReading();
    void ResumeReading();

    void Start();
    // The server is going away: no handler of this connection may reach it any more.
    void Detach();
    // Everything sent from BeginHeld on is kept back; EndHeld hands it over, in order, to be sent
    // later (a held request's pushes go out with its reply).
    void BeginHeld();
    std::string EndHeld();
    bool Holding() const { return held_.has_value(); }

private:
    void ReadMore();
    void OnRead(const std::error_code& ec, std::size_t n);
    // Dispatches every whole frame received; false when the connection ended meanwhile.
    bool ProcessInput();
    void WriteNext();

    Server* server_;
    int id_;
    asio::ip::tcp::socket socket_;
    bool open_ = true;
    bool reading_ = false;
    bool paused_ = false;
    bool writing_ = false;
    std::vector<std::string> writes_;
    std::optional<std::string> held_;
    std::string pendingIn_;
    std::array<char, 64 * 1024> buf_{};
};

// Answers one received message; `Reply` of the server sends a body back honouring the delay.
using Handler = std::function<void(Session& session, const Message& message)>;

class Server {
public:
    // Port 0 takes an ephemeral port (tests); the program passes the configured ones.
    Server(asio::io_context& io, std::string name, std::uint16_t port = 0);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& Name() const { return name_; }
    std::uint16_t Port() const { return port_; }

    // Binds a handler to a protocol id, replacing an earlier one.
    void On(std::uint32_t protoId, Handler handler);
    // Binds a fixed reply body to a protocol id: the reply echoes the request's water id.
    void OnReply(std::uint32_t protoId, engine::Value body);
    void Remove(std::uint32_t protoId);
    // Marks the handler bound to the id as one that answers a fixed body of the fixtures whatever
    // the player did (OnReply marks its own); the next binding of the id drops the mark.
    void MarkFixedReply(std::uint32_t protoId) { fixed_.insert(protoId); }
    // Whether the id is answered by a fixed fixture body.
    bool AnswersFixed(std::uint32_t protoId) const { return fixed_.contains(protoId); }
    bool Handles(std::uint32_t protoId) const { return handlers_.contains(protoId); }

    // Sends `body` as the answer to `request`, after the reply delay if one is set.
    void Reply(Session& session, const Message& request, engine::Value body);
    // A delayed request's answer waits whole: what its handler sends to the connection (the
    // pushes before and after the reply) goes out with the reply once the delay has passed.
    void SetReplyDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    // The replies to one protocol id wait this long (in place of the common delay); 0 lifts it.
    void SetReplyDelay(std::uint32_t protoId, std::chrono::milliseconds delay);
    // Refusals on demand, checked before the handler: the next request of the id (once), or every
    // request of it until lifted with code 0, is answered with result false and the code, and
    // changes nothing.
    void RefuseNext(std::uint32_t protoId, std::int64_t code) { refuseNext_[protoId] = code; }
    void RefuseAlways(std::uint32_t protoId, std::int64_t code);
    // Runs after the handler of every request that was not refused, before anything the handler
    // sent to the connection goes out (the program saves the accounts' state there).
    void AfterEachRequest(std::function<void()> hook) { afterRequest_ = std::move(hook); }
    // Held replies wait until ReleaseHeld(): lets a test act while a request is unanswered.
    void HoldReplies(bool hold) { hold_ = hold; }
    void ReleaseHeld();

    // A push to every open connection; the water id counts on from the server's own counter.
    void Push(std::uint32_t protoId, const engine::Value& body);
    std::uint32_t NextPushWaterId() { return ++pushWater_; }

    const std::vector<Message>& Received() const { return received_; }
    // The messages received under one protocol id, oldest first.
    std::vector<Message> ReceivedWith(std::uint32_t protoId) const;
    void ClearReceived() { received_.clear(); }
    std::size_t AcceptedCount() const { return sessions_.size(); }
    // The connection accepted last; null before the first.
    std::shared_ptr<Session> LastSession() const;
    std::vector<std::shared_ptr<Session>> OpenSessions() const;
    void CloseAll();

private:
    friend class Session;
    void Accept();
    void Dispatch(Session& session, Message message);
    std::chrono::milliseconds DelayOf(std::uint32_t protoId) const;
    // Sends the bytes to the connection once the delay has passed.
    void SendLater(Session& session, std::string bytes, std::chrono::milliseconds delay);

    asio::io_context& io_;
    std::string name_;
    asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
    std::map<std::uint32_t, Handler> handlers_;
    std::set<std::uint32_t> fixed_;
    std::vector<std::shared_ptr<Session>> sessions_;
    std::vector<Message> received_;
    std::vector<std::function<void()>> held_;
    std::chrono::milliseconds delay_{0};
    std::map<std::uint32_t, std::chrono::milliseconds> delays_;
    std::map<std::uint32_t, std::int64_t> refuseNext_;
    std::map<std::uint32_t, std::int64_t> refuseAlways_;
    std::function<void()> afterRequest_;
    bool hold_ = false;
    std::uint32_t pushWater_ = 1000;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int nextSession_ = 1;
};

}  // namespace testserver
