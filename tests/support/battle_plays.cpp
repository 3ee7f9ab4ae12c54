#include "support/battle_plays.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node_walk.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_fight.h"
#include "game/ui/ui_ports_hub.h"

namespace test_support {

namespace {

// A maker of the screen manager as it was before the watch, to wrap and to put back.
template <typename Port>
std::optional<ScreenMaker<Port>> ShippedMaker() {
    auto* maker = gUIMgr->Catalogue().Get<ScreenMaker<Port>>("battle plays");
    if (maker == nullptr) return std::nullopt;
    return *maker;
}

template <typename Port>
void PutBack(const std::optional<ScreenMaker<Port>>& shipped) {
    if (!shipped) return;
    RegisterNewScreen<Port>(gUIMgr->Catalogue(), [shipped = *shipped] { return shipped.New(); });
}

}  // namespace

struct BattlePlays::State {
    struct Watched {
        std::size_t index = 0;  // into battles
        std::weak_ptr<FightScenePort> port;
        bool onScreen = false;
        int lastStage = FIGHT_STAGE_IDLE;
        std::size_t lastRound = 0;
        bool playing = false;  // the current play has got past its first half
        std::size_t staleRound = 0;  // after a result, the round the rounds must fall below again
        bool resultShown = false;    // the result was on show at the last look
    };
    std::vector<Battle> battles;
    std::vector<Talk> talks;
    std::vector<std::string> timeline;
    std::vector<Watched> watched;
    std::uint64_t generation = 0;  // raised by Clear: talks told before it write nothing more

    // what was installed, to be put back
    UIMgr* mgr = nullptr;
    std::optional<ScreenMaker<PvEFightScenePort>> pve;
    std::optional<ScreenMaker<PvPFightScenePort>> pvp;
    std::optional<ScreenMaker<StoryPort>> story;
    engine::ScheduleHandle look = engine::kNoSchedule;

    void Note(std::string line) { timeline.push_back(std::move(line)); }
    static std::string Name(const Battle& b) { return "battle " + std::to_string(b.number); }

    void Made(const std::shared_ptr<FightScenePort>& port) {
        if (!port) return;
        Look();  // a battle left in this same step ends before the next one starts
        Battle b;
        b.number = static_cast<int>(battles.size()) + 1;
        battles.push_back(b);
        watched.push_back({battles.size() - 1, port});
        Note(Name(b) + " starts");
    }

    static bool ResultPanelOnShow(engine::Node& root) {
        for (const auto& n : engine::NodesInDrawOrder(&root, engine::HiddenNodes::Skip)) {
            if (n->GetName() == "panelFightResult") return true;
        }
        return false;
    }

    // Once a frame: what each battle shows now.
    void Look() {
        for (Watched& w : watched) {
            Battle& b = battles[w.index];
            if (b.ended) continue;
            std::shared_ptr<FightScenePort> port = w.port.lock();
            FightScene* scene = port ? FightSceneOf(port.get()) : nullptr;
            engine::Node* root = scene != nullptr && !scene->IsDestroyed() ? scene->GetRootNode() : nullptr;
            const bool shown = root != nullptr && root->GetParent() != nullptr;
            if (!shown) {
                if (w.onScreen || !port) {
                    b.ended = true;
                    Note(Name(b) + " ends");
                }
                continue;
            }
            w.onScreen = true;
            b.fightType = scene->nFightType;
            b.halves = scene->tFightRoundData.size();
            const int stage = scene->nCurrentFightStage;
            const std::size_t round = scene->nCurrentRoundDataIndex;
            // out of the result into the rounds: the record again, once its rounds are back at
            // the first half
            if (w.lastStage == FIGHT_STAGE_FINISH && stage != FIGHT_STAGE_FINISH) {
                w.playing = false;
                w.staleRound = round;
            }
            if (round < w.lastRound) {
                w.playing = false;
                w.staleRound = 0;
            }
            if (!w.playing && round > 1 && stage != FIGHT_STAGE_FINISH && w.staleRound == 0) {
                w.playing = true;
                ++b.plays;
                Note(Name(b) + " plays");
            }
            if (w.playing && round > 1) b.halvesPlayed = std::max(b.halvesPlayed, round - 1);
            // a result is what the player sees of one: the battle's end, or its result panel on
            // show at any time (also one drawn before the battle has set its screen up)
            const bool resultShown = stage == FIGHT_STAGE_FINISH || ResultPanelOnShow(*root);
            if (resultShown && !w.resultShown) {
                ++b.results;
                Note(Name(b) + " result");
            }
            w.resultShown = resultShown;
            w.lastStage = stage;
            w.lastRound = round;
        }
    }

