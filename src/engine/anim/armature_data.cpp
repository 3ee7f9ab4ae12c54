/*
 * Turns JSON descriptions into shared ArmatureData and caches them by armature name, with a list
 * of names for each file. AddArmatureFileInfo reads, parses and enters a file, and
 * RemoveArmatureFileInfo uses the list to find the armatures to drop. Parsing is all or nothing:
 * one malformed movement or event rejects the whole file, and the error text travels up to be
 * logged.
 */
#include "engine/anim/armature_data.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/resource_text.h"

namespace engine {
namespace {

bool ParseMovement(const Value& m, MovementData& out, std::string& error) {
    auto name = GetString(m, "name");
    auto frames = GetInt(m, "frames");
    // Zero frames are accepted: such a movement completes when the play head first advances.
    if (!name || !frames || *frames < 0) {
        error = "movement without a name or a frame count";
        return false;
    }
    out.name = *name;
    out.frames = static_cast<int>(*frames);
    out.loop = GetBool(m, "loop").value_or(false);
    // Events are optional: a missing list, or a value that is not an array, leaves the movement
    // without events instead of rejecting it.
    if (const Value* events = Find(m, "events"); events && events->is_array()) {
        for (const auto& e : *events) {
            auto frame = GetInt(e, "frame");
            auto ename = GetString(e, "name");
            if (!frame || !ename) {
                error = "event without a frame or a name in movement \"" + out.name + "\"";
                return false;
            }
            out.events.push_back({static_cast<int>(*frame), *ename});
        }
    }
    // Playback fires events in list order, so they must be sorted by frame. The stable sort keeps
    // events on the same frame in the order the file gives them.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    return true;
}

RefPtr<ArmatureData> ParseArmature(const Value& a, float frameRate, std::string& error) {
    auto data = MakeRef<ArmatureData>();
    auto name = GetString(a, "name");
    const Value* movements = Find(a, "movements");
    if (!name || !movements || !movements->is_array()) {
        error = "armature without a name or movements";
        return nullptr;
    }
    data->name = *name;
    data->frameRate = frameRate;
    for (const auto& m : *movements) {
        MovementData md;
        if (!ParseMovement(m, md, error)) return nullptr;
        data->movements.push_back(std::move(md));
    }
    return data;
}

}  // namespace

const MovementData* ArmatureData::FindMovement(std::string_view movement) const {
    for (const auto& m : movements) {
        if (m.name == movement) return &m;
    }
    return nullptr;
}

std::vector<RefPtr<ArmatureData>> ParseArmatureFile(const Value& doc, std::string& error) {
    std::vector<RefPtr<ArmatureData>> out;
    const Value* armatures = Find(doc, "armatures");
    if (!armatures || !armatures->is_array()) {
        error = "no \"armatures\" list";
        return {};
    }
    auto rate = GetNumber(doc, "frameRate").value_or(60.0);
    // The play head advances by time multiplied by this rate, so at 0 a movement would never reach
    // its end and whatever waits for its completion would hang.
    if (rate <= 0) {
        error = "frame rate must be positive";
        return {};
    }
    for (const auto& a : *armatures) {
        auto data = ParseArmature(a, static_cast<float>(rate), error);
        // Also drops the armatures already parsed, so the caller never sees half a file.
        if (!data) return {};
        out.push_back(std::move(data));
    }
    return out;
}

ArmatureCache& ArmatureCache::Instance() {
    static ArmatureCache cache;
    return cache;
}

bool ArmatureCache::AddArmatureFileInfo(std::string_view path) {
    // Only files that loaded are listed, so a failed one is read again on the next call, though
    // its failure is logged just once.
    if (files_.count(path)) return true;
    std::string error;
    auto text = ReadResourceText(path, &error);
    std::optional<Value> doc;
    if (text) doc = ParseJson(*text, &error);
    std::vector<RefPtr<ArmatureData>> parsed;
    if (doc) parsed = ParseArmatureFile(*doc, error);
    // Failures of reading and of parsing all end up here with an empty list. A well-formed file
    // whose "armatures" list is empty does too; it sets no error, hence the fallback text.
    if (parsed.empty()) {
        if (FirstReport("file " + std::string(path))) {
            LogError("armature file {}: {}", path, error.empty() ? "holds no armature" : error);
        }
        return false;
    }
    auto& names = files_[std::string(path)];
    for (auto& data : parsed) {
        names.push_back(data->name);
        // An armature of the same name from an earlier file is replaced for later lookups;
        // instances already made keep the data they hold.
        armatures_[names.back()] = data;
    }
    return true;
}

void ArmatureCache::RemoveArmatureFileInfo(std::string_view path) {
    auto it = files_.find(path);
    if (it == files_.end()) return;
    for (const auto& name : it->second) armatures_.erase(name);
    files_.erase(it);
}

RefPtr<ArmatureData> ArmatureCache::Find(std::string_view armature) const {
    auto it = armatures_.find(armature);
    // An unknown name gives null, from which Armature::Create makes a placeholder.
    return it == armatures_.end() ? nullptr : it->second;
}

bool ArmatureCache::IsLoaded(std::string_view path) const { return files_.count(path) > 0; }

void ArmatureCache::Clear() {
    files_.clear();
    armatures_.clear();
    reported_.clear();
}

}  // namespace engine
