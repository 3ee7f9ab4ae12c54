// A new player's road as a release build runs it on the Korean-account channel: registration of
// a ten-character account in the account popup, the login with it, the opening, then the
// beginner guide on the real screens with its stories told by the real story player: all 13
// modules in one walk with a relaunch and the test server's designed defeats, the home page's
// start of the later modules at a login, and a skip that still holds after a relaunch.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/page_view.h"
#include "engine/ui/table_view.h"
#include "game/common/global_cfg.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/guide/beginner_guide.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/login/login_account_ctl.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/login/login_ui.h"
#include "game/ui/login/server_list.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/task/task_net_data.h"
#include "game/ui/train/train_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/message_box.h"
#include "native/io_loop.h"
#include "engine/node_walk.h"
#include "support/geometry_check.h"
#include "testserver/lib/handlers_hub.h"
#include "testserver/lib/replies.h"
#include "../ui/login/login_fixture.h"
#include "new_player_fixture.h"

namespace road_test {
namespace {

using new_player::kFrame;
using new_player::kWalkFrame;
using new_player::Opening;

constexpr const char* kAccount = "tester9123";
constexpr const char* kPassword = "secret12";


class NewPlayerRoadTest : public new_player::NewPlayerClient {
protected:
    void DismissLevelUp() { NewPlayerClient::DismissLevelUp([this] { return OverlayShown(); }); }
    void SetUp() override {
        LoginCtlTest::SetUp();
        Prepare();
    }
    // The battle speed a player picks holds for the run of the client; the next test starts at 1.
    void TearDown() override {
        FightUI::SetDefaultPlaySpeed(1);
        LoginCtlTest::TearDown();
    }
    // As a release build: the guide draws its rows; its stories go through the real player and
    // are counted on the way.
    void Prepare() {
        // as a release build's start leaves them (the network fixture's client starts as a
        // debug one)
        gIsRelease = true;
        gUIUsePlist = true;
        gIsSkipNewGuide = false;
        // As the game's start does: the player record takes the server's pushes, and the main
        // story has its stage index.
        gDataMgr->Init();
        gConfigReader->Init();
        guide = dynamic_cast<BeginnerGuide*>(gUIMgr->Catalogue().Get<BeginnerGuidePort>("test"));
        ASSERT_NE(guide, nullptr);
        guide->SetStoryPlayer([this](int row, std::function<void()> done) {
            stories.push_back(row);
            UIMgr::StoryArgs args;
            args.type = 3;
            args.guideIndex = row;
            args.finishCallback = [this, row, done = std::move(done)] {
                told.push_back(row);
                done();
            };
            gUIMgr->ShowStory(args);
        });
    }
    // The app closed and started again: a fresh client on the same servers, at the login screen.
    void RelaunchToLogin() {
        Relaunch();
        gUIMgr->OpenUIScene();
        gUIMgr->OpenLoginUI();
        ctl = dynamic_cast<LoginCtl*>(gUIMgr->GetLoginCtl());
        ASSERT_NE(ctl, nullptr);
        Step(0);
        PointAtLoginServer(servers->login.Port());
        Listen(gEventId.E_LOGIN_SUCC, "login succ");
        stories.clear();
        Prepare();
    }


    // The account popup filled with the new account and confirmed, up to the server's answer box.
    void Register() {
        driver.Tap(*ctl->GetLoginScreen()->btnQuickLogin);
        Step(0);  // the popup's boxes come a frame later
        LoginAccountView& popup = ModuleRegistry::Get<LoginAccountCtl>().GetView();
        ASSERT_NE(popup.GetEditBoxAccount(), nullptr);
        driver.Type(*popup.GetEditBoxAccount(), kAccount);
        driver.Commit(*popup.GetEditBoxAccount());
        driver.Type(*popup.GetEditBoxPassword(), kPassword);
        driver.Commit(*popup.GetEditBoxPassword());
        driver.Tap(*engine::FindWidget<engine::Button>(*popup.GetRoot(), "btnConfirm", "test"));
        ASSERT_TRUE(WaitForBox());
    }
    // The account popup, the registration and the login with the account it made.
    void RegisterAndLogIn() {
        ASSERT_NO_FATAL_FAILURE(Register());
        EXPECT_EQ(BoxText(), "注册成功");
        AnswerBox();
        EXPECT_EQ(ctl->GetLoginScreen()->editBoxAccount->GetText(), kAccount) << "the whole account, not cut";
        TapLoginAndChooseServer();
    }
    void TapLoginAndChooseServer() {
        driver.Tap(*ctl->GetLoginScreen()->btnLogin);
        ASSERT_TRUE(StepUntil([] { return login_screens::GetServerList() != nullptr; })) << "no server list: locked out";
        EXPECT_EQ(servers->login.ReceivedWith(1100).back().json["User_Name"], kAccount);
        ServerList* list = login_screens::GetServerList();
        driver.Tap(*engine::FindWidget<engine::Widget>(*list->GetRootPanel(), "btnOk", "test"));
    }

    // --- the guide ---------------------------------------------------------------------------
    bool OverlayShown() const { return guide->uiLayer && guide->uiLayer->IsVisible(); }
    // The story's text box, which takes its advancing taps once the curtain is up (the story
    // panel enabled; before, and once the lines are over, it takes none).
    static constexpr const char* kStoryDialog = "panelStory/panelDialog";
    bool StoryTakesTaps() const {
        engine::Widget* dialog = driver.Find(kStoryDialog);
        return dialog != nullptr && Tappable(kStoryDialog) && dialog->IsEnabledInTree();
    }
    // 结束指引 on show (a guide that never ran since the launch has built none).
    bool SkipShown() const { return guide->menuSkip && guide->menuSkip->IsVisible(); }
    engine::Rect StencilRect() const { return guide->nodeClip->StencilRect(); }
    // A guide story: read line by line with taps on its text box, until the guide moves on.
    void ReadStory(int row) {
        ASSERT_TRUE(Until([&] { return !stories.empty() && stories.back() == row; })) << "story " << row << " not told; module " << guide->GetNowModel() << " row " << guide->GetNowStep() << " running " << guide->isRuning
            << " shows " << guide->IsShowGuideNow() << " stage " << gDataMgr->GetUserinfo().lastFubenId << " level " << gDataMgr->GetUserinfo().level << " uid " << guide->currentUid << "\n" << Recent();
        ASSERT_TRUE(Until([&] {
            if (guide->GetNowStep() != row) return true;
            if (StoryTakesTaps()) {
                EXPECT_TRUE(driver.Tap(kStoryDialog)) << "story " << row;
            }
            return false;
        }, 60)) << "story " << row << " does not end";
    }
    // Frames while a stage's own story or the battle may be skipped by the player.
    bool Walk(const std::function<bool()>& done, float seconds = 30) {
        return Until([&] {
            WatchBattle();
            if (done()) return true;
            // a story's skip on show (the battle's is hidden on this channel, with its screen around it)
            if (engine::Widget* skip = new_player::StorySkip(driver)) driver.Tap(*skip);
            return false;
        }, seconds, kWalkFrame);
    }
    // Walks on until the widget takes taps, then taps it: true only when the tap reached it.
    bool WalkToTap(std::string_view path, float seconds = 30) {
        return Walk([&] { return Tappable(path); }, seconds) && driver.Tap(path);
    }
    void DrawnRow(int row) {
        ASSERT_TRUE(Walk([&] { return guide->GetNowStep() == row && OverlayShown() && !guide->isNextNotFinsh; }))
            << "row " << row << " not drawn; the guide is on row " << guide->GetNowStep() << "; progress " << gDataMgr->GetUserinfo().lastFubenId << " fights " << servers->game.ReceivedWith(1604).size() << " level " << gDataMgr->GetUserinfo().level << " box '" << BoxText() << "' summons " << servers->game.ReceivedWith(1703).size() << "\n" << Recent();
    }
    // The box's text, or its title when it has one.
    static std::string ShownBox() {
        if (!BoxShown()) return {};
        return gMessageBox->panelTitle->IsVisible() ? gMessageBox->lblTitle->GetText() : gMessageBox->lblContent->GetText();
    }
    void TapGuided() {
        ASSERT_NO_FATAL_FAILURE(DismissLevelUp());
        const engine::Rect area = StencilRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        ASSERT_FALSE(guide->FilterTouch(centre)) << "row " << guide->GetNowStep();
        driver.TapAt(centre);
    }
    // The card list's fixed area over its first card.
    void TapFirstCard() {
        CardListUI* list = FindCardListUI();
        ASSERT_NE(list, nullptr);
        engine::TableViewCell* cell = list->GetTable()->CellAtIndex(0);
        ASSERT_NE(cell, nullptr) << "zone " << gDataMgr->GetUserinfo().userZoneId << " main " << gUIMgr->GetMainCardId(2) << " has " << gDataMgr->GetCardListData().GetCardInfo(engine::Value(gUIMgr->GetMainCardId(2))).has_value() << " cards " << gDataMgr->GetCardListData().GetCardListArray().size();
        auto* card = dynamic_cast<engine::Widget*>(cell->GetChildByTag(1000));
        ASSERT_NE(card, nullptr);
        const engine::Vec2 p = card->WorldAnchorPosition();
        const engine::Size s = card->GetContentSize();
        const engine::Vec2 a = card->GetAnchorPoint();
        const engine::Rect area = StencilRect();
        const float left = std::max(p.x - s.width * a.x, area.origin.x);
        const float right = std::min(p.x + s.width * (1 - a.x), area.origin.x + area.size.width);
        const float bottom = std::max(p.y - s.height * a.y, area.origin.y);
        const float top = std::min(p.y + s.height * (1 - a.y), area.origin.y + area.size.height);
        ASSERT_TRUE(left < right && bottom < top) << "the area misses the first card";
        driver.TapAt({(left + right) / 2, (bottom + top) / 2});
    }
    void ToTheFight(int firstRow) {
        for (int row = firstRow; row < firstRow + 4; ++row) {
            ASSERT_NO_FATAL_FAILURE(DrawnRow(row));
            ASSERT_NO_FATAL_FAILURE(ExpectArrowOnScreen(row));
            if (row == firstRow + 3) {
                ExpectOnScreen("CostPanel/BlackImage");  // the stage window
                StageFightStarts(gDataMgr->GetUserinfo().lastFubenId);  // the newest stage
            }
            ASSERT_NO_FATAL_FAILURE(TapGuided());  // bar, part, stage, fight button
        }
    }
    void ExpectOnScreen(std::string_view path) {
        engine::Widget* w = driver.Find(path);
        ASSERT_NE(w, nullptr) << path;
        const engine::Vec2 p = w->WorldAnchorPosition();
        const engine::Size s = w->GetContentSize();
        const engine::Vec2 a = w->GetAnchorPoint();
        const engine::Size screen = engine::Director::Get().LogicalSize();
        EXPECT_GE(p.x - s.width * a.x, 0) << path;
        EXPECT_GE(p.y - s.height * a.y, 0) << path;
        EXPECT_LE(p.x + s.width * (1 - a.x), screen.width) << path;
        EXPECT_LE(p.y + s.height * (1 - a.y), screen.height) << path;
    }
    // The monster tutorial takes two taps anywhere: its overlay takes the first for its second
    // row, and lets the last go through as it ends.
    void FightTutorial() {
        engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
        ASSERT_TRUE(Walk([&] { return guideLayer->GetChildrenCount() == 1; }));
        Step(kFrame);
        const std::string overlay = "the handler of " + testing_support::ScreenDriver::PathOf(*guideLayer->GetChildren()[0]);
        EXPECT_EQ(driver.TapAt({10, 10}).what, overlay) << "the tutorial's first tap";
        Step(kFrame);
        ASSERT_EQ(guideLayer->GetChildrenCount(), 1u) << "the tutorial ended after one tap";
        EXPECT_NE(driver.TapAt({10, 10}).what, overlay) << "the tutorial's last tap goes through";
        Step(kFrame);
        EXPECT_EQ(guideLayer->GetChildrenCount(), 0u) << "the tutorial ends with its last tap";
    }
    // The battle plays out; a won one is left through the result's touch panel, a lost one
    // shows the defeat advice by itself.
    void Battle(bool lost) {
        engine::Widget* exit = nullptr;
        ASSERT_TRUE(Walk([&] {
            exit = driver.Find("panelTouchExit");
            return exit != nullptr && exit->IsTouchEnabled();
        }, 300)) << "no battle result; fights asked " << servers->game.ReceivedWith(1604).size() << ", in a battle "
                 << (gUIMgr->GetCurrentFightScene() != nullptr) << ", box '" << BoxText() << "'\n" << Recent();
        if (lost) {
            ASSERT_TRUE(Until([&] { return driver.Find("btnTip4") != nullptr; })) << "no defeat advice\n" << Recent();
            return;
        }
        const engine::Vec2 p = exit->WorldAnchorPosition();
        const engine::Size s = exit->GetContentSize();
        const engine::Vec2 a = exit->GetAnchorPoint();
        driver.TapAt({p.x - s.width * a.x + 5, p.y - s.height * a.y + 5});
    }

