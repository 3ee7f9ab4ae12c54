// The way to a row's screen. Two modules start where their first row cannot be seen: module 8's
// story ends on the home page while its first row waits on the card list of the hero training,
// and module 9's story is told on the advancement screens while its first row is the bar's
// dungeon button. While such a row waits, the screen the player is on marks the control that
// leads towards it (arrow and circle as for a row). A way mark only points: it lets every touch
// through, since the player may first finish what he is doing there, and no action done on it
// moves the guide on; the row itself is drawn, as always, when its own screen reports. A mark that
// is the row's own control does the row when it is used: the screen it opens reporting while the
// row waits tells that the player did what the row asks on the way.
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
    int doneOn = 0;    // the screen the row's own action opens, where the mark is the row's control
};

const WayMark kWays[] = {
    // module 8, from the home page: the bar's training button, then the chooser's hero training
    {59, UIDef::UI_ID_MAIN_SCENE, "btnModule_3", 2, true},
    {59, UIDef::UI_ID_TRAIN, "btnHero", 2, false},
    // module 9, from wherever module 8 left the player: the bar's dungeon button itself
    {64, 0, "btnModule_2", 2, true, UIDef::UI_ID_COPY_COMMON},
};

}  // namespace

bool BeginnerGuide::WayMarkDoneOn(int row, int screen) const {
    return std::any_of(std::begin(kWays), std::end(kWays),
                       [&](const WayMark& way) { return way.row == row && way.doneOn != 0 && way.doneOn == screen; });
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
