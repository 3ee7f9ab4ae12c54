// Widget toolkit costs: building a 300-widget layout, finding widgets by name, and dispatching
// touches through a 500-widget screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"

namespace {

// Rows of a panel, a label, an image and a button: 4 widgets per row plus the root.
engine::Value MakeLayout(int widgets) {
    engine::Value children = engine::Value::array();
    // One widget is the root and the division rounds down: 301 gives 75 rows and exactly 301
    // widgets, and 303 gives the same.
    int rows = (widgets - 1) / 4;
    for (int i = 0; i < rows; ++i) {
        // The positions repeat every 15 rows, so row 15 lies on row 0 at y = 0. The overlap does
        // no harm, as these layouts are only built and searched, never touched.
        engine::Value row = {{"type", "Panel"}, {"name", fmt::format("row{}", i)}, {"size", {900, 40}},
                             {"position", {0, 40 * (i % 15)}}};
        row["children"] = engine::Value::array({
            {{"type", "Label"}, {"name", fmt::format("lbl{}", i)}, {"text", "名称"}, {"fontSize", 20}},
            {{"type", "ImageView"}, {"name", fmt::format("img{}", i)}, {"image", {{"path", "images/common/icon.png"}}}},
            {{"type", "Button"}, {"name", fmt::format("btn{}", i)}, {"size", {80, 30}}, {"position", {800, 20}},
             {"title", "确定"}},
        });
        children.push_back(row);
    }
    return {{"root", {{"type", "Panel"}, {"name", "root"}, {"size", {960, 640}}, {"children", children}}}};
}

void BM_BuildLayout300(benchmark::State& state) {
    // Built once outside the loop, so only turning the document into widgets is timed.
    engine::Value doc = MakeLayout(301);
    std::string error;
    for (auto _ : state) {
        auto tree = engine::LayoutReader::Instance().BuildTree(doc, "bench.json", error);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_BuildLayout300)->Unit(benchmark::kMicrosecond);

void BM_LoadLayoutFile300(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "bench_ui_layout";
    std::filesystem::create_directories(dir / "layout");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "layout" / "Bench.json") << MakeLayout(301).dump();
    engine::FileUtils::Shared().Reset(engine::FileRoots{dir, dir / "writable"});
    engine::FileUtils::Shared().AddSearchPath("layout");  // as the start-up puts the layout folder
    for (auto _ : state) {
        // The same 301 widgets as in BM_BuildLayout300; the gap between the two is the cost of
        // going through a file.
        auto tree = engine::LoadLayout("Bench.json");
        benchmark::DoNotOptimize(tree);
    }
    // The roots are reset first, so the shared FileUtils no longer points into the folder being
    // deleted.
    engine::FileUtils::Shared().Reset(engine::FileRoots{});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadLayoutFile300)->Unit(benchmark::kMicrosecond);

void BM_FindFiftyByName(benchmark::State& state) {
    std::string error;
    auto tree = engine::LayoutReader::Instance().BuildTree(MakeLayout(301), "bench.json", error);
    std::vector<std::string> names;
    // Spreads fifty different names over the 75 rows: i = 1 gives btn1, i = 3 gives btn4, i = 49
    // gives btn72. Multiplying first matters, since 74 / 50 alone would be 1.
    for (int i = 0; i < 50; ++i) names.push_back(fmt::format("btn{}", i * 74 / 50));
    for (auto _ : state) {
        for (const auto& n : names) benchmark::DoNotOptimize(tree->FindDescendant(n));
    }
}
BENCHMARK(BM_FindFiftyByName)->Unit(benchmark::kMicrosecond);

void BM_TenThousandTouches500(benchmark::State& state) {
    auto& director = engine::Director::Get();
    // Starts from an empty director, so no scene of an earlier benchmark takes part in the
    // touches.
    director.Reset();
    auto scene = engine::MakeRef<engine::Scene>();
    director.RunWithScene(scene);
    auto group = engine::MakeRef<engine::TouchGroup>(0);
    scene->AddChild(group);
    auto root = engine::MakeRef<engine::Panel>();
    root->SetSize({960, 640});
    group->AddWidget(root);
    for (int i = 0; i < 100; ++i) {  // 100 panels of 4 buttons: 500 widgets
        auto row = engine::MakeRef<engine::Panel>();
        row->SetSize({960, 6});
        row->SetPosition({0, 6.0f * static_cast<float>(i)});
        for (int j = 0; j < 4; ++j) {
            auto b = engine::MakeRef<engine::Button>();
            b->SetSize({200, 6});
            // The columns are 240 apart and the buttons 200 wide, which leaves gaps of 40 where a
            // touch meets a row but no button.
            b->SetPosition({120 + 240.0f * static_cast<float>(j), 3});
            row->AddChild(b);
        }
        root->AddChild(row);
    }
    auto& d = engine::TouchDispatcher::Get();
    for (auto _ : state) {
        for (int t = 0; t < 10000; ++t) {
            // Scatters the touches over the whole screen in a fixed pattern: t = 100 lands at
            // (820, 460). The points repeat after 1920 touches, and some miss every button, so
            // both hits and misses are measured.
            engine::Vec2 p{static_cast<float>((t * 37) % 960), static_cast<float>((t * 11) % 640)};
            d.TouchBegan(t, p);
            // Each touch ends at its own point before the next begins, so no two are ever open
            // together.
            d.TouchEnded(t, p);
        }
    }
    // Drops the scene and then the dispatcher's state, so later benchmarks start without these
    // widgets.
    director.Reset();
    engine::TouchDispatcher::Get().Reset();
}
BENCHMARK(BM_TenThousandTouches500)->Unit(benchmark::kMillisecond);

}  // namespace
