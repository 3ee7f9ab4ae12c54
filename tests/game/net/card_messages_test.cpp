// Card messages: the bodies the server receives, and what the fixture replies do.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/library/library_net_data.h"
#include "testserver/lib/game_servers.h"
#include "game/net/module_messages_fixture.h"

namespace {

using engine::Value;
using module_messages::MessagesTest;
using module_messages::RequestCase;

// The tests take one of two roads: they send a request through gNetReq and follow it to the server
// and back, or they hand a reply straight in with Deliver.
class CardMessagesTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        // These models outlive a test. The failed-collection test expects achievementMsgs to have
        // no entry 4, while the table of requests fills that entry, so it is emptied here.
        gDataMgr->GetCardListData().clean();
        cardAppreciationList().clean();
        cardAppreciationList().achievementMsgs.clear();
        ConnectGame();
    }
};

// Carries no comma or brace because its place varies: the expected bodies list their keys in byte
// order, capitals first, so serial_id comes last except in AddStone, where up_type follows it.
#define SERIAL R"("serial_id":880001)"

TEST_F(CardMessagesTest, EachRequestSendsItsRecordAndItsReplyReachesTheModelOrTheBus) {
    // the messages' shapes are tested here: fixed replies stand in for the training book's answers
    servers->game.OnReply(1204, Value::parse(R"({"result":true,"code":1000,"message":"","data":{"Type":2,)"
                                             R"("User_Card_Id":300001,"Attack":900,"Defence":650,"Level":13,"Experience":10}})"));
    servers->game.OnReply(1205, Value::parse(R"({"result":true,"code":1000,"message":"","data":{"User_Card_Id":300001}})"));
    servers->game.OnReply(1206, Value::parse(R"({"result":true,"code":1000,"message":"","data":{"User_Card_Id":300001,)"
                                             R"("Skill_Ids":{"skill1":1011,"skill2":1002,"skill3":0}}})"));
    // Its skill2 is 1003 where the 1206 reply has 1002, so the inherit case cannot pass on the
    // list from the improve case.
    servers->game.OnReply(1207, Value::parse(R"({"result":true,"code":1000,"message":"","data":{"User_Card_Id":300001,)"
                                             R"("Skill_Ids":{"skill1":1001,"skill2":1003,"skill3":0}}})"));
    // What a listener gets for the 1204 reply above: a flat record with the fields renamed. Type 2
    // becomes upgradeType 2, Experience 10 becomes exp 10 and code 1000 becomes errorCode 1000,
    // with the protocol number added as protoId.
    const Value upgraded{{"protoId", 1204}, {"userCardId", 300001}, {"successed", true}, {"errorCode", 1000},
                         {"upgradeType", 2}, {"level", 13}, {"exp", 10}, {"attack", 900}, {"defence", 650}};
    const Value improved{{"protoId", 1205}, {"successed", true}, {"errorCode", 1000}, {"userCardId", 300001}};
    // A row holds the call, the request number, the body expected at the server, the number under
    // which the result is heard and a check, nullptr where there is none. The two rows with 0 for
    // the result check a model instead. Rows that leave something out fix the defaults: an empty
    // consums goes out as {} and not [], a missing protected drops IsProtect altogether, a missing
    // bLock sends IsLock 0, and ReqCardInfo without an argument asks for card 1.
    const RequestCase cases[] = {
        {"CardList", [] { gNetReq->ReqCardInfoList(); }, 1201, R"({"Server_Id":1,"User_Zone_Id":20001,)" SERIAL "}",
         {}, 0,
         [](const Value&) {
             CardStore& store = gDataMgr->GetCardListData();
             EXPECT_EQ(store.GetCardListArray(), (std::vector<std::int64_t>{300001, 300002}));
             const auto card = store.GetCardInfo(300001);
             ASSERT_TRUE(card.has_value());
             EXPECT_EQ(card->cardId, 10032);
             EXPECT_TRUE(card->bLock);
             EXPECT_EQ(card->skillIds.skill2, 10052);
             EXPECT_EQ(card->equipList, Value::array({500001, 0}));
         }},
        {"OneCard", [] { gNetReq->ReqCardInfo(); }, 1202, R"({"Server_Id":1,"User_Card_Id":1,)" SERIAL "}", {}, 1202,
         [](const Value& arg) { EXPECT_EQ(arg["data"]["Card_SerialId"], 10032); }},
        {"Upgrade", [] { gNetReq->ReqCardUpgrade({{"userCardId", 300001}, {"consums", {300002, 300003}}}); }, 1204,
         R"({"expend":[{"User_Card_Id":300002},{"User_Card_Id":300003}],"main":{"User_Card_Id":300001},)" SERIAL "}",
         {10061}, 1204, [&](const Value& arg) { EXPECT_EQ(arg, upgraded); }},
        {"UpgradeWithoutOfferings", [] { gNetReq->ReqCardUpgrade({{"userCardId", 300001}, {"consums", Value::array()}}); },
         1204, R"({"expend":{},"main":{"User_Card_Id":300001},)" SERIAL "}", {10061}, 1204, nullptr},
        {"ImproveUnprotected",
         [] { gNetReq->ReqCardImprove({{"userCardId", 300001}, {"consumUserCardId", 300002}, {"protected", false}}); },
         1205, R"({"IsProtect":false,"expend":{"User_Card_Id":300002},"main":{"User_Card_Id":300001},)" SERIAL "}",
         {10063}, 1205, [&](const Value& arg) { EXPECT_EQ(arg, improved); }},
        {"ImproveWithoutProtectFlag", [] { gNetReq->ReqCardImprove({{"userCardId", 300001}, {"consumUserCardId", 300002}}); },
         1205, R"({"expend":{"User_Card_Id":300002},"main":{"User_Card_Id":300001},)" SERIAL "}", {10063}, 1205, nullptr},
        {"SkillImprove",
         [] {
             // The flat arguments are regrouped in the body: skillPos 2 becomes Position inside
             // main, improveType becomes coin_type, and each id in consums becomes an object of
             // its own in expend.
             gNetReq->ReqSkillImprove({{"userCardId", 300001}, {"skillPos", 2}, {"improveType", 1}, {"consums", {300002}}});
         },
         1206,
         R"({"coin_type":1,"expend":[{"User_Card_Id":300002}],"main":{"Position":2,"User_Card_Id":300001},)" SERIAL "}",
         {10066}, 1206,
         [](const Value& arg) {
             EXPECT_EQ(arg["userCardId"], 300001);
             EXPECT_EQ(arg["netSkillIds"], (Value{{"skill1", 1011}, {"skill2", 1002}, {"skill3", 0}}));
         }},
        {"SkillInherit",
         [] {
             // Unlike in skill improvement, Position stands beside main and not in it, and expend
             // is a single object, since one card is consumed.
             gNetReq->ReqSkillInherit(
                 {{"userCardId", 300001}, {"consumUserCardId", 300002}, {"skillPos", 2}, {"protected", true}});
         },
         1207,
         R"({"IsProtect":true,"Position":2,"expend":{"User_Card_Id":300002},"main":{"User_Card_Id":300001},)" SERIAL "}",
         {10065}, 1207, [](const Value& arg) { EXPECT_EQ(arg["netSkillIds"]["skill2"], 1003); }},
        {"Collection", [] { gNetReq->CardJianListReq(); }, 1209, R"({"User_Zone_Id":20001,)" SERIAL "}", {}, 0,
         [](const Value&) {
             const auto& msgs = cardAppreciationList().achievementMsgs;
             ASSERT_EQ(msgs.count(4), 1u);
             EXPECT_EQ(msgs.at(4).current, 2);
             EXPECT_EQ(msgs.at(3).current, 0);
         }},
        {"CollectionOfOneCard", [] { gNetReq->CardJianInfoReq({{"cardid", 10001}}); }, 1210,
         R"({"Card_SerialId":10001,"User_Zone_Id":20001,)" SERIAL "}", {}, 1210, nullptr},
        {"Sell", [] { gNetReq->ReqCardSold(Value::array({300001, 300002})); }, 1211,
         R"({"User_Card_Id":[300001,300002],)" SERIAL "}", {}, 1211,
         [](const Value& arg) { EXPECT_EQ(arg["data"]["Gold_Coin"], 1200); }},
        {"Lock", [] { gNetReq->ReqCardLock({{"userCardId", 300001}, {"bLock", true}}); }, 1212,
         R"({"IsLock":1,"User_Card_Id":300001,)" SERIAL "}", {}, 1212, nullptr},
        {"UnlockWithoutFlag", [] { gNetReq->ReqCardLock({{"userCardId", 300001}}); }, 1212,
         R"({"IsLock":0,"User_Card_Id":300001,)" SERIAL "}", {}, 1212, nullptr},
        {"AddStone",
         [] { gNetReq->ReqAddStone({{"userCardId", 300001}, {"stoneId", 92001}, {"count", 3}, {"addType", 2}}); }, 1213,
         R"({"Item_SerialId":92001,"User_Card_Id":300001,"count":3,)" SERIAL R"(,"up_type":2})", {}, 1213,
         [](const Value& arg) {
             EXPECT_EQ(arg, (Value{{"protoId", 1213}, {"successed", true}, {"errorCode", 1000}}));
         }},
        {"RemoveStone", [] { gNetReq->ReqRemoveStone({{"userCardId", 300001}}); }, 1214,
         R"({"User_Card_Id":300001,)" SERIAL "}", {}, 1214,
         [](const Value& arg) { EXPECT_EQ(arg["successed"], true); }},
        {"Awake", [] { gNetReq->ReqCardAwake({{"userCardId", 300001}}); }, 1217, R"({"User_Card_Id":300001,)" SERIAL "}",
         {10064}, 1217, [](const Value& arg) { EXPECT_EQ(arg["protoId"], 1217); }},
        {"CollectionReward", [] { gNetReq->ReqCardColReward(3); }, 1218, R"({"Type":3,)" SERIAL "}", {}, 1218, nullptr},
    };
    for (const auto& c : cases) Run(c);
    // Checked once after the loop, so a failure here does not tell which row opened the box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CardMessagesTest, FailedTrainingReachesItsListenerWithTheCodeAndDefaults) {
    Hear(1204, "upgrade");
    // The reply does carry Type 3 and User_Card_Id 5, yet the listener must get zeros for both: on
    // failure the data is ignored and the code 1002 still goes through.
    Deliver(1204, {{"result", false}, {"code", 1002}, {"data", {{"Type", 3}, {"User_Card_Id", 5}}}});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].arg, (Value{{"protoId", 1204}, {"userCardId", 0}, {"successed", false}, {"errorCode", 1002},
                                   {"upgradeType", 0}, {"level", 0}, {"exp", 0}, {"attack", 0}, {"defence", 0}}));
}

