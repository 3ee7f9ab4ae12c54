// The tab-panel base: inner tabs with one selected, the refused-tab restore, the layout stack,
// the index arithmetic, the page protocol and the data-room data manager.
#include "game/ui/library/library_base_ui.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/panel.h"
#include "game/common/module_registry.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_data_manager.h"
#include "support/ui_fixture.h"

namespace {

// A page with three inner tab buttons in a row; the second tab refuses as the chat page refuses
// its guild tab, by restoring the tab selected before.
class ThreeTabPage : public LibraryBaseUI {
public:
    // Builds the page in code: a root of 960 x 640 and three buttons at x 150, 300 and 450, each
    // entered in tBtnShowList with the action its tab runs. Entry order gives the tab number, tab
    // n at index n - 1, and Btn relies on that.
    explicit ThreeTabPage(engine::TouchGroup& group) {
        root = engine::MakeRef<engine::Panel>();
        root->SetName("page");
        root->SetSize({960, 640});
        group.AddWidget(root);
        for (int i = 1; i <= 3; ++i) {
            auto btn = engine::MakeRef<engine::Button>();
            btn->SetName("btnTab" + std::to_string(i));
            btn->SetSize({100, 50});
            btn->SetPosition({150.0f * i, 500});
            root->AddChild(btn);
            // The list keeps a bare pointer, good as long as root holds the button as its child.
            // The action captures this, so the page must not be moved or copied; the fixture keeps
            // it behind a unique_ptr.
            tBtnShowList.push_back({btn.Get(), [this, i] { Chosen(i); }});
        }
    }
    // Runs after the base has already made tab i the shown one, so a refusal has to undo that:
    // with tab 3 open, a press on tab 2 arrives with nBtnBeforeFlag at 3, which is set back and
    // then drawn. The press is recorded in shown even when refused.
    void Chosen(int i) {
        shown.push_back(i);
        if (i == 2 && refuseSecond) {
            SetBtnShowFlag(nBtnBeforeFlag);
            RefershBtnShowState();
        }
    }
    engine::Button* Btn(int i) const { return tBtnShowList[static_cast<std::size_t>(i - 1)].btn; }

    std::vector<int> shown;
    bool refuseSecond = false;
};

class LibraryBaseUITest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        group = AddGroup(0);
        page = std::make_unique<ThreeTabPage>(*group);
        // Tab 1 is selected through the base's calls and not by a tap, so Chosen does not run and
        // shown starts empty; the first test counts on that when it expects just {3}.
        page->SetBtnShowFlag(1);
        page->RefershBtnShowState();
        page->BtnShow();
    }
    void TearDown() override {
        // The page goes first, while the screen set up by UiTest still stands, in the reverse of
        // the order in SetUp.
        page.reset();
        ModuleRegistry::Clear();
        UiTest::TearDown();
    }
    // Not the plain opposite of Selectable: a button that is highlighted but still takes touch
    // satisfies neither, so a half-updated tab fails whichever of the two is expected.
    bool Selected(int i) const { return page->Btn(i)->IsHighlighted() && !page->Btn(i)->IsTouchEnabled(); }
    bool Selectable(int i) const { return !page->Btn(i)->IsHighlighted() && page->Btn(i)->IsTouchEnabled(); }

    engine::RefPtr<engine::TouchGroup> group;
    std::unique_ptr<ThreeTabPage> page;
};

TEST_F(LibraryBaseUITest, PressedTabBecomesTheSelectedOneAndRunsItsAction) {
    EXPECT_TRUE(Selected(1));
    driver_.Tap("page/btnTab3");
    EXPECT_EQ(page->shown, (std::vector<int>{3}));
    EXPECT_EQ(page->nBtnShowFlag, 3);
    EXPECT_EQ(page->nBtnBeforeFlag, 1);
    EXPECT_TRUE(Selected(3));
    EXPECT_TRUE(Selectable(1));
    EXPECT_TRUE(Selectable(2));
    driver_.TapBeside("page/btnTab3");
    EXPECT_EQ(page->shown.size(), 1u) << "the selected tab takes no touch";
}

TEST_F(LibraryBaseUITest, RefusedTabRestoresTheTabSelectedBefore) {
    // Leaves the starting tab first, so that a restore which simply went back to tab 1 would be
    // told apart from one that goes back to the tab before.
    driver_.Tap("page/btnTab3");
    page->refuseSecond = true;
    driver_.Tap("page/btnTab2");
    EXPECT_EQ(page->shown, (std::vector<int>{3, 2}));
    EXPECT_EQ(page->nBtnShowFlag, 3);
    EXPECT_TRUE(Selected(3));
    EXPECT_TRUE(Selectable(1));
    EXPECT_TRUE(Selectable(2));
}

