#include "game/localizable/language_lookup.h"

#include <array>
#include <utility>

#include "engine/device.h"

namespace localizable {
namespace {

// Stand-in rows (Chinese source text, Korean text).
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kStandInRows{{
    {"确定", "확인"},
    {"取消", "취소"},
    {"第", "제"},
    {"天", "일"},
    {"好友", "친구"},
    {"LV", "레벨"},
}};

}  // namespace

std::string LanguageGet(std::string_view text) {
    if (engine::DeviceLanguage() != engine::Language::Korean) return std::string(text);
    for (const auto& [zh, ko] : kStandInRows) {
        if (zh == text) return std::string(ko);
    }
    return std::string(text);
}

bool IsChineseDevice() { return engine::DeviceLanguage() == engine::Language::Chinese; }

}  // namespace localizable
