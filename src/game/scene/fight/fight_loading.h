#pragma once
// The battle's resources, handed to the shared loading screen (the screen frame's port), which loads
// one entry a frame and then runs the completion step with what it made; whatever the step does
// not take into the scene tree is released afterwards. An entry that cannot be loaded is logged
// and left out; the battle goes on with the rest.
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
};

struct FightLoadResult {
    std::vector<engine::RefPtr<engine::Node>> layouts;  // in list order; a failed one is left out
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> ossels;  // tagged with the row's `id`
};

using FightLoadDone = std::function<void(FightLoadResult&)>;

// Shows the loading screen and starts the loading; returns at once.
void LoadBehindLoadingScreen(FightLoadLists lists, FightLoadDone done);
