/*
 * Checks when the hooks of screens, panels and sub-screens run as their nodes enter and leave the
 * scene, and how the table of screen ids answers look-ups. The probe classes append the name of
 * each hook to a vector owned by the test, and the tests move touch groups in and out of gUICtl's
 * main layer, so one comparison shows both which hooks ran and in what order. The probes hold that
 * vector by reference, so it is declared before them and outlives them.
 */
#include "game/ui/ui_base.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/ui/ui_ctl_base.h"
#include "game/ui/ui_def.h"
#include "framework_fixture.h"

namespace framework_test {
namespace {

// A screen whose layout root holds a close button; its hooks append to a trace.
class ProbeScreen : public UIBase {
public:
    explicit ProbeScreen(std::vector<std::string>& trace) : UIBase("ProbeScreen"), trace_(trace) {}
    void EnterEvent() override { trace_.push_back("enter"); }
    void ExitEvent() override { trace_.push_back("exit"); }
    // The entry is written before the base class runs, and the call must still be passed on: the
    // close test expects the screen to have let go of its touch group afterwards.
    void Destroy() override {
        trace_.push_back("destroy");
        UIBase::Destroy();
    }
    // Asks for a Button, so a widget of another type under the same path counts as missing too.
    engine::Widget* FindForTest(std::string_view path) { return Find<engine::Button>(path); }

private:
    std::vector<std::string>& trace_;
};

// The name btnClose is what links this panel to the tests: they tap the widget by that name, and
// InitEvents has to find it to bind the closing.
engine::RefPtr<engine::Panel> PanelWithClose() {
    auto root = engine::MakeRef<engine::Panel>();
    root->SetSize({960, 640});
    auto close = engine::MakeRef<engine::Button>();
    close->SetName("btnClose");
    close->SetSize({60, 60});
    close->SetPosition({900, 580});
    root->AddChild(close);
    return root;
}

class UIBaseTest : public FrameworkTest {};

TEST_F(UIBaseTest, CloseButtonTakesTheScreenOffTheMainLayerExitThenDestroy) {
    std::vector<std::string> trace;
    ProbeScreen screen(trace);
    screen.Init(PanelWithClose());
    screen.InitUI();
    screen.InitEvents();
    EXPECT_EQ(screen.uid, -1);
    // This extra reference keeps the group alive once the screen drops its own, so its parent can
    // still be read after the tap.
    engine::RefPtr<engine::TouchGroup> layer(screen.GetUILayer());
    gUICtl->AddLayer(layer);
    // The enter hook runs inside AddLayer; no Step is needed before the trace shows it.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter"}));

    engine::LogCapture log;
    driver_.Tap("btnClose");
    EXPECT_EQ(layer->GetParent(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "exit", "destroy"}));
    EXPECT_TRUE(log.Contains("Base Destroy"));
    EXPECT_EQ(screen.GetUILayer(), nullptr) << "a closed screen no longer holds its touch group";
}

TEST_F(UIBaseTest, ScreenObjectGoneBeforeItsLayerIsNeverCalledBack) {
    std::vector<std::string> trace;
    // Layer and trace are declared outside the inner block, so both survive the screen. The tap
    // and the removal then reach a group whose hooks and button were bound to an object that no
    // longer exists, and the trace must stay at "enter".
    engine::RefPtr<engine::TouchGroup> layer;
    {
        ProbeScreen screen(trace);
        screen.Init(PanelWithClose());
        screen.InitEvents();
        layer = engine::RefPtr<engine::TouchGroup>(screen.GetUILayer());
        gUICtl->AddLayer(layer);
    }
    driver_.Tap("btnClose");  // the screen is gone: nothing is closed through it
    gUICtl->RemoveLayer(layer.Get());
    EXPECT_EQ(trace, (std::vector<std::string>{"enter"}));
}

TEST_F(UIBaseTest, MissingWidgetNamesTheScreenAndThePath) {
    std::vector<std::string> trace;
    ProbeScreen screen(trace);
    screen.Init(PanelWithClose());
    try {
        screen.FindForTest("panel/btnDelete");
        // Reached only when the look-up returns instead of throwing. An exception of another type
        // passes the handler below and fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const engine::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "ProbeScreen: no widget 'panel/btnDelete' of the expected type");
    }
}

class ProbePanel : public BasicUI {
public:
    explicit ProbePanel(std::vector<std::string>& trace) : trace_(trace) {}
    void EnterEvent() override { trace_.push_back("enter"); }
    void ExitEvent() override { trace_.push_back("exit"); }
    void Destroy() override { trace_.push_back("destroy"); }

private:
    std::vector<std::string>& trace_;
};

// Each call wraps the same root panel in a fresh group and moves the panel there, so only the
// group returned last holds it. The first group never enters the scene and adds nothing to the
// trace, which is why one enter, exit and destroy are expected.
TEST_F(UIBaseTest, BasicUIGivesANewTouchGroupOnEveryCallAndHearsItsPanel) {
    std::vector<std::string> trace;
    ProbePanel panel(trace);
    panel.Init(engine::MakeRef<engine::Panel>());
    auto first = panel.GetUILayer();
    auto second = panel.GetUILayer();
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(panel.GetRootPanel()->GetParent(), second.Get());
    gUICtl->AddLayer(second);
    gUICtl->RemoveLayer(second.Get());
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "exit", "destroy"}));
}

