#include "engine/editor_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "support/ui_fixture.h"
#include "support/source_root.h"
#include "support/case_name.h"

namespace engine {
namespace {

class EditorScene : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The test's name keeps tests that run at the same time out of each other's folder. Names
        // of parameterised tests contain a slash, which nests the folder; create_directories makes
        // every level.
        dir_ = std::filesystem::temp_directory_path() /
               ("editor_scene_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_ / "scenes" / "publish");
        std::filesystem::create_directories(dir_ / "fx");
        FileUtils::Shared().Reset(FileRoots{dir_, dir_ / "writable"});
        // Lets "publish/s.json" be found as scenes/publish/s.json, while "fx/glow.ExportJson" is
        // found from the root. It follows Reset, which sets up the roots anew.
        FileUtils::Shared().AddSearchPath("scenes");
        // The cache is shared, so an armature loaded by an earlier test could otherwise answer for
        // a file of the same name here.
        ArmatureCache::Instance().Clear();
    }
    void TearDown() override {
        ArmatureCache::Instance().Clear();
        UiTest::TearDown();
        FileUtils::Shared().Reset(FileRoots{});
        // Last, once the shared FileUtils no longer points into the folder.
        std::filesystem::remove_all(dir_);
    }
    // The name is relative to the temporary folder. A stream does not create directories, so a
    // file can only go into those made in SetUp or into the folder itself. The temporary stream
    // closes at the end of the statement, so the text is on disk before a load.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    // Skips the file system: "t.json" is just the name used in messages. The text must parse,
    // because broken JSON fails the test here and leaves error unset; only mistakes in the scene's
    // content reach BuildEditorScene.
    static RefPtr<Node> Build(const std::string& text, std::string& error) {
        auto doc = ParseJson(text);
        EXPECT_TRUE(doc) << text;
        return doc ? BuildEditorScene(*doc, "t.json", error) : nullptr;
    }
    std::filesystem::path dir_;
};

// Kept off the fixture, whose SetUp would point FileUtils at a temporary folder instead of the
// shipped resources.
TEST(EditorSceneShipped, TheBattleFieldHoldsEveryTaggedNodeUnderItsParent) {
    FileUtils::Shared().Reset(FileRoots{test_support::SourceRoot(), {}});
    FileUtils::Shared().AddSearchPath("res/scenes");
    LogCapture log;
    RefPtr<Node> root = LoadEditorScene("publish/FightScene.json");
    // Done before the ASSERT, which returns at once on failure and would leave the shared roots
    // pointing at the source tree.
    FileUtils::Shared().Reset(FileRoots{});
    ASSERT_TRUE(root) << (log.Lines().empty() ? "" : log.Lines().back().text);
    for (int tag : {10000, 10001, 10002, 10005, 10006, 10012, 10013, 10101, 10103, 10201}) {
        EXPECT_NE(root->GetChildByTag(tag), nullptr) << tag;
    }
    for (int side : {1, 2}) {
        Node* models = root->GetChildByTag(side == 1 ? 10001 : 10002);
        ASSERT_NE(models, nullptr);
        for (int pos = 1; pos <= 5; ++pos) {
            // Places are tagged by side and position: side 2, position 3 is 203. They must ship
            // empty, since the battle fills them.
            Node* place = models->GetChildByTag(side * 100 + pos);
            ASSERT_NE(place, nullptr) << side * 100 + pos;
            EXPECT_TRUE(place->GetChildren().empty()) << "the battle puts the model (tag 11) there";
        }
        EXPECT_EQ(models->GetChildrenCount(), 5u);
    }
    // the field's layers: background below the models, the UI node above all
    EXPECT_LT(root->GetChildByTag(10000)->GetLocalZOrder(), root->GetChildByTag(10001)->GetLocalZOrder());
    for (const auto& c : root->GetChildren()) {
        // Less or equal, because the loop also meets the UI node itself.
        EXPECT_LE(c->GetLocalZOrder(), root->GetChildByTag(10201)->GetLocalZOrder());
    }
}

TEST_F(EditorScene, BuildsEachKindWithItsPropertiesAndAFreshTreeEachTime) {
    // At 10 frames a second the movement lasts one second; the frame check further down relies on
    // this rate.
    Write("fx/glow.ExportJson", R"({"frameRate": 10, "armatures": [{"name": "glow",
        "movements": [{"name": "Animation1", "frames": 10, "loop": true}]}]})");
    Write("parti_dust.plist", R"({"duration": -1})");
    // The group sets nearly every common property to a value that is easy to tell apart, among
    // them a negative x scale, which mirrors the node. The sprites' pictures are never written, so
    // only their node type is checked. The "comment" key is accepted, unlike a misspelt key.
    Write("scenes/publish/s.json", R"({"root": {"type": "node", "name": "top", "size": [960, 640],
      "children": [
        {"type": "node", "name": "group", "tag": 10001, "position": [240, 320], "z": 10, "scale": [-0.6, 0.6],
         "rotation": 15, "visible": false, "opacity": 128, "color": [240, 10, 10], "anchor": [0.5, 0],
         "children": [{"type": "node", "tag": 101, "position": [1.5, -2]}]},
        {"type": "sprite", "tag": 7, "image": "flag.png", "z": -1, "comment": "placeholder art"},
        {"type": "sprite", "tag": 8, "frame": "pub_btn_yellow.png"},
        {"type": "armature", "tag": 9, "file": "fx/glow.ExportJson", "movement": "Animation1", "speed": 2},
        {"type": "particle", "tag": 12, "file": "parti_dust.plist", "position": [480, 40]}
      ]}})");
    RefPtr<Node> root = LoadEditorScene("publish/s.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "top");
    EXPECT_EQ(root->GetContentSize().width, 960);
    Node* group = root->GetChildByTag(10001);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "group");
    EXPECT_EQ(group->GetPosition(), (Vec2{240, 320}));
    EXPECT_FLOAT_EQ(group->GetScaleX(), -0.6f);
    EXPECT_FLOAT_EQ(group->GetScaleY(), 0.6f);
    EXPECT_FLOAT_EQ(group->GetRotation(), 15);
    EXPECT_EQ(group->GetLocalZOrder(), 10);
    EXPECT_FALSE(group->IsVisible());
    EXPECT_EQ(group->GetOpacity(), 128);
    EXPECT_EQ(group->GetColor().r, 240);
    EXPECT_EQ(group->GetAnchorPoint(), (Vec2{0.5f, 0}));
    ASSERT_NE(group->GetChildByTag(101), nullptr);
    EXPECT_EQ(group->GetChildByTag(101)->GetPosition(), (Vec2{1.5f, -2}));
    EXPECT_NE(dynamic_cast<Sprite*>(root->GetChildByTag(7)), nullptr);
    // It is second in the file but has the lowest z, so the children are ordered by z and not by
    // file order.
    EXPECT_EQ(root->GetChildren().front()->GetTag(), 7) << "z -1 draws first";
    EXPECT_NE(dynamic_cast<Sprite*>(root->GetChildByTag(8)), nullptr);
    auto* arm = dynamic_cast<Armature*>(root->GetChildByTag(9));
    ASSERT_NE(arm, nullptr);
    EXPECT_FALSE(arm->IsPlaceholder());
    EXPECT_EQ(arm->GetAnimation().GetCurrentMovementID(), "Animation1");
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetSpeedScale(), 2);
    auto* dust = dynamic_cast<ParticleSystem*>(root->GetChildByTag(12));
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->GetFile(), "parti_dust.plist");
    // the armature plays once the tree is on the scene
    scene_->AddChild(root);
    driver_.Step(0.1f);
    // 0.1 seconds at 10 frames a second and speed 2 advances 0.1 * 10 * 2 = 2 frames.
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetCurrentFrame(), 2);
    // A second load must share no nodes with the first, as a node has one parent and the first
    // tree is already on the scene.
    RefPtr<Node> again = LoadEditorScene("publish/s.json");
    ASSERT_TRUE(again);
    EXPECT_NE(again.Get(), root.Get());
    EXPECT_EQ(again->GetChildByTag(10001)->GetParent(), again.Get());
}