    // --- the whole road ----------------------------------------------------------------------
    static int RowValue(int row, const char* key) {
        return static_cast<int>(engine::GetInt(BeginnerGuideReader::Get(engine::Value(row)), key, 0));
    }
    // One guide row done as the player does it: a story read, a card chosen under the card
    // list's area, or the highlighted widget tapped.
    void DoRow(int row) {
        if (RowValue(row, "guideType") == 4) {
            ASSERT_NO_FATAL_FAILURE(ReadStory(row));
            return;
        }
        // A box that its screen shows by itself over the row: the player reads and closes it,
        // and the row comes (back).
        auto drawn = [&] { return guide->GetNowStep() == row && OverlayShown() && !guide->isNextNotFinsh; };
        for (int boxesRead = 0; boxesRead < 3; ++boxesRead) {
            Walk([&] { return BoxShown() || drawn(); });
            if (!BoxShown() && !Until([] { return BoxShown(); }, 0.3f)) break;
            boxes.push_back({row, ShownBox()});
            AnswerBox();
        }
        ASSERT_NO_FATAL_FAILURE(DrawnRow(row));
        EXPECT_TRUE(SkipShown()) << "the skip, row " << row;
        // A frame on: texts that a reply or a screen brought just after the drawing have moved
        // the arrow off them (once a frame, as the player sees it).
        Step(kFrame);
        ExpectArrowOnScreen(row);
        // the training chooser closes over the card list for a moment after its choice
        if (engine::GetString(BeginnerGuideReader::Get(engine::Value(row)), "uiId", "") == "UI_ID_CARD_LIST") {
            ASSERT_TRUE(Until([&] { return driver.Find("btnHero") == nullptr; }, 2)) << "the chooser stays";
        }
        // the card-list rows that highlight a starter card (the others the fixed area over the
        // first card, which the guide's filters make that card)
        if (RowValue(row, "guideType") == 3 && !IsOneOfRows(row, {45, 60, 62})) {
            ASSERT_NO_FATAL_FAILURE(TapFirstCard());
        } else {
            ASSERT_NO_FATAL_FAILURE(TapGuided());
        }
    }
    // The arrow that points at the row's target lies wholly on the screen.
    void ExpectArrowOnScreen(int row) const {
        if (!guide->sprArrow->IsVisible()) return;  // a row with no pointer
        const engine::Rect box = guide->ArrowWorldBox();
        const engine::Size screen = engine::Director::Get().LogicalSize();
        EXPECT_TRUE(box.origin.x >= -0.01f && box.origin.y >= -0.01f && box.origin.x + box.size.width <= screen.width + 0.01f &&
                    box.origin.y + box.size.height <= screen.height + 0.01f)
            << "row " << row << ": the arrow at " << box.origin.x << "," << box.origin.y << " " << box.size.width << " x "
            << box.size.height;
        // Clear of the skip button, which is drawn over it.
        if (guide->menuSkip && guide->menuSkip->IsVisible()) {
            const engine::Rect meet = testing_support::Intersection(box, engine::WorldRect(*guide->btnSkip));
            EXPECT_FALSE(meet.size.width > 1 && meet.size.height > 1) << "row " << row << ": the arrow lies under the skip button";
        }
        // Neither the arrow nor the ring lies over a text or a control of another: the check
        // reads every screen on show, as the window draws them.
        const engine::Value& cfg = BeginnerGuideReader::Get(engine::Value(row));
        const engine::Widget* target = nullptr;
        if (guide->currentRootPanel && engine::GetInt(cfg, "guideType", 0) != 3) {
            target = ResolveGuidePath(*guide->currentRootPanel, engine::GetString(cfg, "clickLimitCtlId", ""));
            ASSERT_NE(target, nullptr) << "row " << row;
        }
        ExpectMarksClearOfNeighbours("row " + std::to_string(row), target);
    }
    // Every text and every button without text that the player sees now, in every screen of
    // the running scene, but the guide's own marks and the guided control's own parts (what it
    // holds and what holds it): with no control (a card row), the card's cell under the area.
    // Each box is cut to the containers that clip it and to the screen.
    struct Neighbour {
        const engine::Node* node;
        engine::Rect box;
    };
    std::vector<Neighbour> NeighboursOnShow(const engine::Node* target) const {
        const engine::Rect area = StencilRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        std::vector<Neighbour> out;
        const engine::Rect screen{{0, 0}, engine::Director::Get().LogicalSize()};
        for (const testing_support::InSight& seen : testing_support::NodesInSight()) {
            const engine::Node* n = seen.node;
            bool own = false;
            for (const engine::Node* up = n; up != nullptr && !own; up = up->GetParent()) {
                own = up == target || up == guide->uiLayer.Get() || up == guide->menuSkip.Get();
                // a card row's card: the list's cell under the area
                if (target == nullptr && up->GetParent() != nullptr && dynamic_cast<const engine::TableViewCell*>(up->GetParent()) != nullptr) {
                    own = engine::WorldRect(*up).Contains(centre);
                }
            }
            for (const engine::Node* up = target; up != nullptr && !own; up = up->GetParent()) own = up == n;
            if (own) continue;
            // a control by its whole box (a touchable button or icon, not a ground as large as a
            // quarter of the screen), else a text by its words
            std::optional<engine::Rect> box;
            if (auto* w = dynamic_cast<const engine::Widget*>(n); w != nullptr && w->IsTouchEnabled() &&
                (dynamic_cast<const engine::Button*>(w) != nullptr || dynamic_cast<const engine::ImageView*>(w) != nullptr)) {
                const engine::Rect control = engine::WorldRect(*w);
                if (control.size.width * control.size.height * 4 < screen.size.width * screen.size.height) box = control;
            }
            if (!box) {
                box = testing_support::TextRect(*n);
                if (box && n->GetNumberOfRunningActions() > 0) continue;  // a notice rolling along its band
            }
            if (!box) continue;
            engine::Rect shown = testing_support::Intersection(*box, screen);
            if (seen.clip) shown = testing_support::Intersection(shown, *seen.clip);
            if (shown.size.width <= 0 || shown.size.height <= 0) continue;
            out.push_back({n, shown});
        }
        return out;
    }
    // The ring as the window draws it: a band just outside its box. It may hold what lies
    // wholly on the area (the target's own words written on it), nothing else.
    engine::Rect RingBox() const {
        const engine::Vec2 p = guide->rectAni->GetPosition(), a = guide->rectAni->GetAnchorPoint();
        const engine::Size s = guide->rectAni->GetContentSize();
        const float k = BeginnerGuide::kRingOutset;
        return {{p.x - s.width * a.x - k, p.y - s.height * a.y - k}, {s.width + 2 * k, s.height + 2 * k}};
    }
    // The way from the arrow's tip to the area's edge it points at, as wide as the arrow's
    // point: a label there reads as what the arrow points at. None when the tip is on the edge.
    std::optional<engine::Rect> ArrowReach() const {
        const float turn = guide->sprArrow->GetRotation() * 3.14159265f / 180;
        const engine::Vec2 way{-std::sin(turn), -std::cos(turn)};
        const engine::Vec2 tip = guide->sprArrow->ConvertToWorldSpace({0, 0});
        const engine::Rect area = StencilRect();
        const float half = BeginnerGuide::kArrowReachHalfWidth;
        if (std::abs(way.y) > 0.5f) {
            const float edge = way.y < 0 ? area.origin.y + area.size.height : area.origin.y;
            const float length = (tip.y - edge) * (way.y < 0 ? 1 : -1);
            if (length < 1) return std::nullopt;
            return engine::Rect{{tip.x - half, std::min(tip.y, edge)}, {2 * half, length}};
        }
        const float edge = way.x < 0 ? area.origin.x + area.size.width : area.origin.x;
        const float length = (tip.x - edge) * (way.x < 0 ? 1 : -1);
        if (length < 1) return std::nullopt;
        return engine::Rect{{std::min(tip.x, edge), tip.y - half}, {length, 2 * half}};
    }
    // `what` names the row or mark for the failure.
    void ExpectMarksClearOfNeighbours(const std::string& what, const engine::Node* target) const {
        const std::vector<Neighbour> neighbours = NeighboursOnShow(target);
        struct Mark {
            const char* name;
            bool shown;
            engine::Rect box;
            bool ring;
        };
        const std::optional<engine::Rect> reach = ArrowReach();
        const Mark marks[] = {{"arrow", guide->sprArrow->IsVisible(), guide->ArrowWorldBox(), false},
                              {"way from the arrow's tip to the area", guide->sprArrow->IsVisible() && reach, reach.value_or(engine::Rect{}), false},
                              {"ring", guide->rectAni->IsVisible(), RingBox(), true}};
        const engine::Rect area = StencilRect();
        // The card list's sort row stands 13 points above the module bar, the bar's buttons as
        // wide as its own: beside a bar button no place of the arrow is clear while the list
        // shows. The arrow then stands beside the sort buttons, pointing past their end; its way
        // may graze one, nothing else.
        auto hemmedIn = [&](const Mark& mark, const Neighbour& n) {
            const std::string path = testing_support::NodePath(*n.node);
            const bool sortButton = path.ends_with("/btn_sort_1") || path.ends_with("/btn_sort_2");
            const engine::Rect meet = testing_support::Intersection(mark.box, n.box);
            return sortButton && !mark.ring && &mark == &marks[1] && meet.size.width <= 2 && target != nullptr &&
                   target->GetName().starts_with("btnModule_");
        };
        for (const Mark& mark : marks) {
            if (!mark.shown) continue;
            for (const Neighbour& n : neighbours) {
                if (mark.ring && testing_support::Inside(n.box, area)) continue;
                if (hemmedIn(mark, n)) continue;
                const engine::Rect meet = testing_support::Intersection(mark.box, n.box);
                EXPECT_FALSE(meet.size.width > 1 && meet.size.height > 1)
                    << what << ": the " << mark.name << " " << testing_support::FormatRect(mark.box) << " lies over '"
                    << testing_support::DrawnText(*n.node) << "' (" << testing_support::NodePath(*n.node) << " "
                    << testing_support::FormatRect(n.box) << ")";
            }
        }
    }
    static bool IsOneOfRows(int row, std::initializer_list<int> rows) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }
    void DoRows(int first, int last) {
        for (int row = first; row <= last; ++row) {
            ASSERT_NO_FATAL_FAILURE(DoRow(row)) << "at row " << row;
        }
    }
    // A stage of the main story played without the guide: the bar, the part, the chapter's
    // stage and its fight button, then the battle. `stage` is 11000 + 100 x chapter + section.
    // `won`, when given, takes the outcome, a lost fight being left through its defeat advice;
    // without it the stage must be won.
    void PlayStage(std::int64_t stage, bool* won = nullptr) {
        const std::int64_t chapter = stage / 100 % 10, section = stage % 100;
        // the chapter screen holds a page for each chapter open: the stage on the page shown
        auto stageIcon = [&]() -> engine::Widget* {
            auto* pages = dynamic_cast<engine::PageView*>(driver.Find("MainPanel/PageView"));
            engine::Widget* page = pages != nullptr ? pages->GetPage(pages->GetCurPageIndex()) : nullptr;
            engine::Widget* panel = page != nullptr ? page->FindDescendant("Panel" + std::to_string(section)) : nullptr;
            return panel != nullptr ? panel->FindDescendant("BgImage1") : nullptr;
        };
        auto shown = [&] {
            engine::Widget* w = stageIcon();
            if (w == nullptr || !w->IsVisible() || CurrentChapter() != chapter) return false;
            const float x = driver.CentreOf(*w).x;
            return x > 0 && x < engine::Director::Get().LogicalSize().width;
        };
        ASSERT_NO_FATAL_FAILURE(DismissLevelUp());
        if (!Walk(shown, 2)) {
            // the chapter screen of an earlier chapter leads to the new one through the parts
            if (driver.Find("Panel1/BgImage1") != nullptr && driver.IsVisible("Panel1/BgImage1") && Tappable("btnModule_1")) {
                EXPECT_TRUE(driver.Tap("btnModule_1")) << "the tap on " << "btnModule_1" << " did not reach it";
                Walk([] { return false; }, 0.5f);
                // from level 11 the home page offers a done task's reward in a pop-up over it:
                // the player leaves it for later
                if (Tappable("panelCenter/btnReturn")) driver.Tap("panelCenter/btnReturn");
            }
            ASSERT_TRUE(Walk([&] { return Tappable("btnModule_2"); })) << "no module bar";
            EXPECT_TRUE(driver.Tap("btnModule_2")) << "the tap on " << "btnModule_2" << " did not reach it";
            ASSERT_TRUE(Walk([&] { return Tappable("PartPanel1"); })) << "no main story part; box '" << BoxText() << "'\n" << Recent();
            EXPECT_TRUE(driver.Tap("PartPanel1")) << "the tap on " << "PartPanel1" << " did not reach it";
            Until([] { return false; }, 0.2f);  // the chapter sets itself up a frame after it shows
            ASSERT_EQ(CurrentChapter(), chapter) << "the chapter opens on the newest stage's chapter";
        }
        ASSERT_TRUE(Walk(shown)) << "stage " << stage << " not open\n" << Recent();
        // the stage's node takes the taps on its picture
        auto* node = dynamic_cast<engine::Widget*>(stageIcon()->GetParent());
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(driver.Tap(*node));
        ASSERT_TRUE(Walk([&] { return Tappable("SureFightButton"); })) << "stage " << stage << " box '" << BoxText() << "' story " << Tappable("panelDialog") << " chapter " << CurrentChapter() << " window " << (driver.Find("CostPanel/BlackImage") != nullptr) << " fight " << (driver.Find("SureFightButton") != nullptr) << "\n" << Recent();
        StageFightStarts(stage);
        EXPECT_TRUE(driver.Tap("SureFightButton")) << "the tap on " << "SureFightButton" << " did not reach it";
        bool outcome = true;
        ASSERT_NO_FATAL_FAILURE(BattleAsItComes(&outcome));
        if (won != nullptr) {
            *won = outcome;
        } else {
            ASSERT_TRUE(outcome) << "stage " << stage << " lost";
        }
        Walk([] { return false; }, 3);  // the story after a first win, skipped
    }
    // A battle fought without the guide: won, it is left through the result's touch panel; lost,
    // the defeat advice comes over the result with the result's own touch panel, and the player
    // closes the advice ("确定") before he leaves the result the same way.
    // A player whose VIP rank opens the faster battles speeds them up once (the speed holds for
    // the battles after it).
    void BattleAsItComes(bool* won) {
        engine::Widget* exit = nullptr;
        bool sped = false;
        ASSERT_TRUE(Walk([&] {
            exit = driver.Find("panelTouchExit");
            if (exit != nullptr && exit->IsTouchEnabled()) return true;
            if (!sped && FightUI::GetDefaultPlaySpeed() == 1 && Tappable("btnAccelerate")) {
                EXPECT_TRUE(driver.Tap("btnAccelerate")) << "the tap on " << "btnAccelerate" << " did not reach it";
                sped = true;
            }
            return false;
        }, 300)) << "no battle result; fights asked " << servers->game.ReceivedWith(1604).size() << "\n" << Recent();
        *won = driver.Find("btnTip4") == nullptr;
        if (!*won) {
            engine::Widget* advice = driver.Find("panelTips");
            ASSERT_NE(advice, nullptr);
            EXPECT_TRUE(Tappable("panelTips/btnOk"));
            EXPECT_TRUE(driver.Tap("panelTips/btnOk")) << "the tap on " << "panelTips/btnOk" << " did not reach it";
            ASSERT_TRUE(Until([&] { return driver.Find("btnTip4") == nullptr; }, 2)) << "the defeat advice stays";
            ASSERT_TRUE(exit->IsTouchEnabled()) << "the result is left after the advice";
        }
        const engine::Vec2 p = exit->WorldAnchorPosition();
        const engine::Size s = exit->GetContentSize();
        const engine::Vec2 a = exit->GetAnchorPoint();
        driver.TapAt({p.x - s.width * a.x + 5, p.y - s.height * a.y + 5});
        ASSERT_TRUE(Walk([&] { return driver.Find("panelTouchExit") == nullptr; }, 5)) << "the battle stays\n" << Recent();
    }
    // The newest open stage, fought again and again as a player does for experience, until
    // `done` holds; at most `most` fights. The stages lost on the way go to `lost`.
    void PlayOnUntil(const std::function<bool()>& done, int most, std::vector<std::int64_t>& lost) {
        for (int fights = 0; !done(); ++fights) {
            ASSERT_LT(fights, most) << "level " << Level() << ", stage " << gDataMgr->GetUserinfo().lastFubenId;
            const std::int64_t stage = gDataMgr->GetUserinfo().lastFubenId;
            bool won = true;
            ASSERT_NO_FATAL_FAILURE(PlayStage(stage, &won)) << stage << ", energy " << gDataMgr->GetUserinfo().energyPoint;
            if (!won) lost.push_back(stage);
        }
    }
    static std::int64_t CurrentChapter() { return gCopyMainData().GetCurCopyInfo().chapterIndex; }
    // One summon at a door, up to its result.
    void Summon(std::string_view door) {
        // the door shown already takes no tap
        ASSERT_TRUE(Walk([&] { return Tappable(door) || Tappable("btnSummonOnce"); })) << Recent();
        if (Tappable(door)) driver.Tap(door);
        ASSERT_TRUE(Until([&] { return Tappable("btnSummonOnce"); }));
        EXPECT_TRUE(driver.Tap("btnSummonOnce")) << "the tap on " << "btnSummonOnce" << " did not reach it";
        ASSERT_TRUE(Until([&] { return Tappable("btnReturn"); }, 30)) << "no summon result\n" << Recent();
    }
    // Logs the account in again after a relaunch, to its home page.
    void LogInAgain() {
        const auto logins = HeardCount("login succ");  // heard in the runs of the client before
        driver.Type(*ctl->GetLoginScreen()->editBoxAccount, kAccount);
        driver.Type(*ctl->GetLoginScreen()->editBoxPassword, kPassword);
        driver.Commit(*ctl->GetLoginScreen()->editBoxPassword);
        ASSERT_NO_FATAL_FAILURE(TapLoginAndChooseServer());
        ASSERT_TRUE(Until([&] { return HeardCount("login succ") == logins + 1; })) << "the player";
        ASSERT_TRUE(Until([&] { return driver.Find("btnModule_1") != nullptr; }, 5)) << "the home page";
    }

