#include <gtest/gtest.h>

#include "game/localizable/localize_strings_cn.h"

namespace {

TEST(LocalStrings, SkillNameIsTheShippedText) {
    // the bytes of the UTF-8 text, so an editor's re-encoding of the source shows up here
    EXPECT_EQ(LOCAL_SKILL_POZHU, "\xe7\xa0\xb4\xe7\xab\xb9\xe4\xb9\x8b\xe5\x8a\xbf");
}

}  // namespace
