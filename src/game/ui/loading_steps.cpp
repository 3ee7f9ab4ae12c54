// The loading screen's typed preload, fake progress and finish.
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/armature_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/ui/layout_reader.h"
#include "game/ui/loading.h"
#include "game/ui/screen_kit.h"

namespace {

// Null stands for the types that fill engine caches and build no object (1, 2 and 6) and for
// unknown numbers. SetShouldLoadResources skips those; LoadEntry uses the pointer untested, as its
// switch has already returned for 1, 2 and 6 and Update keeps numbers outside 1 to 6 away.
std::vector<engine::RefPtr<engine::Node>>* ResultList(Loading::Results& results, int type) {
    switch (type) {
        case Loading::RES_TYPE_UI: return &results.RES_TYPE_UI;
        case Loading::RES_TYPE_SCENE: return &results.RES_TYPE_SCENE;
        case Loading::RES_TYPE_OSSEL: return &results.RES_TYPE_OSSEL;
        default: return nullptr;
    }
}

std::string EntryText(const engine::Value& entry) { return entry.is_string() ? entry.get<std::string>() : entry.dump(); }

}  // namespace

// The lists are sized to their types' entries before the first step, so LoadEntry can store by
// entry index and a failed entry leaves an empty slot instead of shifting the rest: with three
// layouts of which the second fails, slots 0 and 2 are filled.
const Loading::Results& Loading::SetShouldLoadResources(const Request& tResPaths, FinishCallback finishCallback) {
    AutoChangePortrait();
    tLoadResults = Results{};
    // An empty request ends inside this call: no step is scheduled and the callback runs before
    // the function returns.
    if (tResPaths.empty()) {
        CancelAutoChangePortrait();
        TakeOff();
        if (finishCallback) finishCallback(tLoadResults);
        return tLoadResults;
    }
    tShouldLoadRes = tResPaths;
    std::size_t total = 0;
    for (const auto& [type, entries] : tShouldLoadRes) {
        total += entries.size();
        if (auto* list = ResultList(tLoadResults, type)) list->resize(entries.size());
    }
    // The map is ordered by type number, so sprite frames (1) and images (2) are handled before
    // layouts (3) and scenes (4) are built.
    nCurrentTypeIdx = tShouldLoadRes.begin()->first;
    nCurrentLoadIdx.reset();
    loadFinishCallback_ = std::move(finishCallback);
    finishCallback_ = nullptr;
    // Whole-number share of the bar: 3 entries give 33, so it goes 1, 34, 67, 100; 7 give 14 and
    // reach 99, and WillFinishLoad sets the 100. Above 100 entries the share would be 0 and is
    // raised to 1, with SetProgress holding the bar at 100.
    nProgressStepValue = std::max<int>(1, total == 0 ? 100 : static_cast<int>(100 / total));
    SetProgress(1);
    StartStep(0);
    return tLoadResults;
}

// Turning it off does not finish at once: the step timer started by the true call keeps running,
// and its next tick, up to 0.2 s later, finds no current type and calls DoFinishLoad.
void Loading::SetDoNothing(bool bDoNothing, std::function<void()> okCallback) {
    AutoChangePortrait();
    if (bDoNothing) {
        isDoNothing = true;
        nProgressStepValue = 1;
        SetProgress(1);
        StartStep(kFakeStepInterval);
        return;
    }
    if (!okCallback) throw engine::ScriptError("SetDoNothing: missing second parameter okCallback");
    if (!isDoNothing) {
        engine::LogWarn("Loading: SetDoNothing(false) without a fake progress under way");
        return;
    }
    isDoNothing = false;
    finishCallback_ = std::move(okCallback);
    loadFinishCallback_ = nullptr;
    WillFinishLoad();
}

void Loading::StartStep(float interval) {
    StopStep();
    // The weak token expires with the screen, so a tick that outlives it does not touch the freed
    // object.
    std::weak_ptr<int> alive = alive_;
    nLoadPreFrameHandler = screen_kit::FrameScheduler().Schedule(
        [this, alive](float dt) {
            if (!alive.expired()) Update(dt);
        },
        interval, false, "Loading step");
}

void Loading::StopStep() {
    screen_kit::FrameScheduler().Unschedule(nLoadPreFrameHandler);
    nLoadPreFrameHandler = engine::kNoSchedule;
}