    // --- modules 7 and 8 ----------------------------------------------------------------------
    std::optional<CardInfoListResp> Card(std::int64_t userCardId) const {
        return gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
    }
    // Module 7, the skill inheritance: its story, the training bar, the skill choice, the
    // inheritance of the side bar, the guide's card as the subject and its second card as the
    // offering, the offering's skill, the inheritance and its confirmation, home. Module 8 goes
    // on at once: after its story the player goes to the hero training himself, where the side
    // bar's advancement, the guide's card, the offering slot and the offering are guided; the
    // advancement itself is the player's.
    void ModulesSevenAndEight() {
        const std::int64_t guided = gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_SUNSHANGXIANG);
        const std::int64_t second = gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_QISHI);
        const std::int64_t advancing = second + 2;  // the new role's seventh card, an advancement card
        ASSERT_TRUE(Card(guided).has_value() && Card(second).has_value() && Card(advancing).has_value());
        const std::int64_t given = Card(second)->skillIds.skill1;
        ASSERT_NE(given, Card(guided)->skillIds.skill1);
        ASSERT_NO_FATAL_FAILURE(DoRows(46, 49));
        EXPECT_EQ(guide->GetNowModel(), 7);
        EXPECT_TRUE(guide->isRuning);
        ASSERT_NO_FATAL_FAILURE(DoRow(50));
        ASSERT_TRUE(Until([&] { return gTrainData.GetMainCardInfo() != nullptr && gTrainData.GetMainCardInfo()->userCardId == guided; }, 2))
            << "the subject under the fixed area is the guide's card";
        ASSERT_NO_FATAL_FAILURE(DoRows(51, 56));
        {
            ASSERT_TRUE(Until([&] { return !servers->game.ReceivedWith(1207).empty(); }, 2)) << "no inheritance sent";
            const engine::Value sent = servers->game.ReceivedWith(1207).back().json;
            EXPECT_EQ(engine::GetInt(sent["main"], "User_Card_Id", 0), guided) << sent.dump();
            EXPECT_EQ(engine::GetInt(sent["expend"], "User_Card_Id", 0), second) << "the offering under the fixed area";
            EXPECT_EQ(engine::GetInt(sent, "Position", 0), 1);
        }
        // The inheritance plays out before the player goes home.
        ASSERT_TRUE(Walk([&] { return gTrainData.GetMainCardInfo()->skillArr[1].id == given; }, 10)) << "no inheritance result\n" << Recent();
        Walk([] { return false; }, 1);
        EXPECT_EQ(Card(guided)->skillIds.skill1, given);
        EXPECT_FALSE(Card(second).has_value()) << "the inheritance takes its offering";
        ASSERT_NO_FATAL_FAILURE(DoRow(57));
        ASSERT_NO_FATAL_FAILURE(ModuleBoundary(8));

