// Where the shipped layouts put the widgets that once hid a value or a control: each case loads
// one layout as the screens do, gives a label the longest text it shows where that matters, and
// checks the rectangles the window draws (a control or text clear of another, a widget inside
// its box or clear of what the frame around the screen keeps).
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/placeholder_words.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "support/fresh_client.h"
#include "support/screen_driver.h"
#include "support/world_box.h"

namespace {

using testing_support::BoxOf;
using testing_support::WorldBox;

// Rectangles of the main scene's frame that a screen inside it must leave free.
constexpr WorldBox kModuleBar{0, 0, 960, 84};
constexpr WorldBox kFrameTitle{330, 590, 630, 640};
// The band the system notices scroll through, over every screen.
constexpr WorldBox kNoticeBand{0, 600, 960, 640};
// A battle's field above its avatar rows: the info boards, the fighters, the skill badges and
// the title bars.
constexpr WorldBox kBattleField{0, 92, 960, 640};
// The team set's first card, 160 x 430 centred in its 165 x 433 container, and the strip of the
// five containers with the marks above them.
constexpr WorldBox kFirstTeamCard{69.5f, 89.5f, 229.5f, 519.5f};
constexpr WorldBox kTeamStrip{67, 88, 892, 547};

// ClearOfMiddleIcon: inside `other`, and clear of the 80 x 80 icon centred on it.
// OnIconClearOfItsName: inside the icon `other`, and clear of the name the window writes along
// the icon's top when its art is missing (a card's, as long as they come).
enum class Rule { ClearOf, ClearOfBox, InsideBox, ClearOfMiddleIcon, OnIconClearOfItsName };

struct Sample {
    const char* path;
    const char* text;
};

struct Case {
    const char* layout;
    const char* widget;
    Rule rule;
    const char* other = nullptr;  // ClearOf: the widget it must not meet
    WorldBox box{};               // ClearOfBox, InsideBox
    std::vector<Sample> samples{};
    float gap = 0;  // ClearOf: the room that must lie between the two
};

void PrintTo(const Case& c, std::ostream* os);

std::string Describe(const Case& c) {
    return std::string(c.layout) + ": " + c.widget + (c.other != nullptr ? std::string(" / ") + c.other : "");
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // the activity list's page lies in a 560-high holder at the bottom of the screen
        {"CopyActivity.json", "MainPanel/ResourcePanel", Rule::ClearOfBox, nullptr, kModuleBar},
        {"CopyActivity.json", "MainPanel/EnterButton", Rule::ClearOfBox, nullptr, kModuleBar},
        {"CopyActivity.json", "MainPanel/ListView", Rule::ClearOfBox, nullptr, kModuleBar},
        {"CopyActivity.json", "ResourcePanel/teamButton", Rule::ClearOfBox, nullptr, kModuleBar},
        {"CopyActivity.json", "MainPanel/RewardsPanel", Rule::ClearOf, "MainPanel/TimePanel"},
        {"CopyActivity.json", "MainPanel/RewardsPanel", Rule::ClearOf, "MainPanel/ResourcePanel"},
        {"CopyExplore.json", "Boss_Panel/Fight_Button", Rule::ClearOf, "Boss_Panel/RewardsImage"},
        {"CopyExplore.json", "Boss_Panel/Fight_Button", Rule::ClearOf, "Boss_Panel/timerLabel", {}, {{"Boss_Panel/timerLabel", "12:59:59"}}},
        {"TrainUpgrade.json", "btn_help", Rule::ClearOf, "panelJP"},
        {"WorldBossRewardInfo.json", "panelRewardRow/lblTitle", Rule::ClearOf, "panelRewardRow/img1"},
        {"SaoDang.json", "rewardPanel/Label", Rule::ClearOf, "rewardPanel/reward_1", {}, {{"rewardPanel/Label", "扫荡中......."}}},
        {"ActivityHuoYue.json", "CellPanelLeft/lblPercentage", Rule::ClearOf, "CellPanelLeft/btnGoTo", {},
         {{"CellPanelLeft/lblPercentage", "1000/2000"}}},
        {"ActivityHuoYue.json", "CellPanelLeft/lblAddHuoYue", Rule::ClearOf, "CellPanelLeft/lblPercentage", {},
         {{"CellPanelLeft/lblPercentage", "1000/2000"}, {"CellPanelLeft/lblAddHuoYue", "活跃度+20"}}},
        {"ActivityHuoYue.json", "CellPanelRight/imgvReward_1/lblCount", Rule::ClearOf, "CellPanelRight/imgvReward_1", {},
         {{"CellPanelRight/imgvReward_1/lblCount", "X200"}}},
        {"welfareConsume.json", "panelCell/lblCostDes", Rule::ClearOf, "panelCell/panelR_1", {},
         {{"panelCell/lblCostDes", "累计消费1000钻石 (500/1000)"}}},
        {"welfareDailyTarget.json", "panelCell/lblCostDes", Rule::ClearOf, "panelCell/panelR_1", {},
         {{"panelCell/lblCostDes", "(500/1000)"}}},
        {"welfareTotalPay.json", "panelCell/lblTitle", Rule::ClearOf, "panelCell/panelReward", {},
         {{"panelCell/lblTitle", "累计充值1000钻石"}}},
        {"welfareVIP.json", "panelLabelCell/lblRight", Rule::ClearOf, "panelLabelCell/lblLeft", {},
         {{"panelLabelCell/lblLeft", "VIP10"}, {"panelLabelCell/lblRight", "每日可购买体力次数增加至十次，竞技场挑战次数增加"}}},
        {"welfareCenterBase.json", "lblWelfareTitle", Rule::ClearOfBox, nullptr, kFrameTitle},
        {"ActivityDailyLife.json", "panelTitle", Rule::ClearOfBox, nullptr, kFrameTitle},
        {"ValhallaMain.json", "panelMoney", Rule::ClearOfBox, nullptr, kFrameTitle},
        // an offering's removal sign lies on its card, clear of the card's name
        {"TrainUpgrade.json", "panelJP/JpPanel01/RemoveBgImage", Rule::OnIconClearOfItsName, "panelJP/JpPanel01/IconImage"},
        {"TrainEquipUpgrade.json", "panelJP/JpPanel01/RemoveBgImage", Rule::OnIconClearOfItsName, "panelJP/JpPanel01/IconImage"},
        {"TrainSkillUpgrade.json", "paneJp/JpPanel1/RemoveBgImage", Rule::OnIconClearOfItsName, "paneJp/JpPanel1/IconImage"},
        {"TrainInherit.json", "SkillCardPanel/RemoveBgImage", Rule::OnIconClearOfItsName, "SkillCardPanel/IconImage"},
        {"TrainImprove.json", "JpPanel/RemoveBgImage", Rule::OnIconClearOfItsName, "JpPanel/IconImage"},
        // the card detail's top row stands below the notice band
        {"CardInfo.json", "lblTitle", Rule::ClearOfBox, nullptr, kNoticeBand, {{"lblTitle", "传说英灵"}}},
        {"CardInfo.json", "imgvCamp", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CardInfo.json", "imgvWake", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CardInfo.json", "lblName", Rule::ClearOf, "lblTitle", {}, {{"lblTitle", "传说英灵"}, {"lblName", "兰斯洛特"}}},
        // boards over the main scene end below the frame's title and its subtitle
        {"RankingList.json", "panelFrame", Rule::ClearOfBox, nullptr, kFrameTitle},
        {"ActivityLoginReward.json", "rootPanel", Rule::ClearOfBox, nullptr, kFrameTitle},
        {"FightUI.json", "panelFightResult/btnAskForHelp", Rule::ClearOf, "panelFightResult/btnFightLog"},
        {"FightUI.json", "panelFightResult/btnAskForHelp", Rule::ClearOf, "panelFightResult/btnResultOk"},
        // the battle's controls stand at the foot of the screen between the two rows of avatars,
        // below the boards, the fighters and the badges and clear of the notice band and of the
        // title bars' names, levels and bars
        {"FightUI.json", "btnSkip", Rule::ClearOfBox, nullptr, {600, 280, 960, 470}},
        {"FightUI.json", "btnAccelerate", Rule::ClearOfBox, nullptr, {600, 280, 960, 470}},
        {"FightUI.json", "btnSkip", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"FightUI.json", "btnAccelerate", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"FightUI.json", "btnSkip", Rule::ClearOfBox, nullptr, kBattleField},
        {"FightUI.json", "btnAccelerate", Rule::ClearOfBox, nullptr, kBattleField},
        {"FightUI.json", "btnSkip", Rule::InsideBox, nullptr, {0, 0, 960, 640}},
        {"FightUI.json", "btnAccelerate", Rule::ClearOf, "btnSkip"},
        {"FightUI.json", "btnAccelerate", Rule::ClearOf, "panelPlayerProperty/panelLPlayer/panelLAvatar05"},
        {"FightUI.json", "btnAccelerate", Rule::ClearOf, "panelPlayerProperty/panelRPlayer/panelRAvatar01"},
        {"FightUI.json", "btnSkip", Rule::ClearOf, "panelPlayerProperty/panelLPlayer/panelLAvatar05"},
        {"FightUI.json", "btnSkip", Rule::ClearOf, "panelPlayerProperty/panelRPlayer/panelRAvatar01"},
        {"FightUI.json", "btnSkip", Rule::ClearOf, "panelTopInfoBar/panelRightTitle/lblEnemyName", {}, {{"panelTopInfoBar/panelRightTitle/lblEnemyName", "试炼大将"}}},
        {"FightUI.json", "btnSkip", Rule::ClearOf, "panelTopInfoBar/panelRightTitle/lblBMFRightLevel", {}, {{"panelTopInfoBar/panelRightTitle/lblBMFRightLevel", "Lv.100"}}},
        {"FightUI.json", "btnSkip", Rule::ClearOf, "panelTopInfoBar/panelRightTitle/lbarBloodRightPlayer"},
        {"FightUI.json", "btnAccelerate", Rule::ClearOf, "panelTopInfoBar/panelLeftTitle/lblOwnName", {}, {{"panelTopInfoBar/panelLeftTitle/lblOwnName", "老将军"}}},
        {"FightUI.json", "btnAccelerate", Rule::ClearOf, "panelTopInfoBar/panelLeftTitle/lblBMFLeftLevel", {}, {{"panelTopInfoBar/panelLeftTitle/lblBMFLeftLevel", "Lv.100"}}},
        {"FightUI.json", "btnAccelerate", Rule::ClearOf, "panelTopInfoBar/panelLeftTitle/lbarBloodLeftPlayer"},
        // the right-hand portrait slides in to the screen's right edge
        {"Story.json", "btnSkip", Rule::ClearOfBox, nullptr, {560, 150, 960, 640}},
        // top-row controls of screens a notice may scroll over in states the tours see after
        // the notice has run: a stage's story, an activity dungeon's boss, the daily boss
        {"Story.json", "btnSkip", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CopyExplore.json", "Exit_Button", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CopyExplore.json", "RankButton", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CopyExplore.json", "RewardButton", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CopyExplore.json", "btn_help", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"CopyExplore.json", "RankButton", Rule::ClearOf, "HeadBg_Image"},
        {"CopyExplore.json", "Exit_Button", Rule::ClearOf, "ExploreInfoPanel"},
        {"WorldBoss.json", "Back_Button", Rule::ClearOfBox, nullptr, kNoticeBand},
        {"unionWarsCurrent.json", "returnButton", Rule::ClearOf, "teamPanel"},
        {"MainPage.json", "btnOlReward/lblOlTime", Rule::ClearOf, "btnOlReward", {}, {{"btnOlReward/lblOlTime", "可领取"}}},
        {"SocialContackUnionPUnJoin.json", "panelUnionList/panelCell/lblNotice", Rule::ClearOf, "panelUnionList/panelCell/btnAdd", {},
         {{"panelUnionList/panelCell/lblNotice", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九..."}}},
        {"ArenaFightRecord.json", "panelRecord", Rule::InsideBox, nullptr, {0, 0, 960, 452}},
        // a team position's card fills its container: the position's mark lies on a strip above
        // it, and the totals and buttons above the strip of the five positions
        {"TeamSet.json", "panelCardPos_1/lblPosMark", Rule::ClearOfBox, nullptr, kFirstTeamCard, {{"panelCardPos_1/lblPosMark", "大将"}}},
        {"TeamSet.json", "panelCardPos_1/imgvPosMark", Rule::ClearOfBox, nullptr, kFirstTeamCard},
        {"TeamSet.json", "panelCardPos_1/lblPosMark", Rule::InsideBox, nullptr, kTeamStrip},
        {"TeamSet.json", "panelTeam", Rule::ClearOfBox, nullptr, kModuleBar},
        {"TeamSet.json", "btnDisplay", Rule::ClearOfBox, nullptr, kTeamStrip},
        {"TeamSet.json", "btnConfirm", Rule::ClearOf, "btn_help"},
        {"TeamSet.json", "btnDisplay", Rule::ClearOfBox, nullptr, kFrameTitle},
        {"TeamSet.json", "lblTotalAttackTitle", Rule::ClearOfBox, nullptr, kTeamStrip},
        {"TrainSkillUpgrade.json", "CostPanel/lblRateName", Rule::ClearOf, "CostPanel/LblRate", {}, {{"CostPanel/LblRate", "+100%"}}},
        {"TrainSkillUpgrade.json", "CostPanel/lblGoldName", Rule::ClearOf, "CostPanel/GoldLabel", {}, {{"CostPanel/GoldLabel", "1000000"}}},
        {"TrainSkillUpgrade.json", "CostPanel/lblDiamondName", Rule::ClearOf, "CostPanel/DiamondLabel"},
        // the task window's five rewards stay inside its detail panel
        {"Task.json", "panelReward/imgvReward_4", Rule::InsideBox, nullptr, {400, 80, 860, 530}},
        {"Task.json", "panelReward/imgvReward_0", Rule::InsideBox, nullptr, {400, 80, 860, 530}},
        {"Task.json", "panelReward/imgvReward_3", Rule::ClearOf, "panelReward/imgvReward_4"},
        // a reward's count stands in its slot below the 80-point icon the window puts in the
        // slot's middle, not on the icon's edge
        {"Task.json", "panelReward/imgvReward_0/lblCount", Rule::ClearOfMiddleIcon, "panelReward/imgvReward_0", {},
         {{"panelReward/imgvReward_0/lblCount", "X100"}}, 2},
        {"Task.json", "panelReward/imgvReward_4/lblCount", Rule::ClearOfMiddleIcon, "panelReward/imgvReward_4", {},
         {{"panelReward/imgvReward_4/lblCount", "X100000"}}, 2},
        {"Task.json", "panelReward/imgvReward_0/lblCount", Rule::InsideBox, nullptr, {400, 80, 860, 530},
         {{"panelReward/imgvReward_0/lblCount", "X100"}}},
        // the recharge price starts right of its currency mark
        {"StoreRechargeCell.json", "btnItem1/lblItemPrice", Rule::ClearOf, "btnItem1/imgCostType", {},
         {{"btnItem1/lblItemPrice", "6480"}}, 2},
        {"StoreRechargeCell.json", "btnItem3/lblItemPrice", Rule::ClearOf, "btnItem3/imgCostType", {},
         {{"btnItem3/lblItemPrice", "30"}}, 2},
        // the home panel's energy and stamina lines, countdowns included, stay in the panel and apart
        {"MainPage.json", "panelPlayer/lblBPTime", Rule::InsideBox, nullptr, {10, 500, 330, 586},
         {{"panelPlayer/lblBPTime", "59:59"}}},
        {"MainPage.json", "panelPlayer/lblBP", Rule::ClearOf, "panelPlayer/lblBPTime", {},
         {{"panelPlayer/lblBP", "120/120"}, {"panelPlayer/lblBPTime", "59:59"}}, 2},
        {"MainPage.json", "panelPlayer/lblAPTime", Rule::ClearOf, "panelPlayer/lblBPTitle", {},
         {{"panelPlayer/lblAPTime", "59:59"}}, 2},
        {"MainPage.json", "panelPlayer/lblAP", Rule::ClearOf, "panelPlayer/lblAPTime", {},
         {{"panelPlayer/lblAP", "120/120"}, {"panelPlayer/lblAPTime", "59:59"}}, 2},
    };
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << Describe(c); }

class LayoutPlacement : public ::testing::TestWithParam<Case> {
protected:
    test_support::FreshClient client;
};

TEST_P(LayoutPlacement, HoldsWhereTheWindowDrawsIt) {
    const Case& c = GetParam();
    engine::LogCapture log;
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(c.layout);
    ASSERT_TRUE(root) << c.layout << ": " << log.Joined();
    testing_support::ScreenDriver driver(root.Get());
    for (const Sample& s : c.samples) {
        engine::Widget* found = driver.Find(s.path);
        if (auto* digits = dynamic_cast<engine::BitmapLabel*>(found)) {
            digits->SetText(s.text);
            continue;
        }
        auto* label = dynamic_cast<engine::Label*>(found);
        ASSERT_NE(label, nullptr) << s.path;
        label->SetTextDirect(s.text);
    }
    engine::Widget* w = driver.Find(c.widget);
    ASSERT_NE(w, nullptr) << Describe(c);
    const WorldBox box = BoxOf(*w);
    switch (c.rule) {
        case Rule::ClearOf: {
            engine::Widget* other = driver.Find(c.other);
            ASSERT_NE(other, nullptr) << Describe(c);
            const WorldBox room{box.x0 - c.gap, box.y0 - c.gap, box.x1 + c.gap, box.y1 + c.gap};
            EXPECT_FALSE(room.Overlaps(BoxOf(*other))) << Describe(c) << ": " << box << " meets " << BoxOf(*other)
                                                       << " (with a gap of " << c.gap << ")";
            break;
        }
        case Rule::ClearOfMiddleIcon: {
            engine::Widget* slot = driver.Find(c.other);
            ASSERT_NE(slot, nullptr) << Describe(c);
            const WorldBox s = BoxOf(*slot);
            const engine::Vec2 m = s.Centre();
            const WorldBox icon{m.x - 40, m.y - 40, m.x + 40, m.y + 40};
            const WorldBox room{box.x0 - c.gap, box.y0 - c.gap, box.x1 + c.gap, box.y1 + c.gap};
            EXPECT_TRUE(box.Inside(s)) << Describe(c) << ": " << box << " outside " << s;
            EXPECT_FALSE(room.Overlaps(icon)) << Describe(c) << ": " << box << " meets the icon " << icon;
            break;
        }
        case Rule::ClearOfBox:
            EXPECT_FALSE(box.Overlaps(c.box)) << Describe(c) << ": " << box << " meets " << c.box;
            break;
        case Rule::OnIconClearOfItsName: {
            engine::Widget* icon = driver.Find(c.other);
            ASSERT_NE(icon, nullptr) << Describe(c);
            const engine::Rect tile{{0, 0}, icon->GetContentSize()};
            const engine::Affine world = icon->WorldTransform();
            const auto words = engine::WordsOfArt("cards_res/small_photo/qinshihuang_s.png", engine::ArtUse::Icon, tile, false,
                                                  std::sqrt(std::fabs(world.a * world.d - world.b * world.c)));
            ASSERT_TRUE(words.has_value()) << Describe(c);
            const engine::Rect r = engine::BoundsUnder(world, words->rect);
            const WorldBox name{r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
            EXPECT_TRUE(box.Inside(BoxOf(*icon))) << Describe(c) << ": " << box << " outside " << BoxOf(*icon);
            EXPECT_FALSE(box.Overlaps(name)) << Describe(c) << ": " << box << " meets the name " << name;
            break;
        }
        case Rule::InsideBox:
            EXPECT_TRUE(box.Inside(c.box)) << Describe(c) << ": " << box << " outside " << c.box;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LayoutPlacement, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return "case" + std::to_string(param.index); });

}  // namespace
