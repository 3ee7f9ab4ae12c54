/*
 * Sends taps and drags through the shared TouchDispatcher and checks who hears them. Handlers are
 * asked in order of priority: a layer's down callback returns whether it claims the touch, a
 * swallowing claim keeps it from handlers further down, and a touch group passes it to the topmost
 * widget hit. Buttons and recording layers append to one trace, so comparing it as a whole proves
 * the order of events as well as the absence of others. The trace must be cleared wherever a test
 * runs several cases.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include "engine/touch/touch_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

using testing_support::UiTest;

class TouchDispatch : public UiTest {
protected:
    // A button of 100 × 50 centred at `centre`, whose events append "<name>:<event>" to trace.
    RefPtr<Button> MakeButton(const char* name, Vec2 centre) {
        auto b = MakeRef<Button>();
        b->SetName(name);
        b->SetSize({100, 50});
        b->SetPosition(centre);
        // The listener keeps the name pointer, not a copy of the text, so the name has to outlive
        // the button; the string literals passed here do.
        b->AddTouchEventListener([this, name](Widget*, TouchEventType t) {
            // Indexed by the numeric value of the event type, so the order must match that of
            // TouchEventType.
            const char* kinds[] = {"began", "moved", "ended", "cancelled"};
            trace.push_back(std::string(name) + ":" + kinds[static_cast<int>(t)]);
        });
        return b;
    }
    // Adds a layer to the scene that records what it hears. claim is the answer of its down
    // callback, and without a claim it gets no move or up; swallow says whether a claimed touch is
    // withheld from later handlers.
    RefPtr<TouchLayer> AddRecorder(int priority, bool claim, bool swallow, const char* name) {
        auto layer = MakeRef<TouchLayer>();
        layer->SetTouchHandler(priority, swallow,
                               TouchCallbacks{[this, claim, name](const Touch& t) {
                                                  trace.push_back(fmt::format("{}:down@{:g},{:g}", name, t.location.x, t.location.y));
                                                  return claim;
                                              },
                                              [this, name](const Touch&) { trace.push_back(std::string(name) + ":move"); },
                                              [this, name](const Touch&) { trace.push_back(std::string(name) + ":up"); },
                                              nullptr});
        scene_->AddChild(layer);
        return layer;
    }
    std::vector<std::string> trace;
};

TEST_F(TouchDispatch, PriorityTableIndicatorBlocksScreenButPopupStillWorks) {
    auto screen = AddGroup(kNormalPriority);
    screen->AddWidget(MakeButton("screenBtn", {200, 200}));
    auto indicator = AddRecorder(kCardInfoPriority, true, true, "indicator");
    indicator->SetVisible(false);  // invisible for its first seconds, blocking at once
    auto popup = AddGroup(kPopWindowPriority);
    popup->AddWidget(MakeButton("popupBtn", {600, 400}));

    // The first tap misses popupBtn, so the pop-up's group lets it go on to the indicator, which
    // claims and swallows it before screenBtn is asked. The second hits popupBtn, whose group
    // comes ahead of the indicator, so the indicator hears nothing of it.
    driver_.TapAt({200, 200});
    driver_.TapAt({600, 400});
    EXPECT_EQ(trace, (std::vector<std::string>{"indicator:down@200,200", "indicator:up", "popupBtn:began",
                                               "popupBtn:ended"}));
}

TEST_F(TouchDispatch, EffectLayerSeesEveryTouchDownAndNeverStopsATap) {
    auto screen = AddGroup(kNormalPriority);
    screen->AddWidget(MakeButton("btn", {200, 200}));
    // Declining each touch is what lets this layer see both downs without an "up" for either, even
    // though the second tap hits no button.
    AddRecorder(kTouchEffectPriority, false, false, "effect");
    driver_.TapAt({200, 200});
    driver_.TapAt({800, 600});
    EXPECT_EQ(trace, (std::vector<std::string>{"effect:down@200,200", "btn:began", "btn:ended",
                                               "effect:down@800,600"}));
}

TEST_F(TouchDispatch, DecliningRecorderGetsThePointAndTheWidgetStillGetsEnded) {
    auto screen = AddGroup(kNormalPriority);
    screen->AddWidget(MakeButton("btn", {200, 200}));
    AddRecorder(kCardInfoPriority, false, false, "recorder");
    // Off centre but inside the button, which spans 150 to 250 by 175 to 225, so the recorded
    // point must be that of the touch and not of the widget.
    driver_.TapAt({210, 190});
    EXPECT_EQ(trace, (std::vector<std::string>{"recorder:down@210,190", "btn:began", "btn:ended"}));
}

TEST_F(TouchDispatch, ReRegisteredHandlerIsCalledOncePerTouch) {
    auto layer = AddRecorder(0, false, false, "first");
    // Setting a handler again replaces the old one. Were both kept, the trace would also contain
    // "first:down@1,1".
    layer->SetTouchHandler(0, false, TouchCallbacks{[this](const Touch&) {
                               trace.push_back("second");
                               return false;
                           }, nullptr, nullptr, nullptr});
    driver_.TapAt({1, 1});
    EXPECT_EQ(trace, std::vector<std::string>{"second"});
}

TEST_F(TouchDispatch, LayerReAddedAfterCleanupTakesTouchesAgainAndDisabledLayerDoesNot) {
    auto box = AddRecorder(kPopWindowPriority, true, true, "box");
    box->RemoveFromParent(true);
    driver_.TapAt({1, 1});
    // No new SetTouchHandler call is made: the layer remembers its handler through the clean-up
    // and takes touches again once it is back in the scene. The taps at 1,1 and 3,3 leave no
    // entry, one for being off the scene and one for being disabled.
    scene_->AddChild(box);
    driver_.TapAt({2, 2});
    box->SetTouchEnabled(false);
    driver_.TapAt({3, 3});
    EXPECT_EQ(trace, (std::vector<std::string>{"box:down@2,2", "box:up"}));
}

TEST_F(TouchDispatch, ClaimedTouchStaysWithItsHandlerUntilItEnds) {
    AddRecorder(-256, true, true, "filter");
    AddRecorder(0, true, false, "below");
    auto& d = TouchDispatcher::Get();
    d.TouchBegan(7, {10, 10});
    // The claim, not the position, decides who hears the rest, so the filter gets this move far
    // from where the touch began. The layer below is never asked, because the down was swallowed.
    d.TouchMoved(7, {900, 600});
    d.TouchEnded(7, {900, 600});
    d.TouchMoved(7, {1, 1});  // after the end nobody hears it
    EXPECT_EQ(trace, (std::vector<std::string>{"filter:down@10,10", "filter:move", "filter:up"}));
}

TEST_F(TouchDispatch, ReleaseOutsideGivesCancelledAndDisabledOrUntouchableLetTapsThrough) {
    auto screen = AddGroup(kNormalPriority);
    auto below = MakeButton("below", {200, 200});
    screen->AddWidget(below);
    auto top = MakeButton("top", {200, 200});
    screen->AddWidget(top);
    auto& d = TouchDispatcher::Get();
    d.TouchBegan(1, {200, 200});
    // The release lies outside the button, which reaches only to 250 by 225, so it gives cancelled
    // instead of ended.
    d.TouchEnded(1, {500, 500});
    top->SetTouchEnabled(false);
    driver_.TapAt({200, 200});
    // Enabled again, so that only the disabled parent can explain why the next tap goes to the
    // button below.
    top->SetTouchEnabled(true);
    auto parent = MakeRef<Panel>();
    parent->SetEnabled(false);
    top->RemoveFromParent(false);
    parent->AddChild(top);
    screen->AddWidget(parent);
    driver_.TapAt({200, 200});
    EXPECT_EQ(trace, (std::vector<std::string>{"top:began", "top:cancelled", "below:began", "below:ended",
                                               "below:began", "below:ended"}));
}

// What cannot be seen cannot be tapped: a hidden widget, or one under a hidden node, lets the tap
// through to what lies beneath, unless the widget itself opted in to answering while hidden.
TEST_F(TouchDispatch, HiddenWidgetsTakeNoTouchUnlessTheyOptIn) {
    struct Case {
        const char* name;
        bool topHidden, topOptsIn, parentHidden, parentOptsIn;
        const char* answers;
    };
    // Opting in covers a widget's own hidden flag and nothing else. It does not lift a hidden
    // parent, and a parent's opt-in is not passed on to its children.
    const Case cases[] = {
        {"shown", false, false, false, false, "top"},
        {"hidden", true, false, false, false, "below"},
        {"under a hidden parent", false, false, true, false, "below"},
        {"hidden, opted in", true, true, false, false, "top"},
        {"opted in, under a hidden parent", true, true, true, false, "below"},
        {"under a hidden parent that opted in", false, false, true, true, "below"},  // only itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        auto screen = AddGroup(kNormalPriority);
        screen->AddWidget(MakeButton("below", {200, 200}));
        auto parent = MakeRef<Panel>();
        parent->SetVisible(!c.parentHidden);
        parent->SetTouchableWhenHidden(c.parentOptsIn);
        auto top = MakeButton("top", {200, 200});
        top->SetVisible(!c.topHidden);
        top->SetTouchableWhenHidden(c.topOptsIn);
        parent->AddChild(top);
        screen->AddWidget(parent);
        driver_.TapAt({200, 200});
        const std::string expect = c.answers;
        EXPECT_EQ(trace, (std::vector<std::string>{expect + ":began", expect + ":ended"}));
        // Takes this case's buttons out of the scene, as they would otherwise compete for the next
        // case's tap at the same point.
        screen->RemoveFromParent(true);
    }
}

TEST_F(TouchDispatch, AHiddenTouchGroupShowsNoWidgetButAHiddenLayerHandlerStillBlocks) {
    auto screen = AddGroup(kNormalPriority);
    screen->AddWidget(MakeButton("screenBtn", {200, 200}));
    auto popup = AddGroup(kPopWindowPriority);
    popup->AddWidget(MakeButton("popupBtn", {200, 200}));
    // The group has the higher priority but offers no widget while hidden, so the tap goes on to
    // the screen. A plain layer differs: the hidden indicator in the priority test still blocks.
    popup->SetVisible(false);
    driver_.TapAt({200, 200});
    EXPECT_EQ(trace, (std::vector<std::string>{"screenBtn:began", "screenBtn:ended"}));
}

TEST_F(TouchDispatch, OfTwoGroupsAtTheSamePriorityTheTopOneIsServed) {
    auto lower = AddGroup(kNormalPriority, 1);
    auto upper = AddGroup(kNormalPriority, 2);
    lower->AddWidget(MakeButton("lowerBtn", {300, 300}));
    upper->AddWidget(MakeButton("upperBtn", {300, 300}));
    driver_.TapAt({300, 300});
    // Now below the lower group's 1, so the next tap changes hands. The order follows the current
    // z-order, not the one at registration.
    upper->SetLocalZOrder(0);
    driver_.TapAt({300, 300});
    EXPECT_EQ(trace, (std::vector<std::string>{"upperBtn:began", "upperBtn:ended", "lowerBtn:began",
                                               "lowerBtn:ended"}));
}

TEST_F(TouchDispatch, HitTestFollowsRotationScaleAndNesting) {
    auto screen = AddGroup(kNormalPriority);
    auto outer = MakeRef<Panel>();
    outer->SetSize({400, 400});
    outer->SetPosition({100, 100});
    outer->SetScale(2);
    screen->AddWidget(outer);
    auto btn = MakeButton("btn", {50, 50});  // 100 × 50 in the panel, 200 × 100 on screen
    btn->SetRotation(90);                     // clockwise: now 100 wide, 200 high on screen
    outer->AddChild(btn);
    struct Row { Vec2 p; bool hit; };
    // The button's centre is at 100 + 2 * 50 = 200 on both axes. Turned by 90 degrees it covers x
    // from 150 to 250 and y from 100 to 300. Thus (200, 290) hits, while (290, 200), which an
    // unrotated button would cover, misses.
    const Row rows[] = {{{200, 200}, true}, {{200, 290}, true}, {{240, 200}, true},
                        {{290, 200}, false}, {{200, 310}, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(fmt::format("{:g},{:g}", r.p.x, r.p.y));
        EXPECT_EQ(screen->HitWidget(r.p) == btn.Get(), r.hit);
    }
}

TEST_F(TouchDispatch, WidgetRemovingItsOwnGroupInsideItsHandlerIsSafe) {
    auto screen = AddGroup(kNormalPriority);
    auto btn = MakeButton("btn", {200, 200});
    // A raw pointer, because a RefPtr captured in the listener would keep the group alive and
    // defeat the test. With both local references dropped, the removal takes away the last known
    // owner of the group while its button's event is still being delivered.
    TouchGroup* group = screen.Get();
    btn->AddTouchEventListener([group](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended) group->RemoveFromParent(true);
    });
    screen->AddWidget(btn);
    btn.Reset();
    screen.Reset();  // the scene holds the only reference now
    driver_.TapAt({200, 200});
    EXPECT_TRUE(scene_->GetChildren().empty());
}

TEST_F(TouchDispatch, DragThatScrollsAListCancelsTheChildButton) {
    auto screen = AddGroup(kNormalPriority);
    auto list = MakeRef<ListView>();
    list->SetSize({200, 200});
    list->SetAnchorPoint({0, 0});
    screen->AddWidget(list);
    // Five rows of 100 in a view of 200 leave room to scroll. The first row lies on top, from y
    // 100 to 200, with its button centred at (100, 150), where the drag starts.
    for (int i = 0; i < 5; ++i) {
        auto item = MakeRef<Panel>();
        item->SetSize({200, 100});
        auto b = MakeButton(i == 0 ? "row0" : "other", {100, 50});
        item->AddChild(b);
        list->PushBackCustomItem(item);
    }
    float before = list->GetContentOffset().y;
    driver_.Drag({100, 150}, {100, 190});
    // Only the ends of the trace are compared, so the number of moved events between them is left
    // open.
    EXPECT_EQ(trace.front(), "row0:began");
    EXPECT_EQ(trace.back(), "row0:cancelled");
    EXPECT_FLOAT_EQ(list->GetContentOffset().y, before + 40);
}

// A pop-up closing at touch-down: what it and the others hear of the rest of that touch.
TEST_F(TouchDispatch, NothingReachesAClaimerOrTargetAfterItLeftTheScene) {
    struct Case { const char* name; std::vector<std::string> trace; };
    const Case cases[] = {
        {"group removed with clean-up", {"btn:began"}},
        {"group removed and added again", {"btn:began"}},
        {"button removed, group stays", {"btn:began"}},
        {"layer removes itself", {"layer:down@200,200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // The case name also selects the behaviour below, so changing a name in the table means
        // changing the comparisons too.
        std::string name = c.name;
        RefPtr<TouchGroup> popup = AddGroup(kPopWindowPriority);
        RefPtr<Button> btn = MakeButton("btn", {200, 200});
        popup->AddWidget(btn);
        RefPtr<TouchLayer> layer;
        if (name.starts_with("layer")) {
            popup->RemoveFromParent();
            layer = AddRecorder(kPopWindowPriority, true, true, "layer");
            // Replaces the recorder's callbacks, because the new ones need the layer itself, which
            // exists only after AddRecorder returns. The layer claims the touch after leaving the
            // scene, so a move or up would be recorded if the claim still counted.
            layer->SetTouchHandler(kPopWindowPriority, true,
                                   TouchCallbacks{[this, l = layer.Get()](const Touch&) {
                                                      trace.push_back("layer:down@200,200");
                                                      l->RemoveFromParent();
                                                      return true;
                                                  },
                                                  [this](const Touch&) { trace.push_back("layer:move"); },
                                                  [this](const Touch&) { trace.push_back("layer:up"); }, nullptr});
        }
        // Replaces the listener from MakeButton; with both in place "btn:began" would be recorded
        // twice.
        btn->AddTouchEventListener([&, p = popup.Get(), b = btn.Get()](Widget*, TouchEventType t) {
            const char* kinds[] = {"began", "moved", "ended", "cancelled"};
            trace.push_back(std::string("btn:") + kinds[static_cast<int>(t)]);
            if (t != TouchEventType::Began) return;
            if (name == "button removed, group stays") {
                b->RemoveFromParent();
                return;
            }
            RefPtr<Node> keep(p);
            p->RemoveFromParent(true);
            // Being back in the scene does not return the old touch to the group: this case too
            // expects nothing after began.
            if (name == "group removed and added again") scene_->AddChild(keep);
        });
        auto& d = TouchDispatcher::Get();
        d.TouchBegan(1, {200, 200});
        // Still inside the button, so a touch that was still being delivered would leave a moved
        // and then an ended entry.
        d.TouchMoved(1, {205, 200});
        d.TouchEnded(1, {205, 200});
        EXPECT_EQ(trace, c.trace);
        // Some cases leave the pop-up in the scene, where it would take part in the next case.
        if (popup->GetParent()) popup->RemoveFromParent();
    }
}

TEST_F(TouchDispatch, EditBoxSwallowsItsTouchAndTakesCapInsets) {
    auto screen = AddGroup(kNormalPriority);
    screen->AddWidget(MakeButton("under", {200, 200}));
    // The box has a higher priority than the screen's group, so it is asked before the button
    // lying under it at the same point.
    auto box = MakeRef<EditBox>(Size{180, 40}, "pub_bg_window_inside.png", kCardInfoPriority,
                                Rect{{16, 14}, {25, 21}});
    box->SetPosition({200, 200});
    scene_->AddChild(box);
    driver_.TapAt({200, 200});
    EXPECT_TRUE(box->IsEditing());
    driver_.TapAt({210, 205});  // a second tap on the open box also stays with it
    // The message is evaluated only when the check fails, which means the trace has an entry and
    // front() is valid.
    EXPECT_TRUE(trace.empty()) << trace.front();
    driver_.TapAt({600, 600});  // outside: the box closes and lets the touch go on
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(box->GetBackgroundCapInsets().origin, (Vec2{16, 14}));
    EXPECT_EQ(box->GetBackgroundCapInsets().size, (Size{25, 21}));
}

}  // namespace
}  // namespace engine
