/*
 * Checks how the channel chosen by channelId decides the login layout, the payment path and the
 * reports that go out. Start builds a client for one channel and connects it to a bundled game
 * server; the native bridges are replaced by local services that record their calls. A payment
 * then either goes to the channel bridge and waits for a success notice, or sends a ping and goes
 * through the account bridge, which answers directly. Notices, bridges and the clock are shared by
 * the process, so they are set anew for each client.
 */
#include "game/sdk/sdk_manager.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "game/ui/ui_manager.h"
#include "game/data/data_manager.h"
#include "game/common/channel_cfg.h"
#include "game/sdk/sdk_notice_config.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "native/account_system.h"
#include "native/sdk_impl_bridge.h"
#include "support/fresh_client.h"
#include "testserver/lib/game_servers.h"
#include "game/common/module_registry.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "engine/director.h"
#include "native/io_loop.h"

#include <chrono>

namespace {

using test_support::FreshClient;
using test_support::FreshClientOptions;

// The clock is fixed at this second, which is why the custom order parameters below can be
// compared as whole strings.
constexpr std::int64_t kNow = 1700000000;

// A client of one channel with a player of zone 777 on server 5, and quiet native services.
class ChannelTest : public ::testing::Test {
protected:
    // Tests that go through several channels call this once per channel, so it has to clear away
    // the previous client itself and can't leave that to TearDown.
    void Start(int channel, engine::Platform platform = engine::Platform::Linux) {
        client_.reset();  // one client at a time: a tear-down clears every name
        engine::NotificationCenter::Shared().Clear();
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        native::AccountSystem::sharedInstance()->UseLocalService({});
        FreshClientOptions options;
        options.config = {{"channelId", channel}};
        options.platform = platform;
        // The channel is passed in with the options because the manager reads it only once, when
        // it is made.
        client_ = std::make_unique<FreshClient>(options);
        engine::SetFixedNow(kNow);
        UserInfo& player = gDataMgr->GetUserinfo();
        // Zone id and server id come back as the 777 and the 5 in custom order parameters such as
        // 1001,1001,5,777,6,1700000000.
        player.userZoneId = 777;
        player.serverId = 5;
        gNet = &ModuleRegistry::Get<Net>();
        gNet->Init();
        // A real server is used so that a test can tell a message handed to the connection from
        // one that arrived.
        servers_ = std::make_unique<testserver::GameServers>(native::IoContext());
        gNetReq->ConnectToServer("127.0.0.1", servers_->game.Port());
        ASSERT_TRUE(StepUntil([] { return gNetData->isConnected; })) << "game server connected";
    }
    // Frames of dt 0 until the condition holds, waiting on the sockets between them.
    bool StepUntil(const std::function<bool()>& condition) {
        // The deadline uses the steady clock, since the engine's own clock stands still after
        // SetFixedNow.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Director::Get().Step(0);
            native::IoContext().run_one_for(std::chrono::milliseconds(1));
            // An io context that runs out of work stops, and later run calls return at once until
            // it is restarted. Without this the loop would spin to its deadline without handling a
            // socket.
            if (native::IoContext().stopped()) native::IoContext().restart();
        }
        return true;
    }
    // Nothing was handed to a connection: the water id still stands at 0.
    static bool NothingSent() { return gNetData->waterId == 0; }
    // The client goes before the servers it is connected to. The notification centre and the
    // bridges are singletons that outlive the fixture, so they are emptied for the next test.
    void TearDown() override {
        client_.reset();
        servers_.reset();
        engine::NotificationCenter::Shared().Clear();
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        native::AccountSystem::sharedInstance()->UseLocalService({});
    }

    // Makes an order through the channel's own factory; the caller owns it and keeps it until Pay
    // has been called.
    std::unique_ptr<OrderInfo> StoreOrder(SDKBaseInterface& sdk) {
        auto order = sdk.CreateOrderInfo();
        order->productCount = 30;
        order->productName = "300钻石";
        order->productId = 6;
        order->tdPrice = 30;
        order->tdVirtualAmount = 300;
        // Comes after productId is set, because the product goes into the parameter built here. An
        // order without one gets -1 in its place.
        order->SetCustomOrderId();
        return order;
    }
    // The channel's success answer, as the engine thread sees it.
    void ChannelAnswersPaid() {
        // Finishing the recharge only queues the notice, as it would from a channel thread.
        // Delivering the queue is what runs the observers, so both steps are needed.
        native::SDKImplBridge::sharedInstance()->FinishPendingRecharges();
        engine::NotificationCenter::Shared().DeliverQueued();
    }

