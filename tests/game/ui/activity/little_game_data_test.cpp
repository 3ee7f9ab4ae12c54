// The two mini-games' state without their pages: the clock seed, the draws without repetition,
// the quiz's scoring bands and tiers, the memory cards' deal and matching, and the cost of a game.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/data/reader/table.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/activity/activity_rem_card_data.h"
#include "game/ui/activity/little_game_draws.h"
#include "support/fresh_client.h"

namespace {

using test_support::FreshClient;

// Answers from a script (the last entry repeats) and records every seed and range asked.
class ScriptedDraws : public little_game::Draws {
public:
    // Kept outside the draws because SetDraws takes the object over; the test can then still read
    // what was asked. It must outlive the draws that point at it.
    struct Log {
        std::vector<std::uint64_t> seeds;
        std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    };
    ScriptedDraws(std::vector<std::int64_t> script, Log* log) : script_(std::move(script)), log_(log) {}
    void Seed(std::uint64_t seed) override { log_->seeds.push_back(seed); }
    // Answers as scripted without holding the value to lo and hi, so a test can see what the
    // caller does with a wild one. An empty script gives lo, which also keeps size() - 1 from
    // wrapping round.
    std::int64_t Int(std::int64_t lo, std::int64_t hi) override {
        log_->ranges.emplace_back(lo, hi);
        const std::int64_t v = script_.empty() ? lo : script_[std::min(next_++, script_.size() - 1)];
        return v;
    }

private:
    std::vector<std::int64_t> script_;
    std::size_t next_ = 0;
    Log* log_;
};

constexpr std::int64_t kNow = 1767225600;  // reversed "0065227671": the seed is 6522

class LittleGameDataTest : public testing::Test {
protected:
    FreshClient client;
    UserInfo& User() { return gDataMgr->GetUserinfo(); }
    void SetCoins(std::int64_t n) { gDataMgr->GetPropListdata().UpdateListData(91000, n); }
};

// Worked through: 1767225600 reversed starts 006522, which reads as 6522; 987654321 gives 123456
// and drops 789; 1000000 starts with six zeros and gives 0; 123 is shorter than six digits and is
// used whole.
TEST(LittleGameDraws, SeedIsTheTimesDigitsReversedCutToSix) {
    const struct {
        std::int64_t time;
        std::uint64_t seed;
    } cases[] = {{1767225600, 6522}, {987654321, 123456}, {1000000, 0}, {123, 321}, {1767225699, 996522}};
    for (const auto& c : cases) EXPECT_EQ(little_game::ReversedTimeSeed(c.time), c.seed) << c.time;
}

TEST(LittleGameDraws, PartialShuffleMovesTheLastIntoThePlaceTaken) {
    ScriptedDraws::Log log;
    ScriptedDraws draws({1, 2, 1}, &log);
    // take 1 (a), e moves in: e b c d; take 2 (b), d moves in: e d c; take 1 (e)
    EXPECT_EQ(little_game::DrawDistinct({'a', 'b', 'c', 'd', 'e'}, 3, draws), (std::vector<std::int64_t>{'a', 'b', 'e'}));
    const std::vector<std::pair<std::int64_t, std::int64_t>> ranges{{1, 5}, {1, 4}, {1, 3}};
    EXPECT_EQ(log.ranges, ranges);
    // 99 and -5 lie outside every range asked for, and the script passes them on as they are, so
    // DrawDistinct itself must pull them in or it would read outside its list.
    ScriptedDraws wild({99, -5}, &log);
    const auto held = little_game::DrawDistinct({1, 2, 3}, 3, wild);
    EXPECT_EQ(std::set<std::int64_t>(held.begin(), held.end()).size(), 3u) << "an answer out of range is held to it";
}

TEST_F(LittleGameDataTest, QuizDrawsTwentyDistinctBankKeysSeededFromTheClock) {
    ScriptedDraws::Log log;
    ActivityGameQAndAData& quiz = gGameQAndAData();
    quiz.SetDraws(std::make_unique<ScriptedDraws>(std::vector<std::int64_t>{1}, &log));
    quiz.InitData(kNow);
    ASSERT_TRUE(quiz.questions);
    const table::Table* bank = ActivityGameQAndAData::GetBank();
    ASSERT_NE(bank, nullptr);
    ASSERT_GT(bank->Size(), 20u);
    std::vector<std::int64_t> keys;
    for (const auto& [k, row] : bank->GetRows()) keys.push_back(k);
    // always the first: the first key, then the last, then the one before it ...
    std::vector<std::int64_t> expected{keys.front()};
    for (int i = 1; i < 20; ++i) expected.push_back(keys[keys.size() - static_cast<std::size_t>(i)]);
    EXPECT_EQ(*quiz.questions, expected);
    EXPECT_EQ(log.seeds, (std::vector<std::uint64_t>{6522}));
    EXPECT_EQ(quiz.GetCurIndex(), 1);
    EXPECT_EQ(quiz.GetMyMsg().leftCount, 20);

    // Real draws give no order to predict, so only distinctness and membership in the bank are
    // checked. This also releases the scripted draws, whose pointer to the local log would
    // otherwise dangle once the test ends.
    quiz.SetDraws(std::make_unique<little_game::EngineDraws>());
    quiz.InitData(kNow + 7);
    const std::set<std::int64_t> distinct(quiz.questions->begin(), quiz.questions->end());
    EXPECT_EQ(distinct.size(), 20u);
    for (std::int64_t k : distinct) EXPECT_NE(bank->Find(k), nullptr);
}

// The table holds both edges of each band: 13 seconds or more earn 100 points, 9 to 12 earn 80, 5
// to 8 earn 60, 1 to 4 earn 40. At 0 the answer earns nothing but still counts as right.
TEST_F(LittleGameDataTest, RightAnswerEarnsByTheSecondsLeftAndAnyOtherChoiceNothing) {
    ActivityGameQAndAData& quiz = gGameQAndAData();
    const std::map<int, int> points{{20, 100}, {13, 100}, {12, 80}, {9, 80}, {8, 60}, {5, 60}, {4, 40}, {1, 40}, {0, 0}};
    for (const auto& [left, expected] : points) {
        quiz.InitData(kNow);
        const std::int64_t right = engine::GetInt(*quiz.GetCurQustion(), "CorrectAnswer", 0);
        quiz.leftTime = left;
        EXPECT_EQ(quiz.AnswerQuestion(static_cast<int>(right)), right);
        EXPECT_EQ(quiz.wencai, expected) << left << " s left";
        EXPECT_EQ(quiz.rightCount, 1) << "right at " << left << " s, whatever it earns";
        EXPECT_EQ(quiz.GetCurIndex(), 2);
        const std::int64_t right2 = engine::GetInt(*quiz.GetCurQustion(), "CorrectAnswer", 0);
        // Picks a choice from 1 to 4 that is never the right one: 1 becomes 2, 4 becomes 1. The 0
        // that follows is a question left unanswered; with the first answer that makes three, so
        // 20 - 3 = 17 remain.
        quiz.AnswerQuestion(static_cast<int>(right2 % 4 + 1));
        quiz.AnswerQuestion(0);
        EXPECT_EQ(quiz.wencai, expected) << "a wrong choice and a time-out";
        EXPECT_EQ(quiz.GetMyMsg().leftCount, 17);
    }
}

// A new tier starts at 500, 1000 and 1500 points: 480 is tier 1 and claims 50005 - 1 = 50004, 500
// is tier 2 and claims 50003, and a full score of 2000 stays in tier 4 with 50001.
TEST_F(LittleGameDataTest, TheScoresTierIsClaimedAsFiftyThousandFiveMinusIt) {
    ActivityGameQAndAData& quiz = gGameQAndAData();
    const std::map<int, std::int64_t> claims{{0, 50004},    {480, 50004},  {500, 50003}, {980, 50003},
                                             {1000, 50002}, {1480, 50002}, {1500, 50001}, {2000, 50001}};
    for (const auto& [score, claim] : claims) {
        quiz.wencai = score;
        EXPECT_EQ(quiz.GetCurRewardIDForNet(), claim) << score;
    }
}

// The index moves with every answer up to 20, so nineteen answers leave the last question open.
// The twentieth ends the game but keeps the index in place, and an answer after that returns
// nothing.
TEST_F(LittleGameDataTest, AGameEndsAfterTwentyAnswersOnTheLastQuestion) {
    ActivityGameQAndAData& quiz = gGameQAndAData();
    quiz.InitData(kNow);
    for (int i = 0; i < 19; ++i) quiz.AnswerQuestion(0);
    EXPECT_FALSE(quiz.IsEnd());
    EXPECT_EQ(quiz.GetCurIndex(), 20);
    quiz.AnswerQuestion(0);
    EXPECT_TRUE(quiz.IsEnd());
    EXPECT_EQ(quiz.GetCurIndex(), 20) << "the last question stays current";
    EXPECT_FALSE(quiz.AnswerQuestion(1)) << "nothing left to answer";
    quiz.DropData();
    EXPECT_FALSE(quiz.IsPlayingWithoutFinish());
}

// The cost equals the games already played, and a free game is left only at zero. Two played with
// one coin costs 2 and falls short; one played with one coin is just enough. Both games follow the
// same rule, each from its own counter.
TEST_F(LittleGameDataTest, TheFirstGameOfADayIsFreeAndEachFurtherCostsTheGamesPlayed) {
    const struct {
        const char* name;
        std::int64_t played, coins, cost, freeLeft;
        bool enough;
    } cases[] = {
        {"none played, no coins", 0, 0, 0, 1, true},
        {"one played, one coin", 1, 1, 1, 0, true},
        {"two played, one coin", 2, 1, 2, 0, false},
        {"three played, two coins", 3, 2, 3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User().AnswersCount = c.played;
        User().MemoryCardCount = c.played;
        SetCoins(c.coins);
        const auto quiz = gGameQAndAData().GetCostCountAndLeftTime();
        const auto cards = gRemCardData().GetCostCountAndLeftTime();
        EXPECT_EQ(quiz.cost, c.cost);
        EXPECT_EQ(quiz.freeLeft, c.freeLeft);
        EXPECT_EQ(cards.cost, c.cost);
        EXPECT_EQ(cards.freeLeft, c.freeLeft);
        EXPECT_EQ(gGameQAndAData().IsCoinEnough(), c.enough);
        EXPECT_EQ(gRemCardData().IsCoinEnough(), c.enough);
    }
}

TEST_F(LittleGameDataTest, ADealHoldsTenDistinctPortraitsEachTwiceSeededTwice) {
    ScriptedDraws::Log log;
    ActivityRemCardData& game = gRemCardData();
    game.SetDraws(std::make_unique<ScriptedDraws>(std::vector<std::int64_t>{1}, &log));
    game.ResetData(kNow);
    EXPECT_EQ(log.seeds, (std::vector<std::uint64_t>{6522, static_cast<std::uint64_t>(kNow)}));
    const std::vector<std::int64_t> pool = ActivityRemCardData::CardsWillAppear();
    ASSERT_EQ(pool.size(), 58u);
    ASSERT_TRUE(game.cards);
    // always the first: the ten are pool[0], pool[57], pool[56] ...; the twenty shuffled the same way
    std::vector<std::int64_t> ten{pool[0]};
    for (int i = 1; i < 10; ++i) ten.push_back(pool[58 - static_cast<std::size_t>(i)]);
    // The ten portraits are doubled as a block and the twenty then shuffled as a whole, so the
    // grid is twenty[0] followed by twenty[19] down to twenty[1].
    std::vector<std::int64_t> twenty = ten;
    twenty.insert(twenty.end(), ten.begin(), ten.end());
    std::vector<std::int64_t> grid{twenty[0]};
    for (int i = 1; i < 20; ++i) grid.push_back(twenty[20 - static_cast<std::size_t>(i)]);
    std::vector<std::int64_t> dealt;
    for (const auto& card : *game.cards) dealt.push_back(card.id);
    EXPECT_EQ(dealt, grid);
    EXPECT_EQ(game.curTime.secToReady, 8);
    EXPECT_EQ(game.curTime.secToPlay, 60);

    game.SetDraws(std::make_unique<little_game::EngineDraws>());
    game.ResetData(kNow + 3);
    std::map<std::int64_t, int> counts;
    for (const auto& card : *game.cards) ++counts[card.id];
    EXPECT_EQ(counts.size(), 10u);
    for (const auto& [id, n] : counts) {
        EXPECT_EQ(n, 2) << id;
        EXPECT_NE(std::find(pool.begin(), pool.end(), id), pool.end()) << id;
    }
}

// Open A, then B: A's place comes back as the one to turn down and B waits in lastIndex. B's twin
// then completes the pair without B being chosen again, and lastIndex is empty once more.
TEST_F(LittleGameDataTest, AFailedPairTurnsTheFirstDownAndKeepsTheSecondOpen) {
    ActivityRemCardData& game = gRemCardData();
    game.ResetData(kNow);
    std::map<std::int64_t, std::vector<int>> places;
    // Places count from 1 while the vector counts from 0. Each portrait ends up with its two
    // places in rising order.
    for (int p = 1; p <= 20; ++p) places[(*game.cards)[static_cast<std::size_t>(p - 1)].id].push_back(p);
    auto it = places.begin();
    // The declarators are evaluated in order, so a is copied before ++it moves on to the second
    // portrait.
    const std::vector<int> a = it->second, b = (++it)->second;
    EXPECT_EQ(game.SelectedIndex(a[0]), std::nullopt);
    EXPECT_EQ(game.SelectedIndex(b[0]), a[0]) << "A goes down";
    EXPECT_EQ(game.lastIndex, b[0]) << "B stays open";
    EXPECT_EQ(game.SelectedIndex(b[1]), std::nullopt);
    EXPECT_TRUE((*game.cards)[static_cast<std::size_t>(b[0] - 1)].matched);
    EXPECT_TRUE((*game.cards)[static_cast<std::size_t>(b[1] - 1)].matched);
    EXPECT_FALSE((*game.cards)[static_cast<std::size_t>(a[0] - 1)].matched);
    EXPECT_FALSE(game.lastIndex);
    EXPECT_FALSE(game.IsWin());
    // Goes over every pair, B's included. Choosing cards already matched must change nothing, or
    // the pairs after them would fall out of step.
    for (const auto& [id, pair] : places) {
        game.SelectedIndex(pair[0]);
        game.SelectedIndex(pair[1]);
    }
    EXPECT_TRUE(game.IsWin());
    EXPECT_EQ(game.SelectedIndex(0), std::nullopt);
    EXPECT_EQ(game.SelectedIndex(21), std::nullopt);
    game.DropData();
    EXPECT_FALSE(game.IsWin());
}

}  // namespace
