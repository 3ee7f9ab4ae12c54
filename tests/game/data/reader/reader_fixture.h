#pragma once
// Fixtures of the design-table tests: a temporary resource root to write table files into, and a
// registry over the shipped tables published as gConfigReader for the test's lifetime.
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_seams.h"
#include "support/temp_dir.h"

namespace table::testing {

class TempRoot {
public:
    const std::filesystem::path& Path() const { return dir_.Path(); }
    // Writes data/csv_config/<module>.json under the root.
    void WriteModule(const std::string& module, const std::string& text) const;

private:
    test_support::TempDir dir_;
};

// A minimal valid module text with one table of the given name.
std::string OneTableModule(const std::string& published, const std::string& key, const std::string& columnsJson,
                           const std::string& rowsJson);

std::filesystem::path ShippedRoot();

// The shipped tables, loaded once per test and published as gConfigReader; debug build, Chinese device.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ConfigReader> reader_;
    LoadReport report_;
};

}  // namespace table::testing
