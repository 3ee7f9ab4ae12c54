/*
 * Runs the world boss screen from opening to fight and back. WorldBossCtl builds the screen when
 * its layer is first asked for and lends it the shared WorldBossData, which outlives it. Setup
 * registers the two reply handlers, requests the boss's state and starts a one-second countdown;
 * the information reply then fills the widgets. An attack sends a request, and its reply closes
 * the screen and enters the fight scene, whose end callback opens a new screen or the failure
 * advice. Destroy must undo every registration, since each holds a pointer to the screen.
 */
#include "game/ui/boss/world_boss_ui.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/placeholder_words.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/boss/world_boss_data.h"
#include "game/ui/boss/world_boss_reward_info.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/fight/fight_rank_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/shown_text.h"

// The registry owns this object, so the report log and last report id survive the screens that
// come and go.
WorldBossData& gWorldBossData() { return ModuleRegistry::Get<WorldBossData>(); }

namespace {

constexpr const char* kLayout = "WorldBoss.json";
constexpr const char* kBackground = "battle_scene_bg_tower_bg.pvr.ccz";
constexpr std::int64_t kCodeOk = 1000;
// The one refusal that HandleWorldBossFight answers with the recovery tip; other codes become an
// error message.
constexpr std::int64_t kCodeNoBp = 1305;
constexpr int kRecoverBp = 2;

}  // namespace

const LayoutLookups& WorldBossUI::Layout() {
    static const LayoutLookups kLookups = [] {
        LayoutLookups l{"WorldBossUI", kLayout, {
            {"Bg_Image", "ImageView"},
            {"Boss_Image", "ImageView"},
            {"Boss_Panel", "Panel"},
            {"Boss_Panel/Name_Label", "Label"},
            {"Boss_Panel/Level_Label", "Label"},
            {"Boss_Panel/HP_ProgressBar", "LoadingBar"},
            {"TimePanel", "Panel"},
            {"TimePanel/RemainTime_Label", "Label"},
            {"damagePanel", "Panel"},
            {"MvpPanel", "Panel"},
            {"MvpPanel/MVP_Image", "ImageView"},
            {"MvpPanel/Name_Label", "Label"},
            {"MvpPanel/Level_Label", "Label"},
            {"MvpPanel/Attack_Label", "Label"},
            {"MvpPanel/Defence_Label", "Label"},
            {"scorePanel", "Panel"},
            {"scorePanel/scoreLabel", "Label"},
            {"scorePanel/scoreTargetLabel", "Label"},
            {"reportPanel", "Panel"},
            {"reportPanel/reportList", "ListView"},
            {"reportList/lblReportItem", "Label"},
            {"ResourcePanel", "Panel"},
            {"ResourcePanel/ApLabel", "Label"},
            {"ResourcePanel/BpLabel", "Label"},
            {"Back_Button", "Button"},
            {"btnRank", "Button"},
            {"Fight_Button", "Button"},
            {"rewardsButton", "Button"},
            {"btn_help", "Button"},
            {"fightPanel", "Panel"},
            {"fightPanel/normalFightButton", "Button"},
            {"fightPanel/fullFightButton", "Button"},
            {"fightPanel/backButton", "Button"},
            {"fightPanel/energyLabel", "Label"},
        }};
        // Three ranking panels, the same number that HandleWorldBossInfo fills at most.
        for (int i = 1; i <= 3; ++i) {
            const std::string panel = "damagePanel/rankPanel" + std::to_string(i);
            l.widgets.push_back({panel, "Panel"});
            l.widgets.push_back({panel + "/lblPlayerName", "Label"});
            l.widgets.push_back({panel + "/lblDamage", "Label"});
        }
        return l;
    }();
    return kLookups;
}

WorldBossUI::WorldBossUI() : UIBase("WorldBossUI") { uid = UIDef::UI_ID_WORLD_BOSS; }

