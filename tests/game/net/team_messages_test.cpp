// Team, item and equipment messages: the bodies the server receives, and what the fixture
// replies do to the team list, the prop list, the player record and the equipment model.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/module_messages_fixture.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;
using module_messages::MessagesTest;
using module_messages::RequestCase;

// Fixture for the tests below: it starts each of them connected, at level 30 and with empty item
// and team lists. The data manager is a global shared by the tests, so whatever a test asserts
// about a list must come from replies it received itself.
class TeamMessagesTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        // Level 30 is enough for the summon rows to be sent. The locked-door test lowers it to 3
        // afterwards, below the level 10 that its box names.
        gDataMgr->GetUserinfo().level = 30;
        gDataMgr->GetPropListdata().clean();
        gDataMgr->GetTeamListData().SetTeamListData({});
        ConnectGame();
    }

    // Returns a copy of one team's position-to-card map. An unknown team and a team without
    // members both give an empty map, so a test that must tell them apart asks GetTeamConfigData
    // itself.
    static std::map<int, std::int64_t> Positions(int teamType) {
        const TeamListData::Team* team = gDataMgr->GetTeamListData().GetTeamConfigData(teamType);
        return team != nullptr ? team->positions : std::map<int, std::int64_t>{};
    }
};

// Being a string literal, this joins its neighbours at compile time. The expected bodies list
// their keys in byte order, capitals first, which is why serial_id stands after User_Zone_Id but
// before times.
#define SERIAL R"("serial_id":880001)"

