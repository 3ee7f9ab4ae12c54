/*
 * Builds the popup from its layout and drives it with two scheduled jobs: a repeating countdown
 * and a one-shot drawing of the reward icons. Each countdown tick asks the data holder for the
 * seconds left, has the icons redrawn if the tier has changed, and at zero swaps the waiting
 * button for the claim button. The tier last drawn is remembered in the holder, not here. Both
 * jobs and the touch handlers keep references to this object and the holder, so the holder must
 * outlive an open popup and the jobs must be stopped before the widgets go.
 */
#include "game/ui/activity/online_reward_ui.h"

#include "engine/director.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/ui/activity/popup_support.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/utils/utils.h"

namespace {

constexpr const char* kPanel = "panelOLReward";
const char* const kRewardPanels[] = {"panelOLReward/panelR_1", "panelOLReward/panelR_2", "panelOLReward/panelR_3"};

// Takes the handle by reference and clears it, so stopping twice, or stopping a job that never
// started, does nothing.
void Stop(engine::ScheduleHandle& handle) {
    if (handle != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handle);
    handle = engine::kNoSchedule;
}

}  // namespace

const LayoutLookups& ActivityOLRewardUI::Layout() {
    // The paths that this class looks up are repeated here with their widget kinds, so a renamed
    // widget has to be changed in both places.
    static const LayoutLookups kLayout{"ActivityOLRewardUI",
                                       kLayoutFile,
                                       {{kPanel, "Panel"},
                                        {"panelOLReward/lblTime", "Label"},
                                        {"panelOLReward/lblLeftTimeDes", "Label"},
                                        {"panelOLReward/panelR_1", "Panel"},
                                        {"panelOLReward/panelR_2", "Panel"},
                                        {"panelOLReward/panelR_3", "Panel"},
                                        {"panelOLReward/btnWaiting", "Button"},
                                        {"panelOLReward/btnGetReward", "Button"}}};
    return kLayout;
}

ActivityOLRewardUI& gActivityOLRewardUI() {
    static ActivityOLRewardUI popup;
    return popup;
}

ActivityOLRewardUI::~ActivityOLRewardUI() {
    // the process ends: the scheduler may already be gone with the director
    clock_ = drawIcons_ = engine::kNoSchedule;
}

engine::Widget& ActivityOLRewardUI::Find(const char* path) const {
    return *engine::FindWidget<engine::Widget>(*rootPanel, path, kLayoutFile);
}

void ActivityOLRewardUI::Init(ActivityOLRewardData& data) {
    if (rootPanel) Destroy(data);
    // The layer is built here but given no parent; putting it on the screen is left to the caller.
    rootPanel = engine::LoadLayout(kLayoutFile);
    if (!rootPanel) throw engine::ScriptError(std::string("ActivityOLRewardUI: ") + kLayoutFile + " did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(rootPanel);
    // The starting state is read from the layout itself: whichever button it shows first decides
    // the status.
    btnStatus_ = Find("panelOLReward/btnGetReward").IsVisible() ? Finish : Waiting;
    TouchEvent(data);
    RefreshClock(data);
}

void ActivityOLRewardUI::RefreshClock(ActivityOLRewardData& data) {
    if (!rootPanel) return;
    auto& lblTime = dynamic_cast<engine::Label&>(Find("panelOLReward/lblTime"));
    auto& lblDes = Find("panelOLReward/lblLeftTimeDes");
    const std::optional<std::int64_t> left = data.GetLeftSec();
    if (left) lblTime.SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(*left)));
    lblTime.SetVisible(left.has_value());
    lblDes.SetVisible(left.has_value());
    // The old job goes before a new one is scheduled; otherwise two countdowns would run and only
    // the later could still be stopped through clock_.
    Stop(clock_);
    // The job holds plain references to the two labels, which live only as long as the layout
    // tree, so Destroy has to stop it.
    clock_ = screen_kit::FrameScheduler().Schedule(
        [this, &data, &lblTime, &lblDes](float) {
            const std::optional<std::int64_t> now = data.GetLeftSec();
            if (!now) return;
            lblTime.SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(*now)));
            // Placed before the zero check because that branch ends the clock: a popup opened with
            // 0 seconds left gets only one tick, and its icons must be requested in it.
            LoadRewardMsg(data);
            if (*now <= 0) {
                lblTime.SetVisible(false);
                lblDes.SetVisible(false);
                SetBtnStatus(Finish);
                Stop(clock_);
            }
        },
        0.05f, false, "online reward countdown");
}

