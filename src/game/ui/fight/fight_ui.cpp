/*
 * Runs the layer drawn over a battle: names, avatars, team value boards, the speed and skip
 * buttons and the result panel. InstallFightUI registers the makers through which a battle gets
 * this layer and its skill effect player. Init stores the battle's settings and adds the card
 * panel, then leaves the rest to a timer on the next frame, which runs InitUI and InitEvents; most
 * widget members are unset until then. Taps are turned into calls on the fight scene, and the
 * chosen speed level is kept at file level for the next battle.
 */
#include "game/ui/fight/fight_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/skill_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

// Ranges from 1 to 4, with level - 1 as the index into accelerateList. It outlives each layer and
// is written by SetDefaultPlaySpeed and by each tap on the speed button.
int gDefaultPlaySpeed = 1;  // the level the next battle starts at

// Being a local static, the starter exists from the first call on, so it can be registered at any
// point of start-up, whatever order the files' own statics are built in.
FightGuideStarter& GuideStarter() {
    static FightGuideStarter starter;
    return starter;
}

// The position is padded to two digits: the own side's third panel is panelLAvatar03.
std::string AvatarPanelName(bool own, int position) {
    return fmt::format("{}{:02d}", own ? "panelLAvatar" : "panelRAvatar", position);
}

FightLogOpener& LogOpener() {
    static FightLogOpener opener;
    return opener;
}

}  // namespace

void SetFightLogOpener(FightLogOpener opener) { LogOpener() = std::move(opener); }

// Text for a label from a value of any kind. A float holding a whole number prints without its
// fraction, so 12.0 becomes 12 while 12.5 stays as it is; null gives empty text, and other kinds
// come out in their JSON form.
std::string ValueText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    if (v.is_number_float()) {
        if (auto whole = engine::ExactInt(v.get<double>())) return std::to_string(*whole);
    }
    return v.dump();
}

std::string TextOf(const engine::Value* row, std::string_view key) {
    return row ? ValueText(engine::GetOr(*row, key)) : std::string();
}

void SetFightGuideStarter(FightGuideStarter starter) { GuideStarter() = std::move(starter); }

void InstallFightUI() {
    SetFightLayerMaker([](const FightLayerSetup& s) -> std::unique_ptr<FightLayer> {
        auto root = engine::RefCast<engine::Widget>(s.rootWidget);
        // A root that is missing or not a widget ends here with a script error, before any layer
        // is made.
        if (!root) throw engine::ScriptError("FightUI: FightUI.json did not load");
        auto layer = std::make_unique<FightUI>();
        // Init returns the same object as a plain pointer, which is ignored; ownership passes to
        // the caller with the unique_ptr.
        layer->Init(root, s.scene, s.isPvP, s.teamConfig, s.isDemoFight, s.skipCode);
        return layer;
    });
    SetSkillEffectPlayerMaker([] { return std::make_unique<SkillManager>(); });
}

// Returns a reference, so a field can be read or written by its name. An unknown key throws
// instead of adding a field.
bool& ChangeMarker::operator[](std::string_view key) {
    if (key == "haveEffect") return haveEffect;
    if (key == "isAdd") return isAdd;
    throw engine::ScriptError(fmt::format("access undefine key {}", key));
}

// Indexed by level - 1. The icons do not state the true speeds: level 3 runs at 2.6 under the x4
// icon and level 4 at 3.2 under the x8 one.
const std::array<FightUI::SpeedLevel, 4> FightUI::accelerateList{{
    {1.0f, "fight/war_x1.png"},
    {2.0f, "fight/war_x2.png"},
    {2.6f, "fight/war_x4.png"},
    {3.2f, "fight/war_x8.png"},
}};
// Index 0 is the condition for skipping. Index n from 1 to 3 is the condition for going from speed
// level n to n + 1, so OnAccelerate looks it up with the level it is about to leave. The order
// must stay in step with accelerateList.
const std::array<int, 4> FightUI::OPEN_IDS{open_system::IdDef::SKIP_FIGHT_PVE, open_system::IdDef::ACCELERATE_PVE_X2,
                                           open_system::IdDef::ACCELERATE_PVE_X4,
                                           open_system::IdDef::ACCELERATE_PVE_X8};

