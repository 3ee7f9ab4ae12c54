#include "game/scene/fight/fight_loading.h"

#include <memory>

#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/ui/layout_reader.h"

namespace {

// The queue of entries still to load and what has been made so far.
struct LoadJob {
    FightLoadLists lists;
    FightLoadDone done;
    FightLoadResult result;
    std::size_t next = 0;
    engine::ScheduleHandle handle = engine::kNoSchedule;
};

// Loads entry `i` of the concatenated lists (sheets, images, armatures, layouts, models).
void LoadEntry(LoadJob& job, std::size_t i) {
    auto& l = job.lists;
    if (i < l.plists.size()) {
        engine::SpriteFrameCache::Get().AddSpriteFramesWithFile(l.plists[i]);
        return;
    }
    i -= l.plists.size();
    if (i < l.images.size()) {
        engine::TextureCache::Get().AddImage(l.images[i]);
        return;
    }
    i -= l.images.size();
    if (i < l.armatures.size()) {
        if (!engine::ArmatureCache::Instance().AddArmatureFileInfo(l.armatures[i])) {
            engine::LogWarn("fight loading: armature file {} not loaded", l.armatures[i]);
        }
        return;
    }
    i -= l.armatures.size();
    if (i < l.layouts.size()) {
        auto root = engine::LoadLayout(l.layouts[i]);
        if (root) job.result.layouts.push_back(root);
        return;
    }
    i -= l.layouts.size();
    if (auto model = MakeOssel(l.ossels[i])) job.result.ossels.push_back(model);
}

}  // namespace

engine::RefPtr<engine::SkeletonAnimation> MakeOssel(const engine::Value& modelRow) {
    if (!modelRow.is_object() || !modelRow.contains("modelFileName") || !modelRow["modelFileName"].is_string()) {
        engine::LogWarn("fight loading: model row without a model file: {}", modelRow.dump());
        return {};
    }
    const std::string name = modelRow["modelFileName"].get<std::string>();
    auto model = engine::SkeletonAnimation::Create("models/" + name + ".json", "models/" + name + ".atlas", 1.0f);
    const auto& id = modelRow.contains("id") ? modelRow["id"] : engine::Value();
    if (model && id.is_number_integer()) model->SetTag(id.get<int>());
    return model;
}

void LoadBehindLoadingScreen(FightLoadLists lists, FightLoadDone done) {
    if (lists.IsEmpty()) {
        FightLoadResult none;
        done(none);
        return;
    }
    auto job = std::make_shared<LoadJob>();
    job->lists = std::move(lists);
    job->done = std::move(done);
    auto& scheduler = engine::Director::Get().GetScheduler();
    // One entry a frame; the frame after the last one ends the loading and hands the results on.
    job->handle = scheduler.Schedule(
        [job](float) {
            if (job->next < job->lists.Count()) {
                LoadEntry(*job, job->next++);
                return;
            }
            engine::Director::Get().GetScheduler().Unschedule(job->handle);
            FightLoadDone finish = std::move(job->done);
            finish(job->result);
            job->result = {};
        },
        0, false, "fight loading");
}
