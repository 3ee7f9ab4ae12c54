#pragma once
// Textures and the process-wide texture cache. Headless, a texture is its name, the file it came
// from and its pixel size (read from the file's header). A missing or unreadable image becomes a
// placeholder texture of the name asked for, so screens keep working without art.
// The cache holds every texture it handed out; sprites, widgets and sprite frames hold the ones
// they use, so "unused" means only the cache still holds it.
#include <map>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Texture : public Ref {
public:
    // The size placeholders get when nothing else gives one.
    static constexpr Size kPlaceholderSize{64, 64};

    Texture(std::string name, std::string path, Size size, bool placeholder)
        : name_(std::move(name)), path_(std::move(path)), size_(size), placeholder_(placeholder) {}

    // The name the game asked for (also the placeholder's label).
    const std::string& GetName() const { return name_; }
    // Full path of the file; empty for a missing image.
    const std::string& GetPath() const { return path_; }
    Size GetSize() const { return size_; }
    // True when the renderer draws a placeholder instead of pixels.
    bool IsPlaceholder() const { return placeholder_; }

private:
    std::string name_;
    std::string path_;
    Size size_;
    bool placeholder_;
};

class TextureCache {
public:
    static TextureCache& Get();

    // Never null: a missing file gives a placeholder (logged once per name while cached).
    RefPtr<Texture> AddImage(std::string_view name);
    RefPtr<Texture> Find(std::string_view name) const;
    // Drops every texture that only the cache holds; returns how many went.
    std::size_t RemoveUnusedTextures();
    std::size_t Count() const { return textures_.size(); }
    // One line per texture: name, size, holders besides the cache, placeholder mark.
    std::string Describe() const;
    void Clear() { textures_.clear(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
};

}  // namespace engine