        ASSERT_NO_FATAL_FAILURE(ReadStory(58));
        // Module 8's first row is on the card list of the hero training: the home page marks the
        // way there, the bar's training button, then the chooser its hero training.
        ASSERT_TRUE(Walk([&] { return Tappable("btnModule_3"); }, 5)) << Recent();
        ASSERT_NO_FATAL_FAILURE(ExpectWayMarkOn("btnModule_3"));
        EXPECT_TRUE(SkipShown());
        EXPECT_TRUE(driver.Tap("btnModule_3")) << "the tap on " << "btnModule_3" << " did not reach it";
        ASSERT_TRUE(Walk([&] { return Tappable("btnHero"); }, 5)) << Recent();
        ASSERT_NO_FATAL_FAILURE(ExpectWayMarkOn("btnHero"));
        EXPECT_TRUE(driver.Tap("btnHero")) << "the tap on " << "btnHero" << " did not reach it";
        // The hero training's list opens on the strengthening, which has no card below its cap
        // left: the guide marks the side bar's advancement over it, with no box in the way.
        const std::size_t boxesBefore = boxes.size();
        ASSERT_NO_FATAL_FAILURE(DoRows(59, 61));
        EXPECT_EQ(boxes.size(), boxesBefore) << "a box met on the way to the advancement: '" << boxes.back().second << "'";
        ASSERT_NO_FATAL_FAILURE(DoRow(62));
        ASSERT_NO_FATAL_FAILURE(ModuleBoundary(9));
        // after a relaunch the player is on the home page, where the row itself is drawn
        if (relaunches) return;
        // Module 9 tells its story at once, on the advancement screens, which mark the way to its
        // first row, the bar's dungeon button: the mark holds every other tap, the advancement's
        // too, and its tap opens the dungeon, which is what the row asks.
        ASSERT_NO_FATAL_FAILURE(ReadStory(63));
        ASSERT_NO_FATAL_FAILURE(ExpectWayMarkOn("btnModule_2"));
        for (const char* beside : {"btnBack", "ImproveButton"}) {
            if (engine::Widget* w = driver.Find(beside); w != nullptr && driver.IsVisible(beside)) {
                EXPECT_TRUE(guide->FilterTouch(driver.CentreOf(*w))) << beside << " takes a tap beside the mark";
            }
        }
        EXPECT_TRUE(driver.Tap("btnModule_2")) << "the tap on the marked dungeon button did not reach it";
        ASSERT_TRUE(Walk([&] { return guide->GetNowStep() == 65; }, 5)) << "row 64 is not done by the marked button\n" << Recent();
        EXPECT_TRUE(servers->game.ReceivedWith(1205).empty()) << "no advancement went through beside the mark";
    }

    // A mark on show on the screen the player is on, pointing at `path` (found from the screens
    // shown): the arrow beside its box and the circle on it, and every tap let through.
    // A screen that opens with an animation reports (and is marked) once it has opened; until
    // then the mark that led to it may stay.
    void ExpectWayMarkOn(std::string_view path) {
        engine::Widget* w = nullptr;
        engine::Rect box;
        auto marked = [&] {
            w = driver.Find(path);
            if (w == nullptr || !OverlayShown() || !guide->ShowsWayMark()) return false;
            const engine::Vec2 p = w->WorldAnchorPosition(), a = w->GetAnchorPoint();
            const engine::Size size = w->GetContentSize();
            box = {{p.x - size.width * a.x, p.y - size.height * a.y}, size};
            const engine::Rect area = StencilRect();
            return std::abs(area.origin.x + area.size.width / 2 - (box.origin.x + box.size.width / 2)) < 2 &&
                   std::abs(area.origin.y + area.size.height / 2 - (box.origin.y + box.size.height / 2)) < 2;
        };
        ASSERT_TRUE(Walk(marked, 2)) << "no mark on " << path << " on the way to row " << guide->GetNowStep() << "\n" << Recent();
        ASSERT_TRUE(driver.IsVisible(path)) << path;
        EXPECT_TRUE(guide->sprArrow->IsVisible());
        const engine::Rect arrow = guide->ArrowWorldBox();
        // beside the box: the arrow's box within the gap of it
        const float gapX = std::max({0.0f, box.origin.x - (arrow.origin.x + arrow.size.width), arrow.origin.x - (box.origin.x + box.size.width)});
        const float gapY = std::max({0.0f, box.origin.y - (arrow.origin.y + arrow.size.height), arrow.origin.y - (box.origin.y + box.size.height)});
        // (farther where nearer places lie on a label)
        EXPECT_LE(std::max(gapX, gapY), BeginnerGuide::kArrowGap + BeginnerGuide::kArrowMaxFarther + 1)
            << path << " arrow at " << arrow.origin.x << "," << arrow.origin.y;
        const engine::Vec2 ring = guide->rectAni->GetPosition();
        EXPECT_NEAR(ring.x, box.origin.x + box.size.width / 2, 1) << path;
        EXPECT_NEAR(ring.y, box.origin.y + box.size.height / 2, 1) << path;
        EXPECT_TRUE(guide->FilterTouch({5, 320})) << "a way mark holds the taps beside it";
        ExpectMarksClearOfNeighbours("the mark on " + std::string(path), w);
    }

    // --- modules 9 to 13 ----------------------------------------------------------------------
    // The tasks of a player past stage 1-5: the first stage task is done, the others are under
    // way.
    static engine::Value TasksAfterStageFive() {
        return engine::Value::array({{{"Task_SerialId", 119001}, {"state", 2}, {"target", {{"c", 1}, {"n", 1}}}},
                                     {{"Task_SerialId", 211001}, {"state", 1}, {"target", {{"c", 0}, {"n", 3}}}},
                                     {{"Task_SerialId", 331001}, {"state", 1}, {"target", {{"c", 1}, {"n", 5}}}}});
    }
    // Where the road leaves a new account after module 10: the stages it cleared and their
    // experience (level 5, its level achievement still aiming at the first goal, 10), no longer
    // new, the guide paused before module 11, the monster tutorial done.
    static engine::Value AfterModuleTen() {
        return {{"Vip_Level", "5,10"}, {"Experience", 128}, {"Last_Fuben_SerialId", 11108}, {"New_User_Guide_Flag", "0|11|1|0"},
                {"User_Energy", 29}, {"Max_User_Energy", 29}};
    }
    // The server counts the road's play: the follow-up level task is done at level 5 and module
    // 5's strengthening counts once; module 9 enters the exploration and leaves by the marked
    // exit, with no step taken.
    static engine::Value TasksAfterModuleTen() {
        return engine::Value::array({{{"Task_SerialId", 114001}, {"state", 2}, {"target", {{"c", 5}, {"n", 5}}}},
                                     {{"Task_SerialId", 211001}, {"state", 1}, {"target", {{"c", 0}, {"n", 3}}}},
                                     {{"Task_SerialId", 331001}, {"state", 1}, {"target", {{"c", 2}, {"n", 5}}}}});
    }
    // A new account made in the account popup, whose role the server then holds at `record`
    // (over what a new role gets) with `tasks`, logged in to its home page.
    void NewAccountAt(const engine::Value& record, const engine::Value& tasks) {
        ASSERT_NO_FATAL_FAILURE(Register());
        AnswerBox();
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        ASSERT_NE(account, nullptr);
        account->hasRole = true;
        account->record["User_Name"] = "行者";
        account->record["Sex"] = 1;
        for (auto it = record.begin(); it != record.end(); ++it) account->record[it.key()] = it.value();
        account->notes["tasks"] = tasks;
        ASSERT_NO_FATAL_FAILURE(TapLoginAndChooseServer());
        ASSERT_TRUE(Until([&] { return HeardCount("login succ") == 1; })) << "the player";
        ASSERT_TRUE(Until([&] { return driver.Find("btnModule_1") != nullptr; }, 5)) << "the home page";
        // The home page's notices come first; the guide starts when they are closed.
        ASSERT_NO_FATAL_FAILURE(ConfirmNotices());
    }
    static int Level() { return static_cast<int>(gDataMgr->GetUserinfo().level); }
    // The battle of the competition: the player-versus-player tutorial of a first arena fight
    // takes a tap for each of its rows, and the battle starts with a tap; then the result.
    void CompetitionBattle() {
        StageFightStarts(0);  // the stage fought before is over
        engine::Widget* exit = nullptr;
        ASSERT_TRUE(Walk([&] {
            exit = driver.Find("panelTouchExit");
            if (exit != nullptr && exit->IsTouchEnabled()) return true;
            // A versus battle starts with a tap at the screen's centre, where the tutorial's
            // last row also points: while the tutorial is over the battle, its rows take the
            // taps there, and its last lets the tap through to the start.
            engine::Widget* start = driver.Find("panelScrnCenter");
            if (start == nullptr || !start->IsTouchEnabled() || !engine::ShownInTree(*start)) return false;
            engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
            if (guideLayer->GetChildrenCount() == 0) {
                driver.Tap(*start);
                return false;
            }
            const std::string tutorial = "the handler of " + testing_support::ScreenDriver::PathOf(*guideLayer->GetChildren()[0]);
            const testing_support::TapHit hit = driver.TapAt(driver.CentreOf(*start));
            EXPECT_TRUE(hit.what == tutorial || hit.Reached(*start)) << "the tap at the centre reached " << hit.what;
            return false;
        }, 300)) << "no battle result; arena fights asked " << servers->game.ReceivedWith(1301).size() << ", in a battle "
                 << (gUIMgr->GetCurrentFightScene() != nullptr) << ", box '" << BoxText() << "'\n" << Recent();
        const engine::Vec2 p = exit->WorldAnchorPosition();
        const engine::Size s = exit->GetContentSize();
        const engine::Vec2 a = exit->GetAnchorPoint();
        driver.TapAt({p.x - s.width * a.x + 5, p.y - s.height * a.y + 5});
        ASSERT_TRUE(Walk([&] { return driver.Find("panelTouchExit") == nullptr && Tappable("btnModule_1"); }, 10)) << "the battle stays\n" << Recent();
    }
    // The exploration screen lies over the module bar, where the way home waits: the guide marks
    // its exit, which alone takes a tap, and the player leaves.
    void LeaveTheExploration() {
        ASSERT_TRUE(Walk([&] { return Tappable("Exit_Button"); })) << Recent();
        ASSERT_NO_FATAL_FAILURE(ExpectWayMarkOn("Exit_Button"));
        EXPECT_TRUE(SkipShown());
        if (engine::Widget* step = driver.Find("Explore_Button")) {
            EXPECT_TRUE(guide->FilterTouch(driver.CentreOf(*step))) << "a step beside the marked exit goes through";
        }
        EXPECT_TRUE(driver.Tap("Exit_Button")) << "the tap on the marked exit did not reach it";
        ASSERT_TRUE(Walk([&] { return driver.Find("Explore_Button") == nullptr || !driver.IsVisible("Explore_Button"); }, 5)) << "the exploration stays";
    }
    // Module 9, the exploration, and module 10, the tasks, which ends on the story that opens the
    // arena: modules 9 and 10 always show, so they follow module 8 at once.
    void ModulesNineAndTen() {
        // (on one sitting the mark on the way has done the rows up to the dungeon)
        ASSERT_NO_FATAL_FAILURE(DoRows(relaunches ? 63 : 65, 67));
        ASSERT_NO_FATAL_FAILURE(LeaveTheExploration());
        ASSERT_NO_FATAL_FAILURE(DoRow(68));
        ASSERT_NO_FATAL_FAILURE(ModuleBoundary(10));
        ASSERT_NO_FATAL_FAILURE(DoRows(69, 73));
        // The story that closes module 10 is its last row: the guide pauses on it.
        ASSERT_TRUE(Until([&] { return !stories.empty() && stories.back() == 74; })) << "story 74 not told\n" << Recent();
        ASSERT_TRUE(Until([&] {
            if (guide->GetNowModel() == 11) return true;
            if (StoryTakesTaps()) {
                EXPECT_TRUE(driver.Tap(kStoryDialog)) << "story 74";
            }
            return false;
        }, 60)) << "story 74 does not end";
        EXPECT_EQ(guide->GetNowModel(), 11);
        EXPECT_FALSE(guide->isRuning) << "module 11 waits for level 10";
    }
    // Module 11, the arena, at exactly level 10: it starts on the home page or after the next
    // main-story fight.
    void ModuleEleven() {
        ASSERT_EQ(Level(), 10);
        if (!guide->isRuning) {
            ASSERT_NO_FATAL_FAILURE(PlayStage(gDataMgr->GetUserinfo().lastFubenId));
        }
        ASSERT_NO_FATAL_FAILURE(DoRows(75, 78));  // the story, the bar, the arena tab, the challenge
        ASSERT_NO_FATAL_FAILURE(CompetitionBattle());
        ASSERT_NO_FATAL_FAILURE(DoRows(79, 80));
        ASSERT_NO_FATAL_FAILURE(ModuleBoundary(12));
    }
    // Module 12 at a level below the tower's: the guide waits after module 11, not running,
    // with no story, mark or skip; the competition shows the tower locked and the player can go
    // anywhere.
    void TowerModuleWaits() {
        ASSERT_LT(Level(), 15);
        EXPECT_EQ(guide->GetNowModel(), 12);
        EXPECT_FALSE(guide->isRuning) << "module 12 waits for the tower";
        ASSERT_TRUE(Walk([&] { return Tappable("btnModule_5"); })) << Recent();
        EXPECT_FALSE(SkipShown()) << "no 结束指引 while the guide waits";
        EXPECT_TRUE(driver.Tap("btnModule_5")) << "the tap on " << "btnModule_5" << " did not reach it";
        ASSERT_TRUE(Walk([&] { return Tappable("btnTowerTab"); })) << Recent();
        Walk([] { return false; }, 1);
        EXPECT_FALSE(OverlayShown()) << "no mark over the locked tower";
        EXPECT_FALSE(SkipShown());
        EXPECT_FALSE(gUIMgr->OpenLock(2, false)) << "the tower is still locked";
        EXPECT_TRUE(driver.Tap("btnModule_1")) << "the tap on " << "btnModule_1" << " did not reach it";
        ASSERT_TRUE(Walk([&] { return Tappable("btnTest"); }, 5)) << "the player is free to go home";
        EXPECT_FALSE(SkipShown());
        EXPECT_TRUE(std::find(stories.begin(), stories.end(), 81) == stories.end()) << "module 12's story waits too";
    }
    // Module 12 once the tower has opened: its row waits for the competition, where the player
    // goes, then the tower's tab and its challenge.
    void ModuleTwelve() {
        ASSERT_GE(Level(), 15);
        ASSERT_EQ(guide->GetNowStep(), 82);
        ASSERT_NO_FATAL_FAILURE(DismissLevelUp());  // the fight that brought level 15
        if (!OverlayShown()) {
            ASSERT_TRUE(WalkToTap("btnModule_5")) << Recent();
        }
        ASSERT_NO_FATAL_FAILURE(DoRows(82, 83));
        ASSERT_NO_FATAL_FAILURE(CompetitionBattle());
        EXPECT_FALSE(guide->isRuning) << "module 13 waits for an arena fight";
        ASSERT_NO_FATAL_FAILURE(ModuleBoundary(13));
    }
    void TasksAsAfterStageFive() {
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        ASSERT_NE(account, nullptr);
        const engine::Value list = TasksAfterStageFive();
        account->notes["tasks"] = list;
        testserver::PushTasks(servers->game, std::vector<engine::Value>(list.begin(), list.end()));
        ASSERT_TRUE(Until([] { return !gTaskNetData().getTaskList().empty() && gTaskNetData().getTaskList().front().taskState == task_const::TASK_DONE; }, 2))
            << "the task push";
    }
    // The card list opened for a team position: the card the guide marks there, one no position
    // of the attack team holds.
    void PickCardForPosition() {
        ASSERT_TRUE(Walk([&] { return FindCardListUI() != nullptr && OverlayShown() && guide->ShowsWayMark(); }, 5))
            << "no card marked in the card list: overlay " << OverlayShown() << "\n" << Recent();
        const engine::Rect area = StencilRect();
        driver.TapAt({area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
    }
    // Module 13 starts after an arena fight won: the attack team.
    void ModuleThirteen() {
        const std::size_t arenaAsked = servers->game.ReceivedWith(1305).size();
        // after a relaunch the player starts from the home page
        if (!Walk([&] { return Tappable("btnArenaTab"); }, 2)) {
            // from level 11 the home page offers a done task's reward in a pop-up over it: the
            // player leaves it for later
            if (Walk([&] { return Tappable("panelCenter/btnReturn"); }, 2)) driver.Tap("panelCenter/btnReturn");
            ASSERT_TRUE(WalkToTap("btnModule_5")) << Recent();
        }
        ASSERT_TRUE(WalkToTap("btnArenaTab")) << Recent();
        ASSERT_TRUE(Walk([&] { return Tappable("btnChallenge"); })) << Recent();
        // the arena's opponents come with its information's answer
        ASSERT_TRUE(Until([&] { return servers->game.ReceivedWith(1305).size() > arenaAsked; }, 5)) << "no arena information asked";
        Walk([] { return false; }, 1);
        EXPECT_TRUE(driver.Tap("btnChallenge")) << "the tap on " << "btnChallenge" << " did not reach it";
        ASSERT_NO_FATAL_FAILURE(CompetitionBattle());
        ASSERT_NO_FATAL_FAILURE(DoRows(84, 86));
        // The front of the attack team is empty: the tap there opens the card list, whose choice
        // fills it and brings the team set back for the second position, which is filled alike.
        ASSERT_NO_FATAL_FAILURE(PickCardForPosition());
        ASSERT_NO_FATAL_FAILURE(DoRow(87));
        ASSERT_NO_FATAL_FAILURE(PickCardForPosition());
        const std::size_t saves = servers->game.ReceivedWith(1401).size();
        ASSERT_NO_FATAL_FAILURE(DoRow(88));
        // The team saved holds the general and the two cards the talk asks for.
        ASSERT_TRUE(Until([&] { return servers->game.ReceivedWith(1401).size() > saves; }, 2)) << "the team is not saved";
        {
            const engine::Value sent = servers->game.ReceivedWith(1401).back().json;
            EXPECT_EQ(engine::GetInt(sent, "Team_Type", 0), 2) << sent.dump();
            std::vector<std::int64_t> positions;
            for (const engine::Value& slot : sent["data"]) positions.push_back(engine::GetInt(slot, "Position", 0));
            std::sort(positions.begin(), positions.end());
            EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 2, 5})) << "前锋, 次锋 and the general: " << sent.dump();
        }
        // The team set's confirm saves the team and returns to the arena, which is what the last
        // row asks: the arena's report ends the guide.
        ASSERT_TRUE(Walk([&] { return guide->GetNowModel() == -1; }, 5)) << "the guide is on row " << guide->GetNowStep();
        EXPECT_TRUE(Tappable("btnTeamSet")) << "back on the arena";
        EXPECT_EQ(guide->GetNowModel(), -1);
        EXPECT_FALSE(guide->isRuning);
    }

    // --- each battle once ------------------------------------------------------------------
    // What the player sees of the stage battle fought now: the battle scenes that start, the
    // times a scene's rounds start from the first, and the times the result shows.
    struct BattleSeen {
        int starts = 0, plays = 0, results = 0;
    };
    void WatchBattle() {
        FightScene* scene = gUIMgr != nullptr ? FightSceneOf(gUIMgr->GetCurrentFightScene()) : nullptr;
        if (scene != watchedScene_) {
            if (scene != nullptr) ++seen_.starts;
            watchedScene_ = scene;
            watchedRound_ = 0;
        }
        if (scene != nullptr) {
            const std::size_t round = scene->nCurrentRoundDataIndex;
            if (round == 1 && watchedRound_ != 1) ++seen_.plays;
            watchedRound_ = round;
        }
        engine::Widget* result = driver.Find("panelTouchExit");
        const bool shown = result != nullptr && driver.IsVisible("panelTouchExit");
        if (shown && !resultShown_) ++seen_.results;
        resultShown_ = shown;
    }
    // A stage's battle is over: it started once, its rounds played once and its result showed
    // once. What differs is noted in `battleFaults`.
    void ExpectBattleOnce(std::int64_t stage) {
        if (seen_.starts != 1 || seen_.plays != 1 || seen_.results != 1) {
            battleFaults.push_back("stage " + std::to_string(stage) + ": " + std::to_string(seen_.starts) + " starts, " +
                                   std::to_string(seen_.plays) + " plays, " + std::to_string(seen_.results) + " results");
        }
        seen_ = {};
    }
    // The stage fought before (0 for none) is over, and `stage` (0 for none) is fought now.
    void StageFightStarts(std::int64_t stage) {
        if (fought_ != 0) ExpectBattleOnce(fought_);
        seen_ = {};
        fought_ = stage;
    }

    // --- module 4's end --------------------------------------------------------------------
    // A new account from its registration through modules 1 to 3 and module 4's designed defeat,
    // up to the defeat advice's summon choice, which the guide marks.
    void ToTheDefeatAdvice() {
        ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
        ASSERT_NO_FATAL_FAILURE(PlayOpening());
        ASSERT_NO_FATAL_FAILURE(ReadStory(1));
        ASSERT_NO_FATAL_FAILURE(ToTheFight(2));
        ASSERT_NO_FATAL_FAILURE(FightTutorial());
        ASSERT_NO_FATAL_FAILURE(Battle(false));
        ASSERT_NO_FATAL_FAILURE(DoRows(6, 11));
        ASSERT_NO_FATAL_FAILURE(ToTheFight(12));
        ASSERT_NO_FATAL_FAILURE(Battle(false));
        ASSERT_NO_FATAL_FAILURE(DoRows(16, 17));
        ASSERT_NO_FATAL_FAILURE(ToTheFight(18));
        ASSERT_NO_FATAL_FAILURE(Battle(true));
        ASSERT_NO_FATAL_FAILURE(ReadStory(22));
        ASSERT_NO_FATAL_FAILURE(DrawnRow(23));
        ASSERT_LT(Level(), 5) << "the first summon door is still shut";
    }
    // A new role's purse is empty, and a real first day brings the day-1 login reward's 10000
    // gold, which pays the guide's training (its summons are free). The tests' fixed day brings
    // none, so the player is given it as the server would push it.
    void FirstDaysPurse() {
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        ASSERT_NE(account, nullptr);
        const engine::Value keys{{"Gold_Coin", "10000,100000,0"}};
        for (auto it = keys.begin(); it != keys.end(); ++it) account->record[it.key()] = it.value();
        servers->game.Push(1106, testserver::Ok(keys));
        ASSERT_TRUE(Until([] { return gDataMgr->GetUserinfo().goldCoin == 10000; }, 5)) << "the purse reached the client";
    }
    std::int64_t ServerModule() {
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        return account != nullptr ? engine::GetInt(account->guide, "module", 0) : 0;
    }

    // Module `next - 1` has just ended in the client. The server, which keeps the module a login
    // resumes at, has ended it too; on the road with relaunches the app closes here and starts
    // again, and the guide goes on at `next`.
    void ModuleBoundary(int next) {
        EXPECT_EQ(guide->GetNowModel(), next);
        Until([&] { return ServerModule() == next; }, 2);  // the client's word on its way
        EXPECT_EQ(ServerModule(), next) << "the server and the client disagree on the end of module " << next - 1;
        if (!relaunches) return;
        ASSERT_NO_FATAL_FAILURE(RelaunchToLogin());
        ASSERT_NO_FATAL_FAILURE(LogInAgain());
        // a player no longer new gets the home page's notices first, and the guide after them
        if (!gDataMgr->GetUserinfo().isNewerFlag) {
            ASSERT_NO_FATAL_FAILURE(ConfirmNotices());
        }
        Walk([] { return false; }, 1);
        EXPECT_EQ(guide->GetNowModel(), next) << "the relaunch resumes at module " << next;
    }
    void WholeRoad();

    // --- after the guide's end ----------------------------------------------------------------
    // The servers stop and start again from the state they save, read back as its file holds it;
    // the app closes with them and starts at the login screen.
    void RestartServersFromTheirState() {
        const std::string saved = servers->Accounts().SaveState().dump(2);
        client.reset();
        servers = std::make_unique<testserver::GameServers>(native::IoContext());
        const std::optional<engine::Value> state = engine::ParseJson(saved);
        ASSERT_TRUE(state.has_value());
        std::string error;
        ASSERT_TRUE(servers->Accounts().LoadState(*state, &error)) << error;
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(ServerModule(), -1) << "the saved state keeps the guide's end";
        EXPECT_EQ(engine::GetString(account->record, "New_User_Guide_Flag", ""), "0|-1|1|1") << "the saved flag says so too";
        ASSERT_NO_FATAL_FAILURE(RelaunchToLogin());
        ASSERT_NO_FATAL_FAILURE(LogInAgain());
        ASSERT_NO_FATAL_FAILURE(ConfirmNotices());
        Walk([] { return false; }, 1);
        EXPECT_EQ(guide->GetNowModel(), -1);
        EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
    }
    // An arena fight won, the start point of module 13: no story, no mark, no skip.
    void ArenaWinShowsNoGuide() {
        // Past the guide the teams' strength decides an arena fight, and the road's three cards
        // cannot beat the arena's players: the account's cards are made strong enough to win.
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        ASSERT_NE(account, nullptr);
        ASSERT_TRUE(account->parts["1201"]["data"].is_array());
        for (engine::Value& c : account->parts["1201"]["data"]) {
            for (const char* key : {"Attack", "Defence"}) c[key] = engine::GetInt(c, key).value_or(0) * 20;
        }
        if (Walk([&] { return Tappable("panelCenter/btnReturn"); }, 2)) driver.Tap("panelCenter/btnReturn");
        ASSERT_TRUE(WalkToTap("btnModule_5")) << Recent();
        ASSERT_TRUE(WalkToTap("btnArenaTab")) << Recent();
        ASSERT_TRUE(Walk([&] { return Tappable("btnChallenge"); })) << Recent();
        ASSERT_TRUE(Until([&] { return !servers->game.ReceivedWith(1305).empty(); }, 5)) << "no arena information asked";
        Walk([] { return false; }, 1);
        const std::size_t fights = servers->game.ReceivedWith(1301).size();
        EXPECT_TRUE(driver.Tap("btnChallenge")) << "the tap on " << "btnChallenge" << " did not reach it";
        ASSERT_NO_FATAL_FAILURE(CompetitionBattle());
        EXPECT_EQ(servers->game.ReceivedWith(1301).size(), fights + 1) << "an arena fight";
        Walk([] { return false; }, 3);
        EXPECT_TRUE(stories.empty()) << "module 13 plays again from story " << stories.front();
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(guide->isRuning);
        EXPECT_FALSE(SkipShown());
        EXPECT_EQ(guide->GetNowModel(), -1);
    }

    // --- the relaunch walk ---------------------------------------------------------------------
    // Whether the current row is on show as the player meets it: drawn, marked on the way to its
    // screen, or its story told.
    bool RowOnShow() const {
        if (!guide->isRuning) return false;
        const int row = guide->GetNowStep();
        if (row <= 0) return false;
        if (RowValue(row, "guideType") == 4) return !stories.empty() && stories.back() == row && StoryTakesTaps();
        return OverlayShown() && (guide->ShowsWayMark() || !guide->isNextNotFinsh);
    }
    // A battle's result left as a player leaves it: a lost one's advice closed first.
    bool LeaveBattleResult() {
        engine::Widget* exit = driver.Find("panelTouchExit");
        if (exit == nullptr || !exit->IsTouchEnabled() || !driver.IsVisible("panelTouchExit")) return false;
        if (driver.Find("btnTip4") != nullptr) {
            // module 4's designed defeat: the guide leads on from the advice itself
            if (guide->isRuning && guide->GetNowModel() == 4) return false;
            if (!Tappable("panelTips/btnOk")) return false;  // the advice still grows
            EXPECT_TRUE(driver.Tap("panelTips/btnOk"));
            Walk([] { return false; }, 0.5f);
            return true;
        }
        const engine::Vec2 p = exit->WorldAnchorPosition();
        const engine::Size sz = exit->GetContentSize();
        const engine::Vec2 a = exit->GetAnchorPoint();
        driver.TapAt({p.x - sz.width * a.x + 5, p.y - sz.height * a.y + 5});
        Walk([] { return false; }, 0.5f);
        return true;
    }
    // The arena's challenge fought from the home page: the start point of module 13.
    void FightInTheArena() {
        ASSERT_NO_FATAL_FAILURE(DismissLevelUp());
        ASSERT_TRUE(WalkToTap("btnModule_1")) << Recent();
        Walk([] { return false; }, 0.5f);
        // from level 11 the home page offers a done task's reward in a pop-up over it: the player
        // leaves it for later
        if (Walk([&] { return Tappable("panelCenter/btnReturn"); }, 1)) driver.Tap("panelCenter/btnReturn");
        const std::size_t arenaAsked = servers->game.ReceivedWith(1305).size();
        ASSERT_TRUE(WalkToTap("btnModule_5")) << Recent();
        ASSERT_TRUE(WalkToTap("btnArenaTab")) << Recent();
        ASSERT_TRUE(Walk([&] { return Tappable("btnChallenge"); })) << Recent();
        ASSERT_TRUE(Until([&] { return servers->game.ReceivedWith(1305).size() > arenaAsked; }, 5)) << "no arena information asked";
        Walk([] { return false; }, 1);
        ASSERT_TRUE(driver.Tap("btnChallenge"));
        ASSERT_NO_FATAL_FAILURE(CompetitionBattle());
    }
    // One thing the player does next on the guide's road, as the screen shows it: true when
    // something was done.
    bool ActOnce() {
        const int row = guide->GetNowStep();
        if (StoryTakesTaps()) {
            EXPECT_TRUE(driver.Tap(kStoryDialog)) << "story at row " << row;
            Step(kFrame);
            return true;
        }
        if (BoxShown()) {
            boxes.push_back({row, ShownBox()});
            AnswerBox();
            Step(kFrame);
            return true;
        }
        engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
        if (guideLayer != nullptr && guideLayer->GetChildrenCount() > 0) {  // a fight tutorial's row
            Step(kFrame);
            driver.TapAt({10, 10});
            Step(kFrame);
            return true;
        }
        const bool drawn = guide->isRuning && OverlayShown() && (guide->ShowsWayMark() || !guide->isNextNotFinsh);
        if (drawn) {
            EXPECT_TRUE(SkipShown()) << "the skip, row " << row;
            Step(kFrame);
            if (guide->ShowsWayMark()) {
                const engine::Rect area = StencilRect();
                driver.TapAt({area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
            } else {
                ExpectArrowOnScreen(row);
                if (RowValue(row, "guideType") == 3 && !IsOneOfRows(row, {45, 60, 62})) {
                    if (!Until([&] { return driver.Find("btnHero") == nullptr; }, 2)) return false;
                    TapFirstCard();
                } else {
                    TapGuided();
                }
            }
            Walk([] { return false; }, 0.2f);
            return true;
        }
        if (LeaveBattleResult()) return true;
        if (engine::Widget* start = driver.Find("panelScrnCenter"); start != nullptr && start->IsRunning()) {
            driver.TapAt(driver.CentreOf(*start));
            Walk([] { return false; }, 0.2f);
            return true;
        }
        // A battle plays on to its result (at most five minutes).
        if (FightScenePort* battle = gUIMgr->GetCurrentFightScene();
            battle != nullptr && battle->GetRootNode() != nullptr && battle->GetRootNode()->IsRunning() && battleTime < 300) {
            battleTime += 0.3f;
            Walk([] { return false; }, 0.3f);
            return true;
        }
        battleTime = 0;
        // From level 11 the home page offers a done task's reward in a pop-up over it: the
        // player leaves it for later.
        if (Tappable("panelCenter/btnReturn")) {
            EXPECT_TRUE(driver.Tap("panelCenter/btnReturn"));
            Walk([] { return false; }, 0.2f);
            return true;
        }
        // Module 13's positions: the card list opened by the ringed position's tap.
        auto listCardShown = [] {
            CardListUI* list = FindCardListUI();
            engine::TableViewCell* cell = list != nullptr && list->GetTable() != nullptr ? list->GetTable()->CellAtIndex(0) : nullptr;
            auto* card = cell != nullptr ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(1000)) : nullptr;
            return card != nullptr && card->IsRunning();
        };
        if (guide->GetNowModel() == 13 && (row == 87 || row == 88) && listCardShown() && !OverlayShown()) {  // no mark came
            PickCardForPosition();
            Walk([] { return false; }, 0.2f);
            return true;
        }
        // The way home from module 9's dungeon lies under the exploration screen.
        if (row == 68 && Tappable("Exit_Button")) {
            LeaveTheExploration();
            return true;
        }
        if (!guide->isRuning) {
            // The guide waits for its start point: the player plays on unguided.
            switch (guide->GetNowModel()) {
                case 5: case 7: case 11: case 12: {
                    if (Tappable("btnReturn")) driver.Tap("btnReturn");  // a summon's result
                    bool won = true;
                    PlayStage(gDataMgr->GetUserinfo().lastFubenId, &won);
                    return true;
                }
                case 13:
                    FightInTheArena();
                    return true;
                default:
                    break;
            }
        }
        Walk([] { return false; }, 0.3f);
        return false;
    }
    // A new account follows the guide to its end; the first time each row is on show, the app
    // closes and starts again, and the player goes on from where the relaunched client leads.
    void GuideWithARelaunchAtEveryRow() {
        ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
        ASSERT_NO_FATAL_FAILURE(PlayOpening());
        ASSERT_NO_FATAL_FAILURE(FirstDaysPurse());
        float idle = 0;
        int lastRow = 0;
        while (guide->GetNowModel() != -1) {
            const int row = guide->GetNowStep();
            if (row != lastRow) {
                idle = 0;
                lastRow = row;
            }
            if (RowOnShow() && std::find(relaunchedAt.begin(), relaunchedAt.end(), row) == relaunchedAt.end()) {
                relaunchedAt.push_back(row);
                // Each relaunch plays the module's stage fights again: the player comes back
                // once the energy has (it comes back a point every six minutes).
                if (testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount)) {
                    account->record["User_Energy"] = account->record["Max_User_Energy"];
                }
                ASSERT_NO_FATAL_FAILURE(RelaunchToLogin()) << "at row " << row;
                ASSERT_NO_FATAL_FAILURE(LogInAgain()) << "at row " << row;
                if (!gDataMgr->GetUserinfo().isNewerFlag) {
                    ASSERT_NO_FATAL_FAILURE(ConfirmNotices()) << "at row " << row;
                }
                continue;
            }
            const bool acted = ActOnce();
            ASSERT_FALSE(HasFatalFailure()) << "at row " << row << "\n" << Recent();
            idle += acted ? 0 : 0.3f;
            ASSERT_LT(idle, 60) << "the guide goes no farther after a relaunch at row " << row << ": module " << guide->GetNowModel()
                                << ", running " << guide->isRuning << ", overlay " << OverlayShown() << ", box '" << BoxText()
                                << "', level " << Level() << ", stage " << gDataMgr->GetUserinfo().lastFubenId << ", battle "
                                << (gUIMgr->GetCurrentFightScene() != nullptr) << ", result " << (driver.Find("panelTouchExit") != nullptr)
                                << ", advice " << (driver.Find("btnTip4") != nullptr) << ", fight button " << Tappable("SureFightButton")
                                << ", fights " << servers->game.ReceivedWith(1604).size() << ", relaunches " << relaunchedAt.size() << "\n" << Recent();
        }
    }

    BeginnerGuide* guide = nullptr;
    bool relaunches = false;  // the road closes and starts the app at every module boundary
    std::vector<std::string> battleFaults;
    BattleSeen seen_;
    FightScene* watchedScene_ = nullptr;
    std::size_t watchedRound_ = 0;
    std::int64_t fought_ = 0;
    bool resultShown_ = false;
    std::vector<int> stories;  // guide stories started since the client's start
    std::vector<int> told;     // guide stories read to their end, across relaunches
    std::vector<std::pair<int, std::string>> boxes;  // row, text
    std::vector<int> relaunchedAt;  // the rows the relaunch walk closed the app at, in order
    float battleTime = 0;           // how long the battle on show has played
};

