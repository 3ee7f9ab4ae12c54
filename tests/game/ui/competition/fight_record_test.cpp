// The battle history pop-up of the arena and of the ranked tab: newest first, the result words
// and position marks of each page, replays and their defence flag, failures and late replies.
#include "game/ui/arena/fight_record.h"

#include "competition_fixture.h"
#include "support/drawn_text.h"
#include "game/ui/competition/rank_fight_ui.h"

namespace competition_test {
namespace {

// The helpers read the rows of the pop-up that is open, with row 0 at the top. They reach into the
// list unchecked, so a test waits for the item count before using them.
class FightRecordTest : public CompetitionTest {
protected:
    // The arena creates its history on first use, so this may be called only after it was opened;
    // one test checks GetFightRecord for null before using it.
    FightRecord& History() { return *Tabs().oArenaUI->GetFightRecord(); }
    engine::ListView* List() { return driver.Get<engine::ListView>("panelRecord/listRecords"); }
    // Gives the file name without its folders, for example "icon_o.png" for "a/b/icon_o.png"; a
    // path without a slash comes back whole. A missing image gives "?", which matches no expected
    // name.
    std::string ImageAt(int row, const std::string& name) {
        auto* image = dynamic_cast<engine::ImageView*>(List()->GetItem(row)->FindDescendant(name));
        if (image == nullptr) return "?";
        const std::string& path = image->GetImage().name;
        return path.substr(path.find_last_of('/') + 1);
    }
    // Builds one letter for each position from 1 to 5. Whatever is not icon_o.png counts as x,
    // including a missing image, so the digits 10101 read as "oxoxo" on the attack page.
    std::string Marks(int row) {
        std::string marks;
        for (int pos = 1; pos <= 5; ++pos) marks += ImageAt(row, "img" + std::to_string(pos)) == "icon_o.png" ? 'o' : 'x';
        return marks;
    }
    std::string Name(int row, const char* label) {
        return dynamic_cast<engine::Label*>(List()->GetItem(row)->FindDescendant(label))->GetText();
    }
    // Ends with three rows drawn on the attack page, one 1304 request sent and the pop-up at full
    // size. Later waits count on from that first request, so the next page asked for is number 2.
    void OpenHistory() {
        Open();
        ASSERT_TRUE(WaitSent(1305, 1));
        driver.Tap("btnFightRecord");
        ASSERT_TRUE(WaitSent(1304, 1));
        ASSERT_TRUE(StepUntil([&] { return List()->GetItemCount() == 3; }));
        Frames(30);  // the opening scale ends
    }
    void TapReplay(int row) { driver.Tap(*List()->GetItem(row)->FindDescendant("btnReplay")); }
};

TEST_F(FightRecordTest, AttackRowsAreNewestFirstWithTheirMarksAndTheFirstReplaysTheNewest) {
    OpenHistory();
    EXPECT_EQ(LastSent(1304)["fight_type"], 1);
    EXPECT_EQ(Name(0, "lblEnemyName"), "对手丁");
    EXPECT_EQ(Name(1, "lblEnemyName"), "对手戊");
    EXPECT_EQ(Name(2, "lblEnemyName"), "对手甲");
    EXPECT_EQ(Name(0, "lblMyName"), "测试玩家");
    EXPECT_EQ(ImageAt(2, "imgRetTag"), "competitive_word_win.png");
    EXPECT_EQ(Marks(2), "oxoxo") << "attack page, 10101";
    EXPECT_EQ(Marks(1), "oxoxx") << "three digits: positions 4 and 5 show x";
    // Checks the drawn boxes and not the layout values, so a label that is in the row's tree but
    // painted over its neighbour is found.
    for (int row = 0; row < 3; ++row) {
        const engine::Widget& cell = *List()->GetItem(row);
        for (const char* name : {"lblMyName", "lblEnemyName", "imgRetTag", "img1", "img5", "btnReplay"}) {
            SCOPED_TRACE(std::to_string(row) + " " + name);
            const engine::Widget* part = cell.FindDescendant(name);
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(testing_support::Inside(testing_support::WorldBox(*part), testing_support::WorldBox(cell)))
                << "drawn outside its row";
        }
    }
    TapReplay(0);
    ASSERT_TRUE(WaitSent(1309, 1));
    EXPECT_EQ(LastSent(1309)["User_Fight_Log_Id"], 106);
    EXPECT_FALSE(gDataMgr->GetUserinfo().isDefenseReplay) << "an attack replay leaves the flag";
    // The request alone starts nothing; the battle appears once the recorded fight has come back.
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
    EXPECT_EQ(battles[0]->record.fightType, FightData::ARENA_REPLAY);
    EXPECT_EQ(battles[0]->record.tEnemyInfo.userName, "对手丁") << "the row replayed: the fight lost against 对手丁";
    EXPECT_EQ(battles[0]->record.tFightResultData.isOwnWin, engine::Value(false));
}

TEST_F(FightRecordTest, DefenceRowsSwapTheNamesAndReadTheDigitsForTheDefenderAndItsReplaySetsTheFlag) {
    OpenHistory();
    driver.Tap("btnDefenceRecord");
    ASSERT_TRUE(WaitSent(1304, 2));
    EXPECT_EQ(LastSent(1304)["fight_type"], 2);
    ASSERT_TRUE(StepUntil([&] { return List()->GetItemCount() == 2; }));
    EXPECT_EQ(Name(0, "lblMyName"), "对手己") << "the attacker on the left";
    EXPECT_EQ(Name(0, "lblEnemyName"), "测试玩家");
    EXPECT_EQ(ImageAt(0, "imgRetTag"), "competitive_word_fail.png") << "Result 1: the attacker won";
    EXPECT_EQ(Marks(0), "xoxox");
    EXPECT_EQ(Marks(1), "ooooo");
    // Read inside the server's handler, so it holds the flag as it was when the request was
    // answered. Checking after the test's wait would be too late to tell, since the failed reply
    // may have changed the flag by then.
    bool flagAtSend = false;
    servers->game.On(1309, [&](testserver::Session& s, const testserver::Message& m) {
        flagAtSend = gDataMgr->GetUserinfo().isDefenseReplay;
        servers->game.Reply(s, m, testserver::CompetitionReply(testserver::DefaultFixtureDir(), "1309_failed"));
    });
    TapReplay(0);
    ASSERT_TRUE(WaitSent(1309, 1));
    EXPECT_TRUE(flagAtSend);
    EXPECT_EQ(LastSent(1309)["User_Fight_Log_Id"], 204);
    EXPECT_TRUE(battles.empty()) << "a failed replay starts no battle";
}

TEST_F(FightRecordTest, ClosingAndReopeningAsksForTheAttackPageAndAddsOneLayer) {
    OpenHistory();
    driver.Tap("btnDefenceRecord");
    ASSERT_TRUE(WaitSent(1304, 2));
    driver.Tap("panelRecord/btnBack");
    // Gives the closing movement time to end before IsShown is read.
    Frames(40);
    EXPECT_FALSE(History().IsShown());
    // Closing resets the page, which is why the next opening asks for fight_type 1 although the
    // defence page was the last one shown.
    EXPECT_EQ(History().nCurrentPageType, FightRecord::PAGE_TYPE_ATTACK);
    driver.Tap("btnFightRecord");
    ASSERT_TRUE(WaitSent(1304, 3));
    EXPECT_EQ(LastSent(1304)["fight_type"], 1);
    EXPECT_TRUE(driver.Get<engine::Button>("btnAttackRecord")->IsHighlighted());
}

TEST_F(FightRecordTest, ALateReplyOfTheOtherPageIsKeptButNotDrawn) {
    OpenHistory();
    // Only the defence page is answered, and late.
    const engine::Value defence = testserver::CompetitionReply(testserver::DefaultFixtureDir(), "1304_2");
    // An attack request gets no answer from here on. The three rows checked later must therefore
    // be those drawn from the earlier attack list, and a defence list drawn by mistake would show
    // as two.
    servers->game.On(1304, [&, defence](testserver::Session& s, const testserver::Message& m) {
        if (engine::GetInt(m.json, "fight_type") == 2) servers->game.Reply(s, m, defence);
    });
    servers->game.HoldReplies(true);
    driver.Tap("btnDefenceRecord");
    driver.Tap("btnAttackRecord");
    // One request came from opening the history and two from the taps, so at three both pages have
    // been asked for while the replies are still held.
    ASSERT_TRUE(StepUntil([&] { return Sent(1304) >= 3; }));
    servers->game.ReleaseHeld();
    servers->game.HoldReplies(false);
    WaitSent(1304, 3);
    EXPECT_EQ(List()->GetItemCount(), 3) << "the attack page stays drawn";
    EXPECT_EQ(Name(0, "lblEnemyName"), "对手丁");
    driver.Tap("btnDefenceRecord");
    // Read directly after the tap, with no frames or wait between, so the two rows have to come
    // from the stored list and not from a new reply.
    EXPECT_EQ(List()->GetItemCount(), 2) << "the late list was kept for its page";
}

TEST_F(FightRecordTest, FailedAndEmptyRepliesShowTheirBoxAndAnEmptyPage) {
    struct Case { const char* reply; const char* box; };
    const Case cases[] = {{"1304_failed", "无战斗记录"}, {"1304_nodata", "无历史记录"}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Bind(1304, c.reply);
        boxes.clear();
        const std::size_t before = Sent(1304);
        // The first case opens the pop-up. It stays open for the second, where the history button
        // is covered, so the list is asked for again through the attack page's own button.
        if (Tabs().oArenaUI->GetFightRecord() != nullptr && History().IsShown()) driver.Tap("btnAttackRecord");
        else driver.Tap("btnFightRecord");
        ASSERT_TRUE(WaitSent(1304, before + 1));
        // The boxes were cleared before the tap, so an entry here belongs to this reply; its text
        // tells a failed reply from an empty one.
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, c.box);
        EXPECT_EQ(List()->GetItemCount(), 0);
    }
}

// The pop-up is the same, but the ranked tab uses 1316 for the list and 1317 for the replay, where
// the arena uses 1304 and 1309.
TEST_F(FightRecordTest, TheRankedHistoryAsksItsOwnPagesAndReplays) {
    Module()->SetShouldOpenUI(UIDef::UI_ID_RANK_FIGHT);
    Open();
    driver.Tap("btnVisitRecord");
    ASSERT_TRUE(WaitSent(1316, 1));
    EXPECT_EQ(LastSent(1316)["fight_type"], 1);
    ASSERT_TRUE(StepUntil([&] { return List()->GetItemCount() == 2; }));
    // Lets the opening scale end before the row's button is tapped.
    Frames(30);
    EXPECT_EQ(Name(0, "lblEnemyName"), "对手壬") << "9103 is the newest";
    TapReplay(0);
    ASSERT_TRUE(WaitSent(1317, 1));
    EXPECT_EQ(LastSent(1317)["User_Fight_Log_Id"], 9103);
}

TEST_F(FightRecordTest, AResultSentAsANumericTextReadsAsItsNumber) {
    // Starts from the good attack list and changes just the Result fields, so a difference in the
    // result words comes from them. The reply runs from the oldest fight while the rows run from
    // the newest: data[0] is drawn as row 2.
    engine::Value reply = testserver::CompetitionReply(testserver::DefaultFixtureDir(), "1304_1");
    reply["data"][0]["Result"] = "1";  // 对手甲, the oldest row: a win
    reply["data"][1]["Result"] = "0";
    reply["data"][2]["Result"] = "x1";  // no number: not a win
    // Bound before OpenHistory, because the list is requested there and the rows are drawn from
    // this reply.
    servers->game.OnReply(1304, reply);
    OpenHistory();
    EXPECT_EQ(Name(2, "lblEnemyName"), "对手甲");
    EXPECT_EQ(ImageAt(2, "imgRetTag"), "competitive_word_win.png") << "\"1\" is the number 1";
    EXPECT_EQ(ImageAt(0, "imgRetTag"), "competitive_word_fail.png");
    EXPECT_EQ(ImageAt(1, "imgRetTag"), "competitive_word_fail.png") << "a text that is no number reads as a loss";
}

}  // namespace
}  // namespace competition_test
