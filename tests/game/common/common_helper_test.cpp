/*
 * Checks the table helpers, the printing helpers and BaseClass by comparing complete results:
 * returned values, table contents or the lines caught by a LogCapture. Tests whose output depends
 * on platform or release flag start a FreshClient with nothing started, then change one condition
 * at a time. SharedTable is held by pointer, so several tests keep a second holder to tell a
 * change in place from a copy.
 */
#include "game/common/common_helper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "game/common/base_class.h"
#include "game/common/global_cfg.h"
#include "support/fresh_client.h"

namespace {

using test_support::ClientStart;
using test_support::FreshClient;

// Keeps just the text of the captured lines, so a test can compare the whole output, order
// included, in one expectation.
std::vector<std::string> Texts(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) out.push_back(line.text);
    return out;
}

TEST(CommonHelper, CreateEnumTableCountsFromTheBase) {
    EXPECT_EQ(createEnumTable({"A", "B", "C"}, 1), (engine::Value{{"A", 1}, {"B", 2}, {"C", 3}}));
    EXPECT_EQ(createEnumTable({"A", "B", "C"}), (engine::Value{{"A", 0}, {"B", 1}, {"C", 2}}));
}

TEST(CommonHelper, ClearEmptiesTheSameListAndKeepsNamedKeys) {
    auto list = SharedTable::Make();
    list->Set(std::int64_t{1}, engine::Value("a"));
    list->Set(std::int64_t{2}, engine::Value("b"));
    list->Set(std::int64_t{3}, engine::Value("c"));
    list->Set("name", engine::Value("kept"));
    // A second holder of the same table shows that clear works in place; swapping in a new table
    // would leave the three entries visible here.
    SharedTablePtr otherHolder = list;
    clear(*list);
    EXPECT_EQ(otherHolder->Get(std::int64_t{1}), nullptr);
    EXPECT_EQ(Table::Size(otherHolder.get()), 1u);
    EXPECT_NE(otherHolder->Get("name"), nullptr);
}

TEST(CommonHelper, PrintTableShowsNumbersWithTwoDecimalsAndHonoursTheLevel) {
    FreshClient client({.start = ClientStart::Nothing});
    const engine::Value table = {{"n", 7}, {"list", {true}}, {"pwd", "secret"}, {"text", "hi"}};
    engine::LogCapture log;
    // Level 1 stops at the first depth, so the nested list appears just as the word table. The
    // default level used further down goes into it and prints [1] = true. Keys come out in
    // alphabetical order, not in the order written, and the value under "pwd" is replaced by
    // asterisks.
    print_table(table, 1);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"dump table ==>", R"( ["list"] = table)", R"( ["n"] = 7.00)",
                                                    R"( ["pwd"] = "***")", R"( ["text"] = "hi")"}));
    log.Clear();
    print_table(table);
    EXPECT_TRUE(log.Contains("   [1] = true"));
    // The same output is also written to log.log in the writable folder, and the masking has to
    // hold there too.
    const auto file = client.Writable().Read("log.log");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find(" [\"n\"] = 7.00\n"), std::string::npos);
    EXPECT_EQ(file->find("secret"), std::string::npos);

    EXPECT_THROW(print_table(engine::Value(3)), engine::ScriptError);
}

TEST(CommonHelper, TablePrintsAreSilentOnPhonesAndPrintTableInRelease) {
    FreshClient client({.start = ClientStart::Nothing, .platform = engine::Platform::Android});
    auto t = SharedTable::Make();
    t->Set("a", engine::Value(1));
    engine::LogCapture log;
    print_table(engine::Value{{"a", 1}});
    print_table(engine::Value(3));  // no error either: nothing runs on a phone
    printTable(t.get());
    EXPECT_TRUE(log.Lines().empty());

    // Off the phone platform, the release flag alone now decides: true keeps printTable silent,
    // false lets the line through.
    engine::SetTargetPlatform(engine::Platform::Linux);
    gIsRelease = true;
    printTable(t.get());
    EXPECT_TRUE(log.Lines().empty());
    gIsRelease = false;
    printTable(t.get());
    EXPECT_EQ(Texts(log), std::vector<std::string>{"+a [1]"});
}

TEST(CommonHelper, TableTreeMarksTablesSeenBeforeWithTheirPath) {
    auto inner = SharedTable::Make();
    inner->Set("b", engine::Value(1));
    inner->Set("c", engine::Value("x"));
    auto root = SharedTable::Make();
    root->Set("a", inner);
    root->Set("d", inner);
    root->Set("e", root);
    // The inner table is reached first through "a" and expanded there, so "d" shows just the path
    // {.a}. Root refers to itself under "e" and is shown as {.}; without such marks the walk would
    // not end.
    EXPECT_EQ(TableTreeText(*root), "+a+b [1]\n| +c [x]\n+d {.a}\n+e {.}");
    // Root holds a pointer to itself, a cycle that reference counting cannot free, so its entries
    // are dropped by hand.
    root->Reset();
}

class Hero : public BaseClass {
public:
    std::string_view ClassName() const override { return "Hero"; }
};

TEST(BaseClass, ArgumentRecordOverridesDefaultsSetBeforeAndIsSharedShallowly) {
    auto list = SharedTable::Make();
    auto args = SharedTable::Make();
    args->Set("level", engine::Value(5));
    args->Set("cards", list);

    Hero defaultsFirst;
    // ctor copies the argument record over the fields. A default of 0 set before it becomes 5,
    // while a 0 set after it stays, so defaults belong before the ctor call.
    defaultsFirst.Fields().Set("level", engine::Value(0));
    defaultsFirst.ctor(args.get());
    EXPECT_EQ(std::get<engine::Value>(*defaultsFirst.Fields().Get("level")), 5);

    Hero ctorFirst;
    ctorFirst.ctor(args.get());
    ctorFirst.Fields().Set("level", engine::Value(0));
    EXPECT_EQ(std::get<engine::Value>(*ctorFirst.Fields().Get("level")), 0);

    // The list is changed after both ctor calls and both heroes see it: the pointer was copied,
    // not the contents.
    list->Set(std::int64_t{1}, engine::Value(42));
    EXPECT_EQ(defaultsFirst.Fields().GetTable("cards"), list);
    EXPECT_EQ(Table::Size(ctorFirst.Fields().GetTable("cards").get()), 1u);

    Hero none;
    // A null record is accepted and leaves the fields empty.
    none.ctor(nullptr);
    EXPECT_EQ(Table::Size(&none.Fields()), 0u);
    EXPECT_EQ(none.ClassName(), "Hero");
}

TEST(BaseClass, LogFramesTheTableWithTheTitle) {
    FreshClient client({.start = ClientStart::Nothing});
    auto t = SharedTable::Make();
    t->Set("a", engine::Value(1));
    engine::LogCapture log;
    Hero().Log("hero", t.get());
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"----hero  Began-------", "+a [1]", "----hero  End-------"}));
}

TEST(CommonHelper, GetLocationNamesTheCaller) {
    engine::LogCapture log;
    getLocation("here");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("common_helper_test.cpp:"), std::string::npos);
    // rfind with start 0 can match just at the front, so this is a starts-with test. The text
    // after the file name's colon is left unchecked, so edits that move the call do not break it.
    EXPECT_EQ(log.Lines()[0].text.rfind("=>here ", 0), 0u);
}

}  // namespace
