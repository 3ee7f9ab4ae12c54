#pragma once
// A tiny HTTP server for tests, listening on 127.0.0.1 at an ephemeral port on the shared Asio
// context, so it runs whenever the test (or the frame) polls. Each route answers with a status
// and a body, or misbehaves on purpose: stays silent, closes before the announced length, or
// sends the body alone as the whole raw reply (for malformed HTTP).
// Unknown paths get 404. Every request target is recorded in arrival order.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class HttpFixture {
public:
    enum class Mode { Answer, Silent, Truncate, Raw };
    struct Reply {
        int status = 200;
        std::string body;
        Mode mode = Mode::Answer;
    };

    HttpFixture();
    ~HttpFixture();
    HttpFixture(const HttpFixture&) = delete;
    HttpFixture& operator=(const HttpFixture&) = delete;

    std::uint16_t Port() const;
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const;
    void Route(std::string path, Reply reply);
    const std::vector<std::string>& Requests() const;

    // A loopback port that nothing listens on (bound, then released).
    static std::uint16_t ClosedPort();

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Polls the shared context until `done` holds or `budget` of wall time has passed; waits for
// network events between polls instead of sleeping. False when the budget ran out.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds budget = std::chrono::seconds(5));

}  // namespace test_support
