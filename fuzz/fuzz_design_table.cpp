// The design-table loader fed one table file: it is taken whole or refused with its error;
// nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/reader/table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        table::TableModule module = table::ParseTableModule("card_config", text, "fuzz/card_config.json");
        (void)module;
    } catch (const table::TableError&) {
        // refused, as a malformed table must be
    }
    return 0;
}
