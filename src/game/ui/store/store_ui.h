#pragma once
// The store screen ("Store.json"): the goods tab (a grid of goods with a tips overlay to buy a
// count of 1 to 10) and the recharge tab (real-money products paid through the channel, with the
// held channel order confirmed to the game server after a return to the foreground). Made by the
// store controller at the first opening and kept, with all its state, for the whole run; its root
// panel goes in and out of the main scene's second-level container.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/data/user_info.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/store/store_data.h"

class StoreCtl;

class StoreUI : public KeyObserver {
public:
    static constexpr int STORE_TYPE_GOOD = 1;
    static constexpr int STORE_TYPE_RECHARGE = 2;
    static constexpr int TOP_PANEL_ZORDER = 10;
    static constexpr int kMaxBuyCount = 10;
    static constexpr int kSaleChannel = 1;  // the store's sale channel in a purchase
    static constexpr int kCellsPerRow = 3;
    static constexpr int kMaxRechargeEntries = 7;  // three rows, the last with one cell
    static constexpr std::int64_t kMonthCardRow = 7;
    static constexpr const char* kLayoutFile = "Store.json";
    static constexpr const char* kCellFile = "StoreCell.json";
    static constexpr const char* kRechargeCellFile = "StoreRechargeCell.json";

    StoreUI();
    ~StoreUI() override;
    StoreUI(const StoreUI&) = delete;
    StoreUI& operator=(const StoreUI&) = delete;

    static const LayoutLookups& Layout();
    static const LayoutLookups& CellLayout();
    static const LayoutLookups& RechargeCellLayout();

    // Builds the root from the layout, finds the widgets, binds the buttons and starts listening
    // for the confirmation reply and lost connections (for the rest of the run).
    void Init();
    void WillOpen();
    void DidHide();
    // The store's background covers the main scene's title: it shows that title in its own.
    void ShowFrameTitle();

    // Goods side.
    void openByIndex(int tab);
    void ShowGoodListType(int tab);
    void SetupGoodsList(const std::shared_ptr<const StoreGoodsList>& list);
    void ShowTips(int index);
    void HideTips();
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

    // Recharge side.
    void InitListRecharge(const engine::Value& reply);
    void SetSelectState(int index);
    void ShowRechargeTips(int index);
    void ReqRecharge();
    // What the channel hands back for a payment: "1004" (paid, the channel confirms itself) or
    // the channel's order as JSON text, held for the confirmation.
    void OnPayResult(const std::string& result);
    // Called by the foreground hook: confirms the oldest held order one second later, counted
    // while the root panel is on screen. A newer call replaces a confirmation still waiting.
    void ConnectSucced();

    engine::Widget* GetRootPanel() const { return rootPanel.Get(); }
    // The channel orders waiting for confirmation, oldest first.
    const std::deque<engine::Value>& HeldOrders() const { return heldOrders; }

    StoreCtl* oStoreCtlRef = nullptr;
    engine::RefPtr<engine::Widget> rootPanel;
    int nowStoreType = STORE_TYPE_GOOD;
    std::shared_ptr<const StoreGoodsList> tGoodsData;
    int nBuyCount = 0;
    std::int64_t nCurrentItemPrice = 0;
    int selectIndex = 0;
    int seleceRechageIndex = 0;
    bool isOpenRecharge = false;
    std::string tdOrderId;

private:
    void InitUI();
    void InitEvents();
    void ShowBalances();
    void StartObserving();
    void StopObserving();
    void OnTabStore();
    void OnTabRecharge();
    void ChangeCount(int delta);
    void OnBuy();
    void OnOkRecharge();
    void FillGoodsCell(engine::Widget& cell, int index, const StoreGoods& goods);
    void FillRechargeCell(engine::Widget& cell, int index, const engine::Value& entry);
    void ShowOverlay(engine::Widget* shown, engine::Widget* hidden);
    engine::Widget* RechargeCell(int index) const;
    const engine::Value* RechargeEntry(int index) const;
    void HandelRechangeGoodList(const EventArg& arg);
    void HandelFinshRechange(const EventArg& arg);
    void HandleLostConnect(const EventArg& arg);
    void HandleRequestTimeout(const EventArg& arg);
    void ReleaseConfirmation();
    void SendHeldOrder();
    void ShowPaidLater();

    engine::RefPtr<engine::Widget> goodsCellModel_;
    engine::RefPtr<engine::Widget> rechargeCellModel_;
    engine::Label* lblMoneyGold = nullptr;
    engine::Label* lblMoneyDiamond = nullptr;
    engine::Button* btnTabStore = nullptr;
    engine::Button* btnTabRecharge = nullptr;
    engine::Widget* panelMain = nullptr;
    engine::Widget* panelGoods = nullptr;
    engine::Widget* panelRecharge = nullptr;
    engine::ListView* listGoods = nullptr;
    engine::Slider* sliderList = nullptr;
    engine::ListView* listRecharge = nullptr;
    engine::Slider* sliderRecharge = nullptr;
    engine::Widget* panelTipMain = nullptr;
    engine::Widget* panelTipBg = nullptr;
    engine::Widget* panelTipRecharge = nullptr;
    engine::Label* lblPrice = nullptr;
    engine::Label* lblBuyCount = nullptr;
    engine::Label* lblPropName = nullptr;
    engine::Label* lblPropDesc = nullptr;
    engine::ImageView* imgTipIcon = nullptr;
    engine::Label* label73 = nullptr;
    engine::Label* lblRechargeName = nullptr;
    engine::ImageView* imgRechargeIcon = nullptr;
    engine::Label* lblRechargeDesc = nullptr;
    engine::ImageView* imageBlack = nullptr;
    engine::Label* label46 = nullptr;
    engine::Label* label153 = nullptr;

    bool observingKeys_ = false;
    bool listeningRecharge_ = false;
    engine::Value tRechargeData = engine::Value::array();  // the entries the grid was built from
    std::deque<engine::Value> heldOrders;
    bool confirmInFlight_ = false;  // a confirmation is sent and its reply not yet in
    engine::ScheduleHandle nextSend_ = engine::kNoSchedule;
    engine::ScheduleHandle confirmExpiry_ = engine::kNoSchedule;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
