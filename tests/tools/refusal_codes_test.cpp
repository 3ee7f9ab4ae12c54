// Every code the bundled servers refuse with has a row of the client's shipped error table, so a
// refused request reads as words on the screen: the codes the servers name, the numbers their
// sources write as a reply's code, and the codes their fixtures answer with.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/file_utils.h"
#include "engine/value.h"
#include "support/source_root.h"
#include "testserver/lib/design_tables.h"

namespace {

using engine::Value;

const std::filesystem::path kServer = test_support::SourceRoot() / "tools" / "testserver";

// The text the client shows for a code: its row's description, or its short prompt where the
// description is 0; empty for a code without a row.
std::string ShownText(testserver::DesignTables& tables, std::int64_t code) {
    const Value* row = tables.Row("error_code", code);
    if (row == nullptr) return {};
    const Value* described = engine::Find(*row, "description");
    if (described != nullptr && described->is_string()) return described->get<std::string>();
    return engine::GetString(*row, "simplePrompt", "");
}

// The codes of one namespace of replies.h, by name; a name given as another's takes its value.
std::map<std::string, std::int64_t> NamedCodes(const std::string& space) {
    const std::string text = engine::ReadFileText((kServer / "lib" / "replies.h").string()).value_or("");
    const std::size_t begin = text.find("namespace " + space + " {");
    const std::size_t end = text.find("}  // namespace " + space, begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    const std::string body = text.substr(begin, end - begin);
    const std::regex named(R"(constexpr std::int64_t (k\w+) = (\w+);)");
    std::map<std::string, std::int64_t> codes;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), named); it != std::sregex_iterator(); ++it) {
        const std::string value = (*it)[2].str();
        if (value[0] >= '0' && value[0] <= '9') {
            codes[(*it)[1].str()] = std::stoll(value);
        } else if (codes.contains(value)) {
            codes[(*it)[1].str()] = codes[value];
        } else {
            ADD_FAILURE() << (*it)[1].str() << " names " << value << ", which is no code before it";
        }
    }
    return codes;
}

TEST(RefusalCodes, EveryCodeTheServersNameHasARowOfTheShippedTable) {
    testserver::DesignTables tables(testserver::DefaultTableDir());
    const auto codes = NamedCodes("code");
    ASSERT_GT(codes.size(), 20u) << "the server's codes were read";
    for (const auto& [name, code] : codes) {
        EXPECT_FALSE(ShownText(tables, code).empty()) << name << " = " << code << " shows no words";
    }
    // the one code of a successful reply the client acts on by value has no row, and is no refusal
    for (const auto& [name, code] : NamedCodes("notice")) EXPECT_TRUE(ShownText(tables, code).empty()) << name;
}

// The servers' sources name every code they answer: no reply's code, refusal or code variable is
// written as a number of its own (1000, success, aside), so none escapes the walk above.
TEST(RefusalCodes, TheServersSourcesWriteNoCodeButByName) {
    testserver::DesignTables tables(testserver::DefaultTableDir());
    const std::regex coded(R"(code|Code|refus|Refus)");
    const std::regex number(R"((^|[^\w"'.])([12][0-9]{3})(?![\w"'.]))");
    std::size_t read = 0;
    std::set<std::filesystem::path> files{kServer / "main.cpp"};
    for (const auto& entry : std::filesystem::directory_iterator(kServer / "lib")) files.insert(entry.path());
    for (const auto& path : files) {
        if (path.filename() == "replies.h") continue;
        const std::string text = engine::ReadFileText(path.string()).value_or("");
        ++read;
        std::size_t lineNo = 0;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            ++lineNo;
            line = line.substr(0, line.find("//"));
            if (!std::regex_search(line, coded)) continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it) {
                const std::int64_t n = std::stoll((*it)[2].str());
                EXPECT_TRUE(n == 1000 || !ShownText(tables, n).empty())
                    << path.filename().string() << ":" << lineNo << " writes " << n << ", no code of the table: " << line;
            }
        }
    }
    EXPECT_GT(read, 40u) << "the sources were read";
}

// The codes under a fixture key that names a code or a refusal ("code", "codes", "reuqYzResultCode",
// "refused", "short", "1810_refused" ...): the numbers held there or one level below. Smaller
// numbers are flags and counts, 1000 is success.
void CodesIn(const Value& v, bool under, const std::string& where, std::map<std::int64_t, std::string>& out) {
    if (under && v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n > 1000) out.emplace(n, where);
        return;
    }
    if (!v.is_object() && !v.is_array()) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string key = v.is_object() ? it.key() : std::string();
        const bool names = std::regex_search(key, std::regex("code|Code|refus|short", std::regex::icase));
        CodesIn(it.value(), names || (under && !it.value().is_object()), where + "/" + key, out);
    }
}

TEST(RefusalCodes, TheFixturesAnswerOnlyWithCodesOfTheShippedTable) {
    testserver::DesignTables tables(testserver::DefaultTableDir());
    std::map<std::int64_t, std::string> codes;
    std::size_t read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kServer / "fixtures")) {
        if (entry.path().extension() != ".json") continue;
        const auto json = engine::ParseJson(engine::ReadFileText(entry.path().string()).value_or(""));
        ASSERT_TRUE(json.has_value()) << entry.path();
        ++read;
        CodesIn(*json, false, std::filesystem::relative(entry.path(), kServer).string(), codes);
    }
    EXPECT_GT(read, 20u);
    EXPECT_GT(codes.size(), 5u) << "the fixtures' codes were found";
    for (const auto& [code, where] : codes) EXPECT_FALSE(ShownText(tables, code).empty()) << code << " at " << where;
}

}  // namespace
