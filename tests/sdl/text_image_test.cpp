// Texts, real images and the frame cache of the renderer.
#include <SDL_image.h>

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/gray_sprite.h"
#include "engine/label_node.h"
#include "engine/nine_slice.h"
#include "engine/scene.h"
#include "engine/sdl/frame_png.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "sdl/sdl_fixture.h"
#include "support/temp_dir.h"

namespace sdl_test {
namespace {

using engine::MakeRef;

// IsBlack takes a channel sum below 24 as black, so the faintest fringe of a smoothed glyph is not
// ink.
bool Ink(const Rgb& c) { return !c.IsBlack(); }

// Ink bounds of the whole frame in design space (empty when there is none).
struct InkBox {
    // Starts inside out so that the first inked pixel sets all four bounds; x0 > x1 afterwards
    // means no ink was found.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

class Text : public DrawTest {
protected:
    InkBox InkBounds() {
        InkBox box;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                if (!Ink(AtPixel(x, y))) continue;
                // The half moves from the pixel's corner to its centre, so the bounds lie about
                // half a pixel inside the true edge of the ink.
                engine::Vec2 d = viewport_.PixelsToDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                box = {std::min(box.x0, d.x), std::min(box.y0, d.y), std::max(box.x1, d.x), std::max(box.y1, d.y)};
            }
        }
        return box;
    }
    // Centred on the 960 x 640 design, so a label of width w spans 480 - w/2 to 480 + w/2, which
    // the tests' rectangles rely on.
    engine::RefPtr<engine::Label> MakeLabel(std::string_view text, float size) {
        auto label = MakeRef<engine::Label>();
        label->SetFontSize(size);
        label->SetText(text);
        label->SetPosition(480, 320);
        label->SetAnchorPoint({0.5f, 0.5f});
        return label;
    }
};

TEST_F(Text, ChineseLabelDrawsGlyphsInsideTheBoxTheHeadlessMeasureGives) {
    ASSERT_TRUE(renderer_->Texts().HasFont()) << "fonts-noto-cjk is needed";
    auto label = MakeLabel("你好世界", 40);
    // Four full-width glyphs of 40 make 160, which puts the box at 400..560 by 300..340.
    ASSERT_EQ(label->GetContentSize().width, 160);
    ASSERT_TRUE(Draw(*label));
    const engine::Rect box{{400, 300}, {160, 40}};
    const int inside = Count(box, Ink);
    EXPECT_GT(inside, 600);
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, Ink), inside) << "ink outside the label's box";
    // the glyphs span the box: ink near both ends
    InkBox ink = InkBounds();
    // Allows 6 units of blank at either end of 400..560, for the space a glyph leaves around its
    // strokes.
    EXPECT_LT(ink.x0, 406);
    EXPECT_GT(ink.x1, 554);
}

TEST_F(Text, LatinAndMixedLinesFillTheirMeasuredWidth) {
    for (std::string_view text : {"Level 12", "Lv.9 勇者", "ABCDEFGHIJ", "한국어 서버"}) {
        SCOPED_TRACE(std::string(text));
        auto label = MakeLabel(text, 30);
        ASSERT_TRUE(Draw(*label, true));
        const float w = label->GetContentSize().width;
        InkBox ink = InkBounds();
        // Three units of slack let strokes overhang slightly. For a measured width of 100, the ink
        // must stay within 427..533 and be more than 80 wide, so text that is squeezed or cut
        // short fails too.
        EXPECT_GT(ink.x0, 480 - w / 2 - 3);
        EXPECT_LT(ink.x1, 480 + w / 2 + 3);
        EXPECT_GT(ink.x1 - ink.x0, w * 0.8f);
    }
}

TEST_F(Text, WrappedAlignedLabelKeepsItsLinesInItsArea) {
    auto label = MakeLabel("一二三四五六七八九十", 20);
    // The area spans 430..530 by 280..360. Ten glyphs of 20 break into two lines of five, each
    // filling the 100 units, so the ink belongs in the rows 340..360 and 320..340 and the lower
    // half stays empty.
    label->SetTextAreaSize({100, 80});
    label->SetTextHorizontalAlignment(2);
    ASSERT_TRUE(Draw(*label));
    EXPECT_EQ(Count({{430, 280}, {100, 80}}, Ink), Count({{0, 0}, {960, 640}}, Ink));
    // two lines of five, right-aligned from the top
    EXPECT_GT(Count({{430, 340}, {100, 20}}, Ink), 100);
    EXPECT_GT(Count({{430, 320}, {100, 20}}, Ink), 100);
    EXPECT_EQ(Count({{430, 280}, {100, 40}}, Ink), 0);
}

