/*
 * Passes the data model's requests on to the event bus, the sound manager, the readers, the
 * message box and the running scene. Where a request has an entry in the shared neighbours record,
 * that entry is tried first and, once filled, decides the answer alone, even if it answers null.
 * Otherwise the real service is used, and the globals are tested for null first, so a call made
 * before they exist does nothing or gives null or empty. The event functions have no such entry
 * and go straight to the bus.
 */
#include "game/data/data_links.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node_timer.h"
#include "engine/scene.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/achievement_reader.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/vip_reader.h"
#include "game/data/card_list_data.h"
#include "game/data/user_info.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_attainment_data.h"
#include "game/utils/debug_util.h"
#include "game/ui/ui_ports_frame.h"

namespace data_links {

// Made on the first call and shared from then on. The reference lets a caller fill or empty an
// entry in place, and the next request sees the change.
Neighbours& GetNeighbours() {
    static Neighbours neighbours;
    return neighbours;
}

namespace {

// Held apart from the neighbours record, so emptying its currentUser entry brings the manager's
// player back without another SetManagerUser.
std::function<const UserInfo*()>& ManagerUser() {
    static std::function<const UserInfo*()> user;
    return user;
}

}  // namespace

// The bus is given the bare pointer, so the record has to stay alive until
// UnregisterUserInfoUpdate. Without a bus nothing is registered, and nothing here tries again
// later.
void RegisterUserInfoUpdate(UserInfo* user) {
    if (gEvent) gEvent->Reg(gEventId.E_USER_INFO_UPDATE, user, &UserInfo::UpdateUserInfo, "UpdateUserInfo");
}

// Names the same event, object and method as the registration, so the two have to be changed
// together.
void UnregisterUserInfoUpdate(UserInfo* user) {
    if (gEvent) gEvent->Remove(gEventId.E_USER_INFO_UPDATE, user, &UserInfo::UpdateUserInfo);
}

void RegisterCardListChange(CardStore* store) {
    if (gEvent) gEvent->Reg(gEventId.E_CARD_LIST_CHANGE, store, &CardStore::netCardListChange, "netCardListChange");
}

void UnregisterCardListChange(CardStore* store) {
    if (gEvent) gEvent->Remove(gEventId.E_CARD_LIST_CHANGE, store, &CardStore::netCardListChange);
}

void ReportBadValue(const std::string& key, const engine::Value& value) {
    Assert(fmt::format("[user_info] key {} skipped: malformed value {}", key, value.dump()));
}

void RebuildAchievements() { LibraryAttainmentData::Instance().Init(); }

void SendAnalyseUserInfo(const engine::Value& info) {
    if (gEvent) gEvent->Send(gEventId.E_ANALYSE_USER_INFO, info);
}

void SendAnalysePurchase(const engine::Value& info) {
    if (gEvent) gEvent->Send(gEventId.E_ANALYSE_PURCHASE, info);
}

void SendAnalyseReward(const engine::Value& info) {
    if (gEvent) gEvent->Send(gEventId.E_ANALYSE_REWARD, info);
}

void PlayDiamondSound() {
    if (const auto& play = GetNeighbours().playDiamondSound) {
        play();
    } else if (gSoundMgr != nullptr) {
        gSoundMgr->Play(SoundMgr::EFFECT_DIAMOND_CHARGE);
    }
}

// The doubled call on the manager's side first fetches the stored function and then runs it;
// testing it beforehand matters because calling an empty std::function throws.
const UserInfo* CurrentUser() {
    const auto& current = GetNeighbours().currentUser;
    if (current) return current();
    return ManagerUser() ? ManagerUser()() : nullptr;
}

void SetManagerUser(std::function<const UserInfo*()> user) { ManagerUser() = std::move(user); }

// The reader takes the requirement first and the kind second, the reverse of this function. The
// row is returned as a copy, and a null value stands for both a missing row and a missing reader.
engine::Value AchievementRow(std::int64_t kind, std::int64_t requirement) {
    const auto& row = GetNeighbours().achievementRow;
    if (row) return row(kind, requirement);
    if (!gConfigReader) return nullptr;
    const engine::Value* found = AchievementReader::Get(requirement, kind);
    return found ? *found : engine::Value();
}

// The condition is fixed at false, so each call counts as a failed check; callers test their own
// condition first.
void Assert(const std::string& message) { Debug::AssertStack(false, message); }

// When the box reports that it could not show the text, the text goes to the log so that it is not
// lost.
void ShowMessageBox(const std::string& text) {
    if (const auto& show = GetNeighbours().showMessageBox) show(text);
    else if (!MessageBoxFrame().Show(text)) engine::LogWarn("[message box] {}", text);
}

const engine::Value* ItemRow(std::int64_t itemId) {
    const auto& row = GetNeighbours().itemRow;
    if (row) return row(itemId);
    return gConfigReader ? ItemPropReader::Get(itemId) : nullptr;
}

std::string PropsPath() {
    const std::string& path = GetNeighbours().propsPath;
    return path.empty() ? gPropsPath : path;
}

const engine::Value* CardRow(std::int64_t cardId) {
    const auto& row = GetNeighbours().cardRow;
    if (row) return row(cardId);
    return gConfigReader ? CardReader::Get(cardId) : nullptr;
}

std::vector<const engine::Value*> AllCardRows() {
    const auto& rows = GetNeighbours().allCardRows;
    if (rows) return rows();
    std::vector<const engine::Value*> out;
    if (!gConfigReader) return out;
    // The row is bound by reference because its address is kept; a copy would leave pointers to a
    // loop variable that is gone.
    for (const auto& [id, row] : CardReader::GetCardConfig().GetRows()) out.push_back(&row);
    return out;
}

const table::Table* Table(const std::string& module) {
    const auto& table = GetNeighbours().table;
    if (table) return table(module);
    return gConfigReader ? &gConfigReader->GetTable(module) : nullptr;
}

std::string ErrorText(const engine::Value& code) {
    const auto& text = GetNeighbours().errorText;
    auto n = engine::AsInt(code);
    // A filled entry takes an integer, so a code that does not read as one gives empty text. The
    // reader below receives the code as it arrived.
    if (text) return n ? text(*n) : std::string();
    return gErrCodeReader ? gErrCodeReader->GetErrInfo(code) : std::string();
}

void AfterOnRunningScene(float seconds, std::function<void()> fn) {
    if (const auto& after = GetNeighbours().afterOnRunningScene) {
        after(seconds, std::move(fn));
        // The return is needed: fn has been moved away by now and must not be scheduled a second
        // time.
        return;
    }
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    if (!scene) {
        engine::LogWarn("[data] no running scene: a delayed update is dropped");
        return;
    }
    engine::PerformWithDelay(scene, std::move(fn), seconds);
}

}  // namespace data_links
