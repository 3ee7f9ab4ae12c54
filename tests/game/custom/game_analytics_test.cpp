/*
 * Drives the analytics listener through real events and reads back what the client wrote to its
 * sink file, one JSON object per line. Start builds a fresh client for a channel and platform,
 * installs a small row table and calls Init, which registers the listeners and writes the start
 * line. Tests then send events and compare whole sink lines, so a missing, extra or reordered line
 * fails. On other platforms, and on channel 1019, there must be neither listeners nor a file.
 */
#include "game/custom/statistics/game_analytics.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "native/analytics_client.h"
#include "support/fresh_client.h"

namespace {

using test_support::FreshClient;
using test_support::FreshClientOptions;

// It has the length and letters the client accepts, so a normal start must not log the malformed
// key message.
constexpr const char* kKey = "5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A";

// The listener count checks walk this list, so a newly registered event has to be added here too
// or they will not notice it.
const int kAllEvents[] = {
    EventId::E_ANALYSE_USER_INFO, EventId::E_ANALYSE_LEVEL_UP, EventId::E_ANALYSE_CHARGE_START,
    EventId::E_ANALYSE_CHARGE_SUCCESS, EventId::E_ANALYSE_REWARD, EventId::E_ANALYSE_PURCHASE,
    EventId::E_ANALYSE_USE, EventId::E_ANALYSE_BEGIN, EventId::E_ANALYSE_COMPLETE,
    EventId::E_ANALYSE_FAILD, EventId::E_ANALYSE_CUSTOM_EVENT,
};

// A two-row stand-in of the analytics table.
const engine::Value* TestRows(const engine::Value& eventId) {
    // Static, because the caller gets a pointer into this table that must stay valid after the
    // return.
    static const engine::Value rows = {{"10011", {{"eventId", 10011}, {"eventName", "副本扫荡"}}},
                                       {"10131", {{"eventId", 10131}, {"eventName", "战斗加速"}}}};
    // The rows are keyed by text, so the number 10011 is looked up as "10011". An id that is not
    // an integer, or has no row, gives null.
    const auto id = engine::AsInt(eventId);
    return id ? engine::Find(rows, std::to_string(*id)) : nullptr;
}

class GameAnalyseTest : public ::testing::Test {
protected:
    void Start(int channel, engine::Platform platform, const char* key = kKey) {
        // The old client has to go before the next is built; assigning over it would construct the
        // second while the first was still alive.
        client_.reset();
        FreshClientOptions options;
        options.config = {{"channelId", channel}, {"analyticsAppKey", key}};
        options.platform = platform;
        client_ = std::make_unique<FreshClient>(options);
        // Installed before Init so that the test rows are in place before any event can arrive.
        GameAnalyse::SetRowLookup(&TestRows);
        gGameAnalyse->Init();
    }
    void TearDown() override {
        client_.reset();
        // The lookup is static and would otherwise carry over into later tests.
        GameAnalyse::SetRowLookup(nullptr);
    }