TEST_F(NewPlayerRoadTest, ANewAccountFollowsTheGuideThroughModulesOneToFourWithTheDesignedDefeat) {
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
    ASSERT_NO_FATAL_FAILURE(PlayOpening());
    ASSERT_NO_FATAL_FAILURE(ReadStory(1));
    ASSERT_NO_FATAL_FAILURE(ToTheFight(2));  // stage 1-1
    ASSERT_NO_FATAL_FAILURE(FightTutorial());
    ASSERT_NO_FATAL_FAILURE(Battle(false));
    ASSERT_NO_FATAL_FAILURE(DrawnRow(6));
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // home

    // The team: the story, the team button, the vanguard, the card list.
    ASSERT_NO_FATAL_FAILURE(ReadStory(7));
    for (int row : {8, 9}) {
        ASSERT_NO_FATAL_FAILURE(DrawnRow(row));
        ASSERT_NO_FATAL_FAILURE(TapGuided());
    }
    ASSERT_NO_FATAL_FAILURE(DrawnRow(10));
    ASSERT_NO_FATAL_FAILURE(TapFirstCard());
    // The row after the team step's story shows on the screen that reports next.
    ASSERT_NO_FATAL_FAILURE(ReadStory(11));
    gDataMgr->GetUserinfo().lastFubenId = 11102;  // the progress, as the guide's own walk sets it
    ASSERT_NO_FATAL_FAILURE(ToTheFight(12));  // stage 1-2, won
    ASSERT_NO_FATAL_FAILURE(Battle(false));
    ASSERT_NO_FATAL_FAILURE(DrawnRow(16));
    ASSERT_NO_FATAL_FAILURE(TapGuided());

    // Stage 1-3 is the server's designed defeat: the fight button only hides the overlay.
    ASSERT_NO_FATAL_FAILURE(ReadStory(17));
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    ASSERT_NO_FATAL_FAILURE(ToTheFight(18));
    EXPECT_EQ(guide->GetNowStep(), 21);
    ASSERT_NO_FATAL_FAILURE(Battle(true));
    ASSERT_NO_FATAL_FAILURE(ReadStory(22));
    ASSERT_NO_FATAL_FAILURE(DrawnRow(23));
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the advice's summon choice
    // The summon page: the last row of module 4 marks the door the player's level opens.
    ASSERT_NO_FATAL_FAILURE(DrawnRow(24));
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_VALHALLA);
    ASSERT_NO_FATAL_FAILURE(TapGuided());
    EXPECT_EQ(guide->GetNowModel(), 5);
    EXPECT_FALSE(guide->isRuning) << "module 5 waits for its start point";
    // Every story row was told once, in the order of the rows.
    EXPECT_EQ(stories, (std::vector<int>{1, 7, 11, 17, 22}));
}

