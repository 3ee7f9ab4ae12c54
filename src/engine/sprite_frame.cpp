/*
 * Loads sprite sheets from JSON and hands out their frames by name. AddSpriteFramesWithFile parses
 * and checks a sheet, then AddFramesFrom stores its frames in frames_ and their names in sheets_.
 * Lookups read frames_ alone; a missing name can give a placeholder, which is not cached.
 * RemoveUnusedSpriteFrames keeps the two maps in step, so a sheet that lost frames can be loaded
 * again.
 */
#include "engine/sprite_frame.h"

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/missing_picture.h"
#include "engine/resource_lookup.h"
#include "engine/value.h"

namespace engine {

// frames points into the parsed document, so that document must outlive any use of this struct.
struct SheetData {
    std::string texture;
    const Value* frames = nullptr;
};

namespace {

// The slash is kept so a file name can be appended directly: "ui/cards.json" gives "ui/", and a
// bare "cards.json" gives an empty folder.
std::string FolderOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

// Without a slash, npos + 1 wraps to 0 and the whole name is used. The cut is at the first dot, so
// "ui/cards.v2.json" gives "cards.png".
std::string DefaultTextureName(std::string_view sheet) {
    std::string_view base = sheet.substr(sheet.find_last_of('/') + 1);
    auto dot = base.find('.');
    return std::string(base.substr(0, dot)) + ".png";
}

std::optional<Rect> ReadRect(const Value& entry) {
    const Value* r = Find(entry, "rect");
    if (!r || !r->is_array() || r->size() != 4) return std::nullopt;
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto n = AsNumber((*r)[i]);
        if (!n) return std::nullopt;
        v[i] = static_cast<float>(*n);
    }
    // Only the size is checked for sign; a zero width or height passes.
    if (v[2] < 0 || v[3] < 0) return std::nullopt;
    return Rect{{v[0], v[1]}, {v[2], v[3]}};
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::Get() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::AddSpriteFramesWithFile(std::string_view sheet) {
    if (HasSheet(sheet)) return true;
    auto path = FindResourceFile(sheet);
    std::optional<std::string> text = path ? ReadFileText(*path) : std::nullopt;
    if (!text) {
        LogError("sprite sheet '{}' not found", sheet);
        return false;
    }
    std::string error;
    auto doc = ParseJson(*text, &error);
    if (!doc || !doc->is_object()) {
        LogError("sprite sheet '{}' is not a sheet: {}", sheet, doc ? "not an object" : error);
        return false;
    }
    // The texture name is optional in the sheet, "frames" is not.
    SheetData data{GetString(*doc, "texture", DefaultTextureName(sheet)), Find(*doc, "frames")};
    if (!data.frames || !data.frames->is_object()) {
        LogError("sprite sheet '{}' has no \"frames\" object", sheet);
        return false;
    }
    AddFramesFrom(std::string(sheet), data);
    return true;
}

void SpriteFrameCache::AddFramesFrom(const std::string& sheet, const SheetData& data) {
    RefPtr<Texture> texture = TextureCache::Get().AddImage(FolderOf(sheet) + data.texture);
    std::vector<std::string>& names = sheets_[sheet];
    // A sheet loaded again starts its list afresh, so names are not listed twice.
    names.clear();
    for (const auto& [name, entry] : data.frames->items()) {
        auto rect = ReadRect(entry);
        if (!rect) {
            LogError("sprite sheet '{}': frame '{}' has no valid \"rect\" [x, y, w, h]", sheet,
                     name);
            continue;
        }
        // The name is listed even when the frame is already cached, because the list is what later
        // shows whether the sheet is still complete.
        names.push_back(name);
        // A frame someone still holds from an earlier load stays the cached one.
        if (!frames_.contains(name)) {
            frames_.emplace(name, MakeRef<SpriteFrame>(name, texture, *rect, false));
        }
    }
}

void SpriteFrameCache::AddSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    // Replaces a cached frame of the same name, unlike a sheet load, which keeps it; sprites
    // holding the old frame go on showing it.
    if (frame) frames_.insert_or_assign(frame->GetName(), frame);
}

RefPtr<SpriteFrame> SpriteFrameCache::GetSpriteFrame(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? RefPtr<SpriteFrame>() : it->second;
}

RefPtr<SpriteFrame> SpriteFrameCache::GetSpriteFrameOrPlaceholder(std::string_view name, std::string_view asked) {
    if (auto f = GetSpriteFrame(name)) return f;
    // emplace reports whether the name was new, so each missing name is logged once until Clear,
    // however often it is asked for.
    if (missing_logged_.emplace(name).second) {
        LogError("sprite frame '{}' is in no loaded sheet; showing a placeholder", name);
    }
    // what the window draws, by what the picture is for; the texture keeps that name for the look
    const std::string_view art = asked.empty() ? name : asked;
    const Size size = MissingPictureSize(art);
    auto texture = MakeRef<Texture>(std::string(art), "", size, true);
    // Left out of frames_, so a sheet loaded later can still supply the real frame under this
    // name.
    return MakeRef<SpriteFrame>(std::string(name), texture, Rect{{0, 0}, size}, true);
}

std::size_t SpriteFrameCache::RemoveUnusedSpriteFrames() {
    std::size_t removed =
        std::erase_if(frames_, [](const auto& kv) { return kv.second->RefCount() == 1; });
    // A sheet missing even one frame is forgotten. Say it has a and b and only b is held: a is
    // removed, the sheet's entry goes, and a later load adds a again while keeping the held b. A
    // sheet with no valid frames has nothing to miss and stays.
    std::erase_if(sheets_, [this](const auto& kv) {
        return std::any_of(kv.second.begin(), kv.second.end(),
                           [this](const std::string& n) { return !frames_.contains(n); });
    });
    return removed;
}

void SpriteFrameCache::Clear() {
    frames_.clear();
    sheets_.clear();
    missing_logged_.clear();
}

}  // namespace engine
