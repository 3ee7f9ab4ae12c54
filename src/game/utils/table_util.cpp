/*
 * Prints, measures, copies and masks two kinds of table: JSON-like values, and shared tables whose
 * entries hold either such a value or a pointer to another shared table. Both dumps pass a common
 * head check and then recurse level by level, the shared-table walk handing over to the value walk
 * where an entry holds a value. One key list decides what the dumps and the masked copy hide.
 * Copying passes one memo through the whole recursion.
 */
#include "game/utils/table_util.h"

#include <array>
#include <unordered_map>

#include "engine/log.h"
#include "game/common/global_cfg.h"

Table* gTable = nullptr;

namespace {

constexpr int kDefaultDepth = 100;
constexpr std::string_view kMask = "***";
constexpr std::array<std::string_view, 6> kSecretKeys = {"Password", "pwd",        "token",
                                                         "sdk_token", "sdkTokenId", "serial_id"};

std::string IdentityText(const void* table) { return fmt::format("table: {}", fmt::ptr(table)); }

// Text keys print in quotes and integer keys bare, so 1 and "1" stay distinguishable in a dump;
// "__index" is the one text key left unquoted.
std::string KeyText(const TableKey& key) {
    if (const auto* n = std::get_if<std::int64_t>(&key)) return std::to_string(*n);
    const std::string& text = std::get<std::string>(key);
    if (text == "__index") return text;
    return engine::Value(text).dump();
}

// Plain text of a value that is not a table: texts unquoted.
std::string PlainText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "nil";
    return v.dump();
}

std::string ValueText(const std::string* key, const engine::Value& v) {
    if (key != nullptr && Table::IsSecretKey(*key)) return std::string(kMask);
    // A nested table shows just its address here; its contents follow from the caller's recursion,
    // if depth allows.
    if (v.is_object() || v.is_array()) return IdentityText(&v);
    return PlainText(v);
}

void DumpValueEntries(const engine::Value& table, int level, int depth);

void DumpValueEntry(const TableKey& key, const engine::Value& v, int level, int depth) {
    const std::string* name = std::get_if<std::string>(&key);
    engine::LogInfo("{}[{}] = {}", std::string(2 * level, ' '), KeyText(key), ValueText(name, v));
    // Hiding the value on its own line is not enough: a table under a secret key must not be
    // descended into either, or its contents would be printed.
    const bool masked = name != nullptr && Table::IsSecretKey(*name);
    if (!masked && (v.is_object() || v.is_array()) && level < depth) DumpValueEntries(v, level + 1, depth);
}

void DumpValueEntries(const engine::Value& table, int level, int depth) {
    if (table.is_array()) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Array positions are shown counting from 1, so element 0 prints as [1].
            DumpValueEntry(static_cast<std::int64_t>(i + 1), table[i], level, depth);
        }
    } else if (table.is_object()) {
        for (const auto& [k, v] : table.items()) DumpValueEntry(k, v, level, depth);
    }
}

void DumpTableEntries(const SharedTable& table, int level, int depth) {
    for (const auto& [key, entry] : table.entries) {
        const std::string* name = std::get_if<std::string>(&key);
        const bool masked = name != nullptr && Table::IsSecretKey(*name);
        const std::string indent(2 * level, ' ');
        if (const auto* sub = std::get_if<SharedTablePtr>(&entry)) {
            engine::LogInfo("{}[{}] = {}", indent, KeyText(key), masked ? std::string(kMask) : IdentityText(sub->get()));
            // No visited tables are remembered here, so the depth limit is what ends the walk on a
            // cyclic table. The pointer is tested because an entry may hold a null table.
            if (!masked && *sub && level < depth) DumpTableEntries(**sub, level + 1, depth);
            continue;
        }
        const auto& value = std::get<engine::Value>(entry);
        engine::LogInfo("{}[{}] = {}", indent, KeyText(key), ValueText(name, value));
        if (!masked && (value.is_object() || value.is_array()) && level < depth) DumpValueEntries(value, level + 1, depth);
    }
}

