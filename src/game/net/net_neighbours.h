#pragma once
// The network client's reaches into subsystems that are built elsewhere: the data manager and
// player record (serial id, zone, user and server ids, the token, reward parsing), the screen
// framework (message boxes, busy indicator, language table), the login controller (game
// heartbeat), the chat controller, the channel settings and the native account bridge.
// Each reach is one function here, called at the step where the network client makes it. The
// settings, the platform, the data manager, the readers and the account bridge are read where
// they live; the screen framework's message box, busy indicator and the login controller's
// heartbeat and the common boxes are reached through the screen frame's ports (only logged before
// they exist); the chat data is the social module's model, reached directly, and its chat
// controller and frame through their catalogue ports. Tests replace entries to watch;
// destroying the network client resets them all.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/value.h"

struct NetNeighbours {
    // Data manager and player record; nothing (null) while unknown.
    std::function<engine::Value()> GetSerialId;
    std::function<engine::Value()> GetUserZoneId;
    std::function<engine::Value()> GetUserId;
    std::function<engine::Value()> GetServerId;
    std::function<engine::Value()> GetToken;
    // The reward triples {result_type, id, count} as rows {rewardId, rewardCount}.
    std::function<engine::Value(const engine::Value& triples)> ParseReward;

    // Global settings.
    std::function<engine::Value()> GetChannelId;
    std::function<std::int64_t()> GetChannelLoginPassword;
    std::function<int()> GetPlatformCode;
    std::function<bool()> IsAndroid;
    // The native account bridge's device information: JSON text with brand, model, iemi, net.
    std::function<std::string()> GetDeviceInfo;

    // Screen framework.
    std::function<std::string(const std::string&)> LangText;
    // The error-code table's text for a reply code.
    std::function<std::string(std::int64_t code)> ErrorCodeText;
    std::function<bool()> IsMessageBoxShowing;
    std::function<void(const std::string& text)> ShowMessageBox;
    std::function<void(const std::string& text, const std::string& yesTitle, const std::string& noTitle,
                       std::function<void()> onYes, std::function<void()> onNo)>
        ShowYesNoBox;
    std::function<void()> ShowBusy;
    std::function<void()> HideBusy;

    // Login and chat controllers.
    std::function<void()> StopGameHeartbeat;
    std::function<void()> ClearChatConnected;
    std::function<void()> RestartChatController;

    // Card, team, item, equipment and fight modules: the one-button box with a title line.
    std::function<void(const std::string& text, const std::string& title)> ShowMessageBoxWithTitle;
    // Dungeon, store and activity modules: the screen manager's common boxes by code (1001 not
    // enough diamonds).
    std::function<void(int code)> ShowCommonBox;
    // Friend, mail and chat; guild: the chat data starts hearing the chat push, the social frame
    // re-shows its guild page when built (`ChangeStateIfInUnion`), the guild model empties its
    // gathered guild list (`ResetUnionList`).
    std::function<void()> ChatDataInit;
    std::function<void()> ChangeStateIfInUnion;
    std::function<void()> ResetUnionList;
};

// The current reaches; every member is always callable.
NetNeighbours& Neighbours();
// Puts every reach back to its stand-in.
void ResetNeighbours();
