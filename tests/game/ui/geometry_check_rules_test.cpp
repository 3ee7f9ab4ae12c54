// The geometry check's rules on hand-made scenes: for each rule a scene it must report and a
// like scene, put right, on which the check finds nothing at all. The pictures are missing, as
// all the game's are: the check judges them as the placeholder theme draws them.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/action_interval.h"
#include "engine/anim/animation_node.h"
#include "engine/scene.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "support/geometry_check.h"
#include "support/ui_fixture.h"

namespace {

using engine::Color3;
using engine::MakeRef;
using engine::Rect;
using engine::RefPtr;
using testing_support::GeometryCheck;
using testing_support::GeometryFinding;

// The rule that every picture says what it is for.
constexpr int kPicturesSayRule = 17;

template <typename W>
RefPtr<W> Place(engine::Node& parent, const char* name, Rect r) {
    auto w = MakeRef<W>();
    w->SetName(name);
    w->SetAnchorPoint({0, 0});
    w->SetPosition(r.origin);
    w->SetSize(r.size);
    parent.AddChild(w);
    return w;
}

// A picture that is not there, in the box given: the theme draws it by its name.
RefPtr<engine::ImageView> Picture(engine::Node& parent, const char* name, const char* file, Rect r) {
    engine::LogCapture quiet;
    auto image = Place<engine::ImageView>(parent, name, r);
    image->LoadTexture(file);
    image->SetSize(r.size);
    return image;
}

RefPtr<engine::Button> ButtonOf(engine::Node& parent, const char* name, const char* file, Rect r) {
    engine::LogCapture quiet;
    auto b = Place<engine::Button>(parent, name, r);
    if (file) b->LoadTextureNormal(file);
    b->SetSize(r.size);
    return b;
}

RefPtr<engine::Label> LabelOf(engine::Node& parent, const char* name, const char* text, engine::Vec2 at,
                              Color3 color = {255, 255, 255}) {
    auto l = MakeRef<engine::Label>();
    l->SetName(name);
    l->SetAnchorPoint({0, 0});
    l->SetPosition(at);
    l->SetFontSize(20);
    l->SetTextDirect(text);
    l->SetColor(color);
    parent.AddChild(l);
    return l;
}

RefPtr<engine::Panel> Fill(engine::Node& parent, const char* name, Rect r, Color3 color, std::uint8_t alpha = 255) {
    auto p = Place<engine::Panel>(parent, name, r);
    p->SetBackGroundColor(color);
    p->SetBackGroundColorOpacity(alpha);
    return p;
}

// What a scene is built on: the running scene and its touch groups.
struct Stage {
    std::function<RefPtr<engine::TouchGroup>(int priority, int z)> group;

