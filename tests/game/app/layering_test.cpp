// The layers stand in one order, written down in one table below: an include runs down the order
// or stays inside its layer, never up, and the few that must run up are named in the table with
// the reason they stand. So the lower layers reach screens only through the catalogue's ports and
// the event bus: none of them includes a header of a screen module, of the screen framework or of
// the screen kit (they reach the frame through ui_ports_frame.h; the battle scene has its own port
// for time and sound). The data holders a screen module keeps (its models, its reply data) are
// no screens and may be included from anywhere; they announce a change by an event or an
// observer the screen sets, so they include no header of a screen module, of the screen framework
// or of the screen kit either. And no loop of includes crosses a layer.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fresh_client.h"

namespace {

// Which layer a room belongs to, one row each: a room belongs to the first row whose folder holds
// it ("*" is any one folder; a folder that ends in no "/" is a start of the file name). The data
// holders of the screen modules are data-layer pieces wherever they live: the data manager owns
// some of them (the team-set reply data, the equipment model, the library's reply data), they
// keep data and announce changes, and they include no screen.
const std::vector<std::pair<std::string_view, std::string_view>> kLayerFolders = {
    {"engine/", "engine"},
    {"native/", "native"},
    {"game/net/", "net"},
    {"game/data/", "data"},
    {"game/localizable/", "localizable"},
    {"game/system/", "system"},
    {"game/utils/", "utils"},
    {"game/common/", "common"},
    {"game/sdk/", "sdk"},
    {"game/media/", "media"},
    {"game/custom/", "custom"},
    {"game/scene/", "scene"},
    {"game/replies/", "replies"},
    {"game/guide/", "guide"},
    {"game/app/", "app"},
    // The catalogue's ports: declarations only, which every layer may name.
    {"game/ui/ui_ports", "ports"},
    // The hyperlink table (which module and tab an address names, with the screen manager's own
    // operation for each) is the framework's, not a screen's.
    {"game/ui/hypelink/hypelink_config", "screen framework"},
    {"game/ui/*/", "screen modules"},
    {"game/ui/", "screen framework"},
};

// The order of the layers, from the top; the layers of one row stand level with each other.
const std::vector<std::vector<std::string_view>> kLayerOrder = {
    {"app"},
    {"screen modules", "guide"},
    {"screen framework"},
    {"replies"},
    {"sdk"},
    {"scene"},
    {"data"},
    {"net"},
    {"media", "custom"},
    {"system"},
    {"common", "utils", "localizable"},
    {"ports"},
    {"native"},
    {"engine"},
};

// Includes that run up the order and stand: the file, and why.
struct UpwardException {
    std::string_view file;
    std::string_view why;
};
const std::vector<UpwardException> kUpwardExceptions = {
    {"game/common/global_ref.cpp",
     "the singleton set-up, which the start-up road calls under this name: it makes the singleton of "
     "every layer in their fixed order and hands the lower pieces what they reach above them (the "
     "data manager's clock and player), so it names them all; only the game start includes it"},
};

// Models of the screen modules whose names do not end in "_data", and the pieces of a module that
// hold no screen and that its holders share with its screens (constants, record fields, draws,
// a server value's text, a reader picture's nodes): data-layer pieces as well.
const std::vector<std::string_view> kOtherDataHolders = {
    "game/ui/equip/equip_entity_mgr",
    "game/ui/activity/little_game_draws",
    "game/ui/fight/record_fields",
    "game/ui/team/cardlist/cardlist_const_def",
    "game/ui/library/library_const_def",
    "game/ui/competition/competition_support",
    "game/ui/train/train_const_def",
    "game/ui/welfareCenter/welfare_center_define",
    "game/ui/communication/social_const_define",
    "game/ui/common/picture_node",
};

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Whether `room` lies under `folder`, where a "*" of the folder stands for one folder name.
bool InFolder(std::string_view room, std::string_view folder) {
    const std::size_t star = folder.find('*');
    if (star == std::string_view::npos) return room.substr(0, folder.size()) == folder;
    if (room.substr(0, star) != folder.substr(0, star)) return false;
    const std::size_t slash = room.find('/', star);
    return slash != std::string_view::npos && slash > star && InFolder(room.substr(slash + 1), folder.substr(star + 2));
}

bool IsHolderRoom(std::string_view room) {
    if (std::find(kOtherDataHolders.begin(), kOtherDataHolders.end(), room) != kOtherDataHolders.end()) return true;
    return InFolder(room, "game/ui/*/") && EndsWith(room, "_data");
}

std::string LayerOf(std::string_view room) {
    if (IsHolderRoom(room)) return "data";
    for (const auto& [folder, layer] : kLayerFolders) {
        if (InFolder(room, folder)) return std::string(layer);
    }
    return "unlayered";
}

// The headers under ui/<module>/ that `text` includes and the layer table places among the screen
// modules (the data holders and the hyperlink table are not).
std::vector<std::string> ScreenModuleIncludes(const std::string& text) {
    static const std::regex include(R"re(#\s*include\s*"(game/ui/[A-Za-z0-9_]+/(?:[A-Za-z0-9_]+/)*[A-Za-z0-9_]+)\.(h|inc)")re");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        if (LayerOf((*it)[1].str()) == "screen modules") found.push_back((*it)[1].str() + "." + (*it)[2].str());
    }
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

// Screens are read by the layer table, not by the endings of their names: many carry none.
TEST(Layering, TheScreenPatternCatchesScreensAndLeavesModels) {
    EXPECT_EQ(ScreenModuleIncludes("#include \"game/ui/copy/copy_chapter_ui.h\"\n"
                                   "#include \"game/ui/login/login_ctl.h\"\n"
                                   "#  include \"game/ui/login/login_screens.h\"\n"
                                   "#include \"game/ui/team/cardlist/cardlist_ui.h\"\n"
                                   "#include \"game/ui/helpFriend/help_friend.h\"\n"
                                   "#include \"game/ui/train_tower/train_tower.h\"\n"
                                   "#include \"game/ui/story/main_story.h\"\n"),
              (std::vector<std::string>{"game/ui/copy/copy_chapter_ui.h", "game/ui/login/login_ctl.h",
                                        "game/ui/login/login_screens.h", "game/ui/team/cardlist/cardlist_ui.h",
                                        "game/ui/helpFriend/help_friend.h", "game/ui/train_tower/train_tower.h",
                                        "game/ui/story/main_story.h"}));
    EXPECT_TRUE(ScreenModuleIncludes("#include \"game/ui/copy/copy_main_data.h\"\n"
                                     "#include \"game/ui/ui_manager.h\"\n"
                                     "#include \"game/ui/ui_ports.h\"\n"
                                     "#include \"game/ui/task/task_net_data.h\"\n"
                                     "#include \"game/ui/fight/record_fields.h\"\n")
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
    for (const char* layer : {"net", "data", "sdk", "common", "utils", "system", "scene", "replies"}) {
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

// The data holders' files (the "_data" files of the screen modules and the other models the
// layer table names), as paths under ui/.
std::vector<std::filesystem::path> DataHolders() {
    const std::filesystem::path src = test_support::FreshClient::SourceRoot() / "src";
    std::vector<std::filesystem::path> holders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src / "game" / "ui")) {
        if (!IsSource(entry.path())) continue;
        std::string room = std::filesystem::relative(entry.path(), src).generic_string();
        room.erase(room.rfind('.'));
        if (IsHolderRoom(room)) holders.push_back(entry.path());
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
                                 "team/team_net_data.cpp", "unionWars/union_wars_data.cpp", "common/expand_card_data.cpp",
                                 "equip/equip_entity_mgr.h"}) {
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
    const auto offences = HolderOffences([](const std::string& text) { return ScreenModuleIncludes(text); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

TEST(Layering, LowerLayersIncludeNoScreenHeader) {
    const auto offences = LowerLayerOffences([](const std::string& text) { return ScreenModuleIncludes(text); });
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

// ---- The screen framework names no screen of a module ----
//
// The framework (the files directly under ui/) reaches the screens of the modules only through
// the catalogue's ports; the modules call it back through gUIMgr, so a module header it included
// would tie the two both ways. The loop check below reports such a tie as a whole loop; this one
// names the include. Of the modules' files the framework includes only those the layer table
// places elsewhere: the data holders and the hyperlink table.

TEST(Layering, TheFrameworkPatternCatchesEveryModuleHeaderButHoldersAndTheLinkTable) {
    EXPECT_EQ(ScreenModuleIncludes("#include \"game/ui/common/item_describe_tip.h\"\n"
                                   "#  include \"game/ui/common/show_common_box.h\"\n"
                                   "#include \"game/ui/common/recover_tip_ui.h\"\n"
                                   "#include \"game/ui/train/train_tips/train_effect_view_ctl.h\"\n"
                                   "#include \"game/ui/login/login_screens.h\"\n"
                                   "#include \"game/ui/hypelink/other_table.h\"\n"
                                   "#include \"game/ui/mainscene/mainscene_steps.inc\"\n"),
              (std::vector<std::string>{"game/ui/common/item_describe_tip.h", "game/ui/common/show_common_box.h",
                                        "game/ui/common/recover_tip_ui.h", "game/ui/train/train_tips/train_effect_view_ctl.h",
                                        "game/ui/login/login_screens.h", "game/ui/hypelink/other_table.h",
                                        "game/ui/mainscene/mainscene_steps.inc"}));
    EXPECT_TRUE(ScreenModuleIncludes("#include \"game/ui/fight/fight_data.h\"\n"
                                     "#include \"game/ui/welfareCenter/welfare_center_data.h\"\n"
                                     "#include \"game/ui/equip/equip_entity_mgr.h\"\n"
                                     "#include \"game/ui/hypelink/hypelink_config.h\"\n"
                                     "#include \"game/ui/ui_ports_dialogs.h\"\n"
                                     "#include \"game/ui/ui_manager_catalogue.inc\"\n"
                                     "#include \"game/data/open_system_cfg.h\"\n"
                                     "#include <vector>\n")
                    .empty());
}

// The framework's own files, as paths under ui/.
std::vector<std::filesystem::path> FrameworkFiles() {
    const std::filesystem::path ui = test_support::FreshClient::SourceRoot() / "src" / "game" / "ui";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ui)) {
        if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Layering, TheScreenFrameworkIncludesNoScreenOfAModule) {
    const std::filesystem::path ui = test_support::FreshClient::SourceRoot() / "src" / "game" / "ui";
    std::vector<std::string> names, offences;
    for (const auto& file : FrameworkFiles()) {
        names.push_back(file.filename().string());
        for (const std::string& header : ScreenModuleIncludes(ReadText(file))) {
            offences.push_back(std::filesystem::relative(file, ui).string() + " includes " + header);
        }
    }
    // the scan reads the manager's second sources and its catalogue part, and no module's file
    for (const char* expected : {"ui_manager.h", "ui_manager_services.cpp", "ui_manager_fight.cpp", "ui_manager_catalogue.inc"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    EXPECT_EQ(std::find(names.begin(), names.end(), "common_screens.cpp"), names.end());
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

// ---- No circle of includes crosses a layer ----
//
// A room is a source with its header (the path under src/ without its extension). Room A
// reaches room B when a file of A includes a file of B. Rooms that reach each other in a loop
// form one strongly connected component; each such component must lie inside one layer, since a
// loop between two layers means neither stands above the other. A source without a header of its
// own that defines members of a class (a second source, such as net_request_card.cpp for NetReq)
// belongs to the room of the header that defines the class: what it includes ties the class to
// those rooms at link time as surely as the class's first source would.

// Rooms and which rooms each reaches, with one include that makes each reach.
struct IncludeGraph {
    std::map<std::string, std::map<std::string, std::string>> reaches;  // room -> room -> "file includes header"
};

std::string RoomOf(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The quoted includes of `text`, one a line, as the preprocessor reads them ("# include" too).
std::vector<std::string> QuotedIncludes(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        at = line.find_first_not_of(" \t", at + 7);
        if (at == std::string::npos || line[at] != '"') continue;
        const std::size_t close = line.find('"', at + 1);
        if (close != std::string::npos) found.push_back(line.substr(at + 1, close - at - 1));
    }
    return found;
}

// The classes and structs a header defines (with a body, not only declared), by name.
std::vector<std::string> ClassesDefinedIn(const std::string& text) {
    static const std::regex definition(R"re((?:^|\n)[ \t]*(?:class|struct)[ \t]+([A-Za-z_]\w*)\b[^;{()=]*\{)re");
    std::vector<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

// The class whose members `text` defines most often at file scope ("Type Class::Member(" at the
// start of a line), or nothing when it defines none.
std::string ClassOfMemberDefinitions(const std::string& text) {
    static const std::regex member(R"re(([A-Za-z_]\w*)::~?[A-Za-z_]\w*\s*$)re");
    std::map<std::string, int> counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '#' || line[0] == '/') continue;
        const std::size_t open = line.find('(');
        if (open == std::string::npos) continue;
        std::smatch found;
        const std::string head = line.substr(0, open);
        if (std::regex_search(head, found, member)) ++counts[found[1]];
    }
    std::string best;
    int most = 0;
    for (const auto& [name, count] : counts) {
        if (count > most) {
            best = name;
            most = count;
        }
    }
    return best;
}

// The room of each file: its own path without extension, but a source with no header of its own
// that defines members of a class one header alone defines joins that header's room.
std::map<std::string, std::string> RoomsOf(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::set<std::string>> headersOf;  // class -> rooms of the headers defining it
    for (const auto& [file, text] : files) {
        if (!EndsWith(file, ".h")) continue;
        for (const std::string& name : ClassesDefinedIn(text)) headersOf[name].insert(RoomOf(file));
    }
    std::map<std::string, std::string> rooms;
    for (const auto& [file, text] : files) {
        std::string room = RoomOf(file);
        if (EndsWith(file, ".cpp") && files.count(room + ".h") == 0) {
            const auto owner = headersOf.find(ClassOfMemberDefinitions(text));
            if (owner != headersOf.end() && owner->second.size() == 1) room = *owner->second.begin();
        }
        rooms[file] = room;
    }
    return rooms;
}

// The graph of `files` (path under src/ -> text); an include of a file not among them (a system
// or library header) is no reach.
IncludeGraph GraphOf(const std::map<std::string, std::string>& files) {
    IncludeGraph graph;
    const std::map<std::string, std::string> rooms = RoomsOf(files);
    for (const auto& [file, text] : files) {
        const std::string& room = rooms.at(file);
        graph.reaches[room];
        for (const std::string& header : QuotedIncludes(text)) {
            if (files.count(header) == 0 || rooms.at(header) == room) continue;
            graph.reaches[room].emplace(rooms.at(header), file + " includes " + header);
        }
    }
    return graph;
}

// The strongly connected components of more than one room (Tarjan's algorithm).
std::vector<std::vector<std::string>> Loops(const IncludeGraph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> loops;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& room) {
        index[room] = low[room] = next++;
        stack.push_back(room);
        onStack.insert(room);
        const auto found = graph.reaches.find(room);
        if (found != graph.reaches.end()) {
            for (const auto& [target, why] : found->second) {
                if (index.count(target) == 0) {
                    visit(target);
                    low[room] = std::min(low[room], low[target]);
                } else if (onStack.count(target) != 0) {
                    low[room] = std::min(low[room], index[target]);
                }
            }
        }
        if (low[room] != index[room]) return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != room);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            loops.push_back(std::move(component));
        }
    };
    for (const auto& [room, targets] : graph.reaches) {
        if (index.count(room) == 0) visit(room);
    }
    return loops;
}

// For each loop that holds rooms of two layers or more: its rooms with their layers, then the
// includes inside it that cross from one layer to another.
std::vector<std::string> CrossLayerLoops(const IncludeGraph& graph) {
    std::vector<std::string> offences;
    for (const auto& loop : Loops(graph)) {
        std::set<std::string> layers;
        for (const auto& room : loop) layers.insert(LayerOf(room));
        if (layers.size() < 2) continue;
        std::string text = "a loop of " + std::to_string(loop.size()) + " rooms:";
        for (const auto& room : loop) text += "\n  " + room + " (" + LayerOf(room) + ")";
        text += "\n crossing includes:";
        for (const auto& room : loop) {
            for (const auto& [target, why] : graph.reaches.at(room)) {
                if (std::binary_search(loop.begin(), loop.end(), target) && LayerOf(room) != LayerOf(target)) {
                    text += "\n  " + why;
                }
            }
        }
        offences.push_back(std::move(text));
    }
    return offences;
}

TEST(Layering, TheIncludeReaderTakesTheQuotedIncludesOfTheSourceOnly) {
    EXPECT_EQ(QuotedIncludes("#include \"game/net/net.h\"\n"
                             "  #  include \"game/data/user_info.h\" // the player\n"
                             "// #include \"game/ui/ui_manager.h\"\n"
                             "#include <vector>\n"
                             "const char* kName = \"#include \\\"x.h\\\"\";\n"
                             "#define HEADER \"game/ui/ui_ctl.h\"\n"
                             "#include \"game/ui/ui_manager_catalogue.inc\""),
              (std::vector<std::string>{"game/net/net.h", "game/data/user_info.h", "game/ui/ui_manager_catalogue.inc"}));
}

TEST(Layering, TheLayerTablePlacesEachKindOfRoom) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"engine/ui/widget", "engine"},
        {"native/account_system", "native"},
        {"game/net/net_neighbours", "net"},
        {"game/data/reader/card_reader", "data"},
        {"game/ui/team/team_net_data", "data"},
        {"game/ui/communication/social_chat/chat_data", "data"},
        {"game/ui/equip/equip_entity_mgr", "data"},
        {"game/ui/ui_manager", "screen framework"},
        {"game/ui/ui_ports_modules", "ports"},
        {"game/ui/ui_frame_port", "screen framework"},  // the framework's side of the frame port
        {"game/ui/fight/record_fields", "data"},
        {"game/ui/helpFriend/help_friend", "screen modules"},
        {"game/ui/ui_data_view", "screen framework"},  // a framework file is no module's holder
        {"game/ui/activity", "screen framework"},
        {"game/ui/hypelink/hypelink_config", "screen framework"},
        {"game/ui/activity/active_notice_ui", "screen modules"},
        {"game/ui/team/cardlist/cardlist_ui", "screen modules"},
        {"game/scene/fight/fight_scene", "scene"},
        {"game/guide/beginner_guide", "guide"},
        {"game/app/net_wiring", "app"},
        {"game/elsewhere/thing", "unlayered"},
    };
    for (const auto& [room, layer] : cases) EXPECT_EQ(LayerOf(room), layer) << room;
}

TEST(Layering, ASecondSourceJoinsTheRoomOfTheClassItDefinesMostMembersOf) {
    EXPECT_EQ(ClassOfMemberDefinitions("engine::Value NetReq::ArgOf(int id) {\n"
                                       "void NetReq::SendCard(const engine::Value& card) {\n"
                                       "    helper::Call(1);\n"
                                       "void Other::One() {}\n"
                                       "std::vector<Row> CardRows() {\n"
                                       "// void Commented::Out() {\n"),
              "NetReq");
    EXPECT_EQ(ClassOfMemberDefinitions("int Free(int a) { return a; }\n"), "");
    EXPECT_EQ(ClassesDefinedIn("class A;\nclass B : public A {\n};\n  struct C {\n};\nstruct D d = {};\n"),
              (std::vector<std::string>{"B", "C"}));
    const auto rooms = RoomsOf({
        {"game/ui/ui_manager.h", "class UIMgr {\n};\n"},
        {"game/ui/ui_manager.cpp", "void UIMgr::Open() {}\n"},
        {"game/ui/ui_manager_more.cpp", "void UIMgr::Close() {}\nvoid UIMgr::Show() {}\n"},
        // a class two headers define is no sure owner
        {"game/a/twice.h", "struct Twice {\n};\n"},
        {"game/b/twice.h", "struct Twice {\n};\n"},
        {"game/a/twice_more.cpp", "void Twice::More() {}\n"},
    });
    EXPECT_EQ(rooms.at("game/ui/ui_manager_more.cpp"), "game/ui/ui_manager");
    EXPECT_EQ(rooms.at("game/ui/ui_manager.cpp"), "game/ui/ui_manager");
    EXPECT_EQ(rooms.at("game/a/twice_more.cpp"), "game/a/twice_more");
}

TEST(Layering, TheLoopCheckCatchesALoopAcrossLayersAndPassesOneInsideALayer) {
    const IncludeGraph graph = GraphOf({
        // net <-> a screen module: caught
        {"game/net/net.h", "#include \"game/net/wire.h\"\n"},
        {"game/net/wire.h", ""},
        {"game/net/wire.cpp", "#include \"game/net/wire.h\"\n#include \"game/ui/chat/chat_ui.h\"\n#include <vector>\n"},
        {"game/ui/chat/chat_ui.h", "#include \"game/net/net.h\"\n"},
        // two screen modules reaching each other: one layer
        {"game/ui/store/store_ui.h", ""},
        {"game/ui/store/store_ui.cpp", "# include \"game/ui/bag/bag_ui.h\"\n"},
        {"game/ui/bag/bag_ui.h", "#include \"game/ui/store/store_ui.h\"\n"},
        // the data manager and a holder under ui/: both data
        {"game/data/data_manager.h", "#include \"game/ui/team/team_net_data.h\"\n"},
        {"game/ui/team/team_net_data.h", ""},
        {"game/ui/team/team_net_data.cpp", "#include \"game/data/data_manager.h\"\n"},
        // an include of a missing file reaches nothing
        {"game/data/user_info.h", "#include \"game/ui/gone/gone_ui.h\"\n"},
        // a second source of the net's Reply class ties it to a holder that sends through the net:
        // caught, though no file includes the second source
        {"game/net/reply.h", "#pragma once\nclass Reply {\npublic:\n    void HandleCard(int id);\n};\n"},
        {"game/net/reply.cpp", "#include \"game/net/reply.h\"\n"},
        {"game/net/reply_card.cpp", "#include \"game/net/reply.h\"\n#include \"game/ui/bag/bag_data.h\"\n\n"
                                    "void Reply::HandleCard(int id) {\n    Fill(id);\n}\n"},
        {"game/ui/bag/bag_data.h", "#include \"game/net/reply.h\"\n"},
        // a second source of a class no header defines stays a room of its own
        {"game/data/loose_part.cpp", "#include \"game/ui/store/store_ui.h\"\nvoid Loose::Part() {}\n"},
    });
    const auto offences = CrossLayerLoops(graph);
    ASSERT_EQ(offences.size(), 2u) << testing::PrintToString(offences);
    EXPECT_EQ(offences[0], "a loop of 3 rooms:\n"
                           "  game/net/net (net)\n"
                           "  game/net/wire (net)\n"
                           "  game/ui/chat/chat_ui (screen modules)\n"
                           " crossing includes:\n"
                           "  game/net/wire.cpp includes game/ui/chat/chat_ui.h\n"
                           "  game/ui/chat/chat_ui.h includes game/net/net.h");
    EXPECT_EQ(offences[1], "a loop of 2 rooms:\n"
                           "  game/net/reply (net)\n"
                           "  game/ui/bag/bag_data (data)\n"
                           " crossing includes:\n"
                           "  game/net/reply_card.cpp includes game/ui/bag/bag_data.h\n"
                           "  game/ui/bag/bag_data.h includes game/net/reply.h");
    EXPECT_EQ(Loops(graph).size(), 4u);
}

// Every file of the client's libraries, as the path under src/ and its text.
std::map<std::string, std::string> ClientSources() {
    const std::filesystem::path src = test_support::FreshClient::SourceRoot() / "src";
    std::map<std::string, std::string> files;
    for (const char* library : {"game", "native", "engine"}) {
        EXPECT_TRUE(std::filesystem::is_directory(src / library)) << library;
        if (!std::filesystem::is_directory(src / library)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / library)) {
            if (IsSource(entry.path())) files[std::filesystem::relative(entry.path(), src).generic_string()] = ReadText(entry.path());
        }
    }
    return files;
}

