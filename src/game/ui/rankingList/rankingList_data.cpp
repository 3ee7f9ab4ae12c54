/*
 * Holds the rank lists fetched from the server and maps between three numberings: kinds, their
 * sub-lists and the server's types. The selection set by SetCurListType steers most queries: it
 * picks the sub-list names, the type to request, the cached list to return and the wording of a
 * value. Store files a reply by its own type and not by the selection, so an answer that comes
 * late still lands under the right kind. DropData returns everything to the starting state.
 */
#include "game/ui/rankingList/rankingList_data.h"

#include <array>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/ui/competition/competition_support.h"

namespace {

// One kind's fixed texts and server types. `netTypes[i]` serves sub-list i + 1; a kind with no
// types cannot be fetched and gets no button.
struct Kind {
    const char* button;
    std::vector<const char*> subs;
    std::vector<int> netTypes;
};

// Kinds 1 to 9; index 0 unused.
const std::array<Kind, 10>& Kinds() {
    // Indexed by LIST_TYPE, so the rows must stay in the order of the enum.
    static const std::array<Kind, 10> kKinds{{
        {"", {}, {}},
        {"等级", {"总经验"}, {6}},
        {"队伍", {"探索队伍", "进攻队伍", "防御队伍"}, {9, 10, 11}},
        {"副本通关", {"进度排名"}, {7}},
        {"竞技PVP", {"积分战", "爬塔"}, {3, 8}},
        {"卡牌", {"卡牌数量"}, {}},
        {"魔灵坟场", {"积分排名", "一击排名"}, {1}},
        {"魔神降临", {"积分排名", "一击排名"}, {2}},
        {"公会", {"公会等级"}, {}},
        {"公会战", {"公会战", "最高胜场"}, {}},
    }};
    return kKinds;
}

std::string T(std::string_view s) { return localizable::LanguageGet(s); }

}  // namespace

RankingListData& gRankingListData() { return ModuleRegistry::Get<RankingListData>(); }

const std::vector<int>& RankingListData::GetBtnTableIndex() {
    // Built at first use and kept until DropData clears it. With the table above the result is 1,
    // 2, 3, 4, 6, 7: Cards, Sociaty and SociatyPK have no server type.
    if (btnTableIndex.empty()) {
        for (int kind = Level; kind <= SociatyPK; ++kind)
            if (!Kinds()[static_cast<std::size_t>(kind)].netTypes.empty()) btnTableIndex.push_back(kind);
    }
    return btnTableIndex;
}

// Position of the kind's button, counted from 1. WeekBoss is kind 6 but the fifth button, since
// Cards is left out; Cards itself gives nothing.
std::optional<int> RankingListData::GetBtnIndexByListType(int kind) {
    const auto& kinds = GetBtnTableIndex();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == kind) return static_cast<int>(i) + 1;
    return std::nullopt;
}

void RankingListData::SetCurListType(int kind, int sub) {
    curListType = kind;
    childListIndex = sub;
}

// Returns the untranslated name, which the screen passes through the language lookup; a kind out
// of range gives an empty text.
std::string RankingListData::ButtonName(int kind) {
    return kind >= Level && kind <= SociatyPK ? Kinds()[static_cast<std::size_t>(kind)].button : "";
}

std::vector<std::string> RankingListData::GetChildBtnsNames() const {
    std::vector<std::string> names;
    if (curListType >= Level && curListType <= SociatyPK)
        for (const char* n : Kinds()[static_cast<std::size_t>(curListType)].subs) names.emplace_back(n);
    return names;
}

std::optional<int> RankingListData::GetNetTypeByCurListType() const {
    if (curListType < Level || curListType > SociatyPK) return std::nullopt;
    const auto& types = Kinds()[static_cast<std::size_t>(curListType)].netTypes;
    if (types.empty()) return std::nullopt;
    // The boss kinds answer both sub-lists with one type.
    const std::size_t at = static_cast<std::size_t>(childListIndex - 1);
    return at < types.size() ? types[at] : types.front();
}

