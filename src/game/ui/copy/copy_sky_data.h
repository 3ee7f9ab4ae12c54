#pragma once
// The expedition's model, gCopySkyData: the areas of yuanzheng_area split into normal and guild
// areas, the area selected on the expedition screen and the one the explore team is on, the
// chosen duration, the countdown's seconds, the rewards of the last collect and the cities the
// guild occupies; and whether the player meets the selected area's requirements. Made on first
// use and kept for the run; the expedition screen resets it (Destroy) at every tear-down.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/table.h"

class CopySkyData {
public:
    static constexpr std::array<int, 3> times = {3, 6, 12};
    static constexpr const char* timeDes = "小时";
    static constexpr const char* costDes = "立即完成寻宝?";
    static constexpr std::int64_t kCityBase = 62000;

    struct Selection {
        int fbType = 0;
        int index = 0;  // from 1 in the list fbType names
        bool operator==(const Selection&) const = default;
    };
    struct ReqDescription {
        std::string lv_1 = "玩家等级达到", lv_2 = "以上!", atk_1 = "当前探索队伍总攻击达到", atk_2 = "以上",
                    area = "公会占领区域要求：";
    };
    struct ReqMet {
        bool level = false;
        bool attack = false;
        std::optional<bool> area;  // none: the area has no area requirement
    };

    const std::vector<std::int64_t>& GetCurIndexs();
    static const table::Table& GetAreaDataTables();
    static const engine::Value* AreaRow(std::int64_t id);
    // Nothing while the lists are not built or the list on show is neither 1 nor 2.
    const engine::Value* GetSelectedAreaData() const;
    static ReqDescription GetAreaReqDes() { return {}; }
    ReqMet IsMeetAreaReq() const;
    bool meetReqAreaID(std::int64_t areaId) const;
    bool IsTheSame() const { return selectedMsg == exploreMsg; }
    Selection SetExploreMsg(std::int64_t areaId);
    std::int64_t GetSelectedTimePMin() const;
    static const std::array<int, 3>& GetTimes() { return times; }
    static std::string GetTimeDes() { return timeDes; }
    static std::string GetCostDes() { return costDes; }
    void Destroy() { *this = CopySkyData(); }

    std::optional<std::vector<std::int64_t>> normalIndexs;
    std::optional<std::vector<std::int64_t>> sociatyIndexs;
    Selection selectedMsg{1, 1};
    Selection exploreMsg{0, 0};
    int selectedTimeID = 0;
    engine::Value rewardsAchive;
    std::optional<std::int64_t> leftSecond;
    std::vector<std::int64_t> occupyCities;

private:
    void BuildIndexs();
};

CopySkyData& gCopySkyData();
