#pragma once
// The update stage: the default client version, the splash, and the hand-over to the native
// update scene with the loading screen over it. UpdateRes is a single instance made when the
// module loads; it lives until the finished report, which releases it and starts the game on the
// next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/value.h"

class UpdateLoadingPort;

namespace update {

inline constexpr std::string_view kClientVersionKey = "clientVersion";
inline constexpr std::int64_t kDefaultClientVersion = 9242;

enum CallbackType { kMessage = 1, kProgress = 2, kFinished = 3 };

struct VersionChoice {
    std::int64_t version;  // the version reported to the update service
    bool reset;            // empty the update folder first
};
VersionChoice ChooseVersion(std::int64_t stored, std::int64_t base);

// "<base>/<version>/<os type>/<channel>".
std::string UpdateAddress(std::string_view base, std::int64_t version, int osType, int channelId);

// The finished report's error code when it is a whole number (0 is success); nothing for a text,
// a fraction or no value at all, which count as a failure.
std::optional<std::int64_t> WholeCode(const engine::Value& code);

// The update scene's report callback. Reports that arrive once the stage is gone are dropped;
// the finished report releases the stage.
void OnUpdateReport(int type, const engine::Value& value, double done, double total);

// What the finished stage hands over to, set by the program's start: the game start (on the next
// frame) and the release of a design table the loading screen read. Both stand above the stage,
// so it reaches them only through what it is handed.
struct Handover {
    std::function<void()> startGame;
    std::function<bool(std::string_view module)> releaseTable;
};
void SetHandover(Handover handover);

// Loading the module: the default-version step, then the splash as the first running scene.
void Load();

}  // namespace update

class UpdateRes {
public:
    UpdateRes();
    ~UpdateRes();
    UpdateRes(const UpdateRes&) = delete;
    UpdateRes& operator=(const UpdateRes&) = delete;

    // The hot-update hand-over: version choice, address, update scene and loading screen.
    void StartUpdate();
    // The update scene's reports; type 3 ends the stage.
    void OnReport(int type, const engine::Value& value, double done, double total);

    std::unique_ptr<UpdateLoadingPort> oLoadingUI;  // none until the update starts
    engine::RefPtr<engine::Node> panelRoot;  // the loading screen's layout root

private:
    void Finish(const engine::Value& code);
    bool finished_ = false;
};
