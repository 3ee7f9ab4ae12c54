// The card collection tab: the kind kept through a visit, the grid and its placeholders, owned
// cards in colour, the special kind, the reward buttons, red points and claims over loopback,
// the reply's bad and textual values, and the card detail with its dialogs.
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/data/reader/card_reader.h"
#include "game/ui/library/library_card_appreciation_ui.h"
#include "game/ui/library/library_fixture.h"
#include "game/ui/library/library_net_data.h"
#include "testserver/lib/handlers_library.h"

namespace library_test {
namespace {

// The tab number handed to the fixture's page helpers, so W and T look up paths inside the
// collection page, while Room looks up widgets of the surrounding frame.
constexpr int kTab = library::BTN_CARD_APPRECIATION;

class LibraryCardTest : public LibraryTest {
protected:
    // Fills the shared collection before a test body runs. The grid test swaps allCardRows for its
    // own function, so the original is kept here for TearDown to put back.
    void BeforeHome() override {
        savedRows_ = data_links::GetNeighbours().allCardRows;
        // the collection as a login's 1209 leaves it: six iron cards against the first iron row
        cardAppreciationList().SetCardIdArray(Value{{"li_card", Value::array({10011, 10021, 10031, 10041, 10061, 10071, 10122})},
                                                    {"Iron_Count", "6,6"},
                                                    {"Silver_Count", "1,7"},
                                                    {"Gold_Count", "0,5"},
                                                    {"All_Count", "7,10"}});
    }
    // The row source and the collection are reached through global accessors and would carry over
    // into the next test, so both are put back before the base class tears down.
    void TearDown() override {
        data_links::GetNeighbours().allCardRows = savedRows_;
        cardAppreciationList().clean();
        cardAppreciationList().achievementMsgs.clear();
        LibraryTest::TearDown();
    }
    static LibraryCardAppreciationUI& Ui() { return libraryCardAppreciationUI(); }
    engine::Widget& W(const std::string& path) { return PageW(kTab, path); }
    std::string T(const std::string& path) { return PageText(kTab, path); }
    // Selects a kind by its button, then runs two zero-length frames, so that the grid and the
    // reward buttons are read after the change.
    void TapKind(const char* name) {
        Tap(W(name));
        Step(0);
        Step(0);
    }
    // Dereferences the page's grid, so the collection tab must have been opened first.
    engine::ListView& Grid() { return *Ui().GetGrid(); }
    // Turns a slot number counted from 1 into a row item and a column panel, six to a row. Slot 22
    // gives row 21 / 6 = 3 and column 21 % 6 + 1 = 4, which is panelCard_4 of item 3. The number
    // must lie within the rows the grid has.
    engine::Widget& Slot(int number) {
        const int row = (number - 1) / 6, column = (number - 1) % 6 + 1;
        return *engine::FindWidget<engine::Widget>(*Grid().GetItem(row), "panelCard_" + std::to_string(column), "grid");
    }
    // The cast is to a reference, so a widget of another type throws std::bad_cast and does not
    // yield a null.
    engine::ImageView& SlotImage(int number) {
        return dynamic_cast<engine::ImageView&>(*engine::FindWidget<engine::Widget>(Slot(number), LibraryCardAppreciationUI::kCardImage, "grid"));
    }
    // Finds a card's slot from its place in the kind's list, which relies on the grid showing the
    // cards in list order. It returns 0 for a card that is not listed. That is no valid slot:
    // Slot(0) would look for panelCard_0.
    int SlotOf(std::int64_t cardId, int kind) {
        const auto& ids = cardAppreciationList().GetAllCardIdArray(kind);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == cardId) return static_cast<int>(i) + 1;
        return 0;
    }
    // Usable after a reward button has been tapped, since the dialog pointer is dereferenced
    // unchecked.
    engine::Widget& Dlg(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Ui().GetRewardDialog(), path, "reward");
    }
    // A closed dialog can still exist without a parent, so the pointer alone does not tell whether
    // it is on screen.
    bool DialogShows() { return Ui().GetRewardDialog() != nullptr && Ui().GetRewardDialog()->GetParent() != nullptr; }
    // Presses the reward dialog's button and lets the exchange with the loopback server finish.
    // The dialog must be open already; afterwards the tests read both the 1218 request and what
    // its reply changed.
    void Claim() {
        Tap(Dlg("panelBg/btnWaiting"));
        Step(0);
        Settle();
    }
    std::function<std::vector<const engine::Value*>()> savedRows_;
};

