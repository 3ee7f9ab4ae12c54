/*
 * Creates the screen manager and the message box, and fills the manager with the layouts and
 * factories of the game's screens. Registration prepares screens without opening them: layouts are
 * declared, and factories are handed over as lambdas that build a screen when run. The creating
 * functions return the owning holder and also set a global pointer that owns nothing, so the two
 * have to be retired together. Register the screens before anything asks the catalogue for one.
 */
#include "game/app/screen_set.h"

#include "game/guide/beginner_guide.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/activity.h"
#include "game/ui/activity/activity_black_marketer_ui.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/activity/home_popups.h"
#include "game/ui/activity/random_buy.h"
#include "game/ui/boss/boss_screens.h"
#include "game/ui/catalogue_setup.h"
#include "game/ui/common/common_screens.h"
#include "game/ui/competition/competition_ctl.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/unionWars/union_wars_ui.h"
#include "game/ui/equip/equip_selection.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/userinfo/fight_upgrade.h"
#include "game/ui/helpFriend/help_friend.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/loading.h"
#include "game/ui/screen_maker.h"
#include "game/ui/fight/fight_class_reward.h"
#include "game/ui/fight/fight_fail_tip.h"
#include "game/ui/fight/fight_log.h"
#include "game/ui/fight/fight_popup_entry.h"
#include "game/ui/fight/fight_rank_ui.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/luckyBag/luckyBag_ui.h"
#include "game/ui/props/props_ctl.h"
#include "game/ui/transfer/transfer_ctl.h"
#include "game/ui/userinfo/VIP_ui.h"
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/team/teamset/teamset_ui.h"
#include "game/ui/mainpage/link_active_ui.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/store/store_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/train/train_screens.h"
#include "game/ui/ui_manager.h"
#include "game/ui/valhalla/valhalla_ui.h"
#include "game/ui/welfareCenter/welfare_center_ctl.h"
#include "game/ui/message_box.h"

namespace {

// The framework's own screens: the message box, the busy indicator and the loading screen.
void RegisterFrameworkScreens(UIMgr& mgr) {
    // Layout() is called on the class, so no message box, indicator or loading screen has to exist
    // yet.
    mgr.DeclareLayout(MessageBox::Layout());
    mgr.DeclareLayout(Activity::Layout());
    mgr.DeclareLayout(Loading::Layout());
}

// The battle scenes, a new one for every battle.
void RegisterBattleScenes(UIMgr& mgr) {
    // The lambda runs make_shared each time it is called, so one battle's state cannot carry over
    // into the next through a reused entry object.
    RegisterNewScreen<PvEFightScenePort>(mgr.Catalogue(), [] { return std::make_shared<PveFightSceneEntry>(); });
    RegisterNewScreen<PvPFightScenePort>(mgr.Catalogue(), [] { return std::make_shared<PvpFightSceneEntry>(); });
}

// The pop-ups of a battle's result panel.
void RegisterBattleScreens(UIMgr& mgr) {
    // Four layouts are declared but only three pop-ups get a factory: the fight log is opened
    // through the opener set below, not through the catalogue.
    mgr.DeclareLayout(FightLogUI::Layout());
    mgr.DeclareLayout(FightFailTip::Layout());
    mgr.DeclareLayout(FightRankUI::Layout());
    mgr.DeclareLayout(FightClassReward::Layout());
    RegisterNewScreen<FightFailTipsPort>(mgr.Catalogue(), [] { return std::make_shared<FightFailTipEntry>(); });
    RegisterNewScreen<FightRankPort>(mgr.Catalogue(), [] { return std::make_shared<FightRankEntry>(); });
    RegisterNewScreen<FightClassRewardPort>(mgr.Catalogue(), [] { return std::make_shared<FightClassRewardEntry>(); });
    // The result panel's report button opens the real report popup over the layer.
    SetFightLogOpener([](engine::Node& parent, const FightLog& report, int zOrder) {
        // Only the report's items are passed on; the caller's parent node and z-order decide where
        // the popup sits.
        FightLogUI::Show(parent, report.items, zOrder);
    });
}

}  // namespace

