#pragma once
// The hyperlink table: the eight modules a hyperlink address {module, tab, argument} can name,
// with the screen-manager operation that resolves each. Module ids count from 1 in the order of
// the table; `typeList` holds {id, name} in that order.
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

class UIMgr;

class HypeLinkConfig {
public:
    static constexpr int Link_Main_Page = 1;
    static constexpr int Link_Copy = 2;
    static constexpr int Link_Train = 3;
    static constexpr int Link_Prop = 4;
    static constexpr int Link_Arena = 5;
    static constexpr int Link_Valhalla = 6;
    static constexpr int Link_Social_Contact = 7;
    static constexpr int Link_TeamSet = 8;

    using Resolve = void (UIMgr::*)(const engine::Value& tabSetId, const engine::Value& extArg);

    struct TypeEntry {
        int id;
        std::string name;
    };

    static const HypeLinkConfig& Get();

    // The operation of a module id, or none outside 1 to 8.
    std::optional<Resolve> Find(int moduleId) const;

    std::vector<TypeEntry> typeList;

private:
    HypeLinkConfig();
    std::vector<Resolve> resolvers_;
};
