/*
 * Covers the error code reader that the config registry publishes as gErrCodeReader, its row
 * lookup and the message text it hands out. The reader shares the registry's own error_code table
 * and disappears with the registry. Codes are passed as engine::Value, so numbers, text and null
 * all go through the same calls, but text does not match a numeric code.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using ErrorCodeTables = table::testing::ShippedTables;

TEST_F(ErrorCodeTables, PublishedWhileTheRegistryLives) {
    ASSERT_NE(gErrCodeReader, nullptr);
    EXPECT_EQ(gErrCodeReader->configs, &gConfigReader->GetTable("error_code"));
    // Destroying the registry has to set gErrCodeReader back to null, otherwise it would dangle.
    reader_.reset();
    gConfigReader = nullptr;
    EXPECT_EQ(gErrCodeReader, nullptr);
}

// Code 1000 shows the fallback: its description is the number 0, as the next test checks, so the
// short prompt is used. An unknown code, a text code and null all give an empty string.
TEST_F(ErrorCodeTables, MessageIsDescriptionOrShortPrompt) {
    struct Case {
        engine::Value code;
        const char* info;
    };
    const Case cases[] = {
        {1000, "正常"},       {1003, "缺少数据"},       {1004, "金币不足！"},
        {1006, "星钻不足，请前往充值！"}, {1012, "当前次数已用完！"}, {31337, ""},
        {"1004", ""},        {nullptr, ""},
    };
    engine::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(gErrCodeReader->GetErrInfo(c.code), c.info) << c.code.dump();
}

TEST_F(ErrorCodeTables, FirstRowsAsGiven) {
    const engine::Value* r1005 = gErrCodeReader->Get(1005);
    ASSERT_NE(r1005, nullptr);
    EXPECT_EQ((*r1005)["simplePrompt"], "碎片不足");
    EXPECT_EQ((*r1005)["promptType"], 2);
    EXPECT_EQ((*r1005)["tips"], "（通过主线副本、活动探索副本的BOSS战斗、玩家竞技、世界BOSS等可以获得大量的各种魂石）");
    EXPECT_EQ((*gErrCodeReader->Get(1006))["tips"], " ");
    EXPECT_EQ((*gErrCodeReader->Get(1000))["description"], 0);
    for (int code : {1015, 1103, 1104, 1108, 1115, 1120, 1303, 1305, 1903})
        EXPECT_NE(gErrCodeReader->Get(code), nullptr) << code << " is acted on by value";
}

TEST_F(ErrorCodeTables, MissesAreAssertedWithTwoBlanksAfterTheComma) {
    engine::LogCapture log;
    EXPECT_EQ(gErrCodeReader->Get(4242), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > codeId = 4242,  error_code config is nil in [ErrCodeReader:Get] function"));
    log.Clear();
    // A null id does not end the call. It is logged, then the lookup goes on, misses and logs
    // again with the id printed as 0, hence exactly two lines.
    EXPECT_EQ(gErrCodeReader->Get(nullptr), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("codeId is nil in [ErrCodeReader:Get] function"), std::string::npos);
    EXPECT_NE(log.Lines()[1].text.find("codeId = 0,  error_code config is nil"), std::string::npos);
    table::seams::SetRelease(true);
    log.Clear();
    EXPECT_EQ(gErrCodeReader->GetErrInfo(4242), "");
    EXPECT_TRUE(log.Lines().empty());
}

// Called without an argument, New builds a reader over the same table as the published one; given
// a reader, it hands that same object back. The raw pointer is taken before the move because given
// is empty afterwards.
TEST_F(ErrorCodeTables, NewMakesAReaderOverTheTable) {
    std::unique_ptr<ErrCodeReader> fresh = ErrCodeReader::New();
    EXPECT_EQ(fresh->configs, gErrCodeReader->configs);
    auto given = std::make_unique<ErrCodeReader>(nullptr);
    const ErrCodeReader* raw = given.get();
    EXPECT_EQ(ErrCodeReader::New(std::move(given)).get(), raw);
}

}  // namespace