WorldBossUI::~WorldBossUI() {
    // The event system, scheduler and user data all hold this object's address, so a screen
    // dropped without an explicit Destroy still has to withdraw from them.
    if (uiLayer) Destroy();
}

void WorldBossUI::Init(engine::RefPtr<engine::Widget> root, WorldBossData& data) {
    UIBase::Init(std::move(root));
    // Needed before InitUI, which reads the last report id from it for the first request.
    data_ = &data;
    InitUI();
}

void WorldBossUI::InitUI() {
    auto* bg = Find<engine::ImageView>("Bg_Image");
    bg->LoadTexture(gMapsPath + "/" + kBackground);
    bg->SetScale(gScale);
    // Puts the background behind its sibling widgets, whatever their order in the layout.
    bg->SetLocalZOrder(-1);
    listReport = Find<engine::ListView>("reportPanel/reportList");
    // The label drawn in the layout becomes the pattern for report lines, and must be handed over
    // before the list is emptied.
    listReport->SetItemModel(engine::RefPtr<engine::Widget>(Find<engine::Widget>("reportList/lblReportItem")));
    listReport->RemoveAllItems();
    // The reference is taken before the panel leaves the tree, otherwise removing it could free
    // it. Passing false skips the cleanup, as ShowFightPanel puts the same panel back later.
    panelFight = engine::RefPtr<engine::Widget>(Find<engine::Widget>("fightPanel"));
    panelFight->RemoveFromParent(false);
    // Both handlers are in place before the request below goes out, so its reply cannot arrive
    // unheard.
    gEvent->Reg(gEventId.E_WORLD_BOSS_RESP, this, &WorldBossUI::HandleWorldBossInfo, "WorldBossUI::HandleWorldBossInfo");
    gEvent->Reg(ProtoId::NE_WORLD_BOSS_FIGHT_RESP, this, &WorldBossUI::HandleWorldBossFight, "WorldBossUI::HandleWorldBossFight");
    registered_ = true;
    if (gNetReq != nullptr) gNetReq->ReqWorldBossInfo(engine::Value{{"reportID", data_->GetReportId()}});
    lblRestTime = Find<engine::Label>("TimePanel/RemainTime_Label");
    // Between replies the remaining time is counted here on the client; each information reply
    // sets it afresh. The callback holds this screen, so Destroy has to unschedule it.
    timeScheduleId = screen_kit::FrameScheduler().Schedule(
        [this](float) {
            data_->CountDown();
            ShowTime();
        },
        1.0f, false, "world boss countdown");
    BindButtons();
    lblAp = Find<engine::Label>("ResourcePanel/ApLabel");
    lblBp = Find<engine::Label>("ResourcePanel/BpLabel");
    // Observers report changes only, so the current values are written once by hand before they
    // are added.
    ShowPoints();
    UserInfo& user = gDataMgr->GetUserinfo();
    user.AddObserverForKey("energyPoint", this);
    user.AddObserverForKey("physicalPoint", this);
}

void WorldBossUI::BindButtons() {
    auto on = [this](std::string_view path, std::function<void()> fn) {
        // The fight panel is already out of the tree, so its buttons are searched from the panel
        // itself. The prefix "fightPanel/" is 11 characters long, which leaves "backButton" of
        // "fightPanel/backButton".
        engine::Widget* w = path.starts_with("fightPanel/")
                                ? engine::FindWidget<engine::Widget>(*panelFight, path.substr(11), kLayout)
                                : Find<engine::Widget>(path);
        screen_kit::OnTouchEnded(w, std::move(fn));
    };
    // Captures nothing, so the steps after closing do not touch the screen that closing destroys.
    on("Back_Button", [] {
        gUIMgr->CloseWorldBossUI();
        gUIMgr->OpenMainPage();
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    });
    on("btnRank", [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        gUIMgr->ShowFightRank(FightRankData::RANK_TYPE_BOSS);
    });
    on("Fight_Button", [this] {
        ShowFightPanel(true);
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    });
    on("rewardsButton", [] {
        WorldBossCtl::ShowReward();
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    });
    on("btn_help", [] {
        screen_kit::ShowHelpBox(UIDef::UI_ID_WORLD_BOSS, 0);
    });
    on("fightPanel/normalFightButton", [this] { Attack(1); });
    on("fightPanel/fullFightButton", [this] { Attack(2); });
    on("fightPanel/backButton", [this] {
        ShowFightPanel(false);
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    });
}

