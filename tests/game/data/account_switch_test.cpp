// Two accounts in one run: the second login's replies leave nothing of the first account's cards,
// privileges or values visible. The login controller's part (parse the player information, and
// on logout the UI controller's clean-up) is played by the test as those screens will do it.
#include <gtest/gtest.h>

#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "support/net_client.h"

namespace {

using engine::Value;

Value Card(std::int64_t userCardId, std::int64_t cardId) {
    return {{"User_Card_Id", userCardId}, {"Card_SerialId", cardId}, {"Quality", 1}, {"Level", 1},
            {"Skill_Ids", {{"skill1", 0}, {"skill2", 0}, {"skill3", 0}}}, {"Experience", 0}, {"IsLock", 0},
            {"Arms", Value::array({0, 0})}, {"Attack", 100}, {"Defence", 50}};
}

Value LoginReply(const Value& player, const Value& cards) {
    Value ok = {{"result", true}, {"code", 1000}, {"message", ""}};
    Value info = ok;
    info["data"] = player;
    Value list = ok;
    list["data"] = cards;
    Value reply = ok;
    reply["data"] = {{"1104", info}, {"1201", list}};
    return reply;
}

class AccountSwitchTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // What the login controller does with the player information of a completed login.
        gEvent->Reg(1104, &owner_, "login controller", [](const EventArg& arg) {
            if (engine::GetInt(arg.Data(), "code", 0) == 1000) gDataMgr->GetUserinfo().ParseUserInfo(arg.Data()["data"]);
        });
        ConnectGame();
    }
    void Login(const Value& reply) {
        servers->game.OnReply(1104, reply);
        const int before = logins_;
        gEvent->Reg(1104, &counter_, "counted", [this](const EventArg&) { ++logins_; });
        gNetReq->RequestUserInfo();
        ASSERT_TRUE(StepUntil([&] { return logins_ > before; })) << "player information arrived";
        gEvent->Remove(1104, &counter_, "counted");
    }
    // The UI controller's part of a logout: the record logs out, the data manager clears the lists.
    static void Logout() {
        gDataMgr->GetUserinfo().Logout();
        gDataMgr->CleanupData();
    }

    int owner_ = 0;
    int counter_ = 0;
    int logins_ = 0;
};

TEST_F(AccountSwitchTest, SecondAccountSeesNoneOfTheFirstAccountsState) {
    Login(LoginReply({{"User_Id", 1}, {"User_Name", "甲"}, {"Vip_Level", "40,0"}, {"Vip_Title", Value::array({4})},
                      {"Gold_Coin", "9000,0,0"}, {"Recharge_Coin", "500,0,0"}},
                     Value::array({Card(9000001, 10011), Card(9000002, 10021)})));
    UserInfo& user = gDataMgr->GetUserinfo();
    ASSERT_TRUE(user.isLogin);
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardCount(), 2u);
    EXPECT_TRUE(gAdditionMgr->VipPrivilege.isOpenFightSkip);

    Logout();
    EXPECT_FALSE(user.isLogin);
    Login(LoginReply({{"User_Id", 2}, {"User_Name", "乙"}, {"Vip_Level", "3,0"}, {"Vip_Title", Value::array({0})},
                      {"Gold_Coin", "10,0,0"}, {"Recharge_Coin", "0,0,0"}},
                     Value::array({Card(9000003, 10031)})));
    EXPECT_TRUE(user.isLogin);
    EXPECT_EQ(user.userId, 2);
    EXPECT_EQ(user.userName, "乙");
    EXPECT_EQ(user.level, 3);
    EXPECT_EQ(user.goldCoin, 10);
    EXPECT_EQ(user.rechargeCoinValue, 0);
    // The store keeps the records it once held, but lists only the second account's card.
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardListArray(), (std::vector<std::int64_t>{9000003}));
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardCount(), 1u);
    const GamePrivilege& vip = gAdditionMgr->VipPrivilege;
    EXPECT_FALSE(vip.isOpenFightSkip);
    EXPECT_FALSE(vip.isOpenFightAcc);
    EXPECT_EQ(vip.extraTowerRefreshCount, 1);
    EXPECT_EQ(vip.addAPLimiteCount, 0);
}

}  // namespace
