// The story dialogue player over the shipped story tables: the curtain, the portraits' entrances,
// the line times, taps during a slide, the skip, the ending that runs once, the texts and
// portraits by sex and adviser, the backgrounds, and the clear of every screen.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/user_info.h"
#include "game/ui/story/main_story.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "../framework_fixture.h"

namespace story_test {
namespace {

// Wait divides by this step and adds a half before truncating, so 0.3 s gives 3 frames even if the
// float quotient falls just short of 3, while 0.04 s gives none.
constexpr float kFrame = 0.1f;

// Drives a MainStory through frames and taps and reads the result back from the widgets by name.
// Play comes first, then PastCurtain, then PastSlide whenever a side enters for the first time,
// because a tap on the dialogue counts only once the slide is over.
class StoryTest : public framework_test::FrameworkTest {
protected:
    void TearDown() override {
        // The player is let go before the base fixture takes its own state down, so the order of
        // these two calls matters.
        story.reset();
        FrameworkTest::TearDown();
    }
    // A player made as the screen manager makes it, its layer on the top layer.
    MainStory& Play(int type, engine::Value index, engine::Value sex = 1, engine::Value adviser = 10641,
                    engine::Value stage = nullptr, bool before = true, engine::Value guide = nullptr) {
        // Each call replaces the fixture's pointer, so a reference returned by an earlier Play
        // must not be used after the next one.
        story = std::make_shared<MainStory>();
        story->Init(engine::LoadLayout(MainStory::kLayoutFile));
        // The callback only counts. The count is not reset by a second Play in the same test, so
        // it covers every story that test has played.
        StoryShowArgs args{type, std::move(index), std::move(sex), std::move(adviser), std::move(stage),
                           [this] { ++finished; }, before, std::move(guide)};
        gUIMgr->AddToTopLayer(engine::RefPtr<engine::Node>(story->Show(args)));
        return *story;
    }
    // Whole frames of 0.1 s for `seconds`.
    void Wait(float seconds) { Step(kFrame, static_cast<int>(seconds / kFrame + 0.5f)); }
    // The curtain has risen and the first line shows (its portrait still sliding).
    void PastCurtain() { Wait(MainStory::kCurtainTime + kFrame); }
    void PastSlide() { Wait(MainStory::kSlideTime); }
    std::string Text() const { return driver_.TextOf("lblDialog"); }
    // Matches part of the image name, so a test can name a picture without its folder or
    // extension.
    bool Shows(const char* widget, const char* picture) const {
        return driver_.ImageOf(widget).find(picture) != std::string::npos;
    }