    // Protocol number under which the test server is asked for the extended pings it received.
    static constexpr std::uint32_t kPingExtended = 1994;
    std::unique_ptr<FreshClient> client_;
    std::unique_ptr<testserver::GameServers> servers_;
};

TEST_F(ChannelTest, EachChannelOfTheTableHasItsLayoutSetUpAndPaymentPath) {
    struct Case { int channel; const char* layout; LoginSetup setup; bool accountBridge; };
    const Case cases[] = {
        {1001, "/Login.json", LoginSetup::AccountForm, false},
        {1002, "/Login_mob.json", LoginSetup::ChannelLogin, false},
        {1003, "/Login_mob.json", LoginSetup::ChannelLogin, false},
        {1005, "/Login_Korean.json", LoginSetup::AccountFormWithRegistration, true},
        {1006, "/Login_mob.json", LoginSetup::ChannelLogin, false},
        {1007, "/Login_mob.json", LoginSetup::ChannelLogin, false},
        {1012, "/Login_mob.json", LoginSetup::ChannelLogin, false},
        {1020, "/Login_Korean.json", LoginSetup::AccountFormWithRegistration, true},
        // channels without an instance log in with the account form and pay through the channel bridge
        {1004, "/Login.json", LoginSetup::AccountForm, false},
        {1013, "/Login.json", LoginSetup::AccountForm, false},
        {1019, "/Login.json", LoginSetup::AccountForm, false},
        {1024, "/Login.json", LoginSetup::AccountForm, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        Start(c.channel);
        SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
        ASSERT_NE(sdk, nullptr);
        // Asking again must give the same instance, since a payment's callback is kept between
        // calls.
        EXPECT_EQ(sdk, gSDKMgr->ShareInstance());
        EXPECT_EQ(sdk->GetJsonFileName(), c.layout);
        EXPECT_EQ(sdk->GetLoginSetup(), c.setup);
        // The account bridge path is recognised by type: only the instances for 1005 and 1020 are
        // an AccountPaySDK.
        EXPECT_EQ(dynamic_cast<AccountPaySDK*>(sdk) != nullptr, c.accountBridge);
        // The plain layout doesn't tell whether a channel has a row, since it is also what
        // channels without one get. 1001 uses it and has a row, while 1004 uses it and has none;
        // any other layout implies a row.
        const bool hasRow = std::string_view(c.layout) != "/Login.json" || c.channel == 1001;
        EXPECT_EQ(SDKManager::ChannelTable().count(c.channel), hasRow ? 1u : 0u);
    }
}

TEST_F(ChannelTest, TheChannelIdIsReadOnceWhenTheManagerIsMade) {
    Start(1001);
    gChannelId = 1005;
    EXPECT_EQ(gSDKMgr->ShareInstance()->GetJsonFileName(), "/Login.json");
    // Even instances made afresh after Destroy follow 1001, so the id is held by the manager and
    // not read from gChannelId again.
    gSDKMgr->Destroy();
    EXPECT_EQ(gSDKMgr->ShareInstance()->GetJsonFileName(), "/Login.json");
}

TEST_F(ChannelTest, Channel1001PaysWithReChargeOfSevenArgumentsAndOrderIdZero) {
    Start(1001);
    SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
    auto order = StoreOrder(*sdk);
    std::vector<std::string> answers;
    native::SDKImplBridge::sharedInstance()->UseLocalService({std::nullopt, true, true});
    sdk->Pay(order.get(), [&answers](const std::string& text) { answers.push_back(text); });

    const auto calls = native::SDKImplBridge::sharedInstance()->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "reCharge");
    // In order: the order's 30, the order id 0, the product name, server 5, zone 777, product 6
    // and the custom parameter, which repeats server, zone and product.
    EXPECT_EQ(calls[0].args, engine::Value::array({30, 0, "300钻石", 5, 777, 6, "1001,1001,5,777,6,1700000000"}));
    // Handing the recharge to the bridge is not an answer. The callback waits for the success
    // notice, which ChannelAnswersPaid delivers.
    EXPECT_TRUE(answers.empty());
    ChannelAnswersPaid();
    EXPECT_EQ(answers, std::vector<std::string>{"1004"});
    EXPECT_TRUE(native::AccountSystem::sharedInstance()->Calls().empty());
    // Neither the account bridge nor the extended ping belongs to this path.
    EXPECT_TRUE(NothingSent());
}

