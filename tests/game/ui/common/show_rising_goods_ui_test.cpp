/*
 * Checks the presentation in which obtained items flash up one after another in a row of slots.
 * Time moves only when a test steps frames, so icons can be checked at exact points: each flash
 * reveals its icon, then hands over to the next slot. After the last one the group is removed and
 * the callback runs once. Goods may be a single id, a list of ids or a list of arrays with the id
 * in second place, and input of another shape ends in a message box without the callback.
 */
#include "game/ui/common/show_rising_goods_ui.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "engine/label_node.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using engine::Value;

class RisingGoodsTest : public DialogUiTest {
protected:
    engine::Node* Top() const { return gUICtl->GetTopLayer(); }
    // Null before a presentation starts and after it ends, so tests use it to see whether one is
    // running. The search for panelSingle also finds presentations that use the double row, as
    // both rows share one root.
    engine::Widget* Root() const {
        engine::TouchGroup* g = GroupWith(Top(), "panelSingle");
        return g != nullptr ? g->GetRoots().front() : nullptr;
    }
    // Dereferences the root, so a presentation has to be running.
    engine::Widget* Slot(const std::string& path) const { return Root()->FindByPath(path); }
    // The slots that show an icon (an attached node besides the flash), as "panel/child_k".
    std::vector<std::string> SlotsWithIcons() const {
        std::vector<std::string> out;
        for (const char* panel : {"panelSingle", "panelDouble"}) {
            for (int k = 1; k <= 8; ++k) {
                engine::Widget* slot = Slot(std::string(panel) + "/child_" + std::to_string(k));
                // Both rows are tried with eight names, and slots a row does not have are passed
                // over.
                if (slot == nullptr) continue;
                for (engine::Node* n : slot->GetNodes()) {
                    // The flash is an armature, so any other attached node counts as the icon. The
                    // break keeps a slot from being listed twice.
                    if (dynamic_cast<engine::Armature*>(n) == nullptr) {
                        out.push_back(std::string(panel) + "/child_" + std::to_string(k));
                        break;
                    }
                }
            }
        }
        return out;
    }
    static constexpr float kFrame = 1.0f / 60;
};

TEST_F(RisingGoodsTest, SlotsFollowTheCount) {
    struct Case {
        int n;
        const char* panel;
        int first;
    };
    // Odd counts use the single row and even ones the double row, centred: three items take slots
    // 3 to 5 of seven, and two items take slots 4 and 5 of eight.
    for (const Case& c : {Case{1, "panelSingle", 4}, Case{2, "panelDouble", 4}, Case{3, "panelSingle", 3},
                          Case{7, "panelSingle", 1}, Case{8, "panelDouble", 1}}) {
        SCOPED_TRACE(c.n);
        EXPECT_STREQ(RisingGoodsUI::PanelFor(c.n), c.panel);
        EXPECT_EQ(RisingGoodsUI::FirstSlotFor(c.n), c.first);
    }
}

