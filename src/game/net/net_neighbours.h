#pragma once
// The network client's reaches into subsystems that are built above it: the data manager and
// player record (serial id, zone, user and server ids, the token, reward parsing), the screen
// framework (message boxes, busy indicator, language table), the login controller (game
// heartbeat), the chat controller and data, the guild model, the channel settings and the native
// account bridge. Each reach is one function here, called at the step where the network client
// makes it. The network layer knows none of them: the layer that builds the client installs the
// wiring (the game start does, and so do the test fixtures), and until then every reach is a
// stand-in that answers "unknown" or only logs. Tests replace entries to watch; destroying the
// network client puts the installed wiring back.
#include <cstdint>
#include <functional>
#include <optional>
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
    // The player as a chat message shows them; nothing (null: the field is left out) while unknown.
    std::function<engine::Value()> GetChatSender;
    // Whether a feature is open; a locked one shows its own tips. Open while unknown: the server
    // decides.
    std::function<bool(std::optional<std::int64_t> feature)> IsSystemOpen;

    // Global settings.
    std::function<engine::Value()> GetChannelId;
    std::function<std::int64_t()> GetChannelLoginPassword;
    std::function<int()> GetPlatformCode;
    std::function<bool()> IsAndroid;
    // The native account bridge's device information: JSON text with brand, model, iemi, net.
    std::function<std::string()> GetDeviceInfo;

    // Screen framework.
    std::function<std::string(const std::string&)> LangText;
    // The error-code table's text for a reply code, and its whole row (none while unknown).
    std::function<std::string(std::int64_t code)> ErrorCodeText;
    std::function<const engine::Value*(std::int64_t code)> ErrorCodeRow;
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
// Builds the real reaches; installed once by the layer that starts the client. Null puts the
// stand-ins back. Installing also resets the current reaches.
using NeighboursWiring = NetNeighbours (*)();
void InstallNeighbours(NeighboursWiring wiring);
// Puts every reach back to what the installed wiring builds (the stand-ins while none is).
void ResetNeighbours();
