// The battle-record parser fed a reply of any shape, for every kind of fight: the record is
// filled, or the parse raises its script error and leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table_source.h"
#include "game/ui/fight/fight_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    static ConfigsReader* readers = [] {
        engine::FileUtils::Shared().Reset({CARD_SOURCE_DIR, {}});
        auto* r = new ConfigsReader(table::TableSource{});
        r->LoadAll();
        gConfigReader = r;
        return r;
    }();
    (void)readers;
    quiet.Clear();
    const std::optional<engine::Value> reply =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    static const int kinds[] = {FightData::PVP_FIGHT,    FightData::PVE_FIGHT,   FightData::ARENA_FIGHT,
                                FightData::DEMO_FIGHT,   FightData::MAIN_COPY_FIGHT, FightData::ACTIVITY_FIGHT,
                                FightData::TOWER_FIGHT,  FightData::BOSS_FIGHT,  FightData::ARENA_REPLAY,
                                FightData::RANK_FIGHT};
    for (int kind : kinds) {
        for (bool pvp : {true, false}) {
            FightData record;
            try {
                record.Parse(*reply, pvp, kind);
            } catch (const std::exception&) {
                if (!record.tFightRoundData.empty()) __builtin_trap();  // a raise leaves the record as it was
            }
        }
    }
    return 0;
}
