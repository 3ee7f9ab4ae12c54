// The full clear of a relogin takes every layer off the scene. What the screen manager and the
// main scene hold for a shown screen must go with it, or the next open or push after the
// relogin shows nothing for the rest of the run.
#include <gtest/gtest.h>

#include "engine/ui/touch_group.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/expand_card_ui.h"
#include "game/ui/common/recover_tip_ui.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/screen_maker.h"
#include "game/ui/message_box.h"

namespace mainhub_test {
namespace {

using engine::Value;

// The ranked-fight ready screen is not built yet; a plain screen stands for it.
class ReadyScreen : public RankFightReadyPort {
public:
    // Makes the layer when the manager sets the screen up, and counts the build so a test can tell
    // a new screen from one that was kept.
    void Init(const std::string&) override {
        layer_ = engine::MakeRef<engine::TouchGroup>();
        ++made;
    }
    engine::Node* GetUILayer() override { return layer_.Get(); }
    // Shared by all instances, since a rebuilt screen is another object. The set-up puts it back
    // to 0.
    static inline int made = 0;

private:
    engine::RefPtr<engine::TouchGroup> layer_;
};

// Climbs from the node to its ancestors. A null node, or one whose branch was taken off the scene,
// ends at null and counts as not shown.
bool OnScene(engine::Node* node) {
    for (; node != nullptr; node = node->GetParent()) {
        if (node == gUICtl->GetTopLayer() || node == gUICtl->layerMain.Get()) return true;
    }
    return false;
}

std::size_t TopCount() { return gUICtl->GetTopLayer()->GetChildren().size(); }

class FullClearTest : public MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        ReadyScreen::made = 0;
        // Has to be registered after the base set-up has made the manager and before a test shows
        // the screen.
        RegisterNewScreen<RankFightReadyPort>(gUIMgr->Catalogue(), [] { return std::make_shared<ReadyScreen>(); });
        Open();
    }
    // What the clean-up of a quiet relogin does once the connection is up again.
    void FullClear() {
        gUIMgr->CloseMainScene();
        gUIMgr->CloseAllUI();
    }
    // Gives the text of the box on show, or an empty string when there is no box.
    static std::string Box() {
        return gMessageBox != nullptr && gMessageBox->isShown ? gMessageBox->lblContent->GetText() : std::string();
    }
};

