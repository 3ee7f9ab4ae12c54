/*
 * Checks table parsing, row storage and the module registry against small tables written by the
 * tests themselves. Parser tests pass JSON text straight in and look at the resulting rows or at
 * the error message. Registry tests write files into temporary folders, load them with Require,
 * then rewrite or Drop them to see which copy is served. Order matters there, since a loaded
 * module ignores later changes to its file until it is dropped. The sharing switch and the shared
 * FileUtils outlive a single test, so a test that changes one sets it again before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "game/data/reader/table.h"
#include "game/data/reader/table_modules.h"
#include "game/data/reader/reader_fixture.h"

namespace table {
namespace {

using testing::OneTableModule;
using testing::TempRoot;

TEST(TableFile, KeepsValueKindsAndKeysRows) {
    // One row holds each kind of value the tables use: whole number, fraction, text, flat and
    // nested lists, empty list and null. A single value stands beside the tables, under "values".
    TableModule m = ParseTableModule("card_config", R"({"tables": {"card_config": {"key": "id",
        "columns": ["id", "crit", "name", "rect", "reward", "none", "open"],
        "rows": [{"id": 10031, "crit": 0.02, "name": "骑士", "rect": [248, 101, 150, 421],
                  "reward": [[1, 1000], [4, 1, 20003]], "none": [], "open": null}]}},
        "values": {"activityTime": "每周日"}})", "card_config.json");
    const Table* t = m.FindTable("card_config");
    ASSERT_NE(t, nullptr);
    const engine::Value* row = t->Find(10031);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE((*row)["id"].is_number_integer());
    EXPECT_DOUBLE_EQ((*row)["crit"].get<double>(), 0.02);
    EXPECT_EQ((*row)["name"], "骑士");
    // Nested lists may differ in length: the first reward has two elements, this second one three,
    // and neither is padded or cut.
    EXPECT_EQ((*row)["reward"][1], engine::Value::parse("[4, 1, 20003]"));
    // An empty list and null have to stay distinct after parsing, so each is tested for its own
    // kind.
    EXPECT_TRUE((*row)["none"].is_array() && (*row)["none"].empty());
    EXPECT_TRUE((*row)["open"].is_null());
    EXPECT_EQ(t->KeyColumn(), "id");
    ASSERT_NE(m.FindValue("activityTime"), nullptr);
    EXPECT_EQ(*m.FindValue("activityTime"), "每周日");
}

TEST(TableFile, ListLikeTableTakesKeysOneToN) {
    // With a null key column the rows are numbered from 1 in file order. Two rows get keys 1 and
    // 2, so key 2 finds the reward 7 and key 3 finds nothing.
    TableModule m = ParseTableModule("huodong_x", OneTableModule("huodong_x", "null", R"(["reward"])",
                                                                 R"([{"reward": 5}, {"reward": 7}])"),
                                     "huodong_x.json");
    const Table* t = m.FindTable("huodong_x");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->Find(2), nullptr);
    EXPECT_EQ((*t->Find(2))["reward"], 7);
    EXPECT_EQ(t->Find(3), nullptr);
}

// One malformed input. The name becomes part of the test's name and the text is the whole file
// content.
struct BadFile {
    const char* name;
    std::string text;
    const char* expected;  // part of the error message
};

// GoogleTest finds this overload by argument lookup, so it has to stay in the namespace of
// BadFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class TableFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(TableFileErrors, NamesFileAndRow) {
    const BadFile& c = GetParam();
    try {
        ParseTableModule("t", c.text, "t.json");
        // Reached only when parsing succeeds. FAIL() returns from the test body, so a file
        // accepted by mistake cannot pass unnoticed.
        FAIL() << "no error for " << c.name;
    } catch (const TableError& e) {
        std::string what = e.what();
        // The message must carry the file name as well as the cause, as the cause alone would not
        // tell which table to mend.
        EXPECT_NE(what.find("t.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
}

// Row numbers in the messages count from 1 in file order, not in key order: keys 3, 7, 1, 7 report
// row 4. When a file has several faults the earliest row is reported, which the two cases with a
// duplicate and a missing column check from both sides. The R"x( delimiter is needed where the
// text itself contains a bracket followed by a quote, which would end a plain raw string.
const BadFile kBadFiles[] = {
    {"Truncated", R"({"tables": {"t": {"key": "id", "columns": ["id"], "rows": [{"id": 1})", "malformed JSON"},
    {"NotARecord", "[1, 2]", "not a record"},
    {"NoTables", R"({"values": {}})", "needs a record 'tables'"},
    {"UnknownTopField", R"x({"tables": {}, "code": "os.exit()"})x", "unknown field 'code'"},
    {"MissingColumn", OneTableModule("t", R"("id")", R"(["id", "name"])", R"([{"id": 1, "name": "a"}, {"id": 2}])"),
     "row 2: columns differ from the table's (missing: name; unexpected: )"},
    {"ExtraColumn", OneTableModule("t", R"("id")", R"(["id"])", R"([{"id": 1, "nmae": "a"}])"),
     "row 1: columns differ from the table's (missing: ; unexpected: nmae)"},
    {"TextKey", OneTableModule("t", R"("id")", R"(["id"])", R"([{"id": "1"}])"), "row 1: key column 'id' is not a whole number"},
    {"DecimalKey", OneTableModule("t", R"("id")", R"(["id"])", R"([{"id": 1.5}])"), "is not a whole number"},
    {"DuplicateKey", OneTableModule("t", R"("id")", R"(["id"])", R"([{"id": 3}, {"id": 3}])"), "row 2: key 3 appears twice"},
    {"DuplicateKeyOutOfOrder", OneTableModule("t", R"("id")", R"(["id"])", R"([{"id": 3}, {"id": 7}, {"id": 1}, {"id": 7}])"),
     "row 4: key 7 appears twice"},
    {"DuplicateBeforeALaterFault",
     OneTableModule("t", R"("id")", R"(["id", "n"])", R"([{"id": 5, "n": 1}, {"id": 5, "n": 2}, {"id": 6}])"),
     "row 2: key 5 appears twice"},
    {"FaultBeforeALaterDuplicate",
     OneTableModule("t", R"("id")", R"(["id", "n"])", R"([{"id": 9, "n": 1}, {"id": 2}, {"id": 9, "n": 2}])"),
     "row 2: columns differ"},
    {"KeyNotAColumn", OneTableModule("t", R"("cardId")", R"(["id"])", R"([])"), "key column 'cardId' is not among"},
    {"RowNotARecord", OneTableModule("t", R"("id")", R"(["id"])", R"([[1]])"), "row 1: not a record"},
    {"ColumnTwice", OneTableModule("t", R"("id")", R"(["id", "id"])", R"([])"), "column 'id' is listed twice"},
    {"NoKeyField", R"({"tables": {"t": {"columns": ["id"], "rows": []}}})", "needs 'key'"},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// new entries above must keep to that.
std::string BadFileName(const ::testing::TestParamInfo<BadFile>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, TableFileErrors, ::testing::ValuesIn(kBadFiles), BadFileName);

// Rows are found and walked in key order whatever order the file gives them in.
TEST(TableFile, RowsInAnyFileOrderAreWalkedAndFoundByKey) {
    // Covers rows already sorted, fully reversed, mixed with a negative key, and none at all. The
    // expected keys are listed in ascending order.
    const struct {
        const char* rows;
        std::vector<std::int64_t> keys;
    } cases[] = {
        {R"([{"id": 1, "v": 10}, {"id": 4, "v": 40}, {"id": 9, "v": 90}])", {1, 4, 9}},
        {R"([{"id": 9, "v": 90}, {"id": 4, "v": 40}, {"id": 1, "v": 10}])", {1, 4, 9}},
        {R"([{"id": 4, "v": 40}, {"id": -2, "v": -20}, {"id": 9, "v": 90}, {"id": 1, "v": 10}])", {-2, 1, 4, 9}},
        {R"([])", {}},
    };
    for (const auto& c : cases) {
        TableModule m = ParseTableModule("t", OneTableModule("t", R"("id")", R"(["id", "v"])", c.rows), "t.json");
        const Table& t = *m.FindTable("t");
        std::vector<std::int64_t> walked;
        for (const auto& [key, row] : t.GetRows()) {
            walked.push_back(key);
            // Each v is ten times its id, so a row that was sorted apart from its key shows up at
            // once: key 4 must still hold 40.
            EXPECT_EQ(row["v"], key * 10) << c.rows;
        }
        EXPECT_EQ(walked, c.keys) << c.rows;
        EXPECT_EQ(t.Size(), c.keys.size());
        for (std::int64_t k : c.keys) {
            ASSERT_NE(t.Find(k), nullptr) << c.rows << " " << k;
            EXPECT_EQ((*t.Find(k))["id"], k);
            EXPECT_EQ(t.GetRows().count(k), 1u);
            // Compares addresses, not contents: both ways of looking up must reach the one stored
            // row.
            EXPECT_EQ(&t.GetRows().at(k), t.Find(k));
        }
        // None of these keys occurs in any case. They fall before, between and after the stored
        // keys, where a search in sorted rows could stop at a neighbour.
        for (std::int64_t missing : {0, 2, 5, 100}) {
            EXPECT_EQ(t.Find(missing), nullptr) << c.rows << " " << missing;
            EXPECT_THROW(t.GetRows().at(missing), std::out_of_range);
        }
        // An empty table has no last element, so rbegin() may be dereferenced only when keys
        // exist.
        if (!c.keys.empty()) {
            EXPECT_EQ(t.GetRows().rbegin()->first, c.keys.back());
        }
    }
}

// Tables made row by row (by tests and tools) keep key order and the first row of a key.
TEST(TableRows, RowsAddedOneByOneStayInKeyOrder) {
    Table::Rows rows;
    EXPECT_TRUE(rows.emplace(5, engine::Value{{"id", 5}}).second);
    EXPECT_TRUE(rows.emplace(2, engine::Value{{"id", 2}}).second);
    // The refused row must not overwrite the first one, which is why id is read back as 5 and not
    // 50 further down.
    EXPECT_FALSE(rows.emplace(5, engine::Value{{"id", 50}}).second) << "a key is added once";
    engine::Value read{{"id", 9}, {"n", 90}};
    // std::move is only a cast, so the value is still whole while GetInt reads it, provided
    // emplace takes the row by reference and moves it later.
    EXPECT_TRUE(rows.emplace(engine::GetInt(read, "id", 0), std::move(read)).second) << "the key is read before the row moves";
    // Indexing an absent key creates its row, and indexing a present one, as on the next line,
    // extends it. Key 7 is added last but must be walked between 5 and 9.
    rows[7]["id"] = 7;
    rows[2]["extra"] = true;
    std::vector<std::int64_t> keys;
    for (const auto& [key, row] : rows) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int64_t>{2, 5, 7, 9}));
    EXPECT_EQ(rows.at(9)["n"], 90);
    EXPECT_EQ(rows.at(5)["id"], 5);
    EXPECT_EQ(rows.at(2)["extra"], true);
    EXPECT_EQ(rows.at(7)["id"], 7);
}

// A table file is read whole whatever its size, and one that cannot be read is reported.
TEST(TableModules, FilesAreReadWholeAndAnUnreadableOneIsReported) {
    TempRoot root;
    std::string rows = "[";
    // The doubled braces are fmt's escape for a literal brace. The comma goes before every row but
    // the first, as JSON allows none at the end.
    for (int i = 1; i <= 3000; ++i) rows += (i > 1 ? ", " : "") + fmt::format(R"({{"id": {}, "tip": "第{}条"}})", i, i);
    rows += "]";
    root.WriteModule("loading_tips", OneTableModule("loading_tips", R"("id")", R"(["id", "tip"])", rows));
    TableModules modules(TableSource{{root.Path()}});
    const Table* t = modules.Require("loading_tips").FindTable("loading_tips");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Size(), 3000u);
    // The last row is the one that a partial read would lose.
    EXPECT_EQ((*t->Find(3000))["tip"], "第3000条");

    root.WriteModule("shop_config", "");
    EXPECT_THROW(modules.Require("shop_config"), TableError) << "an empty file is malformed";
    const std::filesystem::path file = root.Path() / TableFileName("shop_config");
    // Puts a folder where the file was, so that the path exists but has no content to read.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    std::string problem;
    EXPECT_TRUE(ReadTableFiles(TableSource{{root.Path()}}, "shop_config", &problem).empty()) << "a folder is no file";
}

TEST(TableModules, UpdateFolderIsSearchedFirst) {
    TempRoot update;
    TempRoot shipped;
    shipped.WriteModule("loading_tips", OneTableModule("loading_tips", R"("id")", R"(["id", "loadingWords"])",
                                                       R"([{"id": 1, "loadingWords": "旧"}])"));
    update.WriteModule("loading_tips", OneTableModule("loading_tips", R"("id")", R"(["id", "loadingWords"])",
                                                      R"([{"id": 1, "loadingWords": "新"}])"));
    // The order of the roots is the order of search. Both folders hold key 1 with different words,
    // so the word found tells which copy was used.
    TableModules modules(TableSource{{update.Path(), shipped.Path()}});
    const Table* t = modules.Require("loading_tips").FindTable("loading_tips");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t->Find(1))["loadingWords"], "新");
}

TEST(TableModules, MalformedFirstCopyFallsBackAndOnlyAllBrokenFails) {
    TempRoot update;
    TempRoot shipped;
    const std::string good = OneTableModule("loading_tips", R"("id")", R"(["id", "loadingWords"])",
                                            R"([{"id": 1, "loadingWords": "旧"}])");
    // Valid JSON, but not a valid table, as the key is a fraction. The fallback must therefore
    // cover faults found while checking rows, not just text that fails to parse.
    update.WriteModule("loading_tips", R"({"tables": {"loading_tips": {"key": "id", "columns": ["id"], "rows": [{"id": 1.5}]}}})");
    shipped.WriteModule("loading_tips", good);
    // Has to exist before Require, because the complaint about the first copy is logged during
    // that call.
    engine::LogCapture log;
    TableModules modules(TableSource{{update.Path(), shipped.Path()}});
    const Table* t = modules.Require("loading_tips").FindTable("loading_tips");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t->Find(1))["loadingWords"], "旧");
    EXPECT_TRUE(log.Contains("is not a whole number")) << log.Joined();

    // Without the drop the registry would go on serving the loaded module and never see the broken
    // shipped file. The update copy is still bad, so now no copy is left.
    modules.Drop("loading_tips");
    shipped.WriteModule("loading_tips", "{");
    EXPECT_THROW(modules.Require("loading_tips"), TableError) << "no copy parses";
    EXPECT_FALSE(modules.IsLoaded("loading_tips"));
}

TEST(TableModules, OnlyTheLoadingScreenModulesCanBeDropped) {
    TempRoot root;
    root.WriteModule("card_config", OneTableModule("card_config", R"("id")", R"(["id"])", R"([{"id": 10011}])"));
    TableModules modules(TableSource{{root.Path()}});
    const TableModule& cards = modules.Require("card_config");
    engine::LogCapture log;
    EXPECT_FALSE(modules.Drop("card_config"));
    // A refused drop must leave the very same object in place, since callers hold references such
    // as cards.
    EXPECT_EQ(modules.Find("card_config"), &cards);
    EXPECT_TRUE(log.Contains("'card_config' cannot be released")) << log.Joined();
    EXPECT_TRUE(IsDroppableModule("cardRes_config"));
    EXPECT_TRUE(IsDroppableModule("loading_tips"));
}

TEST(TableModules, DroppedModuleLoadsAfreshFromCurrentFiles) {
    TempRoot root;
    // Builds the same one-row table around a given word, so that the word alone tells which
    // version of the file was loaded.
    auto tips = [](const char* word) {
        return OneTableModule("loading_tips", R"("id")", R"(["id", "loadingWords"])",
                              std::string(R"([{"id": 1, "loadingWords": ")") + word + "\"}]");
    };
    root.WriteModule("loading_tips", tips("一"));
    TableModules modules(TableSource{{root.Path()}});
    const TableModule& first = modules.Require("loading_tips");
    root.WriteModule("loading_tips", tips("二"));
    // The file has already changed here, yet the same object comes back: files are read on
    // loading, not on each call.
    EXPECT_EQ(&modules.Require("loading_tips"), &first) << "a loaded module stays loaded";
    EXPECT_TRUE(modules.Drop("loading_tips"));
    EXPECT_FALSE(modules.IsLoaded("loading_tips"));
    // Fetches the module anew, because the reference taken before the drop must not be relied on
    // afterwards.
    EXPECT_EQ((*modules.Require("loading_tips").FindTable("loading_tips")->Find(1))["loadingWords"], "二");
    EXPECT_FALSE(modules.Drop("never_loaded"));
}

TEST(TableModules, MissingFileNamesModuleAndPathAndCachesNothing) {
    TempRoot root;
    TableModules modules(TableSource{{root.Path()}});
    try {
        modules.Require("shop_config");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find("'shop_config' is not shipped"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("data/csv_config/shop_config.json"), std::string::npos) << e.what();
    }
    // The same registry is used again on purpose. It finds the file now, so the earlier failure
    // was not remembered.
    root.WriteModule("shop_config", OneTableModule("shop_config", R"("id")", R"(["id"])", R"([{"id": 1}])"));
    EXPECT_NE(modules.Require("shop_config").FindTable("shop_config"), nullptr);
    // Names with a slash or a dot, and the empty name, are refused. The first would lead out of
    // the table folder, and the last already brings its own extension.
    for (const char* bad : {"../shop_config", "", "a/b", "x.json"}) EXPECT_THROW(modules.Require(bad), TableError) << bad;
}

// The test programs share parsed files between registries; a changed or broken file never
// reaches another registry as the module parsed before.
TEST(TableModules, SharedParsesGiveTheSameModuleOnlyForTheSameText) {
    ASSERT_TRUE(SharesParsedModules()) << "the test programs turn sharing on";
    TempRoot root;
    auto tips = [](const char* word) {
        return OneTableModule("loading_tips", R"("id")", R"(["id", "loadingWords"])",
                              std::string(R"([{"id": 1, "loadingWords": ")") + word + "\"}]");
    };
    // The plain auto return type copies the value, so the result does not depend on how long the
    // module lives.
    auto word = [](const TableModule& m) { return (*m.FindTable("loading_tips")->Find(1))["loadingWords"]; };
    root.WriteModule("loading_tips", tips("一"));
    TableModules first(TableSource{{root.Path()}});
    TableModules second(TableSource{{root.Path()}});
    const TableModule& parsed = first.Require("loading_tips");
    EXPECT_EQ(&second.Require("loading_tips"), &parsed) << "the same file, parsed once";

    root.WriteModule("loading_tips", tips("二"));
    // A new registry is needed to see the new text, as the two above hold what they loaded. It
    // must not be given the earlier parse just because module and path are equal.
    TableModules changed(TableSource{{root.Path()}});
    EXPECT_NE(&changed.Require("loading_tips"), &parsed);
    EXPECT_EQ(word(changed.Require("loading_tips")), "二");
    EXPECT_EQ(word(parsed), "一") << "a registry keeps what it loaded";

    root.WriteModule("loading_tips", "{");
    engine::LogCapture log;
    TableModules broken(TableSource{{root.Path()}});
    EXPECT_THROW(broken.Require("loading_tips"), TableError) << "a broken file is never served from before";
    root.WriteModule("loading_tips", tips("二"));
    // The registry that has just failed recovers once the file is sound, so neither the failure
    // nor the broken text sticks to it.
    EXPECT_EQ(word(broken.Require("loading_tips")), "二");

    // The switch is global to the program, so it goes back on below. Other tests, this one
    // included when repeated, expect sharing to be on.
    ShareParsedModules(false);
    TableModules alone(TableSource{{root.Path()}});
    TableModules again(TableSource{{root.Path()}});
    EXPECT_NE(&alone.Require("loading_tips"), &again.Require("loading_tips")) << "without sharing each parses its own";
    ShareParsedModules(true);
}

}  // namespace
}  // namespace table

namespace table {
namespace {

TEST(TableModules, WithoutRootsReadsThroughTheResourceSearchPath) {
    test_support::TempDir dir;
    dir.Write("res/data/csv_config/loading_tips.json",
              testing::OneTableModule("loading_tips", R"("id")", R"(["id"])", R"([{"id": 4}])"));
    // With no roots given, tables are found through the shared FileUtils, which is pointed at the
    // temporary folder first. The second path is the writable folder, where updates are looked
    // for.
    engine::FileUtils::Shared().Reset(engine::FileRoots{dir.Path(), dir.Path() / "writable"});
    TableModules modules(TableSource{});
    EXPECT_NE(modules.Require("loading_tips").FindTable("loading_tips")->Find(4), nullptr);
    EXPECT_THROW(modules.Require("item_config"), TableError);
    dir.Write("writable/updateData/res/data/csv_config/loading_tips.json",
              testing::OneTableModule("loading_tips", R"("id")", R"(["id"])", R"([{"id": 5}])"));
    // The module loaded above would hide the update, so it is dropped first. The keys 4 and 5 tell
    // the shipped copy from the update.
    modules.Drop("loading_tips");
    EXPECT_NE(modules.Require("loading_tips").FindTable("loading_tips")->Find(5), nullptr) << "the update folder first";
    // The shared object outlives this test while its temporary folder does not, so the roots are
    // reset.
    engine::FileUtils::Shared().Reset(engine::FileRoots{});
}

}  // namespace
}  // namespace table