TEST_F(LibraryCardTest, AVisitStartsOnGoldKeepsTheKindAcrossTabsAndAReopeningStartsOnGoldAgain) {
    OpenRoom(kTab);
    // Kinds are numbered 1 for copper, 2 for silver, 3 for gold and 4 for special. The same
    // numbers select the lists of GetAllCardIdArray.
    EXPECT_EQ(Ui().nBtnShowFlag, 3);
    // The chosen kind's button is highlighted and takes no touches, so it cannot be chosen twice
    // in a row.
    EXPECT_FALSE(W("btnGoldCard").IsTouchEnabled());
    EXPECT_TRUE(W("btnGoldCard").IsHighlighted());
    TapKind("btnSilverCard");
    EXPECT_EQ(Ui().nBtnShowFlag, 2);
    EXPECT_TRUE(W("btnGoldCard").IsTouchEnabled());
    TapTab("btnInfo");
    TapTab("btnCardInfo");
    EXPECT_EQ(Ui().nBtnShowFlag, 2);
    EXPECT_FALSE(W("btnSilverCard").IsTouchEnabled());
    // Closing the whole data room ends the visit. Switching tabs, as above, only hides the page
    // and leaves the kind at 2.
    gUIMgr->CloseLibraryPartialUI();
    OpenRoom(kTab);
    EXPECT_EQ(Ui().nBtnShowFlag, 3);
    // The 7 comes from the all-cards counter. The total is asked of the collection, so the check
    // does not depend on the size of the card table.
    EXPECT_EQ(T("lblCardNum"), fmt::format("7/{}", cardAppreciationList().GetSumPre().second));
}

TEST_F(LibraryCardTest, AKindOfTwentyShowsFourRowsAndItsLastSlotsAreGreyPlaceholdersThatIgnoreTaps) {
    // The rows are static because the replacement source returns pointers to them and captures
    // nothing. They are cleared first, since a static vector would keep its rows if the test ran
    // again in the same process.
    static std::vector<engine::Value> rows;
    rows.clear();
    for (const auto& [id, row] : CardReader::GetCardConfig().GetRows()) {
        // Ids ending in 4 are left out because a starter such as 10094 gets no slot of its own,
        // and the kind has to come to exactly twenty cards.
        if (engine::GetInt(row, "cardType") == 1 && engine::GetInt(row, "rarity") == 1 && id % 10 != 4 && rows.size() < 20) rows.push_back(row);
    }
    // The source must be replaced before the room opens, so that the lists the page shows are made
    // from these twenty rows.
    data_links::GetNeighbours().allCardRows = [] {
        std::vector<const engine::Value*> out;
        for (const auto& r : rows) out.push_back(&r);
        return out;
    };
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    ASSERT_EQ(cardAppreciationList().GetAllCardIdArray(1).size(), 20u);
    // Twenty cards need (20 + 5) / 6 = 4 rows, which hold 24 slots, so slots 21 to 24 have no
    // card.
    ASSERT_EQ(Grid().GetItemCount(), 4);
    for (int slot = 21; slot <= 24; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SlotImage(slot).GetImage().name, gImagesPath + "/library/library_who_iron.png");
        // Placeholders have the same grey as cards not owned, so the image name above is what
        // tells the two apart.
        EXPECT_EQ(SlotImage(slot).GetColor(), (engine::Color3{100, 100, 100}));
    }
    driver.TapBeside(Slot(22));
    Step(0);
    EXPECT_EQ(Ui().GetDetail(), nullptr);
    // 10011 is in the fixture's owned list and 10012 is not, yet both have a slot: the grid lists
    // the whole kind and marks ownership by colour.
    const int owned = SlotOf(10011, 1), notOwned = SlotOf(10012, 1);
    EXPECT_EQ(SlotImage(owned).GetColor(), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(SlotImage(notOwned).GetColor(), (engine::Color3{100, 100, 100}));
    // Takes away the sounds of the earlier taps, so the single click counted below belongs to the
    // card.
    TakeSounds();
    Tap(Slot(owned));
    Step(0);
    ASSERT_NE(Ui().GetDetail(), nullptr);
    EXPECT_EQ(Count(TakeSounds(), "button_click"), 1);
}

