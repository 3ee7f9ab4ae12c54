// The guild-war frame with its city map, application panel and rules page, opened through the
// screen manager as a player would see them.
#include <functional>

#include "engine/clock.h"
#include "game/data/data_links.h"
#include "game/system/event/event_system.h"
#include "game/ui/unionWars/union_wars_current.h"
#include "game/ui/unionWars/union_wars_fixture.h"
#include "game/ui/unionWars/union_wars_record.h"
#include "support/drawn_text.h"

namespace wars_test {
namespace {

class UnionWarsFrameTest : public UnionWarsTest {
protected:
    // A module's panel is null until it has been built, and the chat's becomes null again when it
    // is left. Null therefore counts as not shown, and only an existing panel is asked for its
    // visibility.
    bool Shown(int module) {
        engine::Widget* panel = gUnionWars().Panel(module);
        return panel != nullptr && panel->IsVisible();
    }
};

// The music tells the two states apart: the dungeon track while the frame is open, the main track
// once it has closed. Closing must also take every listener off 2402, or a later reply would reach
// a frame that is gone.
TEST_F(UnionWarsFrameTest, TheFrameOpensOnTheCityMapWithTheDungeonMusicAndClosesBackToMain) {
    OpenWars();
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_fuben.mp3 loop");
    EXPECT_EQ(gUnionWars().RunningModel(), 1);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(gUnionWars().Data()["MyUnion_Name"], "青云");
    Tap(Map("returnButton"));
    Settle();
    EXPECT_FALSE(gUnionWars().IsOpen());
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_main.mp3 loop");
    EXPECT_EQ(gEvent->ListenerCount(2402), 0u) << "the routers stop listening";
}

TEST_F(UnionWarsFrameTest, ModulesRequestOnEveryOpeningExceptTheRulesAndTheSelectedOne) {
    OpenWars();
    Menu(2);
    EXPECT_EQ(Got(servers->game, 2405), 1u);
    Menu(2);
    EXPECT_EQ(Got(servers->game, 2405), 1u) << "the selected module reloads nothing";
    Menu(4);
    EXPECT_EQ(Got(servers->game, 2411), 1u);
    Menu(6);
    EXPECT_TRUE(Shown(6));
    EXPECT_FALSE(Shown(2));
    Menu(1);
    // The first request came from opening the frame and the second from this return to the map.
    // The later return to module 2 likewise raises its count from 1 to 2, so a panel that is
    // already built still loads fresh data.
    EXPECT_EQ(Got(servers->game, 2402), 2u);
    Menu(2);
    EXPECT_EQ(Got(servers->game, 2405), 2u);
    Menu(6);
    EXPECT_TRUE(Shown(6));
    for (int m : {1, 2}) EXPECT_FALSE(Shown(m)) << m;
    // The total over all ids is compared, so the pair of taps may add exactly one request: the
    // map's 2402, and nothing for the rules.
    const std::size_t asked = servers->game.Received().size();
    Menu(1);
    Menu(6);
    EXPECT_EQ(servers->game.Received().size(), asked + 1) << "only the map asked again";
}

TEST_F(UnionWarsFrameTest, TheReportPanelSlidesOutAndDrawsBothKindsOfLines) {
    OpenWars();
    engine::Widget& panel = gUnionWars().W("fightNotificationPanel");
    // The resting position is kept because both ends of the slide are measured from it: 291 to the
    // left when out, and back at the same x when closed.
    const float x = panel.GetPosition().x;
    Tap(gUnionWars().W("fightNotificationPanel/openButton"));
    RunSeconds(0.3f);
    Settle();
    EXPECT_FLOAT_EQ(panel.GetPosition().x, x - 291);
    // The state reads 2 while the panel is out and 1 once it is back in. The open button is hidden
    // while the panel is out.
    EXPECT_EQ(gUnionWars().SuspendingState(), 2);
    EXPECT_FALSE(gUnionWars().W("fightNotificationPanel/openButton").IsVisible());
    ASSERT_EQ(Got(servers->game, 2414), 1u);
    // The panel first asks for Type 1, the world list. The guild button further down asks for Type
    // 2 and hides the world list.
    EXPECT_EQ(Last(2414)["Type"], 1);
    const auto& lines = gUnionWars().ReportLines();
    ASSERT_EQ(lines.size(), 2u);
    using P = UnionWars::Piece;
    // A line is a run of pieces, each a text with its own colour. Guild names are red, player
    // names green, the streak's number yellow, cities light blue, and the words between them
    // white.
    EXPECT_EQ(lines[0], (std::vector<P>{{"青云", {254, 34, 31}}, {"工会的", {255, 255, 255}}, {"甲", {0, 254, 125}},
                                        {"完成了", {255, 255, 255}}, {"5", {237, 236, 75}}, {"连斩！", {255, 255, 255}}}));
    EXPECT_EQ(lines[1], (std::vector<P>{{"青云", {254, 34, 31}}, {"占领了", {255, 255, 255}}, {"古罗马", {2, 240, 255}}}));
    auto& reports = dynamic_cast<engine::ListView&>(gUnionWars().W("BlackImage/WorldNotificationList"));
    ASSERT_EQ(reports.GetItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const engine::Widget& cell = *reports.GetItem(row);
        std::string text, pieces;
        for (const auto& piece : lines[static_cast<std::size_t>(row)]) pieces += piece.first;
        // Collects what is really drawn in the row, in drawing order, and checks each text against
        // the row's box. The joined text must equal the joined pieces, so a piece that is lost,
        // doubled or out of order fails, as does one that spills over the row's edge.
        for (const auto& d : testing_support::DrawnTextBelow(cell)) {
            text += d.text;
            EXPECT_TRUE(testing_support::Inside(d.world, testing_support::WorldBox(cell))) << d.text << " drawn outside its row";
        }
        EXPECT_EQ(text, pieces);
    }
    // A report type without a line of its own yields no pieces at all, even though the entry has a
    // name.
    EXPECT_TRUE(UnionWars::ReportPieces({{"type", 3}, {"name", "x"}}).empty());
    Tap(gUnionWars().W("BlackImage/unionButton"));
    Settle();
    EXPECT_EQ(Last(2414)["Type"], 2);
    EXPECT_FALSE(gUnionWars().W("BlackImage/WorldNotificationList").IsVisible());
    Tap(gUnionWars().W("fightNotificationPanel/closeButton"));
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel.GetPosition().x, x);
    EXPECT_EQ(gUnionWars().SuspendingState(), 1);
}

// The fixture's TearDown calls Destroy after every test, whether or not the frame was opened or is
// already closed, so the call must work without any widgets. The refresh after leaving a current
// war must not open a closed frame either.
TEST_F(UnionWarsFrameTest, DestroyOfANeverOpenedFrameOnlySwitchesTheMusic) {
    gUnionWars().Destroy();
    EXPECT_FALSE(gUnionWars().IsOpen());
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_main.mp3 loop");
    gUnionWars().FleshUiAfterExitCurrentWars();
    EXPECT_FALSE(gUnionWars().IsOpen());
}

TEST_F(UnionWarsFrameTest, TheChatModuleIsTheSocialFrameInGuildWarModeAndItsBackButtonReturnsToTheMap) {
    OpenWars();
    Menu(3);
    ASSERT_TRUE(gSocialBaseUI().IsInUnionWars);
    // The social frame is hung into the guild-war frame's own panel instead of standing as a
    // separate screen, and its guild button turns into a button for going back.
    EXPECT_EQ(gSocialBaseUI().GetRoot()->GetParent(), &gUnionWars().W("currentFightPanel"));
    EXPECT_EQ(dynamic_cast<engine::Button&>(FrameW("btnUnion")).GetTitleText(), "返回");
    const std::size_t asked = Got(servers->game, 2402);
    Tap(FrameW("btnUnion"));
    Settle();
    EXPECT_EQ(gUnionWars().RunningModel(), 1);
    EXPECT_EQ(Got(servers->game, 2402), asked + 1) << "a fresh city data";
    // Leaving the chat drops its panel altogether, while the panels of other modules are kept and
    // only hidden.
    EXPECT_EQ(gUnionWars().Panel(3), nullptr) << "built anew next time";
}

TEST_F(UnionWarsFrameTest, BeforeAnyCityDataTheApplicationPanelReadsAMembersPost) {
    // The first request for the cities is refused, so the frame has no data and with it no
    // MyUnion_level. The missing post must be read as a member's, which gives no right to reorder
    // fighters.
    servers->game.OnReply(2402, {{"result", false}, {"code", 1003}, {"message", ""}});
    OpenWars();
    EXPECT_EQ(Box(), data_links::ErrorText(Value(1003)));
    // The error box takes the taps while it is open, so it has to be closed before the menu can be
    // used.
    CloseBox();
    Menu(2);
    ASSERT_GT(gUnionWarsApply().ApplyList().GetItemCount(), 0);
    Tap(*engine::FindWidget<engine::Widget>(*gUnionWarsApply().ApplyList().GetItem(0), "touchPanel", UnionWarsApply::kLayoutFile));
    Settle();
    auto& row = *gUnionWarsApply().MemberList().GetItem(0);
    // An officer sees the down button on the first of several fighters, so its absence here shows
    // that the post was read as a member's.
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(row, "blackImage/downButton", UnionWarsApply::kLayoutFile)->IsVisible());
}

