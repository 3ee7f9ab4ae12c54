// The create-role screen, opened by hand on its layout with the login controller (the screen
// manager never opens it): adviser choice, random names for the adviser's sex from the loopback
// server, the one client-side refusal, the registration and the close.
#include <gtest/gtest.h>

#include "engine/ui/layout_reader.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/ui/login/create_role.h"
#include "game/ui/ui_ctl.h"
#include "login_fixture.h"

namespace login_test {
namespace {

// The base set-up opens the login screen through the screen manager. These tests close it, connect
// to the game server and hold the create-role screen themselves, so its life is ruled by this
// class and not by the manager.
class CreateRoleTest : public LoginCtlTest {
protected:
    void SetUp() override {
        LoginCtlTest::SetUp();
        ctl->CloseLoginUI();
        ConnectGame();
        screen = std::make_unique<CreateRole>();
        screen->Init(engine::LoadLayout(CreateRole::kLayoutFile), ctl);
        gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(screen->GetUILayer()));
        Step(0);  // the set-up runs on the next frame
    }
    void TearDown() override {
        // The layer leaves the scene while the screen object still exists, and both go before the
        // base tear-down. The null check covers a set-up that ended before the screen was made.
        if (screen && screen->GetUILayer()) screen->GetUILayer()->RemoveFromParent(true);
        screen.reset();
        LoginCtlTest::TearDown();
    }
    // Counts from the start of the test, so the request sent on opening is already number 1.
    std::size_t Asked() const { return servers->game.ReceivedWith(1901).size(); }
    // Waits for a text other than the one the caller knew. A reply that brought the same text
    // again would not count as an arrival.
    bool NameArrives(const std::string& before) {
        return StepTimeUntil([&] { return screen->NameBox() != nullptr && screen->NameBox()->GetText() != before; });
    }

    std::unique_ptr<CreateRole> screen;
};

TEST_F(CreateRoleTest, OpeningChoosesTheFirstAdviserAndAsksForAWomansName) {
    ASSERT_NE(screen->NameBox(), nullptr);
    EXPECT_EQ(screen->NameBox()->GetMaxLength(), 7);
    EXPECT_EQ(screen->NameBox()->GetPlaceHolder(), "请输入名字");
    EXPECT_EQ(screen->ChosenAdviser(), 10641);
    EXPECT_TRUE(driver.IsVisible("imgSelected1"));
    EXPECT_FALSE(driver.IsVisible("imgSelected2"));
    EXPECT_NE(driver.ImageOf("imgStaffBody").find("large_photo"), std::string::npos);
    EXPECT_NE(driver.ImageOf("btnStaff1").find("small_photo"), std::string::npos);
    ASSERT_TRUE(NameArrives(""));
    ASSERT_EQ(Asked(), 1u);
    EXPECT_EQ(servers->game.ReceivedWith(1901).at(0).json["sex"], 2);
}

TEST_F(CreateRoleTest, EachAdviserSwitchAsksForANameOfTheAdvisersSex) {
    // The opening name has to be in the box first. Otherwise its late arrival could pass for the
    // answer to the adviser switch.
    ASSERT_TRUE(NameArrives(""));
    const std::string first = screen->NameBox()->GetText();
    const std::string before = driver.ImageOf("imgStaffBody");
    driver.Tap("btnStaff2");
    EXPECT_EQ(screen->ChosenAdviser(), 10671);
    EXPECT_EQ(screen->NameSex(), 1);
    EXPECT_FALSE(driver.IsVisible("imgSelected1"));
    EXPECT_TRUE(driver.IsVisible("imgSelected2"));
    EXPECT_NE(driver.ImageOf("imgStaffBody"), before);
    ASSERT_TRUE(NameArrives(first));
    EXPECT_EQ(servers->game.ReceivedWith(1901).back().json["sex"], 1);
    driver.Tap("btnStaff1");
    // From here requests are counted instead of names: 1 on opening, 2 for the second adviser, 3
    // for the way back, 4 for the random button.
    ASSERT_TRUE(StepUntil([&] { return Asked() == 3; }));
    EXPECT_EQ(servers->game.ReceivedWith(1901).back().json["sex"], 2);
    driver.Tap("btnRandomName");
    ASSERT_TRUE(StepUntil([&] { return Asked() == 4; }));
    EXPECT_EQ(servers->game.ReceivedWith(1901).back().json["sex"], 2) << "the current sex";
}

TEST_F(CreateRoleTest, OnlyAnEmptyNameIsRefusedAndTheRegistrationCarriesTheAdviser) {
    ASSERT_TRUE(NameArrives(""));
    // The random name has filled the box, so it must be emptied to reach the refusal.
    screen->NameBox()->SetText("");
    driver.Tap("btnEnterGame");
    ASSERT_TRUE(WaitForBox(2000));
    EXPECT_EQ(BoxText(), "角色名1~7个字符长度！");
    AnswerBox();
    EXPECT_TRUE(servers->game.ReceivedWith(1103).empty());
    // no shield-word check on this screen
    driver.Tap("btnStaff2");
    // The adviser switch asks for another name. Its reply is given 200 ms to land before the box
    // is cleared, or it could overwrite the typed name.
    ASSERT_TRUE(StepUntil([&] { return Asked() == 2; }));
    StepTimeUntil([] { return false; }, 200);
    screen->NameBox()->SetText("");
    driver.Type(*screen->NameBox(), "法轮功");
    driver.Tap("btnEnterGame");
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1103).size() == 1; }));
    const auto sent = servers->game.ReceivedWith(1103).at(0).json;
    EXPECT_EQ(sent["User_Name"], "法轮功");
    EXPECT_EQ(sent["my_img_id"], 10671);
    // The fallback -1 comes back when the key is absent from the request.
    EXPECT_EQ(sent.value("Sex", engine::Value(-1)), -1) << "no sex is sent";
}

TEST_F(CreateRoleTest, CloseDisconnectsFromTheServer) {
    // Without a live connection at the start, the check after the tap would pass for nothing.
    ASSERT_TRUE(gNetData->isConnected);
    driver.Tap("btnClose");
    EXPECT_TRUE(StepTimeUntil([] { return !gNetData->isConnected; }, 3000));
}

TEST_F(CreateRoleTest, ARefusedRandomNameChangesNothingAndTheListenerGoesWithTheScreen) {
    ASSERT_TRUE(NameArrives(""));
    const std::string kept = screen->NameBox()->GetText();
    servers->Accounts().SetRandomNameCode(1001);
    driver.Tap("btnRandomName");
    ASSERT_TRUE(StepUntil([&] { return Asked() == 2; }));
    // The condition is never true, so this just lets 300 ms pass for the refused reply to be
    // handled.
    StepTimeUntil([] { return false; }, 300);
    EXPECT_EQ(screen->NameBox()->GetText(), kept);
    screen->GetUILayer()->RemoveFromParent(true);  // its tear-down
    // The server hands out names again, so an unchanged box can no longer be put down to a
    // refusal.
    servers->Accounts().SetRandomNameCode(1000);
    // The request goes out directly, without the closed screen, and its answer still reaches the
    // client.
    gNetReq->ReqRandomName(engine::Value{{"sex", 1}});
    ASSERT_TRUE(StepUntil([&] { return Asked() == 3; }));
    StepTimeUntil([] { return false; }, 300);
    EXPECT_EQ(screen->NameBox()->GetText(), kept) << "a closed screen hears no more names";
}

}  // namespace
}  // namespace login_test
