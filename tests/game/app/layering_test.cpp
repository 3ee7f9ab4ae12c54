// The lower layers reach screens only through the catalogue's ports and the event bus: none of
// them includes a screen header of a screen module. The data holders a screen module keeps (its
// models, its reply data) are no screens and may be included.
#include <filesystem>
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

TEST(Layering, LowerLayersIncludeNoScreenHeader) {
    const std::filesystem::path game = test_support::FreshClient::SourceRoot() / "src" / "game";
    std::vector<std::string> offences;
    for (const char* layer : {"net", "data", "sdk", "common", "utils", "system", "scene"}) {
        ASSERT_TRUE(std::filesystem::is_directory(game / layer)) << layer;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game / layer)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& header : ScreenIncludes(text.str())) {
                offences.push_back(std::filesystem::relative(entry.path(), game).string() + " includes " + header);
            }
        }
    }
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

}  // namespace
