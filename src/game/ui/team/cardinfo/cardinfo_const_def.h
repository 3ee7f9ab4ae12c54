/*
 * Gathers the picture paths, default text colour and effect name of the card detail as
 * compile-time constants that any including file can share.
 */
#pragma once
// Constants of the card detail; paths under the layout folder.
#include <string_view>

#include "engine/geometry.h"

namespace cardinfo_const_def {

inline constexpr std::string_view CAMP_MASTER_ICON_PATH = "/images/common/pub_word_law.png";
inline constexpr std::string_view CAMP_CHAOS_ICON_PATH = "/images/common/pub_word_chaos.png";
inline constexpr std::string_view SKILL_GRAY_PATH = "/images/cardinfo/cardinfo_mark_grey.png";
inline constexpr std::string_view SKILL_HIGHLIGHT_PATH = "/images/cardinfo/cardinfo_mark_yellow.png";
inline constexpr engine::Color3 DEFAULT_COLOR{67, 35, 28};
// Has no leading images folder, unlike the paths above, because the equipment code puts
// gImagesPath in front.
inline constexpr std::string_view EMPTY_EQUIP_IMAGE = "/common/pub_replace.png";
inline constexpr std::string_view MARKER_EFFECT = "effect1117";

}  // namespace cardinfo_const_def
