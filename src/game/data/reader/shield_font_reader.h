#pragma once
// The word filters: the sensitive-word list (`sensitiveWord`) masks words in chat texts and the
// shielded-word list (`shieldFont`) refuses role names containing a listed word. Words match as
// byte-exact substrings; both lists are scanned whole on each call (a tap, short texts).
#include <string>
#include <string_view>

namespace ShieldFontReader {

// The text with every occurrence of every listed word replaced by "**", word after word, each on
// the text the earlier words left.
std::string JudgeChatData(std::string_view text);
// Whether the name contains a shielded word.
bool JudgeRoleData(std::string_view name);

}  // namespace ShieldFontReader