TEST_F(LibraryCardTest, AnOwnedStarterColoursItsHeroAtItsStageAndNeverShowsItself) {
    // Neither this list nor the fixture's holds another id from 10090 to 10094, so the colour seen
    // below can come from the starter alone.
    cardAppreciationList().SetCardIdArray(Value{{"li_card", Value::array({10094})}});
    const engine::Value* starter = CardReader::Get(Value(10094));
    ASSERT_NE(starter, nullptr);
    // The hero's id is the starter's with the last digit replaced by its wake stage: a stage of 1
    // would give 10094 - 4 + 1 = 10091. A missing stage counts as 0.
    const std::int64_t coloured = 10094 - 4 + engine::GetInt(*starter, "wakeStage").value_or(0);
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    EXPECT_EQ(SlotOf(10094, 1), 0);
    ASSERT_GT(SlotOf(coloured, 1), 0);
    EXPECT_EQ(SlotImage(SlotOf(coloured, 1)).GetColor(), (engine::Color3{255, 255, 255}));
}

TEST_F(LibraryCardTest, ANewlyOwnedCardTurnsToColourOnlyAtTheNextShowingOrKindSelection) {
    cardAppreciationList().InitNetPush();  // as the login's 1209 reply does
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    // The slot number can be kept for the whole test: gaining a card changes its colour and not
    // its place in the kind's list.
    const int slot = SlotOf(10012, 1);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(SlotImage(slot).GetColor(), (engine::Color3{100, 100, 100}));
    servers->game.Push(1216, {{"result", true}, {"code", 1000}, {"data", Value::array({{{"Card_SerialId", 10012}}})}});
    // Waits for the collection's data and not for the picture. When the grey is checked next, the
    // card is known to be owned already, so the grid really has not been redrawn.
    ASSERT_TRUE(StepUntil([] { return cardAppreciationList().GetCardIdArray(1).count(10012) > 0; }));
    EXPECT_EQ(SlotImage(slot).GetColor(), (engine::Color3{100, 100, 100})) << "the grid waits for its refresh";
    // Leaving the tab and coming back shows the page again, and that showing redraws the slots
    // from the new data.
    TapTab("btnFAQ");
    TapTab("btnCardInfo");
    EXPECT_EQ(SlotImage(slot).GetColor(), (engine::Color3{255, 255, 255}));
}

