// The widget services of gUtils: scroll indicator, button pop-up and button switch.
#include <algorithm>
#include <memory>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/touch_group.h"
#include "game/ui/ui_ports_frame.h"
#include "game/utils/utils.h"

namespace {

// Window and row measures that the layout below multiplies out: three entries make a window 140
// wide and 156 high.
constexpr float kWindowWidth = 140;
constexpr float kRowHeight = 52;
// the entries' buttons fill the window's width but for a margin, so that four-character titles fit
constexpr engine::Size kButtonSize{120, 44};
constexpr engine::Color3 kTitleColor{67, 35, 28};
constexpr float kTitleFontSize = 20;
constexpr engine::Rect kWindowInsets{{21, 18}, {25, 31}};

// Only the end of a touch acts, so the earlier events of the same touch neither close the pop-up
// nor run an entry.
bool IsTap(engine::TouchEventType t) { return t == engine::TouchEventType::Ended; }

// Shared by the slider's listener and the clearer. A null view means the scroll listener is gone,
// and dragging the slider then does nothing.
struct ViewLink {
    explicit ViewLink(engine::ScrollView* v) : view(v) {}
    engine::ScrollView* view;
};

// Lives exactly as long as the view's scroll listener (and so no longer than the view).
struct ViewLinkClearer {
    explicit ViewLinkClearer(std::shared_ptr<ViewLink> l) : link(std::move(l)) {}
    // A destroyed copy would null the shared link while the listener still lives. That is why
    // copying is barred and the listener holds the clearer through a shared_ptr, which lets the
    // listener itself be copied freely.
    ViewLinkClearer(const ViewLinkClearer&) = delete;
    ViewLinkClearer& operator=(const ViewLinkClearer&) = delete;
    ~ViewLinkClearer() { link->view = nullptr; }
    std::shared_ptr<ViewLink> link;
};

}  // namespace

void Utils::SetupScrollIndicator(engine::ScrollView* view, engine::Slider* slider, bool) {
    if (!view || !slider) return;
    slider->SetTouchEnabled(true);
    // MinY is the container's lowest scroll position; zero or more means there is nothing to
    // scroll. The same test is repeated at each scroll event, because the content may have grown
    // or shrunk since.
    if (view->MinY() >= 0) slider->SetVisible(false);
    // The slider must not keep the view alive (the view holds the slider), so it reaches the
    // view through a link that the view's own listener clears when the view lets go of it.
    auto link = std::make_shared<ViewLink>(view);
    slider->AddEventListener([link](engine::Slider* s, engine::SliderEvent) {
        if (link->view) link->view->JumpToPercentVertical(static_cast<float>(s->GetPercent()));
    });
    // The view's listener owns a reference to the slider, so the slider cannot vanish while scroll
    // events still update it.
    engine::RefPtr<engine::Slider> keep(slider);
    view->AddEventListener([keep, clear = std::make_shared<ViewLinkClearer>(link)](engine::ScrollView* v,
                                                                                 engine::ScrollEvent e) {
        if (e != engine::ScrollEvent::Scrolling) return;
        float min = v->MinY();
        if (min >= 0) {
            keep->SetVisible(false);
            return;
        }
        keep->SetVisible(true);
        // The container's y runs from min at the top to 0 at the bottom. With min -400, y -400
        // gives p 100 and a slider at 0, while y -100 gives p 25 and a slider at 75. The clamp
        // covers overscroll: y 20 gives 105, shown as 100. The early return above keeps min below
        // zero, so the division is defined.
        float p = v->GetInnerContainer()->GetPosition().y / min * 100;
        keep->SetPercent(static_cast<int>(std::clamp(100 - p, 0.0f, 100.0f)));
    });
}

void Utils::SetLabelFont(engine::Widget*) {}

void Utils::SetBtnEnabled(engine::Button* btn, bool bEnabled) {
    if (!btn) return;
    btn->SetHighlighted(!bEnabled);
    btn->SetTouchEnabled(bEnabled);
}

void Utils::ClosePopup(engine::Panel* shield) {
    // Fetched and held before the shield is detached, since a detached shield no longer leads to
    // its group.
    engine::RefPtr<engine::Node> group(shield->GetParent());
    shield->RemoveFromParent(true);
    if (group) group->RemoveFromParent(true);
}

