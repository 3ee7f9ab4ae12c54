/*
 * Shows the level-up pop-up: Init fills five before-and-after rows and keeps them and the portrait
 * hidden, then EnterEvent plays a burst animation over the layer. The burst's finishing event
 * reveals the panel, enables tap-to-close and starts two timers, one marking the grown rows in
 * turn and one closing the pop-up. Both closing paths go through the UI manager. Init must have
 * succeeded before EnterEvent, which needs the root panel and the layer. Destroy stops the timers
 * and gives back the effect files that Init loaded.
 */
#include "game/ui/userinfo/fight_upgrade.h"

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/touch_group.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/player_info_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

// The effect's folder and file share its name, so a name "x" gives "/x/x.ExportJson" under the
// effect path.
std::string EffectFile(const char* name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

// An unknown level, or a row without an integer under the key, counts as 0. This also covers the
// level below the first one when the table has no such row.
std::int64_t TableValue(std::int64_t level, const char* key) {
    const Value* row = PlayerInfoReader::Get(Value(level));
    return row != nullptr ? engine::GetInt(*row, key).value_or(0) : 0;
}

std::string PanelOf(int row) { return "panel" + std::to_string(row); }

}  // namespace

const LayoutLookups& UpgradeUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"UpgradeUI", kLayoutFile, {{"lblTitleLevel", "Label"}, {"panelUpgrade", "Panel"}, {"imgvPlayer", "ImageView"}}};
        // Each row has the same four widgets, so their paths are built, for instance
        // "panelUpgrade/panel3/lblCurLevel". FillRows and OrdinalShowPanel build the same paths,
        // so a renamed widget must change in all of them.
        for (int i = 1; i <= kRows; ++i) {
            for (const auto& [name, kind] : {std::pair{"lblPreLevel", "Label"}, std::pair{"lblCurLevel", "Label"},
                                             std::pair{"Image_19", "ImageView"}, std::pair{"panelHide", "Panel"}}) {
                l.widgets.push_back({"panelUpgrade/" + PanelOf(i) + "/" + name, kind});
            }
        }
        return l;
    }();
    return kLayout;
}

UpgradeUI::UpgradeUI() : UIBase("UpgradeUI") {}

UpgradeUI::~UpgradeUI() { StopTimers(); }

void UpgradeUI::Init(const std::string& layout, std::int64_t newLevel) {
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(layout);
    // Leaving here keeps filesLoaded_ false, so Destroy will not remove effect files that were
    // never added.
    if (!root) return;
    auto& cache = engine::ArmatureCache::Instance();
    cache.AddArmatureFileInfo(EffectFile(kBurst));
    cache.AddArmatureFileInfo(EffectFile(kArrow));
    filesLoaded_ = true;
    // The base is set up before the first Find and before uiLayer is used, because the lines below
    // work on the loaded layout.
    UIBase::Init(root);
    uiLayer->SetTouchPriority(kTouchPriority);
    Find<engine::Label>("lblTitleLevel")->SetTextDirect(std::to_string(newLevel));
    ComputeRows(newLevel);
    FillRows();
    // Hidden until the burst has finished; OnBurstFinished shows it together with the portrait.
    Find<engine::Widget>("panelUpgrade")->SetVisible(false);
    auto* player = Find<engine::ImageView>("imgvPlayer");
    player->RemoveAllChildren(true);
    const auto sex = gDataMgr != nullptr ? user_forms::ReadNumber(gDataMgr->GetUserinfo().userSex) : std::nullopt;
    // Value 1 loads the male picture and 2 the female one. Anything else, including an unreadable
    // value or no data manager, leaves the slot empty.
    if (sex == 1 || sex == 2) {
        auto portrait = engine::MakeRef<engine::ImageView>();
        portrait->SetName("portrait");
        portrait->LoadTexture(gCardsPath + (sex == 1 ? "/large_photo/playermale_1_l.png" : "/large_photo/playerfemale_1_l.png"));
        portrait->SetPosition(screen_kit::SlotCentre(*player));
        player->AddChild(portrait);
    }
    player->SetVisible(false);
}

// The before column always reads the level just below the new one, whatever the old level was.
void UpgradeUI::ComputeRows(std::int64_t n) {
    const UserInfo* u = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    // Space the player has beyond what the table grants at the new level. With a package of 70 and
    // table values of 55 and 60, the extra is 10 and the row reads 65 to 70, so the right side
    // equals the player's actual size.
    const std::int64_t extraSpace = (u != nullptr ? u->cardPackageSize : 0) - TableValue(n, "cardSpace");
    // The same VIP bonus goes on both sides, so it raises the numbers shown without changing the
    // growth.
    const std::int64_t vipEnergy = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.addAPLimiteCount : 0;
    upgradeCfg[0] = {TableValue(n - 1, "friendMax"), TableValue(n, "friendMax")};
    upgradeCfg[1] = {TableValue(n - 1, "cardSpace") + extraSpace, TableValue(n, "cardSpace") + extraSpace};
    upgradeCfg[2] = {TableValue(n - 1, "energyPointMax") + vipEnergy, TableValue(n, "energyPointMax") + vipEnergy};
    // The last two rows come from the player's data instead of the level table: the left side is
    // the stored last-change value, the right side the current maximum.
    upgradeCfg[3] = {u != nullptr ? u->lastChangeEnergyPoint : 0, u != nullptr ? u->energyMaxPoint : 0};
    upgradeCfg[4] = {u != nullptr ? u->lastChangephysicalPoint : 0, u != nullptr ? u->physicalMaxPoint : 0};
}

