/*
 * Tests the client-side lists for card appreciation, mail and friends, fed by wire records, pushes
 * and replies. The fixture replaces what the lists ask of their surroundings: card rows, the
 * achievement table, error texts and the delayed call on the running scene. Delayed work is
 * collected instead of run, so a test can look at a list before and after RunPending. The lists
 * are shared objects that outlive a test, so SetUp empties them, and tests that register listeners
 * or callbacks have to mind what stays registered.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "game/net/proto_def.h"
#include "game/common/module_registry.h"
#include "game/system/event/event_id.h"
#include "game/ui/communication/social_chat/chat_data.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_net_data.h"

namespace {

using engine::Value;
using testdata::DataModelTest;

class ClientListsTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        // Kept so that TearDown can put it back; gProtoDef would otherwise point into a destroyed
        // fixture.
        previousDefs_ = gProtoDef;
        gProtoDef = &defs_;
        // The lists still hold what the previous test left in them, so each starts again from an
        // empty state.
        cardAppreciationList() = CardAppreciationList();
        mailList() = MailList();
        friendList() = Friend();
        friendRequestList().tFriendList.clear();
        // Rarity 1 marks the cards that the iron list counts. 10032 and 10034 belong together as a
        // starter card, and 50001 differs by its card type.
        cards_[10034] = {{"id", 10034}, {"cardType", 1}, {"rarity", 1}, {"wakeStage", 2}};
        cards_[10032] = {{"id", 10032}, {"cardType", 1}, {"rarity", 1}, {"wakeStage", 2}};
        cards_[10041] = {{"id", 10041}, {"cardType", 1}, {"rarity", 1}, {"wakeStage", 1}};
        cards_[20011] = {{"id", 20011}, {"cardType", 1}, {"rarity", 2}, {"wakeStage", 1}};
        cards_[50001] = {{"id", 50001}, {"cardType", 3}, {"rarity", 1}, {"wakeStage", 0}};
        auto& n = data_links::GetNeighbours();
        // Hands out a pointer into the map, which stays valid while other rows are added; null
        // means that there is no such card.
        n.cardRow = [this](std::int64_t id) -> const Value* {
            auto it = cards_.find(id);
            return it == cards_.end() ? nullptr : &it->second;
        };
        n.allCardRows = [this] {
            std::vector<const Value*> rows;
            for (const auto& [id, row] : cards_) rows.push_back(&row);
            return rows;
        };
        // The two rows of rarity 1 differ in the count they need, and that count is how a server
        // pair such as "2,3" finds its row.
        tables_.emplace("cards_col_achievement", testdata::MakeTable("cards_col_achievement", "id", Value::array({
            {{"id", 1}, {"description", "铁卡6"}, {"cardRarity", 1}, {"count", 2}},
            {{"id", 2}, {"description", "铁卡12"}, {"cardRarity", 1}, {"count", 3}},
            {{"id", 9}, {"description", "全卡10"}, {"cardRarity", 0}, {"count", 10}},
        })));
        n.table = [this](const std::string& m) -> const table::Table* {
            auto it = tables_.find(m);
            return it == tables_.end() ? nullptr : &it->second;
        };
        n.errorText = [](std::int64_t code) { return "err" + std::to_string(code); };
        // Notes the delay and keeps the function, so no test has to wait for real time.
        n.afterOnRunningScene = [this](float seconds, std::function<void()> fn) {
            delays_.push_back(seconds);
            pending_.push_back(std::move(fn));
        };
    }
    void TearDown() override {
        gProtoDef = previousDefs_;
        DataModelTest::TearDown();
    }
    void RunPending() {
        // The waiting functions are moved out first, so one that schedules more work does not
        // change the vector being walked; the new work waits for the next call.
        auto fns = std::move(pending_);
        for (auto& f : fns) f();
    }
    std::map<std::int64_t, Value> cards_;
    std::map<std::string, table::Table> tables_;
    std::vector<float> delays_;
    std::vector<std::function<void()>> pending_;
    ProtoDef defs_;
    ProtoDef* previousDefs_ = nullptr;
};

TEST_F(ClientListsTest, StarterCardCountsTwiceAndPushRaisesTheCount) {
    auto& col = cardAppreciationList();
    col.InitNetPush();
    // "2,3" means 2 owned of 3 needed, which selects achievement 2. No row needs 77, so the entry
    // for all cards gets no achievement. Card 99999 has no row and is left out.
    col.SetCardIdArray({{"li_card", Value::array({10034, 99999})}, {"Iron_Count", "2,3"}, {"All_Count", "2,77"}});
    // Owning 10034 brings in 10032 too, so one starter card counts as two.
    EXPECT_EQ(col.tIronCardIdArray, (std::set<std::int64_t>{10032, 10034}));
    EXPECT_EQ(col.achievementMsgs[1].current, 2);
    EXPECT_EQ(col.achievementMsgs[1].achievementId, 2);
    EXPECT_FALSE(col.achievementMsgs[4].achievementId);
    EXPECT_FALSE(col.CanGetReward(1));
    EXPECT_FALSE(col.CanGetReward(4));
    // Card 10041 also has rarity 1, which lifts the count from 2 to 3 and makes the reward
    // available.
    gEvent->Send(gEventId.E_CARD_APPRECIATION_PUSH, Value{{"data", Value::array({{{"Card_SerialId", 10041}}})}});
    EXPECT_EQ(col.achievementMsgs[1].current, 3);
    EXPECT_TRUE(col.CanGetReward(1));
    auto des = col.GetAchievementBtnDes(1);
    // The text joins the description of the row with the current and needed counts.
    EXPECT_EQ(des.leftText, "铁卡12(3/3)");
    EXPECT_EQ(des.leftFraction, 1.0);
    EXPECT_FALSE(des.allText);
}

TEST_F(ClientListsTest, CountNeverFallsAndAllCardListsSkipStarters) {
    auto& col = cardAppreciationList();
    col.InitNetPush();
    // The server reports 10 owned while the card list is empty, so a count made from the known
    // cards would be far lower.
    col.SetCardIdArray({{"li_card", Value::array()}, {"Iron_Count", "10,3"}});
    gEvent->Send(gEventId.E_CARD_APPRECIATION_PUSH, Value{{"data", Value::array({{{"Card_SerialId", 10041}}})}});
    // One pushed card gives a list of one, but the higher number from the server stays.
    EXPECT_EQ(col.achievementMsgs[1].current, 10);
    col.InitAllCardsMsg();
    // 10034 is left out although its rarity is also 1, while its partner 10032 is listed.
    EXPECT_EQ(col.tAllICard, (std::vector<std::int64_t>{10032, 10041}));
    EXPECT_EQ(col.tAllSpeCard, (std::vector<std::int64_t>{50001}));
    EXPECT_EQ(col.GetSumPre().second, 3);
    col.clean();
    EXPECT_TRUE(col.tIronCardIdArray.empty());
    // clean also ends the listening, so the push does not refill the emptied list.
    gEvent->Send(gEventId.E_CARD_APPRECIATION_PUSH, Value{{"data", Value::array({{{"Card_SerialId", 10041}}})}});
    EXPECT_TRUE(col.tIronCardIdArray.empty());
}

TEST_F(ClientListsTest, MailIsListedNewestFirstAndPushesWaitOneSecond) {
    auto& mails = mailList();
    mails.Init();
    // The read flag comes as a number or as text, and both forms must count as read.
    mails.ResetMailList(Value::array({
        {{"Mail_Id", 1}, {"Send_Time", "2015-03-01 10:00:00"}, {"Is_Read", 1}},
        {{"Mail_Id", 2}, {"Send_Time", "2015-03-02 09:00:00"}, {"Is_Read", "1"}},
        {{"Mail_Id", 3}, {"Send_Time", "2015-02-28 23:59:59"}, {"Is_Read", 1}},
    }));
    // Sorted by send time, latest first: 2 March, 1 March, 28 February.
    EXPECT_EQ(mails.GetMailIdList(), (std::vector<Value>{2, 1, 3}));
    EXPECT_FALSE(mails.JudgeIsNewMail());
    gEvent->Send(gEventId.E_MAIL_PUSH, Value{{"data", Value::array({{{"Mail_Id", 4}, {"Send_Time", "2015-03-03 00:00:00"}, {"Reward_Content", ""}}})}});
    // The pushed mail is not listed yet; it only joins when the delayed function runs.
    EXPECT_EQ(mails.GetMailListCount(), 3u);
    EXPECT_EQ(delays_, (std::vector<float>{1.0f}));
    RunPending();
    EXPECT_EQ(mails.GetMailIdList().front(), 4);
    // The pushed mail has no read flag and so counts as new.
    EXPECT_TRUE(mails.JudgeIsNewMail());
    // Positions start at 1, and an empty reward text means that there is nothing to collect.
    EXPECT_EQ((*mails.GetMailInfoByIndex(1))["reward"], 0);
    EXPECT_EQ(mails.DeleteMailByMailId(4).value()["mailId"], 4);
    // The mail is already gone, so a second deletion finds nothing and returns an empty result.
    EXPECT_FALSE(mails.DeleteMailByMailId(4));
}

// True means that the first time is the later one, which puts it earlier in the list. Equal times
// give false both ways, as a sort needs.
TEST(MailTimeOrder, AShortSendTimeComparesWithEmptyPieces) {
    EXPECT_TRUE(MailList::CompareTime("2015-03-02", "2015-03-01 23:59:59")) << "the day decides before the missing hour";
    EXPECT_TRUE(MailList::CompareTime("2015-03-01 10:00:00", "2015-03-01")) << "a missing piece is the smallest";
    EXPECT_FALSE(MailList::CompareTime("2015-03-01", "2015-03-01"));
    EXPECT_FALSE(MailList::CompareTime("", "2015"));
    EXPECT_TRUE(MailList::CompareTime("2", ""));
}

TEST_F(ClientListsTest, PushedMailIsFlaggedByItsAttachmentList) {
    struct Row {
        const char* name;
        Value rewards;  // null: the member is left out
        int reward;
    };
    const Row rows[] = {
        {"TwoTriples", Value::array({Value::array({1, 1, 500}), Value::array({4, 91001, 2})}), 1},
        {"EmptyList", Value::array(), 0},
        {"EmptyText", "", 0},
        {"Absent", Value(), 0},
    };
    auto& mails = mailList();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows reuse mail id 7 and expect one entry, so the mail of the previous row has to go
        // first.
        mails.tMailList.clear();
        Value mail{{"Mail_Id", 7}, {"Send_Time", "2015-03-03 00:00:00"}};
        if (!r.rewards.is_null()) mail["Reward_Content"] = r.rewards;
        // Calls the handler directly, so the test needs no registered listener.
        mails.netMailUpdatePush(Value{{"data", Value::array({mail})}});
        RunPending();
        ASSERT_EQ(mails.GetMailListCount(), 1u);
        const Value& entry = *mails.GetMailInfoByIndex(1);
        EXPECT_EQ(entry["reward"], r.reward);
        // A missing list becomes an empty one, while an empty text stays as it was sent.
        EXPECT_EQ(entry["rewardContent"], r.rewards.is_null() ? Value::array() : r.rewards);
    }
}

TEST_F(ClientListsTest, RebuiltMailEntriesCarryTheRecordsDefaults) {
    auto& mails = mailList();
    // One mail arrives by the full list and one by push, because both ways have to fill in the
    // same defaults.
    mails.ResetMailList(Value::array({{{"Mail_Id", 1}, {"Is_Read", 0}}}));
    mails.netMailUpdatePush(Value{{"data", Value::array({{{"Mail_Id", 2}}})}});
    RunPending();
    ASSERT_EQ(mails.GetMailListCount(), 2u);
    // The list counts its entries from 1.
    for (std::size_t i = 1; i <= 2; ++i) {
        const Value& entry = *mails.GetMailInfoByIndex(i);
        SCOPED_TRACE(entry.dump());
        EXPECT_EQ(entry["mailTitle"], "");
        EXPECT_EQ(entry["mailType"], 0);
        EXPECT_EQ(entry["senderName"], "");
        EXPECT_EQ(entry["sendTime"], "");
        EXPECT_EQ(entry["mailContent"], "");
        EXPECT_EQ(entry["rewardContent"], Value::array());
        EXPECT_EQ(entry["reward"], 0);
        EXPECT_EQ(entry["isRead"], false);
    }
}

TEST_F(ClientListsTest, MailRepliesReachTheStoredCallbacks) {
    auto& mails = mailList();
    mails.RegNetEvent();
    std::vector<std::string> trace;
    mails.RegNetCallback(library::tMailConfig.SHOW_REWARD, [&](const Value&) { trace.push_back("detail"); });
    mails.RegNetCallback(library::tMailConfig.GET_REWARD_ALL, [&](const Value&) { trace.push_back("all"); });
    // The failed reply shows a box with the text for code 3 and must not run the callback; only
    // the next, successful one adds "detail".
    gEvent->Send(1807, Value{{"result", false}, {"code", 3}, {"protoId", 1807}});
    gEvent->Send(1807, Value{{"result", true}, {"code", 1000}, {"protoId", 1807}});
    // This reply nests its mails one level deeper, under a second "data", and they become the new
    // list.
    gEvent->Send(1809, Value{{"result", true}, {"getreward", 0},
                             {"data", {{"data", Value::array({{{"Mail_Id", 8}, {"Send_Time", "2016-01-01 00:00:00"}}})}}}});
    EXPECT_EQ(trace, (std::vector<std::string>{"detail", "all"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"邮件详情响应失败 , err3"}));
    EXPECT_EQ(mails.GetMailIdList(), (std::vector<Value>{8}));
    mails.Destroy();
    // After Destroy the reply finds no listener, so the trace keeps its two entries.
    gEvent->Send(1807, Value{{"result", true}});
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(ClientListsTest, FriendPushStatesAndLists) {
    friendList().Init();
    auto push = [](int state, int zone) {
        gEvent->Send(gEventId.E_FRIEND_UPDATE_PUSH, Value{{"data", {{"State", state}, {"User_Zone_Id", zone}}}});
    };
    push(1, 7);
    push(1, 7);
    push(3, 8);
    // State 2 removes a friend; zone 99 is not in the list, so nothing changes.
    push(2, 99);
    EXPECT_EQ(friendList().GetFriendCount(), 2u);
    EXPECT_EQ(friendRequestList().GetFriendCount(), 1u);
    // The push carries no hero, so the entry gets a default one.
    EXPECT_EQ(friendList().GetFriendInfoByIndex(1)["heroId"], 10191);
    // A position past the end gives an empty object, not an error.
    EXPECT_EQ(friendList().GetFriendInfoByIndex(9), Value::object());
    // Now the zone is known, and the count falls from 2 to 1.
    push(2, 7);
    EXPECT_EQ(friendList().GetFriendCount(), 1u);
}

TEST_F(ClientListsTest, FriendsSortByLoginTimeWithEmptyTimesLast) {
    auto& f = friendList();
    // Login times come as numbers, as text or empty, and the sort has to handle them mixed.
    f.InsertFriendData({{"friendId", 1}, {"loadTime", ""}});
    f.InsertFriendData({{"friendId", 2}, {"loadTime", 300}});
    f.InsertFriendData({{"friendId", 3}, {"loadTime", "100"}});
    f.InsertFriendData({{"friendId", 4}, {"loadTime", ""}});
    f.sortFriendList();
    std::vector<int> order;
    for (const auto& e : f.tFriendList) order.push_back(e["friendId"].get<int>());
    // 100 comes before 300, and the two friends without a time follow in the order they were
    // inserted, 1 and then 4.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4}));
}

TEST_F(ClientListsTest, FlowerSendersBecomeAListForTheCallback) {
    auto& f = friendList();
    f.RegNetEvent();
    Value got;
    f.RegNetCallback(1826, [&](const Value& v) { got = v; });
    gEvent->Send(1826, Value{{"result", true}, {"protoId", 1826}, {"data", Value::array({{{"User_Zone_Id", 5}}})}});
    // The callback gets rebuilt entries, not the raw reply: the zone id becomes userId, and the
    // name and hero are filled with defaults.
    EXPECT_EQ(got, (Value::array({{{"userId", 5}, {"userName", ""}, {"heroId", 10031}}})));
    gEvent->Send(1826, Value{{"result", false}, {"code", 12}, {"protoId", 1826}});
    EXPECT_EQ(boxes.back(), "err12");
    // The stored callback refers to the local variable got, so it must not stay in use after the
    // test.
    f.Destroy();
}

TEST_F(ClientListsTest, CleanEmptiesEveryListAndListenersCanRegisterAgain) {
    mailList().Init();
    friendList().Init();
    mailList().InsertMail({{"mailId", 1}});
    friendList().InsertFriendData({{"friendId", 1}});
    bool chatCleaned = false;
    data_links::GetNeighbours().chatDataClean = [&] { chatCleaned = true; };
    LibraryNetDataMgr::clean();
    EXPECT_EQ(mailList().GetMailListCount(), 0u);
    EXPECT_EQ(friendList().GetFriendCount(), 0u);
    EXPECT_TRUE(chatCleaned);
    // A single clean has to end the mail listening too, not only empty the list.
    EXPECT_EQ(gEvent->ListenerCount(gEventId.E_MAIL_PUSH), 0u);
    mailList().Init();
    // Exactly one listener after the new Init: clean left none behind, and Init did not take the
    // list for already registered.
    EXPECT_EQ(gEvent->ListenerCount(gEventId.E_MAIL_PUSH), 1u);
    // Ends the listening that this test started again.
    mailList().clean();
}

// The lists' clean-up reaches the chat data only through the hook the chat data sets when made:
// without one nothing is made, and with one its lists are emptied.
TEST_F(ClientListsTest, CleanEmptiesTheChatDataOnlyOnceItIsMade) {
    LibraryNetDataMgr::clean();
    // Has to be checked before the first chatData() call below, since that call makes the object.
    EXPECT_EQ(ModuleRegistry::Find<ChatData>(), nullptr);
    chatData().InsertPrivateMessage(Value{{"text", "hi"}});
    chatData().InsertUnionMessage(Value{{"text", "guild"}});
    // Now the hook is set, so the same call that did nothing to the chat before empties both of
    // its lists.
    LibraryNetDataMgr::clean();
    EXPECT_TRUE(chatData().tPrivateChatList.empty());
    EXPECT_TRUE(chatData().tUnionChatList.empty());
}

}  // namespace
