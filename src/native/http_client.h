#pragma once
// A small HTTP/1.1 client for the update check: one GET per request object, on the shared Asio
// context, so every handler runs on the engine thread when the frame polls. It speaks plain
// HTTP only (no TLS), sends "Connection: close", and takes a body framed by Content-Length or by
// the end of the connection; chunked replies are refused. An idle time-out covers every phase
// (resolve, connect, send, each read), and bodies above a limit are refused, so a silent or
// flooding server cannot hold or exhaust the client.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

namespace native {

struct HttpUrl {
    std::string host;
    std::uint16_t port = 80;
    std::string target;  // path and query, at least "/"
};

// "http://host[:port][/path]"; anything else is nothing.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

enum class HttpError { None, BadUrl, Unreachable, TimedOut, BadReply, TooLarge };

struct HttpResult {
    HttpError error = HttpError::None;
    std::string detail;  // what went wrong, for the log
    int status = 0;
    std::string body;
};

struct HttpOptions {
    std::chrono::milliseconds idleTimeout{5000};
    std::size_t maxBody = 1 << 20;
    // Bytes of body so far, and the announced length when there was one.
    std::function<void(std::size_t received, std::optional<std::size_t> total)> onProgress;
};

// Owned by whoever started it through the shared pointer; the pending handlers hold it too, so
// it lives until its last handler has run.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Done = std::function<void(HttpResult)>;

    // Starts the GET; `done` runs exactly once from a later poll unless Cancel comes first.
    static std::shared_ptr<HttpRequest> Get(std::string_view url, HttpOptions options, Done done);
    // Closes the connection; `done` is not called any more.
    void Cancel();

    HttpRequest(HttpOptions options, Done done);

private:
    void Start(std::string_view url);
    void Connect(const asio::ip::tcp::resolver::results_type& endpoints);
    void Send();
    void Read();
    // Takes in what has arrived; true once the reply is complete or has failed.
    bool Absorb();
    bool ParseHead(std::size_t headEnd);
    void Arm();
    void Fail(HttpError error, std::string detail);
    void Finish();

    HttpOptions options_;
    Done done_;
    HttpUrl url_;
    asio::ip::tcp::resolver resolver_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    std::string request_;
    std::string raw_;  // the head until it is parsed, then the body
    char buffer_[16 * 1024];
    bool headParsed_ = false;
    std::optional<std::size_t> length_;
    HttpResult result_;
    bool finished_ = false;
};

}  // namespace native
