/*
 * Turns result codes into message texts through one published instance that points at the
 * error_code table. GetErrInfo goes through Get, so an unknown code is reported there and comes
 * back as an empty text.
 */
#include "game/data/reader/error_code_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

ErrCodeReader* gErrCodeReader = nullptr;

std::unique_ptr<ErrCodeReader> ErrCodeReader::New(std::unique_ptr<ErrCodeReader> object) {
    if (object) return object;
    return std::make_unique<ErrCodeReader>(&table::ReaderTable("error_code"));
}

const engine::Value* ErrCodeReader::Get(const engine::Value& codeId) const {
    if (codeId.is_null()) table::seams::AssertStack("codeId is nil in [ErrCodeReader:Get] function");
    // A reader without a table treats each code as missing instead of dereferencing null.
    const engine::Value* row = configs ? table::LookupDirect(*configs, codeId) : nullptr;
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("codeId = {},  error_code config is nil in [ErrCodeReader:Get] function",
                                                   table::MessageKey(codeId)));
}

std::string ErrCodeReader::GetErrInfo(const engine::Value& codeId) const {
    const engine::Value* row = Get(codeId);
    if (!row) return std::string();
    const engine::Value* description = engine::Find(*row, "description");
    // With description 0 and simplePrompt "Busy" the result is "Busy". Whichever column is chosen,
    // a value that is not a string gives the empty text.
    const engine::Value* text = table::IsNone(description) ? engine::Find(*row, "simplePrompt") : description;
    return text && text->is_string() ? text->get<std::string>() : std::string();
}

namespace table {

ReaderHandle PublishErrCodeReader(ConfigReader& registry) {
    return Publish(gErrCodeReader, std::make_unique<ErrCodeReader>(&registry.GetTable("error_code")));
}

}  // namespace table
