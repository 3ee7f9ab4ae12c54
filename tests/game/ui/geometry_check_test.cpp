// The geometry check over every screen a player reaches: each group signs in once against the
// test servers, opens its screens as a player does (the home page's shortcuts, the module bar,
// the tabs of each frame, the pop-ups of the walks) and checks each one on the node tree as the
// window draws it. Every finding must be listed in geometry_allow.txt; a listed one that no
// longer occurs must leave the list (GEOMETRY_ALLOW_REGEN=1 rewrites it). Each group notes the
// layout files it opened and fails when one of its share of the shipped layouts stayed shut;
// one case checks that every shipped layout is some group's share or listed with its reason.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/communication/social_union/social_union_ui.h"
#include "game/ui/communication/social_union/union_shop_ui.h"
#include "game/ui/equip/equip_selection.h"
#include "game/ui/copy/copy_activity.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/team/cardinfo/cardinfo_const_def.h"
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/ui_def.h"
#include "geometry_tour_fixture.h"
#include "support/geometry_check.h"
#include "support/layout_record.h"
#include "support/net_pump.h"

namespace {

using geometry_tour::GeometryTour;
using geometry_tour::GroupLayouts;
using geometry_tour::TourLayouts;
using geometry_tour::TourShare;
using testing_support::GeometryCheck;
using testing_support::ScreenDriver;

// --- which layouts the tour opens ------------------------------------------------------------------

// The layouts each group of this file opens with data that fills them (its own screens; what
// every group passes on the way, the sign-in and the home page, belongs to the first group).
const TourShare kShares = {
        {"home", {"ActivityBlackMarketer.json", "ActivityDailyLife.json", "ActivityHuoYue.json", "ActivityLoginReward.json",
            "ActivityNotice.json", "AutoTask.json", "CopyCommon.json", "CopyMainPart.json", "CopySkyUI.json",
            "LibraryBase.json", "LibraryCardAppreciation.json", "LibraryInfo.json", "LibraryMail.json", "LoadingUI.json",
            "Login.json", "MainPage.json", "OLRewardUI.json", "RankingList.json", "RootFrameUI.json", "SampleLayout.json",
            "ServerList.json", "ServerListCell.json", "Store.json", "StoreCell.json", "StoreRechargeCell.json", "Task.json",
            "TeamSet.json", "UserMoneyTool.json", "welfareCenterBase.json", "welfareConsume.json"}},
        {"bar", {"Arena.json", "ArenaListCell.json", "BreedSelectBox.json", "Competition.json", "NullPanel.json",
            "PropsCell.json", "PropsUI.json", "ValhallaMain.json"}},
        {"competition", {"ArenaFightRecord.json", "FightRecordCell.json", "WorldBossRewardInfo.json"}},
        {"library", {"LibraryAttainment.json", "LibraryFAQUI.json", "LibrarySoundSetting.json"}},
        {"daily", {"ActivityGodBless.json", "ActivityPlate.json", "GameQAndAUI.json", "GameRemUI.json", "VIPPlateUI.json"}},
        {"training", {"CardList.json", "MessageBox.json", "Train.json", "TrainButton.json"}},
        {"copy", {"CopyActivity.json"}},
        {"team", {"AutoForm.json"}},
        {"social", {"SocialContackBase.json", "SocialContackChat.json", "SocialContackFriend.json",
            "SocialContackUnionPUnJoin.json"}},
        {"welfare", {"welfareCDK.json", "welfareFriendInvent.json", "welfareGrowPlan.json", "welfareMonthCard.json",
            "welfareSevenLogin.json", "welfareVIP.json"}},
        {"training-card", {"TrainCardCommon.json", "TrainImprove.json", "TrainInherit.json", "TrainSkillUpgrade.json",
            "TrainUpgrade.json", "TrainWake.json"}},
        {"card", {"CardInfo.json", "EquipInfo.json", "EquipLstvCell.json", "EquipPgevCell.json", "EquipSelection.json",
            "LstvTemplate.json"}},
        {"guild", {"ActivityBlackShopRefresh.json", "BoxSetUnionNotice.json", "BoxUnionApplyList.json",
            "BoxUnionDonate.json", "BoxUnionMemberList.json", "BoxUnionSign.json", "BoxUnionSkill.json", "GongHuiBuy.json",
            "GongHuiShop.json", "SocialContackUnionPJoin.json", "gongxuntitle.json"}},
        {"friends", {"FriendInfo.json"}},
        {"boss", {"HelpFriend.json", "WorldBoss.json", "WorldBossRank.json", "touchPanel.json"}},
        {"explore", {"CopyExplore.json"}},
        {"chapter", {"CopyMainChapter.json", "SaoDang.json"}},
        {"ranked", {"RankFight.json", "RankFightReady.json"}},
        {"battle", {"FightCardInfo.json", "FightUI.json"}},
        {"opening", {"CallSpecial.json", "SelectSex.json", "Story.json", "Zhaohuan.json", "getName.json", "openBegin.json",
            "selectSYW.json"}},
        {"login-account", {"LoginAccount.json", "Login_Korean.json"}},
        {"login-channel", {"Login_mob.json"}},
};

// Layouts no player reaches, each with the reason.
struct NotReached {
    // The file name must match the shipped name letter for letter, since the last test of the file
    // compares it with LayoutRecord's list through std::set lookups. Both members are bare
    // pointers, which is enough because the table below fills them with string literals that live
    // as long as the program.
    const char* layout;
    const char* reason;
};
// The table is a local static, built on the first call and handed out by reference. A layout may
// stand here once, must carry a non-empty reason and must not be in a group's share as well; the
// last test of the file fails on each of these. When a group starts to open a layout listed here,
// its row has to move to that group's share.
const std::vector<NotReached>& LayoutsNotReached() {
    static const std::vector<NotReached> layouts = {
        {"CreateRole.json",
         "no screen opens the create-role screen: a new player names the hero in the opening dialogue, and the screen manager never builds this one"},
        {"VIPUI.json",
         "no screen opens the VIP popup: the home page's recharge button does nothing and the home page binds no VIP button"},
        {"ActivityFirstPay.json",
         "the activity panel's first-recharge tab has no opener: the home page's reward button opens the welfare centre instead"},
        {"ActivityRewardBase.json",
         "the activity panel's reward tab has no opener: the home page's reward button opens the welfare centre instead"},
        {"ActivityCDKEY.json", "a page of the activity panel's reward tab, which has no opener"},
        {"FriendInvite.json", "a page of the activity panel's reward tab, which has no opener"},
        {"RandomBuy.json", "nothing calls the random gift offer's opener"},
        {"luckyBag.json", "nothing opens the lucky bag"},
        {"Transfer.json", "nothing opens the transfer room"},
        {"UserInfoPanel.json", "only the transfer room, which nothing opens, embeds the player's info strip"},
        {"LibraryPInfoAdviser.json", "the data room's adviser chooser is opened only by a button that stays hidden and untouchable"},
        {"welfareRandomGift.json", "the welfare centre never lists its limited-gift tab"},
        {"welfareDailyTarget.json", "the welfare centre never lists its seven-day power target tab"},
        {"welfareCardCollect.json", "the welfare centre never lists its card collection tab"},
        {"LackGold.json", "the equipment tips open only the strengthening alert; no name selects the lack-of-gold tip"},
        {"AdvancedSuccess.json", "the equipment tips open only the strengthening alert; no name selects the advancement tip"},
        {"TrainEquipList.json",
         "the training hall's equipment side has no entry: the chooser's equipment button stays hidden and untouchable, and nothing else leads there"},
        {"TrainEquipUpgrade.json",
         "the training hall's equipment side has no entry: the chooser's equipment button stays hidden and untouchable, and nothing else leads there"},
        {"TrainEquipImprove.json",
         "the training hall's equipment side has no entry: the chooser's equipment button stays hidden and untouchable, and nothing else leads there"},
        {"unionWars.json",
         "the guild wars have no entry: the home page keeps its guild-war button hidden and untouchable, and the guild page's war button only goes home"},
        {"unionWarsApply.json",
         "the guild wars have no entry: the home page keeps its guild-war button hidden and untouchable, and the guild page's war button only goes home"},
        {"unionWarsCurrent.json",
         "the guild wars have no entry: the home page keeps its guild-war button hidden and untouchable, and the guild page's war button only goes home"},
        {"unionWarsFAQ.json",
         "the guild wars have no entry: the home page keeps its guild-war button hidden and untouchable, and the guild page's war button only goes home"},
        {"unionWarsMain.json",
         "the guild wars have no entry: the home page keeps its guild-war button hidden and untouchable, and the guild page's war button only goes home"},
        {"unionWarsRecord.json",
         "the guild wars have no entry: the home page keeps its guild-war button hidden and untouchable, and the guild page's war button only goes home"},
    };
    return layouts;
}


// This is the one group that passes true to SignIn; the others pass false, because the sign-in
// screens and the home page count for this group's share. ASSERT_NO_FATAL_FAILURE is needed
// because a fatal failure inside a helper returns from the helper alone, and the walk would
// otherwise go on without a signed-in player.
TEST_F(GeometryTour, HomePageAndEveryShortcut) {
    GeometryCheck check("home");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, true));
    // BackHome comes first in each round, because the shortcuts are buttons of the home page and
    // the previous round has left another screen or panel open.
    for (const char* shortcut : {"btnMail", "btnHeiShi", "btnNotice", "btnDailyActivity", "btnFormation", "btnLoginReward",
                                 "btnUserInfo", "btnActiveReward", "btnTest", "btnShop", "btnOlReward", "btnRankingList",
                                 "panelZhankai", "btnExpedition", "btnCardJian"}) {
        // The trace adds the button's name to a failure reported in this round; without it a
        // failure inside a shared helper would not tell which shortcut was being walked.
        SCOPED_TRACE(shortcut);
        BackHome();
        TapAndSettle(Home(shortcut));
        // The label names the screen by the tapped button, for example "home btnMail", so findings
        // from the fifteen shortcuts can be told apart. Renaming a label changes how the findings
        // of that screen are identified.
        check.Check(std::string("home ") + shortcut);
    }
    // Verify comes after the last Check, so it judges the findings of the whole walk together. The
    // share is compared last for the same reason: the layouts count as opened only once all the
    // shortcuts have been tapped.
    check.Verify();
    ExpectLayoutsOpened("home");
}

