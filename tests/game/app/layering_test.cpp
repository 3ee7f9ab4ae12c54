// The lower layers reach screens only through the catalogue's ports and the event bus: none of
// them includes a screen header of a screen module, nor a header of the screen framework (they
// reach it through ui_ports_frame.h). The data holders a screen module keeps (its models, its
// reply data) are no screens and may be included; they tell screens of a change through a port
// or an event, so they include no header of the framework's screen manager, controller, screen
// base or loading screen either.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fresh_client.h"

namespace {

// The screen headers `text` includes: a "_ui", "_ctl" or "_screens" header under ui/<module>/.
std::vector<std::string> ScreenIncludes(const std::string& text) {
    static const std::regex include(R"re(#\s*include\s*"(game/ui/[A-Za-z0-9_]+/(?:[A-Za-z0-9_]+/)*[A-Za-z0-9_]*(?:_ui|_ctl|_screens)\.h)")re");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

// The screen framework's headers `text` includes, of those named in `headers` (file names under
// game/ui/ without ".h").
std::vector<std::string> FrameworkIncludes(const std::string& text, const std::vector<std::string>& headers) {
    static const std::regex include(R"re(#\s*include\s*"game/ui/([A-Za-z0-9_]+)\.h")re");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        if (std::find(headers.begin(), headers.end(), (*it)[1].str()) != headers.end()) {
            found.push_back("game/ui/" + (*it)[1].str() + ".h");
        }
    }
    return found;
}

const std::vector<std::string> kManagerHeaders = {"ui_manager", "ui_ctl", "ui_base", "loading"};
// The message box is a screen of the framework as well.
const std::vector<std::string> kFrameworkHeaders = {"ui_manager", "ui_ctl", "ui_base", "loading", "message_box"};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

TEST(Layering, TheScreenHeaderPatternCatchesScreensAndLeavesModels) {
    EXPECT_EQ(ScreenIncludes("#include \"game/ui/copy/copy_chapter_ui.h\"\n"
                             "#include \"game/ui/login/login_ctl.h\"\n"
                             "#  include \"game/ui/login/login_screens.h\"\n"
                             "#include \"game/ui/team/cardlist/cardlist_ui.h\"\n"),
              (std::vector<std::string>{"game/ui/copy/copy_chapter_ui.h", "game/ui/login/login_ctl.h",
                                        "game/ui/login/login_screens.h", "game/ui/team/cardlist/cardlist_ui.h"}));
    EXPECT_TRUE(ScreenIncludes("#include \"game/ui/copy/copy_main_data.h\"\n"
                               "#include \"game/ui/ui_manager.h\"\n"
                               "#include \"game/ui/ui_ports.h\"\n"
                               "#include \"game/ui/task/task_net_data.h\"\n")
                    .empty());
}

TEST(Layering, TheFrameworkPatternCatchesOnlyTheNamedHeaders) {
    EXPECT_EQ(FrameworkIncludes("#include \"game/ui/ui_manager.h\"\n"
                                "# include \"game/ui/loading.h\"\n"
                                "#include \"game/ui/message_box.h\"\n"
                                "#include \"game/ui/ui_base.h\"\n"
                                "#include \"game/ui/ui_ctl.h\"\n",
                                kManagerHeaders),
              (std::vector<std::string>{"game/ui/ui_manager.h", "game/ui/loading.h", "game/ui/ui_base.h",
                                        "game/ui/ui_ctl.h"}));
    EXPECT_EQ(FrameworkIncludes("#include \"game/ui/message_box.h\"\n", kFrameworkHeaders),
              (std::vector<std::string>{"game/ui/message_box.h"}));
    EXPECT_TRUE(FrameworkIncludes("#include \"game/ui/ui_ports_frame.h\"\n"
                                  "#include \"game/ui/screen_catalogue.h\"\n"
                                  "#include \"game/ui/login/loading_tip.h\"\n"
                                  "#include \"game/ui/ui_manager_catalogue.inc\"\n",
                                  kFrameworkHeaders)
                    .empty());
}

// "<file> includes <header>" for each header that `includes` picks from a source file of the
// lower layers.
std::vector<std::string> LowerLayerOffences(const std::function<std::vector<std::string>(const std::string&)>& includes) {
    const std::filesystem::path game = test_support::FreshClient::SourceRoot() / "src" / "game";
    std::vector<std::string> offences;
    for (const char* layer : {"net", "data", "sdk", "common", "utils", "system", "scene"}) {
        EXPECT_TRUE(std::filesystem::is_directory(game / layer)) << layer;
        if (!std::filesystem::is_directory(game / layer)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game / layer)) {
            if (!IsSource(entry.path())) continue;
            for (const std::string& header : includes(ReadText(entry.path()))) {
                offences.push_back(std::filesystem::relative(entry.path(), game).string() + " includes " + header);
            }
        }
    }
    return offences;
}

TEST(Layering, LowerLayersIncludeNoFrameworkHeader) {
    const auto offences = LowerLayerOffences([](const std::string& text) { return FrameworkIncludes(text, kFrameworkHeaders); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

// The data holders: the "_data" files of the screen modules (ui/<module>/...).
TEST(Layering, DataHoldersIncludeNoFrameworkHeader) {
    const std::filesystem::path ui = test_support::FreshClient::SourceRoot() / "src" / "game" / "ui";
    std::vector<std::string> offences;
    std::size_t holders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (!IsSource(entry.path()) || entry.path().parent_path() == ui) continue;
        const std::string stem = entry.path().stem().string();
        if (stem.size() < 5 || stem.compare(stem.size() - 5, 5, "_data") != 0) continue;
        ++holders;
        for (const std::string& header : FrameworkIncludes(ReadText(entry.path()), kFrameworkHeaders)) {
            offences.push_back(std::filesystem::relative(entry.path(), ui).string() + " includes " + header);
        }
    }
    EXPECT_GT(holders, 0U) << "no data holder found under " << ui;
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

TEST(Layering, LowerLayersIncludeNoScreenHeader) {
    const auto offences = LowerLayerOffences([](const std::string& text) { return ScreenIncludes(text); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

}  // namespace