    // A screen's root over the whole design area on a group of its own.
    RefPtr<engine::Panel> Screen(const char* name = "root") {
        auto g = group(0, 0);
        auto root = MakeRef<engine::Panel>();
        root->SetName(name);
        root->SetSize({960, 640});
        g->AddWidget(root);
        return root;
    }
    // The main scene's frame: its root, the page drawn first, the module bar with three buttons
    // over the page.
    RefPtr<engine::Panel> MainFrame() {
        auto root = Screen();
        auto page = Place<engine::Panel>(*root, "panelSecContainer", {{0, 0}, {960, 640}});
        auto bar = Fill(*root, "panelBar", {{0, 0}, {960, 84}}, {30, 24, 20}, 200);
        ButtonOf(*bar, "btnModule_1", "images/mainscene/btn_module_1.png", {{8, 10}, {124, 64}});
        ButtonOf(*bar, "btnModule_2", "images/mainscene/btn_module_2.png", {{140, 10}, {124, 64}});
        ButtonOf(*bar, "btnModule_3", "images/mainscene/btn_module_3.png", {{272, 10}, {124, 64}});
        return page;
    }
    // A pop-up on a group drawn and touched above the screens: a see-through shield over the
    // whole design area that takes the touches, holding the pop-up's frame.
    RefPtr<engine::Panel> Popup(Rect frame) {
        auto g = group(-10, 5);
        auto shield = MakeRef<engine::Panel>();
        shield->SetName("root");
        shield->SetSize({960, 640});
        shield->SetBackGroundColor({0, 0, 0});
        shield->SetBackGroundColorOpacity(120);
        shield->SetTouchEnabled(true);
        g->AddWidget(shield);
        auto f = Fill(*shield, "panelFrame", frame, {64, 52, 44});
        f->SetTouchEnabled(true);
        return f;
    }
};

// A chapter map held by its screen with a stage button and a caption, and the stage pop-up the
// screen holds drawn over both: on a dimming backdrop that takes the touches, or on a
// see-through shade that lets them through to the map.
void StagePopupOverItsMap(Stage& s, bool backdropTakesTouches) {
    auto page = Fill(*s.Screen(), "MainPanel", {{0, 84}, {960, 556}}, {25, 35, 30});
    // the stage lies partly beside the pop-up's frame, its caption wholly under it
    ButtonOf(*page, "btnStage", "images/train/btn_yellow.png", {{60, 230}, {90, 60}});
    LabelOf(*page, "lblStage", "1-1", {110, 330});
    auto shade = Fill(*page, "CostPanel", {{0, 0}, {960, 556}}, {0, 0, 0}, 140);
    shade->SetTouchEnabled(backdropTakesTouches);
    auto frame = Fill(*shade, "panelCostFrame", {{80, 200}, {400, 200}}, {58, 44, 30});
    ButtonOf(*frame, "SureFightButton", "images/train/btn_yellow.png", {{40, 20}, {150, 56}});
}

// A screen whose page lies under a dialog that the screen's second-level container holds over
// the page area: the dialog's dimming backdrop over the whole page, holding its opaque frame with
// a button. The page's button sits at `button` in the window.
void PageUnderADialogOfItsContainer(Stage& s, Rect button) {
    auto root = s.Screen();
    ButtonOf(*root, "btnTab", "images/common/pub_btn_tab_01.png", {{15, 400}, {140, 64}});
    auto page = Place<engine::Panel>(*root, "page", {{170, 90}, {780, 495}});
    ButtonOf(*page, "btnGet", "images/common/btn_blue.png", {{button.origin.x - 170, button.origin.y - 90}, button.size});
    Picture(*page, "imgCard", "images/library/card_small_1.png", {{500, 200}, {90, 90}});
    auto container = Place<engine::Panel>(*root, "panelSecond", {{0, 0}, {960, 640}});
    auto backdrop = Fill(*container, "root", {{170, 90}, {780, 495}}, {0, 0, 0}, 120);
    backdrop->SetTouchEnabled(true);
    auto frame = Fill(*backdrop, "panelInfo", {{10, 0}, {760, 495}}, {45, 40, 65});
    frame->SetTouchEnabled(true);
    ButtonOf(*frame, "btnGetWay", "images/common/pub_btn_yellow.png", {{470, 180}, {150, 52}});
}

struct Scene {
    const char* name;
    int rule;
    const char* what;  // what the rule reports; empty for a scene the check finds nothing in
    void (*build)(Stage&);
};

std::ostream& operator<<(std::ostream& os, const Scene& s) { return os << s.name; }

const Scene kScenes[] = {
    // 1. text inside its box
    {"TextWiderThanItsLabel", 1, "text outside its box",
     [](Stage& s) {
         auto l = LabelOf(*s.Screen(), "lblName", "ABCDEFGHIJKL", {100, 300});
         l->SetTextAreaSize({60, 20});
     }},
    {"TextThatFitsItsLabel", 1, "",
     [](Stage& s) {
         auto l = LabelOf(*s.Screen(), "lblName", "ABCDEF", {100, 300});
         l->SetTextAreaSize({60, 20});
     }},
    // the words the window writes on a tile without art: a card's name too long for a small
    // tile is cut short; an item's id on a tile too narrow for it keeps its number whole
    {"CardNameTooLongForItsTile", 1, "picture words cut",
     [](Stage& s) { Picture(*s.Screen(), "imgvHead", "cards_res/small_photo/qinshihuang_s.png", {{100, 300}, {44, 44}}); }},
    {"ItemIdWrittenAsItsNumber", 1, "",
     [](Stage& s) {
         auto root = s.Screen();
         Picture(*root, "imgvReward", "cards_res/small_photo/special_40017_s.png", {{100, 300}, {60, 60}});
         Picture(*root, "imgvHead", "cards_res/small_photo/lancelot_1_s.png", {{200, 300}, {80, 80}});
     }},
    // 2. pop-ups above the module bar
    {"PopupDrawnUnderTheModuleBar", 2, "under the module bar",
     [](Stage& s) {
         auto page = s.MainFrame();
         ButtonOf(*page, "btnRefresh", "images/common/btn_yellow.png", {{730, 60}, {180, 52}});
     }},
    {"PopupAboveTheModuleBar", 2, "",
     [](Stage& s) {
         auto page = s.MainFrame();
         ButtonOf(*page, "btnRefresh", "images/common/btn_yellow.png", {{730, 100}, {180, 52}});
     }},
    // a board partly past the screen's edge is cut; one slid wholly out of sight is not on show
    {"BoardPartlyOffTheDesignArea", 2, "off the design area",
     [](Stage& s) { Fill(*s.Screen(), "panelRInfo", {{820, 110}, {260, 170}}, {40, 30, 20}); }},
    {"BoardSlidOutOfSight", 2, "",
     [](Stage& s) { Fill(*s.Screen(), "panelRInfo", {{1220, 110}, {260, 170}}, {40, 30, 20}); }},
    // 3. a tap at a control's centre reaches it
    {"LaterButtonOverAButtonsCentre", 3, "a tap at its centre reaches another widget",
     [](Stage& s) {
         auto root = s.Screen();
         ButtonOf(*root, "btnGet", "images/common/btn_blue.png", {{100, 300}, {120, 50}});
         ButtonOf(*root, "btnOther", "images/common/btn_blue.png", {{130, 290}, {120, 50}});
     }},
    {"SeeThroughPanelOverAButton", 3, "a tap at its centre reaches another widget",
     [](Stage& s) {
         auto root = s.Screen();
         ButtonOf(*root, "btnGet", "images/common/btn_blue.png", {{100, 300}, {120, 50}});
         Fill(*root, "panelShade", {{50, 250}, {300, 150}}, {0, 0, 0}, 120)->SetTouchEnabled(true);
     }},
    {"PageUnderTheDimmingBackdropOfItsDialog", 3, "",
     [](Stage& s) {
         auto root = s.Screen();
         ButtonOf(*root, "btnGet", "images/common/btn_blue.png", {{250, 300}, {120, 50}});
         // a dialog of the page: its dimming backdrop over the page area, holding its frame
         auto backdrop = Fill(*root, "root", {{170, 90}, {780, 495}}, {0, 0, 0}, 150);
         backdrop->SetTouchEnabled(true);
         Fill(*backdrop, "panelBg", {{300, 100}, {300, 250}}, {60, 50, 80})->SetTouchEnabled(true);
     }},
    // the page wholly under the dialog its screen's container holds is behind the dialog, its
    // button under the dialog's button included; a page button reaching out past the backdrop is
    // cut by it and its centre is the dialog's
    {"PageUnderTheBackdropOfADialogInItsScreensContainer", 3, "",
     [](Stage& s) { PageUnderADialogOfItsContainer(s, {{640, 270}, {120, 50}}); }},
    {"PageButtonReachingPastTheBackdropOfADialogInItsScreensContainer", 3, "a tap at its centre reaches another widget",
     [](Stage& s) { PageUnderADialogOfItsContainer(s, {{140, 300}, {120, 50}}); }},
    {"ButtonsSideBySide", 3, "",
     [](Stage& s) {
         auto root = s.Screen();
         ButtonOf(*root, "btnGet", "images/common/btn_blue.png", {{100, 300}, {120, 50}});
         ButtonOf(*root, "btnOther", "images/common/btn_blue.png", {{240, 300}, {120, 50}});
     }},
    // 4. a list cell holds its pictures and labels
    {"PictureOutOfItsListCell", 4, "outside its cell",
     [](Stage& s) {
         auto list = Place<engine::ListView>(*s.Screen(), "listItems", {{100, 100}, {400, 300}});
         auto cell = MakeRef<engine::Panel>();
         cell->SetName("cell");
         cell->SetSize({400, 100});
         Picture(*cell, "imgvIcon", "props/1001.png", {{360, 10}, {80, 80}});
         list->PushBackCustomItem(cell);
     }},
    {"PictureInsideItsListCell", 4, "",
     [](Stage& s) {
         auto list = Place<engine::ListView>(*s.Screen(), "listItems", {{100, 100}, {400, 300}});
         auto cell = MakeRef<engine::Panel>();
         cell->SetName("cell");
         cell->SetSize({400, 100});
         Picture(*cell, "imgvIcon", "props/1001.png", {{10, 10}, {80, 80}});
         list->PushBackCustomItem(cell);
     }},
    // 5. texts apart
    {"TwoLabelsThatOverlap", 5, "text overlaps another",
     [](Stage& s) {
         auto root = s.Screen();
         LabelOf(*root, "lblAttack", "攻击 1200", {100, 300});
         LabelOf(*root, "lblDefence", "防御 900", {150, 310});
     }},
    {"TwoLabelsApart", 5, "",
     [](Stage& s) {
         auto root = s.Screen();
         LabelOf(*root, "lblAttack", "攻击 1200", {100, 300});
         LabelOf(*root, "lblDefence", "防御 900", {100, 270});
     }},
    // a number on the move that rises from the value it belongs to (a change on a battle's
    // board) is read where it stands, not as a band over its value
    {"ANumberRisingClearOfItsValue", 5, "",
     [](Stage& s) {
         auto value = LabelOf(*s.Screen(), "lblDamage", "1200", {100, 300});
         auto change = LabelOf(*value, "valueChange", "+72", {0, 32});
         change->RunAction(MakeRef<engine::MoveBy>(10.0f, engine::Vec2{0, 20}));
     }},
    {"ANumberRisingOverItsValue", 5, "text overlaps another",
     [](Stage& s) {
         auto value = LabelOf(*s.Screen(), "lblDamage", "1200", {100, 300});
         auto change = LabelOf(*value, "valueChange", "+72", {8, 4});
         change->RunAction(MakeRef<engine::MoveBy>(10.0f, engine::Vec2{0, 20}));
     }},
    // 6. a pop-up that ends on the module bar cuts its buttons
    {"PopupCuttingAModuleBarButton", 6, "cuts a button of the module bar",
     [](Stage& s) {
         s.MainFrame();
         s.Popup({{300, 40}, {360, 400}});
     }},
    {"PopupEndingAboveTheModuleBar", 6, "",
     [](Stage& s) {
         s.MainFrame();
         s.Popup({{300, 100}, {360, 400}});
     }},
    // a screen drawn over the whole design area hides the bar: what it draws there cuts nothing
    {"OpaqueScreenOverTheModuleBar", 6, "",
     [](Stage& s) {
         s.MainFrame();
         auto page = MakeRef<engine::Panel>();
         page->SetName("root");
         page->SetSize({960, 640});
         page->SetBackGroundColor({30, 22, 18});
         page->SetBackGroundColorOpacity(255);
         page->SetTouchEnabled(true);
         s.group(-10, 5)->AddWidget(page);
         Fill(*page, "Teams_Panel", {{300, 20}, {360, 120}}, {60, 40, 30});
     }},
    {"ButtonOfAScreenOverTheBarSeenThroughItsBackdrop", 6, "cuts a button of the module bar",
     [](Stage& s) {
         s.MainFrame();
         // a screen's nearly opaque backdrop leaves the bar on show: its foot button cuts a bar button
         auto screen = s.Popup({{300, 200}, {360, 300}})->GetParent();
         auto* backdrop = static_cast<engine::Panel*>(screen);
         backdrop->SetBackGroundColorOpacity(245);
         ButtonOf(*backdrop, "btnBack", "images/common/pub_btn_red.png", {{40, 25}, {140, 50}});
     }},
    {"ButtonOfAScreenThatHidesTheWholeBar", 6, "",
     [](Stage& s) {
         s.MainFrame();
         // an opaque backdrop over the whole window hides the bar: nothing of it is cut
         auto screen = s.Popup({{300, 200}, {360, 300}})->GetParent();
         auto* backdrop = static_cast<engine::Panel*>(screen);
         backdrop->SetBackGroundColorOpacity(255);
         ButtonOf(*backdrop, "btnBack", "images/common/pub_btn_red.png", {{40, 25}, {140, 50}});
     }},
    // 7. an opaque control hides nothing that is not its own
    {"QuickGetButtonOverAMaterial", 7, "opaque control hides a picture",
     [](Stage& s) {
         auto root = s.Screen();
         Picture(*root, "imgvMaterial", "props/1001.png", {{100, 300}, {80, 80}});
         ButtonOf(*root, "btnQuickGet", "images/train/btn_yellow.png", {{140, 320}, {100, 44}});
     }},
    {"TransparentPictureDrawnAsAButtonOverACaption", 7, "opaque control hides a text",
     [](Stage& s) {
         auto root = s.Screen();
         LabelOf(*root, "lblCaption", "觉醒材料", {100, 300});
         // meant as a see-through touch area, the theme draws it as a button
         ButtonOf(*root, "btnTouchArea", "images/train/touch_area.png", {{90, 290}, {200, 60}});
     }},
    {"ButtonOverATilesId", 7, "opaque control hides a picture's words",
     [](Stage& s) {
         auto root = s.Screen();
         Picture(*root, "imgvMaterial", "props/1001.png", {{100, 300}, {80, 80}});
         // over the tile's top, where its id is written
         ButtonOf(*root, "btnQuickGet", "images/train/btn_yellow.png", {{150, 352}, {100, 44}});
     }},
    {"ButtonBesideTheMaterial", 7, "",
     [](Stage& s) {
         auto root = s.Screen();
         Picture(*root, "imgvMaterial", "props/1001.png", {{100, 300}, {80, 80}});
         ButtonOf(*root, "btnQuickGet", "images/train/btn_yellow.png", {{100, 240}, {100, 44}});
         // a button on its own panel lies on it
         Picture(*root, "imgvPlate", "images/train/train_plate_inner.png", {{400, 200}, {300, 200}});
         ButtonOf(*root, "btnOnPlate", "images/train/btn_yellow.png", {{450, 250}, {100, 44}});
     }},
    // 8. pictures of one cell or pop-up frame keep apart and inside the frame
    {"RankBadgeUnderTheAvatar", 8, "pictures overlap",
     [](Stage& s) {
         auto frame = s.Popup({{200, 120}, {560, 400}});
         Picture(*frame, "imgvRank", "images/boss/rank_sign_1.png", {{20, 300}, {48, 48}});
         Picture(*frame, "imgvAvatar", "images/boss/avatar_1.png", {{40, 290}, {80, 80}});
     }},
    // an offering's removal sign on its card's tile: over the card's name at the tile's top, or
    // clear of it at the tile's foot
    {"RemovalSignOverACardsName", 8, "picture and picture words overlap",
     [](Stage& s) {
         auto frame = s.Popup({{200, 120}, {560, 400}});
         auto card = Picture(*frame, "imgvCard", "cards_res/small_photo/qinshihuang_s.png", {{40, 100}, {80, 80}});
         Picture(*card, "imgvRemove", "images/train/breed_remove.png", {{52, 52}, {28, 28}});
     }},
    {"RemovalSignClearOfTheCardsName", 8, "",
     [](Stage& s) {
         auto frame = s.Popup({{200, 120}, {560, 400}});
         auto card = Picture(*frame, "imgvCard", "cards_res/small_photo/qinshihuang_s.png", {{40, 100}, {80, 80}});
         Picture(*card, "imgvRemove", "images/train/breed_remove.png", {{52, 0}, {28, 28}});
     }},
    {"PictureWiderThanItsPopupFrame", 8, "picture outside its frame",
     [](Stage& s) {
         auto frame = s.Popup({{200, 120}, {560, 400}});
         Picture(*frame, "imgvEquip", "equips_res/large_photo/3001.png", {{300, 40}, {300, 300}});
     }},
    {"IconWithItsCountStripAndCaption", 8, "",
     [](Stage& s) {
         auto frame = s.Popup({{200, 120}, {560, 400}});
         Picture(*frame, "imgvAvatar", "images/boss/avatar_1.png", {{40, 290}, {80, 80}});
         Picture(*frame, "imgvRank", "images/boss/rank_sign_1.png", {{130, 306}, {48, 48}});
         auto icon = Picture(*frame, "imgvIcon", "props/1001.png", {{40, 100}, {80, 80}});
         // the strip a count is written on runs along the icon's foot, a little past its side
         Picture(*frame, "imgvStrip", "images/common_2/pub_bg_darkred_01.png", {{36, 96}, {90, 26}});
         LabelOf(*frame, "lblCount", "X5", {90, 102});
         Picture(*frame, "imgvRim", "images/common/equip_frame_gold.png", {{40, 100}, {80, 80}});
     }},
    // a pop-up a screen holds over its own page: drawn over the page without a backdrop of its
    // own, it covers the page's stage and caption, which still take the player's taps
    {"StagePopupOverItsMapWithoutABackdrop", 8, "picture and text overlap",
     [](Stage& s) { StagePopupOverItsMap(s, false); }},
    // over a dimming backdrop that takes the touches, the page under it is behind the pop-up
    {"StagePopupOverItsMapOnADimmingBackdrop", 8, "",
     [](Stage& s) { StagePopupOverItsMap(s, true); }},
    // a pop-up over the whole screen on top of that: the map stays behind the stage pop-up
    {"SweepPopupOverTheStagePopupOverItsMap", 8, "",
     [](Stage& s) {
         StagePopupOverItsMap(s, true);
         s.Popup({{230, 160}, {500, 320}});
     }},
    // a dialog the screen draws over its own dimming blocker, beside it rather than in it
    {"DialogOverItsBlockerOnThePage", 8, "",
     [](Stage& s) {
         auto page = Fill(*s.Screen(), "MainPanel", {{0, 84}, {960, 556}}, {25, 35, 30});
         ButtonOf(*page, "btnStage", "images/train/btn_yellow.png", {{100, 230}, {90, 60}});
         LabelOf(*page, "lblStage", "1-1", {110, 330});
         // the blocker closes the dialog when tapped beside it; its centre lies under the dialog
         auto blank = Fill(*page, "panelBlank", {{0, 0}, {960, 556}}, {0, 0, 0}, 130);
         blank->SetTouchEnabled(true);
         blank->AddTouchEventListener([](engine::Widget*, engine::TouchEventType) {});
         auto dialog = Fill(*page, "panelChooseTime", {{280, 180}, {400, 200}}, {58, 44, 30});
         dialog->SetTouchEnabled(true);
         ButtonOf(*dialog, "btnTime_1", "images/train/btn_yellow.png", {{40, 20}, {150, 56}});
     }},
    {"DialogOverAPopupFramesPicture", 8, "",
     [](Stage& s) {
         auto frame = s.Popup({{20, 90}, {920, 520}});
         Picture(*frame, "imgvBigPic", "images/library/card_big_1.png", {{100, 200}, {280, 300}});
         // a dialog of the frame: its dimming backdrop over the frame, holding its own frame
         auto backdrop = Fill(*frame, "root", {{0, 0}, {920, 520}}, {0, 0, 0}, 150);
         backdrop->SetTouchEnabled(true);
         Fill(*backdrop, "panelBg", {{300, 100}, {300, 250}}, {60, 50, 80})->SetTouchEnabled(true);
     }},
    // 10. a pop-up's texts lie inside its frame: a note wrapped to a third line runs below it
    {"NoteRunningBelowItsPopup", 10, "text outside its frame",
     [](Stage& s) {
         auto frame = s.Popup({{80, 88}, {800, 540}});
         auto note = LabelOf(*frame, "lblMark", "退出公会已学的公会技能会失效，加入公会会再生效。", {30, 30});
         note->SetAnchorPoint({0, 1});
         note->SetTextAreaSize({300, 80});
     }},
    {"NoteInsideItsPopup", 10, "",
     [](Stage& s) {
         auto frame = s.Popup({{80, 88}, {800, 540}});
         auto note = LabelOf(*frame, "lblMark", "退出公会已学的公会技能会失效，加入公会会再生效。", {30, 90});
         note->SetAnchorPoint({0, 1});
         note->SetTextAreaSize({300, 80});
     }},
    // 9. a text reads against what is drawn under it
    {"WhiteTextOnCream", 9, "text of too little contrast",
     [](Stage& s) {
         auto panel = Fill(*s.Screen(), "panelNotice", {{100, 100}, {500, 300}}, {246, 236, 208});
         LabelOf(*panel, "lblNotice", "公会公告", {20, 200});
     }},
    {"WhiteTextInTheThemesLightField", 9, "text of too little contrast",
     [](Stage& s) {
         engine::LogCapture quiet;
         auto root = s.Screen();
         auto edit = MakeRef<engine::EditBox>(engine::Size{300, 40}, "images/union/union_edit_bg.png");
         edit->SetName("editNotice");
         edit->SetAnchorPoint({0, 0});
         edit->SetPosition({100, 300});
         edit->SetFontColor({255, 255, 255});
         edit->SetText("欢迎加入");
         root->AddChild(edit);
     }},
    {"DarkTextOnDarkSurface", 9, "text of too little contrast",
     [](Stage& s) {
         auto root = s.Screen();
         Picture(*root, "imgvCaptionBg", "images/train/train_caption_bg.png", {{100, 300}, {200, 40}});
         LabelOf(*root, "lblCaption", "等级", {120, 310}, {60, 40, 30});
     }},
    {"WhiteLabelLaidOnALightButton", 9, "text of too little contrast",
     [](Stage& s) {
         // a label of its own on a button keeps the layout's colour: only a title is the theme's to write
         auto b = ButtonOf(*s.Screen(), "btnBuy", "images/common/pub_btn_yellow.png", {{100, 300}, {200, 60}});
         LabelOf(*b, "lblPrice", "100", {70, 20});
     }},
    {"ButtonTitlesOnPlaceholdersReadAsTheWindowWritesThem", 9, "",
     [](Stage& s) {
         // the window writes a title that would not read on the placeholder in the theme's colour
         auto root = s.Screen();
         auto tab = ButtonOf(*root, "btnTab", "images/common/pub_btn_tab_01.png", {{100, 400}, {140, 64}});
         tab->SetTitleText("好友");
         tab->SetTitleFontSize(26);
         tab->SetTitleColor({67, 35, 28});
         auto ok = ButtonOf(*root, "btnOk", "images/common/pub_btn_yellow_01.png", {{300, 400}, {160, 60}});
         ok->SetTitleText("确定");
         ok->SetTitleFontSize(24);
         ok->SetTitleColor({255, 255, 255});
         auto back = ButtonOf(*root, "btnBack", "images/common/pub_btn_red_01.png", {{500, 400}, {160, 60}});
         back->SetTitleText("返回");
         back->SetTitleFontSize(24);
         back->SetTitleColor({67, 35, 28});
         back->SetHighlighted(true);
     }},
    {"TextsThatRead", 9, "",
     [](Stage& s) {
         auto panel = Fill(*s.Screen(), "panelNotice", {{100, 100}, {500, 300}}, {246, 236, 208});
         LabelOf(*panel, "lblNotice", "公会公告", {20, 200}, {90, 50, 20});
         // see-through dark over cream: what shows is the blend
         Fill(*panel, "panelShade", {{20, 20}, {300, 80}}, {0, 0, 0}, 200);
         LabelOf(*panel, "lblShaded", "成员", {40, 40});
     }},
    // 14. a text written once over one tile: a count in the icon's own strip and again in the
    // slot's count label is written twice; two tiles that each say "X1" say it once each
    {"CountWrittenTwiceOverOneTile", 14, "text written twice over one tile",
     [](Stage& s) {
         auto slot = Picture(*s.Screen(), "imgvReward_1", "images/common/icon_frame.png", {{100, 300}, {64, 64}});
         LabelOf(*slot, "lblStrip", "X2000", {4, 4});
         LabelOf(*slot, "lblCount", "X2000", {4, -30});
     }},
    {"CountsOfTwoTilesAlike", 14, "",
     [](Stage& s) {
         auto root = s.Screen();
         for (float x : {100.0f, 200.0f}) {
             auto slot = Picture(*root, x < 150 ? "imgvReward_1" : "imgvReward_2", "images/common/icon_frame.png", {{x, 300}, {64, 64}});
             LabelOf(*slot, "lblCount", "X1", {4, -30});
         }
     }},
    // 15. the pictures of neighbouring plain slots keep apart: item tiles larger than their
    // slots reach over the next slot's; tiles shrunk to their slots do not
    {"TilesLargerThanTheirSlotsOverlap", 15, "pictures of neighbouring slots overlap",
     [](Stage& s) {
         auto drops = Fill(*s.Screen(), "panelDiaoluo", {{100, 200}, {450, 120}}, {20, 15, 10}, 150);
         auto first = Fill(*drops, "panelDL_1", {{8, 12}, {66, 66}}, {40, 30, 20}, 200);
         auto second = Fill(*drops, "panelDL_2", {{81, 12}, {66, 66}}, {40, 30, 20}, 200);
         Picture(*first, "imgIcon", "props/101.png", {{-7, -7}, {80, 80}});
         Picture(*second, "imgIcon", "props/102.png", {{-7, -7}, {80, 80}});
     }},
    {"TilesShrunkToTheirSlots", 15, "",
     [](Stage& s) {
         auto drops = Fill(*s.Screen(), "panelDiaoluo", {{100, 200}, {450, 120}}, {20, 15, 10}, 150);
         auto first = Fill(*drops, "panelDL_1", {{8, 12}, {66, 66}}, {40, 30, 20}, 200);
         auto second = Fill(*drops, "panelDL_2", {{81, 12}, {66, 66}}, {40, 30, 20}, 200);
         Picture(*first, "imgIcon", "props/101.png", {{3, 3}, {60, 60}});
         Picture(*second, "imgIcon", "props/102.png", {{3, 3}, {60, 60}});
     }},
    // 16. a frame's title is not cut by a pop-up over it: a pop-up that starts low and ends
    // across the title cuts it; one that ends below the title leaves it whole
    {"FrameTitleCutByAPopup", 16, "text cut by a pop-up over it",
     [](Stage& s) {
         auto page = s.MainFrame();
         auto title = Place<engine::Panel>(*page->GetParent(), "panelTitle", {{330, 590}, {300, 50}});
         LabelOf(*title, "lblTitleName_1", "社交", {130, 12});
         s.Popup({{200, 100}, {560, 512}});
     }},
    {"FrameTitleAboveThePopup", 16, "",
     [](Stage& s) {
         // the page's own texts under the pop-up are the page's, which the pop-up is laid over
         auto page = s.MainFrame();
         LabelOf(*page, "lblPageCaption", "成员", {190, 500});
         auto title = Place<engine::Panel>(*page->GetParent(), "panelTitle", {{330, 590}, {300, 50}});
         LabelOf(*title, "lblTitleName_1", "社交", {130, 12});
         s.Popup({{200, 100}, {560, 480}});
     }},
    // 17. every missing picture says what it is for: a sign whose art carries no words the theme
    // knows is a plain box; a sign with its words, an item tile with its id, a titled button, a
    // badge with its level on it and a slot holding its icon each say what they are for
    {"SignThatSaysNothing", kPicturesSayRule, "picture says nothing",
     [](Stage& s) { Picture(*s.Screen(), "imgvSign", "images/cardlist/card_sign_other.png", {{100, 300}, {28, 28}}); }},
    {"PicturesThatSayWhatTheyAreFor", kPicturesSayRule, "",
     [](Stage& s) {
         auto root = s.Screen();
         Picture(*root, "imgvSign", "images/cardlist/card_sign_atk.png", {{100, 300}, {28, 28}});
         Picture(*root, "imgvItem", "props/101.png", {{200, 300}, {80, 80}});
         auto ok = ButtonOf(*root, "btnOk", "images/common/pub_btn_yellow.png", {{320, 300}, {160, 60}});
         ok->SetTitleText("确定");
         ok->SetTitleFontSize(24);
         ok->SetTitleColor({67, 35, 28});
         auto badge = Picture(*root, "imgvLevel", "images/common/level_box.png", {{520, 300}, {60, 40}});
         LabelOf(*badge, "lblLevel", "12", {18, 8});
         auto slot = Picture(*root, "imgvSlot", "images/common/slot_box.png", {{620, 300}, {90, 90}});
         Picture(*slot, "imgvIcon", "props/101.png", {{5, 5}, {80, 80}});
     }},
};

class GeometryRuleScenes : public testing_support::UiTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(GeometryRuleScenes, RuleReportsOnlyTheFault) {
    const Scene& scene = GetParam();
    Stage stage{[this](int priority, int z) { return AddGroup(priority, z); }};
    scene.build(stage);
    GeometryCheck check("rules");
    check.Check(scene.name);
    if (*scene.what == '\0') {
        // the scenes of the other rules draw bare stand-ins (a button without a title): only the
        // scenes of what pictures say are judged by that rule
        int found = 0;
        for (const GeometryFinding& f : check.Findings()) found += f.rule != kPicturesSayRule || scene.rule == kPicturesSayRule;
        EXPECT_EQ(found, 0) << check.Report();
        return;
    }
    int found = 0;
    for (const GeometryFinding& f : check.Findings()) {
        if (f.rule == scene.rule && f.what == scene.what) ++found;
    }
    EXPECT_EQ(found, 1) << "rule " << scene.rule << " '" << scene.what << "' expected once in:\n" << check.Report();
}

INSTANTIATE_TEST_SUITE_P(Scenes, GeometryRuleScenes, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& p) { return std::string(p.param.name); });

