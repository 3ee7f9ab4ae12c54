#pragma once
// Story reader (`StoryReader`, module form): the dialogue ranges of a main-story stage and single
// story lines. Keys are used as given; a miss returns nothing without a report.
#include "engine/value.h"

namespace StoryReader {

const engine::Value* GetFBStory(const engine::Value& stageId);
const engine::Value* GetStory(const engine::Value& lineId);

}  // namespace StoryReader
