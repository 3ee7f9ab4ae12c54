#pragma once
// The update service of the test servers, so the client's start-up takes the real update road:
// GET <base path>/<version>/<os type>/<channel> answers 200 with the manifest of a client that is
// up to date at the version it asked with, {"version": <version>, "files": []}. Any other request
// gets 404, a request over 8 KiB or without its head within the connection is dropped. It listens
// on loopback and runs on the io_context given at construction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>

namespace testserver {

class UpdateService {
public:
    // Port 0 takes an ephemeral port (tests); the program passes the port of the update base.
    UpdateService(asio::io_context& io, std::string basePath, std::uint16_t port = 0);
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    std::uint16_t Port() const;
    // "http://127.0.0.1:<port><base path>", the update base a client is given.
    std::string Base() const;
    // Request targets in arrival order.
    const std::vector<std::string>& Requests() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The answer to one request target: status and body.
struct UpdateAnswer {
    int status;
    std::string body;
};
UpdateAnswer AnswerUpdateRequest(const std::string& basePath, const std::string& target);

}  // namespace testserver
