/*
 * Accepts loopback connections, cuts their bytes into frames and answers each by its protocol id.
 * A Session reads and hands whole frames to Server::Dispatch, which records the message, checks
 * the refusals and runs the handler; Server::Reply then sends the body back through the Session's
 * write queue. An answer may wait on the way, either as bytes held in the Session or as a closure
 * in the Server. The callbacks share this state without locks, so the Asio context must run on a
 * single thread. Sessions may outlive their Server and are detached when it goes.
 */
#include "testserver/lib/server.h"

#include <map>
#include <optional>
#include <utility>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "engine/log.h"
#include "native/frame_codec.h"
#include "testserver/lib/handlers_guide.h"
#include "testserver/lib/replies.h"

namespace testserver {

using asio::ip::tcp;

namespace {

// The reply filters of each server (handlers_guide.h): kept beside the server, not in it.
std::map<const Server*, std::vector<ReplyFilter>>& Filters() {
    // The key is the server's address, so the destructor must erase its entry, or a later server
    // at the same address would inherit the filters.
    static std::map<const Server*, std::vector<ReplyFilter>> filters;
    return filters;
}

}  // namespace

void FilterReplies(Server& server, ReplyFilter filter) { Filters()[&server].push_back(std::move(filter)); }

namespace {

std::string Framed(std::uint32_t protoId, const std::string& body, std::uint32_t waterId) {
    // The test server may send what the client would refuse to: build the header by hand.
    std::string out = native::EncodeFrameHeader(static_cast<std::uint32_t>(native::kFrameMinLength + body.size()),
                                                1001, protoId, waterId);
    out += body;
    return out;
}

}  // namespace

Session::Session(Server& server, int id, tcp::socket socket)
    : server_(&server), id_(id), socket_(std::move(socket)) {}

// Reading starts here and not in the constructor because ReadMore calls shared_from_this, which
// needs a shared_ptr to own the session already.
void Session::Start() {
    std::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    ReadMore();
}

// A pending read or write keeps the session alive after its server is gone. The null pointer tells
// OnRead and ProcessInput to stop.
void Session::Detach() {
    server_ = nullptr;
    Close();
}

void Session::Send(std::uint32_t protoId, const engine::Value& body, std::uint32_t waterId) {
    SendText(protoId, body.dump(), waterId);
}

void Session::SendText(std::uint32_t protoId, const std::string& body, std::uint32_t waterId) {
    SendRaw(Framed(protoId, body, waterId));
}

void Session::SendCut(std::uint32_t protoId, const engine::Value& body, std::uint32_t waterId, std::size_t keep) {
    std::string bytes = Framed(protoId, body.dump(), waterId);
    // A keep beyond the frame's length sends the whole frame.
    bytes.resize(std::min(keep, bytes.size()));
    SendRaw(std::move(bytes));
}

void Session::Flood(std::uint32_t protoId, const engine::Value& body, std::uint32_t waterId, int count) {
    const std::string one = Framed(protoId, body.dump(), waterId);
    std::string all;
    all.reserve(one.size() * static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) all += one;
    SendRaw(std::move(all));
}

// All output passes through here, so holding and closing act on every kind of send. Once the
// connection is closed the bytes are dropped silently.
void Session::SendRaw(std::string bytes) {
    if (!open_) return;
    if (held_) {
        *held_ += bytes;
        return;
    }
    writes_.push_back(std::move(bytes));
    WriteNext();
}

void Session::WriteNext() {
    // Only one write runs at a time, since async_write may need several socket writes and two at
    // once could mix their bytes. The completion starts the next one.
    if (writing_ || writes_.empty() || !open_) return;
    writing_ = true;
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(writes_.front()), [self](const std::error_code& ec, std::size_t) {
        self->writing_ = false;
        if (!self->open_) return;
        if (ec) {
            self->Close();
            return;
        }
        self->writes_.erase(self->writes_.begin());
        self->WriteNext();
    });
}

// May be called again at no cost. Writes still queued are given up, and callbacks that complete
// later see open_ false and do nothing more.
void Session::Close() {
    if (!open_) return;
    open_ = false;
    std::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
}

// Starts with an empty buffer, so a second call before EndHeld would discard what was held.
void Session::BeginHeld() { held_.emplace(); }

std::string Session::EndHeld() {
    std::string bytes = held_ ? std::move(*held_) : std::string();
    held_.reset();
    return bytes;
}

void Session::StopReading() { paused_ = true; }

void Session::ResumeReading() {
    paused_ = false;
    // Bytes that came in during the pause may already hold whole frames, so they are handled
    // before more are read.
    if (!open_ || !server_ || !ProcessInput()) return;
    // StopReading does not cancel a read under way. If that one is still pending, its completion
    // carries on the reading.
    if (!reading_) ReadMore();
}