// Module 4 ends in the client on its last row; the server, which keeps the module a relaunch
// resumes at, ends it with the client. The player follows what the screens show after the
// defeat advice: a drawn row's mark, or, where none is drawn, the way home.
TEST_F(NewPlayerRoadTest, TheServerEndsModuleFourWhereTheClientDoes) {
    ASSERT_NO_FATAL_FAILURE(ToTheDefeatAdvice());
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the advice's summon choice
    for (int taps = 0; guide->GetNowModel() == 4; ++taps) {
        ASSERT_LT(taps, 10) << "module 4 does not end; row " << guide->GetNowStep() << "\n" << Recent();
        // the player waits a little for a mark before he looks for his own way
        if (Walk([&] { return OverlayShown() && !guide->isNextNotFinsh; }, 5)) {
            ASSERT_NO_FATAL_FAILURE(TapGuided());
        } else if (Tappable("btnModule_1")) {
            EXPECT_TRUE(driver.Tap("btnModule_1")) << "the tap on " << "btnModule_1" << " did not reach it";
        }
        Walk([] { return false; }, 1);
    }
    EXPECT_EQ(guide->GetNowModel(), 5);
    EXPECT_FALSE(guide->isRuning) << "module 5 waits for stage 1-6 to open";
    EXPECT_EQ(ServerModule(), 5) << "the server keeps module 4 while the client has ended it";
    EXPECT_EQ(servers->game.ReceivedWith(1703).size(), 0u) << "no summon was made";

    ASSERT_NO_FATAL_FAILURE(RelaunchToLogin());
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    Walk([] { return false; }, 3);
    EXPECT_EQ(guide->GetNowModel(), 5) << "the relaunch resumes after module 4";
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_TRUE(stories.empty()) << "module 4 does not play again";
}

