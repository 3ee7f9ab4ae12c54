/*
 * Drives the shared loading screen frame by frame and checks its progress, its callbacks and its
 * changing portrait. A load is a map from resource type to a list of entries; each frame takes one
 * entry, and the callback follows two frames after the last, when the screen leaves its layer. A
 * second mode without resources raises the bar by time until it is turned off with a callback. The
 * fixture fixes the random draws, so portraits are predictable, and shows the screen before each
 * test.
 */
#include "game/ui/loading.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/sprite.h"
#include "game/data/reader/reader_seams.h"
#include "framework_fixture.h"

namespace framework_test {
namespace {

class LoadingTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // the first portrait and the first tip, whatever the range
        table::seams::SetRandomHook([this](std::int64_t lo, std::int64_t) { return lo + draw; });
        loading = gUIMgr->ShowLoading();
    }
    void TearDown() override {
        // The hook captures this fixture, so it is taken out before the object goes away.
        table::seams::SetRandomHook(nullptr);
        FrameworkTest::TearDown();
    }
    // Makes n different image names under one type. The tests use them for their number and do not
    // check the images.
    static Loading::Request Images(int n, int type = Loading::RES_TYPE_IMAGE) {
        Loading::Request request;
        for (int i = 0; i < n; ++i) request[type].push_back("images/probe_" + std::to_string(i) + ".png");
        return request;
    }
    // The screen object outlives a finished load; only its layer loses its parent. This is how the
    // tests tell shown from hidden.
    bool Attached() const { return loading->GetUILayer()->GetParent() != nullptr; }
    // Cuts the progress to a whole number, so the tests can compare exact steps.
    int Bar() const { return static_cast<int>(loading->GetProgress()); }

    Loading* loading = nullptr;
    // Added to the lower bound of every random draw. Raising it during a test makes the next
    // portrait a different one.
    std::int64_t draw = 0;
    int finished = 0;
};

TEST_F(LoadingTest, SharedScreenSitsOnTheLoadingLayerTaggedAndStartsAtOnePercent) {
    EXPECT_EQ(loading->GetUILayer()->GetParent(), gUICtl->GetLoadingLayer());
    EXPECT_EQ(loading->GetUILayer()->GetTag(), UIMgr::UI_LOADING_TAG);
    loading->SetShouldLoadResources(Images(3), [this](Loading::Results&) { ++finished; });
    EXPECT_EQ(Bar(), 1);
    EXPECT_EQ(loading->lblPercent->GetText(), "01%");
    // The light starts from -360 and moves 7.2 for each percent, so at 1% it stands at -352.8.
    EXPECT_FLOAT_EQ(loading->imgProgressLight->GetPosition().x, -360 + 7.2f) << "the light at the bar's end";
}

TEST_F(LoadingTest, ThreeEntriesShowOneThirtyFourSixtySevenHundredThenCallBackTwoFramesLater) {
    loading->SetShouldLoadResources(Images(3), [this](Loading::Results&) { ++finished; });
    std::vector<int> bars;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        bars.push_back(Bar());
    }
    // The bar starts at 1 and each of three entries adds 33: 34, 67, 100.
    EXPECT_EQ(bars, (std::vector<int>{34, 67, 100}));
    EXPECT_EQ(loading->lblPercent->GetText(), "100%");
    Step();
    // The fourth frame does nothing visible, and the callback comes on the fifth, which also takes
    // the screen off its layer.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Attached());
    Step();
    EXPECT_EQ(finished, 1) << "two frames after the last entry";
    EXPECT_FALSE(Attached());
    // Three more long frames show that the callback is not repeated.
    Step(1.0f, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(gUIMgr->GetSharedLoading(), nullptr);
    EXPECT_EQ(gUIMgr->ShowLoading(), loading) << "the shared screen is reused";
}

TEST_F(LoadingTest, HundredFiftyEntriesReachAHundredAtTheNinetyNinthAndStayThere) {
    loading->SetShouldLoadResources(Images(150), [this](Loading::Results&) { ++finished; });
    // Each entry adds one point here, since a share of 100 / 150 would be less than one. From 1,
    // 98 entries give 99 and the next gives 100, where the bar is held.
    Step(1.0f / 60, 98);
    EXPECT_EQ(Bar(), 99);
    Step();
    EXPECT_EQ(Bar(), 100);
    // 98 + 1 + 51 makes the 150 entries. The bar has long been full, yet the callback still waits
    // for the last entry and two more frames.
    Step(1.0f / 60, 51);
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(finished, 0);
    Step(1.0f / 60, 2);
    EXPECT_EQ(finished, 1);
}

