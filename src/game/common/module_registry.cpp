#include "game/common/module_registry.h"

std::vector<ModuleRegistry::Entry>& ModuleRegistry::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ModuleRegistry::Clear() {
    auto& entries = Entries();
    // one by one from the newest: a destructor may still look up an older module
    while (!entries.empty()) {
        auto keep = std::move(entries.back().object);
        entries.pop_back();
    }
}
