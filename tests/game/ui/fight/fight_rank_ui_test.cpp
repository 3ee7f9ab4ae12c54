// The ranking popup over the loopback game server: a request on every opening with the kept rows
// shown at once, tabs, rows by place, the ranked fight's team totals, a failed reply's box and a
// malformed reply that changes nothing.
#include "game/ui/fight/fight_rank_ui.h"

#include <gtest/gtest.h>

#include "engine/node_walk.h"
#include "engine/ui/label_widgets.h"
#include "game/system/event/event_id.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "testserver/lib/game_servers.h"

namespace {

// Shared by the server's handler and by Requests, so the requests counted are the ones answered
// here.
constexpr std::uint32_t kRankProto = 1819;

// Runs the popup against a stubbed ranking reply. The server side is steered by `failNext` and
// `override`, the client side is watched through the response event and the widgets in the running
// scene.
class FightRankUITest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // The UI scene comes first because Open hangs the popup on its top layer, and the handler
        // is set before ConnectGame so that no request can arrive unanswered.
        gUIMgr->OpenUIScene();
        client->Step(0);
        const engine::Value replies = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/rank");
        // Answers by the type asked for; `failNext` answers the next request with a refusal.
        servers->game.On(kRankProto, [this, replies](testserver::Session& s, const testserver::Message& m) {
            const std::string type = std::to_string(engine::GetInt(m.json, "type", 0));
            // A pending failure wins over `override`, which wins over the fixture. The failure is
            // used up by one request, while `override` stays in force for all later ones.
            engine::Value body = failNext ? replies.at("failed") : override ? *override : replies.at(type);
            failNext = false;
            servers->game.Reply(s, m, body);
        });
        ConnectGame();
    }
    void TearDown() override {
        // The popup goes first, while the client it belongs to is still up; the base then takes
        // the client down.
        popup.reset();
        NetClientTest::TearDown();
    }
    // Makes a new popup object every time, so rows visible right after opening can't be left over
    // from the previous object. Tests close the old popup themselves before opening again.
    void Open(int type) {
        popup = std::make_unique<FightRankUI>();
        ASSERT_TRUE(popup->Init(type));
        gUIMgr->AddToTopLayer(engine::RefPtr<engine::Node>(popup->GetUILayer()));
    }
    // Counts what the server has received, not what the popup has sent, so the number rises only
    // after the client has been stepped.
    std::size_t Requests() const { return servers->game.ReceivedWith(kRankProto).size(); }
    // The reply of the `requests`th request has been handled: one more send heard.
    void WaitForReply(std::size_t requests) {
        // `requests` is the total since the test began, not since the last opening: the second
        // opening waits for 2. `heard` fills only after Listen, so a test has to call Listen
        // before it opens the popup.
        ASSERT_TRUE(StepUntil([&] { return Requests() >= requests && heard.size() >= requests; }))
            << "the reply was handled";
    }
    // Looked up by path on each call, so it finds the list of whichever popup is open now, also
    // after a reopening.
    engine::ListView& List() const { return *driver.Get<engine::ListView>("mainPanel/listRank"); }
    std::string RowText(int i, const char* label) const {
        return engine::FindWidget<engine::Label>(*List().GetItem(i), label, "test")->GetText();
    }

    std::unique_ptr<FightRankUI> popup;
    testing_support::ScreenDriver driver;
    bool failNext = false;
    std::optional<engine::Value> override;
};

TEST_F(FightRankUITest, EveryOpeningAsksAndShowsTheKeptRowsAtOnce) {
    Listen(gEventId.E_FIGHT_RANK_RESP, "rank");
    Open(FightRankData::RANK_TYPE_PVP);
    // Nothing has been stepped since Open, so the reply can't have been handled yet.
    EXPECT_EQ(List().GetItemCount(), 0) << "nothing kept yet";
    WaitForReply(1);
    ASSERT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(servers->game.ReceivedWith(kRankProto)[0].json.value("type", 0), 3);
    popup->Close();
    Open(FightRankData::RANK_TYPE_PVP);
    // Again no step in between. The popup is a new object, so these five rows can only come from
    // the ranking holder that the first reply filled.
    EXPECT_EQ(List().GetItemCount(), 5) << "the first reply's rows before the second reply";
    EXPECT_TRUE(StepUntil([&] { return Requests() == 2; })) << "a second request";
    EXPECT_FALSE(driver.IsVisible("mainPanel/btnScoreRank")) << "the arena has no tabs";
    EXPECT_FALSE(driver.IsVisible("mainPanel/ImageTitle"));
}