TEST_F(EditorScene, MissingArtGivesPlaceholdersNotAFailure) {
    LogCapture log;
    std::string error;
    RefPtr<Node> root = Build(R"({"root": {"type": "node", "children": [
        {"type": "armature", "tag": 1, "file": "gone/gone.ExportJson", "movement": "play"},
        {"type": "particle", "tag": 2, "file": "gone.plist"},
        {"type": "sprite", "tag": 3, "image": "gone.png"}]}})", error);
    ASSERT_TRUE(root) << error;
    auto* arm = dynamic_cast<Armature*>(root->GetChildByTag(1));
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->IsPlaceholder());
    // With no file to read, the name is taken from the path: gone/gone.ExportJson gives "gone".
    EXPECT_EQ(arm->GetArmatureName(), "gone");
    EXPECT_TRUE(log.Contains("gone/gone.ExportJson"));
    EXPECT_NE(root->GetChildByTag(2), nullptr);
    EXPECT_NE(root->GetChildByTag(3), nullptr);
}

// One flawed scene and a fragment of the error it must give. The text has to be valid JSON, as
// Build demands.
struct BadScene {
    const char* text;
    const char* message;  // the error holds this
};

// WithParamInterface adds GetParam without a second test base class, which TestWithParam would
// bring in beside the one EditorScene already has.
class EditorSceneErrors : public EditorScene, public ::testing::WithParamInterface<BadScene> {};

