/*
 * Holds the registry that loads the design tables and publishes the readers built on them. A
 * static list of entries drives everything: LoadAll walks it, fetches each entry's tables through
 * GetTable, then runs the entry's publish hook and keeps the returned handle. Init walks the same
 * list afterwards and runs the start hooks of members that did load. GetTable maps a module name
 * to the table name it publishes, so hooks and LoadAll can name modules only. The handles in
 * `published_` own the reader objects, and the destructor releases them last to first.
 */
#include "game/data/reader/config_reader.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/data/reader/copy_activity_reader.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/data/reader/train_reader.h"

ConfigReader* gConfigReader = nullptr;

namespace table {

namespace {

using F = ReaderForm;

// The members in load order. Hooks: `publish` for instance readers and readers with state of their
// own; `init` for the one member Init starts.
std::vector<ReaderEntry> MakeEntries() {
    // Fields follow ReaderEntry: member, module, object, form, tables, then the optional publish
    // and init hooks. The member name is the key for IsMemberLoaded, so it must be unique; a
    // second row with the same name would be skipped by LoadAll as already loaded. Form and hooks
    // are independent: LanguageReader is in functions form and still publishes. RewardConfigReader
    // lists no tables, so it has nothing that can fail and always counts as loaded.
    return {
        {"CardResReader", "data/reader/card_res_reader", "CardResReader", F::Functions, {"cardRes_config"}},
        {"ItemPropReader", "data/reader/item_prop_reader", "ItemPropReader", F::Functions, {"item_config"}},
        {"SkillReader", "data/reader/skill_reader", "SkillReader", F::Functions, {"skill_config"}},
        {"CardReader", "data/reader/card_reader", "CardReader", F::Functions, {"card_config"}},
        {"gCopyMainly", "data/reader/copy_mainly_reader", "gCopyMainly", F::Instance, {"fuben_main"}, &PublishCopyMainly,
         &InitCopyMainly},
        {"gCopyActivity", "data/reader/copy_activity_reader", "gCopyActivity", F::Instance, {"fuben_tansuo"},
         &PublishCopyActivity},
        {"gCopyRewardReader", "data/reader/copy_reward_reader", "gCopyRewardReader", F::Instance, {"fuben_reward"},
         &PublishCopyReward},
        {"ShopConfigRead", "data/reader/shop_config_reader", "ShopReader", F::Functions, {"shop_config"}},
        {"PlayerInfoReader", "data/reader/player_info_reader", "PlayerInfoReader", F::Functions, {"playerInfo_config"}},
        {"gCardUpgradeReader", "data/reader/train_reader", "gCardUpgradeReader", F::Instance, {"train_card_upgrade"},
         &PublishCardUpgradeReader},
        {"gCardImproveReader", "data/reader/train_reader", "gCardImproveReader", F::Instance, {"train_card_improve"},
         &PublishCardImproveReader},
        {"gSkillInheritReader", "data/reader/train_reader", "gSkillInheritReader", F::Instance, {"train_skill_inherit"},
         &PublishSkillInheritReader},
        {"gSkillImproveReader", "data/reader/train_reader", "gSkillImproveReader", F::Instance, {"train_skill_improve"},
         &PublishSkillImproveReader},
        {"gCardpackge", "data/reader/cardpackge_reader", "CardPackge", F::Functions, {"summon_config"}},
        {"MonsterReader", "data/reader/monster_reader", "MonsterReader", F::Functions, {"monster_config"}},
        {"MonsterResReader", "data/reader/monsterRes_reader", "", F::Module, {"monsterRes_config"}},
        {"gErrCodeReader", "data/reader/error_code_reader", "gErrCodeReader", F::Instance, {"error_code"},
         &PublishErrCodeReader},
        {"loginReward", "data/reader/login_reward_reader", "LoginReward", F::Functions, {"loginReward_config"}},
        {"BeginnerGuideReader", "data/reader/beginner_guide_reader", "BeginnerGuideReader", F::Functions,
         {"beginner_guide_config"}},
        {"AchievementReader", "data/reader/achievement_reader", "AchievementReader", F::Functions, {"achievement_config"}},
        {"StoryReader", "data/reader/story_reader", "", F::Module, {"story_talk_config", "story_config"}},
        {"TrainTowerReader", "data/reader/tower_reader", "", F::Module, {"climb_tower"}},
        {"ModelConfigReader", "data/reader/model_reader", "", F::Module, {"model_config"}},
        {"gPvpBossReward", "data/reader/pvp_boss_reward_reader", "gPvpBossRewardReader", F::Instance, {"pvpBoss_reward"},
         &PublishPvpBossReward},
        {"LuckyPlateReader", "data/reader/lucky_plate_reader", "LuckyPlateReader", F::Functions,
         {"zhuanpan_config", "VIPzhuanPan_config"}},
        {"ActiveDailyConfig", "data/reader/active_reader", "ActiveDailyConfig", F::Functions,
         {"activity_config", "activity_reward"}},
        {"SquireLineConfig", "data/reader/squire_lines_reader", "SquireLineConfig", F::Functions,
         {"squireLines_config", "squire_lines"}},
        {"ShieldFontReader", "data/reader/shield_font_reader", "ShieldFontReader", F::Functions,
         {"shieldFont", "sensitiveWord"}},
        {"RewardConfigReader", "data/reader/reward_reader", "RewardConfigReader", F::Functions, {}},
        {"TaskConfigReader", "data/reader/task_reader", "", F::Module, {"mission_config"}},
        {"ActiveLinkReader", "data/reader/active_link_reader", "ActiveLinkReader", F::Functions, {"huodong_link"}},
        {"CardStrategyReader", "data/reader/card_strategy_reader", "", F::Module, {"card_strategy"}},
        {"VIPReader", "data/reader/VIP_reader", "VIPReader", F::Functions, {"VIP_config"}},
        {"EquipReader", "data/reader/equip_reader", "EquipReader", F::Functions,
         {"equipment_config", "equipmentExp_config", "equip_advance_config"}},
        {"AnalyticsReader", "data/reader/analytics_reader", "AnalyticsReader", F::Functions, {"game_event"}},
        {"LanguageReader", "data/reader/language_reader", "LanguageReader", F::Functions, {"language_config"},
         &PublishLanguageReader},
        {"UnionSignReader", "data/reader/union_sign_reader", "UnionSignReader", F::Functions, {"guild_Login_Reward"}},
        {"UnionSkillReader", "data/reader/union_skill_reader", "UnionSkillReader", F::Functions, {"guild_skill"}},
        {"HelpTextReader", "data/reader/helptext_reader", "HelpText_config", F::Functions, {"help_text"}},
    };
}

// Maps one module name to the table name it really publishes. The views point at string literals,
// so they stay valid for the whole run.
struct PublishedException {
    std::string_view module;
    std::string_view published;
};

// Names are compared exactly, and several pairs differ only in letter case: `huodong_ljcz_r`
// publishes `huodong_ljcz_R`. Without its row here such a module would load, but GetTable would
// look for the wrong table name and throw.
constexpr PublishedException kPublishedExceptions[] = {
    {"help_text", "helpText_config"},
    {"zhuanpan_config", "zhuanPan_config"},
    {"UnionWarsIntroduction", "unionWarsIntroduction_config"},
    {"huodong_cardCollect", "huodong_cardcol"},
    {"huodong_dailyConsume", "huodong_daily_consume"},
    {"huodong_dailyTarget", "huodong_dailytarget"},
    {"huodong_ljcz_r", "huodong_ljcz_R"},
    {"huodong_mrcz_r", "huodong_mrcz_R"},
    {"huodong_sevendaysLogin", "huodong_sevendays_login"},
};

}  // namespace

// Built on the first call and never changed afterwards, so references to the list and pointers
// from FindReaderEntry stay valid until the program ends.
const std::vector<ReaderEntry>& ReaderEntries() {
    static const std::vector<ReaderEntry> entries = MakeEntries();
    return entries;
}

// Scans the list for an exact, case-sensitive match on the member name, not on the module or
// object name; an unknown name gives nullptr.
const ReaderEntry* FindReaderEntry(std::string_view member) {
    const auto& entries = ReaderEntries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const ReaderEntry& e) { return e.member == member; });
    return it == entries.end() ? nullptr : &*it;
}

