/*
 * Loads layout JSON from a temporary folder through LoadLayout and checks the widget tree it
 * builds. One large sample layout, written anew for each test, feeds the tests of properties, name
 * lookup, repeated loading and cloning, while the error test writes small broken files of its own.
 * A load that fails returns a null tree and logs a message, so those tests read both. FileUtils
 * and the load hooks are shared by the whole process, so what a test sets there outlives it unless
 * it is put back.
 */
#include "engine/ui/layout_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_observer.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

// One widget of every type, with every kind of property.
const char* kGallery = R"({"root": {"type": "Panel", "name": "root", "size": [960, 640],
  "backgroundColor": [0, 0, 0], "backgroundOpacity": 128, "clipping": true, "children": [
  {"type": "Button", "name": "btnOk", "tag": 7, "position": [100, 50], "size": [120, 60], "zOrder": 2,
   "normal": {"path": "images/common/pub_btn_yellow.png"}, "pressed": {"path": "pub_btn_yellow_01.png", "kind": "frame"},
   "scale9": true, "capInsets": [10, 10, 20, 20], "title": "确定", "titleFont": "fzctjs.ttf",
   "titleFontSize": 24, "titleColor": [67, 35, 28], "bright": false},
  {"type": "CheckBox", "name": "chk", "selectedState": true, "background": {"path": "images/common/box.png"}},
  {"type": "ImageView", "name": "img", "image": {"path": "images/common/icon.png"}, "scale": [2, -1],
   "rotation": 90, "visible": false, "opacity": 100, "color": [10, 20, 30], "flipX": true},
  {"type": "Label", "name": "lbl", "text": "你好", "font": "Arial", "fontSize": 20, "hAlign": 1, "vAlign": 2,
   "textArea": [200, 40]},
  {"type": "LabelAtlas", "name": "lblVIPLevel", "string": "12", "charMap": "images/common/digits.png",
   "itemWidth": 14, "itemHeight": 20, "startChar": "0"},
  {"type": "LabelBMFont", "name": "bmp", "text": "99"},
  {"type": "LoadingBar", "name": "lbarProgress", "percent": 150, "direction": "right"},
  {"type": "Slider", "name": "slider", "percent": 30},
  {"type": "TextField", "name": "field", "placeholder": "输入", "maxLengthEnabled": true, "maxLength": 3,
   "password": true, "text": "abcdef"},
  {"type": "ScrollView", "name": "scroll", "size": [200, 100], "innerSize": [200, 400], "bounce": true,
   "children": [{"type": "Label", "name": "deep", "text": "x"}]},
  {"type": "ListView", "name": "listReward", "size": [200, 300], "itemMargin": 5,
   "itemModel": {"type": "Panel", "name": "rowModel", "size": [200, 40]}, "children": [
    {"type": "Panel", "name": "panelReward", "size": [200, 50], "children": [
      {"type": "Button", "name": "btnGet", "position": [100, 25], "size": [80, 40]}]},
    {"type": "Panel", "name": "panelReward", "size": [200, 50]}]},
  {"type": "PageView", "name": "pages", "size": [300, 200], "children": [
    {"type": "Panel", "name": "panelPage", "tag": 1}, {"type": "Panel", "name": "panelPage", "tag": 2}]},
  {"type": "Panel", "name": "Panel1", "layoutType": "linearVertical", "size": [100, 300], "children": [
    {"type": "ImageView", "name": "BgImage1", "size": [50, 50], "anchor": [0, 0],
     "layoutParameter": {"kind": "linear", "gravity": "right", "margin": [0, 10, 5, 0]}}]}]}})";

