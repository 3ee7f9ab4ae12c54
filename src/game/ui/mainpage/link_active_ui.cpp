/*
 * Shows a scrolling list of activities, one item per row of the activity table, each with a button
 * that jumps to the linked module. The first GetLayer loads the layout, wires the cancel button,
 * takes the cell model out of the list and fills the list from the table. Hiding only detaches the
 * layer, so the next opening reuses it with its rows, while Destroy drops everything and lets
 * GetLayer build anew.
 */
#include "game/ui/mainpage/link_active_ui.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/active_link_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

const LayoutLookups& LinkActiveUI::Layout() {
    static const LayoutLookups kLayout{"LinkActiveUI", kLayoutFile, {
        {"btnCancel", "Button"}, {"lstvActive", "ListView"}, {"slider", "Slider"},
        {"lstvActive/panelCell", "Panel"}, {"panelCell/imgvActivePic", "ImageView"},
        {"panelCell/lblActiveInfo", "Label"}, {"panelCell/lblOpenTime", "Label"}, {"panelCell/btnGoTo", "Button"},
    }};
    return kLayout;
}

// Destroy also cancels the pending slider callback, which captures `this` and must not outlive the
// object.
LinkActiveUI::~LinkActiveUI() { Destroy(); }

engine::Node* LinkActiveUI::GetLayer() {
    if (!uiLayer) Init();
    return uiLayer.Get();
}

// InitConstRoot finds the list and sets its item model, both of which refreshData needs, so it has
// to run first. A layout that fails to load throws before uiLayer is set.
void LinkActiveUI::Init() {
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError("LinkActiveUI: LinkActive.json did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    InitConstRoot();
    refreshData();
}

void LinkActiveUI::InitConstRoot() {
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "btnCancel", kLayoutFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        DidHide();
    });
    lstvActiveList = engine::FindWidget<engine::ListView>(*root, "lstvActive", kLayoutFile);
    // The member holds its own reference to the cell, so the model does not depend on the list,
    // whose items refreshData removes.
    cellModel_ = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*lstvActiveList, "panelCell", kLayoutFile));
    lstvActiveList->SetItemModel(cellModel_);
}

void LinkActiveUI::refreshData() {
    lstvActiveList->RemoveAllItems();
    const auto count = static_cast<int>(ActiveLinkReader::GetCount());
    // Row ids count from 1. The item is added before the row is checked, so a missing row leaves
    // an unfilled item and row 3 still sits at index 2.
    for (int i = 1; i <= count; ++i) {
        const engine::Value* row = ActiveLinkReader::Get(engine::Value(i));
        lstvActiveList->PushBackDefaultItem();
        engine::Widget* item = lstvActiveList->GetItem(lstvActiveList->GetItemCount() - 1);
        if (row == nullptr) continue;  // reported by the reader
        engine::FindWidget<engine::ImageView>(*item, "imgvActivePic", kLayoutFile)
            ->LoadTexture(gImagesPath + "/copy_common/" + engine::GetString(*row, "imageName", "") + ".png");
        engine::FindWidget<engine::Label>(*item, "lblActiveInfo", kLayoutFile)
            ->SetTextDirect(engine::GetString(*row, "description", ""));
        engine::FindWidget<engine::Label>(*item, "lblOpenTime", kLayoutFile)->SetTextDirect(engine::GetString(*row, "hdDate", ""));
        auto* go = engine::FindWidget<engine::Button>(*item, "btnGoTo", kLayoutFile);
        go->SetTag(i);
        go->SetTitleColor(kGoTitleColor);
        screen_kit::OnTouchEnded(go, [this, i] { OnGoTo(i); });
    }
    // once the list has laid its items out
    auto& scheduler = screen_kit::FrameScheduler();
    // A tie still pending from an earlier refresh is cancelled, so one callback at a time is
    // outstanding.
    scheduler.Unschedule(sliderTie_);
    sliderTie_ = scheduler.ScheduleNextFrame(
        [this] {
            sliderTie_ = engine::kNoSchedule;
            if (gUtils != nullptr && root) {
                gUtils->SetupScrollIndicator(lstvActiveList, engine::FindWidget<engine::Slider>(*root, "slider", kLayoutFile));
            }
        },
        "LinkActiveUI:slider");
}

void LinkActiveUI::OnGoTo(int rowId) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    const engine::Value* row = ActiveLinkReader::Get(engine::Value(rowId));
    // The screen is taken off before the jump, and it closes even when the row is missing.
    DidHide();
    if (row == nullptr || gUIMgr == nullptr) return;
    const engine::Value link = engine::GetOr(*row, "linkType", engine::Value::array());
    // Missing parts of the link become empty values: a linkType of [4, 2] passes 4, 2 and an empty
    // value, and one that is no array passes three empty ones.
    const auto at = [&link](std::size_t k) { return link.is_array() && k < link.size() ? link[k] : engine::Value(); };
    gUIMgr->RequestHypeLinkForModule(at(0), at(1), at(2));
}

// The layer is detached but still held in uiLayer, which is what lets GetLayer hand it out again.
void LinkActiveUI::DidHide() {
    if (uiLayer) uiLayer->RemoveFromParent(false);
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

// Without a layer there is nothing to release, so a second call, such as the destructor's, returns
// at once. lstvActiveList is a plain pointer into the dropped tree and is cleared with it.
void LinkActiveUI::Destroy() {
    if (!uiLayer) return;
    if (sliderTie_ != engine::kNoSchedule) {
        screen_kit::FrameScheduler().Unschedule(sliderTie_);
        sliderTie_ = engine::kNoSchedule;
    }
    root->RemoveFromParent(true);
    uiLayer->RemoveFromParent(true);
    root = nullptr;
    uiLayer = nullptr;
    cellModel_ = nullptr;
    lstvActiveList = nullptr;
}

void RegisterLinkActiveScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<LinkActiveUIPort>([] { return std::make_unique<LinkActiveUI>(); });
    mgr.DeclareLayout(LinkActiveUI::Layout());
}
