/*
 * Serves a small HTTP endpoint over asio as a chain of handlers. Accept takes a connection and
 * starts its Read, which gathers bytes until the blank line that ends the head; Answer then writes
 * one response and closes the socket. The handlers of Accept and Read share ownership of the
 * State, so it can outlive the UpdateService, and its `closed` flag tells late ones to stop.
 */
#include "testserver/lib/update_service.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/value.h"

namespace testserver {

using asio::ip::tcp;

namespace {

constexpr std::size_t kMaxRequestHead = 8 * 1024;

// The number must fill the whole text: "12a" fails because parsing stops before the end, and a
// value too large for 64 bits fails through `ec`.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "<version>/<os>/<channel>": the version, when all three are whole numbers.
std::optional<std::int64_t> AskedVersion(std::string_view rest) {
    std::array<std::string_view, 3> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t slash = rest.find('/');
        const bool last = i + 1 == parts.size();
        // The first two parts must be followed by a slash and the third must not: "12/1" fails at
        // the second part, "12/1/3/4" at the third.
        if (last != (slash == std::string_view::npos)) return std::nullopt;
        parts[i] = rest.substr(0, slash);
        if (!WholeNumber(parts[i])) return std::nullopt;
        rest = last ? std::string_view() : rest.substr(slash + 1);
    }
    return WholeNumber(parts[0]);
}

}  // namespace

UpdateAnswer AnswerUpdateRequest(const std::string& basePath, const std::string& target) {
    // The added slash keeps a base of "/update" from matching "/updates/12/1/3".
    const std::string prefix = basePath + "/";
    if (target.rfind(prefix, 0) != 0) return {404, "not found"};
    const std::optional<std::int64_t> version = AskedVersion(std::string_view(target).substr(prefix.size()));
    if (!version) return {404, "not found"};
    const engine::Value manifest = {{"version", *version}, {"files", engine::Value::array()}};
    return {200, manifest.dump()};
}

struct UpdateService::State : std::enable_shared_from_this<UpdateService::State> {
    // Opening the acceptor binds and listens at once, and throws when the port cannot be bound.
    State(asio::io_context& io, std::string path, std::uint16_t port)
        : basePath(std::move(path)), acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port)) {}

    std::string basePath;
    tcp::acceptor acceptor;
    std::vector<std::string> requests;
    bool closed = false;

    void Accept();
    void Read(std::shared_ptr<tcp::socket> socket, std::shared_ptr<std::string> head);
    void Answer(const std::shared_ptr<tcp::socket>& socket, const std::string& head);
};

void UpdateService::State::Accept() {
    acceptor.async_accept([self = shared_from_this()](const asio::error_code& ec, tcp::socket socket) {
        // Closing the acceptor aborts the pending accept with an error, which ends the chain here.
        if (ec || self->closed) return;
        self->Read(std::make_shared<tcp::socket>(std::move(socket)), std::make_shared<std::string>());
        self->Accept();
    });
}

void UpdateService::State::Read(std::shared_ptr<tcp::socket> socket, std::shared_ptr<std::string> head) {
    // The handler holds the buffer because asio writes into it after this method has returned.
    auto buffer = std::make_shared<std::array<char, 2048>>();
    socket->async_read_some(asio::buffer(*buffer), [self = shared_from_this(), socket, head, buffer](
                                                       const asio::error_code& ec, std::size_t n) {
        if (ec || self->closed) return;
        head->append(buffer->data(), n);
        // The search covers all bytes gathered so far, since the blank line may be split between
        // two reads.
        if (head->find("\r\n\r\n") != std::string::npos) return self->Answer(socket, *head);
        if (head->size() > kMaxRequestHead) return;  // dropped: the socket closes with the last handler
        self->Read(socket, head);
    });
}

void UpdateService::State::Answer(const std::shared_ptr<tcp::socket>& socket, const std::string& head) {
    // "GET <target> HTTP/1.1"
    const std::size_t first = head.find(' ');
    // For "GET /u/12/1/3 HTTP/1.1" the spaces are at 3 and 13, so the target is the 9 characters
    // from 4. A head without two spaces gives an empty target.
    const std::size_t second = first == std::string::npos ? first : head.find(' ', first + 1);
    const std::string method = head.substr(0, first);
    const std::string target = second == std::string::npos ? "" : head.substr(first + 1, second - first - 1);
    // Recorded before the method is checked, so refused requests are listed too.
    requests.push_back(target);
    const UpdateAnswer answer = method == "GET" ? AnswerUpdateRequest(basePath, target) : UpdateAnswer{405, "GET only"};
    engine::LogInfo("testserver update: {} {} -> {}", method, target, answer.status);
    auto text = std::make_shared<std::string>(
        fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                    answer.status, answer.status == 200 ? "OK" : "Error", answer.body.size()) +
        answer.body);
    // Capturing `text` keeps the bytes alive until the write ends.
    asio::async_write(*socket, asio::buffer(*text), [socket, text](const asio::error_code&, std::size_t) {
        asio::error_code ignored;
        socket->shutdown(tcp::socket::shutdown_both, ignored);
        socket->close(ignored);
    });
}

UpdateService::UpdateService(asio::io_context& io, std::string basePath, std::uint16_t port)
    : state_(std::make_shared<State>(io, std::move(basePath), port)) {
    // Started here and not in State's constructor, because shared_from_this needs the shared_ptr
    // to exist already.
    state_->Accept();
}

UpdateService::~UpdateService() {
    // Set before the close, so that a handler already queued with success stops as well.
    state_->closed = true;
    asio::error_code ignored;
    state_->acceptor.close(ignored);
}

// Asks the bound socket, so a requested port 0 reads back as the port the system chose.
std::uint16_t UpdateService::Port() const { return state_->acceptor.local_endpoint().port(); }

std::string UpdateService::Base() const { return fmt::format("http://127.0.0.1:{}{}", Port(), state_->basePath); }

// A live reference: the list grows while the io_context runs.
const std::vector<std::string>& UpdateService::Requests() const { return state_->requests; }

}  // namespace testserver
