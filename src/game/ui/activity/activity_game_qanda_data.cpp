/*
 * Runs the quiz's rules on plain state: InitData draws the questions, AnswerQuestion scores the
 * current one and moves on, and the getters turn the score into a reward tier and the play count
 * into a price. InitData has to come first, since without drawn questions AnswerQuestion and
 * GetCurQustion return nothing. Questions are kept as bank keys, and a row is looked up anew when
 * it is needed. A table that cannot be had becomes nullptr, which the lookups here answer with an
 * empty result.
 */
#include "game/ui/activity/activity_game_qanda_data.h"

#include <map>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/language_reader.h"

namespace {

using engine::Value;

const std::map<std::string, std::string>& GameDes() {
    static const std::map<std::string, std::string> kTexts{
        {"numOfTime_1", "当前可以挑战"},
        {"numOfTime_2", "次"},
        {"rewardDes", "文采值奖励"},
        {"resultDes_1", "恭喜您！您此次答题共答对"},
        {"resultDes_2", "题！共获得"},
        {"resultDes_3", "文采！这是您的文采奖励！"},
    };
    return kTexts;
}

// A missing reader gives nullptr without a log entry, while a ScriptError from GetTable is logged
// first; other exceptions pass through to the caller.
const table::Table* TableOf(const char* module) {
    if (gConfigReader == nullptr) return nullptr;
    try {
        return &gConfigReader->GetTable(module);
    } catch (const engine::ScriptError& e) {
        engine::LogError("[gGameQAndAData] the table {} is not available: {}", module, e.what());
        return nullptr;
    }
}

}  // namespace

ActivityGameQAndAData::ActivityGameQAndAData() : draws_(std::make_unique<little_game::EngineDraws>()) {}

void ActivityGameQAndAData::InitData(std::int64_t now) {
    DropData();
    std::vector<std::int64_t> keys;
    if (const table::Table* bank = GetBank()) {
        for (const auto& [key, row] : bank->GetRows()) keys.push_back(key);
    }
    if (keys.size() < static_cast<std::size_t>(qCount)) {
        engine::LogError("[gGameQAndAData] the question bank holds {} questions, fewer than {}", keys.size(), qCount);
    }
    // Seeding comes before the draw because DrawDistinct takes its numbers from draws_.
    draws_->Seed(little_game::ReversedTimeSeed(now));
    questions = little_game::DrawDistinct(std::move(keys), qCount, *draws_);
    curIndex = 1;
    wencai = 0;
    rightCount = 0;
    // Taken from the questions really drawn, not from qCount, so with a short bank the count still
    // reaches 0 on the last question.
    leftCount = static_cast<int>(questions->size());
}

void ActivityGameQAndAData::DropData() {
    questions.reset();
    curIndex = 0;
    wencai = 0;
    rightCount = 0;
    leftCount = 0;
    rewardFromNet.reset();
}

int ActivityGameQAndAData::PointsFor(int secondsLeft) {
    // the bands of TIME_CONFIG, from the top; a right answer at 0 left lies in none and earns 0
    if (secondsLeft > TIME_CONFIG[3]) return 100;
    // The bounds are strict: 12 seconds left is not above 12 and earns 80, while 13 earns 100.
    if (secondsLeft > TIME_CONFIG[2]) return 80;
    if (secondsLeft > TIME_CONFIG[1]) return 60;
    if (secondsLeft > TIME_CONFIG[0]) return 40;
    return 0;
}

std::optional<std::int64_t> ActivityGameQAndAData::AnswerQuestion(int choice) {
    if (!questions || leftCount <= 0) return std::nullopt;
    const Value* row = GetCurQustion();
    const std::optional<std::int64_t> right = row != nullptr ? engine::GetInt(*row, "CorrectAnswer") : std::nullopt;
    if (row == nullptr) engine::LogError("[gGameQAndAData] question {} has no row; the answer counts wrong", curIndex);
    if (right && choice != 0 && choice == *right) {
        // With no clock set the answer adds 0 points but still raises rightCount.
        wencai += PointsFor(leftTime.value_or(0));
        ++rightCount;
    }
    --leftCount;
    // The index stays on the last question once none is left, so it does not run past the drawn
    // list.
    if (leftCount > 0) ++curIndex;
    return right;
}

const Value* ActivityGameQAndAData::GetCurQustion() const {
    if (!questions || curIndex < 1 || curIndex > static_cast<int>(questions->size())) return nullptr;
    const table::Table* bank = GetBank();
    return bank != nullptr ? bank->Find((*questions)[static_cast<std::size_t>(curIndex - 1)]) : nullptr;
}

std::optional<std::int64_t> ActivityGameQAndAData::GetCurRewardID() const {
    const table::Table* tiers = GetRewards();
    if (tiers == nullptr) return std::nullopt;
    for (const auto& [key, row] : tiers->GetRows()) {
        const std::optional<std::int64_t> low = engine::GetInt(row, "wencai_Low");
        const std::optional<std::int64_t> high = engine::GetInt(row, "wencai_High");
        // Both ends of the band belong to it and the first matching row wins; a row lacking either
        // bound is passed over.
        if (low && high && wencai >= *low && wencai <= *high) return engine::GetInt(row, "ID").value_or(key);
    }
    return std::nullopt;
}

std::optional<std::int64_t> ActivityGameQAndAData::GetCurRewardIDForNet() const {
    const std::optional<std::int64_t> tier = GetCurRewardID();
    if (!tier) return std::nullopt;
    // The claim id counts down from the base: tier 3 is sent as 50005 - 3 = 50002.
    return kClaimBase - *tier;
}

std::int64_t ActivityGameQAndAData::GetCoinCount() const {
    return gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(kMysteryCoin) : 0;
}

ActivityGameQAndAData::Cost ActivityGameQAndAData::GetCostCountAndLeftTime() const {
    const std::int64_t played = gDataMgr != nullptr ? gDataMgr->GetUserinfo().AnswersCount : 0;
    // The first play is free; after that the price in coins equals the plays so far, so after 2
    // plays the next costs 2.
    if (played == 0) return {0, 1};
    return {played, 0};
}

bool ActivityGameQAndAData::IsCoinEnough() const { return GetCostCountAndLeftTime().cost <= GetCoinCount(); }

std::string ActivityGameQAndAData::GetGameDes(const std::string& key) {
    auto it = GameDes().find(key);
    return it != GameDes().end() ? LanguageReader::GetString(it->second) : std::string();
}

const table::Table* ActivityGameQAndAData::GetRewards() { return TableOf("answer_Reward"); }
const table::Table* ActivityGameQAndAData::GetBank() { return TableOf("gameQAndA_config"); }

ActivityGameQAndAData& gGameQAndAData() { return ModuleRegistry::Get<ActivityGameQAndAData>(); }
