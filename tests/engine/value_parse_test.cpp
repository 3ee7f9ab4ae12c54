// The fast JSON road must build exactly what the plain one builds: the same kinds of number
// (unsigned, signed, float), the same texts, the same members in the same order. Checked on every
// JSON file the client ships or the test server serves, and on a table of awkward texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/value.h"
#include "engine/value_parse.h"
#include "support/source_root.h"

namespace {

using engine::Value;

// Kind-exact equality: nlohmann's own == calls 1u and 1 equal, and 0.0 and -0.0.
::testing::AssertionResult Same(const Value& a, const Value& b, const std::string& at = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": kind " << a.type_name() << " vs " << b.type_name();
    switch (a.type()) {
    case Value::value_t::object: {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member count";
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
            if (auto r = Same(ia.value(), ib.value(), at + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    case Value::value_t::array: {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": length";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    case Value::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        if (x == y && std::signbit(x) == std::signbit(y)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
    }
    default:
        if (a == b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    }
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every document the client reads from its own files or the test server's fixtures: tables,
// layouts, effects, sheets, configuration, replies and battle records.
std::vector<std::filesystem::path> ShippedJson() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root(test_support::SourceRoot());
    for (const char* dir : {"res", "tools/testserver/fixtures"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext == ".json" || ext == ".ExportJson" || ext == ".plist" || ext == ".atlas") files.push_back(entry.path());
        }
    }
    return files;
}

TEST(ValueParse, BothRoadsBuildTheSameValueFromEveryShippedFile) {
    const std::vector<std::filesystem::path> files = ShippedJson();
    ASSERT_GT(files.size(), 100u);
    std::size_t fast = 0;
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        const std::string text = ReadAll(f);
        const std::optional<Value> plain = engine::ParseJsonPlain(text);
        const std::optional<Value> quick = engine::ParseJsonFast(text);
        if (!plain) {
            // Not JSON (an atlas in its own text format, say): neither road takes it.
            EXPECT_FALSE(quick.has_value());
            continue;
        }
        if (quick) {
            ++fast;
            EXPECT_TRUE(Same(*quick, *plain));
        }
        const std::optional<Value> chosen = engine::ParseJson(text);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_TRUE(Same(*chosen, *plain));
    }
    // The shipped files are plain JSON: every one of them goes the fast road.
    EXPECT_GT(fast, 100u);
}

// Objects are stored flat now; what they write must not move a byte from what the map-backed
// values wrote for the same file, compact or indented.
TEST(ValueParse, EveryShippedFileIsWrittenAsTheMapBackedValueWroteIt) {
    std::size_t compared = 0;
    for (const auto& f : ShippedJson()) {
        SCOPED_TRACE(f.string());
        const std::string text = ReadAll(f);
        const nlohmann::json before = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (before.is_discarded()) continue;
        const std::optional<Value> now = engine::ParseJson(text);
        ASSERT_TRUE(now.has_value());
        EXPECT_EQ(now->dump(), before.dump());
        EXPECT_EQ(now->dump(2), before.dump(2));
        ++compared;
    }
    EXPECT_GT(compared, 100u);
}

TEST(ValueParse, AwkwardTextsReadAsThePlainParserReadsThem) {
    const char* const texts[] = {
        "0", "-0", "[-0]", "{\"a\":-0}", "-0.0", "-0e3", "0.0", "1.0", "1e2", "1E+2", "-1", "-9223372036854775808",
        "9223372036854775807", "9223372036854775808", "18446744073709551615", "18446744073709551616",
        "-9223372036854775809", "1e308", "1e309", "-1e309", "5e-324", "1e-400", "123456789012345678901234567890",
        "\"2026-03-13\"", "\"a-0\"", "[\"4_0-0/5_0-0\",-0]", "[\"a\\\"-0\",-0]", "[\"\\\\\",-0]", "{\"k\":1,\"k\":2}", "{\"b\":1,\"a\":{\"z\":[],\"y\":{}}}",
        "\"\\u0000\"", "\"\\ud83d\\ude00\"", "\"\\ud800\"", "\"\\udc00\"", "\"\xe4\xbd\xa0\"", "\"\xff\"", "\"\xc0\xaf\"",
        "\xef\xbb\xbf{}", " \t\r\n[ ] ", "[1,]", "{\"a\":1,}", "[01]", "[.5]", "[1.]", "[+1]", "tru", "nul", "[true,false,null]",
        "", " ", "{", "}", "[1 2]", "1 2", "\"\x01\"", "\"\\x\"", "{\"a\" 1}", "[\"\t\"]", "{1:2}", "//c\n1", "NaN", "[Infinity]",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(std::string("text: ") + t);
        std::string plainError, chosenError;
        const std::optional<Value> plain = engine::ParseJsonPlain(t, &plainError);
        const std::optional<Value> quick = engine::ParseJsonFast(t);
        const std::optional<Value> chosen = engine::ParseJson(t, &chosenError);
        if (quick) {
            ASSERT_TRUE(plain.has_value()) << "the fast road took a text the plain one refuses";
            EXPECT_TRUE(Same(*quick, *plain));
        }
        ASSERT_EQ(chosen.has_value(), plain.has_value());
        if (plain) EXPECT_TRUE(Same(*chosen, *plain));
        else EXPECT_EQ(chosenError, plainError);
    }
}

// A "-0" that is part of a text is no negative zero: such a document, the sign-in's among them,
// is read by the fast road (and so, when long, built in chunks).
TEST(ValueParse, ANegativeZeroInsideATextLeavesTheFastRoadOpen) {
    struct Case {
        const char* text;
        bool fast;
    };
    const Case cases[] = {
        {R"({"D7login":"1_2-60/4_0-0/5_0-0","Send_Time":"2026-01-01 08:00:00"})", true},
        {R"(["a\"-0", 1])", true},
        {R"(["\\", -0])", false},  // the text ends before the "-0"
        {R"(["x-0", -0])", false},
        {R"(["x-0", [-0.5, -0e1, -0E2]])", true},  // numbers, but no bare zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Value> plain = engine::ParseJsonPlain(c.text);
        const std::optional<Value> quick = engine::ParseJsonFast(c.text);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(quick.has_value(), c.fast);
        if (quick) {
            EXPECT_TRUE(Same(*quick, *plain));
        }
    }
    std::string large = R"({"list":[)";
    for (int i = 0; i < 300; ++i) large += std::string(i > 0 ? "," : "") + R"({"range":"4_0-0/5_0-0","at":"2026-01-0)" + std::to_string(i % 9 + 1) + R"("})";
    large += "]}";
    const std::optional<Value> doc = engine::ParseJsonFast(large);
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(engine::value_memory::IsCut((*doc)["list"][0].get_ptr<const Value::object_t*>()));
}

TEST(ValueParse, DeepNestingGoesThePlainRoadWithoutHarm) {
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const std::optional<Value> v = engine::ParseJson(deep);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(Same(*v, *engine::ParseJsonPlain(deep)));
}

// The fast road orders an object's members once per shape (its keys in the order the text gives
// them) and reuses that order for the next object at the same depth with the same keys. Objects
// that look alike but are not (other keys of the same count and length, keys that differ only in
// their last byte, a key given twice) must each be read as the plain parser reads them.
TEST(ValueParse, ObjectsOfOneShapeAndTheirLookalikesReadAsThePlainParserReadsThem) {
    const std::string texts[] = {
        R"([{"b":1,"a":2},{"b":3,"a":4},{"b":5,"a":6}])",
        R"([{"b":1,"a":2},{"c":3,"a":4},{"b":5,"c":6}])",
        R"([{"a":1,"b":2},{"b":1,"a":2},{"a":3,"b":4},{"b":3,"a":4}])",
        R"([{"k":1,"a":0,"k":2},{"k":3,"a":0,"k":4},{"k":5,"a":0,"j":6}])",
        R"([{"b":1,"a":2},{"b":1,"a":2,"c":3},{"b":1}])",
        R"({"b":{"b":1,"a":2},"a":{"b":{"b":0,"a":1},"a":{"a":1,"b":2}}})",
        R"([{"z":{"y":1,"x":2},"a":0},{"z":{"y":3,"x":4},"a":1},{"z":{"x":5,"w":6},"a":2}])",
        // Keys of 1 to 3, 4 to 7, 8 to 16 and over 16 bytes, alike but for one byte at either end.
        R"([{"ab":1,"aa":2},{"ab":1,"ac":2},{"bb":1,"aa":2}])",
        R"([{"abcde":1,"abcdd":2},{"abcde":1,"abcdf":2},{"bbcde":1,"abcdd":2}])",
        R"([{"abcdefgh1":1,"abcdefgh0":2},{"abcdefgh1":3,"abcdefgh2":4},{"bbcdefgh1":5,"abcdefgh0":6}])",
        R"([{"abcdefghijklmnop":1,"a":2},{"abcdefghijklmnoq":1,"a":2},{"bbcdefghijklmnop":1,"a":2}])",
        R"([{"abcdefghijklmnopqrs1":1,"a":2},{"abcdefghijklmnopqrs2":1,"a":2},{"abcdefghijklmnopqrs1":3,"a":4}])",
        R"([{"\u0000a":1,"\u0000":2},{"\u0000b":1,"\u0000":2},{"":1,"\u0000":2}])",
        R"([{"名字":"甲","等级":1},{"名字":"乙","等级":2},{"等级":3,"名字":"丙"}])",
        R"([{},{"a":1},{},[{"b":2,"a":1}],{"b":2,"a":1}])",
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE("text: " + t);
        const std::optional<Value> plain = engine::ParseJsonPlain(t);
        ASSERT_TRUE(plain.has_value());
        const std::optional<Value> quick = engine::ParseJsonFast(t);
        ASSERT_TRUE(quick.has_value());
        EXPECT_TRUE(Same(*quick, *plain));
        EXPECT_EQ(quick->dump(), plain->dump());
    }
}

// The network client reads replies bounded in depth: a deeper text is refused (and says so)
// however it is written, and everything else reads as ParseJson reads it.
TEST(ValueParse, BoundedParseRefusesDeeperTextsAndReadsTheRestAsParseJson) {
    auto nested = [](int depth, const std::string& inner = "") {
        return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
    };
    struct Case {
        const char* name;
        std::string text;
        bool tooDeep;
    };
    const Case cases[] = {
        {"AtTheLimit", nested(8), false},
        {"OneBeyond", nested(9), true},
        {"ObjectsCountToo", R"({"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":1}}}}}}}}})", true},
        {"ObjectsAtTheLimit", R"({"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":1}}}}}}}})", false},
        {"FarBeyond", nested(5000), true},
        {"UnclosedBeyond", std::string(50, '['), true},
        {"UnclosedWithin", std::string(5, '['), false},
        {"BracketsInATextDoNotCount", "[\"" + std::string(50, '[') + "\"]", false},
        {"AnEscapedQuoteDoesNotEndTheText", "[\"\\\"" + std::string(50, '{') + "\"]", false},
        {"NegativeZeroWithin", nested(3, "-0"), false},
        {"NegativeZeroBeyond", nested(20, "-0"), true},
        {"HugeNumberWithin", nested(3, "123456789012345678901234567890"), false},
        {"MalformedWithin", R"({"code":10)", false},
        {"Scalar", "12", false},
        {"Empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool tooDeep = !c.tooDeep;
        std::string error, expectedError;
        const std::optional<Value> bounded = engine::ParseJsonWithin(c.text, 8, &tooDeep, &error);
        EXPECT_EQ(tooDeep, c.tooDeep);
        if (c.tooDeep) {
            EXPECT_FALSE(bounded.has_value());
            EXPECT_EQ(error, "nests deeper than 8 levels");
            continue;
        }
        const std::optional<Value> expected = engine::ParseJson(c.text, &expectedError);
        ASSERT_EQ(bounded.has_value(), expected.has_value());
        if (expected) EXPECT_TRUE(Same(*bounded, *expected));
        else EXPECT_EQ(error, expectedError);
    }
}

// Two bounds in turn on one thread: each holds for its own call.
TEST(ValueParse, EachBoundedParseKeepsItsOwnBound) {
    const std::string text = std::string(10, '[') + std::string(10, ']');
    for (int round = 0; round < 2; ++round) {
        bool tooDeep = false;
        EXPECT_FALSE(engine::ParseJsonWithin(text, 9, &tooDeep).has_value());
        EXPECT_TRUE(tooDeep);
        EXPECT_TRUE(engine::ParseJsonWithin(text, 10, &tooDeep).has_value());
        EXPECT_FALSE(tooDeep);
        EXPECT_TRUE(engine::ParseJsonFast(std::string(1000, '[') + std::string(1000, ']')).has_value());
    }
}

}  // namespace
