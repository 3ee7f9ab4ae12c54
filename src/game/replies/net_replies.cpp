/*
 * Joins the module tables into one list, account rows first and guild war rows last, and forwards
 * single records to the bus.
 */
#include "game/replies/net_replies.h"

#include <iterator>

#include "game/net/net_reply_forms.h"
#include "game/system/event/event_system.h"

std::vector<RespRow> AllReplyRows() {
    using Table = std::vector<RespRow> (*)();
    std::vector<RespRow> all;
    // Where two tables bind the same id, the earlier one here wins.
    for (Table table : {&AccountRespRows, &PushRespRows, &CardRespRows, &TeamRespRows, &ItemRespRows,
                        &EquipRespRows, &FightRespRows, &DungeonRespRows, &StoreRespRows, &FriendRespRows,
                        &UnionRespRows, &UnionWarsRespRows}) {
        std::vector<RespRow> rows = table();
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return all;
}

void PassOnReply(const engine::Value& record) { gEvent->Send(reply_forms::IdOf(record), record); }