int FightUI::GetDefaultPlaySpeed() { return gDefaultPlaySpeed; }
// A level outside 1 to 4, such as 0 or 5, becomes 1, which keeps the index into accelerateList
// within bounds.
void FightUI::SetDefaultPlaySpeed(int level) { gDefaultPlaySpeed = level >= 1 && level <= 4 ? level : 1; }

FightUI::FightUI() : UIBase("FightUI") {}

// Both timers' callbacks hold this object, so a timer still waiting is taken off the scheduler
// here. kNoSchedule marks one that has run or was not started.
FightUI::~FightUI() {
    auto& scheduler = screen_kit::FrameScheduler();
    if (initTimer_ != engine::kNoSchedule) scheduler.Unschedule(initTimer_);
    if (demoTimer_ != engine::kNoSchedule) scheduler.Unschedule(demoTimer_);
}

FightUI* FightUI::Init(engine::RefPtr<engine::Widget> rootWidget, FightScene* fightSceneRef, bool pvp,
                       const FightTeamConfig* teamConfig, bool demo, int skipCode) {
    nCurrentSpeed = gDefaultPlaySpeed;
    nPlaySpeed = accelerateList[static_cast<std::size_t>(nCurrentSpeed - 1)].speed;
    UIBase::Init(std::move(rootWidget));
    oFightSceneRef = fightSceneRef;
    isPvP = pvp;
    isDemoFight = demo;
    nSkipCode = skipCode;
    // The scene is asked only in battles against monsters; in a battle between players the flag
    // keeps its initial value.
    if (!isPvP && oFightSceneRef) isBossBattle = oFightSceneRef->isBossBattle;
    // A copy, so the layer does not depend on the caller's configuration afterwards. Without one
    // the teams stay at their defaults and ResAt finds nobody.
    if (teamConfig) tTeamConfig = *teamConfig;

    panelPlayerProperty = Find<engine::Widget>("panelPlayerProperty");
    panelTopInfoBar = Find<engine::Widget>("panelTopInfoBar");
    panelCardInfo = engine::LoadLayout("FightCardInfo.json");
    if (!panelCardInfo) throw engine::ScriptError("FightUI: FightCardInfo.json did not load");
    // FindWidgets reaches the boards and performance panels through this name, so the panel has to
    // be named and attached before the next frame's set-up.
    panelCardInfo->SetName("panelCardInfo");
    rootPanel->AddChild(panelCardInfo, CardPerformZOrderNoneFight);

    const engine::Size size = gDeviceLogicResolutionSize;
    // Slot 1 stands 85 from its side's edge and each further slot one card width nearer the
    // middle, the right side mirroring the left. Slot 3 on the left is at 85 + 2 * kMidCardWidth.
    for (int k = 1; k <= 5; ++k) {
        tLeftCardsPos[k] = {85 + kMidCardWidth * (k - 1), 0.55f * size.height};
        tRightCardsPos[k] = {size.width - 85 - kMidCardWidth * (k - 1), 0.55f * size.height};
    }
    // The layout as loaded shows every panel, the result's among them: nothing of the layer is
    // drawn until its set-up on the next frame has hidden what the battle does not show yet.
    rootPanel->SetVisible(false);
    std::weak_ptr<void> alive = AliveToken();
    auto& scheduler = screen_kit::FrameScheduler();
    // The interval of 0 makes this fire on the next frame, and it would go on firing, so it
    // unschedules itself before the set-up. The token is tested first because nothing of this
    // object may be touched once it has expired.
    initTimer_ = scheduler.Schedule(
        [this, alive](float) {
            if (alive.expired()) return;
            screen_kit::FrameScheduler().Unschedule(initTimer_);
            initTimer_ = engine::kNoSchedule;
            InitUI();
            InitEvents();
            rootPanel->SetVisible(true);
        },
        0, false, "FightUI:InitUI");
    tOwnBufferArmatures.clear();
    tEnemyBufferArmatures.clear();
    return this;
}

