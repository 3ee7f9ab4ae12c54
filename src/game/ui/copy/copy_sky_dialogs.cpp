// The sky-exploration screen's three dialogs: choosing the time, finishing at once for a
// price, and the rewards of a finished exploration.
#include <string>

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/copy/copy_sky.h"
#include "game/ui/copy/copy_sky_data.h"
#include "game/ui/copy/copy_sky_parts.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

using namespace copy_sky;

namespace {

// Emptying the slot first keeps a refill from stacking icons. An entry without a picture leaves
// the slot empty.
void PutIcon(engine::Widget& slot, const engine::Value& triple) {
    slot.RemoveAllChildren(true);
    auto pic = DataManager::GetPicWithCount(triple);
    if (!pic) return;
    engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*pic);
    icon->SetName(kSlotIcon);
    icon->SetPosition(screen_kit::SlotCentre(slot));
    slot.AddChild(icon);
}

}  // namespace

// The blank's layer, 20, is below the 30 at which the dialogs join the root, so among siblings it
// lies under an open dialog.
void CopySkyUI::ShowBlank(bool show) {
    auto* blank = W("panelBlank");
    ShowPanel(blank, show);
    blank->SetLocalZOrder(kBlankZ);
}

// Touch follows visibility, so a hidden dialog, which stays attached to the root, takes no taps.
void CopySkyUI::ShowDialog(engine::Widget* dialog, bool show) {
    dialog->SetVisible(show);
    dialog->SetTouchEnabled(show);
}

// The dialog is loaded on the first call and afterwards only shown again.
void CopySkyUI::OpenChooser() {
    if (!chooseTimeUI) {
        chooseTimeUI = LoadOrThrow(kChooseLayout);
        ShowDialog(chooseTimeUI.Get(), false);
        root->AddChild(chooseTimeUI, kDialogZ);
        for (int i = 1; i <= static_cast<int>(CopySkyData::times.size()); ++i) {
            auto* b = engine::FindWidget<engine::Button>(*chooseTimeUI, "btnTime_" + std::to_string(i), kChooseLayout);
            // The number goes in front of the title the layout gives the button, so this may run
            // once per loaded dialog; a second pass would put the number there twice.
            b->SetTitleTextDirect(std::to_string(CopySkyData::times[static_cast<std::size_t>(i - 1)]) + b->GetTitleText());
            screen_kit::OnTouchEnded(b, [this, i] { ChooseTime(i); });
        }
    }
    ShowBlank(true);
    ShowDialog(chooseTimeUI.Get(), true);
}

// The choice i counts from 1 and must lie within times, as it is not checked here: 2 stores
// selectedTimeID 2 and puts "6" and the unit on the main button. The stored choice outlives the
// dialog and decides the button state in GetReward.
void CopySkyUI::ChooseTime(int i) {
    gCopySkyData().selectedTimeID = i;
    W<engine::Button>("panelBtnsStatus_1/btnChooseTime")
        ->SetTitleTextDirect(std::to_string(CopySkyData::times[static_cast<std::size_t>(i - 1)]) +
                             LanguageReader::GetString(CopySkyData::GetTimeDes()));
    CloseChooser();
    SetBtnsStatus(NormalChooseT);
}

void CopySkyUI::CloseChooser() {
    if (!chooseTimeUI) return;
    ShowBlank(false);
    ShowDialog(chooseTimeUI.Get(), false);
}

// The handlers are attached once, while the price is written at each opening because it can differ
// from call to call.
void CopySkyUI::OpenQuickCom(std::int64_t price) {
    if (!quickComUI) {
        quickComUI = LoadOrThrow(kQuickLayout);
        ShowDialog(quickComUI.Get(), false);
        root->AddChild(quickComUI, kDialogZ);
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(*quickComUI, "btnOK", kQuickLayout), [this] {
            SendOper(3, {{"useXZ", 1}});
            CloseQuickCom();
        });
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(*quickComUI, "btnCancel", kQuickLayout), [this] { CloseQuickCom(); });
    }
    engine::FindWidget<engine::Label>(*quickComUI, "lblQuickCom_2", kQuickLayout)
        ->SetTextDirect(std::to_string(price) + LanguageReader::GetString(CopySkyData::GetCostDes()));
    ShowBlank(true);
    ShowDialog(quickComUI.Get(), true);
}

void CopySkyUI::CloseQuickCom() {
    // The visibility test matters because the dialogs share one blank panel: closing a dialog that
    // is not open must not take the blank away from another.
    if (!quickComUI || !quickComUI->IsVisible()) return;
    ShowBlank(false);
    ShowDialog(quickComUI.Get(), false);
}

