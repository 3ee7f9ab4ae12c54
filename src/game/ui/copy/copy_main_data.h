#pragma once
// The player's place in the main story: the newest stage (read from the player record at every
// question, so a new value from the server shows at once), the stage the dungeon screens have
// selected, the unlock tests, the selected stage's energy cost and its possible drops.
// One instance, gCopyMainData(), made on first use and kept for the run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/reader/copy_mainly_reader.h"

// Stage id = 10000 + part * 1000 + chapter * 100 + section; 16101 marks every stage cleared.
struct CopyInfo {
    std::int64_t partIndex = 0;
    std::int64_t chapterIndex = 0;
    std::int64_t sectionIndex = 0;
    std::int64_t fubenId = 0;  // 0: no stage (a chapter without the selected section)
};

// What SetCurCopyInfo changes: only the indexes given.
struct CopyIndex {
    std::optional<std::int64_t> partIndex = std::nullopt;
    std::optional<std::int64_t> chapterIndex = std::nullopt;
    std::optional<std::int64_t> sectionIndex = std::nullopt;
};

// One possible drop of a stage: type 4 an item, 8 an equipment.
struct CopyDrop {
    std::int64_t type = 0;
    std::int64_t id = 0;
    std::string imgPath;
    bool operator==(const CopyDrop&) const = default;
};

namespace copy_const {
inline constexpr std::int64_t kFirstStage = 11101;
inline constexpr std::int64_t kAllCleared = 16101;
inline constexpr std::int64_t kChallengeTicket = 91007;  // never listed among a stage's drops
inline constexpr std::int64_t StageId(std::int64_t part, std::int64_t chapter, std::int64_t section) {
    return 10000 + part * 1000 + chapter * 100 + section;
}
// The first stages of parts 2 to 5 and the all-cleared marker: a win that reaches one opened a part.
bool IsPartStart(std::int64_t stageId);
}  // namespace copy_const

class CopyMainData {
public:
    CopyMainData();

    // The newest stage, made afresh from the player record's lastFubenId (0 reads as 11101).
    CopyInfo GetLastCopyInfo() const;
    void SetCurCopyInfo(const CopyIndex& index);
    // The selection itself; later changes show through.
    const CopyInfo& GetCurCopyInfo() const { return cur_; }
    // Node pictures and places of sections 1 to 10 of a chapter of the selected part; gaps close up.
    std::vector<ImageConf> GetCurChapterImageConfigs(std::int64_t chapter) const;
    // energyConsume1 of the selected stage for a first fight, energyConsume2 otherwise.
    std::int64_t GetCurChapterNeedEnergys(bool isNew) const;
    bool IsCurPartAllOpen() const;
    bool IsCurChapterEnabled(std::int64_t chapter) const;
    bool IsCurSectionEnabled(std::int64_t section) const;
    bool IsAssignIndexEnabled(std::int64_t part, std::int64_t chapter, std::int64_t section) const;
    // Possible drops of the selected stage: items of itemReward1 but the ticket, then the equipment.
    std::vector<CopyDrop> NowSentionRewards() const;

private:
    const Chapter* FindChapter(std::int64_t part, std::int64_t chapter) const;

    const MainlyConfig* config_ = nullptr;  // the reader's index, taken once
    CopyInfo cur_;
};

CopyMainData& gCopyMainData();