// Each row holds a name, the call, the protocol id, the exact body, the analytics ids expected,
// the id announced on the bus and an optional check of the result. TeamList has 0 in the bus
// column, and its check reads the team model instead.
TEST_F(TeamMessagesTest, EachRequestSendsItsRecordAndItsReplyReachesTheModelOrTheBus) {
    // the messages' shapes are tested here: fixed replies stand in for the equipment and item books' answers
    const Value team = testserver::LoadFixture(testserver::DefaultFixtureDir(), "team/replies");
    // These fixed replies must be in place before the first row runs, because Run sends its
    // request to this same server.
    servers->game.OnReply(2204, team["2204"]);
    servers->game.OnReply(2205, team["2205"]);
    servers->game.OnReply(1702, team["1702"]);
    servers->game.OnReply(1402, team["1402"]);
    // A member's position comes from its slot, counted from 1, and empty slots are skipped without
    // moving the others up: card 3 at index 2 is sent as Position 3, and the nulls at indexes 1
    // and 3 leave no entry for Positions 2 and 4.
    const Value oddMembers = Value::array({{{"userCardId", 1}}, nullptr, {{"userCardId", 3}}, nullptr, {{"userCardId", 5}}});
    const RequestCase cases[] = {
        {"TeamUpdateOddPositions", [&] { gNetReq->ReqTeamUpdate({{"teamType", 2}, {"data", oddMembers}}); }, 1401,
         R"({"Team_Type":2,"data":[{"Position":1,"User_Card_Id":1},{"Position":3,"User_Card_Id":3},)"
         R"({"Position":5,"User_Card_Id":5}],)" SERIAL "}",
         {}, 1401, nullptr},
        {"TeamCreate", [] { gNetReq->ReqTeamCreate({{"teamType", 1}, {"data", {{{"userCardId", 9}}}}}); }, 1402,
         R"({"Team_Type":1,"data":[{"Position":1,"User_Card_Id":9}],)" SERIAL "}", {}, 1402,
         [](const Value& arg) { EXPECT_EQ(arg["data"]["Team_Id"], 7); }},
        {"TeamList", [] { gNetReq->ReqTeamList(); }, 1403, R"({"User_Zone_Id":20001,)" SERIAL "}", {}, 0,
         [](const Value&) {
             // The earlier rows sent cards 1, 3, 5 and 9, none of which shows up here: the model
             // holds what the 1403 reply lists, not what the client asked for. Card 300002 may
             // stand in two teams at once.
             EXPECT_EQ(Positions(1), (std::map<int, std::int64_t>{{1, 300001}, {5, 300002}}));
             EXPECT_EQ(Positions(2), (std::map<int, std::int64_t>{{2, 300002}}));
             EXPECT_EQ(gDataMgr->GetTeamListData().GetTeamConfigData(3)->teamId, 13);
         }},
        {"DailyTarget", [] { gNetReq->ReqDailyTarget(1, 0); }, 1404, R"({"Attack_or_Defent":0,"Team_Type":1,)" SERIAL "}",
         {}, 1404, nullptr},
        {"PropList", [] { gNetReq->ReqPropList(); }, 1701, R"({"User_Zone_Id":20001,)" SERIAL "}", {}, 1701,
         [](const Value&) {
             // This row comes before the item uses, so the counts are those of the list reply
             // alone.
             EXPECT_EQ(gDataMgr->GetPropListdata().GetPropList(), (PropListData::Counts{{91001, 3}, {91004, 1}}));
         }},
        {"UseRecoveryItem", [] { gNetReq->ReqPropUse({{"nPropId", 91005}, {"nPropCount", 2}}); }, 1702,
         R"({"Item_Count":2,"Item_Id":91005,"User_Zone_Id":20001,)" SERIAL "}", {10031}, 1702,
         [](const Value&) { EXPECT_EQ(gDataMgr->GetUserinfo().physicalPoint, 35); }},
        {"UseEnergyItem", [] { gNetReq->ReqPropUse({{"nPropId", 91002}, {"nPropCount", 1}}); }, 1702,
         R"({"Item_Count":1,"Item_Id":91002,"User_Zone_Id":20001,)" SERIAL "}", {10032}, 1702, nullptr},
        {"UseOtherItem", [] { gNetReq->ReqPropUse({{"nPropId", 90001}, {"nPropCount", 1}}); }, 1702,
         R"({"Item_Count":1,"Item_Id":90001,"User_Zone_Id":20001,)" SERIAL "}", {}, 1702, nullptr},
        {"SummonTenFromPackage12", [] { gNetReq->CallSpriteReq({{"packgeid", 12}, {"numbers", 10}}); }, 1703,
         R"({"Luck_Package_SerialId":12,"User_Zone_Id":20001,)" SERIAL R"(,"times":10})", {10084}, 1703, nullptr},
        {"SummonFiveSendsNoAnalytics", [] { gNetReq->CallSpriteReq({{"packgeid", 11}, {"numbers", 5}}); }, 1703,
         R"({"Luck_Package_SerialId":11,"User_Zone_Id":20001,)" SERIAL R"(,"times":5})", {}, 1703, nullptr},
        {"SummonOneFromPackage14", [] { gNetReq->CallSpriteReq({{"packgeid", 14}, {"numbers", 1}}); }, 1703,
         R"({"Luck_Package_SerialId":14,"User_Zone_Id":20001,)" SERIAL R"(,"times":1})", {10087}, 1703, nullptr},
        {"CardLimit", [] { gNetReq->AddCardLimitReq(1); }, 1705, R"({"Add_Type":1,)" SERIAL "}", {}, 1705, nullptr},
        {"Equip", [] { gNetReq->ReqEquip(300001, 500002, 2); }, 2203,
         R"({"Arms_Site":2,"User_Arms_Id":500002,"User_Card_Id":300001,)" SERIAL "}", {}, 2203, nullptr},
        {"EquipRemove", [] { gNetReq->ReqEquipRemove(300001, 1); }, 2206,
         R"({"Arms_Site":1,"User_Card_Id":300001,)" SERIAL "}", {}, 2206, nullptr},
        {"EquipStrengthen", [] { gNetReq->ReqEquipStrengthen(500001, Value::array({500002, 500003})); }, 2204,
         R"({"expend":[{"User_Arms_Id":500002},{"User_Arms_Id":500003}],"main":{"User_Arms_Id":500001},)" SERIAL "}",
         {10067}, 2204, nullptr},
        {"EquipAdvance", [] { gNetReq->ReqEquipAdvance(500001, 2); }, 2205,
         R"({"Coin_Type":2,"User_Arms_Id":500001,)" SERIAL "}", {}, 2205, nullptr},
        {"EquipSale", [] { gNetReq->ReqEquipSale(Value::array({500002})); }, 2208,
         R"({"User_Arms_Id_List":[500002],)" SERIAL "}", {}, 2208,
         [](const Value& arg) { EXPECT_EQ(arg["data"]["Gold_Coin"], 300); }},
    };
    Hear(gEventId.E_ANALYSE_USE, "use");
    // The rows run in order on one connection and one data manager, with SetUp run just once
    // before them, so what one reply writes into the player record is still there for the next
    // row.
    for (const auto& c : cases) Run(c);
    EXPECT_TRUE(boxes.empty());
}

