#include "native/http_client.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include "native/io_loop.h"

namespace native {

namespace {

constexpr std::size_t kMaxHead = 16 * 1024;

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Host and port of "host", "host:port", "[v6]" or "[v6]:port".
bool SplitAuthority(std::string_view authority, HttpUrl& out) {
    std::string_view rest;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        out.host = std::string(authority.substr(1, close - 1));
        rest = authority.substr(close + 1);
    } else {
        auto colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
    }
    if (out.host.empty()) return false;
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    auto port = ParsePort(rest.substr(1));
    if (!port) return false;
    out.port = *port;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    url.remove_prefix(kScheme.size());
    // no spaces or control characters: the target goes into the request line as it is
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return std::nullopt;
    auto slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    HttpUrl out;
    if (!SplitAuthority(authority, out)) return std::nullopt;
    out.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    return out;
}

HttpRequest::HttpRequest(HttpOptions options, Done done)
    : options_(std::move(options)), done_(std::move(done)), resolver_(IoContext()), socket_(IoContext()),
      timer_(IoContext()) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string_view url, HttpOptions options, Done done) {
    auto request = std::make_shared<HttpRequest>(std::move(options), std::move(done));
    request->Start(url);
    return request;
}

void HttpRequest::Start(std::string_view url) {
    auto parsed = ParseHttpUrl(url);
    if (!parsed) return Fail(HttpError::BadUrl, fmt::format("'{}' is not an http address", url));
    url_ = std::move(*parsed);
    std::string host = url_.host.find(':') == std::string::npos ? url_.host : "[" + url_.host + "]";
    request_ = fmt::format("GET {} HTTP/1.1\r\nHost: {}:{}\r\nAccept: */*\r\nConnection: close\r\n\r\n", url_.target,
                           host, url_.port);
    Arm();
    asio::error_code ec;
    auto address = asio::ip::make_address(url_.host, ec);
    if (!ec) {
        std::vector<asio::ip::tcp::endpoint> direct{{address, url_.port}};
        asio::async_connect(socket_, direct, [self = shared_from_this()](const asio::error_code& e, const auto&) {
            if (self->finished_) return;
            if (e) return self->Fail(HttpError::Unreachable, e.message());
            self->Send();
        });
        return;
    }
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            [self = shared_from_this()](const asio::error_code& e, const auto& results) {
                                if (self->finished_) return;
                                if (e) return self->Fail(HttpError::Unreachable, "cannot resolve: " + e.message());
                                self->Connect(results);
                            });
}

void HttpRequest::Connect(const asio::ip::tcp::resolver::results_type& endpoints) {
    Arm();
    asio::async_connect(socket_, endpoints, [self = shared_from_this()](const asio::error_code& e, const auto&) {
        if (self->finished_) return;
        if (e) return self->Fail(HttpError::Unreachable, e.message());
        self->Send();
    });
}

void HttpRequest::Send() {
    Arm();
    asio::async_write(socket_, asio::buffer(request_), [self = shared_from_this()](const asio::error_code& e, std::size_t) {
        if (self->finished_) return;
        if (e) return self->Fail(HttpError::Unreachable, "send failed: " + e.message());
        self->Read();
    });
}

void HttpRequest::Read() {
    Arm();
    socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](const asio::error_code& e, std::size_t n) {
        if (self->finished_) return;
        self->raw_.append(self->buffer_, n);
        if (self->Absorb()) return;
        if (e == asio::error::eof) {
            if (!self->headParsed_) return self->Fail(HttpError::BadReply, "connection closed before the reply head");
            if (self->length_) {
                return self->Fail(HttpError::BadReply, fmt::format("connection closed after {} of {} bytes",
                                                                   self->raw_.size(), *self->length_));
            }
            self->result_.body = std::move(self->raw_);
            return self->Finish();
        }
        if (e) return self->Fail(HttpError::BadReply, "receive failed: " + e.message());
        self->Read();
    });
}

bool HttpRequest::Absorb() {
    if (!headParsed_) {
        auto end = raw_.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (raw_.size() <= kMaxHead) return false;
            Fail(HttpError::BadReply, "reply head too long");
            return true;
        }
        if (!ParseHead(end)) return true;
    }
    if (raw_.size() > options_.maxBody) {
        Fail(HttpError::TooLarge, fmt::format("reply body above {} bytes", options_.maxBody));
        return true;
    }
    if (options_.onProgress) options_.onProgress(std::min(raw_.size(), length_.value_or(raw_.size())), length_);
    if (finished_) return true;  // the progress handler may have cancelled
    if (length_ && raw_.size() >= *length_) {
        raw_.resize(*length_);
        result_.body = std::move(raw_);
        Finish();
        return true;
    }
    return false;
}

bool HttpRequest::ParseHead(std::size_t headEnd) {
    std::string_view head(raw_.data(), headEnd);
    std::string_view statusLine = head.substr(0, head.find("\r\n"));
    int status = 0;
    if (statusLine.substr(0, 7) != "HTTP/1." || statusLine.size() < 12 || statusLine[8] != ' ' ||
        (statusLine.size() > 12 && statusLine[12] != ' ') ||
        std::from_chars(statusLine.data() + 9, statusLine.data() + 12, status).ec != std::errc()) {
        Fail(HttpError::BadReply, "not an HTTP reply");
        return false;
    }
    result_.status = status;
    std::size_t pos = statusLine.size() + 2;
    while (pos < head.size()) {
        std::size_t eol = std::min(head.find("\r\n", pos), head.size());
        std::string_view line = head.substr(pos, eol - pos);
        pos = eol + 2;
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (EqualsNoCase(name, "Transfer-Encoding") && !EqualsNoCase(value, "identity")) {
            Fail(HttpError::BadReply, "chunked replies are not supported");
            return false;
        }
        if (!EqualsNoCase(name, "Content-Length")) continue;
        std::size_t length = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (ec != std::errc() || p != value.data() + value.size()) {
            Fail(HttpError::BadReply, "bad Content-Length");
            return false;
        }
        if (length > options_.maxBody) {
            Fail(HttpError::TooLarge, fmt::format("reply of {} bytes is above {}", length, options_.maxBody));
            return false;
        }
        length_ = length;
    }
    raw_.erase(0, headEnd + 4);
    headParsed_ = true;
    return true;
}

void HttpRequest::Arm() {
    timer_.expires_after(options_.idleTimeout);
    timer_.async_wait([self = shared_from_this()](const asio::error_code& e) {
        if (e || self->finished_) return;
        self->Fail(HttpError::TimedOut, fmt::format("no progress within {} ms", self->options_.idleTimeout.count()));
    });
}

void HttpRequest::Fail(HttpError error, std::string detail) {
    if (finished_) return;
    result_.error = error;
    result_.detail = std::move(detail);
    Finish();
}

void HttpRequest::Finish() {
    finished_ = true;
    asio::error_code ignored;
    timer_.cancel();
    resolver_.cancel();
    socket_.close(ignored);
    // always from a later poll, so no caller is ever called back from inside its own call
    asio::post(IoContext(), [self = shared_from_this()] {
        auto done = std::move(self->done_);
        self->done_ = nullptr;
        if (done) done(std::move(self->result_));
    });
}

void HttpRequest::Cancel() {
    done_ = nullptr;
    if (finished_) return;
    finished_ = true;
    asio::error_code ignored;
    timer_.cancel();
    resolver_.cancel();
    socket_.close(ignored);
}

}  // namespace native