// The five buttons lead to the modules that later groups walk in depth: 2 the dungeons, 3 the
// training, 4 the item bag, 5 the competition and 6 the summoning. This group checks just the
// first view of each module.
TEST_F(GeometryTour, EveryModuleOfTheBar) {
    GeometryCheck check("bar");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    for (const char* button : {"btnModule_2", "btnModule_3", "btnModule_4", "btnModule_5", "btnModule_6"}) {
        SCOPED_TRACE(button);
        BackHome();
        TapAndSettle(Bar(button));
        check.Check(std::string("bar ") + button);
    }
    check.Verify();
    ExpectLayoutsOpened("bar");
}

// kShares has no row called "props": PropsUI.json and PropsCell.json stand in the bar group's row,
// since tapping btnModule_4 already opens them. This group adds the tabs and the tips to the
// check. The store, valhalla, ranking and activity groups likewise have no row of their own.
TEST_F(GeometryTour, ItemBagTabsAndTips) {
    GeometryCheck check("props");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_4"));
    check.Absorb();
    for (const char* tab : {"btnTabConsumable", "btnTabMaterial", "btnTabPieces"}) {
        SCOPED_TRACE(tab);
        // A tab whose visit fails skips the rest of its round, so the closing assertion below does
        // not fail for a tip that was not opened. The comparison with the material tab goes
        // through string_view because == on two char pointers would compare addresses and not
        // text.
        if (!Visit(check, "item bag", tab)) continue;
        // a material's row answers no tap; the others open their tip or the exchange panel
        if (std::string_view(tab) == "btnTabMaterial") continue;
        // The result of this visit is not tested here; the closing below is what must succeed. An
        // open tip would lie over the tabs, and the next round's tap would not reach its button.
        Visit(check, std::string("item bag ") + tab + " first row", "PropsCell");
        // the player puts it away before the next tab
        ASSERT_TRUE(CloseShown({"btnCancel", "FalseButton"}));
    }
    check.Verify();
    ExpectLayoutsOpened("props");
}