TEST_F(LibraryCardTest, SpecialHidesTheTitleAndBothRewardButtonsAndItsDetailHasNoAwakeningMark) {
    OpenRoom(kTab);
    TapKind("btnSpecialCard");
    EXPECT_FALSE(W("panelTitle").IsVisible());
    // Being visible and taking touches are separate states of a widget, so the left button is
    // checked for both.
    EXPECT_FALSE(W("btnLeft").IsVisible());
    EXPECT_FALSE(W("btnLeft").IsTouchEnabled());
    EXPECT_FALSE(W("btnRight").IsVisible());
    const auto& special = cardAppreciationList().GetAllCardIdArray(4);
    ASSERT_FALSE(special.empty());
    // Adding 5 before dividing rounds up to whole rows: 6 cards make 1 row and 7 make 2.
    EXPECT_EQ(Grid().GetItemCount(), static_cast<int>((special.size() + 5) / 6));
    // The slot after the last card is the first placeholder. This needs a number of special cards
    // that is not a multiple of six, because a full last row has no slot after it.
    EXPECT_EQ(SlotImage(static_cast<int>(special.size()) + 1).GetImage().name, gImagesPath + "/library/library_who_glow.png");
    Tap(Slot(1));
    Step(0);
    ASSERT_NE(Ui().GetDetail(), nullptr);
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(*Ui().GetDetail(), "imgJueXing", "detail")->IsVisible());
    Tap(*engine::FindWidget<engine::Widget>(*Ui().GetDetail(), "btnReturn", "detail"));
    Step(0);
    // The return button detaches the detail but leaves the object in place, so its parent can
    // still be read. Leaving the tab, by contrast, makes GetDetail null.
    EXPECT_EQ(Ui().GetDetail()->GetParent(), nullptr) << "back to the grid";
    TapKind("btnGoldCard");
    EXPECT_TRUE(W("panelTitle").IsVisible());
    EXPECT_TRUE(W("btnLeft").IsTouchEnabled());
}

TEST_F(LibraryCardTest, TheIronRewardAtItsThresholdIsMarkedClaimedAndFollowedByTheNextRow) {
    OpenRoom(kTab);
    // The iron counter stands at 6 of 6 and the silver one at 1 of 7, so one kind button has a red
    // point and the other has none.
    EXPECT_TRUE(HasRedPoint(W("btnCopperCard")));
    EXPECT_FALSE(HasRedPoint(W("btnSilverCard")));
    // The left button speaks for the chosen kind, and gold stands at 0 of 5. The iron reward shows
    // there once copper is chosen.
    EXPECT_FALSE(HasRedPoint(W("btnLeft"))) << "gold is current";
    EXPECT_TRUE(HasRedPoint(Room("btnCardInfo")));
    TapKind("btnCopperCard");
    ASSERT_TRUE(HasRedPoint(W("btnLeft")));
    const engine::Node& dot = *W("btnLeft").GetNodes().front();
    // The red point is placed by fractions of the button's size: a button of 200 by 60 would have
    // it at (-90, 27).
    EXPECT_FLOAT_EQ(dot.GetPosition().x, -0.45f * W("btnLeft").GetContentSize().width);
    EXPECT_FLOAT_EQ(dot.GetPosition().y, 0.45f * W("btnLeft").GetContentSize().height);
    EXPECT_EQ(T("btnLeft/lblLeft"), "卡鉴收录6张铁卡(6/6)");
    // The bar's scale is the count divided by the threshold: 6/6 gives 1, 7/10 gives 0.7 and,
    // after the claim, 6/12 gives 0.5.
    EXPECT_FLOAT_EQ(W("btnLeft/imgLeftPre").GetScaleX(), 1.0f);
    EXPECT_EQ(T("btnRight/lblRight"), "卡鉴收录10张卡牌(7/10)");
    EXPECT_NEAR(W("btnRight/imgRightPre").GetScaleX(), 0.7f, 1e-5);

    Tap(W("btnLeft"));
    Step(0);
    ASSERT_TRUE(DialogShows());
    EXPECT_EQ(Ui().IsShowLeftReward(), true);
    EXPECT_EQ(Text(Dlg("panelBg/lblDes")), "卡鉴收录6张铁卡可以获得：");
    // This row has a single reward, so the second panel must stay empty.
    EXPECT_FALSE(Dlg("panelBg/panelR_1").GetChildren().empty());
    EXPECT_TRUE(Dlg("panelBg/panelR_2").GetChildren().empty());
    EXPECT_TRUE(Dlg("panelBg/btnWaiting").IsTouchEnabled());
    Claim();
    ASSERT_EQ(Got(1218), 1u);
    // For the left button the request's Type is the number of the chosen kind, here 1.
    EXPECT_EQ(LastSent(1218)["Type"], 1);
    EXPECT_FALSE(DialogShows());
    // The claim moves on to the next threshold while the count stays at 6. As 6 is short of 12,
    // the red points on the button and on the kind both go.
    EXPECT_EQ(T("btnLeft/lblLeft"), "卡鉴收录12张铁卡(6/12)");
    EXPECT_FLOAT_EQ(W("btnLeft/imgLeftPre").GetScaleX(), 0.5f);
    EXPECT_FALSE(HasRedPoint(W("btnLeft")));
    EXPECT_FALSE(HasRedPoint(W("btnCopperCard")));
}