// Both events leave from inside ReqPropUse: the trace is compared straight after the calls,
// without stepping the loop, so an event sent only when the reply arrives would be missing from
// it.
TEST_F(TeamMessagesTest, ItemUseTellsTheAnalyticsUseAfterTheCustomEvent) {
    std::vector<std::string> trace;
    int token = 0;
    gEvent->Reg(gEventId.E_ANALYSE_CUSTOM_EVENT, &token, "custom", [&](const EventArg&) { trace.push_back("custom"); });
    gEvent->Reg(gEventId.E_ANALYSE_USE, &token, "use", [&](const EventArg& arg) {
        // Dumping the argument into the trace lets one comparison pin the order of the events as
        // well as the item and count they carry.
        trace.push_back("use:" + arg.Data().dump());
    });
    gNetReq->ReqPropUse({{"nPropId", 91005}, {"nPropCount", 2}});
    gNetReq->ReqPropUse({{"nPropId", 90001}, {"nPropCount", 1}});
    // Item 91005 gives a custom event followed by its use, while 90001 gives the use alone. Three
    // entries therefore come from two calls.
    EXPECT_EQ(trace, (std::vector<std::string>{"custom", R"(use:{"item":91005,"itemNumber":2})",
                                               R"(use:{"item":90001,"itemNumber":1})"}));
}

// The level is checked in the client before anything leaves it, so a locked door costs neither a
// request nor an analytics event.
TEST_F(TeamMessagesTest, LockedSummonDoorShowsItsTipsAndSendsNothing) {
    gDataMgr->GetUserinfo().level = 3;
    gNetReq->CallSpriteReq({{"packgeid", 12}, {"numbers", 10}});
    // The condition never holds, so the loop runs to its full limit of 30. A request sent by
    // mistake gets that time to reach the server before the next line looks for it.
    StepUntil([] { return false; }, 30);
    EXPECT_TRUE(servers->game.ReceivedWith(1703).empty());
    // The same package and count do send event 10084 when the door is open, as the
    // SummonTenFromPackage12 row shows, so an empty list here means the level check comes before
    // the analytics.
    EXPECT_TRUE(analytics.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "10级开放众生之门");
}

TEST_F(TeamMessagesTest, TeamListPutsEachMemberAtItsPositionAndLeavesMissingTeamsEmpty) {
    // The members are out of order and Position 4 comes twice, first with card 8 and then with
    // card 9. The result must be {2: 6, 4: 9}, placed by the Position field and not by the place
    // in the array.
    const Value firstMembers = Value::array({{{"Position", 4}, {"User_Card_Id", 8}}, {{"Position", 2}, {"User_Card_Id", 6}},
                                             {{"Position", 4}, {"User_Card_Id", 9}}});
    const Value first{{"Team_Type", 1}, {"Team_Id", 21}, {"data", firstMembers}};
    const Value second{{"Team_Type", 2}, {"Team_Id", 22}, {"data", Value::array({{{"Position", 1}, {"User_Card_Id", 3}}})}};
    Deliver(1403, {{"result", true}, {"code", 1000}, {"data", Value::array({first, second})}});
    EXPECT_EQ(Positions(1), (std::map<int, std::int64_t>{{2, 6}, {4, 9}})) << "a later member replaces an earlier one";
    EXPECT_EQ(gDataMgr->GetTeamListData().GetTeamConfigData(2)->teamId, 22);
    // Team 3 is absent from the reply but still has an entry, so callers get a team with no
    // members and not a null pointer.
    const TeamListData::Team* third = gDataMgr->GetTeamListData().GetTeamConfigData(3);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->positions.empty());
    // The team id is a Value, so null can mark a team the server did not send, which a plain
    // number such as 0 could not do clearly.
    EXPECT_TRUE(third->teamId.is_null()) << "no team id for a team the reply lacks";
}

