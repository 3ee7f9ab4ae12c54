// Two accounts in one run: the second login's replies leave nothing of the first account's cards,
// privileges or values visible. The login controller's part (parse the player information, and
// on logout the UI controller's clean-up) is played by the test as those screens will do it.
#include <gtest/gtest.h>

#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_net_data.h"
#include "support/net_client.h"

namespace {

using engine::Value;

Value Card(std::int64_t userCardId, std::int64_t cardId) {
    return {{"User_Card_Id", userCardId}, {"Card_SerialId", cardId}, {"Quality", 1}, {"Level", 1},
            {"Skill_Ids", {{"skill1", 0}, {"skill2", 0}, {"skill3", 0}}}, {"Experience", 0}, {"IsLock", 0},
            {"Arms", Value::array({0, 0})}, {"Attack", 100}, {"Defence", 50}};
}

Value FriendOf(std::int64_t zoneId, const char* name) { return {{"User_Zone_Id", zoneId}, {"User_Name", name}}; }

Value Mail(const char* id) { return {{"Mail_Id", id}, {"Send_Time", "2026-01-02 08:00:00"}, {"Is_Read", 0}}; }

// The account's lists, as the login's composite reply brings them.
struct Lists {
    Value friends = Value::array();
    Value requests = Value::array();
    Value mails = Value::array();
};

Value LoginReply(const Value& player, const Value& cards, const Lists& lists = {}) {
    Value ok = {{"result", true}, {"code", 1000}, {"message", ""}};
    auto part = [&ok](const Value& data) {
        Value p = ok;
        p["data"] = data;
        return p;
    };
    Value reply = ok;
    reply["data"] = {{"1104", part(player)}, {"1201", part(cards)}, {"1801", part(lists.friends)},
                     {"1813", part(lists.requests)}, {"1806", part(lists.mails)}};
    return reply;
}

std::vector<Value> FriendIds(const Friend& list) {
    std::vector<Value> ids;
    for (std::size_t i = 1; i <= list.GetFriendCount(); ++i) ids.push_back(list.GetFriendInfoByIndex(i)["friendId"]);
    return ids;
}

class AccountSwitchTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // What the login controller does with the player information of a completed login.
        gEvent->Reg(1104, &owner_, "login controller", [](const EventArg& arg) {
            if (engine::GetInt(arg.Data(), "code", 0) == 1000) gDataMgr->GetUserinfo().ParseUserInfo(arg.Data()["data"]);
        });
        gDataMgr->Init();  // as the start-up does, right after the network client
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

TEST_F(AccountSwitchTest, ReloginListsOnlyTheNewLoginsFriendsRequestsAndMail) {
    const Value first{{"User_Id", 1}, {"Vip_Level", "40,0"}};
    Lists a;
    a.friends = Value::array({FriendOf(30001, "丙"), FriendOf(30002, "丁")});
    a.requests = Value::array({FriendOf(30003, "戊")});
    a.mails = Value::array({Mail("a1")});
    Login(LoginReply(first, Value::array(), a));
    ASSERT_EQ(FriendIds(friendList()), (std::vector<Value>{30001, 30002}));

    // The same account again: every friend once, not twice.
    Logout();
    Login(LoginReply(first, Value::array(), a));
    EXPECT_EQ(FriendIds(friendList()), (std::vector<Value>{30001, 30002}));
    EXPECT_EQ(FriendIds(friendRequestList()), (std::vector<Value>{30003}));
    EXPECT_EQ(mailList().GetMailListCount(), 1u);

    // Another account inherits nothing of the first one's lists.
    Logout();
    Lists b;
    b.friends = Value::array({FriendOf(40001, "己")});
    Login(LoginReply({{"User_Id", 2}, {"Vip_Level", "3,0"}}, Value::array(), b));
    EXPECT_EQ(FriendIds(friendList()), (std::vector<Value>{40001}));
    EXPECT_EQ(friendRequestList().GetFriendCount(), 0u);
    EXPECT_EQ(mailList().GetMailIdList(), std::vector<Value>{});
}

}  // namespace