// The defeat advice's summon choice takes a level-2 player to the summon page, where the guide's
// next row marks a door: the one that the player's level opens, so that the mark never leads to
// a shut door. The player then summons there.
TEST_F(NewPlayerRoadTest, AtTheSummonPageTheGuideMarksTheDoorThePlayersLevelOpens) {
    ASSERT_NO_FATAL_FAILURE(ToTheDefeatAdvice());
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the advice's summon choice
    ASSERT_NO_FATAL_FAILURE(DrawnRow(24));
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_VALHALLA) << "the mark on the summon page";
    const std::string path = engine::GetString(BeginnerGuideReader::Get(engine::Value(24)), "clickLimitCtlId", "");
    const std::vector<std::string> doors = {"btnXiangMo", "btnShaLu", "btnRongYao", "btnXingZhuan"};
    const auto door = std::find(doors.begin(), doors.end(), path);
    ASSERT_NE(door, doors.end()) << "row 24 marks " << path << ", no door";
    const std::int64_t lock = 7 + (door - doors.begin());  // the doors' feature locks, 7 to 10
    EXPECT_TRUE(gUIMgr->OpenLock(lock, false)) << path << " is shut at level " << Level();
    ASSERT_NO_FATAL_FAILURE(TapGuided());
    EXPECT_EQ(guide->GetNowModel(), 5);
    EXPECT_FALSE(guide->isRuning);
    EXPECT_FALSE(SkipShown()) << "no skip while no module runs";
    const std::size_t cards = gDataMgr->GetCardListData().GetCardCount();
    ASSERT_NO_FATAL_FAILURE(Summon(*door));
    EXPECT_FALSE(BoxShown()) << BoxText();
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardCount(), cards + 1) << "the summoned card";
    EXPECT_TRUE(driver.Tap("btnReturn")) << "the tap on " << "btnReturn" << " did not reach it";
    Walk([] { return false; }, 2);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(SkipShown()) << "no skip while no module runs";
}

