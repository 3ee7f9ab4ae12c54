// Image widgets made in code take their image's size; given sizes stay; every image load goes
// through the one image-path hook.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/missing_picture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/menu.h"
#include "engine/engine_test_util.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

// Gives each test its own resource folder with images of known size. The sizes all differ (120 x
// 48, 300 x 20, and 90 x 70 for the frame), so a widget's size tells which image it came from.
class ImageSizes : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The file roots must point at the folder before the sheet is loaded, because the sheet is
        // asked for by its bare name.
        FileUtils::Shared().Reset({res.Path(), res.Path() / "writable"});
        res.Write("btn.png", test::PngHeader(120, 48));
        res.Write("bar.png", test::PngHeader(300, 20));
        res.Write("sheet.png", test::PngHeader(256, 256));
        res.Write("sheet.plist", R"({"frames": {"icon.png": {"rect": [0, 0, 90, 70]}}})");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // icon.png frame.
        ASSERT_TRUE(SpriteFrameCache::Get().AddSpriteFramesWithFile("sheet.plist"));
    }
    void TearDown() override {
        // The base class finishes first, and the roots are reset while the folder still exists:
        // res is destroyed after TearDown, with the fixture.
        UiTest::TearDown();
        FileUtils::Shared().Reset(FileRoots{});
    }
    test_support::TempDir res;
};

TEST_F(ImageSizes, WidgetsMadeInCodeTakeTheSizeOfTheirImage) {
    auto image = MakeRef<ImageView>();
    image->LoadTexture("btn.png");
    auto framed = MakeRef<ImageView>();
    framed->LoadTexture("icon.png", ImageKind::Frame);
    auto button = MakeRef<Button>();
    button->LoadTextures("btn.png", "", "");
    auto box = MakeRef<CheckBox>();
    // Only the background is given, and it alone sizes the box.
    box->LoadTextures("icon.png", "", "", "", ImageKind::Frame);
    auto bar = MakeRef<LoadingBar>();
    bar->LoadTexture("bar.png");
    auto slider = MakeRef<Slider>();
    slider->LoadBarTexture("bar.png");
    slider->LoadSlidBallTextures("btn.png", "", "");  // the ball does not size the slider
    auto missing = MakeRef<ImageView>();
    {
        // Lives just for this block, around the one load that is meant to find no file. The widget
        // then takes the placeholder's size and is not left at 0 x 0.
        LogCapture quiet;
        missing->LoadTexture("nowhere.png");
    }
    // The rows hold plain pointers. The RefPtr locals above own the widgets and outlive the loop.
    struct Row { const char* what; Widget* w; Size size; };
    const Row rows[] = {
        {"image file", image.Get(), {120, 48}}, {"image frame", framed.Get(), {90, 70}},
        {"button", button.Get(), {120, 48}},    {"check box", box.Get(), {90, 70}},
        {"loading bar", bar.Get(), {300, 20}},  {"slider", slider.Get(), {300, 20}},
        {"missing image", missing.Get(), Texture::kPlaceholderSize},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.w->GetSize(), r.size);
    }
    MenuItemImage item("btn.png", "", nullptr);
    EXPECT_EQ(item.GetContentSize(), (Size{120, 48}));
}

TEST_F(ImageSizes, GivenAndNineSliceSizesStayWhateverTheOrder) {
    auto before = MakeRef<Button>();
    before->SetSize({200, 60});
    // The size was set before the load, so the image's 120 x 48 must not replace it.
    before->LoadTextureNormal("btn.png");
    auto after = MakeRef<ImageView>();
    after->LoadTexture("btn.png");
    after->SetScale9Enabled(true);
    after->SetSize({140, 156});
    // The view first took 120 x 48 from its image, then was given 140 x 156. From that call on the
    // size counts as given, and the 300 x 20 image leaves it alone.
    after->LoadTexture("bar.png");  // a new image keeps the stretched size
    EXPECT_EQ(before->GetSize(), (Size{200, 60}));
    EXPECT_EQ(after->GetSize(), (Size{140, 156}));
    // A clone must carry the given size too, not go back to the size of its image.
    EXPECT_EQ(after->Clone()->GetSize(), (Size{140, 156}));
    auto reloaded = MakeRef<ImageView>();
    reloaded->LoadTexture("btn.png");
    // No one called SetSize here, so the size is still the image's and goes from 120 x 48 to 300 x
    // 20.
    reloaded->LoadTexture("bar.png");  // an adopted size follows the image shown
    EXPECT_EQ(reloaded->GetSize(), (Size{300, 20}));
    reloaded->LoadTexture("");  // cleared: nothing shows, the size stays
    EXPECT_EQ(reloaded->GetSize(), (Size{300, 20}));
}

