#pragma once
// The recovery tip: offers the three potions that restore AP (kind 1) or BP (kind 2), shows how
// many of each the player holds, uses the chosen one, and when none is held asks the store for
// its offer and shows a purchase box. A new one for every opening: the screen manager's
// OpenRecoverTip makes it through the catalogue's maker (RegisterCommonScreens), builds it on the
// root of "RecoverTip.json" and holds it until CloseRecoverTip, whose removal of the touch group
// runs Destroy (which also ends the purchase-reply registration, so a late reply reaches nothing).
#include <array>
#include <cstdint>
#include <string>

#include "engine/sprite.h"
#include "engine/ui/touch_group.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_dialogs.h"

class RecoverTipUI : public UIBase, public RecoverTipPort {
public:
    static constexpr int RECOVER_TYPE_AP = 1;
    static constexpr int RECOVER_TYPE_BP = 2;
    static constexpr int kPotions = 3;
    static constexpr int kDiscountVip = 7;
    static constexpr const char* kBuyLayoutFile = "RecoverPTip.json";

    static const LayoutLookups& Layout();
    static const LayoutLookups& BuyLayout();
    static const std::array<std::int64_t, kPotions>& PotionsOf(int kind);
    static const char* TitleOf(int kind);
    // The serial id's digits followed directly by the time in whole seconds.
    static std::string OrderSerial(std::int64_t serialId, std::int64_t seconds);

    RecoverTipUI();
    ~RecoverTipUI() override;

    void Init(engine::RefPtr<engine::Widget> root, int kind) override;
    engine::TouchGroup* GetUILayer() const override { return UIBase::GetUILayer(); }
    void InitUI() override;
    void InitEvents() override;
    void Destroy() override;
    void HandlePropUseResp(const EventArg& reply);
    void HandleStorePropResp(const EventArg& offer);
    void ShowBuyUI(const engine::Value& offer);
    void NetBuyCallBack(const EventArg& reply);
    engine::TouchGroup* GetBuyLayer() const { return buyLayer_.Get(); }

    int nRecoverType = RECOVER_TYPE_AP;
    std::string strTipTitle;
    int nCurrentSelectIndex = 0;
    engine::RefPtr<engine::Sprite> oSpriteForSelected;

private:
    void Select(int index);
    void Confirm();
    void RefreshCounts();
    void CloseBuyUI();
    void RemoveBuyRegistration();

    bool registered_ = false;
    bool buyRegistered_ = false;
    engine::RefPtr<engine::TouchGroup> buyLayer_;
};
