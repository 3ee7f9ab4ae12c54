#pragma once
// The in-battle layer: both sides' titles, bars, avatars and info boards, the large portraits over
// a darkening layer, the pre-fight skill cards and badges, skill conditions, value changes, the
// speed, skip and start controls and the result buttons. It decides nothing about the battle: the
// scene drives it one operation at a time (FightLayer), every continuation runs once, and the
// player's taps become calls on the scene.
//
// Durations are seconds at play speed 1, divided by nPlaySpeed when the action is made, except the
// few fixed ones named where they are used.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/anim/armature.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/fight/fight_layer.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

// The fight guide of the player's first battles: (type, start panel or none, step handler). The
// handler gets (false, n) for each new step n and (true, 0) after the last. Until the guide module
// registers itself nothing is started.
using FightGuideStep = std::function<void(bool finished, int step)>;
using FightGuideStarter = std::function<void(int guideType, engine::Widget* startPanel, FightGuideStep onStep)>;
void SetFightGuideStarter(FightGuideStarter starter);

// A design or record value as the labels show it (texts as they are, numbers without quotes).
std::string ValueText(const engine::Value& v);
std::string TextOf(const engine::Value* row, std::string_view key);

// The battle report popup: puts a new popup for the report on `parent` at `zOrder`. Until the
// popup module registers itself the report button logs and shows nothing.
using FightLogOpener = std::function<void(engine::Node& parent, const FightLog& report, int zOrder)>;
void SetFightLogOpener(FightLogOpener opener);

// Installs the real layer and skill manager as the battle scene's makers.
void InstallFightUI();

// A change marker of one side; only these two keys exist.
struct ChangeMarker {
    bool haveEffect = false;
    bool isAdd = false;
    bool& operator[](std::string_view key);
};

class FightUI : public UIBase, public FightLayer {
public:
    static constexpr int CardPerformZOrderNoneFight = 1;
    static constexpr int CardPerformZOrderFighting = 10;
    static constexpr int FightLogZOrder = 21;
    static constexpr float kPortraitWidth = 626, kPortraitHeight = 640;
    // A portrait shown in the duels (a skill's show, over the darkened field) reaches no higher
    // than this below the screen's middle: the duel's fighters step out in front of the line, and
    // it stands in front of their feet but never of their faces.
    static constexpr float kPortraitTopBelowMiddleInDuel = 20;
    // The generals before the first duel stand over the undarkened field: each stands on its
    // board and keeps this far below the resting line's feet (the middle of the screen in a
    // versus battle, the monsters' standing height against them), made smaller when taller than
    // that.
    static constexpr float kGeneralGap = 4;
    static constexpr float kMidCardWidth = 170, kMidCardHeight = 474;
    // The judgment's figures meet between the duel's two fighters at the height of their bodies,
    // below the resting line and clear of both fighters' faces: the own attack ends this far left
    // of the middle, the enemy defence this far right of it, both this far below the middle.
    static constexpr float kJudgeOwnFromMiddle = 96, kJudgeEnemyFromMiddle = 20, kJudgeBelowMiddle = 80;
    // A skill's condition icons stand at the outer edge of the acting side, below its title bar
    // by kCondIconTop and further ones kCondIconStep lower: under the feet of the resting line
    // (the general's name and head stay in view), beside the boards and the duel.
    static constexpr float kCondIconTop = -280, kCondIconStep = 90;
    // The boards' height in a battle against monsters (a versus battle keeps the layout's).
    static constexpr float kPveBoardY = 68;
    static constexpr int GUIDE_TYPE_PVE = 1, GUIDE_TYPE_PVP = 2;
    struct SpeedLevel {
        float speed;
        const char* icon;
    };
    static const std::array<SpeedLevel, 4> accelerateList;
    static const std::array<int, 4> OPEN_IDS;  // skip, level 2, 3, 4 (environment ids)

    static const LayoutLookups& Layout();
    static const LayoutLookups& CardInfoLayout();
    // The level the next battle starts at (kept for the run of the application).
    static int GetDefaultPlaySpeed();
    static void SetDefaultPlaySpeed(int level);

    FightUI();
    ~FightUI() override;

    FightUI* Init(engine::RefPtr<engine::Widget> rootWidget, FightScene* fightSceneRef, bool isPvP,
                  const FightTeamConfig* tTeamConfig, bool isDemoFight, int nSkipCode);
    void InitUI() override;
    void InitEvents() override;
    void Destroy() override;

