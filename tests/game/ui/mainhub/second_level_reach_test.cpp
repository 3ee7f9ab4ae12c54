// The screens shown in the main scene's second-level container lie below the frame's module bar
// and title, which stay on top and take touches first. Inside a real main scene, every widget a
// player taps on such a screen must take a touch begun at its centre, dispatched as the window
// dispatches it; the bar's buttons must still take theirs (the store is left through the bar).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/table_view.h"
#include "game/common/global_ref.h"
#include "game/guide/beginner_guide.h"
#include "game/ui/store/store_fixture.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/team/teamset/teamset_ui.h"
#include "game/ui/valhalla/valhalla_ui.h"
#include "../team/cardlist_fixture.h"

namespace {

struct WorldRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    WorldRect Meet(const WorldRect& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    bool Holds(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

std::ostream& operator<<(std::ostream& os, const WorldRect& b) {
    return os << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
}

WorldRect WorldBox(const engine::Node& n) {
    const engine::Size s = n.GetContentSize();
    const engine::Vec2 a = n.ConvertToWorldSpace({0, 0}), b = n.ConvertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool ShownInTree(const engine::Widget& w) {
    for (const engine::Node* n = &w; n != nullptr; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

// Whether tapping is the widget's job: buttons and check boxes, and any other widget that
// listens to touches; scroll containers and sliders are dragged, not tapped.
bool IsTapTarget(const engine::Widget& w) {
    if (dynamic_cast<const engine::ScrollView*>(&w) != nullptr || w.Description() == "Slider") return false;
    if (!w.IsTouchEnabled() || !w.IsEnabledInTree()) return false;
    return dynamic_cast<const engine::Button*>(&w) != nullptr || w.Description() == "CheckBox" || w.HasTouchListener();
}

// The shown tap targets below the root (the root itself, a screen's touch-swallowing page, is
// none), each with its centre inside every clipping container above it. Below a node that is no
// widget (a table view and its cells) touches are that node's own, not the widgets'.
void CollectTapTargets(engine::Widget& widget, const engine::Widget& root, std::vector<engine::Widget*>& out,
                       const testing_support::ScreenDriver& driver) {
    for (const auto& child : widget.GetChildren()) {
        auto* w = dynamic_cast<engine::Widget*>(child.Get());
        if (w == nullptr || !ShownInTree(*w)) continue;
        if (w != &root && IsTapTarget(*w) && w->IsInsideAncestorClips(driver.CentreOf(*w))) out.push_back(w);
        CollectTapTargets(*w, root, out, driver);
    }
}

void CollectPressed(engine::Node& node, std::vector<engine::Widget*>& out) {
    for (const auto& child : node.GetChildren()) {
        if (auto* w = dynamic_cast<engine::Widget*>(child.Get()); w != nullptr && w->IsPressed()) out.push_back(w);
        CollectPressed(*child, out);
    }
}

std::string NameOf(const engine::Widget& w) {
    std::string path = w.GetName();
    for (const engine::Node* n = w.GetParent(); n != nullptr; n = n->GetParent()) {
        if (!n->GetName().empty()) path = n->GetName() + "/" + path;
    }
    return path;
}

class SecondLevelReachTest : public store_test::StoreTest {
protected:
    static constexpr std::int64_t kFirst = 1001, kSecond = 1002, kThird = 1003;

    void SetUp() override {
        StoreTest::SetUp();
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.level = 30;  // every team tab shows
        u.cardPackageSize = 60;
        u.piece1 = u.piece2 = u.piece3 = 20;
        u.rechargeCoinValue = 500;
        for (const auto& [userCardId, cardId] : {std::pair{kFirst, 10011}, std::pair{kSecond, 10021}, std::pair{kThird, 10031}})
            gDataMgr->GetCardListData().InsertCardData(cards_test::MakeCard(userCardId, {cardId, 3, 10, 300, 200}));
        gDataMgr->GetTeamListData().SetUserCardId(1, 5, kFirst);
    }

    engine::Widget& Frame(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(*scene->GetRoot(), path, "RootFrameUI.json");
    }

    // A touch begun at the widget's centre and then cancelled, so that nothing acts on it:
    // whether the widget took it, and which widgets did.
    bool TakesItsTouch(engine::Widget& w, std::string& tookIt) {
        const engine::Vec2 at = driver.CentreOf(w);
        auto& dispatcher = engine::TouchDispatcher::Get();
        dispatcher.TouchBegan(kTouchId, at);
        const bool took = w.IsPressed();
        std::vector<engine::Widget*> pressed;
        CollectPressed(*engine::Director::Get().GetRunningScene(), pressed);
        dispatcher.TouchCancelled(kTouchId, at);
        tookIt.clear();
        for (engine::Widget* p : pressed) tookIt += NameOf(*p) + " ";
        if (tookIt.empty()) tookIt = "nothing";
        return took;
    }

    void OpenTeamSet() {
        gUIMgr->OpenTeamSetUI({[] { gUIMgr->CloseTeamSetUI(); }, 1});
        Step(0.5f);  // the auto-form button answers from a later frame on
    }
    void OpenPicker() {
        OpenTeamSet();
        // an empty position: its sample is hidden, the position takes the tap
        auto* position = dynamic_cast<engine::Widget*>(FindTeamSetUI()->Cell(4)->GetParent());
        ASSERT_NE(position, nullptr);
        driver.Tap(*position);
        Step(0);
        ASSERT_NE(FindCardListUI(), nullptr);
        ASSERT_NE(FindCardListUI()->GetRoot()->GetParent(), nullptr) << "the picker opened";
    }
    void OpenSummonResults() {
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_VALHALLA);
        Step(1.1f);
        servers->game.OnReply(1703, testserver::SummonReply(testserver::DefaultFixtureDir(), "empty"));
        driver.Tap("btnSummonOnce");
        ASSERT_TRUE(StepUntil([] { return Valhalla() != nullptr && Valhalla()->ResultPage() != nullptr; }))
            << "the results page opened";
        Step(0);
    }
    static ValhallaUI* Valhalla() { return dynamic_cast<ValhallaUI*>(gUIMgr->Catalogue().Find<ValhallaUIPort>()); }

    static constexpr int kTouchId = 90001;
};

enum class Kind { TeamSet, Picker, SummonResults, Store };

// One second-level screen and the targets it must at least offer (a check that the walk over
// the screen found them).
struct Screen {
    const char* name;
    Kind kind;
    std::vector<std::string> expected;
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

class SecondLevelReach : public SecondLevelReachTest, public ::testing::WithParamInterface<Screen> {
protected:
    void Open(Kind kind) {
        switch (kind) {
            case Kind::TeamSet: return OpenTeamSet();
            case Kind::Picker: return OpenPicker();
            case Kind::SummonResults: return OpenSummonResults();
            case Kind::Store: return OpenStore();
        }
    }
    engine::Widget* RootOf(Kind kind) const {
        switch (kind) {
            case Kind::TeamSet: return FindTeamSetUI() != nullptr ? FindTeamSetUI()->GetRoot() : nullptr;
            case Kind::Picker: return FindCardListUI() != nullptr ? FindCardListUI()->GetRoot() : nullptr;
            case Kind::SummonResults: return Valhalla() != nullptr ? Valhalla()->ResultPage() : nullptr;
            case Kind::Store: return UI().GetRootPanel();
        }
        return nullptr;
    }
};

TEST_P(SecondLevelReach, EveryTapTargetTakesATouchAtItsCentreAndTheBarStillTakesItsOwn) {
    const Screen& screen = GetParam();
    Open(screen.kind);
    if (HasFatalFailure()) return;
    engine::Widget* root = RootOf(screen.kind);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetParent(), nullptr) << screen.name << " is shown";
    EXPECT_EQ(root->GetParent(), scene->GetSecondContainer()) << "shown in the second-level container";

    std::vector<engine::Widget*> targets;
    CollectTapTargets(*root, *root, targets, driver);
    // The team positions take their tap on the position's cell, shown or not (an empty one opens the picker).
    if (screen.kind == Kind::TeamSet) {
        for (int p = 1; p <= 5; ++p) {
            engine::Widget* cell = FindTeamSetUI()->Cell(p);
            if (std::find(targets.begin(), targets.end(), cell) == targets.end()) targets.push_back(cell);
        }
    }
    for (const std::string& name : screen.expected) {
        const bool found = std::any_of(targets.begin(), targets.end(), [&](engine::Widget* w) {
            return NameOf(*w).size() >= name.size() && NameOf(*w).compare(NameOf(*w).size() - name.size(), name.size(), name) == 0;
        });
        EXPECT_TRUE(found) << screen.name << ": " << name << " is among the tap targets";
    }
    const WorldRect bar = WorldBox(Frame("panelBar")), title = WorldBox(Frame("panelTitle"));
    for (engine::Widget* w : targets) {
        std::string tookIt;
        EXPECT_TRUE(TakesItsTouch(*w, tookIt)) << screen.name << ": " << NameOf(*w) << " " << WorldBox(*w)
                                               << " did not take a touch at its centre; it reached " << tookIt;
        // Partly under the bar or the title is a tap that fails at that edge.
        EXPECT_EQ(WorldBox(*w).Meet(bar).Area(), 0.0f) << screen.name << ": " << NameOf(*w) << " lies under the bar";
        EXPECT_EQ(WorldBox(*w).Meet(title).Area(), 0.0f) << screen.name << ": " << NameOf(*w) << " lies under the title";
    }
    for (int i = 1; i <= 7; ++i) {
        auto& btn = Frame("btnModule_" + std::to_string(i));
        if (!ShownInTree(btn)) continue;
        std::string tookIt;
        EXPECT_TRUE(TakesItsTouch(btn, tookIt)) << screen.name << ": the bar's btnModule_" << i << " reached " << tookIt;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SecondLevelReach,
    ::testing::Values(
        Screen{"team set", Kind::TeamSet,
               {"btnExplore", "btnAttack", "btnDefence", "btn_help", "btnDisplay", "btnAutoForm", "btnConfirm",
                "panelCardPos_1/panelCardSample/btnCardInfo"}},
        Screen{"card picker", Kind::Picker, {"btn_sort_1", "btn_sort_2", "panelConfirm/btnBack"}},
        Screen{"summon results", Kind::SummonResults, {"btnReturn", "btnChargeShow"}},
        Screen{"store", Kind::Store, {"panelMenu/btnTabStore", "panelMenu/btnTabRecharge", "btnItem1"}}),
    [](const ::testing::TestParamInfo<Screen>& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SecondLevelReachTest, TheSummonResultsTitleLiesBesideTheFramesTitle) {
    OpenSummonResults();
    if (HasFatalFailure()) return;
    auto& own = *engine::FindWidget<engine::Widget>(*Valhalla()->ResultPage(), "lblTitle", "ShowCallResult.json");
    const WorldRect ownBox = WorldBox(own), frameBox = WorldBox(Frame("panelTitle"));
    ASSERT_GT(ownBox.Area(), 0.0f) << "the title has a size";
    EXPECT_EQ(ownBox.Meet(frameBox).Area(), 0.0f) << ownBox << " against the frame's title " << frameBox;
}

// The team set is a page of its own over the home page: drawn after the frame's title and
// covering it, it names itself where that title stood, so the player never reads 主页 over it.
TEST_F(SecondLevelReachTest, TheTeamSetCoversTheFramesTitleWithItsOwn) {
    OpenTeamSet();
    engine::Widget* page = FindTeamSetUI() != nullptr ? FindTeamSetUI()->GetRoot() : nullptr;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetParent(), scene->GetSecondContainer());
    const auto& frame = scene->GetRoot()->GetChildren();
    auto drawnAt = [&](const engine::Node* n) {
        const auto it = std::find_if(frame.begin(), frame.end(), [&](const auto& c) { return c.Get() == n; });
        EXPECT_NE(it, frame.end()) << n->GetName() << " is a part of the frame";
        EXPECT_EQ((*it)->GetLocalZOrder(), 0) << n->GetName();
        return it - frame.begin();
    };
    EXPECT_LT(drawnAt(&Frame("panelTitle")), drawnAt(scene->GetSecondContainer())) << "the page is drawn over the title";
    EXPECT_LT(drawnAt(scene->GetSecondContainer()), drawnAt(&Frame("panelBar"))) << "the bar stays over the page";
    const WorldRect title = WorldBox(Frame("panelTitle"));
    const WorldRect cover = WorldBox(*engine::FindWidget<engine::Widget>(*page, "imgvBg", "TeamSet.json"));
    EXPECT_EQ(cover.Meet(title).Area(), title.Area()) << "the page's background " << cover << " covers the title " << title;
    auto& own = *engine::FindWidget<engine::Label>(*page, "panelTeamTitle/lblTeamTitle", "TeamSet.json");
    EXPECT_EQ(own.GetText(), "队伍");
    EXPECT_TRUE(ShownInTree(own));
    EXPECT_GT(WorldBox(own).Meet(title).Area(), 0.0f) << "in the title's place";
}

// The guide's card step frames a fixed rectangle of the window: it must lie over the picker's
// first card as the picker shows inside the main scene.
TEST_F(SecondLevelReachTest, TheGuidesFixedCardFrameLiesOverThePickersFirstCard) {
    OpenPicker();
    if (HasFatalFailure()) return;
    engine::TableView* table = FindCardListUI()->GetTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->IsVisible());
    engine::TableViewCell* cell = table->CellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    engine::Node* card = cell->GetChildByTag(cardlist_const_def::CELL_TAG);
    ASSERT_NE(card, nullptr);
    const WorldRect cardBox = WorldBox(*card);
    // where the guide's card step puts its frame when it names no card
    const WorldRect frame{0, 170, BeginnerGuide::kCardRectWidth, 170 + BeginnerGuide::kCardRectHeight};
    EXPECT_GE(cardBox.Meet(frame).Area(), 0.95f * frame.Area()) << "card " << cardBox << ", frame " << frame;
    EXPECT_GE(cardBox.y0, 84.0f) << "above the bar";
    EXPECT_LE(cardBox.y1, 590.0f) << "below the title band";
    // a tap in the frame's middle picks that card for the position
    const auto first = cardListData().GetLocalCardList().GetCardListArray().front();
    driver.TapAt({(frame.x0 + frame.x1) / 2, (frame.y0 + frame.y1) / 2});
    Step(0);
    EXPECT_EQ(FindCardListUI()->GetRoot()->GetParent(), nullptr) << "the picker closed";
    EXPECT_EQ(gDataMgr->GetTeamListData().GetUserCardId(1, 4), first);
}

}  // namespace