// One tick does one thing. For {1: [a], 3: [b, c]} the ticks are: load a, move to type 3, load b,
// load c, set 100, finish; six in all, with the full bar up for one tick before the screen goes.
void Loading::Update(float) {
    if (isDoNothing) {
        SetProgress(GetProgress() + nProgressStepValue);
        return;
    }
    if (!nCurrentTypeIdx) {
        DoFinishLoad();
        return;
    }
    auto type = tShouldLoadRes.find(*nCurrentTypeIdx);
    const std::size_t next = nCurrentLoadIdx ? *nCurrentLoadIdx + 1 : 0;
    if (type == tShouldLoadRes.end() || next >= type->second.size()) {
        // a change of type takes a frame of its own
        auto following = type == tShouldLoadRes.end() ? type : std::next(type);
        nCurrentLoadIdx.reset();
        if (following == tShouldLoadRes.end()) {
            WillFinishLoad();
        } else {
            nCurrentTypeIdx = following->first;
        }
        return;
    }
    // Stored before the load, so a failed or unsupported entry is passed over on the next tick and
    // not tried again.
    nCurrentLoadIdx = next;
    if (type->first < RES_TYPE_PLIST || type->first > RES_TYPE_ARMATURE) {
        engine::LogError("{}", fmt::format("[SetShouldLoadResources] unsupport loading type {}", type->first));
        return;
    }
    if (LoadEntry(type->first, next, type->second[next])) SetProgress(GetProgress() + nProgressStepValue);
}

bool Loading::LoadEntry(int type, std::size_t index, const engine::Value& entry) {
    switch (type) {
        case RES_TYPE_PLIST:
            engine::SpriteFrameCache::Get().AddSpriteFramesWithFile(EntryText(entry));
            return true;
        case RES_TYPE_IMAGE:
            engine::TextureCache::Get().AddImage(EntryText(entry));
            return true;
        case RES_TYPE_ARMATURE:
            engine::ArmatureCache::Instance().AddArmatureFileInfo(EntryText(entry));
            return true;
        default:
            break;
    }
    engine::RefPtr<engine::Node> built;
    if (type == RES_TYPE_OSSEL) {
        const std::string file = engine::GetString(entry, "modelFileName", "");
        if (!file.empty()) {
            auto model = engine::SkeletonAnimation::Create("models/" + file + ".json", "models/" + file + ".atlas", 1.0f);
            if (model && !model->IsPlaceholder()) {
                model->SetTag(static_cast<int>(engine::GetInt(entry, "id", engine::Node::kNoTag)));
                built = model;
            }
        }
    } else {
        // editor scene files are written in the layout format
        built = engine::LoadLayout(EntryText(entry));
    }
    if (!built) {
        engine::LogError("[SetShouldLoadResources] could not build {}", EntryText(entry));
        return false;
    }
    (*ResultList(tLoadResults, type))[index] = built;
    return true;
}

void Loading::WillFinishLoad() {
    nCurrentTypeIdx.reset();
    nCurrentLoadIdx.reset();
    SetProgress(100);
}

// The timers stop and the layer comes off before the callback runs. At most one of the two
// callbacks is set, since starting a typed load clears the plain one and ending fake progress
// clears the typed one.
void Loading::DoFinishLoad() {
    CancelAutoChangePortrait();
    StopStep();
    TakeOff();
    // moved out first: the callback may start the next load
    auto typed = std::move(loadFinishCallback_);
    auto plain = std::move(finishCallback_);
    loadFinishCallback_ = nullptr;
    finishCallback_ = nullptr;
    if (typed) typed(tLoadResults);
    if (plain) plain();
    tLoadResults = Results{};
}

// No clean-up, and uiLayer keeps its reference, so the same layer can be shown again.
void Loading::TakeOff() {
    if (uiLayer) uiLayer->RemoveFromParent(false);
}

void Loading::SetProgress(double nProgressValue) {
    // a progress that is not a number shows as none
    const int value = std::isnan(nProgressValue) ? 0 : static_cast<int>(std::clamp(nProgressValue, 0.0, 100.0));
    if (lbarProgress == nullptr) {
        shownProgress_ = value;
        return;
    }
    lbarProgress->SetPercent(static_cast<float>(value));
    if (lblPercent != nullptr) lblPercent->SetTextDirect(fmt::format("{:02d}%", value));
    if (imgProgressLight != nullptr) {
        const float width = lbarProgress->GetContentSize().width;
        // The light's x runs from minus half the width to plus half: at width 400 and 25 percent
        // it is -200 + 100 = -100.
        imgProgressLight->SetPosition(-width / 2 + width * static_cast<float>(value) / 100, 0);
    }
}

double Loading::GetProgress() const { return lbarProgress != nullptr ? lbarProgress->GetPercent() : shownProgress_; }

void Loading::SetLabelText(std::string_view label, std::string_view text) {
    engine::Label* target = label == "lblLoading" ? lblLoading : label == "lblDownloadSize" ? lblDownloadSize : nullptr;
    if (target != nullptr) target->SetText(text);
}

std::string Loading::LabelText(std::string_view label) const {
    const engine::Label* target = label == "lblLoading" ? lblLoading : label == "lblDownloadSize" ? lblDownloadSize : nullptr;
    return target != nullptr ? target->GetText() : std::string();
}
