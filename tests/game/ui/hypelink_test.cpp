// Hyperlink addresses {module, tab, argument} resolved to bar-module switches and tabs, with the
// lock checks and the refusals.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "game/ui/hypelink/hypelink_config.h"

namespace framework_test {
namespace {

// Every module a hyperlink reaches, recording what it is asked.
class TestMainPage : public MainPageUIPort {
public:
    // Holds a reference to the trace shared by the doubles, so calls to different modules land in
    // one list and their order can be compared.
    explicit TestMainPage(Trace& trace) : trace_(trace) {}
    void CleanCoverView() override { trace_.push_back("home:CleanCoverView"); }
    // The argument is written as JSON, so a link without one reads as "null", as in
    // "home:tab(6,null)".
    void HypeLinkToActive(int tab, const engine::Value& arg) override {
        trace_.push_back("home:tab(" + std::to_string(tab) + "," + arg.dump() + ")");
    }
    void HypeLinkToTeamSet() override { trace_.push_back("home:teamSet"); }
    // This and the empty overrides below leave no entry: if the game calls them while a screen is
    // shown, the expected traces stay the same.
    void ShouldAddRedPoint() override {}
    void RunActivate(int) override {}
    engine::Node* GetModuleRoot() override { return nullptr; }
    void SafeRemoveRoot() override {}
    void Destroy() override {}

private:
    Trace& trace_;
};

class TestCopyHub : public CopyCommonUIPort {
public:
    explicit TestCopyHub(Trace& trace) : trace_(trace) {}
    // Activity dungeons arrive with mode 1 and the dungeon's id, expeditions with mode 2 and id 0.
    void SetFormMainUi(int mode, std::int64_t id) override {
        trace_.push_back("copy:from(" + std::to_string(mode) + "," + std::to_string(id) + ")");
    }
    void ReqDailyCopyInfo() override { trace_.push_back("copy:ReqDailyCopyInfo"); }
    void Init() override { trace_.push_back("copy:Init"); }
    void OpenStage(int part, int chapter, int section) override {
        trace_.push_back("copy:stage(" + std::to_string(part) + "," + std::to_string(chapter) + "," +
                         std::to_string(section) + ")");
    }

private:
    Trace& trace_;
};

class TestTrain : public TrainMainCtlPort {
public:
    explicit TestTrain(Trace& trace) : trace_(trace) {}
    // Building the training screen is left out of the trace; what counts for a link is the tab
    // asked for.
    void Init(int, const engine::Value&) override {}
    engine::RefPtr<engine::Node> GetRoot() override { return nullptr; }
    void Destroy() override {}
    void HypeLinkToCardList(int tab) override { trace_.push_back("train:tab(" + std::to_string(tab) + ")"); }

private:
    Trace& trace_;
};

class TestProps : public PropsUIPort {
public:
    explicit TestProps(Trace& trace) : trace_(trace) {}
    void SetShouldOpenUI(int tab) override { trace_.push_back("props:tab(" + std::to_string(tab) + ")"); }

private:
    Trace& trace_;
};

class TestCompetition : public CompetitionUIPort {
public:
    explicit TestCompetition(Trace& trace) : trace_(trace) {}
    // The page is not the link's tab: tabs 1, 2 and 3 of the competition arrive as 29, 31 and 30.
    void SetShouldOpenUI(int page) override { trace_.push_back("competition:page(" + std::to_string(page) + ")"); }

private:
    Trace& trace_;
};

class TestSummon : public ValhallaUIPort {
public:
    explicit TestSummon(Trace& trace) : trace_(trace) {}
    engine::Node* GetSimpleUILayer(std::int64_t) override { return nullptr; }
    void DestroySimpleCard() override {}
    void HypeLinkToSummon(int page) override { trace_.push_back("summon:page(" + std::to_string(page) + ")"); }
    engine::Node* GetModuleRoot() override { return nullptr; }
    void SafeRemoveRoot() override {}
    void Destroy() override {}

private:
    Trace& trace_;
};

class TestSocial : public SocialContactUIPort {
public:
    explicit TestSocial(Trace& trace) : trace_(trace) {}
    void HyperlinkOpenSocial(int tab) override { trace_.push_back("social:tab(" + std::to_string(tab) + ")"); }

private:
    Trace& trace_;
};

class HypeLinkTest : public CatalogueTest {
protected:
    // The catalogue must exist before doubles can be registered in it, hence the base first. The
    // editing team link needs no double of its own, since it ends at the home page.
    void SetUp() override {
        CatalogueTest::SetUp();
        Register<MainPageUIPort, TestMainPage>();
        Register<CopyCommonUIPort, TestCopyHub>();
        Register<TrainMainCtlPort, TestTrain>();
        Register<PropsUIPort, TestProps>();
        Register<CompetitionUIPort, TestCompetition>();
        Register<ValhallaUIPort, TestSummon>();
        Register<SocialContactUIPort, TestSocial>();
    }
    // Clears the trace first, so the result holds the calls of this one link. Module and tab are
    // JSON values because links may carry text or null as well as numbers. The trace is returned
    // by value and survives the next call.
    Trace Link(const engine::Value& module, const engine::Value& tab, const engine::Value& arg = {}) {
        ports.trace.clear();
        gUIMgr->RequestHypeLinkForModule(module, tab, arg);
        return ports.trace;
    }
    // The entry left by the main bar when it changes module. None of the doubles above writes it;
    // it comes from the base fixture.
    static std::string Switch(int id) { return "main:HyperlinkOpenSubUI(" + std::to_string(id) + ")"; }
};

TEST_F(HypeLinkTest, TableNamesTheEightModulesInOrder) {
    const auto& list = HypeLinkConfig::Get().typeList;
    // Stops the test on a wrong size, since the loop below indexes `names` by the table's length.
    ASSERT_EQ(list.size(), 8u);
    const char* names[] = {"主页", "副本", "育成", "道具", "竞技", "召唤", "社交", "编队"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(list[i].name, names[i]);
    }
}

// `expected` is compared in order. A left-out `arg` is null, which is not the same as zero.
struct LinkCase {
    const char* name;
    engine::Value module, tab, arg;
    Trace expected;
};

// The order of the two calls depends on the module: items and competition are told their tab
// before the bar switches, home, training, summon and social after it. Activity dungeons do not
// switch the bar at all. Without an argument they fall back to dungeon 1, and a module id given as
// the text "5" works like the number.
TEST_F(HypeLinkTest, EveryModuleSwitchesTheBarAndAsksForItsTab) {
    const LinkCase cases[] = {
        {"HomeTab", 1, 4, 2, {Switch(3), "home:tab(4,2)"}},
        {"HomeTabSix", 1, 6, {}, {Switch(3), "home:tab(6,null)"}},
        {"DungeonStage", 2, 1, {{"partIndex", 2}, {"chapterIndex", 3}, {"sectionIndex", 4}}, {Switch(38), "copy:stage(2,3,4)"}},
        {"DungeonNoStage", 2, 1, {}, {Switch(38)}},
        {"ActivityDungeonDefault", 2, 2, {}, {"copy:from(1,1)", "copy:ReqDailyCopyInfo"}},
        {"ActivityDungeon", 2, 2, 7, {"copy:from(1,7)", "copy:ReqDailyCopyInfo"}},
        {"Expedition", 2, 3, {}, {Switch(38), "copy:from(2,0)", "copy:Init"}},
        {"Training", 3, 5, {}, {Switch(9), "train:tab(5)"}},
        {"Items", 4, 2, {}, {"props:tab(2)", Switch(44)}},
        {"Arena", 5, 1, {}, {"competition:page(29)", Switch(28)}},
        {"TowerFromText", "5", 2, {}, {"competition:page(31)", Switch(28)}},
        {"RankedFight", 5, 3, {}, {"competition:page(30)", Switch(28)}},
        {"Summon", 6, 4, {}, {Switch(41), "summon:page(4)"}},
        {"Chat", 7, 1, {}, {Switch(45), "social:tab(1)"}},
        {"TeamSet", 8, 99, "x", {Switch(3), "home:teamSet"}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Link(c.module, c.tab, c.arg), c.expected);
        // A box left open by one case would lie over the screens of the next.
        if (gMessageBox->isShown) driver_.Tap("panelBox/panel1/btnOk");
    }
    // The tab 99 and argument "x" of the last case do not reach the trace; what the home page's
    // tab check leaves behind is this log line.
    EXPECT_TRUE(log.Contains("参数不合法----------------->")) << "the team set passes no tab to the home page";
}

// 0 and 9 lie just outside the table's ids 1 to 8; text that is no number and null are refused the
// same way.
TEST_F(HypeLinkTest, ModuleIdsThatAreNotNumbersOrOutsideTheTableOpenNothing) {
    for (const engine::Value& id : {engine::Value(9), engine::Value(0), engine::Value("x"), engine::Value()}) {
        SCOPED_TRACE(id.dump());
        // Cleared for each id, or the line logged for the first one would satisfy the rest.
        log.Clear();
        EXPECT_TRUE(Link(id, 1).empty());
        EXPECT_TRUE(log.Contains("参数不合法:moduleId = "));
    }
    log.Clear();
    Link(9, 1);
    EXPECT_TRUE(log.Contains("参数不合法:moduleId = 9----------------->"));
}

// Here the tab is checked before anything is shown, so the trace is empty and the bar has not
// moved. The home page is the exception: the bar switches first and the tab is refused afterwards.
TEST_F(HypeLinkTest, TabsAModuleDoesNotDefineOpenNothing) {
    const std::pair<int, int> cases[] = {{2, 4}, {3, 7}, {4, 0}, {5, 4}, {6, 5}, {7, 4}};
    for (const auto& [module, tab] : cases) {
        SCOPED_TRACE(module);
        log.Clear();
        EXPECT_TRUE(Link(module, tab).empty());
        EXPECT_TRUE(log.Contains("no tab " + std::to_string(tab)));
    }
    EXPECT_EQ(Link(1, 9), (Trace{Switch(3)})) << "the home page is shown, its tab refused";
    EXPECT_TRUE(log.Contains("参数不合法----------------->"));
}

// Each level is one short of what the feature needs, for example 19 for the guild's 20. The empty
// trace shows that the lock is checked before the bar switches, so the player stays on the current
// screen.
TEST_F(HypeLinkTest, LockedFeaturesRefuseWithTheirTipsAndKeepTheScreen) {
    struct Locked {
        const char* name;
        int level, module, tab;
        const char* tips;
    };
    const Locked cases[] = {
        {"Guild", 19, 7, 3, "等级不足，公会功能20级开放！"},
        {"Arena", 9, 5, 1, "等级不足，竞技系统10级开放！"},
        {"Tower", 14, 5, 2, "等级不足，试炼之塔15级开放！"},
        {"ActivityDungeon", 4, 2, 2, "等级不足，探索活动5级开放！"},
        {"Expedition", 9, 2, 3, "等级不足，寻宝活动10级开放！"},
    };
    for (const Locked& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlayerLevel(c.level);
        EXPECT_TRUE(Link(c.module, c.tab).empty());
        EXPECT_TRUE(BoxShows(c.tips));
        // Closes the tip, so the next case cannot pass on the box of this one.
        driver_.Tap("panelBox/panel1/btnOk");
    }
    // Same level and same module as the guild case: the lock belongs to tab 3, not to the social
    // screen as a whole.
    SetPlayerLevel(19);
    EXPECT_EQ(Link(7, 1), (Trace{Switch(45), "social:tab(1)"})) << "chat has no lock";
}

// Level 10 is enough for the link to page 30 and no tip appears; the link itself does not look at
// the ranked fights' own level.
TEST_F(HypeLinkTest, RankedFightAsksOnlyForTheCompetitionLevel) {
    SetPlayerLevel(10);  // competition open, ranked fights not yet
    EXPECT_EQ(Link(5, 3), (Trace{"competition:page(30)", Switch(28)}));
    EXPECT_FALSE(gMessageBox->isShown);
}

// A missing id and the card upgrade screen both lead to tab 1, the skill upgrade screen to tab 5.
// A number that is no known screen id is taken as the tab itself, so 3 stays 3.
TEST_F(HypeLinkTest, TrainingHelperTurnsScreenIdsIntoTabs) {
    const std::pair<std::optional<int>, const char*> cases[] = {
        {std::nullopt, "train:tab(1)"}, {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "train:tab(1)"},
        {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "train:tab(5)"}, {3, "train:tab(3)"}};
    for (const auto& [id, expected] : cases) {
        ports.trace.clear();
        gUIMgr->OpenTrainCardUpgradeView(id);
        EXPECT_EQ(ports.trace, (Trace{Switch(9), expected}));
    }
}

TEST_F(HypeLinkTest, ModuleWhoseScreenIsNotBuiltLogsItAfterTheSwitch) {
    // Takes the place of the double registered in SetUp. With a factory that yields null the bar
    // has already switched when the missing screen is noticed, so the switch stays in the trace
    // and the tab does not.
    gUIMgr->Catalogue().Register<SocialContactUIPort>([]() -> std::unique_ptr<SocialContactUIPort> { return nullptr; });
    EXPECT_EQ(Link(7, 2), (Trace{Switch(45)}));
    EXPECT_TRUE(log.Contains("HypeLinkToSocialContact: screen gSocialContactUI"));
}

}  // namespace
}  // namespace framework_test
