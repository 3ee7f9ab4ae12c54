#pragma once
// Training table readers: four prototype classes over the training tables, each with one instance
// (`gCardUpgradeReader`, `gCardImproveReader`, `gSkillInheritReader`, `gSkillImproveReader`)
// published when the registry loads their tables. Every lookup checks its required arguments,
// then returns the row whose columns equal all given values (at most one row matches).
#include <memory>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"

class CardUpgradeReader {
public:
    static std::unique_ptr<CardUpgradeReader> New(std::unique_ptr<CardUpgradeReader> object = nullptr);
    explicit CardUpgradeReader(const table::Table* table) : configs(table) {}

    const engine::Value* GetByLevelAndQuality(const engine::Value& level, const engine::Value& quality) const;
    // The rows of the quality, in no defined order; empty after a report without a quality.
    std::vector<const engine::Value*> GetByQuality(const engine::Value& quality) const;

    const table::Table* configs;
};

class CardImproveReader {
public:
    static std::unique_ptr<CardImproveReader> New(std::unique_ptr<CardImproveReader> object = nullptr);
    explicit CardImproveReader(const table::Table* table) : configs(table) {}

    const engine::Value* Get(const engine::Value& qualityMain, const engine::Value& qualityJp) const;

    const table::Table* configs;
};

class SkillInheritReader {
public:
    static std::unique_ptr<SkillInheritReader> New(std::unique_ptr<SkillInheritReader> object = nullptr);
    explicit SkillInheritReader(const table::Table* table) : configs(table) {}

    const engine::Value* Get(const engine::Value& skillPos, const engine::Value& skillLevel) const;

    const table::Table* configs;
};

class SkillImproveReader {
public:
    static std::unique_ptr<SkillImproveReader> New(std::unique_ptr<SkillImproveReader> object = nullptr);
    explicit SkillImproveReader(const table::Table* table) : configs(table) {}

    // Quality and rarity of the offered card default to 2 and 2 when not given.
    const engine::Value* Get(const engine::Value& skillNextLevel, const engine::Value& jpCardQuality = nullptr,
                             const engine::Value& jpCardRarity = nullptr) const;

    const table::Table* configs;
};

extern CardUpgradeReader* gCardUpgradeReader;
extern CardImproveReader* gCardImproveReader;
extern SkillInheritReader* gSkillInheritReader;
extern SkillImproveReader* gSkillImproveReader;

namespace table {
ReaderHandle PublishCardUpgradeReader(ConfigReader& registry);
ReaderHandle PublishCardImproveReader(ConfigReader& registry);
ReaderHandle PublishSkillInheritReader(ConfigReader& registry);
ReaderHandle PublishSkillImproveReader(ConfigReader& registry);
}  // namespace table
