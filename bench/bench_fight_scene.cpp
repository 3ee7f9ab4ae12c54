// A 10-round monster battle played headless from its record to the result hand-over, frames of
// 1/60 s stepped as fast as the machine allows. Reported beside the 16.7 ms frame budget: the CPU
// time the playback costs per second of battle and per frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/config.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "game/app/init_game.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/global_ref.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/scene/fight/pve_fight_scene.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

constexpr float kFrame = 1.0f / 60;
// Two passes over the five positions; Reply takes its rounds from this.
constexpr int kRounds = 10;

// Runs every continuation on the next frame, as a layer that animates nothing would.
class BenchLayer : public FightLayer {
public:
    // The counter is borrowed and must outlive the layer; the benchmark passes the address of a
    // local.
    explicit BenchLayer(int* results) : results_(results) {}
    engine::Node* GetUILayer() override { return node_.Get(); }
    float GetPlaySpeed() const override { return 1; }
    void SetDelegate(std::shared_ptr<FightDelegate>) override {}
    void PortraitEnterScene(int, FightStep done, bool) override { Later(std::move(done)); }
    void PortraitExitScene(FightStep done) override { Later(std::move(done)); }
    // Methods without a FightStep have nothing to hand back and can stay empty. Those that take
    // one must run it, or the playback would wait for it until the frame cap.
    void FightPrepare() override {}
    void ShowFightStartButton() override {}
    void ShowUnionSkill(const FightRoundPlayData&, const std::vector<std::int64_t>&, FightStep done) override {
        Later(std::move(done));
    }
    void ShowPreFightSkill(const FightRoundPlayData&, FightStep done) override { Later(std::move(done)); }
    void ShowAddtionEffect(const PosEffectCfg&, std::optional<bool>, FightStep done) override { Later(std::move(done)); }
    void FlashBuffers() override {}
    void ShowInfoBoard(bool, const FightRoundPlayData&, bool, bool) override {}
    void PlaySkillCondition(std::int64_t, const FightRoundPlayData&, FightStep done) override { Later(std::move(done)); }
    void PortraitShow(const FightRoundPlayData&, FightStep done) override { Later(std::move(done)); }
    void PortraitGoback(const FightRoundPlayData&, FightStep done) override { Later(std::move(done)); }
    void ShowSkillDescription(const std::string&, bool) override {}
    void HideSkillDescription() override {}
    void PlayJudgment(FightStep done) override { Later(std::move(done)); }
    void UpdateBlood(bool, std::int64_t, double) override {}
    void ShowRoundResultOnAvatar(int, bool) override {}
    // The end signal of the battle: the stepping loop runs while the counter is 0, and the check
    // after it accepts exactly 1.
    void ShowFightResult(const FightResultData&, bool) override { ++*results_; }

private:
    // Queued as an action on the node instead of being called on the spot, so a chain of steps
    // moves on frame by frame and does not nest on the call stack.
    void Later(FightStep done) { node_->RunAction(engine::MakeRef<engine::CallFunc>(std::move(done))); }
    int* results_;
    engine::RefPtr<engine::Node> node_ = engine::MakeRef<engine::Layer>();
};

class BenchSkills : public SkillEffectPlayer {
public:
    void Init() override {}
    // Stands in for a skill's animation with a fixed wait of 0.5 s, about 30 frames of kFrame,
    // before the playback goes on. Most of the frames without other work come from here.
    engine::RefPtr<engine::Node> PlaySkill(std::int64_t, FightStep done) override {
        auto node = engine::MakeRef<engine::Node>();
        node->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(0.5f),
                                                          engine::MakeRef<engine::CallFunc>(std::move(done))));
        return node;
    }
    void SetPlaySpeed(float) override {}
    void Destroy() override {}
};

// One side of a round. The own card strikes with 300 base and 330 after its skill, the monster
// with 100 and 110; the values against the other side are all 0. Only the own card at position 3
// has a Crit other than 0.
Value Half(int pos, bool own) {
    Value skill = {{"Skill_Id", 10010},
                   {"my", {{"attack_count", own ? 330 : 110}, {"defence_count", 100}}},
                   {"enemy", {{"attack_count", 0}, {"defence_count", 0}, {"Health", 0}}}};
    Value half = {{"position", pos}, {"my", {{"attack_base_count", own ? 300 : 100}, {"defence_base_count", 100}}},
                  {"enemy", {{"attack_base_count", 0}, {"defence_base_count", 0}}}, {"skill", Value::array({skill})}};
    if (own) {
        // The same formula as in Reply's team list, so a round names the card that stands at that
        // position: position 3 is 10031 in both. Change them together.
        half["Card_SerialId"] = 10011 + 10 * (pos - 1);
        half["Crit"] = pos == 3 ? 50 : 0;
    } else {
        half["Monster_Id"] = 101001;
        half["Health"] = 0;
    }
    return half;
}

