/*
 * Decides which of the player's cards can be picked, taking lists of user card ids and returning
 * the survivors in their old order. tFilterList pairs a screen with a rule for the card acted on
 * and, for four training screens, a second rule for the cards offered to it; ApplyCardFilter then
 * narrows a list by rarity or kind. Rules that look at a card's values go through Keep, which
 * joins its store record with its design row. The new-user guide and the limited state adjust some
 * results afterwards, by cutting the list to one starter card or taking starters out.
 */
#include "game/ui/team/cardlist/cardlist_filter.h"

#include "game/ui/team/cardlist/cardlist_utils.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/data/reader/skill_reader.h"
#include "game/ui/team/team_const_def.h"
#include "game/ui/ui_manager.h"

namespace cardlist_filter {
namespace {

using namespace cardlist_const_def;

constexpr std::int64_t kSkillMaxLevel = 10;

// A copy of the store record beside a pointer to the design row. Without a row each key reads 0,
// so such a card has kind 0 and rarity 0 and matches no kind list or rarity filter used here.
struct CardView {
    CardInfoListResp card;
    const engine::Value* row = nullptr;
    std::int64_t Row(const char* key) const { return row ? engine::GetInt(*row, key, 0) : 0; }
};

std::optional<CardView> View(std::int64_t userCardId) {
    if (gDataMgr == nullptr) return std::nullopt;
    auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
    if (!card) return std::nullopt;
    return CardView{*card, CardReader::Get(engine::Value(card->cardId))};
}

IdList Keep(const IdList& list, const std::function<bool(const CardView&)>& rule) {
    IdList out;
    out.reserve(list.size());
    for (std::int64_t id : list) {
        auto v = View(id);
        // An id the store lacks is dropped whatever the rule says, so even a rule that accepts
        // everything cleans out stale ids.
        if (v && rule(*v)) out.push_back(id);
    }
    return out;
}

std::int64_t StarterA() { return gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_SUNSHANGXIANG); }
std::int64_t StarterB() { return gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_QISHI); }
// Running and Limited both read false without a UI manager.
bool Running() { return gUIMgr != nullptr && gUIMgr->IsNewUserGuideIng(); }
bool Limited() { return gUIMgr != nullptr && gUIMgr->IsLimtToCard(); }

bool AtCap(const CardView& v) {
    auto cap = team_const_def::MaxLevel(v.card.quality);
    // A quality without a known maximum level counts as not at the cap, which keeps the card in
    // the upgrade list and out of the improve list.
    return cap && v.card.level == *cap;
}

bool AllSkillsMax(const CardView& v) {
    for (std::int64_t skill : {v.card.skillIds.skill1, v.card.skillIds.skill2, v.card.skillIds.skill3}) {
        const engine::Value row = SkillReader::Get(engine::Value(skill));
        // One skill at any other level settles the answer. A skill without a level in its row
        // reads 0 and so also counts as unfinished.
        if (engine::GetInt(row, "level", 0) != kSkillMaxLevel) return false;
    }
    return true;
}

// Same hero: the design ids' decimal texts without their last character are equal.
bool SameHero(std::int64_t a, std::int64_t b) {
    // Design ids 10231 and 10234 both shorten to 1023 and match; 10231 and 10241 do not.
    std::string ta = std::to_string(a), tb = std::to_string(b);
    ta.pop_back();
    tb.pop_back();
    return ta == tb;
}

// Running: locate A; otherwise limited: exclude A.
IdList GuideStarterA(const IdList& list) {
    // The running guide is tested first and wins over the limited state. It leaves a single card,
    // or an empty list if the starter did not pass the earlier rules.
    if (Running()) return locateCardById(list, StarterA());
    if (Limited()) return filterCardById(list, StarterA());
    return list;
}
IdList LimitedExclude(const IdList& list, std::int64_t id) { return Limited() ? filterCardById(list, id) : list; }

// Kind step, then team and main exclusion together with the filter's rule.
IdList Offerings(const IdList& list, const std::vector<TeamSlot>& team, std::int64_t mainId,
                 std::initializer_list<std::int64_t> kinds, const std::function<bool(const CardView&)>& rule) {
    std::set<std::int64_t> inTeam;
    for (const TeamSlot& slot : team) inTeam.insert(slot.nUserCardId);
    // Compares user card ids, not design ids, so another copy of the main card can still be
    // offered.
    return Keep(fliterCardType(list, kinds), [&](const CardView& v) {
        return inTeam.count(v.card.userCardId) == 0 && v.card.userCardId != mainId && rule(v);
    });
}

