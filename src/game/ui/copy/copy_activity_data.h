#pragma once
// The activity dungeons of the activity tab: the dungeons the server lists as open, then every
// other dungeon of the exploration table, closed; the selected row; the naming and picture
// helpers of the exploration screen and the daily boss's score targets. One instance for the
// whole run, gCopyActivityData(); Destroy drops the reward pictures and the pass rewards but
// keeps the entries and the selection readable for the exploration screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/value.h"

struct ActivityReward {
    std::int64_t type = 0;
    std::int64_t itemId = 0;
    engine::RefPtr<engine::Node> path;  // the small picture of what the reward names
};

struct ActivityInfo {
    std::int64_t copyId = 0;
    bool isOpen = false;
    std::int64_t fubenType = 0;
    std::string title, description, openDate, image;
    std::int64_t maxStep = 0;
    std::int64_t energyConsume = 0;
    std::int64_t step = 0;
    std::int64_t remainTime = 0;
    std::string sceneId, fightSceneId;
    // {id, hp, time, fightId} of a boss met and not yet beaten; an empty object otherwise
    engine::Value boss = engine::Value::object();
    std::vector<ActivityReward> couldRewards;
};

struct BossTargetReward {
    std::int64_t type = 0;  // 1 currency, 2 soul stone, 3 card, 4 item
    std::string icon;
    std::int64_t count = 0;
    std::int64_t itemId = 0;
};

struct DailyBossTarget {
    std::int64_t nextScore = 0;  // 0: every target reached
    std::vector<BossTargetReward> rewardsIcons;
};

struct NameAndPath {
    std::string name;
    std::string path;
};

// A pass reward of an exploration dungeon: {result_type, id, count}.
struct ExploreReward {
    std::int64_t type = 0;
    std::int64_t id = 0;
    std::int64_t count = 0;
};

class CopyActivityData {
public:
    static constexpr std::int64_t kExplore = 11;
    static constexpr std::int64_t IS_SHOW_BOSS = 12;

    // From the activity-list reply record; an absent record changes nothing.
    void Init(const engine::Value* activityResp);
    void Destroy();
    void SetActivityIndex(int i) { activityIndex = i; }
    int GetActivityIndex() const { return activityIndex; }
    std::vector<ActivityInfo>& GetActivities() { return activities; }
    // Counted from 1; the selected entry without an index; nothing outside the list.
    ActivityInfo* GetActivityData(std::optional<int> i = std::nullopt);
    // The exploration table's row of the dungeon, of the selected one without an id.
    const engine::Value* GetFubenData(std::optional<std::int64_t> copyId = std::nullopt);
    std::int64_t GetCurConstEnergy();
    void SetStep(std::int64_t step);
    void SetNetRewardData(std::optional<std::vector<ExploreReward>> list);
    const std::vector<ExploreReward>& NetRewardData() const { return netRewardData; }

    static std::string GetMoneyIcon(std::int64_t moneyType);
    static std::string GetPieceImgPath(std::int64_t pieceType);
    static NameAndPath GetPieceNameAndImgPath(std::int64_t pieceType);
    static NameAndPath GetItemNameAndImgPath(std::int64_t itemId);
    static NameAndPath GetCardNameAndImgPath(std::int64_t cardId);
    static DailyBossTarget GetDailyBossConfig(std::int64_t curScore);
    // The daily boss's own time text: hours, minutes and seconds without leading zeros.
    static std::string GetBossFormatedTime(std::int64_t t);

private:
    static ActivityInfo FromRow(std::int64_t copyId, const engine::Value& row);

    std::vector<ActivityInfo> activities;
    int activityIndex = 0;
    std::vector<ExploreReward> netRewardData;
};

CopyActivityData& gCopyActivityData();