TEST_F(GeometryTour, CompetitionTabsAndPopups) {
    GeometryCheck check("competition");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    // The level is set after SignIn has finished and before the competition is opened, so the
    // module is entered with the raised level and btnRankTab can be visited at the end of the
    // walk.
    gDataMgr->GetUserinfo().level = 40;  // the ranked fights open at 40
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    // The names are walked in the order given: first into the fight records, then through the two
    // record lists, then btnBack returns to the arena. btnReward belongs to the arena, so its
    // visit has to follow the way back.
    VisitAll(check, "arena", {"btnFightRecord", "btnDefenceRecord", "btnAttackRecord", "btnBack"});
    VisitAll(check, "arena", {"btnReward"});
    // VisitAll's outcome is not looked at, so this line is the proof that the reward table really
    // opened. Without it the closing below would be the first to fail, with a less direct message.
    ASSERT_TRUE(layouts.WasOpened("WorldBossRewardInfo.json"));
    ASSERT_TRUE(CloseShown({"btnOk"})) << "the reward table is put away";
    CloseBox();
    // The tab the module opens on comes last, because its first view was already on show at the
    // start and a tap on it then would change nothing. After the other two tabs the tap truly
    // switches back. The store, data room, daily events and dungeon walks order their tabs the
    // same way.
    VisitAll(check, "competition", {"btnRankTab", "btnTowerTab", "btnArenaTab"});
    check.Verify();
    ExpectLayoutsOpened("competition");
}

TEST_F(GeometryTour, StoreTabs) {
    GeometryCheck check("store");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnShop"));
    check.Absorb();
    VisitAll(check, "store", {"btnTabRecharge", "btnTabStore", "btnItem1"});
    check.Verify();
    ExpectLayoutsOpened("store");
}

TEST_F(GeometryTour, DataRoomTabs) {
    GeometryCheck check("library");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnUserInfo"));
    check.Absorb();
    // The order follows the nesting of the room: the buttons between btnCardInfo and btnFAQ are
    // tapped while the card page is open, and those between btnFAQ and btnSet while the question
    // page is open. Moving an inner button away from its page would make the walk look for a
    // control that is not on show.
    VisitAll(check, "data room", {"btnAchieve", "btnCardInfo", "btnSilverCard", "btnGoldCard", "btnSpecialCard", "btnCopperCard",
                                  "btnFAQ", "btnImprove", "btnCard", "btnFight", "btnOther", "btnCopy", "btnSet", "btnInfo"});
    check.Verify();
    ExpectLayoutsOpened("library");
}

TEST_F(GeometryTour, DailyEventsPages) {
    GeometryCheck check("daily");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnDailyActivity"));
    check.Absorb();
    VisitAll(check, "daily events", {"btnLuckPlate", "btnVIPPlate", "btnGodBless", "btnRemCard", "btnQAndA", "btnDailyActive"});
    check.Verify();
    ExpectLayoutsOpened("daily");
}

TEST_F(GeometryTour, TrainingChooserAndItsPages) {
    GeometryCheck check("training");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_3"));
    check.Absorb();
    Visit(check, "training", "btnHero");
    Visit(check, "training hall", "btn_2");
    // btn_3 is visited apart from the other tabs because its tap raises a box. The text has to be
    // read while the box is up, and the box has to be gone before btn_4 can take a tap.
    Visit(check, "training hall", "btn_3");
    // the awakening opens later than this player's level: its lock's box is read and put away
    EXPECT_EQ(BoxText(), "等级不足，英灵觉醒40级开放！");
    CloseBox();
    VisitAll(check, "training hall", {"btn_4", "btn_1"});
    // Entering by btnHero has left the chooser, and btnSkill is a button of the chooser. The walk
    // therefore goes home and opens the module again to take the second branch.
    BackHome();
    TapAndSettle(Bar("btnModule_3"));
    Visit(check, "training", "btnSkill");
    check.Verify();
    ExpectLayoutsOpened("training");
}

TEST_F(GeometryTour, DungeonHub) {
    GeometryCheck check("copy");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_2"));
    check.Absorb();
    VisitAll(check, "dungeons", {"CopyActivityButton", "CopyStoryButton", "CopyMainButton"});
    check.Verify();
    ExpectLayoutsOpened("copy");
}

TEST_F(GeometryTour, SummonTabs) {
    GeometryCheck check("valhalla");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_6"));
    check.Absorb();
    VisitAll(check, "summon", {"btnShaLu", "btnRongYao", "btnXingZhuan", "btnXiangMo"});
    check.Verify();
    ExpectLayoutsOpened("valhalla");
}

