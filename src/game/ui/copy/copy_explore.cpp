/*
 * Drives the exploration of one activity dungeon, step by step, on a layer of its own. GetUILayer
 * builds the layer and binds the buttons, then Init fills it from the selected activity. A tap
 * goes through RequestStep to the server, and HandleCopyExploreResp stores the reply, updates the
 * step and lets RefreshExploreResult show what was met. Once the last step is done, a banner leads
 * to the reward window and back to the activity tab. Destroy undoes the listeners, observers and
 * timers, all of which refer to this object.
 */
#include "game/ui/copy/copy_explore.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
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
#include "game/ui/copy/copy_explore_parts.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

CopyExploreUI& gCopyExploreUI() { return ModuleRegistry::Get<CopyExploreUI>(); }

using namespace copy_explore;

namespace {

constexpr const char* kLayout = "CopyExplore.json";
// This errorCode gets a box whose callback leaves the dungeon; the others go to the common error
// box.
constexpr std::int64_t kCardBagFull = 1009;
constexpr int kShowFullCard = 1002;
constexpr int kRecoverAp = 1;
constexpr const char* kZoomName = "sceneZoom";
// Tells the player that the data of the monster met is missing and that the step has been
// recorded.
constexpr const char* kUnknownMonsterText = "遭遇的怪物数据缺失，本步已记录";

}  // namespace

const LayoutLookups& CopyExploreUI::Layout() {
    // The lambda runs once, on the first call, so that the numbered widgets can be appended in
    // loops to the fixed list.
    static const LayoutLookups kLookups = [] {
        LayoutLookups l{"CopyExploreUI", kLayout, {
            {"Bg_Image", "ImageView"},
            {"HeadBg_Image", "ImageView"},
            {"ExploreInfoPanel", "Panel"},
            {"ExploreInfoPanel/TitleLabel", "Label"},
            {"ExploreInfoPanel/ProgressLabel", "Label"},
            {"ExploreInfoPanel/ProgressBar", "LoadingBar"},
            {"Explore_Button", "Button"},
            {"Explore_Button/ApAtlasLabel", "LabelAtlas"},
            {"Exit_Button", "Button"},
            {"Teams_Panel", "Panel"},
            {"Attack_Label", "Label"},
            {"Defence_Label", "Label"},
            {"ResourcePanel/ApLabel", "Label"},
            {"ResourcePanel/BpLabel", "Label"},
            {"BaoXiangPanel", "Panel"},
            {"BaoXiangPanel/BodyImage", "ImageView"},
            {"BaoXiangPanel/WorldImage", "ImageView"},
            {"BaoXiangPanel/GetThings_Panel", "Panel"},
            {"GetThings_Panel/Title_Label", "Label"},
            {"GetThings_Panel/Name_Label", "Label"},
            {"GetThings_Panel/Icon_Image", "ImageView"},
            {"GetThings_Panel/Count_Label", "Label"},
            {"EncounterMonster_Panel", "Panel"},
            {"EncounterMonster_Panel/Monster_Image", "ImageView"},
            {"EncounterMonster_Panel/Title_Image", "ImageView"},
            {"EncounterMonster_Panel/Fight_Panel/MonsterName_Label", "Label"},
            {"Fight_Panel/EnterFight_Button", "Button"},
            {"Fight_Panel/AvoidFight_Button", "Button"},
            {"EncounterFriend_Panel", "Panel"},
            {"EncounterFriend_Panel/Friend_Image", "ImageView"},
            {"Infor_Panel/LvLabel", "Label"},
            {"Infor_Panel/FriendName_Label", "Label"},
            {"Infor_Panel/HeadImage", "ImageView"},
            {"Infor_Panel/Add_Button", "Button"},
            {"Infor_Panel/false_Button", "Button"},
            {"OverRewardPanel", "Panel"},
            {"OverRewardPanel/blackImage", "Panel"},
            {"OverRewardPanel/EnsureButton", "Button"},
            {"Rewards_Panel", "Panel"},
            {"Boss_Panel", "Panel"},
            {"Boss_Panel/Monster_Image", "ImageView"},
            {"Boss_Panel/BossInfo_Panel/ProgressBar", "LoadingBar"},
            {"BossInfo_Panel/Name_Label", "Label"},
            {"BossInfo_Panel/Level_Label", "Label"},
            {"Boss_Panel/timerLabel", "Label"},
            {"Boss_Panel/RewardsImage", "Panel"},
            {"RewardsImage/CurScore_Label", "Label"},
            {"RewardsImage/NextScore_Label", "Label"},
            {"RewardsImage/OverPanel", "Panel"},
            {"Boss_Panel/Fight_Button", "Button"},
            {"CostBpPanel", "Panel"},
            {"CostBpPanel/BPNumberLabel", "Label"},
            {"CostBpPanel/CostBoNumber1Labe2", "Label"},
            {"CostBpPanel/PuTongButton", "Button"},
            {"CostBpPanel/AllPowerButton", "Button"},
            {"MeetBossPanel", "Panel"},
            {"MeetBossPanel/BodyImage", "ImageView"},
            {"RankButton", "Button"},
            {"RewardButton", "Button"},
            {"btn_help", "Button"},
        }};
        for (int i = 1; i <= 5; ++i) l.widgets.push_back({"Teams_Panel/Head_Image" + std::to_string(i), "ImageView"});
        // The same constant bounds the loop in InitPassActRewardWindow, which looks these slots up
        // by the same names, so a larger count needs more slots in the layout file.
        for (int i = 1; i <= kPassSlots; ++i) l.widgets.push_back({"blackImage/Reward" + std::to_string(i), "Panel"});
        for (int i = 1; i <= kBossSlots; ++i) {
            l.widgets.push_back({"RewardsImage/Reward" + std::to_string(i), "Panel"});
            l.widgets.push_back({"RewardsImage/Reward" + std::to_string(i) + "/Count_Label", "Label"});
        }
        return l;
    }();
    return kLookups;
}

