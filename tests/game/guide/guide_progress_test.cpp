// What the test server makes of a player's guide progress (the client reports the end of each
// module, which moves the module on), and how the fight guide's box breaks its lines.
#include <gtest/gtest.h>

#include "engine/text_metrics.h"
#include "game/guide/fight_guide.h"
#include "testserver/lib/handlers_guide.h"

namespace guide_test {
namespace {

const engine::Value kOk{{"result", true}, {"code", 1000}, {"data", engine::Value::object()}};
const engine::Value kRefused{{"result", false}, {"code", 1002}};

engine::Value Stage(std::int64_t winner) {
    return engine::Value{{"result", true}, {"code", 1000}, {"data", {{"data", {{"winner", winner}}}}}};
}

engine::Value Report(std::int64_t type, std::int64_t module) { return engine::Value{{"Type", type}, {"Module", module}}; }

TEST(GuideProgress, TheClientsReportOfAModulesEndMovesItOnAndNoOtherAnswerDoes) {
    struct Case {
        std::int64_t module;
        std::uint32_t proto;
        engine::Value request, reply;
        std::optional<std::int64_t> next;
    };
    const engine::Value none = engine::Value::object();
    const Case cases[] = {
        {1, 1108, Report(1, 1), kOk, 2},
        {4, 1108, Report(1, 4), kOk, 5},     // at the summon page, whatever the player's level opens
        {8, 1108, Report(1, 8), kOk, 9},     // a module that asks the server nothing on its way
        {12, 1108, Report(1, 12), kOk, 13},
        {13, 1108, Report(1, 13), kOk, -1},  // the last: all done
        {4, 1108, Report(1, 3), kOk, std::nullopt},   // a late report of an earlier module
        {4, 1108, Report(1, 5), kOk, std::nullopt},   // nor one of a later module
        {4, 1108, Report(1, 4), kRefused, std::nullopt},
        {1, 1108, Report(3, 1), kOk, std::nullopt},   // the monster fight tutorial's end
        {1, 1108, Report(4, 1), kOk, std::nullopt},   // the player fight tutorial's end
        {-1, 1108, Report(1, -1), kOk, std::nullopt},
        // the requests the modules lead to end nothing by themselves: the player's level may
        // refuse one (the first summon door below level 5)
        {1, 1604, {{"Fuben_Id", 11101}}, Stage(1), std::nullopt},
        {4, 1604, {{"Fuben_Id", 11103}}, Stage(2), std::nullopt},
        {4, 1703, none, kOk, std::nullopt},
        {8, 1205, none, kOk, std::nullopt},
        {13, 1401, {{"Team_Type", 2}}, kOk, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testserver::GuideModuleAfter(c.module, c.proto, c.request, c.reply), c.next)
            << "module " << c.module << " answer " << c.proto << " " << c.request.dump();
    }
}

TEST(GuideProgress, TheFlagKeepsTheFightTutorialsAndEndsTheNewStandingFromModuleFive) {
    EXPECT_EQ(testserver::GuideFlagAt("1|1|1|0", 2), "1|2|1|0");
    EXPECT_EQ(testserver::GuideFlagAt("1|4|1|0", 5), "0|5|1|0");
    EXPECT_EQ(testserver::GuideFlagAt("1|13|1|1", -1), "0|-1|1|1");
    EXPECT_EQ(testserver::GuideFlagAt("1|1", 3), "1|3|0|0");
    EXPECT_EQ(testserver::GuideFlagAt("", 2), "0|2|0|0");
    EXPECT_EQ(testserver::GuideFlagAt("1|4|1|1|9", 4), "1|4|1|1") << "a fifth part is dropped";
    EXPECT_EQ(testserver::JoinGuideFlag({"1"}), "1|0|0|0") << "fewer than four parts";
    EXPECT_EQ(testserver::JoinGuideFlag({}), "0|0|0|0");
}

TEST(FightGuideText, NoLineStartsWithClosingPunctuation) {
    // 20-point characters, four to a line of 80.
    struct Case {
        const char* text;
        const char* lines;
    };
    const Case cases[] = {
        {"一二三四五六", "一二三四\n五六"},
        {"一二三四，五", "一二三\n四，五"},
        {"一二三四。", "一二三\n四。"},
        {"一二三（四）」五", "一二三（\n四）」五"},
        {"一二三四！？五", "一二三\n四！？五"},
        {"一二\n三四五六七", "一二\n三四五六\n七"},
        {"，，，，，", "，，，，\n，"},  // nothing to take down: the line keeps a character
    };
    for (const Case& c : cases) {
        const std::string out = BreakGuideText(c.text, 20, 80);
        EXPECT_EQ(out, c.lines) << c.text;
        for (const std::string& line : engine::WrapText(out, 20, 80)) {
            EXPECT_LE(engine::TextWidth(line, 20), 80) << line;
        }
    }
    EXPECT_EQ(BreakGuideText("一二三四五六", 20, 0), "一二三四五六") << "a label without a width does not wrap";
}

}  // namespace
}  // namespace guide_test