TEST_F(RisingGoodsTest, ASingleIdAndAListOfOneShowTheSameIconInTheMiddleSlot) {
    for (const Value& goods : {Value(91004), Value::array({91004})}) {
        SCOPED_TRACE(goods.dump());
        int called = 0;
        gUIMgr->RisingGetGoods(goods, [&] { ++called; });
        ASSERT_NE(Root(), nullptr);
        Step(kFrame, 21);  // past the flash's "cardappear"
        EXPECT_EQ(SlotsWithIcons(), (std::vector<std::string>{"panelSingle/child_4"}));
        // Makes 61 frames in all, well past frame 40, where a lone icon leaves and the
        // presentation ends.
        Step(kFrame, 40);
        EXPECT_EQ(Root(), nullptr);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(RisingGoodsTest, EachIconAppearsWhenThePreviousFlashReachesItsAppearFrame) {
    // a flash shows its icon at its frame 20 and takes it away at frame 40, when the next shows
    gUIMgr->RisingGetGoods(Value::array({91001, 91002, 91003}));
    // The checks at frames 30, 50, 70 and 90 fall midway between changes, so being a frame early
    // or late does not matter. Three icons occupy the spans 20 to 40, 40 to 60 and 60 to 80.
    Step(kFrame, 30);
    EXPECT_EQ(SlotsWithIcons(), (std::vector<std::string>{"panelSingle/child_3"}));
    Step(kFrame, 20);
    EXPECT_EQ(SlotsWithIcons(), (std::vector<std::string>{"panelSingle/child_4"}));
    Step(kFrame, 20);
    EXPECT_EQ(SlotsWithIcons(), (std::vector<std::string>{"panelSingle/child_5"}));
    Step(kFrame, 20);
    EXPECT_TRUE(SlotsWithIcons().empty());
}

TEST_F(RisingGoodsTest, NineRewardEntriesShowTheFirstEightInTheDoubleRowAndCallBackOnceAtTheEnd) {
    Value goods = Value::array();
    // The id is the second element and the count the third, so the fifth entry is item 91005 five
    // times.
    for (int i = 1; i <= 9; ++i) goods.push_back(Value::array({4, 91000 + i, i}));
    int called = 0;
    gUIMgr->RisingGetGoods(goods, [&] { ++called; });
    std::vector<std::string> seen;
    // Eight icons finish at about frame 180. The limit of 240 only keeps the test from looping
    // forever if the root stays.
    for (int frame = 0; frame < 60 * 4 && Root() != nullptr; ++frame) {
        for (const std::string& s : SlotsWithIcons()) {
            // Keeps each slot at its first sighting, so the list also records the order in which
            // the slots lit up.
            if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
        }
        EXPECT_EQ(called, 0);
        Step(kFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"panelDouble/child_1", "panelDouble/child_2", "panelDouble/child_3",
                                              "panelDouble/child_4", "panelDouble/child_5", "panelDouble/child_6",
                                              "panelDouble/child_7", "panelDouble/child_8"}));
    EXPECT_EQ(Root(), nullptr);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(CountAudio("playEffect res/sounds/skill_condition.mp3 once"), 8);
    // Another second of frames shows that the callback is not repeated after the end.
    Step(kFrame, 60);
    EXPECT_EQ(called, 1);
}

TEST_F(RisingGoodsTest, EntriesWithACountShowTheStripAndEntriesWithoutShowNone) {
    gUIMgr->RisingGetGoods(Value::array({Value::array({4, 91004, 2}), Value::array({4, 91005})}));
    Step(kFrame, 21);
    engine::Widget* first = Slot("panelDouble/child_4");
    ASSERT_EQ(first->GetNodes().size(), 2u);
    ASSERT_EQ(first->GetNodes().back()->GetChildren().size(), 1u);  // the dark strip
    // The path runs from the icon, the last node of the slot, to its strip and then to the label
    // on it.
    auto* label = dynamic_cast<engine::TextLabel*>(first->GetNodes().back()->GetChildren()[0]->GetChildren()[0].Get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetString(), "X2");
    // Frame 42 is just past frame 40, where the first icon gives way to the second.
    Step(kFrame, 21);
    engine::Widget* second = Slot("panelDouble/child_5");
    ASSERT_EQ(second->GetNodes().size(), 2u);
    EXPECT_TRUE(second->GetNodes().back()->GetChildren().empty());
}

TEST_F(RisingGoodsTest, AnArgumentOfUnknownShapeSaysSoAndLeavesNothingBehind) {
    // An empty list, an id written as text, an object and a list holding only text. None of them
    // offers a usable id.
    for (const Value& goods : {Value::array(), Value("91004"), Value::object(), Value::array({"x"})}) {
        SCOPED_TRACE(goods.dump());
        int called = 0;
        gUIMgr->RisingGetGoods(goods, [&] { ++called; });
        EXPECT_EQ(BoxText(), "传参类型错误");
        EXPECT_EQ(Root(), nullptr);
        CloseBox();
        // Longer than a one-item presentation lasts, so a callback run by mistake would be seen.
        Step(kFrame, 90);
        EXPECT_EQ(called, 0);
    }
}

TEST_F(RisingGoodsTest, EntriesOfTheWrongKindAreSkippedAndNoneLeftSaysTheListIsEmpty) {
    int called = 0;
    gUIMgr->RisingGetGoods(Value::array({91004, "x"}), [&] { ++called; });
    CloseBox();
    Step(kFrame, 90);
    ASSERT_EQ(called, 1);
    gUIMgr->RisingGetGoods(Value::array({Value::array({4, 91004}), 5}), [&] { ++called; });
    Step(kFrame, 90);
    EXPECT_EQ(called, 2);
    RisingGoodsUI only;
    ASSERT_TRUE(only.Init());
    // Calls the table form directly. Neither entry is an array, so nothing remains after skipping,
    // and the layer is gone along with the callback.
    only.ShowGoodsByTable(Value::array({5, "x"}), [&] { ++called; });
    EXPECT_EQ(BoxText(), "传入获取物品列表为空");
    EXPECT_EQ(only.GetUILayer(), nullptr);
    EXPECT_EQ(called, 2);
}

TEST_F(RisingGoodsTest, OverlappingPresentationsEachPlayToTheirOwnEnd) {
    std::vector<std::string> trace;
    gUIMgr->RisingGetGoods(Value::array({91001, 91002}), [&] { trace.push_back("first"); });
    // The first presentation has two icons and ends near frame 60. The second starts at frame 10
    // with one icon and ends near frame 50, so its callback comes first.
    Step(kFrame, 10);
    gUIMgr->RisingGetGoods(Value(91004), [&] { trace.push_back("second"); });
    EXPECT_EQ(GroupsOn(Top()).size(), 2u);
    Step(kFrame, 60 * 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(GroupsOn(Top()).empty());
}

TEST_F(RisingGoodsTest, ACallbackMayStartTheNextPresentation) {
    int rounds = 0;
    // A named std::function lets the callback pass itself on. Rounds 1 and 2 start another
    // presentation and round 3 stops, which takes about 120 of the 240 frames stepped below.
    std::function<void()> again = [&] {
        if (++rounds < 3) gUIMgr->RisingGetGoods(Value(91004), again);
    };
    gUIMgr->RisingGetGoods(Value(91004), again);
    Step(kFrame, 60 * 4);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(GroupsOn(Top()).empty());
}

}  // namespace
}  // namespace dialog_test
