// The social frame: tabs, the guild tab's wait for the guild information, the refresh after a
// room login, hyperlinks, the channel button and the guild-war mode.
#include "game/common/channel_cfg.h"
#include "game/data/data_links.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/communication/social_union/nor_union_ui.h"

namespace social_test {
namespace {

// Drives the social frame against a test server and checks which page hangs under the frame's
// root, since the current tab number alone doesn't prove that a page is shown. Taps, hyperlinks
// and pushed messages go in, and the outcome is read from the widgets and from the requests the
// server received. Request counts run on through a test, so a check that nothing was asked
// compares the total with an earlier or known one. Replies arrive over later steps, so a test
// waits for the request or the state it needs before it checks further.
class SocialFrameTest : public SocialTest {
protected:
    // The null test comes first because the chat page has no root once the module is torn down. A
    // page that is built but not attached counts as not shown.
    bool ShowsChat() { return Chat().NetGetRoot() != nullptr && Chat().NetGetRoot()->GetParent() == gSocialBaseUI().GetRoot(); }
    // The guild tab's view (for a player in no guild, the guild list) is in the frame.
    bool ShowsGuildView() {
        SocialPage* guild = gSocialBaseUI().GetPage(3);
        // IsInUnion turns true once the guild information has answered, even for a player in no
        // guild, so it says that the view is built rather than that the player is a member.
        return guild->IsInUnion() && guild->GetSelfRoot()->GetParent() == gSocialBaseUI().GetRoot();
    }
    std::size_t UnionAsked() const { return servers->game.ReceivedWith(2301).size(); }
    void LoginRoomAgain() {
        data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the login's player record does
        // Taken before the push, as earlier room logins stay in the count and a wait for a bare
        // non-zero count could end at once.
        const std::size_t logins = Got(servers->chatRoom, 1823);
        servers->game.Push(1106, {{"result", true}, {"code", 1000}, {"data", {{"User_Union_Id", 0}}}});
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1823) > logins; }));
        Settle();
    }
};

TEST_F(SocialFrameTest, EveryEntryBuildsTheChatPageFirstThenTheHyperlinksTab) {
    OpenSocial(2);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 2);
    ASSERT_NE(Chat().NetGetRoot(), nullptr) << "the chat page was built first";
    EXPECT_EQ(Chat().GetCurrentPage(), 1);
    EXPECT_FALSE(ShowsChat());
    engine::Widget* friends = gSocialBaseUI().GetPage(2)->GetSelfRoot();
    EXPECT_EQ(friends->GetParent(), gSocialBaseUI().GetRoot());
    EXPECT_FALSE(FrameW("btnFriend").IsTouchEnabled());
    gUIMgr->HypeLinkToMainPage(Value(), Value());
    Step(0);
    EXPECT_EQ(Chat().NetGetRoot(), nullptr) << "leaving the module tears the pages down";
    OpenSocial(1);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 1);
    EXPECT_TRUE(ShowsChat());
}

TEST_F(SocialFrameTest, TheGuildTabShowsNothingUntilTheGuildInformationAnswers) {
    OpenSocial(1);
    // Held before the tap, so that the time between the request and its reply lasts long enough to
    // be checked.
    servers->game.HoldReplies(true);
    Tap(FrameW("btnUnion"));
    ASSERT_TRUE(StepUntil([&] { return UnionAsked() == 1; }));
    // The tab number changes at once, while neither the chat page nor the guild view is attached.
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 3);
    EXPECT_FALSE(ShowsChat());
    EXPECT_FALSE(ShowsGuildView());
    EXPECT_FALSE(gSocialBaseUI().GetPage(3)->IsInUnion());
    servers->game.HoldReplies(false);
    servers->game.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return gSocialBaseUI().GetPage(3)->IsInUnion(); }));
    EXPECT_TRUE(ShowsGuildView());
    EXPECT_EQ(gNorUnionUI().CurrentPage(), 1) << "the guild list of a player in no guild";
    Tap(FrameW("btnChat"));
    EXPECT_TRUE(ShowsChat());
}