// Gives each test its own resource root with Gallery.json already in it. A test can add further
// layouts with Write before it loads them.
class LayoutReaderTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The running test's name is part of the folder name, so tests run at the same time in
        // separate processes don't overwrite each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("layout_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_ / "res/layout");
        FileUtils::Shared().Reset(FileRoots{dir_, dir_ / "writable"});
        // With this search path the tests can load by bare file name, such as "Gallery.json".
        FileUtils::Shared().AddSearchPath("res/layout");  // as start-up does
        Write("Gallery.json", kGallery);
    }
    void TearDown() override {
        UiTest::TearDown();
        // The shared FileUtils must stop pointing at the folder before the folder is deleted, or
        // the next user of it would inherit dead roots.
        FileUtils::Shared().Reset(FileRoots{});
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following LoadLayout reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / "res/layout" / name) << text; }
    template <typename T>
    T* At(Widget& root, const char* path) {
        // A missing widget and one of the wrong type both end as null here. The expectation
        // records the path but doesn't stop the test, and the null is still returned.
        auto* w = dynamic_cast<T*>(root.FindByPath(path));
        EXPECT_TRUE(w) << path;
        return w;
    }
    std::filesystem::path dir_;
};

TEST_F(LayoutReaderTest, EveryWidgetTypeRoundTripsIntoTheTree) {
    auto root = LoadLayout("Gallery.json");
    ASSERT_TRUE(root);
    auto* panel = dynamic_cast<Panel*>(root.Get());
    ASSERT_TRUE(panel);
    // The three colour numbers and the separate backgroundOpacity of 128 come back as one fill
    // colour with alpha.
    EXPECT_EQ(panel->GetBackGroundFill(), (std::optional<Color4>{Color4{0, 0, 0, 128}}));
    EXPECT_TRUE(panel->IsClippingEnabled());

    auto* btn = At<Button>(*root, "btnOk");
    EXPECT_EQ(btn->GetTag(), 7);
    EXPECT_EQ(btn->GetLocalZOrder(), 2);
    // An image without a "kind" is a file, and its path gets the layout's folder in front even
    // though no such image exists here. A "frame" is a name, so it stays as written.
    EXPECT_EQ(btn->GetNormalImage(), (ImageSource{ImageKind::File, "res/layout/images/common/pub_btn_yellow.png"}));
    EXPECT_EQ(btn->GetPressedImage(), (ImageSource{ImageKind::Frame, "pub_btn_yellow_01.png"}));
    EXPECT_EQ(btn->GetTitleText(), "确定");
    EXPECT_EQ(btn->GetTitleColor(), (Color3{67, 35, 28}));
    // "bright": false alone gives the disabled look; the layout names no disabled image.
    EXPECT_EQ(btn->GetLook(), ButtonLook::Disabled);
    // The last two of the four inset numbers are a size, not a far corner, which would have given
    // 10 by 10.
    EXPECT_EQ(btn->GetCapInsets().size, (Size{20, 20}));

    EXPECT_TRUE(At<CheckBox>(*root, "chk")->GetSelectedState());
    auto* img = At<ImageView>(*root, "img");
    EXPECT_EQ(img->GetScaleY(), -1);
    EXPECT_EQ(img->GetRotation(), 90);
    EXPECT_FALSE(img->IsVisible());
    EXPECT_EQ(img->GetColor(), (Color3{10, 20, 30}));
    EXPECT_TRUE(img->IsFlipX());
    auto* lbl = At<Label>(*root, "lbl");
    EXPECT_EQ(lbl->GetText(), "你好");
    EXPECT_EQ(lbl->GetTextHorizontalAlignment(), 1);
    // The label has no "size" in the layout; its size comes from "textArea".
    EXPECT_EQ(lbl->GetSize(), (Size{200, 40}));
    // Two characters of 14 give the width of 28, and one row of digits gives the height of 20.
    EXPECT_EQ(At<AtlasLabel>(*root, "lblVIPLevel")->GetSize(), (Size{28, 20}));
    // The bar keeps the 150 it was given and limits only what it draws.
    EXPECT_EQ(At<LoadingBar>(*root, "lbarProgress")->GetPercent(), 150);
    EXPECT_EQ(At<LoadingBar>(*root, "lbarProgress")->GetDrawnPercent(), 100);
    EXPECT_EQ(At<Slider>(*root, "slider")->GetPercent(), 30);
    auto* field = At<TextField>(*root, "field");
    // maxLength 3 cuts the layout's "abcdef", and GetText gives the real characters although the
    // field is a password.
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_TRUE(field->IsPasswordEnabled());
    auto* scroll = At<ScrollView>(*root, "scroll");
    EXPECT_EQ(scroll->GetInnerContainerSize(), (Size{200, 400}));
    // The view is 100 high and its content 400, so the content's bottom has to sit at 100 - 400 =
    // -300 for its top edge to meet the view's.
    EXPECT_EQ(scroll->GetContentOffset().y, -300);  // the top shows
    EXPECT_TRUE(root->FindByPath("scroll.deep"));
    auto* list = At<ListView>(*root, "listReward");
    EXPECT_EQ(list->GetItemCount(), 2);
    // Two rows of 50 and a margin of 5 need only 105, so the inner container stays as high as the
    // list.
    EXPECT_EQ(list->GetInnerContainerSize(), (Size{200, 300}));
    // A panel's position is its bottom edge here: 300 - 50 - 5 - 50 = 195.
    EXPECT_EQ(list->GetItem(1)->GetPosition().y, 195);
    ASSERT_TRUE(list->GetItemModel());
    EXPECT_EQ(list->GetItemModel()->GetName(), "rowModel");
    EXPECT_FALSE(root->FindByPath("rowModel"));  // the model is no item
    list->PushBackDefaultItem();
    EXPECT_EQ(list->GetItem(2)->GetName(), "rowModel");
    auto* pages = At<PageView>(*root, "pages");
    EXPECT_EQ(pages->GetPageCount(), 2);
    EXPECT_EQ(pages->GetPage(1)->GetTag(), 2);
    auto* bg = At<ImageView>(*root, "Panel1.BgImage1");
    // The margin reads left, top, right, bottom. With gravity right, x is 100 - 50 - 5 = 45, and y
    // is 300 - 10 - 50 = 240, both for the image's lower left corner because its anchor is (0, 0).
    EXPECT_EQ(bg->GetPosition(), (Vec2{45, 240}));
}