TEST_F(Text, LabelColourAndOutlineShow) {
    auto label = MakeLabel("口口口", 60);
    label->SetColor({255, 0, 0});
    ASSERT_TRUE(Draw(*label));
    int red = Count({{0, 0}, {960, 640}}, [](const Rgb& c) { return c.r > 200 && c.g < 40 && c.b < 40; });
    EXPECT_GT(red, 300);
    // Changes the label already drawn, so the unforced Draw that follows must notice the new
    // outline by itself to return true.
    label->EnableOutline({0, 255, 0, 255}, 3);
    ASSERT_TRUE(Draw(*label));
    int green = Count({{0, 0}, {960, 640}}, [](const Rgb& c) { return c.g > 200 && c.r < 60; });
    EXPECT_GT(green, 300);
}

TEST_F(Text, TextLabelInsideAParentIsDrawnWhereItsParentPutsIt) {
    auto parent = MakeRef<engine::Node>();
    parent->SetPosition(300, 200);
    auto label = MakeRef<engine::TextLabel>("口", "", 40);
    label->SetAnchorPoint({0, 0});
    label->EnableOutline({0, 255, 0, 255}, 2);
    parent->AddChild(label);
    // The root passed in has a parent, whose offset must still count: the glyph's box is 300..340
    // by 200..240, not at the origin.
    ASSERT_TRUE(Draw(*label));  // the label alone, at its place in the tree
    EXPECT_GT(Count({{300, 200}, {40, 40}}, Ink), 100);
    EXPECT_GT(Count({{300, 200}, {40, 40}}, [](const Rgb& c) { return c.g > 200 && c.r < 60; }), 50);
    // Stops at 290 rather than 300 to leave room for the outline, which may reach past the box on
    // the left.
    EXPECT_EQ(Count({{0, 0}, {290, 640}}, Ink), 0);
}

TEST_F(Text, AFrameThatChangesNothingIsNotRedrawnAndTextsRenderOnce) {
    auto root = MakeRef<engine::Node>();
    auto label = MakeLabel("分数 100", 24);
    root->AddChild(label);
    ASSERT_TRUE(Draw(*root));
    // The baseline after the first frame. The later checks compare against it: unchanged frames
    // add nothing, a new text adds one, and a move adds none.
    const std::size_t rendered = renderer_->Texts().RenderedCount();
    EXPECT_FALSE(Draw(*root));
    EXPECT_FALSE(Draw(*root));
    EXPECT_EQ(renderer_->Texts().RenderedCount(), rendered);
    label->SetText("分数 200");
    EXPECT_TRUE(Draw(*root));
    EXPECT_EQ(renderer_->Texts().RenderedCount(), rendered + 1);
    label->SetPositionX(300);  // moved, same text: redrawn from the cache
    EXPECT_TRUE(Draw(*root));
    EXPECT_EQ(renderer_->Texts().RenderedCount(), rendered + 1);
    // The two Draw calls that returned false; the renderer is new for this test, so no earlier
    // frames are in the count.
    EXPECT_EQ(renderer_->FramesSkipped(), 2u);
}

// Real image files: a 40 x 20 PNG, red on its left half and blue on its right.
class Images : public DrawTest {
protected:
    // The base SetUp must come first, since it points the file lookup at the source tree; the
    // Reset at the end then replaces that root with the temporary folder, where names such as
    // "img/halves.png" are found.
    void SetUp() override {
        DrawTest::SetUp();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
        SDL_FillRect(s, &left, SDL_MapRGB(s->format, 255, 0, 0));
        SDL_FillRect(s, &right, SDL_MapRGB(s->format, 0, 0, 255));
        std::filesystem::create_directories(dir_ / "img");
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "img/halves.png").c_str()), 0);
        SDL_FreeSurface(s);
        engine::FileUtils::Shared().Reset({dir_.Path(), {}});
    }
    // A member, so the folder lasts as long as the test object and the image is still there when a
    // test body loads it.
    test_support::TempDir dir_;
};

TEST_F(Images, SpriteDrawsTheFileScaledAndMirrored) {
    auto sprite = engine::Sprite::Create("img/halves.png");
    ASSERT_FALSE(sprite->IsPlaceholder());
    sprite->SetPosition(480, 320);
    // 40 x 20 times 5 covers 380..580 by 270..370, with the colours meeting at 480. So 400 is red,
    // 560 is blue and 370 lies outside.
    sprite->SetScale(5);
    ASSERT_TRUE(Draw(*sprite));
    EXPECT_EQ(At(400, 320), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(560, 320), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(370, 320), (Rgb{}));  // 200 x 100 around the centre
    // A negative scale flips the sprite about its centred anchor: the box stays where it was and
    // the halves trade places.
    sprite->SetScaleX(-5);
    ASSERT_TRUE(Draw(*sprite));
    EXPECT_EQ(At(400, 320), (Rgb{0, 0, 255}));
}

