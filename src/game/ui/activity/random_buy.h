#pragma once
// The random gift offer (`gRandomBuyUI`): a popup offering the one gift pack the server picked for
// the player today, bought with real money through the channel's payment. Diamonds have the
// server pick another pack (each refresh of one showing costs twice the one before, up to 1600);
// giving up closes the offer. The one object is made when the module loads with the singletons,
// which is also when its refresh-reply holder starts listening (for the rest of the run); the
// popup itself is built at each opening and dropped at its Destroy. A channel order handed back by the payment
// is held here until the game server confirms it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class RandomBuyUI : public RandomBuyUIPort {
public:
    static constexpr const char* kLayoutFile = "RandomBuy.json";
    static constexpr std::int64_t kFirstRefreshCost = 100;
    static constexpr std::int64_t kMaxRefreshCost = 1600;
    static constexpr std::int64_t kFirstPack = 8;
    static constexpr std::int64_t kLastPack = 15;
    static constexpr std::int64_t kFirstEquipmentPack = 15;
    static constexpr std::int64_t kCardPanelPack = 1;  // the pack type shown by its card panel alone
    static constexpr int kGridCells = 9;
    static constexpr float kConfirmDelay = 1.0f;

    static const LayoutLookups& Layout();

    RandomBuyUI();
    ~RandomBuyUI() override;

    void Init() override;
    void Destroy() override;
    // The root, opening the offer first when there is none.
    engine::Widget* GetRoot();
    void RefreshUi();
    void InitEvent();
    void RefreshCost();
    // One second later, sends the held order to the game server; nothing calls it yet.
    void ConnectSucced();
    void HandelFinshRechange(const EventArg& req);

    bool IsOpen() const { return static_cast<bool>(uiLayer); }
    engine::TouchGroup* Layer() const { return uiLayer.Get(); }

    std::int64_t tgoods = 0;
    std::int64_t current_count = kFirstRefreshCost;
    std::string tdOrderId;
    std::optional<engine::Value> orderInfo;

private:
    void insert_cell(int k, const engine::Value& reward);
    void ClearCells();
    void ShowArt(const engine::Value& row);
    void AskRefresh();
    void OnRefreshed(const engine::Value& data);
    void AskQuit();
    void Buy();
    void OnPaid(const std::string& text);
    void Listen1507();
    void Stop1507();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    bool listening1507_ = false;
    // Lives as long as the object: the channel's payment may answer at any later time.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

void RegisterRandomBuyScreen(UIMgr& mgr);