// Has to run after panelCardInfo is attached and before SetupResultPanel takes the result panel
// out of the tree, as these lookups cover widgets inside both.
void FightUI::FindWidgets() {
    panelLeftTitle = Find<engine::Widget>("panelTopInfoBar/panelLeftTitle");
    panelRightTitle = Find<engine::Widget>("panelTopInfoBar/panelRightTitle");
    lbarBloodLeftPlayer = Find<engine::LoadingBar>("panelLeftTitle/lbarBloodLeftPlayer");
    lbarBloodRightPlayer = Find<engine::LoadingBar>("panelRightTitle/lbarBloodRightPlayer");
    lblOwnName = Find<engine::Label>("panelLeftTitle/lblOwnName");
    lblEnemyName = Find<engine::Label>("panelRightTitle/lblEnemyName");
    lblOwnLevel = Find<engine::BitmapLabel>("panelLeftTitle/lblBMFLeftLevel");
    lblEnemyLevel = Find<engine::BitmapLabel>("panelRightTitle/lblBMFRightLevel");
    panelOwnInfo = Find<engine::Widget>("panelCardInfo/panelLInfo");
    panelEnemyInfo = Find<engine::Widget>("panelCardInfo/panelRInfo");
    imgLCamp = Find<engine::ImageView>("panelLInfo/imgLCamp");
    imgRCamp = Find<engine::ImageView>("panelRInfo/imgRCamp");
    lblOwnCardName = Find<engine::BitmapLabel>("panelLInfo/lblOwnCardName");
    lblEnemyCardName = Find<engine::BitmapLabel>("panelRInfo/lblEnemyCardName");
    lblLeftDamage = Find<engine::BitmapLabel>("panelLInfo/lblLeftDamage");
    lblLeftDefence = Find<engine::BitmapLabel>("panelLInfo/lblLeftDefence");
    lblRightDamage = Find<engine::BitmapLabel>("panelRInfo/lblRightDamage");
    lblRightDefence = Find<engine::BitmapLabel>("panelRInfo/lblRightDefence");
    panelCardPerform = Find<engine::Widget>("panelCardInfo/panelCardPerform");
    panelPortraitPerform = Find<engine::Widget>("panelCardInfo/panelPortraitPerform");
    lblLeftSkillDesc = Find<engine::Label>("panelCardInfo/lblLeftSkillDesc");
    lblRightSkillDesc = Find<engine::Label>("panelCardInfo/lblRightSkillDesc");
    // Held by a counted reference because SetupResultPanel detaches the panel from its parent;
    // without it the panel and the buttons inside would be freed.
    panelFightResult = engine::RefPtr<engine::Widget>(Find<engine::Widget>("panelFightResult"));
    listReward = Find<engine::ListView>("panelFightResult/listReward");
    panelPVPWin = Find<engine::Widget>("panelFightResult/panelPVPWin");
    btnResultOk = Find<engine::Widget>("panelFightResult/btnResultOk");
    btnFightLog = Find<engine::Widget>("panelFightResult/btnFightLog");
    btnAskForHelp = Find<engine::Widget>("panelFightResult/btnAskForHelp");
    panelFightStatistic = Find<engine::Widget>("panelPlayerProperty/panelStatistic_0");
    btnSkip = Find<engine::Widget>("btnSkip");
    btnAccelerate = Find<engine::Widget>("btnAccelerate");
    imgvAccelerate = Find<engine::ImageView>("btnAccelerate/imgvAccelerate");
    btnReplay = Find<engine::Widget>("btnReplay");
    panelScrnCenter = Find<engine::Widget>("panelScrnCenter");
    imgTouchStart = Find<engine::Widget>("panelScrnCenter/imgTouchStart");
    panelTouchExit = Find<engine::Widget>("panelTouchExit");
}

// The order matters: the widgets are found first, and SetupBoardPositions computes the places that
// SetupInfoBoard then moves the boards to. The guide starts last, when the panels it may cover are
// ready.
void FightUI::InitUI() {
    FindWidgets();
    btnReplay->SetTouchEnabled(false);
    if (isDemoFight) {
        btnAccelerate->SetEnabled(false);
        btnAccelerate->SetTouchEnabled(false);
    }
    const engine::Size size = gDeviceLogicResolutionSize;
    // Fully transparent at first and placed at -1, behind the portraits drawn on the same panel.
    layerBlack = engine::MakeRef<engine::ColorLayer>(engine::Color4{0, 0, 0, 0});
    layerBlack->SetContentSize(size);
    panelPortraitPerform->AddChild(layerBlack, -1);
    SetupAvatars();
    // Position 5 holds each team's general. The alert does not stop the set-up, so the code after
    // it must cope with a missing general. A monster team is not checked here; SetupNames handles
    // that case.
    if (!ResAt(true, 5)) engine::ShowNativeAlert("Captian can not be empty,大将不可为空", "Arena Tips");
    if (isPvP && !ResAt(false, 5)) engine::ShowNativeAlert("Captian can not be empty,大将不可为空", "Arena Tips");
    SetupNames();
    SetupBoardPositions();
    SetupInfoBoard(isPvP);
    SetupResultPanel();
    if (isPvP) {
        lbarBloodLeftPlayer->SetBright(false);
        panelPlayerProperty->SetVisible(true);
    } else {
        panelPlayerProperty->SetVisible(false);
    }
    panelOwnInfo->SetVisible(true);
    panelEnemyInfo->SetVisible(true);
    lblLeftSkillDesc->SetVisible(false);
    lblRightSkillDesc->SetVisible(false);
    SetSpeedIcon();
    StartFightGuide();
}

