/*
 * Keeps the player's item counts and the three teams in memory. For items, tPropList holds the
 * counts and tPropListArray the order of the ids whose table row is marked as shown;
 * InsertPropData and RemovePropData change both together, and UpdateListData turns a new total
 * into one of those two calls. Teams sit in tTeamList at index type - 1, and their attack and
 * defence are summed from the card list on request.
 */
#include "game/data/prop_list_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/card_list_data.h"
#include "game/data/data_links.h"
#include "game/data/value_forms.h"

namespace {

// An item without a table row counts as not shown, so it can be held and counted yet never enters
// tPropListArray through InsertPropData.
bool Shown(std::int64_t itemId) {
    const engine::Value* row = data_links::ItemRow(itemId);
    return row && engine::GetInt(*row, "whetherShow") == 1;
}

}  // namespace

PropListData& proplistData() { return ModuleRegistry::Get<PropListData>(); }

std::string PropListData::GetPropIconPath(const engine::Value& imageId) const {
    return data_links::PropsPath() + "/" + user_forms::AsText(imageId) + ".png";
}

std::string PropListData::GetPieceIconPathById(std::int64_t kind) const {
    switch (kind) {
        case 1: return data_links::PropsPath() + "/xiangmosuipian.png";
        case 2: return data_links::PropsPath() + "/shalusuipian.png";
        case 3: return data_links::PropsPath() + "/rongyaosuipian.png";
        default: return data_links::PropsPath();
    }
}

std::int64_t PropListData::GetPropCountById(std::int64_t itemId) const {
    auto it = tPropList.find(itemId);
    return it == tPropList.end() ? 0 : it->second;
}

// Held ids without a table row have no category and are left out of every result.
PropListData::Counts PropListData::GetPropsByType(std::int64_t category) const {
    Counts out;
    for (const auto& [id, count] : tPropList) {
        const engine::Value* row = data_links::ItemRow(id);
        if (row && engine::GetInt(*row, "itemCategory") == category) out[id] = count;
    }
    return out;
}

// An id joins the shown list at its end and only once; a further gain changes the count and leaves
// its place alone.
void PropListData::InsertPropData(std::int64_t itemId, std::int64_t count) {
    tPropList[itemId] = GetPropCountById(itemId) + count;
    if (Shown(itemId) && std::find(tPropListArray.begin(), tPropListArray.end(), itemId) == tPropListArray.end()) {
        tPropListArray.push_back(itemId);
    }
}

// Taking as many as are held, or more, drops the entry instead of storing 0 or less: with 5 held,
// removing 3 leaves 2, while removing 5 or 8 erases the item.
void PropListData::RemovePropData(std::int64_t itemId, std::int64_t count) {
    std::int64_t held = GetPropCountById(itemId);
    // Stays false when items are left or the id was not held, and then the shown list is not
    // touched.
    bool removed = false;
    if (held > count) {
        tPropList[itemId] = held - count;
    } else {
        removed = tPropList.erase(itemId) > 0;
    }
    if (!Shown(itemId)) return;
    engine::LogDebug("[prop_list_data] remove {} x{}", itemId, count);
    if (removed) {
        auto pos = std::find(tPropListArray.begin(), tPropListArray.end(), itemId);
        if (pos != tPropListArray.end()) tPropListArray.erase(pos);
    }
}

// Takes the new total, not a change. With 5 held, a total of 7 inserts 2, a total of 2 removes 3
// and a total of 0 erases the item. An unchanged total goes through RemovePropData with 0, which
// alters nothing.
void PropListData::UpdateListData(std::int64_t itemId, std::int64_t newCount) {
    if (newCount < 0) data_links::Assert("PropListData [ChangePropData] arg error:nItemCount < 0");
    std::int64_t d = newCount - GetPropCountById(itemId);
    if (d > 0) InsertPropData(itemId, d);
    else RemovePropData(itemId, -d);
}