    std::size_t Told(const StoryShowArgs& args) {
        Look();  // a battle left in this same step ends before the talk
        Talk t;
        t.type = args.type;
        t.stageId = engine::AsInt(args.stageId).value_or(0);
        t.before = args.before;
        t.guideRow = engine::AsInt(args.guideRowId).value_or(0);
        talks.push_back(t);
        if (t.type == 2) {
            Note("talk " + std::to_string(t.stageId) + (t.before ? " before" : " after"));
        } else if (t.type == 3) {
            Note("talk guide " + std::to_string(t.guideRow));
        } else {
            Note("talk opening " + std::to_string(engine::AsInt(args.index).value_or(0)));
        }
        return talks.size() - 1;
    }
};

namespace {

// The story player as the screen manager reaches it, noting its story and the story's end.
class NotedStory : public StoryPort {
public:
    NotedStory(std::shared_ptr<StoryPort> inner, std::weak_ptr<BattlePlays::State> state)
        : inner_(std::move(inner)), state_(std::move(state)) {}
    void Init(engine::RefPtr<engine::Widget> root) override { inner_->Init(std::move(root)); }
    engine::Node* Show(const StoryShowArgs& args) override {
        StoryShowArgs noted = args;
        if (auto state = state_.lock()) {
            const std::size_t talk = state->Told(args);
            const std::uint64_t generation = state->generation;
            noted.finishCallback = [weak = state_, talk, generation, done = args.finishCallback] {
                if (auto s = weak.lock(); s && s->generation == generation && talk < s->talks.size()) {
                    s->talks[talk].ended = true;
                    s->Note("talk ends");
                }
                if (done) done();
            };
        }
        return inner_->Show(noted);
    }
    bool IsGone() const override { return inner_->IsGone(); }

private:
    std::shared_ptr<StoryPort> inner_;
    std::weak_ptr<BattlePlays::State> state_;
};

template <typename Port>
void WatchBattles(const std::shared_ptr<BattlePlays::State>& state, const std::optional<ScreenMaker<Port>>& shipped) {
    if (!shipped) return;
    RegisterNewScreen<Port>(gUIMgr->Catalogue(), [shipped = *shipped, weak = std::weak_ptr(state)]() -> std::shared_ptr<Port> {
        std::shared_ptr<Port> made = shipped.New();
        if (auto s = weak.lock()) s->Made(made);
        return made;
    });
}

}  // namespace

BattlePlays::BattlePlays() : state_(std::make_shared<State>()) {
    if (gUIMgr == nullptr) {
        engine::LogError("battle plays: no screen manager to watch");
        return;
    }
    State& s = *state_;
    s.mgr = gUIMgr;
    s.pve = ShippedMaker<PvEFightScenePort>();
    s.pvp = ShippedMaker<PvPFightScenePort>();
    s.story = ShippedMaker<StoryPort>();
    WatchBattles(state_, s.pve);
    WatchBattles(state_, s.pvp);
    if (s.story) {
        RegisterNewScreen<StoryPort>(gUIMgr->Catalogue(),
                                     [shipped = *s.story, weak = std::weak_ptr(state_)]() -> std::shared_ptr<StoryPort> {
                                         std::shared_ptr<StoryPort> made = shipped.New();
                                         if (!made) return made;
                                         return std::make_shared<NotedStory>(std::move(made), weak);
                                     });
    }
    s.look = engine::Director::Get().GetScheduler().Schedule(
        [weak = std::weak_ptr(state_)](float) {
            if (auto kept = weak.lock()) kept->Look();
        },
        0, false, "battle plays");
}

BattlePlays::~BattlePlays() {
    State& s = *state_;
    if (engine::Director::IsAlive() && s.look != engine::kNoSchedule) {
        auto& scheduler = engine::Director::Get().GetScheduler();
        if (scheduler.IsScheduled(s.look)) scheduler.Unschedule(s.look);
    }
    // after a relaunch the screen manager is another one, with makers of its own
    if (gUIMgr == nullptr || gUIMgr != s.mgr) return;
    PutBack(s.pve);
    PutBack(s.pvp);
    PutBack(s.story);
}

const std::vector<BattlePlays::Battle>& BattlePlays::Battles() const { return state_->battles; }
const std::vector<BattlePlays::Talk>& BattlePlays::Talks() const { return state_->talks; }
const std::vector<std::string>& BattlePlays::Timeline() const { return state_->timeline; }

std::string BattlePlays::TimelineText() const {
    std::string out;
    for (const std::string& line : state_->timeline) out += (out.empty() ? "" : " | ") + line;
    return out;
}

void BattlePlays::Clear() {
    state_->battles.clear();
    state_->talks.clear();
    state_->timeline.clear();
    state_->watched.clear();
    ++state_->generation;
}

}  // namespace test_support