// --- the battle's scenes: fighters and what lies over them, see-through panels, the notice band ---

// A fighter as a battle stands it without art: a figure on its node, `scale` the model's, its
// name on a plate over its head; the enemy's is mirrored.
RefPtr<engine::AnimationNode> FighterAt(engine::Node& parent, const char* name, bool own, engine::Vec2 at, float scale) {
    auto model = MakeRef<engine::AnimationNode>();
    model->SetName(name);
    model->SetStandInFigure({name, own});
    model->SetPosition(at);
    model->SetScale(own ? scale : -scale, scale);
    parent.AddChild(model);
    return model;
}

// A versus field: the two lines of resting fighters at 0.6 across the middle and, when `duelAt`
// is given, a duel in front of them at full size, at that height.
RefPtr<engine::Panel> VersusField(Stage& s, std::optional<float> duelAt) {
    auto root = s.Screen("FightScene");
    for (int i = 1; i <= 3; ++i) {
        FighterAt(*root, i == 2 ? "兰斯洛特" : i == 3 ? "高文" : "亚瑟", true, {430.0f - 80 * i, 320}, 0.6f);
        FighterAt(*root, i == 2 ? "贞德" : i == 3 ? "吕布" : "关羽", false, {530.0f + 80 * i, 320}, 0.6f);
    }
    if (duelAt) {
        FighterAt(*root, "亚瑟", true, {330, *duelAt}, 1);
        FighterAt(*root, "关羽", false, {630, *duelAt}, 1);
    }
    return root;
}

