/*
 * Checks the notice marks that the screen manager puts on buttons: a red dot or a playing halo. A
 * request names a button and a group; the group's notice kinds are asked one after another through
 * the sources in the notice data until one is due. A due kind leaves one mark on the button, and
 * none due removes it. The fixture replaces some of these sources with flags, so a test sets a
 * flag, makes the request and looks at the button's nodes.
 */
#include "game/ui/common/msg_notice_ui.h"

#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "game/common/path_cfg.h"
#include "game/data/msg_notice_data.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

class RedPointTest : public DialogUiTest {
protected:
    void SetUp() override {
        DialogUiTest::SetUp();
        button_ = engine::MakeRef<engine::Button>();
        // The size matters to the expected places, since offsets are fractions of it: 0.45 of 100
        // gives x 45, and 0.8 of 50 gives y 40.
        button_->SetContentSize({100, 50});
        gUICtl->layerMain->AddChild(button_);
        auto& sources = gMsgNoticeData().sources;
        // The two chat sources note each question before answering, which lets a test see both the
        // order of the walk and where it stopped.
        sources.chatMsgState = [this] { trace_.push_back("chat"); return chat_; };
        sources.unionChatMsgState = [this] { trace_.push_back("guild chat"); return guildChat_; };
        sources.taskFinished = [this] { return task_; };
    }
    // Null unless the button carries exactly one node and that node is a sprite, so a doubled mark
    // fails the same check as a missing one.
    engine::Sprite* OnlyMark() const {
        auto nodes = button_->GetNodes();
        return nodes.size() == 1 ? dynamic_cast<engine::Sprite*>(nodes[0]) : nullptr;
    }
    static bool HaloLoaded() {
        return engine::ArmatureCache::Instance().IsLoaded(gEffectPath + "/effect1030/effect1030.ExportJson");
    }

    engine::RefPtr<engine::Button> button_;
    std::vector<std::string> trace_;
    bool chat_ = false, guildChat_ = false, task_ = false;
};

TEST_F(RedPointTest, EveryGroupMapsToItsNoticeKinds) {
    const MsgNoticeUI& ui = gMsgNoticeUI();
    ASSERT_EQ(ui.tBtnMsgList.size(), 26u);
    EXPECT_EQ(ui.tBtnMsgList.at(1), (std::vector<int>{1}));
    EXPECT_EQ(ui.tBtnMsgList.at(2), (std::vector<int>{4, 5, 10, 11}));
    EXPECT_EQ(ui.tBtnMsgList.at(3), (std::vector<int>{2, 13, 14, 15, 16}));
    EXPECT_EQ(ui.tBtnMsgList.at(11), (std::vector<int>{3, 18}));
    EXPECT_EQ(ui.tBtnMsgList.at(23), (std::vector<int>{2, 3, 5, 6, 7, 13, 14, 15, 16}));
    EXPECT_EQ(ui.tBtnMsgList.at(26), (std::vector<int>{18}));
}

TEST_F(RedPointTest, ADueKindAddsOneRedDotAtTheDefaultPlaceAndStopsTheWalk) {
    chat_ = true;
    gUIMgr->AddRedPointOnBtn(button_.Get(), 11);
    gUIMgr->AddRedPointOnBtn(button_.Get(), 11);
    engine::Sprite* dot = OnlyMark();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetImageName(), gImagesPath + "/common_2/red_point_notice.png");
    EXPECT_FLOAT_EQ(dot->GetPosition().x, -40);
    EXPECT_FLOAT_EQ(dot->GetPosition().y, 20);
    // Two requests give two "chat" entries and no "guild chat": the first due kind ends the walk
    // each time.
    EXPECT_EQ(trace_, (std::vector<std::string>{"chat", "chat"}));
}

TEST_F(RedPointTest, NoDueKindRemovesTheMark) {
    guildChat_ = true;
    gUIMgr->AddRedPointOnBtn(button_.Get(), 11);
    ASSERT_EQ(button_->GetNodes().size(), 1u);
    EXPECT_EQ(trace_, (std::vector<std::string>{"chat", "guild chat"}));
    guildChat_ = false;
    gUIMgr->AddRedPointOnBtn(button_.Get(), 11);
    EXPECT_TRUE(button_->GetNodes().empty());
}

TEST_F(RedPointTest, RedDotPlaces) {
    struct Case {
        const char* name;
        std::optional<float> fx, fy;
        engine::Vec2 expected;
    };
    const Case cases[] = {
        {"RightBar", 0.45f, 0.8f, {45, 40}},
        {"OnlyXGiven", 0.3f, std::nullopt, {-40, 20}},
        {"SummonDiamond", -0.4f, -0.4f, {-40, -20}},
    };
    task_ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a bare button, so the place measured comes from its own request
        // and not from a mark left before.
        button_->RemoveAllNodes();
        gUIMgr->AddRedPointOnBtn(button_.Get(), 12, 1, c.fx, c.fy);
        ASSERT_NE(OnlyMark(), nullptr);
        EXPECT_FLOAT_EQ(OnlyMark()->GetPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(OnlyMark()->GetPosition().y, c.expected.y);
    }
}

// Kind 0 asks for the halo and kind 1 for the dot. A later request for a dot at another place
// leaves the very same halo node on the button.
TEST_F(RedPointTest, HaloPlaysOnTheAnchorAndAMarkKeepsItsKind) {
    task_ = true;
    gUIMgr->AddRedPointOnBtn(button_.Get(), 12, 0);
    auto nodes = button_->GetNodes();
    ASSERT_EQ(nodes.size(), 1u);
    auto* halo = dynamic_cast<engine::Armature*>(nodes[0]);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetArmatureName(), "effect1030");
    EXPECT_EQ(halo->GetAnimation().GetCurrentMovementID(), "Animation1");
    EXPECT_EQ(halo->GetLocalZOrder(), 1);
    EXPECT_EQ(halo->GetPosition(), (engine::Vec2{0, 0}));
    ASSERT_TRUE(halo->GetStandInGlow().has_value()) << "without art the window draws it as a glow";
    EXPECT_EQ(halo->GetStandInGlow()->width, button_->GetContentSize().width);
    EXPECT_EQ(halo->GetStandInGlow()->height, button_->GetContentSize().height);
    gUIMgr->AddRedPointOnBtn(button_.Get(), 12, 1, 0.45f, 0.8f);
    ASSERT_EQ(button_->GetNodes().size(), 1u);
    EXPECT_EQ(button_->GetNodes()[0], halo);
}

// No task is due here, so the halo's data is loaded by the request itself and not by a mark being
// shown. A second release in a row changes nothing.
TEST_F(RedPointTest, ReleaseUnloadsTheHaloOnceAndTheNextRequestLoadsItAgain) {
    gUIMgr->AddRedPointOnBtn(button_.Get(), 12);
    EXPECT_TRUE(HaloLoaded());
    gUIMgr->ReleseRedPoint();
    EXPECT_FALSE(HaloLoaded());
    gUIMgr->ReleseRedPoint();
    EXPECT_FALSE(HaloLoaded());
    gUIMgr->AddRedPointOnBtn(button_.Get(), 12);
    EXPECT_TRUE(HaloLoaded());
}

}  // namespace
}  // namespace dialog_test