TEST_F(UnionWarsFrameTest, RepliesReachingAClosedFrameActOnNothing) {
    struct Case {
        const char* name;
        std::uint32_t id;
        std::function<void()> ask;
    };
    // An empty path means that the row itself is tapped. A failed ASSERT inside the lambda leaves
    // only the lambda and marks the test as failed; the caller goes on.
    auto tapIn = [this](engine::ListView& list, const char* path, const std::string& layout) {
        engine::Widget* row = list.GetItem(0);
        ASSERT_NE(row, nullptr);
        Tap(path[0] != 0 ? *engine::FindWidget<engine::Widget>(*row, path, layout) : *row);
    };
    const std::vector<Case> cases = {
        {"CityInfo", 2403, [&] {
             servers->game.HoldReplies(true);
             Tap(Map("mainBlackImage1/city_2"));
         }},
        {"Fighters", 2406, [&] {
             Menu(2);
             // Replies are held only once the list is on screen. Held any earlier, the module's
             // own request would stay unanswered too and there would be no row to tap.
             servers->game.HoldReplies(true);
             tapIn(gUnionWarsApply().ApplyList(), "touchPanel", UnionWarsApply::kLayoutFile);
         }},
        {"CityRecord", 2410, [&] {
             Menu(4);
             servers->game.HoldReplies(true);
             tapIn(gUnionWarsRecord().RecordList(), "", UnionWarsRecord::kLayoutFile);
         }},
        {"Reports", 2414, [&] {
             servers->game.HoldReplies(true);
             Tap(gUnionWars().W("fightNotificationPanel/openButton"));
             RunSeconds(0.3f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWars();
        // The server's record of requests keeps growing from case to case, so the wait compares
        // with the count taken just before the tap.
        const std::size_t before = Got(servers->game, c.id);
        c.ask();
        ASSERT_TRUE(StepUntil([&] { return Got(servers->game, c.id) > before; }));
        // The order matters. The request has reached the server, the frame is destroyed, and only
        // then is the reply let go, so it arrives with nobody left to show it. It must neither
        // reopen the frame nor raise a box.
        gUnionWars().Destroy();
        servers->game.HoldReplies(false);
        servers->game.ReleaseHeld();
        Settle();
        EXPECT_FALSE(gUnionWars().IsOpen());
        EXPECT_EQ(Box(), "");
    }
}

// --- the city map --------------------------------------------------------------------------------------

class UnionWarsMapTest : public UnionWarsTest {};

TEST_F(UnionWarsMapTest, ThePhaseFollowsTheServerTime) {
    struct Case {
        const char* name;
        // The starts of the application and of the fight, and the fight's end. Each is added to
        // the server's now when the case runs.
        std::int64_t a, f, o;  // offsets from now
        const char* title;
        int cover;
        const char* image;
        std::int64_t left;
    };
    // The count is the distance to the next edge plus one second: 10 ahead gives 11 and 20 ahead
    // gives 21. Exactly on an edge the ending phase still holds, so a fight start 0 away keeps the
    // preparation title with 1 second left. The status image is already yellow on both edges,
    // although the title has not changed.
    const Case cases[] = {
        {"BeforeApply", 10, 20, 30, "准备倒计时", 2, "guild_word_yellow.png", 11},
        {"Preparation", -10, 20, 30, "战斗开始倒计时", 0, "guild_word_orange.png", 21},
        {"Fight", -20, -10, 30, "战斗结束倒计时", 2, "guild_word_red.png", 31},
        {"AtFight", -10, 0, 30, "战斗开始倒计时", 0, "guild_word_yellow.png", 1},
        {"AtOver", -20, -10, 0, "战斗结束倒计时", 2, "guild_word_yellow.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerCities(Cities(Now() + c.a, Now() + c.f, Now() + c.o));
        OpenWars();
        EXPECT_NE(MapText("countDownPanel/titleLabel").find(c.title), std::string::npos) << MapText("countDownPanel/titleLabel");
        EXPECT_NE(MapText("countDownPanel/titleLabel").find("第2回合"), std::string::npos);
        // The cover's z-order is 0 during the preparation and 2 in the other phases.
        EXPECT_EQ(Map("blackPanel").GetLocalZOrder(), c.cover);
        EXPECT_NE(testing_support::ScreenDriver(gUnionWarsMain().GetRoot()).ImageOf("statusImage").find(c.image), std::string::npos);
        EXPECT_EQ(gUnionWarsMain().CountdownLeft(), c.left);
        gUnionWars().Destroy();
    }
    // With all three times in the past there is no edge left to count towards.
    AnswerCities(Cities(Now() - 30, Now() - 20, Now() - 10));
    OpenWars();
    EXPECT_FALSE(gUnionWarsMain().IsCounting()) << "past the fight's end nothing counts";
}

TEST_F(UnionWarsMapTest, TheServersRoundPassesFromPhaseToPhaseAsTheClockRunsOn) {
    using Phase = testserver::UnionWarsBook::Phase;
    testserver::UnionWarsBook& wars = servers->UnionWars();
    std::int64_t skew = 0;  // sets the round so that its next edge is ten seconds away
    // The server's clock reads `skew` by reference, so the later assignments move the round
    // without setting the clock again.
    wars.SetClock([&] { return Now() + skew; });
    auto title = [&] { return MapText("countDownPanel/titleLabel"); };
    auto status = [&] { return testing_support::ScreenDriver(gUnionWarsMain().GetRoot()).ImageOf("statusImage"); };
    // Seconds of the clock and the frames together, until `done`.
    auto runUntil = [&](const std::function<bool()>& done) {
        // The limit of 30 turns keeps a phase that never changes from hanging the test, and leaves
        // ample room for an edge ten seconds away. Settle lets the reply to a request made in that
        // second arrive before `done` is asked again.
        for (int s = 0; s < 30 && !done(); ++s) {
            engine::AdvanceNow(1);
            Step(1.0f);
            Settle();
        }
        return done();
    };
    skew = -590;
    wars.SetPhase(Phase::Preparation);
    OpenWars();
    EXPECT_NE(title().find("战斗开始倒计时"), std::string::npos) << title();
    // The same extra second as in the phase table, here against the times the server's own round
    // gives out.
    EXPECT_EQ(gUnionWarsMain().CountdownLeft(), wars.FightStart() - Now() + 1);
    ASSERT_TRUE(runUntil([&] { return title().find("战斗结束倒计时") != std::string::npos; })) << title();
    // Strictly later, because at the very start of the fight the preparation's title still stands.
    EXPECT_GT(Now(), wars.FightStart());
    EXPECT_NE(status().find("guild_word_red.png"), std::string::npos) << status();
    EXPECT_GE(Got(servers->game, 2402), 2u) << "the count's end asked again";

    // The second half opens a new frame in the fight phase, so that it covers the other edge: the
    // fight's end, after which there is no next phase to count to.
    gUnionWars().Destroy();
    skew = -1190;
    wars.SetPhase(Phase::Fight);
    OpenWars();
    ASSERT_TRUE(gUnionWarsMain().IsCounting());
    ASSERT_TRUE(runUntil([&] { return !gUnionWarsMain().IsCounting(); }));
    EXPECT_GT(Now(), wars.FightEnd());
    // Taken once the counting has stopped. Five more seconds must not raise it, or the frame would
    // go on asking the server for a round that is over.
    const std::size_t asked = Got(servers->game, 2402);
    for (int s = 0; s < 5; ++s) {
        engine::AdvanceNow(1);
        Step(1.0f);
    }
    Settle();
    EXPECT_EQ(Got(servers->game, 2402), asked) << "past the round's end nothing counts or asks";
}

TEST_F(UnionWarsMapTest, TheCountdownsEndAsksForTheCitiesAgain) {
    // An edge 2 seconds ahead gives a count of 3. After one second 2 is shown, after two seconds 1
    // is left and nothing has been asked, and the third second brings the count to its end and
    // sends the second request.
    AnswerCities(Cities(Now() + 2, Now() + 20, Now() + 30));
    OpenWars();
    RunSeconds(1);
    EXPECT_EQ(MapText("countDownPanel/countTimeLabel"), "00:00:02");
    RunSeconds(1);
    EXPECT_EQ(Got(servers->game, 2402), 1u);
    RunSeconds(1);
    Settle();
    EXPECT_EQ(Got(servers->game, 2402), 2u);
}

TEST_F(UnionWarsMapTest, TheDayWordFollowsTheDevicesWeekday) {
    // The weekday depends on the device's time zone, so it is pinned to zero for the test and
    // released at the end. The setting is global and would otherwise carry over into other tests.
    engine::SetTimeZoneOffset(0);
    // Day 0 is the Thursday, day 1 a Friday, day 3 a Sunday and day 4 a Monday. Friday and Sunday
    // show the Sunday word, Monday and Thursday the Thursday word.
    for (const auto& [day, word] : {std::pair{0, "周四"}, std::pair{1, "周日"}, std::pair{3, "周日"}, std::pair{4, "周四"}}) {
        // The clock is set before the answer is built, because the round's times are reckoned from
        // Now().
        engine::SetFixedNow(kNow + day * 86400);  // 2026-01-01 is a Thursday
        AnswerCities(Cities(Now() + 60, Now() + 120, Now() + 180));
        OpenWars();
        // rfind with position 0 matches only at the very start, so the day word must open the
        // title.
        EXPECT_EQ(MapText("countDownPanel/titleLabel").rfind(word, 0), 0u) << day;
        gUnionWars().Destroy();
    }
    engine::SetTimeZoneOffset(std::nullopt);
}

TEST_F(UnionWarsMapTest, HoldersShowTheirFirstCharacterAndAppliedCitiesTheirMark) {
    AnswerCities(Cities(Now() + 60, Now() + 120, Now() + 180));
    OpenWars();
    // The first character is cut as a whole character, not as a byte: 青 takes three bytes in UTF-8
    // and the é below takes two.
    EXPECT_EQ(MapText("mainBlackImage1/city_3/nameImage/nameLabel"), "青");
    EXPECT_EQ(MapText("mainBlackImage1/city_4/nameImage/nameLabel"), "W");
    EXPECT_EQ(MapText("mainBlackImage1/city_1/nameImage/nameLabel"), "无") << "no holder: the label keeps its text";
    // The data's attCityId holds only 5, so city 5 carries the mark and city 2 does not.
    EXPECT_TRUE(Map("mainBlackImage1/city_5/cityImage/RedImage").IsVisible());
    EXPECT_NE(testing_support::ScreenDriver(gUnionWarsMain().GetRoot()).ImageOf("mainBlackImage1/city_5/cityImage/RedImage").find("guild_point.png"),
              std::string::npos);
    EXPECT_FALSE(Map("mainBlackImage1/city_2/cityImage/RedImage").IsVisible());
    EXPECT_EQ(UnionWarsMain::CheakCityName("é!"), "é");
}

TEST_F(UnionWarsMapTest, ThePopupShowsTheCityAndOfficersApplyToAttackIt) {
    // The application has started and the fight has not, and the default post of 1 makes the
    // player an officer. Both are the setting for the attack button to show.
    AnswerCities(Cities(Now() - 60, Now() + 120, Now() + 180));
    OpenWars();
    // The count comes as the text "9", which must be read as a number and then cut to the limit of
    // 5.
    servers->game.OnReply(2403, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", "9"}});
    Tap(Map("mainBlackImage1/city_2"));
    Settle();
    ASSERT_TRUE(Map("cityInforPanel").IsVisible());
    EXPECT_EQ(Last(2403)["City_Id"], 2);
    EXPECT_EQ(MapText("cityInforPanel/cityNameLabel"), "巴比伦");
    EXPECT_EQ(MapText("cityInforPanel/occupiedNameLab"), "NPC军团");
    EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), "5/5") << "above the limit shows the limit";
    EXPECT_EQ(MapText("cityInforPanel/rewardLab"), "750功勋");
    auto& attack = Map("cityInforPanel/funcButton");
    ASSERT_TRUE(attack.IsVisible());
    EXPECT_EQ(MapText("cityInforPanel/funcButton"), "攻占");
    Tap(attack);
    Settle();
    EXPECT_EQ(Box(), "申请成功！");
    CloseBox();
    EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), "5/5") << "at the limit the count stays";
    // The mark appears on the city straight after the application succeeds; the city data set
    // above listed only city 5.
    EXPECT_TRUE(Map("mainBlackImage1/city_2/cityImage/RedImage").IsVisible());
    driver.TapAt({20, 100});  // beside the window: the popup's own background
    EXPECT_FALSE(Map("cityInforPanel").IsVisible());
    // A second city with 2 applicants, below the limit, shows the other half of the rule: a
    // successful application raises the shown count by one, from 2/5 to 3/5.
    servers->game.OnReply(2403, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", 2}});
    Tap(Map("mainBlackImage1/city_6"));
    Settle();
    EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), "2/5");
    servers->game.OnReply(2404, {{"result", true}, {"code", 1000}, {"message", ""}});
    Tap(Map("cityInforPanel/funcButton"));
    Settle();
    CloseBox();
    EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), "3/5");
    // `result` is true here, so it is the code alone that keeps the application from counting.
    // Success needs code 1000.
    servers->game.OnReply(2404, {{"result", true}, {"code", 1200}, {"message", ""}});
    Tap(Map("cityInforPanel/funcButton"));
    Settle();
    EXPECT_EQ(Box(), "") << "another code changes nothing";
    EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), "3/5");
}

