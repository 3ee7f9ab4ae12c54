#include "game/utils/utils.h"

#include "game/common/qel_aux.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/text_metrics.h"
#include "engine/value.h"
#include "game/localizable/language_lookup.h"

Utils* gUtils = nullptr;

namespace {

// A number as the scripts would print it: whole numbers without a fraction.
std::string NumberText(const engine::Value& v) {
    double d = v.get<double>();
    if (auto whole = engine::ExactInt(d); whole && std::fabs(d) < 1e15) return fmt::format("{}", *whole);
    return fmt::format("{:.14g}", d);
}

// Character length for the mixed-text translation: unlike the first-byte rule, 0xF8..0xFF are
// single bytes here.
int MixedCharLength(unsigned char b) {
    if (b >= 0xC0 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF7) return 4;
    return 1;
}

}  // namespace

void Utils::Init(bool bIsRelease) {
    if (gQelAux != nullptr) {
        gQelAux->Init();
    } else if (bIsRelease) {
        engine::SetConsoleSilenced(true);
    }
}

int Utils::GetUTF8StringLength(std::string_view text) {
    return static_cast<int>(engine::SplitUtf8(text).size());
}

int Utils::GetUTF8StringLength(const engine::Value& text) {
    if (text.is_null()) throw engine::ScriptError("Utils:GetUTF8StringLength param is nil");
    if (text.is_string()) return GetUTF8StringLength(text.get_ref<const std::string&>());
    if (text.is_number()) return GetUTF8StringLength(NumberText(text));
    return GetUTF8StringLength(text.dump());
}

std::string Utils::SubUTF8String(std::string_view text, int first, int count) {
    std::string out;
    int k = 0;
    for (auto ch : engine::SplitUtf8(text)) {
        ++k;
        if (k < first) continue;
        if (count != -1 && k >= first + count) break;
        out.append(ch);
    }
    return out;
}

std::string Utils::changeToOtherLanguage(std::string_view text) {
    if (localizable::IsChineseDevice()) return std::string(text);
    std::string out;
    std::string run;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = MixedCharLength(static_cast<unsigned char>(text[i]));
        std::string_view ch = text.substr(i, n);
        i += n;
        if (n > 1) {
            run.append(ch);
            continue;
        }
        if (!run.empty()) out += localizable::LanguageGet(std::exchange(run, {}));
        out.append(ch);
    }
    if (!run.empty()) out += localizable::LanguageGet(run);
    return out;
}

std::string Utils::changeToOtherLanguage(const engine::Value& text) {
    if (text.is_string()) return changeToOtherLanguage(text.get_ref<const std::string&>());
    if (text.is_number()) return NumberText(text);
    return {};  // no text at all yields the empty text
}

std::string Utils::util_CoolingTime_To_String(double seconds) {
    // negative remaining times show as zero; callers pass remaining times
    double s = std::max(0.0, seconds);
    // a time past any clock (or not a number) shows as zero rather than as an undefined cast
    if (!engine::TruncatedInt(s)) s = 0;
    auto hours = engine::TruncatedInt(std::floor(s / 3600)).value_or(0);
    auto minutes = engine::TruncatedInt(std::floor(std::fmod(s, 3600) / 60)).value_or(0);
    auto secs = engine::TruncatedInt(std::floor(std::fmod(s, 60))).value_or(0);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}
