// The exploration screen's encounters: the monster met on a step and its fight, and the
// friend met on a step and the friend request.
#include <string>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/scene/fight/fight_layer.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/copy/copy_activity_data.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/copy/copy_explore_parts.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/shown_text.h"

using namespace copy_explore;

namespace {

// The fight scene reaches the screen through this; the screen may be gone by then.
class ExploreFightDelegate : public FightDelegate {
public:
    bool HasAskForHelp() const override { return true; }
    void OnAskForHelp() override {
        if (CopyExploreUI* ui = ModuleRegistry::Find<CopyExploreUI>()) ui->OnAskForHelp();
    }
};

}  // namespace

// Serves both ordinary monsters and the boss. AniMeetBoss opens it at the end of its sequence, and
// Attack closes it before the fight is requested.
void CopyExploreUI::ShowEncounterMonster(bool show) {
    ShowPanel(Find<engine::Widget>("EncounterMonster_Panel"), show, 10);
    SetButtonsTouchable(!show);
    headBg_->SetVisible(!show);
    // Closing leaves the old picture and texts in place; they are replaced at the next opening.
    if (!show) return;
    const engine::Value* monster = MonsterRow(curCardOrMonsterId);
    // With no table row for the id the panel is already up but keeps its previous contents.
    if (monster == nullptr) return;
    auto* picture = Find<engine::ImageView>("EncounterMonster_Panel/Monster_Image");
    picture->RemoveAllChildren(true);
    picture->LoadTexture(gCardsPath + "/large_photo/" + ShownText(engine::GetOr(*monster, "image")) + ".png");
    auto* nameLabel = Find<engine::Label>("Fight_Panel/MonsterName_Label");
    auto* avoid = Find<engine::Button>("Fight_Panel/AvoidFight_Button");
    const bool boss = IsBossDungeon();
    Find<engine::Widget>("EncounterMonster_Panel/Title_Image")->SetVisible(!boss);
    // A boss shows its level before its name, as in "LV 30 Name", where an ordinary monster shows
    // the name alone.
    if (boss) {
        nameLabel->SetTextDirect("LV " + ShownText(engine::GetOr(*monster, "level")) + " " + ShownText(engine::GetOr(*monster, "name")));
    } else {
        nameLabel->SetTextDirect(ShownText(engine::GetOr(*monster, "name")));
    }
    // The same button reads "leave" for a boss and "avoid" for an ordinary monster.
    avoid->SetTitleTextDirect(boss ? "退出" : "回避");
}

// Fills the panel from exploreResp, so the step's reply has to be stored before this is called
// with true.
void CopyExploreUI::ShowEncounterFriend(bool show) {
    ShowPanel(Find<engine::Widget>("EncounterFriend_Panel"), show, 10);
    SetButtonsTouchable(!show);
    headBg_->SetVisible(!show);
    if (!show) {
        // An empty name marks that no friend is on offer, and TapAddFriend then sends nothing.
        name.clear();
        return;
    }
    // One card id supplies both the small head picture and the large figure.
    const engine::Value headId = engine::GetOr(exploreResp, "headId");
    Find<engine::Label>("Infor_Panel/LvLabel")->SetTextDirect(ShownText(engine::GetOr(exploreResp, "lv")));
    name = ShownText(engine::GetOr(exploreResp, "name"));
    Find<engine::Label>("Infor_Panel/FriendName_Label")->SetTextDirect(name);
    Find<engine::ImageView>("Infor_Panel/HeadImage")->LoadTexture(DataManager::GetCardPath(headId, engine::Value(1), "smallImageId"));
    Find<engine::ImageView>("EncounterFriend_Panel/Friend_Image")->LoadTexture(DataManager::GetCardPath(headId, engine::Value(1), "largeImageId"));
}

void CopyExploreUI::TapAddFriend() {
    if (step == Length()) {
        ShowEffAfterCurActIsOver();
        return;
    }
    if (name.empty() || gNetReq == nullptr) return;
    // Removing before registering keeps a single registration when the player taps again before
    // the reply arrives.
    gEvent->Remove(ProtoId::NE_ADDFRIEND_RESP, this, &CopyExploreUI::HandleAddFriendResp);
    gEvent->Reg(ProtoId::NE_ADDFRIEND_RESP, this, &CopyExploreUI::HandleAddFriendResp, "CopyExploreUI::HandleAddFriendResp");
    gNetReq->AddFriendReq(engine::Value(name));
}