    std::shared_ptr<MainStory> story;
    // How often the finish callback has run: 0 shows it has not come yet, and 1 after a long wait
    // shows it did not come twice.
    int finished = 0;
};

TEST_F(StoryTest, AOneLineStoryRisesShowsItsLineAndEndsOnce) {
    MainStory& s = Play(1, 16);  // the adviser's one line on the right
    ASSERT_EQ(s.LineCount(), 1u);
    EXPECT_EQ(Text(), "");
    Wait(0.4f);
    // LineIndex counts the lines shown so far: 0 before the first, 1 while the first is up.
    EXPECT_EQ(s.LineIndex(), 0u) << "nothing shows while the curtain rises";
    Wait(0.2f);
    EXPECT_EQ(s.LineIndex(), 1u);
    EXPECT_EQ(Text(), "胜利属于我们！");
    EXPECT_TRUE(s.IsAnimating()) << "the right portrait slides in";
    EXPECT_TRUE(Shows("imgBodyRight", "daji_1_l"));
    // The side that is not speaking holds the placeholder picture.
    EXPECT_TRUE(Shows("imgBodyLeft", "pub_replace"));
    PastSlide();
    EXPECT_FALSE(s.IsAnimating());
    EXPECT_EQ(s.EntranceState(), 1);
    EXPECT_TRUE(driver_.IsVisible("rightNameImage"));
    EXPECT_FALSE(driver_.IsVisible("leftNameImage"));
    EXPECT_EQ(driver_.TextOf("rightNameLabel"), "妲己");
    // 7 characters stay the minimum 4 s
    Wait(3.5f);
    EXPECT_FALSE(s.IsFinished());
    // The waits since the slide add up to only 3.8 s, yet the 4 s line ends here: its time already
    // runs while the portrait slides in.
    Wait(0.3f);
    EXPECT_TRUE(s.IsFinished());
    EXPECT_FALSE(driver_.IsVisible("panelDialog"));
    // IsFinished turns true before the callback is due. The story still has its way out to play,
    // and only then is the layer removed and the count raised.
    Wait(MainStory::kSlideTime);
    EXPECT_EQ(finished, 0) << "the curtain still drops";
    Wait(MainStory::kCurtainTime + kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(s.IsGone());
    EXPECT_EQ(driver_.Find("panelStory"), nullptr) << "the layer is gone";
    Wait(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(StoryTest, ALineStaysFourSecondsOrAFifthOfASecondPerCharacter) {
    // opening row 8: lines 9 (right), 10 (left), 11 with 30 characters, 12, 13 with 12 characters
    MainStory& s = Play(1, 8);
    PastCurtain();
    PastSlide();
    driver_.Tap("panelDialog");
    EXPECT_EQ(s.LineIndex(), 2u);
    PastSlide();
    driver_.Tap("panelDialog");
    ASSERT_EQ(s.LineIndex(), 3u);
    // 30 characters at 0.2 s each give 6 s. The minimum of 4 s applies up to 20 characters.
    EXPECT_FLOAT_EQ(s.AutoDelay(), 6.0f);
    Wait(5.9f);
    EXPECT_EQ(s.LineIndex(), 3u);
    // The waits of 5.9 s and 6.1 s bracket the 6 s from both sides, with a frame to spare for
    // rounding.
    Wait(0.2f);
    EXPECT_EQ(s.LineIndex(), 4u) << "30 characters: 6 s";
    // No PastSlide is needed from here on: both sides entered with the first two lines, so the tap
    // counts at once.
    driver_.Tap("panelDialog");
    ASSERT_EQ(s.LineIndex(), 5u);
    EXPECT_EQ(Text(), "让你见识一下真正的力量！");
    // 12 characters would give 2.4 s, so the minimum holds. Counting the 36 UTF-8 bytes instead
    // would give 7.2 s.
    EXPECT_FLOAT_EQ(s.AutoDelay(), 4.0f);
    Wait(3.9f);
    EXPECT_EQ(s.LineIndex(), 5u);
    Wait(0.2f);
    EXPECT_EQ(s.LineIndex(), 6u) << "12 characters: 4 s";
}

TEST_F(StoryTest, ATapDuringASlideDoesNothingAndAfterItAdvances) {
    MainStory& s = Play(1, 2);  // three lines of the player on the left
    PastCurtain();
    ASSERT_TRUE(s.IsAnimating());
    driver_.TapBeside("panelDialog");  // hidden while it slides in
    EXPECT_EQ(s.LineIndex(), 1u);
    PastSlide();
    driver_.Tap("panelDialog");
    EXPECT_EQ(s.LineIndex(), 2u);
    EXPECT_EQ(Text(), "我记得自己正在读一本古书。");
    EXPECT_TRUE(Shows("imgBodyLeft", "playermale_1_l"));
}

TEST_F(StoryTest, SkipWaitsForTheCurtainAndEndsTheStoryOnce) {
    MainStory& s = Play(1, 8);
    Wait(0.2f);
    driver_.TapBeside("btnSkip");
    EXPECT_FALSE(s.IsFinished()) << "the skip takes no touch during the opening curtain";
    PastCurtain();
    // Unlike a tap on the dialogue, the skip is used here without first waiting for the slide.
    driver_.Tap("btnSkip");
    EXPECT_TRUE(s.IsFinished());
    driver_.TapBeside("btnSkip");  // an ended story's skip takes no more touches
    Wait(MainStory::kSlideTime + MainStory::kCurtainTime + kFrame);
    EXPECT_EQ(finished, 1);
    Wait(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(StoryTest, EachSideSlidesInOnceAndLaterLinesOnlySwapPictures) {
    // opening row 6: the adviser on the right, the player on the left, the adviser again
    MainStory& s = Play(1, 6, 1, 10671);
    PastCurtain();
    EXPECT_TRUE(s.IsAnimating());
    PastSlide();
    EXPECT_EQ(s.EntranceState(), 1);
    driver_.Tap("panelDialog");
    EXPECT_TRUE(s.IsAnimating()) << "the left side's first line";
    EXPECT_TRUE(Shows("imgBodyLeft", "playermale_1_l"));
    EXPECT_TRUE(Shows("imgBodyRight", "pub_replace"));
    PastSlide();
    // The state goes to 1 after the first side's entrance and 2 after the second, then stays
    // there, which is why the third line swaps pictures without a slide.
    EXPECT_EQ(s.EntranceState(), 2);
    driver_.Tap("panelDialog");
    EXPECT_FALSE(s.IsAnimating()) << "both sides have entered";
    EXPECT_TRUE(Shows("imgBodyRight", "siegfried_1_l"));
    EXPECT_TRUE(Shows("imgBodyLeft", "pub_replace"));
    EXPECT_EQ(driver_.TextOf("rightNameLabel"), "齐格飞");
    // without its art the speaker's portrait says who speaks; the empty side says nothing
    EXPECT_EQ(driver_.Find("imgBodyRight")->GetArtWords(), "齐格飞");
    EXPECT_EQ(driver_.Find("imgBodyLeft")->GetArtWords(), "");
    EXPECT_EQ(s.EntranceState(), 2);
}

TEST_F(StoryTest, TextsAndPortraitsFollowTheStoryUntilThePlayerRecordHasThem) {
    struct Case {
        const char* name;
        int sex, adviser;            // passed to Show
        int recordSex, recordAdviser;  // 0: not in the record yet
        const char* playerText;
        const char* playerPortrait;
        const char* adviserText;
        const char* adviserName;
    };
    // The last case passes sex 2 and adviser 10671 but expects the texts of sex 1 and adviser
    // 10641, since the record overrides what Show is given.
    const Case cases[] = {
        {"StoryManDaji", 1, 10641, 0, 0, "这里是……哪里？", "playermale_1_l", "召唤师大人，您终于醒了。", "妲己"},
        {"StoryWomanSiegfried", 2, 10671, 0, 0, "这里是……什么地方？", "playerfemale_1_l", "召唤师，您终于醒了。", "齐格飞"},
        {"RecordWins", 2, 10671, 1, 10641, "这里是……哪里？", "playermale_1_l", "召唤师大人，您终于醒了。", "妲己"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo& user = gDataMgr->GetUserinfo();
        user.userSex = c.recordSex;
        // An adviser not yet chosen is an empty value in the record, not the number 0.
        user.adviserId = c.recordAdviser != 0 ? engine::Value(c.recordAdviser) : engine::Value();
        Play(1, 2, c.sex, c.adviser);
        PastCurtain();
        EXPECT_EQ(Text(), c.playerText);
        EXPECT_TRUE(Shows("imgBodyLeft", c.playerPortrait)) << driver_.ImageOf("imgBodyLeft");
        // The old layer has to go before the next Play, or two stories with the same widget names
        // would sit on the top layer and a lookup by name could find the wrong one.
        story->GetUILayer()->RemoveFromParent(true);
        Play(1, 6, c.sex, c.adviser);
        PastCurtain();
        EXPECT_EQ(Text(), c.adviserText);
        EXPECT_EQ(driver_.TextOf("rightNameLabel"), c.adviserName);
        story->GetUILayer()->RemoveFromParent(true);
    }
}

TEST_F(StoryTest, ThePlayersPlateShowsTheRecordsNameAndNothingBeforeIt) {
    MainStory& s = Play(1, 8);  // line 10 is the player's, named "#1"
    PastCurtain();
    PastSlide();
    driver_.Tap("panelDialog");
    ASSERT_EQ(s.LineIndex(), 2u);
    // The table's "#1" marker must not show up on the plate; it stays empty until the record has a
    // name.
    EXPECT_EQ(driver_.TextOf("leftNameLabel"), "") << "no name in the record yet";
    story->GetUILayer()->RemoveFromParent(true);
    gDataMgr->GetUserinfo().userName = "小明";
    MainStory& again = Play(1, 8);
    PastCurtain();
    PastSlide();
    driver_.Tap("panelDialog");
    ASSERT_EQ(again.LineIndex(), 2u);
    EXPECT_EQ(driver_.TextOf("leftNameLabel"), "小明");
}

TEST_F(StoryTest, BackgroundsOfTheOpeningAndOfAStage) {
    struct Case {
        int type;
        engine::Value index, stage;
        const char* picture;
    };
    const Case cases[] = {
        {1, 16, nullptr, "maps/fight_boss"},               // ends at line 24
        {1, 17, nullptr, "main_bg/mainpage_bg"},           // ends at line 31
        {2, nullptr, 11101, "maps/fight_desert"},          // the stage's battle map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        MainStory& s = Play(c.type, c.index, 1, 10641, c.stage);
        // Checked without any wait: the background is already set when Show returns.
        EXPECT_TRUE(Shows("imgBg", c.picture)) << driver_.ImageOf("imgBg");
        EXPECT_GT(s.LineCount(), 0u);
        s.GetUILayer()->RemoveFromParent(true);
    }
}

TEST_F(StoryTest, AStageRangeWithoutTwoBoundsStopsThePlayer) {
    story = std::make_shared<MainStory>();
    story->Init(engine::LoadLayout(MainStory::kLayoutFile));
    StoryShowArgs args{2, nullptr, 0, 0, 11401, [this] { ++finished; }, false, nullptr};
    // Show itself has to throw, so the set-up is spelled out here and nothing is added to the top
    // layer.
    EXPECT_THROW(story->Show(args), engine::ScriptError);
    EXPECT_EQ(finished, 0);
}

TEST_F(StoryTest, AGuideStoryHasNoSkipButton) {
    // Type 3 picks its line by the guide number, here 7, so index and stage stay null.
    MainStory& s = Play(3, nullptr, 0, 0, nullptr, false, 7);
    EXPECT_EQ(s.LineCount(), 1u);
    PastCurtain();
    EXPECT_FALSE(driver_.IsVisible("btnSkip"));
    EXPECT_FALSE(driver_.Find("btnSkip")->IsTouchEnabled());
    EXPECT_EQ(s.LineIndex(), 1u);
}

TEST_F(StoryTest, AStoryWithoutLinesEndsAfterTheCurtainAndCallsBack) {
    MainStory& s = Play(1, 1);  // the sex choice's row names no lines
    EXPECT_EQ(s.LineCount(), 0u);
    PastCurtain();
    EXPECT_TRUE(s.IsFinished());
    // No line was shown, so this wait has no slide time in it, only the curtain's.
    Wait(MainStory::kCurtainTime + kFrame);
    EXPECT_EQ(finished, 1);
}

TEST_F(StoryTest, ClearingEveryScreenDropsTheStoryWithoutItsCallback) {
    MainStory& s = Play(1, 8);
    PastCurtain();
    gUIMgr->CloseAllUI();
    // The fixture still holds the player, so it can be asked after its layer has been cleared.
    EXPECT_TRUE(s.IsGone());
    // Far longer than any way out, so a callback that was merely late would be counted too.
    Wait(30);
    EXPECT_EQ(finished, 0);
}

TEST_F(StoryTest, TheScreenManagerShowsAStoryOverThePopUpsAndForgetsItAfterwards) {
    int done = 0;
    UIMgr::StoryArgs args;
    args.type = 1;
    args.index = 16;
    args.sex = 2;
    args.canMouId = 10671;
    args.finishCallback = [&] { ++done; };
    // The manager makes its own player here; the fixture's pointer stays empty and everything is
    // checked through the widgets.
    gUIMgr->ShowStory(args);
    engine::Widget* panel = driver_.Find("panelStory");
    ASSERT_NE(panel, nullptr);
    // The panel's parent is the layout's root, and the root's parent is the touch group that sits
    // on the top layer.
    auto* group = dynamic_cast<engine::TouchGroup*>(panel->GetParent()->GetParent());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetParent(), gUICtl->GetTopLayer());
    EXPECT_EQ(group->GetTouchPriority(), UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    PastCurtain();
    EXPECT_EQ(driver_.TextOf("rightNameLabel"), "齐格飞");
    driver_.Tap("btnSkip");
    Wait(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(driver_.Find("panelStory"), nullptr);
}

}  // namespace
}  // namespace story_test
