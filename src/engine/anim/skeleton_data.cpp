/*
 * Turns a model's JSON into a shared table of animations with durations and time-sorted events. A
 * load tries the cache, then checks that the atlas exists, then reads and parses the JSON. Only a
 * success is cached, so a failed path is tried again at the next call, though its log line is not
 * repeated. The cache and the set of reported keys are process-wide and are emptied together.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <set>

#include "engine/log.h"
#include "engine/resource_text.h"

namespace engine {
namespace {

std::map<std::string, RefPtr<SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, RefPtr<SkeletonData>, std::less<>> cache;
    return cache;
}

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

// An "events" member that is absent or not an array just means no events, but one bad event fails
// the animation. On failure `out` may be half filled and must be dropped.
bool ParseAnimation(const std::string& name, const Value& a, SkeletonAnimationData& out,
                    std::string& error) {
    auto duration = GetNumber(a, "duration");
    if (!duration || *duration < 0) {
        error = "animation \"" + name + "\" has no valid duration";
        return false;
    }
    out.name = name;
    out.duration = static_cast<float>(*duration);
    if (const Value* events = Find(a, "events"); events && events->is_array()) {
        for (const auto& e : *events) {
            auto time = GetNumber(e, "time");
            auto ename = GetString(e, "name");
            if (!time || !ename) {
                error = "event without a time or a name in \"" + name + "\"";
                return false;
            }
            out.events.push_back({static_cast<float>(*time), *ename});
        }
    }
    // The sort is stable so that events at the same time keep their file order: a at 0.4, b at
    // 0.2, c at 0.4 become b, a, c.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const TimedEvent& x, const TimedEvent& y) { return x.time < y.time; });
    return true;
}

}  // namespace

const SkeletonAnimationData* SkeletonData::Find(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

RefPtr<SkeletonData> ParseSkeletonData(const Value& doc, std::string& error) {
    const Value* anims = Find(doc, "animations");
    if (!anims || !anims->is_object()) {
        error = "no \"animations\" object";
        return nullptr;
    }
    auto data = MakeRef<SkeletonData>();
    // One bad animation rejects the whole model; the partly built data is released on return.
    for (const auto& [name, a] : anims->items()) {
        SkeletonAnimationData ad;
        if (!ParseAnimation(name, a, ad, error)) return nullptr;
        data->animations.emplace(name, std::move(ad));
    }
    return data;
}

RefPtr<SkeletonData> LoadSkeletonData(std::string_view jsonPath, std::string_view atlasPath) {
    // The JSON path alone is the key, so a hit returns before atlasPath is looked at.
    if (auto it = Cache().find(jsonPath); it != Cache().end()) return it->second;
    std::string error;
    if (!ResourceExists(atlasPath)) {
        if (FirstSkeletonReport("file " + std::string(jsonPath))) {
            LogError("skeleton {}: atlas \"{}\" is missing", jsonPath, atlasPath);
        }
        return nullptr;
    }
    auto text = ReadResourceText(jsonPath, &error);
    std::optional<Value> doc;
    if (text) doc = ParseJson(*text, &error);
    RefPtr<SkeletonData> data;
    if (doc) data = ParseSkeletonData(*doc, error);
    if (!data) {
        if (FirstSkeletonReport("file " + std::string(jsonPath))) LogError("skeleton {}: {}", jsonPath, error);
        return nullptr;
    }
    data->source = std::string(jsonPath);
    Cache()[std::string(jsonPath)] = data;
    return data;
}

// The insert succeeds only for a new key. Callers prefix keys with "file " or "animation " to keep
// the two kinds apart.
bool FirstSkeletonReport(std::string key) { return Reported().insert(std::move(key)).second; }

void ClearSkeletonDataCache() {
    Cache().clear();
    Reported().clear();
}

}  // namespace engine
