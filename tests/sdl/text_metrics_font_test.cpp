// The headless text measure against the window's font: the geometry check of the screens reads
// text extents from the engine's metrics, so they must be what SDL2_ttf makes of the default face
// (Noto Sans Mono CJK) at the same size, or a check passes while the window shows another width.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/sdl/text_cache.h"
#include "engine/text_metrics.h"
#include "engine/ui/label_widgets.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

class FontMetrics : public DrawTest {};

struct Sample {
    std::string_view text;
    const char* what;
    bool narrower = false;  // the face draws it narrower than the measure
};

// The texts of the screens: Chinese with full-width punctuation, Latin titles, figures and
// counts, mixed lines, Korean, the ellipsis of cut texts.
constexpr Sample kSamples[] = {
    {"你好世界", "Chinese"},
    {"主页 -Home-", "frame title"},
    {"召唤 -Valhalla-", "frame title"},
    {"Level 12", "Latin"},
    {"Lv.9 勇者", "mixed"},
    {"0/2000", "count"},
    {"x99", "count strip"},
    {"扫荡中.......", "trailing dots"},
    {"【公告】，。！？", "full-width punctuation"},
    {"한국어 서버", "Korean", true},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "capitals"},
    {"abcdefghijklmnopqrstuvwxyz0123456789", "small letters and figures"},
};

TEST_F(FontMetrics, LineWidthsOfTheHeadlessMeasureAreTheFontsAdvances) {
    ASSERT_TRUE(renderer_->Texts().HasFont()) << "fonts-noto-cjk is needed";
    for (float size : {18.0f, 20.0f, 24.0f, 30.0f}) {
        for (const Sample& s : kSamples) {
            SCOPED_TRACE(std::string(s.what) + " '" + std::string(s.text) + "' at " + std::to_string(static_cast<int>(size)));
            engine::sdl::TextStyle style;
            style.pixelSize = static_cast<int>(size);
            const engine::sdl::TextImage* img = renderer_->Texts().Get(s.text, style, 1);
            ASSERT_NE(img, nullptr);
            const float measured = engine::TextWidth(s.text, size);
            // a pixel of rounding per few glyphs at most
            const float slack = 1 + static_cast<float>(engine::SplitUtf8(s.text).size()) / 4;
            if (s.narrower) {
                // the face's Hangul is about 0.92 em: the window stretches it to the measure, so
                // the text still fills the box the node tree gives, never more
                EXPECT_LE(static_cast<float>(img->width), measured + slack);
                EXPECT_GE(static_cast<float>(img->width), measured * 0.88f);
            } else {
                EXPECT_NEAR(static_cast<float>(img->width), measured, slack);
            }
        }
    }
}

// The line height is the font size and the glyphs' ink stays in it, but for the descenders of
// Latin letters, which reach a little below: the check's text boxes are what the window inks.
TEST_F(FontMetrics, InkOfALineStaysInsideTheLineBox) {
    ASSERT_TRUE(renderer_->Texts().HasFont()) << "fonts-noto-cjk is needed";
    struct Case {
        std::string_view text;
        float below;  // design points the ink may reach under the line box
    };
    for (const Case& c : {Case{"你好世界", 2}, Case{"【公告】", 2}, Case{"0/2000", 2}, Case{"Agjpqy", 6}}) {
        SCOPED_TRACE(std::string(c.text));
        auto label = engine::MakeRef<engine::Label>();
        label->SetFontSize(40);
        label->SetText(c.text);
        label->SetAnchorPoint({0, 0});
        label->SetPosition(100, 300);
        ASSERT_TRUE(Draw(*label, true));
        const engine::Size box = label->GetContentSize();
        EXPECT_EQ(box.height, 40);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                if (AtPixel(x, y).IsBlack()) continue;
                const engine::Vec2 d = viewport_.PixelsToDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                x0 = std::min(x0, d.x), y0 = std::min(y0, d.y), x1 = std::max(x1, d.x), y1 = std::max(y1, d.y);
            }
        }
        ASSERT_LT(x0, x1) << "no ink";
        // two points of slack for the antialiased edges
        EXPECT_GE(x0, 98);
        EXPECT_LE(x1, 100 + box.width + 2);
        EXPECT_LE(y1, 300 + box.height + 2) << "ink above the line box";
        EXPECT_GE(y0, 300 - c.below) << "ink below the line box";
    }
}

}  // namespace
}  // namespace sdl_test
