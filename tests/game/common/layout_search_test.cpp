/*
 * Checks which copy of a layout a bare file name leads to when the shipped folder, the update
 * folder or neither holds it. Each test writes small layouts whose label text tells where they
 * came from, then loads by name and compares the label it gets back. The search roots are shared
 * by the whole process, so they are set before each test and put back after it.
 */
#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "support/fresh_client.h"
#include "support/temp_dir.h"

namespace {

using test_support::FreshClient;
using test_support::TempDir;

std::string LayoutSaying(const std::string& text) {
    // The text is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    return R"({"root": {"type": "Panel", "name": "root", "children": [{"type": "Label", "name": "lbl", "text": ")" +
           text + R"("}]}})";
}

// A client whose resource root and writable path are fresh folders, with the program's own
// search list on top (the update folder's copies first, then the shipped folders).
class LayoutSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots must be replaced before path_cfg::Init sets up its search list over them.
        engine::FileUtils::Shared().Reset({root_.Path(), writable_.Path()});
        path_cfg::Init();
    }
    void TearDown() override { engine::FileUtils::Shared().Reset({FreshClient::SourceRoot(), {}}); }
    std::string TextOf(const char* file) {
        auto tree = engine::LoadLayout(file);
        // The two marker strings let a failure show whether loading failed or only the label was
        // not found.
        if (!tree) return "<none>";
        auto* label = dynamic_cast<engine::Label*>(tree->FindChild("lbl"));
        return label ? label->GetText() : "<no label>";
    }
    TempDir root_;
    TempDir writable_;
};

TEST_F(LayoutSearch, ShippedLayoutsAreFoundInTheLayoutFolder) {
    root_.Write("res/layout/Shipped.json", LayoutSaying("shipped"));
    EXPECT_EQ(TextOf("Shipped.json"), "shipped");
}

TEST_F(LayoutSearch, AnUpdatedCopyWinsOverTheShippedOne) {
    root_.Write("res/layout/Both.json", LayoutSaying("shipped"));
    writable_.Write("updateData/res/layout/Both.json", LayoutSaying("updated"));
    // This name exists only among the updates, so an update can add a layout as well as replace
    // one.
    writable_.Write("updateData/res/layout/New.json", LayoutSaying("new"));
    EXPECT_EQ(TextOf("Both.json"), "updated");
    EXPECT_EQ(TextOf("New.json"), "new");
}

TEST_F(LayoutSearch, AMissingLayoutIsOneErrorNamingIt) {
    engine::LogCapture log;
    EXPECT_EQ(TextOf("Gone.json"), "<none>");
    EXPECT_TRUE(log.Contains("layout Gone.json: \"Gone.json\": no such resource")) << log.Joined();
}

}  // namespace
