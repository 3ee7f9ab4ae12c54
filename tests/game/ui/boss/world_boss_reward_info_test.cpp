// The boss and ranking reward popup through the screen manager: the tabs of each category, the
// table type each tab reads, the rows in score order, the slot order and tags, the card overflow
// into the sixth slot and the close button.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/ui/boss/world_boss_reward_info.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "support/net_client.h"
#include "support/screen_driver.h"

namespace {

using engine::Value;

// Builds one table row. The title is derived from the score, for example T100 for 100, so a list
// of titles reveals both which rows were picked and their order.
Value Row(std::int64_t id, std::int64_t type, std::int64_t integration, Value coins, Value pieces, Value cards, Value items) {
    return {{"id", id},           {"title", "T" + std::to_string(integration)}, {"rewardType", type},
            {"integration", integration}, {"coinReward", std::move(coins)}, {"pieceReward", std::move(pieces)},
            {"cardReward", std::move(cards)}, {"itemReward", std::move(items)}};
}

// Runs the popup either on the shipped reward table or, after UseRows, on rows made up by the
// test.
class RewardInfoTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        gUIMgr->OpenUIScene();
        gConfigReader->Init();
    }
    void TearDown() override {
        // The global reader must go back before the fixture's own reader and table are destroyed,
        // or it would dangle. A null shipped_ means the test never replaced it.
        if (shipped_ != nullptr) gPvpBossRewardReader = shipped_;
        NetClientTest::TearDown();
    }
    // Puts a reader over these rows in place of the shipped table for the test.
    void UseRows(std::vector<Value> rows) {
        table::Table::Rows byId;
        // std::move is only a cast here, so the id is still read from an intact row; the move
        // itself happens inside emplace.
        for (Value& r : rows) byId.emplace(engine::GetInt(r, "id", 0), std::move(r));
        table_ = std::make_unique<table::Table>("pvpBoss_reward", "id",
                                                std::vector<std::string>{"id", "title", "rewardType", "integration", "coinReward",
                                                                         "pieceReward", "cardReward", "itemReward"},
                                                std::move(byId));
        reader_ = std::make_unique<PvpBossRewardReader>(*table_);
        // Call UseRows at most once per test and before Open: a second call would save the test
        // reader as the shipped one.
        shipped_ = gPvpBossRewardReader;
        gPvpBossRewardReader = reader_.get();
    }
    void Open(int category) {
        // The callback counts closings, which lets a test tell that the popup reported its close
        // to the caller.
        gUIMgr->ShowRankRewardInfo(category, [this] { ++closed; });
        driver = testing_support::ScreenDriver(gUIMgr->GetUIController()->GetTopLayer());
    }
    engine::ListView* List() const { return driver.Get<engine::ListView>("listReward"); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (int i = 0; i < List()->GetItemCount(); ++i)
            out.push_back(engine::FindWidget<engine::Label>(*List()->GetItem(i), "lblTitle", "test")->GetText());
        return out;
    }
    // Tag and count text of every visible slot of row i.
    std::vector<std::string> Slots(int i) const {
        std::vector<std::string> out;
        for (int s = 1; s <= WorldBossRewardInfo::kSlots; ++s) {
            auto* img = engine::FindWidget<engine::ImageView>(*List()->GetItem(i), "img" + std::to_string(s), "test");
            // Hidden slots are skipped, so the result's length is the number of rewards shown,
            // each as tag and count, such as "101 X2000".
            if (!img->IsVisible()) continue;
            out.push_back(std::to_string(img->GetTag()) + " " + engine::FindWidget<engine::Label>(*img, "lblCount", "test")->GetText());
        }
        return out;
    }
    // A tab counts as shown only if it is visible and also takes touches.
    bool TabShown(const char* name) const {
        auto* b = driver.Get<engine::Widget>(name);
        return b->IsVisible() && b->IsTouchEnabled();
    }

    int closed = 0;
    testing_support::ScreenDriver driver;
    // Declared before reader_, so it is destroyed after the reader built over it.
    std::unique_ptr<table::Table> table_;
    std::unique_ptr<PvpBossRewardReader> reader_;
    PvpBossRewardReader* shipped_ = nullptr;
};

TEST_F(RewardInfoTest, TableTypeOfEachCategoryAndTab) {
    struct Case {
        int category, tab, type;
    };
    // The type is category * 10 + tab, so category 3 with tab 1 gives 31. Categories outside 1 to
    // 4 fall back to 1: 5 with tab 3 gives 13, and -2 with tab 2 gives 12.
    for (const Case& c : {Case{1, 1, 11}, Case{1, 3, 13}, Case{2, 2, 22}, Case{3, 1, 31}, Case{4, 2, 42}, Case{0, 1, 11},
                          Case{5, 3, 13}, Case{-2, 2, 12}}) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.tab));
        EXPECT_EQ(WorldBossRewardInfo::TableType(c.category, c.tab), c.type);
    }
}

