#pragma once
// The fight entry as the tests run it: a fresh client with the UI scene running, the scripted
// layer and skill player installed, the battle's root on the main layer, and a completion callback
// that records its arguments and leaves the battle as the fight exit does (the root removed with
// clean-up).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/common/global_ref.h"
#include "game/data/data_manager.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/scene/fight/pve_fight_scene.h"
#include "game/scene/fight/fight_test_layer.h"
#include "support/fresh_client.h"
#include "testserver/lib/game_servers.h"

namespace fight_test {

// A monster-battle reply's `data`, built round by round.
struct RecordBuilder {
    struct HalfSpec {
        int pos = -1;  // -1: this side has nobody in the half
        int attack = 0, defence = 100;
        int crit = 0;
        std::vector<std::pair<int, int>> skills;  // skill id, attack after it
    };
    static HalfSpec H(int pos, int attack, int crit = 0, std::vector<std::pair<int, int>> skills = {}) {
        HalfSpec h;
        h.pos = pos;
        h.attack = attack;
        h.crit = crit;
        h.skills = std::move(skills);
        return h;
    }
    std::vector<std::pair<int, int>> own{{1, 10011}, {5, 10051}};            // position, card id
    std::vector<std::pair<int, int>> monsters{{1, 101001}, {5, 101003}};     // position, monster id
    int ownDefence = 1000, ownDefenceUp = 0, ownAttack = 500, enemyHp = 5000;
    std::vector<std::pair<HalfSpec, HalfSpec>> rounds;
    int winner = 1;
    int monsterHealth = 0;
    std::vector<int> unionSkills;
    std::vector<std::pair<int, int>> preFightSkills;       // own position, skill id
    std::vector<std::pair<int, int>> enemyPreFightSkills;  // monster position, skill id
    int enemyAttackUp = 0;

    engine::Value Data() const {
        engine::Value mine = engine::Value::array(), theirs = engine::Value::array();
        for (auto [pos, id] : own) {
            engine::Value ids = engine::Value::array();
            for (auto [p, skill] : preFightSkills) {
                if (p == pos) ids.push_back(skill);
            }
            mine.push_back({{"Position", pos}, {"Card_SerialId", id}, {"User_Card_Id", 900 + pos}, {"BaseAttack", 100},
                            {"BaseDefence", 100}, {"Skill_Id", ids}});
        }
        for (auto [pos, id] : monsters) {
            engine::Value ids = engine::Value::array();
            for (auto [p, skill] : enemyPreFightSkills) {
                if (p == pos) ids.push_back(skill);
            }
            theirs.push_back({{"Position", pos}, {"Monster_Id", id}, {"BaseAttack", 100}, {"BaseDefence", 100},
                              {"Skill_Id", ids}});
        }
        engine::Value step1 = {
            {"my_team", {{"team_data", mine}, {"attack_base_count", ownAttack}, {"defence_base_count", ownDefence},
                         {"attack_up_count", 0}, {"defence_up_count", ownDefenceUp}, {"unionskill", unionSkills}}},
            {"enemy_team", {{"team_data", theirs}, {"attack_base_count", 300}, {"defence_base_count", 300},
                            {"attack_up_count", enemyAttackUp}, {"defence_up_count", 0}, {"Health", enemyHp}}}};
        engine::Value step2 = engine::Value::array();
        for (const auto& [o, e] : rounds) {
            engine::Value round = engine::Value::object();
            if (o.pos > 0) round["my_team"] = Half(o, true);
            if (e.pos > 0) round["enemy_team"] = Half(e, false);
            step2.push_back(round);
        }
        return {{"step1", step1}, {"step2", step2}, {"winner", winner}, {"Monster_Health", monsterHealth}};
    }
    engine::Value Half(const HalfSpec& h, bool mineHalf) const {
        engine::Value skillList = engine::Value::array();
        for (auto [id, after] : h.skills) {
            engine::Value acting = {{"attack_count", after}, {"defence_count", h.defence}};
            engine::Value other = {{"attack_count", 0}, {"defence_count", 0}, {"Health", 0}};
            skillList.push_back({{"Skill_Id", id}, {"my", acting}, {"enemy", other}});
        }
        engine::Value acting = {{"attack_base_count", h.attack}, {"defence_base_count", h.defence}};
        engine::Value other = {{"attack_base_count", 0}, {"defence_base_count", 0}};
        engine::Value half = {{"position", h.pos}, {"my", acting}, {"enemy", other}, {"skill", skillList}};
        if (mineHalf) {
            half["Card_SerialId"] = IdAt(own, h.pos);
            half["Crit"] = h.crit;
        } else {
            half["Monster_Id"] = IdAt(monsters, h.pos);
            half["Health"] = 0;  // the server writes a monsters' half from their side: `my` is theirs
        }
        return half;
    }
    static int IdAt(const std::vector<std::pair<int, int>>& side, int pos) {
        for (auto [p, id] : side) {
            if (p == pos) return id;
        }
        return side.empty() ? 0 : side.front().second;
    }
    FightData Record(int type = FightData::MAIN_COPY_FIGHT) const {
        FightData record;
        record.Parse({{"data", Data()}}, false, type);
        return record;
    }
};

struct ExitCall {
    bool isOwnWin;
    std::int64_t monsterHp;
    int openUIId;
};

class FightHarness : public ::testing::Test {
protected:
    explicit FightHarness(test_support::FreshClientOptions options = {}) : client(std::move(options)) {}
    void SetUp() override {
        global_ref::CreateSoundMgr();
        audio = &engine::AudioEngine::Shared().UseNullBackend();
        SetFightLayerMaker([rec = layer](const FightLayerSetup& s) {
            rec->trace.push_back(s.isPvP ? "Layer:pvp" : "Layer:pve");
            return std::make_unique<TestLayer>(rec);
        });
        SetSkillEffectPlayerMaker([rec = skills] { return std::make_unique<TestSkillPlayer>(rec); });
        gUIMgr->OpenUIScene();
        gDataMgr->GetUserinfo().isGuidedPVE = true;
        gDataMgr->GetUserinfo().isGuidedPVP = true;
    }
    void TearDown() override {
        Leave();
        scene = nullptr;
        SetFightLayerMaker(nullptr);
        SetSkillEffectPlayerMaker(nullptr);
    }

