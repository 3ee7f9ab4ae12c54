/*
 * Turns image names into shared textures, loading a name only when the cache does not hold it.
 * AddImage asks Find first, then LoadTexture, which looks for the file and then for its size and
 * falls back to a placeholder at either step. The map owns one reference to each texture, and the
 * clean-up and the listing both reckon with it.
 */
#include "engine/texture.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/missing_picture.h"
#include "engine/resource_lookup.h"

namespace engine {
namespace {

RefPtr<Texture> LoadTexture(std::string_view name) {
    auto path = FindResourceFile(name);
    if (!path) {
        LogWarn("image '{}' not found; showing a placeholder", name);
        return MakeRef<Texture>(std::string(name), "", MissingPictureSize(name), true);
    }
    if (auto size = ReadImageSize(*path)) {
        return MakeRef<Texture>(std::string(name), *path, *size, false);
    }
    // Compressed formats are names only to the headless layer.
    LogDebug("image '{}' has no readable size; drawn as a placeholder", name);
    // The path is kept here, while a missing file leaves it empty, so GetPath tells the two kinds
    // of placeholder apart.
    return MakeRef<Texture>(std::string(name), *path, MissingPictureSize(name), true);
}

}  // namespace

TextureCache& TextureCache::Get() {
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::AddImage(std::string_view name) {
    if (auto found = Find(name)) return found;
    RefPtr<Texture> t = LoadTexture(name);
    // Placeholders are cached as well, so a missing file is not searched for again until its entry
    // is dropped.
    textures_.emplace(std::string(name), t);
    return t;
}

RefPtr<Texture> TextureCache::Find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? RefPtr<Texture>() : it->second;
}

std::size_t TextureCache::RemoveUnusedTextures() {
    // A count of 1 is the map's own reference.
    return std::erase_if(textures_, [](const auto& kv) { return kv.second->RefCount() == 1; });
}

std::string TextureCache::Describe() const {
    std::string out;
    for (const auto& [name, t] : textures_) {
        out += fmt::format("\"{}\" {}x{} holders={}{}\n", name, t->GetSize().width,
                           t->GetSize().height, t->RefCount() - 1,
                           t->IsPlaceholder() ? " placeholder" : "");
    }
    out += fmt::format("{} textures\n", textures_.size());
    return out;
}

}  // namespace engine