TEST_F(Images, SpriteFramesOfASheetDrawTheirPartOfTheTexture) {
    // The texture is named relative to the sheet's own folder. The rectangles are x, y, width and
    // height in texture pixels, so "right.png" is the blue half.
    dir_.Write("img/halves.plist", R"({"texture": "halves.png", "frames": {
        "right.png": {"rect": [20, 0, 20, 20]}, "left.png": {"rect": [0, 0, 20, 20]}}})");
    ASSERT_TRUE(engine::SpriteFrameCache::Get().AddSpriteFramesWithFile("img/halves.plist"));
    auto right = engine::Sprite::CreateWithSpriteFrameName("right.png");
    right->SetPosition(300, 300);
    // 20 x 20 times 4 gives 80 x 80 at 260..340 both ways. The image below reaches the same size
    // through SetSize instead of a scale.
    right->SetScale(4);
    auto image = engine::MakeRef<engine::ImageView>();
    image->LoadTexture("left.png", engine::ImageKind::Frame);
    image->SetSize({80, 80});
    image->SetPosition(600, 300);
    auto root = MakeRef<engine::Node>();
    root->AddChild(right);
    root->AddChild(image);
    ASSERT_TRUE(Draw(*root));
    // Exact colours over the full square: a single pixel blended in from the neighbouring half of
    // the sheet would lower the count.
    EXPECT_EQ(Count({{260, 260}, {80, 80}}, [](const Rgb& c) { return c == Rgb{0, 0, 255}; }), 80 * 80);
    EXPECT_EQ(Count({{560, 260}, {80, 80}}, [](const Rgb& c) { return c == Rgb{255, 0, 0}; }), 80 * 80);
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, [](const Rgb& c) { return !c.IsBlack(); }), 2 * 80 * 80);
}

TEST_F(Images, ProgressTimerRevealsItsSpriteFromTheLeftAndSliderShowsItsPercent) {
    auto timer = MakeRef<engine::ProgressTimer>(engine::Sprite::Create("img/halves.png"));
    timer->SetPosition(300, 500);
    timer->SetScale(4);  // 160 x 80 around its centre
    // The scaled sprite spans 220..380, so a quarter of it is 220..260. That strip is 40 x 80 and
    // lies wholly in the red half.
    timer->SetPercentage(25);
    auto slider = MakeRef<engine::Slider>();
    // No such file exists, so the bar is drawn as a placeholder, while the progress image on top
    // of it is real.
    slider->LoadBarTexture("img/none/bar_bg.png");
    slider->LoadProgressBarTexture("img/halves.png");
    slider->SetSize({200, 20});
    slider->SetPosition(600, 200);
    slider->SetPercent(50);
    auto root = MakeRef<engine::Node>();
    root->AddChild(timer);
    root->AddChild(slider);
    ASSERT_TRUE(Draw(*root));
    auto red = [](const Rgb& c) { return c == Rgb{255, 0, 0}; };
    EXPECT_EQ(Count({{200, 440}, {200, 120}}, red), 40 * 80);
    EXPECT_EQ(Count({{200, 440}, {200, 120}}, [](const Rgb& c) { return !c.IsBlack(); }), 40 * 80);
    // the slider's progress shows the left half of its image (the red) over the left half of the bar
    EXPECT_EQ(At(505, 200), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(595, 200), (Rgb{255, 0, 0}));
    EXPECT_NE(At(605, 200), (Rgb{255, 0, 0}));  // the bar's placeholder beyond
    // The progress image is cut at 50 percent, not squeezed into half the bar; squeezing would
    // bring its blue half into 500..600.
    EXPECT_EQ(Count({{500, 190}, {200, 20}}, [](const Rgb& c) { return c == Rgb{0, 0, 255}; }), 0);
}

TEST_F(Images, RenderTextureShowsTheTextsVisitedIntoIt) {
    auto rt = MakeRef<engine::RenderTexture>(200, 100, engine::PixelFormat::RGBA5551);
    rt->SetPosition(480, 320);  // centred: its surface spans 380..580 x 270..370
    auto glyph = MakeRef<engine::TextLabel>("金", "", 40);
    glyph->SetColor({255, 255, 0});
    // Anchored by its top left corner at the texture's top left corner, so on screen the glyph
    // fills 380..420 by 330..370.
    glyph->SetAnchorPoint({0, 1});
    glyph->SetPosition(0, 100);
    // The node is drawn into the texture between Begin and End and is never added to the tree, so
    // what Draw shows of it comes from the texture.
    rt->Begin();
    rt->VisitNode(*glyph);
    rt->End();
    ASSERT_TRUE(Draw(*rt));
    auto yellow = [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    EXPECT_GT(Count({{380, 330}, {40, 40}}, yellow), 100);
    // Equal counts mean that no yellow lies outside the glyph's box.
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, yellow), Count({{380, 330}, {40, 40}}, yellow));
}

