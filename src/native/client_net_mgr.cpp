/*
 * Runs framed TCP connections for the client, each known by a number, on one Asio loop. A
 * connection resolves and connects under one timer, then reads continuously, decodes frames and
 * posts each as a message, while outgoing frames are written one at a time. Callbacks are posted
 * to the loop, so the client is not called back from inside its own call. Every ending shuts the
 * socket first and then posts one last notification, which removes the connection from the map.
 * Nothing here locks, so the public calls and the loop must share one thread.
 */
#include "native/client_net_mgr.h"

#include <array>
#include <chrono>
#include <deque>
#include <iterator>
#include <utility>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "engine/guard.h"
#include "engine/log.h"
#include "native/frame_codec.h"
#include "native/io_loop.h"

namespace native {

using asio::ip::tcp;

// One connection. Owned by the module's map while it lives; handlers in flight hold it too, so
// a completion that arrives after the close finds a valid object that says it is closed.
struct ClientNetMgr::Connection : std::enable_shared_from_this<Connection> {
    // Moves only forward: Connecting to Open to Closed, or straight from Connecting to Closed.
    // Handlers test it first, because a completion may already be queued when the state changes.
    enum class State { Connecting, Open, Closed };

    Connection(ClientNetMgr& owner, int connId, std::string h, int p)
        : mgr(owner), id(connId), host(std::move(h)), port(p), socket(owner.io_), resolver(owner.io_),
          timer(owner.io_) {}

    void Start(int timeoutMs);
    void OnConnected(const std::error_code& ec);
    void ReadMore();
    void OnRead(const std::error_code& ec, std::size_t n);
    void Queue(std::string bytes);
    void WriteNext();
    void Fail(int notify, const std::string& why);
    void Shut();
    void Post(int notify, Frame frame = {});
    // The last notification of a connection; the module forgets the id once it is delivered.
    void PostLast(int notify);

    ClientNetMgr& mgr;
    int id;
    std::string host;
    int port;
    tcp::socket socket;
    tcp::resolver resolver;
    asio::steady_timer timer;
    State state = State::Connecting;
    // Set by Reset alone; it suppresses even the last notification.
    bool silenced = false;
    // Set by a requested disconnect; it holds back queued messages but not the closing
    // notification.
    bool closedByClient = false;
    NetMsgCallback callback;
    FrameDecoder decoder;
    std::array<char, 64 * 1024> readBuf{};
    std::deque<std::string> writes;
    // True while an async_write is using the front element of writes.
    bool writing = false;
};

void ClientNetMgr::Connection::Start(int timeoutMs) {
    auto self = shared_from_this();
    // One deadline covers resolving and connecting together, so a slow lookup leaves less time for
    // the connect.
    timer.expires_after(std::chrono::milliseconds(timeoutMs));
    timer.async_wait([self, timeoutMs](const std::error_code& ec) {
        // A cancelled wait arrives with an error. The state test catches the other case, a timer
        // that had already expired when the connection opened.
        if (ec || self->state != State::Connecting) return;
        self->Fail(kNotifyConnectFailed, fmt::format("connect timed out after {} ms", timeoutMs));
    });
    resolver.async_resolve(host, std::to_string(port),
                           [self](const std::error_code& ec, const tcp::resolver::results_type& results) {
                               // The timeout or a disconnect may have ended the connection during
                               // the lookup; connecting now would use a closed socket.
                               if (self->state != State::Connecting) return;
                               if (ec) {
                                   self->Fail(kNotifyConnectFailed, "cannot resolve host: " + ec.message());
                                   return;
                               }
                               asio::async_connect(self->socket, results,
                                                   [self](const std::error_code& e, const tcp::endpoint&) {
                                                       self->OnConnected(e);
                                                   });
                           });
}

void ClientNetMgr::Connection::OnConnected(const std::error_code& ec) {
    if (state != State::Connecting) return;
    if (ec) {
        Fail(kNotifyConnectFailed, "connect failed: " + ec.message());
        return;
    }
    timer.cancel();
    state = State::Open;
    std::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    engine::LogInfo("net {}: connected to {}:{}", id, host, port);
    // Posted before the first read starts, so the client hears of the connection ahead of any
    // message on it.
    Post(kNotifyConnected);
    ReadMore();
    WriteNext();
}

void ClientNetMgr::Connection::ReadMore() {
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(readBuf),
                           [self](const std::error_code& ec, std::size_t n) { self->OnRead(ec, n); });
}

