/*
 * Translation goes through a function pointer that is installed at run time; a lookup before that
 * throws, and setting null brings that state back.
 */
#include "game/localizable/language_lookup.h"

#include "engine/device.h"
#include "engine/script_error.h"

namespace localizable {
namespace {

LanguageLookup gLookup = nullptr;

}  // namespace

void SetLanguageLookup(LanguageLookup lookup) { gLookup = lookup; }

std::string LanguageGet(std::string_view text) {
    if (gLookup == nullptr) throw engine::ScriptError("LanguageReader used before the reader registry loaded it");
    return gLookup(text);
}

bool IsChineseDevice() { return engine::DeviceLanguage() == engine::Language::Chinese; }

}  // namespace localizable