TEST(Layering, NoLoopOfIncludesCrossesALayer) {
    const IncludeGraph graph = GraphOf(ClientSources());
    for (const auto& [room, targets] : graph.reaches) EXPECT_NE(LayerOf(room), "unlayered") << room;
    const auto offences = CrossLayerLoops(graph);
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

// ---- No include runs up the order of the layers ----
//
// A loop across layers is caught above, but an include that runs up with no way back makes no
// loop: the order below catches it. An include is read from the room of its file to the room of
// its header, so a second source counts in the layer of its class.

// The row of `layer` in the order, from 0 at the top; -1 for a layer the order lacks.
int RankOf(std::string_view layer) {
    for (std::size_t row = 0; row < kLayerOrder.size(); ++row) {
        const auto& level = kLayerOrder[row];
        if (std::find(level.begin(), level.end(), layer) != level.end()) return static_cast<int>(row);
    }
    return -1;
}

// "<file> (<layer>) includes <header> (<layer>)" for each include of `files` (path under src/ ->
// text) that runs up the order, but those of the files `exceptions` names.
std::vector<std::string> UpwardIncludes(const std::map<std::string, std::string>& files,
                                        const std::vector<UpwardException>& exceptions) {
    const std::map<std::string, std::string> rooms = RoomsOf(files);
    std::vector<std::string> offences;
    for (const auto& [file, text] : files) {
        const auto excepted = [&file = file](const UpwardException& e) { return e.file == file; };
        if (std::any_of(exceptions.begin(), exceptions.end(), excepted)) continue;
        const std::string from = LayerOf(rooms.at(file));
        for (const std::string& header : QuotedIncludes(text)) {
            if (files.count(header) == 0) continue;
            const std::string to = LayerOf(rooms.at(header));
            if (RankOf(to) < RankOf(from)) offences.push_back(file + " (" + from + ") includes " + header + " (" + to + ")");
        }
    }
    return offences;
}

TEST(Layering, TheOrderHoldsEveryLayerOnce) {
    std::vector<std::string_view> ordered;
    for (const auto& level : kLayerOrder) ordered.insert(ordered.end(), level.begin(), level.end());
    std::set<std::string_view> named{"data"};
    for (const auto& [folder, layer] : kLayerFolders) named.insert(layer);
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(std::adjacent_find(ordered.begin(), ordered.end()), ordered.end()) << "a layer stands in two rows";
    EXPECT_EQ(std::set<std::string_view>(ordered.begin(), ordered.end()), named);
    EXPECT_LT(RankOf("app"), RankOf("screen modules"));
    EXPECT_EQ(RankOf("screen modules"), RankOf("guide"));
    EXPECT_LT(RankOf("replies"), RankOf("data"));
    EXPECT_LT(RankOf("net"), RankOf("system"));
    EXPECT_EQ(RankOf("common"), RankOf("localizable"));
    EXPECT_LT(RankOf("localizable"), RankOf("ports"));
    EXPECT_LT(RankOf("native"), RankOf("engine"));
    EXPECT_EQ(RankOf("unlayered"), -1);
}

TEST(Layering, TheOrderCheckCatchesAnUpwardIncludeAndPassesADownwardOneAndANamedException) {
    const std::map<std::string, std::string> files = {
        // up from the network to the game start: caught; down to the engine and inside the layer: not
        {"game/net/net.cpp", "#include \"game/net/net.h\"\n#include \"game/app/start.h\"\n#include \"engine/log.h\"\n"},
        {"game/net/net.h", ""},
        {"engine/log.h", ""},
        {"game/app/start.h", "#include \"game/net/net.h\"\n"},
        // a holder that includes its screen: caught; the screen that includes its holder: not
        {"game/ui/bag/bag_ui.h", ""},
        {"game/ui/bag/bag_ui.cpp", "#include \"game/ui/bag/bag_ui.h\"\n#include \"game/ui/bag/bag_data.h\"\n"},
        {"game/ui/bag/bag_data.h", ""},
        {"game/ui/bag/bag_data.cpp", "#include \"game/ui/bag/bag_data.h\"\n#include \"game/ui/bag/bag_ui.h\"\n"},
        // a port that includes the framework: caught; the data layer that includes a port: not
        {"game/ui/ui_ports_frame.h", "#include \"game/ui/ui_manager.h\"\n"},
        {"game/ui/ui_manager.h", ""},
        {"game/data/data_manager.h", "#include \"game/ui/ui_ports_frame.h\"\n"},
        // layers of one row: level
        {"game/utils/utils.cpp", "#include \"game/localizable/lookup.h\"\n"},
        {"game/localizable/lookup.h", "#include \"game/common/base.h\"\n"},
        {"game/common/base.h", ""},
        // a named exception passes; the same include from a file it does not name is caught
        {"game/common/registry.cpp", "#include \"game/data/data_manager.h\"\n#include \"game/app/start.h\"\n"},
        {"game/common/registry_more.cpp", "#include \"game/data/data_manager.h\"\n"},
        // a second source counts in its class's layer: the screen's own source may include the frame
        {"game/ui/bag/bag_view.h", "#pragma once\nclass BagView {\npublic:\n    void Draw();\n};\n"},
        {"game/ui/bag/bag_view_draw.cpp", "#include \"game/ui/bag/bag_view.h\"\n#include \"game/ui/ui_manager.h\"\n\n"
                                          "void BagView::Draw() {\n}\n"},
    };
    const std::vector<UpwardException> exceptions = {{"game/common/registry.cpp", "the set-up of every layer"}};
    EXPECT_EQ(UpwardIncludes(files, exceptions),
              (std::vector<std::string>{
                  "game/common/registry_more.cpp (common) includes game/data/data_manager.h (data)",
                  "game/net/net.cpp (net) includes game/app/start.h (app)",
                  "game/ui/bag/bag_data.cpp (data) includes game/ui/bag/bag_ui.h (screen modules)",
                  "game/ui/ui_ports_frame.h (ports) includes game/ui/ui_manager.h (screen framework)",
              }));
    EXPECT_EQ(UpwardIncludes(files, {}).size(), 6u) << "without the exception its two includes are caught";
}

TEST(Layering, NoIncludeRunsUpTheOrder) {
    const std::map<std::string, std::string> files = ClientSources();
    const auto offences = UpwardIncludes(files, kUpwardExceptions);
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
    // each exception still runs up (else it goes from the table), and its header is included only
    // from the top of the order
    for (const UpwardException& exception : kUpwardExceptions) {
        const std::string file(exception.file);
        ASSERT_EQ(files.count(file), 1u) << file;
        std::vector<UpwardException> others;
        for (const UpwardException& other : kUpwardExceptions) {
            if (other.file != exception.file) others.push_back(other);
        }
        EXPECT_GT(UpwardIncludes(files, others).size(), offences.size()) << file << " runs up no more";
        const std::string header = RoomOf(file) + ".h";
        for (const auto& [includer, text] : files) {
            const auto includes = QuotedIncludes(text);
            if (includer == file || std::find(includes.begin(), includes.end(), header) == includes.end()) continue;
            EXPECT_EQ(LayerOf(RoomOf(includer)), "app") << includer << " includes " << header;
        }
    }
}

}  // namespace
