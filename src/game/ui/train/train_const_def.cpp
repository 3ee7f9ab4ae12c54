/*
 * Looks up fixed training data by screen id, module group or card quality; a key outside the known
 * range gives an empty result, not a default row.
 */
#include "game/ui/train/train_const_def.h"

namespace train_const_def {

// The pointer leads into the constexpr table kTrainKinds, so it stays valid for the whole run.
const TrainKind* FindKind(int uiId) {
    for (const TrainKind& kind : kTrainKinds) {
        if (kind.uiId == uiId) return &kind;
    }
    return nullptr;
}

std::vector<int> ModuleKinds(int group) {
    std::vector<int> kinds;
    if (group < 1 || group > 3) return kinds;
    for (const TrainKind& kind : kTrainKinds) {
        if (kind.moduleGroup == group) kinds.push_back(kind.uiId);
    }
    return kinds;
}

std::string_view ModuleName(int group) {
    switch (group) {
        case 1: return "kTrainHero";
        case 2: return "kTrainSkill";
        case 3: return "kTrainEquip";
        default: return {};
    }
}

std::optional<int> MaxSkillActivates(std::int64_t quality) {
    static constexpr int kOpen[] = {0, 1, 1, 2, 2, 3};
    // This check guards the index below: quality 4 reads kOpen[3], so two positions are open.
    if (quality < 1 || quality > 6) return std::nullopt;
    return kOpen[quality - 1];
}

std::optional<double> CardUpgradeConsum(std::int64_t quality) {
    static constexpr double kGold[] = {50, 100, 250, 450, 700, 1000};
    if (quality < 1 || quality > 6) return std::nullopt;
    return kGold[quality - 1];
}

}  // namespace train_const_def