CopyExploreUI::CopyExploreUI() : UIBase("CopyExploreUI") { uid = UIDef::UI_ID_COPY_EXPLORE; }

// Tears down a layer that is still up, so that no listener, observer or timer keeps a pointer to
// the dead object.
CopyExploreUI::~CopyExploreUI() {
    if (uiLayer) Destroy();
}

// Looked up on each call rather than cached. Callers treat null as no dungeon selected, and
// IsBossDungeon answers false for it.
ActivityInfo* CopyExploreUI::Activity() const { return gCopyActivityData().GetActivityData(); }

bool CopyExploreUI::IsBossDungeon() const {
    const ActivityInfo* a = Activity();
    return a != nullptr && a->fubenType == CopyActivityData::IS_SHOW_BOSS;
}

// The table's length decides when the dungeon is over, while DrawProgress draws against the
// activity's own maxStep. Without a row or a length field the result is 0.
std::int64_t CopyExploreUI::Length() const {
    const engine::Value* row = gCopyActivityData().GetFubenData();
    return row != nullptr ? engine::GetInt(*row, "length", 0) : 0;
}

// Unlike CopyCommonUI::GetRoot, this does not call Init. Buttons are bound here because this block
// runs once per build, while Init can run again on the same layer.
engine::Node* CopyExploreUI::GetUILayer() {
    if (!uiLayer) {
        engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
        if (!tree) return nullptr;
        UIBase::Init(std::move(tree));
        btnExplore_ = Find<engine::Button>("Explore_Button");
        btnExit_ = Find<engine::Button>("Exit_Button");
        headBg_ = Find<engine::Widget>("HeadBg_Image");
        BindButtons();
        BindBossButtons();
    }
    return uiLayer.Get();
}

