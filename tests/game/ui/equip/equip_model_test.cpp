// The equipment registry, the equipment push over loopback from the test server's equipment
// book, and the fixed-capacity id array.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/ui/equip/cstyle_array.h"
#include "game/ui/equip/equip_const_def.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "support/net_client.h"

namespace {

using engine::Value;

// Feeds the registry held by gDataMgr in three ways, by direct registration, by push and by list
// reply, and reads back what it then holds. Piece builds the wire record for these ways, and
// EquipEntity::FromWire turns it into an entity, so the tests share one parsing path. Registration
// takes effect at once, while a push or reply crosses the loopback and needs stepping before the
// registry may be checked. The CStyleArray and constant tests are plain tests without a client.
Value Piece(std::int64_t id, std::int64_t attack, int state = 1) {
    return Value{{"User_Arms_Id", id}, {"Arms_SerialId", 111001}, {"Level", 2}, {"Attack", attack},
                 {"Defence", 5},       {"Experience", 7},         {"Skill_Id", 0}, {"State", state}};
}

// The registry belongs to gDataMgr and not to the fixture, so pieces outlive a test unless SetUp
// resets them.
class EquipModelTest : public testsupport::NetClientTest {
protected:
    // The base fixture comes first, and the registry is emptied before the connection opens, so
    // whatever the server sends lands in a clean registry.
    void SetUp() override {
        NetClientTest::SetUp();
        gDataMgr->Init();  // as the game start does: the push handler is registered for the run
        Model().Reset();
        ConnectGame();
    }
    static EquipEntityMgr& Model() { return gDataMgr->GetEquipEntityMgr(); }
    // Sorted, so that the comparisons do not depend on the order in which the registry lists its
    // pieces.
    static std::vector<std::int64_t> Ids() {
        auto ids = Model().GetEquipList();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Sends the push and waits until the client has taken it.
    void Push(const std::function<void()>& send) {
        // The search starts at this line count; otherwise the log line of an earlier push would
        // end the wait before the new one arrived.
        const std::size_t before = log.Lines().size();
        send();
        // A failed ASSERT leaves only Push, not the calling test, which then goes on to its own
        // checks.
        ASSERT_TRUE(StepUntil([&] {
            for (std::size_t i = before; i < log.Lines().size(); ++i) {
                if (log.Lines()[i].text.find("EquipNetMgr:netEquipPush") != std::string::npos) return true;
            }
            return false;
        }));
    }
    void Register(std::int64_t id, std::int64_t attack, int state = 1) { Model().RegisterEntity(EquipEntity::FromWire(Piece(id, attack, state))); }
    // Searches the log from its start, so a test should look for a text that its earlier steps
    // cannot have written.
    bool Logged(const std::string& text) const {
        return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const auto& l) { return l.text.find(text) != std::string::npos; });
    }
};

TEST_F(EquipModelTest, ARecordTakesItsEightFieldsAndOnlyStateTwoIsWorn) {
    const EquipEntity full = EquipEntity::FromWire(Piece(9, 40, 2));
    // Two fields change more than their name: Level 2 arrives as quality 2, and State 2 becomes
    // the boolean true.
    EXPECT_EQ(full.Fields(), (Value{{"userEquipId", 9}, {"equipId", 111001}, {"quality", 2}, {"attack", 40},
                                    {"defence", 5}, {"exp", 7}, {"skillId", 0}, {"state", true}}));
    for (const Value& state : {Value(1), Value(0), Value(3), Value()}) {
        Value item = Piece(9, 40);
        item["State"] = state;
        // The null entry stands for a record with no State at all, so the key is taken out instead
        // of being sent as null.
        if (state.is_null()) item.erase("State");
        EXPECT_FALSE(EquipEntity::FromWire(item).State()) << state.dump();
    }
    // A field missing from the wire, or not a number, keeps its default.
    const EquipEntity sparse = EquipEntity::FromWire(Value{{"User_Arms_Id", 10}, {"Attack", "lots"}});
    EXPECT_EQ(sparse.ID(), 10);
    // The text "lots" is not converted; attack stays at 0.
    EXPECT_EQ(sparse.attack, 0);
    EXPECT_EQ(sparse.quality, 0);
    EXPECT_FALSE(sparse.State());
}