TEST_F(LayoutReaderTest, FindIsScopedOrderedAndDotted) {
    auto root = LoadLayout("Gallery.json");
    ASSERT_TRUE(root);
    // Both rows of the list are called panelReward; the search must give the earlier one.
    Widget* first = root->FindDescendant("panelReward");
    auto* list = dynamic_cast<ListView*>(root->FindChild("listReward"));
    EXPECT_EQ(first, list->GetItem(0));
    // Slash and dot both separate steps, and a step may skip levels: btnGet lies inside
    // panelReward, which the path leaves out.
    EXPECT_EQ(root->FindByPath("listReward/btnGet"), list->GetItem(0)->FindChild("btnGet"));
    EXPECT_FALSE(root->FindChild("btnGet"));  // not a direct child
    // btnGet exists in the tree, but not below pages, so the search must not leave the widget the
    // first step found.
    EXPECT_FALSE(root->FindByPath("pages.btnGet"));
    EXPECT_EQ(FindWidget<Button>(*root, "listReward.btnGet", "gallery"), list->GetItem(0)->FindChild("btnGet"));
    // btnOk is there but is a Button, and asking for it as a Label throws instead of returning
    // null.
    EXPECT_THROW(FindWidget<Label>(*root, "btnOk", "gallery"), ScriptError);
}

TEST_F(LayoutReaderTest, EachLoadIsFreshAndRunsThePostLoadHookOnce) {
    int walks = 0;
    std::vector<std::string> told;
    std::vector<const Widget*> trees;
    GetUiHooks().afterLayoutLoad = [&](Widget&) { ++walks; };
    SetLayoutOpenedObserver([&](std::string_view name, Widget& tree) {
        told.emplace_back(name);
        trees.push_back(&tree);
    });
    auto a = LoadLayout("Gallery.json");
    auto b = LoadLayout("Gallery.json");
    // Both trees are still held, so the second can't have been given a freed address of the first.
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(walks, 2);
    EXPECT_FALSE(LoadLayout("NoSuchLayout.json"));
    // only the trees built are told, by the name the screen gave, each with the tree it is
    EXPECT_EQ(told, (std::vector<std::string>{"Gallery.json", "Gallery.json"}));
    EXPECT_EQ(trees, (std::vector<const Widget*>{a.Get(), b.Get()}));
    // The observer refers to this test's local vectors, so it has to go before they do.
    SetLayoutOpenedObserver({});
}

