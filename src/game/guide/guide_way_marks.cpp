// The way to a row's screen. Three modules start where their first row cannot be seen: module
// 8's story ends on the home page while its first row waits on the card list of the hero
// training; module 9's story is told on the advancement screens while its first row is the bar's
// dungeon button; module 12's story is told where the fight that opened the tower ended, while
// its first row is on the competition screen. While such a row waits, the screen the player is on
// marks the control that leads towards it (arrow and circle as for a row). A way mark only
// points: it lets every touch through, since the player may first finish what he is doing there,
// and no action done on it moves the guide on; the row itself is drawn, as always, when its own
// screen reports.
// Two rows are done on the way: their action leads to a screen whose report, while the row
// waits, says the player did it. Row 64's way mark is the bar's dungeon button itself; row 89
// asks to return to the arena, which the team set's confirm of row 88 has already done.
#include <algorithm>
#include <iterator>
#include <string>

#include "game/guide/beginner_guide.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

struct WayMark {
    int row;
    int onScreen;  // the screen the player is on; 0 for any screen but the row's own
    const char* path;
    int direction;
    bool onMainScene;  // the control is the main scene's (its module bar), not the reported screen's
};

struct DoneOn {
    int row;
    int screen;  // where the row's action leads
};

const DoneOn kDoneOn[] = {
    {64, UIDef::UI_ID_COPY_COMMON},
    {89, UIDef::UI_ID_ARENA},
};

const WayMark kWays[] = {
    // module 8, from the home page: the bar's training button, then the chooser's hero training
    {59, UIDef::UI_ID_MAIN_SCENE, "btnModule_3", 2, true},
    {59, UIDef::UI_ID_TRAIN, "btnHero", 2, false},
    // module 9, from wherever module 8 left the player: the bar's dungeon button itself
    {64, 0, "btnModule_2", 2, true},
    // module 12, from where the fight that opened the tower left the player: the bar's
    // competition button, which leads to the tower's tab
    {82, 0, "btnModule_5", 2, true},
};

}  // namespace

bool BeginnerGuide::RowDoneOn(int row, int screen) {
    return std::any_of(std::begin(kDoneOn), std::end(kDoneOn),
                       [&](const DoneOn& done) { return done.row == row && done.screen == screen; });
}

bool BeginnerGuide::ShowWayMark(int row, int screen, engine::Widget* root) {
    if (gUIMgr == nullptr || !uiLayer) return false;
    for (const WayMark& way : kWays) {
        if (way.row != row || (way.onScreen != 0 && way.onScreen != screen)) continue;
        MainSceneCtlPort* main = way.onMainScene ? gUIMgr->GetMainSceneCtl() : nullptr;
        engine::Widget* base = way.onMainScene ? (main != nullptr ? main->GetRoot() : nullptr) : root;
        if (base == nullptr) continue;
        // The mark is drawn as a rectangle row on the control would be, where it can be seen.
        const engine::Value mark{{"id", row}, {"guideType", 2}, {"clickLimitCtlId", way.path}, {"arrowDirection", way.direction}};
        if (!RowWidgetShown(mark, *base)) continue;
        ShowGuideWithCfg(mark, base);
        if (!uiLayer->IsVisible()) continue;
        wayMark_ = true;
        isNextNotFinsh = true;  // nothing done on the way moves the guide on
        return true;
    }
    // A mark of an earlier screen points at nothing here.
    if (wayMark_) HideOverlay();
    return false;
}
