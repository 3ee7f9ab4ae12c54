#pragma once
// The battle's resources, loaded behind the loading screen before the field is built: one entry a
// frame, list by list, each list in its order. The completion step runs on the frame after the
// last entry (at once when there is nothing to load) with what was made; whatever it does not take
// into the scene tree is released afterwards. An entry that cannot be loaded is logged and left
// out; the battle goes on with the rest.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/value.h"

struct FightLoadLists {
    std::vector<std::string> plists;     // sprite sheets
    std::vector<std::string> images;     // single images
    std::vector<std::string> armatures;  // frame-animation files
    std::vector<std::string> layouts;    // layout files of the layout folder
    std::vector<engine::Value> ossels;   // model rows: skeletons from "models/<modelFileName>"

    bool IsEmpty() const {
        return plists.empty() && images.empty() && armatures.empty() && layouts.empty() && ossels.empty();
    }
    std::size_t Count() const {
        return plists.size() + images.size() + armatures.size() + layouts.size() + ossels.size();
    }
};

struct FightLoadResult {
    std::vector<engine::RefPtr<engine::Node>> layouts;  // in list order; a failed one is absent
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> ossels;  // tagged with the row's `id`
};

using FightLoadDone = std::function<void(FightLoadResult&)>;

// Starts the loading; returns at once.
void LoadBehindLoadingScreen(FightLoadLists lists, FightLoadDone done);

// One entry of each kind, as the loading step makes it (also used by the benchmark's warm-up).
engine::RefPtr<engine::SkeletonAnimation> MakeOssel(const engine::Value& modelRow);