TEST_F(CardMessagesTest, FailedCardListShowsItsBoxAndKeepsTheStoreListening) {
    // A failed reply that still holds a card, to show that the store takes nothing from it.
    Deliver(1201, {{"result", false}, {"code", 1002}, {"data", {{{"User_Card_Id", 7}, {"Card_SerialId", 1}}}}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "卡牌列表数据响应失败, 数据异常，请重新连接！");
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardCount(), 0u);
    // The failure must not cost the store its subscription, or later card changes would go
    // unnoticed.
    EXPECT_EQ(gEvent->ListenerCount(gEventId.E_CARD_LIST_CHANGE), 1u) << "the card push is listened for";
}

TEST_F(CardMessagesTest, CardListEntryWithoutCardIdIsReportedAndAddedInReplyOrder) {
    Hear(gEventId.E_CARD_LIST_CHANGE, "change");
    // The ids run downwards, so a store that sorted them would give 40, 41 and fail. Card_SerialId
    // 0 counts as no card id, yet entry 41 is still expected in the list besides being logged.
    const Value cards = Value::array({{{"User_Card_Id", 41}, {"Card_SerialId", 0}}, {{"User_Card_Id", 40}, {"Card_SerialId", 3}}});
    Deliver(1201, {{"result", true}, {"code", 1000}, {"data", cards}});
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardListArray(), (std::vector<std::int64_t>{41, 40}));
    EXPECT_TRUE(log.Contains("Card_SerialId")) << "the debug assertion reports the entry";
    EXPECT_TRUE(heard.empty()) << "the card list tells nobody";
}

