#include "game/common/overload_rules.h"

#include <regex>

#include "game/localizable/language_lookup.h"
#include "game/utils/utils.h"

namespace global_overload {

std::string FontShortName(std::string_view fontName) {
    std::size_t slash = fontName.rfind('/');
    std::string_view base = slash == std::string_view::npos ? fontName : fontName.substr(slash + 1);
    return std::string(base.substr(0, base.find('.')));
}

std::optional<std::string> IosFontName(std::string_view fontName) {
    if (FontShortName(fontName) == kStandardFontShortName) return std::string(kStandardFontIosName);
    return std::nullopt;
}

std::optional<std::string> SpriteFrameNameOfPath(std::string_view path) {
    // a further folder after the images folder, then letters, digits, '_' or blanks, any one
    // character and "png"; the greedy folder part makes the last matching file name win
    static const std::regex kRule(R"(/images/.+/([A-Za-z0-9_\s]+.png))");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(path.begin(), path.end(), m, kRule)) return std::nullopt;
    return m[1].str();
}

bool IsHavenChinese(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 128) return true;
    }
    return false;
}

bool IsHavenChinese(const engine::Value& text) {
    if (text.is_string()) return IsHavenChinese(text.get_ref<const std::string&>());
    return false;  // absent, or a number, whose decimal text is ASCII
}

std::string TranslateSetterText(std::string_view text, const engine::Value& mix) {
    if (mix.is_null()) {
        return IsHavenChinese(text) ? localizable::LanguageGet(text) : std::string(text);
    }
    if (mix.is_number() && mix.get<double>() == 1.0) return Utils::changeToOtherLanguage(text);
    return std::string(text);
}

}  // namespace global_overload
