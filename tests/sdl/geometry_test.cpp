// One geometry for the window and the node tree: what the renderer draws lies exactly on the
// world rectangle that the node tree (and so the hit test and every headless test) gives, for
// pictures nested under each kind of holder and for the multi-colour text block in its cell.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/file_utils.h"
#include "engine/label_node.h"
#include "engine/log.h"
#include "engine/missing_picture.h"
#include "engine/node_walk.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "game/common/color_label.h"
#include "sdl/sdl_fixture.h"
#include "support/fresh_client.h"
#include "support/temp_dir.h"

namespace sdl_test {
namespace {

using engine::MakeRef;
using engine::Rect;
using engine::RefPtr;

constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

std::string Show(const Rect& r) {
    return fmt::format("({:g}, {:g}) {:g} x {:g}", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

class Geometry : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        std::filesystem::create_directories(dir_ / "img");
        SavePng("img/green.png", 40, 24, kGreen);
        SavePng("img/blue.png", 12, 10, kBlue);
        engine::FileUtils::Shared().Reset({dir_.Path(), {}});
    }
    void SavePng(const std::string& name, int w, int h, Rgb c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b)));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Design-space bounds of the pixels that satisfy `pred` (the viewport is one pixel a point).
    std::optional<Rect> InkOf(const std::function<bool(const Rgb&)>& pred) const {
        int x0 = surface_->w, y0 = surface_->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                if (!pred(AtPixel(x, y))) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return std::nullopt;
        const engine::Vec2 a = viewport_.PixelsToDesign(static_cast<float>(x0), static_cast<float>(y1 + 1));
        const engine::Vec2 b = viewport_.PixelsToDesign(static_cast<float>(x1 + 1), static_cast<float>(y0));
        return Rect{a, {b.x - a.x, b.y - a.y}};
    }
    std::optional<Rect> InkOf(Rgb colour) const {
        return InkOf([colour](const Rgb& c) { return c == colour; });
    }
    // Edges that fall between pixels round either way: within a pixel and a half.
    static void ExpectSameRect(const std::optional<Rect>& drawn, const Rect& tree) {
        ASSERT_TRUE(drawn.has_value()) << "nothing drawn where the tree has " << Show(tree);
        EXPECT_NEAR(drawn->origin.x, tree.origin.x, 1.5f) << Show(*drawn) << " drawn, tree " << Show(tree);
        EXPECT_NEAR(drawn->origin.y, tree.origin.y, 1.5f) << Show(*drawn) << " drawn, tree " << Show(tree);
        EXPECT_NEAR(drawn->size.width, tree.size.width, 1.5f) << Show(*drawn) << " drawn, tree " << Show(tree);
        EXPECT_NEAR(drawn->size.height, tree.size.height, 1.5f) << Show(*drawn) << " drawn, tree " << Show(tree);
    }
    test_support::TempDir dir_;
};

// A holder of each kind, drawing nothing of its own, 200 x 120 about its centre at (420, 300),
// slightly scaled; a picture is centred in it, and a smaller one sits in the picture's
// lower-left quarter. Both pictures are drawn on the world rectangles the node tree gives, and
// the first one's centre is the holder's.
TEST_F(Geometry, APictureNestedUnderEachKindOfHolderIsDrawnOnItsWorldRectangle) {
    struct Holder {
        const char* kind;
        std::function<RefPtr<engine::Node>()> make;
    };
    const Holder holders[] = {
        {"panel", [] { return RefPtr<engine::Node>(MakeRef<engine::Panel>()); }},
        {"image view", [] { return RefPtr<engine::Node>(MakeRef<engine::ImageView>()); }},
        {"button", [] { return RefPtr<engine::Node>(MakeRef<engine::Button>()); }},
        {"sprite", [] { return RefPtr<engine::Node>(MakeRef<engine::Sprite>()); }},
        {"label", [] {
             auto label = MakeRef<engine::Label>();
             label->SetText("");
             return RefPtr<engine::Node>(label);
         }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.kind);
        auto root = MakeRef<engine::Node>();
        RefPtr<engine::Node> holder = h.make();
        holder->SetAnchorPoint({0.5f, 0.5f});
        holder->SetContentSize({200, 120});
        holder->SetPosition(420, 300);
        holder->SetScale(1.25f);
        root->AddChild(holder);

        auto picture = engine::Sprite::Create("img/green.png");
        ASSERT_FALSE(picture->IsPlaceholder());
        picture->SetPosition(holder->FromCorner({100, 60}));
        holder->AddChild(picture);
        auto inner = engine::Sprite::Create("img/blue.png");
        inner->SetAnchorPoint({0, 0});
        inner->SetPosition(picture->FromCorner({2, 3}));
        picture->AddChild(inner);

        ASSERT_TRUE(Draw(*root, true));
        const Rect holderRect = engine::WorldRect(*holder);
        const Rect pictureRect = engine::WorldRect(*picture);
        EXPECT_FLOAT_EQ(pictureRect.origin.x + pictureRect.size.width / 2, holderRect.origin.x + holderRect.size.width / 2);
        EXPECT_FLOAT_EQ(pictureRect.origin.y + pictureRect.size.height / 2, holderRect.origin.y + holderRect.size.height / 2);
        EXPECT_FLOAT_EQ(pictureRect.size.width, 50);  // 40 x 24 at the holder's scale
        // the inner picture covers part of the green one: the green ink spans the whole picture
        ExpectSameRect(InkOf([](const Rgb& c) { return c == kGreen || c == kBlue; }), pictureRect);
        ExpectSameRect(InkOf(kBlue), engine::WorldRect(*inner));
    }
}

