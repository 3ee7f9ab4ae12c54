#include <gtest/gtest.h>

#include "game/data/reader/shield_font_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

class ShieldFontTest : public table::testing::ShippedTables {};

struct ChatCase {
    const char* name;
    std::string text, masked;
};

TEST_F(ShieldFontTest, ChatMasksEveryOccurrenceWithTwoStars) {
    const ChatCase cases[] = {
        {"Unchanged", "今天一起打BOSS吧", "今天一起打BOSS吧"},
        {"Empty", "", ""},
        {"WordCommaWord", "外挂,外挂", "**,**"},
        {"InsideALongerWord", "谁有外挂软件", "谁有**软件"},
        {"AsciiWordAnyLength", "what the fuck", "what the **"},
        {"TwoDifferentWords", "代练和刷钻", "**和**"},
        {"CaseIsNotFolded", "FUCK", "FUCK"},
    };
    for (const ChatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShieldFontReader::JudgeChatData(c.text), c.masked);
    }
}

TEST_F(ShieldFontTest, RoleNameWithAShieldedWordIsRefused) {
    EXPECT_TRUE(ShieldFontReader::JudgeRoleData("我是GM大人"));
    EXPECT_TRUE(ShieldFontReader::JudgeRoleData("外挂"));
    EXPECT_FALSE(ShieldFontReader::JudgeRoleData("赵子龙"));
    EXPECT_FALSE(ShieldFontReader::JudgeRoleData(""));
}

TEST_F(ShieldFontTest, BothListsBeginWithTheSameWords) {
    const table::Table& chat = gConfigReader->GetTable("sensitiveWord");
    const table::Table& names = gConfigReader->GetTable("shieldFont");
    for (std::int64_t id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(chat.Find(id) && names.Find(id));
        EXPECT_EQ(chat.Find(id)->at("sensitiveWord"), names.Find(id)->at("shieldedFont"));
    }
}

}  // namespace
