/*
 * Installs the UI hooks and checks what they do to texts, fonts and image paths on their way into
 * widgets. Text and font setters, layouts after loading, and image requests each pass through a
 * hook, so most tests call Install first and then use the ordinary engine calls. The language
 * table decides the translations, and the plist argument decides whether images are taken from
 * sprite sheets. Hooks are shared state in the engine, so the fixture removes them after each
 * test.
 */
#include "game/common/global_overload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "engine/gray_sprite.h"
#include "engine/image_source.h"
#include "engine/nine_slice.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_hooks.h"
#include "game/localizable/language_table.h"

namespace {

using engine::ImageKind;
using engine::ImageSource;
using engine::ImageUse;

const std::string kImages = "res/ui/images";
const std::string kFonts = "res/ui/fonts";

// Holds the language table for the length of a test, Korean unless ReloadFor changes it. Install
// is left to the test, since one of them needs to load a layout before the hooks exist.
class GlobalOverload : public ::testing::Test {
protected:
    void SetUp() override { table_ = std::make_unique<localizable::testing::LanguageTable>(engine::Language::Korean); }
    // Both kinds of hook are cleared, or the next test would start with this one's translation and
    // image rules.
    void TearDown() override {
        engine::ResetUiHooks();
        engine::SetImagePathHook({});
        table_.reset();
    }
    // The reader takes the device language when it loads.
    void ReloadFor(engine::Language language) {
        // The old table is destroyed before the new one is built. With the assignment alone, the
        // old destructor would run after the new constructor.
        table_.reset();
        table_ = std::make_unique<localizable::testing::LanguageTable>(language);
    }
    void Install(bool plist) { global_overload::Install({plist, kFonts}); }
    std::unique_ptr<localizable::testing::LanguageTable> table_;
};

TEST_F(GlobalOverload, AsciiSetThroughTheSetterIsNotLookedUpButTheSameTextInALayoutIs) {
    Install(false);
    auto label = engine::MakeRef<engine::Label>();
    // Plain ASCII given to the setter is kept as it is, so code can show such text without a
    // lookup. The layout below has the same "LV" and gets the Korean word.
    label->SetText("LV");
    EXPECT_EQ(label->GetText(), "LV");
    std::string error;
    auto doc = engine::ParseJson(R"({"root": {"type": "Panel", "name": "root", "children": [
        {"type": "Label", "name": "lbl", "text": "LV"},
        {"type": "Button", "name": "btn", "title": "确定"},
        {"type": "Button", "name": "plain"}]}})");
    auto tree = engine::LayoutReader::Instance().BuildTree(*doc, "test.json", error);
    ASSERT_TRUE(tree) << error;
    // The tree is built from a string, so the step that follows a layout load is called by hand.
    // It translates labels and button titles, and sets the standard font and outline.
    engine::GetUiHooks().afterLayoutLoad(*tree);
    auto* lbl = dynamic_cast<engine::Label*>(tree->FindByPath("lbl"));
    auto* btn = dynamic_cast<engine::Button*>(tree->FindByPath("btn"));
    auto* plain = dynamic_cast<engine::Button*>(tree->FindByPath("plain"));
    EXPECT_EQ(lbl->GetText(), "레벨");
    EXPECT_EQ(lbl->GetFontName(), kFonts + "/fzctjs.ttf");
    EXPECT_TRUE(lbl->GetOutline().enabled);
    EXPECT_EQ(btn->GetTitleText(), "확인");
    EXPECT_EQ(btn->GetTitleFontName(), kFonts + "/fzctjs.ttf");
    EXPECT_EQ(plain->GetTitleFontName(), "");  // an untitled button is left alone
}

TEST_F(GlobalOverload, TextSettersTranslateByTheByteRuleAndMixFlag) {
    Install(false);
    auto label = engine::MakeRef<engine::Label>();
    auto button = engine::MakeRef<engine::Button>();
    label->SetText("确定");
    button->SetTitleText("取消");
    EXPECT_EQ(label->GetText(), "확인");
    EXPECT_EQ(button->GetTitleText(), "취소");
    // With the number 1 as flag, the text around the digit is translated and the 3 is kept. The
    // boolean true in the next call behaves differently: the text stays Chinese.
    label->SetText("第3天", engine::Value(1));
    EXPECT_EQ(label->GetText(), "제3일");
    label->SetText("确定", engine::Value(true));
    EXPECT_EQ(label->GetText(), "确定");
    // SetTextDirect skips the lookup, even for a text that has a translation.
    label->SetTextDirect("确定");
    EXPECT_EQ(label->GetText(), "确定");
    // The hooks stay installed across the reload; on a Chinese device the same setter leaves the
    // text alone.
    ReloadFor(engine::Language::Chinese);
    label->SetText("确定");
    EXPECT_EQ(label->GetText(), "确定");
}

