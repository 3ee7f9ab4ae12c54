// Parsers of the invitation text and the continuous-recharge text.
#include <algorithm>
#include <regex>

#include "game/data/user_info_parsers.h"
#include "game/data/value_forms.h"

namespace {

constexpr std::size_t kMaxInvitationText = 1024;

// Own code, number invited, code used, time used. A code is any non-empty run without capital
// letters, commas included, so a code takes every comma the rest of the pattern leaves over.
const std::regex& InvitationPattern() {
    static const std::regex pattern("([^A-Z]+),([0-9]+),([^A-Z]+),([0-9]+)");
    return pattern;
}

}  // namespace

bool ParseInvitation(UserInfo& u, const engine::Value& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // The matcher backtracks recursively; a text far beyond two codes is refused, not matched.
    if (s.size() > kMaxInvitationText) return false;
    for (std::sregex_iterator it(s.begin(), s.end(), InvitationPattern()), end; it != end; ++it) {
        const std::smatch& m = *it;
        auto count = engine::AsInt(engine::Value(m.str(2)));
        auto time = engine::AsInt(engine::Value(m.str(4)));
        if (count && time) u.inviteReward = {m.str(1), *count, m.str(3), *time};  // the last match wins
    }
    return true;
}

bool ParseConRecharge(UserInfo& u, const engine::Value& v) {
    if (!v.is_string()) return false;
    auto pieces = user_forms::Split(v.get_ref<const std::string&>(), '/');
    for (const auto& piece : pieces) {
        auto parts = user_forms::Split(piece, '_');
        if (engine::AsInt(engine::Value(parts[0])) == 0) {
            if (parts.size() > 1) {
                if (auto status = engine::AsInt(engine::Value(parts[1]))) u.continueRecharge.status = *status;
            }
            break;
        }
    }
    std::vector<ContinueRechargeDay> days;
    for (std::size_t i = 1; i <= 7; ++i) {
        if (i + 1 >= pieces.size()) break;  // a missing day piece reads as absent
        auto dayRest = user_forms::Split(pieces[i + 1], '_');
        if (dayRest.size() < 2) continue;
        auto stateAmount = user_forms::Split(dayRest[1], '-');
        auto day = engine::AsInt(engine::Value(dayRest[0]));
        auto state = engine::AsInt(engine::Value(stateAmount[0]));
        auto amount = stateAmount.size() > 1 ? engine::AsInt(engine::Value(stateAmount[1])) : std::nullopt;
        if (!day || !state || !amount) continue;
        days.push_back({*day, *state, *amount});
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const ContinueRechargeDay& a, const ContinueRechargeDay& b) { return a.day < b.day; });
    u.continueRecharge.dailyData = std::move(days);
    return true;
}

