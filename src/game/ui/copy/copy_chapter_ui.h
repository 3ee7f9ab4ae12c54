#pragma once
// The main-story chapter screen's stage fight: the fight-cost window's values, the checks of the
// fight button, the request, the battle with this screen as the result panel's delegate, the
// steps after it and the chapter-clear reward rows. The network client hands it the stage
// fight's reward rows before it announces the battle. One instance, gCopyChapterUI(), made on
// first use, dropped by the tear-down.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/data/data_manager.h"
#include "game/data/user_info.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/fight/fight_data.h"

class EventArg;
namespace engine {
class ImageView;
class PageView;
class Widget;
class Label;
}  // namespace engine

// Where the path line between two stage centres lies: its midpoint, its vertical scale (the line
// picture is 36 points long) and its clockwise rotation in degrees. No line for coincident stages.
struct PathLineGeometry {
    engine::Vec2 position;
    float scaleY = 1;
    float rotation = 0;
};
std::optional<PathLineGeometry> MakePathLineGeometry(engine::Vec2 from, engine::Vec2 to);
// A stage node's centre: its place on the chapter map plus half the node.
engine::Vec2 StageCentre(engine::Vec2 imageLocation);

// What the fight-cost window shows for the selected stage.
struct CostWindowInfo {
    bool isNew = false;  // the selected stage is the newest one (not cleared yet)
    std::string title;   // "第" + part + "篇"
    std::int64_t chapter = 0, section = 0;
    std::int64_t apCost = 0;
    std::int64_t exp = 0;
    bool sweepEnabled = false;
    std::vector<CopyDrop> drops;
};

// One row of the chapter-clear reward window: 1 currency, 2 soul stone, 3 card, 4 item.
struct ChapterReward {
    std::int64_t type = 0;
    std::int64_t id = 0;
    std::string imgPath;
    std::int64_t count = 0;
};

// What the view half of the screen does for the fight half; unset entries do nothing.
struct ChapterViewHooks {
    std::function<void()> refresh;          // page indicators and page refresh
    std::function<void()> fleshPathLine;    // the line from the stage won to the next one
    std::function<void()> initLevelExp;     // the level display
    std::function<void()> chapterClear;     // the chapter-clear effect, then the reward window
    std::function<int()> pageCount;         // pages on show
    std::function<void()> afterReward;      // the new chapter's page, or back to the part map
};

class CopyChapterUI : public KeyObserver {
public:
    static constexpr int kChapters = 5;
    static constexpr int kSections = 10;
    static constexpr const char* kCostWindow = "MainPanel/CostPanel/BlackImage";
    static const LayoutLookups& Layout();
    CopyChapterUI() = default;
    CopyChapterUI(const CopyChapterUI&) = delete;
    CopyChapterUI& operator=(const CopyChapterUI&) = delete;
    ~CopyChapterUI() override;

    // The view half: built from "CopyMainChapter.json" when there is no root, showing the chapter
    // page of the selected part with its open stage nodes.
    engine::Node* GetRoot();
    void WillOpen();
    void DidHide();
    bool IsIn() const { return isIn_; }
    // Shows (filled for the selected stage) or hides the fight-cost window.
    void TheWindowOfEnsureFight(bool enabled);
    // A node of the chapter page on show (page 1 before the pages are made).
    engine::Widget* StageNode(int section) const;
    // A node on the page of a chapter (1 to the number of pages).
    engine::Widget* PageStageNode(int page, int section) const;
    engine::Widget* PageMap(int page) const;
    engine::Widget* CostPanel() const { return costPanel_; }
    engine::Widget* ViewWidget(const std::string& path) const;
    engine::PageView* Pages() const { return pageView_; }
    int PageCount() const;
    int PageIndex() const { return pageIndex_; }
    engine::Armature* Arrow(int page) const;

    // Page indicators, then the page refresh.
    void Refresh();
    void RefreshPageView();
    // With a chapter: its reward label and its page; without: the last open chapter's page.
    void PageViewScoToLatPage(std::optional<std::int64_t> chapter = std::nullopt);
    void SetFormQuickGet(std::int64_t chapter);
    void InitTouchEvent();
    void InitPathLine();
    void FleshPathLine();
    void InitLevelExp();
    void SetCostOfFight(std::int64_t chapter);
    void RefreshArrow();
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

