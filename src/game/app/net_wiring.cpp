/*
 * Fills one table of callables through which the network client reaches player data, texts, device
 * facts and screens. The lambdas capture nothing and look up the globals when called, so the table
 * can be built before those services exist. Where a global or screen is tested and found missing,
 * a query answers with an empty value or null, and an action does nothing or writes to the log
 * instead.
 */
#include "game/app/net_wiring.h"

#include <string_view>

#include "engine/config.h"
#include "engine/device.h"
#include "engine/log.h"
#include "game/common/channel_cfg.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/replies/net_replies.h"
#include "game/ui/communication/social_chat/chat_data.h"
#include "game/ui/communication/social_union/union_data.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/ui_ports.h"
#include "game/ui/ui_ports_frame.h"
#include "game/ui/ui_ports_modules.h"
#include "native/account_system.h"

namespace init_game {

namespace {

// The channel-login password is a setting; it never reaches a log.
std::int64_t ChannelLoginPassword() {
    // The result is an optional: a setting that is missing or not a number logs an error that
    // names the setting alone, and the caller gets 0.
    const auto value = engine::GetInt(engine::Config::Shared().Values(), "channelLoginPassword");
    if (!value) engine::LogError("config: the setting channelLoginPassword is missing or not a number");
    return value.value_or(0);
}

// Takes a plain function pointer, which works because the lambdas passed in capture nothing.
// Without a data manager `read` is not called and the answer is a default-built Value.
engine::Value FromPlayer(engine::Value (*read)(const DataManager&)) {
    return gDataMgr != nullptr ? read(*gDataMgr) : engine::Value();
}

// Turns parsed rewards into an array of objects. An item with id 5 and count 10 becomes
// {"rewardId": 5, "rewardCount": 10}; with a null count the key is left out, giving {"rewardId":
// 5}. With no items the result is still an array, an empty one.
engine::Value RewardRows(const engine::Value& triples) {
    engine::Value rows = engine::Value::array();
    for (const auto& item : DataManager::ParseReward(triples)) {
        engine::Value row{{"rewardId", item.rewardId}};
        if (!item.rewardCount.is_null()) row["rewardCount"] = item.rewardCount;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The social module's chat controller, through the catalogue.
ChatCtlPort* ChatController(std::string_view operation) {
    // `operation` names the caller, both in the log line and in the catalogue request. The result
    // can be null, so callers test it before use.
    ScreenFramePort* frame = ScreenFrame();
    if (frame == nullptr) {
        engine::LogInfo("[chat] {}: no screen manager", operation);
        return nullptr;
    }
    return frame->Catalogue().Get<ChatCtlPort>(operation);
}

}  // namespace

// Builds a fresh table on every call and keeps no state of its own, so calling it again is
// harmless to a table already handed out.
NetNeighbours NetWiring() {
    NetNeighbours n;
    n.ReplyRows = AllReplyRows;
    n.GetSerialId = [] { return FromPlayer([](const DataManager& d) { return engine::Value(d.GetSerialId()); }); };
    n.GetUserZoneId = [] { return FromPlayer([](const DataManager& d) { return d.userInfo->userZoneId; }); };
    n.GetUserId = [] { return FromPlayer([](const DataManager& d) { return engine::Value(d.userInfo->userId); }); };
    n.GetServerId = [] { return FromPlayer([](const DataManager& d) { return engine::Value(d.userInfo->serverId); }); };
    n.GetToken = [] { return FromPlayer([](const DataManager& d) { return d.userInfo->token; }); };
    n.ParseReward = RewardRows;
    n.GetChatSender = [] { return gDataMgr != nullptr ? gDataMgr->ChatSender() : engine::Value(); };
    n.IsSystemOpen = [](std::optional<std::int64_t> feature) { return open_system::GetSystemIsOpen(feature); };
    // Read at call time: the channel id changes when the channel settings load and goes back to 0
    // at shutdown.
    n.GetChannelId = [] { return engine::Value(gChannelId); };
    n.GetChannelLoginPassword = ChannelLoginPassword;
    // The platform code sent with logins and device fields: the target platform's number.
    n.GetPlatformCode = [] { return static_cast<int>(engine::TargetPlatform()); };
    n.IsAndroid = [] { return engine::TargetPlatform() == engine::Platform::Android; };
    n.GetDeviceInfo = [] { return native::AccountSystem::sharedInstance()->GetDeviceInfo(); };
    n.LangText = [](const std::string& text) { return LanguageReader::GetString(text); };
    n.ErrorCodeText = [](std::int64_t code) { return data_links::ErrorText(engine::Value(code)); };
    // Answers with a pointer to the row, not a copy, and with null while there is no reader, so
    // the caller must test it.
    n.ErrorCodeRow = [](std::int64_t code) -> const engine::Value* {
        return gErrCodeReader != nullptr ? gErrCodeReader->Get(engine::Value(code)) : nullptr;
    };
    // Screen framework: the one message box, the busy indicator and the login controller's heartbeat.
    n.IsMessageBoxShowing = [] { return MessageBoxFrame().IsShowing(); };
    // When the box reports that it did not show the text, the text goes to the log so that it is
    // not lost.
    n.ShowMessageBox = [](const std::string& text) {
        if (!MessageBoxFrame().Show(text)) engine::LogInfo("[message box] {}", text);
    };
    // Both callbacks are moved into the box and cannot be used here afterwards. This lambda calls
    // neither: when the question is not shown, it only logs the text with its two button labels.
    n.ShowYesNoBox = [](const std::string& text, const std::string& yes, const std::string& no,
                        std::function<void()> onYes, std::function<void()> onNo) {
        if (!MessageBoxFrame().AskYesNo(text, yes, no, std::move(onYes), std::move(onNo))) {
            engine::LogInfo("[message box] {} ({}/{})", text, yes, no);
        }
    };
    n.ShowBusy = [] {
        if (ScreenFramePort* frame = ScreenFrame()) frame->ShowActivityIndicator();
    };
    n.HideBusy = [] {
        if (ScreenFramePort* frame = ScreenFrame()) frame->HideActivityIndicator();
    };
    // Two things may be missing, the frame and its login controller; the conditional folds both
    // into one null pointer, so a single test covers them.
    n.StopGameHeartbeat = [] {
        ScreenFramePort* frame = ScreenFrame();
        if (LoginCtlPort* login = frame != nullptr ? frame->GetLoginCtl() : nullptr) login->SetupBeatLoop(false);
    };
    n.ClearChatConnected = [] {
        if (ChatCtlPort* chat = ChatController("ClearChatConnected")) chat->ClearConnected();
    };
    n.RestartChatController = [] {
        if (ChatCtlPort* chat = ChatController("RestartChatController")) chat->Restart();
    };
    n.ShowMessageBoxWithTitle = [](const std::string& text, const std::string& title) {
        if (!MessageBoxFrame().ShowWithTitle(text, title)) engine::LogInfo("[message box] {}: {}", title, text);
    };
    // The code reaches the log only when there is no frame; otherwise the frame alone decides what
    // to show for it.
    n.ShowCommonBox = [](int code) {
        if (ScreenFramePort* frame = ScreenFrame()) frame->ShowCommonBox(code);
        else engine::LogInfo("[common box] {}", code);
    };
    // Friend, mail and chat; guild: the guild model empties its gathered list.
    n.ChatDataInit = [] { chatData().Init(); };
    n.ChangeStateIfInUnion = [] {
        ScreenFramePort* frame = ScreenFrame();
        // The string passed to Get names this request, as ChatController does with its own
        // argument.
        if (auto* social = frame != nullptr ? frame->Catalogue().Get<SocialContactUIPort>("ChangeStateIfInUnion") : nullptr) {
            social->ChangeStateIfInUnion();
        }
    };
    n.ResetUnionList = [] { gUnionData().ResetUnionList(); };
    return n;
}

// Passes the function itself, not a finished table, so that the reaches can be built anew after a
// reset.
void InstallNetWiring() { InstallNeighbours(NetWiring); }

}  // namespace init_game
