// The program `client`: reads the options and the build configuration, opens the window (unless
// headless, or when there is no display), starts the client's entry and runs the real-time frame
// loop through the director until --run-for elapses, the window closes or the loop ends.
//
//   client [--config FILE] [--headless] [--run-for SECONDS] [--show-missing-art] [--help]
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/config.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/app/init_game.h"
#include "game/app/main.h"
#include "game/app/net_wiring.h"
#ifdef CARD_HAVE_WINDOW
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/sdl/window.h"
#endif

namespace {

constexpr std::string_view kUsage = R"(usage: client [--config FILE] [--headless] [--run-for SECONDS] [--show-missing-art] [--help]
  --config FILE       settings file (default res/config.json, or $CARD_CONFIG)
  --headless          no window and no sound: log lines only
  --run-for SECONDS   stop after that many seconds
  --show-missing-art  label each missing picture with its file name and show the effects that have
                      no art as named boxes (also the setting "showMissingArt": true)
  --help              this text
Without --headless the client opens its window; with no display it runs headless.
)";

// What the command line asked for; an empty runFor means no time limit.
struct Options {
    bool headless = false;
    bool help = false;
    bool showMissingArt = false;
    std::optional<double> runFor;  // seconds
    std::vector<std::string> args;  // all of them, for the configuration's own option
};

// The whole text must be a number that is not negative: "2.5" gives 2.5, while "5s" is refused
// because parsing stops before the s. Empty text fails in from_chars, and 0 is accepted.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Nothing, with the error logged, for a malformed command line.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    // Copied in full before parsing, so the list does not grow during the loop and the reference
    // arg stays valid when an option steps i on to its value.
    for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
    for (std::size_t i = 0; i < options.args.size(); ++i) {
        const std::string& arg = options.args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--show-missing-art") {
            options.showMissingArt = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--run-for" || arg.starts_with("--run-for=")) {
            // Takes both spellings: "--run-for 3" consumes the next argument, "--run-for=3" cuts
            // off the prefix. As the last argument without a value it yields empty text, which
            // ParseSeconds refuses.
            std::string value = arg == "--run-for" ? (i + 1 < options.args.size() ? options.args[++i] : "")
                                                   : arg.substr(std::string_view("--run-for=").size());
            options.runFor = ParseSeconds(value);
            if (!options.runFor) {
                engine::LogError("--run-for needs a number of seconds, not '{}'", value);
                return std::nullopt;
            }
        } else if (arg == "--config") {
            ++i;  // read by the configuration loader
        } else if (!arg.starts_with("--config=")) {
            engine::LogError("unknown option '{}'; see client --help", arg);
            return std::nullopt;
        }
    }
    return options;
}

// The folder holding res/: the current one when it has res/, else the source tree.
std::filesystem::path ResourceRoot() {
    // With the error code, a check that fails counts as "no such folder" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory("res", ec)) return std::filesystem::current_path();
    return CARD_SOURCE_DIR;
}

// Must run before the window opens and the game starts: main reads showMissingArt from the
// installed configuration, and the director gets its logical size here. Returns false, with the
// error logged, when no configuration could be loaded.
bool LoadSettings(const Options& options) {
    const char* envFile = std::getenv("CARD_CONFIG");
    const std::filesystem::path root = ResourceRoot();
    engine::ConfigLoad load = engine::LoadConfig(options.args, envFile ? envFile : "", root);
    if (!load.config) {
        engine::LogError("configuration: {}", load.error);
        return false;
    }
    // Comes before Install, which moves the configuration out of load; after that it is read
    // through Config::Shared().
    engine::ApplyPlatformConfig(*load.config, root);
    engine::Config::Install(std::move(*load.config));
    const engine::Config& config = engine::Config::Shared();
    engine::Director::Get().SetLogicalSize(
        {static_cast<float>(config.GetNumber("logicalWidth")), static_cast<float>(config.GetNumber("logicalHeight"))});
    return true;
}

void RunFrames(const Options& options) {
    using Clock = std::chrono::steady_clock;
    // Timing starts here, so loading and start-up do not count towards --run-for. The steady clock
    // is not affected by changes to the system time.
    const auto start = Clock::now();
    auto elapsed = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    // The condition stays false without --run-for, so the loop then ends only for the director's
    // own reasons.
    engine::Director::Get().RunRealTime([&] { return options.runFor && elapsed() >= *options.runFor; });
}

#ifdef CARD_HAVE_WINDOW
// The window with its sound, or nothing (said in one line) when there is no display.
std::unique_ptr<engine::sdl::Window> OpenWindow(bool labelMissingArt) {
    std::string error;
    auto window = engine::sdl::Window::Open({}, error);
    if (!window) {
        engine::LogWarn("no display available ({}): running headless", error);
        return nullptr;
    }
    window->AttachTo(engine::Director::Get());
    if (labelMissingArt) engine::sdl::SetMissingArtLabels(true);
    // Sound is tried only once a window exists, and its failure is not fatal: the window is still
    // returned. The error text is reused, as the window's has been dealt with by now.
    if (auto mixer = engine::sdl::MixerAudioBackend::Open(error)) {
        engine::AudioEngine::Shared().SetBackend(std::move(mixer));
    } else {
        engine::LogWarn("no audio device ({}): sounds are not played", error);
    }
    return window;
}
#endif

}  // namespace

// Returns 0 after a normal run or the help text, 2 for a bad command line or configuration.
// Start-up goes from settings to window to hooks to the game's entry, and the end of the function
// undoes it in a fixed order.
int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    // Help is answered before any configuration is loaded, so it works with a broken settings
    // file. The command line must still parse as a whole: --help followed by an unknown option
    // returns 2.
    if (options && options->help) {
        std::fputs(kUsage.data(), stdout);
        return 0;
    }
    if (!options || !LoadSettings(*options)) return 2;
#ifdef CARD_HAVE_WINDOW
    // Null both when headless was asked for and when no display was found; OpenWindow logs the
    // second case itself. Either the option or the setting turns the labels on.
    std::unique_ptr<engine::sdl::Window> window = options->headless
                                                      ? nullptr
                                                      : OpenWindow(options->showMissingArt ||
                                                                   engine::Config::Shared().GetBool("showMissingArt"));
    if (options->headless) engine::LogInfo("running headless");
#else
    engine::LogInfo(options->headless ? "running headless" : "this build has no window: running headless");
#endif

    auto& director = engine::Director::Get();
    // Hooks and network wiring are installed before RunMain, so they are in place when the game's
    // entry runs.
    init_game::InstallFrameHooks();
    init_game::InstallNetWiring();
    RunMain();
    RunFrames(*options);

#ifdef CARD_HAVE_WINDOW
    // Closed by hand because the window is attached to the director; left to its scope, it would
    // outlive the director's reset below.
    window.reset();
#endif
    engine::SettingsStore::Shared().Flush();
    ShutdownGame();
    director.Reset();
    // sound goes after the game let go of it
    engine::AudioEngine::Shared().UseNullBackend();
    engine::LogInfo("client stopped");
    return 0;
}
