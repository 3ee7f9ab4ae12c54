#include <gtest/gtest.h>

#include "engine/guard.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/value.h"

namespace {

using engine::Value;

TEST(ValueRead, WholeNumbersComeFromNumbersAndWholeNumberTexts) {
    struct Case { const char* name; Value v; std::optional<std::int64_t> want; };
    const Case cases[] = {
        {"int", 42, 42},
        {"negative text", "-7", -7},
        {"decimal truncates", 2.9, 2},
        {"text with tail", "12a", std::nullopt},
        {"empty text", "", std::nullopt},
        {"bool", true, std::nullopt},
        {"null", nullptr, std::nullopt},
        {"huge float", 1e30, std::nullopt},
        {"64-bit id", Value(9007199254740993LL), 9007199254740993LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::AsInt(c.v), c.want);
    }
}

TEST(ValueRead, MissingOrWrongKindMembersReadAsAbsent) {
    Value obj = {{"a", "x"}, {"n", 3}};
    EXPECT_EQ(engine::GetString(obj, "a"), "x");
    EXPECT_EQ(engine::GetString(obj, "n"), std::nullopt);
    EXPECT_EQ(engine::GetInt(obj, "missing", -1), -1);
    EXPECT_EQ(engine::GetInt(Value::array({1}), "n"), std::nullopt);
}

TEST(ValueRead, MalformedJsonIsReportedNotThrown) {
    std::string err;
    EXPECT_FALSE(engine::ParseJson("{\"a\":", &err).has_value());
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(engine::ParseJson("{\"pwd\":\"hunter2", &err).has_value());
    EXPECT_EQ(err.find("hunter2"), std::string::npos) << err;
    EXPECT_EQ(engine::ParseJson("[1,2]")->size(), 2u);
}

TEST(CallbackGuard, ExceptionIsLoggedWithItsPlaceAndTheCallerGoesOn) {
    engine::LogCapture log;
    bool ok = engine::Guarded("timer 7", [] { throw engine::ScriptError("bad key 3"); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("timer 7"));
    EXPECT_TRUE(log.Contains("bad key 3"));
    EXPECT_TRUE(engine::Guarded("fine", [] {}));
}

TEST(Log, SilencedConsoleStillReachesCaptures) {
    engine::LogCapture log;
    engine::SetConsoleSilenced(true);
    engine::LogInfo("hidden {}", 1);
    engine::SetConsoleSilenced(false);
    engine::LogInfo("shown");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(log.Lines()[0].printed);
    EXPECT_TRUE(log.Lines()[1].printed);
}

}  // namespace
