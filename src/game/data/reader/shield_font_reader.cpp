/*
 * Searches texts for the words listed in two tables. JudgeChatData copies the text and lets
 * MaskAll rewrite that copy once per row, in key order, while JudgeRoleData only looks and stops
 * at the first hit. Rows whose word column is absent or no text are passed over.
 */
#include "game/data/reader/shield_font_reader.h"

#include <utility>

#include "engine/value.h"
#include "game/data/reader/reader_support.h"

namespace ShieldFontReader {

namespace {

constexpr std::string_view kMask = "**";

// Left to right without overlaps; an empty word would match everywhere and is skipped.
void MaskAll(std::string& text, std::string_view word) {
    if (word.empty()) return;
    std::string out;
    std::size_t from = 0;
    // The search resumes behind the last match, in the original text: "aaa" with the word "aa"
    // gives "**a".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, from)) {
        out.append(text, from, at - from).append(kMask);
        from = at + word.size();
    }
    // The word is not empty, so any match has moved `from` past 0; 0 means no match and the text
    // stays as it is.
    if (from == 0) return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

const std::string* WordOf(const engine::Value& row, std::string_view column) {
    const engine::Value* v = engine::Find(row, column);
    return v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

}  // namespace

std::string JudgeChatData(std::string_view text) {
    std::string out(text);
    for (const auto& [key, row] : table::ReaderTable("sensitiveWord").GetRows())
        if (const std::string* word = WordOf(row, "sensitiveWord")) MaskAll(out, *word);
    return out;
}

bool JudgeRoleData(std::string_view name) {
    for (const auto& [key, row] : table::ReaderTable("shieldFont").GetRows()) {
        const std::string* word = WordOf(row, "shieldedFont");
        // find reports an empty word at position 0, which would refuse every name.
        if (word && !word->empty() && name.find(*word) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace ShieldFontReader
