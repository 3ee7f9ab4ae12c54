/*
 * Answers where the player stands in the story, and what the selected stage costs and may drop.
 * Two positions are kept apart: the newest stage, rebuilt by GetLastCopyInfo, and the selection
 * cur_, which SetCurCopyInfo changes and resolves to a stage id through the reader's part, chapter
 * and section index. The unlock tests measure a place against the newest stage, while cost and
 * drops look up rows by the selected fubenId. A missing reader or row gives zeros or empty lists,
 * not an error.
 */
#include "game/ui/copy/copy_main_data.h"

#include <algorithm>

#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/item_prop_reader.h"

CopyMainData& gCopyMainData() { return ModuleRegistry::Get<CopyMainData>(); }

namespace copy_const {
bool IsPartStart(std::int64_t stageId) {
    return stageId == 12101 || stageId == 13101 || stageId == 14101 || stageId == 15101 || stageId == kAllCleared;
}
}  // namespace copy_const

namespace {

// An item's picture under a folder of the resource root; an item without a row gives its id,
// after the reader's report.
std::string ItemImage(std::int64_t id, const char* folder) {
    // Item 123 without a row under "/props/" gives gResPath + "/props/123.png". A row that lacks
    // imageId gives an empty name before ".png", not the id.
    const engine::Value* row = ItemPropReader::Get(engine::Value(id));
    const std::string image = row != nullptr ? engine::GetString(*row, "imageId", "") : std::to_string(id);
    return gResPath + folder + image + ".png";
}

// Null stands for no reader, no row or no such column alike, so callers need a single test.
const engine::Value* StageColumn(std::int64_t stageId, const char* column) {
    if (gCopyRewardReader == nullptr) return nullptr;
    const engine::Value* row = gCopyRewardReader->Get(engine::Value(stageId));
    return row != nullptr ? engine::Find(*row, column) : nullptr;
}

}  // namespace

CopyMainData::CopyMainData() {
    // Taken here and nowhere else: the reader must exist before the first gCopyMainData() call, or
    // FindChapter finds nothing for the whole run.
    if (gCopyMainly != nullptr) config_ = &gCopyMainly->GetMainlyConfig();
}

CopyInfo CopyMainData::GetLastCopyInfo() const {
    CopyInfo info;
    info.fubenId = gDataMgr != nullptr ? gDataMgr->GetUserinfo().lastFubenId : 0;
    if (info.fubenId == 0) info.fubenId = copy_const::kFirstStage;
    const engine::Value* row = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Value(info.fubenId)) : nullptr;
    // Without a row the three indexes stay 0 while fubenId keeps its value, so the unlock tests
    // then treat parts from 1 up as closed.
    if (row != nullptr) {
        info.partIndex = engine::GetInt(*row, "piece", 0);
        info.chapterIndex = engine::GetInt(*row, "chapter", 0);
        info.sectionIndex = engine::GetInt(*row, "section", 0);
    }
    return info;
}

const Chapter* CopyMainData::FindChapter(std::int64_t part, std::int64_t chapter) const {
    if (config_ == nullptr) return nullptr;
    const auto p = config_->find(part);
    if (p == config_->end()) return nullptr;
    const auto c = p->second.chapter.find(chapter);
    return c == p->second.chapter.end() ? nullptr : &c->second;
}

void CopyMainData::SetCurCopyInfo(const CopyIndex& index) {
    // Indexes not given keep their old values and still count in the lookup: with part 1, chapter
    // 3, section 4 selected, giving part 2 alone looks for part 2, chapter 3, section 4.
    if (index.partIndex) cur_.partIndex = *index.partIndex;
    if (index.chapterIndex) cur_.chapterIndex = *index.chapterIndex;
    if (index.sectionIndex) cur_.sectionIndex = *index.sectionIndex;
    const Chapter* chapter = FindChapter(cur_.partIndex, cur_.chapterIndex);
    if (chapter == nullptr) return;  // part or chapter missing: the stage stays
    const auto s = chapter->copyIds.find(cur_.sectionIndex);
    cur_.fubenId = s == chapter->copyIds.end() ? 0 : s->second;
}

std::vector<ImageConf> CopyMainData::GetCurChapterImageConfigs(std::int64_t chapterNo) const {
    std::vector<ImageConf> list;
    const Chapter* chapter = FindChapter(cur_.partIndex, chapterNo);
    if (chapter == nullptr) return list;
    for (std::int64_t s = 1; s <= 10; ++s) {
        if (auto it = chapter->imageConfs.find(s); it != chapter->imageConfs.end()) list.push_back(it->second);
    }
    return list;
}

std::int64_t CopyMainData::GetCurChapterNeedEnergys(bool isNew) const {
    const engine::Value* row = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Value(cur_.fubenId)) : nullptr;
    return row != nullptr ? engine::GetInt(*row, isNew ? "energyConsume1" : "energyConsume2", 0) : 0;
}

bool CopyMainData::IsAssignIndexEnabled(std::int64_t part, std::int64_t chapter, std::int64_t section) const {
    const CopyInfo last = GetLastCopyInfo();
    // The first index that differs decides. With 2-3-4 as the newest, 1-5-9 is open by its part,
    // 2-3-4 itself is open, and 2-3-5 and 3-1-1 are closed.
    if (last.partIndex != part) return last.partIndex > part;
    if (last.chapterIndex != chapter) return last.chapterIndex > chapter;
    return section <= last.sectionIndex;
}

bool CopyMainData::IsCurSectionEnabled(std::int64_t section) const {
    return IsAssignIndexEnabled(cur_.partIndex, cur_.chapterIndex, section);
}

bool CopyMainData::IsCurChapterEnabled(std::int64_t chapter) const {
    const CopyInfo last = GetLastCopyInfo();
    return last.partIndex > cur_.partIndex || (last.partIndex == cur_.partIndex && chapter <= last.chapterIndex);
}

bool CopyMainData::IsCurPartAllOpen() const {
    const CopyInfo last = GetLastCopyInfo();
    // Reaching chapter 5 is enough, whatever the section: with part 2 selected, 2-5-1 gives true
    // and 2-4-10 false.
    return last.partIndex > cur_.partIndex || (last.partIndex == cur_.partIndex && last.chapterIndex == 5);
}

std::vector<CopyDrop> CopyMainData::NowSentionRewards() const {
    std::vector<CopyDrop> drops;
    if (const engine::Value* items = StageColumn(cur_.fubenId, "itemReward1"); items != nullptr) {
        for (const engine::Value* entry : table::RewardEntries(*items)) {
            // An entry is a list with the item id first; one of another shape, or empty, reads as
            // 0 and is skipped below.
            const std::int64_t id = entry->is_array() && !entry->empty() ? engine::AsInt((*entry)[0]).value_or(0) : 0;
            if (id == 0 || id == copy_const::kChallengeTicket) continue;
            drops.push_back({4, id, ItemImage(id, "/props/")});
        }
    }
    // Unlike itemReward1 this column is one flat list whose first element is the id, so it adds at
    // most one drop.
    if (const engine::Value* equip = StageColumn(cur_.fubenId, "equipmentReward");
        equip != nullptr && equip->is_array() && !equip->empty()) {
        const std::int64_t id = engine::AsInt((*equip)[0]).value_or(0);
        if (id != 0) drops.push_back({8, id, ItemImage(id, "/equips_res/small_photo/")});
    }
    return drops;
}