// A missing picture is drawn on the box the node tree gives it, the size of what it is for: an
// icon as a sprite of its own, nested in a button, and adopted by an image view given no size;
// a red point nested in a sprite.
TEST_F(Geometry, MissingPicturesAreDrawnOnTheBoxesTheNodeTreeGivesThem) {
    engine::LogCapture quiet;
    struct Case {
        const char* what;
        const char* image;
        std::function<RefPtr<engine::Node>(RefPtr<engine::Node>& root)> make;  // returns the picture
    };
    const char* icon = "res/props/10023.png";
    const char* dotImage = "images/common_2/red_point_notice.png";
    const Case cases[] = {
        {"icon sprite", icon, [&](RefPtr<engine::Node>& root) {
             auto s = engine::Sprite::Create(icon);
             s->SetPosition(300, 320);
             root->AddChild(s);
             return RefPtr<engine::Node>(s);
         }},
        {"icon under a button", icon, [&](RefPtr<engine::Node>& root) {
             auto b = MakeRef<engine::Button>();
             b->SetSize({160, 120});
             b->SetPosition(500, 300);
             root->AddChild(b);
             auto s = engine::Sprite::Create(icon);
             s->SetPosition(b->FromCorner({100, 70}));
             b->AddNode(s);
             return RefPtr<engine::Node>(s);
         }},
        {"icon adopted by an image view", icon, [&](RefPtr<engine::Node>& root) {
             auto v = MakeRef<engine::ImageView>();
             v->LoadTexture(icon);
             v->SetPosition(420, 200);
             root->AddChild(v);
             return RefPtr<engine::Node>(v);
         }},
        {"red point on a sprite", dotImage, [&](RefPtr<engine::Node>& root) {
             auto holder = MakeRef<engine::Sprite>();
             holder->SetContentSize({100, 100});
             holder->SetPosition(600, 400);
             root->AddChild(holder);
             auto dot = engine::Sprite::Create(dotImage);
             dot->SetPosition(90, 90);
             holder->AddChild(dot);
             return RefPtr<engine::Node>(dot);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<engine::Node> root = MakeRef<engine::Node>();
        RefPtr<engine::Node> picture = c.make(root);
        ASSERT_TRUE(Draw(*root, true));
        const Rect tree = engine::WorldRect(*picture);
        EXPECT_EQ(tree.size, engine::MissingPictureSize(c.image));
        const auto drawn = InkOf([](const Rgb& x) { return !x.IsBlack(); });
        ASSERT_TRUE(drawn.has_value());
        // the themed tile and dot round their corners; their extents are the box's
        EXPECT_NEAR(drawn->origin.x, tree.origin.x, 2) << Show(*drawn) << " drawn, tree " << Show(tree);
        EXPECT_NEAR(drawn->origin.y, tree.origin.y, 2) << Show(*drawn) << " drawn, tree " << Show(tree);
        EXPECT_NEAR(drawn->size.width, tree.size.width, 3) << Show(*drawn) << " drawn, tree " << Show(tree);
        EXPECT_NEAR(drawn->size.height, tree.size.height, 3) << Show(*drawn) << " drawn, tree " << Show(tree);
    }
}

// The multi-colour text block has its cell's size and is centred in the cell: put at the cell's
// corner as its callers do, every character is drawn inside the cell, starting at its left edge.
TEST_F(Geometry, AColourTextBlockPutAtItsCellsCornerDrawsItsTextInsideTheCell) {
    ASSERT_TRUE(renderer_->Texts().HasFont()) << "fonts-noto-cjk is needed";
    test_support::FreshClient client;  // the language table the block's pieces pass through
    auto root = MakeRef<engine::Node>();
    auto cell = MakeRef<engine::ImageView>();  // children of an image view sit from its anchor
    cell->SetSize({320, 48});
    cell->SetPosition(480, 320);
    root->AddChild(cell);
    std::unique_ptr<ColorLabel> block = ColorLabel::create(320, 48, 16);
    block->AddString(engine::Value("12:30 "), "Arial", {255, 0, 0});
    block->AddString(engine::Value("你击败了对手"), "Arial", {255, 255, 255});
    RefPtr<engine::Layer> layer(block->GetLayer());
    layer->SetPosition(cell->FromCorner({0, 0}));
    cell->AddNode(layer);

    const Rect cellRect = engine::WorldRect(*cell);
    ExpectSameRect(engine::WorldRect(*block->rt), cellRect);
    ASSERT_TRUE(Draw(*root, true));
    const auto ink = InkOf([](const Rgb& c) { return !c.IsBlack(); });
    ASSERT_TRUE(ink.has_value());
    SCOPED_TRACE("text " + Show(*ink) + ", cell " + Show(cellRect));
    EXPECT_GE(ink->origin.x, cellRect.origin.x);
    EXPECT_GE(ink->origin.y, cellRect.origin.y);
    EXPECT_LE(ink->origin.x + ink->size.width, cellRect.origin.x + cellRect.size.width);
    EXPECT_LE(ink->origin.y + ink->size.height, cellRect.origin.y + cellRect.size.height);
    EXPECT_LT(ink->origin.x, cellRect.origin.x + 4) << "the first line starts at the cell's left edge";
    EXPECT_GT(ink->origin.y, cellRect.origin.y + cellRect.size.height - 20) << "and at its top";
    // the red time and the white words are both there
    EXPECT_GT(Count(cellRect, [](const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; }), 20);
    EXPECT_GT(Count(cellRect, [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 20);
}

}  // namespace
}  // namespace sdl_test
