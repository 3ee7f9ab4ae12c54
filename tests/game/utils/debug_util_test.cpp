/*
 * Captures log output to check which conditions make the assert helper report, and that the global
 * release flag silences it.
 */
#include "game/utils/debug_util.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/common/global_cfg.h"

namespace {

TEST(DebugUtil, AssertStackReportsOnlyAbsentOrFalseAndOnlyInDebugBuilds) {
    const bool old = gIsRelease;
    engine::LogCapture log;
    gIsRelease = false;
    // Zero and the empty string pass the assert, although a plain C++ condition would treat 0 as
    // false.
    Debug::AssertStack(engine::Value(0));
    Debug::AssertStack(engine::Value(""));
    Debug::AssertStack(true);
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();

    Debug::AssertStack(false, "row 12 missing");
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& text = log.Lines()[0].text;
    EXPECT_EQ(text.rfind("[debug] assert > row 12 missing\n", 0), 0u) << text;
    EXPECT_NE(text.find("  "), std::string::npos) << "a stack trace follows";

    log.Clear();
    // With no message given, a single space takes its place, hence two spaces after the arrow.
    Debug::AssertStack(engine::Value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("[debug] assert >  \n", 0), 0u);

    log.Clear();
    gIsRelease = true;
    Debug::AssertStack(false, "row 12 missing");
    Debug::AssertStack(engine::Value());
    EXPECT_TRUE(log.Lines().empty());
    gIsRelease = old;
}

}  // namespace