TEST_F(TeamMessagesTest, FailedListRepliesShowTheirBoxesAndKeepTheModel) {
    const Value member = Value::array({{{"Position", 1}, {"User_Card_Id", 5}}});
    // This team carries no Team_Type, yet its member is found under team 1 at the end of the test.
    const Value teams = Value::array({{{"Team_Id", 1}, {"data", member}}});
    // A good list goes in first, so that the failed one after it has something it could wrongly
    // wipe.
    Deliver(1403, {{"result", true}, {"code", 1000}, {"data", teams}});
    Deliver(1403, {{"result", false}, {"code", 1002}});
    const Value pieces = Value::array({{{"User_Arms_Id", 1}}});
    // The refused reply carries a piece on purpose: the count of 0 below shows that the handler
    // looks at the result before it reads the data.
    Deliver(2201, {{"result", false}, {"code", 1002}, {"data", pieces}});
    // Each failed reply raises one box, in the order of delivery. The size is asserted first
    // because the next lines index into the list.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "队伍列表数据响应失败 , 数据异常，请重新连接！");
    EXPECT_EQ(boxes[1].text, "卡牌列表数据响应失败, 数据异常，请重新连接！");
    EXPECT_EQ(Positions(1), (std::map<int, std::int64_t>{{1, 5}}));
    EXPECT_EQ(gDataMgr->GetEquipEntityMgr().Count(), 0u);
}

TEST_F(TeamMessagesTest, ItemListSetsCountsAndAFailedOneIsLoggedAndStillTold) {
    // Four of item 91001 are put in beforehand, so that the count of 0 in the reply has an entry
    // to remove.
    gDataMgr->GetPropListdata().InsertPropData(91001, 4);
    // One listener covers both deliveries, and the count of 2 at the end includes the failed one.
    // Anyone listening to 1701 therefore has to look at the result before relying on new data.
    Hear(1701, "items");
    const Value items = Value::array({{{"Item_Id", 91001}, {"Item_Count", 0}}, {{"Item_Id", 91002}, {"Item_Count", 2}}});
    Deliver(1701, {{"result", true}, {"code", 1000}, {"data", items}});
    EXPECT_EQ(gDataMgr->GetPropListdata().GetPropList(), (PropListData::Counts{{91002, 2}})) << "a count of 0 removes";
    const Value refused = Value::array({{{"Item_Id", 91003}, {"Item_Count", 2}}});
    Deliver(1701, {{"result", false}, {"code", 1002}, {"data", refused}});
    // Item 91003 from the refused reply must not appear. The failure shows in the log, not in the
    // model.
    EXPECT_EQ(gDataMgr->GetPropListdata().GetPropList(), (PropListData::Counts{{91002, 2}}));
    EXPECT_TRUE(log.Contains("HandlePropListResp：道具列表响应失败!"));
    EXPECT_EQ(HeardCount("items"), 2);
}

// One reply's data and the three player values expected after it, starting from 7 physical, 7
// energy and a card bag of 50.
struct UseCase {
    const char* name;
    Value data;
    std::int64_t physical, energy, cardBag;
};

