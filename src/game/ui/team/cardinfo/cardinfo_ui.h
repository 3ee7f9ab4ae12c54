#pragma once
// The card detail, `cardInfoUI` (layout "CardInfo.json", its own touch layer at the card-detail
// priority): one of the player's cards with its picture, values, stars, three skills and the
// skill dialog, the strategy tab, the lock toggle, the voice line, the animated model, two
// equipment slots and the markers leading into training.
//
// Built on its first opening and kept for the run: closing only takes the layer off the display,
// every opening fills it again from the card store. The reply routes and the lock callback stay
// registered from building on. The close callback runs once, after the back button closed it.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/anim/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/data/card_list_data.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/team/cardinfo/cardinfo_hypelink.h"
#include "game/ui/team/team_base.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"

class CardInfoUI : public TeamBaseUI, public CardInfoUIPort {
public:
    static constexpr std::string_view kLayoutFile = "CardInfo.json";
    static const LayoutLookups& Layout();

    CardInfoUI() = default;
    ~CardInfoUI() override;
    std::string_view ClassName() const override { return "CardInfoUI"; }

    // CardInfoUIPort
    void Init(std::int64_t nUserCardId, std::function<void()> fCallback) override;
    engine::Node* GetUILayer() override { return uiLayer.Get(); }
    void DestroyData() override;
    void SetTouchEnabled(bool enabled) override;

    void Destroy() override;
    void SetFuncCallback(std::function<void()> fCallback) { fCallback_ = std::move(fCallback); }
    const std::function<void()>& GetFuncCallback() const { return fCallback_; }

    // Closing steps shared by the back button and the training links.
    void ViewWillDisappear();

    // Training markers.
    bool IsNeedHeroStrengthen() const;
    bool IsNeedHeroAdvanced() const;
    bool IsNeedSkillStrengthen(int index) const;
    bool IsHasEquip() const;

    const std::optional<CardInfoListResp>& CardShown() const { return tCardInfo; }
    engine::SkeletonAnimation* Model() const { return skeletonNode.Get(); }
    bool LockFlag() const { return bLockFlag; }
    int SkillPos() const { return nSkillPos; }

private:
    engine::Widget* InitUI();
    void RefreshData();
    void SetPrimaryInfo();
    void SetSkillInfo();
    void SetPanelGuide();
    void SetLockTitle();
    void CreateModel();
    void ChangeTabState();
    void SetAttackAndDefence();

    // Handlers.
    void BtnBack();
    void BtnLock();
    void CardLockCallback();
    void BtnSkill(int row);
    void ResetPanelSkill();
    void SetPanelSkillInfo();
    void DialogTouched(engine::Vec2 start);
    void BtnVoice();
    void BtnTab(bool skillTab);
    engine::Widget* SkillRow(int row) const;

    // Equipment slots.
    void RefreshEquipInfo();
    void SetEquipInfo(engine::Widget* sender, std::int64_t userEquipId);
    engine::Widget* GetCurEquipButton() const;
    void BtnEquipOnAction(int slot);
    void OpenEquipList();
    void Wear(std::int64_t userEquipId);
    void BtnUnloadEquip();
    // The card and the current slot as the card store holds them after a wear or removal reply.
    void RefreshWornSlot();
    std::int64_t SlotEquipId(int slot) const;

    // Markers.
    void RefreshHypeLinkState();
    void SetHypeLinkHero();
    void SetHypeLinkSkill();
    bool IsFightingCard() const;
    bool IsHitBtnHLSkill(engine::Vec2 touchPoint) const;
    void FollowSkillLink();
    void FollowHeroLink();

    std::optional<CardInfoListResp> tCardInfo;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::SkeletonAnimation> skeletonNode;
    CardInfoHypeLink* hypelink = &cardInfoHypeLink();
    bool bLockFlag = false;
    int nSkillPos = 0;
    bool bSkillTab = true;
    int equipPos = 1;
    std::function<void()> fCallback_;
    engine::RefPtr<engine::Panel> buttonList_;
};

// Registers the card detail with the catalogue and declares its layout.
void RegisterCardInfoScreen(UIMgr& mgr);