TEST_F(UnionWarsMapTest, TheServersCountOfApplicantsShowsWithinTheLimit) {
    // Anything above 5 is cut to 5, and -1 also shows as a full city, not as an empty one. A
    // number sent as text counts as its number, and a text that is no number counts as 0.
    const std::vector<std::pair<Value, const char*>> cases = {
        {9, "5/5"}, {6, "5/5"}, {5, "5/5"}, {-1, "5/5"}, {0, "0/5"}, {"2", "2/5"}, {"many", "0/5"}};
    OpenWars();
    for (const auto& [count, shown] : cases) {
        SCOPED_TRACE(count.dump());
        // The count is set in the server's own book, so the reply takes the server's usual path
        // instead of a fixed answer.
        servers->UnionWars().SetCityCount(2, count);
        Tap(Map("mainBlackImage1/city_2"));
        Settle();
        ASSERT_TRUE(Map("cityInforPanel").IsVisible());
        EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), shown);
        driver.TapAt({20, 100});  // beside the window: the popup's own background
        ASSERT_FALSE(Map("cityInforPanel").IsVisible());
    }
}

TEST_F(UnionWarsMapTest, NoAttackButtonOnTheOwnCityOrForAMember) {
    AnswerCities(Cities(Now() - 60, Now() + 120, Now() + 180));
    OpenWars();
    // City 3 is held by 青云, which is also MyUnion_Name, so even an officer gets no button there.
    // It must refuse touches as well as be hidden.
    Tap(Map("mainBlackImage1/city_3"));
    Settle();
    EXPECT_EQ(MapText("cityInforPanel/occupiedNameLab"), "青云");
    EXPECT_FALSE(Map("cityInforPanel/funcButton").IsVisible());
    EXPECT_FALSE(Map("cityInforPanel/funcButton").IsTouchEnabled());
    gUnionWars().Destroy();
    // The same times with post 3. City 2 offers the button to an officer, so its absence here is
    // due to the post alone.
    AnswerCities(Cities(Now() - 60, Now() + 120, Now() + 180, 3));
    OpenWars();
    Tap(Map("mainBlackImage1/city_2"));
    Settle();
    EXPECT_FALSE(Map("cityInforPanel/funcButton").IsVisible());
}

