// The chapter screen's fight-cost window: the stage's cost, experience and drops, and its
// fight, sweep and exit buttons.
#include <string>

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/data/reader/language_reader.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/copy/copy_saodang.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/screen_kit.h"

namespace {

constexpr const char* kCost = CopyChapterUI::kCostWindow;
constexpr int kFront = 30;

// A missing widget or one that is not a label is skipped, because the cast gives null for both.
void SetText(engine::Widget* w, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(w)) label->SetTextDirect(text);
}

}  // namespace

void CopyChapterUI::TheWindowOfEnsureFight(bool enabled) {
    // Closing a window that was never built does nothing, so callers need not check first.
    if (costPanel_ == nullptr) {
        if (enabled) MakeCostWindow();
        return;
    }
    costPanel_->SetTouchEnabled(enabled);
    costPanel_->SetVisible(enabled);
    // Raised over the rest of the view while open and put back to 0 when closed, together with
    // touch and visibility.
    costPanel_->SetLocalZOrder(enabled ? kFront : 0);
    if (enabled) FillCostWindow();
}

// Runs on every reopening of a built window, so the figures follow the currently chosen stage. The
// listeners capture nothing and reach the screen through gCopyChapterUI().
void CopyChapterUI::FillCostWindow() {
    const std::string cost(kCost);
    ViewWidget(cost + "/SureFightButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        // The window closes only when SureFight reports success; after a refusal it stays open for
        // another choice.
        if (gCopyChapterUI().SureFight()) gCopyChapterUI().TheWindowOfEnsureFight(false);
    });
    ViewWidget(cost + "/ExitButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) gCopyChapterUI().TheWindowOfEnsureFight(false);
    });
    ViewWidget(cost + "/SaoDangButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) gCopyChapterUI().OnSweep();
    });
    const CostWindowInfo info = MakeCostWindow();
    SetText(ViewWidget(cost + "/TitleImage/Label"), info.title);
    SetText(ViewWidget(cost + "/Image1/AtlasPart"), std::to_string(info.chapter));
    SetText(ViewWidget(cost + "/Image1/AtlasSention"), std::to_string(info.section));
    SetText(ViewWidget(cost + "/Image3/ApLabel"), std::to_string(info.apCost));
    SetText(ViewWidget(cost + "/Image4/ExpLabel"), std::to_string(info.exp));
    engine::Widget* sweep = ViewWidget(cost + "/SaoDangButton");
    // Touch and brightness change together, so a sweep that is not offered looks disabled and
    // takes no tap.
    sweep->SetTouchEnabled(info.sweepEnabled);
    sweep->SetBright(info.sweepEnabled);
    FillDrops(info.drops);
}

void CopyChapterUI::OnSweep() {
    const UserInfo& u = gDataMgr->GetUserinfo();
    // Either condition is enough: level 45 with VIP 0 passes, and so does level 10 with VIP 4;
    // level 44 with VIP 3 gets the message.
    if (u.level < 45 && u.vip < 4) {
        screen_kit::ShowBox(LanguageReader::GetString("VIP4或人物等级45以上即可进行扫荡"));
        return;
    }
    // The energy is divided by this cost and rounded down: 50 energy at 6 a run gives 8 runs. With
    // less energy than one run costs, Init receives 0.
    const std::int64_t cost = gCopyMainData().GetCurChapterNeedEnergys(false);
    // a repeat cost of 0 makes every offered run affordable (at most 5 are offered)
    const std::int64_t times = cost > 0 ? u.energyPoint / cost : 5;
    SaoDangUI& sweep = gSaoDangUI();
    // The reference holds the layer while Init prepares it and until the controller takes it over.
    engine::RefPtr<engine::Node> layer(sweep.GetLayer());
    sweep.Init(times);
    gUIMgr->GetUIController()->AddLayer(layer);
}

void CopyChapterUI::FillDrops(const std::vector<CopyDrop>& drops) {
    auto* list = dynamic_cast<engine::ListView*>(ViewWidget(std::string(kCost) + "/ListView"));
    if (list == nullptr) return;
    // The same list is refilled on each opening, so the drops of the former stage have to go
    // first.
    list->RemoveAllItems();
    list->SetBounceEnabled(true);
    list->JumpToLeft();
    // Without a template the list stays empty; the old drops are already gone by then.
    if (!dropTemplate_) return;
    for (const CopyDrop& drop : drops) {
        engine::RefPtr<engine::Widget> item = dropTemplate_->Clone();
        if (auto* icon = dynamic_cast<engine::ImageView*>(item.Get())) icon->LoadTexture(drop.imgPath);
        item->SetTouchEnabled(true);
        // The listener outlives this call, while the drops belong to a local of FillCostWindow, so
        // it needs its own copy.
        const CopyDrop kept = drop;
        item->AddTouchEventListener([kept](engine::Widget* sender, engine::TouchEventType t) {
            if (t != engine::TouchEventType::Ended) return;
            gCopyNeighbours().ShowDescribe(kept.type, kept.id, sender->WorldAnchorPosition());
        });
        list->PushBackCustomItem(item);
    }
}
