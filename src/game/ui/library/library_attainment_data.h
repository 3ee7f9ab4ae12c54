#pragma once
// The achievement list of the data room: sixteen entries {requirement, kind, progress} rebuilt
// from the player record's counters whenever asked. Claimable entries come first (in reverse of
// the fixed order), then those in progress, then the finished ones (requirement 0).
#include <cstdint>
#include <vector>

#include "engine/value.h"


class UserInfo;

struct AttainmentEntry {
    std::int64_t requirement = 0;
    std::int64_t kind = 0;
    std::int64_t progress = 0;
};

class LibraryAttainmentData {
public:
    static LibraryAttainmentData& Instance();

    // Rebuilds the list from the player record of the data manager.
    void Init();
    void Init(const UserInfo& user);
    bool JudgeIsAward();

    std::size_t GetAchievementListCount() const { return achievementList.size(); }
    // Whole percentage rounded down, at most 100; a finished entry counts as 100.
    std::int64_t GetProgressValue(std::size_t position) const;
    bool CheckIsAward(std::size_t position) const;
    bool CheckTypeIsAward(std::size_t position) const;
    // The achievement table row of the entry's requirement and kind.
    engine::Value GetAchievementByIndex(std::size_t position) const;

    std::vector<AttainmentEntry> achievementList;

private:
    const AttainmentEntry* At(std::size_t position) const;
};