TEST_F(TeamMessagesTest, ItemUseWritesItsEffectIntoThePlayerRecord) {
    // The value in the reply replaces the old one and is not added to it: physical goes from 7 to
    // 35, not to 42. A kind 2 reply without type_value sets energy to 0, and kind 5 leaves all
    // three values alone despite its 99.
    const UseCase cases[] = {
        {"Physical", {{"Item_Used_Type_Id", 1}, {"type_value", 35}}, 35, 7, 50},
        {"EnergyWithoutValue", {{"Item_Used_Type_Id", 2}}, 7, 0, 50},
        {"CardBag", {{"Item_Used_Type_Id", 12}, {"type_value", 60}}, 7, 7, 60},
        {"OtherKind", {{"Item_Used_Type_Id", 5}, {"type_value", 99}}, 7, 7, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo& user = gDataMgr->GetUserinfo();
        // The cases share one player record, so each starts by putting the same three values back.
        // Without this the 35 of the first case would show up in the second.
        user.physicalPoint = 7;
        user.energyPoint = 7;
        user.cardPackageSize = 50;
        heard.clear();
        Hear(1702, c.name);
        Deliver(1702, {{"result", true}, {"code", 1000}, {"data", c.data}});
        EXPECT_EQ(user.physicalPoint, c.physical);
        EXPECT_EQ(user.energyPoint, c.energy);
        EXPECT_EQ(user.cardPackageSize, c.cardBag);
        EXPECT_EQ(HeardCount(c.name), 1);
        // Without this the label would stay registered and go on hearing the replies of the
        // following cases.
        Unhear(1702, c.name);
    }
    // The last case left physical at 7, and this reply would set it to 1 if its failed result were
    // ignored.
    Deliver(1702, {{"result", false}, {"code", 1002}, {"data", {{"Item_Used_Type_Id", 1}, {"type_value", 1}}}});
    EXPECT_EQ(gDataMgr->GetUserinfo().physicalPoint, 7) << "a failed use changes nothing";
}

// The equipment list the test server's fixture holds.
Value LoadPieces() { return testserver::LoadFixture(testserver::DefaultFixtureDir(), "team/replies")["2201"]["data"]; }

// The model is keyed by the piece's user id, so a repeated id replaces the earlier entity and does
// not add one.
TEST_F(TeamMessagesTest, EquipmentListRegistersOneEntityPerPieceTheLaterOfOneIdStaying) {
    Value pieces = LoadPieces();
    // This repeats id 500002 with another serial id and another state, which lets the checks below
    // tell the later piece from the first.
    pieces.push_back({{"User_Arms_Id", 500002}, {"Arms_SerialId", 40009}, {"Level", 7}, {"State", 1}});
    Deliver(2201, {{"result", true}, {"code", 1000}, {"data", pieces}});
    EquipEntityMgr& model = gDataMgr->GetEquipEntityMgr();
    ASSERT_EQ(model.Count(), 2u);
    const EquipEntity* worn = model.GetEntityFromId(500001);
    ASSERT_NE(worn, nullptr);
    // The whole field set is compared, so a field added, renamed or dropped fails here. The
    // numeric State of the reply has become a true or false state.
    EXPECT_EQ(worn->Fields(), (Value{{"userEquipId", 500001}, {"equipId", 111001}, {"quality", 3}, {"attack", 50},
                                     {"defence", 30}, {"exp", 12}, {"skillId", 0}, {"state", true}}));
    // The id is given as text this time: the lookup finds the same entity by number or by string.
    const EquipEntity* later = model.GetEntityFromId("500002");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->Fields()["equipId"], 40009);
    EXPECT_EQ(later->Fields()["state"], false) << "only State 2 is worn";
}

}  // namespace

namespace {

// The card's totals join two models, so both lists must be delivered before the card is read: 820
// + 50 gives 870 attack and 610 + 30 gives 640 defence.
TEST_F(TeamMessagesTest, RegisteredEquipmentCountsInTheCardsAttackAndDefenceUntilARelogin) {
    gDataMgr->Init();  // as the game start does: the data manager wires the equipment model
    const Value fixture = testserver::LoadFixture(testserver::DefaultFixtureDir(), "card/replies");
    Deliver(1201, fixture["1201"]);
    Deliver(2201, {{"result", true}, {"code", 1000}, {"data", LoadPieces()}});
    const auto card = gDataMgr->GetCardListData().GetCardInfo(300001);  // wears piece 500001 (50 / 30)
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->attack, 820 + 50);
    EXPECT_EQ(card->defence, 610 + 30);
    // The cleanup must empty the equipment model too, or pieces from the former login would go on
    // counting towards cards.
    gDataMgr->CleanupData();
    EXPECT_EQ(gDataMgr->GetEquipEntityMgr().Count(), 0u);
}

}  // namespace
