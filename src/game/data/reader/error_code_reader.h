#pragma once
// Result-code reader: `ErrCodeReader` is the prototype class, `gErrCodeReader` its one instance,
// published when the registry loads its table and unpublished when the registry goes.
#include <memory>
#include <string>

#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"

class ErrCodeReader {
public:
    // The given object, or a new one whose `configs` is the result-code table.
    static std::unique_ptr<ErrCodeReader> New(std::unique_ptr<ErrCodeReader> object = nullptr);
    explicit ErrCodeReader(const table::Table* table) : configs(table) {}

    // The row of the code as given (a text finds nothing), or nullptr after a debug assertion.
    const engine::Value* Get(const engine::Value& codeId) const;
    // The code's message: its description, or its short prompt where the description is 0; the
    // empty text for a code without a row.
    std::string GetErrInfo(const engine::Value& codeId) const;

    const table::Table* configs;
};

extern ErrCodeReader* gErrCodeReader;

namespace table {
ReaderHandle PublishErrCodeReader(ConfigReader& registry);
}