// Defined here, where the full class is included, because delete must see the complete type to run
// its destructor. Holders can then be used by code that knows the class by name only.
void ScreenFrameDeleter::operator()(UIMgr* mgr) const { delete mgr; }
void ScreenFrameDeleter::operator()(MessageBox* box) const { delete box; }

// The returned holder owns the manager; gUIMgr is a bare pointer to the same object. It is set
// only after the constructor has finished, so code run by that constructor does not find the new
// manager there. A second call would point the global at the second manager while the first still
// lives in its holder.
ScreenManagerHolder MakeScreenManager() {
    ScreenManagerHolder mgr(new UIMgr());
    gUIMgr = mgr.get();
    return mgr;
}

// Same scheme as MakeScreenManager: the holder owns the box, and gMessageBox must be cleared once
// the box is gone.
MessageBoxHolder MakeMessageBox() {
    MessageBoxHolder box(new MessageBox());
    gMessageBox = box.get();
    return box;
}

// Clears the names only and deletes nothing; the objects live until their holders let go.
// Afterwards the null tests on gUIMgr elsewhere take their missing-manager path instead of
// following a dangling pointer.
void ClearScreenFrameNames() {
    gUIMgr = nullptr;
    gMessageBox = nullptr;
}

// The sequence matters in places: the team set step registers the team controller a second time,
// so it has to come after RegisterTeamScreens. A new screen group needs its call here to be part
// of the set.
void RegisterScreens(UIMgr& mgr) {
    RegisterFrameworkScreens(mgr);
    RegisterCatalogue(mgr);
    RegisterBattleScenes(mgr);
    RegisterBattleScreens(mgr);
    RegisterCommonScreens(mgr);
    RegisterValhallaScreens(mgr);
    RegisterLoginScreens(mgr);
    RegisterIntroScreens(mgr);
    RegisterGuideScreens(mgr);
    RegisterTeamScreens(mgr);
    RegisterTeamSetScreen(mgr);  // the team controller again, now with its team set screen
    RegisterCardInfoScreen(mgr);
    RegisterEquipScreens(mgr);  // the card detail's slots reach the picker, the detail and the dialogs
    // The battle UI has two layouts, its own and the card info's; both are declared before
    // InstallFightUI, which takes no manager.
    mgr.DeclareLayout(FightUI::Layout());
    mgr.DeclareLayout(FightUI::CardInfoLayout());
    InstallFightUI();
    RegisterCopyScreens(mgr);
    RegisterBossScreens(mgr);
    RegisterHelpFriendScreens(mgr);
    RegisterMainSceneScreens(mgr);
    RegisterMainPageScreens(mgr);
    RegisterTaskScreens(mgr);
    RegisterStoreScreens(mgr);
    RegisterLinkActiveScreens(mgr);
    RegisterActivityScreens(mgr);
    RegisterBlackMarketScreen(mgr);
    RegisterRandomBuyScreen(mgr);
    RegisterHomePopupScreens(mgr);
    RegisterWelfareScreens(mgr);
    RegisterCompetitionScreens(mgr);
    RegisterSocialScreens(mgr);
    RegisterLibraryScreens(mgr);
    RegisterUnionWarsScreens(mgr);  // the guild-war frame embeds the social frame as its chat
    RegisterUpgradeScreen(mgr);
    RegisterLuckyBagScreen(mgr);
    RegisterPropsScreens(mgr);
    RegisterVIPScreen(mgr);
    RegisterTransferScreens(mgr);
    RegisterTrainScreens(mgr);
}

// Get is called for its effect and its result is dropped. It needs the random-buy screen
// registered, so call this after RegisterScreens.
void LoadListeningModules(UIMgr& mgr) {
    // loading the offer starts its refresh replies' holder; the offer itself stays closed
    mgr.Catalogue().Get<RandomBuyUIPort>("LoadListeningModules");
}
