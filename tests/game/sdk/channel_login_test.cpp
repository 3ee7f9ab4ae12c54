/*
 * Follows a login answer from the channel's own thread to the handler given to ChannelLoginRelay.
 * Each test starts the relay's check, logs in with the relay's callback, joins the channel threads
 * and then steps the client, since the handler runs only inside a frame. Success, refusal and a
 * relay destroyed before the frame are covered.
 */
#include "game/sdk/channel_login.h"

#include <thread>

#include <gtest/gtest.h>

#include "game/sdk/sdk_manager.h"
#include "native/sdk_impl_bridge.h"
#include "support/fresh_client.h"

namespace {

class ChannelLoginRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answer comes from a second thread, which is the situation the relay exists for.
        native::SDKImplBridge::sharedInstance()->UseLocalService(
            {"token:abc,userId:77,userName:Bob,", /*answerOnChannelThread=*/true, false});
    }
    void TearDown() override { native::SDKImplBridge::sharedInstance()->UseLocalService({}); }

    test_support::FreshClient client_{{.config = {{"channelId", 1002}}}};
};

TEST_F(ChannelLoginRelayTest, AnAnswerFromTheChannelThreadIsTakenUpByTheNextFrameOnTheEngineThread) {
    const std::thread::id engineThread = std::this_thread::get_id();
    std::vector<std::string> trace;
    std::thread::id handledOn;
    ChannelLoginRelay relay([&](const std::string& text, bool ok) {
        handledOn = std::this_thread::get_id();
        trace.push_back(text + (ok ? " ok" : " failed"));
    });
    relay.StartCheck();
    gSDKMgr->ShareInstance()->Login(relay.Callback());
    // Once the threads are joined the answer has surely been given, so the empty trace proves that
    // it was held back and not merely late.
    native::SDKImplBridge::sharedInstance()->JoinChannelThreads();
    EXPECT_TRUE(trace.empty()) << "nothing runs on the channel thread";

    client_.Step(1.0f / 60);
    EXPECT_EQ(trace, std::vector<std::string>{"token:abc,userId:77,userName:Bob, ok"});
    EXPECT_EQ(handledOn, engineThread);
    client_.Step(1.0f / 60);
    EXPECT_EQ(trace.size(), 1u) << "an answer is taken up once";
}

TEST_F(ChannelLoginRelayTest, ARefusedLoginArrivesAsAFailure) {
    // Replaces the service from SetUp with one that has no login answer to give, which the relay
    // reports as a failure.
    native::SDKImplBridge::sharedInstance()->UseLocalService({});
    std::vector<bool> answers;
    ChannelLoginRelay relay([&](const std::string&, bool ok) { answers.push_back(ok); });
    relay.StartCheck();
    gSDKMgr->ShareInstance()->Login(relay.Callback());
    native::SDKImplBridge::sharedInstance()->JoinChannelThreads();
    client_.Step(1.0f / 60);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ChannelLoginRelayTest, AnAnswerAfterTheRelayIsGoneReachesNobody) {
    int handled = 0;
    {
        ChannelLoginRelay relay([&](const std::string&, bool) { ++handled; });
        relay.StartCheck();
        gSDKMgr->ShareInstance()->Login(relay.Callback());
    }
    // The relay's scope has ended, but its callback was already handed out. Joining and stepping
    // give a late answer its full chance to arrive.
    native::SDKImplBridge::sharedInstance()->JoinChannelThreads();
    client_.Step(1.0f / 60);
    EXPECT_EQ(handled, 0);
}

}  // namespace