// --- the application panel -----------------------------------------------------------------------------

class UnionWarsApplyTest : public UnionWarsTest {
protected:
    // The answers have to stand before the frame opens and the module asks. When `fighters` is
    // left null, 2406 gets no fixed answer. The post comes from the city data, so a test that
    // needs a member calls AnswerCities first.
    void OpenApply(const Value& data, const Value& fighters = Value()) {
        servers->game.OnReply(2405, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", data}});
        if (!fighters.is_null()) servers->game.OnReply(2406, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", fighters}});
        OpenWars();
        Menu(2);
    }
    // Rows count from one. The widget is looked up anew on each call, so a check made after a tap
    // reads the row the list holds at that moment, even if the filter has changed.
    engine::Widget& Cell(int i, const std::string& name) {
        return *engine::FindWidget<engine::Widget>(*gUnionWarsApply().ApplyList().GetItem(i - 1), name, UnionWarsApply::kLayoutFile);
    }
    engine::Widget& Fighter(int i, const std::string& name) {
        return *engine::FindWidget<engine::Widget>(*gUnionWarsApply().MemberList().GetItem(i - 1), "blackImage/" + name, UnionWarsApply::kLayoutFile);
    }
    // One city in the application list, with the number of fighters who have joined it.
    static Value Entry(int city, int joined) { return {{"cityId", city}, {"applyNumber", joined}}; }
};

TEST_F(UnionWarsApplyTest, OnceJoinedOtherCitiesAreDimmedAndAFullJoinedCityCanBeLeft) {
    // The joined city comes as the text "5" and must match the number 5 in the list. City 5 is
    // full at 15 of 15, yet it is the player's own and offers leaving. City 6 has room with 2, but
    // stays dimmed while the player is joined elsewhere.
    OpenApply({{"Attack", Value::array({Entry(5, 15), Entry(6, 2)})}, {"Defence", Value::array({Entry(3, 1)})}, {"MyApplyCityId", "5"}});
    ASSERT_EQ(gUnionWarsApply().ApplyList().GetItemCount(), 2);
    EXPECT_EQ(TextOf(Cell(1, "limitLabel")), "人数: 15/15");
    EXPECT_EQ(TextOf(Cell(1, "fightButton")), "退出");
    EXPECT_TRUE(Cell(1, "fightButton").IsTouchEnabled()) << "a full city can be left";
    EXPECT_EQ(TextOf(Cell(2, "fightButton")), "参战");
    EXPECT_FALSE(Cell(2, "fightButton").IsTouchEnabled());
    Tap(Cell(1, "fightButton"));
    Settle();
    // Leaving is request 2409 and joining is 2408. Type 1 marks an attack and Type 2 a defence, so
    // the side goes along with the city.
    EXPECT_EQ(Last(2409)["City_Id"], 5);
    EXPECT_EQ(Last(2409)["Type"], 1);
    EXPECT_TRUE(Cell(2, "fightButton").IsTouchEnabled());
    EXPECT_FALSE(Cell(1, "fightButton").IsTouchEnabled()) << "full, not joined";
    Tap(gUnionWarsApply().W("recordImage/defentButton"));
    ASSERT_EQ(gUnionWarsApply().ApplyList().GetItemCount(), 1);
    // Row 1 is now city 3, because the defence filter has replaced the list. Being joined nowhere
    // any more, the player can join it.
    Tap(Cell(1, "fightButton"));
    Settle();
    EXPECT_EQ(Last(2408)["City_Id"], 3);
    EXPECT_EQ(Last(2408)["Type"], 2);
}

TEST_F(UnionWarsApplyTest, OfficersReorderTheFightersAndConfirmTheOrder) {
    // The fighters arrive out of order, 乙 with Order 2 before 甲 with Order 1, so the list has to
    // sort them by Order before it shows them.
    const Value fighters = Value::array({
        {{"User_Zone_Id", 20006}, {"User_Name", "乙"}, {"Order", 2}, {"Attack", 10}, {"Defence", 5}},
        {{"User_Zone_Id", 20005}, {"User_Name", "甲"}, {"Order", 1}, {"Attack", 20}, {"Defence", 6}},
        {{"User_Zone_Id", 20007}, {"User_Name", "丙"}, {"Order", 3}, {"Attack", 30}, {"Defence", 7}},
    });
    OpenApply({{"Attack", Value::array({Entry(5, 3)})}, {"MyApplyCityId", 0}}, fighters);
    Tap(Cell(1, "touchPanel"));
    Settle();
    ASSERT_EQ(gUnionWarsApply().MemberList().GetItemCount(), 3);
    EXPECT_EQ(TextOf(Fighter(1, "nameLabel")), "甲");
    // The first fighter cannot move up and the last cannot move down, so the ends of the list each
    // lack one button.
    EXPECT_FALSE(Fighter(1, "upButton").IsVisible());
    EXPECT_TRUE(Fighter(1, "downButton").IsVisible());
    EXPECT_FALSE(Fighter(3, "downButton").IsVisible());
    Tap(Fighter(2, "upButton"));
    EXPECT_EQ(TextOf(Fighter(1, "nameLabel")), "乙");
    // The swap renumbers the places: 乙 takes the first and 甲 the second, instead of each keeping
    // the Order it came with.
    EXPECT_EQ(TextOf(Fighter(1, "orderLabel")), "第1出战");
    EXPECT_EQ(TextOf(Fighter(2, "orderLabel")), "第2出战");
    Tap(gUnionWarsApply().W("orderImage/sureButton"));
    Settle();
    // The confirmation sends only the User_Zone_Id values, in the order now on screen. After the
    // swap that is 20006, 20005, 20007.
    EXPECT_EQ(Last(2407)["Applyer_List"], Value::array({20006, 20005, 20007}));
    EXPECT_EQ(Last(2407)["City_Id"], 5);
    EXPECT_FALSE(gUnionWarsApply().W("orderPanel").IsVisible());
}

// The server refuses an order (a fighter left meanwhile): its error box holds the frame, so a tap
// on another module's button opens nothing until it is closed, and a module not opened has
// nothing to read back; once the box is closed the frame goes on, and the city's order panel
// opens again on the server's list.
TEST_F(UnionWarsApplyTest, ARefusedOrderHoldsTheFrameUntilItsErrorIsClosed) {
    const Value fighters = Value::array({
        {{"User_Zone_Id", 20005}, {"User_Name", "甲"}, {"Order", 1}},
        {{"User_Zone_Id", 20006}, {"User_Name", "乙"}, {"Order", 2}},
    });
    OpenApply({{"Attack", Value::array({Entry(5, 2)})}, {"MyApplyCityId", 0}}, fighters);
    servers->game.RefuseAlways(2407, 1003);
    Tap(Cell(1, "touchPanel"));
    Settle();
    Tap(Fighter(2, "upButton"));
    Tap(gUnionWarsApply().W("orderImage/sureButton"));
    Settle();
    EXPECT_EQ(Got(servers->game, 2407), 1u);
    EXPECT_EQ(Box(), data_links::ErrorText(Value(1003)));
    driver.TapBeside(gUnionWars().W("Button_5"));
    Settle();
    EXPECT_EQ(gUnionWarsCurrent().GetRoot(), nullptr) << "the box took the tap";
    // A module that was never opened has no widgets, and looking one up throws a ScriptError
    // instead of returning something empty.
    EXPECT_THROW(gUnionWarsCurrent().W("cutDownpanel/countdownLabel"), engine::ScriptError);
    CloseBox();
    EXPECT_FALSE(gUnionWarsApply().W("orderPanel").IsVisible());
    // Opening the city again shows the server's list. The refused swap, which had put 乙 first, is
    // gone and 甲 leads again.
    Tap(Cell(1, "touchPanel"));
    Settle();
    ASSERT_TRUE(gUnionWarsApply().W("orderPanel").IsVisible());
    ASSERT_EQ(gUnionWarsApply().MemberList().GetItemCount(), 2);
    EXPECT_EQ(TextOf(Fighter(1, "nameLabel")), "甲") << "the server's order";
    Menu(5);
    EXPECT_NE(gUnionWarsCurrent().GetRoot(), nullptr);
}

TEST_F(UnionWarsApplyTest, AMemberReadsTheOrderAndItsConfirmSendsNothing) {
    // Must come before OpenApply, which opens the frame and so asks for the city data. Post 3
    // makes the player a member.
    AnswerCities(Cities(Now() - 60, Now() + 120, Now() + 180, 3));
    OpenApply({{"Attack", Value::array({Entry(5, 3)})}, {"MyApplyCityId", 0}},
              Value::array({{{"User_Zone_Id", 20005}, {"Order", 1}}, {{"User_Zone_Id", 20006}, {"Order", 2}}}));
    Tap(Cell(1, "touchPanel"));
    Settle();
    // The second of two fighters would have an up button for an officer, so this is the row that
    // shows the difference.
    EXPECT_FALSE(Fighter(2, "upButton").IsVisible());
    Tap(gUnionWarsApply().W("orderImage/sureButton"));
    Settle();
    EXPECT_EQ(Got(servers->game, 2407), 0u);
}

TEST_F(UnionWarsApplyTest, AFightListPushUpdatesItsCitysCount) {
    data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the login's player record does
    OpenApply({{"Attack", Value::array({Entry(5, 3)})}, {"Defence", Value::array({Entry(3, 1)})}, {"MyApplyCityId", 0}});
    // The push names its count ApplyNumber and its city City_Id, unlike the list's applyNumber and
    // cityId. City 5 with Type 1 picks the attack row, whose count goes from 3 to 9 without the
    // list being asked for again.
    servers->game.Push(1106, {{"result", true}, {"code", 1000}, {"data", {{"UnionFightList", {{"ApplyNumber", 9}, {"City_Id", 5}, {"FighterList", Value::array()}, {"Type", 1}}}}}});
    ASSERT_TRUE(StepUntil([&] { return TextOf(Cell(1, "limitLabel")) == "人数: 9/15"; }));
}

TEST_F(UnionWarsApplyTest, AMissingListCountsAsEmptyAndAFailureCoversTheList) {
    // Neither Attack nor Defence is sent. That is a valid empty list, so the cover stays hidden;
    // it is kept for a refused request.
    OpenApply({{"MyApplyCityId", 0}});
    EXPECT_EQ(gUnionWarsApply().ApplyList().GetItemCount(), 0);
    EXPECT_FALSE(gUnionWarsApply().W("BlackPanel").IsVisible());
    servers->game.OnReply(2405, {{"result", false}, {"code", 1003}, {"message", ""}});
    // The module is left and opened again, because tapping it while it is selected would not send
    // the request that is now refused.
    Menu(1);
    Menu(2);
    EXPECT_TRUE(gUnionWarsApply().W("BlackPanel").IsVisible());
}

// --- the rules page ------------------------------------------------------------------------------------

TEST_F(UnionWarsFrameTest, TheRulesListTheTableWithRedHeadingsAndAreNotRefilled) {
    OpenWars();
    Menu(6);
    engine::ListView* list = gUnionWarsFAQ().List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 28);
    EXPECT_FLOAT_EQ(list->GetItemsMargin(), -20);
    for (int row = 1; row <= 28; ++row) {
        auto* label = engine::FindWidget<engine::Label>(*list->GetItem(row - 1), "answerLabel", UnionWarsFAQ::kLayoutFile);
        // The rows, counted from one, that carry a heading. The comparison runs both ways: these
        // must be red at size 25, and no other row may be both.
        const bool heading = row == 1 || row == 2 || row == 6 || row == 14 || row == 19 || row == 22;
        const bool red = label->GetColor() == engine::Color3{255, 0, 0};
        EXPECT_EQ(label->GetFontSize() == 25 && red, heading) << row;
    }
    engine::Widget* first = list->GetItem(0);
    Menu(1);
    Menu(6);
    // The same widget pointer shows that the row built on the first visit is still in the list, so
    // coming back neither clears nor refills it.
    EXPECT_EQ(gUnionWarsFAQ().List()->GetItem(0), first);
}

}  // namespace
}  // namespace wars_test
