// The way to a row's screen. Three modules start where their first row cannot be seen: module 8's
// story ends on the home page while its first row waits on the card list of the hero training;
// module 9's story is told on the advancement screens while its first row is the bar's dungeon
// button; module 12's story is told where the fight that opened the tower ended, while its first
// row is on the competition screen. And module 9's way home waits on the bar while the
// exploration screen, which has none, lies over it. While such a row waits, the screen the player
// is on marks the control that leads towards it (arrow and circle as for a row). Like a drawn
// row, a way mark lets through only the taps on its control, so that the player follows it; no
// action done on it moves the guide on, and the row itself is drawn, as always, when its own
// screen reports.
// Two rows are done on the way: their action leads to a screen whose report, while the row
// waits, says the player did it. Row 64's way mark is the bar's dungeon button itself; row 89
// asks to return to the arena, which the team set's confirm of row 88 has already done.
// Some stretches of rows leave their work in the player's state on the server, while the guide
// resumes a relaunched module from its first row: where the state shows a stretch done (a card
// strengthened to its cap, a skill given away, a reward claimed, a team position filled), the
// guide goes on past it, at the next row whose control the player can reach, rather than lead
// him to a list that has nothing left to choose.
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/guide/beginner_guide.h"
#include "game/ui/task/task_net_data.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/delegate/teamset_delegate.h"
#include "game/ui/team/team_const_def.h"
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
    // module 9's way home, from the exploration screen that lies over the bar: its exit
    {68, UIDef::UI_ID_COPY_EXPLORE, "Exit_Button", 2, false},
    // module 13, the card list a free position's tap opened: a card not in the attack team, so
    // that the pick fills the position rather than move the card just placed (no path: the card)
    {87, UIDef::UI_ID_CARD_LIST, "", 3, false},
    {88, UIDef::UI_ID_CARD_LIST, "", 3, false},
    // module 12, from where the fight that opened the tower left the player: the bar's
    // competition button, which leads to the tower's tab
    {82, 0, "btnModule_5", 2, true},
};

// One of the account's starter cards, if it holds it (asked quietly: the card store's lookup
// tells the player of a card it does not hold).
std::optional<CardInfoListResp> StarterCard(int which) {
    if (gDataMgr == nullptr || gUIMgr == nullptr) return std::nullopt;
    const std::int64_t id = gUIMgr->GetMainCardId(which);
    const std::vector<std::int64_t> held = gDataMgr->GetCardListData().GetCardListArray();
    if (std::find(held.begin(), held.end(), id) == held.end()) return std::nullopt;
    return gDataMgr->GetCardListData().GetCardInfo(engine::Value(id));
}

// Module 5's strengthening: the guided card stands at its quality's level cap.
bool StrengtheningDone() {
    const auto card = StarterCard(UIMgr::CARD_ID_OF_SUNSHANGXIANG);
    const auto cap = card ? team_const_def::MaxLevel(card->quality) : std::nullopt;
    return cap && card->level >= *cap;
}

// Module 7's inheritance: the offering has given its skill, or was taken by it.
bool InheritanceDone() {
    if (!StarterCard(UIMgr::CARD_ID_OF_SUNSHANGXIANG)) return false;
    const auto offering = StarterCard(UIMgr::CARD_ID_OF_QISHI);
    return !offering || offering->skillIds.skill1 == 0;
}

// Module 10's reward: no task is done, so the task window's button only leads away.
bool RewardClaimed() { return !gTaskNetData().getTaskFinishState(); }

// Module 13's positions: the attack team's position holds a card.
bool AttackPositionFilled(int position) {
    if (gDataMgr == nullptr) return false;
    const auto card = gDataMgr->GetTeamListData().GetUserCardId(team_const_def::ATTACK_TEAM, position);
    return card && *card != 0;
}

// The design id of a card the account holds (asked quietly, as above).
std::optional<std::int64_t> DesignOf(std::int64_t userCardId) {
    const std::vector<std::int64_t> held = gDataMgr->GetCardListData().GetCardListArray();
    if (std::find(held.begin(), held.end(), userCardId) == held.end()) return std::nullopt;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
    return card ? std::optional<std::int64_t>(card->cardId) : std::nullopt;
}

// The first card the card list shows that the team set would place in a free position of the
// attack team: one that no position holds, of a hero the team does not hold already.
std::optional<std::int64_t> FirstCardOutOfTheAttackTeam() {
    if (gDataMgr == nullptr) return std::nullopt;
    std::vector<std::int64_t> members, heroes;
    for (int pos = 1; pos <= 5; ++pos) {
        const auto id = gDataMgr->GetTeamListData().GetUserCardId(team_const_def::ATTACK_TEAM, pos);
        if (!id || *id == 0) continue;
        members.push_back(*id);
        if (const auto design = DesignOf(*id)) heroes.push_back(TeamSetDelegate::HeroFamily(*design));
    }
    for (std::int64_t id : cardListData().GetLocalCardList().GetCardListArray()) {
        if (std::find(members.begin(), members.end(), id) != members.end()) continue;
        const auto design = DesignOf(id);
        if (!design || std::find(heroes.begin(), heroes.end(), TeamSetDelegate::HeroFamily(*design)) != heroes.end()) continue;
        return id;
    }
    return std::nullopt;
}

struct DoneStretch {
    int first, last;  // never a module's last row: the module's end stays the guide's to take
    std::function<bool()> done;
};

const DoneStretch kDoneStretches[] = {
    {26, 31, StrengtheningDone},
    {47, 56, InheritanceDone},
    {71, 71, RewardClaimed},
    {86, 86, [] { return AttackPositionFilled(1); }},
    {87, 87, [] { return AttackPositionFilled(2); }},
};

}  // namespace

int BeginnerGuide::PassDoneRows(int row) {
    for (bool passed = true; passed;) {
        passed = false;
        for (const DoneStretch& stretch : kDoneStretches) {
            if (stretch.first != row || !stretch.done()) continue;
            engine::LogInfo("guide: rows {} to {} are done already; on at row {}", stretch.first, stretch.last, stretch.last + 1);
            row = stretch.last + 1;
            passed = true;
        }
    }
    return row;
}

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
        // The mark is drawn as a rectangle row on the control would be, where it can be seen; a
        // card of the card list as a card row is, over the card's cell.
        engine::Value mark{{"id", row}, {"guideType", 2}, {"clickLimitCtlId", way.path}, {"arrowDirection", way.direction}};
        if (*way.path == '\0') {
            const std::optional<std::int64_t> card = FirstCardOutOfTheAttackTeam();
            if (!card) continue;
            mark["guideType"] = 3;
            mark["clickLimitCtlId"] = "noting";
            mark["userCardId"] = *card;
        }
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
