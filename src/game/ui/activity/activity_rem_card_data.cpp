/*
 * Deals a memory game and judges its taps: a new game picks card ids, doubles them and shuffles
 * the result, and a tap is compared with the one card still waiting for a partner. A set `cards`
 * means a game is dealt and `lastIndex` holds the waiting place, so taps count for nothing until
 * ResetData has run. The price of a play is worked out from the player's data on each call and is
 * not stored here.
 */
#include "game/ui/activity/activity_rem_card_data.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/language_reader.h"

namespace {

using engine::Value;

constexpr const char* kModule = "remCard_config";

// Null stands for a missing reader, a missing name and a script error alike; the last two are also
// logged.
const Value* ModuleValue(const char* name) {
    if (gConfigReader == nullptr) return nullptr;
    try {
        const Value* v = gConfigReader->GetValue(kModule, name);
        if (v == nullptr) engine::LogError("[gRemCardData] {} holds no {}", kModule, name);
        return v;
    } catch (const engine::ScriptError& e) {
        engine::LogError("[gRemCardData] {} is not available: {}", kModule, e.what());
        return nullptr;
    }
}

}  // namespace

ActivityRemCardData::ActivityRemCardData() : draws_(std::make_unique<little_game::EngineDraws>()) {}

std::vector<std::int64_t> ActivityRemCardData::CardsWillAppear() {
    std::vector<std::int64_t> ids;
    const Value* list = ModuleValue("cardsWillAppear");
    if (list == nullptr || !list->is_array()) return ids;
    for (const Value& v : *list) {
        // An entry that does not read as an integer is skipped, so the pool can be smaller than
        // the configured list.
        if (auto id = engine::AsInt(v)) ids.push_back(*id);
    }
    return ids;
}

Value ActivityRemCardData::GetAllReward() {
    const Value* list = ModuleValue("remCardRewards");
    return list != nullptr && list->is_array() ? *list : Value::array();
}

void ActivityRemCardData::ResetData(std::int64_t now) {
    DropData();
    const Times times = GetTimes();
    curTime = {times.secToReady, times.secToPlay};
    draws_->Seed(little_game::ReversedTimeSeed(now));
    std::vector<std::int64_t> ten = little_game::DrawDistinct(CardsWillAppear(), kPairs, *draws_);
    // A short pool is logged but still dealt: 7 ids give 7 pairs, so 14 cards instead of 20.
    if (ten.size() < static_cast<std::size_t>(kPairs)) {
        engine::LogError("[gRemCardData] only {} card ids to deal from, {} wanted", ten.size(), kPairs);
    }
    std::vector<std::int64_t> twenty = ten;
    twenty.insert(twenty.end(), ten.begin(), ten.end());
    draws_->Seed(static_cast<std::uint64_t>(now));
    // Drawing twenty out of twenty leaves no card out, so this second draw only settles which
    // place each card gets.
    const std::vector<std::int64_t> grid = little_game::DrawDistinct(std::move(twenty), kPlaces, *draws_);
    std::vector<Card> dealt;
    dealt.reserve(grid.size());
    for (std::int64_t id : grid) dealt.push_back({id, false});
    cards = std::move(dealt);
}

const std::optional<std::vector<ActivityRemCardData::Card>>& ActivityRemCardData::GetCardsWithReset(bool isReset,
                                                                                                   std::int64_t now) {
    if (isReset) ResetData(now);
    return cards;
}

// Say 3 is tapped first: it becomes the waiting card and nothing is returned. If 7 then holds the
// same id, both are marked matched and no card waits. If it differs, 7 becomes the waiting card
// and 3 is returned to be turned down.
std::optional<int> ActivityRemCardData::SelectedIndex(int place) {
    if (!cards || place < 1 || place > static_cast<int>(cards->size())) return std::nullopt;
    auto& all = *cards;
    if (!lastIndex) {
        lastIndex = place;
        return std::nullopt;
    }
    const int open = *lastIndex;
    // Without this test a card tapped twice would match itself.
    if (open == place) return std::nullopt;
    if (all[static_cast<std::size_t>(open - 1)].id == all[static_cast<std::size_t>(place - 1)].id) {
        all[static_cast<std::size_t>(open - 1)].matched = true;
        all[static_cast<std::size_t>(place - 1)].matched = true;
        lastIndex.reset();
        return std::nullopt;
    }
    // the second card of a failed pair stays up and starts the next pair
    lastIndex = place;
    return open;
}

bool ActivityRemCardData::IsWin() const {
    // An empty deal has no unmatched card, so the loop alone would call it won.
    if (!cards || cards->empty()) return false;
    for (const Card& c : *cards) {
        if (!c.matched) return false;
    }
    return true;
}

void ActivityRemCardData::DropData() {
    cards.reset();
    lastIndex.reset();
    curTime = {};
    rewardFromNet.reset();
}

std::int64_t ActivityRemCardData::GetCoinCount() const {
    return gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(kMysteryCoin) : 0;
}

ActivityRemCardData::Cost ActivityRemCardData::GetCostCountAndLeftTime() const {
    const std::int64_t played = gDataMgr != nullptr ? gDataMgr->GetUserinfo().MemoryCardCount : 0;
    // With no play counted the next one is free. Otherwise the price equals the count: after 2
    // plays the next costs 2 coins.
    if (played == 0) return {0, 1};
    return {played, 0};
}

// A free play costs 0 and so passes even with no coins.
bool ActivityRemCardData::IsCoinEnough() const { return GetCostCountAndLeftTime().cost <= GetCoinCount(); }

std::string ActivityRemCardData::GetlabelDes(const std::string& key) {
    static const std::map<std::string, std::string> kTexts{
        {"ready", "开始倒计时:"},
        {"leftTime", "剩余时间:"},
        {"leftNOfTime_1", "当前可以挑战"},
        {"leftNOfTime_2", "次"},
    };
    auto it = kTexts.find(key);
    // The Chinese text is itself the key for the language table; an unknown `key` gives an empty
    // string.
    return it != kTexts.end() ? LanguageReader::GetString(it->second) : std::string();
}

ActivityRemCardData& gRemCardData() { return ModuleRegistry::Get<ActivityRemCardData>(); }