TEST_F(LibraryCardTest, TheRightButtonClaimsTheAllCardsRewardFromAnyKind) {
    // In the counters index 4 stands for all cards, whereas in the card lists 4 is the special
    // kind. Raising the count to 10 meets the threshold of 10, and it is done before opening so
    // that the red point is due at once.
    cardAppreciationList().achievementMsgs[4].current = 10;
    OpenRoom(kTab);
    TapKind("btnSilverCard");
    EXPECT_TRUE(HasRedPoint(W("btnRight")));
    Tap(W("btnRight"));
    Step(0);
    EXPECT_EQ(Ui().IsShowLeftReward(), false);
    Claim();
    ASSERT_EQ(Got(1218), 1u);
    // The type stays 4 although silver is the chosen kind: the right button does not follow the
    // selection.
    EXPECT_EQ(LastSent(1218)["Type"], 4);
}

TEST_F(LibraryCardTest, ARefusalKeepsTheDialogAndItsButton) {
    // The reply is set before the claim is sent, so this 1218 gets the refusal.
    testserver::UseLibraryReply(servers->game, testserver::DefaultFixtureDir(), "1218_refused");
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    Tap(W("btnLeft"));
    Step(0);
    Claim();
    EXPECT_TRUE(DialogShows());
    EXPECT_TRUE(Dlg("panelBg/btnWaiting").IsTouchEnabled());
    // The text is compared with the lookup for code 1001 and then with the literal words. The
    // first check alone would also pass if the lookup returned something unreadable.
    EXPECT_EQ(BoxText(), data_links::ErrorText(Value(1001)));
    EXPECT_EQ(BoxText(), "数据异常，请重新连接！") << "the refusal reads as words";
    // A refused claim must not move to the next row, so the reward can still be claimed from the
    // open dialog.
    EXPECT_EQ(T("btnLeft/lblLeft"), "卡鉴收录6张铁卡(6/6)");
}

TEST_F(LibraryCardTest, TheReplysKindAndThresholdAreReadAsNumbersAndABadThresholdLeavesNoPendingRow) {
    testserver::UseLibraryReply(servers->game, testserver::DefaultFixtureDir(), "1218_all_texts");
    cardAppreciationList().achievementMsgs[4].current = 10;
    OpenRoom(kTab);
    Tap(W("btnRight"));
    Step(0);
    Claim();
    // Reaching 30 on the right button shows that the kind and the threshold were both understood
    // although the reply carries them as texts.
    EXPECT_EQ(T("btnRight/lblRight"), "卡鉴收录30张卡牌(10/30)");

    // Changes the reply within the same test, so the second claim meets a threshold that cannot be
    // read as a number.
    testserver::UseLibraryReply(servers->game, testserver::DefaultFixtureDir(), "1218_bad_count");
    TapKind("btnCopperCard");
    Tap(W("btnLeft"));
    Step(0);
    Claim();
    EXPECT_TRUE(log.Contains("are not numbers"));
    // With no pending row the button keeps nothing of the old one: the label is empty and the bar
    // has zero width.
    EXPECT_EQ(T("btnLeft/lblLeft"), "");
    EXPECT_FLOAT_EQ(W("btnLeft/imgLeftPre").GetScaleX(), 0.0f);
    // The dialog still opens without a pending row, but it has no description and no reward, and
    // its button is off, so no claim can be sent from it.
    Tap(W("btnLeft"));
    Step(0);
    EXPECT_EQ(Text(Dlg("panelBg/lblDes")), "");
    EXPECT_TRUE(Dlg("panelBg/panelR_1").GetChildren().empty());
    EXPECT_FALSE(Dlg("panelBg/btnWaiting").IsTouchEnabled());
    EXPECT_FALSE(Dlg("panelBg/btnWaiting").IsBright());
}