IdList CardUpgradeS(const IdList& list) {
    // The result needs a name because filterByLimitLevel edits the list it is given. The cap test
    // is the reverse of the one in CardImproveS, so a card leaves this list on reaching its cap.
    IdList out = Keep(fliterCardType(list, {1, 5}), [](const CardView& v) { return !AtCap(v); });
    return GuideStarterA(filterByLimitLevel(out));
}
IdList CardImproveS(const IdList& list) {
    return GuideStarterA(Keep(fliterCardType(list, {1, 5}), [](const CardView& v) { return v.card.quality <= 5 && AtCap(v); }));
}
IdList SkillImproveS(const IdList& list) {
    return Keep(fliterCardType(list, {1, 5}), [](const CardView& v) { return v.card.quality >= 2 && !AllSkillsMax(v); });
}
IdList SkillInheritS(const IdList& list) {
    IdList out = Keep(fliterCardType(list, {1, 5}), [](const CardView& v) { return v.card.quality >= 2; });
    // Only the running guide narrows this list; unlike in GuideStarterA, the limited state changes
    // nothing here.
    return Running() ? locateCardById(out, StarterA()) : out;
}
IdList CardWakeS(const IdList& list) {
    // Only a design the awakening table knows has a stage to awaken to.
    const table::Table& wake = table::ReaderTable("disillusion_item_config");
    IdList out = Keep(fliterCardType(list, {1, 5}), [&wake](const CardView& v) {
        const std::int64_t stage = v.Row("wakeStage");
        // Stages 1 and 2 pass; 0, which a missing row also gives, and 3 or more do not.
        return stage > 0 && stage < 3 && table::LookupConverted(wake, engine::Value(v.card.cardId)) != nullptr;
    });
    return filterByLimitLevel(out);
}
IdList CardSaleS(const IdList& list) {
    std::set<std::int64_t> inTeam;
    // Reads the team slots itself, since the rule for the card acted on receives no team list.
    // Cards of every kind stay in, and Keep is not used, so ids are not checked against the store.
    for (const TeamSlot& slot : cardlist_utils::fliterTeamCard()) inTeam.insert(slot.nUserCardId);
    IdList out;
    for (std::int64_t id : list) {
        if (inTeam.count(id) == 0) out.push_back(id);
    }
    if (!Limited()) return out;
    return filterCardById(filterCardById(out, StarterA()), StarterB());
}

IdList CardUpgradeO(const IdList& list, const std::vector<TeamSlot>& team, std::int64_t mainId) {
    return LimitedExclude(Offerings(list, team, mainId, {1, 2, 5}, [](const CardView&) { return true; }), StarterA());
}
IdList SkillImproveO(const IdList& list, const std::vector<TeamSlot>& team, std::int64_t mainId) {
    return LimitedExclude(Offerings(list, team, mainId, {1, 5}, [](const CardView&) { return true; }), StarterA());
}
IdList CardImproveO(const IdList& list, const std::vector<TeamSlot>& team, std::int64_t mainId) {
    auto mainCard = View(mainId);
    // With no main card found the id is -1 and no hero can match, which leaves only cards of kind
    // 3.
    const std::int64_t mainCardId = mainCard ? mainCard->card.cardId : -1;
    return LimitedExclude(Offerings(list, team, mainId, {1, 3, 5}, [mainCardId](const CardView& v) {
        // Kind 3 is accepted for any main card; kinds 1 and 5 must be the same hero.
        return v.Row("cardType") == 3 || (mainCardId >= 0 && SameHero(v.card.cardId, mainCardId));
    }), StarterA());
}
IdList SkillInheritO(const IdList& list, const std::vector<TeamSlot>& team, std::int64_t mainId) {
    IdList out = Offerings(list, team, mainId, {1, 4, 5}, [](const CardView& v) { return v.card.quality >= 2; });
    // Matches SkillInheritS: while the guide runs, starter A is the only subject and starter B the
    // only offering.
    if (Running()) return locateCardById(out, StarterB());
    return LimitedExclude(out, StarterB());
}

}  // namespace