TEST_F(GeometryTour, TeamSetTabsAndAutoForm) {
    GeometryCheck check("team");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnFormation"));
    check.Absorb();
    VisitAll(check, "team set", {"btnAttack", "btnDefence", "btnExplore", "btnAutoForm"});
    check.Verify();
    ExpectLayoutsOpened("team");
}

TEST_F(GeometryTour, RankingLists) {
    GeometryCheck check("ranking");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnRankingList"));
    check.Absorb();
    // Button_class is visited before each pick, since the choices btnCList_2 and btnCList_1 are
    // offered after it is tapped. Choosing 2 and then 1 ends on the list the walk returns to, so
    // both picks make a change.
    VisitAll(check, "ranking", {"Button_class", "btnCList_2", "Button_class", "btnCList_1"});
    check.Verify();
    ExpectLayoutsOpened("ranking");
}

TEST_F(GeometryTour, SocialTabs) {
    GeometryCheck check("social");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    // The tabs are opened through the link function with the tab's constant and not by tapping.
    // The constant's number also goes into the label through std::to_string, so changing a
    // constant's value renames the screen its findings are filed under.
    for (int tab : {social::BTN_CHAT, social::BTN_FRIEND, social::BTN_UNION}) {
        gUIMgr->HypeLinkToSocialContact(engine::Value(tab), engine::Value());
        Settle();
        check.Check("social tab " + std::to_string(tab));
        if (tab == social::BTN_CHAT) {
            // btnUnionChat has to be the last name of this call: for a player without a guild it
            // raises a box, which must be read and closed before btnWorldChat is tapped in a call
            // of its own.
            VisitAll(check, "chat", {"btnPrivateChat", "btnUnionChat"});
            // a player of no guild is told so, and puts the box away
            EXPECT_EQ(BoxText(), "您当前没有加入公会！");
            CloseBox();
            VisitAll(check, "chat", {"btnWorldChat"});
        }
        if (tab == social::BTN_FRIEND) VisitAll(check, "friends", {"btnAddFriend", "btnFriendApply", "btnFriendList"});
    }
    check.Verify();
    ExpectLayoutsOpened("social");
}

TEST_F(GeometryTour, WelfarePages) {
    GeometryCheck check("welfare");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnActiveReward"));
    check.Absorb();
    VisitRows(check, "welfare", "btnListView");
    check.Verify();
    ExpectLayoutsOpened("welfare");
}

TEST_F(GeometryTour, MailAndRewardFrame) {
    GeometryCheck check("activity");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnMail"));
    check.Absorb();
    check.Check("mail");
    // the first mail that carries rewards, opened from its row
    auto* mails = dynamic_cast<engine::ListView*>(Shown("lstvMailList"));
    ASSERT_NE(mails, nullptr);
    ASSERT_GT(mails->GetItemCount(), 0);
    bool withRewards = false;
    // The loop stops at the first mail whose detail shows a filled reward list, or when the rows
    // run out. The first round uses the list that is already open. If the third mail is the first
    // one with rewards, rounds 0 and 1 leave withRewards false and round 2 sets it.
    for (int i = 0; i < mails->GetItemCount() && !withRewards; ++i) {
        if (i > 0) {
            // Opening a mail leaves the list, so a later round reopens the mail screen from the
            // home page. The list is looked up again because the old pointer belongs to the view
            // that was left and may no longer be valid.
            BackHome();
            TapAndSettle(Home("btnMail"));
            mails = dynamic_cast<engine::ListView*>(Shown("lstvMailList"));
            ASSERT_NE(mails, nullptr);
        }
        TapAndSettle(*mails->GetItem(i));
        auto* rewards = dynamic_cast<engine::ListView*>(Shown("lstvReward"));
        // A missing reward list and an empty one both count as a mail without rewards, so the null
        // test has to come before the item count is read.
        withRewards = rewards != nullptr && rewards->GetItemCount() > 0;
    }
    ASSERT_TRUE(withRewards) << "a mail with attachments";
    check.Check("mail detail");
    check.Verify();
    ExpectLayoutsOpened("activity");
}

TEST_F(GeometryTour, TrainingPagesOfACard) {
    GeometryCheck check("training-card");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    // The ids are kept in a local vector, so cards.front() stays the same card while the five
    // pages are opened. The emptiness test must follow at once, because front() on an empty vector
    // is undefined.
    const std::vector<std::int64_t> cards = gDataMgr->GetCardListData().GetCardListArray();
    ASSERT_FALSE(cards.empty()) << "the fixture player has cards";
    const std::pair<int, const char*> pages[] = {
        {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "card upgrade"},   {UIDef::UI_ID_TRAIN_CARD_IMPROVE, "card improve"},
        {UIDef::UI_ID_TRAIN_CARD_WAKE, "card awakening"},    {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "skill upgrade"},
        {UIDef::UI_ID_TRAIN_SKILL_INHERIT, "skill inherit"},
    };
    for (const auto& [id, name] : pages) {
        SCOPED_TRACE(name);
        BackHome();
        check.Absorb();
        // The page is opened directly by its id for the player's first card, so the walk does not
        // depend on picking a card in the chooser. Going home before each page makes each of them
        // start from the same screen.
        gUIMgr->OpenTrain(id, engine::Value(cards.front()));
        Settle();
        check.Check(name);
    }
    check.Verify();
    ExpectLayoutsOpened("training-card");
}