// Needs a built layer and a selected dungeon; without either it logs and changes nothing.
void CopyExploreUI::Init() {
    ActivityInfo* a = Activity();
    if (!uiLayer || a == nullptr) {
        engine::LogWarn("copy explore: no dungeon selected to explore");
        return;
    }
    isAddJianTou = 0;
    // With this state set, CopyCommonUI::Destroy knows that it has to hide this screen too.
    gCopyCommonUI().SetState(CopyCommonUI::ACTIVITY_EXPLORE);
    auto* bg = Find<engine::ImageView>("Bg_Image");
    bg->LoadTexture(gCopysPath + "/" + a->sceneId + ".pvr.ccz");
    bg->SetScale(gScale);
    // Keeps the background beneath the copy that ZoomScene adds at order 0.
    bg->SetLocalZOrder(-2);
    // If the team has no such card, the picture from the layout stays.
    if (auto general = gDataMgr->GetTeamListData().GetUserCardId(1, 5)) {
        if (auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(*general)))
            Find<engine::ImageView>("HeadBg_Image")
                ->LoadTexture(DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "largeImageId"));
    }
    headBg_->SetScale(gScale);
    headBg_->SetVisible(true);
    // Must come before the boss panel is shown further down, since it hides that panel along with
    // the other popups.
    HideTipsPanel();
    Find<engine::Label>("ExploreInfoPanel/TitleLabel")->SetTextDirect(a->title);
    Find<engine::AtlasLabel>("Explore_Button/ApAtlasLabel")->SetStringValue(std::to_string(a->energyConsume));
    // Above 1, the activity's step is shown one lower: 5 becomes 4, while 1 and 0 stay as they
    // are.
    step = a->step > 1 ? a->step - 1 : a->step;
    DrawProgress();
    ShowTeam();
    // A non-empty boss object means a boss is already there, so its panel opens at once without a
    // new step.
    if (a->boss.is_object() && !a->boss.empty()) {
        curCardOrMonsterId = engine::GetInt(a->boss, "id", -1);
        ShowBossPanel(true, true);
    }
    ShowPoints();
    // The flag keeps a repeated Init from adding the observers twice, and tells Destroy whether
    // there are any to remove.
    if (!observing_) {
        UserInfo& user = gDataMgr->GetUserinfo();
        for (const char* key : {"energyPoint", "energyMaxPoint", "physicalPoint", "physicalMaxPoint"}) user.AddObserverForKey(key, this);
        observing_ = true;
    }
    SetRankAndRewardButton(IsBossDungeon());
    ShowCostBpPanel(false);
    // The screen lies over the module bar: a guide row waiting on the bar marks the way out here.
    if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide()) gUIMgr->DidOpenUI(UIDef::UI_ID_COPY_EXPLORE, GetRootPanel());
    // TapExplore clears canExpore and this timer sets it again. It is started here and not by the
    // tap, so the wait for the next accepted tap depends on where in the interval the tap fell.
    // The handle check prevents a second timer.
    if (TimerFunc == engine::kNoSchedule)
        TimerFunc = screen_kit::FrameScheduler().Schedule([this](float) { canExpore = true; }, 2.0f, false, "explore step guard");
    RegProto();
}