    // The chapter-clear effect: the reward window opens when its animation ends.
    void ShowEffAndRewardAfterPassCurChapter();
    void initPassCHapterRewardWindow(bool enabled);
    // After the reward was taken: the new chapter's page, or the part map after a part's end.
    void fleshUiAfterGetReawrd();
    const std::vector<ChapterReward>& ChapterRewards() const { return rewards_; }

    // `data` is the stage fight reply's `data`: its `pass_reward` list of {result_type, id, count}
    // becomes the reward rows (item 100 + id for coins, 102 + id for the second kind, else the id).
    void SetFightRewardData(const engine::Value& data);
    // What the fight delegate gives the result panel: the stored rows themselves.
    const std::vector<RewardItem>& GetFightRewardData() const { return fightRewardRows_; }
    std::vector<RewardItem>& FightRewardData() { return fightRewardRows_; }

    // Decides isNew and gives the cost window's values for the selected stage.
    CostWindowInfo MakeCostWindow();
    // The fight button: false when the AP or the card bag stopped it (tip or box 1002 shown).
    bool SureFight();
    // Sends 1604 for the selected stage and marks the fight under way.
    void ReqMainlyFight();
    void RegProto();
    void RemoveProto();
    // Event 1604 with the battle record: stories, then the battle.
    void HandleMainlyFight(const EventArg& arg);
    // Rows of the chapter-clear reward window, from the newest stage (the chapter just opened).
    std::vector<ChapterReward> setNowChapterRewards() const;
    // After a won fight: the chapter-clear effect when a new chapter or part opened, else a refresh.
    void openTheNextCHapter();

    bool IsNew() const { return isNew_; }
    bool IsFight() const { return isFight_; }
    bool IsInGuideIng() const { return isInGuideIng_; }
    void SetInGuideIng(bool value) { isInGuideIng_ = value; }
    void SetFightFlag(bool value) { isFight_ = value; }
    ChapterViewHooks& ViewHooks() { return hooks_; }

private:
    void EnterBattle(const FightData& record, const CopyInfo& stage, bool isNew);
    // Takes the stage by value: the battle scene that holds the callback may go during it.
    void OnFightFinished(CopyInfo stage, bool isNew, bool won, int adviceId);
    void AfterStory(bool won);

    void BuildView();
    void InstallViewHooks();
    void InitPage(std::int64_t chapter);
    void PlaceArrows();
    void MakeArrows();
    void AddPathLine(int page, int section);
    void RefreshApBp();
    void Observe(bool on);
    void SetTitleEnable(bool enabled);
    void OnStageTapped(engine::Widget* node, int section);
    void OnPageTurned();
    void OnExit();
    void FillCostWindow();
    void FillDrops(const std::vector<CopyDrop>& drops);
    // The sweep button of a cleared stage: below level 45 and VIP 4 only a message.
    void OnSweep();
    void CancelNextFrame();

    engine::RefPtr<engine::Node> root_;
    engine::Widget* costPanel_ = nullptr;
    engine::PageView* pageView_ = nullptr;
    engine::RefPtr<engine::Widget> dropTemplate_;
    std::vector<engine::RefPtr<engine::Armature>> armature_;  // by page, from page 1
    engine::RefPtr<engine::Armature> passEffect_;
    engine::ScheduleHandle nextFrame_ = engine::kNoSchedule;
    int pageIndex_ = 0;
    bool isFormQuickGet_ = false;
    std::int64_t quickIndex_ = 0;
    bool observing_ = false;
    std::vector<ChapterReward> rewards_;
    bool isIn_ = false;
    std::vector<RewardItem> fightRewardRows_;
    bool isNew_ = false;
    bool isFight_ = false;
    bool isInGuideIng_ = false;
    ChapterViewHooks hooks_;
};

CopyChapterUI& gCopyChapterUI();
