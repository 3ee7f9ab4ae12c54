// The geometry check's module-bar rule on a hand-made main scene: a frame with its background
// picture, the page container, a page whose refresh button reaches under the bar drawn after it.
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "support/geometry_check.h"
#include "support/ui_fixture.h"

namespace {

using engine::MakeRef;
using engine::Rect;
using engine::RefPtr;
using testing_support::GeometryCheck;
using testing_support::GeometryFinding;

class GeometryCheckRules : public testing_support::UiTest {
protected:
    template <typename W>
    static RefPtr<W> Place(engine::Widget& parent, const char* name, Rect r) {
        auto w = MakeRef<W>();
        w->SetName(name);
        w->SetAnchorPoint({0, 0});
        w->SetPosition(r.origin);
        w->SetSize(r.size);
        parent.AddChild(w);
        return w;
    }
    static void Picture(engine::ImageView& image) {
        engine::LogCapture quiet;  // the picture need not exist: a named picture hides what lies under it
        image.LoadTexture("images/backdrop.png");
    }
    // The main scene: the frame's root, its backdrop (when asked for), the page container with
    // the page, and the module bar drawn after the page.
    void BuildMainScene(bool backdrop) {
        auto group = AddGroup(0);
        auto root = MakeRef<engine::Panel>();
        root->SetName("root");
        root->SetSize({960, 640});
        group->AddWidget(root);
        if (backdrop) {
            auto bg = Place<engine::ImageView>(*root, "imgvBg", {{0, 0}, {960, 640}});
            Picture(*bg);
            bg->SetSize({960, 640});
        }
        auto container = Place<engine::Panel>(*root, "panelSecContainer", {{0, 0}, {960, 640}});
        auto page = Place<engine::Panel>(*container, "root", {{0, 0}, {960, 640}});
        Place<engine::Button>(*page, "btnRefresh", {{730, 74}, {180, 52}});
        auto bar = Place<engine::Panel>(*root, "panelBar", {{0, 0}, {960, 84}});
        bar->SetBackGroundColor({30, 24, 20});
        bar->SetBackGroundColorOpacity(200);
        Place<engine::Button>(*bar, "btnModule_1", {{8, 10}, {124, 64}});
    }
    static int UnderBar(const GeometryCheck& check) {
        int n = 0;
        for (const GeometryFinding& f : check.Findings()) {
            if (f.rule == 2 && f.what == "under the module bar" && f.path == "root/panelSecContainer/root/btnRefresh" &&
                f.other == "root/panelBar") {
                EXPECT_EQ(testing_support::FormatRect(f.rect), "(730.0,74.0 180.0x52.0)");
                EXPECT_EQ(testing_support::FormatRect(f.otherRect), "(0.0,0.0 960.0x84.0)");
                ++n;
            }
        }
        return n;
    }
};

TEST_F(GeometryCheckRules, AControlOfAPageReachingUnderTheModuleBarIsFound) {
    // the frame's own background picture is what the page is drawn on, not a cover over it
    for (bool backdrop : {false, true}) {
        SCOPED_TRACE(backdrop ? "frame with its background picture" : "bare frame");
        TearDown();
        SetUp();
        BuildMainScene(backdrop);
        GeometryCheck check("rules");
        check.Check("page");
        EXPECT_EQ(UnderBar(check), 1) << check.Report();
    }
}

TEST_F(GeometryCheckRules, APageHiddenByALaterPopupIsNotChecked) {
    BuildMainScene(true);
    // a pop-up on a group of its own draws a picture over the whole design area
    auto popup = AddGroup(-10, 1);
    auto shade = MakeRef<engine::ImageView>();
    shade->SetName("imgvShade");
    shade->SetAnchorPoint({0, 0});
    Picture(*shade);
    shade->SetSize({960, 640});
    popup->AddWidget(shade);
    GeometryCheck check("rules");
    check.Check("page under a pop-up");
    EXPECT_EQ(UnderBar(check), 0) << check.Report();
}

}  // namespace
