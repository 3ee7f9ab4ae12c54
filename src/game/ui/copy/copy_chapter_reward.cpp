// What follows a won fight that opened a new chapter or part: the chapter-clear effect, the
// reward window with the tenth stage's rewards, the rising goods, then the new chapter's page
// or, after a part's end, the part map. The server sends nothing for this reward.
#include <string>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/widget.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/screen_kit.h"

namespace {

constexpr const char* kLayout = "CopyMainChapter.json";
constexpr const char* kRewardPanel = "MainPanel/ChapRewardPanel";
constexpr const char* kEnsure = "MainPanel/ChapRewardPanel/blackImage/ensureButton";
constexpr const char* kPass = "pass0909";
constexpr const char* kArrowFile = "arrow_0905";
constexpr int kFront = 30;
// The layout's slots are numbered from 1. Rewards past the tenth are not shown in the window,
// though they still join the rising goods.
constexpr int kSlots = 10;

// Folder and file share the name: "pass0909" gives "/pass0909/pass0909.ExportJson" under the
// effect path.
std::string EffectFile(const char* name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

std::string SlotPath(int slot) { return "MainPanel/ChapRewardPanel/blackImage/Reward" + std::to_string(slot); }

}  // namespace

// Starts a chain: half a second of delay, the effect, its finish event, then the reward window.
// Touches are blocked from the first moment, so the player cannot leave the chapter in between.
void CopyChapterUI::ShowEffAndRewardAfterPassCurChapter() {
    if (!root_) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_COPY_COMPLETE);
    engine::Widget* panel = ViewWidget(kRewardPanel);
    panel->SetTouchEnabled(true);  // takes the touches meant for the view while the effect plays,
    panel->SetTouchableWhenHidden(true);  // before the panel shows
    panel->SetLocalZOrder(kFront);
    // The button must not react before the window is visible; initPassCHapterRewardWindow turns it
    // on again.
    ViewWidget(kEnsure)->SetTouchEnabled(false);
    root_->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::DelayTime>(0.5f),
        engine::MakeRef<engine::CallFunc>(
            [] {
                CopyChapterUI* self = ModuleRegistry::Find<CopyChapterUI>();
                // The screen can be closed during the delay, so nothing of it is captured and it
                // is looked up anew.
                if (self == nullptr || !self->root_) return;
                auto& cache = engine::ArmatureCache::Instance();
                if (!cache.Find(kPass)) cache.AddArmatureFileInfo(EffectFile(kPass));
                engine::RefPtr<engine::Armature> effect = engine::Armature::Create(kPass);
                if (!effect) {
                    // Without the effect no finish event would ever come and the hidden panel
                    // would go on swallowing touches, so the window opens at once.
                    self->initPassCHapterRewardWindow(true);
                    return;
                }
                effect->SetPosition(gDeviceLogicResolutionSize.width / 2, gDeviceLogicResolutionSize.height / 2);
                // Registered before Play, so the finish event cannot be missed.
                effect->GetAnimation().SetFrameEventCallFunc([](const std::string& event, int) {
                    if (event != "aniFinish") return;
                    CopyChapterUI* ui = ModuleRegistry::Find<CopyChapterUI>();
                    if (ui == nullptr || !ui->passEffect_) return;
                    engine::RefPtr<engine::Armature> done = ui->passEffect_;  // outlives its own removal
                    // Emptied before the window opens: a further finish event finds no effect and
                    // returns above instead of opening it twice.
                    ui->passEffect_.Reset();
                    done->RemoveFromParent();
                    ui->initPassCHapterRewardWindow(true);
                });
                self->passEffect_ = effect;
                self->root_->AddChild(effect);
                effect->GetAnimation().Play("Animation1");
            },
            "chapter clear effect")));
}

