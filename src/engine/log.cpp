/*
 * Passes each line first to the innermost living capture, or to stderr if there is none and the
 * console is not silenced, and then to the installed sink. Captures enter a shared list on
 * construction and leave it on destruction.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

bool g_silenced = false;
bool g_inSink = false;

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

void ToSink(LogLevel level, std::string_view message) {
    LogSink& sink = Sink();
    // The flag is set while the sink runs, so a line logged by the sink still reaches the capture
    // or console but does not recurse into it.
    if (!sink || g_inSink) return;
    g_inSink = true;
    auto fn = sink;  // the sink may replace itself
    try {
        fn(level, message);
    } catch (...) {
        std::fprintf(stderr, "[E] the log sink failed on a line\n");
    }
    g_inSink = false;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

void SetConsoleSilenced(bool silenced) { g_silenced = silenced; }
void SetLogSink(LogSink sink) { Sink() = std::move(sink); }
bool IsConsoleSilenced() { return g_silenced; }

void Log(LogLevel level, std::string_view message) {
    bool printed = !g_silenced;
    auto& caps = Captures();
    if (!caps.empty()) {
        // Recorded even while the console is silenced; the flag tells the two cases apart.
        caps.back()->lines_.push_back({level, std::string(message), printed});
    } else if (printed) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
    }
    ToSink(level, message);
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& caps = Captures();
    // Removes by address rather than popping the last, so captures may end in any order.
    caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

bool LogCapture::Contains(std::string_view needle) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(needle) != std::string::npos; });
}

std::string LogCapture::Joined() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l.text;
        out += '\n';
    }
    return out;
}

}  // namespace engine