TEST_F(LibraryCardTest, AnEmptyRewardShowsTheRisingGoodsNotice) {
    testserver::UseLibraryReply(servers->game, testserver::DefaultFixtureDir(), "1218_empty_reward");
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    Tap(W("btnLeft"));
    Step(0);
    Claim();
    EXPECT_EQ(BoxText(), "传参类型错误");
    // The notice does not hold back the claim: the row still advances from 6 to 12.
    EXPECT_EQ(T("btnLeft/lblLeft"), "卡鉴收录12张铁卡(6/12)");
}

TEST_F(LibraryCardTest, WithoutCountersTheCountReadsZeroAndBothRewardButtonsAreEmpty) {
    // Removes the counters but leaves the seven owned ids. The count then reads 0, which shows
    // that it is taken from the counters and not from the number of ids.
    cardAppreciationList().achievementMsgs.clear();
    OpenRoom(kTab);
    EXPECT_EQ(T("lblCardNum"), fmt::format("0/{}", cardAppreciationList().GetSumPre().second));
    EXPECT_EQ(T("btnLeft/lblLeft"), "");
    EXPECT_EQ(T("btnRight/lblRight"), "");
    Tap(W("btnRight"));
    Step(0);
    EXPECT_FALSE(Dlg("panelBg/btnWaiting").IsTouchEnabled());
}

