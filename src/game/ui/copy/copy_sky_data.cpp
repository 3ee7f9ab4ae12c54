/*
 * Sorts the ids of the area table into two lists on first need and answers questions about the
 * selected area by its place in them. GetCurIndexs builds both lists; the const readers cannot, so
 * GetSelectedAreaData, and IsMeetAreaReq through it, find no area until GetCurIndexs or
 * SetExploreMsg has run. Destroy drops the lists with the other fields, so that order holds again
 * after a reset.
 */
#include "game/ui/copy/copy_sky_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/reader_support.h"

CopySkyData& gCopySkyData() { return ModuleRegistry::Get<CopySkyData>(); }

namespace {

constexpr std::int64_t kGuildOffset = 1000;

const engine::Value* Req(const engine::Value& row) {
    const engine::Value* req = engine::Find(row, "req");
    return req != nullptr && req->is_object() ? req : nullptr;
}

}  // namespace

const table::Table& CopySkyData::GetAreaDataTables() { return table::ReaderTable("yuanzheng_area"); }

const engine::Value* CopySkyData::AreaRow(std::int64_t id) {
    return table::LookupDirect(table::ReaderTable("yuanzheng_area"), engine::Value(id));
}

// An id less than 1000 above the smallest one is normal: 5, 6 and 1005 give {5, 6} and {1005}. The
// sort has to come first because keys.front() is taken as the smallest id. With no ids both lists
// are built empty.
void CopySkyData::BuildIndexs() {
    std::vector<std::int64_t> keys;
    for (const auto& [key, row] : GetAreaDataTables().GetRows()) {
        if (auto id = engine::AsInt(engine::GetOr(row, "id"))) keys.push_back(*id);
    }
    std::sort(keys.begin(), keys.end());
    normalIndexs.emplace();
    sociatyIndexs.emplace();
    for (std::int64_t key : keys) (key - keys.front() < kGuildOffset ? *normalIndexs : *sociatyIndexs).push_back(key);
}

const std::vector<std::int64_t>& CopySkyData::GetCurIndexs() {
    if (!normalIndexs || !sociatyIndexs) BuildIndexs();
    return selectedMsg.fbType == 2 ? *sociatyIndexs : *normalIndexs;
}

const engine::Value* CopySkyData::GetSelectedAreaData() const {
    if (!normalIndexs || !sociatyIndexs) return nullptr;
    if (selectedMsg.fbType != 1 && selectedMsg.fbType != 2) return nullptr;
    const std::vector<std::int64_t>& list = selectedMsg.fbType == 1 ? *normalIndexs : *sociatyIndexs;
    if (selectedMsg.index < 1 || selectedMsg.index > static_cast<int>(list.size())) return nullptr;
    return AreaRow(list[static_cast<std::size_t>(selectedMsg.index - 1)]);
}

// With no selected row, or a row without a req object, level and attack stay false and area stays
// empty. A missing reqLv or reqAtk counts as 0.
CopySkyData::ReqMet CopySkyData::IsMeetAreaReq() const {
    ReqMet met;
    const engine::Value* row = GetSelectedAreaData();
    const engine::Value* req = row != nullptr ? Req(*row) : nullptr;
    if (req == nullptr) return met;
    met.level = gDataMgr->GetUserinfo().level >= engine::GetInt(*req, "reqLv", 0);
    met.attack = gDataMgr->GetTeamListData().GetTeamATKAndDEFByType(engine::Value(1)).first >= engine::GetInt(*req, "reqAtk", 0);
    if (const engine::Value* area = AreaRow(engine::GetInt(*req, "reqArea", 0)))
        met.area = meetReqAreaID(engine::GetInt(*area, "id", 0));
    return met;
}

// Occupied cities are stored without the base, so city 7 matches area 62007.
bool CopySkyData::meetReqAreaID(std::int64_t areaId) const {
    return std::any_of(occupyCities.begin(), occupyCities.end(), [areaId](std::int64_t city) { return city + kCityBase == areaId; });
}

CopySkyData::Selection CopySkyData::SetExploreMsg(std::int64_t areaId) {
    // Called only to have both lists built, since they are dereferenced below.
    GetCurIndexs();
    auto find = [areaId](const std::vector<std::int64_t>& list) {
        auto it = std::find(list.begin(), list.end(), areaId);
        return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
    };
    // The place counts from 1, which leaves 0 to mean "not in this list".
    if (int i = find(*normalIndexs)) {
        selectedMsg = {1, i};
    } else if (int j = find(*sociatyIndexs)) {
        selectedMsg = {2, j};
    } else {
        engine::LogWarn("CopySkyData: area {} is in neither list; the selection stays", areaId);
    }
    exploreMsg = selectedMsg;
    return exploreMsg;
}

// Choice 2 gives 6 * 60 = 360; with no valid choice the result is 0.
std::int64_t CopySkyData::GetSelectedTimePMin() const {
    if (selectedTimeID < 1 || selectedTimeID > static_cast<int>(times.size())) return 0;
    return static_cast<std::int64_t>(times[static_cast<std::size_t>(selectedTimeID - 1)]) * 60;
}