void PropListData::SetPropListUpdate(const engine::Value& message) {
    const engine::Value* data = engine::Find(message, "data");
    if (!data || !(data->is_array() || data->is_object())) return;
    for (const auto& entry : *data) {
        auto id = engine::GetInt(entry, "Item_Id");
        auto count = engine::GetInt(entry, "Item_Count");
        // A bad entry is passed over by itself; the entries after it still apply.
        if (!id || !count) {
            engine::LogWarn("[prop_list_data] goods entry {} lacks Item_Id or Item_Count; skipped", entry.dump());
            continue;
        }
        UpdateListData(*id, *count);
    }
}

void PropListData::clean() {
    tPropList.clear();
    tPropListArray.clear();
}

void PropListData::Log() const {
    for (const auto& [id, count] : tPropList) engine::LogInfo("[prop_list_data] {} x{}", id, count);
}

// The index counts from 1; 0 stands for "no such item" when it is out of range.
std::int64_t PropListData::GetPropIdByIndex(std::size_t index) const {
    return index >= 1 && index <= tPropListArray.size() ? tPropListArray[index - 1] : 0;
}

TeamListData& teamlistData() { return ModuleRegistry::Get<TeamListData>(); }

// Missing arguments are reported through the assertion, whereas an unknown team type or an empty
// position quietly gives nothing.
std::optional<std::int64_t> TeamListData::GetUserCardId(std::optional<int> teamType, std::optional<int> position) const {
    if (!teamType || !position) {
        data_links::Assert("[team_list_data] GetUserCardId args error:nTeamType == nil or nPosition == nil ");
        return std::nullopt;
    }
    const Team* team = *teamType >= 1 && *teamType <= 3 ? &tTeamList[static_cast<std::size_t>(*teamType - 1)] : nullptr;
    if (!team) return std::nullopt;
    auto it = team->positions.find(*position);
    if (it == team->positions.end()) return std::nullopt;
    return it->second;
}

// The pointer leads into tTeamList, so it must not be kept across SetTeamListData, which replaces
// the teams.
const TeamListData::Team* TeamListData::GetTeamConfigData(int teamType) const {
    if (teamType < 1 || static_cast<std::size_t>(teamType) > tTeamList.size()) {
        data_links::Assert(fmt::format("GetTeamConfigData Error! nTeamType = {} is not exist!", teamType));
        return nullptr;
    }
    return &tTeamList[static_cast<std::size_t>(teamType - 1)];
}

// A team type that cannot be read as a number gives 0 and 0. Empty positions and cards missing
// from the card list add nothing.
std::pair<std::int64_t, std::int64_t> TeamListData::GetTeamATKAndDEFByType(const engine::Value& teamType) const {
    auto type = user_forms::ReadNumber(teamType);
    const Team* team = type ? GetTeamConfigData(static_cast<int>(*type)) : nullptr;
    std::int64_t atk = 0, def = 0;
    if (team) {
        for (int pos = 1; pos <= 5; ++pos) {
            auto it = team->positions.find(pos);
            if (it == team->positions.end()) continue;
            if (auto card = cardlistData().GetCardInfo(engine::Value(it->second))) {
                atk = user_forms::SaturatingAdd(atk, card->attack);
                def = user_forms::SaturatingAdd(def, card->defence);
            }
        }
    }
    engine::LogDebug("[team_list_data] team {} attack {} defence {}", teamType.dump(), atk, def);
    return {atk, def};
}

// Passing no card id empties the position by erasing its entry, so GetUserCardId then returns
// nothing rather than 0.
void TeamListData::SetUserCardId(std::optional<int> teamType, std::optional<int> position,
                                 std::optional<std::int64_t> userCardId) {
    if (!teamType || !position || *teamType < 1 || *teamType > 3) {
        data_links::Assert("nTeamType = nil or nPosition == nil");
        return;
    }
    auto& positions = tTeamList[static_cast<std::size_t>(*teamType - 1)].positions;
    if (userCardId) positions[*position] = *userCardId;
    else positions.erase(*position);
}

void TeamListData::SetTeamListData(std::vector<Team> teams) {
    // The accessors by type index up to 2 after checking only for types 1 to 3, so there must be
    // exactly three teams: missing ones are added empty, extra ones dropped.
    teams.resize(3);
    tTeamList = std::move(teams);
}