// The battle's own layer over the field (the portraits' and the passing effects' stage), on a
// group of its own drawn above the field's.
RefPtr<engine::Panel> OverTheField(Stage& s) {
    auto g = s.group(0, 1);
    auto layer = MakeRef<engine::Panel>();
    layer->SetName("nodeUI");
    layer->SetSize({960, 640});
    g->AddWidget(layer);
    return layer;
}

// The notice band along the top, drawn above every screen and pop-up, with its notice scrolling.
void NoticeBand(Stage& s) {
    auto g = s.group(-20, 10);
    auto band = MakeRef<engine::ColorLayer>(engine::Color4{0, 0, 0, 160}, engine::Size{960, 40});
    band->SetPosition(0, 600);
    g->AddChild(band);
    auto notice = LabelOf(*band, "", "维护：今晚维护", {700, 8});
    notice->RunAction(MakeRef<engine::MoveBy>(20.0f, engine::Vec2{-1400, 0}));
}

const Scene kBattleScenes[] = {
    // 12. what the battle draws after a fighter: a see-through info board over the duel's legs
    {"AnInfoBoardOverTheDuelsFighter", 12, "covers a fighter's body",
     [](Stage& s) {
         auto root = VersusField(s, 170.0f);
         Fill(*root, "panelLInfo", {{140, 110}, {260, 170}}, {30, 24, 44}, 200);
     }},
    // a duel at the resting line's height: its fighter stands on the head and name of the one
    // resting behind it
    {"ADuelFighterOverARestingFightersName", 12, "fighter over a fighter's name",
     [](Stage& s) {
         auto root = s.Screen("FightScene");
         FighterAt(*root, "兰斯洛特", true, {350, 320}, 0.6f);
         FighterAt(*root, "贞德", false, {610, 320}, 0.6f);
         FighterAt(*root, "亚瑟", true, {330, 300}, 1);
     }},
    // a duel in front of the line, its heads below the resting feet, the boards under its feet
    {"ADuelInFrontOfTheRestingLineAboveItsBoards", 12, "",
     [](Stage& s) {
         auto root = VersusField(s, 170.0f);
         Fill(*root, "panelLInfo", {{140, 100}, {260, 66}}, {30, 24, 44}, 200);
         Fill(*root, "panelRInfo", {{560, 100}, {260, 66}}, {30, 24, 44}, 200);
     }},
    // a rising number on a fighter's face
    {"ANumberOverAFightersHead", 12, "text over a fighter's head",
     [](Stage& s) {
         auto root = VersusField(s, 170.0f);
         LabelOf(*root, "lblChange", "1357", {300, 320});
     }},
    // a skill's portrait over the field while a darkening lies over the whole screen: the field
    // is not on show
    {"APortraitOverTheDarkenedField", 12, "",
     [](Stage& s) {
         auto root = VersusField(s, 170.0f);
         Fill(*root, "layerBlack", {{0, 0}, {960, 640}}, {0, 0, 0}, 200);
         Picture(*root, "imgPortrait", "cards/large_photo/arthur_1_l.png", {{0, 0}, {400, 420}});
     }},
    // a general's portrait, on the battle's own layer over the field, on the body of the resting
    // fighter nearest the middle (its feet under the portrait, its head above it)
    {"AGeneralsPortraitOverTheRestingLinesBodies", 12, "covers a fighter's body",
     [](Stage& s) {
         VersusField(s, std::nullopt);
         Picture(*OverTheField(s), "portraitOwn", "cards_res/large_photo/arthur_1_l.png", {{310, 100}, {200, 300}});
     }},
    // the same portraits standing below the resting line's feet
    {"AGeneralsPortraitBelowTheRestingLine", 12, "",
     [](Stage& s) {
         VersusField(s, std::nullopt);
         auto layer = OverTheField(s);
         Picture(*layer, "portraitOwn", "cards_res/large_photo/arthur_1_l.png", {{213, 0}, {200, 300}});
         Picture(*layer, "portraitEnemy", "cards_res/large_photo/guanyu_1_l.png", {{547, 0}, {200, 300}});
     }},
    // ... and over the whole figure of that fighter, its feet and name included
    {"AGeneralsPortraitOverARestingFighterWhole", 12, "covers a fighter's name",
     [](Stage& s) {
         VersusField(s, std::nullopt);
         Picture(*OverTheField(s), "portraitOwn", "cards_res/large_photo/arthur_1_l.png", {{300, 300}, {100, 300}});
     }},
    // a pop-up over the battle (its shield takes the touches over the whole screen) puts the
    // field away: its frame on the fighters is no fault of theirs
    {"APopupOverTheBattle", 12, "",
     [](Stage& s) {
         VersusField(s, std::nullopt);
         s.Popup({{300, 300}, {360, 240}});
     }},
    // a lone figure (a page's adviser) is no battle's: what a page lays over it is no fighter's
    {"APageOverItsAdviser", 12, "",
     [](Stage& s) {
         auto root = s.Screen();
         FighterAt(*root, "亚瑟", true, {300, 200}, 1);
         Fill(*root, "panelInfo", {{200, 150}, {300, 100}}, {30, 24, 44}, 200);
     }},
    // 11. a pop-up's see-through rows over the heading of the screen beneath, with no frame of
    // their own
    {"SeeThroughRowsOverTheScreensHeading", 11, "see-through panel over a text",
     [](Stage& s) {
         LabelOf(*s.Screen(), "lblResult", "胜利", {560, 420});
         auto shield = s.Popup({{0, 0}, {0, 0}});
         Fill(*shield->GetParent(), "panelHide", {{420, 410}, {460, 54}}, {90, 160, 90}, 110);
     }},
    // the same rows on the pop-up's opaque frame
    {"SeeThroughRowsOnTheirFrame", 11, "",
     [](Stage& s) {
         LabelOf(*s.Screen(), "lblResult", "胜利", {560, 420});
         auto frame = s.Popup({{400, 90}, {500, 480}});
         Fill(*frame, "panelHide", {{20, 320}, {460, 54}}, {90, 160, 90}, 110);
     }},
    // 13. the notice band, drawn over every screen and pop-up, over a battle's speed button
    {"AControlUnderTheNoticeBand", 13, "control under a band drawn over every screen",
     [](Stage& s) {
         ButtonOf(*s.Screen(), "btnAccelerate", "images/fight/war_speed_bg.png", {{372, 594}, {80, 44}});
         NoticeBand(s);
     }},
    // ... and its title read through the band's notice is named as a control's, which the band's
    // line for the texts the design puts under it does not waive
    {"AControlsTitleUnderTheNoticeBand", 5, "control's title overlaps another",
     [](Stage& s) {
         auto skip = ButtonOf(*s.Screen(), "btnSkip", "images/fight/war_skip.png", {{548, 600}, {72, 32}});
         skip->SetTitleText("跳过");
         skip->SetTitleFontSize(20);
         NoticeBand(s);
     }},
    {"AControlBelowTheNoticeBand", 13, "",
     [](Stage& s) {
         ButtonOf(*s.Screen(), "btnAccelerate", "images/fight/war_speed_bg.png", {{372, 540}, {80, 44}});
         NoticeBand(s);
     }},
};

