/*
 * Looks activity dungeons up by id and lists those open at a given moment. The open check turns
 * the time into a local weekday and a minute of the day, then tests each row's weekdays and its
 * begin and end times against them. The reader points at the registry's table, so it must not
 * outlive that registry.
 */
#include "game/data/reader/copy_activity_reader.h"

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

CopyActivityReader* gCopyActivity = nullptr;

namespace {

// "16:00" -> 960; anything else is no time.
std::optional<int> MinutesOf(const engine::Value* v) {
    if (!v || !v->is_string()) return std::nullopt;
    const std::string& s = v->get_ref<const std::string&>();
    std::size_t colon = s.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::optional<std::int64_t> h = engine::AsInt(engine::Value(s.substr(0, colon)));
    std::optional<std::int64_t> m = engine::AsInt(engine::Value(s.substr(colon + 1)));
    if (!h || !m) return std::nullopt;
    return static_cast<int>(*h * 60 + *m);
}

// `weekday` runs from 1 for Monday to 7 for Sunday, so [6, 7] means the weekend. A column without
// a value means every day; any other value that is not an array means closed.
bool OpensOnWeekday(const engine::Value& row, int weekday) {
    const engine::Value* zone = engine::Find(row, "openTimeZone");
    if (table::IsNone(zone)) return true;
    if (!zone->is_array()) return false;
    for (const engine::Value& day : *zone)
        if (engine::AsInt(day) == weekday) return true;
    return false;
}

}  // namespace

const engine::Value* CopyActivityReader::Get(const engine::Value& copyId) const {
    return table::AssertFound(
        table::LookupDirect(*config, copyId),
        fmt::format("config is nil in [CopyActivityReader:Get] function, copyId = {}", table::MessageKey(copyId)));
}

std::vector<std::int64_t> CopyActivityReader::GetCurrentOpenActivity(std::time_t time) const {
    std::tm local{};
    localtime_r(&time, &local);
    // tm_wday counts Sunday as 0, while the table check expects 7; the other days already agree.
    int weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
    int minutes = local.tm_hour * 60 + local.tm_min;
    std::vector<std::int64_t> open;
    for (const auto& [key, row] : config->GetRows()) {
        if (!OpensOnWeekday(row, weekday)) continue;
        std::optional<int> begin = MinutesOf(engine::Find(row, "beginTime"));
        std::optional<int> end = MinutesOf(engine::Find(row, "endTime"));
        // Both ends count and seconds are dropped: 16:00 to 18:00 is 960 to 1080, so 18:00:59 is
        // still open. A row lacking either time is never listed.
        if (begin && end && *begin <= minutes && minutes <= *end) open.push_back(key);
    }
    return open;
}

namespace table {

ReaderHandle PublishCopyActivity(ConfigReader& registry) {
    return Publish(gCopyActivity, std::make_unique<CopyActivityReader>(registry.GetTable("fuben_tansuo")));
}

}  // namespace table