TEST_F(ImageSizes, LayoutsKeepTheirSizesAndOmittedOnesComeFromTheImage) {
    LayoutReader reader;
    reader.SetImageBase("");  // "/btn.png": from the resource root
    // "sized" states 50 x 50 and keeps it, though its image is 120 x 48. "free" uses the same
    // image with no size and takes the image's. The button shows that a frame from a sheet sizes a
    // widget in a layout as a file does.
    auto doc = ParseJson(R"({"root": {"type": "Panel", "name": "root", "size": [960, 640], "children": [
        {"type": "ImageView", "name": "sized", "size": [50, 50], "image": {"path": "btn.png"}},
        {"type": "ImageView", "name": "free", "image": {"path": "btn.png"}},
        {"type": "Button", "name": "btn", "normal": {"path": "icon.png", "kind": "frame"}}]}})");
    ASSERT_TRUE(doc);
    std::string error;
    auto root = reader.BuildTree(*doc, "Sizes.json", error);
    // Stops here with the reader's message, as the lines below go through root.
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->FindChild("sized")->GetSize(), (Size{50, 50}));
    EXPECT_EQ(root->FindChild("free")->GetSize(), (Size{120, 48}));
    EXPECT_EQ(root->FindChild("btn")->GetSize(), (Size{90, 70}));
}

TEST_F(ImageSizes, AButtonMadeInCodeIsTappableAwayFromItsCentreAndAZeroSizeOneIsNot) {
    auto group = AddGroup(0);
    auto button = MakeRef<Button>();
    button->SetName("btnOk");
    button->LoadTextureNormal("btn.png");
    button->SetPosition({300, 300});
    int taps = 0;
    button->AddTouchEventListener([&](Widget*, TouchEventType t) { taps += t == TouchEventType::Ended; });
    group->AddWidget(button);
    // The button spans x 240 to 360 and y 276 to 324 around its centre, so (355, 280) is 5 from
    // the right edge and 4 from the bottom one. A button without its image's size would miss this
    // tap.
    driver_.TapAt({300 + 55, 300 - 20});  // near its corner
    EXPECT_EQ(taps, 1);
    auto bare = MakeRef<Button>();
    bare->SetName("btnBare");
    bare->SetPosition({600, 300});
    // Both buttons add to the same counter, so a tap that wrongly reached the bare one would show
    // in the checks below.
    bare->AddTouchEventListener([&](Widget*, TouchEventType t) { taps += t == TouchEventType::Ended; });
    group->AddWidget(bare);
    driver_.TapAt({600, 300});  // its exact position is no tap on a box without area
    EXPECT_EQ(taps, 1);
    // TapAt sends a touch to a point and lets it miss, while Tap by name reports a target without
    // area as a test failure. The macro expects that one failure, with this text in it, and so
    // keeps the test passing.
    EXPECT_NONFATAL_FAILURE(driver_.Tap("btnBare"), "'btnBare' is 0 x 0");
    driver_.Tap("btnOk");
    // Two, not three: the refused tap on the bare button reached no handler.
    EXPECT_EQ(taps, 2);
}

