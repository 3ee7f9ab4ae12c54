/*
 * Builds on the main hub fixture to open the store, wait for its replies and reach its widgets by
 * path or by grid row and cell. SetUp starts counting the goods and recharge replies, and
 * OpenStore compares those counts to know that its own replies arrived. The widget helpers all go
 * through Ctl, so the store has to be opened before they are used.
 */
#pragma once
// The store over loopback: the main scene on the home page as after a login, the store opened
// through the screen manager, the channel's local services scripted per test.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/app/init_game.h"
#include "game/net/proto_id.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/store/store_ctl.h"
#include "game/ui/message_box.h"
#include "native/account_system.h"
#include "native/sdk_impl_bridge.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_store.h"

namespace store_test {

class StoreTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        // Empty services go in before the base set-up and again in TearDown, so a script set by
        // one test does not carry over to the next.
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        native::AccountSystem::sharedInstance()->UseLocalService({});
        MainHubTest::SetUp();
        gDataMgr->GetUserinfo().isLogin = true;
        engine::SetAppNoticeHandlers({applicationDidEnterBackground, applicationWillEnterForeground});
        // Listening starts before Open, so replies are counted from the beginning.
        Listen(ProtoId::NE_STORELIST_RESP, "goodsReply");
        Listen(ProtoId::NE_RECHANGE_LIST_RESP, "rechargeReply");
        Open();
    }
    void TearDown() override {
        // The app handlers go first, so no background notice reaches them while the base fixture
        // is taken down.
        engine::SetAppNoticeHandlers({});
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        native::AccountSystem::sharedInstance()->UseLocalService({});
        MainHubTest::TearDown();
    }

    StoreCtl& Ctl() const {
        auto* ctl = dynamic_cast<StoreCtl*>(gUIMgr->Catalogue().Find<StoreCtlPort>());
        // The cast also gives null when the catalogue holds no store, so a helper used too early
        // ends in this exception and not in a null dereference.
        if (ctl == nullptr) throw std::runtime_error("no store yet");
        return *ctl;
    }
    StoreUI& UI() const { return *Ctl().GetUI(); }
    engine::Widget& W(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(*UI().GetRootPanel(), path, "Store.json");
    }
    // The cast is to a reference, so a path that leads to another kind of widget throws
    // std::bad_cast.
    std::string Text(const std::string& path) const { return dynamic_cast<engine::Label&>(W(path)).GetText(); }
    engine::ListView& List(const std::string& path) const { return dynamic_cast<engine::ListView&>(W(path)); }
    // Cell j (1 to 3) of row i (1 on) of a grid.
    engine::Widget& Cell(const std::string& list, int row, int cell) const {
        // Rows count from 1 and list items from 0: row 2, cell 3 is item 1 and its btnItem3.
        engine::Widget* item = List(list).GetItem(row - 1);
        if (item == nullptr) throw std::runtime_error("no row " + std::to_string(row));
        return *engine::FindWidget<engine::Widget>(*item, "btnItem" + std::to_string(cell), "StoreCell.json");
    }
    std::string CellText(const std::string& list, int row, int cell, const std::string& name) const {
        return dynamic_cast<engine::Label&>(*engine::FindWidget<engine::Widget>(Cell(list, row, cell), name, "cell")).GetText();
    }
    engine::Widget& CellPart(const std::string& list, int row, int cell, const std::string& name) const {
        return *engine::FindWidget<engine::Widget>(Cell(list, row, cell), name, "cell");
    }

    // A running total of what the server has received. Compare it before and after an action, and
    // let requests in flight arrive first.
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // Opens the store and waits until the goods list (and on tab 2 the recharge list) came back.
    void OpenStore(std::optional<int> tab = std::nullopt) {
        // Counted before opening, so an earlier reply cannot end the wait: with one goods reply
        // already heard, the wait ends at the second.
        const int goods = HeardCount("goodsReply");
        const int recharge = HeardCount("rechargeReply");
        gUIMgr->OpenStoreUI(tab);
        // A failed ASSERT leaves this function but not the calling test, which can wrap the call
        // in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(StepUntil([&] { return HeardCount("goodsReply") > goods; })) << "the goods list came back";
        if (tab == 2) {
            ASSERT_TRUE(StepUntil([&] { return HeardCount("rechargeReply") > recharge; })) << "the recharge list";
        }
    }
    // Lets every request in flight come back.
    void Settle() {
        const std::size_t before = servers->game.Received().size();
        // The condition is never true, so the wait runs to its limit. If the server received
        // something meanwhile, a second wait gives that reply time to come back.
        StepUntil([] { return false; }, 60);
        if (servers->game.Received().size() != before) StepUntil([] { return false; }, 60);
    }
    // Test-clock time in frames of 0.1 s, polling the network in each.
    void Run(float seconds) {
        // The margin keeps rounding in the summed t from adding a frame: Run(0.5f) takes five. A
        // part of a frame counts as a whole one, so 0.25 takes three.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Step(0.1f);
        Settle();
    }
    // The default argument is evaluated at the call, so the location handed to Tap is the test's
    // own line.
    bool TapPath(const std::string& path, std::source_location at = std::source_location::current()) { return Tap(W(path), at); }
    bool TapCell(const std::string& list, int row, int cell, std::source_location at = std::source_location::current()) {
        return Tap(Cell(list, row, cell), at);
    }

    static bool BoxShows(const std::string& text) {
        // The whole text must match, and a box that is missing or hidden counts as not showing it.
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblContent->GetText() == text;
    }
    void CloseBox() {
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }
    void BackgroundAndForeground() {
        // Both notices go out back to back, with no step in between, to the handlers set in SetUp.
        engine::ApplicationDidEnterBackground();
        engine::ApplicationWillEnterForeground();
    }
    std::string Fixtures() const { return testserver::DefaultFixtureDir(); }
};

}  // namespace store_test
