#pragma once
// The black market (`gActivityBlackMarketerUI`), the page of tab 6 of the activity panel: up to six
// goods of the merchant's list for gold or diamonds, a restock on demand (free as often as the VIP
// level grants, then for diamonds) and the countdown to the next restock at 0:00, 8:00 and 16:00.
// The goods live in the black-market data holder, which the home page started and filled before
// the panel opened; the page shows them and sends the requests. The panel owns the page object;
// the page builds its root, its money bar and its countdown at each opening and drops them all at
// its Destroy. The buy dialog and the restock confirmation are layers of their own over it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/layout_lookups.h"
#include "game/utils/restock_clock.h"

class ActivityBlackMarketerUI : public ActivityPage {
public:
    static constexpr const char* kLayoutFile = "ActivityBlackMarketer.json";
    static constexpr const char* kBuyFile = "ActivityBlackPBuy.json";
    static constexpr const char* kRefreshFile = "ActivityBlackShopRefresh.json";
    static constexpr int kSlotCount = 6;
    static constexpr int kRestockHours = 8;
    static constexpr std::int64_t kRefreshPriceStep = 10;
    static constexpr std::int64_t kMaxRefreshPrice = 200;
    static constexpr int kBlackMarketSaleChannel = 2;

    static const LayoutLookups& Layout();
    static const LayoutLookups& BuyLayout();
    static const LayoutLookups& RefreshLayout();

    using Remain = RestockClock;

    ActivityBlackMarketerUI();
    ~ActivityBlackMarketerUI() override;

    void Init(const engine::Value& extArg) override;
    engine::Widget* GetRoot() override { return rootPanel.Get(); }
    void Destroy() override;

    // The goods and the refresh button's title again; the holder's callbacks call it.
    void RefreshUI();
    void ShowRefreshLayer();
    void ShowClickBox(int nIndex);
    // Hours, minutes and seconds from that time to the next restock, in the device's time zone.
    static Remain GetReMainTime(std::int64_t nDate);
    static std::string RemainText(const Remain& r);
    // The diamonds the next paid restock costs.
    static std::int64_t GetDiamondCount();
    // Free restocks the VIP level grants that are not used yet (may be 0 or less).
    static std::int64_t FreeRefreshesLeft();

    // What tests read back: the dialogs while they show, the buy dialog's quantity.
    engine::TouchGroup* BuyBox() const { return buyLayer.Get(); }
    engine::TouchGroup* RefreshBox() const { return refreshLayer.Get(); }
    std::int64_t BuyCount() const { return buyCount; }

private:
    struct Slot {
        engine::Widget* panel = nullptr;
        engine::Label* lblDiamondCount = nullptr;
        engine::Label* lblGoodsCount = nullptr;
        engine::ImageView* imgvCoinType = nullptr;
        engine::Label* lblGoodsName = nullptr;
        engine::Widget* imgvGoodsPic = nullptr;
    };
    void InitUI();
    void InitMoney();
    void TouchEvent();
    void SetTimer();
    void Tick();
    void FillSlot(Slot& slot, const engine::Value& goods);
    void OnSlot(int nIndex);
    void ShowBuyCount(const engine::Value& goods);
    void Buy(int nIndex);
    void Restock();
    void CloseBuyBox();
    void CloseRefreshBox();
    // Runs fn only while this page is open; the holder keeps its callbacks past the page's end.
    std::function<void(const engine::Value&)> WhileOpen(std::function<void()> fn);
    static void SayRefusedPurchase(const engine::Value& reply);

    engine::RefPtr<engine::Widget> rootPanel;
    Slot slots[kSlotCount];
    engine::Button* btnRefresh = nullptr;
    engine::Label* lblLeftTime = nullptr;
    engine::ScheduleHandle TimerFunc = engine::kNoSchedule;
    Remain left_;
    engine::RefPtr<engine::TouchGroup> buyLayer;
    engine::RefPtr<engine::Widget> buyRoot;
    engine::Label* lblPropCount = nullptr;
    engine::Label* lblPrice = nullptr;
    int buyIndex = 0;
    std::int64_t buyCount = 0;
    engine::RefPtr<engine::TouchGroup> refreshLayer;
    std::shared_ptr<int> alive_;
};

void RegisterBlackMarketScreen(UIMgr& mgr);
