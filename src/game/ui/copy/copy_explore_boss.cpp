// The daily boss inside the exploration screen: the ranking, reward and help buttons, the boss
// encounter, the boss panel with its hit points, countdown, score and next target, the choice of
// a normal or an all-out attack paid in BP, and the request for friends' help.
#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "game/ui/boss/world_boss_reward_info.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/copy/copy_activity_data.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/copy/copy_explore_parts.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/fight/fight_rank_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/utils/shown_text.h"

using namespace copy_explore;

namespace {

// Handed to OpenRecoverTip when Attack finds too few points.
constexpr int kRecoverBp = 2;
// Compared with physicalPoint in Attack before the request goes out. The request carries the
// attack type and not the price.
constexpr std::int64_t kNormalBp = 20;
// ShowCostBpPanel writes the figure 100 as fixed text, so a change here has to be made in that
// label too.
constexpr std::int64_t kAllOutBp = 100;
// Two hours, the countdown given to a boss met on this visit. One already known to the activity
// brings its own remaining time.
constexpr std::int64_t kNewBossSeconds = 7200;
// Key of the boss score in the user's fightSuccPoint map.
constexpr int kBossScoreKind = 2;

}  // namespace

// Taps lead from the boss panel to the cost panel and from there to Attack; nothing is sent to the
// server before that last tap.
void CopyExploreUI::BindBossButtons() {
    screen_kit::OnTouchEnded(Find<engine::Widget>("btn_help"), [] {
        screen_kit::ShowHelpBox(UIDef::UI_ID_NORMAL_BOSS, 17);
    });
    screen_kit::OnTouchEnded(Find<engine::Widget>("RankButton"), [] { gUIMgr->ShowFightRank(FightRankData::RANK_TYPE_DAILY); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("RewardButton"),
          [] { gUIMgr->ShowRankRewardInfo(WorldBossRewardInfo::REWARD_CATEGORY_DAILY_BOSS); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("Boss_Panel/Fight_Button"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        ShowCostBpPanel(true);
    });
    // a tap on the panel beside its buttons closes it
    screen_kit::OnTouchEnded(Find<engine::Widget>("CostBpPanel"), [this] { ShowCostBpPanel(false); });
    // The number is the attack type, which Attack turns into a price: 1 costs 20 points, 2 costs
    // 100.
    screen_kit::OnTouchEnded(Find<engine::Widget>("CostBpPanel/PuTongButton"), [this] { Attack(1); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("CostBpPanel/AllPowerButton"), [this] { Attack(2); });
}

void CopyExploreUI::SetRankAndRewardButton(bool enabled) {
    for (const char* path : {"RankButton", "RewardButton", "btn_help"}) {
        auto* b = Find<engine::Widget>(path);
        b->SetVisible(enabled);
        b->SetTouchEnabled(enabled);
    }
}

// Plays the meeting as one timed sequence: lightning after 0.5 s, the boss picture at 0.8 s, and
// at 2.3 s the encounter panel takes over. isMeetNewBoss stays set until ShowBossPanel uses it to
// start the two-hour countdown.
void CopyExploreUI::AniMeetBoss() {
    isMeetNewBoss = true;
    auto* panel = Find<engine::Widget>("MeetBossPanel");
    ShowPanel(panel, true, 15);
    screen_kit::PlaySound(SoundMgr::EFFECT_MEET_BOSS);
    const engine::Value* monster = MonsterRow(curCardOrMonsterId);
    // Built now and captured by value, so the strike shows the boss that was current when the
    // sequence began.
    const std::string photo = monster != nullptr ? gCardsPath + "/large_photo/" + ShownText(engine::GetOr(*monster, "image")) + ".png" : "";
    // Four bolts at one, two, three and four fifths of the width, all at half height.
    auto lightnings = engine::MakeRef<engine::CallFunc>([this, panel] {
        for (int k = 1; k <= 4; ++k)
            PlayEffect("lightning_02", "Animation1", panel->FromCorner({kWidth * static_cast<float>(k) / 5, kHeight / 2}), panel);
    }, "boss lightning");
    auto strike = engine::MakeRef<engine::CallFunc>([this, panel, photo] {
        PlayEffect("lightning_01", "Animation1", panel->FromCorner({kWidth / 2, kHeight / 2}), panel);
        auto* body = Find<engine::ImageView>("MeetBossPanel/BodyImage");
        body->LoadTexture(photo);
        body->SetVisible(true);
    }, "boss strike");
    // The body is hidden again so that the next meeting starts with lightning alone. The meeting
    // panel closes before the encounter opens.
    auto done = engine::MakeRef<engine::CallFunc>([this, panel] {
        ShowPanel(panel, false, 0);
        Find<engine::Widget>("MeetBossPanel/BodyImage")->SetVisible(false);
        ShowEncounterMonster(true);
    }, "boss met");
    panel->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(0.5f), lightnings,
                                                       engine::MakeRef<engine::DelayTime>(0.3f), strike,
                                                       engine::MakeRef<engine::DelayTime>(1.5f), done));
}

// isOnce chooses where the boss's state comes from: true reads hit points and time from the
// activity's boss data, false uses BossHp and remainTime held by this screen. OnFightFinished
// passes false after storing the hit points left by the battle.
void CopyExploreUI::ShowBossPanel(bool enabled, bool isOnce) {
    auto* panel = Find<engine::Widget>("Boss_Panel");
    auto* info = Find<engine::Widget>("ExploreInfoPanel");
    // The explore controls and the boss panel replace each other, so each of these gets the
    // opposite state of the panel.
    btnExplore_->SetVisible(!enabled);
    btnExplore_->SetEnabled(!enabled);
    Find<engine::Widget>("Explore_Button/ApAtlasLabel")->SetVisible(!enabled);
    headBg_->SetVisible(!enabled);
    info->SetVisible(!enabled);
    info->SetEnabled(!enabled);
    panel->SetVisible(enabled);
    panel->SetEnabled(enabled);
    panel->SetLocalZOrder(enabled ? 10 : 0);
    // Hiding does not stop the countdown. remainTime goes on falling, so a later call with isOnce
    // false shows the right time.
    if (!enabled) return;
    const ActivityInfo* a = Activity();
    const engine::Value* monster = MonsterRow(curCardOrMonsterId);
    if (monster == nullptr || a == nullptr) return;
    Find<engine::ImageView>("Boss_Panel/Monster_Image")
        ->LoadTexture(gCardsPath + "/large_photo/" + ShownText(engine::GetOr(*monster, "image")) + ".png");
    const std::int64_t health = engine::GetInt(*monster, "health", 0);
    const std::int64_t hp = isOnce ? engine::GetInt(a->boss, "hp", 0) : BossHp;
    // Hit points at or above the table's health count as a full bar, so the division runs only for
    // a smaller value: 3000 of 12000 gives 25.
    const float percent = hp >= health ? 100.0f : 100.0f * static_cast<float>(hp) / static_cast<float>(health);
    Find<engine::LoadingBar>("BossInfo_Panel/ProgressBar")->SetPercent(percent);
    Find<engine::Label>("BossInfo_Panel/Name_Label")->SetTextDirect(ShownText(engine::GetOr(*monster, "name")));
    Find<engine::Label>("BossInfo_Panel/Level_Label")->SetTextDirect("Lv." + ShownText(engine::GetOr(*monster, "level")));
    // Three cases: the activity's time, a fresh 7200 seconds, or, when neither applies, the value
    // already running. Clearing the flag keeps the next opening from setting the countdown back to
    // two hours.
    if (isOnce) {
        remainTime = engine::GetInt(a->boss, "time", 0);
    } else if (isMeetNewBoss) {
        remainTime = kNewBossSeconds;
        isMeetNewBoss = false;
    }
    Find<engine::Label>("Boss_Panel/timerLabel")->SetTextDirect(CopyActivityData::GetBossFormatedTime(remainTime));
    // Comes after remainTime is set, because the timer counts that field down.
    StartBossTimer();
    ShowBossTargets();
}

void CopyExploreUI::StartBossTimer() {
    // Without this, each opening of the panel would add another timer and remainTime would fall by
    // more than one a second.
    if (BossTImerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(BossTImerFunc);
    // Ticks once a second on the shared field. From 3 the label goes to 2 and then 1, and the
    // third tick ends the timer.
    BossTImerFunc = screen_kit::FrameScheduler().Schedule([this](float) {
        --remainTime;
        if (remainTime >= 1) {
            Find<engine::Label>("Boss_Panel/timerLabel")->SetTextDirect(CopyActivityData::GetBossFormatedTime(remainTime));
            return;
        }
        // the label keeps its last value, the one second left
        screen_kit::FrameScheduler().Unschedule(BossTImerFunc);
        // Marks the timer as gone, so the next StartBossTimer does not unschedule a handle that
        // has already ended.
        BossTImerFunc = engine::kNoSchedule;
    }, 1.0f, false, "daily boss countdown");
}

void CopyExploreUI::ShowBossTargets() {
    const auto& points = gDataMgr->GetUserinfo().fightSuccPoint;
    // Looked up with find so that a missing score can be told from a score of 0.
    const auto score = points.find(kBossScoreKind);
    auto* current = Find<engine::Label>("RewardsImage/CurScore_Label");
    if (score == points.end()) {
        current->SetTextDirect("后端未发送当前积分");
    } else {
        current->SetTextDirect(std::to_string(score->second));
    }
    // without a score the targets start from nothing
    const DailyBossTarget target = CopyActivityData::GetDailyBossConfig(score == points.end() ? 0 : score->second);
    auto* over = Find<engine::Widget>("RewardsImage/OverPanel");
    // A next score of 0 means no target is left; the label then shows dashes and the cover panel
    // appears.
    const bool allReached = target.nextScore == 0;
    Find<engine::Label>("RewardsImage/NextScore_Label")->SetTextDirect(allReached ? "----" : std::to_string(target.nextScore));
    over->SetVisible(allReached);
    over->SetTouchEnabled(false);
    // Slots count from 1 and rewards from 0, so Reward1 shows rewardsIcons[0]. With two rewards
    // the slots after the second are hidden, and rewards beyond kBossSlots are not shown.
    for (int i = 1; i <= kBossSlots; ++i) {
        auto* slot = Find<engine::Widget>("RewardsImage/Reward" + std::to_string(i));
        const bool filled = static_cast<std::size_t>(i) <= target.rewardsIcons.size();
        slot->SetVisible(filled);
        slot->SetTouchEnabled(filled);
        if (!filled) continue;
        const BossTargetReward& r = target.rewardsIcons[static_cast<std::size_t>(i - 1)];
        // Only the icon is taken out, by its name. Clearing all children would also delete the
        // slot's Count_Label, which is filled below.
        if (engine::Node* old = slot->GetChildByName("rewardIcon")) old->RemoveFromParent(true);
        auto icon = engine::MakeRef<engine::ImageView>();
        icon->SetName("rewardIcon");
        icon->LoadTexture(r.icon);
        const engine::Size cell = slot->GetContentSize();
        // A picture that gives no size of its own (one without art) fills its tile.
        if (icon->GetContentSize().width <= 0 || icon->GetContentSize().height <= 0) icon->SetContentSize(cell);
        // Needs a size on the icon, hence the fallback just before it.
        common_ui::ShrinkToFit(*icon, cell);
        icon->SetPosition(screen_kit::SlotCentre(*slot));
        slot->AddNode(icon, -1);
        Find<engine::Label>("RewardsImage/Reward" + std::to_string(i) + "/Count_Label")->SetTextDirect("X" + std::to_string(r.count));
        // Copied out because r points into target, which is gone by the time the player taps.
        const std::int64_t type = r.type, id = r.itemId;
        // The position is read at the tap and not now, so the description opens where the slot is
        // at that moment.
        screen_kit::OnTouchEnded(slot, [slot, type, id] { gCopyNeighbours().ShowDescribe(type, id, slot->WorldAnchorPosition()); });
    }
}

void CopyExploreUI::ShowCostBpPanel(bool enabled) {
    auto* panel = Find<engine::Widget>("CostBpPanel");
    ShowPanel(panel, enabled, 10);
    Find<engine::Widget>("CostBpPanel/PuTongButton")->SetTouchEnabled(enabled);
    Find<engine::Widget>("CostBpPanel/AllPowerButton")->SetTouchEnabled(enabled);
    // Exploring is blocked while the choice is open; closing the panel frees the button again.
    btnExplore_->SetTouchEnabled(!enabled);
    if (!enabled) return;
    // Read afresh at each opening, since the points can change between attacks.
    Find<engine::Label>("CostBpPanel/BPNumberLabel")->SetTextDirect(std::to_string(gDataMgr->GetUserinfo().physicalPoint));
    Find<engine::Label>("CostBpPanel/CostBoNumber1Labe2")->SetTextDirect("消耗100点能量");
}

// Checks the price, closes the panels, stores the choice and asks for the fight. The points are
// only compared here, not deducted.
void CopyExploreUI::Attack(int attackType) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // Any type other than 2 is priced as a normal attack. With 60 points, type 1 goes ahead and
    // type 2 opens the recovery tip.
    const std::int64_t needed = attackType == 2 ? kAllOutBp : kNormalBp;
    // On a shortfall the cost panel stays open and the earlier choice is kept.
    if (gDataMgr->GetUserinfo().physicalPoint < needed) {
        gCopyNeighbours().OpenRecoverTip(kRecoverBp);
        return;
    }
    ShowCostBpPanel(false);
    ShowEncounterMonster(false);
    // Must be set before ReqPVEFight, which sends it as attack_type.
    selectATKWa = attackType;
    gFightOtherData().SetFightType(attackType == 2);
    ReqPVEFight();
}

void CopyExploreUI::OnAskForHelp() {
    const ActivityInfo* a = Activity();
    // Does nothing when there is no activity or no connection object.
    if (a != nullptr && gNetReq != nullptr) gNetReq->DailyBossHelpReq(engine::Value(a->copyId));
}

void CopyExploreUI::HandleDailyBossHelpResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // A reply without a result field is treated as a refusal and goes to the error box.
    if (!engine::GetBool(reply, "result").value_or(false)) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    screen_kit::ShowBox("已向好友发送求援信息，请等待好友的救援");
}
