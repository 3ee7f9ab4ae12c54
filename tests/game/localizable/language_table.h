#pragma once
// A language table of a few rows for the translation tests, loaded by a registry for the given
// device language and published as gConfigReader while the object lives.
#include <memory>

#include "engine/device.h"
#include "engine/log.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace localizable::testing {

class LanguageTable {
public:
    explicit LanguageTable(engine::Language language) {
        root_.WriteModule("language_config",
                          table::testing::OneTableModule("language_config", R"("id")",
                                                         R"(["id", "chinese", "kor"])",
                                                         R"([{"id": 1, "chinese": "确定", "kor": "확인"},
                                                             {"id": 2, "chinese": "取消", "kor": "취소"},
                                                             {"id": 3, "chinese": "第", "kor": "제"},
                                                             {"id": 4, "chinese": "天", "kor": "일"},
                                                             {"id": 5, "chinese": "LV", "kor": "레벨"}])"));
        engine::SetDeviceLanguage(language);
        engine::LogCapture quiet;  // the other tables are missing on purpose
        reader_ = std::make_unique<ConfigReader>(table::TableSource{{root_.Path()}});
        gConfigReader = reader_.get();
    }
    ~LanguageTable() {
        gConfigReader = nullptr;
        reader_.reset();
        engine::ResetDevice();
    }
    LanguageTable(const LanguageTable&) = delete;
    LanguageTable& operator=(const LanguageTable&) = delete;

private:
    table::testing::TempRoot root_;
    std::unique_ptr<ConfigReader> reader_;
};

}  // namespace localizable::testing
