#pragma once
// `OpeningDialogue` (`gOpeningDialogue`): takes a player whose account has no role through the
// game's first minutes, step by step along the rows of `begin_config`: talks through the story
// player, a white flash, the choice of the hero's sex and of a relic (which decides the adviser),
// the adviser's arrival and two summoning scenes, the role name with its registration, a demo
// battle from a record shipped with the client, and the home page. Each step calls operatorNow
// when it is done, so the steps run strictly one after another.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_hub.h"

class EventArg;
class UIMgr;

class OpeningDialogue : public OpeningDialoguePort {
public:
    static constexpr int kTypeTalk = 1, kTypeFlash = 2, kTypeSex = 3, kTypeRelic = 4, kTypeName = 5,
                         kTypeSummon = 6, kTypeFight = 7, kTypeHome = 8;
    static constexpr int kTagBoy = 30700, kTagGirl = 30702, kTagEnter = 24516;
    static constexpr int kTagRand = 24910, kTagEnsure = 24911;
    static constexpr float kFlashTime = 1.0f / 6;
    static constexpr float kRevealTime = 3.0f;
    static constexpr float kHomeBlockTime = 1.0f;
    static constexpr int kMaxNameLength = 7;
    static constexpr const char* kSummonArmature = "battle_begin_tips";

    static const LayoutLookups& BeginLayout();
    static const LayoutLookups& SexLayout();
    static const LayoutLookups& RelicLayout();
    static const LayoutLookups& SummonLayout();
    static const LayoutLookups& NameLayout();
    static const LayoutLookups& HomeBlockLayout();
    // The demonstration record as it ships: a JSON array whose first element is the reply.
    static const char* DemoRecordText();

    OpeningDialogue() = default;
    ~OpeningDialogue() override;

    engine::Node* GetUILayer() override;
    void ShowOpenDialogue(std::function<void()> callback) override;
    void CloseGetName() override;
    void DesToryAllRes() override;

    // State, for tests and the login controller's view of the opening.
    int StepIndex() const { return stepIndex_; }
    int Sex() const { return sex_; }
    int Relic() const { return relic_; }
    std::int64_t AdviserId() const;
    int SummonSide() const { return summonSide_; }
    engine::EditBox* NameBox() const { return nameBox_.Get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& SummonedHeroes() const { return heroes_; }

private:
    void operatorNow();
    void AddTalkLayer();
    void AddLightMove();
    void AddSelectSexLayer();
    void AddSelectSYWLayer();
    void AddGetUserName();
    void AddZhaoHuan(const engine::Value& row);
    void AddFight();
    void TurnToMainLayer();
    void CloseUI();
    void HandleRandomNameResp(const EventArg& arg);

    engine::RefPtr<engine::Widget> AddLayout(const char* file);
    void RemoveLayout(engine::RefPtr<engine::Widget>& root);
    void ChooseSex(int sex);
    void CreateNameBox();
    void RequestRandomName();
    void EnsureName();
    void SummonHero(const engine::Value& line, std::size_t count);
    void FinishSummon();
    void RemoveListener();
    void UnloadSummonArmature();
    // A step's continuation that runs only while the opening that started it still runs.
    std::function<void()> Guarded(std::function<void()> fn);

    engine::RefPtr<engine::TouchGroup> layer_;
    engine::RefPtr<engine::Widget> root_;
    int stepIndex_ = 0;
    int run_ = 0;
    std::function<void()> callback_;
    int sex_ = 1;
    int relic_ = -1;
    engine::RefPtr<engine::Widget> sexRoot_, relicRoot_, summonRoot_, nameRoot_;
    engine::RefPtr<engine::Sprite> boySprite_, girlSprite_;
    engine::RefPtr<engine::EditBox> nameBox_;
    engine::RefPtr<engine::ColorLayer> flash_;
    int summonSide_ = 1;
    std::vector<engine::RefPtr<engine::Sprite>> heroes_;
    std::size_t heroIndex_ = 0;
    bool listening_ = false;
    bool summonLoaded_ = false;
    // continuations left in the scheduler do nothing once the object is gone
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Registers the opening animation, the opening dialogue and the story player with the catalogue
// and declares their layouts.
void RegisterIntroScreens(UIMgr& mgr);