    // Gives the parsed sink lines in file order. No file gives an empty list, and a line that does
    // not parse is skipped.
    std::vector<engine::Value> Sink() const {
        std::vector<engine::Value> lines;
        const auto text = client_->Writable().Read(native::AnalyticsClient::kSinkFileName);
        if (!text) return lines;
        std::size_t start = 0;
        // For "a\nb\n" the newlines are found at 1 and 3, giving the pieces at 0 and 2; the search
        // from 4 then finds nothing and ends the loop. Text after the last newline is not read.
        for (std::size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
            if (auto v = engine::ParseJson(std::string_view(*text).substr(start, nl - start))) {
                // The device id is removed so that a line can be compared as a whole with fixed
                // values.
                v->erase("deviceId");
                lines.push_back(*v);
            }
        }
        return lines;
    }
    // The sink after the start line.
    std::vector<engine::Value> Events() const {
        auto lines = Sink();
        // Erasing from an empty vector is undefined, hence the check for a sink without lines.
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    static void SendUserInfo() {
        gEvent->Send(EventId::E_ANALYSE_USER_INFO,
                     engine::Value{{"userId", 42}, {"userName", "Bob"}, {"level", 7}, {"serverId", 777}});
    }

    std::unique_ptr<FreshClient> client_;
};

TEST_F(GameAnalyseTest, NothingReachesTheServiceOffAndroidOrOnChannel1019) {
    // The last case is on Android, so there the channel alone has to keep the service off.
    struct Case { const char* name; int channel; engine::Platform platform; };
    const Case cases[] = {{"Desktop", 1001, engine::Platform::Linux},
                          {"IPhone", 1002, engine::Platform::IPhone},
                          {"Channel1019OnAndroid", 1019, engine::Platform::Android}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.channel, c.platform);
        for (int event : kAllEvents) {
            EXPECT_EQ(gEvent->ListenerCount(event), 0u);
            gEvent->Send(event, engine::Value{{"eventId", 10011}, {"userId", 1}, {"level", 2}});
        }
        // The file must not exist at all; an empty one would already mean that the client had
        // opened it.
        EXPECT_FALSE(client_->Writable().Read(native::AnalyticsClient::kSinkFileName).has_value());
        // Destroy is also exercised here with no listeners registered.
        gGameAnalyse->Destroy();
    }
}

TEST_F(GameAnalyseTest, OnAndroidTheClientStartsWithTheChannelAndTheKeyStaysHidden) {
    // Capturing begins before Start, since the device id and channel are logged while it runs.
    engine::LogCapture log;
    Start(1001, engine::Platform::Android);
    for (int event : kAllEvents) EXPECT_EQ(gEvent->ListenerCount(event), 1u);
    const auto lines = Sink();
    // Stops the test here if the count is wrong, because lines[0] and the file are read without
    // further checks below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (engine::Value{{"op", "start"}, {"channel", 1001}}));
    EXPECT_TRUE(log.Contains("analytics device id "));
    EXPECT_TRUE(log.Contains(" channel 1001"));
    EXPECT_FALSE(log.Contains(kKey));
    EXPECT_FALSE(log.Contains("not 32 upper-case")) << "the configured key reached the client";
    EXPECT_EQ(client_->Writable().Read(native::AnalyticsClient::kSinkFileName)->find(kKey), std::string::npos);
}

TEST_F(GameAnalyseTest, AMalformedConfiguredKeyIsReportedWithoutBeingShown) {
    engine::LogCapture log;
    Start(1001, engine::Platform::Android, "not-a-key-but-secret");
    // The message must name the problem while the configured text itself stays out of the log.
    EXPECT_TRUE(log.Contains("not 32 upper-case"));
    EXPECT_FALSE(log.Contains("not-a-key-but-secret"));
}

TEST_F(GameAnalyseTest, TheAccountIsUserIdUnderscoreChannelAndIsSetAgainAtEachLogin) {
    Start(1001, engine::Platform::Android);
    SendUserInfo();
    // The second login has the same values on purpose: nothing is skipped as unchanged, so five
    // lines per login make ten.
    SendUserInfo();
    const std::vector<engine::Value> account = {
        {{"op", "account"}, {"account", "42_1001"}},
        {{"op", "accountName"}, {"account", "42_1001"}, {"name", "Bob"}},
        {{"op", "accountType"}, {"account", "42_1001"}, {"type", "registered"}},
        {{"op", "accountLevel"}, {"account", "42_1001"}, {"level", 7}},
        {{"op", "accountGameServer"}, {"account", "42_1001"}, {"gameServer", 777}},
    };
    std::vector<engine::Value> expected = account;
    expected.insert(expected.end(), account.begin(), account.end());
    EXPECT_EQ(Events(), expected);
}

TEST_F(GameAnalyseTest, ALevelUpBeforeAnyAccountIsIgnored) {
    Start(1005, engine::Platform::Android);
    gEvent->Send(EventId::E_ANALYSE_LEVEL_UP, engine::Value{{"level", 3}});
    // The early level 3 is dropped, not kept until an account exists.
    EXPECT_TRUE(Events().empty());
    SendUserInfo();
    gEvent->Send(EventId::E_ANALYSE_LEVEL_UP, engine::Value{{"level", 8}});
    // With the account set, the same event is written under 42_1005, made from the channel given
    // to Start.
    EXPECT_EQ(Events().back(), (engine::Value{{"op", "accountLevel"}, {"account", "42_1005"}, {"level", 8}}));
}

TEST_F(GameAnalyseTest, ACustomEventIsNamedFromTheAnalyticsTable) {
    Start(1001, engine::Platform::Android);
    gEvent->Send(EventId::E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", 10011}});
    // An id without a table row is still reported, with an empty object as its parameters.
    gEvent->Send(EventId::E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", 99999}});
    const std::vector<engine::Value> expected = {
        {{"op", "event"}, {"eventId", 10011}, {"params", {{"eventId", 10011}, {"eventName", "副本扫荡"}}}},
        {{"op", "event"}, {"eventId", 99999}, {"params", engine::Value::object()}},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(GameAnalyseTest, TheOtherEventsPassTheirFieldsInOrder) {
    Start(1001, engine::Platform::Android);
    // The order id contains commas and must come through as one piece of text.
    const std::string order = "1001,1001,5,777,6,1700000000";
    gEvent->Send(EventId::E_ANALYSE_CHARGE_START,
                 engine::Value{{"orderId", order}, {"iapId", 6}, {"currencyAmount", 30}, {"currencyType", "CNY"},
                               {"virtualCurrencyAmount", 300}, {"paymentType", 1001}});
    gEvent->Send(EventId::E_ANALYSE_CHARGE_SUCCESS, engine::Value{{"orderId", order}});
    gEvent->Send(EventId::E_ANALYSE_REWARD, engine::Value{{"virtualCurrencyAmount", 50}, {"reason", "星钻增加"}});
    // An empty item and a count of 0 are passed on as they are, not left out as missing.
    gEvent->Send(EventId::E_ANALYSE_PURCHASE, engine::Value{{"item", ""}, {"itemNumber", 0}, {"priceInVirtualCurrency", 20}});
    gEvent->Send(EventId::E_ANALYSE_USE, engine::Value{{"item", 3001}, {"itemNumber", 2}});
    gEvent->Send(EventId::E_ANALYSE_BEGIN, engine::Value{{"missionId", 101}});
    gEvent->Send(EventId::E_ANALYSE_COMPLETE, engine::Value{{"missionId", 101}});
    gEvent->Send(EventId::E_ANALYSE_FAILD, engine::Value{{"missionId", 102}, {"cause", "战斗失败"}});
    // One line for each event sent, in sending order, with only the op name added to its fields.
    const std::vector<engine::Value> expected = {
        {{"op", "chargeRequest"}, {"orderId", order}, {"iapId", 6}, {"currencyAmount", 30}, {"currencyType", "CNY"},
         {"virtualCurrencyAmount", 300}, {"paymentType", 1001}},
        {{"op", "chargeSuccess"}, {"orderId", order}},
        {{"op", "reward"}, {"virtualCurrencyAmount", 50}, {"reason", "星钻增加"}},
        {{"op", "purchase"}, {"item", ""}, {"itemNumber", 0}, {"priceInVirtualCurrency", 20}},
        {{"op", "use"}, {"item", 3001}, {"itemNumber", 2}},
        {{"op", "missionBegin"}, {"missionId", 101}},
        {{"op", "missionCompleted"}, {"missionId", 101}},
        {{"op", "missionFailed"}, {"missionId", 102}, {"cause", "战斗失败"}},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(GameAnalyseTest, DestroyRemovesTheElevenRegistrations) {
    Start(1001, engine::Platform::Android);
    gGameAnalyse->Destroy();
    for (int event : kAllEvents) EXPECT_EQ(gEvent->ListenerCount(event), 0u);
    // The sink still holds its start line, so an empty Events shows that the late event added
    // nothing.
    gEvent->Send(EventId::E_ANALYSE_BEGIN, engine::Value{{"missionId", 1}});
    EXPECT_TRUE(Events().empty());
}

}  // namespace