    // The fight entry: create, Init, SetBackgroud, root on the running scene.
    template <typename Scene = PVEFightScene>
    void Enter(const FightData& record, std::optional<std::string> bg = std::nullopt, int skipCode = 0) {
        auto made = engine::MakeRef<Scene>();
        scene = made;
        made->Init(record, [this](bool won, std::int64_t hp, int id) {
            exits.push_back({won, hp, id});
            Leave();
        }, nullptr, skipCode);
        made->SetBackgroud(std::move(bg));
        gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(made->GetRootNode()));
    }
    void Leave() {
        if (scene && scene->GetRootNode() && scene->GetRootNode()->GetParent()) scene->GetRootNode()->RemoveFromParent(true);
    }
    void Step(float dt = 1.0f / 60) { client.Step(dt); }
    // Frames until `done` holds; false when `seconds` of battle time pass first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 120, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }
    bool Loaded() const { return layer->alive; }
    PVEFightScene& Pve() { return static_cast<PVEFightScene&>(*scene); }
    static FightData MainStoryRecord() {
        FightData record;
        const engine::Value reply = testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/main_story");
        record.Parse(reply.at("data"), false, FightData::MAIN_COPY_FIGHT);
        return record;
    }
    static FightData FightFixture(const char* file, int type) {
        FightData record;
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), file), false, type);
        return record;
    }
    bool Played(const std::string& sound) const {
        for (const auto& c : audio->Calls()) {
            if (c.find(sound) != std::string::npos) return true;
        }
        return false;
    }

    test_support::FreshClient client;
    std::shared_ptr<LayerRecord> layer = std::make_shared<LayerRecord>();
    std::shared_ptr<SkillRecord> skills = std::make_shared<SkillRecord>();
    engine::RefPtr<FightScene> scene;
    std::vector<ExitCall> exits;
    engine::NullAudioBackend* audio = nullptr;
};

}  // namespace fight_test