engine::RefPtr<engine::Panel> Utils::CreateShieldPanel() {
    auto group = engine::MakeRef<engine::TouchGroup>(engine::kButtonListPriority);
    auto shield = engine::MakeRef<engine::Panel>();
    shield->SetSize(engine::Director::Get().LogicalSize());
    shield->SetTouchEnabled(true);
    // The listener belongs to the shield, so a counted reference to the shield inside it would be
    // a cycle that keeps both alive.
    engine::Panel* raw = shield.Get();
    shield->AddTouchEventListener([this, raw](engine::Widget*, engine::TouchEventType t) {
        if (!IsTap(t)) return;
        if (services_.PlayClick) services_.PlayClick();
        ClosePopup(raw);
    });
    group->AddWidget(shield);
    // The group goes to the first taker: the service, then the main layer, then the running scene.
    // The shield is returned even when none of them takes it.
    if (services_.AddLayer) {
        services_.AddLayer(group);
    } else if (ScreenFramePort* frame = ScreenFrame(); frame == nullptr || !frame->AddToMainLayer(group)) {
        // before the UI scene: the running scene
        if (auto* scene = engine::Director::Get().GetRunningScene()) scene->AddChild(group);
    }
    return shield;
}

engine::RefPtr<engine::Panel> Utils::CreateBtnWindow(const std::vector<BtnEntry>& tBtnList, engine::Panel* shield) {
    auto n = static_cast<float>(tBtnList.size());
    auto window = engine::MakeRef<engine::Panel>();
    window->SetSize({kWindowWidth, kRowHeight * n});
    window->SetAnchorPoint({0.1f, 0.9f});
    window->SetBackGroundImage(services_.sImagesPath + "/common/pub_bg_window_inside_02.png");
    window->SetBackGroundImageScale9Enabled(true);
    window->SetBackGroundImageCapInsets(kWindowInsets);
    for (std::size_t i = 0; i < tBtnList.size(); ++i) {
        auto btn = engine::MakeRef<engine::Button>();
        btn->LoadTextureNormal(services_.sImagesPath + "/common/pub_btn_yellow.png");
        btn->SetScale9Enabled(true);
        btn->SetSize(kButtonSize);
        btn->SetTitleText(tBtnList[i].name);
        btn->SetTitleColor(kTitleColor);
        btn->SetTitleFontSize(kTitleFontSize);
        // Rows are centred and counted from the top while y grows upwards. With three entries the
        // first button sits at 52 * 2.5 = 130 and the last at 52 * 0.5 = 26.
        btn->SetPosition({kWindowWidth / 2, kRowHeight * (n - static_cast<float>(i + 1) + 0.5f)});
        // Copied out of the caller's list, which need not outlive this call, whereas the button
        // does.
        auto func = tBtnList[i].func;
        btn->AddTouchEventListener([this, shield, func](engine::Widget*, engine::TouchEventType t) {
            if (!IsTap(t)) return;
            if (services_.PlayClick) services_.PlayClick();
            ClosePopup(shield);
            if (func) func();
        });
        window->AddChild(btn);
    }
    return window;
}

engine::RefPtr<engine::Panel> Utils::CreateButtonPanel(engine::Widget* tapped, const std::vector<BtnEntry>& tBtnList) {
    if (tBtnList.empty()) {
        if (services_.ShowMessageBox) {
            services_.ShowMessageBox("tBtnList is error");
        } else if (!MessageBoxFrame().Show("tBtnList is error")) {
            engine::LogWarn("tBtnList is error");
        }
        return nullptr;
    }
    // The shield comes first because each button of the window closes the pop-up through it.
    auto shield = CreateShieldPanel();
    auto window = CreateBtnWindow(tBtnList, shield.Get());
    // Without a tapped widget the pop-up starts from the origin; a widget without a parent gives
    // its own position unconverted.
    engine::Vec2 at = tapped ? tapped->GetPosition() : engine::Vec2{};
    if (tapped && tapped->GetParent()) {
        engine::Node* parent = tapped->GetParent();
        at = parent->ConvertToWorldSpace(at + parent->ChildOrigin());
    }
    // The anchor leaves nine tenths of the window below this point, so a height of at least the
    // window's own keeps the lower edge on screen: for a height of 156 and a tap at y 100, the
    // point rises to 156 and the edge lies at 15.6.
    at.y = std::max(at.y, window->GetSize().height);
    // nor may it run past the right edge (a row's button at the right end of a list)
    const float screenWidth = engine::Director::Get().LogicalSize().width;
    // The anchor leaves 0.9 of the width, 126 of 140, to the right of the point; on a screen 960
    // wide x therefore stops at 834.
    at.x = std::min(at.x, screenWidth - window->GetSize().width * (1 - window->GetAnchorPoint().x));
    window->SetPosition(at);
    shield->AddChild(window);
    return shield;
}
