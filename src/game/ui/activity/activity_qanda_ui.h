#pragma once
// The quiz page (`gActivityQAndAUI`), the sixth page of the daily events: twenty four-choice
// questions against a 20-second clock each, scored by the time left, the score's tier claimed from
// the server at the end and the granted rewards shown in a result dialog; hiding the page in the
// middle of a game reports a forfeit. The page builds its root on the first GetRoot and keeps it,
// with its two dialogs, until Destroy (the daily events' close). The daily events make the one
// instance with their other pages and own it.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/little_game_ui.h"
#include "game/ui/layout_lookups.h"

class ActivityQAndAUI : public DailyLifePage {
public:
    static constexpr const char* kLayoutFile = "GameQAndAUI.json";
    static constexpr const char* kCheckLayoutFile = "GameQAndA_CheckRUI.json";
    static constexpr const char* kGetLayoutFile = "GameQAndA_GetRUI.json";
    static constexpr const char* kRightMark = "/images/arena/icon_o.png";
    static constexpr const char* kWrongMark = "/images/arena/icon_x.png";
    static constexpr std::int64_t kLackCoinCode = 1510;
    enum GAME_STATUS { Waiting = 1, Playing = 2 };

    static const LayoutLookups& Layout();
    static const LayoutLookups& CheckLayout();
    static const LayoutLookups& GetLayout();

    ActivityQAndAUI() = default;
    ~ActivityQAndAUI() override;
    ActivityQAndAUI(const ActivityQAndAUI&) = delete;
    ActivityQAndAUI& operator=(const ActivityQAndAUI&) = delete;

    engine::Widget* GetRoot() override;
    void WillOpen() override;
    void DidHide() override;
    void Destroy() override;

    int Status() const { return status_; }
    bool HasRoot() const { return static_cast<bool>(root); }
    engine::Widget* CheckRewardRoot() const { return checkRewardUI.root.Get(); }
    engine::Widget* GetRewardRoot() const { return getRewardUI.root.Get(); }

private:
    void Build();
    void FindWidgets();
    void BindTouches();
    void SetStatus(GAME_STATUS status);
    void RefreshCost();
    void StartGame();
    void ShowQuestion();
    void ShowCounters();
    void ResetAnswerButtons();
    void StartQuestionClock();
    void OnQuestionTick();
    void Answer(int choice);
    void OnPauseTick();
    void SendClaim();
    void OnClaimReply(const engine::Value& reply);
    void Forfeit();
    void StopClocks();
    void OpenCheckReward();
    void BuildCheckReward();
    void CloseGetReward();
    void ShowGetReward();

    engine::RefPtr<engine::Widget> root;
    little_game::Dialog checkRewardUI;
    little_game::Dialog getRewardUI;
    GAME_STATUS status_ = Waiting;

    engine::Button* btnCheckReward = nullptr;
    engine::Widget* panelWait = nullptr;
    engine::Button* btnStartGame = nullptr;
    engine::Label* lblNumOfTime = nullptr;
    engine::Label* lblCostCoin = nullptr;
    engine::Widget* imgMyStery = nullptr;
    engine::Widget* panelQA = nullptr;
    engine::Label* lblQ = nullptr;
    std::array<engine::Button*, 4> btnA{};
    std::array<engine::Label*, 4> lblA{};
    std::array<engine::ImageView*, 4> imgResult{};
    engine::Label* lblMyPoints = nullptr;
    engine::Label* lblRightCount = nullptr;
    engine::Label* lblLeftCount = nullptr;
    engine::Label* lblLeftTime = nullptr;

    little_game::Timer questionClock_;
    little_game::Timer pauseClock_;
    little_game::Timer costRefresh_;
    // The claim callback outlives no page: the holder keeps it past the page's end.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    little_game::Timer sliderSetup_;
};

// The page the daily events hold, or null before the activity panel is made.
ActivityQAndAUI* gActivityQAndAUI();