TEST_F(EquipModelTest, LookupsTakeNumericTextAndAMissLogsItsId) {
    Register(123, 10);
    ASSERT_NE(Model().GetEntityFromId(Value("123")), nullptr);
    EXPECT_EQ(Model().GetEntityFromId(Value("123"))->attack, 10);
    // A miss returns null and logs the id as it was given, so text that is no number appears
    // unchanged in the message.
    EXPECT_EQ(Model().GetEntityFromId(Value(456)), nullptr);
    EXPECT_TRUE(Logged("Invalid ID: nId = 456"));
    EXPECT_EQ(Model().GetEntityFromId(Value("abc")), nullptr);
    EXPECT_TRUE(Logged("Invalid ID: nId = abc"));
    // The two misses added nothing: a lookup does not create a piece.
    EXPECT_EQ(Model().GetEquipCount(), 1u);
    Model().Reset();
    EXPECT_TRUE(Model().GetEquipList().empty());
    EXPECT_EQ(Model().GetEquipCount(), 0u);
}

TEST_F(EquipModelTest, APushRemovesOnFlagThreeAndReplacesOrAddsOnEveryOtherFlag) {
    Register(500001, 10);
    Register(500002, 20);
    Register(500003, 30);
    auto& book = servers->Equips();
    // Flag 3 by id as text, and for an id nobody holds: only the known piece goes.
    Push([&] { book.PushData(Value::array({{{"User_Arms_Id", "500003"}, {"Flag", 3}}, {{"User_Arms_Id", 777}, {"Flag", 3}}})); });
    // The text "500003" matched the numeric id, and the removal of 777 passed without effect on
    // the others.
    EXPECT_EQ(Ids(), (std::vector<std::int64_t>{500001, 500002}));
    // Flags 1, 2, 4 and 7 replace the whole record or add one, from a list or from a map.
    const struct {
        int flag;
        bool asMap;
    } cases[] = {{1, false}, {2, true}, {4, false}, {7, true}};
    // Goes up by one per case, 101 to 104, so a case whose push did nothing would still show the
    // attack of the case before.
    std::int64_t attack = 100;
    for (const auto& c : cases) {
        Value changed = Piece(500001, ++attack, 2);
        changed.erase("Defence");  // a replacement is whole: the old defence does not stay
        // The second item takes its id from the flag, such as 600007 for flag 7, so each case adds
        // a piece that was not there before.
        Push([&] { book.PushItems(Value::array({changed, Piece(600000 + c.flag, 1)}), c.flag, c.asMap); });
        const EquipEntity* piece = Model().GetEntityFromId(500001);
        ASSERT_NE(piece, nullptr) << c.flag;
        EXPECT_EQ(piece->attack, attack) << c.flag;
        EXPECT_EQ(piece->defence, 0) << c.flag;
        EXPECT_TRUE(piece->State()) << c.flag;
        EXPECT_NE(Model().GetEntityFromId(600000 + c.flag), nullptr) << c.flag;
    }
    // Two pieces survived the removal and four cases added one each; the replacements of 500001 do
    // not count.
    EXPECT_EQ(Model().GetEquipCount(), 6u);
}

TEST_F(EquipModelTest, APushOfAnotherShapeShowsItsBoxAndAnItemWithoutIdIsSkipped) {
    Register(500001, 10);
    for (const Value& data : {Value(5), Value("x"), Value()}) {
        // Cleared per round, so that a count of 1 means this push showed exactly one box.
        boxes.clear();
        Push([&] { servers->Equips().PushData(data); });
        ASSERT_EQ(boxes.size(), 1u) << data.dump();
        EXPECT_EQ(boxes[0].text, "数据格式错误,装备更新失败");
        EXPECT_EQ(Ids(), (std::vector<std::int64_t>{500001}));
    }
    boxes.clear();
    // Neither item without an id stops the list: the piece behind them is still added. Its 3 is
    // the attack, and Piece writes no Flag, so a missing flag counts as add or replace.
    Push([&] { servers->Equips().PushData(Value::array({{{"Flag", 3}}, {{"Attack", 9}, {"Flag", 1}}, Piece(500002, 3)})); });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Ids(), (std::vector<std::int64_t>{500001, 500002}));
    EXPECT_TRUE(Logged("skips an item without a User_Arms_Id"));
}

TEST_F(EquipModelTest, AListReplyAddsAndReplacesButNeverRemoves) {
    Register(500001, 10);
    Register(900, 10);
    // Here 500001 is replaced, 500002 is added and 900 is not mentioned, which makes three pieces.
    // A reply that replaced the whole registry would leave two.
    GameSession()->Send(2201, {{"result", true}, {"code", 1000}, {"data", Value::array({Piece(500001, 55), Piece(500002, 1)})}}, 90);
    ASSERT_TRUE(StepUntil([] { return Model().GetEquipCount() == 3; }));
    EXPECT_EQ(Model().GetEntityFromId(500001)->attack, 55);
    EXPECT_NE(Model().GetEntityFromId(900), nullptr);
}

