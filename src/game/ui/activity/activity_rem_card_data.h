#pragma once
// The memory-card game's state (`gRemCardData`): the twenty cards dealt (ten portraits, each
// twice) with their matched flags, the card turned up and waiting for its pair, the two phase
// counters and the rewards the last claim brought. The day's play count and the mystery coins
// are the player record's. A single instance made on first use; the tear-down drops it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/ui/activity/little_game_draws.h"

class ActivityRemCardData {
public:
    static constexpr int kPairs = 10;
    static constexpr int kPlaces = 2 * kPairs;
    static constexpr std::int64_t kMysteryCoin = 91000;
    static constexpr std::int64_t kWinReward = 40001;
    static constexpr std::int64_t kForfeit = -1;

    struct Card {
        std::int64_t id = 0;
        bool matched = false;
    };
    struct Times {
        int secToReady = 8;
        int secToPlay = 60;
    };
    struct CurTime {
        std::optional<int> secToReady;
        std::optional<int> secToPlay;
    };
    struct Cost {
        std::int64_t cost = 0;
        std::int64_t freeLeft = 0;
    };

    ActivityRemCardData();

    // Deals a new game at the time `now`.
    void ResetData(std::int64_t now);
    const std::optional<std::vector<Card>>& GetCardsWithReset(bool isReset, std::int64_t now);
    // Turns up the card at `place` (1 to 20); the place of a card to turn back down, or nothing.
    std::optional<int> SelectedIndex(int place);
    bool IsWin() const;
    void DropData();
    bool IsCoinEnough() const;
    std::int64_t GetCoinCount() const;
    Cost GetCostCountAndLeftTime() const;
    bool IsPlayingWithoutFinish() const { return cards.has_value(); }
    // The rewards the game can grant, {category, id} each.
    static engine::Value GetAllReward();
    static Times GetTimes() { return {}; }
    // The text of `labelDes` under that key, through the language table.
    static std::string GetlabelDes(const std::string& key);
    // The 58 card ids portraits are drawn from.
    static std::vector<std::int64_t> CardsWillAppear();

    void SetDraws(std::unique_ptr<little_game::Draws> draws) { draws_ = std::move(draws); }

    std::optional<std::vector<Card>> cards;
    std::optional<int> lastIndex;
    CurTime curTime;
    std::optional<engine::Value> rewardFromNet;

private:
    std::unique_ptr<little_game::Draws> draws_;
};

ActivityRemCardData& gRemCardData();