class ProbeModule : public UICtlBase {
public:
    using UICtlBase::UICtlBase;
    std::string_view ClassName() const override { return "ProbeModule"; }
    void Build() { root = engine::MakeRef<engine::Panel>(); }
};

TEST_F(UIBaseTest, SubScreenNeverTakesItsRootFromTheArgumentsAndKeepsItWhenRemoved) {
    auto args = SharedTable::Make();
    // A plain string under the key "root" must reach neither the root node nor the fields, while
    // teamType beside it is kept. This shows that one key is filtered and the arguments as a whole
    // are not dropped.
    args->Set(std::string("root"), engine::Value("some node"));
    args->Set(std::string("teamType"), engine::Value(2));
    ProbeModule module(args.get());
    EXPECT_EQ(module.GetRoot(), nullptr);
    EXPECT_EQ(module.Fields().Get(std::string("root")), nullptr);
    ASSERT_NE(module.Fields().Get(std::string("teamType")), nullptr);
    module.SafeRemoveRoot();  // no root: nothing happens

    engine::LogCapture log;
    module.LogRetainCount("before");
    EXPECT_TRUE(log.Contains("ProbeModule before 引用计数: 0"));
    module.Build();
    gUICtl->AddLayer(engine::RefPtr<engine::Node>(module.GetRoot()));
    module.SafeRemoveRoot();
    EXPECT_EQ(module.GetRoot()->GetParent(), nullptr);
    ASSERT_NE(module.GetRoot(), nullptr) << "kept, to be added again";
    module.LogRetainCount();
    // Without a tag the message has two spaces where the tag would stand. The count is 1 because
    // the main layer has let go of the root and only the module still holds it.
    EXPECT_TRUE(log.Contains("ProbeModule  引用计数: 1"));
    // Unlike SafeRemoveRoot, which only detaches the root, Destroy gives it up.
    module.Destroy();
    EXPECT_EQ(module.GetRoot(), nullptr);
}

TEST(UIDef, FiftyOneIdsInCreationOrderWithTheirRegisteredNames) {
    UIDef def;
    ASSERT_EQ(def.typeList.size(), 51u);
    // Ids start at one: entry 0 has id 1 and entry 50 has id 51. That makes 0 and 52 in the cases
    // below the nearest values outside the range, and both give no name.
    for (std::size_t i = 0; i < def.typeList.size(); ++i) EXPECT_EQ(def.typeList[i].id, static_cast<int>(i) + 1);
    struct Case {
        int id;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {5, "自动编队"}, {2, "UI_ID_LOGIN"}, {1, "主界面场景"}, {29, "竞技场"}, {44, "道具"}, {51, "UI_ID_PAIWEI_FIGHT"},
        {0, std::nullopt}, {52, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(def.GetUINameByID(c.id), c.name) << c.id;
    EXPECT_EQ(def.GetIdByConstName("UI_ID_CARD_LIST"), UIDef::UI_ID_CARD_LIST);
    EXPECT_EQ(def.GetIdByConstName("UI_ID_TEAM_AUTO_SET"), 5) << "by the constant's name, not the registered one";
    EXPECT_EQ(def.GetIdByConstName("nothing"), std::nullopt);
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

TEST_F(UIBaseTest, RebuiltScreenHearsOnlyItsNewTouchGroup) {
    std::vector<std::string> trace;
    ProbeScreen screen(trace);
    screen.Init(PanelWithClose());
    engine::RefPtr<engine::TouchGroup> old(screen.GetUILayer());
    gUICtl->AddLayer(old);
    screen.Init(PanelWithClose());
    // Drops what the first group's entry and the rebuild recorded, so that anything found
    // afterwards was caused by removing the old group.
    trace.clear();
    gUICtl->RemoveLayer(old.Get());
    EXPECT_TRUE(trace.empty()) << "the old group's clean-up must not destroy the rebuilt screen";
    EXPECT_NE(screen.GetUILayer(), nullptr);
}

}  // namespace
}  // namespace framework_test
