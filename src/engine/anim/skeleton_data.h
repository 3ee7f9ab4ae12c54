#pragma once
// Skeletal-model descriptions ("models/<name>.json" + "models/<name>.atlas"). The json holds the
// animations with their durations and named events at times, in our own format:
//   {"animations": {"idle": {"duration": 1.2},
//                   "attack": {"duration": 0.8, "events": [{"time": 0.4, "name": "damage"}]}}}
// The atlas must exist beside it; its content is not read (nothing renders skins headless).
// Loaded data is shared by every model made from the same files.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/value.h"

namespace engine {

struct TimedEvent {
    float time = 0;
    std::string name;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<TimedEvent> events;  // in time order
};

class SkeletonData : public Ref {
public:
    std::string source;  // the json path it was loaded from, for reports
    std::map<std::string, SkeletonAnimationData, std::less<>> animations;

    const SkeletonAnimationData* Find(std::string_view name) const;
};

RefPtr<SkeletonData> ParseSkeletonData(const Value& doc, std::string& error);

// Loads (once per json path) or reports the missing or malformed file (once per path) and gives
// nothing.
RefPtr<SkeletonData> LoadSkeletonData(std::string_view jsonPath, std::string_view atlasPath);
// True the first time a missing piece is named (a file, an animation of a model): missing art is
// logged once, not at every use. The cache clear forgets them.
bool FirstSkeletonReport(std::string key);
void ClearSkeletonDataCache();

}  // namespace engine