// Each case shows something, runs the full clear over it without closing it first, and then uses
// the same feature again. A manager that still believed the old screen to be open would skip the
// second opening.
TEST_F(FullClearTest, WhatShowedAtTheClearOpensAgainAfterIt) {
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<void()> thenWorks;
    };
    const Case kCases[] = {
        {"RecoveryTip", [] { gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP); },
         [this] {
             // Opened for the other type than before the clear. A tip that was merely kept would
             // still say AP, so the type checked below tells the two apart.
             gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_BP);
             ASSERT_NE(gUIMgr->GetRecoverTip(), nullptr);
             EXPECT_TRUE(OnScene(gUIMgr->GetRecoverTip()->GetUILayer()));
             EXPECT_EQ(dynamic_cast<RecoverTipUI&>(*gUIMgr->GetRecoverTip()).nRecoverType, UIMgr::RECOVER_TYPE_BP) << "built again";
             gUIMgr->CloseRecoverTip();
         }},
        {"ClassReward",
         [] {
             gUICtl->SetFightRewardData(Value{{"rewardType", 3}, {"data", Value::array({Value{{"rewardId", 20001}, {"rewardCount", 10}}})}});
             ASSERT_TRUE(gUIMgr->ShowFightReward());
         },
         [this] {
             // The data is set again before the second showing, as a new push from the server
             // would do.
             gUICtl->SetFightRewardData(Value{{"rewardType", 3}, {"data", Value::array({Value{{"rewardId", 20001}, {"rewardCount", 10}}})}});
             const std::size_t before = TopCount();
             EXPECT_TRUE(gUIMgr->ShowFightReward()) << "a reward pushed after the relogin shows";
             // Compared with the count taken just before, so other children of the top layer do
             // not matter. One more means that the reward was really added.
             EXPECT_EQ(TopCount(), before + 1);
             gUIMgr->CloseFightReward();
         }},
        {"RankingPopup", [] { gUIMgr->ShowFightRank(1); },
         [this] {
             const std::size_t before = TopCount();
             gUIMgr->ShowFightRank(3);
             EXPECT_EQ(TopCount(), before + 1) << "shown anew";
             gUIMgr->CloseFightRank();
         }},
        {"ReadyScreen", [] { gUIMgr->ShowRankFightReady(); },
         [this] {
             gUIMgr->ShowRankFightReady();
             // One build before the clear and one after it, counted from the 0 of the set-up.
             EXPECT_EQ(ReadyScreen::made, 2) << "built anew";
             gUIMgr->CloseFightReady();
         }},
        {"CardBagDialog", [] { gUIMgr->OpenAddCardUI(); },
         [this] {
             // a refusal of another screen's request is no longer the cleared dialog's to report
             servers->game.OnReply(1705, Value{{"result", false}, {"code", 1002}});
             // The request is sent directly and not by the dialog, which was open at the clear. If
             // the dialog still listened, it would answer the refusal with a message box.
             gNetReq->AddCardLimitReq(1);
             ASSERT_TRUE(StepUntil([&] { return !servers->game.ReceivedWith(1705).empty(); }));
             // The server has the request by now. These steps give its refusal time to come back
             // and be handled before the box is checked.
             Step(0.5f);
             Step(0.5f);
             EXPECT_EQ(Box(), "");
             gUIMgr->OpenAddCardUI();
             EXPECT_TRUE(OnScene(gExpandCardLimitUI().GetUILayer()));
             gUIMgr->CloseAddCardUI();
         }},
        {"RisingGoods", [] { gUIMgr->RisingGetGoods(Value::array({91001, 91002})); },
         [this] { EXPECT_EQ(gUIMgr->HeldRisingGoods(), 0u) << "cut off, never to finish"; }},
        {"Marquee",
         [] {
             auto& ctl = dynamic_cast<MainSceneCtl&>(*gUIMgr->GetMainSceneCtl());
             // Three showings, so the marquee is still running when the clear comes.
             ctl.Notices().ReplaceFrom(Value::array({Value{{"Notice_Type", 2}, {"Notice_Title", "一"},
                                                             {"Notice_Content", "1"}, {"Show_Times", 3}}}));
             ctl.ShowSystemNotice();
             ASSERT_TRUE(ctl.IsNoticeRunning());
         },
         [this] {
             // The controller can still be reached after the main scene was closed, which is why
             // it must ignore the pushed notice by itself.
             auto& cleared = dynamic_cast<MainSceneCtl&>(*gUIMgr->GetMainSceneCtl());
             const Value notice{{"Notice_Type", 2}, {"Notice_Title", "维护"}, {"Notice_Content", "今晚"}, {"Show_Times", 1}};
             gEvent->Send(gEventId.E_SYSTEM_NOTICE_PUSH, Value{{"data", Value::array({notice})}});
             EXPECT_FALSE(cleared.IsNoticeRunning()) << "no marquee without a main scene";
             // Opening the main scene sets the listeners up again, so the same push that was
             // ignored above now starts the marquee.
             Open();
             servers->game.ClearReceived();
             gEvent->Send(gEventId.E_SYSTEM_NOTICE_PUSH, Value{{"data", Value::array({notice})}});
             EXPECT_TRUE(scene->IsNoticeRunning()) << "heard again from the next set-up";
             scene->CloseSystemNotice();
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one client, and the clear of the case before took the main scene away.
        // It is opened again unless that case already did so.
        if (gUIMgr->GetMainSceneCtl() == nullptr || !OnScene(gUIMgr->GetMainSceneCtl()->GetUILayer())) Open();
        c.show();
        FullClear();
        c.thenWorks();
        // A box left open by one case would otherwise be found by the checks of the next.
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }
}

}  // namespace
}  // namespace mainhub_test