// Records the panels of both sides by position and leaves them hidden until FightPrepare slides
// them in. A panel missing from the layout is an error, while an empty position merely gets no
// picture.
void FightUI::SetupAvatars() {
    for (int i = 1; i <= 5; ++i) {
        for (bool own : {true, false}) {
            auto* row = Find<engine::Widget>(own ? "panelPlayerProperty/panelLPlayer" : "panelPlayerProperty/panelRPlayer");
            auto* panel = row->FindChild(AvatarPanelName(own, i));
            if (!panel) throw engine::ScriptError("FightUI: no avatar panel " + AvatarPanelName(own, i));
            (own ? tPanelOwnAvatars : tPanelEnemyAvatars)[i] = panel;
            // Monsters get no avatar pictures, as their row of avatars is not shown in such a
            // battle.
            if ((own || isPvP) && ResAt(own, i)) {
                auto* image = panel->FindChild("imgAvatar");
                if (image) image->AddNode(engine::Sprite::Create(AvatarPath(own, i)));
            }
            panel->SetVisible(false);
        }
    }
}

void FightUI::SetupNames() {
    const int type = oFightSceneRef ? oFightSceneRef->nFightType : 0;
    UserInfo* user = gDataMgr ? &gDataMgr->GetUserinfo() : nullptr;
    lblOwnName->SetFontName(gFontsPath + "/fzctjs.ttf");
    lblEnemyName->SetFontName(gFontsPath + "/fzctjs.ttf");
    // A replay takes the own name and level from the recorded teams, not from the user's present
    // data.
    if (type == FIGHT_TYPE_ARENA_REPLAY) {
        lblOwnName->SetTextDirect(ValueText(tTeamConfig.ownName));
        lblOwnLevel->SetText("Lv." + ValueText(tTeamConfig.ownLevel));
    } else if (user) {
        lblOwnName->SetTextDirect(ValueText(user->userName));
        // While a new level is still waiting to be announced, the old one is shown.
        const bool pending = gUIMgr && gUIMgr->HaveNewLevel();
        lblOwnLevel->SetText(fmt::format("Lv.{}", pending ? user->oldLevel : user->level));
    }
    if (isPvP) {
        lblEnemyName->SetTextDirect(ValueText(tTeamConfig.enemyName));
        lblEnemyLevel->SetText(fmt::format("Lv.{}", ValueText(tTeamConfig.enemyLevel)));
        return;
    }
    const engine::Value* general = ResAt(false, 5);
    if (!general) {
        // Without an enemy general the title stays empty; the battle still plays and can be left.
        lblEnemyName->SetTextDirect("");
        lblEnemyLevel->SetText("");
        return;
    }
    lblEnemyName->SetTextDirect(TextOf(general, "cardName"));
    lblEnemyLevel->SetText("Lv." + TextOf(general, "level"));
    // With a maximum of 0 there is no share of blood to show, so the bar stays as it was.
    if (isBossBattle && tTeamConfig.enemyTeam.maxHp != 0) {
        UpdateBlood(false, tTeamConfig.enemyTeam.maxHp, static_cast<double>(tTeamConfig.enemyTeam.currentHp));
    }
}

