// The lower layers reach screens only through the catalogue's ports and the event bus: none of
// them includes a screen header of a screen module, nor a header of the screen framework or the
// screen kit (they reach the frame through ui_ports_frame.h; the battle scene has its own port for
// time and sound). The data holders a screen module keeps (its models, its reply data) are no
// screens and may be included from anywhere; they announce a change by an event or an observer
// the screen sets, so they include no screen or controller header of any module and no header of
// the screen framework or the screen kit either.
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
// The message box is a screen of the framework as well, and the screen kit shows boxes, plays
// sounds and drives the frame's scheduler for screens.
const std::vector<std::string> kFrameworkHeaders = {"ui_manager", "ui_ctl", "ui_base", "loading", "message_box", "screen_kit"};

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
    EXPECT_EQ(FrameworkIncludes("#include \"game/ui/message_box.h\"\n"
                                "#include \"game/ui/screen_kit.h\"\n",
                                kFrameworkHeaders),
              (std::vector<std::string>{"game/ui/message_box.h", "game/ui/screen_kit.h"}));
    EXPECT_TRUE(FrameworkIncludes("#include \"game/ui/screen_kit.h\"\n", kManagerHeaders).empty());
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

// The data holders: the "_data" files of the screen modules (ui/<module>/...), as paths under ui/.
std::vector<std::filesystem::path> DataHolders() {
    const std::filesystem::path ui = test_support::FreshClient::SourceRoot() / "src" / "game" / "ui";
    std::vector<std::filesystem::path> holders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (!IsSource(entry.path()) || entry.path().parent_path() == ui) continue;
        const std::string stem = entry.path().stem().string();
        if (stem.size() < 5 || stem.compare(stem.size() - 5, 5, "_data") != 0) continue;
        holders.push_back(entry.path());
    }
    std::sort(holders.begin(), holders.end());
    return holders;
}

// "<holder> includes <header>" for each header that `includes` picks from a data holder.
std::vector<std::string> HolderOffences(const std::function<std::vector<std::string>(const std::string&)>& includes) {
    const std::filesystem::path ui = test_support::FreshClient::SourceRoot() / "src" / "game" / "ui";
    std::vector<std::string> offences;
    for (const auto& holder : DataHolders()) {
        for (const std::string& header : includes(ReadText(holder))) {
            offences.push_back(std::filesystem::relative(holder, ui).string() + " includes " + header);
        }
    }
    return offences;
}

// The scan sees the holders that once reached screens, headers and sources both, and none that
// is a screen.
TEST(Layering, TheHolderScanFindsTheModulesDataFilesOnly) {
    const std::filesystem::path ui = test_support::FreshClient::SourceRoot() / "src" / "game" / "ui";
    std::vector<std::string> found;
    for (const auto& holder : DataHolders()) found.push_back(std::filesystem::relative(holder, ui).string());
    for (const char* expected : {"communication/social_chat/chat_data.cpp", "communication/social_chat/chat_data.h",
                                 "communication/social_union/union_data.cpp", "helpFriend/help_friend_data.cpp",
                                 "activity/online_reward_data.cpp", "activity/activity_data.cpp",
                                 "team/team_net_data.cpp", "unionWars/union_wars_data.cpp", "common/expand_card_data.cpp"}) {
        EXPECT_NE(std::find(found.begin(), found.end(), expected), found.end()) << expected;
    }
    for (const std::string& path : found) {
        EXPECT_EQ(path.find("_ui."), std::string::npos) << path;
        EXPECT_EQ(path.find("_ctl."), std::string::npos) << path;
    }
}

TEST(Layering, DataHoldersIncludeNoFrameworkOrScreenKitHeader) {
    const auto offences = HolderOffences([](const std::string& text) { return FrameworkIncludes(text, kFrameworkHeaders); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

TEST(Layering, DataHoldersIncludeNoScreenOrControllerHeader) {
    const auto offences = HolderOffences([](const std::string& text) { return ScreenIncludes(text); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

TEST(Layering, LowerLayersIncludeNoScreenHeader) {
    const auto offences = LowerLayerOffences([](const std::string& text) { return ScreenIncludes(text); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

}  // namespace