TEST_F(ChannelTest, OneSuccessNoticeRunsOnlyTheLatestPaymentsCallbackOnce) {
    Start(1002);
    SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
    std::vector<std::string> trace;
    auto first = StoreOrder(*sdk);
    auto second = StoreOrder(*sdk);
    sdk->Pay(first.get(), [&trace](const std::string& t) { trace.push_back("first:" + t); });
    // The second payment takes the place of the first, whose callback is dropped and never runs.
    sdk->Pay(second.get(), [&trace](const std::string& t) { trace.push_back("second:" + t); });
    engine::NotificationCenter::Shared().Post(SDKNoticeConfig::DO_PAY_SUCCEED);
    // The first notice used up the waiting callback, so this repeat finds nothing to run.
    engine::NotificationCenter::Shared().Post(SDKNoticeConfig::DO_PAY_SUCCEED);
    EXPECT_EQ(trace, std::vector<std::string>{"second:1004"});

    auto third = StoreOrder(*sdk);
    // A new payment after a finished one must be able to wait for the notice again.
    sdk->Pay(third.get(), [&trace](const std::string& t) { trace.push_back("third:" + t); });
    engine::NotificationCenter::Shared().Post(SDKNoticeConfig::DO_PAY_SUCCEED);
    EXPECT_EQ(trace, (std::vector<std::string>{"second:1004", "third:1004"}));
}

TEST_F(ChannelTest, Channels1005And1020SendTheExtendedPingThenInPayWithoutA1004Observer) {
    for (int channel : {1005, 1020}) {
        SCOPED_TRACE(channel);
        Start(channel);
        native::AccountSystem::sharedInstance()->UseLocalService({R"({"status":1,"order":"x"})"});
        SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
        auto order = StoreOrder(*sdk);
        std::vector<std::string> trace;
        // The callback runs inside Pay, as nothing is stepped before the trace is checked. That
        // makes it the right moment to see whether the ping had already been handed over.
        sdk->Pay(order.get(), [&trace](const std::string& text) {
            // the ping was handed to the connection before the account bridge answered
            const bool pinged = gNetData->waterId == 1;
            trace.push_back(std::string(pinged ? "after ping:" : "before ping:") + text);
        });
        const auto calls = native::AccountSystem::sharedInstance()->Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, "InPay");
        EXPECT_EQ(calls[0].args, engine::Value::array({order->customParam, 30}));
        // This would add a second entry to the trace if Pay had also registered for the success
        // notice, as the channel bridge path does.
        engine::NotificationCenter::Shared().Post(SDKNoticeConfig::DO_PAY_SUCCEED);
        EXPECT_EQ(trace, std::vector<std::string>{R"(after ping:{"status":1,"order":"x"})"});
        EXPECT_TRUE(native::SDKImplBridge::sharedInstance()->Calls().empty());
        // A water id of 1 only shows that the ping was handed to the connection. Here frames are
        // stepped until the server has received exactly one.
        EXPECT_TRUE(StepUntil([this] { return servers_->game.ReceivedWith(kPingExtended).size() == 1; }));
    }
}

TEST_F(ChannelTest, TheCustomParameterNamesGameChannelServerRoleProductAndSeconds) {
    Start(1020);
    OrderInfo order;
    order.productId = 6;
    order.SetCustomOrderId();
    // On channel 1020 the first two fields differ, which shows that the leading 1001 is not the
    // channel.
    EXPECT_EQ(order.customParam, "1001,1020,5,777,6,1700000000");

    OrderInfo unset;
    // The text passed in doesn't appear in the result: the parameter is always built from the
    // order and the player, and the numeric order id stays 0.
    unset.SetCustomOrderId("ignored");
    EXPECT_EQ(unset.customParam, "1001,1020,5,777,-1,1700000000");
    EXPECT_EQ(unset.orderId, 0);
    EXPECT_EQ(unset.productCount, -1);
}

TEST_F(ChannelTest, AMissingOrderStartsNoPaymentAndNeverCallsBack) {
    // One channel for each payment path: 1001 pays through the channel bridge and 1005 through the
    // account bridge.
    for (int channel : {1001, 1005}) {
        SCOPED_TRACE(channel);
        Start(channel);
        engine::LogCapture log;
        int called = 0;
        gSDKMgr->ShareInstance()->Pay(nullptr, [&called](const std::string&) { ++called; });
        // Posted to show that the refused payment left no callback waiting. The checks after it
        // show that neither bridge was called and no ping went out.
        engine::NotificationCenter::Shared().Post(SDKNoticeConfig::DO_PAY_SUCCEED);
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(log.Contains("orderInfo param error, check you param!---->"));
        EXPECT_TRUE(native::SDKImplBridge::sharedInstance()->Calls().empty());
        EXPECT_TRUE(native::AccountSystem::sharedInstance()->Calls().empty());
        EXPECT_TRUE(NothingSent());
    }
}

