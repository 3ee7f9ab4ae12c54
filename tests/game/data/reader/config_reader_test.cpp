/*
 * Tests the ground the readers stand on: the registry of members and their tables, the names
 * tables publish, loading when files are missing or broken, and the shared rules for keys, lookups
 * and failed lookups. Building a ConfigReader loads at once, and most loading tests supply only
 * one or two modules, so failures of the other members are expected there. A member whose table
 * fails is reported and left unloaded while the rest go on, and LoadAll can be called again to
 * pick it up. The ReaderConventions tests need no registry and work on one small parsed table.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/data/reader/reader_fixture.h"

namespace table {
namespace {

using testing::OneTableModule;
using testing::TempRoot;

TEST(ReaderRegistry, HoldsThirtyNineMembersInLoadOrderOverFortyFiveTables) {
    // The order is part of the check, so a new member has to be added here at its place in the
    // load order.
    const std::vector<std::string> expected = {
        "CardResReader", "ItemPropReader", "SkillReader", "CardReader", "gCopyMainly", "gCopyActivity",
        "gCopyRewardReader", "ShopConfigRead", "PlayerInfoReader", "gCardUpgradeReader", "gCardImproveReader",
        "gSkillInheritReader", "gSkillImproveReader", "gCardpackge", "MonsterReader", "MonsterResReader",
        "gErrCodeReader", "loginReward", "BeginnerGuideReader", "AchievementReader", "StoryReader",
        "TrainTowerReader", "ModelConfigReader", "gPvpBossReward", "LuckyPlateReader", "ActiveDailyConfig",
        "SquireLineConfig", "ShieldFontReader", "RewardConfigReader", "TaskConfigReader", "ActiveLinkReader",
        "CardStrategyReader", "VIPReader", "EquipReader", "AnalyticsReader", "LanguageReader", "UnionSignReader",
        "UnionSkillReader", "HelpTextReader"};
    std::vector<std::string> members;
    std::size_t tables = 0;
    for (const auto& e : ReaderEntries()) {
        members.emplace_back(e.member);
        // The sum adds up each member's own list, so a table listed by two members would count
        // twice. A member may also list none, as RewardConfigReader does.
        tables += e.tables.size();
    }
    EXPECT_EQ(members, expected);
    EXPECT_EQ(tables, 45u);
}

TEST(ReaderRegistry, FormsFollowTheMembers) {
    struct Case {
        const char* member;
        ReaderForm form;
        const char* object;
    };
    // The object name need not match the member name: ShopConfigRead goes with ShopReader. Entries
    // of the Module form shown here have an empty object name.
    const Case cases[] = {
        {"CardReader", ReaderForm::Functions, "CardReader"},
        {"ShopConfigRead", ReaderForm::Functions, "ShopReader"},
        {"gCardpackge", ReaderForm::Functions, "CardPackge"},
        {"HelpTextReader", ReaderForm::Functions, "HelpText_config"},
        {"gErrCodeReader", ReaderForm::Instance, "gErrCodeReader"},
        {"gPvpBossReward", ReaderForm::Instance, "gPvpBossRewardReader"},
        {"MonsterResReader", ReaderForm::Module, ""},
        {"StoryReader", ReaderForm::Module, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const ReaderEntry* e = FindReaderEntry(c.member);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->form, c.form);
        EXPECT_EQ(e->object, c.object);
    }
    // An unknown member gives null and no exception, so callers must test the result.
    EXPECT_EQ(FindReaderEntry("NoSuchReader"), nullptr);
    EXPECT_TRUE(FindReaderEntry("RewardConfigReader")->tables.empty());
}

TEST(ReaderRegistry, PublishedNamesKeepTheExceptions) {
    // Names are compared with case, and some pairs differ in nothing else: huodong_ljcz_r
    // publishes huodong_ljcz_R. The first pair shows a name that stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"card_config", "card_config"},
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
    for (const auto& [module, published] : cases) EXPECT_EQ(PublishedName(module), published) << module;
}

TEST(ReaderRegistry, MissingTableReportsMemberAndFileWhileOthersLoad) {
    TempRoot root;
    root.WriteModule("cardRes_config", OneTableModule("cardRes_config", R"("cardId")", R"(["cardId"])",
                                                      R"([{"cardId": 10011}])"));
    // The text breaks off inside an object, so this file exists but cannot be parsed, while
    // skill_config has no file at all. The two failures must give different messages.
    root.WriteModule("item_config", "{\"tables\": {");
    engine::LogCapture log;
    ConfigReader reader(TableSource{{root.Path()}});
    const LoadReport& report = reader.Report();
    EXPECT_FALSE(report.Ok());
    EXPECT_TRUE(reader.IsMemberLoaded("CardResReader"));
    EXPECT_FALSE(reader.IsMemberLoaded("ItemPropReader"));
    EXPECT_TRUE(reader.IsMemberLoaded("RewardConfigReader")) << "a member without tables loads";
    // Other members fail too in this nearly empty root, hence a lower bound. It also guards the
    // two indexes below, which follow load order: CardResReader loads, then ItemPropReader and
    // SkillReader fail.
    ASSERT_GE(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].member, "ItemPropReader");
    EXPECT_NE(report.problems[0].message.find("malformed JSON"), std::string::npos);
    EXPECT_EQ(report.problems[1].member, "SkillReader");
    EXPECT_NE(report.problems[1].message.find("data/csv_config/skill_config.json"), std::string::npos);
    EXPECT_TRUE(log.Contains("reader SkillReader: design table module 'skill_config' is not shipped"));
}

TEST(ReaderRegistry, TableThatPublishesAnotherNameIsAnError) {
    TempRoot root;
    // The JSON is valid and the module name is right, but the table inside is called help_text
    // where the registry expects helpText_config. Parsing alone is therefore not enough for a
    // member to load.
    root.WriteModule("help_text", OneTableModule("help_text", R"("id")", R"(["id"])", "[]"));
    engine::LogCapture log;
    ConfigReader reader(TableSource{{root.Path()}});
    EXPECT_FALSE(reader.Report().Ok());
    EXPECT_FALSE(reader.IsMemberLoaded("HelpTextReader"));
    EXPECT_TRUE(log.Contains("publishes no table 'helpText_config'"));
}

TEST(ReaderRegistry, ReadingWithoutRegistryRaises) {
    // The old pointer is put back at the end so that this test leaves the global as it found it.
    // EXPECT_THROW does not leave the function on failure, so the restoring line is still reached.
    ConfigReader* saved = gConfigReader;
    gConfigReader = nullptr;
    EXPECT_THROW(ReaderTable("card_config"), engine::ScriptError);
    gConfigReader = saved;
}

// The three results expected for one key: as a direct key, after conversion, and as the number
// printed in messages. An empty optional means the value cannot serve as a key.
struct KeyCase {
    const char* name;
    engine::Value key;
    std::optional<std::int64_t> direct;
    std::optional<std::int64_t> converted;
    std::int64_t shown;
};

TEST(ReaderKeys, DirectAndConvertedKeysAndTheNumberShown) {
    // A whole decimal such as 10011.0 passes as a direct key, but text needs conversion, which
    // also takes blanks, exponents and hex: "1e2" gives 100 and "0x10" gives 16. 10.5 is no key in
    // either form, yet messages show it cut to 10. Values without a number, booleans included, are
    // shown as 0.
    const KeyCase cases[] = {
        {"Number", 10011, 10011, 10011, 10011},
        {"WholeDecimal", 10011.0, 10011, 10011, 10011},
        {"NumericText", "10011", std::nullopt, 10011, 10011},
        {"TextWithBlanks", " 9 ", std::nullopt, 9, 9},
        {"DecimalText", "1e2", std::nullopt, 100, 100},
        {"HexText", "0x10", std::nullopt, 16, 16},
        {"FractionalNumber", 10.5, std::nullopt, std::nullopt, 10},
        {"Word", "abc", std::nullopt, std::nullopt, 0},
        {"EmptyText", "", std::nullopt, std::nullopt, 0},
        {"Nothing", nullptr, std::nullopt, std::nullopt, 0},
        {"Boolean", true, std::nullopt, std::nullopt, 0},
        {"List", engine::Value::array({1}), std::nullopt, std::nullopt, 0},
        {"Negative", -3, -3, -3, -3},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DirectKey(c.key), c.direct);
        EXPECT_EQ(ConvertedKey(c.key), c.converted);
        EXPECT_EQ(MessageKey(c.key), c.shown);
    }
}

TEST(ReaderKeys, NoneCoversZeroNullAndAbsent) {
    // Zero, null and an absent column all count as none, but an empty list does not. A column
    // where 0 is a real value can therefore not be told from a missing one through IsNone.
    engine::Value row = {{"voice", 0}, {"name", "a"}, {"list", engine::Value::array()}, {"gone", nullptr}};
    EXPECT_TRUE(IsNone(engine::Find(row, "voice")));
    EXPECT_TRUE(IsNone(engine::Find(row, "gone")));
    EXPECT_TRUE(IsNone(engine::Find(row, "missing")));
    EXPECT_FALSE(IsNone(engine::Find(row, "name")));
    EXPECT_FALSE(IsNone(engine::Find(row, "list")));
}

// Holds one parsed table for the lookup tests. The module owns the rows, so row pointers obtained
// through T() are good only while t_ lives, which is until the test ends.
class ReaderConventions : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are given as 3, 1, 2 on purpose: a result in id order then shows sorting and
        // not just the order of the file.
        t_ = std::make_unique<TableModule>(ParseTableModule(
            "t", OneTableModule("t", R"("id")", R"(["id", "kind", "name"])",
                                R"([{"id": 3, "kind": 2, "name": "c"}, {"id": 1, "kind": 2, "name": "a"},
                                    {"id": 2, "kind": 1, "name": "b"}])"),
            "t.json"));
    }
    // The release switch outlasts a single test, so it is set back here for the tests that follow.
    void TearDown() override { seams::SetRelease(false); }
    const Table& T() const { return *t_->FindTable("t"); }
    std::unique_ptr<TableModule> t_;
};

TEST_F(ReaderConventions, LookupFormsFindTheSharedRow) {
    EXPECT_EQ(LookupDirect(T(), 2), T().Find(2));
    // The same text key misses in the direct form and hits in the converted one; which of the two
    // a reader uses decides whether it accepts text.
    EXPECT_EQ(LookupDirect(T(), "2"), nullptr);
    EXPECT_EQ(LookupConverted(T(), "2"), T().Find(2));
    EXPECT_EQ(LookupConverted(T(), 9), nullptr);
    EXPECT_EQ(ScanColumns(T(), {{"name", "b"}}), T().Find(2));
    EXPECT_EQ(ScanColumns(T(), {{"kind", 2}, {"name", "c"}}), T().Find(3));
    // One row must match every given column. Kind 2 and name "b" both occur in the table, but
    // never in the same row.
    EXPECT_EQ(ScanColumns(T(), {{"kind", 2}, {"name", "b"}}), nullptr);
    std::vector<const engine::Value*> kind2 = Filter(T(), [](const engine::Value& r) { return r["kind"] == 2; });
    ASSERT_EQ(kind2.size(), 2u);
    EXPECT_EQ((*kind2[0])["id"], 1) << "filtered rows are sorted by id";
    EXPECT_EQ((*kind2[1])["id"], 3);
}

TEST_F(ReaderConventions, AssertionReportsInDebugOnlyAndNeverStops) {
    {
        engine::LogCapture log;
        // AssertFound hands back what it was given, null included, and execution goes on. It
        // reports a miss but does not protect the caller from it.
        EXPECT_EQ(AssertFound(nullptr, "cardinfo is nil, cardid = 7"), nullptr);
        EXPECT_TRUE(log.Contains("[debug] assert > cardinfo is nil, cardid = 7"));
        EXPECT_EQ(AssertFound(T().Find(1), "unused"), T().Find(1));
        // The single line is the one from the miss above.
        EXPECT_EQ(log.Lines().size(), 1u) << "a found row reports nothing";
    }
    seams::SetRelease(true);
    engine::LogCapture log;
    AssertFound(nullptr, "cardinfo is nil, cardid = 7");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReaderConventions, RaiseAbandonsInEveryBuild) {
    // Unlike AssertFound, these helpers must throw in both modes, so everything is repeated with
    // the switch on and off.
    for (bool release : {false, true}) {
        seams::SetRelease(release);
        try {
            RaiseIfMissing(nullptr, "Monster Config Not Exist, ID = 9");
            FAIL();
        } catch (const engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), "Monster Config Not Exist, ID = 9");
        }
        // A found row comes back as a reference to the table's own row, not to a copy.
        EXPECT_EQ(&RaiseIfMissing(T().Find(1), "unused"), T().Find(1));
        EXPECT_THROW(RequireNumberKey("1"), engine::ScriptError);
        EXPECT_THROW(RequireNumberKey(nullptr), engine::ScriptError);
        EXPECT_NO_THROW(RequireNumberKey(1));
    }
}

}  // namespace
}  // namespace table

namespace table {
namespace {

TEST(ReaderRegistry, LoadingAgainRetriesOnlyWhatFailed) {
    testing::TempRoot root;
    engine::LogCapture log;
    // The root is still empty, so this first load leaves HelpTextReader unloaded.
    ConfigReader reader(TableSource{{root.Path()}});
    EXPECT_FALSE(reader.IsMemberLoaded("HelpTextReader"));
    root.WriteModule("help_text", testing::OneTableModule("helpText_config", R"("id")", R"(["id", "uid", "talk"])",
                                                          R"([{"id": 1, "uid": 4, "talk": "  页"}])"));
    LoadReport again = reader.LoadAll();
    EXPECT_TRUE(reader.IsMemberLoaded("HelpTextReader"));
    // The second report names only what this pass added. RewardConfigReader needs no tables and
    // loaded the first time, so it is not listed again.
    EXPECT_EQ(again.loadedMembers, std::vector<std::string>{"HelpTextReader"});
    // The stored report is that of the latest pass, not a sum over all passes.
    EXPECT_EQ(reader.Report().loadedMembers, again.loadedMembers);
}

TEST(ReaderRegistry, DefaultRegistryReadsTheSearchPath) {
    test_support::TempDir dir;
    dir.Write("res/data/csv_config/error_code.json",
              testing::OneTableModule("error_code", R"("id")", R"(["id", "simplePrompt", "promptType", "description", "tips"])",
                                      R"([{"id": 1000, "simplePrompt": "正常", "promptType": 0, "description": 0, "tips": " "}])"));
    // The roots must be set before the reader is built, because the default constructor loads
    // straight away from wherever they point.
    engine::FileUtils::Shared().Reset(engine::FileRoots{dir.Path(), dir.Path() / "writable"});
    engine::LogCapture log;
    {
        // The inner block ends the reader's life before the roots are reset.
        ConfigReader reader;
        EXPECT_TRUE(reader.IsMemberLoaded("gErrCodeReader"));
        EXPECT_FALSE(reader.IsMemberLoaded("CardReader"));
    }
    engine::FileUtils::Shared().Reset(engine::FileRoots{});
}

TEST(ReaderRegistry, MalformedHotUpdatedTableIsReportedAndTheShippedCopyServes) {
    test_support::TempDir dir;
    dir.Write("res/data/csv_config/error_code.json",
              testing::OneTableModule("error_code", R"("id")", R"(["id", "simplePrompt", "promptType", "description", "tips"])",
                                      R"([{"id": 1000, "simplePrompt": "正常", "promptType": 0, "description": 0, "tips": " "}])"));
    // This copy breaks off after the table name. It lies in the update folder and is tried before
    // the shipped one, as the two log checks below show.
    dir.Write("writable/updateData/res/data/csv_config/error_code.json", R"({"tables": {"error_code": )");
    engine::FileUtils::Shared().Reset(engine::FileRoots{dir.Path(), dir.Path() / "writable"});
    engine::LogCapture log;
    {
        ConfigReader reader;
        EXPECT_TRUE(reader.IsMemberLoaded("gErrCodeReader")) << "the reader is not dropped with the broken copy";
        ASSERT_NE(reader.GetTable("error_code").Find(1000), nullptr);
        EXPECT_EQ((*reader.GetTable("error_code").Find(1000))["simplePrompt"], "正常");
        EXPECT_TRUE(log.Contains("updateData/res/data/csv_config/error_code.json")) << log.Joined();
        // The log has to name both the broken copy and the file used in its place, so that it is
        // clear which data is being served.
        EXPECT_TRUE(log.Contains("using " + (dir.Path() / "res/data/csv_config/error_code.json").string())) << log.Joined();
    }
    engine::FileUtils::Shared().Reset(engine::FileRoots{});
}

}  // namespace
}  // namespace table