void FightUI::SetupBoardPositions() {
    const engine::Size size = gDeviceLogicResolutionSize;
    engine::Vec2 l = panelOwnInfo->GetPosition(), r = panelEnemyInfo->GetPosition();
    // In a battle against monsters the boards stand low on the screen, which holds no avatars
    // there: above the guide's skip button in the corner, and high enough that a number falling
    // from a value stays on the screen.
    if (!isPvP) l.y = r.y = kPveBoardY;
    // Off the stage the own board leaves the screen whole: moved left by its width, or further
    // when it stands in from the edge, so that no strip of its name and values stays at the edge.
    const float ownWidth = panelOwnInfo->GetContentSize().width;
    const float ownRight = l.x + (1 - panelOwnInfo->GetAnchorPoint().x) * ownWidth;
    // The larger distance clears the edge in both cases. With a width of 300 and its anchor at the
    // left, a board at x = 10 has its right edge at 310 and moves to -300, ending exactly at 0.
    // Centred on its anchor at x = 100, its right edge is 250, so it moves by 300 to -200 and ends
    // at -50.
    outOfStageInfoPanelStartPos[0] = {l.x - std::max(ownWidth, ownRight), l.y};
    // The board's full width past the right edge keeps it out of sight for any anchor from 0 to 1.
    outOfStageInfoPanelStartPos[1] = {size.width + panelEnemyInfo->GetContentSize().width, r.y};
    inStageInfoPanelPos[0] = l;
    inStageInfoPanelPos[1] = r;
}

void FightUI::SetupInfoBoard(bool /*pvp*/) {
    // Both boards wait off the stage, at the places SetupBoardPositions has just worked out.
    PlaceBoardOff(true);
    PlaceBoardOff(false);
    Find<engine::Widget>("panelRInfo/imgRNameBg")->SetFlipX(true);
    lblLeftDamage->SetText(std::to_string(tTeamConfig.ownTeam.attackValue));
    lblLeftDefence->SetText(std::to_string(tTeamConfig.ownTeam.defenceValue));
    lblRightDamage->SetText(std::to_string(tTeamConfig.enemyTeam.attackValue));
    lblRightDefence->SetText(std::to_string(tTeamConfig.enemyTeam.defenceValue));
    const engine::Value* own = ResAt(true, 5);
    const engine::Value* enemy = ResAt(false, 5);
    lblOwnCardName->SetText(own ? TextOf(own, "cardName") : "");
    lblEnemyCardName->SetText(enemy ? TextOf(enemy, "cardName") : "");
    if (own) {
        auto row = fight_rows::Card(engine::GetInt(*own, "cardId", -1));
        // The row is a local copy and the pointer is good for this call only; an id without a row
        // passes null, which SetCamp ignores.
        SetCamp(imgLCamp, row ? &*row : nullptr);
    }
    if (enemy) {
        const std::int64_t id = engine::GetInt(*enemy, "cardId", -1);
        // Enemies in a battle between players are cards; otherwise they are looked up among the
        // monsters.
        auto row = isPvP ? fight_rows::Card(id) : fight_rows::Monster(id);
        SetCamp(imgRCamp, row ? &*row : nullptr);
    }
}

void FightUI::SetupResultPanel() {
    // The layout's row is the model of both rows: four cells each.
    auto* row = Find<engine::Widget>("listReward/panelReward");
    // The model must be set before PushBackDefaultItem, which makes its item from it.
    listReward->SetItemModel(engine::RefPtr<engine::Widget>(row));
    listReward->PushBackDefaultItem();
    Find<engine::BitmapLabel>("panelStatistic_0/lblBMFTotalAttack")->SetText(std::to_string(tTeamConfig.ownTeam.attackValue));
    Find<engine::BitmapLabel>("panelStatistic_0/lblBMFTotalDefence")->SetText(std::to_string(tTeamConfig.ownTeam.defenceValue));
    // Removed without clean-up, so the panel can be attached again when the battle ends. The plain
    // pointers to the list and buttons inside stay valid as long as panelFightResult holds it.
    panelFightResult->RemoveFromParent(false);
    panelFightResult->SetVisible(false);
    panelFightStatistic->SetVisible(false);
    panelPVPWin->SetVisible(false);
    // Otherwise the panel would take taps, and lead out of the battle, before there is a result.
    panelTouchExit->SetTouchEnabled(false);
    // Only a lost boss battle offers help (the result panel shows the button then).
    btnAskForHelp->SetVisible(false);
    btnAskForHelp->SetTouchEnabled(false);
}

