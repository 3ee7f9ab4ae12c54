// The geometry tour's groups of the pop-ups over the home page's screens and the training hall:
// the daily events' claims, plate, quiz and memory game with their dialogs, the black market's
// purchase, the data room's card detail with its places, skills and collection reward, the
// welfare centre's recharge pages and the friend invitation, the card list's sort and sale and
// the training's tips with the awakening's effect. Each group signs in once
// against the test servers, opens its screens as a player does and checks each one on the node
// tree as the window draws it (tests/support/geometry_check.h); every finding must be listed in
// geometry_allow.txt.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/activity_rem_card_data.h"
#include "game/ui/activity/activity_rem_card_ui.h"
#include "game/ui/common/item_describe_tip.h"
#include "game/ui/library/library_card_appreciation_ui.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/ui_def.h"
#include "support/geometry_check.h"
#include "support/layout_record.h"
#include "support/net_pump.h"
#include "geometry_tour_fixture.h"
#include "testserver/lib/handlers_daily.h"

namespace {

using engine::Value;
using testing_support::GeometryCheck;

using geometry_tour::GroupLayouts;
using geometry_tour::TourShare;

// The layouts each group of this file opens with data that fills them.
const TourShare kShares = {
    {"daily-popups", {"ActivityBlackPBuy.json", "ActivityPlateReward.json", "CommonGetGoods.json", "DescribeWindow.json",
                      "GameQAndA_CheckRUI.json", "GameQAndA_GetRUI.json", "GameRem_CheckRewardUI.json", "GameRem_GetRewardUI.json",
                      "GameRem_RuleDesUI.json", "Indicator.json"}},
    {"library-card", {"LibraryCardGetReward.json", "LibraryCardGetWay.json", "LibraryCardPHeroInfo.json",
                      "LibraryCardSkill.json", "LibraryCardSkillMsg.json"}},
    {"welfare-pay", {"FriendInvitePInfo.json", "welfareFirstPay.json", "welfareTotalPay.json"}},
    {"card-list", {"CardSold.json", "CardSort.json", "CardStrengthenAlert.json", "TrainTips.json", "WeakEffect.json"}},
};

class GeometryTourTrainHome : public geometry_tour::GeometryTour {
protected:
    // Signed in on the home page with the fixture's full player and these keys of its record,
    // the notices after the sign-in closed; what is on show is taken as seen.
    void SignIn(GeometryCheck& check, const Value& keys = Value::object()) {
        Value all{{"Vm_Card", 0}, {"Vip_Level", "35,0"}};
        for (const auto& member : keys.items()) all[member.key()] = member.value();
        servers->Accounts().SetPlayerKeys(all);
        GeometryTour::SignIn(check, false, "player1", "secret1");  // the keys above, not the default ones
    }
    static engine::Widget& In(engine::Widget& root, const std::string& path) {
        return *engine::FindWidget<engine::Widget>(root, path, "tour");
    }
};

TEST_F(GeometryTourTrainHome, DailyEventsClaimsPlateQuizMemoryAndTheBlackMarket) {
    GeometryCheck check("daily-popups");
    testserver::DailyAnswers answers;
    answers.plateSlot = 6;
    testserver::SetDailyAnswers(servers->game, servers->Accounts(), answers);
    ASSERT_NO_FATAL_FAILURE(SignIn(check, Value{{"Active_Count", "45/3/0/20/0/3/1/0/2/2000/1/0/1/0/0/0/0/0"},
                                                {"LuckTruntable", 0}, {"Answers", 0}}));
    TapAndSettle(Home("btnDailyActivity"));
    check.Absorb();
    ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
    ASSERT_NE(daily, nullptr);
    // the first tier's claim: the granted goods rise over the page
    auto* tiers = dynamic_cast<engine::ListView*>(Shown("lstvReward"));
    ASSERT_NE(tiers, nullptr);
    ASSERT_GT(tiers->GetItemCount(), 0);
    ASSERT_TRUE(driver.Tap(In(*tiers->GetItem(0), "btnReceive")));
    Settle(300);
    ASSERT_TRUE(layouts.WasOpened("CommonGetGoods.json")) << "the claimed goods rise";
    check.Check("daily events claimed goods");
    Settle(3000);
    // a reward's picture tells what it is
    TapAndSettle(In(*tiers->GetItem(0), "imgvReward_1"), 300);
    ASSERT_TRUE(gDescribeTipUI().IsOpen()) << "the reward's description";
    check.Check("daily events reward description");
    // a touch anywhere closes the description: its touch panel over the window takes it
    engine::Widget* touchPanel = testing_support::ScreenDriver(gDescribeTipUI().GetUILayer()).Find("touchPanel");
    ASSERT_NE(touchPanel, nullptr);
    const testing_support::TapHit anywhere = driver.TapAt({480, 320});
    EXPECT_TRUE(anywhere.Reached(*touchPanel)) << "reached " << anywhere.what;
    Settle(3000);
    EXPECT_FALSE(gDescribeTipUI().IsOpen()) << "the touch closed the description";

    // the lucky plate turns onto the server's slot and shows what it won
    ASSERT_TRUE(Visit(check, "daily events", "btnLuckPlate"));
    ASSERT_TRUE(Visit(check, "lucky plate", "btnStart", 4500));
    CloseShown({"btnReturn"});
    Settle(3000);

    // the quiz: its possible rewards, then a whole game answered from the bank and its result
    ASSERT_TRUE(Visit(check, "daily events", "btnQAndA"));
    ActivityQAndAUI* quiz = gActivityQAndAUI();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(Visit(check, "quiz", "btnCheckReward"));
    ASSERT_NE(quiz->CheckRewardRoot(), nullptr);
    TapAndSettle(In(*quiz->CheckRewardRoot(), "panelDlgBG/btnOK"), 300);
    TapAndSettle(In(*quiz->GetRoot(), "panelQAndABG/panelWait/btnStartGame"), 300);
    ASSERT_EQ(quiz->Status(), ActivityQAndAUI::Playing);
    const table::Table* bank = ActivityGameQAndAData::GetBank();
    ASSERT_NE(bank, nullptr);
    for (int q = 1; q <= 20; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        const std::int64_t key = (*gGameQAndAData().questions)[static_cast<std::size_t>(q - 1)];
        const Value* row = bank->Find(key);
        ASSERT_NE(row, nullptr);
        const std::string right = std::to_string(engine::GetInt(*row, "CorrectAnswer", 0));
        driver.Tap(In(*quiz->GetRoot(), "panelQAndABG/panelQA/panelA/btnA_" + right));
        Step(0);
        if (q < 20) {
            ASSERT_TRUE(StepTimeUntil([&] { return gGameQAndAData().GetCurIndex() == q + 1 && gGameQAndAData().leftTime; }));
        }
    }
    ASSERT_TRUE(StepTimeUntil([&] { return quiz->GetRewardRoot() != nullptr && quiz->GetRewardRoot()->IsVisible(); }));
    Settle(600);
    check.Check("quiz result");
    // the goods won rise over the result and take every touch until they are gone
    Settle(3000);
    TapAndSettle(In(*quiz->GetRewardRoot(), "panelDlgBG/btnGet"), 3000);

    // the memory game: its possible rewards, its rules during a game and the won game's result
    ASSERT_TRUE(Visit(check, "daily events", "btnRemCard"));
    ActivityRemCardUI* memory = gActivityRemCardUI();
    ASSERT_NE(memory, nullptr);
    ASSERT_TRUE(Visit(check, "memory game", "btnCheckReward"));
    ASSERT_NE(memory->CheckRewardRoot(), nullptr);
    TapAndSettle(In(*memory->CheckRewardRoot(), "panelDlgBG/btnOK"), 300);
    TapAndSettle(In(*memory->GetRoot(), "btnTiaozhan"), 0);
    ASSERT_TRUE(gRemCardData().IsPlayingWithoutFinish()) << BoxText();
    StepSeconds(8);  // the preview
    ASSERT_TRUE(Visit(check, "memory game", "btnQuestion", 300));
    ASSERT_NE(memory->RuleDesRoot(), nullptr);
    // the rules close with a tap beside their frame
    driver.TapAt(memory->RuleDesRoot()->ConvertToWorldSpace({10, 300}));
    Step(0);
    ASSERT_FALSE(memory->RuleDesRoot()->IsVisible());
    std::map<std::int64_t, std::vector<int>> pairs;
    for (int p = 1; p <= 20; ++p) pairs[(*gRemCardData().cards)[static_cast<std::size_t>(p - 1)].id].push_back(p);
    for (const auto& [id, places] : pairs) {
        for (int place : places) {
            driver.Tap(In(*memory->GetRoot(), "panelCardsBG/panelCard_" + std::to_string(place)));
            Step(0.35f);
            Step(0.35f);
        }
    }
    ASSERT_TRUE(StepUntil([&] { return memory->GetRewardRoot() != nullptr && memory->GetRewardRoot()->IsVisible(); }))
        << BoxText() << "\n" << driver.Dump();
    Settle(600);
    check.Check("memory game result");
    Settle(3000);
    TapAndSettle(In(*memory->GetRewardRoot(), "panelDlgBG/btnGet"), 3000);

    // the busy indicator shows over a screen while a request is slow
    gUIMgr->ShowActivityIndicator();
    Settle(2200);
    check.Check("busy indicator");
    gUIMgr->HideActivityIndicator();
    Settle(300);

    // the black market's purchase dialog
    BackHome();
    TapAndSettle(Home("btnHeiShi"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "black market", "panel_2", 300));
    CloseShown({"btnCancel"});
    check.Verify();
    ExpectLayoutsOpened("daily-popups");
}

TEST_F(GeometryTourTrainHome, DataRoomCardDetailPlacesSkillsAndCollectionReward) {
    GeometryCheck check("library-card");
    ASSERT_NO_FATAL_FAILURE(SignIn(check));
    TapAndSettle(Home("btnUserInfo"));
    ASSERT_TRUE(Visit(check, "data room", "btnCardInfo"));
    ASSERT_TRUE(Visit(check, "card collection", "btnCopperCard", 300));
    LibraryCardAppreciationUI& room = libraryCardAppreciationUI();
    // the kind's collection reward
    ASSERT_TRUE(Visit(check, "card collection", "btnLeft", 300));
    ASSERT_NE(room.GetRewardDialog(), nullptr);
    room.CloseDlgGetReward();
    Settle(300);
    // a copper card with two places to obtain it and two skills
    const auto& ids = cardAppreciationList().GetAllCardIdArray(1);
    const auto at = std::find(ids.begin(), ids.end(), 10011);
    ASSERT_NE(at, ids.end());
    const int slot = static_cast<int>(at - ids.begin());
    ASSERT_NE(room.GetGrid(), nullptr);
    engine::Widget* row = room.GetGrid()->GetItem(slot / 6);
    ASSERT_NE(row, nullptr);
    TapAndSettle(In(*row, "panelCard_" + std::to_string(slot % 6 + 1)), 300);
    ASSERT_NE(room.GetDetail(), nullptr);
    check.Check("card collection detail");
    ASSERT_TRUE(Visit(check, "card detail", "btnGetWay", 300));
    ASSERT_NE(room.GetWayDialog(), nullptr);
    TapAndSettle(In(*room.GetWayDialog(), "btnOK"), 300);
    ASSERT_TRUE(Visit(check, "card detail", "btnSkillMsg", 300));
    ASSERT_NE(room.GetSkillMsgDialog(), nullptr);
    auto* skills = engine::FindWidget<engine::ListView>(*room.GetSkillMsgDialog(), "listViewSkills", "skills");
    ASSERT_GT(skills->GetItemCount(), 0);
    TapAndSettle(*skills->GetItem(0), 300);
    ASSERT_NE(room.GetSkillDialog(), nullptr);
    check.Check("card skill");
    check.Verify();
    ExpectLayoutsOpened("library-card");
}

TEST_F(GeometryTourTrainHome, WelfareRechargePagesAndTheFriendInvitation) {
    GeometryCheck check("welfare-pay");
    // a player who never recharged and was invited by no one, while a total-recharge window is open
    ASSERT_NO_FATAL_FAILURE(SignIn(check, Value{{"Recharge_Values", 0}, {"Invitation_Code", "k7m2q9,2,0,0"},
                                                {"Function_On_Off", Value{{"Login_Days", Value::array()},
                                                                          {"Accumulative_Recharge", Value{{"st", kNow - 86400}, {"et", kNow + 6 * 86400}}},
                                                                          {"ConsumeRecharge", Value::array()}}}}));
    TapAndSettle(Home("btnActiveReward"));
    check.Absorb();
    auto* tabs = dynamic_cast<engine::ListView*>(Shown("btnListView"));
    ASSERT_NE(tabs, nullptr);
    auto tab = [&](const std::string& title) -> engine::Widget* {
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            auto* b = dynamic_cast<engine::Button*>(tabs->GetItem(i));
            if (b != nullptr && b->GetTitleText() == title) return b;
        }
        return nullptr;
    };
    for (const char* title : {"首充奖励", "累计充值", "好友邀请"}) {
        SCOPED_TRACE(title);
        engine::Widget* b = tab(title);
        ASSERT_NE(b, nullptr) << "the welfare centre lists " << title;
        if (!testing_support::WorldRect(*tabs).Contains(driver.CentreOf(*b))) {
            tabs->JumpToPercentVertical(100.0f * static_cast<float>(tabs->GetIndex(b)) / static_cast<float>(std::max(1, tabs->GetItemCount() - 1)));
            Step(0.1f);
        }
        TapAndSettle(*b);
        check.Check(std::string("welfare ") + title);
    }
    // an inviter's code looked up: the player found shows in the invitation pop-up
    engine::EditBox* box = nullptr;
    if (engine::Widget* holder = Shown("panelEditBox")) {
        for (const auto& child : holder->GetChildren()) {
            if (auto* b = dynamic_cast<engine::EditBox*>(child.Get())) box = b;
        }
    }
    ASSERT_NE(box, nullptr) << "the code box of the friend invitation";
    // another player's own code, as the server gave it
    testserver::AccountService::Account* other = servers->Accounts().FindAccount("player2");
    ASSERT_NE(other, nullptr);
    const std::string code = engine::GetString(other->record, "Invitation_Code", "");
    box->SetText(code.substr(0, code.find(',')));
    ASSERT_TRUE(Visit(check, "welfare friend invitation", "btnFriendInvit"));
    ASSERT_TRUE(layouts.WasOpened("FriendInvitePInfo.json")) << BoxText();
    CloseShown({"btnCancel"});
    check.Verify();
    ExpectLayoutsOpened("welfare-pay");
}

