#include "engine/missing_picture.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "engine/texture.h"

namespace engine {
namespace {

bool Has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
bool HasAny(const std::string& s, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return Has(s, p); });
}

}  // namespace

Size MissingPictureSize(std::string_view name) {
    std::string full(name);
    std::transform(full.begin(), full.end(), full.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto slash = full.find_last_of("/\\");
    std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    if (auto dot = base.find('.'); dot != std::string::npos) base.resize(dot);

    // glows and foregrounds draw nothing, battle maps and backgrounds cover the screen
    if (full.ends_with(".pvr.ccz") || Has(folder, "maps/") || base.ends_with("_fg") ||
        HasAny(base, {"light", "glow", "shine", "halo", "shadow"})) {
        return Texture::kPlaceholderSize;
    }
    if (HasAny(base, {"red_point", "redpoint", "point_notice", "_dot"})) return {20, 20};
    // the dark band an icon's count sits on: scaled by 90/83 it spans an 80-point tile's foot
    if (Has(base, "darkred")) return {74, 24};
    const bool iconFolder =
        HasAny(folder, {"props/", "cards_res/", "equips_res/", "small_photo/", "large_photo/", "mid_photo/"});
    const bool itemFrame = base.starts_with("card_frame") || base.starts_with("equip_frame") || iconFolder;
    const bool frame = Has(base, "frame") && !Has(base, "_bg") && (itemFrame || HasAny(base, {"select", "goods", "icon", "avatar"}));
    const bool icon = iconFolder || (itemFrame && Has(base, "frame_bg")) ||
                      HasAny(base, {"avatar", "portrait", "photo", "head_"}) || base.starts_with("icon_");
    if (frame || (icon && !(Has(base, "_bg") && !Has(base, "frame_bg")))) {
        // a card's full picture stands tall; every other icon is a tile
        if (Has(folder, "large_photo/")) return {200, 300};
        if (Has(folder, "mid_photo/")) return {150, 225};
        return {80, 80};
    }
    if (icon) return Texture::kPlaceholderSize;  // an icon's background panel
    if (Has(base, "line")) return {12, 36};
    if (Has(base, "bar") || Has(base, "slider")) return Texture::kPlaceholderSize;
    if (HasAny(base, {"sign", "mark", "new", "lock", "star", "check", "font_", "word_", "title_"})) return {28, 28};
    const bool background = HasAny(folder, {"_bg/", "bg/"}) || base.ends_with("_bg") || base.starts_with("bg_") ||
                            base == "splash" || HasAny(base, {"_bg0", "_bg_main"});
    if (!background && Has(base, "name")) return {180, 44};  // a name plate
    return Texture::kPlaceholderSize;
}

}  // namespace engine