TEST_F(GeometryTour, CardDetailAndTheEquipmentPicker) {
    GeometryCheck check("card");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnFormation"));
    check.Absorb();
    // the team set's first card with an information button on show
    ASSERT_TRUE(Visit(check, "team set", "btnCardInfo"));
    // The catalogue is asked by the port type, and the cast leads to the concrete class whose root
    // is needed below. The cast gives null for a null pointer as well as for another class, so one
    // assertion covers both.
    auto* detail = dynamic_cast<CardInfoUI*>(gUIMgr->Catalogue().Find<CardInfoUIPort>());
    ASSERT_NE(detail, nullptr);
    // an empty slot opens the picker over the free pieces
    engine::Widget* emptySlot = nullptr;
    // The slots are numbered from 1, and the search ends at the first empty one: if btn_1 is
    // empty, btn_2 is not looked at. With both slots filled emptySlot stays null and the assertion
    // after the loop stops the test.
    for (int slot = 1; slot <= 2 && emptySlot == nullptr; ++slot) {
        auto* slotButton = engine::FindWidget<engine::Widget>(*detail->GetRoot(), "panelEquip/btn_" + std::to_string(slot), "CardInfo.json");
        auto* picture = engine::FindWidget<engine::ImageView>(*slotButton, "imgv", "CardInfo.json");
        const std::string& shown = picture->GetImage().name;
        const std::string_view empty = cardinfo_const_def::EMPTY_EQUIP_IMAGE;
        // A slot is empty when its picture's name ends with EMPTY_EQUIP_IMAGE, so a folder in
        // front of the name does not matter. With a name of 30 characters and an ending of 12, the
        // comparison starts at 18. The length test must come first: for a shorter name the
        // unsigned subtraction would wrap round and compare would throw out_of_range.
        if (shown.size() >= empty.size() && shown.compare(shown.size() - empty.size(), empty.size(), empty) == 0) emptySlot = slotButton;
    }
    ASSERT_NE(emptySlot, nullptr) << "the card has an empty slot";
    TapAndSettle(*emptySlot);
    auto* picker = dynamic_cast<EquipSelectionCtl*>(gUIMgr->Catalogue().Find<EquipSelectionCtlPort>());
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->GetData().equipList->empty()) << "the picker lists the free pieces";
    check.Check("equipment picker");
    // The same button switches the picker both ways: the first visit goes from rows to icons, the
    // second back to rows. Both cell layouts, EquipLstvCell.json and EquipPgevCell.json, are in
    // this group's share, so neither visit can be dropped. btnEquipInfo is then tapped in the row
    // view.
    ASSERT_TRUE(Visit(check, "equipment picker", "btnListToPage"));
    ASSERT_TRUE(Visit(check, "equipment picker icons", "btnListToPage"));
    ASSERT_TRUE(Visit(check, "equipment picker", "btnEquipInfo"));
    check.Verify();
    ExpectLayoutsOpened("card");
}

TEST_F(GeometryTour, GuildPageAndItsPopups) {
    GeometryCheck check("guild");
    // The group signs in as the veteran because the default player belongs to no guild; the social
    // group relies on that when it expects the box that says so.
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gUIMgr->HypeLinkToSocialContact(engine::Value(social::BTN_UNION), engine::Value());
    Settle();
    ASSERT_TRUE(gSocialUnionUI().IsInUnion()) << "the veteran presides over a guild";
    check.Check("my guild");
    JoinUnionUI& page = gJoinUnionUI();
    // Each button is paired with the popup object it should open, so the loop can ask the right
    // one whether it is open and close it. The pointers lead into the page behind the reference
    // above, which must outlive the loop. They also serve as identities: the member and
    // application branches compare addresses.
    const std::pair<const char*, union_ui::Popup*> popups[] = {
        {"btnSign", &page.SignPopup()},     {"btnDonate", &page.DonatePopup()}, {"btnSkill", &page.SkillPopup()},
        {"btnMember", &page.MemberPopup()}, {"btnApply", &page.ApplyPopup()},   {"btnResetNotice", &page.NoticePopup()},
    };
    for (const auto& [button, popup] : popups) {
        SCOPED_TRACE(button);
        if (!Visit(check, "guild", button)) continue;
        // This is an EXPECT and not an ASSERT, so one popup that stays shut is reported and the
        // remaining buttons are still walked.
        EXPECT_TRUE(popup->IsOpen());
        if (popup == &page.MemberPopup()) {
            auto* list = dynamic_cast<engine::ListView*>(Shown("ListView"));
            ASSERT_NE(list, nullptr);
            EXPECT_GT(list->GetItemCount(), 1) << "the guild's members";
            // the first member's menu on show (the president's own row has none): a later row
            // may lie past the list's view
            engine::Widget* menu = nullptr;
            // Rows are taken in list order, and a row counts only if it exists, has the button and
            // shows it through all its parents. With the president in row 0, the menu of row 1 is
            // used if that one is on show.
            for (int i = 0; i < list->GetItemCount() && menu == nullptr; ++i) {
                engine::Widget* m = list->GetItem(i) != nullptr ? list->GetItem(i)->FindDescendant("btnCaoZuo") : nullptr;
                if (m != nullptr && engine::ShownInTree(*m)) menu = m;
            }
            ASSERT_NE(menu, nullptr);
            if (TapAndSettle(*menu)) check.Check("guild members btnCaoZuo");
            // The popup's own buttons are tried first. If neither can be tapped, a tap near the
            // left edge of the screen, away from the menu, puts it away. The menu must be gone
            // before the popup below is closed and the next guild button is tapped.
            if (!CloseShown({"btnClose", "btnCancel"})) {
                // the menu closes with a tap beside it
                driver.TapAt({5, 600});
                Settle(300);
            }
        }
        if (popup == &page.ApplyPopup()) {
            auto* list = dynamic_cast<engine::ListView*>(Shown("ListView"));
            ASSERT_NE(list, nullptr);
            EXPECT_GT(list->GetItemCount(), 0) << "the guild's applications";
        }
        // The popup is closed through its object, which works the same for all six and needs no
        // knowledge of their buttons. The short settle lets it disappear, since it would otherwise
        // cover the next button of the guild page.
        popup->Close();
        Settle(300);
    }
    ASSERT_TRUE(Visit(check, "guild", "btnShop"));
    ASSERT_TRUE(gUnionShopUI().IsOpen());
    ASSERT_TRUE(Visit(check, "guild shop", "Panel_right"));
    CloseShown({"btnCancel"});
    ASSERT_TRUE(Visit(check, "guild shop", "Button_Refresh"));
    CloseBox();
    CloseShown({"btnPCancel"});
    // The shop lies over the guild page and is taken down by its own call once its pop-ups are
    // closed, so the walk does not end with the shop still standing.
    gUnionShopUI().Destroy();
    check.Verify();
    ExpectLayoutsOpened("guild");
}

