#include "game/net/net_neighbours.h"

#include "engine/config.h"
#include "engine/device.h"
#include "engine/log.h"
#include "game/common/channel_cfg.h"

namespace {

// The channel-login password is a setting; it never reaches a log.
std::int64_t ChannelLoginPassword() {
    const auto value = engine::GetInt(engine::Config::Shared().Values(), "channelLoginPassword");
    if (!value) engine::LogError("config: the setting channelLoginPassword is missing or not a number");
    return value.value_or(0);
}

NetNeighbours StandIns() {
    NetNeighbours n;
    n.GetSerialId = [] { return engine::Value(); };
    n.GetUserZoneId = [] { return engine::Value(); };
    n.GetUserId = [] { return engine::Value(); };
    n.GetServerId = [] { return engine::Value(); };
    n.GetToken = [] { return engine::Value(); };
    n.ParseReward = ParseRewardTriples;
    n.GetChannelId = [] { return engine::Value(gChannelId); };
    n.GetChannelLoginPassword = ChannelLoginPassword;
    // The platform code sent with logins and device fields: the target platform's number.
    n.GetPlatformCode = [] { return static_cast<int>(engine::TargetPlatform()); };
    n.IsAndroid = [] { return engine::TargetPlatform() == engine::Platform::Android; };
    n.GetDeviceInfo = [] { return std::string("{}"); };
    n.LangText = [](const std::string& text) { return text; };
    n.ErrorCodeText = [](std::int64_t code) { return std::to_string(code); };
    n.IsMessageBoxShowing = [] { return false; };
    n.ShowMessageBox = [](const std::string& text) { engine::LogInfo("[message box] {}", text); };
    n.ShowYesNoBox = [](const std::string& text, const std::string& yes, const std::string& no, std::function<void()>,
                        std::function<void()>) { engine::LogInfo("[message box] {} ({}/{})", text, yes, no); };
    n.ShowBusy = [] {};
    n.HideBusy = [] {};
    n.StopGameHeartbeat = [] {};
    n.ClearChatConnected = [] {};
    n.RestartChatController = [] { engine::LogInfo("[chat] controller restarted"); };
    return n;
}

NetNeighbours& Current() {
    static NetNeighbours current = StandIns();
    return current;
}

}  // namespace

NetNeighbours& Neighbours() { return Current(); }

void ResetNeighbours() { Current() = StandIns(); }

engine::Value ParseRewardTriples(const engine::Value& triples) {
    engine::Value rows = engine::Value::array();
    if (!triples.is_array()) return rows;
    for (const auto& t : triples) {
        const auto type = engine::GetInt(t, "result_type");
        const auto id = engine::GetInt(t, "id");
        if (!type || !id) continue;
        std::int64_t item = 0;
        switch (*type) {
            case 1: item = 100 + *id; break;
            case 2: item = 102 + *id; break;
            case 7: item = 106 + *id; break;
            case 3:
            case 4:
            case 8: item = *id; break;
            default: continue;
        }
        rows.push_back({{"rewardId", item}, {"rewardCount", engine::GetInt(t, "count", 0)}});
    }
    return rows;
}
