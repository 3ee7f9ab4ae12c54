/*
 * Builds the frame from its layout, fills the list with one button per entry of the data manager's
 * list, and shows one page at a time in the panel. The shown tab is held as a display position in
 * currentPage, which the data manager turns into a tab id and the page host into a widget. Destroy
 * drops the widgets and closes the host, so the next GetRoot or GetLayer builds everything again.
 */
#include "game/ui/welfareCenter/welfare_center_ctl.h"

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/msg_notice_data.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/welfareCenter/welfare_center_data.h"
#include "game/ui/welfareCenter/welfare_center_ui.h"
#include "game/ui/welfareCenter/welfare_layouts.h"
#include "game/utils/utils.h"

namespace {

constexpr const char* kDotName = "welfareRedDot";

}  // namespace

const LayoutLookups& WelfareCenterCtl::Layout() {
    static const LayoutLookups kLayout{"WelfareCenterCtl", kLayoutFile, {
        {"panelLayout", "Panel"}, {"btnListView", "ListView"}, {"btnListView/btnChild", "Button"},
        {"slider", "Slider"}, {"btnReturn", "Button"},
    }};
    return kLayout;
}

WelfareCenterCtl::~WelfareCenterCtl() { Destroy(); }

// uId is a display position from 1, not a tab id. It is stored first because InitConstUI marks the
// button at that position as selected. AddPage comes last, as it needs the panel found by
// InitConstRoot and the slots made by the host's Init.
void WelfareCenterCtl::Init(int uId) {
    currentPage = uId;
    InitConstRoot();
    gWelfareCenterUI().Init();
    AddPage();
}

engine::Widget* WelfareCenterCtl::GetRoot() {
    if (!root) Init();
    return root.Get();
}

engine::Node* WelfareCenterCtl::GetLayer() {
    if (!uiLayer) {
        engine::Widget* built = GetRoot();
        if (built == nullptr) return nullptr;
        uiLayer = engine::MakeRef<engine::TouchGroup>();
        uiLayer->AddWidget(root);
    }
    return uiLayer.Get();
}

void WelfareCenterCtl::InitConstRoot() {
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("WelfareCenterCtl: ") + kLayoutFile + " did not load");
    InitConstUI();
    InitConstEvent();
}

void WelfareCenterCtl::InitConstUI() {
    panelLayout = engine::FindWidget<engine::Widget>(*root, "panelLayout", kLayoutFile);
    btnListView = engine::FindWidget<engine::ListView>(*root, "btnListView", kLayoutFile);
    auto* child = engine::FindWidget<engine::Widget>(*btnListView, "btnChild", kLayoutFile);
    // The sample button becomes the item model before it leaves the list, as child is a bare
    // pointer that may not outlive the removal.
    btnListView->SetItemModel(engine::RefPtr<engine::Widget>(child));
    btnListView->RemoveItem(btnListView->GetIndex(child));
    const auto& tabs = gWelfareCenterDataMgr().GetInitConfig();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        btnListView->PushBackDefaultItem();
        auto* button = dynamic_cast<engine::Button*>(btnListView->GetItem(btnListView->GetItemCount() - 1));
        if (button == nullptr) throw engine::ScriptError("WelfareCenterCtl: the tab template is no Button");
        button->SetTitleText(tabs[i].obj.btnName);
        // The tag is the display position, which OnTab copies to currentPage. With listed ids 4, 6
        // and 7, the button of tab 6 gets tag 2, and AddPage turns 2 back into id 6.
        button->SetTag(static_cast<int>(i) + 1);
        button->AddTouchEventListener([this, button](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) OnTab(button);
        });
        ShouldAddNotice(button, tabs[i].id);
    }
    if (engine::Button* selected = ButtonAt(currentPage)) SetBtnEnabled(selected, false);
    auto* slider = engine::FindWidget<engine::Slider>(*root, "slider", kLayoutFile);
    // The callback holds this and a bare slider pointer, so Destroy has to cancel it while it is
    // pending. It clears the handle first, which tells Destroy that nothing is left to cancel.
    sliderHandle_ = screen_kit::FrameScheduler().ScheduleNextFrame([this, slider] {
        sliderHandle_ = engine::kNoSchedule;
        if (gUtils != nullptr && btnListView != nullptr) gUtils->SetupScrollIndicator(btnListView, slider);
    }, "welfare tab list indicator");
}

