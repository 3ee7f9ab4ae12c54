// One player's way through the guild screens against the bundled test server: open the guild
// tab without a guild, search, create a guild, sign in, donate, learn a skill, buy in the shop
// and leave again.
#include "game/ui/communication/union_fixture.h"

namespace social_test {
namespace {

class UnionWalkTest : public UnionTest {
protected:
    // The shop is destroyed here as well as closed in the walk, since a failed ASSERT can end the
    // test while it is still open.
    void TearDown() override {
        gUnionShopUI().Destroy();
        UnionTest::TearDown();
    }
    engine::Widget& ViewW(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*gNorUnionUI().GetRoot(), path, NorUnionUI::kLayoutFile);
    }
};

// The steps build on each other and cannot be reordered: signing in, donating, learning and buying
// need the guild created before them. Each request checked with Answered is expected for the first
// time in the walk, hence the count of 1.
TEST_F(UnionWalkTest, APlayerFindsCreatesUsesAndLeavesAGuild) {
    OpenGuild();
    ASSERT_EQ(gSocialUnionUI().CurrentPage(), social::tUnionConfig.NOR_UNION);
    EXPECT_EQ(gNorUnionUI().List()->GetItemCount(), 10);

    Tap(ViewW("btnFindUnion"));
    driver.Type(*gNorUnionUI().NameBox(), "公会7");
    Tap(Nor("btnFindByName"));
    Answered(2303, 1);
    EXPECT_EQ(TextOf(Nor("panelCell/lblInionName")), "公会7");

    Tap(ViewW("btnCreateUnion"));
    driver.Type(*gNorUnionUI().CreateBox(), "白银");
    Tap(Nor("btnCreate"));
    // AnswerNo is the answer that goes ahead here: request 2302 follows it and the guild exists.
    // Leaving the guild below works the same way, unlike the clearing of the skill cool-down,
    // where it cancels.
    AnswerNo();
    Answered(2302, 1);
    ASSERT_EQ(gSocialUnionUI().CurrentPage(), social::tUnionConfig.JOIN_UNION);
    EXPECT_EQ(Join<engine::Label>("lblUnionName").GetText(), "白银");
    EXPECT_TRUE(Join("btnApply").IsVisible()) << "the president's buttons";

    Tap(Join("btnSign"));
    Tap(In(gJoinUnionUI().SignPopup(), "btnSign"));
    Answered(2316, 1);
    RunSeconds(5);  // the rising rewards end and close the pop-up
    EXPECT_FALSE(gJoinUnionUI().SignPopup().IsOpen());

    Tap(Join("btnDonate"));
    Tap(In(gJoinUnionUI().DonatePopup(), "btnPlus"));
    Tap(In(gJoinUnionUI().DonatePopup(), "btnDonate"));
    Answered(2312, 1);
    // The amount after a single tap on btnPlus.
    EXPECT_EQ(Last(2312)["num"], 2000);
    EXPECT_EQ(Box(), "捐献成功");
    CloseBox();
    Tap(In(gJoinUnionUI().DonatePopup(), "btnCancel"));
    EXPECT_FALSE(gJoinUnionUI().DonatePopup().IsOpen()) << "the donation pop-up closed";

    Tap(Join("btnSkill"));
    Answered(2320, 1);
    Tap(In(gJoinUnionUI().SkillPopup(), "panelCell_1/btnLearn"));
    Answered(2321, 1);
    // The level comes from the test server's own state, not from a scripted reply, so this check
    // depends on the skill starting at 2.
    EXPECT_EQ(Last(2321)["Level"], 3) << "level 2 to 3";
    EXPECT_EQ(TextOf(In(gJoinUnionUI().SkillPopup(), "panelCell_1/lblSkillName")), "横扫千军 LV3");
    Tap(In(gJoinUnionUI().SkillPopup(), "btnReturn"));
    EXPECT_FALSE(gJoinUnionUI().SkillPopup().IsOpen()) << "the skill pop-up closed";

    Tap(Join("btnShop"));
    Answered(2317, 1);
    ASSERT_TRUE(gUnionShopUI().IsOpen());
    auto& list = *engine::FindWidget<engine::ListView>(*gUnionShopUI().Root(), "ListView_goods", UnionShopUI::kLayoutFile);
    // The right slot of row 1 holds the second offer.
    Tap(*engine::FindWidget<engine::Widget>(RowOf(list, 1), "Panel_right", UnionShopUI::kLayoutFile));
    Tap(In(gUnionShopUI().BuyBox(), "btnOk"));
    Answered(2318, 1);
    EXPECT_EQ(Box(), "购买成功");
    CloseBox();
    Tap(*engine::FindWidget<engine::Widget>(*gUnionShopUI().Root(), "Button_back", UnionShopUI::kLayoutFile));
    EXPECT_FALSE(gUnionShopUI().IsOpen());

    Tap(Join("btnExit"));
    AnswerNo();
    Answered(2309, 1);
    EXPECT_EQ(Box(), "成功");
    CloseBox();
    EXPECT_EQ(gSocialUnionUI().CurrentPage(), social::tUnionConfig.NOR_UNION);
    // The page has already changed back; the guild book is checked only once everything
    // outstanding has settled.
    Settle();
    EXPECT_FALSE(Book().InGuild());
}

}  // namespace
}  // namespace social_test
