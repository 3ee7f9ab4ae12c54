/*
 * Passes the day unconverted to the table lookup and returns its null on a miss.
 */
#include "game/data/reader/login_reward_reader.h"

#include "game/data/reader/reader_support.h"

namespace LoginReward {

const engine::Value* Get(const engine::Value& day) {
    return table::LookupDirect(table::ReaderTable("loginReward_config"), day);
}

}  // namespace LoginReward