void CopyExploreUI::HandleAddFriendResp(const EventArg& arg) {
    // The handler serves one reply; TapAddFriend registers it anew for the next request.
    gEvent->Remove(ProtoId::NE_ADDFRIEND_RESP, this, &CopyExploreUI::HandleAddFriendResp);
    const engine::Value& reply = arg.Data();
    if (engine::GetBool(reply, "result").value_or(false)) {
        screen_kit::ShowBox("已发送好友申请，请等待对方确认");
    } else {
        screen_kit::ShowErrorBox(reply);
    }
    // Closes on success and on failure alike, which also clears the name and gives the buttons
    // back.
    ShowEncounterFriend(false);
}

// The reply comes as the FIGHT_START_PVE event, so the handler is registered before the request is
// sent. Nothing is registered when the activity or the connection object is missing.
void CopyExploreUI::ReqPVEFight() {
    const ActivityInfo* a = Activity();
    if (a == nullptr || gNetReq == nullptr) return;
    gEvent->Remove(gEventId.FIGHT_START_PVE, this, &CopyExploreUI::HandleFightStart);
    gEvent->Reg(gEventId.FIGHT_START_PVE, this, &CopyExploreUI::HandleFightStart, "CopyExploreUI::HandleFightStart");
    // attack_type is whatever selectATKWa holds: 1 or 2 once Attack has run, 0 on a fresh
    // instance.
    gNetReq->ReqPVEFight(engine::Value{{"step", step}, {"copyId", a->copyId}, {"attack_type", selectATKWa}});
}

// Takes its registration off first, even if the fight then cannot start for lack of a record or an
// activity.
void CopyExploreUI::HandleFightStart(const EventArg& arg) {
    gEvent->Remove(gEventId.FIGHT_START_PVE, this, &CopyExploreUI::HandleFightStart);
    const FightData* record = arg.Get<FightData>();
    const ActivityInfo* a = Activity();
    if (record == nullptr || a == nullptr) return;
    // The end callback captures nothing and looks the screen up when it runs, so it holds no
    // pointer that could go stale during the battle.
    gUIMgr->EnterFightScene(
        *record,
        [](bool won, std::int64_t hp, int adviceId) {
            if (CopyExploreUI* ui = ModuleRegistry::Find<CopyExploreUI>()) ui->OnFightFinished(won, hp, adviceId);
        },
        std::make_shared<ExploreFightDelegate>(), a->fightSceneId);
}

void CopyExploreUI::OnFightFinished(bool won, std::int64_t monsterHp, int adviceId) {
    // Comes before the layer check, so the fight scene is left even when this screen has been
    // closed meanwhile.
    gUIMgr->ExitFightScene();
    if (!uiLayer) return;  // left while the battle played
    if (!won) {
        if (IsBossDungeon()) {
            // Stored before the panel opens, because ShowBossPanel with isOnce false draws its bar
            // from BossHp.
            BossHp = monsterHp;
            ShowBossPanel(true, false);
        }
    } else {
        // A beaten boss moves the dungeon on here, and the shared activity data gets the same
        // step. With a length of 10, a win at step 9 makes it 10, and the length check below then
        // ends the dungeon.
        if (IsBossDungeon() && curExploreType == Monster) {
            ++step;
            gCopyActivityData().SetStep(step);
            DrawProgress();
        }
        HideTipsPanel();
        gUIMgr->OpenFightFailUI(adviceId);
    }
    if (step == Length()) ShowEffAfterCurActIsOver();
    gUIMgr->ShowFightReward();
    // An advice id of -1 keeps this screen open after a defeat, so the boss panel shown above
    // stays up for another attack.
    if (!won && adviceId != -1) {
        DidHide();
        gCopyCommonUI().ReqDailyCopyInfo();
        gUIMgr->OpenFightFailUI(adviceId);
    }
}