void WorldBossUI::Attack(int attackType) {
    // The outcome arrives later in HandleWorldBossFight. The choice panel closes at once, whether
    // or not the server accepts the attack.
    if (gNetReq != nullptr) gNetReq->ReqWorldBossFight(engine::Value{{"attackType", attackType}});
    ShowFightPanel(false);
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // Attack type 2 is the full attack button; the flag is kept in the shared fight data because
    // this screen is gone once the fight begins.
    gFightOtherData().SetFightType(attackType == 2);
}

void WorldBossUI::ShowFightPanel(bool show) {
    panelFight->SetVisible(show);
    panelFight->SetTouchEnabled(show);
    if (show) {
        auto* energy = engine::FindWidget<engine::Label>(*panelFight, "energyLabel", kLayout);
        // This "energy" is physicalPoint, the value BpLabel shows, and not energyPoint. It is read
        // anew at each opening of the panel but does not follow changes while the panel is open.
        energy->SetText("当前能量: " + std::to_string(gDataMgr->GetUserinfo().physicalPoint), engine::Value(1));
        // The parent check keeps a second call from adding the panel twice; the branch below
        // likewise removes it only when it is attached.
        if (panelFight->GetParent() == nullptr) rootPanel->AddChild(panelFight);
    } else if (panelFight->GetParent() != nullptr) {
        panelFight->RemoveFromParent(false);
    }
}

void WorldBossUI::ShowTime() {
    if (lblRestTime != nullptr) lblRestTime->SetTextDirect(WorldBossData::GetFormatedTime(data_->GetRemainTime()));
}

void WorldBossUI::ShowPoints() {
    const UserInfo& u = gDataMgr->GetUserinfo();
    lblAp->SetTextDirect(fmt::format("{}/{}", u.energyPoint, u.energyMaxPoint));
    lblBp->SetTextDirect(fmt::format("{}/{}", u.physicalPoint, u.physicalMaxPoint));
}

void WorldBossUI::ObservedKeyChange(const std::string&, const engine::Value&) {
    // The key and value passed in are ignored: both labels are rewritten from the user data. A
    // null label means the widgets are not there to write to.
    if (lblAp != nullptr) ShowPoints();
}

