/*
 * Looks up a game_event row by event id and passes the result through AssertFound, with the id in
 * the message for a miss.
 */
#include "game/data/reader/analytics_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace AnalyticsReader {

const engine::Value* Get(const engine::Value& eventId) {
    return table::AssertFound(table::LookupDirect(table::ReaderTable("game_event"), eventId),
                              fmt::format("vipConfig[Get] args error:arg id = {} not Found",
                                          table::MessageKey(eventId)));
}

}  // namespace AnalyticsReader
