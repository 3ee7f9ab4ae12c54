/*
 * Exercises sprites, sheet frames, nine-slice windows and the two shared caches behind them on
 * small generated images. SetUp points the shared FileUtils at a temporary resource directory and
 * fills it; plain files then resolve through TextureCache and frame names through
 * SpriteFrameCache, whose sheets must be loaded before their frames are asked for. Sprites and
 * frames hold their textures, which decides what a clean-up of the caches may drop. Missing or
 * malformed art is expected to end in a placeholder or a false result with a log line.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/nine_slice.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine_test_util.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using test::PngHeader;

// Builds just enough of a JPEG for its size to be read: the start marker, one application segment
// and a frame header. Height comes before width, each with the high byte first, so 300 x 200 is
// written as 00 C8 01 2C. There is no image data after it.
std::string JpegHeader(std::uint16_t w, std::uint16_t h) {
    std::string b = "\xFF\xD8";
    // The explicit length keeps the embedded zero bytes, at which a plain C string would end. The
    // segment's own length field of 4 counts itself plus two bytes of payload.
    b += std::string("\xFF\xE0\0\x04\0\0", 6);  // an application segment to skip
    // The length 0x0b is 11: two bytes for itself, one for precision, two each for height and
    // width, one for the component count and three for the single component. The pieces appended
    // below have to add up to it.
    b += std::string("\xFF\xC0\0\x0b\x08", 5);
    b += static_cast<char>(h >> 8);
    b += static_cast<char>(h & 0xFF);
    b += static_cast<char>(w >> 8);
    b += static_cast<char>(w & 0xFF);
    b += std::string("\x01\x01\x11\0", 4);
    return b;
}

class SpriteTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Resource directory first, writable directory second; the files below are written into
        // the first.
        FileUtils::Shared().Reset({res.Path(), data.Path()});
        res.Write("ui/common.png", PngHeader(512, 256));
        // This sheet names no texture, so its frames use the image of the same name beside it,
        // ui/common.png.
        res.Write("ui/common.plist", R"({"frames": {
            "pub_btn_yellow.png": {"rect": [0, 0, 120, 50]},
            "pub_btn_white_01.png": {"rect": [120, 0, 120, 50]},
            "pub_bg_window_inside_02.png": {"rect": [0, 50, 80, 90]}}})");
        // The texture path is relative to the sheet's folder: "pics/other.png" resolves to
        // ui/pics/other.png.
        res.Write("ui/other_sheet.plist", R"({"texture": "pics/other.png",
            "frames": {"other_icon.png": {"rect": [0, 0, 32, 32]}}})");
        res.Write("ui/pics/other.png", PngHeader(64, 64));
        res.Write("splash.png", PngHeader(960, 640));
        res.Write("photo.jpg", JpegHeader(300, 200));
        res.Write("unused.png", PngHeader(10, 10));
    }

    test_support::TempDir res, data;
};

TEST_F(SpriteTest, SpriteFromFileTakesTheImageSizeAndCropsToARect) {
    auto splash = Sprite::Create("splash.png");
    EXPECT_FALSE(splash->IsPlaceholder());
    EXPECT_EQ(splash->GetContentSize(), (Size{960, 640}));
    EXPECT_EQ(splash->GetAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Sprite::Create("photo.jpg")->GetContentSize(), (Size{300, 200}));
    // The content size follows the rectangle, not the whole image.
    splash->SetTextureRect({{10, 20}, {100, 50}});
    EXPECT_EQ(splash->GetContentSize(), (Size{100, 50}));
    // Asking for the same file again must return the cached texture rather than load a second one.
    EXPECT_EQ(TextureCache::Get().AddImage("splash.png"), splash->GetTexture());
}

TEST_F(SpriteTest, SheetFramesCarryTheirRectanglesAndTexture) {
    ASSERT_TRUE(SpriteFrameCache::Get().AddSpriteFramesWithFile("ui/common.plist"));
    ASSERT_TRUE(SpriteFrameCache::Get().AddSpriteFramesWithFile("ui/other_sheet.plist"));
    auto button = Sprite::CreateWithSpriteFrameName("pub_btn_white_01.png");
    EXPECT_FALSE(button->IsPlaceholder());
    EXPECT_EQ(button->GetFrameName(), "pub_btn_white_01.png");
    EXPECT_EQ(button->GetContentSize(), (Size{120, 50}));
    // The origin is the frame's place inside the sheet, 120 to the right of the yellow button.
    EXPECT_EQ(button->GetTextureRect().origin, (Vec2{120, 0}));
    EXPECT_EQ(button->GetTexture()->GetName(), "ui/common.png");
    auto icon = SpriteFrameCache::Get().GetSpriteFrame("other_icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetTexture()->GetSize(), (Size{64, 64}));
}

TEST_F(SpriteTest, MissingArtGivesLabelledPlaceholdersLoggedOnce) {
    LogCapture log;
    auto a = Sprite::CreateWithSpriteFrameName("no_such_frame.png");
    auto b = Sprite::CreateWithSpriteFrameName("no_such_frame.png");
    EXPECT_TRUE(a->IsPlaceholder());
    EXPECT_EQ(a->GetImageName(), "no_such_frame.png");
    EXPECT_EQ(a->GetContentSize(), Texture::kPlaceholderSize);
    int lines = 0;
    // The comparison adds 0 or 1 per line. Two sprites asked for the frame, yet only one line may
    // name it.
    for (auto& l : log.Lines()) lines += l.text.find("no_such_frame.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    auto file = Sprite::Create("images/missing/gone.png");
    EXPECT_TRUE(file->IsPlaceholder());
    EXPECT_EQ(file->GetImageName(), "images/missing/gone.png");
    EXPECT_TRUE(Sprite::Create("fight_boss.pvr.ccz")->IsPlaceholder());
    // The file exists only under the resource directory, so getting its 100 x 46 size shows that a
    // leading slash is not taken as an absolute path.
    res.Write("fight/war_bg_orange.png", PngHeader(100, 46));
    EXPECT_EQ(Sprite::Create("/fight/war_bg_orange.png")->GetContentSize(), (Size{100, 46}));
    // A path that climbs out of the resource directory gives a placeholder.
    EXPECT_TRUE(Sprite::Create("../outside.png")->IsPlaceholder());
}

// One malformed sheet: loads is the expected return value, and logged is a fragment the log must
// contain.
struct BadSheetCase {
    const char* name;
    const char* content;  // nullptr: no file at all
    bool loads;
    const char* logged;
};

TEST_F(SpriteTest, BadSheetsAreReportedNotFatal) {
    // A bad frame does not reject its sheet. BadRect still loads and yields good.png, while
    // bad.png (three entries, one of them a string) and neg.png (width -1) are left out.
    const BadSheetCase cases[] = {
        {"Missing", nullptr, false, "not found"},
        {"NotJson", "{frames: oops", false, "is not a sheet"},
        {"NotAnObject", "[1, 2]", false, "not an object"},
        {"NoFrames", R"({"texture": "x.png"})", false, "no \"frames\""},
        {"BadRect", R"({"frames": {"good.png": {"rect": [0,0,4,4]},
                       "bad.png": {"rect": [0, "x", 4]}, "neg.png": {"rect": [0,0,-1,4]}}})",
         true, "frame 'bad.png'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A path of its own for each case, so no result can come from a sheet loaded earlier.
        std::string file = std::string("bad/") + c.name + ".plist";
        if (c.content) res.Write(file, c.content);
        EXPECT_EQ(SpriteFrameCache::Get().AddSpriteFramesWithFile(file), c.loads);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
    }
    EXPECT_TRUE(SpriteFrameCache::Get().GetSpriteFrame("good.png"));
    EXPECT_FALSE(SpriteFrameCache::Get().GetSpriteFrame("bad.png"));
    EXPECT_FALSE(SpriteFrameCache::Get().GetSpriteFrame("neg.png"));
}

TEST_F(SpriteTest, RemoveUnusedKeepsShownSpritesAndRetainedFrames) {
    auto& frames = SpriteFrameCache::Get();
    auto& textures = TextureCache::Get();
    frames.AddSpriteFramesWithFile("ui/common.plist");
    frames.AddSpriteFramesWithFile("ui/other_sheet.plist");
    // This reference keeps more than the frame: the frame holds ui/common.png, so that texture
    // must survive as well.
    RefPtr<SpriteFrame> kept = frames.GetSpriteFrame("pub_btn_yellow.png");
    auto shown = Sprite::Create("splash.png");
    scene_->AddChild(shown);
    textures.AddImage("unused.png");
    // Frames go first because they hold textures. In the opposite order ui/pics/other.png would
    // still be in use by other_icon.png during the texture pass and would stay.
    frames.RemoveUnusedSpriteFrames();
    textures.RemoveUnusedTextures();
    EXPECT_TRUE(textures.Find("splash.png"));
    EXPECT_TRUE(textures.Find("ui/common.png")) << "a retained frame holds it";
    EXPECT_FALSE(textures.Find("ui/pics/other.png"));
    EXPECT_FALSE(textures.Find("unused.png"));
    EXPECT_EQ(frames.GetSpriteFrame("pub_btn_yellow.png"), kept);
    EXPECT_FALSE(frames.GetSpriteFrame("pub_btn_white_01.png"));
    std::string dump = textures.Describe();
    // The single holder is the sprite; the cache's own reference is not counted.
    EXPECT_NE(dump.find("\"splash.png\" 960x640 holders=1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("2 textures"), std::string::npos) << dump;
    // The sheet lost frames, so loading it again brings them back.
    EXPECT_TRUE(frames.AddSpriteFramesWithFile("ui/common.plist"));
    EXPECT_TRUE(frames.GetSpriteFrame("pub_btn_white_01.png"));
    // Reloading fills in the missing frames but leaves the retained one as the same object, so
    // existing holders and new callers share it.
    EXPECT_EQ(frames.GetSpriteFrame("pub_btn_yellow.png"), kept);
}

TEST_F(SpriteTest, ImagePathHookDecidesBetweenFileAndFrame) {
    SpriteFrameCache::Get().AddSpriteFramesWithFile("ui/common.plist");
    std::vector<ImageUse> uses;
    // The hook sees each request and returns the source to use. A name containing "/images/"
    // becomes a frame named after its last path part, so "ui/images/common/pub_btn_yellow.png"
    // turns into "pub_btn_yellow.png"; "splash.png" passes through unchanged.
    SetImagePathHook([&uses](ImageUse use, const ImageSource& asked) {
        uses.push_back(use);
        if (asked.name.find("/images/") == std::string::npos) return asked;
        return ImageSource{ImageKind::Frame, asked.name.substr(asked.name.rfind('/') + 1)};
    });
    auto framed = Sprite::Create("ui/images/common/pub_btn_yellow.png");
    EXPECT_EQ(framed->GetFrameName(), "pub_btn_yellow.png");
    auto plain = Sprite::Create("splash.png");
    EXPECT_EQ(plain->GetFrameName(), "");
    auto nine = NineSliceSprite::Create("x/images/common/pub_bg_window_inside_02.png", {});
    EXPECT_EQ(nine->GetImageName(), "pub_bg_window_inside_02.png");
    EXPECT_EQ(uses, (std::vector<ImageUse>{ImageUse::Sprite, ImageUse::Sprite, ImageUse::NineSlice}));
}

TEST_F(SpriteTest, CopySharesTheTextureAndKeepsTheLook) {
    auto original = Sprite::Create("splash.png");
    original->SetTextureRect({{0, 0}, {200, 100}});
    original->SetScale(-1, 1);
    original->SetColor({10, 20, 30});
    original->SetOpacity(128);
    // Added only to show that Copy leaves children behind.
    original->AddChild(MakeRef<Node>());
    auto copy = original->Copy();
    EXPECT_EQ(copy->GetTexture(), original->GetTexture());
    EXPECT_EQ(copy->GetContentSize(), (Size{200, 100}));
    EXPECT_EQ(copy->GetScaleX(), -1);
    EXPECT_EQ(copy->GetColor(), (Color3{10, 20, 30}));
    EXPECT_EQ(copy->GetOpacity(), 128);
    EXPECT_EQ(copy->GetChildrenCount(), 0u);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAtTheirInsetSizes) {
    SpriteFrameCache::Get().AddSpriteFramesWithFile("ui/common.plist");
    // 80 x 90 image, centre (21, 18, 25, 31): corners 21 / 34 wide, 18 / 41 high.
    auto window = NineSliceSprite::CreateWithSpriteFrameName("pub_bg_window_inside_02.png",
                                                             {{21, 18}, {25, 31}});
    window->SetPreferredSize({140, 156});
    auto s = window->Slices();
    // Slices run row by row from the top left, so 0, 2, 6 and 8 are the corners and 4 is the
    // centre. Destination y grows upwards: the top row starts at 156 - 18 = 138. Source y grows
    // downwards from the frame's origin (0, 50) in the sheet: the bottom row starts at 50 + 18 +
    // 31 = 99, and the right column at 21 + 25 = 46.
    struct Corner { int index; Size size; Vec2 dest_origin; Vec2 source_origin; };
    const Corner corners[] = {
        {0, {21, 18}, {0, 156 - 18}, {0, 50}},
        {2, {34, 18}, {140 - 34, 156 - 18}, {46, 50}},
        {6, {21, 41}, {0, 0}, {0, 50 + 49}},
        {8, {34, 41}, {140 - 34, 0}, {46, 50 + 49}},
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(s[c.index].dest.size, c.size);
        EXPECT_EQ(s[c.index].source.size, c.size);
        EXPECT_EQ(s[c.index].dest.origin, c.dest_origin);
        EXPECT_EQ(s[c.index].source.origin, c.source_origin);
    }
    // Only the middle stretches: the 25 x 31 centre is drawn at 85 x 97.
    EXPECT_EQ(s[4].dest.size, (Size{140 - 21 - 34, 156 - 18 - 41}));
    EXPECT_EQ(s[4].source.size, (Size{25, 31}));
    // The corner columns need 21 + 34 = 55, twice the width given here. They have to shrink until
    // they add up to 27.5, and the middle column ends at zero rather than at a negative width.
    window->SetPreferredSize({27.5f, 156});
    s = window->Slices();
    EXPECT_EQ(s[0].dest.size.width + s[2].dest.size.width, 27.5f) << "corners shrink in step";
    EXPECT_EQ(s[1].dest.size.width, 0);
}

}  // namespace
}  // namespace engine