    // --- FightLayer ---------------------------------------------------------------------------
    engine::Node* GetUILayer() override { return UIBase::GetUILayer(); }
    float GetPlaySpeed() const override { return nPlaySpeed; }
    void SetDelegate(std::shared_ptr<FightDelegate> delegate) override { oDelegate = std::move(delegate); }
    void PortraitEnterScene(int position, FightStep done, bool noneAnimation = false) override;
    void PortraitExitScene(FightStep done) override;
    void FightPrepare() override;
    void ShowFightStartButton() override;
    void ShowUnionSkill(const FightRoundPlayData& entry, const std::vector<std::int64_t>& unionSkills,
                        FightStep done) override;
    void ShowPreFightSkill(const FightRoundPlayData& entry, FightStep done) override;
    void ShowAddtionEffect(const PosEffectCfg& values, std::optional<bool> own, FightStep done) override;
    void FlashBuffers() override;
    void ShowInfoBoard(bool own, const FightRoundPlayData& entry, bool animated, bool setValues) override;
    void PlaceBoardOff(bool own) override;
    void PlaySkillCondition(std::int64_t skillId, const FightRoundPlayData& half, FightStep done) override;
    void PortraitShow(const FightRoundPlayData& half, FightStep done) override;
    void PortraitGoback(const FightRoundPlayData& half, FightStep done) override;
    void ShowSkillDescription(const std::string& text, bool own) override;
    void HideSkillDescription() override;
    void PlayJudgment(FightStep done) override;
    void UpdateBlood(bool own, std::int64_t maximum, double current) override;
    void ShowRoundResultOnAvatar(int position, bool ownWon) override;
    void ShowFightResult(const FightResultData& result, bool immediately) override;

    // --- the layer's own operations -------------------------------------------------------------
    // One of the eight cells of the result panel (cells 1 to 4 the first row, 5 to 8 the second).
    struct RewardCell {
        engine::Label* textLabel = nullptr;
        engine::RefPtr<engine::ImageView> cellBg;  // tagged with the item id it shows
        engine::Widget* panelMask = nullptr;
    };
    static constexpr int kRewardCellCount = 8;
    // The result animation; finishCallback runs once when it is over (at once when immediate).
    void ShowBattleResult(bool isOwnWin, bool isFinalResult, FightStep finishCallback, bool bImmediate);
    // Opens and fills the result panel.
    void ShowFightReward(const FightResultData& tResultData);
    // Each fills cells from the 1-based cell fromeIdx on and returns the next free cell (at most 9).
    int ShowPVEReward(std::vector<RewardCell>& cells, int fromeIdx, const std::vector<RewardItem>& rewardData);
    int ShowPVPReward(std::vector<RewardCell>& cells, int fromeIdx, const FightResultData& tResultData);
    int ShowBOSSReward(bool isWin, const engine::Value& monsterCfg, std::vector<RewardCell>& cells, int fromeIdx);
    void ShowFailTips();
    void SetupInfoBoard(bool isPvP);
    void ReplayFight();
    int ShowPreFightSkillMark(const std::vector<std::string>& skillNames, bool isOwn, int fromIndex);
    // True when the step is refused (a tip flies in on the button).
    bool CreateFlyLabel(engine::Widget* uBtn, bool isSkip, int openID, bool isLeft);
    void CardEnterScene(engine::RefPtr<engine::Node> node, engine::Vec2 startPos, engine::Vec2 destPos,
                        float delayTime, float duration, std::function<void(engine::Node*)> callback);
    // `inDuel`: a portrait shown in the duels (a skill's show) rather than a general's before them.
    void PortraitEnterSceneAnimate(engine::Node* node, bool isFromLeft, std::function<void(engine::Node*)> callback,
                                   bool noneAnimation = false, bool inDuel = false);
    // The height a portrait shown in the duels stands at: the screen's middle, or lower for one
    // so tall that it would reach past the highest top above.
    static float PortraitStandY(const engine::Node& portrait);
    // Sizes a general's portrait to the room between its board and the resting line's feet and
    // returns the height it stands at there.
    float FitGeneral(engine::Node& portrait, bool own) const;
    void PortraitExitSceneAnimate(engine::Node* node, bool isGoLeft, std::function<void(engine::Node*)> callback);
    void RemovePanelAndBigPic();
    engine::RefPtr<engine::Node> GenerateValueChangeLabel(double nValue);
    engine::RefPtr<engine::Node> GenerateValueChangeEffect(bool isUpEffect);
    static engine::RefPtr<engine::TimedAction> CreateTintAction(bool isAdd);

    // --- state the scene and the tests read -----------------------------------------------------
    FightScene* oFightSceneRef = nullptr;
    std::shared_ptr<FightDelegate> oDelegate;
    FightTeamConfig tTeamConfig;
    bool isPvP = false, isDemoFight = false, isBossBattle = false;
    int nSkipCode = 0;
    bool isFighting = false, isShowResult = false;
    int nCurrentSpeed = 1;
    float nPlaySpeed = 1;