// For a name outside the exceptions the result is the argument's own view, so it lives only as
// long as the caller's string.
std::string_view PublishedName(std::string_view module) {
    for (const auto& e : kPublishedExceptions)
        if (e.module == module) return e.published;
    return module;
}

}  // namespace table

ConfigReader::ConfigReader() : ConfigReader(table::TableSource{}) {}

// The publish hooks already run inside this constructor, before the creator can point
// gConfigReader at the object. That is why they receive the registry as an argument; a hook that
// went through the global would find nullptr on the first load.
ConfigReader::ConfigReader(table::TableSource source) : modules_(std::move(source)) { LoadAll(); }

// Pops from the back because a vector does not promise the order in which it destroys its
// elements. This runs before `modules_` is destroyed, so the readers go while the tables they
// point into still exist.
ConfigReader::~ConfigReader() {
    while (!published_.empty()) published_.pop_back();
}

// Takes each member through three steps: load all its tables, publish, record it as loaded. The
// report covers this call only, so a retry lists just the members it newly loaded and the problems
// that remain.
table::LoadReport ConfigReader::LoadAll() {
    table::LoadReport report;
    for (const table::ReaderEntry& entry : table::ReaderEntries()) {
        // Keeps a repeated call from publishing a member twice, which would swap the global to a
        // new object while the old one stayed alive in `published_`.
        if (IsMemberLoaded(entry.member)) continue;
        bool complete = true;
        // The loop goes on after a failure so that one pass reports every bad module: if both
        // tables of StoryReader are missing, the report gets two problems, not one.
        for (std::string_view module : entry.tables) {
            try {
                GetTable(module);
            } catch (const std::exception& e) {
                complete = false;
                engine::LogError("reader {}: {}", entry.member, e.what());
                report.problems.push_back({std::string(entry.member), std::string(module), e.what()});
            }
        }
        // A member with any failed table is neither published nor recorded, so users never meet a
        // reader with half its tables, and the next LoadAll tries it again.
        if (!complete) continue;
        // The handle must be kept: dropping it would unpublish and delete the reader at once. The
        // hook runs after the table loop because it fetches its table through GetTable again.
        if (entry.publish) published_.push_back(entry.publish(*this));
        loadedMembers_.emplace_back(entry.member);
        report.loadedMembers.emplace_back(entry.member);
    }
    report_ = report;
    return report;
}

