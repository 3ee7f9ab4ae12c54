#pragma once
// The main-story reader `gCopyMainly`: looks stages up in `fuben_main` and, at the registry's start
// step, builds the part -> chapter -> section index of all stages that the dungeon screens walk.
// One instance per registry: published when the registry loads its table, unpublished with it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"

struct ImageConf {
    std::string image;  // the node image of the stage on its chapter page (`sceneId`)
    engine::Vec2 pos;   // its place on the page (`imageLocation`)
};

struct Chapter {
    std::int64_t id = 0;  // set once the chapter's titled row is seen
    std::string title;
    std::map<std::int64_t, std::int64_t> copyIds;     // section -> stage id
    std::map<std::int64_t, ImageConf> imageConfs;     // section -> node image and position
};

struct Part {
    std::int64_t id = 0;  // set once the part's titled row is seen
    std::string title;
    std::string intro;
    std::map<std::int64_t, Chapter> chapter;
};

using MainlyConfig = std::map<std::int64_t, Part>;

class CopyMainlyReader {
public:
    explicit CopyMainlyReader(const table::Table& config) : config(&config) {}

    void Init() { InitMainlyConfig(); }
    void InitMainlyConfig();
    // The same object on every call: a holder that takes it before Init sees it filled afterwards.
    const MainlyConfig& GetMainlyConfig() const { return mainlyConfig; }
    // The stage row for the key as given (a numeric text finds nothing), reported when missing.
    const engine::Value* Get(const engine::Value& copyId) const;
    // "第三篇3-8", or "已全部通关" for the all-cleared marker; nothing without a row.
    std::optional<std::string> GetFuBenNameById(const engine::Value& copyId) const;

    const table::Table* config;
    MainlyConfig mainlyConfig;
};

extern CopyMainlyReader* gCopyMainly;

namespace table {
ReaderHandle PublishCopyMainly(ConfigReader& registry);
void InitCopyMainly();
}  // namespace table