    engine::Widget *panelPlayerProperty = nullptr, *panelTopInfoBar = nullptr, *panelLeftTitle = nullptr,
                   *panelRightTitle = nullptr, *panelOwnInfo = nullptr, *panelEnemyInfo = nullptr,
                   *panelCardPerform = nullptr, *panelPortraitPerform = nullptr, *panelFightStatistic = nullptr,
                   *panelPVPWin = nullptr, *btnReplay = nullptr, *btnSkip = nullptr, *btnAccelerate = nullptr,
                   *panelScrnCenter = nullptr, *panelTouchExit = nullptr, *btnResultOk = nullptr,
                   *btnFightLog = nullptr, *btnAskForHelp = nullptr, *imgTouchStart = nullptr;
    engine::RefPtr<engine::Widget> panelCardInfo, panelFightResult;
    engine::ListView* listReward = nullptr;
    engine::BitmapLabel *lblOwnCardName = nullptr, *lblEnemyCardName = nullptr, *lblLeftDamage = nullptr,
                        *lblLeftDefence = nullptr, *lblRightDamage = nullptr, *lblRightDefence = nullptr,
                        *lblOwnLevel = nullptr, *lblEnemyLevel = nullptr;
    engine::Label *lblOwnName = nullptr, *lblEnemyName = nullptr, *lblLeftSkillDesc = nullptr,
                  *lblRightSkillDesc = nullptr;
    engine::ImageView *imgLCamp = nullptr, *imgRCamp = nullptr, *imgvAccelerate = nullptr;
    engine::LoadingBar *lbarBloodLeftPlayer = nullptr, *lbarBloodRightPlayer = nullptr;
    engine::RefPtr<engine::ColorLayer> layerBlack;

    std::map<int, engine::Widget*> tPanelOwnAvatars, tPanelEnemyAvatars;
    std::array<engine::Vec2, 6> tLeftCardsPos{}, tRightCardsPos{};  // [1..5]
    std::vector<engine::RefPtr<engine::Armature>> tOwnBufferArmatures, tEnemyBufferArmatures;
    std::array<engine::Vec2, 2> outOfStageInfoPanelStartPos{}, inStageInfoPanelPos{};  // own, enemy
    engine::RefPtr<engine::Node> sprCurrentOwnPortrait, sprCurrentEnemyPortrait;
    std::vector<RewardCell> tRewardCells;  // built when the result panel opens

private:
    void FindWidgets();
    void SetupAvatars();
    void SetupNames();
    void SetupBoardPositions();
    void SetupResultPanel();
    void StartFightGuide();
    void StartAction();
    void OnAccelerate();
    void OnSkipFight();
    void SkipResult();
    void OnFightResultOk();
    void OnFightLog();
    void OnAskForHelp();
    void SetSpeedIcon();
    // result panel
    std::vector<RewardCell> BuildRewardCells();
    int FillRewardCell(std::vector<RewardCell>& cells, int index, engine::RefPtr<engine::Node> icon,
                       std::int64_t tag, const std::string& label);
    void ShowBossPoints(bool won);
    void PlayCellAppear(std::size_t index, std::size_t last);

    // conditions and duels
    void SkillCondPositionEffect(const engine::Value& skill, const FightRoundPlayData& half, FightStep done, int type);
    void ShowAvatarCondEffect(bool isOwnSkill, bool isMulti, FightStep done, const engine::Value& ext, int type,
                              const FightRoundPlayData& half);
    void ShowSurrender(bool isOwn, FightStep done);
    void ShowValueCompare(const FightRoundPlayData& half, const engine::Value& skill, FightStep done);
    void ConditionMet(bool isOwn, FightStep done);
    void ConditionIcon(bool left, const std::string& image, int serial, FightStep done);
    void RunCondition(int type, const engine::Value& skill, const FightRoundPlayData& half, FightStep done);
    std::vector<std::string> TeamCondAvatars(bool ownTeam, int type, const engine::Value& triple,
                                             const FightRoundPlayData& half) const;
    void StretchPanel(engine::Widget* panel, float hold, FightStep done);

    // value changes
    void ShowSingleAddtionEffect(const ChangeMarker& own, const ChangeMarker& enemy, FightStep done);
    void ShowTeamAddtionEffect(const PosEffectCfg& values);
    void ChangeValue(engine::BitmapLabel* label, std::int64_t change, std::int64_t current, ChangeMarker& marker);
    void ChangeValue(engine::BitmapLabel* label, double change, double current, ChangeMarker& marker);
    void PortraitBuff(engine::Node* portrait, bool isAdd, bool stopActions, FightStep done);

    // helpers
    const engine::Value* ResAt(bool own, std::int64_t position) const;
    engine::RefPtr<engine::Node> MakePortrait(bool own, std::int64_t position);
    void SetCamp(engine::ImageView* image, const engine::Value* row);
    void ShowTotalMarks(bool shown);
    std::string AvatarPath(bool own, std::int64_t position) const;
    engine::RefPtr<engine::Node> MakeSkillNames(const std::vector<std::int64_t>& skillIds,
                                                std::vector<std::string>& names);
    void PlaySound(const char* sound);
    float Dur(float seconds) const { return seconds / nPlaySpeed; }

    std::map<engine::Widget*, engine::Vec2> avatarLayoutPos_;
    engine::ScheduleHandle initTimer_ = engine::kNoSchedule;
    engine::ScheduleHandle demoTimer_ = engine::kNoSchedule;
};