// The common head of both dumps; false when nothing more is to be printed.
bool DumpHead(const char* title, const void* table) {
    if (gIsRelease) return false;
    // the only-table form passes an empty title: an absent one ends the dump, table or not
    if (title == nullptr) {
        engine::LogInfo("table nil!");
        return false;
    }
    // A null table that does have a title prints nothing at all.
    if (table == nullptr) return false;
    engine::LogInfo("dump table({}) {}", IdentityText(table), title);
    return true;
}

// Any negative depth means the default of 100. Zero passes through, and the dumps then print the
// head without entries; 1 adds the top-level entries, 2 those one table further down.
int EffectiveDepth(int depth) { return depth < 0 ? kDefaultDepth : depth; }

using CopyMemo = std::unordered_map<const SharedTable*, SharedTablePtr>;

SharedTablePtr CopyTable(const SharedTablePtr& table, CopyMemo& memo) {
    if (!table) return nullptr;
    // A table reached twice gets the same copy both times, so two entries that shared one table in
    // the source share one in the result.
    if (auto seen = memo.find(table.get()); seen != memo.end()) return seen->second;
    auto copy = SharedTable::Make();
    memo.emplace(table.get(), copy);  // before the entries, so a cycle finds this copy
    for (const auto& [key, entry] : table->entries) {
        if (const auto* sub = std::get_if<SharedTablePtr>(&entry)) {
            copy->entries.emplace(key, CopyTable(*sub, memo));
        } else {
            copy->entries.emplace(key, entry);
        }
    }
    // The link goes through the same memo, so a class table that also appears among the entries is
    // copied once.
    copy->classLink = CopyTable(table->classLink, memo);
    return copy;
}

}  // namespace

// The pointer refers into this table's own entries, so it must not be kept once the entry is
// removed or the table is reset.
const TableEntry* SharedTable::Get(const TableKey& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

SharedTablePtr SharedTable::GetTable(const TableKey& key) const {
    const TableEntry* entry = Get(key);
    // Null covers three cases: no such key, an entry that is a plain value, and an entry holding a
    // null table.
    if (entry == nullptr) return nullptr;
    const auto* sub = std::get_if<SharedTablePtr>(entry);
    return sub ? *sub : nullptr;
}

void SharedTable::Reset() {
    // moved out first: destroying an entry may release this very table's last other holder
    auto old = std::move(entries);
    // Both locals are destroyed on return, after the last access to a member, so this object may
    // go away with them.
    auto link = std::move(classLink);
    entries.clear();
}

std::size_t Table::Size(const engine::Value* table) {
    // Strings, numbers and other non-tables count as 0, like a null pointer.
    if (table == nullptr || !(table->is_object() || table->is_array())) return 0;
    return table->size();
}

std::size_t Table::Size(const SharedTable* table) { return table == nullptr ? 0 : table->entries.size(); }

void Table::Dump(const char* title, const engine::Value* table, int depth) {
    if (!DumpHead(title, table)) return;
    const int levels = EffectiveDepth(depth);
    if (levels >= 1) DumpValueEntries(*table, 1, levels);
}

void Table::Dump(const char* title, const SharedTable* table, int depth) {
    if (!DumpHead(title, table)) return;
    const int levels = EffectiveDepth(depth);
    if (levels >= 1) DumpTableEntries(*table, 1, levels);
}

SharedTablePtr Table::deepcopy(const SharedTablePtr& table) {
    CopyMemo memo;
    return CopyTable(table, memo);
}

bool Table::IsSecretKey(std::string_view key) {
    // The match is exact and case-sensitive, so "pwd" is hidden but "PWD" is not.
    for (std::string_view secret : kSecretKeys) {
        if (key == secret) return true;
    }
    return false;
}

// Builds a masked copy and leaves the argument unchanged. Masking goes by key at any nesting, so
// {"a":[{"pwd":"x"}]} becomes {"a":[{"pwd":"***"}]}; a secret key's whole value is replaced, even
// when it is a table.
engine::Value Table::MaskSecrets(const engine::Value& value) {
    if (value.is_array()) {
        engine::Value out = engine::Value::array();
        for (const auto& item : value) out.push_back(MaskSecrets(item));
        return out;
    }
    if (!value.is_object()) return value;
    engine::Value out = engine::Value::object();
    for (const auto& [k, v] : value.items()) out[k] = IsSecretKey(k) ? engine::Value(kMask) : MaskSecrets(v);
    return out;
}
