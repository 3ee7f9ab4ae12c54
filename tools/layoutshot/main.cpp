// layoutshot: draws one layout file to a PNG through the client's renderer, offscreen, so that
// whoever writes layouts can look at a screen without running the client.
//
//   layoutshot LAYOUT.json OUT.png [--scale K] [--root DIR] [--sheet SHEET]... [--show-missing-art]
//
// Image paths resolve as in the client, from the resource root (the folder holding res/; by
// default the current folder when it has res/, else the source tree). Sheets named with --sheet
// are loaded first so that frame images show. Missing pictures are drawn in the client's
// placeholder theme; --show-missing-art labels them with their file names. Exit status: 0 written, 1 failed, 2 bad usage.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sdl/frame_png.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/touch_group.h"

namespace {

constexpr const char* kUsage =
    "usage: layoutshot LAYOUT.json OUT.png [--scale K] [--root DIR] [--sheet SHEET]... [--show-missing-art]\n";

struct Options {
    std::string layout, out;
    float scale = 1;
    std::filesystem::path root;
    std::vector<std::string> sheets;
    bool labels = false;
};

bool Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--scale" && hasValue) {
            std::string v = argv[++i];
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.scale);
            if (ec != std::errc() || end != v.data() + v.size() || o.scale <= 0 || o.scale > 8) return false;
        } else if (arg == "--root" && hasValue) {
            o.root = argv[++i];
        } else if (arg == "--sheet" && hasValue) {
            o.sheets.emplace_back(argv[++i]);
        } else if (arg == "--show-missing-art") {
            o.labels = true;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            plain.push_back(arg);
        }
    }
    if (plain.size() != 2) return false;
    o.layout = plain[0];
    o.out = plain[1];
    if (o.root.empty()) {
        std::error_code ec;
        o.root = std::filesystem::is_directory("res", ec) ? std::filesystem::current_path()
                                                          : std::filesystem::path(CARD_SOURCE_DIR);
    }
    return true;
}

engine::RefPtr<engine::Widget> Build(const Options& o) {
    auto text = engine::ReadFileText(o.layout);
    if (!text) {
        engine::LogError("layoutshot: cannot read '{}'", o.layout);
        return nullptr;
    }
    engine::Value doc = engine::Value::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        engine::LogError("layoutshot: '{}' is not JSON", o.layout);
        return nullptr;
    }
    std::string error;
    auto root = engine::LayoutReader::Instance().BuildTree(doc, std::filesystem::path(o.layout).filename().string(), error);
    if (!root) engine::LogError("layoutshot: {}", error);
    return root;
}

int Shoot(const Options& o) {
    engine::FileUtils::Shared().Reset({o.root, {}});
    engine::sdl::SetMissingArtLabels(o.labels);
    for (const auto& sheet : o.sheets) engine::SpriteFrameCache::Get().AddSpriteFramesWithFile(sheet);
    auto widget = Build(o);
    if (!widget) return 1;
    auto& director = engine::Director::Get();
    auto scene = engine::MakeRef<engine::Scene>();
    auto group = engine::MakeRef<engine::TouchGroup>();
    group->AddWidget(widget);
    scene->AddChild(group);
    director.RunWithScene(scene);
    director.Step(0);

    const int status = engine::sdl::DrawToPng(*scene, director.DesignSize(), o.scale, o.out) ? 0 : 1;
    director.Reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return Shoot(options);
}