void ClientNetMgr::Connection::OnRead(const std::error_code& ec, std::size_t n) {
    if (state != State::Open) return;
    if (ec) {
        if (decoder.HasPartialFrame()) {
            Fail(kNotifyLost, fmt::format("connection ended inside a frame ({} bytes of it received): {}",
                                          decoder.BufferedBytes(), ec.message()));
        } else {
            Fail(kNotifyLost, "connection ended: " + ec.message());
        }
        return;
    }
    decoder.Feed(std::string_view(readBuf.data(), n));
    Frame frame;
    // One read may carry several frames or part of one: two and a half frames post two messages,
    // and the half waits in the decoder for the next read.
    for (;;) {
        const auto status = decoder.Next(frame);
        if (status == FrameDecoder::Status::NeedMore) break;
        if (status == FrameDecoder::Status::Failed) {
            Fail(kNotifyLost, "bad frame: " + decoder.Error());
            return;
        }
        Post(kNotifyMessage, std::move(frame));
        // The frame was moved from, so the decoder gets a fresh one to fill.
        frame = Frame{};
    }
    ReadMore();
}

void ClientNetMgr::Connection::Queue(std::string bytes) {
    writes.push_back(std::move(bytes));
    WriteNext();
}

void ClientNetMgr::Connection::WriteNext() {
    // One write at a time keeps the bytes of two frames from mixing on the stream; the handler
    // below starts the next.
    if (writing || writes.empty() || state != State::Open) return;
    writing = true;
    auto self = shared_from_this();
    // The buffer points into the front string. Adding to the back of a deque leaves that element
    // in place, and it is popped only once the write has finished.
    asio::async_write(socket, asio::buffer(writes.front()), [self](const std::error_code& ec, std::size_t) {
        self->writing = false;
        if (self->state != State::Open) {
            self->writes.clear();
            return;
        }
        if (ec) {
            self->Fail(kNotifyLost, "write failed: " + ec.message());
            return;
        }
        self->writes.pop_front();
        self->WriteNext();
    });
}

void ClientNetMgr::Connection::Fail(int notify, const std::string& why) {
    engine::LogWarn("net {}: {}:{} {}", id, host, port, why);
    // Shutting first marks the connection closed, so handlers still to come return early and no
    // second ending is reported. Messages posted before this still go out ahead of the last
    // notification.
    Shut();
    PostLast(notify);
}

void ClientNetMgr::Connection::Shut() {
    state = State::Closed;
    std::error_code ignored;
    timer.cancel();
    resolver.cancel();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    // Closing cancels the pending operations; their handlers still run, with an error, and find
    // the state closed.
    socket.close(ignored);
    // The buffer of a write in flight stays valid until its handler has run, as Asio asks.
    writes.erase(writing ? std::next(writes.begin()) : writes.begin(), writes.end());
}

void ClientNetMgr::Connection::Post(int notify, Frame frame) {
    auto self = shared_from_this();
    asio::post(mgr.io_, [self, notify, f = std::move(frame)]() {
        // The callback is looked up at delivery, not at posting. A client can thus connect,
        // receive the id and then set its callback without missing the first notification,
        // provided it does so before the loop runs again.
        if (self->silenced || !self->callback) return;
        // A message still queued when the client closed the connection is not delivered.
        if (notify == kNotifyMessage && self->closedByClient) return;
        engine::Guarded(fmt::format("network notify {} of connection {}", notify, self->id), [&] {
            self->callback(self->id, notify, f.version, static_cast<int>(f.protoId), static_cast<int>(f.waterId),
                           f.body);
        });
    });
}

