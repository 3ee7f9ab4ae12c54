// The daily boss's target rewards as the window draws them: each reward's picture, added to its
// slot beneath the slot's count, shows over the slot's own picture.
#include <SDL.h>

#include <memory>

#include "engine/director.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/sdl/renderer.h"
#include "game/ui/copy/explore_fixture.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

class BossTargetsDrawn : public explore_test::ExploreTest {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        engine::sdl::SetMissingArtLabels(false);
        explore_test::ExploreTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<engine::sdl::Renderer>(sdl_);
        viewport_ = engine::sdl::Letterbox(960, 640, {960, 640});
    }
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        explore_test::ExploreTest::TearDown();
    }
    // The targets' panel drawn where it stands on screen (drawing it alone keeps the test quick);
    // the pixels of the design rectangle `r` (one pixel a point).
    std::vector<Rgb> Drawn(const engine::Rect& r) {
        EXPECT_TRUE(renderer_->Draw(screen.Find("Boss_Panel/RewardsImage"), viewport_, true));
        std::vector<Rgb> out;
        const int x0 = static_cast<int>(r.origin.x), x1 = static_cast<int>(r.origin.x + r.size.width);
        const int top = 640 - static_cast<int>(r.origin.y + r.size.height), bottom = 640 - static_cast<int>(r.origin.y);
        for (int y = top; y < bottom; ++y) {
            for (int x = x0; x < x1; ++x) out.push_back(PixelOf(surface_, x, y));
        }
        return out;
    }
    static int Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += !(a[i] == b[i]);
        return n;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer_;
    engine::sdl::Viewport viewport_;
};

TEST_F(BossTargetsDrawn, EachRewardPictureShowsOverItsSlotAndUnderItsCount) {
    OpenList();
    ChooseRow(2);
    Enter();
    ASSERT_TRUE(Shown("Boss_Panel"));
    int filled = 0;
    for (int i = 1; i <= 8; ++i) {
        const std::string slot = "RewardsImage/Reward" + std::to_string(i);
        if (!Shown(slot)) continue;
        ++filled;
        SCOPED_TRACE(slot);
        engine::Node* icon = screen.Find(slot)->GetChildByName("rewardIcon");
        ASSERT_NE(icon, nullptr);
        const engine::Rect box = engine::WorldRect(*screen.Find(slot));
        const std::vector<Rgb> with = Drawn(box);
        icon->SetVisible(false);
        const std::vector<Rgb> without = Drawn(box);
        icon->SetVisible(true);
        // the picture changes most of the slot: it is drawn where the player sees it
        EXPECT_GT(Differing(with, without), static_cast<int>(with.size()) / 3)
            << "the reward's picture does not show over its slot";
        // and the count is written over the picture
        engine::Node* count = screen.Find(slot + "/Count_Label");
        const engine::Rect countBox = engine::WorldRect(*count);
        const std::vector<Rgb> counted = Drawn(countBox);
        count->SetVisible(false);
        const std::vector<Rgb> uncounted = Drawn(countBox);
        count->SetVisible(true);
        EXPECT_GT(Differing(counted, uncounted), 10) << "the count does not show over the picture";
    }
    EXPECT_EQ(filled, 2) << "the first target's two rewards";
}

}  // namespace
}  // namespace sdl_test