TEST(CStyleArrayTest, KeepsTheIdsInInsertionOrderAndMovesLaterOnesForwardOnDelete) {
    CStyleArray a(3);
    EXPECT_FALSE(a.find(0)) << "a free slot is never compared";
    // Free slots read as 0, yet deleting 0 matches none of them and leaves the length alone.
    a.Delete(0);
    EXPECT_EQ(a.dataArray(), (std::vector<std::int64_t>{0, 0, 0}));
    a.insert(7);
    EXPECT_EQ(a.dataArray(), (std::vector<std::int64_t>{7, 0, 0}));
    EXPECT_EQ(a.length(), 1);
    a.insert(9);
    a.insert(4);
    EXPECT_TRUE(a.isFull());
    EXPECT_TRUE(a.find(9));
    // Deleting from {7, 9, 4} moves 4 into the gap and frees the last slot. The capacity stays 3;
    // only the length drops.
    a.Delete(9);
    EXPECT_EQ(a.dataArray(), (std::vector<std::int64_t>{7, 4, 0}));
    EXPECT_EQ(a.length(), 2);
    EXPECT_EQ(a.capacity(), 3);
    // Unlike dataArray, which includes the free slots as zeros, this returns the stored ids alone.
    EXPECT_EQ(a.covertToQelTable(), (std::vector<std::int64_t>{7, 4}));
    a.Delete(5);
    EXPECT_EQ(a.length(), 2) << "an id not held changes nothing";
}

TEST(CStyleArrayTest, OnlyClearingLogsTheRelease) {
    // Created before the array, so that a message logged by the constructor would be caught.
    engine::LogCapture log;
    CStyleArray a(6);
    EXPECT_EQ(a.capacity(), 6);
    EXPECT_FALSE(log.Contains("我被释放了")) << "a new array releases nothing";
    a.insert(3);
    // Clearing gives up the slots as well as the ids: the capacity goes from 6 to 0, and the array
    // then counts as full.
    a.clear();
    EXPECT_TRUE(log.Contains("我被释放了"));
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_TRUE(a.isFull()) << "a cleared array has no slots";
}

TEST(CStyleArrayTest, ATwiceStoredIdGoesOncePerDeleteAndSixFillACapacityOfSix) {
    CStyleArray a(6);
    // insert does not look for duplicates, so 3 takes two of the six slots.
    for (std::int64_t id : {1, 2, 3, 4, 3, 6}) a.insert(id);
    EXPECT_TRUE(a.isFull());
    EXPECT_EQ(a.capacity(), 6);
    // The earlier 3 goes first: {1, 2, 3, 4, 3, 6} becomes {1, 2, 4, 3, 6, 0}, and the second call
    // removes the one left.
    a.Delete(3);
    EXPECT_EQ(a.dataArray(), (std::vector<std::int64_t>{1, 2, 4, 3, 6, 0}));
    a.Delete(3);
    EXPECT_EQ(a.dataArray(), (std::vector<std::int64_t>{1, 2, 4, 6, 0, 0}));
}

TEST(CStyleArrayTest, NoCapacityLogsAndLeavesAnArrayThatIsEmptyAndFull) {
    for (std::optional<int> capacity : {std::optional<int>(0), std::optional<int>(-2), std::optional<int>()}) {
        // A new capture per capacity, so the message of one round cannot satisfy the next.
        engine::LogCapture log;
        CStyleArray a(capacity);
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                                [](const auto& l) { return l.text == "arg error, CStyleArray alloc failed!"; }));
        // Length and capacity are both 0, which makes both answers true; code that checks isFull
        // before inserting is turned away.
        EXPECT_TRUE(a.isEmpty());
        EXPECT_TRUE(a.isFull());
        EXPECT_EQ(a.capacity(), 0);
    }
}

TEST(EquipConstTest, TheSortButtonTitleJoinsTheFilterAndSortTitles) {
    // Both indices count from 1, the filter first and the sort order second.
    EXPECT_EQ(equip_const_def::SortButtonTitle(1, 1), "全部/入手");
    EXPECT_EQ(equip_const_def::SortButtonTitle(2, 2), "金质/攻击");
    EXPECT_EQ(equip_const_def::NameAt(equip_const_def::EnumEquipEntityFilter, 11), "kEquip");
    EXPECT_EQ(equip_const_def::NameAt(equip_const_def::EnumEquipEntitySorter, 6), "");
}

}  // namespace
