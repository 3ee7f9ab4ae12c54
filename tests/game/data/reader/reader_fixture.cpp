#include <gtest/gtest.h>

#include "game/data/reader/reader_fixture.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/log.h"

namespace table::testing {

TempRoot::TempRoot() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("card_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_ / "data/csv_config");
}

TempRoot::~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempRoot::WriteModule(const std::string& module, const std::string& text) const {
    std::ofstream out(path_ / "data/csv_config" / (module + ".json"), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string OneTableModule(const std::string& published, const std::string& key, const std::string& columnsJson,
                           const std::string& rowsJson) {
    return R"({"tables": {")" + published + R"(": {"key": )" + key + R"(, "columns": )" + columnsJson +
           R"(, "rows": )" + rowsJson + "}}}";
}

std::filesystem::path ShippedRoot() { return std::filesystem::path(CARD_SOURCE_DIR) / "res"; }

void ShippedTables::SetUp() {
    seams::SetRelease(false);
    seams::SetDeviceLanguage(seams::DeviceLanguage::Chinese);
    reader_ = std::make_unique<ConfigsReader>(TableSource{{ShippedRoot()}});
    engine::LogCapture quiet;  // tables not shipped yet are in the report
    report_ = reader_->LoadAll();
    gConfigReader = reader_.get();
}

void ShippedTables::TearDown() {
    gConfigReader = nullptr;
    reader_.reset();
    seams::SetRelease(false);
    seams::SetDeviceLanguage(seams::DeviceLanguage::Chinese);
}

}  // namespace table::testing
