#include "game/data/reader/table_modules.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace table {

TableModules::TableModules(TableSource source) : source_(std::move(source)) {}

const TableModule& TableModules::Require(std::string_view module) {
    if (const TableModule* loaded = Find(module)) return *loaded;
    // module names are plain words; anything else could reach outside the table folder
    bool plain = !module.empty() && std::all_of(module.begin(), module.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw TableError(fmt::format("'{}' is not a design table module name", module));
    std::string problem;
    std::optional<TableFile> file = ReadTableFile(source_, module, &problem);
    if (!file) throw TableError(fmt::format("design table module '{}' is not shipped: {}", module, problem));
    auto parsed = std::make_unique<TableModule>(ParseTableModule(module, file->text, file->path));
    return *modules_.emplace(std::string(module), std::move(parsed)).first->second;
}

const TableModule* TableModules::Find(std::string_view module) const {
    auto it = modules_.find(module);
    return it == modules_.end() ? nullptr : it->second.get();
}

bool TableModules::Drop(std::string_view module) {
    auto it = modules_.find(module);
    if (it == modules_.end()) return false;
    modules_.erase(it);
    return true;
}

}  // namespace table
