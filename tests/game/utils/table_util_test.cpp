/*
 * Exercises the table helpers on two representations, shared mutable tables and plain engine
 * values: counting entries, dumping to the log, masking secrets and deep copying. The dump tests
 * set the global release flag through a scoped guard and read the result from a log capture. They
 * check rows by index, so they depend on the dump's key order as well as its text.
 */
#include "game/utils/table_util.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/common/global_cfg.h"

namespace {

// Restores the build flag a test changed.
class ReleaseFlag {
public:
    explicit ReleaseFlag(bool value) : old_(gIsRelease) { gIsRelease = value; }
    // Runs on every exit from the scope, including the early return of a failed ASSERT, so the
    // changed flag cannot leak into later tests.
    ~ReleaseFlag() { gIsRelease = old_; }

private:
    bool old_;
};

std::vector<std::string> Texts(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) out.push_back(line.text);
    return out;
}

TEST(TableUtil, SizeCountsListElementsAndNamedKeys) {
    auto t = SharedTable::Make();
    for (std::int64_t i = 1; i <= 3; ++i) t->Set(i, engine::Value(i * 10));
    t->Set("a", engine::Value(1));
    // A nested table counts as one entry whatever it holds: three list elements plus "a" and "b"
    // give 5.
    t->Set("b", SharedTable::Make());
    EXPECT_EQ(Table::Size(t.get()), 5u);
    EXPECT_EQ(Table::Size(static_cast<const SharedTable*>(nullptr)), 0u);

    const engine::Value record = {{"a", 1}, {"b", {1, 2}}};
    EXPECT_EQ(Table::Size(&record), 2u);
    EXPECT_EQ(Table::Size(static_cast<const engine::Value*>(nullptr)), 0u);
    // A value that is not a table has size 0, the same result as a null pointer.
    const engine::Value number = 7;
    EXPECT_EQ(Table::Size(&number), 0u);
}

TEST(TableUtil, DumpSortsNumberKeysBeforeTextKeysAndNestsToTheDepth) {
    ReleaseFlag debug(false);
    auto inner = SharedTable::Make();
    inner->Set("x", engine::Value("deep"));
    auto t = SharedTable::Make();
    t->Set("name", engine::Value("card"));
    // Keys go in out of order (2 before 1, text before numbers), so the expected rows prove
    // sorting rather than insertion order.
    t->Set(std::int64_t{2}, engine::Value(20));
    t->Set(std::int64_t{1}, engine::Value(true));
    t->Set("__index", inner);

    engine::LogCapture log;
    Table::Dump("title", t.get());
    const std::vector<std::string> lines = Texts(log);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], fmt::format("dump table(table: {}) title", fmt::ptr(t.get())));
    EXPECT_EQ(lines[1], "  [1] = true");
    EXPECT_EQ(lines[2], "  [2] = 20");
    // The "__index" key is printed without quotes, unlike "name", and sorts ahead of it because
    // '_' precedes 'n' in ASCII.
    EXPECT_EQ(lines[3], fmt::format("  [__index] = table: {}", fmt::ptr(inner.get())));
    EXPECT_EQ(lines[4], "    [\"x\"] = deep");
    EXPECT_EQ(lines[5], "  [\"name\"] = card");

    log.Clear();
    // Depth 1 still prints the row naming the inner table but not its contents, so the "x" row
    // goes and 6 lines become 5.
    Table::Dump("title", t.get(), 1);
    EXPECT_EQ(log.Lines().size(), 5u) << log.Joined();
}

