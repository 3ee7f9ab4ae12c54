// Every pop-up that dims the screen behind it stands on a frame the window fills opaquely: each
// thing the dimming backdrop holds is an opaque panel, or lies inside one drawn before it, so
// nothing of the screen below shows through the pop-up's own face.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "support/fresh_client.h"
#include "support/geometry_check.h"

namespace {

using testing_support::FormatRect;
using testing_support::Inside;

bool OpaquePanel(const engine::Widget& w) {
    const auto* panel = dynamic_cast<const engine::Panel*>(&w);
    if (panel == nullptr) return false;
    const auto fill = panel->GetBackGroundFill();
    return fill.has_value() && fill->a == 255 && panel->GetOpacity() == 255;
}

// A backdrop: a panel over (nearly) the whole design width and most of its height, filled
// partly see-through, so what lies below shows dimmed.
bool DimmingBackdrop(const engine::Widget& w) {
    const auto* panel = dynamic_cast<const engine::Panel*>(&w);
    if (panel == nullptr) return false;
    const auto fill = panel->GetBackGroundFill();
    if (!fill || fill->a == 0 || fill->a == 255) return false;
    const engine::Size s = panel->GetContentSize();
    return s.width >= 900 && s.height >= 540;
}

// What of the backdrop's face shows the screen below: each holder child outside every opaque
// panel drawn before it.
std::vector<std::string> SeeThrough(const engine::Widget& backdrop) {
    std::vector<std::string> faults;
    std::vector<engine::Rect> frames;
    for (const auto& child : backdrop.GetChildren()) {
        const auto* w = dynamic_cast<const engine::Widget*>(child.Get());
        if (w == nullptr) continue;
        const engine::Rect box = engine::WorldRect(*w);
        if (OpaquePanel(*w)) {
            frames.push_back(box);
            continue;
        }
        if (w->GetChildren().empty() && box.size.width * box.size.height <= 0) continue;  // an empty holder shows nothing
        bool covered = false;
        for (const engine::Rect& f : frames) covered = covered || Inside(box, f);
        if (!covered) faults.push_back(testing_support::NodePath(*w) + " " + FormatRect(box));
    }
    return faults;
}

void Collect(const engine::Widget& w, std::vector<const engine::Widget*>& out) {
    if (DimmingBackdrop(w)) out.push_back(&w);
    for (const auto& child : w.GetChildren()) {
        if (const auto* c = dynamic_cast<const engine::Widget*>(child.Get())) Collect(*c, out);
    }
}

class PopupFrames : public ::testing::TestWithParam<std::string> {
protected:
    test_support::FreshClient client;
};

TEST_P(PopupFrames, DimmedPopupsStandOnAnOpaqueFrame) {
    engine::LogCapture log;
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(GetParam());
    ASSERT_TRUE(root) << GetParam() << ": " << log.Joined();
    std::vector<const engine::Widget*> backdrops;
    Collect(*root, backdrops);
    for (const engine::Widget* b : backdrops) {
        for (const std::string& fault : SeeThrough(*b)) {
            ADD_FAILURE() << GetParam() << ": " << fault << " shows through the backdrop " << testing_support::NodePath(*b);
        }
    }
}

// The pop-ups over the chapter map (the stage window, its pass rewards, the sweep windows), the
// friend-help cost window, the guide question, the activity links and the weak-point tips.
INSTANTIATE_TEST_SUITE_P(Shipped, PopupFrames,
                         ::testing::Values("CopyMainChapter.json", "SaoDang.json", "HelpFriend.json", "IsNeedGuide.json",
                                           "LinkActive.json", "WeakTips.json"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param.substr(0, p.param.size() - 5); });

}  // namespace
