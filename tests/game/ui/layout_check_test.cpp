// Every shipped layout loads, and every widget a screen declares it looks up is in its layout with
// the declared kind. Screens declare their lookups when their module registers (screen_set.cpp).
#include <filesystem>
#include <iostream>
#include <set>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/guide/beginner_guide.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_manager.h"
#include "support/fresh_client.h"

namespace {

using test_support::FreshClient;

std::vector<std::string> ShippedLayouts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FreshClient::SourceRoot() / "res" / "layout")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(LayoutCheck, EveryShippedLayoutLoads) {
    FreshClient client;
    const auto names = ShippedLayouts();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        engine::LogCapture log;
        EXPECT_TRUE(engine::LoadLayout(name)) << name << ": " << log.Joined();
    }
}

TEST(LayoutCheck, EveryDeclaredLookupIsInItsLayout) {
    FreshClient client;
    ASSERT_NE(gUIMgr, nullptr);
    const auto& declared = gUIMgr->DeclaredLayouts();
    ASSERT_FALSE(declared.empty());
    for (const LayoutLookups& lookups : declared) {
        engine::LogCapture log;
        auto root = engine::LoadLayout(lookups.layoutFile);
        if (!root) {
            ADD_FAILURE() << lookups.screen << ": layout " << lookups.layoutFile << " does not load: " << log.Joined();
            continue;
        }
        for (const std::string& error : CheckLayoutLookups(lookups, *root)) ADD_FAILURE() << error;
    }
}

// The layouts whose widgets make up the root a guided screen reports (the main scene's root holds
// the home page, the dungeon hub holds its part list and its activity list).
struct GuideScreen {
    const char* uiId;
    std::vector<std::string> layouts;
};
const GuideScreen kGuideScreens[] = {
    // the frame also holds its modules' roots: the summon module for the row drawn a frame after
    // the summon opens
    {"UI_ID_MAIN_SCENE", {"RootFrameUI.json", "MainPage.json", "ValhallaMain.json"}},
    {"UI_ID_COPY_COMMON", {"CopyCommon.json", "CopyMainPart.json", "CopyActivity.json"}},
    {"UI_ID_COPY_MAIN_CHAPTER", {"CopyMainChapter.json"}},
    {"UI_ID_FAIL_FIGHT", {"FightFailTips.json"}},
    {"UI_ID_VALHALLA", {"ValhallaMain.json"}},
    {"UI_ID_VALHALLA_RESULT", {"ShowCallResult.json"}},
    {"UI_ID_TASK", {"Task.json"}},
    {"UI_ID_TEAM_SET", {"TeamSet.json"}},
    // the card list holds the training side bar's panels once a training kind opens it
    {"UI_ID_CARD_LIST", {"CardList.json", "TrainButton.json"}},
    {"UI_ID_TRAIN_ENTRY", {"Train.json"}},
    {"UI_ID_TRAIN", {"BreedSelectBox.json"}},
    {"UI_ID_TRAIN_TIPS", {"TrainTips.json"}},
    {"UI_ID_TRAIN_CARD_UPGRADE", {"TrainUpgrade.json"}},
    {"UI_ID_TRAIN_SKILL_UPGRADE", {"TrainSkillUpgrade.json"}},
    {"UI_ID_TRAIN_CARD_IMPROVE", {"TrainImprove.json"}},
    {"UI_ID_TRAIN_SKILL_INHERIT", {"TrainInherit.json"}},
    {"UI_ID_TRAIN_SKILL_INHERIT_SURE", {"TrainTips.json"}},
    {"UI_ID_COMPETITION", {"Competition.json"}},
    {"UI_ID_ARENA", {"Arena.json"}},
    {"UI_ID_TOWER", {"TrainTower.json"}},
};

// The shipped layout, or nothing when its screen is not built yet (noted in `notBuilt`): a
// layout written from the guide table itself would check nothing.
engine::RefPtr<engine::Widget> GuideLayout(const std::string& file, std::set<std::string>& notBuilt) {
    if (!std::filesystem::exists(FreshClient::SourceRoot() / "res" / "layout" / file)) {
        notBuilt.insert(file);
        return nullptr;
    }
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(file);
    if (root && file == "TeamSet.json") {
        // the screen makes positions 2 to 5 from the first one at set-up
        engine::Widget* team = root->FindDescendant("panelTeam");
        team_utils::BatchCreateCell(team, team != nullptr ? team->FindDescendant("panelCardPos_1") : nullptr, 4);
    }
    return root;
}