void CopyExploreUI::BindButtons() {
    screen_kit::OnTouchEnded(btnExplore_, [this] { TapExplore(); });
    screen_kit::OnTouchEnded(btnExit_, [this] { TapExit(); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("Fight_Panel/EnterFight_Button"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        selectATKWa = 0;
        // A boss fight first goes to the cost panel for the choice of attack; other fights are
        // requested straight away.
        if (IsBossDungeon()) {
            ShowCostBpPanel(true);
            return;
        }
        ReqPVEFight();
        ShowEncounterMonster(false);
    });
    screen_kit::OnTouchEnded(Find<engine::Widget>("Fight_Panel/AvoidFight_Button"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        ShowEncounterMonster(false);
        if (IsBossDungeon()) {
            // Avoiding a boss leaves the dungeon. Avoiding an ordinary monster ends it on the last
            // step and otherwise just closes the panel.
            LeaveToActivityTab();
        } else if (step == Length()) {
            ShowEffAfterCurActIsOver();
        }
    });
    // Opening the chest hides both of its images and switches the touch off, so a second tap
    // cannot open the goods popup again.
    screen_kit::OnTouchEnded(Find<engine::Widget>("BaoXiangPanel/WorldImage"), [this] {
        Find<engine::Widget>("BaoXiangPanel/BodyImage")->SetVisible(false);
        Find<engine::Widget>("BaoXiangPanel/WorldImage")->SetVisible(false);
        Find<engine::Widget>("BaoXiangPanel/WorldImage")->SetTouchEnabled(false);
        OpenGoodsPopup();
    });
    screen_kit::OnTouchEnded(Find<engine::Widget>("Infor_Panel/Add_Button"), [this] { TapAddFriend(); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("Infor_Panel/false_Button"), [this] {
        // Declining a friend on the last step ends the dungeon. Earlier it goes straight on to the
        // next step, without asking canExpore as TapExplore does.
        if (step == Length()) {
            ShowEffAfterCurActIsOver();
            return;
        }
        ShowEncounterFriend(false);
        RequestStep();
    });
    screen_kit::OnTouchEnded(Find<engine::Widget>("OverRewardPanel/EnsureButton"), [this] { TapEnsure(); });
}

// The names cross over here: the Ap label shows the energy points and the Bp label the physical
// points. With 30 of 100 energy the first reads "30/100".
void CopyExploreUI::ShowPoints() {
    const UserInfo& u = gDataMgr->GetUserinfo();
    Find<engine::Label>("ResourcePanel/ApLabel")->SetTextDirect(fmt::format("{}/{}", u.energyPoint, u.energyMaxPoint));
    Find<engine::Label>("ResourcePanel/BpLabel")->SetTextDirect(fmt::format("{}/{}", u.physicalPoint, u.physicalMaxPoint));
    if (IsBossDungeon()) Find<engine::Label>("CostBpPanel/BPNumberLabel")->SetTextDirect(std::to_string(u.physicalPoint));
}

// Key and value are ignored because ShowPoints reads all four numbers afresh.
void CopyExploreUI::ObservedKeyChange(const std::string&, const engine::Value&) {
    if (uiLayer) ShowPoints();
}

void CopyExploreUI::DrawProgress() {
    const ActivityInfo* a = Activity();
    const std::int64_t maxStep = a != nullptr ? a->maxStep : 0;
    Find<engine::Label>("ExploreInfoPanel/ProgressLabel")->SetTextDirect(fmt::format("{}/{}", step, maxStep));
    // At step 3 of 12 the bar stands at 25 percent. A maxStep of 0 gives an empty bar instead of a
    // division by zero.
    Find<engine::LoadingBar>("ExploreInfoPanel/ProgressBar")
        ->SetPercent(maxStep > 0 ? 100.0f * static_cast<float>(step) / static_cast<float>(maxStep) : 0.0f);
}

void CopyExploreUI::ShowTeam() {
    ShowExploreTeam(*Find<engine::Widget>("Teams_Panel"), *Find<engine::Label>("Attack_Label"), *Find<engine::Label>("Defence_Label"));
}

void CopyExploreUI::TapExplore() {
    if (!canExpore) return;
    // Cleared before the request, so a tap that RequestStep turns down for lack of energy uses up
    // the guard as well.
    canExpore = false;
    screen_kit::PlaySound(SoundMgr::EFFECT_COPY_STEP);
    RequestStep();
}

void CopyExploreUI::RequestStep() {
    const ActivityInfo* a = Activity();
    if (a == nullptr) return;
    // Having exactly the cost is enough: 5 points pay for a step that costs 5.
    if (gDataMgr->GetUserinfo().energyPoint < a->energyConsume) {
        gCopyNeighbours().OpenRecoverTip(kRecoverAp);
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_COPY_STEP);
    // Blocks a second request while the first is under way; the reply handler gives the button
    // back on failure.
    btnExplore_->SetTouchEnabled(false);
    if (gNetReq != nullptr) gNetReq->ReqMainlyCopyExplore(engine::Value{{"copyId", a->copyId}});
}

void CopyExploreUI::RegProto() {
    // Init may run again on the same layer, and the flag keeps each handler registered once.
    // RemoveProto clears it so that the next build registers anew.
    if (protoRegistered_) return;
    gEvent->Reg(ProtoId::NE_FUBEN_EXPLORE_RESP, this, &CopyExploreUI::HandleCopyExploreResp, "CopyExploreUI::HandleCopyExploreResp");
    gEvent->Reg(ProtoId::NE_BOSS_HELP_RESP, this, &CopyExploreUI::HandleDailyBossHelpResp, "CopyExploreUI::HandleDailyBossHelpResp");
    protoRegistered_ = true;
}

void CopyExploreUI::RemoveProto() {
    if (!protoRegistered_ || gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_FUBEN_EXPLORE_RESP, this, &CopyExploreUI::HandleCopyExploreResp);
    gEvent->Remove(ProtoId::NE_BOSS_HELP_RESP, this, &CopyExploreUI::HandleDailyBossHelpResp);
    protoRegistered_ = false;
}

// Works through a step reply in a fixed order: failure, then a monster the table lacks, then the
// normal result. The first two return early and play no zoom.
void CopyExploreUI::HandleCopyExploreResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    if (!engine::GetBool(reply, "successed").value_or(false)) {
        btnExplore_->SetTouchEnabled(true);
        const std::int64_t code = engine::GetInt(reply, "errorCode", -1);
        if (code == kCardBagFull) {
            // The callback captures nothing and finds the screen through its accessor when the box
            // calls it. It hides the dungeon first and then requests a fresh list.
            gUIMgr->ShowCommonBox(kShowFullCard, [] {
                gCopyExploreUI().DidHide();
                gCopyCommonUI().ReqDailyCopyInfo();
            });
        } else {
            screen_kit::ShowErrorBox(code);
        }
        return;
    }
    const int type = static_cast<int>(engine::GetInt(reply, "exploreType", 0));
    const std::int64_t id = engine::GetInt(reply, "Id", 0);
    if (type == Monster && !MonsterRow(id)) {
        // The server has taken the step: count it, but the meeting cannot be shown or fought, so
        // the player is told and may explore on.
        engine::LogWarn("copy explore: step meets monster {}, which the monster table lacks", id);
        const std::int64_t taken = engine::GetInt(reply, "step", 0);
        // As in the normal path, a monster met in a boss dungeon does not count as a finished step
        // yet: a reply of 6 is stored as 5.
        step = IsBossDungeon() ? taken - 1 : taken;
        gCopyActivityData().SetStep(step);
        DrawProgress();
        HideTipsPanel();
        // Has to follow HideTipsPanel, which turns the button on in any case; after the last step
        // it must stay off.
        btnExplore_->SetTouchEnabled(step < Length());
        screen_kit::ShowBox(kUnknownMonsterText);
        return;
    }
    // Stored after both early returns, so a failed reply or an unknown monster does not overwrite
    // the last usable one.
    exploreResp = reply;
    ZoomScene();
    curExploreType = type;
    const std::int64_t replyStep = engine::GetInt(reply, "step", 0);
    step = type == Monster && IsBossDungeon() ? replyStep - 1 : replyStep;
    gCopyActivityData().SetStep(step);
    if (type == Monster) curCardOrMonsterId = id;
    PlayStepSound(type, IsBossDungeon());
    // Has to be stored before the end of the dungeon is shown, because InitPassActRewardWindow and
    // TapEnsure read the rewards from the activity data. A reply without the array leaves the
    // stored ones untouched.
    if (const engine::Value* pass = engine::Find(reply, "isPassReward"); pass != nullptr && pass->is_array()) {
        std::vector<ExploreReward> rewards;
        for (const engine::Value& r : *pass)
            rewards.push_back({engine::GetInt(r, "result_type", 0), engine::GetInt(r, "id", 0), engine::GetInt(r, "count", 0)});
        gCopyActivityData().SetNetRewardData(std::move(rewards));
    }
    DrawProgress();
    RefreshExploreResult();
    // Only an empty last step ends the dungeon from here. After a monster or a friend, the buttons
    // of their panels check for the last step themselves.
    if (replyStep == Length() && type == NoThing) ShowEffAfterCurActIsOver();
}

// Gives the feeling of walking forward: a copy of the background grows to twice its scale while
// fading to opacity 50, both within 0.3 seconds, and then removes itself. The real background is
// left alone.
void CopyExploreUI::ZoomScene() {
    const ActivityInfo* a = Activity();
    if (a == nullptr) return;
    auto zoom = engine::MakeRef<engine::ImageView>();
    zoom->SetName(kZoomName);
    zoom->LoadTexture(gCopysPath + "/" + a->sceneId + ".pvr.ccz");
    zoom->SetPosition(rootPanel->FromCorner({kWidth / 2, kHeight / 2}));
    zoom->SetScale(gScale);
    rootPanel->AddChild(zoom, 0);
    zoom->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::Spawn>(engine::MakeRef<engine::ScaleTo>(0.3f, 2 * gScale), engine::MakeRef<engine::FadeTo>(0.3f, 50)),
        engine::MakeRef<engine::RemoveSelf>()));
}

