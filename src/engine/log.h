#pragma once
// Process-wide log. Lines go to every sink: the console (which release builds silence, and which
// a LogCapture replaces while it lives) and the one sink the game may install (its log file).
// Tests install a LogCapture to assert expected errors instead of hiding them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

void Log(LogLevel level, std::string_view message);

// Switches console printing off (release builds) or on; sinks still see every line.
void SetConsoleSilenced(bool silenced);
bool IsConsoleSilenced();

// The game's sink: it sees every line, whatever the console does. Setting it again replaces
// it; an empty function removes it. A line the sink logs itself does not come back to it, and
// an exception from it is dropped (a log line must never end the caller).
using LogSink = std::function<void(LogLevel level, std::string_view message)>;
void SetLogSink(LogSink sink);

template <typename... A>
void LogDebug(fmt::format_string<A...> f, A&&... a) { Log(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) { Log(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void LogWarn(fmt::format_string<A...> f, A&&... a) { Log(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void LogError(fmt::format_string<A...> f, A&&... a) { Log(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

// Records every line while alive (innermost capture first); nests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
        bool printed;  // whether the console would have shown it
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view needle) const;
    std::string Joined() const;
    void Clear() { lines_.clear(); }

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine
