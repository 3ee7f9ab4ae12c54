/*
 * Finds a goods row by its item id column through a scan, not by the table's row key.
 */
#include "game/data/reader/shop_config_reader.h"

#include "game/data/reader/reader_support.h"

namespace ShopReader {

const engine::Value* Get(const engine::Value& itemId) {
    return table::ScanColumns(table::ReaderTable("shop_config"), {{"itemId", itemId}});
}

}  // namespace ShopReader