TEST_F(Images, NineSliceKeepsItsCornersAndStretchesItsCentre) {
    // a 30 x 30 image: a red frame 10 pixels wide around a blue centre
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    // A null rectangle fills the whole surface; the centre is then painted over it, which leaves
    // the red frame.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
    SDL_Rect centre{10, 10, 10, 10};
    SDL_FillRect(s, &centre, SDL_MapRGB(s->format, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "img/frame.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The rectangle marks the part that stretches, from (10, 10) and 10 x 10 in size; the 10
    // pixels around it keep their thickness.
    auto nine = engine::NineSliceSprite::Create("img/frame.png", {{10, 10}, {10, 10}});
    nine->SetPreferredSize({300, 90});
    nine->SetAnchorPoint({0, 0});
    nine->SetPosition(100, 100);
    ASSERT_TRUE(Draw(*nine));
    EXPECT_EQ(At(105, 150), (Rgb{255, 0, 0}));   // left edge keeps 10 points
    EXPECT_EQ(At(111, 150), (Rgb{0, 0, 255}));   // then the centre
    EXPECT_EQ(At(388, 150), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(395, 150), (Rgb{255, 0, 0}));   // right edge
    EXPECT_EQ(At(250, 185), (Rgb{255, 0, 0}));   // top edge
    // 300 x 90 less 10 on every side leaves 280 x 70 of pure blue, so a blended seam between the
    // slices would lower the count.
    EXPECT_EQ(Count({{100, 100}, {300, 90}}, [](const Rgb& c) { return c == Rgb{0, 0, 255}; }), 280 * 70);
}

TEST_F(Images, GraySpriteDrawsGreyAndLoadingBarShowsItsPercent) {
    auto gray = engine::GraySprite::Create("img/halves.png");
    gray->SetPosition(200, 320);
    gray->SetScale(4);
    gray->SetGray(true);
    auto bar = engine::MakeRef<engine::LoadingBar>();
    bar->LoadTexture("img/halves.png");
    bar->SetSize({200, 40});
    bar->SetAnchorPoint({0, 0});
    bar->SetPosition(500, 300);
    // A quarter of 200 is 50, so the bar shows 500..550. That is the first 10 pixels of the image,
    // all red, and no background is drawn after it.
    bar->SetPercent(25);
    auto root = MakeRef<engine::Node>();
    root->AddChild(gray);
    root->AddChild(bar);
    ASSERT_TRUE(Draw(*root));
    // The sprite spans 120..280, so 170 is in its red half. Equal channels show that the colour is
    // gone, and a value above 40 shows that something was still drawn.
    Rgb g = At(170, 320);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_GT(g.r, 40);
    EXPECT_EQ(At(520, 320), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(560, 320), (Rgb{}));  // past 25 %
}

}  // namespace
}  // namespace sdl_test

namespace sdl_test {
namespace {

// A plain TEST without the fixture, so it has to choose the headless drivers itself before
// anything is drawn.
TEST(FramePicture, ATreeDrawnOffscreenIsWrittenAsAPngOfTheScaledDesignSize) {
    UseHeadlessDrivers();
    test_support::TempDir dir;
    // Half as wide as the design and just as high, so at scale 0.5 it should cover 240 of the
    // picture's 480 columns and all 320 rows.
    auto layer = engine::MakeRef<engine::ColorLayer>(engine::Color4{0, 255, 0, 255}, engine::Size{480, 640});
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(engine::sdl::DrawToPng(*layer, {960, 640}, 0.5f, path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 480);
    EXPECT_EQ(s->h, 320);
    // The loaded surface has whatever format the PNG decoder chose; converting it lets the lambda
    // read each pixel as one 32-bit ARGB value.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and a pixel takes four, so dividing by 4 gives the row step in pixels.
    auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x]; };
    EXPECT_EQ(pixel(10, 10), 0xff00ff00u);   // the left half is the layer
    EXPECT_EQ(pixel(470, 10), 0xff000000u);  // the right half is empty
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    // A folder that does not exist must come back as false, which shows that the write does not
    // create missing folders and that its failure reaches the caller.
    EXPECT_FALSE(engine::sdl::DrawToPng(*layer, {960, 640}, 0.5f, (dir / "no/such/folder/x.png").string()));
}

}  // namespace
}  // namespace sdl_test