void Session::ReadMore() {
    if (!open_ || paused_ || reading_) return;
    reading_ = true;
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(buf_), [self](const std::error_code& ec, std::size_t n) {
        self->reading_ = false;
        self->OnRead(ec, n);
    });
}

void Session::OnRead(const std::error_code& ec, std::size_t n) {
    if (!open_ || !server_) return;
    if (ec) {
        Close();
        return;
    }
    pendingIn_.append(buf_.data(), n);
    // Bytes that arrive after StopReading wait unread until ResumeReading.
    if (paused_) return;
    if (ProcessInput()) ReadMore();
}

bool Session::ProcessInput() {
    native::FrameDecoder decoder;
    // A new decoder gets all the unhandled bytes each time, and used counts those of the frames
    // dispatched. After one and a half frames the first is dispatched and the half stays in
    // pendingIn_, to be decoded again from its start with the next read.
    decoder.Feed(pendingIn_);
    native::Frame frame;
    std::size_t used = 0;
    for (;;) {
        const auto status = decoder.Next(frame);
        if (status == native::FrameDecoder::Status::Failed) {
            engine::LogWarn("testserver {}: closing connection {}: {}", server_->Name(), id_, decoder.Error());
            Close();
            return false;
        }
        if (status == native::FrameDecoder::Status::NeedMore) break;
        used += native::kFrameHeaderSize + frame.body.size();
        Message m{id_, frame.version, frame.protoId, frame.waterId, frame.body, nullptr};
        if (auto parsed = engine::ParseJson(frame.body)) m.json = std::move(*parsed);
        server_->Dispatch(*this, std::move(m));
        // The handler may have closed the connection or destroyed the server, so both are checked
        // before the next frame is touched.
        if (!open_ || !server_) return false;
    }
    pendingIn_.erase(0, used);
    return true;
}

Server::Server(asio::io_context& io, std::string name, std::uint16_t port)
    : io_(io), name_(std::move(name)), acceptor_(io) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    acceptor_.open(endpoint.protocol());
    // The option has to be set before bind to have effect; it lets a restarted program take a port
    // whose old connections are still winding down. These calls throw on failure, so a port in use
    // surfaces as an exception from the constructor.
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    // Read back after bind, because for port 0 the system has only now chosen the number.
    port_ = acceptor_.local_endpoint().port();
    Accept();
}

Server::~Server() {
    Filters().erase(this);
    *alive_ = false;
    std::error_code ignored;
    // Closing the acceptor does not run its callback at once: that comes later from the context,
    // when this object is gone. The callback therefore looks at alive_ through a weak pointer
    // before it touches any member.
    acceptor_.close(ignored);
    for (auto& s : sessions_) s->Detach();
}

void Server::Accept() {
    std::weak_ptr<bool> alive = alive_;
    acceptor_.async_accept([this, alive](const std::error_code& ec, tcp::socket socket) {
        if (alive.expired() || !*alive.lock() || ec) return;
        auto session = std::make_shared<Session>(*this, nextSession_++, std::move(socket));
        sessions_.push_back(session);
        session->Start();
        Accept();
    });
}

void Server::On(std::uint32_t protoId, Handler handler) {
    handlers_[protoId] = std::move(handler);
    // A new binding drops the fixed mark, which is why OnReply sets its mark only after calling
    // On.
    fixed_.erase(protoId);
}

void Server::OnReply(std::uint32_t protoId, engine::Value body) {
    On(protoId, [this, body = std::move(body)](Session& s, const Message& m) { Reply(s, m, body); });
    fixed_.insert(protoId);
}

void Server::Remove(std::uint32_t protoId) {
    handlers_.erase(protoId);
    fixed_.erase(protoId);
}

void Server::Dispatch(Session& session, Message message) {
    // Recorded before anything else, so Received() also shows requests that are refused or have no
    // handler.
    received_.push_back(message);
    std::optional<std::int64_t> refusal;
    // A one-time refusal goes before a standing one and is used up by this request; the standing
    // one then applies again from the next.
    if (auto once = refuseNext_.find(message.protoId); once != refuseNext_.end()) {
        refusal = once->second;
        refuseNext_.erase(once);
    } else if (auto always = refuseAlways_.find(message.protoId); always != refuseAlways_.end()) {
        refusal = always->second;
    }
    // A refusal skips both the handler and the hook after it, but still passes through the filters
    // and the delay in Reply.
    if (refusal) {
        Reply(session, received_.back(), Refusal(*refusal));
        return;
    }
    auto it = handlers_.find(message.protoId);
    if (it == handlers_.end()) {
        engine::LogInfo("testserver {}: no handler for protocol {}", name_, message.protoId);
        return;
    }
    auto handler = it->second;  // a handler may rebind its own id
    const std::chrono::milliseconds delay = hold_ ? std::chrono::milliseconds(0) : DelayOf(message.protoId);
    // The connection is already holding for an outer request, and BeginHeld would empty that
    // buffer. The handler runs straight into it, and the outer request sends everything.
    if (session.Holding()) {
        handler(session, received_.back());
        if (afterRequest_) afterRequest_();
        return;
    }
    if (delay.count() <= 0 && !afterRequest_) {
        handler(session, received_.back());
        return;
    }
    // the pushes of a delayed request wait with its reply, in the order the handler sent them;
    // what is kept after each request is kept before any of its answer goes out
    auto keep = session.shared_from_this();
    session.BeginHeld();
    handler(session, received_.back());
    if (afterRequest_) afterRequest_();
    std::string answer = keep->EndHeld();
    if (delay.count() <= 0) {
        if (!answer.empty()) keep->SendRaw(std::move(answer));
        return;
    }
    SendLater(*keep, std::move(answer), delay);
}

