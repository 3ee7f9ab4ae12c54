/*
 * Feeds server records to UserInfo and checks the fields, observer calls, log lines and events
 * that come out. Records arrive in two ways: a direct ParseUserInfo call acts as a sign-in and
 * leaves isLogin set, while Push sends the fields as an update event. The two differ in their
 * effects: a sign-in leaves oldLevel equal to the new level, whereas an update leaves the previous
 * level there. State carries over from one record to the next within a test, so the order of the
 * calls matters.
 */
#include <limits>

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "game/system/event/event_id.h"

namespace {

using engine::Value;
using testdata::DataModelTest;
using testdata::RecordingObserver;

class UserInfoTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        // The base class sets up first, and Init has to run before a test pushes its first update.
        User().Init();
    }
    // The event carries the record under "data", while ParseUserInfo takes the bare record.
    void Push(const Value& data) { gEvent->Send(gEventId.E_USER_INFO_UPDATE, Value{{"data", data}}); }
};

TEST_F(UserInfoTest, EveryServerKeyHasAParser) {
    // The count is exact, so adding or dropping a parser has to change this number as well.
    EXPECT_EQ(UserInfo::ParserCount(), 77u);
}

TEST_F(UserInfoTest, ValueFormsFillTheirFields) {
    auto& u = User();
    u.ParseUserInfo({
        {"Vip_Level", "35,30"},
        {"Vip_Title", Value::array({3})},
        {"Gold_Coin", "500,2,1000"},
        {"Card_Rarity_Count", "2,10,-1,12|3,4,5,6"},
        {"Fight_Count", "5,9|2,3"},
        {"My_Img_Id", 0},
        {"Highest_Attack", "700|900"},
        {"SectionRecharge", "1/300/1/0/2"},
        {"My_Flower", {{"SendFlower", "11/22/"}, {"Flower_Point", 3}}},
        {"Server_Time", 1'700'000'100},
        {"User_Zone_Id", "z9"},
        {"Used_Recover_Count", "1,3,5|2,4,6"},
        {"Boss1", "100,7,8|200,9,10"},
        {"New_User_Guide_Flag", "1|4|0|1"},
        {"Last_Tower_SerialId", "12|30"},
        {"Invitation_Code", "abc1,3,def2,1700000000"},
        {"D7loginactivity", {{"status", 1}, {"100001", 2}, {"100007", "1"}}},
        {"Fight7Activity", {{"0", 1}, {"120003", 2}}},
        {"Function_On_Off", {{"Login_Days", Value::array({1})}}},
        {"Active_Count", "50/1/1/0/"},
        {"LuckPackage", "0,1700000500"},
    });
    EXPECT_EQ(u.level, 35);
    EXPECT_EQ(u.achievement.levelAchieveValue, 30);
    EXPECT_EQ(u.vip, 3);
    EXPECT_EQ(u.goldCoin, 500);
    EXPECT_EQ(u.achievement.goldCoinAchieveValue, 2);
    // The accumulation is the third number plus the coins now held: 1000 + 500 = 1500.
    EXPECT_EQ(u.achievement.goldCoinAccumulationValue, 1500);
    // Each group between bars starts with its key: in "2,10,-1,12", key 2 gets the count 10 and
    // the achieved value -1. The accumulation checked below reads 10, like the count, and not the
    // fourth number.
    EXPECT_EQ(u.cardRarityCount[2], 10);
    EXPECT_EQ(u.achievement.cardRarityAchieveValue[2], -1);
    EXPECT_EQ(u.cardRarityCount[3], 4);
    EXPECT_EQ(u.achievement.cardRarityAccumulationValue[2], 10);
    ASSERT_EQ(u.fightCount.size(), 2u);
    EXPECT_EQ(u.fightCount[0].vectorFight, 5);
    EXPECT_EQ(u.fightCount[0].totalFight, 9);
    EXPECT_EQ(u.fightCount[1].vectorFight, 2);
    // An image id of 0 is replaced by the default adviser, which is held as text; a real id keeps
    // its number form.
    EXPECT_EQ(u.adviserId, "10021");
    EXPECT_EQ(u.xLingBoss.attack, 700);
    EXPECT_EQ(u.eLingBoss.attack, 900);
    EXPECT_EQ(u.sectionRecharge.status, 1);
    EXPECT_EQ(u.sectionRecharge.count, 300);
    // Whatever follows the status and the count goes into the data list, in order.
    EXPECT_EQ(u.sectionRecharge.data, (std::vector<std::int64_t>{1, 0, 2}));
    EXPECT_EQ(u.friendSendFlower.maxPoint, 15);
    EXPECT_EQ(u.friendSendFlower.currentPoint, 3);
    // The friend list "11/22/" ends in a separator, and ids are found in it whether asked for as a
    // number or as text.
    EXPECT_TRUE(u.CheckIsInFriendList(22));
    EXPECT_TRUE(u.CheckIsInFriendList("11"));
    EXPECT_FALSE(u.CheckIsInFriendList(33));
    EXPECT_EQ(u.distanceTimeWithServer, 100);
    EXPECT_EQ(u.userZoneId, "z9");
    EXPECT_EQ(u.usedRecoverCount[2], 4);
    EXPECT_EQ(u.achievement.usedRecoverCountAchieveValue[1], 5);
    EXPECT_EQ(u.eLingBoss.damageRank, 9);
    EXPECT_EQ(u.eLingBoss.weekRank, 10);
    EXPECT_TRUE(u.isNewerFlag);
    EXPECT_EQ(u.NowModel, 4);
    EXPECT_FALSE(u.isGuidedPVE);
    EXPECT_TRUE(u.isGuidedPVP);
    EXPECT_EQ(u.lastTowerId, 12);
    EXPECT_EQ(u.maxTowerId, 30);
    EXPECT_EQ(u.inviteReward.myCDK, "abc1");
    EXPECT_EQ(u.inviteReward.myCDKCount, 3);
    EXPECT_EQ(u.inviteReward.usedCDK, "def2");
    // Index 1 holds the status, so the days are shifted by one: key 100001 lands at 2 and 100007
    // at 8, where the text "1" has become a number.
    EXPECT_EQ(u.d7loginactivity[1], 1);
    EXPECT_EQ(u.d7loginactivity[2], 2);
    EXPECT_EQ(u.d7loginactivity[8], 1);
    EXPECT_EQ(u.dailyTarget.status, 1);
    // There is no shift here, because the status has a field of its own under key "0": 120003
    // lands at 3.
    EXPECT_EQ(u.dailyTarget.targetData[3], 2);
    EXPECT_EQ(u.welfareActiveData.loginDays, Value::array({1}));
    // A list that the record leaves out becomes an empty array, not null.
    EXPECT_EQ(u.welfareActiveData.totalPay, Value::array());
    // The slash at the end of "50/1/1/0/" adds no fifth element.
    EXPECT_EQ(u.activeCount, (std::vector<std::int64_t>{50, 1, 1, 0}));
    EXPECT_EQ(u.freeSummon.nextFreeTime, 1700000500);
    EXPECT_TRUE(u.isLogin);
    EXPECT_EQ(u.oldLevel, 35);
}

TEST_F(UserInfoTest, ContinuousRechargeDaysAreSortedAndStatusComesFromTheZeroPiece) {
    // Pieces have the form day_state-amount and come unsorted. The piece for 0 carries the status,
    // the "x" is dropped, and seven days remain; 3_2-30 becomes day 3, state 2, amount 30, at
    // index 2.
    User().ParseUserInfo({{"ConRecharge", "0_1/x/3_2-30/1_1-10/2_0-0/7_0-0/5_0-0/4_0-0/6_0-0"}});
    const auto& c = User().continueRecharge;
    EXPECT_EQ(c.status, 1);
    ASSERT_EQ(c.dailyData.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(c.dailyData[i].day, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(c.dailyData[2].state, 2);
    EXPECT_EQ(c.dailyData[2].amount, 30);
}

TEST_F(UserInfoTest, InvitationTextFillsTheFourFieldsFromItsLastMatch) {
    struct Case { const char* name; std::string text; InviteReward want; };
    // These values are put in place before each case, so a text that does not match shows by
    // leaving all four untouched.
    const InviteReward keep{"keep", 9, "kept", 99};
    // Capitals cannot be part of a match, so the X ends the first one and the last match,
    // "cc,3,dd,4", wins. Without a capital, the first code takes as much as it can and leaves
    // three fields for the rest, giving "aa,1,bb,2,cc". After "ABC" nothing is left to stand
    // before the first comma, so nothing matches.
    const Case cases[] = {
        {"plain", "abc1,3,def2,1700", {"abc1", 3, "def2", 1700}},
        {"empty used code", "abc,3,,0", keep},
        {"capital letters split two matches", "aa,1,bb,2Xcc,3,dd,4", {"cc", 3, "dd", 4}},
        {"a code keeps the commas the rest leaves", "aa,1,bb,2,cc,3,dd,4", {"aa,1,bb,2,cc", 3, "dd", 4}},
        {"capital code", "ABC,3,def,4", keep},
        {"long but within reach", std::string(1000, 'a') + ",1,b,2", {std::string(1000, 'a'), 1, "b", 2}},
        {"far too long", std::string(2000, 'a') + ",1,b,2", keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User().inviteReward = keep;
        User().ParseUserInfo({{"Invitation_Code", c.text}});
        const InviteReward& got = User().inviteReward;
        EXPECT_EQ(got.myCDK, c.want.myCDK);
        EXPECT_EQ(got.myCDKCount, c.want.myCDKCount);
        EXPECT_EQ(got.usedCDK, c.want.usedCDK);
        EXPECT_EQ(got.usedTime, c.want.usedTime);
    }
}

TEST_F(UserInfoTest, MalformedValueSkipsOnlyItsKey) {
    engine::LogCapture log;
    // Two bad values stand among good ones: each is logged under its key and leaves its field
    // alone, while the other keys are still read and the sign-in completes.
    User().ParseUserInfo({{"User_Energy", "lots"}, {"Gold_Coin", Value()}, {"Experience", 77}, {"Vip_Level", "8,2"}});
    EXPECT_EQ(User().levelExp, 77);
    EXPECT_EQ(User().level, 8);
    EXPECT_EQ(User().energyPoint, 0);
    EXPECT_TRUE(User().isLogin);
    EXPECT_TRUE(log.Contains("User_Energy"));
    EXPECT_TRUE(log.Contains("Gold_Coin"));
}

TEST_F(UserInfoTest, TextFormKeysSkipAValueThatIsNoText) {
    // A list or object where a text belongs is malformed: it is reported and changes nothing.
    struct Case { const char* key; const char* observed; };
    // The second member is the observer key to watch, or null where the test watches none.
    const Case cases[] = {
        {"New_User_Guide_Flag", nullptr}, {"Last_Tower_SerialId", "lastTowerId"}, {"Fight_Count", "fightCount"},
        {"Boss1", nullptr}, {"Highest_Attack", nullptr}, {"Used_Recover_Count", nullptr},
        {"Card_Quality_Count", nullptr}, {"Kill_Boss_Count", nullptr}, {"Vip_Title", "vip"},
        {"My_Img_Id", "adviserId"},
    };
    // Good values go in first, so the checks after the loop can tell a skipped key from one that
    // was reset.
    User().ParseUserInfo({{"New_User_Guide_Flag", "1|4|1|0"}, {"Last_Tower_SerialId", "7|9"},
                          {"Fight_Count", "5,9|2,3"}, {"Boss1", "1,2,3"}, {"Highest_Attack", "700|900"},
                          {"Used_Recover_Count", "1,4,5"}, {"Card_Quality_Count", "2,3,4,5"},
                          {"Kill_Boss_Count", "1,6,7"}, {"Vip_Title", Value::array({2})},
                          {"My_Img_Id", 10641}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        RecordingObserver o;
        if (c.observed) User().AddObserverForKey(c.observed, &o);
        engine::LogCapture log;
        Push({{c.key, {{"x", 1}}}});
        EXPECT_TRUE(o.told.empty());
        EXPECT_TRUE(log.Contains(c.key));
        // The observer dies at the end of this round, so it has to be unregistered first.
        if (c.observed) User().RemoveObserverForKey(c.observed, &o);
    }
    const UserInfo& u = User();
    EXPECT_EQ(u.NowModel, 4);
    EXPECT_EQ(u.lastTowerId, 7);
    EXPECT_EQ(u.maxTowerId, 9);
    ASSERT_EQ(u.fightCount.size(), 2u);
    // Boss1 held a single group here, "1,2,3", and its last number is found in eLingBoss.
    EXPECT_EQ(u.eLingBoss.weekRank, 3);
    EXPECT_EQ(u.xLingBoss.attack, 700);
    EXPECT_EQ(u.usedRecoverCount.at(1), 4);
    EXPECT_EQ(u.cardQualityCount.at(2), 3);
    EXPECT_EQ(u.killBossCount.at(1), 6);
    EXPECT_EQ(u.vip, 2);
    EXPECT_EQ(u.adviserId, 10641);
}

TEST_F(UserInfoTest, DirectSetterWithoutValueRaises) {
    // Called directly, these setters raise on a missing value, whereas a record with a null
    // Gold_Coin just gets a log line. SetMaxTowerId accepts a missing value.
    EXPECT_THROW(User().SetGoldCoin(std::nullopt), engine::ScriptError);
    EXPECT_THROW(User().SetLevel(std::nullopt), engine::ScriptError);
    EXPECT_NO_THROW(User().SetMaxTowerId(std::nullopt));
}

TEST_F(UserInfoTest, UnknownLoginKeyIsLoggedAndNonTablePayloadIgnored) {
    engine::LogCapture log;
    User().ParseUserInfo({{"No_Such_Key", 1}});
    EXPECT_TRUE(log.Contains("lose parse function for keyNo_Such_Key"));
    // The first record has already set the flag, so it is cleared by hand to show that the text
    // payload does not set it again.
    User().isLogin = false;
    User().ParseUserInfo(Value("text"));
    EXPECT_TRUE(log.Contains("您 传入的对象非table！！"));
    EXPECT_FALSE(User().isLogin);
}

TEST_F(UserInfoTest, OnlyObservedKeysNotifyAndEveryArrivalCounts) {
    RecordingObserver o;
    for (const char* key : {"goldCoin", "energyMaxPoint", "unionId", "levelExp"}) User().AddObserverForKey(key, &o);
    User().AddObserverForKey("goldCoin", &o);  // twice: told twice
    // levelExp is observed but not sent, and Last_Fuben_SerialId is sent but not observed, so
    // neither is told. A zero is told like any other value, and the repeated 60 in the next push
    // is told again.
    Push({{"Gold_Coin", "10,0,0"}, {"Max_User_Energy", 60}, {"User_Union_Id", 0}, {"Last_Fuben_SerialId", 5}});
    Push({{"Max_User_Energy", 60}});
    // The order of calls between keys is not part of the rule, so the list is sorted before
    // comparing.
    std::sort(o.told.begin(), o.told.end());
    EXPECT_EQ(o.told, (std::vector<std::string>{"energyMaxPoint=60", "energyMaxPoint=60", "goldCoin=10",
                                                "goldCoin=10", "unionId=0"}));
    o.told.clear();
    // This takes away one of the two registrations, so the next push tells the observer once.
    // Removing under a key that was not registered changes nothing.
    User().RemoveObserverForKey("goldCoin", &o);
    User().RemoveObserverForKey("nobody", &o);
    Push({{"Gold_Coin", "11,0,0"}});
    EXPECT_EQ(o.told, (std::vector<std::string>{"goldCoin=11"}));
}

// Removes (and destroys) the other observer of the key while being told.
class RemovingObserver : public KeyObserver {
public:
    explicit RemovingObserver(UserInfo& user) : user_(user) {}
    void ObservedKeyChange(const std::string& key, const engine::Value&) override {
        ++told;
        if (!victim) return;
        // The registration is a plain pointer, so it has to go before the object it points to is
        // destroyed.
        user_.RemoveObserverForKey(key, victim.get());
        victim.reset();
    }
    UserInfo& user_;
    int told = 0;
    std::unique_ptr<RecordingObserver> victim = std::make_unique<RecordingObserver>();
};

TEST_F(UserInfoTest, AnObserverRemovedDuringANotificationIsNotToldAnyMore) {
    // Both orders: the removed one comes after the remover, or before it (told already).
    for (bool removerFirst : {true, false}) {
        SCOPED_TRACE(removerFirst);
        RemovingObserver remover(User());
        // This pointer serves for registering; the first push destroys the object behind it.
        RecordingObserver* victim = remover.victim.get();
        if (removerFirst) User().AddObserverForKey("goldCoin", &remover);
        User().AddObserverForKey("goldCoin", victim);
        if (!removerFirst) User().AddObserverForKey("goldCoin", &remover);
        Push({{"Gold_Coin", "10,0,0"}});
        EXPECT_EQ(remover.told, 1);
        EXPECT_FALSE(remover.victim);
        Push({{"Gold_Coin", "12,0,0"}});
        EXPECT_EQ(remover.told, 2);
        User().RemoveObserverForKey("goldCoin", &remover);
    }
}

TEST_F(UserInfoTest, LevelNotifiesOnlyWhenItRises) {
    RecordingObserver o;
    User().AddObserverForKey("level", &o);
    User().ParseUserInfo({{"Vip_Level", "20,0"}});
    EXPECT_EQ(o.told, (std::vector<std::string>{"level=20"}));
    // A fall to 18 is stored but not announced. The next push proves it was stored, since it
    // leaves 18 in oldLevel.
    Push({{"Vip_Level", "18,0"}});
    EXPECT_EQ(o.told.size(), 1u);
    EXPECT_EQ(User().oldLevel, 20);
    Push({{"Vip_Level", "21,0"}});
    EXPECT_EQ(o.told.back(), "level=21");
    EXPECT_EQ(User().oldLevel, 18);
    User().ParseUserInfo({{"Vip_Level", "5,0"}});
    EXPECT_EQ(User().oldLevel, 5);
}

TEST_F(UserInfoTest, DiamondChangesPlaySoundAndReportOnlyWhenLoggedIn) {
    std::vector<std::string> trace;
    gEvent->Reg(gEventId.E_ANALYSE_PURCHASE, this, "p", [&](const EventArg& a) {
        trace.push_back("purchase:" + a.Data()["priceInVirtualCurrency"].dump());
    });
    gEvent->Reg(gEventId.E_ANALYSE_REWARD, this, "r", [&](const EventArg& a) {
        trace.push_back("reward:" + a.Data()["virtualCurrencyAmount"].dump() + a.Data()["reason"].get<std::string>());
    });
    RecordingObserver o;
    User().AddObserverForKey("rechargeCoinValue", &o);
    // The sign-in is not complete while its own record is read, so the first 100 diamonds play the
    // sound but are not reported as a reward.
    User().ParseUserInfo({{"Recharge_Coin", "100,0,0"}});
    EXPECT_EQ(diamondSounds, 1);
    EXPECT_TRUE(trace.empty());
    Push({{"Recharge_Coin", "80,0,0"}});
    Push({{"Recharge_Coin", "100,0,0"}});
    // An unchanged amount makes no sound and no report, yet observers are told: four arrivals give
    // four calls but three sounds.
    Push({{"Recharge_Coin", "100,0,0"}});
    EXPECT_EQ(trace, (std::vector<std::string>{"purchase:20", "reward:20星钻增加"}));
    EXPECT_EQ(diamondSounds, 3);
    EXPECT_EQ(o.told.size(), 4u);
}

TEST_F(UserInfoTest, LoginAnnouncesThePlayerWithTheZoneAsServerId) {
    Value told;
    gEvent->Reg(gEventId.E_ANALYSE_USER_INFO, this, "u", [&](const EventArg& a) { told = a.Data(); });
    User().ParseUserInfo({{"User_Id", "42"}, {"User_Name", "甲"}, {"User_Zone_Id", 777}, {"Vip_Level", "3,0"}});
    // The id sent as the text "42" is announced as a number, and serverId takes the zone's 777.
    EXPECT_EQ(told, (Value{{"userId", 42}, {"userName", "甲"}, {"level", 3}, {"serverId", 777}}));
    User().Logout();
    EXPECT_FALSE(User().isLogin);
    // Logging out clears the flag but keeps the player's data.
    EXPECT_EQ(User().level, 3);
}

TEST_F(UserInfoTest, SetServerIdStoresTheServerId) {
    User().SetServerId(12);
    EXPECT_EQ(User().serverId, 12);
    User().SetServerId("not a number");
    EXPECT_EQ(User().serverId, 12);
}

TEST_F(UserInfoTest, GoldAccumulationStopsAtTheTopOfTheRange) {
    // The sum of the two amounts passes the largest 64-bit value, and signed overflow is undefined
    // in C++, so the accumulation has to stop at the maximum while goldCoin keeps its exact
    // number.
    User().ParseUserInfo({{"Gold_Coin", "9223372036854775000,0,9223372036854775000"}});
    EXPECT_EQ(User().goldCoin, 9223372036854775000);
    EXPECT_EQ(User().achievement.goldCoinAccumulationValue, std::numeric_limits<std::int64_t>::max());
}

TEST_F(UserInfoTest, VipParseRecomputesPrivilegesBeforeTellingObservers) {
    vipRows[1] = {{"previlege", Value::array({Value::array({"a", 1, 1}), Value::array({"b", "x", 2}),
                                                Value::array({"c", "y", 3})})}};
    // The probe reads the privilege at the moment it is told, so it would see false if observers
    // were called before the privileges were worked out.
    struct Probe : KeyObserver {
        bool accWhenTold = false;
        void ObservedKeyChange(const std::string&, const Value&) override {
            accWhenTold = gAdditionMgr->VipPrivilege.isOpenFightAcc;
        }
    } probe;
    User().AddObserverForKey("vip", &probe);
    User().ParseUserInfo({{"Vip_Title", Value::array({1})}});
    EXPECT_TRUE(probe.accWhenTold);
    // An empty list has no first element to read, and the VIP level stays at 1.
    User().ParseUserInfo({{"Vip_Title", Value::array()}});
    EXPECT_EQ(User().vip, 1);
}

}  // namespace