// Keeps the list in rewardsAchive for GetReward, which hands it out when the dialog is confirmed.
// The rows are rebuilt at each call, whereas the layout, the row model and the OK handler are set
// up once.
void CopySkyUI::ShowRewards(const engine::Value& list) {
    if (!showRewardUI) {
        showRewardUI = LoadOrThrow(kRewardLayout);
        ShowDialog(showRewardUI.Get(), false);
        root->AddChild(showRewardUI, kDialogZ);
        auto* rows = engine::FindWidget<engine::ListView>(*showRewardUI, "listViewR", kRewardLayout);
        // The sample row leaves the list and becomes the model that PushBackDefaultItem copies
        // below.
        rewardRowModel_ = TakeOut(engine::FindWidget<engine::Widget>(*rows, "panelCell", kRewardLayout));
        rows->SetItemModel(rewardRowModel_);
        rows->SetBounceEnabled(true);
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(*showRewardUI, "btnOK", kRewardLayout), [this] { GetReward(); });
        sliderFrame_ = screen_kit::FrameScheduler().ScheduleNextFrame(
            [this, rows] {
                // The handle is cleared first, since this schedule has now run and must not be
                // taken for a pending one.
                sliderFrame_ = engine::kNoSchedule;
                if (gUtils != nullptr)
                    gUtils->SetupScrollIndicator(rows, engine::FindWidget<engine::Slider>(*showRewardUI, "sliderR", kRewardLayout), false);
            },
            "CopySky reward slider");
    }
    gCopySkyData().rewardsAchive = list;
    ShowBlank(true);
    // Blocked while the dialog is open; CloseRewards allows it again.
    W("panelBtnsStatus_3/btnGetRewards")->SetTouchEnabled(false);
    auto* rows = engine::FindWidget<engine::ListView>(*showRewardUI, "listViewR", kRewardLayout);
    rows->RemoveAllItems();
    const int n = static_cast<int>(list.size());
    // The division rounds up: 7 rewards in 3 columns give (7 + 2) / 3 = 3 rows. The last row gets
    // only reward 6, and k = 7 ends the inner loop. An empty list makes no rows.
    for (int r = 0; r < (n + kRewardColumns - 1) / kRewardColumns; ++r) {
        rows->PushBackDefaultItem();
        engine::Widget* row = rows->GetItem(r);
        for (int c = 0; c < kRewardColumns; ++c) {
            const int k = r * kRewardColumns + c;
            if (k >= n) break;
            const engine::Value triple = list[static_cast<std::size_t>(k)];
            engine::Widget* slot = engine::FindWidget<engine::Widget>(*row, "panelR_" + std::to_string(c + 1), kRewardLayout);
            PutIcon(*slot, triple);
            slot->SetTouchEnabled(true);
            // The handler keeps its own copy of triple, because the loop's variable is gone by the
            // time the slot is tapped.
            screen_kit::OnTouchEnded(slot, [slot, triple] {
                gCopyNeighbours().ShowDescribe(engine::AsInt(At(triple, 0)).value_or(0),
                                               engine::AsInt(At(triple, 1)).value_or(0), slot->WorldAnchorPosition());
            });
        }
    }
    ShowDialog(showRewardUI.Get(), true);
    for (const char* w : {"btnOK", "listViewR", "sliderR"})
        engine::FindWidget<engine::Widget>(*showRewardUI, w, kRewardLayout)->SetTouchEnabled(true);
}

// Takes the rewards out of the model before using them, so a second call finds none and announces
// nothing. The chosen duration is kept, so the buttons return to NormalChooseT if there is one and
// to Normal otherwise.
void CopySkyUI::GetReward() {
    CopySkyData& d = gCopySkyData();
    engine::Value rewards = std::move(d.rewardsAchive);
    d.rewardsAchive = engine::Value();
    if (rewards.is_array() && !rewards.empty()) gUIMgr->RisingGetGoods(rewards);
    SetDataBySelectedID(d.selectedMsg.index);
    SetExploreArea(0, 0);
    CloseRewards();
    SetBtnsStatus(d.selectedTimeID != 0 ? NormalChooseT : Normal);
}

// The rows are dropped here because ShowRewards builds them afresh from its list.
void CopySkyUI::CloseRewards() {
    if (!showRewardUI) return;
    W("panelBtnsStatus_3/btnGetRewards")->SetTouchEnabled(true);
    ShowBlank(false);
    ShowDialog(showRewardUI.Get(), false);
    engine::FindWidget<engine::ListView>(*showRewardUI, "listViewR", kRewardLayout)->RemoveAllItems();
}

// The blank acts for whichever dialog is open. For the rewards it does the same as the OK button
// and collects them; for the other two it only closes, leaving the time unchanged and sending no
// request.
void CopySkyUI::OnBlank() {
    if (chooseTimeUI && chooseTimeUI->IsVisible()) return CloseChooser();
    if (showRewardUI && showRewardUI->IsVisible()) return GetReward();
    if (quickComUI && quickComUI->IsVisible()) return CloseQuickCom();
}