void WorldBossUI::HandleWorldBossInfo(const EventArg& arg) {
    const engine::Value& record = arg.Data();
    // A reply without the flag counts as failed and leaves the screen as it was.
    if (!engine::GetBool(record, "successed").value_or(false)) return;
    const engine::Value* bossId = engine::Find(record, "bossId");
    const std::optional<WorldBossConf> boss = WorldBossData::GetBossConf(bossId != nullptr ? *bossId : engine::Value());
    // When the boss is not in the monster table its picture, name and bar stay untouched, while
    // the score, time, ranking and reports below are still filled.
    if (boss) {
        const std::string portrait = gCardsPath + "/large_photo/" + boss->image + ".png";
        // without its art the boss's portrait carries the boss's name
        engine::SetPictureWords(portrait, boss->name);
        Find<engine::ImageView>("Boss_Image")->LoadTexture(portrait);
        Find<engine::Label>("Boss_Panel/Name_Label")->SetTextDirect(boss->name);
        Find<engine::Label>("Boss_Panel/Level_Label")->SetTextDirect("Lv." + std::to_string(boss->level));
        // The reply brings the current hit points and the table the maximum: 2500 of 10000 gives
        // 25 percent. The clamp keeps a value above the maximum at a full bar and a negative one
        // at an empty bar.
        const std::int64_t hp = engine::GetInt(record, "hp", 0);
        // a boss without maximum hit points shows an empty bar
        const float percent = boss->hp > 0 ? std::clamp(100.0f * static_cast<float>(hp) / static_cast<float>(boss->hp), 0.0f, 100.0f) : 0.0f;
        Find<engine::LoadingBar>("Boss_Panel/HP_ProgressBar")->SetPercent(percent);
    }
    const std::int64_t score = engine::GetInt(record, "score", 0);
    Find<engine::Label>("scorePanel/scoreLabel")->SetTextDirect(std::to_string(score));
    const std::int64_t target = WorldBossData::GetTargetScore(score);
    // GetTargetScore returns 0 when no target lies above the score, and this is shown as dashes.
    Find<engine::Label>("scorePanel/scoreTargetLabel")->SetTextDirect(target == 0 ? "--" : std::to_string(target));
    data_->SetRemainTime(engine::GetInt(record, "remainTime", 0));
    ShowTime();
    if (const engine::Value* damages = engine::Find(record, "damages"); damages != nullptr && damages->is_array()) {
        // Rows follow the order of the reply. With fewer than three entries the remaining panels
        // keep the text they had.
        for (std::size_t i = 0; i < std::min<std::size_t>(3, damages->size()); ++i) {
            const std::string panel = "damagePanel/rankPanel" + std::to_string(i + 1);
            Find<engine::Label>(panel + "/lblPlayerName")->SetTextDirect(ShownText(engine::GetOr((*damages)[i], "name")));
            Find<engine::Label>(panel + "/lblDamage")->SetTextDirect(std::to_string(engine::GetInt((*damages)[i], "damage", 0)));
        }
    }
    const engine::Value* mvp = engine::Find(record, "mvp");
    // A missing record is passed on as an empty object, which FillMvp takes as the sign to show
    // the player instead.
    FillMvp(mvp != nullptr ? *mvp : engine::Value::object());
    const engine::Value* reports = engine::Find(record, "reports");
    // The new reports join the log before it is read, so the loop below writes the newest lines
    // first and those from earlier openings after them.
    data_->PushReports(reports != nullptr ? *reports : engine::Value::array());
    for (const std::string& line : data_->GetReports()) {
        listReport->PushBackDefaultItem();
        // The cast is to a reference, so it throws if the list's item model is ever changed to
        // something other than a label.
        dynamic_cast<engine::Label&>(*listReport->GetItem(listReport->GetItemCount() - 1)).SetTextDirect(line);
    }
}

void WorldBossUI::FillMvp(const engine::Value& mvp) {
    std::string name;
    std::int64_t level = 0, attack = 0, defence = 0;
    // Quality starts at 1 and is replaced only by a value that is present and not null; the
    // player's own card is shown with 1 as well.
    engine::Value cardId, quality(1);
    if (!mvp.is_object() || mvp.empty()) {
        const WorldBossMyself me = WorldBossData::GetInfoMyself();
        name = me.name;
        level = me.level;
        attack = me.attack;
        defence = me.defence;
        cardId = me.cardId;
    } else {
        name = ShownText(engine::GetOr(mvp, "name"));
        level = engine::GetInt(mvp, "level", 0);
        attack = engine::GetInt(mvp, "attack", 0);
        defence = engine::GetInt(mvp, "defence", 0);
        cardId = engine::GetOr(mvp, "cardId");
        if (const engine::Value* q = engine::Find(mvp, "cardQuality"); q != nullptr && !q->is_null()) quality = *q;
    }
    Find<engine::ImageView>("MvpPanel/MVP_Image")->LoadTexture(WorldBossData::GetCardConf(cardId, quality));
    Find<engine::Label>("MvpPanel/Name_Label")->SetTextDirect(name);
    Find<engine::Label>("MvpPanel/Level_Label")->SetTextDirect("Lv." + std::to_string(level));
    Find<engine::Label>("MvpPanel/Attack_Label")->SetTextDirect(std::to_string(attack));
    Find<engine::Label>("MvpPanel/Defence_Label")->SetTextDirect(std::to_string(defence));
}