// The way back from a reply's type to its place. A sub of 0 means the reply brings the lists of
// the whole kind; any other sub names the one list it brings.
std::optional<RankingListData::Target> RankingListData::GetCurListTypeByNetType(std::int64_t type) {
    switch (type) {
        case 6: return Target{Level, 0};
        case 9: return Target{Team, 0};
        case 7: return Target{Copy, 0};
        case 3: return Target{PVP, 0};
        case 1: return Target{WeekBoss, 0};
        case 2: return Target{WorldBoss, 0};
        case 10: return Target{Team, 2};
        case 11: return Target{Team, 3};
        case 8: return Target{PVP, 2};
        case 5: return Target{PVP, 3};
        default: return std::nullopt;
    }
}

bool RankingListData::Store(std::int64_t type, const engine::Value& data, const engine::Value& own) {
    const auto target = GetCurListTypeByNetType(type);
    if (!target) return false;
    // A reply for a single sub-list must have that list as its first element; one for a whole kind
    // may be empty.
    if (!data.is_array() || (target->sub != 0 && (data.empty() || !data[0].is_array()))) {
        engine::LogWarn("rankingList: the rank reply of type {} holds no list; nothing is kept", type);
        return false;
    }
    // Gives null when the index is out of range or the value is no array, so a missing own record
    // needs no separate check.
    auto at = [](const engine::Value& lists, std::size_t i) {
        return lists.is_array() && i < lists.size() ? lists[i] : engine::Value();
    };
    if (target->sub == 0) {
        std::map<int, engine::Value> lists, owns;
        // Element i becomes sub-list i + 1, and own records follow the same numbering. Both maps
        // are built aside and replace the kind's old content whole, so no earlier sub-list
        // lingers.
        for (std::size_t i = 0; data.is_array() && i < data.size(); ++i) {
            lists[static_cast<int>(i) + 1] = data[i];
            const engine::Value mine = at(own, i);
            if (!mine.is_null()) owns[static_cast<int>(i) + 1] = mine;
        }
        list_all[target->kind] = std::move(lists);
        myRank[target->kind] = std::move(owns);
    } else {
        list_all[target->kind][target->sub] = at(data, 0);
        const engine::Value mine = at(own, 0);
        if (!mine.is_null()) myRank[target->kind][target->sub] = mine;
        else myRank[target->kind].erase(target->sub);
    }
    return true;
}

std::optional<std::pair<engine::Value, engine::Value>> RankingListData::GetListByTypeAndIndex() const {
    auto kind = list_all.find(curListType);
    if (kind == list_all.end()) return std::nullopt;
    auto list = kind->second.find(childListIndex);
    // An entry that is no array counts as not cached, so callers can walk the rows without
    // checking.
    if (list == kind->second.end() || !list->second.is_array()) return std::nullopt;
    // Stays null if the player has no record in this list; the list is still returned.
    engine::Value own;
    if (auto mine = myRank.find(curListType); mine != myRank.end()) {
        if (auto rec = mine->second.find(childListIndex); rec != mine->second.end()) own = rec->second;
    }
    return std::make_pair(list->second, own);
}

// Depends on the current selection and not on the row, so it fits only rows of the selected list.
std::string RankingListData::ValueText(const engine::Value& rankValue) const {
    const std::string value = competition::TextOf(rankValue);
    switch (curListType) {
        case Level: return T("总经验：") + value;
        case Team: return T(childListIndex == 1 ? "攻防总和：" : childListIndex == 2 ? "攻击：" : "防御：") + value;
        case Copy: {
            // The value is an id here and the text is its name; without a number, a reader or a
            // match the text is empty.
            const auto name = gCopyMainly != nullptr && engine::AsInt(rankValue)
                                  ? gCopyMainly->GetFuBenNameById(engine::Value(*engine::AsInt(rankValue)))
                                  : std::nullopt;
            return name.value_or("");
        }
        case PVP: {
            if (childListIndex != 2) return T("当前积分：") + value;
            const std::int64_t floor = engine::AsInt(rankValue).value_or(0);
            // The stored number runs 101 ahead of the floor shown: 105 reads as 4. Zero is kept as
            // 0 and does not become negative.
            return std::to_string(floor == 0 ? 0 : floor - 101) + T("层");
        }
        case WeekBoss:
        case WorldBoss: return T(childListIndex == 2 ? "一击伤害：" : "当前积分：") + value;
        default: return value;
    }
}

// Clears the selection with the cache, so the next opening starts at the first kind and its first
// sub-list.
void RankingListData::DropData() {
    curListType = Level;
    childListIndex = 1;
    list_all.clear();
    myRank.clear();
    btnTableIndex.clear();
}
