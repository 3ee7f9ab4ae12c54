#pragma once
// What the data model reaches outside itself: the event bus, the sound of a diamond change, the
// debug assertion, the message box and the design tables. Kept in one place so the model's own
// logic reads plainly.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/value.h"

namespace game {
class UserInfo;
class CardStore;
}

namespace game::links {

void RegisterUserInfoUpdate(UserInfo* user);
void UnregisterUserInfoUpdate(UserInfo* user);
void RegisterCardListChange(CardStore* store);
void UnregisterCardListChange(CardStore* store);
void ReportBadValue(const std::string& key, const engine::Value& value);
void RebuildAchievements();
void SendAnalyseUserInfo(const engine::Value& info);
void SendAnalysePurchase(const engine::Value& info);
void SendAnalyseReward(const engine::Value& info);
void PlayDiamondSound();
const UserInfo* CurrentUser();
engine::Value AchievementRow(std::int64_t kind, std::int64_t requirement);
// The debug assertion: reported in debug builds, silent in release, never stops the program.
void Assert(const std::string& message);
// The one-button message box.
void ShowMessageBox(const std::string& text);
// The item table's row of an item id, or null when the table lacks it.
const engine::Value* ItemRow(std::int64_t itemId);
// The folder of item pictures.
std::string PropsPath();

// Neighbours that are built outside the data model. The start-up wires the real ones; until a
// neighbour exists its entry stays empty and the reach is logged.
struct Neighbours {
    std::function<void()> playDiamondSound;
    std::function<void(const std::string&)> showMessageBox;
    std::function<const engine::Value*(std::int64_t)> itemRow;
    std::function<engine::Value(std::int64_t kind, std::int64_t requirement)> achievementRow;
    std::function<const UserInfo*()> currentUser;
    std::string propsPath = "images/props";
};
Neighbours& GetNeighbours();

}  // namespace game::links
