/*
 * Checks that LanguageReader turns a Chinese source text into the text for the device's language.
 * The language is chosen once, while the registry loads, so a test that needs a certain one builds
 * a new registry through LoadFor. The last test reads the tables directly and checks which rows
 * hold the guide texts and the position names.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/log.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

class LanguageTables : public table::testing::ShippedTables {
protected:
    // The reader takes the device language when the registry loads it.
    void LoadFor(engine::Language language) {
        // The global is cleared before the registry it points to is destroyed, and set again only
        // once the new one is complete.
        gConfigReader = nullptr;
        reader_.reset();
        engine::SetDeviceLanguage(language);
        engine::LogCapture quiet;
        reader_ = std::make_unique<ConfigReader>(table::TableSource{{table::testing::ShippedRoot()}});
        gConfigReader = reader_.get();
    }
};

TEST_F(LanguageTables, HomeOnEachDevice) {
    struct Case {
        const char* name;
        engine::Language language;
        const char* expected;
    };
    // A device with any other language expects the Chinese text, so the source comes back
    // unchanged there.
    const Case cases[] = {
        {"Chinese", engine::Language::Chinese, "主页"},
        {"Korean", engine::Language::Korean, "메인화면"},
        {"Other", engine::Language::Other, "主页"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFor(c.language);
        EXPECT_EQ(LanguageReader::Get("主页"), c.expected);
        EXPECT_EQ(LanguageReader::GetString("主页"), c.expected);
        EXPECT_TRUE(LanguageReader::Get(nullptr).is_null());
    }
}

// A miss returns the argument itself, whatever its type, so a caller can pass any value through
// without first asking whether a row exists.
TEST_F(LanguageTables, KoreanDeviceTranslatesWholeTextsOnly) {
    LoadFor(engine::Language::Korean);
    EXPECT_EQ(LanguageReader::Get("前锋"), "선봉");
    EXPECT_EQ(LanguageReader::Get("大将"), "대장군");
    EXPECT_EQ(LanguageReader::Get("主页跳过"), "主页跳过") << "only a whole row matches";
    EXPECT_EQ(LanguageReader::Get("没有这一行"), "没有这一行");
    EXPECT_EQ(LanguageReader::Get(12), 12) << "a number without a row comes back as it was";
}

TEST_F(LanguageTables, LanguageIsFixedWhenTheReaderLoads) {
    LoadFor(engine::Language::Korean);
    // Changed after loading on purpose: the Korean text must still come back, because the reader
    // does not ask the device again.
    engine::SetDeviceLanguage(engine::Language::Chinese);
    EXPECT_EQ(LanguageReader::Get("跳过"), "뛰어넘다");
}

// Only a whole match is translated, so the guide's lines must equal the chinese column to the
// letter. The five position names follow at rows 7 to 11.
TEST_F(LanguageTables, FightGuideTextsStandAsRowsFiveAndSix) {
    const table::Table& lang = gConfigReader->GetTable("language_config");
    const table::Table& guide = gConfigReader->GetTable("fight_guide_config");
    EXPECT_EQ((*lang.Find(5))["chinese"], (*guide.Find(1))["dialoge"]);
    EXPECT_EQ((*lang.Find(6))["chinese"], (*guide.Find(2))["dialoge"]);
    const char* positions[] = {"前锋", "次锋", "中坚", "副将", "大将"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ((*lang.Find(7 + i))["chinese"], positions[i]);
}

}  // namespace