TEST_F(LibraryBaseUITest, SetBtnShowSetsTouchAndVisibilityTogether) {
    // Tab 2 is unselected and so visible and touchable at this point, which gives the first call
    // both states to switch off.
    LibraryBaseUI::SetBtnShow(page->Btn(2), false);
    EXPECT_FALSE(page->Btn(2)->IsVisible());
    EXPECT_FALSE(page->Btn(2)->IsTouchEnabled());
    LibraryBaseUI::SetBtnShow(page->Btn(2), true);
    EXPECT_TRUE(page->Btn(2)->IsVisible());
    EXPECT_TRUE(page->Btn(2)->IsTouchEnabled());
}

// The returned reference is the only one to the new panel, so it lives just as long as the caller,
// a parent or a stack keeps it.
engine::RefPtr<engine::Widget> Named(const std::string& name) {
    auto w = engine::MakeRef<engine::Panel>();
    w->SetName(name);
    return w;
}

TEST_F(LibraryBaseUITest, LayoutStackAppendsReplacesAndFallsBackToTheLast) {
    LibraryBaseUI stack;
    EXPECT_EQ(stack.LayoutAtIndex(), nullptr);
    stack.PushLayout(Named("a"));
    stack.PushLayout(Named("b"));
    stack.PushLayout(Named("c"));
    EXPECT_EQ(stack.LayoutAtIndex(1)->GetName(), "a");
    EXPECT_EQ(stack.LayoutAtIndex()->GetName(), "c");
    // Positions count from 1, and one past the end gives the last layout instead of null: 7 of 3
    // is "c". Null comes back only from the empty stack above.
    EXPECT_EQ(stack.LayoutAtIndex(7)->GetName(), "c");
    // A position given to PushLayout replaces the layout there and does not insert, so the count
    // stays at 3.
    stack.PushLayout(Named("B"), 2);
    EXPECT_EQ(stack.LayoutAtIndex(2)->GetName(), "B");
    EXPECT_EQ(stack.LayoutCount(), 3u);

    auto host = engine::MakeRef<engine::Panel>();
    // A child already in the host shows that ShowTargetLayout clears the host before adding: one
    // child must remain, not two.
    host->AddChild(Named("old"));
    stack.SetPanelLayout(host.Get());
    stack.ShowTargetLayout(9);
    ASSERT_EQ(host->GetChildrenCount(), 1u);
    EXPECT_EQ(host->GetChildren()[0]->GetName(), "c");
    stack.ShowTargetLayout(1);
    ASSERT_EQ(host->GetChildrenCount(), 1u);
    EXPECT_EQ(host->GetChildren()[0]->GetName(), "a");
    stack.RemovePanelLayoutChildren();
    EXPECT_EQ(stack.LayoutCount(), 0u);
}

TEST_F(LibraryBaseUITest, FreeLayoutIsDetachedAndStaysUsable) {
    LibraryBaseUI stack;
    auto parent = engine::MakeRef<engine::Panel>();
    engine::Widget* raw = nullptr;
    {
        auto layout = Named("free");
        raw = layout.Get();
        parent->AddChild(layout);
        // The third argument takes the layout out of its parent. With the local reference gone at
        // the end of this block too, the stack's own reference is what keeps raw valid for the
        // checks below.
        stack.PushLayout(layout, std::nullopt, true);
    }
    EXPECT_EQ(raw->GetParent(), nullptr);
    EXPECT_EQ(stack.LayoutAtIndex(), raw);
    EXPECT_EQ(raw->GetName(), "free");
}

TEST_F(LibraryBaseUITest, IndexArithmeticCountsColumnsFromOne) {
    EXPECT_EQ(LibraryBaseUI::GetArrayIndex(1, 1, 6), 7);
    EXPECT_EQ(LibraryBaseUI::GetArrayIndex(0, 6, 6), 6);
    // Rows count from 0 but columns from 1, so index 6 of 6 columns is the last column of row 0;
    // plain division would give row 1, column 0. The way back is row * columns + column, as in 1 *
    // 6 + 1 = 7.
    EXPECT_EQ(LibraryBaseUI::GetRowAndColumn(6, 6), (std::pair<int, int>{0, 6}));
    EXPECT_EQ(LibraryBaseUI::GetRowAndColumn(7, 6), (std::pair<int, int>{1, 1}));
    // Twenty indices in 4 columns fill five whole rows, so the round trip crosses a row's end five
    // times.
    for (int index = 1; index <= 20; ++index) {
        auto [row, column] = LibraryBaseUI::GetRowAndColumn(index, 4);
        EXPECT_EQ(LibraryBaseUI::GetArrayIndex(row, column, 4), index);
    }
}

