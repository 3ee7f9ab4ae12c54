/*
 * Translates Chinese texts through an index built once, when the registry publishes the reader.
 * The device language is stored beside the index, and Get consults both through gState. Publishing
 * also installs GetString as the lookup of the localizable code, so its calls end in Get too.
 */
#include "game/data/reader/language_reader.h"

#include <unordered_map>

#include "engine/device.h"
#include "game/data/reader/reader_support.h"
#include "game/localizable/language_lookup.h"

namespace LanguageReader {

namespace {

// Index from Chinese text to Korean form; the lowest id wins, as the search in key order would.
struct State {
    engine::Language language = engine::Language::Chinese;
    std::unordered_map<std::string, std::string> korean;
};
State* gState = nullptr;

// The pointer refers into the index and is valid while the published state lives.
const std::string* Korean(const std::string& chinese) {
    if (!gState || gState->language != engine::Language::Korean) return nullptr;
    auto it = gState->korean.find(chinese);
    return it == gState->korean.end() ? nullptr : &it->second;
}

}  // namespace

engine::Value Get(const engine::Value& text) {
    // Null is answered before the state is tested, so it does not raise even before loading.
    if (text.is_null()) return nullptr;
    if (!gState) table::Raise("LanguageReader used before the reader registry loaded it");
    if (gState->language == engine::Language::Chinese) return text;
    // The number 12 is searched as "12"; without a match the caller gets the number back, not a
    // text.
    std::optional<std::string> asText = table::AsText(text);
    const std::string* kor = asText ? Korean(*asText) : nullptr;
    return kor ? engine::Value(*kor) : text;
}

std::string GetString(std::string_view text) {
    engine::Value out = Get(engine::Value(std::string(text)));
    return out.is_string() ? out.get<std::string>() : std::string(text);
}

}  // namespace LanguageReader

namespace table {

ReaderHandle PublishLanguageReader(ConfigReader& registry) {
    auto state = std::make_unique<LanguageReader::State>();
    state->language = engine::DeviceLanguage();
    for (const auto& [id, row] : registry.GetTable("language_config").GetRows()) {
        std::optional<std::string> chinese = AsText(row.value("chinese", engine::Value()));
        std::optional<std::string> kor = engine::GetString(row, "kor");
        // emplace keeps an existing entry, so a repeated Chinese text retains its first
        // translation.
        if (chinese && kor) state->korean.emplace(*chinese, *kor);
    }
    localizable::SetLanguageLookup(&LanguageReader::GetString);
    return Publish(LanguageReader::gState, std::move(state));
}

}  // namespace table