TEST_F(GeometryTour, FriendMenuDetailAndRecommendations) {
    GeometryCheck check("friends");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    gUIMgr->HypeLinkToSocialContact(engine::Value(social::BTN_FRIEND), engine::Value());
    Settle();
    check.Absorb();
    auto* friends = dynamic_cast<engine::ListView*>(
        engine::FindWidget<engine::Widget>(*gSocialFriendUI().PageRoot(1), "lstvFriendList", SocialFriendUI::kLayoutFile));
    ASSERT_NE(friends, nullptr);
    ASSERT_GT(friends->GetItemCount(), 0) << "the player's friends";
    TapAndSettle(*engine::FindWidget<engine::Widget>(*friends->GetItem(0), "btnDoMore", SocialFriendUI::kLayoutFile));
    check.Check("friend menu");
    ASSERT_NE(gSocialFriendUI().GetPopup(), nullptr) << "the row's menu";
    engine::Button* details = nullptr;
    // The menu's buttons are found by their title, two levels below the popup: its children are
    // windows, and their children include the buttons. The title compared means "details". The
    // loops do not stop at a match, so the last button with that title would win; with no match
    // details stays null and the next assertion ends the test.
    for (const auto& window : gSocialFriendUI().GetPopup()->GetChildren())
        for (const auto& child : window->GetChildren())
            if (auto* b = dynamic_cast<engine::Button*>(child.Get()); b != nullptr && b->GetTitleText() == "详情") details = b;
    ASSERT_NE(details, nullptr);
    TapAndSettle(*details);
    check.Check("friend details");
    ASSERT_TRUE(layouts.WasOpened("FriendInfo.json"));
    ASSERT_TRUE(CloseShown({"btnOk"})) << "the details close by their confirm";
    // Showing the details has moved the walk away from the plain friend list, so the page is
    // opened afresh from home before btnBlessState is looked for.
    BackHome();
    gUIMgr->HypeLinkToSocialContact(engine::Value(social::BTN_FRIEND), engine::Value());
    Settle();
    ASSERT_TRUE(Visit(check, "friends", "btnBlessState"));
    CloseShown({"btnReturn"});
    ASSERT_TRUE(Visit(check, "friends", "btnAddFriend"));

    check.Verify();
    ExpectLayoutsOpened("friends");
}

TEST_F(GeometryTour, FriendHelpExplorationAndTheDailyBoss) {
    GeometryCheck check("boss");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    // The pair 1 and 7 leads to the friend help page; further down the pair 1 and 8 leads to the
    // daily boss.
    gUIMgr->RequestHypeLinkForModule(engine::Value(1), engine::Value(7), engine::Value());
    Settle();
    check.Check("friend help");
    // the shortest request runs out while the page is open: its row goes behind a short shield
    StepSeconds(1800);
    // 1800 seconds, half an hour of game time, have just been stepped. The opened touchPanel.json
    // proves that a request ran out in that time; without this line the next check could file an
    // unchanged page under "a request gone".
    ASSERT_TRUE(layouts.WasOpened("touchPanel.json"));
    check.Check("friend help, a request gone");
    ASSERT_TRUE(CloseShown({"ReturnButton"})) << "the help page goes back as the player leaves it";
    BackHome();
    gUIMgr->GoActivityFromMainUI(1);
    Settle();
    check.Check("activity dungeons");
    ASSERT_TRUE(Visit(check, "activity dungeons", "EnterButton"));
    BackHome();
    gUIMgr->RequestHypeLinkForModule(engine::Value(1), engine::Value(8), engine::Value());
    Settle();
    check.Check("daily boss");
    ASSERT_TRUE(Visit(check, "daily boss", "rewardsButton"));
    CloseShown({"btnOk"});
    ASSERT_TRUE(Visit(check, "daily boss", "btnRank"));
    ASSERT_TRUE(layouts.WasOpened("WorldBossRank.json"));
    ASSERT_TRUE(CloseShown({"btnOk"})) << "the ranking closes by its confirm";
    ASSERT_TRUE(Visit(check, "daily boss", "btn_help"));
    CloseBox();
    // The fight button is the last stop, since it leads away from the boss page, and the reward
    // table, the ranking and the help are opened from there.
    ASSERT_TRUE(Visit(check, "daily boss", "Fight_Button"));
    check.Verify();
    ExpectLayoutsOpened("boss");
}