TEST_F(CardMessagesTest, PackageFullChangesNothingAndSendsNothing) {
    Hear(1215, "full");
    Deliver(1215, {{"result", true}, {"code", 1000}});
    // A handler could make itself known through the bus or through a box, so both are looked at.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CardMessagesTest, FailedCollectionShowsTheListsBoxAndStoresNothing) {
    Deliver(1209, {{"result", false}, {"code", 1002}, {"data", {{"All_Count", "5,10"}}}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("数据异常，请重新连接！"), std::string::npos);
    EXPECT_EQ(cardAppreciationList().achievementMsgs.count(4), 0u);
}

}  // namespace

namespace {

TEST_F(CardMessagesTest, LoginCompositeFillsTheCardTeamItemAndEquipmentModels) {
    const Value cards = testserver::LoadFixture(testserver::DefaultFixtureDir(), "card/replies");
    const Value team = testserver::LoadFixture(testserver::DefaultFixtureDir(), "team/replies");
    // One reply to 1104 holds further replies, each under its protocol number as a string key and
    // with its own code, so each can go to the handler it would reach alone. The user part is
    // written out here; the others come from the fixture files.
    servers->game.OnReply(1104, {{"result", true}, {"code", 1000},
                                 {"data", {{"1104", {{"code", 1000}, {"data", {{"User_Name", "甲"}}}}},
                                           {"1201", cards["1201"]}, {"1209", cards["1209"]}, {"1403", team["1403"]},
                                           {"1701", team["1701"]}, {"2201", team["2201"]}}}});
    Hear(1104, "userinfo");
    gNetReq->RequestUserInfo();
    // The models are read as soon as the userinfo event is heard, so the nested replies checked
    // below must have been handled by then.
    ASSERT_TRUE(StepUntil([&] { return HeardCount("userinfo") == 1; }));
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardListArray(), (std::vector<std::int64_t>{300001, 300002}));
    EXPECT_EQ(cardAppreciationList().achievementMsgs.at(4).current, 2);
    EXPECT_EQ(gDataMgr->GetTeamListData().GetTeamConfigData(1)->positions.at(5), 300002);
    EXPECT_EQ(gDataMgr->GetPropListdata().GetPropCountById(91001), 3);
    EXPECT_EQ(gDataMgr->GetEquipEntityMgr().Count(), 2u);
    // The text says that a protocol has no handler bound; the model checks alone could miss a
    // nested reply that was dropped this way.
    EXPECT_FALSE(log.Contains("协议未绑定处理函数")) << log.Joined();
}

}  // namespace