TEST_F(NewPlayerRoadTest, ASkippedGuideStaysEndedAfterARelaunch) {
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
    ASSERT_NO_FATAL_FAILURE(PlayOpening());
    ASSERT_NO_FATAL_FAILURE(ReadStory(1));
    ASSERT_NO_FATAL_FAILURE(DrawnRow(2));
    driver.TapAt(guide->btnSkip->WorldAnchorPosition());
    ASSERT_TRUE(Until([] { return gMessageBox->isShown; }));
    Step(0.2f);
    driver.Tap(*gMessageBox->btnNo);  // "确定"
    ASSERT_TRUE(Until([&] { return servers->game.ReceivedWith(1112).size() == 1 && !guide->isRuning; }));
    Until([] { return false; }, 1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(guide->IsShowGuideNow());
    // The guide does not come back on the next screens.
    driver.Tap(*driver.Find("btnModule_6"));
    Until([] { return false; }, 2);
    EXPECT_FALSE(OverlayShown()) << "the summon module is free";

    ASSERT_NO_FATAL_FAILURE(RelaunchToLogin());
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    Until([] { return false; }, 2);
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag) << "the server remembered the skip";
    EXPECT_EQ(guide->GetNowModel(), -1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(stories.empty()) << "no story starts again";
}

// A new account's road in the order a player meets it, on the real screens against the test
// server, which keeps the account's stage progress, experience, energy, cards, teams and guide
// module; all 13 modules of the guide: modules 1 to 4 with a relaunch after module 3, from which
// the guide goes on where the account left it with the team it changed, the designed defeat of
// stage 1-3 and a summon below the first door's level, then the stages a player fights unguided
// until module 5 starts by itself; card strengthening, the summon at 降魔之门 once the stages have
// brought the level it asks, the skill inheritance once stage 1-8 is open and the advancement
// that follows it; the exploration and the tasks, after which the guide pauses until level 10;
// the stages to level 10 and the arena, the stages to level 15 past the tower's row that waits
// and the tower, an arena win and the attack team, and the end of the guide.
void NewPlayerRoadTest::WholeRoad() {
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
    ASSERT_NO_FATAL_FAILURE(PlayOpening());
    ASSERT_NO_FATAL_FAILURE(FirstDaysPurse());
    // Module 1: stage 1-1.
    ASSERT_NO_FATAL_FAILURE(ReadStory(1));
    ASSERT_NO_FATAL_FAILURE(ToTheFight(2));
    ASSERT_NO_FATAL_FAILURE(FightTutorial());
    ASSERT_NO_FATAL_FAILURE(Battle(false));
    ASSERT_NO_FATAL_FAILURE(DoRow(6));
    // Module 2: the guided card goes to the vanguard.
    ASSERT_NO_FATAL_FAILURE(DoRows(7, 10));
    const auto vanguard = gDataMgr->GetTeamListData().GetUserCardId(1, 1);
    ASSERT_TRUE(vanguard.has_value());
    // Module 3: stage 1-2. Leaving the team set for the dungeon sends the change.
    ASSERT_NO_FATAL_FAILURE(ReadStory(11));
    ASSERT_NO_FATAL_FAILURE(ToTheFight(12));
    ASSERT_NO_FATAL_FAILURE(Battle(false));
    ASSERT_NO_FATAL_FAILURE(DoRow(16));
    ASSERT_FALSE(servers->game.ReceivedWith(1401).empty()) << "the team change is not sent";
    {
        const engine::Value sent = servers->game.ReceivedWith(1401).front().json;
        EXPECT_EQ(engine::GetInt(sent, "Team_Type", 0), 1);
        const engine::Value& slots = sent["data"];
        ASSERT_TRUE(slots.is_array() && !slots.empty()) << sent.dump();
        EXPECT_EQ(engine::GetInt(slots[0], "Position", 0), 1);
        EXPECT_EQ(engine::GetInt(slots[0], "User_Card_Id", 0), *vanguard);
    }

    // The guide goes on at module 4 (after a relaunch where the account left it, with the team
    // the account changed).
    ASSERT_NO_FATAL_FAILURE(ModuleBoundary(4));
    EXPECT_TRUE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_EQ(guide->GetNowModel(), 4);
    EXPECT_EQ(gDataMgr->GetTeamListData().GetUserCardId(1, 1), vanguard) << "the team the account changed";
    EXPECT_EQ(gDataMgr->GetUserinfo().lastFubenId, 11103) << "the stages the account cleared";
    // Module 4: stage 1-3 is lost as designed; the defeat advice leads to the summon.
    ASSERT_NO_FATAL_FAILURE(ReadStory(17));
    ASSERT_NO_FATAL_FAILURE(ToTheFight(18));
    ASSERT_NO_FATAL_FAILURE(Battle(true));
    ASSERT_NO_FATAL_FAILURE(ReadStory(22));
    // The advice's summon choice, then, on the summon page, the door that the player's level
    // (below 5, where the first door opens) lets him use: the diamond door, open from level 1.
    ASSERT_NO_FATAL_FAILURE(DoRows(23, 24));
    EXPECT_EQ(guide->GetNowModel(), 5);
    EXPECT_FALSE(guide->isRuning) << "module 5 waits for stage 1-6 to open";
    EXPECT_FALSE(SkipShown()) << "no skip while the guide pauses between modules";
    // The player summons at the door the guide marked.
    ASSERT_NO_FATAL_FAILURE(Summon("btnXingZhuan"));
    EXPECT_TRUE(driver.Tap("btnReturn")) << "the tap on " << "btnReturn" << " did not reach it";
    ASSERT_NO_FATAL_FAILURE(ModuleBoundary(5));

    // Module 5 starts after the fight that opens stage 1-6 (the designed defeat's stage is won
    // on the next try): its story, the training button of the bar and the strengthening entry.
    for (std::int64_t stage : {11103, 11104, 11105}) {
        bool won = true;
        ASSERT_NO_FATAL_FAILURE(PlayStage(stage, &won)) << stage;
        if (won) continue;
        // the server's designed defeat comes once on each connection: a relaunch brings it back
        ASSERT_TRUE(relaunches && stage == 11103) << "stage " << stage << " lost";
        ASSERT_NO_FATAL_FAILURE(PlayStage(stage)) << stage;
    }
    // The bundled server counts no task progress: as the live one does once stage 1-5 is behind
    // the player, the account's first stage task is told done.
    ASSERT_NO_FATAL_FAILURE(TasksAsAfterStageFive());
    EXPECT_EQ(gDataMgr->GetUserinfo().lastFubenId, 11106);
    ASSERT_NO_FATAL_FAILURE(DoRows(25, 27));
    EXPECT_EQ(guide->GetNowModel(), 5);
    EXPECT_TRUE(guide->isRuning);
    EXPECT_TRUE(SkipShown()) << "the skip while module 5 runs";
    // The main card is the guide's card; the one-key fill takes the experience cards, which lift
    // it to its level cap. At the cap the page asks for a new main card, and there is none.
    const std::int64_t guided = gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_SUNSHANGXIANG);
    ASSERT_NO_FATAL_FAILURE(DoRows(28, 30));
    ASSERT_TRUE(Until([&] { return !servers->game.ReceivedWith(1204).empty(); }, 2)) << "no strengthening sent";
    {
        const engine::Value sent = servers->game.ReceivedWith(1204).back().json;
        EXPECT_EQ(engine::GetInt(sent["main"], "User_Card_Id", 0), guided) << sent.dump();
        ASSERT_TRUE(sent["expend"].is_array()) << sent.dump();
        EXPECT_FALSE(sent["expend"].empty());
        const std::vector<std::int64_t> held = gDataMgr->GetCardListData().GetCardListArray();
        for (const engine::Value& e : sent["expend"]) {
            const std::int64_t id = engine::GetInt(e, "User_Card_Id", 0);
            EXPECT_EQ(std::count(held.begin(), held.end(), id), 0) << "the offering is gone: " << id;
            EXPECT_TRUE(id % 100 == 3 || id % 100 == 4) << "an experience card: " << id;
        }
    }
    ASSERT_NO_FATAL_FAILURE(DoRows(31, 32));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, 32);
    EXPECT_EQ(boxes[0].second, "没有符合条件的卡牌！") << "no main card below its cap is left";
    const auto strengthened = gDataMgr->GetCardListData().GetCardInfo(engine::Value(guided));
    ASSERT_TRUE(strengthened.has_value());
    EXPECT_EQ(strengthened->level, 40) << "the guided card at the cap of its quality 2";
    // Then the team: a card for the middle position; the pick reports the main scene, where
    // module 6 goes straight on.
    ASSERT_NO_FATAL_FAILURE(DoRows(33, 35));
    ASSERT_NO_FATAL_FAILURE(ModuleBoundary(6));

    // Module 6: the summon bar, the door the player's level opens (the first door stays shut
    // until level 5 and the road has brought the player to level 4) and one summon there, with
    // no refusal on the way.
    const std::size_t cardsBefore = gDataMgr->GetCardListData().GetCardCount();
    ASSERT_NO_FATAL_FAILURE(DoRows(36, 39));
    ASSERT_TRUE(Until([&] { return Tappable("btnReturn"); }, 30)) << "no summon result\n" << Recent();
    EXPECT_FALSE(BoxShown()) << BoxText();
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardCount(), cardsBefore + 1) << "the summoned card";
    EXPECT_LT(Level(), 5) << "the first door is still shut here: the marked one must be another";
    // The result, home, the team button, the explore tab, the second position and the
    // strengthened card for it.
    ASSERT_NO_FATAL_FAILURE(DoRows(40, 45));
    EXPECT_EQ(gDataMgr->GetTeamListData().GetUserCardId(1, 2), guided);
    EXPECT_FALSE(guide->isRuning) << "module 7 waits for stage 1-8 to open";
    ASSERT_NO_FATAL_FAILURE(ModuleBoundary(7));

    // Module 7 starts after a main-story fight once stage 1-8 is open (the stages played for the
    // summon's level may have opened it already; then a login starts it on the home page).
    while (!guide->isRuning) {
        const std::int64_t stage = gDataMgr->GetUserinfo().lastFubenId;
        ASSERT_LE(stage, 11108);
        ASSERT_NO_FATAL_FAILURE(PlayStage(stage)) << stage;
    }
    ASSERT_GE(gDataMgr->GetUserinfo().lastFubenId, 11108);
    ASSERT_NO_FATAL_FAILURE(ModulesSevenAndEight());
    // Modules 9 and 10 follow at once; the box of the advancement's empty list is confirmed on
    // the way.
    ASSERT_NO_FATAL_FAILURE(ModulesNineAndTen());
    ASSERT_NO_FATAL_FAILURE(ModuleBoundary(11));
    EXPECT_EQ(servers->game.ReceivedWith(2102).size(), 1u) << "the done task's reward claimed";
    EXPECT_EQ(told, (std::vector<int>{1, 7, 11, 17, 22, 25, 36, 46, 58, 63, 69, 74})) << "each story once";
    // Where the road leaves the account after module 10, before the unguided stages to level 10.
    testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
    ASSERT_NE(account, nullptr);
    // (the road with relaunches fights a stage less: a login starts module 7, where one session
    // needs a stage fight for it)
    const engine::Value kept = AfterModuleTen();
    for (const char* key : {"Vip_Level", "Experience", "Last_Fuben_SerialId"}) {
        if (!relaunches) {
            EXPECT_EQ(account->record[key], kept[key]) << key;
        }
    }
    EXPECT_EQ(guide->GetNowModel(), 11);
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_EQ(account->notes["tasks"], TasksAfterModuleTen());

    // The player fights the newest stage again and again for experience; stage 2-5 is the
    // server's second designed defeat, left through its advice and won on the next try. The fight
    // that brings level 10 starts module 11: the arena, whose challenge the new account's attack
    // team can fight with its general.
    std::vector<std::int64_t> lost;
    ASSERT_NO_FATAL_FAILURE(PlayOnUntil([] { return Level() >= 10; }, 15, lost));
    EXPECT_EQ(lost, (std::vector<std::int64_t>{11205}));
    EXPECT_EQ(Level(), 10);
    EXPECT_TRUE(guide->isRuning) << "the fight to level 10 starts module 11";
    ASSERT_NO_FATAL_FAILURE(ModuleEleven());
    // Module 12 guides to the tower, which opens at level 15: the guide waits after module 11
    // while the player fights stages until then, and the fight that brings level 15 starts it.
    ASSERT_NO_FATAL_FAILURE(TowerModuleWaits());
    ASSERT_NO_FATAL_FAILURE(PlayOnUntil([] { return Level() >= 15; }, 15, lost));
    EXPECT_EQ(lost, (std::vector<std::int64_t>{11205})) << "no other stage lost";
    EXPECT_TRUE(guide->isRuning) << "the fight to level 15 starts module 12";
    ASSERT_NO_FATAL_FAILURE(ReadStory(81));
    ASSERT_NO_FATAL_FAILURE(ModuleTwelve());
    // Module 13 after an arena win: the attack team, the guide's last rows.
    ASSERT_NO_FATAL_FAILURE(ModuleThirteen());
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(SkipShown()) << "no skip once the guide is done";
    EXPECT_FALSE(guide->IsShowGuideNow());
    Until([&] { return ServerModule() == -1; }, 2);
    EXPECT_EQ(ServerModule(), -1) << "the server keeps the guide done";
    EXPECT_EQ(told, (std::vector<int>{1, 7, 11, 17, 22, 25, 36, 46, 58, 63, 69, 74, 75, 81, 84})) << "each story once";
    StageFightStarts(0);
    std::string faults;
    for (const std::string& f : battleFaults) faults += f + "\n";
    EXPECT_TRUE(battleFaults.empty()) << "stage battles not played once:\n" << faults;
    // The end holds past a restart of the server from the state it saved.
    ASSERT_NO_FATAL_FAILURE(RestartServersFromTheirState());
    ASSERT_NO_FATAL_FAILURE(ArenaWinShowsNoGuide());
}

// The whole road in one session, from a new role to the guide's end.
TEST_F(NewPlayerRoadTest, ANewAccountFollowsTheWholeGuideInOneSessionThroughTheDesignedDefeats) {
    ASSERT_NO_FATAL_FAILURE(WholeRoad());
}

// The same road with the app closed and started again at every module boundary from module 3
// on: each login resumes at the next module, and no module plays twice.
TEST_F(NewPlayerRoadTest, ANewAccountFollowsTheWholeGuideThroughARelaunchAtEveryModuleBoundary) {
    relaunches = true;
    ASSERT_NO_FATAL_FAILURE(WholeRoad());
}

// The app closed and started again at every row of every module, the first time each is on
// show: each relaunch resumes where the player can go on, and the guide reaches its end.
TEST_F(NewPlayerRoadTest, ARelaunchAtEveryRowOfEveryModuleResumesWhereThePlayerCanGoOn) {
    ASSERT_NO_FATAL_FAILURE(GuideWithARelaunchAtEveryRow());
    EXPECT_FALSE(guide->isRuning);
    EXPECT_FALSE(guide->IsShowGuideNow());
    // Every row the guide shows was a relaunch's place: all but those done on the way to the
    // next (the dungeon button's, the return to the arena) and the stretches a done state passes.
    std::vector<int> missed;
    for (int row = 1; row <= 89; ++row) {
        if (std::find(relaunchedAt.begin(), relaunchedAt.end(), row) == relaunchedAt.end()) missed.push_back(row);
    }
    EXPECT_EQ(missed, (std::vector<int>{89})) << "rows never relaunched at";
    Until([&] { return ServerModule() == -1; }, 2);
    EXPECT_EQ(ServerModule(), -1) << "the server keeps the guide done";
}

// A player at level 10 whose guide paused after module 10 logs in: the home page's start check
// starts module 11 at once (the whole road starts it after a fight), and its first row waits on
// the home page.
TEST_F(NewPlayerRoadTest, AtLevelTenTheHomePageStartsTheArenaModuleAtALogin) {
    ASSERT_NO_FATAL_FAILURE(NewAccountAt({{"Vip_Level", "10,0"}, {"Experience", 703}, {"Last_Fuben_SerialId", 11209},
                                          {"New_User_Guide_Flag", "0|11|1|0"}, {"User_Energy", 34}, {"Max_User_Energy", 34}},
                                         TasksAfterStageFive()));
    EXPECT_TRUE(guide->isRuning) << "at exactly level 10 the home page starts module 11";
    ASSERT_NO_FATAL_FAILURE(ReadStory(75));
    ASSERT_NO_FATAL_FAILURE(DrawnRow(76));
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_MAIN_SCENE);
    EXPECT_EQ(stories, (std::vector<int>{75}));
}

// A player at level 15 whose guide is due at module 12 (the tower open) logs in: the home page's
// start check tells module 12's story at once (the whole road reaches it after module 11); the
// bar's competition button is marked on the way to its tower row, which is drawn once the player
// opens the competition.
TEST_F(NewPlayerRoadTest, OnceTheTowerIsOpenTheHomePageStartsTheTowerModuleAtALogin) {
    ASSERT_NO_FATAL_FAILURE(NewAccountAt({{"Vip_Level", "15,0"}, {"Experience", 1736}, {"Last_Fuben_SerialId", 11309},
                                          {"New_User_Guide_Flag", "0|12|1|1"}, {"User_Energy", 39}, {"Max_User_Energy", 39}},
                                         // stage 3-10 still ahead, one exploration and one strengthening done
                                         engine::Value::array({{{"Task_SerialId", 119005}, {"state", 1}, {"target", {{"c", 0}, {"n", 1}}}},
                                                               {{"Task_SerialId", 211001}, {"state", 1}, {"target", {{"c", 1}, {"n", 3}}}},
                                                               {{"Task_SerialId", 331001}, {"state", 1}, {"target", {{"c", 1}, {"n", 5}}}}})));
    ASSERT_NO_FATAL_FAILURE(ReadStory(81));
    ASSERT_TRUE(Walk([&] { return Tappable("btnModule_5"); })) << Recent();
    ASSERT_NO_FATAL_FAILURE(ExpectWayMarkOn("btnModule_5"));
    EXPECT_TRUE(driver.Tap("btnModule_5")) << "the tap on " << "btnModule_5" << " did not reach it";
    ASSERT_NO_FATAL_FAILURE(DrawnRow(82));
    EXPECT_EQ(stories, (std::vector<int>{81}));
}

}  // namespace
}  // namespace road_test
