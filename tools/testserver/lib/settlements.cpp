/*
 * Cuts a fight's settlement or a bare triple list down to what an account can be given, rewriting
 * the caller's value in place and passing the same entries to GrantRewards. Both paths ask
 * Grantable, which tests fixed ids or looks for a design table row. Without an account they return
 * an empty object before touching anything.
 */
#include "testserver/lib/settlements.h"

#include <string>

#include "testserver/lib/handlers_claims.h"

namespace testserver {

namespace {

using engine::Value;

constexpr const char* kPieces[] = {"Piece1", "Piece2", "Piece3"};

}  // namespace

bool Grantable(DesignTables& tables, std::int64_t category, std::int64_t id) {
    switch (category) {
        case 1: return id == 1 || id == 2;
        case 2: return id >= 1 && id <= 3;
        case 3: return tables.Row("card_config", id) != nullptr;
        case 4: return tables.Row("item_config", id) != nullptr;
        case 7: return id == 0;
        case 8: return tables.Row("equipment_config", id) != nullptr;
        default: return false;
    }
}

Value SettleFight(AccountService& accounts, ItemBook* items, Session& s, Value& record, SettlementShows shows) {
    if (accounts.Of(s) == nullptr || !record.is_object() || !record.contains("check_out") || !record["check_out"].is_object())
        return Value::object();
    Value& checkOut = record["check_out"];
    DesignTables& tables = accounts.Tables();
    Value triples = Value::array();
    // `kind` doubles as the id within category 2: a shown Piece2 of 5 becomes the triple [2, 2,
    // 5]. A missing, negative or unshown count is written back as 0 and adds no triple.
    for (std::int64_t kind = 1; kind <= 3; ++kind) {
        const char* key = kPieces[kind - 1];
        const std::int64_t count = shows.fragments ? engine::GetInt(checkOut, key).value_or(0) : 0;
        checkOut[key] = count > 0 ? count : 0;
        if (count > 0) triples.push_back(Value::array({2, kind, count}));
    }
    Value kept = Value::array();
    const Value listed = checkOut.value("pass_reward", Value::array());
    for (const Value& r : shows.rewards && listed.is_array() ? listed : Value::array()) {
        const std::int64_t category = engine::GetInt(r, "result_type").value_or(0);
        const std::int64_t id = engine::GetInt(r, "id").value_or(0);
        const std::int64_t count = engine::GetInt(r, "count").value_or(0);
        if (count <= 0 || !Grantable(tables, category, id)) continue;
        // The row is rebuilt from these three fields, so any other member it had does not stay in
        // the record.
        kept.push_back(Value{{"result_type", category}, {"id", id}, {"count", count}});
        triples.push_back(Value::array({category, id, count}));
    }
    checkOut["pass_reward"] = std::move(kept);
    return GrantRewards(accounts, items, s, triples);
}

Value SettleTriples(AccountService& accounts, ItemBook* items, Session& s, Value& triples) {
    if (accounts.Of(s) == nullptr) return Value::object();
    Value kept = Value::array();
    for (const Value& t : triples.is_array() ? triples : Value::array()) {
        // Only the first three elements are read, but a longer entry that passes is kept whole.
        if (!t.is_array() || t.size() < 3) continue;
        const std::int64_t count = engine::AsInt(t[2]).value_or(0);
        if (count > 0 && Grantable(accounts.Tables(), engine::AsInt(t[0]).value_or(0), engine::AsInt(t[1]).value_or(0))) kept.push_back(t);
    }
    // Copied rather than moved, as the grant below still reads `kept`. Input that is no array
    // becomes an empty one here.
    triples = kept;
    return GrantRewards(accounts, items, s, kept);
}

}  // namespace testserver