void WorldBossUI::HandleWorldBossFight(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    const std::int64_t code = engine::GetInt(reply, "code", 0);
    // A reply without a code reads as 0 and is treated as an error. On any error the screen stays
    // open, so the player can try again.
    if (code != kCodeOk) {
        if (code == kCodeNoBp) {
            gCopyNeighbours().OpenRecoverTip(kRecoverBp);
        } else {
            Neighbours().ShowMessageBox(Neighbours().ErrorCodeText(code));
        }
        return;
    }
    FightData record;
    // Parsed into a local record before the screen closes, so the fight scene does not depend on
    // anything the screen owns.
    record.Parse(reply, false, FightData::BOSS_FIGHT);
    // closing destroys this screen: nothing of it is used after this line
    gUIMgr->CloseWorldBossUI();
    // The callback runs when the fight ends, long after this screen is gone, and therefore
    // captures nothing.
    gUIMgr->EnterFightScene(record, [](bool won, std::int64_t, int adviceId) {
        gUIMgr->ExitFightScene();
        // Only a defeat with advice leads to the failure screen; a win, or a defeat with adviceId
        // -1, returns to a new world boss screen.
        if (!won && adviceId != -1) {
            gUIMgr->OpenFightFailUI(adviceId);
        } else {
            gUIMgr->OpenWorldBossUI();
        }
        // Called last, once the scene has been left and the next screen opened.
        gUIMgr->ShowFightReward();
    });
}

void WorldBossUI::Destroy() {
    // Each step has its own guard, so a second call or a screen that was never fully set up does
    // no harm; the null checks cover the event system and data manager being gone already.
    if (registered_ && gEvent != nullptr) {
        gEvent->Remove(gEventId.E_WORLD_BOSS_RESP, this, &WorldBossUI::HandleWorldBossInfo);
        gEvent->Remove(ProtoId::NE_WORLD_BOSS_FIGHT_RESP, this, &WorldBossUI::HandleWorldBossFight);
        registered_ = false;
    }
    if (timeScheduleId != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(timeScheduleId);
    timeScheduleId = engine::kNoSchedule;
    // lblAp doubles as the mark that the observers were added, so it may be cleared only after
    // they are removed.
    if (lblAp != nullptr && gDataMgr != nullptr) {
        UserInfo& user = gDataMgr->GetUserinfo();
        user.RemoveObserverForKey("energyPoint", this);
        user.RemoveObserverForKey("physicalPoint", this);
    }
    // These point into the widget tree without owning it, and are cleared before the base class
    // tears down the screen.
    lblAp = lblBp = lblRestTime = nullptr;
    listReport = nullptr;
    panelFight.Reset();
    UIBase::Destroy();
}

void WorldBossCtl::Init() {
    // Repeated calls are harmless: the first one fixes the pointer, and it stays valid after the
    // screen closes.
    if (data_ == nullptr) data_ = &gWorldBossData();
}

engine::Node* WorldBossCtl::GetUILayer() {
    if (!ui_) {
        engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
        // ui_ is still empty here, so the next request for the layer tries to load the layout
        // again.
        if (!tree) return nullptr;
        Init();
        ui_ = std::make_unique<WorldBossUI>();
        ui_->Init(std::move(tree), *data_);
    }
    return ui_->GetUILayer();
}

// Destroys the screen but keeps data_; the next GetUILayer builds a new screen, which requests
// fresh information.
void WorldBossCtl::DidCloseUI() { ui_.reset(); }

// Category 2 makes the popup read reward types 21, 22 and 23 for its three tabs.
void WorldBossCtl::ShowReward() { gUIMgr->ShowRankRewardInfo(WorldBossRewardInfo::REWARD_CATEGORY_WORLD_BOSS); }
