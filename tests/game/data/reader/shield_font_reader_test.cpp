/*
 * Tests the word filter in its two uses: chat text comes back with shielded words masked, while a
 * role name is only accepted or refused. Small cases fix the matching rules, longer lists try the
 * shipped words on typical chat and names, and the last two tests check the word tables directly.
 */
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
    // The mask is two stars whatever the word's length: the four-letter word in AsciiWordAnyLength
    // shrinks to "**". Matching works inside longer text without word boundaries, and text around
    // a match is kept, including the comma in "**,**".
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

TEST_F(ShieldFontTest, ShippedChatListMasksTheWordsGameChatsCarry) {
    // Each masked phrase becomes one "**", so "我是GM" and "官方补偿" give "**,**" with the rest kept.
    // The two plain game talk cases must come back unchanged; "class pass" guards against a short
    // list word that would match inside ordinary English.
    const ChatCase cases[] = {
        {"Insult", "你这个贱人", "你这个**"},
        {"InsultVariant", "日你大爷的", "**的"},
        {"TraditionalInsult", "幹你娘啦", "**啦"},
        {"EnglishInsult", "you bitch", "you **"},
        {"ContactTrading", "加我QQ123456", "**123456"},
        {"WeChatEvasion", "有事加薇信", "有事**"},
        {"AccountTrade", "谁要账号? 出售账号", "谁要账号? **"},
        {"TopUpAdvert", "找我代充, 八折", "找我**, 八折"},
        {"Link", "打开www.example.cn", "打开**example.cn"},
        {"StaffImpersonation", "我是GM,官方补偿请私聊", "**,**请私聊"},
        {"Gambling", "来玩百家乐", "来玩**"},
        {"PlainGameTalk", "谁来组队打副本, 体力不够了", "谁来组队打副本, 体力不够了"},
        {"EnglishGameTalk", "good game, class pass", "good game, class pass"},
    };
    for (const ChatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShieldFontReader::JudgeChatData(c.text), c.masked);
    }
}

TEST_F(ShieldFontTest, ShippedNameListRefusesStaffInsultsAndAdvertsOnly) {
    struct NameCase {
        const char* name;
        bool refused;
    };
    // Staff names are refused in both cases tried, "GM" in the earlier test and "小gm" here. The
    // false entries guard against list words broad enough to block ordinary names.
    const NameCase cases[] = {
        {"官方客服", true}, {"系统管理员", true}, {"小gm", true},      {"Admin01", true},
        {"运营小妹", true}, {"傻B一个", true},    {"加微信送钻", true}, {"出售钻石", true},
        {"bitch", true},    {"赵子龙", false},    {"星辰大海", false},  {"孤独剑客", false},
        {"Arthur", false},  {"白衣卿相", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShieldFontReader::JudgeRoleData(c.name), c.refused);
    }
}

TEST_F(ShieldFontTest, ShippedListsRunFromOneWithoutGapsOrEmptyWords) {
    const struct {
        const char* table;
        const char* column;
    } lists[] = {{"sensitiveWord", "sensitiveWord"}, {"shieldFont", "shieldedFont"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.table);
        const table::Table& t = gConfigReader->GetTable(list.table);
        std::int64_t expected = 1;
        for (const auto& [key, row] : t.GetRows()) {
            // The counter advances for each row, not from the key, so one gap makes the later rows
            // fail too: keys 1, 2, 4, 5 are compared with 1, 2, 3, 4.
            EXPECT_EQ(key, expected++);
            // Stops the test before get<std::string> is tried on a value that is not text.
            ASSERT_TRUE(row.at(list.column).is_string());
            EXPECT_FALSE(row.at(list.column).get<std::string>().empty()) << "an empty word masks nothing: row " << key;
        }
    }
}

TEST_F(ShieldFontTest, BothListsBeginWithTheSameWords) {
    const table::Table& chat = gConfigReader->GetTable("sensitiveWord");
    const table::Table& names = gConfigReader->GetTable("shieldFont");
    // Only ids 1 to 10 are tied together; beyond them the two lists may differ. An edit to one of
    // these rows has to be made in both tables.
    for (std::int64_t id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(chat.Find(id) && names.Find(id));
        EXPECT_EQ(chat.Find(id)->at("sensitiveWord"), names.Find(id)->at("shieldedFont"));
    }
}

}  // namespace
