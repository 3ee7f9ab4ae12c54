/*
 * Finds training rows by comparing column values instead of by key. Each reader holds a plain
 * pointer to a table it does not own, so the table must outlive it. The pair and triple lookups
 * share one path: CheckGiven reports null arguments, Match scans the table, and a miss goes to
 * AssertFound with the values in its message. The publish functions at the end create the
 * instances behind the global pointers, which are null until then.
 */
#include "game/data/reader/train_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

CardUpgradeReader* gCardUpgradeReader = nullptr;
CardImproveReader* gCardImproveReader = nullptr;
SkillInheritReader* gSkillInheritReader = nullptr;
SkillImproveReader* gSkillImproveReader = nullptr;

namespace {

// Reports a missing required argument; the lookup then goes on and finds no row.
void CheckGiven(const engine::Value& v, const char* message) {
    if (v.is_null()) table::seams::AssertStack(message);
}

// A reader without a table counts as a miss, so callers need one check for both cases.
const engine::Value* Match(const table::Table* t, const std::vector<table::ColumnValue>& wanted) {
    return t ? table::ScanColumns(*t, wanted) : nullptr;
}

// An object passed in comes back unchanged, still over its own table; `module` matters only when a
// new one is made. Ownership goes in and out through the unique_ptr, and the global instances are
// not touched.
template <typename T>
std::unique_ptr<T> NewOver(std::unique_ptr<T> object, const char* module) {
    if (object) return object;
    return std::make_unique<T>(&table::ReaderTable(module));
}

}  // namespace

std::unique_ptr<CardUpgradeReader> CardUpgradeReader::New(std::unique_ptr<CardUpgradeReader> object) {
    return NewOver(std::move(object), "train_card_upgrade");
}

const engine::Value* CardUpgradeReader::GetByLevelAndQuality(const engine::Value& level, const engine::Value& quality) const {
    CheckGiven(level, "level is nil in [CardUpgradeReader:GetByLevelAndQuality] function");
    // Both checks run before the scan, so a call lacking both arguments reports each of them.
    CheckGiven(quality, "quality is nil in [CardUpgradeReader:GetByLevelAndQuality] function");
    const engine::Value* row = Match(configs, {{"level", level}, {"quality", quality}});
    if (row) return row;
    // The text is formatted only on this path, so a successful lookup pays nothing for it.
    // MessageKey turns the raw values into printable ones.
    return table::AssertFound(nullptr, fmt::format("config is nil in [CardUpgradeReader:GetByLevelAndQuality] "
                                                   "function:level = {}, quality = {}",
                                                   table::MessageKey(level), table::MessageKey(quality)));
}

// Unlike the single-row lookups, this stops at a null quality instead of scanning, and a quality
// without rows gives an empty list with no miss message. The pointers lead into the table and are
// valid only as long as it is.
std::vector<const engine::Value*> CardUpgradeReader::GetByQuality(const engine::Value& quality) const {
    if (quality.is_null()) {
        table::seams::AssertStack("quality is nil in [CardUpgradeReader:GetByQuality] function");
        return {};
    }
    if (!configs) return {};
    return table::Filter(*configs, [&](const engine::Value& row) { return table::ColumnEquals(row, "quality", quality); });
}

std::unique_ptr<CardImproveReader> CardImproveReader::New(std::unique_ptr<CardImproveReader> object) {
    return NewOver(std::move(object), "train_card_improve");
}

// The pair is ordered: the first argument is matched against `mainCardQuality` and the second
// against `oblationCardQuality`, so swapping them asks for a different row.
const engine::Value* CardImproveReader::Get(const engine::Value& qualityMain, const engine::Value& qualityJp) const {
    CheckGiven(qualityMain, "qualityMain is nil in [CardImproveReader:Get] function");
    CheckGiven(qualityJp, "qualityJp is nil in [CardImproveReader:Get] function");
    const engine::Value* row = Match(configs, {{"mainCardQuality", qualityMain}, {"oblationCardQuality", qualityJp}});
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("config is nil in [CardImproveReader:Get] function:qualityMain = {}, "
                                                   "qualityJp = {}",
                                                   table::MessageKey(qualityMain), table::MessageKey(qualityJp)));
}

std::unique_ptr<SkillInheritReader> SkillInheritReader::New(std::unique_ptr<SkillInheritReader> object) {
    return NewOver(std::move(object), "train_skill_inherit");
}

// Both columns must match in the same row; a skill position that exists with other levels only is
// still a miss.
const engine::Value* SkillInheritReader::Get(const engine::Value& skillPos, const engine::Value& skillLevel) const {
    CheckGiven(skillPos, "skillPos is nil in [SkillInheritReader:Get] function");
    CheckGiven(skillLevel, "skillLevel is nil in [SkillInheritReader:Get] function");
    const engine::Value* row = Match(configs, {{"skillNo", skillPos}, {"skillLevel", skillLevel}});
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("config is nil in [SkillInheritReader:Get] function:skillPos = {}, "
                                                   "skillLevel = {}",
                                                   table::MessageKey(skillPos), table::MessageKey(skillLevel)));
}

std::unique_ptr<SkillImproveReader> SkillImproveReader::New(std::unique_ptr<SkillImproveReader> object) {
    return NewOver(std::move(object), "train_skill_improve");
}

const engine::Value* SkillImproveReader::Get(const engine::Value& skillNextLevel, const engine::Value& jpCardQuality,
                                             const engine::Value& jpCardRarity) const {
    CheckGiven(skillNextLevel, "skillNextLevel is nil in [SkillImproveReader:Get] function");
    // Only the next level is required. The defaults are filled in before the scan, so a call with
    // level 3 alone searches with 3, 2 and 2, and a miss message shows those values instead of
    // nulls.
    const engine::Value quality = jpCardQuality.is_null() ? engine::Value(2) : jpCardQuality;
    const engine::Value rarity = jpCardRarity.is_null() ? engine::Value(2) : jpCardRarity;
    const engine::Value* row =
        Match(configs, {{"skillLevel", skillNextLevel}, {"probability", quality}, {"coinConsume", rarity}});
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("config is nil in [SkillImproveReader:Get] function:skillNextLevel = {}, "
                                                   "jpCardQuality = {}, jpCardRarity = {}",
                                                   table::MessageKey(skillNextLevel), table::MessageKey(quality),
                                                   table::MessageKey(rarity)));
}

namespace table {

// Takes the table from the registry passed in, whereas New goes through ReaderTable. The new
// reader keeps the table's address, so the registry has to keep that table in place while the
// reader is in use.
ReaderHandle PublishCardUpgradeReader(ConfigReader& registry) {
    return Publish(gCardUpgradeReader, std::make_unique<CardUpgradeReader>(&registry.GetTable("train_card_upgrade")));
}
ReaderHandle PublishCardImproveReader(ConfigReader& registry) {
    return Publish(gCardImproveReader, std::make_unique<CardImproveReader>(&registry.GetTable("train_card_improve")));
}
ReaderHandle PublishSkillInheritReader(ConfigReader& registry) {
    return Publish(gSkillInheritReader, std::make_unique<SkillInheritReader>(&registry.GetTable("train_skill_inherit")));
}
// The module name here must stay the same as the one in SkillImproveReader::New, or the published
// instance and fresh ones would read different tables.
ReaderHandle PublishSkillImproveReader(ConfigReader& registry) {
    return Publish(gSkillImproveReader, std::make_unique<SkillImproveReader>(&registry.GetTable("train_skill_improve")));
}

}  // namespace table
