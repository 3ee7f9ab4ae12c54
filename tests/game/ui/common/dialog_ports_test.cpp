// The screen manager's dialog entries reach the shared dialogs through their catalogue ports:
// test dialogs registered in place of the shipped ones receive the calls, the manager's own rules
// (which layer, once only, retired after close) hold whatever stands behind a port, and an entry
// whose dialog is not registered logs the catalogue's line and shows nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/panel.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_dialogs.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using Trace = std::vector<std::string>;
using engine::Value;

engine::RefPtr<engine::TouchGroup> NewGroup() { return engine::MakeRef<engine::TouchGroup>(); }

// Stands in for the tip and records one coordinate per entry point: x for Init, y for
// InitWithItemId. A position of {120, 80} therefore leaves "120" in the trace and {30, 200} leaves
// "200", enough to show that the manager passed the position on.
class TestTip : public DescribeTipPort {
public:
    explicit TestTip(Trace& trace) : trace_(trace) {}
    // The layer is made on the first request and then kept, so repeated showings hand the manager
    // the same group. A fresh group per call would make the count of groups on the top layer
    // meaningless.
    engine::TouchGroup* GetUILayer() override {
        if (!layer) layer = NewGroup();
        return layer.Get();
    }
    void Init(const Value& category, const Value& id, engine::Vec2 pos) override {
        trace_.push_back("tip:Init(" + category.dump() + "," + id.dump() + "," + std::to_string(int(pos.x)) + ")");
    }
    void InitWithItemId(const Value& itemId, engine::Vec2 pos) override {
        trace_.push_back("tip:InitWithItemId(" + itemId.dump() + "," + std::to_string(int(pos.y)) + ")");
    }
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestQuick : public QuickGetItemPort {
public:
    explicit TestQuick(Trace& trace) : trace_(trace) {}
    engine::TouchGroup* GetUILayer() override {
        if (!layer) layer = NewGroup();
        return layer.Get();
    }
    void Init(const Value& itemId) override { trace_.push_back("quick:Init(" + itemId.dump() + ")"); }
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestBox : public CommonBoxPort {
public:
    explicit TestBox(Trace& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("box:Init"); }
    void OpenByCode(int code) override { trace_.push_back("box:" + std::to_string(code)); }
    // Runs the callback at once, as if the player had answered the box. The check matters because
    // calling an empty std::function throws.
    void OpenWithCallback(int code, std::function<void()> callback) override {
        trace_.push_back("box:" + std::to_string(code) + (callback ? "+callback" : ""));
        if (callback) callback();
    }
    // Traces the title found in the record, which shows that the record itself arrived. A record
    // without a title leaves a bare "+" after the code.
    void OpenWithRecord(int code, const Value& record) override {
        trace_.push_back("box:" + std::to_string(code) + "+" + engine::GetOr(record, "title", Value("")).get<std::string>());
    }

private:
    Trace& trace_;
};

class TestMarks : public RedPointPort {
public:
    explicit TestMarks(Trace& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("marks:Init"); }
    // An absent kind is traced as -1, which keeps "no kind given" apart from an explicit kind 0.
    // The button and the two offsets are not recorded.
    void JudgeBtnIsMsg(engine::Widget*, int group, std::optional<int> kind, std::optional<float>, std::optional<float>) override {
        trace_.push_back("marks:" + std::to_string(group) + "/" + std::to_string(kind.value_or(-1)));
    }
    void Destroy() override { trace_.push_back("marks:Destroy"); }

private:
    Trace& trace_;
};

// A card bag dialog whose loading can be made to fail. A layer exists only between a successful
// Init and the following Destroy, so GetUILayer gives null outside that span.
class TestCardBag : public CardBagDialogPort {
public:
    explicit TestCardBag(Trace& trace) : trace_(trace) {}
    bool Init() override {
        trace_.push_back("bag:Init");
        if (loads) layer = NewGroup();
        return loads;
    }
    engine::TouchGroup* GetUILayer() override { return layer.Get(); }
    void Destroy() override {
        trace_.push_back("bag:Destroy");
        layer.Reset();
    }
    // Set to false by a test to make the next Init fail. It has to be set on the instance the
    // manager goes on using.
    bool loads = true;
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestRising : public RisingGoodsPort {
public:
    bool Init() override {
        layer = NewGroup();
        return true;
    }
    // Null until Init has run, and the layer stays held here after it leaves its parent.
    engine::TouchGroup* GetUILayer() const override { return layer.Get(); }
    void ShowGoodsByTable(const Value& entries, std::function<void()> callback) override {
        shown = "table " + entries.dump();
        done = std::move(callback);
    }
    void ShowGoodsById(const Value& ids, std::function<void()> callback) override {
        shown = "ids " + ids.dump();
        done = std::move(callback);
    }
    bool IsFinished() const override { return finished; }
    // Cut off means unfinished while the layer has no parent any more, as after a full clear of
    // the screen. It reads the layer without a null check, so Init must have run first.
    bool IsCutOff() const override { return !finished && layer->GetParent() == nullptr; }

    engine::RefPtr<engine::TouchGroup> layer;
    std::string shown;
    // Kept but not called by this class, so a test can see that a callback arrived without ending
    // the presentation. The end is set separately through finished.
    std::function<void()> done;
    bool finished = false;
};

// A screen of the framework's base, as the shipped tip is: its removal with clean-up drops its
// layer.
class TestRecoverTip : public UIBase, public RecoverTipPort {
public:
    TestRecoverTip() : UIBase("TestRecoverTip") {}
    // The kind is stored before the base sets up the screen. The parameter hides the field of the
    // same name, hence this->kind.
    void Init(engine::RefPtr<engine::Widget> root, int kind) override {
        this->kind = kind;
        UIBase::Init(std::move(root));
    }
    // Both bases declare this method, so the port's version forwards to the screen's. The
    // qualified name is needed: an unqualified call would call itself without end.
    engine::TouchGroup* GetUILayer() const override { return UIBase::GetUILayer(); }
    int kind = 0;
};

class DialogPortsTest : public DialogUiTest {
protected:
    // Puts test dialogs behind the ports after the base fixture has set up the manager. Two kinds
    // of registration are used: Register hands over a unique_ptr, for dialogs the tests see being
    // used again, while RegisterNewScreen hands over a shared_ptr, for screens made anew at each
    // opening.
    void SetUp() override {
        DialogUiTest::SetUp();
        ScreenCatalogue& c = gUIMgr->Catalogue();
        c.Register<DescribeTipPort>([this] {
            auto made = std::make_unique<TestTip>(trace);
            tip = made.get();
            return made;
        });
        c.Register<QuickGetItemPort>([this] {
            auto made = std::make_unique<TestQuick>(trace);
            quick = made.get();
            return made;
        });
        c.Register<CommonBoxPort>([this] { return std::make_unique<TestBox>(trace); });
        c.Register<RedPointPort>([this] { return std::make_unique<TestMarks>(trace); });
        c.Register<CardBagDialogPort>([this] {
            auto made = std::make_unique<TestCardBag>(trace);
            bag = made.get();
            return made;
        });
        // Every run of this maker adds one entry to risings, so the vector's size counts the
        // presenters ever made, including those already dropped.
        RegisterNewScreen<RisingGoodsPort>(c, [this] {
            auto made = std::make_shared<TestRising>();
            risings.push_back(made);
            return made;
        });
        RegisterNewScreen<RecoverTipPort>(c, [this] {
            auto made = std::make_shared<TestRecoverTip>();
            tips.push_back(made);
            return made;
        });
    }
    // A null group counts as not being on the layer, so a missing dialog fails the expectation
    // instead of crashing the test.
    static bool On(engine::Node* layer, engine::Node* group) { return group != nullptr && group->GetParent() == layer; }

    Trace trace;
    // These three pointers only observe: ownership went to the catalogue with the unique_ptr. They
    // stay null until the maker first runs, which is why tests assert on them before use.
    TestTip* tip = nullptr;
    TestQuick* quick = nullptr;
    TestCardBag* bag = nullptr;
    // Weak pointers, so the test does not keep a screen alive and expired() tells when its last
    // owner let go of it.
    std::vector<std::weak_ptr<TestRising>> risings;
    std::vector<std::weak_ptr<TestRecoverTip>> tips;
};

TEST_F(DialogPortsTest, TheTipAndTheQuickGetListGoOntoTheTopLayerOnceWhileShown) {
    // Counted first so that groups already on the top layer do not matter. Three calls follow, but
    // only two groups are added, because both tip calls share one layer.
    const std::size_t before = GroupsOn(gUICtl->GetTopLayer()).size();
    gUIMgr->ShowDescribe(1, 7, {120, 80});
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(On(gUICtl->GetTopLayer(), tip->layer.Get()));
    gUIMgr->ShowDescribeWithItem(91005, {30, 200});
    gUIMgr->QuickGetItemById(91002);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(On(gUICtl->GetTopLayer(), quick->layer.Get()));
    EXPECT_EQ(trace, (Trace{"tip:Init(1,7,120)", "tip:InitWithItemId(91005,200)", "quick:Init(91002)"}));
    EXPECT_EQ(GroupsOn(gUICtl->GetTopLayer()).size(), before + 2) << "the tip shown again is not added twice";
}

// Covers the three forms of ShowCommonBox: code alone, code with callback, code with record. All
// go through one box, so Init appears once, ahead of the first code.
TEST_F(DialogPortsTest, TheBoxIsInitialisedBeforeItsFirstOpeningOnly) {
    int called = 0;
    gUIMgr->ShowCommonBox(1001);
    gUIMgr->ShowCommonBox(1002, [&called] { ++called; });
    gUIMgr->ShowCommonBox(1003, Value{{"title", "兑换奖励"}});
    EXPECT_EQ(trace, (Trace{"box:Init", "box:1001", "box:1002+callback", "box:1003+兑换奖励"}));
    EXPECT_EQ(called, 1);
}

TEST_F(DialogPortsTest, TheRedPointPresenterIsHeldOnceUntilReleased) {
    auto button = engine::MakeRef<engine::Panel>();
    gUIMgr->AddRedPointOnBtn(button.Get(), 3);
    gUIMgr->AddRedPointOnBtn(button.Get(), 5, 0);
    gUIMgr->ReleseRedPoint();
    // The second release finds no presenter and must leave no second "marks:Destroy" in the trace.
    // The request after it starts again with "marks:Init".
    gUIMgr->ReleseRedPoint();
    gUIMgr->AddRedPointOnBtn(button.Get(), 3);
    EXPECT_EQ(trace, (Trace{"marks:Init", "marks:3/-1", "marks:5/0", "marks:Destroy", "marks:Init", "marks:3/-1"}));
}

TEST_F(DialogPortsTest, TheCardBagDialogOpensOnTheMainLayerAndAFullClearEndsIt) {
    gUIMgr->OpenAddCardUI();
    ASSERT_NE(bag, nullptr);
    // Holds its own reference, because Destroy resets the dialog's pointer and the group's parent
    // is still read after the close.
    engine::RefPtr<engine::TouchGroup> first = bag->layer;
    EXPECT_TRUE(On(gUICtl->layerMain.Get(), first.Get()));
    gUIMgr->CloseAddCardUI();
    EXPECT_EQ(first->GetParent(), nullptr);
    gUIMgr->OpenAddCardUI();
    gUIMgr->CloseAllUI();
    EXPECT_EQ(bag->layer.Get(), nullptr) << "its replies go with its layer";
    // The same dialog object is used again here. Had the manager made a new one, loads would be
    // true again and a group would appear on the main layer.
    bag->loads = false;
    gUIMgr->OpenAddCardUI();
    EXPECT_TRUE(GroupsOn(gUICtl->layerMain.Get()).empty()) << "a dialog that does not load shows nothing";
    EXPECT_EQ(trace, (Trace{"bag:Init", "bag:Destroy", "bag:Init", "bag:Destroy", "bag:Init"}));
}

TEST_F(DialogPortsTest, EveryPresentationHasItsOwnPresenterDroppedOnceFinishedOrCutOff) {
    gUIMgr->RisingGetGoods(Value::array({30001, 30002}));
    // The shape of the goods picks the method: a flat array of numbers goes to ShowGoodsById, an
    // array of arrays to ShowGoodsByTable. A single number, as in the third call, is accepted too,
    // while a plain string is not.
    gUIMgr->RisingGetGoods(Value::array({Value::array({1, 2, 100})}), [] {});
    ASSERT_EQ(risings.size(), 2u);
    // The locked pointer lives only for this expression. Kept in a variable, it would hold the
    // presenter alive and the later expired() check would fail.
    EXPECT_EQ(risings[0].lock()->shown, "ids [30001,30002]");
    EXPECT_EQ(risings[1].lock()->shown, "table [[1,2,100]]");
    EXPECT_TRUE(risings[1].lock()->done);
    EXPECT_TRUE(On(gUICtl->GetTopLayer(), risings[1].lock()->layer.Get()));
    risings[0].lock()->finished = true;
    gUIMgr->RisingGetGoods(91005);
    EXPECT_TRUE(risings[0].expired()) << "finished: dropped when the next starts";
    // Three were made and the finished one was dropped, which leaves the second and the newest.
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 2u);
    gUIMgr->CloseAllUI();
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 0u) << "cut off, never to finish";
    gUIMgr->RisingGetGoods(Value("what"));
    EXPECT_EQ(risings.size(), 3u) << "goods of no known shape make no presenter";
}

TEST_F(DialogPortsTest, ARecoveryTipIsNewForEachOpeningAndKeptOneCloseAfterItsOwn) {
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_BP);
    // Asks for AP while the BP tip is still up. The request is ignored, so one tip exists and its
    // kind stays BP.
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    ASSERT_EQ(tips.size(), 1u) << "a tip on screen is not made again";
    EXPECT_EQ(gUIMgr->GetRecoverTip(), tips[0].lock().get());
    EXPECT_EQ(tips[0].lock()->kind, UIMgr::RECOVER_TYPE_BP);
    EXPECT_TRUE(On(gUICtl->layerMain.Get(), tips[0].lock()->GetUILayer()));
    EXPECT_EQ(GroupsOn(gUICtl->layerMain.Get()).size(), 1u);
    // After this close the manager no longer reports the tip but still keeps it alive, since the
    // close may be called from the tip's own button handler. The next close lets it go.
    gUIMgr->CloseRecoverTip();
    EXPECT_EQ(gUIMgr->GetRecoverTip(), nullptr);
    EXPECT_TRUE(GroupsOn(gUICtl->layerMain.Get()).empty());
    EXPECT_FALSE(tips[0].expired()) << "a tip closing itself is not destroyed under its own handler";
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    ASSERT_EQ(tips.size(), 2u);
    gUIMgr->CloseRecoverTip();
    EXPECT_TRUE(tips[0].expired()) << "retired by the next close";
    EXPECT_FALSE(tips[1].expired());
    // a tip whose layer went with a full clear is built again
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_BP);
    // The full clear takes the tip's layer without going through CloseRecoverTip. The next opening
    // must notice this and build a fourth tip instead of treating the third as still shown.
    gUIMgr->CloseAllUI();
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_EQ(tips[3].lock()->kind, UIMgr::RECOVER_TYPE_AP);
    EXPECT_TRUE(On(gUICtl->layerMain.Get(), tips[3].lock()->GetUILayer()));
}