void UpgradeUI::FillRows() {
    for (int i = 1; i <= kRows; ++i) {
        const Row& row = upgradeCfg[static_cast<std::size_t>(i - 1)];
        const std::string panel = "panelUpgrade/" + PanelOf(i) + "/";
        Find<engine::Label>(panel + "lblPreLevel")->SetTextDirect(std::to_string(row.preLevel));
        Find<engine::Label>(panel + "lblCurLevel")->SetTextDirect(std::to_string(row.curLevel));
        auto* arrow = Find<engine::ImageView>(panel + "Image_19");
        // The arrow effect is only for a real increase; equal or lower values hide the arrow.
        // OrdinalShowPanel uses the same test, so the rows it marks are the ones with an arrow.
        const bool grew = row.curLevel > row.preLevel;
        arrow->SetVisible(grew);
        if (grew) {
            engine::RefPtr<engine::Armature> mark = engine::Armature::Create(kArrow);
            mark->GetAnimation().Play("Animation1");
            mark->SetPosition(screen_kit::SlotCentre(*arrow));
            arrow->AddChild(mark);
        }
        // Starts hidden so that the reveal timer can switch it on row by row.
        Find<engine::Widget>(panel + "panelHide")->SetVisible(false);
    }
}

void UpgradeUI::EnterEvent() {
    screen_kit::PlaySound(SoundMgr::EFFECT_LEVEL_UP);
    engine::RefPtr<engine::Armature> burst = engine::Armature::Create(kBurst);
    burst->SetName(kBurst);
    const engine::Size size = rootPanel->GetContentSize();
    burst->SetPosition({size.width / 2, size.height / 2});
    std::weak_ptr<void> alive = AliveToken();
    // The callback is set before Play so that no event of the run is missed. The token guards
    // against the event arriving after the pop-up object is gone.
    burst->GetAnimation().SetFrameEventCallFunc([this, alive](const std::string& event, int) {
        if (event == "aniFinish" && !alive.expired()) OnBurstFinished();
    });
    burst->GetAnimation().Play("Animation1");
    uiLayer->AddChild(burst, 10);
}

// The closing delay is counted from here, so the burst's length does not shorten the time the rows
// can be read.
void UpgradeUI::OnBurstFinished() {
    OrdinalShowPanel();
    InitEvents();
    Find<engine::Widget>("panelUpgrade")->SetVisible(true);
    Find<engine::Widget>("imgvPlayer")->SetVisible(true);
    SetAutoClose(kAutoClose);
}

// Bound only from the burst's end on: an earlier tap does not close the pop-up.
void UpgradeUI::InitEvents() {
    rootPanel->SetTouchEnabled(true);
    rootPanel->AddTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && gUIMgr != nullptr) gUIMgr->CloseUpgradeUI();
    });
}

// Walks through the rows one per kRevealStep. The count starts at 0 and is raised first, so tick 1
// handles row 1 at index 0; the tick after the last row only stops the timer. A row that did not
// grow still uses up its tick, without mark or sound.
void UpgradeUI::OrdinalShowPanel() {
    ticks_ = 0;
    screen_kit::FrameScheduler().Unschedule(timerForShowCellPanel);
    timerForShowCellPanel = screen_kit::FrameScheduler().Schedule(
        [this](float) {
            ++ticks_;
            if (ticks_ > kRows) {
                screen_kit::FrameScheduler().Unschedule(timerForShowCellPanel);
                timerForShowCellPanel = engine::kNoSchedule;
                return;
            }
            const Row& row = upgradeCfg[static_cast<std::size_t>(ticks_ - 1)];
            const bool grew = row.curLevel > row.preLevel;
            // Despite its name, panelHide is made visible here, and only for a row that grew.
            Find<engine::Widget>("panelUpgrade/" + PanelOf(ticks_) + "/panelHide")->SetVisible(grew);
            if (grew && gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_PREFIGHT_SKILL_MARK);
        },
        kRevealStep, false, "UpgradeUI:reveal");
}

void UpgradeUI::SetAutoClose(float seconds) {
    // Any earlier countdown is dropped first, so a second call restarts the delay instead of
    // adding another close.
    screen_kit::FrameScheduler().Unschedule(timerForCloseUpgreadUI);
    timerForCloseUpgreadUI = screen_kit::FrameScheduler().ScheduleOnce(
        [this] {
            // The handle is cleared before closing because this one-shot has already fired, and
            // StopTimers should not try to cancel it again.
            timerForCloseUpgreadUI = engine::kNoSchedule;
            if (gUIMgr != nullptr) gUIMgr->CloseUpgradeUI();
        },
        seconds, "UpgradeUI:auto close");
}

// May be called repeatedly: cleared handles are skipped, so the destructor can run it again after
// Destroy.
void UpgradeUI::StopTimers() {
    if (timerForShowCellPanel != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(timerForShowCellPanel);
    if (timerForCloseUpgreadUI != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(timerForCloseUpgreadUI);
    timerForShowCellPanel = timerForCloseUpgreadUI = engine::kNoSchedule;
}

void UpgradeUI::Destroy() {
    // Timers stop before the base is torn down, since the reveal callback looks up widgets by
    // path.
    StopTimers();
    UIBase::Destroy();
    // The flag makes each successful load match one removal, even if Destroy is called twice or
    // Init never got as far as loading the effects.
    if (!filesLoaded_) return;
    auto& cache = engine::ArmatureCache::Instance();
    cache.RemoveArmatureFileInfo(EffectFile(kBurst));
    cache.RemoveArmatureFileInfo(EffectFile(kArrow));
    filesLoaded_ = false;
}

void RegisterUpgradeScreen(UIMgr& mgr) {
    RegisterNewScreen<UpgradeUIPort>(mgr.Catalogue(), [] { return std::make_shared<UpgradeUI>(); });
    mgr.DeclareLayout(UpgradeUI::Layout());
}
