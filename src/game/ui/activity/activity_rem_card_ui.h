#pragma once
// The memory-card page (`gActivityRemCardUI`), the fifth page of the daily events: twenty cards,
// ten portraits each twice, shown face up for an 8-second preview and then face down for 60
// seconds of matching; a win claims the game's reward and shows the granted rewards in a result
// dialog, a loss sends nothing, and hiding the page while a game is dealt reports a forfeit. The
// page builds its root on the first GetRoot and keeps it, with its three dialogs, until Destroy
// (the daily events' close). The daily events make the one instance with their other pages
// and own it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/value.h"
#include "game/ui/activity/activity_rem_card_data.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/little_game_ui.h"
#include "game/ui/layout_lookups.h"

class ActivityRemCardUI : public DailyLifePage {
public:
    static constexpr const char* kLayoutFile = "GameRemUI.json";
    static constexpr const char* kCheckLayoutFile = "GameRem_CheckRewardUI.json";
    static constexpr const char* kGetLayoutFile = "GameRem_GetRewardUI.json";
    static constexpr const char* kRuleLayoutFile = "GameRem_RuleDesUI.json";
    static constexpr const char* kWinEffect = "sucess1011";
    static constexpr const char* kLossEffect = "failed1011";
    static constexpr std::int64_t kLackCoinCode = 1510;
    static constexpr int kPossibleRewards = 8;
    static constexpr int kShownRewards = 3;

    static const LayoutLookups& Layout();
    static const LayoutLookups& CheckLayout();
    static const LayoutLookups& GetLayout();
    static const LayoutLookups& RuleLayout();

    ActivityRemCardUI() = default;
    ~ActivityRemCardUI() override;
    ActivityRemCardUI(const ActivityRemCardUI&) = delete;
    ActivityRemCardUI& operator=(const ActivityRemCardUI&) = delete;

    engine::Widget* GetRoot() override;
    void WillOpen() override;
    void DidHide() override;
    void Destroy() override;

    bool HasRoot() const { return static_cast<bool>(root); }
    engine::Widget* CheckRewardRoot() const { return checkRewardUI.root.Get(); }
    engine::Widget* GetRewardRoot() const { return getRewardUI.root.Get(); }
    engine::Widget* RuleDesRoot() const { return ruleDesUI.root.Get(); }
    // The face of the card at a place (1 to 20), or nullptr before a deal.
    engine::Node* FaceAt(int place) const;
    engine::Node* BackAt(int place) const;

private:
    void Build();
    void BindTouches();
    void ResetView();
    void SetButtonsOn(bool on);
    void SetGridTouchable(bool on);
    void RefreshCost();
    void StartGame();
    void LayOut();
    void OnClockTick();
    void TapCard(int place);
    // Turns the card at a place face up or down with the two-step orbit.
    void Turn(int place, bool faceUp);
    void PlayEffect(const char* name);
    void OnClaimReply(const engine::Value& reply);
    void CloseGetReward();
    void Forfeit();
    void OpenCheckReward();
    void OpenRules();
    void ShowGetReward();
    void ShowCounter(const std::string& desKey, std::int64_t seconds);

    engine::RefPtr<engine::Widget> root;
    little_game::Dialog checkRewardUI;
    little_game::Dialog getRewardUI;
    little_game::Dialog ruleDesUI;
    std::array<engine::Widget*, ActivityRemCardData::kPlaces> panelCTable{};
    std::array<engine::RefPtr<engine::Sprite>, ActivityRemCardData::kPlaces> spriteCardBG{};
    std::array<engine::RefPtr<engine::Node>, ActivityRemCardData::kPlaces> spriteCards{};

    engine::Button* btnTiaozhan = nullptr;
    engine::Button* btnCheckReward = nullptr;
    engine::Button* btnQuestion = nullptr;
    engine::Label* lblLeftTimeDes = nullptr;
    engine::Label* lblLeftTime = nullptr;
    engine::Widget* imgMystery = nullptr;
    engine::Label* lblCostCoin = nullptr;
    engine::Label* lblNumOfTime = nullptr;

    little_game::Timer clock_;
    little_game::Timer costRefresh_;
    // The claim callback outlives no page: the holder keeps it past the page's end.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The page the daily events hold, or null before the activity panel is made.
ActivityRemCardUI* gActivityRemCardUI();
