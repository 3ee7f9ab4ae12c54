// The window renderer on a 300-widget layout with labels, drawn into a software surface: a frame
// where nothing changed (built and compared, not rasterised), one where every label changed (its
// texts rendered again), a full redraw of the same frame, and beside them the scheduler and
// actions of the same frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/touch_group.h"

namespace {

// 75 rows in five columns: a row panel holding a label, an image and a titled button.
engine::Value BusyLayout() {
    engine::Value children = engine::Value::array();
    for (int i = 0; i < 75; ++i) {
        // The quotient picks the column and the remainder the place in it: i = 37 is column 2, row
        // 7, at x = 4 + 384 = 388 and y = 20 + 280 = 300. Five columns of 192 fill the root's 960.
        engine::Value row = {{"type", "Panel"}, {"name", fmt::format("row{}", i)}, {"size", {188, 40}},
                             {"position", {4 + 192 * (i / 15), 20 + 40 * (i % 15)}}};
        row["children"] = engine::Value::array({
            {{"type", "Label"}, {"name", fmt::format("lbl{}", i)}, {"text", fmt::format("名称 {}", i)},
             {"fontSize", 16}, {"position", {40, 20}}},
            {{"type", "ImageView"}, {"name", "img"}, {"image", {{"path", "images/common/icon.png"}}},
             {"size", {30, 30}}, {"position", {100, 20}}},
            {{"type", "Button"}, {"name", "btn"}, {"size", {60, 30}}, {"position", {150, 20}}, {"title", "确定"},
             {"titleFontSize", 14}},
        });
        children.push_back(row);
    }
    return {{"root", {{"type", "Panel"}, {"name", "root"}, {"size", {960, 640}}, {"children", children}}}};
}

class Bench {
public:
    // Leaves a scene that has been drawn once. The closing Draw(true) keeps the first frame's work
    // out of the timed loops, so an unforced Draw has an earlier frame to compare with.
    Bench() {
        // The last argument replaces a driver already named in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Director::Get().Reset();
        engine::FileUtils::Shared().Reset({CARD_SOURCE_DIR, {}});
        std::string error;
        root_ = engine::LayoutReader::Instance().BuildTree(BusyLayout(), "busy.json", error);
        scene_ = engine::MakeRef<engine::Scene>();
        auto group = engine::MakeRef<engine::TouchGroup>();
        group->AddWidget(root_);
        scene_->AddChild(group);
        engine::Director::Get().RunWithScene(scene_);
        // The row's name is part of the path because each label sits inside its own row panel. The
        // pointers do not own the labels; they rely on root_ keeping the tree alive.
        for (int i = 0; i < 75; ++i) labels_.push_back(root_->FindByPath(fmt::format("row{}/lbl{}", i, i)));
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<engine::sdl::Renderer>(sdl_);
        viewport_ = engine::sdl::Letterbox(960, 640, {960, 640});
        Draw(true);
    }
    // Takes things down in the reverse of the order they were built. Without the explicit reset,
    // renderer_ would be destroyed after this body, when the SDL renderer it was built on is
    // already gone; the surface goes after the renderer that draws into it.
    ~Bench() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        engine::Director::Get().Reset();
    }
    bool Draw(bool force = false) { return renderer_->Draw(scene_.Get(), viewport_, force); }
    void ChangeEveryLabel(int n) {
        // The cast is unchecked and holds because labels_ is filled only from the lbl entries,
        // which BusyLayout declares as Label.
        for (engine::Widget* w : labels_) static_cast<engine::Label*>(w)->SetText(fmt::format("名称 {}", n));
    }
    engine::Widget* Root() { return root_.Get(); }

private:
    engine::RefPtr<engine::Widget> root_;
    engine::RefPtr<engine::Scene> scene_;
    std::vector<engine::Widget*> labels_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer_;
    engine::sdl::Viewport viewport_;
};

void BM_WindowFrameNothingChanged(benchmark::State& state) {
    // Built outside the loop, so the layout and first frame are not timed.
    Bench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Draw());
}
BENCHMARK(BM_WindowFrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_WindowFrameEveryLabelChanged(benchmark::State& state) {
    Bench bench;
    int n = 0;
    for (auto _ : state) {
        // The counter grows with each iteration, so the text set here differs from the one the
        // previous iteration set.
        bench.ChangeEveryLabel(++n);
        benchmark::DoNotOptimize(bench.Draw());
    }
}
BENCHMARK(BM_WindowFrameEveryLabelChanged)->Unit(benchmark::kMicrosecond);

void BM_WindowFrameFullRedraw(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Draw(true));
}
BENCHMARK(BM_WindowFrameFullRedraw)->Unit(benchmark::kMicrosecond);

// The same frame's scheduler and actions: every row panel runs a repeating move.
void BM_WindowFrameSchedulerAndActions(benchmark::State& state) {
    Bench bench;
    // Each row gets its own actions, since an instance runs on one node at a time. The two moves
    // cancel out, so a round takes two seconds, 120 steps of 1/60, and rows do not drift however
    // long the benchmark runs.
    for (engine::Widget* row : bench.Root()->GetWidgetChildren()) {
        auto there = engine::MakeRef<engine::MoveBy>(1.0f, engine::Vec2{2, 0});
        auto back = engine::MakeRef<engine::MoveBy>(1.0f, engine::Vec2{-2, 0});
        row->RunAction(engine::MakeRef<engine::RepeatForever>(engine::MakeRef<engine::Sequence>(there, back)));
    }
    for (auto _ : state) engine::Director::Get().Step(1.0f / 60);
}
BENCHMARK(BM_WindowFrameSchedulerAndActions)->Unit(benchmark::kMicrosecond);

}  // namespace