// Five cards against five monsters, nobody falls: all twenty halves play.
Value Reply() {
    Value mine = Value::array(), theirs = Value::array();
    for (int p = 1; p <= 5; ++p) {
        mine.push_back({{"Position", p}, {"Card_SerialId", 10011 + 10 * (p - 1)}, {"User_Card_Id", 900 + p},
                        {"BaseAttack", 300}, {"BaseDefence", 100}, {"Skill_Id", Value::array({10010})}});
        theirs.push_back({{"Position", p}, {"Monster_Id", 101001}, {"BaseAttack", 100}, {"BaseDefence", 100},
                          {"Skill_Id", Value::array()}});
    }
    // The attack totals are the sums of the fighters listed above: 5 x 300 = 1500 and 5 x 100 =
    // 500.
    Value step1 = {{"my_team", {{"team_data", mine}, {"attack_base_count", 1500}, {"defence_base_count", 5000},
                                {"attack_up_count", 0}, {"defence_up_count", 0}}},
                   {"enemy_team", {{"team_data", theirs}, {"attack_base_count", 500}, {"defence_base_count", 500},
                                   {"attack_up_count", 0}, {"defence_up_count", 0}, {"Health", 100000}}}};
    Value step2 = Value::array();
    for (int r = 0; r < kRounds; ++r) {
        // Rounds 0 to 9 give positions 1 to 5 twice, so each pair meets two times; ten rounds of
        // two halves make the twenty halves.
        const int pos = r % 5 + 1;
        step2.push_back({{"my_team", Half(pos, true)}, {"enemy_team", Half(pos, false)}});
    }
    return {{"data", {{"step1", step1}, {"step2", step2}, {"winner", 0}, {"Monster_Health", 96000}}}};
}

// The client's services as the game start makes them, over the shipped res/.
class BenchClient {
public:
    BenchClient() {
        // Clears what an earlier benchmark in the same process left behind before anything new is
        // set up.
        Reset();
        std::filesystem::create_directories(writable_);
        engine::FileUtils::Shared().Reset({CARD_SOURCE_DIR, writable_});
        auto text = engine::ReadFileText(std::filesystem::path(CARD_SOURCE_DIR) / "res" / "config.json");
        std::string error;
        // A missing file is read as an empty object and a malformed one gives a default Config, so
        // the set-up goes on either way.
        auto config = engine::Config::FromText(text.value_or("{}"), "res/config.json", &error);
        engine::Config::Install(config.value_or(engine::Config()));
        engine::Director::Get().SetLogicalSize({960, 640});
        global_cfg::Init();
        channel_cfg::Init();
        path_cfg::Init();
        global_ref::Init();
        global_const::Init();
        // Chosen before the sound manager is created, so that sound never needs a real audio
        // device.
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        // The benchmark adds its battle through the UI controller, so the UI scene has to be open
        // by then.
        gUIMgr->OpenUIScene();
        gDataMgr->GetUserinfo().isGuidedPVE = true;
    }
    ~BenchClient() {
        // The services go down before their writable folder is deleted, so nothing is still using
        // it.
        Reset();
        std::filesystem::remove_all(writable_);
    }

private:
    // Runs at both ends of a client's life, so it also has to cope with services that were never
    // started.
    static void Reset() {
        ShutdownGame();
        engine::Director::Get().Reset();
        engine::SettingsStore::ResetShared();
        engine::NotificationCenter::Shared().Clear();
    }
    std::filesystem::path writable_ = std::filesystem::temp_directory_path() / "bench_fight_scene";
};

void BM_PlayMonsterBattle10Rounds(benchmark::State& state) {
    // Declared before the client and so destroyed after it, which keeps the tear-down's log lines
    // captured as well.
    engine::LogCapture quiet;  // the battle's debug lines are not the measure
    BenchClient client;
    int results = 0;
    // The maker holds a reference to the local counter, which is why both makers are taken back
    // after the loop.
    SetFightLayerMaker([&results](const FightLayerSetup&) { return std::make_unique<BenchLayer>(&results); });
    SetSkillEffectPlayerMaker([] { return std::make_unique<BenchSkills>(); });
    const Value reply = Reply();
    double cpuSeconds = 0, battleSeconds = 0, frames = 0;
    for (auto _ : state) {
        FightData record;
        record.Parse(reply, false, FightData::MAIN_COPY_FIGHT);
        results = 0;
        // Started after the record is parsed: the counters cover only building, playing and
        // removing the scene, while the library's own time includes the parse.
        const std::clock_t start = std::clock();
        auto scene = engine::MakeRef<PVEFightScene>();
        scene->Init(record, nullptr, nullptr, 0);
        gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(scene->GetRootNode()));
        int n = 0;
        // The cap is 36000 frames, 600 s of battle, so a playback that stalls ends in an error and
        // not in an endless loop.
        while (results == 0 && n < 60 * 600) {
            engine::Director::Get().Step(kFrame);
            ++n;
        }
        // Takes the finished battle out of the UI scene, so the next iteration steps only its own.
        scene->GetRootNode()->RemoveFromParent(true);
        // std::clock counts the processor time of the process, not the time on the wall.
        cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        battleSeconds += n * kFrame;
        frames += n;
        // Drops the captured lines, which would otherwise pile up over the iterations.
        quiet.Clear();
        if (results != 1) state.SkipWithError("the battle did not reach its result");
    }
    SetFightLayerMaker(nullptr);
    SetSkillEffectPlayerMaker(nullptr);
    state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
    // For example, 1800 frames are 30 s of battle; if they cost 0.9 s of CPU, this gives 30 ms per
    // battle second and the next counter 0.5 ms per frame.
    state.counters["cpu_ms_per_battle_s"] = battleSeconds > 0 ? 1000 * cpuSeconds / battleSeconds : 0;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? 1000 * cpuSeconds / frames : 0;
    state.counters["frame_budget_ms"] = 1000.0 * kFrame;
}
BENCHMARK(BM_PlayMonsterBattle10Rounds)->Unit(benchmark::kMillisecond);

}  // namespace
