#include "engine/missing_picture.h"

#include <algorithm>
#include <cctype>

#include "engine/texture.h"

namespace engine {
namespace {

bool IsItemFrameName(const PictureName& n) {
    return n.base.starts_with("card_frame") || n.base.starts_with("equip_frame") || InIconFolder(n);
}

}  // namespace

PictureName ReadPictureName(std::string_view name) {
    PictureName p;
    p.full = std::string(name);
    std::transform(p.full.begin(), p.full.end(), p.full.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto slash = p.full.find_last_of("/\\");
    p.base = slash == std::string::npos ? p.full : p.full.substr(slash + 1);
    p.folder = slash == std::string::npos ? std::string() : p.full.substr(0, slash + 1);
    if (auto dot = p.base.find('.'); dot != std::string::npos) p.base.resize(dot);
    return p;
}

bool NameHas(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

bool NameHasAny(const std::string& s, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return NameHas(s, p); });
}

bool IsBattleMapArt(const PictureName& n) { return n.full.ends_with(".pvr.ccz") || NameHas(n.folder, "maps/"); }

bool IsGlowArt(const PictureName& n) {
    return n.base.ends_with("_fg") || NameHasAny(n.base, {"light", "glow", "shine", "halo", "shadow"});
}

// the transparent placeholder, and the file that stands for it where sheets are in use
bool IsClearArt(const PictureName& n) {
    return n.base == "pub_replace" || n.base == "pub_replace1" || NameHas(n.base, "transparent");
}

bool IsWakeStarArt(const PictureName& n) { return NameHas(n.folder, "cardlist/") && n.base.starts_with("wake_"); }

bool IsRedPointArt(const PictureName& n) { return NameHasAny(n.base, {"red_point", "redpoint", "point_notice", "_dot"}); }

bool InIconFolder(const PictureName& n) {
    return NameHasAny(n.folder, {"props/", "cards_res/", "equips_res/", "small_photo/", "large_photo/", "mid_photo/"});
}

bool IsIconFrameArt(const PictureName& n) {
    return NameHas(n.base, "frame") && !NameHas(n.base, "_bg") &&
           (IsItemFrameName(n) || NameHasAny(n.base, {"select", "goods", "icon", "avatar"}));
}

bool IsIconArt(const PictureName& n) {
    // the tile an icon is laid on is drawn as the icon's own tile, so its corners round alike
    return InIconFolder(n) || (IsItemFrameName(n) && NameHas(n.base, "frame_bg")) || NameHas(n.base, "icon_bg") ||
           NameHasAny(n.base, {"avatar", "portrait", "photo", "head_"}) || n.base.starts_with("icon_") ||
           // a task category's picture, a summon's soul-stone cost, a recharge product, a VIP
           // tier's badge and the one beside a player's level, a guild sign-in day's chest
           n.base.starts_with("task_pic_") || n.base.starts_with("pub_stone_") || NameHasAny(n.folder, {"recharge/", "vip/"}) ||
           n.base.starts_with("welfare_vip") ||
           n.base == "guild_finish" || n.base == "guild_unfinish";
}

bool IsIconPanelArt(const PictureName& n) {
    return NameHas(n.base, "_bg") && !NameHas(n.base, "frame_bg") && !NameHas(n.base, "icon_bg");
}

bool IsLineArt(const PictureName& n) { return NameHas(n.base, "line"); }

bool IsBarArt(const PictureName& n) { return NameHas(n.base, "bar") || NameHas(n.base, "slider"); }

bool IsMarkArt(const PictureName& n) {
    // the training slots' signs: an offering's removal, a skill slot that can be or is chosen, a
    // skill that cannot be handed on
    // a mail's attachment, a ranking's place medal
    return NameHasAny(n.base, {"sign", "mark", "new", "lock", "star", "check", "font_", "word_", "title_", "breed_remove",
                               "skill_can_select", "skill_selected", "no_inherit", "fujian", "pub_order_"}) ||
           IsWakeStarArt(n);
}

bool IsBackgroundArt(const PictureName& n) {
    return NameHasAny(n.folder, {"_bg/", "bg/"}) || n.base.ends_with("_bg") || n.base.starts_with("bg_") ||
           n.base == "splash" || NameHasAny(n.base, {"_bg0", "_bg_main"});
}

bool IsSwitchArt(const PictureName& n) {
    return NameHas(n.base, "switch") && (n.base.ends_with("_on") || n.base.ends_with("_off"));
}

bool IsSwitchOnArt(const PictureName& n) { return IsSwitchArt(n) && n.base.ends_with("_on"); }

bool IsPlateArt(const PictureName& n) { return NameHas(n.base, "touch_start") || n.base.starts_with("war_result_"); }

Size MissingPictureSize(std::string_view name) {
    const PictureName n = ReadPictureName(name);
    // glows and foregrounds draw nothing, battle maps and backgrounds cover the screen
    if (IsBattleMapArt(n) || IsGlowArt(n) || IsClearArt(n)) return Texture::kPlaceholderSize;
    if (IsRedPointArt(n)) return {20, 20};
    // a card's awakening stars, 0.1 of their 64-point badge apart along its foot
    if (IsWakeStarArt(n)) return {10, 10};
    if (IsPlateArt(n)) return {240, 64};  // four characters at size 32 on their plate
    // the battle's fly-in refusal: a strip holding a line of about twelve characters at size 25
    if (NameHas(n.folder, "fight_common/") && n.base == "explore_bg01") return {320, 50};
    // the dark band an icon's count sits on: scaled by 90/83 it spans an 80-point tile's foot
    // inside the tile's rim
    if (NameHas(n.base, "darkred")) return {68, 22};
    const bool icon = IsIconArt(n);
    if (IsIconFrameArt(n) || (icon && !IsIconPanelArt(n))) {
        // a card's full picture stands tall; every other icon is a tile
        if (NameHas(n.folder, "large_photo/")) return {200, 300};
        if (NameHas(n.folder, "mid_photo/")) return {150, 225};
        return {80, 80};
    }
    if (icon) return Texture::kPlaceholderSize;  // an icon's background panel
    if (IsLineArt(n)) return {12, 36};
    if (IsBarArt(n)) return Texture::kPlaceholderSize;
    // a claimed day's stamp, which carries its words
    if (NameHas(n.base, "word_award")) return {96, 40};
    if (IsMarkArt(n)) return {28, 28};
    if (!IsBackgroundArt(n) && NameHas(n.base, "name")) return {180, 44};  // a name plate
    // a battle's skill badge: a skill's name of five characters at size 14, in rows 90 apart
    if (NameHas(n.base, "skillbtn")) return {84, 28};
    // a skill's name plate: a name of five characters in the skill fonts (22 points) with a margin
    if (NameHas(n.base, "jnpurple")) return {128, 34};
    return Texture::kPlaceholderSize;
}

}  // namespace engine
