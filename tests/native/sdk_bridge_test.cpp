/*
 * Checks the bridge and the account system with local services in place of real ones. Both are
 * shared instances that record the calls made on them, so the fixture resets them around each
 * test. Login answers come from a channel thread and are handed over through a LoginResultSlot,
 * recharge answers go through the notification centre's queue, and InPay calls its callback
 * directly. Tests therefore join the threads or deliver the queue before they look for an answer.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/notification_center.h"
#include "native/account_system.h"
#include "native/sdk_impl_bridge.h"

namespace {

using native::AccountSystem;
using native::LocalAccountService;
using native::LocalChannelService;
using native::LoginResultSlot;
using native::SDKImplBridge;

class SdkBridgeTest : public ::testing::Test {
protected:
    // The shared instances outlive a test, so services and observers left by an earlier one are
    // replaced here.
    void SetUp() override {
        SDKImplBridge::sharedInstance()->UseLocalService({});
        engine::NotificationCenter::Shared().Clear();
        AccountSystem::sharedInstance()->UseLocalService({});
    }
    // Runs the same reset again, which also drops observers that refer to a finished test's local
    // variables.
    void TearDown() override { SetUp(); }
    SDKImplBridge& Bridge() { return *SDKImplBridge::sharedInstance(); }
};

TEST_F(SdkBridgeTest, SharedInstancesAreTheSame) {
    EXPECT_EQ(SDKImplBridge::sharedInstance(), SDKImplBridge::sharedInstance());
    EXPECT_EQ(AccountSystem::sharedInstance(), AccountSystem::sharedInstance());
}

TEST_F(SdkBridgeTest, TheDefaultServiceRefusesTheLoginPolitely) {
    engine::LogCapture log;
    LoginResultSlot slot;
    Bridge().doLogin([&slot](const std::string& text, bool ok) { slot.Put(text, ok); });
    // The answer is put in from another thread; joining first makes sure it is in the slot before
    // Take.
    Bridge().JoinChannelThreads();
    auto result = slot.Take();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->text, "");
    EXPECT_TRUE(log.Contains("login refused"));
}

TEST_F(SdkBridgeTest, AScriptedLoginAnswersFromAnotherThreadIntoTheSlotTakenUpOnce) {
    Bridge().UseLocalService(LocalChannelService{"token:abc,userId:77,userName:Bob,", true, false});
    LoginResultSlot slot;
    std::thread::id answeredOn;
    // Captures locals by reference, so the join below must come before they are read or go out of
    // scope.
    Bridge().doLogin([&](const std::string& text, bool ok) {
        answeredOn = std::this_thread::get_id();
        slot.Put(text, ok);
    });
    Bridge().JoinChannelThreads();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    auto result = slot.Take();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->text, "token:abc,userId:77,userName:Bob,");
    EXPECT_FALSE(slot.Take().has_value()) << "an answer is taken up once";
}

// Eight threads put 200 answers each while this thread takes. How many are taken depends on
// timing, but after the last join the latest answer has either been taken or is still in the slot,
// so at least one is found.
TEST_F(SdkBridgeTest, SlotKeepsTheLatestOfAnswersRacingFromSeveralThreads) {
    LoginResultSlot slot;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&slot, i] {
            for (int j = 0; j < 200; ++j) slot.Put("n" + std::to_string(i), true);
        });
    }
    int taken = 0;
    for (auto& t : threads) {
        if (slot.Take()) ++taken;
        t.join();
    }
    // Picks up an answer that was put after the last Take in the loop.
    if (slot.Take()) ++taken;
    EXPECT_GE(taken, 1);
    EXPECT_FALSE(slot.Take().has_value());
}

TEST_F(SdkBridgeTest, ReChargeIsRecordedWithItsSevenArgumentsInOrder) {
    engine::LogCapture log;
    // The last argument contains commas itself and must still be recorded as one string, giving
    // seven entries.
    Bridge().reCharge(30, 0, "60钻石", 5, 777, 6, "1001,1001,5,777,6,1700000000");
    const auto calls = Bridge().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "reCharge");
    EXPECT_EQ(calls[0].args, engine::Value::array({30, 0, "60钻石", 5, 777, 6, "1001,1001,5,777,6,1700000000"}));
    EXPECT_TRUE(log.Contains("recharge of product 6 refused"));
    EXPECT_EQ(Bridge().FinishPendingRecharges(), 0) << "a refused recharge is never answered";
}

TEST_F(SdkBridgeTest, AcceptedRechargesAreEachAnsweredWith1004) {
    std::vector<std::string> posted;
    auto& centre = engine::NotificationCenter::Shared();
    centre.AddObserver("1004", [&posted](const std::string& name, const engine::Value&) { posted.push_back(name); });
    Bridge().UseLocalService(LocalChannelService{std::nullopt, true, true});
    Bridge().reCharge(6, 0, "a", 1, 2, 3, "p1");
    Bridge().reCharge(6, 0, "a", 1, 2, 3, "p2");
    // Delivers before the recharges are finished, to show that reCharge itself has queued nothing.
    centre.DeliverQueued();
    EXPECT_TRUE(posted.empty()) << "the answer comes later, not inside reCharge";
    // Answers take two steps: this call posts one notification for each pending recharge, and
    // DeliverQueued hands them to the observer. A second call returns 0, because finished
    // recharges are no longer pending.
    EXPECT_EQ(Bridge().FinishPendingRecharges(), 2);
    EXPECT_TRUE(posted.empty()) << "delivered on the engine thread's next delivery, not at the post";
    EXPECT_EQ(centre.DeliverQueued(), 2u);
    EXPECT_EQ(posted, (std::vector<std::string>{"1004", "1004"}));
    EXPECT_EQ(Bridge().FinishPendingRecharges(), 0);
}

TEST_F(SdkBridgeTest, DeviceInformationIdentifiesNothing) {
    auto info = engine::ParseJson(AccountSystem::sharedInstance()->GetDeviceInfo());
    ASSERT_TRUE(info.has_value());
    for (const char* key : {"brand", "model", "iemi"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(engine::GetString(*info, key).has_value());
    }
    EXPECT_EQ(engine::GetString(*info, "iemi"), "000000000000000");
    EXPECT_EQ(engine::GetInt(*info, "net"), 1);
}

TEST_F(SdkBridgeTest, InPayWithoutAServiceChargesNothingAndNeverCallsBack) {
    engine::LogCapture log;
    int called = 0;
    // Without a scripted order the call is still recorded with both arguments, but the callback is
    // left uncalled, so a caller cannot rely on getting an answer.
    AccountSystem::sharedInstance()->InPay("1001,1005,5,777,6,1", 30, [&](const std::string&) { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.Contains("nothing charged"));
    const auto calls = AccountSystem::sharedInstance()->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, engine::Value::array({"1001,1005,5,777,6,1", 30}));
}

TEST_F(SdkBridgeTest, InPayHandsTheScriptedOrderToItsCallback) {
    AccountSystem::sharedInstance()->UseLocalService(LocalAccountService{R"({"status":1})"});
    std::vector<std::string> answers;
    // The callback runs before InPay returns, unlike a login answer; the check below needs no join
    // or delivery.
    AccountSystem::sharedInstance()->InPay("x", 6, [&](const std::string& text) { answers.push_back(text); });
    EXPECT_EQ(answers, std::vector<std::string>{R"({"status":1})"});
}

TEST_F(SdkBridgeTest, PagesWithoutAWebViewAreRecordedAndLogged) {
    engine::LogCapture log;
    auto* account = AccountSystem::sharedInstance();
    account->openWebNotice();
    account->openWebCafe();
    account->InAbout(true);
    Bridge().showUserCenter();
    std::vector<std::string> names;
    for (const auto& c : account->Calls()) names.push_back(c.name);
    // The two instances keep separate call lists, so showUserCenter appears only in the bridge's.
    EXPECT_EQ(names, (std::vector<std::string>{"openWebNotice", "openWebCafe", "InAbout"}));
    EXPECT_EQ(Bridge().Calls().at(0).name, "showUserCenter");
    EXPECT_TRUE(log.Contains("notice page not opened"));
    EXPECT_TRUE(log.Contains("no user centre"));
}

}  // namespace