TEST_F(LibraryBaseUITest, PanelCellCopiesTheTemplateUnderNumberedNames) {
    LibraryBaseUI cells;
    auto parameter = cells.CreateLayoutParameter();
    EXPECT_EQ(parameter->gravity, engine::LinearGravity::CenterVertical);
    auto holder = engine::MakeRef<engine::Panel>();
    auto cell = Named("cell");
    holder->AddChild(cell);
    // The template keeps number 1 and is not added itself; the three copies go on from it as
    // imgIcon2 to imgIcon4.
    auto icon = Named("imgIcon1");
    cells.SetPanelCell(cell.Get(), icon.Get(), 3);
    ASSERT_EQ(cell->GetChildrenCount(), 3u);
    EXPECT_EQ(cell->GetChildren()[0]->GetName(), "imgIcon2");
    EXPECT_EQ(cell->GetChildren()[2]->GetName(), "imgIcon4");
    // Compares identity, not equal settings: the copies share the object made by
    // CreateLayoutParameter, which therefore has to be called before SetPanelCell.
    EXPECT_EQ(static_cast<engine::Widget*>(cell->GetChildren()[1].Get())->GetLayoutParameter(), parameter);
    // SetPanelCell also takes the cell out of its holder, so from then on the local reference
    // keeps it alive.
    EXPECT_EQ(cell->GetParent(), nullptr);
}

TEST_F(LibraryBaseUITest, HideKeepsTheRootAndDestroyForgetsItTwiceHarmlessly) {
    page->HidePanel();
    // Hiding only detaches the root, and the page still holds it; Destroy is what lets go of it,
    // and a second call must find nothing left to do.
    EXPECT_EQ(page->GetRoot()->GetParent(), nullptr);
    EXPECT_NE(page->GetRoot(), nullptr);
    page->Destroy();
    page->Destroy();
    EXPECT_EQ(page->GetRoot(), nullptr);
    EXPECT_EQ(page->data, nullptr);
}

TEST_F(LibraryBaseUITest, ConstructorKeepsArgumentKeysButNotThePageFields) {
    auto args = SharedTable::Make();
    args->Set(std::string("nTabCount"), engine::Value(4));
    // This key has the name of a page field, so it is dropped: it neither sets the field, which
    // stays 0, nor remains among the arguments. nTabCount matches no such field and is kept.
    args->Set(std::string("nBtnShowFlag"), engine::Value(9));
    LibraryBaseUI made(args.get());
    EXPECT_EQ(made.nBtnShowFlag, 0);
    EXPECT_NE(made.Args().Get(std::string("nTabCount")), nullptr);
    EXPECT_EQ(made.Args().Get(std::string("nBtnShowFlag")), nullptr);
    LibraryBaseUI none(nullptr);
    EXPECT_TRUE(none.Args().entries.empty());
}

TEST_F(LibraryBaseUITest, DataManagerHasOneObjectPerDataRoomTab) {
    LibraryDataMgr& mgr = libraryDataMgr();
    EXPECT_EQ(mgr.nBtnTypeFlag, 0);
    // Walks the tab constants as consecutive numbers, so a tab added between these two ends needs
    // a data object as well.
    for (int tab = library::BTN_INFO; tab <= library::BTN_SOUND_SETTING; ++tab) {
        mgr.SetBtnTypeFlag(tab);
        EXPECT_NE(mgr.GetDataObj(), nullptr) << tab;
    }
    mgr.SetBtnTypeFlag(library::BTN_ATTAINMENT);
    EXPECT_EQ(mgr.GetDataObj()->ClassName(), "LibraryAttainmentData");
    // An absent tab resets the flag to 0, which stands for no tab: the lookup then gives null and
    // logs it. The capture has to exist before that call to catch the line.
    mgr.SetBtnTypeFlag(std::nullopt);
    EXPECT_EQ(mgr.nBtnTypeFlag, 0);
    engine::LogCapture log;
    EXPECT_EQ(mgr.GetDataObj(), nullptr);
    EXPECT_TRUE(log.Contains("tab 0 has no data object"));

    LibraryBaseUI dataPage;
    // InitDataObj takes the object of the manager's current tab, so the tab must be set first; the
    // page then points at the manager's own object, not at a copy.
    mgr.SetBtnTypeFlag(library::BTN_FAQ);
    dataPage.InitDataObj();
    EXPECT_EQ(dataPage.data, mgr.GetDataObj());
}

}  // namespace