IdList fliterCardType(const IdList& list, std::initializer_list<std::int64_t> kinds) {
    return Keep(list, [&](const CardView& v) {
        return std::find(kinds.begin(), kinds.end(), v.Row("cardType")) != kinds.end();
    });
}

IdList& filterByLimitLevel(IdList& list) {
    // From this level on nothing is held back. Below it, the cards at position 5 of the attack and
    // defence teams are removed, but only if both positions are filled. The caller's own list is
    // edited and returned by reference.
    if (gDataMgr == nullptr || gDataMgr->GetUserinfo().level >= team_const_def::OPEN_ARENA_LEVEL()) return list;
    const TeamListData& teams = gDataMgr->GetTeamListData();
    auto attackGeneral = teams.GetUserCardId(team_const_def::ATTACK_TEAM, 5);
    auto defenceGeneral = teams.GetUserCardId(team_const_def::DEFENCE_TEAM, 5);
    if (!attackGeneral || !defenceGeneral) return list;
    std::erase_if(list, [&](std::int64_t id) { return id == *attackGeneral || id == *defenceGeneral; });
    return list;
}

IdList locateCardById(const IdList& list, std::int64_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) return {};
    return {id};
}

IdList filterCardById(const IdList& list, std::int64_t id) {
    IdList out = list;
    auto it = std::find(out.begin(), out.end(), id);
    // Removes the first match only; an id that is not listed leaves the copy unchanged.
    if (it != out.end()) out.erase(it);
    return out;
}

IdList teamSetFliter() {
    // Starts from the whole card store, so the team screen's entry in tFilterList ignores the list
    // passed to it.
    IdList all = gDataMgr != nullptr ? gDataMgr->GetCardListData().GetCardListArray() : IdList();
    IdList out = fliterCardType(all, {1, 5});
    return filterByLimitLevel(out);
}

const std::map<int, ModuleFilter>& tFilterList() {
    // Built on the first call. Wake, sale and team set have an empty second rule, so test it
    // before calling.
    static const std::map<int, ModuleFilter> kFilters{
        {UIDef::UI_ID_TRAIN_CARD_UPGRADE, {CardUpgradeS, CardUpgradeO}},
        {UIDef::UI_ID_TRAIN_CARD_IMPROVE, {CardImproveS, CardImproveO}},
        {UIDef::UI_ID_TRAIN_SKILL_INHERIT, {SkillInheritS, SkillInheritO}},
        {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, {SkillImproveS, SkillImproveO}},
        {UIDef::UI_ID_TRAIN_CARD_WAKE, {CardWakeS, {}}},
        {UIDef::UI_ID_TRAIN_CARD_SALE, {CardSaleS, {}}},
        {UIDef::UI_ID_TEAM_SET, {[](const IdList&) { return teamSetFliter(); }, {}}},
    };
    return kFilters;
}

// True for exactly the keys that ApplyCardFilter passes to its default branch, such as 1 or 7,
// where the list comes back untouched.
bool IsAllCardFilter(int key) { return key < F_GOLD_CARD || key > F_IRON_SILVER_CARD; }

IdList ApplyCardFilter(int key, const IdList& list) {
    switch (key) {
        case F_GOLD_CARD: return Keep(list, [](const CardView& v) { return v.Row("rarity") == 3; });
        case F_SILVER_CARD: return Keep(list, [](const CardView& v) { return v.Row("rarity") == 2; });
        case F_IRON_CARD: return Keep(list, [](const CardView& v) { return v.Row("rarity") == 1; });
        case F_OTHER_CARD:
            return Keep(list, [](const CardView& v) {
                const std::int64_t kind = v.Row("cardType");
                return kind >= 2 && kind <= 4;
            });
        case F_IRON_SILVER_CARD:
            // The only filter here that also looks at the lock: a locked card of rarity 1 or 2
            // passes its own rarity filter but not this one.
            return Keep(list, [](const CardView& v) {
                const std::int64_t rarity = v.Row("rarity");
                return !v.card.bLock && (rarity == 1 || rarity == 2);
            });
        default: return list;
    }
}

}  // namespace cardlist_filter