void ActivityOLRewardUI::LoadRewardMsg(ActivityOLRewardData& data) {
    // Ticks come many times a second, so icons are rebuilt only when the position differs from the
    // one last drawn. Going from position 0 to 1 redraws once, and the following ticks return
    // here.
    if (!rootPanel || data.indexs_iShow == data.curIndexs_i) return;
    data.indexs_iShow = data.curIndexs_i;
    // A drawing still pending for the earlier tier is dropped, so at most one is waiting.
    Stop(drawIcons_);
    drawIcons_ = screen_kit::FrameScheduler().ScheduleNextFrame([this, &data] {
        // The one-shot job has fired, so its handle is forgotten first and a later Stop will not
        // try to unschedule it.
        drawIcons_ = engine::kNoSchedule;
        if (!rootPanel) return;
        // The row is read when the drawing runs, not when it was requested, so it shows the tier
        // that is current by then.
        const engine::Value* row = data.GetCurWaitingReward();
        const engine::Value* rewards = row != nullptr ? engine::Find(*row, "rewards") : nullptr;
        for (std::size_t i = 0; i < std::size(kRewardPanels); ++i) {
            engine::Widget& panel = Find(kRewardPanels[i]);
            // Panels are cleared even when there is no reward for them: a tier with two rewards
            // leaves the third panel empty.
            panel.RemoveAllChildren();
            if (rewards != nullptr && rewards->is_array() && i < rewards->size()) {
                activity_popup::ShowRewardIn(&panel, (*rewards)[i], true);
            }
        }
    }, "online reward icons");
}

void ActivityOLRewardUI::TouchEvent(ActivityOLRewardData& data) {
    rootPanel->SetTouchEnabled(true);
    Find(kPanel).SetTouchEnabled(true);  // taps on the dialog stay in it
    screen_kit::OnTouchEnded(rootPanel.Get(), [this, &data] { Close(data); });
    screen_kit::OnTouchEnded(&Find("panelOLReward/btnWaiting"), [this, &data] { Close(data); });
    screen_kit::OnTouchEnded(&Find("panelOLReward/btnGetReward"), [this, &data] {
        // A claim does not close the popup. Only when no tier is waited for does this button act
        // as a close button.
        if (data.GetCurWaitingReward() != nullptr) {
            data.ReqOLReward();
        } else {
            Close(data);
        }
    });
}

void ActivityOLRewardUI::SetBtnStatus(BTNS_STATUS btnStatus) {
    btnStatus_ = btnStatus;
    if (!rootPanel) return;
    engine::Widget& waiting = Find("panelOLReward/btnWaiting");
    engine::Widget& get = Find("panelOLReward/btnGetReward");
    waiting.SetVisible(btnStatus == Waiting);
    // Visibility and touch change together, so the hidden button cannot take taps meant for the
    // one shown in its stead.
    waiting.SetTouchEnabled(btnStatus == Waiting);
    get.SetVisible(btnStatus == Finish);
    get.SetTouchEnabled(btnStatus == Finish);
}

void ActivityOLRewardUI::Close(ActivityOLRewardData& data) {
    if (!uiLayer) return;
    // Closing is started from touch handlers inside this very tree, so the extra reference keeps
    // the layer alive until the function ends.
    engine::RefPtr<engine::TouchGroup> held = uiLayer;
    if (gUICtl != nullptr) gUICtl->RemoveLayer(held.Get());
    held->RemoveFromParent(true);
    Destroy(data);
}

void ActivityOLRewardUI::Destroy(ActivityOLRewardData& data) {
    // Without this, reopening on the same tier would find nothing changed in LoadRewardMsg and
    // leave the fresh layout without icons.
    data.indexs_iShow.reset();
    Stop(clock_);
    Stop(drawIcons_);
    rootPanel = nullptr;
    uiLayer = nullptr;
}
