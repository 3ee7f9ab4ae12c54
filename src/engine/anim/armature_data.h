#pragma once
// Frame-animation descriptions ("<effect>/<effect>.ExportJson", our own JSON) and the cache
// that loads and unloads them. Instances share the loaded data through a reference, so
// unloading a file while an instance plays leaves that instance intact.
//
// File content:
//   {"frameRate": 60,
//    "armatures": [{"name": "press",
//                   "movements": [{"name": "play", "frames": 30, "loop": false,
//                                  "events": [{"frame": 29, "name": "aniFinish"}]}]}]}
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/value.h"

namespace engine {

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int frames = 0;
    bool loop = false;
    std::vector<FrameEvent> events;  // in frame order
};

class ArmatureData : public Ref {
public:
    std::string name;
    float frameRate = 60;
    std::vector<MovementData> movements;

    const MovementData* FindMovement(std::string_view movement) const;
};

// Parses one description; nothing (with `error` set) for a malformed one.
std::vector<RefPtr<ArmatureData>> ParseArmatureFile(const Value& doc, std::string& error);

// Process-wide cache of loaded descriptions, keyed by file and by armature name.
class ArmatureCache {
public:
    static ArmatureCache& Instance();

    // Loads the file once; a second call for the same file changes nothing.
    bool AddArmatureFileInfo(std::string_view path);
    void RemoveArmatureFileInfo(std::string_view path);
    RefPtr<ArmatureData> Find(std::string_view armature) const;
    bool IsLoaded(std::string_view path) const;
    void Clear();
    // True the first time a missing or broken piece (file, armature, movement) is named: missing
    // art is logged once, not at every use. Clear() forgets them.
    bool FirstReport(std::string key) { return reported_.insert(std::move(key)).second; }

private:
    std::set<std::string> reported_;
    std::map<std::string, std::vector<std::string>, std::less<>> files_;
    std::map<std::string, RefPtr<ArmatureData>, std::less<>> armatures_;
};

}  // namespace engine
