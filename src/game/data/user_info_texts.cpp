// Parsers of the invitation text and the continuous-recharge text.
#include <algorithm>
#include <cctype>

#include "game/data/user_info_parsers.h"
#include "game/data/value_forms.h"

namespace {

bool IsCodeChar(char c) { return c != ',' && !(c >= 'A' && c <= 'Z'); }

// A code: a non-empty run without capital letters or commas.
std::size_t CodeRun(const std::string& s, std::size_t p) {
    std::size_t n = 0;
    while (p + n < s.size() && IsCodeChar(s[p + n])) ++n;
    return n;
}

std::size_t Digits(const std::string& s, std::size_t p) {
    std::size_t n = 0;
    while (p + n < s.size() && std::isdigit(static_cast<unsigned char>(s[p + n]))) ++n;
    return n;
}

struct Invitation { std::string own; std::int64_t count; std::string used; std::int64_t time; };

// "own,count,used,time" at p; codes are greedy, so a code never swallows the comma after it.
std::optional<Invitation> MatchInvitation(const std::string& s, std::size_t p, std::size_t* end) {
    std::size_t a = CodeRun(s, p);
    if (a == 0 || p + a >= s.size() || s[p + a] != ',') return std::nullopt;
    std::size_t q = p + a + 1;
    std::size_t b = Digits(s, q);
    if (b == 0 || q + b >= s.size() || s[q + b] != ',') return std::nullopt;
    std::size_t r = q + b + 1;
    std::size_t c = CodeRun(s, r);
    if (c == 0 || r + c >= s.size() || s[r + c] != ',') return std::nullopt;
    std::size_t t = r + c + 1;
    std::size_t d = Digits(s, t);
    if (d == 0) return std::nullopt;
    auto count = engine::AsInt(engine::Value(s.substr(q, b)));
    auto time = engine::AsInt(engine::Value(s.substr(t, d)));
    if (!count || !time) return std::nullopt;
    *end = t + d;
    return Invitation{s.substr(p, a), *count, s.substr(r, c), *time};
}

}  // namespace

bool ParseInvitation(UserInfo& u, const engine::Value& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t end = 0;
        if (auto m = MatchInvitation(s, p, &end)) {
            u.inviteReward = {m->own, m->count, m->used, m->time};  // the last match wins
            p = end;
        } else {
            ++p;
        }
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