// Starts the newcomer's guide of this kind of battle unless the user has finished it. The finished
// flag is set, and the server told, only when the guide reports its end, so one broken off starts
// again in a later battle. Without a registered starter no guide runs.
void FightUI::StartFightGuide() {
    if (!gDataMgr) return;
    UserInfo& user = gDataMgr->GetUserinfo();
    const auto& starter = GuideStarter();
    std::weak_ptr<void> alive = AliveToken();
    if (isPvP && !isDemoFight && !user.isGuidedPVP) {
        if (!starter) return;
        starter(GUIDE_TYPE_PVP, panelScrnCenter, [this, alive](bool finished, int step) {
            if (alive.expired()) return;
            if (finished) {
                gDataMgr->GetUserinfo().isGuidedPVP = true;
                if (gNetReq) gNetReq->ReqCompeteNewerGuide({{"nType", 4}, {"nModule", 1}});
            } else if (step == 3 && oFightSceneRef) {
                oFightSceneRef->ShowFightStartEffect();
            }
        });
    } else if (!isPvP && !user.isGuidedPVE) {
        if (!starter) return;
        starter(GUIDE_TYPE_PVE, nullptr, [this, alive](bool finished, int /*step*/) {
            if (alive.expired() || !oFightSceneRef) return;
            // Each report before the end has the scene play its prepared fight; the final one lets
            // the waiting battle go on.
            if (!finished) {
                oFightSceneRef->PreFightBattle(1, [] {});
                return;
            }
            oFightSceneRef->ResumeGuideFight();
            gDataMgr->GetUserinfo().isGuidedPVE = true;
            if (gNetReq) gNetReq->ReqCompeteNewerGuide({{"nType", 3}, {"nModule", 1}});
        });
    }
}

void FightUI::InitEvents() {
    screen_kit::OnTouchEnded(btnAccelerate, AliveToken(), [this] { OnAccelerate(); });
    screen_kit::OnTouchEnded(btnSkip, AliveToken(), [this] { OnSkipFight(); });
    screen_kit::OnTouchEnded(btnReplay, AliveToken(), [this] { ReplayFight(); });
    screen_kit::OnTouchEnded(panelTouchExit, AliveToken(), [this] { OnFightResultOk(); });
    screen_kit::OnTouchEnded(btnResultOk, AliveToken(), [this] { OnFightResultOk(); });
    screen_kit::OnTouchEnded(btnFightLog, AliveToken(), [this] { OnFightLog(); });
    screen_kit::OnTouchEnded(btnAskForHelp, AliveToken(), [this] { OnAskForHelp(); });
    const bool korean = engine::DeviceLanguage() == engine::Language::Korean;
    const bool vipSkip = gAdditionMgr && gAdditionMgr->VipPrivilege.isOpenFightSkip;
    // Skip code 1 hides the button for everyone. On a device set to Korean it is also hidden
    // unless the user's privileges include skipping.
    const bool hidden = nSkipCode == 1 || (korean && !vipSkip);
    btnSkip->SetVisible(!hidden);
    btnSkip->SetTouchEnabled(!hidden);
}

// The reward cells and avatar panels are plain pointers into the widget tree, so they are dropped
// together with it. Clearing the team configuration also ends the life of any pointer ResAt has
// returned.
void FightUI::Destroy() {
    UIBase::Destroy();
    panelFightResult = nullptr;
    tRewardCells.clear();  // they lived on the result panel
    tPanelOwnAvatars.clear();
    tPanelEnemyAvatars.clear();
    tTeamConfig = FightTeamConfig{};
}

void FightUI::PlaySound(const char* sound) {
    screen_kit::PlaySound(sound);
}

// --- start, speed, skip -------------------------------------------------------------------------

void FightUI::StartAction() {
    // A second tap, or a tap followed by the demo timer, must not start the battle twice; the flag
    // is therefore set before the scene is called.
    if (isFighting) return;
    PlaySound(SoundMgr::EFFECT_FIGHT_START.data());
    isFighting = true;
    if (imgTouchStart && panelScrnCenter) imgTouchStart->SetVisible(false);
    if (oFightSceneRef) oFightSceneRef->FightStart();
}