TEST_F(DialogPortsTest, EachEffectViewIsANewOneFromTheTrainModulesMaker) {
    // The set-up above registers nothing for this port, so the call uses the maker already in the
    // catalogue. Naming the effect on one view and reading the other shows that they share no
    // state.
    std::shared_ptr<TrainEffectViewPort> first = gUIMgr->LoadTrainEffects();
    std::shared_ptr<TrainEffectViewPort> second = gUIMgr->LoadTrainEffects();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    first->setEffectName("sucess1011");
    EXPECT_EQ(first->GetEffectName(), "sucess1011");
    EXPECT_EQ(second->GetEffectName(), "");
}

// One entry of the manager and the port it needs.
struct MissingCase {
    // The manager's method name as it must appear in the log line. It repeats for the three forms
    // of ShowCommonBox, which each need their own case.
    const char* operation;
    std::string_view screen;
    std::function<void()> call;
};

TEST_F(DialogPortsTest, AnEntryWhoseDialogIsNotRegisteredLogsOneLineAndShowsNothing) {
    auto button = engine::MakeRef<engine::Panel>();
    // The button is put on the main layer so that a mark would have a real place to go. It is also
    // the one child expected there at the end.
    gUICtl->layerMain->AddChild(button);
    int called = 0;
    const MissingCase cases[] = {
        {"ShowDescribe", DescribeTipPort::kScreenName, [] { gUIMgr->ShowDescribe(1, 7, {0, 0}); }},
        {"ShowDescribeWithItem", DescribeTipPort::kScreenName, [] { gUIMgr->ShowDescribeWithItem(91005, {0, 0}); }},
        {"QuickGetItemById", QuickGetItemPort::kScreenName, [] { gUIMgr->QuickGetItemById(91005); }},
        {"RisingGetGoods", RisingGoodsPort::kScreenName, [&called] { gUIMgr->RisingGetGoods(91005, [&called] { ++called; }); }},
        {"ShowCommonBox", CommonBoxPort::kScreenName, [] { gUIMgr->ShowCommonBox(1001); }},
        {"ShowCommonBox", CommonBoxPort::kScreenName, [&called] { gUIMgr->ShowCommonBox(1002, [&called] { ++called; }); }},
        {"ShowCommonBox", CommonBoxPort::kScreenName, [] { gUIMgr->ShowCommonBox(1003, Value{{"title", "奖励"}}); }},
        {"AddRedPointOnBtn", RedPointPort::kScreenName, [&button] { gUIMgr->AddRedPointOnBtn(button.Get(), 3); }},
        {"OpenRecoverTip", RecoverTipPort::kScreenName, [] { gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP); }},
        {"OpenAddCardUI", CardBagDialogPort::kScreenName, [] { gUIMgr->OpenAddCardUI(); }},
        {"CloseAddCardUI", CardBagDialogPort::kScreenName, [] { gUIMgr->CloseAddCardUI(); }},
        {"LoadTrainEffects", TrainEffectViewPort::kScreenName, [] { EXPECT_EQ(gUIMgr->LoadTrainEffects(), nullptr); }},
    };
    // Removes the makers registered in the set-up, so each call below finds nothing behind its
    // port.
    gUIMgr->Catalogue().Clear();
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new capture for each case keeps the count of lines from including earlier cases.
        engine::LogCapture log;
        c.call();
        const std::string line = "[gUIMgr] " + std::string(c.operation) + ": screen " + std::string(c.screen) + " is not registered";
        int lines = 0;
        // Counts by the common ending, not by the full line, so a second message naming another
        // operation or screen is caught as well.
        for (const auto& l : log.Lines()) lines += l.text.find("is not registered") != std::string::npos ? 1 : 0;
        EXPECT_TRUE(log.Contains(line)) << log.Joined();
        EXPECT_EQ(lines, 1) << log.Joined();
    }
    // Neither the goods nor the box may run its callback when nothing was shown.
    EXPECT_EQ(called, 0);
    EXPECT_EQ(gUICtl->GetTopLayer()->GetChildrenCount(), 0u);
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), 1u) << "only the button";
    EXPECT_EQ(button->GetChildrenCount(), 0u) << "no mark";
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 0u);
    EXPECT_EQ(gUIMgr->GetRecoverTip(), nullptr);
    // Closing the card bag dialog logs the missing screen, as its case above shows. Releasing the
    // marks and clearing everything must stay silent when nothing is held.
    engine::LogCapture quiet;
    gUIMgr->ReleseRedPoint();
    gUIMgr->CloseAllUI();
    EXPECT_FALSE(quiet.Contains("is not registered")) << "nothing was held, nothing to reach: " << quiet.Joined();
}

}  // namespace
}  // namespace dialog_test