TEST_F(FightRankUITest, RowsShowMedalsByPlaceAndRanksFromTheFourth) {
    Listen(gEventId.E_FIGHT_RANK_RESP, "rank");
    Open(FightRankData::RANK_TYPE_DAILY);
    WaitForReply(1);
    ASSERT_EQ(List().GetItemCount(), 5);
    // The first three places get a medal image numbered by place, so row 0 needs `pub_order_1`.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Widget* icon = List().GetItem(i)->FindChild("panelRankIcon");
        ASSERT_NE(icon, nullptr);
        engine::Widget* medal = icon->FindChild("imgMedal");
        ASSERT_NE(medal, nullptr);
        EXPECT_NE(static_cast<engine::ImageView*>(medal)->GetImage().name.find("pub_order_" + std::to_string(i + 1)),
                  std::string::npos);
        // the medal stands in its place, clear of the avatar beside it
        const engine::Rect shown = engine::WorldRect(*medal), place = engine::WorldRect(*icon);
        const engine::Rect avatar = engine::WorldRect(*List().GetItem(i)->FindChild("imgAvatar"));
        // The half unit of slack on each side absorbs rounding in the world positions; a medal
        // that really sticks out still fails.
        EXPECT_GE(shown.origin.x, place.origin.x - 0.5f);
        EXPECT_GE(shown.origin.y, place.origin.y - 0.5f);
        EXPECT_LE(shown.origin.x + shown.size.width, place.origin.x + place.size.width + 0.5f);
        EXPECT_LE(shown.origin.y + shown.size.height, place.origin.y + place.size.height + 0.5f);
        EXPECT_LE(shown.origin.x + shown.size.width, avatar.origin.x + 0.5f);
        // A medal row has no rank label at all, not a hidden one, so code that reads `lblRank` has
        // to expect null in the first three rows.
        EXPECT_EQ(List().GetItem(i)->FindChild("lblRank"), nullptr);
    }
    // Row 3 is the fourth place and the first to carry its rank as text.
    EXPECT_EQ(RowText(3, "lblRank"), "第4名");
    EXPECT_EQ(RowText(4, "lblRank"), "第5名");
    EXPECT_EQ(RowText(0, "lblName"), "玩家甲");
    EXPECT_EQ(RowText(0, "lblValueTitle"), "当前积分:");
    EXPECT_EQ(RowText(0, "lblValue"), "9000");
    EXPECT_EQ(driver.TextOf("mainPanel/lblMyRank"), "12");
    EXPECT_EQ(driver.TextOf("mainPanel/lblMyValue"), "800");
    // No wait follows the tap: both lists came in the one reply, so changing tabs only redraws
    // from the holder. The list, its value titles and the player's own rank all have to change
    // together.
    driver.Tap("mainPanel/btnOneHitRank");
    ASSERT_EQ(List().GetItemCount(), 2) << "the one-hit list";
    EXPECT_EQ(RowText(0, "lblValueTitle"), "一击伤害:");
    EXPECT_EQ(driver.TextOf("mainPanel/lblMyValueTitle"), "一击伤害:");
    EXPECT_EQ(driver.TextOf("mainPanel/lblMyRank"), "30");
    EXPECT_TRUE(driver.Get<engine::Button>("mainPanel/btnOneHitRank")->IsHighlighted());
    driver.Tap("mainPanel/btnScoreRank");
    EXPECT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(driver.TextOf("mainPanel/lblMyValueTitle"), "当前积分:");
}

TEST_F(FightRankUITest, RankedFightsShowTeamTotalsAndNoOwnValue) {
    Listen(gEventId.E_FIGHT_RANK_RESP, "rank");
    Open(FightRankData::RANK_TYPE_RANK_FIGHT);
    WaitForReply(1);
    ASSERT_EQ(List().GetItemCount(), 5);
    EXPECT_TRUE(driver.IsVisible("mainPanel/ImageTitle"));
    EXPECT_FALSE(driver.IsVisible("mainPanel/btnOneHitRank"));
    EXPECT_FALSE(driver.IsVisible("mainPanel/lblMyValue"));
    EXPECT_FALSE(driver.IsVisible("mainPanel/lblRefreshTip"));
    // In this type a row shows two totals, attack and defence, in place of the single value.
    EXPECT_EQ(RowText(0, "LabelAtk"), "进攻队伍总攻击：4000");
    EXPECT_EQ(RowText(0, "LabelDef"), "防守队伍总防御：3000");
    // Unlike the missing rank label of a medal row, the value label exists here and is only
    // hidden.
    EXPECT_FALSE(List().GetItem(0)->FindChild("lblValue")->IsVisible());
    EXPECT_EQ(driver.TextOf("mainPanel/lblMyRank"), "2");
}

TEST_F(FightRankUITest, AFailedReplyShowsItsErrorAndAMalformedOneChangesNothing) {
    Listen(gEventId.E_FIGHT_RANK_RESP, "rank");
    Open(FightRankData::RANK_TYPE_PVP);
    WaitForReply(1);
    ASSERT_EQ(List().GetItemCount(), 5);
    // Set before reopening because every opening sends a request, and it is that next request
    // which has to be refused.
    failNext = true;
    popup->Close();
    Open(FightRankData::RANK_TYPE_PVP);
    // The wait ends on the response event, so that event has to be sent for a refusal as well as
    // for a good reply.
    WaitForReply(2);
    EXPECT_TRUE(gMessageBox->isShown) << "the refusal's error text in a box";
    EXPECT_EQ(List().GetItemCount(), 5) << "the rows stay";
    engine::Value broken = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/rank").at("3");
    // Only the second row is broken and the first stays good, so a parser that stored rows one by
    // one would leave a shorter list behind. The reply as a whole has to be turned down.
    broken["data"][0][1] = "not a row";
    override = broken;
    popup->Close();
    Open(FightRankData::RANK_TYPE_PVP);
    WaitForReply(3);
    // Checks the holder as well as the widgets, since rows still on screen wouldn't show that the
    // data behind them is intact.
    EXPECT_EQ(gRankData().List(3).size(), 5u) << "the malformed reply replaced nothing";
    EXPECT_EQ(List().GetItemCount(), 5);
}

TEST_F(FightRankUITest, OkClosesThePopupAndItsListeningEnds) {
    Listen(gEventId.E_FIGHT_RANK_RESP, "rank");
    Open(FightRankData::RANK_TYPE_BOSS);
    // Tapped before any step, so the request is still unanswered when the popup closes and the
    // reply is certain to arrive afterwards.
    driver.Tap("mainPanel/btnOk");
    EXPECT_EQ(popup->GetUILayer(), nullptr) << "closed and its touch group released";
    // The test's own listener still hears the event, which proves the reply arrived. The holder
    // stays empty because the popup's handler, which would have taken the reply in, is gone.
    WaitForReply(1);
    EXPECT_TRUE(gRankData().List(2).empty()) << "a reply after closing is not taken in";
}

}  // namespace