void WelfareCenterCtl::InitConstEvent() {
    engine::FindWidget<engine::Button>(*root, "btnReturn", kLayoutFile)
        ->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) Destroy();
        });
}

engine::Button* WelfareCenterCtl::ButtonAt(int position) const {
    if (btnListView == nullptr || position < 1) return nullptr;
    return dynamic_cast<engine::Button*>(btnListView->GetItem(position - 1));
}

void WelfareCenterCtl::OnTab(engine::Button* pressed) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // The old button is found through currentPage, so it has to be released before currentPage
    // changes.
    if (engine::Button* old = ButtonAt(currentPage)) SetBtnEnabled(old, true);
    currentPage = pressed->GetTag();
    SetBtnEnabled(pressed, false);
    RemovePage();
    AddPage();
}

void WelfareCenterCtl::AddPage() {
    const WelfareCenterDataMgr::Entry* entry = gWelfareCenterDataMgr().GetObjByIndex(currentPage);
    if (entry == nullptr || panelLayout == nullptr) return;
    if (engine::Widget* page = gWelfareCenterUI().GetRootByIndex(entry->id)) {
        panelLayout->AddChild(engine::RefPtr<engine::Widget>(page));
    }
}

void WelfareCenterCtl::RemovePage() {
    // The host's slot holds its own reference to the page root, so the page survives this and can
    // be attached again later.
    if (panelLayout != nullptr) panelLayout->RemoveAllChildren(true);
}

void WelfareCenterCtl::SetBtnEnabled(engine::Button* button, bool enabled) {
    button->SetBright(true);
    button->SetHighlighted(!enabled);
    button->SetTouchEnabled(enabled);
}

// Takes the tab id, not the position. The dot is found again by its name, so repeated calls add no
// second one and remove it once it is no longer due.
void WelfareCenterCtl::ShouldAddNotice(engine::Button* button, int tabId) {
    const bool due = gWelfareCenterMsg().GetDataByIndex(tabId);
    engine::Node* dot = button->GetChildByName(kDotName);
    if (due && dot == nullptr) {
        auto image = engine::MakeRef<engine::ImageView>();
        image->SetName(kDotName);
        image->LoadTexture(gImagesPath + "/common_2/red_point_notice.png");
        const engine::Size size = button->GetContentSize();
        // The offsets put the dot at 13% of the width and 82% of the height: on a button of 200 by
        // 100 that is (26, 82).
        image->SetPosition(button->FromCorner({size.width / 2 - 0.37f * size.width, size.height / 2 + 0.32f * size.height}));
        button->AddChild(image);
    } else if (!due && dot != nullptr) {
        dot->RemoveFromParent(true);
    }
}

void WelfareCenterCtl::Destroy() {
    if (sliderHandle_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(sliderHandle_);
    sliderHandle_ = engine::kNoSchedule;
    if (!root && !uiLayer) return;
    // The members are emptied before anything is detached, so a nested or second call returns
    // early. The local references keep the tree alive until the host has let go of its page below.
    engine::RefPtr<engine::Widget> heldRoot = std::move(root);
    engine::RefPtr<engine::TouchGroup> heldLayer = std::move(uiLayer);
    if (heldRoot) heldRoot->RemoveFromParent(true);
    if (heldLayer) heldLayer->RemoveFromParent(true);
    panelLayout = nullptr;
    btnListView = nullptr;
    gWelfareCenterUI().Destroy();
}

void RegisterWelfareScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<WelfareCenterCtlPort>([] { return std::make_unique<WelfareCenterCtl>(); });
    mgr.DeclareLayout(WelfareCenterCtl::Layout());
    for (const LayoutLookups* page : WelfarePageLayouts()) mgr.DeclareLayout(*page);
    // The module is looked up inside the lambda at each call, so no reference is kept across
    // ForgetWelfareTabs.
    gMsgNoticeData().sources.welfareNotice = [] { return gWelfareCenterMsg().GetData(); };
}
