#include "game/replies/net_replies.h"

#include <iterator>
#include <utility>

NetReplies& Replies() {
    static NetReplies replies;
    return replies;
}

std::vector<RespRow> BindRows(std::initializer_list<ReplyRow> rows) {
    std::vector<RespRow> bound;
    bound.reserve(rows.size());
    for (const ReplyRow& row : rows) {
        RespHandler handler;
        if (row.handler != nullptr) handler = [method = row.handler](engine::Value& r) { (Replies().*method)(r); };
        bound.push_back({row.protoId, row.name, std::move(handler)});
    }
    return bound;
}

std::vector<RespRow> AllReplyRows() {
    using Table = std::vector<RespRow> (*)();
    std::vector<RespRow> all;
    for (Table table : {&AccountRespRows, &PushRespRows, &CardRespRows, &TeamRespRows, &ItemRespRows,
                        &EquipRespRows, &FightRespRows, &DungeonRespRows, &StoreRespRows, &FriendRespRows,
                        &UnionRespRows, &UnionWarsRespRows}) {
        std::vector<RespRow> rows = table();
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return all;
}
