#include "game/data/reader/table_modules.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"

namespace table {
namespace {

// The first copy that parses; a malformed copy (a broken hot update) is reported and the next one,
// the shipped copy, is used. Throws the last copy's error when none parses.
std::unique_ptr<TableModule> ParseFirstWellFormed(std::string_view module, const std::vector<TableFile>& files) {
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        try {
            return std::make_unique<TableModule>(ParseTableModule(module, files[i].text, files[i].path));
        } catch (const TableError& e) {
            engine::LogError("design table module '{}': {}; using {} instead", module, e.what(), files[i + 1].path);
        }
    }
    const TableFile& last = files.back();
    return std::make_unique<TableModule>(ParseTableModule(module, last.text, last.path));
}

}  // namespace

bool IsDroppableModule(std::string_view module) { return module == "cardRes_config" || module == "loading_tips"; }

TableModules::TableModules(TableSource source) : source_(std::move(source)) {}

const TableModule& TableModules::Require(std::string_view module) {
    if (const TableModule* loaded = Find(module)) return *loaded;
    // module names are plain words; anything else could reach outside the table folder
    bool plain = !module.empty() && std::all_of(module.begin(), module.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw TableError(fmt::format("'{}' is not a design table module name", module));
    std::string problem;
    std::vector<TableFile> files = ReadTableFiles(source_, module, &problem);
    if (files.empty()) throw TableError(fmt::format("design table module '{}' is not shipped: {}", module, problem));
    if (!problem.empty()) engine::LogError("design table module '{}': {}", module, problem);
    return *modules_.emplace(std::string(module), ParseFirstWellFormed(module, files)).first->second;
}

const TableModule* TableModules::Find(std::string_view module) const {
    auto it = modules_.find(module);
    return it == modules_.end() ? nullptr : it->second.get();
}

bool TableModules::Drop(std::string_view module) {
    if (!IsDroppableModule(module)) {
        engine::LogError("design table module '{}' cannot be released: readers keep its rows", module);
        return false;
    }
    auto it = modules_.find(module);
    if (it == modules_.end()) return false;
    modules_.erase(it);
    return true;
}

}  // namespace table
