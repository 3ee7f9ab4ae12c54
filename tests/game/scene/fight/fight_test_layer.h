#pragma once
// A scripted in-battle layer and skill effect player for the battle scene tests. Every operation
// appends "Name:args" to a trace and runs its continuation exactly once, `delay` seconds later, as
// an action of its own touch-group node (so tearing the scene down stops it like the real layer).
// A continuation run twice is a test failure.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/scene.h"
#include "game/scene/fight/fight_layer.h"

namespace fight_test {

struct LayerRecord {
    std::vector<std::string> trace;
    std::vector<PosEffectCfg> effects;  // every ShowAddtionEffect, in order
    struct Blood {
        bool own;
        std::int64_t maximum;
        double current;
    };
    std::vector<Blood> blood;
    int results = 0;
    bool resultImmediately = false;
    int pending = 0;  // continuations handed out and not yet run
    float playSpeed = 1;
    float delay = 0.1f;
    bool alive = false;

    std::size_t Count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& t : trace) n += t.rfind(prefix, 0) == 0;
        return n;
    }
    const Blood* LastBlood(bool own) const {
        for (auto it = blood.rbegin(); it != blood.rend(); ++it) {
            if (it->own == own) return &*it;
        }
        return nullptr;
    }
};

class TestLayer : public FightLayer {
public:
    explicit TestLayer(std::shared_ptr<LayerRecord> rec) : rec_(std::move(rec)) { rec_->alive = true; }
    ~TestLayer() override { rec_->alive = false; }

    engine::Node* GetUILayer() override { return node_.Get(); }
    float GetPlaySpeed() const override { return rec_->playSpeed; }
    void SetDelegate(std::shared_ptr<FightDelegate>) override { Note("SetDelegate"); }

    void PortraitEnterScene(int position, FightStep done, bool) override {
        Later(fmt::format("PortraitEnterScene:{}", position), std::move(done));
    }
    void PortraitExitScene(FightStep done) override { Later("PortraitExitScene", std::move(done)); }
    void FightPrepare() override { Note("FightPrepare"); }
    void ShowFightStartButton() override { Note("ShowFightStartButton"); }
    void ShowUnionSkill(const FightRoundPlayData& e, const std::vector<std::int64_t>& ids, FightStep done) override {
        Later(fmt::format("ShowUnionSkill:{}:{}", e.isOwn() ? "own" : "enemy", ids.size()), std::move(done));
    }
    void ShowPreFightSkill(const FightRoundPlayData& e, FightStep done) override {
        Later(fmt::format("ShowPreFightSkill:{}", e.isOwn() ? "own" : "enemy"), std::move(done));
    }
    void ShowAddtionEffect(const PosEffectCfg& v, std::optional<bool> own, FightStep done) override {
        rec_->effects.push_back(v);
        Later(fmt::format("ShowAddtionEffect:{}", own ? (*own ? "own" : "enemy") : "both"), std::move(done));
    }
    void FlashBuffers() override { Note("FlashBuffers"); }
    void ShowInfoBoard(bool own, const FightRoundPlayData& e, bool, bool) override {
        Note(fmt::format("ShowInfoBoard:{}:{}", own ? "own" : "enemy", e.triggerPos()));
    }
    void PlaceBoardOff(bool own) override { Note(fmt::format("PlaceBoardOff:{}", own ? "own" : "enemy")); }
    void PlaySkillCondition(std::int64_t id, const FightRoundPlayData&, FightStep done) override {
        Later(fmt::format("PlaySkillCondition:{}", id), std::move(done));
    }
    void PortraitShow(const FightRoundPlayData&, FightStep done) override { Later("PortraitShow", std::move(done)); }
    void PortraitGoback(const FightRoundPlayData&, FightStep done) override { Later("PortraitGoback", std::move(done)); }
    void ShowSkillDescription(const std::string& text, bool own) override {
        Note(fmt::format("ShowSkillDescription:{}:{}", own ? "own" : "enemy", text));
    }
    void HideSkillDescription() override { Note("HideSkillDescription"); }
    void PlayJudgment(FightStep done) override { Later("PlayJudgment", std::move(done)); }
    void UpdateBlood(bool own, std::int64_t maximum, double current) override {
        rec_->blood.push_back({own, maximum, current});
    }
    void ShowRoundResultOnAvatar(int position, bool ownWon) override {
        Note(fmt::format("ShowRoundResultOnAvatar:{}:{}", position, ownWon));
    }
    void ShowFightResult(const FightResultData&, bool immediately) override {
        ++rec_->results;
        rec_->resultImmediately = immediately;
        Note(fmt::format("ShowFightResult:{}", immediately));
    }

private:
    void Note(std::string what) { rec_->trace.push_back(std::move(what)); }
    void Later(std::string what, FightStep done) {
        Note(what);
        ++rec_->pending;
        auto ran = std::make_shared<bool>(false);
        auto rec = rec_;
        node_->RunAction(engine::MakeRef<engine::Sequence>(
            engine::MakeRef<engine::DelayTime>(rec_->delay), engine::MakeRef<engine::CallFunc>([rec, ran, what, done] {
                if (*ran) ADD_FAILURE() << what << " ran its continuation twice";
                *ran = true;
                --rec->pending;
                if (done) done();
            })));
    }

    std::shared_ptr<LayerRecord> rec_;
    engine::RefPtr<engine::Node> node_ = engine::MakeRef<engine::Layer>();
};

struct SkillRecord {
    std::vector<std::int64_t> played;
    std::vector<float> speeds;  // the speed each skill was played at
    float speed = 1;
    int inits = 0, destroys = 0;
};

// Each skill's node ends 0.5 s ÷ its speed after it is placed, then removes itself.
class TestSkillPlayer : public SkillEffectPlayer {
public:
    explicit TestSkillPlayer(std::shared_ptr<SkillRecord> rec) : rec_(std::move(rec)) {}
    void Init() override { ++rec_->inits; }
    engine::RefPtr<engine::Node> PlaySkill(std::int64_t id, FightStep done) override {
        rec_->played.push_back(id);
        rec_->speeds.push_back(rec_->speed);
        auto node = engine::MakeRef<engine::Node>();
        engine::Node* raw = node.Get();
        node->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(0.5f / rec_->speed),
                                                          engine::MakeRef<engine::CallFunc>([raw, done] {
                                                              FightStep next = done;
                                                              raw->RemoveFromParent();
                                                              next();
                                                          })));
        return node;
    }
    void SetPlaySpeed(float s) override { rec_->speed = s; }
    void Destroy() override { ++rec_->destroys; }

private:
    std::shared_ptr<SkillRecord> rec_;
};

}  // namespace fight_test