void CopyExploreUI::RefreshExploreResult() {
    // Clears what the previous step showed, so that one result at most is visible.
    HideTipsPanel();
    switch (curExploreType) {
        case NoThing:
            // This delay runs as an action on rootPanel, not on the scheduler, so there is no
            // handle for Destroy to cancel. On the last step the callback leaves the button alone.
            rootPanel->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(2.0f),
                                                                   engine::MakeRef<engine::CallFunc>([this] {
                                                                       if (step < Length()) btnExplore_->SetTouchEnabled(true);
                                                                   }, "explore empty step")));
            break;
        case Monster:
            if (IsBossDungeon()) AniMeetBoss();
            else ShowEncounterMonster(true);
            break;
        case Friend: ShowEncounterFriend(true); break;
        // Types other than the three above count as goods.
        default:
            ShowEncounterMonster(false);
            ShowGoods();
            break;
    }
}

// Touch follows visibility, so a hidden panel does not catch taps meant for what lies under it. z
// matters only when showing; a hidden panel goes back to 0.
void CopyExploreUI::ShowPanel(engine::Widget* panel, bool show, int z) {
    panel->SetVisible(show);
    panel->SetTouchEnabled(show);
    panel->SetLocalZOrder(show ? z : 0);
}

void CopyExploreUI::SetButtonsTouchable(bool on) {
    btnExit_->SetTouchEnabled(on);
    btnExplore_->SetTouchEnabled(on);
}