TEST_F(GeometryTour, ExplorationOfAnActivityDungeon) {
    GeometryCheck check("explore");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    gUIMgr->GoActivityFromMainUI(1);
    Settle();
    check.Absorb();
    // The static_cast checks nothing at run time: the root of this screen must really be a Widget.
    // A null root passes through the cast unchanged and is caught by the next line.
    auto* root = static_cast<engine::Widget*>(gCopyActivityUI().Root());
    ASSERT_NE(root, nullptr);
    auto* dungeons = engine::FindWidget<engine::ListView>(*root, "MainPanel/ListView", "CopyActivity.json");
    auto* enter = engine::FindWidget<engine::Widget>(*root, "MainPanel/EnterButton", "CopyActivity.json");
    ASSERT_GT(dungeons->GetItemCount(), 0) << "the activity dungeons";
    // the first dungeon of the list open today
    for (int i = 0; i < dungeons->GetItemCount() && !enter->IsTouchEnabled(); ++i) TapAndSettle(*dungeons->GetItem(i), 300);
    // The loop ends either because a dungeon enabled the button or because the rows ran out, and
    // this line tells the two apart. If the button takes taps from the start, no row is tapped at
    // all and the dungeon already chosen is entered.
    ASSERT_TRUE(enter->IsTouchEnabled()) << "a dungeon open today";
    TapAndSettle(*enter);
    ASSERT_TRUE(gCopyExploreUI().IsOpen());
    check.Check("exploration");
    check.Verify();
    ExpectLayoutsOpened("explore");
}

TEST_F(GeometryTour, ChapterMapStageSweepAndABattle) {
    GeometryCheck check("chapter");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    // The link names part 1, chapter 1 and section 2, so the chapter map opens with that stage's
    // panel in front and SaoDangButton can be visited without a tap on the map. The battle group
    // uses the same link to reach SureFightButton.
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Settle();
    check.Check("chapter map with a stage");
    ASSERT_TRUE(Visit(check, "stage", "SaoDangButton"));
    ASSERT_TRUE(Visit(check, "sweep", "TenButton", 4000));
    CloseShown({"Button"});
    check.Verify();
    ExpectLayoutsOpened("chapter");
}

TEST_F(GeometryTour, RankedHistoryAndRewards) {
    GeometryCheck check("ranked");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    gDataMgr->GetUserinfo().level = 40;  // the ranked fights open at 40
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "competition", "btnRankTab"));
    VisitAll(check, "ranked", {"btnVisitRecord", "btnBack"});
    ASSERT_TRUE(Visit(check, "ranked", "btnVisitReward"));
    CloseShown({"btnClose", "btnReturn", "btnOk", "btnBack"});
    CloseBox();
    // The ready button comes last because it leaves the ranked page, while the records and the
    // rewards are opened from that page. Both must be closed by then, or they would take the tap.
    ASSERT_TRUE(Visit(check, "ranked", "btnReadyFight"));
    check.Verify();
    ExpectLayoutsOpened("ranked");
}

TEST_F(GeometryTour, AStageBattleAndItsResult) {
    GeometryCheck check("battle");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Settle();
    check.Absorb();
    ASSERT_TRUE(Visit(check, "stage", "SureFightButton"));
    // The wait can fail because the game refused the battle, and then a box usually says why. The
    // box text and the node dump go into the message, since afterwards the screen can no longer be
    // looked at.
    ASSERT_TRUE(AwaitBattle()) << "the battle begins; box: " << BoxText() << "\n" << driver.Dump();
    Settle(3000);
    // The check has to stand between the pause after the start and PlayBattleToItsEnd: it wants
    // the battle screen in full play, and after the battle has been played out only the result is
    // left to look at.
    check.Check("stage battle");
    // the battle plays on by itself to its result
    PlayBattleToItsEnd();
    EXPECT_TRUE(layouts.WasOpened("FightUI.json"));
    Settle(1500);
    check.Check("stage result");
    check.Verify();
    ExpectLayoutsOpened("battle");
}

