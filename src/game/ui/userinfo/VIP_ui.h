#pragma once
// `gVIPUI`: the VIP popup ("VIPUI.json") with the gold, silver and iron tiers on three tabs: the
// tier's price, first-activation rewards, daily gift and privileges, the player's badge and a
// buy button that asks the game server for the tier (1111; no channel payment precedes it). No
// screen opens it; the screen manager's OpenVIPUI builds it anew on the main layer and
// CloseVIPUI (or its cancel button) takes it down. The object lives for the run; the VIP table
// is read once, at the first opening, and kept.
#include <cstdint>
#include <map>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class VIPUI : public VIPUIPort {
public:
    static constexpr const char* kLayoutFile = "VIPUI.json";
    static constexpr int kGold = 3, kSilver = 2, kIron = 1;
    static constexpr int kSlots = 5;

    ~VIPUI() override;
    static const LayoutLookups& Layout();

    void Init() override;
    engine::Node* GetLayer() override { return uiLayer.Get(); }
    engine::Node* GetUILayer() const { return uiLayer.Get(); }
    void Destroy() override;

    void InitUI();
    void InitEvent();
    void JudgeShouldChangeList();
    void RefreshUI();
    void SetReward(engine::Widget& panel, const engine::Value& rewards, int offset);
    void SetBtnEnabled(engine::Button* button, bool enabled);
    void BuyVipResp(const EventArg& arg);

    engine::Widget* GetRoot() const { return root.Get(); }
    int currentPage = kGold;
    // The VIP table by VIP level, read at the first opening.
    std::map<std::int64_t, engine::Value> data;

private:
    void GetDataConfige();
    const engine::Value& Tier() const;
    void ChooseTier(int tier);
    void Buy();
    engine::RefPtr<engine::Widget> RemoveWidgetWithRetain(const char* name);
    void ReleseWidget();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::ListView* lstvList = nullptr;
    engine::ListView* lstvLabelList = nullptr;
    std::map<int, engine::Button*> tObjList;
    engine::RefPtr<engine::Widget> panelCell_1, panelCell_2, panelCell;
    engine::ScheduleHandle initHandlerSilder = engine::kNoSchedule;
    bool listening_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Registers the popup's maker and its layout.
void RegisterVIPScreen(UIMgr& mgr);