TEST_F(GlobalOverload, StandardFontGetsTheOutlineAndTheIosNameOnlyOnIos) {
    Install(false);
    // Platform and font go in; outline and set are the values expected back.
    struct Row { engine::Platform platform; const char* font; bool outline; const char* set; };
    const Row rows[] = {
        {engine::Platform::Linux, "res/ui/fonts/fzctjs.ttf", true, "res/ui/fonts/fzctjs.ttf"},
        {engine::Platform::IPad, "res/ui/fonts/fzctjs.ttf", true, "FZCSJW--GB1-0"},
        {engine::Platform::IPhone, "Arial.ttf", false, "Arial.ttf"},
        {engine::Platform::Android, "Arial.ttf", false, "Arial.ttf"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.font);
        // Set before the widgets are made, because the font name is chosen when the setter runs.
        // The standard font's path is swapped for a font name on the iPad row but kept on Linux,
        // and Arial passes through unchanged on both phones.
        engine::SetTargetPlatform(r.platform);
        auto label = engine::MakeRef<engine::Label>();
        label->SetFontName(r.font);
        EXPECT_EQ(label->GetOutline().enabled, r.outline);
        EXPECT_EQ(label->GetFontName(), r.set);
        auto button = engine::MakeRef<engine::Button>();
        button->SetTitleFontName(r.font);
        EXPECT_EQ(button->GetTitleFontName(), r.set);
    }
}

TEST_F(GlobalOverload, SpriteSheetImageRuleWithPlaceholder) {
    Install(true);
    auto view = engine::MakeRef<engine::ImageView>();
    // With sheets on, a path below the images folder is cut to its file name and requested as a
    // frame.
    view->LoadTexture(kImages + "/common/pub_bg_window_inside.png");
    EXPECT_EQ(view->GetImage(), (ImageSource{ImageKind::Frame, "pub_bg_window_inside.png"}));
    // The placeholder is an exception for image views: it becomes a separate file under res/props.
    view->LoadTexture(kImages + "/common/pub_replace.png");
    EXPECT_EQ(view->GetImage(), (ImageSource{ImageKind::File, "res/props/pub_replace1.png"}));
    // This name, with a hyphen in it, stays a file with its full path.
    view->LoadTexture(kImages + "/common/pub-bg.png");
    EXPECT_EQ(view->GetImage(), (ImageSource{ImageKind::File, kImages + "/common/pub-bg.png"}));
    // The use matters as well as the path: a nine-slice request for the placeholder gets the
    // frame, not the replacement file.
    EXPECT_EQ(engine::ResolveImage(ImageUse::NineSlice, {ImageKind::File, kImages + "/common/pub_replace.png"}),
              (ImageSource{ImageKind::Frame, "pub_replace.png"}));
    auto button = engine::MakeRef<engine::Button>();
    // One path gives two results: the normal image takes the replacement file, the pressed image
    // takes the frame.
    button->LoadTextures(kImages + "/common/pub_replace.png", kImages + "/common/pub_replace.png", "");
    EXPECT_EQ(button->GetNormalImage().name, "res/props/pub_replace1.png");
    EXPECT_EQ(button->GetPressedImage(), (ImageSource{ImageKind::Frame, "pub_replace.png"}));
    auto gray = engine::GraySprite::Create(kImages + "/fight/hero.png");
    EXPECT_EQ(gray->GetImageName(), "hero.png");
}

TEST_F(GlobalOverload, WithoutSheetsImagesLoadAsAsked) {
    Install(false);
    auto panel = engine::MakeRef<engine::Panel>();
    // With sheets off, even the placeholder keeps its path.
    panel->SetBackGroundImage(kImages + "/common/pub_replace.png");
    EXPECT_EQ(panel->GetBackGroundImage(), (ImageSource{ImageKind::File, kImages + "/common/pub_replace.png"}));
}

TEST_F(GlobalOverload, UpdateStageLayoutBeforeInstallKeepsItsTextsAndFonts) {
    auto dir = std::filesystem::temp_directory_path() / "global_overload_layouts";
    std::filesystem::create_directories(dir / "res/layout");
    // The stream is a temporary, closed at the end of this statement, so the layout is completely
    // on disk before it is loaded.
    std::ofstream(dir / "res/layout" / "LoadingUI.json")
        << R"({"root": {"type": "Panel", "name": "root", "children": [
              {"type": "Label", "name": "lblLoading", "text": "确定", "font": "Arial"}]}})";
    engine::FileUtils::Shared().Reset(engine::FileRoots{dir, dir / "writable"});
    engine::FileUtils::Shared().AddSearchPath("res/layout");
    // The same file is loaded on both sides of Install, so any difference between the two trees
    // comes from the hooks.
    auto before = engine::LoadLayout("LoadingUI.json");
    Install(false);
    auto after = engine::LoadLayout("LoadingUI.json");
    // File roots and folder are put back before the ASSERT, which leaves the test at once on
    // failure and would skip the cleanup.
    engine::FileUtils::Shared().Reset(engine::FileRoots{});
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(before && after);
    auto* early = dynamic_cast<engine::Label*>(before->FindChild("lblLoading"));
    auto* late = dynamic_cast<engine::Label*>(after->FindChild("lblLoading"));
    EXPECT_EQ(early->GetText(), "确定");
    EXPECT_EQ(early->GetFontName(), "Arial");
    EXPECT_EQ(late->GetText(), "확인");
    EXPECT_EQ(late->GetFontName(), kFonts + "/fzctjs.ttf");
}

TEST_F(GlobalOverload, SpritesFromFilesTakeTheirFrameWithSheetsOn) {
    Install(true);
    auto sprite = engine::Sprite::Create(kImages + "/common/pub_replace.png");
    EXPECT_EQ(sprite->GetImageName(), "pub_replace.png");  // no placeholder rule for sprites
    // Outside the images folder the path is kept whole, even with sheets on.
    auto plain = engine::Sprite::Create("res/props/other.png");
    EXPECT_EQ(plain->GetImageName(), "res/props/other.png");
}

}  // namespace