TEST_F(LibraryCardTest, TheDetailShowsTheCardAndLeadsToItsPlacesAndSkills) {
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    Tap(Slot(SlotOf(10011, 1)));
    Step(0);
    ASSERT_NE(Ui().GetDetail(), nullptr);
    // This reference and the helper below hold only while the tab is showing. After the switch to
    // btnInfo at the end, the page no longer has a detail.
    engine::Widget& detail = *Ui().GetDetail();
    auto D = [&detail](const char* name) -> engine::Widget& { return *engine::FindWidget<engine::Widget>(detail, name, "detail"); };
    // The detail hangs in the room's own panel and not inside the collection page.
    EXPECT_EQ(detail.GetParent(), &Room("panelSecond"));
    EXPECT_EQ(Text(D("lblHeroName")), "亚瑟");
    EXPECT_EQ(Text(D("lblPackageName")), "出自上古史诗");
    EXPECT_EQ(dynamic_cast<engine::ImageView&>(D("imgvBigPic")).GetColor(), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(dynamic_cast<engine::ImageView&>(D("imgZhenYing")).GetImage().name, gImagesPath + "/cardinfo/cardinfo_icon_law.png");
    EXPECT_EQ(dynamic_cast<engine::ImageView&>(D("imgJueXing")).GetImage().name, gImagesPath + "/cardinfo/cardinfo_wake0.png");
    EXPECT_TRUE(D("btnSkillMsg").IsTouchEnabled());

    Tap(D("btnGetWay"));
    Step(0);
    ASSERT_NE(Ui().GetWayDialog(), nullptr);
    auto& ways = *engine::FindWidget<engine::ListView>(*Ui().GetWayDialog(), "listViewWays", "ways");
    ASSERT_EQ(ways.GetItemCount(), 2);
    EXPECT_EQ(Text(*engine::FindWidget<engine::Widget>(*ways.GetItem(0), "lblWay", "ways")), "降魔之门");
    Tap(*engine::FindWidget<engine::Widget>(*Ui().GetWayDialog(), "btnOK", "ways"));
    Step(0);
    // The button detaches the dialog and the object remains, so the pointer can still be followed
    // here.
    EXPECT_EQ(Ui().GetWayDialog()->GetParent(), nullptr);

    Tap(D("btnSkillMsg"));
    Step(0);
    auto& skills = *engine::FindWidget<engine::ListView>(*Ui().GetSkillMsgDialog(), "listViewSkills", "skills");
    ASSERT_EQ(skills.GetItemCount(), 2);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with "LV ".
    EXPECT_EQ(Text(*engine::FindWidget<engine::Widget>(*skills.GetItem(0), "lblSkillDes_2", "skills")).rfind("LV ", 0), 0u);
    Tap(*skills.GetItem(0));
    Step(0);
    ASSERT_NE(Ui().GetSkillDialog(), nullptr);
    // The skill dialog is a child of the detail, so the detail must be open before a skill can be
    // shown.
    EXPECT_EQ(Ui().GetSkillDialog()->GetParent(), &detail);

    TapTab("btnInfo");
    EXPECT_EQ(Ui().GetDetail(), nullptr) << "the detail goes when the tab is left";
}

TEST_F(LibraryCardTest, TheSkillDialogShowsRateStageAndMarksAndASkillIdZeroOpensNothing) {
    OpenRoom(kTab);
    TapKind("btnCopperCard");
    Tap(Slot(SlotOf(10011, 1)));
    Step(0);
    struct Case {
        const char* name;
        double probability;
        int stage;
        const char* rate;
        const char* stageText;
    };
    // Both rates test the rounding. In binary, 0.29 * 100 falls just below 29 and cutting off the
    // fraction would give 28, while 0.755 * 100 is 75.5 and has to go up to 76.
    for (const Case& c : {Case{"BeforeTheFight", 0.29, 1, "技能发动率29%", "战斗开始前"}, Case{"OnItsTurn", 0.755, 2, "技能发动率76%", "轮到自己时"}}) {
        SCOPED_TRACE(c.name);
        // Calls the dialog directly with a made-up skill, so each field can be set without
        // depending on the tables.
        Ui().ShowDlgSkill(Value{{"skillId", 9}, {"skillName", "测试"}, {"probability", c.probability}, {"triggerStage", c.stage},
                                {"description", "说明"}, {"inherit", 0}, {"skillRepeat", 1}, {"limited", Value::array({1, 0, 1})}});
        auto& info = *engine::FindWidget<engine::Widget>(*Ui().GetSkillDialog(), "panelSkillInfo", "skill");
        auto S = [&info](const char* name) -> engine::Widget& { return *engine::FindWidget<engine::Widget>(info, name, "skill"); };
        EXPECT_EQ(Text(S("lblSkillPercent")), c.rate);
        EXPECT_EQ(Text(S("lblSkillTriggerStage")), c.stageText);
        EXPECT_FALSE(S("lblSkillWake").IsVisible());
        // The two marks react to different values: inherit 0 shows its label, while skillRepeat 1
        // hides its own.
        EXPECT_TRUE(S("lblIsInherit").IsVisible());
        EXPECT_FALSE(S("lblRepeteSkill").IsVisible());
        // The marks follow the entries of limited in order: the first, 1, is yellow and the
        // second, 0, is grey.
        EXPECT_EQ(dynamic_cast<engine::ImageView&>(S("imgvSkill_1")).GetImage().name, gRes_CSUIPath + "/images/cardinfo/cardinfo_mark_yellow.png");
        EXPECT_EQ(dynamic_cast<engine::ImageView&>(S("imgvSkill_2")).GetImage().name, gRes_CSUIPath + "/images/cardinfo/cardinfo_mark_grey.png");
        Tap(*Ui().GetSkillDialog());
        Step(0);
        EXPECT_EQ(Ui().GetSkillDialog()->GetParent(), nullptr);
    }
    // The dialog closed in the loop still exists without a parent. An id of 0 must leave it that
    // way, so the check relies on the loop having run first.
    Ui().ShowDlgSkill(Value{{"skillId", 0}, {"probability", 0.5}});
    EXPECT_EQ(Ui().GetSkillDialog()->GetParent(), nullptr);
}

}  // namespace
}  // namespace library_test
