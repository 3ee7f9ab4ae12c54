#pragma once
// The dungeon screens' reaches into other screens, one function each so that a test can watch
// or replace them: stories, the recovery tip, the rising-goods display, the item description tip
// and the guide's step, model and overlay, all through the screen manager.
// ResetCopyNeighbours puts the defaults back.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/value.h"

struct CopyRewardPair {
    std::int64_t type = 0;
    std::int64_t id = 0;
    bool operator==(const CopyRewardPair&) const = default;
};

struct CopyNeighbours {
    // The stage's story before (or after) a battle; `done` runs at its end, or at once without one.
    std::function<void(int kind, std::int64_t stageId, bool before, std::function<void()> done)> ShowStory;
    // 1 AP, 2 BP.
    std::function<void(int recoverType)> OpenRecoverTip;
    std::function<void(const std::vector<CopyRewardPair>& goods, std::function<void()> done)> RisingGetGoods;
    // Goods in any form the rising-goods display takes: item ids, or reward entries.
    std::function<void(const engine::Value& goods, std::function<void()> done)> RisingGoods;
    std::function<void(std::int64_t type, std::int64_t id, engine::Vec2 worldPos)> ShowDescribe;
    // The beginner guide: its current step and model, and its overlay.
    std::function<int()> GuideStep;
    std::function<int()> GuideModel;
    std::function<void(bool enabled)> SetGuideEnable;
};

CopyNeighbours& gCopyNeighbours();
void ResetCopyNeighbours();
