// The guild skills pop-up (costs, bonuses, the cool-down and its clearing) and the guild shop
// (purchases of a whole stock, refresh prices, rows of two, the refresh countdown).
#include "engine/clock.h"
#include "game/ui/communication/union_fixture.h"

namespace social_test {
namespace {

class UnionSkillTest : public UnionTest {
protected:
    // Page and Skill look the page up anew at each call, so the helpers keep no pointer of their
    // own to the page or its pop-up.
    JoinUnionUI& Page() { return gJoinUnionUI(); }
    union_ui::Popup& Skill() { return Page().SkillPopup(); }
    // Cells count from 1, and the same number is the key in SkillInfo and the Type of a learning
    // request: CellText(3, ...) reads the cell drawn from {"3", 49}.
    std::string CellText(int i, const std::string& name) { return TextOf(In(Skill(), "panelCell_" + std::to_string(i) + "/" + name)); }
    // The skills as the test scripts them; the learning and clearing replies are the fixture's, as
    // the server's own would follow its state instead.
    void OpenSkills(const Value& data) {
        // The replies have to be in place before btnSkill is tapped, because that tap sends 2320
        // and the cells are drawn from its answer.
        servers->game.OnReply(2320, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", data}});
        const Value fixed = testserver::LoadFixture(testserver::DefaultFixtureDir(), "union/replies");
        servers->game.OnReply(2321, fixed["2321"]);
        servers->game.OnReply(2322, fixed["2322"]);
        OpenGuildAs(3);
        Tap(Join("btnSkill"));
        Answered(2320, 1);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(Skill().IsOpen());
    }
};

TEST_F(UnionSkillTest, CostsAndBonusesFollowTheLevelBands) {
    // The levels sit on both sides of the price steps: 4 asks 30, 5 asks 50, 49 asks 525, and 50
    // is the top, with no price left. Skill 5 asks 435 at level 3, more than skill 1 at level 4,
    // so the price depends on the skill as well as on the level. The contribution shown is what
    // remains, 800 - 200 = 600.
    OpenSkills({{"Cur_Value", 800}, {"Use_Value", 200}, {"Endtime", 0}, {"SkillInfo", {{"1", 4}, {"2", 5}, {"3", 49}, {"4", 50}, {"5", 3}}}});
    EXPECT_EQ(CellText(1, "lblCost"), "消耗贡献：30");
    EXPECT_EQ(CellText(2, "lblCost"), "消耗贡献：50");
    EXPECT_EQ(CellText(3, "lblCost"), "消耗贡献：525");
    EXPECT_EQ(CellText(4, "lblCost"), "已达最大等级");
    EXPECT_EQ(CellText(4, "lblNextData"), "已达最大加成");
    EXPECT_EQ(CellText(5, "lblCurrentData"), "当前增加：3%");
    EXPECT_EQ(CellText(5, "lblNextData"), "下级增加：4%");
    EXPECT_EQ(CellText(5, "lblCost"), "消耗贡献：435");
    EXPECT_EQ(CellText(1, "lblSkillName"), "横扫千军 LV4");
    EXPECT_EQ(TextOf(In(Skill(), "lblContribution")), "当前贡献: 600");
    EXPECT_TRUE(In(Skill(), "panelCell_4/btnLearn").IsTouchEnabled()) << "the server decides at the top level";
    // This tap redraws the same cells for the guild's own skills, so a path such as
    // panelCell_1/lblSkillName means something else from here on. The checks of the personal
    // skills must therefore come before it.
    Tap(In(Skill(), "btnUnionSkill"));
    EXPECT_EQ(CellText(1, "lblSkillName"), "攻城申请 LV2") << "guild level 3";
    EXPECT_EQ(CellText(1, "lblNextData"), "下级攻城数：3");
    EXPECT_FALSE(In(Skill(), "panelCell_2").IsVisible());
    EXPECT_FALSE(In(Skill(), "panelCell_1/btnLearn").IsTouchEnabled());
}

TEST_F(UnionSkillTest, ALevelZeroSkillShowsZeroAndOneTenthPercent) {
    // The reply carries no SkillInfo at all; a skill missing from it counts as level 0 and its
    // cell is still drawn.
    OpenSkills({{"Cur_Value", 0}, {"Use_Value", 0}, {"Endtime", 0}});
    EXPECT_EQ(CellText(1, "lblCurrentData"), "当前增加：0%");
    EXPECT_EQ(CellText(1, "lblNextData"), "下级增加：0.1%");
}

TEST_F(UnionSkillTest, LearningIsRefusedAboveThreeHoursOfCoolDown) {
    // The limit is three hours, 10800 seconds, and is itself allowed. From 10802 the first second
    // leaves 10801, shown in red and refused; the next leaves exactly 10800, shown in white and
    // accepted.
    OpenSkills({{"Cur_Value", 800}, {"Use_Value", 0}, {"Endtime", 10802}, {"SkillInfo", {{"2", 7}}}});
    auto& label = In<engine::Label>(Skill(), "lblCooling");
    RunSeconds(1);
    EXPECT_EQ(label.GetText(), "03:00:01");
    EXPECT_EQ(label.GetColor(), (engine::Color3{255, 0, 0}));
    Tap(In(Skill(), "panelCell_2/btnLearn"));
    EXPECT_EQ(Box(), "学习冷却中，请等待，或清空冷却时间！");
    CloseBox();
    // The refusal is made on the client: the box appears and no request reaches the server.
    EXPECT_EQ(Got(servers->game, 2321), 0u);
    RunSeconds(1);
    EXPECT_EQ(label.GetText(), "03:00:00");
    EXPECT_EQ(label.GetColor(), (engine::Color3{255, 255, 255}));
    Tap(In(Skill(), "panelCell_2/btnLearn"));
    Answered(2321, 1);
    EXPECT_EQ(Last(2321)["Type"], 2);
    // The request names the level to reach, not the one held: 7 + 1 = 8.
    EXPECT_EQ(Last(2321)["Level"], 8);
}

TEST_F(UnionSkillTest, ClearingCostsADiamondAMinuteStartedAndOnlyFromOk) {
    // The price is the seconds left divided by 60, rounded up: 3541 / 60 is just over 59 and costs
    // 60, while 10800 / 60 is exactly 180. At 3540 the first price would drop to 59, so no second
    // is run between opening and the tap.
    for (const auto& [left, price] : {std::pair{3541, 60}, std::pair{10800, 180}}) {
        SCOPED_TRACE(left);
        OpenSkills({{"Cur_Value", 0}, {"Use_Value", 0}, {"Endtime", left}});
        // Requests add up over both rounds, so the checks compare with the count at this point
        // instead of a fixed number.
        const std::size_t sent = Got(servers->game, 2322);
        Tap(In(Skill(), "btnCool"));
        EXPECT_EQ(Box(), "是否使用" + std::to_string(price) + "星钻清除学习冷却时间？");
        AnswerNo();
        // A request sent by mistake needs time to arrive; counting straight after the answer could
        // miss it.
        Settle();
        EXPECT_EQ(Got(servers->game, 2322), sent);
        Tap(In(Skill(), "btnCool"));
        AnswerYes();
        Answered(2322, sent + 1);
        EXPECT_EQ(Model().Endtime, 0);
        // The reply has already set Endtime to 0; the label is read after the next second has run,
        // when it shows dashes.
        RunSeconds(1);
        EXPECT_EQ(TextOf(In(Skill(), "lblCooling")), "--:--:--");
        Tap(In(Skill(), "btnCool"));
        EXPECT_EQ(Box(), "") << "nothing to clear";
        Tap(In(Skill(), "btnReturn"));
        EXPECT_FALSE(Skill().IsOpen());
        // Back to the main page, so that the next round opens the guild and its skills from the
        // start.
        gUIMgr->HypeLinkToMainPage(Value(), Value());
        Step(0);
    }
}

class UnionShopTest : public UnionTest {
protected:
    // This also runs after a failed assertion. The shop goes before the base fixture is torn down,
    // and nullopt takes back the offset set by the countdown test, which would otherwise carry
    // over into later tests.
    void TearDown() override {
        gUnionShopUI().Destroy();
        engine::SetTimeZoneOffset(std::nullopt);
        UnionTest::TearDown();
    }
    UnionShopUI& Shop() { return gUnionShopUI(); }
    // Count and Surplus_Count are equal, so an offer starts with its full stock. The price is for
    // one piece: Goods(30001, 5, 20) costs 100 in all.
    static Value Goods(std::int64_t id, std::int64_t left, std::int64_t price) {
        return {{"Coin_Type", 6}, {"Goods_SerialId", id}, {"Count", left}, {"Surplus_Count", left}, {"Feats", price}};
    }
    // The shop as the test scripts it; the purchase and refresh replies are the fixture's, as the
    // server's own would follow its own stock instead.
    void OpenShop(Value goods, std::int64_t feats, Value refreshCount = 0) {
        const Value fixed = testserver::LoadFixture(testserver::DefaultFixtureDir(), "union/replies");
        servers->game.OnReply(2318, fixed["2318"]);
        servers->game.OnReply(2319, fixed["2319"]);
        Value data{{"list_goods", std::move(goods)}, {"Feats", feats}};
        // A null count leaves the key out of the reply, which is how a test scripts a server that
        // sends no refresh_count.
        if (!refreshCount.is_null()) data["refresh_count"] = refreshCount;
        servers->game.OnReply(2317, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", data}});
        OpenGuildAs(3);
        Tap(Join("btnShop"));
        // The number is relative because some tests open the shop several times and the requests
        // add up.
        Answered(2317, Got(servers->game, 2317) + 1);
        ASSERT_TRUE(Shop().IsOpen());
    }
    engine::Widget& ShopW(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Shop().Root(), path, UnionShopUI::kLayoutFile);
    }
    // The cast to a reference throws std::bad_cast if the widget is not a list, so a changed
    // layout fails here.
    engine::ListView& Rows() { return dynamic_cast<engine::ListView&>(ShopW("ListView_goods")); }
    // Rows count from 1. Offers fill the left slot first, then the right: the third offer is
    // Slot(2, true).
    engine::Widget& Slot(int row, bool left) {
        return *engine::FindWidget<engine::Widget>(RowOf(Rows(), row), left ? "Panel_left" : "Panel_right", UnionShopUI::kLayoutFile);
    }
};

TEST_F(UnionShopTest, APurchaseNeedsFeatsForTheWholeStock) {
    // The whole stock costs 5 * 20 = 100, so 99 feats are one short and 100 are just enough.
    OpenShop(Value::array({Goods(30001, 5, 20)}), 99);
    Tap(Slot(1, true));
    EXPECT_EQ(Box(), "功勋值不足");
    CloseBox();
    EXPECT_FALSE(Shop().BuyBox().IsOpen());
    Shop().Destroy();
    OpenShop(Value::array({Goods(30001, 5, 20)}), 100);
    Tap(Slot(1, true));
    ASSERT_TRUE(Shop().BuyBox().IsOpen());
    EXPECT_EQ(TextOf(In(Shop().BuyBox(), "lblPropName")), "英灵之卡");
    EXPECT_EQ(TextOf(In(Shop().BuyBox(), "lblPropCount")), "5");
    Tap(In(Shop().BuyBox(), "btnOk"));
    EXPECT_FALSE(Shop().BuyBox().IsOpen()) << "closed at once";
    Answered(2318, 1);
    EXPECT_EQ(Last(2318)["Count"], 5);
    EXPECT_EQ(Last(2318)["Goods_SerialId"], 30001);
    EXPECT_EQ(Box(), "购买成功");
    CloseBox();
    // The shop opened with 100 feats and the purchase cost 100, yet 200 are shown: the balance
    // comes from the scripted reply and is not worked out by subtraction.
    EXPECT_EQ(Model().feats, 200);
    EXPECT_EQ(TextOf(*engine::FindWidget<engine::Widget>(ShopW("Panel_Count"), "LabelGongXun", GongXunTitleUI::kLayoutFile)), "200");
    // 200 feats would pay for the stock again, so this refusal can only come from the empty stock.
    Tap(Slot(1, true));
    EXPECT_EQ(Box(), "剩余数量为0，无法购买");
}

TEST_F(UnionShopTest, TheRefreshPriceRisesByTenUpToTwoHundred) {
    // The price is 10 * (count + 1), at most 200: 0 gives 10, 19 gives 200, and 25 would give 260
    // but stays at 200. A missing count is priced like 0.
    for (const auto& [count, price] : {std::pair{Value(0), "10"}, std::pair{Value(19), "200"}, std::pair{Value(25), "200"},
                                       std::pair{Value(), "10"}}) {
        SCOPED_TRACE(count.dump());
        OpenShop(Value::array(), 0, count);
        EXPECT_EQ(Rows().GetItemCount(), 0) << "no goods, no rows";
        Tap(ShopW("Button_Refresh"));
        EXPECT_EQ(TextOf(In(Shop().RefreshBox(), "lblPDiamondCount")), price);
        Tap(In(Shop().RefreshBox(), "btnPCancel"));
        Shop().Destroy();
        gUIMgr->HypeLinkToMainPage(Value(), Value());
        Step(0);
    }
}

TEST_F(UnionShopTest, ARefreshRenewsTheRows) {
    OpenShop(Value::array({Goods(30001, 5, 20)}), 10);
    // This must follow OpenShop, which sets the fixture's reply for 2319 and would overwrite it.
    servers->game.OnReply(2319, {{"result", true}, {"code", 1000}, {"message", ""},
                                 {"data", {{"list_goods", Value::array({Goods(30002, 1, 1), Goods(30003, 1, 1)})}, {"refresh_count", 3}}}});
    Tap(ShopW("Button_Refresh"));
    Tap(In(Shop().RefreshBox(), "btnPOK"));
    Answered(2319, 1);
    EXPECT_EQ(Box(), "刷新成功");
    ASSERT_EQ(Shop().Goods().size(), 2u);
    EXPECT_TRUE(Slot(1, false).IsVisible());
    CloseBox();
    Tap(ShopW("Button_Refresh"));
    // The new refresh_count of 3 sets the next price: 10 * (3 + 1) = 40.
    EXPECT_EQ(TextOf(In(Shop().RefreshBox(), "lblPDiamondCount")), "40");
}

TEST_F(UnionShopTest, OffersComeTwoToARow) {
    Value five = Value::array();
    // All five share one id, so the test also shows that equal offers are not merged. They fill
    // the rows as 2 + 2 + 1, which leaves the right slot of row 3 hidden.
    for (int i = 0; i < 5; ++i) five.push_back(Goods(30001, 1, 1));
    OpenShop(five, 10);
    ASSERT_EQ(Rows().GetItemCount(), 3);
    EXPECT_TRUE(Slot(2, false).IsVisible());
    EXPECT_FALSE(Slot(3, false).IsVisible());
    EXPECT_TRUE(Slot(3, true).IsVisible());
}

TEST_F(UnionShopTest, TheCountdownRunsToTheNextRefreshHourAndStartsAgain) {
    // With the offset fixed at 0 the hours do not depend on the machine's time zone. The sums
    // below take kNow to be midnight.
    engine::SetTimeZoneOffset(0);
    struct Case {
        int h, m, s;
        const char* shown;
    };
    // The cases aim at 8:00, 16:00 and midnight. Exactly on a refresh hour the full eight hours
    // are shown, not zero.
    for (const Case& c : {Case{7, 59, 59, "0:00:01"}, Case{8, 0, 0, "8:00:00"}, Case{23, 30, 0, "0:30:00"}}) {
        SCOPED_TRACE(c.shown);
        engine::SetFixedNow(kNow + c.h * 3600 + c.m * 60 + c.s);
        OpenShop(Value::array(), 0);
        EXPECT_EQ(TextOf(ShopW("Label_148")), c.shown);
        if (c.h == 7) {
            // Two seconds from 7:59:59 lead to 8:00:01, past the refresh, so 7:59:59 remain until
            // 16:00.
            RunSeconds(2);
            EXPECT_EQ(TextOf(ShopW("Label_148")), "7:59:59");
        }
        Shop().Destroy();
        gUIMgr->HypeLinkToMainPage(Value(), Value());
        Step(0);
    }
}

}  // namespace
}  // namespace social_test
