#pragma once
// A signed-in client for the card screens' tests: a main scene whose second-level container
// sits in a touch group (so the picker's widgets take real touches), a recording card detail,
// the recording guide, and a player with 60 cards of every rarity and kind, some locked, some
// equipped and some in the three teams. The test delegate records what the picker asks of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/data/data_manager.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/message_box.h"
#include "../framework_fixture.h"
#include "../recording_ports.h"

namespace cards_test {

using framework_test::Trace;
using framework_test::TouchMainScene;

class RecordingCardInfo : public CardInfoUIPort {
public:
    explicit RecordingCardInfo(Trace& trace) : trace_(trace) { layer_ = engine::MakeRef<engine::Layer>(); }
    void Init(std::int64_t id, std::function<void()> cb) override {
        trace_.push_back("cardInfo:Init(" + std::to_string(id) + ")");
        closeCallback = std::move(cb);
    }
    engine::Node* GetUILayer() override { return layer_.Get(); }
    void DestroyData() override { layer_->RemoveFromParent(false); }
    void SetTouchEnabled(bool) override {}

    std::function<void()> closeCallback;

private:
    Trace& trace_;
    engine::RefPtr<engine::Layer> layer_;
};

class TestDelegate : public CardListDelegate {
public:
    TestDelegate(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void SetPanelLayout() override { trace_.push_back(name_ + ":SetPanelLayout"); }
    NoCardInfo getErrorInfo() const override { return {"提示", "没有可选的卡牌"}; }
    void BtnConfirmDelegate() override {
        trace_.push_back(name_ + ":BtnConfirmDelegate");
        CardListDelegate::BtnConfirmDelegate();
    }
    bool CardLockCallback(std::int64_t id) override {
        trace_.push_back(name_ + ":CardLockCallback(" + std::to_string(id) + ")");
        return redrawOnLock;
    }
    bool tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {
        const bool used = CardListDelegate::tableCellTouched(table, cell);
        if (!used) trace_.push_back(name_ + ":select(" + std::to_string(cell->GetIdx()) + ")");
        return used;
    }
    void setPageCellProperty(engine::Widget* page, int pageNumber) override {
        trace_.push_back(name_ + ":page(" + std::to_string(pageNumber) + ")");
        CardListDelegate::setPageCellProperty(page, pageNumber);
    }

    bool redrawOnLock = false;

private:
    Trace& trace_;
    std::string name_;
};

struct CardSpec {
    std::int64_t cardId, quality, level, attack, defence;
    bool locked = false;
    bool equipped = false;
};

CardInfoListResp MakeCard(std::int64_t userCardId, const CardSpec& s);

class CardListTest : public framework_test::FrameworkTest {
protected:
    static constexpr std::int64_t kFirstCard = 1001;
    static constexpr int kCardCount = 60;

    void SetUp() override;
    void TearDown() override {
        delegates_.clear();
        FrameworkTest::TearDown();
    }
    // The player's 60 cards: ids 1001..1060.
    static void AddPlayerCards();
    static std::vector<std::int64_t> FirstCards(int n);
    std::shared_ptr<TestDelegate> Delegate(const std::string& name);
    // Puts the ids into the picker's lists as a delegate's filter does, then opens the picker.
    void Open(const std::vector<std::int64_t>& ids, const std::string& delegateName = "d");
    framework_test::RecordingGuide& Guide() {
        gUIMgr->Catalogue().Get<BeginnerGuidePort>("test");
        return *ports.guide;
    }
    CardListUI* Picker() const { return FindCardListUI(); }
    CardListData& Data() const { return cardListData(); }
    engine::Widget* PickerRoot() const { return Picker() != nullptr ? Picker()->root.Get() : nullptr; }
    bool BoxShows(const std::string& text) const {
        return gMessageBox->isShown &&
               (gMessageBox->lblMsg->GetText() == text || gMessageBox->lblContent->GetText() == text);
    }
    std::size_t SecondLevelCount() const { return mainScene->container->GetWidgetChildren().size(); }

    framework_test::RecordingPorts ports;
    TouchMainScene* mainScene = nullptr;
    RecordingCardInfo* cardInfo = nullptr;
    engine::LogCapture log;
    std::vector<std::shared_ptr<TestDelegate>> delegates_;
};

}  // namespace cards_test
