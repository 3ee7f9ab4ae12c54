/*
 * Checks how a loosely typed Value is read as a number or a string, how a callback's exception is
 * contained, and where a log line goes. A failed read gives an empty optional or the caller's
 * fallback. The guard and log tests open a LogCapture before logging and read the lines back.
 * Console silencing and the sink outlast the call that sets them, so each test that changes them
 * undoes it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <stdexcept>

#include "engine/director.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "engine/narrow.h"
#include "engine/script_error.h"
#include "engine/value.h"

namespace {

using engine::Value;

TEST(ValueRead, WholeNumbersComeFromNumbersAndWholeNumberTexts) {
    // A float is accepted strictly between -2^63 and 2^63, then cut toward zero, so 2.9 gives 2.
    // Just inside those bounds doubles lie 1024 apart, which makes -9223372036854774784 the lowest
    // one accepted. The id 9007199254740993 is 2^53 + 1, which no double can hold, so reading it
    // through a double would change it.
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
        {"2^63 as a whole number", Value(std::uint64_t{1} << 63), std::nullopt},
        {"largest whole number", Value(std::uint64_t{9223372036854775807ULL}), 9223372036854775807LL},
        {"2^63 as a float", 9223372036854775808.0, std::nullopt},
        {"-2^63 as a float, where texts past the range land", -9223372036854775808.0, std::nullopt},
        {"the float next above -2^63", -9223372036854774784.0, -9223372036854774784LL},
        {"past -2^63", -1e300, std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::AsInt(c.v), c.want);
    }
}

// A reply's number read from its text: the range ends where the 64-bit whole numbers end, on
// both sides, whichever form the parser gives the text.
TEST(ValueRead, WholeNumberTextsAtTheEdgesOfTheRange) {
    // Beyond 2^63 doubles lie 2048 apart. -9223372036854776832 is 1024 past -2^63, exactly
    // halfway, and the tie rounds to -2^63. It must still read as absent, while the text of the
    // true minimum is accepted.
    struct Case { const char* text; std::optional<std::int64_t> want; };
    const Case cases[] = {
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775807", std::numeric_limits<std::int64_t>::min() + 1},
        {"-9223372036854775809", std::nullopt},
        {"-9223372036854776832", std::nullopt},  // the last text that rounds to -2^63
        {"-9223372036854776833", std::nullopt},
        {"-1e19", std::nullopt},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"18446744073709551616", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string doc = std::string("{\"id\":") + c.text + "}";
        const std::optional<Value> parsed = engine::ParseJson(doc);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(engine::GetInt(*parsed, "id"), c.want);
        EXPECT_EQ(engine::GetInt(*parsed, "id", 7), c.want.value_or(7)) << "absent gives the fallback";
    }
}

TEST(ValueRead, OnlyWholeNumbersInRangeAreExact) {
    EXPECT_EQ(engine::ExactInt(12.0), 12);
    EXPECT_EQ(engine::ExactInt(12.5), std::nullopt);
    EXPECT_EQ(engine::ExactInt(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(engine::ExactInt(-1e300), std::nullopt);
    // the float -2^63, where texts past the range land, reads as AsInt reads it
    EXPECT_EQ(engine::ExactInt(-9223372036854775808.0), std::nullopt);
    EXPECT_EQ(engine::ExactInt(-9223372036854775808.0), engine::AsInt(Value(-9223372036854775808.0)));
    EXPECT_EQ(engine::ExactInt(-9223372036854774784.0), -9223372036854774784);
    // TruncatedInt drops the fraction that ExactInt refuses, and it does so toward zero: -2.5
    // gives -2, not -3.
    EXPECT_EQ(engine::TruncatedInt(-2.5), -2);
    EXPECT_EQ(engine::TruncatedInt(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(ValueRead, NarrowingToAnIntKeepsOnlyWhatAnIntHolds) {
    // Held in 64 bits so that kMax + 1 and kMin - 1 are real values and not an int overflow.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(engine::NarrowToInt(kMax), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::NarrowToInt(kMin), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::NarrowToInt(kMax + 1), std::nullopt);
    EXPECT_EQ(engine::NarrowToInt(kMin - 1), std::nullopt);
    EXPECT_EQ(engine::NarrowToInt(4294967296LL + 1604), std::nullopt) << "not 1604 by its low bits";
    EXPECT_EQ(engine::NarrowToInt(0), 0);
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
    // The document breaks off inside a string value; the message must not quote it, or logging the
    // error would log the password.
    EXPECT_EQ(err.find("hunter2"), std::string::npos) << err;
    EXPECT_EQ(engine::ParseJson("[1,2]")->size(), 2u);
}

TEST(CallbackGuard, ExceptionIsLoggedWithItsPlaceAndTheCallerGoesOn) {
    engine::LogCapture log;
    // The throw has to stop inside Guarded, or the test would end here; false tells the caller
    // that the callback did not finish.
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
    // Stops the test on a wrong count, because the next lines index both entries. The capture
    // holds a line whether or not it was printed.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(log.Lines()[0].printed);
    EXPECT_TRUE(log.Lines()[1].printed);
}

TEST(Log, TheGamesSinkSeesEveryLineOnceAndCannotBreakLogging) {
    std::vector<std::string> sunk;
    // Were the second sink added instead of replacing this one, lines would land in sunk twice.
    // Both lambdas refer to the local sunk, so the sink must be gone before the test returns; the
    // Reset below removes it.
    engine::SetLogSink([&](engine::LogLevel, std::string_view m) { sunk.emplace_back(m); });
    engine::SetLogSink([&](engine::LogLevel level, std::string_view m) {  // replaces, not adds
        sunk.push_back((level == engine::LogLevel::Error ? "E " : "") + std::string(m));
        // This line still reaches the capture, as checked below; feeding it back would make the
        // sink call itself without end.
        engine::LogInfo("from the sink");  // not fed back to the sink
        // Thrown after the push, so "bad" is already in sunk; "after" arriving next shows the sink
        // survives its own exception.
        if (m == "bad") throw std::runtime_error("disk full");
    });
    {
        engine::LogCapture log;
        engine::SetConsoleSilenced(true);
        engine::LogInfo("silenced");
        engine::SetConsoleSilenced(false);
        engine::LogError("captured");
        engine::LogWarn("bad");
        engine::LogInfo("after");
        EXPECT_TRUE(log.Contains("from the sink"));
    }
    engine::Director::Get().Reset();  // a fresh engine has no sink
    engine::LogInfo("gone");
    EXPECT_EQ(sunk, (std::vector<std::string>{"silenced", "E captured", "bad", "after"}));
}

}  // namespace
