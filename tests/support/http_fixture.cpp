/*
 * Accepts loopback connections, reads each request up to the end of its headers, matches the
 * decoded target against the routes and answers as the route's mode says. The work is a chain of
 * asynchronous handlers on the shared io context, so nothing moves unless something runs that
 * context, as PollUntil does. Accept and read handlers hold the state by shared pointer, so it can
 * outlive the fixture until the last of them has run, and the closed flag tells such late handlers
 * to stop.
 */
#include "support/http_fixture.h"

#include <array>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include "native/io_loop.h"

namespace test_support {

using asio::ip::tcp;

struct HttpFixture::State : std::enable_shared_from_this<HttpFixture::State> {
    State() : acceptor(native::IoContext(), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {}

    tcp::acceptor acceptor;
    std::map<std::string, Reply, std::less<>> routes;
    std::vector<std::string> requests;
    std::vector<std::shared_ptr<tcp::socket>> held;  // silent connections stay open until the end
    bool closed = false;

    void Accept();
    void ReadRequest(std::shared_ptr<tcp::socket> socket, std::shared_ptr<std::string> data);
    void Answer(const std::shared_ptr<tcp::socket>& socket, const std::string& target);
};

void HttpFixture::State::Accept() {
    acceptor.async_accept([self = shared_from_this()](const asio::error_code& ec, tcp::socket socket) {
        if (ec || self->closed) return;
        self->ReadRequest(std::make_shared<tcp::socket>(std::move(socket)), std::make_shared<std::string>());
        self->Accept();
    });
}

void HttpFixture::State::ReadRequest(std::shared_ptr<tcp::socket> socket, std::shared_ptr<std::string> data) {
    auto buffer = std::make_shared<std::array<char, 4096>>();
    socket->async_read_some(asio::buffer(*buffer), [self = shared_from_this(), socket, data, buffer](
                                                       const asio::error_code& ec, std::size_t n) {
        if (ec || self->closed) return;
        data->append(buffer->data(), n);
        auto end = data->find("\r\n\r\n");
        // The headers can arrive in pieces, so the same string is carried into the next read until
        // the blank line turns up.
        if (end == std::string::npos) return self->ReadRequest(socket, data);
        // "GET <target> HTTP/1.1"
        auto first = data->find(' ');
        auto second = data->find(' ', first + 1);
        // For "GET /a%20b HTTP/1.1" the spaces are at 3 and 10, so the 6 characters from 4 on are
        // taken: /a%20b.
        self->Answer(socket, data->substr(first + 1, second - first - 1));
    });
}

namespace {

// Routes are registered with plain paths; requests arrive percent-encoded.
std::string Decode(const std::string& target) {
    std::string out;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // In /a%20b the 20 is read as hex, giving 32, a space, and the loop goes on at the b. A %
        // with fewer than two characters after it is copied as it stands.
        if (target[i] == '%' && i + 2 < target.size()) {
            out += static_cast<char>(std::stoi(target.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += target[i];
        }
    }
    return out;
}

}  // namespace

void HttpFixture::State::Answer(const std::shared_ptr<tcp::socket>& socket, const std::string& target) {
    requests.push_back(target);
    auto it = routes.find(Decode(target));
    Reply reply = it != routes.end() ? it->second : Reply{404, "not found", Mode::Answer};
    if (reply.mode == Mode::Silent) {
        // Without this reference the socket would close once the read handler is gone, and the
        // client would see an end instead of silence.
        held.push_back(socket);
        return;
    }
    // A truncated body of 5 bytes is announced as 105, so the client still expects 100 more when
    // the connection closes.
    std::size_t announced = reply.body.size() + (reply.mode == Mode::Truncate ? 100 : 0);
    auto text = std::make_shared<std::string>(
        reply.mode == Mode::Raw
            ? reply.body
            : fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", reply.status,
                          announced) + reply.body);
    // The write buffer does not own its bytes, so the handler holds text and socket until the
    // write is over.
    asio::async_write(*socket, asio::buffer(*text), [socket, text](const asio::error_code&, std::size_t) {
        asio::error_code ignored;
        socket->shutdown(tcp::socket::shutdown_both, ignored);
        socket->close(ignored);
    });
}

// Accepting starts here because shared_from_this works only once a shared pointer owns the state,
// which is not yet so in the state's own constructor.
HttpFixture::HttpFixture() : state_(std::make_shared<State>()) { state_->Accept(); }

HttpFixture::~HttpFixture() {
    state_->closed = true;
    asio::error_code ignored;
    state_->acceptor.close(ignored);
    for (auto& s : state_->held) s->close(ignored);
}

std::uint16_t HttpFixture::Port() const { return state_->acceptor.local_endpoint().port(); }

std::string HttpFixture::Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", Port(), path); }

void HttpFixture::Route(std::string path, Reply reply) { state_->routes[std::move(path)] = std::move(reply); }

const std::vector<std::string>& HttpFixture::Requests() const { return state_->requests; }

std::uint16_t HttpFixture::ClosedPort() {
    tcp::acceptor probe(native::IoContext(), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return probe.local_endpoint().port();
}

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds budget) {
    auto& io = native::IoContext();
    auto deadline = std::chrono::steady_clock::now() + budget;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        io.run_one_for(std::chrono::milliseconds(5));
        // A context that ran out of work stays stopped, and later runs would return at once
        // without this.
        if (io.stopped()) io.restart();
    }
    return true;
}

}  // namespace test_support
