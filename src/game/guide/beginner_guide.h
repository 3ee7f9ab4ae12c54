#pragma once
// `oBeginnerGuide`: the beginner guide. It walks the rows of `beginner_guide_config` module by
// module; the screens it guides report that they opened (through gUIMgr's DidOpenUI) and send
// E_NEWER_GUIDE_NEXT_STEP when the player has done the guided action. While a row is drawn its
// overlay (beginner_guide_overlay.cpp) lets touches through only inside the guided widget's area
// and carries the skip button. One object for the whole run, made by the screen manager's
// catalogue; its state survives logout and relogin. Its listeners stay registered until the
// object ends (the catalogue's end, at the client's tear-down).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/clipping_node.h"
#include "engine/scheduler.h"
#include "engine/touch/touch_layer.h"
#include "engine/ui/menu.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/system/event/event_system.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports.h"

class UIMgr;

class BeginnerGuide : public BeginnerGuidePort {
public:
    // Plays the story of a guide row and calls `done` once its lines have been read.
    using StoryPlayer = std::function<void(int row, std::function<void()> done)>;

    static constexpr const char* kSkipText = "你确认要跳过新手指引？（建议初次进入游戏玩家观看完整新手教程）";
    static constexpr float kArrowGap = 30;
    // Where the middle of a side lies under a text, the arrow may stand a little closer to the
    // area (never nearer than the least gap) or farther, to keep off it.
    static constexpr float kArrowMaxCloser = 20;
    static constexpr float kArrowMinGap = 10;
    static constexpr float kArrowMaxFarther = 64;
    // What the arrow covers around its tip, unturned (pointing down, its body above the tip), as
    // the window draws it without art.
    static constexpr engine::Rect kArrowBody{{-31, -4}, {62, 82}};
    // The shortest the arrow is drawn (its scale) where no place holds it clear at its size.
    static constexpr float kArrowShortest = 0.7f;
    // Half the width of the way from the arrow's tip to the area, which no label may lie on.
    static constexpr float kArrowReachHalfWidth = 10;
    // How far outside its box the window draws the ring without art, and how far inside the
    // area it may be drawn at the most to keep off a neighbour's label.
    static constexpr float kRingOutset = 6;
    static constexpr float kRingMostInset = 12;
    static constexpr float kCardRectWidth = 162;
    static constexpr float kCardRectHeight = 370;

    BeginnerGuide();
    ~BeginnerGuide() override;

    static const LayoutLookups& SelectLayout();

    // --- state machine (beginner_guide.cpp) ---------------------------------------------------
    void Init() override;
    void SetupGuideCfg() override;
    void DidOpenUI(int nUIId, engine::Widget* rootPanel) override;
    void HandleNextStepMsg(const EventArg& arg);
    void NextStepGuide();
    void NextModuleGuide();
    bool IsShowGuideNow() override;
    bool IsStopGuide() const;
    int GetNowStep() override { return nowStep_; }
    int GetNowModel() override { return nowModule_; }
    int GetStepIdWithModuleId(int module) const;
    void ShowModuleGuide(int module) override;
    void SetGuideEnable() override;
    void SetGuideFinish();
    void Destroy() {}
    void ShowSelectNeedGuide();
    void HandleEndGuideMsg(const EventArg& arg);

    // --- overlay (beginner_guide_overlay.cpp) -------------------------------------------------
    void ShowGuideWithCfg(const engine::Value& row, engine::Widget* root);
    void SetupArrowForControl(int direction, engine::Node& stencil, bool isImage);
    // The arrow's body on the screen, as it is placed now.
    engine::Rect ArrowWorldBox() const;
    // Whether the row is one of the arena team's that bring a card into a free position.
    static bool PlacesACard(const engine::Value& row);
    // While `row` waits for another screen: marks the control of `screen` (root `root`) that
    // leads there, if the row has such a way (guide_way_marks.cpp). True when a mark is drawn.
    bool ShowWayMark(int row, int screen, engine::Widget* root);
    // Whether `screen` is where `row`'s action leads, for a row done on the way: its report
    // while the row waits means the player did it (guide_way_marks.cpp).
    static bool RowDoneOn(int row, int screen);
    // The row to go on at when the guide arrives at `row`: past the stretches starting there
    // whose work the player's state shows done (guide_way_marks.cpp).
    static int PassDoneRows(int row);
    // The overlay shows a way mark now (which lets every touch through).
    bool ShowsWayMark() const { return wayMark_; }
    // The touch filter: true claims (and swallows) the touch.
    bool FilterTouch(engine::Vec2 world) const;

    // Replaces how story rows are played (tests); the default asks gUIMgr's ShowStory.
    void SetStoryPlayer(StoryPlayer player) { playStory_ = std::move(player); }