// Besides hiding the popups this makes both main buttons touchable again, so a caller that wants
// them off must switch them off afterwards. The final reward window is not among the panels it
// hides.
void CopyExploreUI::HideTipsPanel() {
    ShowEncounterMonster(false);
    ShowEncounterFriend(false);
    ShowPanel(Find<engine::Widget>("BaoXiangPanel"), false, 0);
    ShowPanel(Find<engine::Widget>("Rewards_Panel"), false, 0);
    ShowBossPanel(false, false);
    ShowCostBpPanel(false);
    SetButtonsTouchable(true);
    headBg_->SetVisible(true);
}

void CopyExploreUI::ShowEffAfterCurActIsOver() {
    screen_kit::PlaySound(SoundMgr::EFFECT_COPY_COMPLETE);
    // Both buttons stay off while the banner plays, so no step or exit can come between it and the
    // reward window.
    SetButtonsTouchable(false);
    auto banner = engine::MakeRef<engine::ImageView>();
    banner->SetName("exploreOver");
    banner->LoadTexture(gImagesPath + "/copy/explore_wan.png");
    banner->SetPosition(rootPanel->FromCorner({kWidth / 2, kHeight / 2}));
    banner->SetScale(2 * gScale);
    rootPanel->AddChild(banner, 5);
    // The window opens after 0.45 seconds in total, 0.25 of waiting and 0.2 of fading, and the
    // banner then removes itself.
    banner->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::DelayTime>(0.25f), engine::MakeRef<engine::FadeTo>(0.2f, 50),
        engine::MakeRef<engine::CallFunc>([this] { InitPassActRewardWindow(); }, "explore pass window"),
        engine::MakeRef<engine::RemoveSelf>()));
}

void CopyExploreUI::InitPassActRewardWindow() {
    ShowPanel(Find<engine::Widget>("OverRewardPanel"), true, 15);
    const std::vector<ExploreReward>& rewards = gCopyActivityData().NetRewardData();
    for (int i = 1; i <= kPassSlots; ++i) {
        auto* slot = Find<engine::Widget>("blackImage/Reward" + std::to_string(i));
        // Slots are reused, so pictures from an earlier showing have to go first.
        slot->RemoveAllChildren(true);
        // Slots count from 1 and rewards from 0. With two rewards, slots 1 and 2 are filled and
        // the rest hidden; rewards beyond kPassSlots are not shown here.
        const bool filled = static_cast<std::size_t>(i) <= rewards.size();
        slot->SetVisible(filled);
        slot->SetTouchEnabled(filled);
        if (!filled) continue;
        const ExploreReward& r = rewards[static_cast<std::size_t>(i - 1)];
        PutPicture(*slot, engine::Value::array({r.type, r.id, r.count}));
        // Copied by value because the touch handler outlives this loop, and a reference into the
        // reward list would dangle once the list is replaced.
        const std::int64_t type = r.type, id = r.id;
        screen_kit::OnTouchEnded(slot, [slot, type, id] { gCopyNeighbours().ShowDescribe(type, id, slot->WorldAnchorPosition()); });
    }
}

void CopyExploreUI::TapEnsure() {
    ShowPanel(Find<engine::Widget>("OverRewardPanel"), false, 0);
    const std::vector<ExploreReward>& rewards = gCopyActivityData().NetRewardData();
    if (rewards.empty()) {
        // the rising goods would refuse an empty list and never end: go on as after them
        LeaveToActivityTab();
        return;
    }
    engine::Value goods = engine::Value::array();
    // At most kRisingMax rewards are passed to the animation.
    for (std::size_t i = 0; i < rewards.size() && i < kRisingMax; ++i) goods.push_back({rewards[i].type, rewards[i].id, rewards[i].count});
    // The callback can come after the screen has gone, so it checks that the module still exists
    // before it leaves.
    gCopyNeighbours().RisingGoods(goods, [] {
        if (ModuleRegistry::Find<CopyExploreUI>() != nullptr) gCopyExploreUI().LeaveToActivityTab();
    });
}

