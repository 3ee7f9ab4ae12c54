// What the in-battle layer looks up in its two layout files, for the layout check.
#include <fmt/format.h>

#include "game/ui/fight/fight_ui.h"

namespace {

// Builds two fixed tables that pair widget paths with the widget type expected there, one for
// FightUI.json and one for FightCardInfo.json. A path holds at most two names, a parent and its
// child, so a deeper widget is listed under its nearest named parent and not from the root. Names
// that differ only by a number come from loops, with AvatarPanelName giving the avatar panels two
// digits: own position 3 is "panelLAvatar03", the enemy's is "panelRAvatar03". Each table is made
// on first use and then shared by reference.
std::string AvatarPanelName(bool own, int position) {
    return fmt::format("{}{:02d}", own ? "panelLAvatar" : "panelRAvatar", position);
}

}  // namespace

// The table is a function-local static filled by a lambda that runs once, because the numbered
// entries need loops that a plain initializer list cannot hold. The returned reference stays valid
// between calls.
const LayoutLookups& FightUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"FightUI", "FightUI.json", {
            {"panelPlayerProperty", "Panel"},
            {"panelPlayerProperty/panelLPlayer", "Panel"},
            {"panelPlayerProperty/panelRPlayer", "Panel"},
            {"panelPlayerProperty/panelStatistic_0", "Panel"},
            {"panelStatistic_0/lblBMFTotalAttack", "LabelBMFont"},
            {"panelStatistic_0/lblBMFTotalDefence", "LabelBMFont"},
            {"panelTopInfoBar", "Panel"},
            {"panelTopInfoBar/panelLeftTitle", "Panel"},
            {"panelTopInfoBar/panelRightTitle", "Panel"},
            {"panelLeftTitle/lbarBloodLeftPlayer", "LoadingBar"},
            {"panelRightTitle/lbarBloodRightPlayer", "LoadingBar"},
            {"panelLeftTitle/lblOwnName", "Label"},
            {"panelRightTitle/lblEnemyName", "Label"},
            {"panelLeftTitle/lblBMFLeftLevel", "LabelBMFont"},
            {"panelRightTitle/lblBMFRightLevel", "LabelBMFont"},
            {"panelFightResult", "Panel"},
            {"panelFightResult/listReward", "ListView"},
            {"listReward/panelReward", "Panel"},
            {"panelFightResult/panelPVPWin", "Panel"},
            {"panelPVPWin/lblAwardWinPointTitle", "Label"},
            {"panelPVPWin/lblAwardWinPoints", "Label"},
            {"panelFightResult/btnResultOk", "Button"},
            {"panelFightResult/imgResultWord", "ImageView"},
            {"panelFightResult/btnFightLog", "Button"},
            {"panelFightResult/btnAskForHelp", "Button"},
            {"btnSkip", "Button"},
            {"btnAccelerate", "Button"},
            {"btnAccelerate/imgvAccelerate", "ImageView"},
            {"btnReplay", "Button"},
            {"panelScrnCenter", "Panel"},
            {"panelScrnCenter/imgTouchStart", "ImageView"},
            {"panelTouchExit", "Panel"},
        }};
        // The four slots of a reward row, numbered without padding: slot 2 adds
        // "panelReward/imgIcon2Bg", "imgIcon2Bg/panelMask" and "panelReward/lblName2".
        // FightUI::BuildRewardCells looks up these same names, so a change to the slot count or
        // naming must be made in both places.
        for (int i = 1; i <= 4; ++i) {
            l.widgets.push_back({"panelReward/imgIcon" + std::to_string(i) + "Bg", "ImageView"});
            l.widgets.push_back({"imgIcon" + std::to_string(i) + "Bg/panelMask", "Panel"});
            l.widgets.push_back({"panelReward/lblName" + std::to_string(i), "Label"});
        }
        // Five positions a side, four entries for each position. Every avatar panel appears twice,
        // once as the child of its side's panel and once as the parent of its own imgAvatar.
        for (int i = 1; i <= 5; ++i) {
            l.widgets.push_back({"panelLPlayer/" + AvatarPanelName(true, i), "Panel"});
            l.widgets.push_back({AvatarPanelName(true, i) + "/imgAvatar", "ImageView"});
            l.widgets.push_back({"panelRPlayer/" + AvatarPanelName(false, i), "Panel"});
            l.widgets.push_back({AvatarPanelName(false, i) + "/imgAvatar", "ImageView"});
        }
        return l;
    }();
    return kLayout;
}

// These widgets live in a second layout file, so they have a table of their own. No name here is
// numbered, and the list can initialize the static directly.
const LayoutLookups& FightUI::CardInfoLayout() {
    static const LayoutLookups kLayout{"FightUI", "FightCardInfo.json", {
        {"panelLInfo", "Panel"},
        {"panelRInfo", "Panel"},
        {"panelLInfo/imgLCamp", "ImageView"},
        {"panelLInfo/lblOwnCardName", "LabelBMFont"},
        {"panelRInfo/imgRCamp", "ImageView"},
        {"panelRInfo/imgRNameBg", "ImageView"},
        {"panelRInfo/lblEnemyCardName", "LabelBMFont"},
        {"panelLInfo/lblLeftDamage", "LabelBMFont"},
        {"panelLInfo/lblLeftDefence", "LabelBMFont"},
        {"panelRInfo/lblRightDamage", "LabelBMFont"},
        {"panelRInfo/lblRightDefence", "LabelBMFont"},
        {"panelLInfo/panelLeftDamage", "Panel"},
        {"panelLInfo/panelLeftDefence", "Panel"},
        {"panelRInfo/panelRightDamage", "Panel"},
        {"panelRInfo/panelRightDefence", "Panel"},
        {"panelLInfo/imgLTotalDamage", "ImageView"},
        {"panelLInfo/imgLTotalDefence", "ImageView"},
        {"panelRInfo/imgRTotalDamage", "ImageView"},
        {"panelRInfo/imgRTotalDefence", "ImageView"},
        {"panelCardPerform", "Panel"},
        {"panelPortraitPerform", "Panel"},
        {"lblLeftSkillDesc", "Label"},
        {"lblRightSkillDesc", "Label"},
    }};
    return kLayout;
}