TEST_F(GeometryTourTrainHome, CardListSortSaleAndTheTrainingsTips) {
    GeometryCheck check("card-list");
    ASSERT_NO_FATAL_FAILURE(SignIn(check));
    // the card list's sort dialog
    TapAndSettle(Bar("btnModule_3"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "training", "btnHero"));
    ASSERT_TRUE(Visit(check, "card list", "btn_sort_2", 300));
    ASSERT_TRUE(layouts.WasOpened("CardSort.json"));
    CloseShown({"btnCancel", "btnClose", "btnOk"});
    // the sale: a card chosen, then the confirmation
    BackHome();
    TapAndSettle(Bar("btnModule_3"));
    ASSERT_TRUE(Visit(check, "training", "btnHero"));
    ASSERT_TRUE(Visit(check, "card list", "btn_4"));
    engine::Widget* card = Shown("panelCardSample");
    ASSERT_NE(card, nullptr);
    TapAndSettle(*card, 300);
    ASSERT_TRUE(Visit(check, "card sale", "btnBack", 300));
    ASSERT_TRUE(layouts.WasOpened("CardSold.json")) << BoxText();
    CloseShown({"btnCancel"});
    // the strengthening page: offerings added at once, then the strengthening's outcome in the
    // training's tips
    BackHome();
    check.Absorb();
    const std::vector<std::int64_t> cards = gDataMgr->GetCardListData().GetCardListArray();
    ASSERT_FALSE(cards.empty());
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, Value(cards.front()));
    Settle();
    check.Absorb();
    ASSERT_TRUE(Visit(check, "card upgrade", "AddAllButton", 600));
    // an offering that wears equipment: the page asks first, through the equipment tips
    gUIMgr->OpenEquipTips("oCardStrengthenAlert", [] {}, Value::object());
    Settle(300);
    check.Check("card upgrade strengthening alert");
    ASSERT_TRUE(CloseShown({"BtnCancel"}));
    ASSERT_TRUE(Visit(check, "card upgrade", "UpgradeButton", 3000));
    ASSERT_TRUE(layouts.WasOpened("TrainTips.json")) << BoxText();
    // the strengthening's result waits for its button
    Settle(3000);
    ASSERT_TRUE(CloseShown({"beginerOkButton"}));
    // the awakening of a stage-1 card whose materials the player holds: the old picture fading
    // over the dimmed screen, then the success panel that waits for its button
    BackHome();
    check.Absorb();
    std::int64_t stage1 = 0;
    for (std::int64_t id : gDataMgr->GetCardListData().GetCardListArray()) {  // the offerings went
        const auto held = gDataMgr->GetCardListData().GetCardInfo(Value(id));
        if (held && held->cardId == 10011) stage1 = id;
    }
    ASSERT_NE(stage1, 0) << "the fixture player holds a stage-1 card with an awakening row";
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_WAKE, Value(stage1));
    Settle();
    check.Absorb();
    ASSERT_TRUE(Visit(check, "card awakening", "BtnCardWake", 600));
    ASSERT_TRUE(layouts.WasOpened("WeakEffect.json")) << BoxText();
    ASSERT_NE(Shown("RenderPanel"), nullptr) << "the old picture shows during the effect";
    Settle(2000);
    ASSERT_NE(Shown("SuccPanel"), nullptr) << BoxText();
    check.Check("card awakening success");
    ASSERT_TRUE(CloseShown({"BtnSuccess"}));
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardInfo(Value(stage1))->cardId, 10012) << "awakened to stage 2";
    check.Verify();
    ExpectLayoutsOpened("card-list");
}

}  // namespace
