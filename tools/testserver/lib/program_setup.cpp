#include "testserver/lib/program_setup.h"

#include <fmt/format.h>

#include "native/http_client.h"

namespace testserver {
namespace {

std::optional<std::uint16_t> PortOf(const engine::Config& config, const char* key, std::string* error) {
    const std::int64_t port = config.GetInt(key);
    if (port > 0 && port <= 65535) return static_cast<std::uint16_t>(port);
    *error = fmt::format("{} {} is not a port", key, port);
    return std::nullopt;
}

}  // namespace

std::optional<ProgramSetup> SetupFromConfig(const engine::Config& config, std::string* error) {
    ProgramSetup setup;
    const auto login = PortOf(config, "loginPort", error);
    const auto chatList = login ? PortOf(config, "chatPort", error) : std::nullopt;
    if (!login || !chatList) return std::nullopt;
    setup.ports.login = *login;
    setup.ports.chatList = *chatList;
    const std::string base = config.GetString("updateBase");
    const std::optional<native::HttpUrl> url = native::ParseHttpUrl(base);
    if (!url || url->target.find('?') != std::string::npos) {
        *error = fmt::format("updateBase '{}' is not an http address with a path", base);
        return std::nullopt;
    }
    setup.updatePort = url->port;
    setup.updatePath = url->target;
    while (!setup.updatePath.empty() && setup.updatePath.back() == '/') setup.updatePath.pop_back();
    return setup;
}

}  // namespace testserver
