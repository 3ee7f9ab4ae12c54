/*
 * Builds table files for tests and manages the shared table registry around each test that uses
 * the shipped tables. SetUp fixes the build flag and device language, loads the tables, keeps the
 * load report and publishes the registry through a global pointer; TearDown undoes this in
 * reverse.
 */
#include <gtest/gtest.h>

#include "game/data/reader/reader_fixture.h"

#include "engine/device.h"
#include "engine/log.h"
#include "support/source_root.h"

namespace table::testing {

void TempRoot::WriteModule(const std::string& module, const std::string& text) const {
    dir_.Write("data/csv_config/" + module + ".json", text);
}

std::string OneTableModule(const std::string& published, const std::string& key, const std::string& columnsJson,
                           const std::string& rowsJson) {
    // Only the table name is quoted here. The other arguments are pasted in as raw JSON, so a
    // string key must bring its own quotes.
    return R"({"tables": {")" + published + R"(": {"key": )" + key + R"(, "columns": )" + columnsJson +
           R"(, "rows": )" + rowsJson + "}}}";
}

std::filesystem::path ShippedRoot() { return test_support::SourceRoot() / "res"; }

void ShippedTables::SetUp() {
    seams::SetRelease(false);
    engine::SetDeviceLanguage(engine::Language::Chinese);
    engine::LogCapture quiet;  // tables not shipped yet are in the report
    reader_ = std::make_unique<ConfigReader>(TableSource{{ShippedRoot()}});
    report_ = reader_->Report();
    // A borrowed pointer; reader_ keeps ownership.
    gConfigReader = reader_.get();
}

void ShippedTables::TearDown() {
    // Cleared before the registry is destroyed, so the global never points at a dead object.
    gConfigReader = nullptr;
    reader_.reset();
    seams::SetRelease(false);
    engine::SetDeviceLanguage(engine::Language::Chinese);
}

}  // namespace table::testing