TEST_F(LoadingTest, EmptyTypeListsTakeAFramePerTypeThenFinish) {
    // The first frame only moves past the empty image list and leaves the bar at 1. The second
    // passes the other list and fills the bar, and the third calls back.
    Loading::Request request{{Loading::RES_TYPE_IMAGE, {}}, {Loading::RES_TYPE_PLIST, {}}};
    loading->SetShouldLoadResources(request, [this](Loading::Results&) { ++finished; });
    Step();
    EXPECT_EQ(Bar(), 1);
    Step();
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(finished, 0);
    Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(LoadingTest, RequestWithoutTypesFinishesAtOnce) {
    loading->SetShouldLoadResources({}, [this](Loading::Results&) { ++finished; });
    // No frame is stepped before this check: the callback runs inside the call itself, so a caller
    // must be ready for it before the call returns.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Attached());
}

TEST_F(LoadingTest, UnknownTypeIsReportedAndSkipped) {
    Loading::Request request = Images(2);
    request[Loading::RES_TYPE_DONOTHINE] = {"anything"};
    engine::LogCapture log;
    loading->SetShouldLoadResources(request, [this](Loading::Results&) { ++finished; });
    Step(1.0f / 60, 4);  // two images, the change of type, the refused entry
    EXPECT_TRUE(log.Contains("[SetShouldLoadResources] unsupport loading type 7"));
    // The refused entry still counts among the three when the shares are set, so two images give 1
    // + 33 + 33 = 67.
    EXPECT_EQ(Bar(), 67) << "the refused entry adds nothing";
    Step(1.0f / 60, 2);
    EXPECT_EQ(finished, 1) << "the load still finishes";
}

TEST_F(LoadingTest, BuiltObjectsStandAtTheirEntrysIndexUntilTheCallbackReturns) {
    Loading::Request request;
    // The middle name has no layout. Its place is kept with a null, so the third object still
    // stands at index 2 and callers can look results up by position in their request.
    request[Loading::RES_TYPE_UI] = {"MessageBox.json", "NoSuchLayout.json", "Indicator.json"};
    std::vector<std::string> seen;
    const Loading::Results& record = loading->SetShouldLoadResources(request, [&seen](Loading::Results& results) {
        for (const auto& node : results.RES_TYPE_UI) seen.push_back(node ? node->GetName() : "-");
    });
    // The list has its full length before any entry is loaded, so entries not yet reached are
    // null.
    EXPECT_EQ(record.RES_TYPE_UI.size(), 3u) << "returned at once, filled as the load goes";
    Step(1.0f / 60, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "-", "root"}));
    // The record itself stays readable, but its objects are let go, so a callback must take what
    // it wants to keep.
    EXPECT_TRUE(record.RES_TYPE_UI.empty()) << "released right after the callback";
}

TEST_F(LoadingTest, FakeProgressGainsAPointEveryFifthOfASecondAndStopsAtAHundred) {
    loading->SetDoNothing(true);
    EXPECT_EQ(Bar(), 1);
    // 25 steps of 0.2 seconds add 25 points to the starting 1. The next 100 steps would reach 126
    // but stop at 100.
    Step(0.2f, 25);
    EXPECT_EQ(Bar(), 26);
    Step(0.2f, 100);
    EXPECT_EQ(Bar(), 100);
    EXPECT_TRUE(Attached()) << "never turned off, the screen stays";
}

TEST_F(LoadingTest, TurningFakeProgressOffJumpsToAHundredAndCallsBackWithinAFifth) {
    loading->SetDoNothing(true);
    Step(0.2f, 25);
    EXPECT_EQ(Bar(), 26);
    loading->SetDoNothing(false, [this] { ++finished; });
    // The bar jumps inside the call, while the callback waits for the next 0.2 second step.
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(finished, 0);
    Step(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Attached());
}

TEST_F(LoadingTest, TurningFakeProgressOffWithoutACallbackIsAnError) {
    loading->SetDoNothing(true);
    // The callback may be left out when turning the mode on, but not when turning it off.
    EXPECT_THROW(loading->SetDoNothing(false), engine::ScriptError);
}

TEST_F(LoadingTest, PortraitChangesEveryTenSecondsWithAFadeButNotTheFirstTime) {
    // One entry goes per frame, so 1000 entries keep the load running through the 12 frames
    // stepped here.
    loading->SetShouldLoadResources(Images(1000), {});
    auto portrait = [this]() -> engine::Sprite* {
        auto nodes = loading->imgBg->GetNodes();
        // Gives null unless exactly one node is present, so a portrait left behind after a change
        // would also fail the test.
        return nodes.size() == 1 ? dynamic_cast<engine::Sprite*>(nodes[0]) : nullptr;
    };
    ASSERT_NE(portrait(), nullptr);
    EXPECT_EQ(portrait()->GetImageName(), "res/cards_res/large_photo/lvbu_3_l.png");
    EXPECT_EQ(portrait()->GetOpacity(), 255) << "the first portrait shows at once";
    EXPECT_EQ(loading->lblRoleName->GetText(), "吕布");
    EXPECT_FALSE(loading->lblTipsMsg->GetText().empty());

    // Moves the next draw one place on, so the change at ten seconds brings a different portrait
    // and name.
    draw = 1;
    Step(1.0f, 10);
    ASSERT_NE(portrait(), nullptr);
    EXPECT_EQ(portrait()->GetOpacity(), 0) << "fades in";
    // The two quarter-second steps together give the fade the half second in which it must be
    // complete.
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(portrait()->GetOpacity(), 255);
    EXPECT_NE(loading->lblRoleName->GetText(), "吕布");
}

TEST_F(LoadingTest, SecondLoadAfterAFinishStartsWithANewPortraitShownAtOnce) {
    loading->SetShouldLoadResources(Images(1), [this](Loading::Results&) { ++finished; });
    // One frame for the single entry and two until the callback.
    Step(1.0f / 60, 3);
    ASSERT_EQ(finished, 1);
    draw = 2;
    gUIMgr->ShowLoading()->SetShouldLoadResources(Images(1), {});
    auto nodes = loading->imgBg->GetNodes();
    ASSERT_EQ(nodes.size(), 1u);
    // Full opacity shows that the first portrait of a new load skips the fade, even though the
    // same screen object has shown one before.
    EXPECT_EQ(nodes[0]->GetOpacity(), 255);
}

TEST_F(LoadingTest, HideLoadingOnlyLogs) {
    engine::LogCapture log;
    gUIMgr->HideLoading();
    EXPECT_TRUE(log.Contains("HideLoading ==>>>"));
    // The screen keeps its place after the call, so code that wants it gone has to finish the
    // load.
    EXPECT_TRUE(Attached());
}

}  // namespace
}  // namespace framework_test
