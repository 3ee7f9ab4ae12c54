/*
 * Checks the analytics client by what it leaves in its sink file and in the log. A test points a
 * client at a file in its own temporary folder, calls operations and reads the file back as one
 * JSON value per line. Start has to come first, since operations before it write nothing. The key
 * handed to Start is treated as a secret: the tests search both outputs for it, also when it is
 * malformed.
 */
#include "native/analytics_client.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

// Has the accepted form: 32 characters, all digits or upper-case A to F.
constexpr const char* kKey = "0123456789ABCDEF0123456789ABCDEF";

// Returns the lines in file order. A sink that was never created gives an empty list, the same as
// an empty file. A line that does not parse fails the test but does not stop the reading.
std::vector<engine::Value> ReadSink(const test_support::TempDir& dir) {
    std::vector<engine::Value> lines;
    const auto text = dir.Read(native::AnalyticsClient::kSinkFileName);
    if (!text) return lines;
    std::size_t start = 0;
    // Start moves to just after each newline. For "{}\n{}\n" it goes 0, 3, 6 and ends at the
    // text's size; an unfinished last line would leave it short of that, which the check after the
    // loop reports.
    for (std::size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
        auto v = engine::ParseJson(std::string_view(*text).substr(start, nl - start));
        EXPECT_TRUE(v.has_value());
        if (v) lines.push_back(*v);
    }
    EXPECT_EQ(start, text->size()) << "every line ends with a newline";
    return lines;
}

TEST(AnalyticsClientTest, EventsBeforeTheStartGoNowhere) {
    test_support::TempDir dir;
    native::AnalyticsClient client(dir / std::string(native::AnalyticsClient::kSinkFileName));
    // The client is built but Start is not called, so the event is dropped, not kept for later.
    client.OnBegin(101);
    EXPECT_TRUE(ReadSink(dir).empty());
}

TEST(AnalyticsClientTest, EveryOperationAppendsOneLineWithItsValuesInTheirKinds) {
    test_support::TempDir dir;
    // Set up before the client, so that whatever the client logs from its construction on is
    // captured.
    engine::LogCapture log;
    native::AnalyticsClient client(dir / std::string(native::AnalyticsClient::kSinkFileName));
    client.SetVerboseLogging(false);
    client.Start(kKey, 1001);
    auto account = client.SetAccount("42_1001");
    account->SetAccountName("Bob");
    account->SetAccountType(native::AnalyticsAccount::Type::Registered);
    account->SetLevel(7);
    account->SetGameServer(777);
    client.OnChargeRequest("1001,1001,5,777,6,1", 6, 30, "CNY", 300, 1001);
    client.OnChargeSuccess("1001,1001,5,777,6,1");
    // The charge success above carries only the order id, which ties it to the request that holds
    // the amounts.
    client.OnReward(50, "星钻增加");
    client.OnPurchase("", 0, 20);
    client.OnUse(3001, 2);
    client.OnBegin(101);
    client.OnCompleted(101);
    client.OnFailed(102, "战斗失败");
    client.OnEvent(10011, {{"eventId", 10011}, {"eventName", "副本扫荡"}});

    // Read while the client is still alive, so each line must already be in the file without
    // waiting for the client to be destroyed.
    const auto lines = ReadSink(dir);
    // The comparison covers the order of the lines as well as the kinds of the values: 3001 stays
    // a number, and an empty item and a zero count are written, not left out. The device id is
    // asked from the client because the test does not fix it. Switching the verbose logging off
    // adds no line.
    const std::vector<engine::Value> expected = {
        {{"op", "start"}, {"channel", 1001}, {"deviceId", client.DeviceId()}},
        {{"op", "account"}, {"account", "42_1001"}},
        {{"op", "accountName"}, {"account", "42_1001"}, {"name", "Bob"}},
        {{"op", "accountType"}, {"account", "42_1001"}, {"type", "registered"}},
        {{"op", "accountLevel"}, {"account", "42_1001"}, {"level", 7}},
        {{"op", "accountGameServer"}, {"account", "42_1001"}, {"gameServer", 777}},
        {{"op", "chargeRequest"}, {"orderId", "1001,1001,5,777,6,1"}, {"iapId", 6}, {"currencyAmount", 30},
         {"currencyType", "CNY"}, {"virtualCurrencyAmount", 300}, {"paymentType", 1001}},
        {{"op", "chargeSuccess"}, {"orderId", "1001,1001,5,777,6,1"}},
        {{"op", "reward"}, {"virtualCurrencyAmount", 50}, {"reason", "星钻增加"}},
        {{"op", "purchase"}, {"item", ""}, {"itemNumber", 0}, {"priceInVirtualCurrency", 20}},
        {{"op", "use"}, {"item", 3001}, {"itemNumber", 2}},
        {{"op", "missionBegin"}, {"missionId", 101}},
        {{"op", "missionCompleted"}, {"missionId", 101}},
        {{"op", "missionFailed"}, {"missionId", 102}, {"cause", "战斗失败"}},
        {{"op", "event"}, {"eventId", 10011}, {"params", {{"eventId", 10011}, {"eventName", "副本扫荡"}}}},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(log.Contains("analytics: {")) << "verbose logging was switched off";
}

TEST(AnalyticsClientTest, TheApplicationKeyReachesNeitherTheSinkNorTheLog) {
    test_support::TempDir dir;
    engine::LogCapture log;
    native::AnalyticsClient client(dir / std::string(native::AnalyticsClient::kSinkFileName));
    client.Start(kKey, 1001);
    client.OnBegin(1);
    EXPECT_EQ(dir.Read(native::AnalyticsClient::kSinkFileName)->find(kKey), std::string::npos);
    EXPECT_EQ(log.Joined().find(kKey), std::string::npos);
}

TEST(AnalyticsClientTest, AMalformedKeyIsReportedWithoutBeingShown) {
    struct Case { const char* key; bool ok; };
    // The refused keys break one rule each: lower-case letters, too short, and a last character G,
    // which is no hex digit.
    const Case cases[] = {{kKey, true}, {"0123456789abcdef0123456789abcdef", false}, {"ABC", false},
                          {"0123456789ABCDEF0123456789ABCDEG", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(native::AnalyticsClient::IsWellFormedKey(c.key), c.ok);
    }
    test_support::TempDir dir;
    engine::LogCapture log;
    native::AnalyticsClient client(dir / std::string(native::AnalyticsClient::kSinkFileName));
    // The complaint must name the expected form only. A message that quoted the key it received
    // would fail the second check below.
    client.Start("SECRETKEYabc", 1001);
    EXPECT_TRUE(log.Contains("not 32 upper-case"));
    EXPECT_FALSE(log.Contains("SECRETKEYabc"));
}

}  // namespace