// Hooks of members that failed to load are skipped. If a later LoadAll brings such a member in,
// its hook has not run yet and Init must be called again, which also reruns the hooks of the other
// loaded members.
void ConfigReader::Init() {
    for (const table::ReaderEntry& entry : table::ReaderEntries())
        if (entry.init && IsMemberLoaded(entry.member)) entry.init();
}

bool ConfigReader::IsMemberLoaded(std::string_view member) const {
    return std::find(loadedMembers_.begin(), loadedMembers_.end(), member) != loadedMembers_.end();
}

// With `published` empty, GetTable("help_text") looks for `helpText_config`; a name passed
// explicitly is used as it stands, without the exception list. Failure is always an exception, so
// the returned reference needs no check. Instance readers keep its address instead of copying the
// table.
const table::Table& ConfigReader::GetTable(std::string_view module, std::string_view published) {
    const table::TableModule& m = modules_.Require(module);
    std::string_view name = published.empty() ? table::PublishedName(module) : published;
    const table::Table* t = m.FindTable(name);
    if (!t) throw table::TableError(fmt::format("design table module '{}' publishes no table '{}'", module, name));
    return *t;
}

// Gives nullptr only for a value the module does not have; the module itself is required just as
// in GetTable. The name is used as given, without the exception list.
const engine::Value* ConfigReader::GetValue(std::string_view module, std::string_view name) {
    return modules_.Require(module).FindValue(name);
}

namespace table {

// Leaves the list of loaded members alone: after a release IsMemberLoaded still says true and
// LoadAll still skips the member, so the module is read again only when something next asks for
// it.
bool ReleaseDesignTable(std::string_view module) {
    if (gConfigReader == nullptr) {
        // before the registry exists nothing of it is loaded; the refusal still holds
        if (!IsDroppableModule(module)) engine::LogError("design table module '{}' cannot be released", module);
        return false;
    }
    return gConfigReader->Modules().Drop(module);
}

}  // namespace table