TEST(LayoutCheck, EveryGuidePathResolvesInTheLayoutOfItsScreen) {
    FreshClient client;
    std::set<std::string> notBuilt;
    std::set<std::int64_t> waitingRows;
    const table::Table& rows = BeginnerGuideReader::GetConfigData();
    ASSERT_GT(rows.Size(), 0u);
    for (std::size_t id = 1; id <= rows.Size(); ++id) {
        const engine::Value& row = BeginnerGuideReader::Get(static_cast<std::int64_t>(id));
        const std::int64_t type = engine::GetInt(row, "guideType", 0);
        if (type == 3 || type == 4) continue;  // card rows and stories name no widget
        const std::string screen = row.value("uiId", "");
        const std::string path = row.value("clickLimitCtlId", "");
        const GuideScreen* known = nullptr;
        for (const GuideScreen& s : kGuideScreens) {
            if (screen == s.uiId) known = &s;
        }
        if (known == nullptr) {
            ADD_FAILURE() << "guide row " << id << " names screen " << screen << ", whose layouts the check does not know";
            continue;
        }
        bool found = false;
        bool missing = false;
        for (const std::string& file : known->layouts) {
            const bool shipped = std::filesystem::exists(FreshClient::SourceRoot() / "res" / "layout" / file);
            auto root = GuideLayout(file, notBuilt);
            if (!shipped) {
                missing = true;
                continue;
            }
            if (!root) {
                ADD_FAILURE() << "guide row " << id << ": layout " << file << " does not load";
                continue;
            }
            found = found || ResolveGuidePath(*root, path) != nullptr;
        }
        // a row of a screen still to come is that screen's to bring in line with its widget names
        if (!found && missing) {
            waitingRows.insert(static_cast<std::int64_t>(id));
            continue;
        }
        EXPECT_TRUE(found) << "guide row " << id << ": '" << path << "' is in no layout of " << screen;
    }
    std::string list;
    for (const std::string& f : notBuilt) list += (list.empty() ? "" : ", ") + f;
    std::string rowsList;
    for (std::int64_t row : waitingRows) rowsList += (rowsList.empty() ? "" : ", ") + std::to_string(row);
    if (!list.empty()) {
        std::cout << "[guide] screens not built yet: " << list << "; their rows are not checked: " << rowsList << "\n";
        testing::Test::RecordProperty("guideScreensNotBuilt", list);
        testing::Test::RecordProperty("guideRowsNotChecked", rowsList);
    }
}

// Children of a plain widget (an image, a button, a label) are placed from its anchor point, not
// from its corner as in a container: a child whose middle lies off its parent was placed as if
// from the corner, and shows shifted by half the parent's size.
void FindOffParentChildren(const engine::Widget& parent, const std::string& path, std::vector<std::string>& found) {
    const engine::Size size = parent.GetContentSize();
    const bool plain = dynamic_cast<const engine::Panel*>(&parent) == nullptr;
    for (const auto& node : parent.GetChildren()) {
        auto* child = dynamic_cast<engine::Widget*>(node.Get());
        if (child == nullptr) continue;
        const std::string at = path + "/" + child->GetName();
        const engine::Size s = child->GetContentSize();
        if (plain && size.width > 0 && size.height > 0 && s.width > 0 && s.height > 0) {
            const engine::Vec2 middle = parent.ConvertToNodeSpace(child->ConvertToWorldSpace({s.width / 2, s.height / 2}));
            constexpr float kEdge = 4;  // a badge may sit on its parent's edge
            if (middle.x < -kEdge || middle.y < -kEdge || middle.x > size.width + kEdge || middle.y > size.height + kEdge)
                found.push_back(at);
        }
        FindOffParentChildren(*child, at, found);
    }
}

TEST(LayoutCheck, ChildrenOfPlainWidgetsLieOnThem) {
    FreshClient client;
    for (const std::string& name : ShippedLayouts()) {
        auto root = engine::LoadLayout(name);
        ASSERT_TRUE(root) << name;
        std::vector<std::string> found;
        FindOffParentChildren(*root, root->GetName(), found);
        EXPECT_TRUE(found.empty()) << name << ": " << testing::PrintToString(found);
    }
}

TEST(LayoutCheck, ReportNamesFileScreenPathAndKind) {
    FreshClient client;
    const auto doc = engine::ParseJson(R"({"root": {"type": "Panel", "name": "root", "children": [
        {"type": "Panel", "name": "panelBox", "children": [{"type": "Label", "name": "btnOk"}]},
        {"type": "ScrollView", "name": "listCards"}]}})");
    ASSERT_TRUE(doc);
    std::string error;
    auto root = engine::LayoutReader::Instance().BuildTree(*doc, "Probe.json", error);
    ASSERT_TRUE(root) << error;
    const LayoutLookups lookups{"ProbeUI", "Probe.json", {
        {"panelBox/btnOk", "Button"},
        {"panelBox/btnNo", "Button"},
        {"listCards", "Panel"},
        {"panelBox", "Panel"},
    }};
    EXPECT_EQ(CheckLayoutLookups(lookups, *root),
              (std::vector<std::string>{"Probe.json: ProbeUI looks up Button 'panelBox/btnOk' but finds a Label",
                                        "Probe.json: ProbeUI looks up Button 'panelBox/btnNo' but finds nothing"}));
}

}  // namespace
