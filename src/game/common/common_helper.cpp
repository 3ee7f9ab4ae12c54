/*
 * Turns tables into log text in two ways and adds small list helpers. print_table walks an
 * engine::Value through PrintEntries, which writes one line per entry to the log and to log.log
 * while a level budget shrinks and the margin grows. printTable logs a SharedTable as one string
 * built by TreeOf, which remembers the tables it has shown, so shared and cyclic tables come to an
 * end. Both ask Table::IsSecretKey about named plain values before showing them.
 */
#include "game/common/common_helper.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "engine/device.h"
#include "engine/file_utils.h"
#include "engine/script_error.h"
#include "game/common/global_cfg.h"

namespace {

std::string TypeName(const engine::Value& v) {
    if (v.is_null()) return "nil";
    if (v.is_boolean()) return "boolean";
    if (v.is_number()) return "number";
    if (v.is_string()) return "string";
    return "table";
}

std::string PrintValueText(const std::string* key, const engine::Value& v) {
    // The key test comes first, so a secret number or table is also shown as *** and not by its
    // type.
    if (key != nullptr && Table::IsSecretKey(*key)) return "\"***\"";
    if (v.is_object() || v.is_array()) return "table";
    if (v.is_number()) return fmt::format("{:.2f}", v.get<double>());
    if (v.is_string()) return v.dump();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return "unknown data";
}

void AppendToLogFile(const std::string& line) {
    const std::string& dir = engine::FileUtils::Shared().WritablePath();
    std::ofstream out(std::filesystem::path(dir) / "log.log", std::ios::app);
    if (!out) return;  // a debug aid only: an unwritable log file is not worth a report per line
    out << line << '\n';
    out.flush();
}

void PrintEntries(const engine::Value& table, std::optional<int> level, const std::string& margin) {
    // With level 2 the top entries and one nested layer print: the recursion arrives with 1, then
    // with 0, which ends here.
    if (level && *level <= 0) return;
    auto entry = [&](const std::string& keyText, const std::string* name, const engine::Value& v) {
        const std::string line = fmt::format("{}[{}] = {}", margin, keyText, PrintValueText(name, v));
        engine::LogInfo("{}", line);
        AppendToLogFile(line);
        // A masked table is not entered, because its inner keys need not be secret themselves and
        // would print their values.
        const bool masked = name != nullptr && Table::IsSecretKey(*name);
        if (!masked && (v.is_object() || v.is_array())) {
            PrintEntries(v, level ? std::optional<int>(*level - 1) : std::nullopt, margin + "  ");
        }
    };
    if (table.is_array()) {
        for (std::size_t i = 0; i < table.size(); ++i) entry(std::to_string(i + 1), nullptr, table[i]);
        return;
    }
    // dump() quotes the key, so hp = 5 prints as ["hp"] = 5.00 after the margin.
    for (const auto& [k, v] : table.items()) entry(engine::Value(k).dump(), &k, v);
}

std::string TreeKeyText(const TableKey& key) {
    if (const auto* n = std::get_if<std::int64_t>(&key)) return std::to_string(*n);
    return std::get<std::string>(key);
}

std::string TreeValueText(const std::string& key, const engine::Value& v) {
    if (Table::IsSecretKey(key)) return "***";
    return v.is_string() ? v.get<std::string>() : v.dump();
}

using ShownPaths = std::unordered_map<const SharedTable*, std::string>;

std::string TreeOf(const SharedTable& table, const std::string& indent, const std::string& path, ShownPaths& shown) {
    std::vector<std::string> parts;
    for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
        const std::string key = TreeKeyText(it->first);
        std::string part = "+" + key;
        if (const auto* sub = std::get_if<SharedTablePtr>(&it->second); sub && *sub) {
            if (auto seen = shown.find(sub->get()); seen != shown.end()) {
                part += " {" + seen->second + "}";
            } else {
                const std::string subPath = path + "." + key;
                // Recorded before the descent, so a table that contains itself finds its own path
                // and prints a reference instead of recursing without end.
                shown.emplace(sub->get(), subPath);
                const bool more = std::next(it) != table.entries.end();
                part += TreeOf(**sub, indent + (more ? "|" : " ") + std::string(key.size(), ' '), subPath, shown);
            }
        } else if (const auto* v = std::get_if<engine::Value>(&it->second)) {
            part += " [" + TreeValueText(key, *v) + "]";
        } else {
            // A null table pointer fails both tests above and ends here too.
            part += " [nil]";
        }
        parts.push_back(std::move(part));
    }
    std::string text;
    // The first part stays on the parent's line and later ones start below it. For a holding b = 1
    // and c = 2, with a sibling after a, the lines are "+a+b [1]" and "| +c [2]"; the bar shows
    // that a sibling follows.
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "\n" + indent : "") + parts[i];
    return text;
}

}  // namespace

bool IsDesktopDevPlatform() {
    switch (engine::TargetPlatform()) {
        case engine::Platform::WindowsDesktop:
        case engine::Platform::Linux:
        case engine::Platform::Mac:
            return true;
        default:
            return false;
    }
}

void print_table(const engine::Value& table, std::optional<int> level, std::string_view margin) {
    if (!IsDesktopDevPlatform()) return;
    engine::LogInfo("dump table ==>");
    if (!table.is_object() && !table.is_array()) {
        throw engine::ScriptError(fmt::format("print_table argument #1 expect table! not {}", TypeName(table)));
    }
    PrintEntries(table, level, std::string(margin));
}

std::string TableTreeText(const SharedTable& table) {
    ShownPaths shown{{&table, "."}};
    return TreeOf(table, "", "", shown);
}

void printTable(const SharedTable* table) {
    if (gIsRelease || !IsDesktopDevPlatform() || table == nullptr) return;
    engine::LogInfo("{}", TableTreeText(*table));
}

// Collects the values at positions 1, 2, ... up to the first gap, then erases the positive integer
// keys whose value equals a collected one. With 1 = a, 2 = b, 4 = a and 5 = c, key 4 goes as well
// and key 5 stays.
void clear(SharedTable& list) {
    std::vector<TableEntry> values;
    for (std::int64_t i = 1; const TableEntry* entry = list.Get(i); ++i) values.push_back(*entry);
    // from the last position down: every element holding one of those values goes
    for (auto it = list.entries.end(); it != list.entries.begin();) {
        --it;
        const auto* position = std::get_if<std::int64_t>(&it->first);
        if (position == nullptr || *position < 1) continue;
        // erase returns the element after the removed one, so the next step back lands on the one
        // before it and none is skipped.
        if (std::find(values.begin(), values.end(), it->second) != values.end()) it = list.entries.erase(it);
    }
}

engine::Value createEnumTable(const std::vector<std::string>& names, std::int64_t base) {
    engine::Value table = engine::Value::object();
    // With base 10 the names A and B become 10 and 11; a repeated name keeps its last number.
    for (std::size_t i = 0; i < names.size(); ++i) table[names[i]] = base + static_cast<std::int64_t>(i);
    return table;
}

void getLocation(std::string_view message, std::source_location where) {
    engine::LogInfo("=>{} {}:{}<=", message, where.file_name(), where.line());
}