// Hides this layer first, then clears the tabs and opens the activity page anew, which marks its
// tab and, for a plain origin, requests the list.
void CopyExploreUI::LeaveToActivityTab() {
    DidHide();
    gCopyCommonUI().ClearAll();
    gCopyCommonUI().OpenActivityMainly();
}

void CopyExploreUI::TapExit() {
    // Running effects are stopped before the cancel sound starts; the other way round would cut
    // that sound off.
    if (gSoundMgr != nullptr) gSoundMgr->StopAllEffects();
    screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
    DidHide();
    // Unlike LeaveToActivityTab this does not reopen the page; the reply refills the activity list
    // if its root still exists.
    gCopyCommonUI().ReqDailyCopyInfo();
    // The module bar shows again: a guide row waiting on it is drawn there.
    if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide()) {
        MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main != nullptr ? main->GetRoot() : nullptr);
    }
}

void CopyExploreUI::PlayEffect(const std::string& effect, const std::string& clip, engine::Vec2 at, engine::Node* parent, float scale,
                               bool stays) {
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/" + effect + "/" + effect + ".ExportJson");
    engine::RefPtr<engine::Armature> armature = engine::Armature::Create(effect);
    // An effect that cannot be created is skipped without a message.
    if (!armature) return;
    armature->SetPosition(at);
    armature->SetScale(scale);
    armature->SetName(effect);
    parent->AddChild(armature, 20);
    // The callback holds a plain pointer because the armature's own animation stores it; a RefPtr
    // there would make the armature keep itself alive.
    engine::Armature* raw = armature.Get();
    // A passing effect removes itself on its "aniFinish" frame event. One that stays gets no such
    // handler and lasts until it or its parent is removed.
    if (!stays) {
        armature->GetAnimation().SetFrameEventCallFunc([raw](const std::string& ev, int) {
            if (ev == "aniFinish") raw->RemoveFromParent(true);
        });
    }
    armature->GetAnimation().Play(clip, 0);
}

void CopyExploreUI::DidHide() {
    if (uiLayer) {
        // The local reference keeps the layer alive through its removal. That removal may already
        // lead to Destroy, hence the second look at uiLayer before calling it.
        engine::RefPtr<engine::TouchGroup> layer = uiLayer;
        layer->RemoveFromParent(true);
        if (uiLayer) Destroy();
    }
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

// Releases everything that points at this object and then the layer itself. The steps check their
// flags or handles, so a screen that was built but not initialised can be torn down too.
void CopyExploreUI::Destroy() {
    RemoveProto();
    if (gEvent != nullptr) {
        gEvent->Remove(gEventId.FIGHT_START_PVE, this, &CopyExploreUI::HandleFightStart);
        gEvent->Remove(ProtoId::NE_ADDFRIEND_RESP, this, &CopyExploreUI::HandleAddFriendResp);
    }
    if (observing_ && gDataMgr != nullptr) {
        UserInfo& user = gDataMgr->GetUserinfo();
        for (const char* key : {"energyPoint", "energyMaxPoint", "physicalPoint", "physicalMaxPoint"}) user.RemoveObserverForKey(key, this);
    }
    observing_ = false;
    for (const char* effect : kEffects) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(gEffectPath + "/" + effect + "/" + effect + ".ExportJson");
    // The scheduler is touched only while the director lives; the handles are reset below either
    // way.
    if (engine::Director::IsAlive()) {
        if (TimerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(TimerFunc);
        if (BossTImerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(BossTImerFunc);
    }
    // Init starts its timer only when it finds kNoSchedule, so a stale handle here would leave the
    // next build without one.
    TimerFunc = BossTImerFunc = engine::kNoSchedule;
    // The timer that would set this again is gone, so a tap just before closing must not block the
    // next visit.
    canExpore = true;
    btnExplore_ = btnExit_ = nullptr;
    headBg_ = nullptr;
    // Runs last, once the cached widget pointers into the layer have been dropped.
    UIBase::Destroy();
}
