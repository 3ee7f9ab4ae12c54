// Every shipped layout loads, and every widget a screen declares it looks up is in its layout with
// the declared kind. Screens declare their lookups when their module registers (screen_set.cpp).
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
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
