/*
 * Turns a hyperlink's module id into the screen-manager member function that resolves it, through
 * one fixed table that is checked and unpacked when Get() is first called.
 */
#include "game/ui/hypelink/hypelink_config.h"

#include "engine/script_error.h"
#include "game/ui/ui_manager.h"

namespace {

struct Row {
    int id;
    const char* name;
    HypeLinkConfig::Resolve resolve;
};

// One row per module, its id written in the row; the constructor checks they count from 1.
const Row kRows[] = {
    {HypeLinkConfig::Link_Main_Page, "主页", &UIMgr::HypeLinkToMainPage},
    {HypeLinkConfig::Link_Copy, "副本", &UIMgr::HypeLinkToCopy},
    {HypeLinkConfig::Link_Train, "育成", &UIMgr::HypeLinkToTrain},
    {HypeLinkConfig::Link_Prop, "道具", &UIMgr::HypeLinkToProp},
    {HypeLinkConfig::Link_Arena, "竞技", &UIMgr::HypeLinkToCompetition},
    {HypeLinkConfig::Link_Valhalla, "召唤", &UIMgr::HypeLinkToValhalla},
    {HypeLinkConfig::Link_Social_Contact, "社交", &UIMgr::HypeLinkToSocialContact},
    {HypeLinkConfig::Link_TeamSet, "编队", &UIMgr::HypeLinkToTeamSet},
};

}  // namespace

HypeLinkConfig::HypeLinkConfig() {
    int next = 1;
    for (const Row& row : kRows) {
        // Find indexes by id - 1, so the ids must run 1, 2, 3 without gaps; were rows 2 and 3
        // swapped, 3 would meet an expected 2 and throw.
        if (row.id != next++) throw engine::ScriptError("hypelink_config: module rows out of order");
        typeList.push_back({row.id, row.name});
        resolvers_.push_back(row.resolve);
    }
}

const HypeLinkConfig& HypeLinkConfig::Get() {
    static const HypeLinkConfig config;
    return config;
}

std::optional<HypeLinkConfig::Resolve> HypeLinkConfig::Find(int moduleId) const {
    // Id 1 maps to index 0 and 8 to index 7; 0 and 9 yield no operation.
    if (moduleId < 1 || moduleId > static_cast<int>(resolvers_.size())) return std::nullopt;
    return resolvers_[static_cast<std::size_t>(moduleId - 1)];
}
