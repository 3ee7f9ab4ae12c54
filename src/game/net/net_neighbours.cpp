#include "game/net/net_neighbours.h"

#include "engine/log.h"

namespace {

// What the network client meets before the layer above has wired it (a network test on its own,
// a benchmark): the queries answer "unknown", the shows and controller calls leave a log line.
NetNeighbours StandIns() {
    NetNeighbours n;
    n.GetSerialId = [] { return engine::Value(); };
    n.GetUserZoneId = [] { return engine::Value(); };
    n.GetUserId = [] { return engine::Value(); };
    n.GetServerId = [] { return engine::Value(); };
    n.GetToken = [] { return engine::Value(); };
    n.ParseReward = [](const engine::Value&) {
        engine::LogInfo("[net] no reward reader wired: the rewards are dropped");
        return engine::Value::array();
    };
    n.GetChatSender = [] { return engine::Value(); };
    n.IsSystemOpen = [](std::optional<std::int64_t>) { return true; };
    n.GetChannelId = [] { return engine::Value(); };
    n.GetChannelLoginPassword = [] { return std::int64_t{0}; };
    n.GetPlatformCode = [] { return 0; };
    n.IsAndroid = [] { return false; };
    n.GetDeviceInfo = [] { return std::string("{}"); };
    n.LangText = [](const std::string& text) { return text; };
    n.ErrorCodeText = [](std::int64_t code) { return std::to_string(code); };
    // A null row is a normal answer here, so a caller has to test the pointer before reading the
    // row.
    n.ErrorCodeRow = [](std::int64_t) -> const engine::Value* { return nullptr; };
    n.IsMessageBoxShowing = [] { return false; };
    n.ShowMessageBox = [](const std::string& text) { engine::LogInfo("[message box] {}", text); };
    // Neither callback is run: a question asked before wiring gets no answer, and whatever hangs
    // on yes does not start.
    n.ShowYesNoBox = [](const std::string& text, const std::string& yes, const std::string& no,
                        std::function<void()>, std::function<void()>) {
        engine::LogInfo("[message box] {} ({}/{})", text, yes, no);
    };
    n.ShowBusy = [] { engine::LogInfo("[net] busy"); };
    n.HideBusy = [] {};
    n.StopGameHeartbeat = [] { engine::LogInfo("[net] no login controller wired: StopGameHeartbeat"); };
    n.ClearChatConnected = [] { engine::LogInfo("[chat] ClearChatConnected: no chat wired"); };
    n.RestartChatController = [] { engine::LogInfo("[chat] RestartChatController: no chat wired"); };
    n.ShowMessageBoxWithTitle = [](const std::string& text, const std::string& title) {
        engine::LogInfo("[message box] {}: {}", title, text);
    };
    n.ShowCommonBox = [](int code) { engine::LogInfo("[common box] {}", code); };
    n.ChatDataInit = [] { engine::LogInfo("[chat] ChatDataInit: no chat wired"); };
    n.ChangeStateIfInUnion = [] { engine::LogInfo("[guild] ChangeStateIfInUnion: no social frame wired"); };
    n.ResetUnionList = [] { engine::LogInfo("[guild] ResetUnionList: no guild model wired"); };
    return n;
}

// A function-local static, so the slot is ready even if another file's static initialisation gets
// here first.
NeighboursWiring& Wiring() {
    static NeighboursWiring wiring = nullptr;
    return wiring;
}

NetNeighbours Built() { return Wiring() != nullptr ? Wiring()() : StandIns(); }

NetNeighbours& Current() {
    static NetNeighbours current = Built();
    return current;
}

}  // namespace

NetNeighbours& Neighbours() { return Current(); }

// The slot is filled before the reset because Built() reads it; the other way round the table
// would be rebuilt from the previous wiring.
void InstallNeighbours(NeighboursWiring wiring) {
    Wiring() = wiring;
    ResetNeighbours();
}

// If the table was never used before, this builds it twice, once for the static and once for the
// assignment, so a wiring function must bear repeated calls.
void ResetNeighbours() { Current() = Built(); }