// A demo battle starts by itself after one second, with no tap. Other battles wait for a tap on
// the centre panel.
void FightUI::ShowFightStartButton() {
    if (isDemoFight) {
        std::weak_ptr<void> alive = AliveToken();
        auto& scheduler = screen_kit::FrameScheduler();
        // A repeated call restarts the wait instead of leaving two timers, of which only the later
        // could be cancelled.
        if (demoTimer_ != engine::kNoSchedule) scheduler.Unschedule(demoTimer_);
        demoTimer_ = scheduler.Schedule(
            [this, alive](float) {
                if (alive.expired()) return;
                screen_kit::FrameScheduler().Unschedule(demoTimer_);
                demoTimer_ = engine::kNoSchedule;
                StartAction();
            },
            1.0f, false, "FightUI:DemoStart");
        return;
    }
    // A battle skipped before its start has no start panel any more.
    if (!panelScrnCenter || isShowResult) return;
    // The call to tap shows while the battle waits for it.
    if (imgTouchStart && !isFighting) imgTouchStart->SetVisible(true);
    screen_kit::OnTouchEnded(panelScrnCenter, AliveToken(), [this] { StartAction(); });
}

// Takes each panel's present position as its home, so it must run while the panels stand at their
// layout places. They start half a design width further out and slide in one after another:
// position 1 waits 0.1 seconds, position 5 waits 0.5.
void FightUI::FightPrepare() {
    const float offset = 0.5f * engine::Director::Get().DesignSize().width;
    for (int i = 1; i <= 5; ++i) {
        for (bool own : {true, false}) {
            engine::Widget* panel = (own ? tPanelOwnAvatars : tPanelEnemyAvatars)[i];
            if (!panel) continue;
            const engine::Vec2 home = panel->GetPosition();
            avatarLayoutPos_[panel] = home;
            panel->SetPosition(home.x + (own ? -offset : offset), home.y);
            panel->SetVisible(true);
            panel->RunAction(engine::MakeRef<engine::Sequence>(
                engine::MakeRef<engine::DelayTime>(0.1f * i),
                engine::MakeRef<engine::EaseExponentialOut>(engine::MakeRef<engine::MoveTo>(Dur(0.5f), home))));
        }
    }
}

void FightUI::SetSpeedIcon() {
    if (imgvAccelerate) {
        imgvAccelerate->LoadTexture(gImagesPath + "/" + accelerateList[static_cast<std::size_t>(nCurrentSpeed - 1)].icon);
    }
}

// Each tap goes one level up, and from level 4 back to 1. Without the privilege the next level's
// condition is checked first: at level 2 that is OPEN_IDS[2], the x4 entry, and a refusal returns
// the battle to level 1 rather than leaving it at 2.
void FightUI::OnAccelerate() {
    if (isShowResult) return;
    const bool vipAcc = gAdditionMgr && gAdditionMgr->VipPrivilege.isOpenFightAcc;
    bool refused = false;
    // Level 4 is left out because its next step is the wrap to 1, which needs no condition, and
    // index 4 would lie past the end of OPEN_IDS.
    if (!vipAcc && nCurrentSpeed < 4) {
        refused = CreateFlyLabel(btnAccelerate, false, OPEN_IDS[static_cast<std::size_t>(nCurrentSpeed)], true);
    }
    PlaySound(SoundMgr::EFFECT_CLICK.data());
    ++nCurrentSpeed;
    if (nCurrentSpeed > 4 || refused) {
        nCurrentSpeed = 1;
        nPlaySpeed = 1;
    } else {
        nPlaySpeed = accelerateList[static_cast<std::size_t>(nCurrentSpeed - 1)].speed;
        if (gEvent) gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", 10131}});
    }
    // Stored after a refusal too, so the next battle starts at the level now shown.
    gDefaultPlaySpeed = nCurrentSpeed;
    if (oFightSceneRef) oFightSceneRef->SetPlaySpeed(nPlaySpeed);
    SetSpeedIcon();
}

void FightUI::OnSkipFight() {
    if (isShowResult) return;
    // Code 2 shows the label and does not skip, even with the privilege. Code 3 skips with no
    // condition, click sound or event. Other codes skip when the user has the privilege or the
    // condition is met.
    if (nSkipCode == 2) {
        CreateFlyLabel(btnSkip, true, OPEN_IDS[0], false);
        return;
    }
    if (nSkipCode == 3) {
        SkipResult();
        return;
    }
    const bool vipSkip = gAdditionMgr && gAdditionMgr->VipPrivilege.isOpenFightSkip;
    // The privilege is tested first because CreateFlyLabel can put a label on the screen as well
    // as give the answer.
    if (!vipSkip && CreateFlyLabel(btnSkip, true, OPEN_IDS[0], false)) return;
    PlaySound(SoundMgr::EFFECT_CLICK.data());
    if (gEvent) gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", 10132}});
    SkipResult();
}

