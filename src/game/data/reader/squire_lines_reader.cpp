#include "game/data/reader/squire_lines_reader.h"

#include "engine/clock.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace SquireLineConfig {

namespace {

struct Slot {
    int slot;
    int from;  // first minute of the day, included
    int to;    // last minute, included
};

// Slot 1 appears twice: it is the one slot that runs over midnight.
constexpr Slot kSlots[] = {
    {1, 1320, 1439}, {1, 0, 359}, {2, 360, 659}, {3, 660, 839}, {4, 840, 1079}, {5, 1080, 1319},
};

// In the clock's zone, which tests may set, not the machine's.
int LocalMinuteOfDay(std::int64_t seconds) {
    const engine::LocalTime local = engine::BreakDownLocal(seconds);
    return local.hour * 60 + local.minute;
}

}  // namespace

int SlotOfMinute(int minuteOfDay) {
    for (const Slot& s : kSlots)
        if (minuteOfDay >= s.from && minuteOfDay <= s.to) return s.slot;
    return 0;
}

std::optional<Greeting> GetLineByAdviserId(const engine::Value& adviserId) {
    std::optional<std::int64_t> adviser = table::ConvertedKey(adviserId);
    if (!adviser) return std::nullopt;
    int slot = SlotOfMinute(LocalMinuteOfDay(table::seams::ServerTime()));
    const engine::Value* row = table::ScanColumns(table::ReaderTable("squire_lines"),
                                                  {{"time", slot}, {"squire", *adviser}});
    if (!row) return std::nullopt;
    const engine::Value* range = engine::Find(*row, "wordRange");
    if (!range || !range->is_array() || range->size() != 2) return std::nullopt;
    std::int64_t pick = table::seams::RandomInt(engine::AsInt((*range)[0]).value_or(0), engine::AsInt((*range)[1]).value_or(0));
    const engine::Value* line = table::ReaderTable("squireLines_config").Find(pick);
    return Greeting{engine::GetString(*row, "voice", ""), line ? engine::GetString(*line, "lines", "") : std::string()};
}

}  // namespace SquireLineConfig
