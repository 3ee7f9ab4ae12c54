/*
 * Turns the command line and the config's values into checked settings for starting the server.
 * `ParseProgramOptions` yields either the options or a text to show, and `SetupFromConfig` yields
 * the ports and update path or fills `error`. The numbers in the options go through strict parsers
 * that take the whole text or refuse it, and in both functions the first bad value ends the work.
 */
#include "testserver/lib/program_setup.h"

#include <cmath>

#include <fmt/format.h>

#include "native/http_client.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

// `error` is written only on failure and must not be null.
std::optional<std::uint16_t> PortOf(const engine::Config& config, const char* key, std::string* error) {
    const std::int64_t port = config.GetInt(key);
    if (port > 0 && port <= 65535) return static_cast<std::uint16_t>(port);
    *error = fmt::format("{} {} is not a port", key, port);
    return std::nullopt;
}

// A whole number from `lowest` to `highest`, all of `text` and nothing else.
std::optional<std::int64_t> WholeNumber(const std::string& text, std::int64_t lowest, std::int64_t highest) {
    // At most 18 digits always fit in 64 bits, so `stoll` cannot overflow; leading zeros count
    // towards the 18.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return std::nullopt;
    const std::int64_t n = std::stoll(text);
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}

// Decimal seconds from 0 to the longest delay, all of `text` and nothing else: digits with an
// optional fraction ("3", "0.25"), so no sign, exponent, hexadecimal or word passes.
std::optional<double> Seconds(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    auto digits = [](const std::string& part) { return part.find_first_not_of("0123456789") == std::string::npos; };
    // A point needs digits on both sides, so ".5" and "3." are refused; in "1.2.3" the fraction is
    // "2.3" and its second point fails the digit test.
    if (whole.empty() || !digits(whole) || (point != std::string::npos && (fraction.empty() || !digits(fraction)))) return std::nullopt;
    if (whole.size() > 9) return std::nullopt;  // far beyond a day, and no overflow below
    double seconds = static_cast<double>(std::stoll(whole));
    double place = 0.1;
    for (const char c : fraction) {
        // For "0.25" this adds 2 * 0.1 and then 5 * 0.01.
        seconds += (c - '0') * place;
        place /= 10;
    }
    if (seconds > kLongestDelaySeconds) return std::nullopt;
    return seconds;
}

constexpr const char* kUsage =
    "usage: testserver [--config FILE] [--wars-phase before-apply|preparation|fight|over] [--state FILE]\n"
    "                  [--refuse ID[:CODE]]... [--delay ID:SECONDS]...";

}  // namespace

std::variant<ProgramOptions, std::string> ParseProgramOptions(const std::vector<std::string>& args) {
    ProgramOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool more = i + 1 < args.size();
        if (arg == "--config" && more) {
            options.configPath = args[++i];
        } else if (arg == "--wars-phase" && more && (options.warsPhase = UnionWarsPhaseNamed(args[i + 1]))) {
            // The condition read the phase without moving on, so an unknown name falls through to
            // the usage text; only a known one is stepped over here.
            ++i;
        } else if (arg == "--state" && more) {
            options.statePath = args[++i];
        } else if ((arg == "--refuse" || arg == "--delay") && more) {
            const std::string value = args[++i];
            const std::size_t colon = value.find(':');
            // The upper bound is the largest 32-bit value, so the casts below lose nothing.
            const auto id = WholeNumber(value.substr(0, colon), 1, 0xffffffffLL);
            if (!id) return fmt::format("{} {}: the protocol id must be a whole number from 1 to 4294967295", arg, value);
            const std::string rest = colon == std::string::npos ? std::string() : value.substr(colon + 1);
            if (arg == "--refuse") {
                // Without a colon the refusal uses `kBadFormat`; "5:" has one, and its empty code
                // is refused.
                const auto code = colon == std::string::npos ? std::optional<std::int64_t>(code::kBadFormat) : WholeNumber(rest, 1, kHighestRefusalCode);
                if (!code) return fmt::format("--refuse {}: the code must be a whole number from 1 to {}", value, kHighestRefusalCode);
                options.refusals.emplace_back(static_cast<std::uint32_t>(*id), *code);
            } else {
                // A delay has no default, so a missing colon is an error just like bad seconds.
                const auto seconds = colon == std::string::npos ? std::nullopt : Seconds(rest);
                if (!seconds) return fmt::format("--delay {}: the delay must be decimal seconds from 0 to {} (digits, with a fraction after a point)", value, kLongestDelaySeconds);
                // Rounded to the nearest millisecond, since the summed decimal places may fall a
                // hair short of the exact value: 0.25 gives 250.
                options.delays.emplace_back(static_cast<std::uint32_t>(*id), std::chrono::milliseconds(std::llround(*seconds * 1000)));
            }
        } else {
            return std::string(kUsage);
        }
    }
    return options;
}

std::optional<ProgramSetup> SetupFromConfig(const engine::Config& config, std::string* error) {
    ProgramSetup setup;
    const auto login = PortOf(config, "loginPort", error);
    // The chat port is looked at only once the login port has passed, so `error` names the first
    // bad one.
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
    // Trailing slashes come off next: "/up/" becomes "/up", and "/" becomes empty.
    setup.updatePath = url->target;
    while (!setup.updatePath.empty() && setup.updatePath.back() == '/') setup.updatePath.pop_back();
    return setup;
}

}  // namespace testserver