TEST_F(GeometryTour, OpeningStoryGenderAndName) {
    GeometryCheck check("opening");
    // The walk logs in and picks a server step by step and does not use SignIn, because this new
    // player lands in the opening story and not on the home page.
    LogIn("newbie", "newbie1");
    ChooseServer(3);
    // The dialogue is looked up anew on each call and not kept in a variable, because it does not
    // exist yet while the opening animation runs. The lambda returns null until then, and the walk
    // waits for that to change before it reads a step.
    auto opening = [] { return dynamic_cast<OpeningDialogue*>(gUIMgr->Catalogue().Find<OpeningDialoguePort>()); };
    // Game time moves in steps of 0.05 seconds with the network pumped after each, so replies can
    // arrive while the animation plays. The default 20 seconds make about 400 steps, the 5 seconds
    // used below about 100. The condition is asked once more at the end, so a change in the very
    // last step still counts.
    auto until = [this](const std::function<bool()>& done, float seconds = 20) {
        for (float t = 0; t < seconds && !done(); t += 0.05f) {
            Step(0.05f);
            testsupport::PumpFor(1);
        }
        return done();
    };
    auto tappable = [](const char* name) {
        engine::Widget* w = Shown(name);
        return w != nullptr && w->IsTouchEnabled();
    };
    // waits until the control takes taps, lets the entrance end, checks the screen and taps on
    auto checkThenTap = [&](const std::string& screen, const char* name) {
        // The lambda returns a bool, and gtest's ASSERT macros work in functions returning void,
        // so a timeout is recorded with ADD_FAILURE and reported as false; the caller decides
        // whether to stop. The control is looked up again for the tap, because the screen has
        // moved on during the settle and the check.
        if (!until([&] { return tappable(name); })) {
            ADD_FAILURE() << "no '" << name << "' for " << screen << ":\n" << driver.Dump();
            return false;
        }
        Settle(600);
        check.Check(screen);
        TapAndSettle(*Shown(name), 300);
        return true;
    };
    ASSERT_TRUE(checkThenTap("opening animation", "lblSkip"));
    ASSERT_TRUE(until([&] { return opening() != nullptr; }));
    ASSERT_TRUE(checkThenTap("gender choice", "EnterButton"));
    ASSERT_TRUE(checkThenTap("story", "btnSkip"));
    ASSERT_TRUE(checkThenTap("relic choice", "ButtonTwo"));
    // The remaining story is skipped in at most three taps until the dialogue stands at step 7,
    // the naming. Each round waits for either the skip button or that step, because the story may
    // reach the naming without another tap; in that case the loop ends before it taps.
    for (int i = 0; i < 3 && opening()->StepIndex() < 7; ++i) {
        until([&] { return tappable("btnSkip") || opening()->StepIndex() >= 7; });
        if (opening()->StepIndex() >= 7) break;
        checkThenTap("story " + std::to_string(opening()->StepIndex()), "btnSkip");
        // This wait lets the tapped button go away first. Otherwise the next round could find the
        // same button still taking taps and check the same stretch of story twice. Its result is
        // ignored, since the next round waits again anyway.
        until([&] { return !tappable("btnSkip") || opening()->StepIndex() >= 7; }, 5);
    }
    // Reaching step 7 is not enough: the name box may be built later and its random name filled in
    // later still. The order of the conditions matters, as the box is tested for null before its
    // text is read.
    ASSERT_TRUE(until([&] { return opening()->StepIndex() == 7 && opening()->NameBox() != nullptr && !opening()->NameBox()->GetText().empty(); }))
        << "the name step with a random name";
    Settle(600);
    check.Check("naming");
    check.Verify();
    ExpectLayoutsOpened("opening");
}

// The login screens of the channel builds: the account form with its registration pop-up, and
// the channel login.
class GeometryTourAccountChannel : public GeometryTour {
protected:
    // The channel is fixed through the client's options, because it decides which login screen the
    // client starts with. The test therefore calls no SignIn: it settles and checks the screen the
    // client shows by itself.
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions o;
        o.config = {{"channelId", 1005}};
        return o;
    }
};

TEST_F(GeometryTourAccountChannel, AccountFormAndRegistration) {
    GeometryCheck check("login-account");
    Settle(600);
    check.Check("account login");
    ASSERT_TRUE(Visit(check, "account login", "quickloginbtn"));
    check.Verify();
    ExpectLayoutsOpened("login-account");
}

// A second fixture class is needed because gtest ties a test to one fixture, and the channel is
// part of the fixture's options. Apart from the number 1002, which leads to the other login
// screen, it works like the class above.
class GeometryTourChannelLogin : public GeometryTour {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions o;
        o.config = {{"channelId", 1002}};
        return o;
    }
};

TEST_F(GeometryTourChannelLogin, ChannelLoginScreen) {
    GeometryCheck check("login-channel");
    Settle(600);
    check.Check("channel login");
    check.Verify();
    ExpectLayoutsOpened("login-channel");
}

// Every shipped layout is opened by a group of the tour or named as one no player reaches.
TEST(GeometryTourLayouts, EveryShippedLayoutIsOpenedOrNotReached) {
    // This case compares tables and starts no client, hence TEST without the fixture. It proves
    // that the shares and the list cover the shipped layouts; whether a group truly opens its
    // share is tested by that group's ExpectLayoutsOpened.
    const std::vector<std::string> shipped = testing_support::LayoutRecord::ShippedLayouts();
    std::set<std::string> opened, notReached;
    // The shares are merged into a set, so a layout named by two groups counts once.
    for (const GroupLayouts& g : TourLayouts()) opened.insert(g.layouts.begin(), g.layouts.end());
    for (const NotReached& n : LayoutsNotReached()) {
        // insert returns false in second when the name is already in the set, which is how a
        // double entry is noticed.
        EXPECT_TRUE(notReached.insert(n.layout).second) << n.layout << " is listed twice";
        EXPECT_FALSE(std::string(n.reason).empty()) << n.layout;
        EXPECT_EQ(opened.count(n.layout), 0u) << n.layout << " is opened by the tour and listed as not reached";
    }
    const std::set<std::string> files(shipped.begin(), shipped.end());
    // These two loops look the other way: a name in the tables that is not shipped is a typing
    // error or belongs to a layout that was removed, and its row has to be corrected or taken out.
    for (const std::string& name : opened) EXPECT_EQ(files.count(name), 1u) << name << " is not shipped";
    for (const std::string& name : notReached) EXPECT_EQ(files.count(name), 1u) << name << " is not shipped";
    std::size_t covered = 0;
    for (const std::string& name : shipped) {
        // Both flags are needed for the test, but covered counts the opened ones alone, because
        // the listed ones enter the final sum through notReached.size().
        const bool isOpened = opened.count(name) != 0, isListed = notReached.count(name) != 0;
        EXPECT_TRUE(isOpened || isListed) << name << " is neither opened by the tour nor listed as not reached";
        if (isOpened) ++covered;
    }
    std::printf("layouts opened: %zu of %zu; not reached: %zu\n", covered, shipped.size(), notReached.size());
    // The sum holds when each shipped layout is in exactly one of the two sets and the list names
    // nothing else. With 25 listed layouts and 120 shipped, for instance, 95 must be opened. An
    // overlap makes the sum too large, a forgotten layout makes it too small.
    EXPECT_EQ(covered + notReached.size(), shipped.size());
}

}  // namespace
