// The catalogue's ports name the source of each screen they stand for, in their comments and in
// the screen names the missing-screen log lines carry. A reader follows such a path to the code,
// so each must name a file (or folder) of the tree.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fresh_client.h"

namespace {

// The source paths `text` cites: a path under one of the game's folders, not a part of a longer
// path (engine/ui/widget.h, res/layout/...) and without its extension.
std::vector<std::string> CitedPaths(const std::string& text) {
    static const std::regex path(
        R"re((?:^|[^A-Za-z0-9_/.])((?:ui|data|net|scene|guide|app|common|system|sdk|replies)/[A-Za-z0-9_/]*[A-Za-z0-9_]))re");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

// Whether `cited` names a header, a source or a folder under src/game.
bool NamesAFile(const std::filesystem::path& game, const std::string& cited) {
    const std::filesystem::path base = game / cited;
    return std::filesystem::exists(base.string() + ".h") || std::filesystem::exists(base.string() + ".cpp") ||
           std::filesystem::is_directory(base);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CitedPaths, TheReaderTakesWholeGamePathsOnly) {
    EXPECT_EQ(CitedPaths("// The task pop-up (ui/task/auto_task_ctl), held for the run.\n"
                         "kScreenName = \"gUnionWars (ui/unionWars/union_wars_ui)\";\n"
                         "#include \"engine/ui/widget.h\"\n"
                         "// its layout, res/layout/ui/Login.json, and data/reader/card_reader.\n"),
              (std::vector<std::string>{"ui/task/auto_task_ctl", "ui/unionWars/union_wars_ui", "data/reader/card_reader"}));
    const std::filesystem::path game = test_support::FreshClient::SourceRoot() / "src" / "game";
    EXPECT_TRUE(NamesAFile(game, "ui/task/auto_task_ctl"));
    EXPECT_TRUE(NamesAFile(game, "ui/unionWars"));
    EXPECT_FALSE(NamesAFile(game, "ui/task/auto_tast_ctl"));
}

TEST(CitedPaths, EveryPathThePortsCiteNamesAFile) {
    const std::filesystem::path game = test_support::FreshClient::SourceRoot() / "src" / "game";
    std::vector<std::filesystem::path> sources = {game / "ui" / "mainscene" / "main_modules.h"};
    for (const auto& entry : std::filesystem::directory_iterator(game / "ui")) {
        if (entry.path().filename().string().rfind("ui_ports", 0) == 0) sources.push_back(entry.path());
    }
    // every screen name as well, wherever a port declares it
    static const std::regex screenName(R"re(kScreenName\s*=\s*"[^"]*")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = ReadText(entry.path());
        if (std::regex_search(text, screenName)) sources.push_back(entry.path());
    }
    std::set<std::string> cited, missing;
    for (const auto& source : sources) {
        for (const std::string& path : CitedPaths(ReadText(source))) {
            cited.insert(path);
            if (!NamesAFile(game, path)) missing.insert(std::filesystem::relative(source, game).string() + ": " + path);
        }
    }
    EXPECT_EQ(cited.count("ui/task/auto_task_ctl"), 1u) << "the scan reads the ports";
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

}  // namespace
