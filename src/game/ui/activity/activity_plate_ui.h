#pragma once
// The lucky plate (`gActivityPlateui`, page 2 of the daily events) and the VIP plate
// (`gVIPPlateUI`, page 3): a wheel of eight reward slots from the page's design table and a start
// button. A press asks the server for a turn; the server draws the slot and grants it; the page
// then turns the wheel onto that slot for four seconds and shows the reward popup. The two are
// twins and differ only where `PlatePage`'s virtual points say. The container owns each object;
// a page's root is built at its first showing and kept until the container closes.
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/layout_lookups.h"

class PlatePage : public DailyLifePage {
public:
    static constexpr int kSlots = 8;
    static constexpr float kTurnSeconds = 4.0f;
    static constexpr float kFullTurns = 2160.0f;
    static constexpr float kIconScale = 0.71f;
    static constexpr const char* kRewardLayoutFile = "ActivityPlateReward.json";
    static const LayoutLookups& RewardLayout();

    ~PlatePage() override;
    engine::Widget* GetRoot() override;
    void Destroy() override;
    void EnterMusic() override;
    void WillOpen() override { PlateEvent(); }
    // Leaving the page mid-turn ends the turn: the popup goes and the buttons take touches again.
    void DidHide() override;

    void PlateEvent();
    // The extra angle that brings a slot to rest: 22 + (rewardId - 1) x 45 degrees.
    static float GetJiaoDuById(int rewardId);
    void SetButtonEnable(bool bIsEnable);
    engine::TouchGroup* GetUILayer() const { return nullptr; }
    engine::Widget* RotatePanel() const { return rotatePanel; }
    // The popup's touch group while a turn or its reward is on show.
    engine::TouchGroup* RewardLayer() const { return rewardLayer_.Get(); }
    bool IsTurning() const { return turning_; }

protected:
    virtual const char* LayoutFile() const = 0;
    virtual const engine::Value* SlotRow(int slot) const = 0;
    virtual void SetBigPicture(engine::ImageView& big) = 0;
    virtual void InitData() = 0;
    virtual void OnStart() = 0;
    void SendTurn(int plateType);
    template <typename T>
    T* Find(const char* name) const;

    engine::RefPtr<engine::Widget> rootPanel;
    engine::Widget* rotatePanel = nullptr;
    // Expires with the object, for the callbacks of the popup, the box and the data holder.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    void Init();
    void InitUI();
    void RefreshPlateUI();
    void OnTurn();
    void ShowRewardLayer(int slot);
    void CloseRewardLayer();
    void EndTurn();

    engine::RefPtr<engine::TouchGroup> rewardLayer_;
    bool turning_ = false;
};

class ActivityPlateUI : public PlatePage {
public:
    static constexpr const char* kLayoutFile = "ActivityPlate.json";
    static const LayoutLookups& Layout();

protected:
    const char* LayoutFile() const override { return kLayoutFile; }
    const engine::Value* SlotRow(int slot) const override;
    void SetBigPicture(engine::ImageView& big) override;
    void InitData() override;
    void OnStart() override;
};

class VIPPlateUI : public PlatePage {
public:
    static constexpr const char* kLayoutFile = "VIPPlateUI.json";
    static constexpr int kPriceStep = 20;
    static const LayoutLookups& Layout();

protected:
    const char* LayoutFile() const override { return kLayoutFile; }
    const engine::Value* SlotRow(int slot) const override;
    void SetBigPicture(engine::ImageView& big) override;
    void InitData() override;
    void OnStart() override;

private:
    static std::int64_t FreeTurns();
    static std::int64_t Price();
};
