#pragma once
// The ranked fight tab: rank and tier, yesterday's rank with its reward box, the teams' totals,
// the top three, the last reports and the challenges left with a pop-up to buy one more. Every
// number comes from the info reply (1313), asked for each time the tab shows. One object for the
// client's life (gRankFightUI); each competition screen builds its panel once, and the panel's
// clean-up removes the listeners that Init registered.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/system/event/event_arg.h"
#include "game/ui/arena/fight_record.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

namespace engine {
class Armature;
}

class RankFightUI : public BasicUI {
public:
    static constexpr const char* kFirstText = "您已排名第一，暂时无法匹配更强的对手与您战斗！";
    static constexpr const char* kNoChallengeText = "挑战次数不足！";
    static constexpr const char* kMailedText = "奖励已发送至邮箱，请注意查收。";

    RankFightUI();
    ~RankFightUI() override;
    std::string_view ClassName() const override { return "RankFightUI"; }
    static const LayoutLookups& Layout();

    void Init(engine::RefPtr<engine::Widget> panel);
    void DidOpenUI();
    const engine::Value& getOwnInfo() const { return ownInfo; }
    void Destroy() override;
    // The tier row of `rankFight_config` whose interval holds the rank; nothing past every row.
    static const engine::Value* TierOf(std::int64_t rank);
    // 10 diamonds times the purchases made today plus one.
    static std::int64_t BuyPrice(std::int64_t bought) { return 10 * (bought + 1); }

    engine::Value ownInfo = engine::Value::object();
    std::int64_t havenBuyCount = 0;
    std::int64_t nowChangeCount = 0;
    bool isOne = false;
    bool havenReward = false;
    FightRecord* GetFightRecord() const { return oFightRecordUI.get(); }
    // The plain text of each report row, in the order shown.
    const std::vector<std::string>& ReportTexts() const { return reportTexts_; }

private:
    void InitUI();
    void InitEvents();
    void ControlTipsOfBuy(bool show);
    void ShowMyInfo(const engine::Value& info);
    void ShowTop3(const engine::Value& top3);
    void ShowReports(const engine::Value& lastlog);
    void ShowBox(bool claimable);
    engine::RefPtr<engine::Armature> MakeBox();
    void ShowFightRecord();
    void HandleRankFightInfo(const EventArg& arg);
    void HandleXingZuanBuy(const EventArg& arg);
    void HandleYesterdayReward(const EventArg& arg);
    template <typename T>
    T* Find(std::string_view path) const;

    engine::ListView* listTopmostRank = nullptr;
    engine::ListView* listReport = nullptr;
    engine::Widget* rewardPanel = nullptr;
    engine::RefPtr<engine::Node> armature;
    std::unique_ptr<FightRecord> oFightRecordUI;
    std::vector<std::string> reportTexts_;
    std::string tierCaption_;  // the caption's layout text
    bool registered_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

RankFightUI& gRankFightUI();