TEST(TableUtil, DumpOfValuesShowsListsByPositionAndMasksSecrets) {
    ReleaseFlag debug(false);
    const engine::Value record = {
        {"Password", "hunter2"}, {"list", {"a", "b"}}, {"user", {{"token", "t0k"}, {"level", 3}}}};
    engine::LogCapture log;
    Table::Dump(record);
    const std::string all = log.Joined();
    EXPECT_EQ(all.find("hunter2"), std::string::npos);
    EXPECT_EQ(all.find("t0k"), std::string::npos);
    const std::vector<std::string> lines = Texts(log);
    // One heading, one row for "Password", then three each for "list" and "user" (the key's own
    // row plus two children): 1 + 1 + 3 + 3 = 8. Rows 2 and 5 are the parent rows, which are not
    // compared below.
    ASSERT_EQ(lines.size(), 8u) << all;
    // Without a title the heading still ends in the separating space.
    EXPECT_EQ(lines[0], fmt::format("dump table(table: {}) ", fmt::ptr(&record)));
    EXPECT_EQ(lines[1], "  [\"Password\"] = ***");
    EXPECT_EQ(lines[3], "    [1] = a");
    EXPECT_EQ(lines[4], "    [2] = b");
    EXPECT_EQ(lines[6], "    [\"level\"] = 3");
    EXPECT_EQ(lines[7], "    [\"token\"] = ***");
}

TEST(TableUtil, DumpWithoutTableAndInReleaseBuilds) {
    engine::LogCapture log;
    {
        ReleaseFlag debug(false);
        Table::Dump(nullptr, static_cast<const engine::Value*>(nullptr));
        EXPECT_EQ(Texts(log), std::vector<std::string>{"table nil!"});
        log.Clear();
        const engine::Value table = {{"a", 1}};
        Table::Dump(nullptr, &table);
        EXPECT_EQ(Texts(log), std::vector<std::string>{"table nil!"}) << "an absent title stops the dump";
        log.Clear();
        // A title with no table logs nothing, whereas the "table nil!" line above appears when the
        // title is absent.
        Table::Dump("only a title", static_cast<const engine::Value*>(nullptr));
        EXPECT_TRUE(log.Lines().empty());
    }
    // The earlier guard has already gone out of scope, so the two do not overlap. The log was just
    // checked to be empty, so any line found below comes from the release-mode calls.
    ReleaseFlag release(true);
    Table::Dump(engine::Value{{"a", 1}});
    Table::Dump(nullptr, static_cast<const engine::Value*>(nullptr));
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

TEST(TableUtil, MaskSecretsReplacesSecretValuesAtAnyDepth) {
    // Covers a number as a secret, which becomes the string "***", and a secret inside a record
    // within a list, whose neighbour "ok" must keep its value.
    const engine::Value in = {{"pwd", 1234}, {"list", {{{"sdk_token", "x"}, {"ok", 1}}}}, {"serial_id", "s"}};
    const engine::Value out = Table::MaskSecrets(in);
    EXPECT_EQ(out, (engine::Value{{"pwd", "***"}, {"list", {{{"sdk_token", "***"}, {"ok", 1}}}}, {"serial_id", "***"}}));
}

TEST(TableUtil, DeepCopyKeepsSharedPartsSharedAndCyclesAsCycles) {
    auto shared = SharedTable::Make();
    shared->Set(std::int64_t{1}, engine::Value(5));
    auto klass = SharedTable::Make();
    klass->Set("kind", engine::Value("Card"));
    auto record = SharedTable::Make();
    record->Set("first", shared);
    record->Set("second", shared);
    // The table now contains itself, so a copy that did not remember tables already visited would
    // recurse without end.
    record->Set("self", record);
    record->classLink = klass;

    auto copy = Table::deepcopy(record);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, record);
    auto first = copy->GetTable("first");
    ASSERT_TRUE(first);
    EXPECT_NE(first, shared);
    // Both fields held one table, so both must hold the same single copy.
    EXPECT_EQ(first, copy->GetTable("second"));
    EXPECT_EQ(copy->GetTable("self"), copy);
    ASSERT_TRUE(copy->classLink);
    // The class link is followed and duplicated too, rather than left pointing at the original
    // class table.
    EXPECT_NE(copy->classLink, klass);
    EXPECT_EQ(std::get<engine::Value>(*copy->classLink->Get("kind")), "Card");

    // Writing 6 through "first" must show through "second", while the source table keeps its 5.
    first->Set(std::int64_t{1}, engine::Value(6));
    EXPECT_EQ(std::get<engine::Value>(*shared->Get(std::int64_t{1})), 5);
    EXPECT_EQ(std::get<engine::Value>(*copy->GetTable("second")->Get(std::int64_t{1})), 6);

    record->Reset();  // break the cycles so both graphs are freed
    copy->Reset();
}

}  // namespace
