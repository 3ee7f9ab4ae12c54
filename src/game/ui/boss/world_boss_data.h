#pragma once
// The world boss's client-side state: the event's remaining time, the last battle report taken
// in (sent with every information request) and the formatted report log, newest first, at most
// 20 lines. Made at the first opening of the screen and kept for the run, across logouts, so a
// reopened screen shows the earlier lines with the new ones. Also the formats and the target.
#include <cstdint>
#include <algorithm>
#include <deque>
#include <optional>
#include <string>

#include "engine/value.h"

struct WorldBossConf {
    std::string name;
    std::int64_t level = 0;
    std::int64_t hp = 0;
    std::string image;
};

struct WorldBossMyself {
    std::string name;
    std::int64_t level = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    std::int64_t cardId = 0;
    std::int64_t quality = 1;
};

class WorldBossData {
public:
    static constexpr std::size_t kMaxReports = 20;

    // The monster row's name, level, health and image; nothing (logged) for an unknown id.
    static std::optional<WorldBossConf> GetBossConf(const engine::Value& monsterId);
    // The small photo of the card at the quality (1 when none is given).
    static std::string GetCardConf(const engine::Value& cardId, const engine::Value& quality);
    // The player's own name, level, explore-team attack and defence and general.
    static WorldBossMyself GetInfoMyself();
    // The first score-tab target above the score, 0 for none.
    static std::int64_t GetTargetScore(std::int64_t score);
    // "%02d:%02d:%02d".
    static std::string GetFormatedTime(std::int64_t seconds);
    // Below a million the number; then millions "百万", tens of millions "千万", hundreds "亿".
    static std::string FormatDamage(std::int64_t damage);
    // One report record {reportType, userName, bossId, damage, id} as its log line.
    static std::string FormatReport(const engine::Value& report);

    void CountDown() {
        if (remainTime > 0) --remainTime;
    }
    std::int64_t GetRemainTime() const { return remainTime; }
    void SetRemainTime(std::int64_t seconds) { remainTime = std::max<std::int64_t>(0, seconds); }
    void PushReports(const engine::Value& reports);
    const std::deque<std::string>& GetReports() const { return reportsQueue; }
    std::int64_t GetReportId() const { return lastReportId; }

private:
    std::int64_t remainTime = 0;
    std::int64_t lastReportId = 0;
    std::deque<std::string> reportsQueue;
};