INSTANTIATE_TEST_SUITE_P(BattleScenes, GeometryRuleScenes, ::testing::ValuesIn(kBattleScenes),
                         [](const ::testing::TestParamInfo<Scene>& p) { return std::string(p.param.name); });

// The module-bar rule on a main scene whose frame may draw a background picture of its own: the
// frame's backdrop is what the page is drawn on, not a cover over it.
class GeometryCheckRules : public testing_support::UiTest {
protected:
    static void Picture(engine::ImageView& image) {
        engine::LogCapture quiet;  // the picture need not exist: a named picture hides what lies under it
        image.LoadTexture("images/backdrop.png");
    }
    void BuildMainScene(bool backdrop) {
        auto group = AddGroup(0);
        auto root = MakeRef<engine::Panel>();
        root->SetName("root");
        root->SetSize({960, 640});
        group->AddWidget(root);
        if (backdrop) {
            auto bg = Place<engine::ImageView>(*root, "imgvBg", {{0, 0}, {960, 640}});
            Picture(*bg);
            bg->SetSize({960, 640});
        }
        auto container = Place<engine::Panel>(*root, "panelSecContainer", {{0, 0}, {960, 640}});
        auto page = Place<engine::Panel>(*container, "root", {{0, 0}, {960, 640}});
        Place<engine::Button>(*page, "btnRefresh", {{730, 74}, {180, 52}});
        auto bar = Place<engine::Panel>(*root, "panelBar", {{0, 0}, {960, 84}});
        bar->SetBackGroundColor({30, 24, 20});
        bar->SetBackGroundColorOpacity(200);
        Place<engine::Button>(*bar, "btnModule_1", {{8, 10}, {124, 64}});
    }
    static int UnderBar(const GeometryCheck& check) {
        int n = 0;
        for (const GeometryFinding& f : check.Findings()) {
            if (f.rule == 2 && f.what == "under the module bar" && f.path == "root/panelSecContainer/root/btnRefresh" &&
                f.other == "root/panelBar") {
                EXPECT_EQ(testing_support::FormatRect(f.rect), "(730.0,74.0 180.0x52.0)");
                EXPECT_EQ(testing_support::FormatRect(f.otherRect), "(0.0,0.0 960.0x84.0)");
                ++n;
            }
        }
        return n;
    }
};