// Opening fills the slots from setNowChapterRewards. Closing also takes back the touch blocking
// and the raised order set by ShowEffAndRewardAfterPassCurChapter.
void CopyChapterUI::initPassCHapterRewardWindow(bool enabled) {
    if (!root_) return;
    engine::Widget* panel = ViewWidget(kRewardPanel);
    if (!enabled) {
        panel->SetVisible(false);
        panel->SetTouchEnabled(false);
        panel->SetLocalZOrder(0);
        return;
    }
    panel->SetVisible(true);
    engine::Widget* ensure = ViewWidget(kEnsure);
    ensure->SetTouchEnabled(true);
    ensure->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        CopyChapterUI& ui = gCopyChapterUI();
        ui.initPassCHapterRewardWindow(false);
        std::vector<CopyRewardPair> goods;
        // Read at the tap and not when the listener is added, so it sees the rewards_ assigned
        // further down.
        for (const ChapterReward& r : ui.rewards_) goods.push_back({r.type, r.id});
        // Runs after the goods have risen, when the screen may be gone; hence the new lookup and
        // the test of the hook.
        auto after = [] {
            CopyChapterUI* self = ModuleRegistry::Find<CopyChapterUI>();
            if (self != nullptr && self->hooks_.afterReward) self->hooks_.afterReward();
        };
        // A chapter without reward rows must still move on to the new page or the part map.
        if (goods.empty()) {
            after();  // nothing to show rising
            return;
        }
        gCopyNeighbours().RisingGetGoods(goods, after);
    });
    rewards_ = setNowChapterRewards();
    for (int i = 1; i <= kSlots; ++i) {
        engine::Widget* slot = ViewWidget(SlotPath(i));
        if (slot == nullptr) continue;
        // With 3 rewards slots 1 to 3 are filled from rewards_[0] to rewards_[2], and 4 to 10 are
        // hidden and take no touch.
        if (static_cast<std::size_t>(i) > rewards_.size()) {
            slot->SetVisible(false);
            slot->SetTouchEnabled(false);
            continue;
        }
        const ChapterReward& r = rewards_[i - 1];
        slot->SetVisible(true);
        slot->SetTouchEnabled(true);
        if (auto* icon = dynamic_cast<engine::ImageView*>(slot)) icon->LoadTexture(r.imgPath);
        if (auto* count = dynamic_cast<engine::Label*>(ViewWidget(SlotPath(i) + "/Panel/LabelCount")))
            count->SetTextDirect("X" + std::to_string(r.count));
        // Copied because rewards_ is replaced at the next opening, which would leave a captured
        // reference dangling.
        const std::int64_t type = r.type, id = r.id;
        slot->AddTouchEventListener([type, id](engine::Widget* sender, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) gCopyNeighbours().ShowDescribe(type, id, sender->WorldAnchorPosition());
        });
    }
}

void CopyChapterUI::fleshUiAfterGetReawrd() {
    if (!root_) return;
    const CopyInfo last = gCopyMainData().GetLastCopyInfo();
    // A new part has its own map, so this screen is hidden and the part map opened instead of
    // adding a page here.
    if (copy_const::IsPartStart(last.fubenId)) {
        DidHide();
        gCopyCommonUI().OpenCopyMainly();
        gCopyCommonUI().SetState(CopyCommonUI::MAINLY);
        return;
    }
    if (pageView_ == nullptr || pageView_->GetPageCount() == 0) return;
    // The new chapter's page is a clone of the first one, so at least one page has to exist.
    engine::RefPtr<engine::Widget> page = pageView_->GetPage(0)->Clone();
    if (auto* map = engine::FindWidget<engine::Widget>(*page, "BgImage", kLayout)) {
        // The clone also carries the path lines drawn on the first page, which do not belong to
        // the new chapter. The inner loop repeats because several children can share one name.
        for (int j = 1; j < kSections; ++j)
            while (engine::Node* line = map->GetChildByName("line" + std::to_string(j))) line->RemoveFromParent();
    }
    pageView_->AddPage(page);
    auto& cache = engine::ArmatureCache::Instance();
    if (!cache.Find(kArrowFile)) cache.AddArmatureFileInfo(EffectFile(kArrowFile));
    // The old arrows are taken out before MakeArrows creates new ones, or both sets would stay on
    // screen.
    for (auto& arrow : armature_)
        if (arrow) arrow->RemoveFromParent();
    MakeArrows();
    InitTouchEvent();
    // Chapters count from 1 and pages from 0, so chapter 4 is page 3. The page has to be added
    // before it can be scrolled to.
    pageView_->ScrollToPage(static_cast<int>(last.chapterIndex) - 1);
    Refresh();
}
