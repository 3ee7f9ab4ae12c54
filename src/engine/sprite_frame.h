#pragma once
// Sprite frames: named rectangles of a texture, loaded from sheet files. A sheet keeps the name
// the game uses ("common.plist") but its content is our own JSON:
//
//   {
//     "texture": "common.png",            optional; default: the sheet's name with ".png"
//     "frames": {
//       "pub_btn_yellow.png": {"rect": [x, y, width, height]},
//       ...
//     }
//   }
//
// The texture is found relative to the sheet's folder. Rectangles are in texture pixels with the
// origin at the image's top-left corner. A frame entry without a valid rectangle is reported and
// skipped; a sheet that cannot be read or parsed is reported and adds nothing.
//
// The cache holds every frame it loaded; the game keeps a frame alive for the run by holding its
// RefPtr, and RemoveUnusedSpriteFrames drops frames only the cache holds.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool placeholder)
        : name_(std::move(name)), texture_(std::move(texture)), rect_(rect),
          placeholder_(placeholder) {}

    const std::string& GetName() const { return name_; }
    const RefPtr<Texture>& GetTexture() const { return texture_; }
    // In texture pixels, origin top-left.
    Rect GetRect() const { return rect_; }
    // A stand-in for a frame no loaded sheet holds; drawn in the placeholder theme by its name.
    bool IsPlaceholder() const { return placeholder_; }

private:
    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool placeholder_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& Get();

    // Loads every frame of the sheet; returns false (and logs) when the sheet is unusable.
    // Loading a sheet again is a no-op.
    bool AddSpriteFramesWithFile(std::string_view sheet);
    bool HasSheet(std::string_view sheet) const { return sheets_.contains(sheet); }
    void AddSpriteFrame(const RefPtr<SpriteFrame>& frame);

    // Null when no loaded sheet holds the name.
    RefPtr<SpriteFrame> GetSpriteFrame(std::string_view name) const;
    // The frame, or a placeholder of that name (logged once per name; there is no file fallback).
    // A placeholder for a frame no sheet holds is sized and drawn by `asked`, the file the load
    // asked for (see ArtName), when given.
    RefPtr<SpriteFrame> GetSpriteFrameOrPlaceholder(std::string_view name, std::string_view asked = {});

    std::size_t RemoveUnusedSpriteFrames();
    std::size_t Count() const { return frames_.size(); }
    void Clear();

private:
    SpriteFrameCache() = default;
    void AddFramesFrom(const std::string& sheet, const struct SheetData& data);

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    // Loaded sheets with their frame names; a sheet that lost frames to RemoveUnusedSpriteFrames
    // counts as not loaded, so loading it again brings them back.
    std::map<std::string, std::vector<std::string>, std::less<>> sheets_;
    std::set<std::string, std::less<>> missing_logged_;
};

}  // namespace engine