void ClientNetMgr::Connection::PostLast(int notify) {
    auto self = shared_from_this();
    asio::post(mgr.io_, [self, notify]() {
        // Tested before mgr is touched: the manager's destructor calls Reset, so a silenced
        // connection may outlive its manager.
        if (self->silenced) return;
        // Forgotten before the call: the client may reuse nothing of this id from inside it.
        self->mgr.Forget(self->id, self.get());
        if (!self->callback) return;
        engine::Guarded(fmt::format("network notify {} of connection {}", notify, self->id),
                        [&] { self->callback(self->id, notify, 0, 0, 0, std::string()); });
    });
}

ClientNetMgr::ClientNetMgr(asio::io_context& io) : io_(io) {}

ClientNetMgr::~ClientNetMgr() { Reset(); }

int ClientNetMgr::CNM_ConnectToSrv(const std::string& host, int port, int timeoutMs) {
    // Ids are not reused, so a late call with an old id cannot reach a newer connection.
    const int id = nextId_++;
    auto conn = std::make_shared<Connection>(*this, id, host, port);
    connections_[id] = conn;
    // The connection is already in the map, so a bad port is reported like any other failed
    // connect: the caller gets an id and the notification follows through the loop.
    if (port <= 0 || port > 65535) {
        conn->Fail(kNotifyConnectFailed, fmt::format("bad port {}", port));
        return id;
    }
    // A zero or negative timeout becomes one millisecond.
    conn->Start(timeoutMs > 0 ? timeoutMs : 1);
    return id;
}

int ClientNetMgr::CNM_SetMsgCbFun(int connId, NetMsgCallback callback) {
    // Ids that were never handed out are refused, as is an empty callback.
    if (!callback || connId <= 0 || connId >= nextId_) return 0;
    // An id that has already ended keeps no state; accepting its callback changes nothing.
    if (auto it = connections_.find(connId); it != connections_.end()) it->second->callback = std::move(callback);
    return 1;
}

int ClientNetMgr::CNM_SendData(int connId, int version, int protoId, int waterId, const std::string& json) {
    auto it = connections_.find(connId);
    // A connection that is still connecting counts as not open; the message is not kept for later.
    if (it == connections_.end() || it->second->state != Connection::State::Open) return kSendNotOpen;
    Frame frame{static_cast<std::uint16_t>(version), static_cast<std::uint32_t>(protoId),
                static_cast<std::uint32_t>(waterId), json};
    auto bytes = EncodeFrame(frame);
    if (!bytes) {
        engine::LogError("net {}: message {} not sent, body of {} bytes is too large", connId, protoId, json.size());
        return kSendRefused;
    }
    it->second->Queue(std::move(*bytes));
    return 0;
}

void ClientNetMgr::CNM_Disconnect(int connId) {
    auto it = connections_.find(connId);
    // A closed connection stays in the map until its last notification is delivered; a second
    // disconnect in that gap must not post another.
    if (it == connections_.end() || it->second->state == Connection::State::Closed) {
        engine::LogDebug("net: disconnect of connection {} that is not open", connId);
        return;
    }
    engine::LogInfo("net {}: closing on request", connId);
    it->second->closedByClient = true;
    it->second->Shut();
    it->second->PostLast(kNotifyClosed);
}

bool ClientNetMgr::IsOpen(int connId) const {
    auto it = connections_.find(connId);
    return it != connections_.end() && it->second->state == Connection::State::Open;
}

void ClientNetMgr::Reset() {
    for (auto& [id, conn] : connections_) {
        // Silenced before shutting, so nothing already posted reaches the client. Handlers in
        // flight keep their connection alive after the map is cleared.
        conn->silenced = true;
        conn->Shut();
    }
    connections_.clear();
}

void ClientNetMgr::Forget(int connId, const Connection* conn) {
    // The pointer is compared as well as the id, so a connection can remove only its own entry.
    auto it = connections_.find(connId);
    if (it != connections_.end() && it->second.get() == conn) connections_.erase(it);
}

ClientNetMgr& NetMgr() {
    static ClientNetMgr mgr(IoContext());
    return mgr;
}

}  // namespace native
