/*
 * Looks up a card's strategy row with a converted key; a null key is only logged as a warning and
 * gives nullptr, before any table access.
 */
#include "game/data/reader/card_strategy_reader.h"

#include "engine/log.h"
#include "game/data/reader/reader_support.h"

namespace CardStrategyReader {

const engine::Value* GetCardStrategy(const engine::Value& nCardId) {
    if (nCardId.is_null()) {
        engine::LogWarn("arg error nCardId == nil\nstack traceback: (card strategy reader)");
        return nullptr;
    }
    return table::LookupConverted(table::ReaderTable("card_strategy"), nCardId);
}

}  // namespace CardStrategyReader