TEST_F(LayoutReaderTest, MalformedFilesFailClearlyWithFileAndPath) {
    struct Row { const char* name; const char* text; const char* message; };
    const Row rows[] = {
        {"NotJson.json", "{", "layout NotJson.json:"},
        {"NoRoot.json", "{}", "layout NoRoot.json: no \"root\" widget"},
        {"UnknownType.json", R"({"root": {"type": "Panel", "name": "r", "children": [{"type": "Video", "name": "v"}]}})",
         "layout UnknownType.json: widget 'r/v': \"type\" must be a known widget type, not \"Video\""},
        {"NoName.json", R"({"root": {"type": "Panel", "name": "r", "children": [{"type": "Label"}]}})",
         "widget 'r/?': \"name\" must be present"},
        {"BadValue.json", R"({"root": {"type": "Panel", "name": "r", "children": [{"type": "Label", "name": "l", "position": [1]}]}})",
         "layout BadValue.json: widget 'r/l': \"position\" must be a list of 2 numbers"},
        {"BadColor.json", R"({"root": {"type": "Button", "name": "b", "titleColor": [0, 0, 300]}})",
         "\"titleColor\" must be three numbers from 0 to 255"},
        {"BadChoice.json", R"({"root": {"type": "Panel", "name": "p", "layoutType": "grid"}})",
         "\"layoutType\" must be one of absolute, linearVertical, linearHorizontal, relative"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Write(r.name, r.text);
        // A fresh capture for each row keeps an earlier row's message from satisfying a later one.
        LogCapture log;
        EXPECT_FALSE(LoadLayout(r.name));
        EXPECT_TRUE(log.Contains(r.message)) << log.Joined();
    }
    std::string deep = R"({"type": "Panel", "name": "p"})";
    // Wrapped from the inside out, 100 times, which is well past the limit of 64.
    for (int i = 0; i < 100; ++i) deep = R"({"type": "Panel", "name": "p", "children": [)" + deep + "]}";
    Write("Deep.json", R"({"root": )" + deep + "}");
    LogCapture log;
    EXPECT_FALSE(LoadLayout("Deep.json"));
    EXPECT_TRUE(log.Contains("\"children\" must be nested at most 64 deep")) << log.Joined();
    EXPECT_FALSE(LoadLayout("Missing.json"));
    EXPECT_TRUE(log.Contains("layout Missing.json: \"Missing.json\": no such resource"));
}

TEST_F(LayoutReaderTest, CloneIsIndependentAndKeepsNamesButNotListenersOrNodes) {
    auto root = LoadLayout("Gallery.json");
    auto* list = dynamic_cast<ListView*>(root->FindChild("listReward"));
    Widget* row = list->GetItem(0);
    int taps = 0;
    // The listener and the node are put on before cloning, so that the copy has something to leave
    // behind.
    row->FindChild("btnGet")->AddTouchEventListener([&](Widget*, TouchEventType) { ++taps; });
    row->AddNode(MakeRef<Node>());
    RefPtr<Widget> copy = row->Clone();
    EXPECT_FALSE(copy->GetParent());
    EXPECT_EQ(copy->GetName(), "panelReward");
    ASSERT_TRUE(copy->FindChild("btnGet"));
    EXPECT_FALSE(copy->FindChild("btnGet")->HasTouchListener());
    EXPECT_TRUE(copy->GetNodes().empty());
    // Moving the copy's button and finding the original still at its layout position shows that
    // children are copied, not shared.
    copy->FindChild("btnGet")->SetPosition({1, 1});
    EXPECT_EQ(row->FindChild("btnGet")->GetPosition(), (Vec2{100, 25}));
    auto listCopy = RefCast<ListView>(list->Clone());
    EXPECT_EQ(listCopy->GetItemCount(), 2);
    listCopy->RemoveItem(0);
    EXPECT_EQ(list->GetItemCount(), 2);
}

}  // namespace
}  // namespace engine