TEST_F(ImageSizes, EveryImageLoadGoesThroughTheHook) {
    std::vector<std::string> heard;
    // Answers every request with the same frame, so a file that was asked for turns into a frame
    // from a sheet. None of the names requested below exists in the folder, so a load that went
    // round the hook would find no image.
    SetImagePathHook([&](ImageUse, const ImageSource& requested) {
        heard.push_back(requested.name);
        return ImageSource{ImageKind::Frame, "icon.png"};
    });
    auto box = MakeRef<CheckBox>();
    box->LoadTextures("c_bg.png", "c_sel.png", "c_cross.png", "c_dis.png");
    auto bar = MakeRef<LoadingBar>();
    bar->LoadTexture("l.png");
    auto slider = MakeRef<Slider>();
    slider->LoadBarTexture("s_bar.png");
    slider->LoadProgressBarTexture("s_prog.png");
    slider->LoadSlidBallTextures("s_n.png", "s_p.png", "s_d.png");
    auto sprite = MakeRef<Sprite>();
    sprite->SetTexture("sp.png");
    // The names come in call order and once each: a second pass through the hook for one load
    // would add an entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"c_bg.png", "c_sel.png", "c_cross.png", "c_dis.png", "l.png",
                                               "s_bar.png", "s_prog.png", "s_n.png", "s_p.png", "s_d.png",
                                               "sp.png"}));
    // The widgets keep the image the hook chose, not the one requested, and take their size from
    // it as well.
    EXPECT_EQ(box->GetBackgroundImage().name, "icon.png");
    EXPECT_EQ(bar->GetImage().name, "icon.png");
    EXPECT_EQ(slider->GetBarImage().name, "icon.png");
    EXPECT_EQ(sprite->GetFrameName(), "icon.png");
    EXPECT_EQ(sprite->GetContentSize(), (Size{90, 70}));
    EXPECT_EQ(bar->GetSize(), (Size{90, 70}));
}

// A file that the hook turns into a frame no sheet holds is sized as the file would be: by what
// its folder says it is for (a card's awakening star is small), not by its bare frame name.
TEST_F(ImageSizes, AFrameNoSheetHoldsIsSizedByTheFileTheLoadAskedFor) {
    const std::string star = "ui/images/cardlist/wake_first.png";
    const Size asFile = MissingPictureSize(star);
    // Guards the test itself: if the folder made no difference, the size checks below would pass
    // without proving anything.
    ASSERT_NE(asFile, MissingPictureSize("wake_first.png")) << "the folder must matter for this case";
    SetImagePathHook([](ImageUse, const ImageSource& requested) {
        // Cuts the path down to its last part: the slash is at 18, so the name starts at 19. For a
        // name with no slash, npos + 1 wraps to 0 and the whole name is kept.
        const auto slash = requested.name.find_last_of('/');
        return ImageSource{ImageKind::Frame, requested.name.substr(slash + 1)};
    });
    LogCapture quiet;
    auto sprite = Sprite::Create(star);
    auto view = MakeRef<ImageView>();
    view->LoadTexture(star);
    auto nine = MakeRef<ImageView>();
    // Nine-slice is on before the load but no size is given, so this view must still take its size
    // from the image.
    nine->SetScale9Enabled(true);
    nine->LoadTexture(star);
    EXPECT_EQ(sprite->GetFrameName(), "wake_first.png");
    EXPECT_EQ(sprite->GetContentSize(), asFile);
    EXPECT_EQ(sprite->GetTexture()->GetName(), star) << "the placeholder is drawn by the file's name";
    EXPECT_EQ(view->GetImage().name, "wake_first.png");
    // The image now goes by its bare frame name, yet it must still remember the path that was
    // asked for, since the placeholder's size and name come from that path.
    EXPECT_EQ(ArtName(view->GetImage()), star);
    EXPECT_EQ(view->GetSize(), asFile);
    EXPECT_EQ(nine->GetSize(), asFile);
    // a frame a sheet holds keeps the sheet's size
    EXPECT_EQ(Sprite::Create("ui/images/common/icon.png")->GetContentSize(), (Size{90, 70}));
}

}  // namespace
}  // namespace engine