TEST_F(SocialFrameTest, ARoomLoginReplyReasksTheGuildOnlyWhileTheBuiltGuildTabIsShown) {
    StartChat();
    OpenSocial(2);
    LoginRoomAgain();
    EXPECT_EQ(UnionAsked(), 0u) << "friends tab shown: nothing happens";
    OpenSocial(3);
    ASSERT_TRUE(StepUntil([&] { return gSocialBaseUI().GetPage(3)->IsInUnion(); }));
    ASSERT_EQ(UnionAsked(), 1u);
    LoginRoomAgain();
    ASSERT_TRUE(StepUntil([&] { return UnionAsked() == 2; })) << "guild tab shown and built: asked again";
    Tap(FrameW("btnChat"));
    LoginRoomAgain();
    EXPECT_EQ(UnionAsked(), 2u);
}

TEST_F(SocialFrameTest, TheGuildTabIsLockedBelowItsLevel) {
    gDataMgr->GetUserinfo().level = 10;
    OpenSocial(1);
    Tap(FrameW("btnUnion"));
    // Gives a wrongly sent request time to reach the server, without which the zero below would
    // prove little.
    Settle();
    EXPECT_EQ(UnionAsked(), 0u);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 1);
    EXPECT_TRUE(BoxShows("等级不足，公会功能20级开放！"));
}

TEST_F(SocialFrameTest, AFriendsPrivateChatOpensTheChatTabOnItsPrivatePage) {
    OpenSocial(2);
    gSocialBaseUI().FriendChangeToChat({{"senderName", "好友乙"}, {"userId", 20003}});
    Step(0);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 1);
    EXPECT_TRUE(ShowsChat());
    EXPECT_EQ(Chat().GetCurrentPage(), 2);
    EXPECT_EQ(Title(), "好友乙");
    EXPECT_FALSE(FrameW("btnChat").IsTouchEnabled());
    EXPECT_TRUE(FrameW("btnFriend").IsTouchEnabled());
}

TEST_F(SocialFrameTest, AHyperlinkOutsideTheTabsChangesNothing) {
    OpenSocial(2);
    gSocialBaseUI().HyperlinkOpenSocial(4);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 2);
    EXPECT_TRUE(log.Contains("HyperlinkOpenSocial: no tab 4"));
}

// A null title belongs to a hidden button, whose text is not checked.
struct CafeCase {
    const char* name;
    int channel;
    bool shown;
    const char* title;
};

TEST_F(SocialFrameTest, TheChannelButtonShowsOnlyOnItsTwoChannels) {
    // The channel is a global shared with other tests. The loop uses EXPECT, so a failed check
    // still reaches the line that puts it back.
    const int before = gChannelId;
    const CafeCase cases[] = {
        {"Cafe", 1020, true, "CAFE"}, {"UserCentre: the channel's name, then the words", 1003, true, "合作渠道用户中心"}, {"Other", 1001, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gChannelId = c.channel;
        gSocialBaseUI().DidHide();
        auto& cafe = dynamic_cast<engine::Button&>(FrameW("btnCafe"));
        EXPECT_EQ(cafe.IsVisible(), c.shown);
        if (c.title != nullptr) {
            EXPECT_EQ(cafe.GetTitleText(), c.title);
        }
    }
    gChannelId = before;
    gSocialBaseUI().DidHide();
}

TEST_F(SocialFrameTest, InGuildWarModeTheGuildButtonReturnsToTheCityMap) {
    int returned = 0;
    gSocialBaseUI().fleshAfterExitWars = [&] { ++returned; };
    // The mode is set before the root is fetched, so that the frame is built with the return
    // button in the guild button's place.
    gSocialBaseUI().UnionWarsInterface(true);
    gSocialBaseUI().GetRoot();
    gSocialBaseUI().WillOpen();
    auto& back = dynamic_cast<engine::Button&>(FrameW("btnUnion"));
    EXPECT_EQ(back.GetTitleText(), "返回");
    // OpenSocial is not used here, so the test puts the frame into the scene itself before
    // tapping.
    scene->GetRoot()->AddChild(engine::RefPtr<engine::Node>(gSocialBaseUI().GetRoot()), 100);
    Tap(back);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(gSocialBaseUI().IsInUnionWars);
    EXPECT_EQ(Chat().NetGetRoot(), nullptr);
    EXPECT_EQ(UnionAsked(), 0u);
}

}  // namespace
}  // namespace social_test