// Clears the card being performed, both its plain nodes and its child widgets, before the scene
// jumps to the end, so that nothing half played stays over the result.
void FightUI::SkipResult() {
    panelCardPerform->RemoveAllNodes();
    panelCardPerform->RemoveAllChildren();
    RemovePanelAndBigPic();
    if (oFightSceneRef) oFightSceneRef->SkipFight();
}

// --- result and report buttons ------------------------------------------------------------------

void FightUI::OnFightResultOk() {
    PlaySound(SoundMgr::EFFECT_CLICK.data());
    if (oFightSceneRef) oFightSceneRef->ExitFight(-1);
}

void FightUI::OnFightLog() {
    engine::LogInfo("显示战斗日志");
    if (!oFightSceneRef) return;
    std::optional<FightLog> log = oFightSceneRef->GenerateFightLog();
    // The scene may have no report to give; the tap then opens nothing.
    if (!log) return;
    const auto& opener = LogOpener();
    if (!opener) {
        engine::LogError("FightUI: no battle report popup is registered; the report is not shown");
        return;
    }
    // Each tap stacks one more popup over the layer.
    opener(*rootPanel, *log, FightLogZOrder);
}

void FightUI::OnAskForHelp() {
    // The delegate is told before ExitFight, which ends the battle this layer belongs to. The
    // battle is left even when no delegate takes the request.
    if (oDelegate && oDelegate->HasAskForHelp()) oDelegate->OnAskForHelp();
    PlaySound(SoundMgr::EFFECT_CLICK.data());
    if (oFightSceneRef) oFightSceneRef->ExitFight(-1);
}

// Puts the layer back to its look during a battle before the scene starts over: result and
// statistics hidden, avatars and boards shown, leftovers of the last performance removed. The
// replay button is switched off as well, so it cannot restart a replay under way.
void FightUI::ReplayFight() {
    if (panelFightResult) panelFightResult->SetVisible(false);
    panelFightStatistic->SetVisible(false);
    btnReplay->SetVisible(false);
    btnReplay->SetTouchEnabled(false);
    panelPlayerProperty->SetVisible(true);
    Find<engine::Widget>("panelPlayerProperty/panelRPlayer")->SetVisible(true);
    panelOwnInfo->SetVisible(true);
    panelEnemyInfo->SetVisible(true);
    panelCardPerform->RemoveAllNodes();
    panelCardPerform->RemoveAllChildren();
    if (oFightSceneRef) oFightSceneRef->FightReplay();
    if (gSoundMgr) gSoundMgr->PlayBackgroundMusic(gSoundMgr->GetCurrentBgMusicId());
}

// --- shared helpers -----------------------------------------------------------------------------

const engine::Value* FightUI::ResAt(bool own, std::int64_t position) const {
    const auto& res = (own ? tTeamConfig.ownTeam : tTeamConfig.enemyTeam).ResConfig;
    auto it = res.find(position);
    if (it == res.end() || it->second.is_null()) return nullptr;
    return &it->second;
}

std::string FightUI::AvatarPath(bool own, std::int64_t position) const {
    const engine::Value* res = ResAt(own, position);
    // An empty position gets the general placeholder picture, so the path can be used without a
    // check.
    if (!res) return gImagesPath + "/common/pub_replace.png";
    return gCardsPath + "/small_photo/" + TextOf(res, "smallImageId") + ".png";
}

void FightUI::SetCamp(engine::ImageView* image, const engine::Value* row) {
    if (!row || !image) return;
    const std::int64_t camp = engine::GetInt(*row, "camp", 0);
    // A camp other than the two known ones keeps the mark as it was.
    if (camp == 1) image->LoadTexture(gImagesPath + "/fight/Law.png");
    if (camp == 2) image->LoadTexture(gImagesPath + "/fight/Chaos.png");
}

void FightUI::PlaceBoardOff(bool own) {
    engine::Widget* board = own ? panelOwnInfo : panelEnemyInfo;
    // A slide still running would set the position again on the next frame and bring the board
    // back.
    board->StopAllActions();
    board->SetPosition(outOfStageInfoPanelStartPos[own ? 0 : 1]);
}
