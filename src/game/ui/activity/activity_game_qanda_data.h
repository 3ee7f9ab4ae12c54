#pragma once
// The quiz's game state (`gGameQAndAData`): the twenty questions drawn for the game under way,
// the score, the two clocks' counts and the rewards the last claim brought. It decides nothing
// the server keeps: the day's play count and the mystery coins are read from the player record.
// A single instance made on first use; the tear-down drops it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/ui/activity/little_game_draws.h"

namespace table {
class Table;
}

class ActivityGameQAndAData {
public:
    static constexpr int qCount = 20;
    static constexpr int leftTime_init = 20;
    static constexpr int leftRTime_init = 1;
    static constexpr int TIME_CONFIG[] = {0, 4, 8, 12, 20};
    static constexpr std::int64_t kMysteryCoin = 91000;
    static constexpr std::int64_t kClaimBase = 50005;
    static constexpr std::int64_t kForfeit = -1;

    struct Msg {
        int wencai = 0;
        int rightCount = 0;
        int leftCount = 0;
    };
    struct Cost {
        std::int64_t cost = 0;
        std::int64_t freeLeft = 0;
    };

    ActivityGameQAndAData();

    // Draws a new game from the bank, seeded from the time `now`.
    void InitData(std::int64_t now);
    // Clears every field but the two clocks.
    void DropData();
    void ResetLeftTime() { leftTime = leftTime_init; }
    void ResetLeftRTime() { leftRTime = leftRTime_init; }
    // Scores choice 1 to 4 (0: no answer) against the current question; the question's right
    // answer, or nothing when no game is under way or the question has no row.
    std::optional<std::int64_t> AnswerQuestion(int choice);
    bool IsEnd() const { return questions.has_value() && leftCount == 0; }
    // The bank row of the current question, or nullptr.
    const engine::Value* GetCurQustion() const;
    int GetCurIndex() const { return curIndex; }
    Msg GetMyMsg() const { return {wencai, rightCount, leftCount}; }
    // The tier whose band holds the score, or nothing when the table has none.
    std::optional<std::int64_t> GetCurRewardID() const;
    std::optional<std::int64_t> GetCurRewardIDForNet() const;
    bool IsCoinEnough() const;
    std::int64_t GetCoinCount() const;
    Cost GetCostCountAndLeftTime() const;
    bool IsPlayingWithoutFinish() const { return questions.has_value(); }
    // The text of `gameDes` under that key, through the language table.
    static std::string GetGameDes(const std::string& key);
    // The tiers table, or nullptr when it is not available.
    static const table::Table* GetRewards();
    static const table::Table* GetBank();
    // The points a right answer earns with that many seconds left on the clock.
    static int PointsFor(int secondsLeft);

    // Tests pin the draws here.
    void SetDraws(std::unique_ptr<little_game::Draws> draws) { draws_ = std::move(draws); }

    std::optional<std::vector<std::int64_t>> questions;
    int curIndex = 0;
    int wencai = 0;
    int rightCount = 0;
    int leftCount = 0;
    std::optional<int> leftTime;
    std::optional<int> leftRTime;
    std::optional<engine::Value> rewardFromNet;

private:
    std::unique_ptr<little_game::Draws> draws_;
};

ActivityGameQAndAData& gGameQAndAData();
