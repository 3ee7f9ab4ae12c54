#pragma once
// The small text pieces both battle reports are written from: fixed texts through the language
// table, the side names, and lines of pieces joined by single spaces.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/reader/language_reader.h"
#include "game/scene/fight/fight_rows.h"

namespace fight_log_text {

inline std::string L(const char* text) {
    engine::Value v = LanguageReader::Get(text);
    return v.is_string() ? v.get<std::string>() : std::string(text);
}

inline std::string Side(bool own) { return L(own ? "我方" : "敌方"); }

inline std::string Join(const std::vector<std::string>& pieces) {
    std::string line;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) line += ' ';
        line += pieces[i];
    }
    return line;
}

inline std::string N(std::int64_t v) { return std::to_string(v); }

inline std::int64_t Value(const engine::Value& block, const char* key) { return fight_rows::Int(block, key, 0); }

}  // namespace fight_log_text