TEST_P(EditorSceneErrors, NameTheFileAndTheNodePath) {
    std::string error;
    EXPECT_FALSE(Build(GetParam().text, error));
    EXPECT_NE(error.find("scene t.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Node paths start at the root, by its name if it has one and "root" otherwise. A named child
// appears as root/a, an unnamed one by its position counted from 1, so the second is root/#2. The
// tags 1.5, "10000" and 99999999999 all fail one rule: the last is whole but too big for a 32-bit
// int. Likewise 1e300 is a valid double but far beyond a float. Some messages repeat, so the index
// is passed along to keep the generated test names unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSceneErrors,
    ::testing::Values(
        BadScene{R"({"nodes": []})", "no \"root\" node"},
        BadScene{R"([1, 2])", "no \"root\" node"},
        BadScene{R"({"root": 5})", "node 'root': \"type\" must be given on a node written as an object"},
        BadScene{R"({"root": {"name": "top"}})", "node 'top': \"type\" must be node, sprite, armature or particle"},
        BadScene{R"({"root": {"type": "widget"}})", "not \"widget\""},
        BadScene{R"({"root": {"type": "node", "children": [{"type": "node", "name": "a", "tga": 3}]}})",
                 "node 'root/a': \"tga\" must be a known key"},
        BadScene{R"({"root": {"type": "node", "children": [{"type": "node"}, {"type": "node", "tag": 1.5}]}})",
                 "node 'root/#2': \"tag\" must be a whole number"},
        BadScene{R"({"root": {"type": "node", "tag": "10000"}})", "\"tag\" must be a whole number"},
        BadScene{R"({"root": {"type": "node", "tag": 99999999999}})", "\"tag\" must be a whole number"},
        BadScene{R"({"root": {"type": "node", "position": [1]}})", "\"position\" must be a list of 2 numbers"},
        BadScene{R"({"root": {"type": "node", "position": [1, 1e300]}})", "of a sane size"},
        BadScene{R"({"root": {"type": "node", "scale": "big"}})", "\"scale\" must be a number or a list of 2"},
        BadScene{R"({"root": {"type": "node", "size": [-1, 5]}})", "\"size\" must be a list of 2 numbers that are not"},
        BadScene{R"({"root": {"type": "node", "opacity": 300}})", "\"opacity\" must be a number from 0 to 255"},
        BadScene{R"({"root": {"type": "node", "color": [0, 0, 256]}})", "\"color\" must be a list of 3 numbers from"},
        BadScene{R"({"root": {"type": "node", "visible": 1}})", "\"visible\" must be true or false"},
        BadScene{R"({"root": {"type": "node", "children": {"a": 1}}})", "\"children\" must be a list"},
        BadScene{R"({"root": {"type": "sprite"}})", "\"image\" must be given, or else \"frame\""},
        BadScene{R"({"root": {"type": "sprite", "image": "a.png", "frame": "b.png"}})", "(one of the two)"},
        BadScene{R"({"root": {"type": "armature", "movement": "play"}})", "\"file\" must be present"},
        BadScene{R"({"root": {"type": "armature", "file": ""}})", "\"file\" must be a text that is not empty"},
        BadScene{R"({"root": {"type": "armature", "file": "a/a.ExportJson", "loop": "yes"}})",
                 "\"loop\" must be true or false"},
        BadScene{R"({"root": {"type": "particle", "file": 3}})", "\"file\" must be a text"},
        BadScene{R"({"root": {"type": "particle", "file": "p.plist", "image": "x.png"}})",
                 "\"image\" must be a known key"}),
    [](const ::testing::TestParamInfo<BadScene>& c) { return testing_support::CaseName(c.param.message, c.index); });

// Wraps one leaf in 5000 nodes, far over the limit of 64. The parser has to take the whole text,
// since Build expects a document, and the builder must then stop at its limit instead of recursing
// to the bottom.
TEST_F(EditorScene, NestingTooDeepIsRefusedWithoutExhaustingTheStack) {
    std::string text = R"({"root": )";
    for (int i = 0; i < 5000; ++i) text += R"({"type": "node", "children": [)";
    text += R"({"type": "node"})";
    for (int i = 0; i < 5000; ++i) text += "]}";
    text += "}";
    std::string error;
    EXPECT_FALSE(Build(text, error));
    EXPECT_NE(error.find("nested at most 64 deep"), std::string::npos) << error;
}

TEST_F(EditorScene, UnreadableFilesGiveNothingAndOneLoggedError) {
    Write("scenes/publish/broken.json", R"({"root": {"type": "node", )");
    Write("scenes/publish/bad.json", R"({"root": {"type": "node", "children": [{"type": "x", "name": "n"}]}})");
    // Four ways to fail: cut-off JSON, no such file, valid JSON with an unknown node type, and a
    // name that climbs out of the folder. All give a null tree.
    for (const char* name : {"publish/broken.json", "publish/missing.json", "publish/bad.json", "../escape.json"}) {
        // Created anew for each name, so the count of errors starts from zero.
        LogCapture log;
        EXPECT_FALSE(LoadEditorScene(name)) << name;
        int errors = 0;
        // The comparison adds 1 for an error line and 0 for others. Exactly one is wanted, so a
        // failure is neither silent nor reported twice.
        for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, 1) << name;
        EXPECT_TRUE(log.Contains(name)) << name;
    }
    LogCapture log;
    LoadEditorScene("publish/bad.json");
    // The message uses the name as the caller gave it, not the resolved path under scenes.
    EXPECT_TRUE(log.Contains("scene publish/bad.json: node 'root/n': \"type\" must be"));
}

}  // namespace
}  // namespace engine
