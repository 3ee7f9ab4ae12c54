#pragma once
// The rules of the process-wide widget overrides, kept apart from the installation so each can be
// checked on its own: the standard font and its iOS name, the sprite-frame name of an image path,
// the placeholder image, the non-ASCII test and the text-setter translation.
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace global_overload {

inline constexpr std::string_view kStandardFontShortName = "fzctjs";
inline constexpr std::string_view kStandardFontFile = "fzctjs.ttf";
inline constexpr std::string_view kStandardFontIosName = "FZCSJW--GB1-0";
inline constexpr std::string_view kPlaceholderFrame = "pub_replace.png";
inline constexpr std::string_view kPlaceholderFile = "res/props/pub_replace1.png";

// The part after the last "/", cut before its first ".".
std::string FontShortName(std::string_view fontName);
// The iOS name of a font when the map holds its short name; nothing otherwise.
std::optional<std::string> IosFontName(std::string_view fontName);

// The sprite-frame name of a path through an images folder, or nothing when it does not match.
std::optional<std::string> SpriteFrameNameOfPath(std::string_view path);

// True when any byte is above 128 (`IsHavenChinese`); a number is tested as its decimal text.
bool IsHavenChinese(const engine::Value& text);
bool IsHavenChinese(std::string_view text);
inline bool IsHavenChinese(const std::string& text) { return IsHavenChinese(std::string_view(text)); }
inline bool IsHavenChinese(const char* text) { return IsHavenChinese(std::string_view(text)); }

// Text for a label's text or a button's title set with `mix` (null when absent): translated when
// non-ASCII, run by run when mix is 1, unchanged for any other mix.
std::string TranslateSetterText(std::string_view text, const engine::Value& mix);

}  // namespace global_overload