TEST_F(GeometryCheckRules, AControlOfAPageReachingUnderTheModuleBarIsFound) {
    for (bool backdrop : {false, true}) {
        SCOPED_TRACE(backdrop ? "frame with its background picture" : "bare frame");
        TearDown();
        SetUp();
        BuildMainScene(backdrop);
        GeometryCheck check("rules");
        check.Check("page");
        EXPECT_EQ(UnderBar(check), 1) << check.Report();
    }
}

TEST_F(GeometryCheckRules, APageHiddenByALaterPopupIsNotChecked) {
    BuildMainScene(true);
    // a pop-up on a group of its own draws a picture over the whole design area
    auto popup = AddGroup(-10, 1);
    auto shade = MakeRef<engine::ImageView>();
    shade->SetName("imgvShade");
    shade->SetAnchorPoint({0, 0});
    Picture(*shade);
    shade->SetSize({960, 640});
    popup->AddWidget(shade);
    GeometryCheck check("rules");
    check.Check("page under a pop-up");
    EXPECT_EQ(UnderBar(check), 0) << check.Report();
}

TEST(GeometryCheckContrast, RatiosOfRelativeLuminance) {
    EXPECT_NEAR(testing_support::ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-6);
    EXPECT_NEAR(testing_support::ContrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-6);
    // order does not matter; mid grey on white is just under 4 to 1
    EXPECT_NEAR(testing_support::ContrastRatio({128, 128, 128}, {255, 255, 255}), 3.95, 0.01);
    EXPECT_DOUBLE_EQ(testing_support::ContrastRatio({255, 255, 255}, {128, 128, 128}),
                     testing_support::ContrastRatio({128, 128, 128}, {255, 255, 255}));
}

TEST(GeometryCheckAllowList, AStarFieldStandsForAnyValueOfThatFieldOnly) {
    const char* band = "* | * | rule 5 text overlaps another | * | Layer/ColorLayer/Label";
    EXPECT_TRUE(testing_support::KeyMatches(band, "home | home btnShop | rule 5 text overlaps another | root/lblGold | Layer/ColorLayer/Label"));
    EXPECT_FALSE(testing_support::KeyMatches(band, "home | home | rule 5 text overlaps another | root/lblGold | root/lblDiamond"));
    EXPECT_FALSE(testing_support::KeyMatches(band, "home | home | rule 1 text outside its box | root/lblGold | Layer/ColorLayer/Label"));
    // a control's title under the band is no text the design puts there
    EXPECT_FALSE(testing_support::KeyMatches(
        band, "versus-arena | arena challenge rounds | rule 5 control's title overlaps another | rootPanel/btnSkip | Layer/ColorLayer/Label"));
    // a finding with no other widget has a field fewer
    EXPECT_FALSE(testing_support::KeyMatches(band, "home | home | rule 5 text overlaps another | root/lblGold"));
    EXPECT_TRUE(testing_support::KeyMatches("a | b", "a | b"));
}

}  // namespace