    bool isNewer = true;
    bool isNextNotFinsh = true;
    bool havenSelectNeedGuide = false;
    int currentUid = 0;
    engine::RefPtr<engine::Widget> currentRootPanel;

    engine::RefPtr<engine::TouchLayer> uiLayer;
    engine::RefPtr<engine::ClippingNode> nodeClip;
    engine::RefPtr<engine::Armature> sprArrow;
    engine::RefPtr<engine::Armature> rectAni;
    engine::RefPtr<engine::Menu> menuSkip;
    engine::RefPtr<engine::MenuItemImage> btnSkip;
    engine::RefPtr<engine::TouchGroup> selectNeedGuideLayer;

private:
    void BuildOverlay();
    void BuildSkipButton();
    // The skip shows while a module runs: from the first row drawn or story told after the
    // guide started until it pauses or ends, also while a row waits for its screen or target.
    void UpdateSkip();
    // A row whose target is not on its screen yet is looked for again a moment later.
    void RetryLater();
    // A box lies over the drawn row: the overlay steps aside. When the guided tap opened it (a
    // gate that still holds) it stays aside until the row's screen reports again, so the player
    // is never held under it; a box the screen showed by itself only pauses the row.
    void WatchForBoxes();
    // After stepping aside for a box: draws the row again on its screen once the box is gone.
    void ReturnAfterBox(int row);
    // Whether the widget of the row drawn now has left the screen (its screen hid for another).
    bool DrawnTargetGone() const;
    void AskSkip();
    void EndForGood();
    void HideOverlay();
    void PlayStoryRow(const engine::Value& row);
    void DrawOrWait(int row, const engine::Value& cfg);
    // Whether the widget a row highlights exists below `root` and can be seen on the screen.
    static bool RowWidgetShown(const engine::Value& row, engine::Widget& root);
    // The value of the row's screen-id constant; none for a name that is no constant.
    static std::optional<int> RowScreenId(const engine::Value& row);
    static int RowInt(const engine::Value& row, const char* key);
    engine::RefPtr<engine::Node> MakeStencil(const engine::Value& row, engine::Widget* widget, bool& isImage);
    // Beside an area at the screen's edge the arrow's body would leave the screen: it moves back
    // onto it, or stands on the other side of the area when that would take its tip past the
    // area's middle.
    void KeepArrowOnScreen(engine::Vec2 otherSide, engine::Vec2 areaCentre);
    // Takes the boxes of what the player sees now beside the guided widget, for the arrow and
    // the ring to keep off: every touchable button or icon by its whole box and every other
    // text, in every screen of the running scene, but what a full page or a later screen's
    // opaque picture hides, the guided widget's own parts (for a card row, the card's cell under
    // the area) and the guide's marks; the skip button.
    void ReadTextBoxes(const engine::Widget* target);
    // How much tighter than `area` (on each side, across and up) the ring is drawn so that it
    // cuts no neighbour's box; none when the ring on the area is clear or nothing tighter is.
    engine::Vec2 RingInset(const engine::Rect& area) const;
    // The way from the arrow's tip, as it stands now, to the edge of `area` it points at: a strip
    // as wide as the arrow's point; none when the tip is on the edge or past it.
    std::optional<engine::Rect> ArrowReach(const engine::Rect& area) const;
    // While a row's arrow shows: texts that come on show or move after the row was drawn (a
    // screen filled by its reply, a panel opening over the row's screen) put the arrow in its
    // place again, so that it never stays over a text the player must read.
    void FollowTexts();
    void StopFollowingTexts();

    int nowModule_ = 0;
    int nowStep_ = 0;
    bool listening_ = false;
    int storyRow_ = 0;  // the story row playing now; 0 for none
    bool moduleShown_ = false;  // a row or story of the running guide has shown
    bool askingSkip_ = false;   // the skip box is the guide's own
    std::pair<int, std::string> waitLogged_;  // the row and reason of the last wait logged
    engine::RefPtr<engine::Widget> drawnTarget_;  // the widget of the row drawn now, if any
    engine::ScheduleHandle retry_{};
    engine::ScheduleHandle boxWatch_{};
    // A touch went through to the drawn row's target since the row was drawn.
    bool targetTapped_ = false;
    bool wayMark_ = false;
    std::vector<engine::Rect> textBoxes_;  // the texts the arrow was last placed among
    int arrowSide_ = 0;                    // the side the drawn row asks for; 0: no arrow
    bool arrowOnImage_ = false;            // the drawn row's area is an image's frame
    engine::ScheduleHandle textWatch_{};
    StoryPlayer playStory_;
};

// The widget a guide row's path names below `root` ("Panel1.BgImage1"), or nothing.
engine::Widget* ResolveGuidePath(engine::Widget& root, const std::string& path);

// Registers the guide with the screen manager's catalogue, declares its layouts and connects
// the fight guide to the in-battle layer.
void RegisterGuideScreens(UIMgr& mgr);
