#pragma once
// What the data model reaches outside itself: the event bus, the sound of a diamond change, the
// debug assertion, the message box and the design tables. Kept in one place so the model's own
// logic reads plainly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/table.h"

class UserInfo;
class CardStore;

namespace data_links {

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
// The player's record: the test's entry below, else the data manager's, which the singleton set-up
// hands in (the manager stands on the pieces that ask), else none.
const UserInfo* CurrentUser();
void SetManagerUser(std::function<const UserInfo*()> user);
engine::Value AchievementRow(std::int64_t kind, std::int64_t requirement);
// The debug assertion: reported in debug builds, silent in release, never stops the program.
void Assert(const std::string& message);
// The one-button message box (gMessageBox unless a test fills the entry below).
void ShowMessageBox(const std::string& text);
// The item table's row of an item id, or null when the table lacks it.
const engine::Value* ItemRow(std::int64_t itemId);
// The folder of item pictures.
std::string PropsPath();

// Replacements for the neighbours outside the data model. An empty entry means the real one: the
// design-table readers, the result-code reader, the running scene. Tests fill entries to watch
// or to feed the model; the message box is gMessageBox (logged before it
// exists) and the achievement table is only logged while its entry is empty.
struct Neighbours {
    std::function<void()> playDiamondSound;
    std::function<void(const std::string&)> showMessageBox;
    std::function<const engine::Value*(std::int64_t)> itemRow;
    std::function<engine::Value(std::int64_t kind, std::int64_t requirement)> achievementRow;
    std::function<const UserInfo*()> currentUser;
    std::string propsPath;  // empty: the client's props folder
    // The card table's row of a card id, and every row of it.
    std::function<const engine::Value*(std::int64_t)> cardRow;
    std::function<std::vector<const engine::Value*>()> allCardRows;
    // A whole design table by module name (open_config, cards_col_achievement, cards_col_ways).
    std::function<const table::Table*(const std::string&)> table;
    // The result-code table's text of a code.
    std::function<std::string(std::int64_t)> errorText;
    // Runs fn after `seconds` as an action on the running scene.
    std::function<void(float seconds, std::function<void()> fn)> afterOnRunningScene;
    // Clean-up of the chat data and the system-notice data, run by the client lists' clean-up; each
    // holder sets its own when it is made, so one that was never made has nothing to empty.
    std::function<void()> chatDataClean;
    std::function<void()> systemNoticeDestroy;
};
Neighbours& GetNeighbours();

const engine::Value* CardRow(std::int64_t cardId);
std::vector<const engine::Value*> AllCardRows();
const table::Table* Table(const std::string& module);
std::string ErrorText(const engine::Value& code);
void AfterOnRunningScene(float seconds, std::function<void()> fn);

}  // namespace data_links