// A delay set for the id wins over the common one, even when it is shorter.
std::chrono::milliseconds Server::DelayOf(std::uint32_t protoId) const {
    const auto own = delays_.find(protoId);
    return own != delays_.end() ? own->second : delay_;
}

void Server::SendLater(Session& session, std::string bytes, std::chrono::milliseconds delay) {
    if (bytes.empty()) return;
    auto target = session.shared_from_this();
    // The callback holds the timer, which would otherwise be destroyed and cancelled on return.
    // Each answer has its own timer, so one delayed 100 ms overtakes an earlier one delayed 300
    // ms.
    auto timer = std::make_shared<asio::steady_timer>(io_, delay);
    timer->async_wait([timer, target, bytes = std::move(bytes)](const std::error_code& ec) {
        if (!ec) target->SendRaw(bytes);
    });
}

void Server::SetReplyDelay(std::uint32_t protoId, std::chrono::milliseconds delay) {
    if (delay.count() > 0) {
        delays_[protoId] = delay;
    } else {
        delays_.erase(protoId);
    }
}

void Server::RefuseAlways(std::uint32_t protoId, std::int64_t code) {
    if (code != 0) {
        refuseAlways_[protoId] = code;
    } else {
        refuseAlways_.erase(protoId);
    }
}

void Server::Reply(Session& session, const Message& request, engine::Value body) {
    // Filters run in the order they were added and before the reply is held or delayed, so they
    // see the state as it is when the handler answers.
    if (const auto f = Filters().find(this); f != Filters().end()) {
        for (const auto& filter : f->second) filter(session, request, body);
    }
    // a delayed request's handler runs with the connection holding: its reply waits with its pushes
    if (session.Holding()) {
        session.Send(request.protoId, body, request.waterId);
        return;
    }
    auto target = session.shared_from_this();
    // The ids are copied and the session is shared because the closure may run long after the
    // request and its handler are gone.
    auto send = [target, protoId = request.protoId, waterId = request.waterId, body = std::move(body)]() {
        target->Send(protoId, body, waterId);
    };
    if (hold_) {
        held_.push_back(std::move(send));
        return;
    }
    // Reached with a delay by refusals and by replies sent outside a handler's run; handlers of
    // delayed requests took the holding branch above.
    const std::chrono::milliseconds delay = DelayOf(request.protoId);
    if (delay.count() <= 0) {
        send();
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(io_, delay);
    timer->async_wait([timer, send](const std::error_code& ec) {
        if (!ec) send();
    });
}

void Server::ReleaseHeld() {
    // The list is moved out before sending, so the loop never runs over one that is being added
    // to. Holding itself stays on until HoldReplies(false).
    auto held = std::move(held_);
    held_.clear();
    for (auto& send : held) send();
}

void Server::Push(std::uint32_t protoId, const engine::Value& body) {
    // Each connection gets its own number: the counter starts at 1000, so the first push to two
    // connections carries 1001 and 1002.
    for (auto& s : OpenSessions()) s->Send(protoId, body, NextPushWaterId());
}

std::vector<Message> Server::ReceivedWith(std::uint32_t protoId) const {
    std::vector<Message> out;
    for (const auto& m : received_)
        if (m.protoId == protoId) out.push_back(m);
    return out;
}

// Closed sessions stay in the list, so the one returned may no longer be open, and AcceptedCount()
// counts them too.
std::shared_ptr<Session> Server::LastSession() const { return sessions_.empty() ? nullptr : sessions_.back(); }

std::vector<std::shared_ptr<Session>> Server::OpenSessions() const {
    std::vector<std::shared_ptr<Session>> out;
    for (const auto& s : sessions_)
        if (s->IsOpen()) out.push_back(s);
    return out;
}

void Server::CloseAll() {
    for (auto& s : sessions_) s->Close();
}

}  // namespace testserver
