#pragma once
// `gUnionShopUI`: the guild shop, opened by the my-guild page with the goods, the paid refresh
// count and the feats of a successful shop reply. Goods two to a row; each purchase buys the
// whole remaining stock of one offer for feats; a paid refresh renews the offer; a countdown
// shows the time to the next refresh hour (0, 8, 16 local). Its own layer on the main layer,
// closed by its back button only. `gGongXunTitleUI` is the feats title inside it.
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/communication/social_union/union_common.h"
#include "game/ui/communication/social_union/union_data.h"
#include "game/ui/layout_lookups.h"
#include "game/utils/restock_clock.h"

class GongXunTitleUI {
public:
    static constexpr const char* kLayoutFile = "gongxuntitle.json";
    static const LayoutLookups& Layout();
    ~GongXunTitleUI() { Destroy(); }
    void init();
    void RefreshCount(std::int64_t nCount);
    engine::Widget* getRoot() const { return rootPanel.Get(); }
    void Destroy();
    std::int64_t GxCount = 0;

private:
    engine::RefPtr<engine::Widget> rootPanel;
};

class UnionShopUI {
public:
    static constexpr const char* kLayoutFile = "GongHuiShop.json";
    static constexpr const char* kBuyFile = "GongHuiBuy.json";
    static constexpr const char* kRefreshFile = "ActivityBlackShopRefresh.json";
    static constexpr int kRefreshHours = 8;
    static constexpr std::int64_t kMaxRefreshPrice = 200;
    static const LayoutLookups& Layout();
    static const LayoutLookups& BuyLayout();
    static const LayoutLookups& RefreshLayout();

    using Remain = RestockClock;

    ~UnionShopUI() { Destroy(); }
    void Init(std::vector<GoodsRecord> data, std::int64_t refreshCount);
    void Destroy();
    bool IsOpen() const { return static_cast<bool>(uiLayer); }
    void RefreshUI();
    void ShowRefreshLayer();
    void ShowClickBox(std::size_t nIndex);
    std::int64_t GetDiamondCount() const;
    static Remain GetReMainTime(std::int64_t nDate);
    static std::string RemainText(const Remain& r);

    // What tests read back.
    engine::Widget* Root() const { return rootPanel.Get(); }
    union_ui::Popup& BuyBox() { return buy_; }
    union_ui::Popup& RefreshBox() { return refresh_; }
    const std::vector<GoodsRecord>& Goods() const { return shopdata; }

private:
    void InitUI();
    void TouchEvent();
    void SetTimer();
    void Tick();
    void FillSlot(engine::Widget& row, bool left, std::size_t index);
    void OnSlot(std::size_t index);

    std::vector<GoodsRecord> shopdata;
    std::int64_t refreshCount = 0;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> rootPanel;
    engine::RefPtr<engine::Widget> rowModel_;
    engine::ScheduleHandle TimerFunc = engine::kNoSchedule;
    engine::ScheduleHandle sliderTie_ = engine::kNoSchedule;
    Remain left_;
    union_ui::Popup buy_, refresh_;
};

UnionShopUI& gUnionShopUI();
GongXunTitleUI& gGongXunTitleUI();