TEST_F(ChannelTest, TheRoleReportGoesOutOnlyOn1019UnderAndroid) {
    struct Case { int channel; engine::Platform platform; bool reported; };
    // Both conditions have to hold. 1019 on Linux has the right channel without the platform, and
    // 1001 on Android has the platform without the channel.
    const Case cases[] = {{1019, engine::Platform::Android, true}, {1019, engine::Platform::Linux, false},
                          {1001, engine::Platform::Android, false}, {1020, engine::Platform::IPhone, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        Start(c.channel, c.platform);
        UserInfo& player = gDataMgr->GetUserinfo();
        player.userName = "Bob";
        player.level = 12;
        player.serverName = "一区";
        player.vip = 3;
        player.rechargeCoinValue = 450;
        gSDKMgr->ShareInstance()->GameAnalytics(3);
        const auto calls = native::AccountSystem::sharedInstance()->Calls();
        ASSERT_EQ(calls.size(), c.reported ? 1u : 0u);
        if (!c.reported) continue;
        EXPECT_EQ(calls[0].name, "InPay");
        // The report shares the InPay call with payments: the first argument is the role as JSON
        // text, the second is the number passed to GameAnalytics.
        EXPECT_EQ(calls[0].args[1], 3);
        // Parsed before comparing, so the order of the keys in the text doesn't matter.
        EXPECT_EQ(engine::ParseJson(calls[0].args[0].get<std::string>()),
                  (engine::Value{{"roleId", 777}, {"roleName", "Bob"}, {"roleLevel", 12}, {"serverId", 5},
                                 {"serverName", "一区"}, {"vipLevel", 3}, {"diamond", 450}}));
    }
}

TEST_F(ChannelTest, ChargeAnalyticsCarryTheOrdersValues) {
    Start(1003);
    std::vector<engine::Value> sent;
    // Only its address is used, as the owner key for the two registrations.
    int owner = 0;
    for (int key : {gEventId.E_ANALYSE_CHARGE_START, gEventId.E_ANALYSE_CHARGE_SUCCESS}) {
        gEvent->Reg(key, &owner, "record", [&sent](const EventArg& arg) { sent.push_back(arg.Data()); });
    }
    SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
    auto order = StoreOrder(*sdk);
    // A null amount must be reported as 0 and not passed on as null.
    order->tdVirtualAmount = nullptr;
    sdk->AnalyseChargeStart(order.get());
    // Success is reported from the custom parameter alone, so the second event carries just the
    // order id, the same one the start event used to open the pair.
    sdk->AnalyseChargeSuccess(order->customParam);
    const std::vector<engine::Value> expected = {
        {{"orderId", "1001,1003,5,777,6,1700000000"}, {"iapId", 6}, {"currencyAmount", 30}, {"currencyType", "CNY"},
         {"virtualCurrencyAmount", 0}, {"paymentType", 1003}},
        {{"orderId", "1001,1003,5,777,6,1700000000"}},
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(ChannelTest, UserCentreAndLogoutMonitorReachTheirTargets) {
    Start(1003);
    gSDKMgr->ShareInstance()->ShowUserCenter();
    EXPECT_EQ(native::SDKImplBridge::sharedInstance()->Calls().at(0).name, "showUserCenter");
    // Has to come before the notice is posted, since this call sets up the observer that turns it
    // into a lost-connection event.
    gSDKMgr->ShareInstance()->MonitorLogout();
    std::vector<engine::Value> lost;
    gEvent->Reg(gEventId.E_LOST_CONNECT, &lost, "lost", [&lost](const EventArg& arg) { lost.push_back(arg.Data()); });
    // Here 1005 is the name of a notice, not the channel of the same number; the client runs on
    // 1003.
    engine::NotificationCenter::Shared().Post("1005");
    ASSERT_EQ(lost.size(), 1u) << "the account change reaches the network client's lost-connection step";
    EXPECT_EQ(engine::GetBool(lost[0], "isChangeAccount"), true);
    // The handler writes into the local list, so it is removed while that list still exists.
    gEvent->Remove(gEventId.E_LOST_CONNECT, &lost, "lost");
}

TEST_F(ChannelTest, NoCallbackOutlivesTheChannelInstances) {
    Start(1001);
    int called = 0;
    auto order = StoreOrder(*gSDKMgr->ShareInstance());
    gSDKMgr->ShareInstance()->Pay(order.get(), [&called](const std::string&) { ++called; });
    // Takes the channel instances down with a payment still waiting. The notification centre lives
    // on, so an observer left in it would be reached by the post that follows.
    client_.reset();
    engine::NotificationCenter::Shared().Post(SDKNoticeConfig::DO_PAY_SUCCEED);
    EXPECT_EQ(called, 0);
}

}  // namespace
