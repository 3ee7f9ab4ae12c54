/*
 * Works out what a charge does to the account's record and hands back the changed keys as text,
 * leaving the record itself untouched. Both functions parse the stored number lists, check the
 * first number against the price, and give nullopt when it falls short. Diamonds also feed two
 * spending counters, while gold changes one key.
 */
#include "testserver/lib/payments.h"

#include <vector>

#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"

namespace testserver {

using engine::Value;

std::optional<Value> PayDiamonds(AccountService& accounts, const Session& s, std::int64_t price) {
    const Value& record = accounts.Record(s);
    std::vector<std::int64_t> diamonds = CommaNumbers(record.value("Recharge_Coin", Value()), 3);
    if (price < 0 || diamonds[0] < price) return std::nullopt;
    diamonds[0] -= price;
    Value keys{{"Recharge_Coin", CommaText(diamonds)}};
    if (price == 0) return keys;
    // the day's consumption: open flag, spent today, then the tiers' claim flags
    std::vector<std::int64_t> day = SlashNumbers(record.value("DailyRecharge", Value()));
    if (day.size() >= 2 && day[0] == 1) {
        day[1] = Added(day[1], price);
        keys["DailyRecharge"] = SlashText(day);
    }
    // the period's: open flag, spent, then a state per tier that the spend makes claimable
    std::vector<std::int64_t> period = SlashNumbers(record.value("SectionRecharge", Value()));
    if (period.size() >= 2 && period[0] == 1) {
        period[1] = Added(period[1], price);
        const Value& steps = accounts.Tables().Rows("huodong_ljxf");
        // Lists stored with fewer tiers than the table are padded with 0, so indexing by `2 + i`
        // stays in range.
        if (period.size() < 2 + steps.size()) period.resize(2 + steps.size(), 0);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Only state 0 moves on, so a tier already past it keeps its state: 90 spent plus a
            // price of 20 makes 110, and a tier at 100 turns from 0 to 1.
            if (period[2 + i] == 0 && period[1] >= RowInt(&steps[i], "consume")) period[2 + i] = 1;
        }
        keys["SectionRecharge"] = SlashText(period);
    }
    return keys;
}

std::optional<Value> PayGold(AccountService& accounts, const Session& s, std::int64_t price) {
    std::vector<std::int64_t> gold = CommaNumbers(accounts.Record(s).value("Gold_Coin", Value()), 3);
    if (price < 0 || gold[0] < price) return std::nullopt;
    gold[0] -= price;
    return Value{{"Gold_Coin", CommaText(gold)}};
}

}  // namespace testserver
