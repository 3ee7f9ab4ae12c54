/*
 * Merges argument records into an object's fields and frames table dumps in the log.
 */
#include "game/common/base_class.h"

#include "engine/log.h"
#include "game/common/common_helper.h"

void BaseClass::ctor(const SharedTable* args) {
    if (args == nullptr) return;
    for (const auto& [key, value] : args->entries) fields_->Set(key, value);
}

void BaseClass::Log(std::string_view title, const SharedTable* table) const {
    engine::LogInfo("----{}  Began-------", title);
    // For a null table, a release build or a non-desktop platform the two frame lines appear with
    // nothing between.
    printTable(table);
    engine::LogInfo("----{}  End-------", title);
}