TEST_F(RewardInfoTest, TabsAndNotesOfEachCategory) {
    Open(1);
    EXPECT_TRUE(TabShown("btnOneHitReward"));
    EXPECT_TRUE(driver.Get<engine::Widget>("btnScoreReward")->IsHighlighted()) << "opens on the score tab";
    EXPECT_EQ(driver.TextOf("Label_35"), "达到积分即可获得奖励，积分每周清零");
    // This count and the 5 for type 41 below come from the shipped table, so editing that table's
    // rows can change them.
    EXPECT_EQ(List()->GetItemCount(), 8) << "the shipped type 11 rows";
    driver.Tap("btnRankReward");
    EXPECT_EQ(driver.TextOf("Label_35"), "此奖励每周周日随邮件发放");
    EXPECT_TRUE(driver.Get<engine::Widget>("btnRankReward")->IsHighlighted());
    EXPECT_FALSE(driver.Get<engine::Widget>("btnScoreReward")->IsHighlighted());
    driver.Tap("btnOk");
    // The callback has already run when the tap returns, before any further step.
    EXPECT_EQ(closed, 1);
    Step(0);

    Open(3);
    EXPECT_FALSE(TabShown("btnOneHitReward")) << "the arena has no one-hit tab";
    EXPECT_TRUE(TabShown("btnRankReward"));
    driver.Tap("btnOk");
    Step(0);

    Open(4);
    EXPECT_FALSE(TabShown("btnOneHitReward"));
    // Category 4 renames its two tabs to daily and weekly ranking. Its first tab has a note of a
    // single space, while the second shows the weekly mail note.
    EXPECT_EQ(driver.TextOf("btnScoreReward"), "日排名奖励");
    EXPECT_EQ(driver.TextOf("btnRankReward"), "周排名奖励");
    EXPECT_EQ(driver.TextOf("Label_35"), " ");
    EXPECT_EQ(List()->GetItemCount(), 5) << "type 41";
    driver.Tap("btnRankReward");
    EXPECT_EQ(driver.TextOf("Label_35"), "此奖励每周周日随邮件发放");
    driver.Tap("btnOk");
    Step(0);
    EXPECT_EQ(gUIMgr->GetUIController()->GetTopLayer()->GetChildrenCount(), 0u) << "popup and backdrop are gone";
}

TEST_F(RewardInfoTest, RowsInScoreOrderWithSlotsCoinsStonesCardsItems) {
    // The ids run 1, 2, 3 while the scores are 300, 100, 200, so sorting by id would fail. Row 4
    // has type 12 and must stay out of the first tab.
    UseRows({Row(1, 11, 300, Value::array(), Value::array(), Value::array({Value::array({20001, 1, 1})}), Value::array()),
             Row(2, 11, 100, Value::parse("[[1,2000],[2,20]]"), Value::parse("[[2,5]]"),
                 Value::parse("[[20001,1,1],[20002,1,1]]"), Value::parse("[[80001,3,1]]")),
             Row(3, 11, 200, Value::parse("[[1,100]]"), Value::array(),
                 Value::parse("[[20001,1],[20002,2],[20003,3],[20004,4],[20005,5],[20006,6],[20007,7]]"), Value::array()),
             Row(4, 12, 1, Value::parse("[[1,1]]"), Value::array(), Value::array(), Value::array())});
    // Category 7 is out of range and falls back to 1, so the opening tab reads type 11.
    Open(7);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"T100", "T200", "T300"}));
    // Coin kinds 1 and 2 get tags 101 and 102, and stone kind 2 gets 104, while cards and items
    // use their own ids. The second number of each entry is the count.
    EXPECT_EQ(Slots(0), (std::vector<std::string>{"101 X2000", "102 X20", "104 X5", "20001 X1", "20002 X1", "80001 X3"}));
    // One coin and seven cards compete for six slots: the coin takes the first, cards 20001 to
    // 20004 the next four, and 20005, 20006 and 20007 are written to the sixth in turn, so the
    // last one remains.
    EXPECT_EQ(Slots(1), (std::vector<std::string>{"101 X100", "20001 X1", "20002 X2", "20003 X3", "20004 X4", "20007 X7"}))
        << "cards past the sixth slot replace one another there";
    EXPECT_TRUE(log.Contains("超出显示范围"));
    driver.Tap("btnRankReward");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"T1"}));
    // The one-hit tab reads type 13, for which no row was supplied.
    driver.Tap("btnOneHitReward");
    EXPECT_TRUE(Titles().empty()) << "a type without rows shows an empty list";
    EXPECT_EQ(driver.TextOf("Label_35"), "此奖励每周周日随邮件发放");
}

}  // namespace
