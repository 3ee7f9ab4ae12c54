// Signs in as the fixture player, given 600 recharged in an open total-recharge window, and
// claims, redeems and leaves the welfare centre as a player would.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/data/data_manager.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/welfareCenter/welfare_center_ctl.h"
#include "game/ui/welfareCenter/welfare_center_define.h"
#include "game/ui/welfareCenter/welfare_center_ui.h"
#include "game/ui/welfareCenter/welfare_pages.h"

namespace {

// Runs the real login before the welfare centre is reached, so the record under test is the one
// the server sends and not one written field by field.
class WelfareSignInTest : public login_test::LoginCtlTest {
protected:
    // The task data is a global that outlives the fixture, so it is emptied before the login
    // fixture is taken down.
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
    }
    // Fails by exception if the registered centre is of another class. The port has to be in the
    // catalogue already, since Find's result is used unchecked.
    WelfareCenterCtl& Ctl() const {
        return dynamic_cast<WelfareCenterCtl&>(*gUIMgr->Catalogue().Find<WelfareCenterCtlPort>());
    }
    // The first tab with the title wins, which matters because two tab kinds share the text 累计充值.
    // A missing title throws with its name, so the failure says which tab was not listed.
    engine::Button& TabTitled(const std::string& title) const {
        for (const auto& item : Ctl().TabList()->GetItems()) {
            auto& btn = dynamic_cast<engine::Button&>(*item);
            if (btn.GetTitleText() == title) return btn;
        }
        throw std::runtime_error("no tab " + title);
    }
    // The tab, once the list is dragged so that it shows whole, as a player scrolls to a tab below.
    engine::Button& TabInView(const std::string& title) {
        engine::Button& tab = TabTitled(title);
        engine::ListView& list = *Ctl().TabList();
        const engine::Vec2 mid = driver.CentreOf(list);
        // The lowest centre at which the tab shows whole. With the list centred at y 300 and 400
        // high and a tab 60 high, this is 300 - 200 + 30 = 130; a tab centred at 70 needs a drag
        // of 60 upwards.
        const float lowest = mid.y - list.GetContentSize().height / 2 + tab.GetContentSize().height / 2;
        // One drag may fall short, so up to four are made, each followed by a second for the list
        // to settle and each measured from where the tab stands then.
        for (int i = 0; i < 4 && driver.CentreOf(tab).y < lowest; ++i) {
            driver.Drag(mid, {mid.x, mid.y + (lowest - driver.CentreOf(tab).y)});
            Step(1.0f);
        }
        EXPECT_GE(driver.CentreOf(tab).y, lowest) << title << " dragged into view";
        return tab;
    }
    void TapW(engine::Widget& w) { driver.Tap(w); }
    // Answers a box first if one is up, then closes the task popup if it is open. With neither
    // present it does nothing, so it can be called whatever the login brought up.
    void ClearHome() {
        if (BoxShown()) AnswerBox();
        auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (popup != nullptr && popup->IsOpen()) {
            driver.Tap(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
            Step(0);
        }
    }
};

TEST_F(WelfareSignInTest, PlayerClaimsTotalRechargeRedeemsAGiftCodeAndLeaves) {
    // 600 recharged inside an open total-recharge window, and no month card
    const std::int64_t now = engine::AsInt(servers->Accounts().PlayerKey("Server_Time")).value_or(0);
    // The slash text is the sum recharged followed by eight step states, here 600 with no step
    // claimed. The window runs from one day before the server's time to thirty days after it,
    // while the two empty arrays give the other offers no dates.
    servers->Accounts().SetPlayerKeys(engine::Value{
        {"Recharge_Values", 600},
        {"Vm_Card", 0},
        {"Accumulative_Recharge", "600/0/0/0/0/0/0/0/0"},
        {"Function_On_Off", {{"Login_Days", engine::Value::array()},
                             {"Accumulative_Recharge", {{"st", now - 86400}, {"et", now + 30 * 86400}}},
                             {"ConsumeRecharge", engine::Value::array()}}}});
    gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    ConfirmNotices();
    auto* page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
    ASSERT_NE(page, nullptr);
    // The condition never holds, so the whole 1500 is spent and whatever the home page raises
    // after login is up before it is cleared.
    StepTimeUntil([] { return false; }, 1500);
    ClearHome();
    auto& home = *static_cast<engine::Widget*>(page->GetModuleRoot());
    auto& welfareButton = *engine::FindWidget<engine::Widget>(home, "btnActiveReward", "MainPage.json");
    EXPECT_FALSE(welfareButton.GetNodes().empty()) << "no month card: the welfare button glows";

    TapW(welfareButton);
    Step(0);
    ASSERT_TRUE(Ctl().IsOpen());
    TapW(TabInView("累计充值"));
    engine::Widget* totalPay = gWelfareCenterUI().RootOf(welfare::TOTAL_PAY_VIEW);
    ASSERT_NE(totalPay, nullptr);
    auto& steps = *engine::FindWidget<engine::ListView>(*totalPay, "ListView", "welfareTotalPay.json");
    // `i` counts from 1. The button is looked up on each call, so the title read after a claim is
    // that of the row now in the list.
    const auto stepButton = [&steps](int i) -> engine::Button& {
        return dynamic_cast<engine::Button&>(*steps.GetItem(i - 1)->FindDescendant("btnBuy"));
    };
    ASSERT_EQ(stepButton(1).GetTitleText(), "领取奖励") << "600 recharged reaches step 1";
    EXPECT_EQ(stepButton(2).GetTitleText(), "领取奖励");
    TapW(stepButton(1));
    // Two waits for two events: the goods rise on the claim's answer, and the title changes once
    // the record has been updated.
    ASSERT_TRUE(StepTimeUntil([&] { return driver.Find("panelSingle") != nullptr; })) << "the step's goods rise";
    ASSERT_TRUE(StepTimeUntil([&] { return stepButton(1).GetTitleText() == "已领取"; })) << "after the update";

    TapW(TabInView("激活码"));
    auto& cdk = dynamic_cast<welfare_ui::CdkPage&>(*gWelfareCenterUI().PageOf(welfare::CDK_REWARD_VIEW));
    Step(0);
    Step(0);
    ASSERT_NE(cdk.Box(), nullptr);
    driver.Type(*cdk.Box(), "GIFT2026");
    TapW(*gWelfareCenterUI().RootOf(welfare::CDK_REWARD_VIEW)->FindDescendant("btnGetReward"));
    ASSERT_TRUE(StepTimeUntil([] { return gCommonBoxUI().IsShowing(); })) << "the granted rewards";
    // The rewards box is global and lies over the page, so it is taken down before the return
    // button is tapped.
    gCommonBoxUI().Destroy();

    TapW(*Ctl().GetRoot()->FindDescendant("btnReturn"));
    EXPECT_FALSE(Ctl().IsOpen());
}

}  // namespace
