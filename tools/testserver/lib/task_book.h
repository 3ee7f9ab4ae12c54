#pragma once
// The player's tasks as the game server keeps them: the list of player.json's "2101", the one the
// player information (1104) carries. A claim (2102) of a done task grants the rewards of its row
// of the task table (mission_config; store/replies.json's reward for a task without a row) and
// answers with them as reward triples; the task then gives way to its follow-up of task/follow_ups.json, pushed
// as a task update (2101), or leaves the list when it has none. A claim of a task the list does
// not hold as done is refused (code 1001), so a reward is never handed out twice.
//
// Each account has a list of its own (kept in its notes, so saved with its state), begun from the
// shared list when it is first used; connections of no account use the shared one.
//
// An account's open tasks move on with its play (the task table's kind and target text): a stage
// task is done once its stage is cleared, a level task once the level is reached (both also at
// sign-in and for a follow-up given at a claim), and the exploration steps, score-arena fights,
// world-boss fights and card strengthenings count for their kinds. Each answer that moves a task
// pushes the moved tasks (2101, with their progress `target` {c, n}) before the reply.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

class TaskBook {
public:
    TaskBook(Server& game, const std::string& fixtureDir, AccountService* accounts = nullptr);

    // A list (the shared one when null) as the player information carries it: the members "1",
    // "2", ... of a reply body.
    engine::Value ListBody(const engine::Value* list = nullptr) const;
    // Takes the tasks into every list, each in place of the one with its serial id, as a server
    // does before it pushes them.
    void Put(const std::vector<engine::Value>& tasks);
    // Told of each granted claim (the connection and the reward triples) before the reply goes
    // out, so that the reward reaches the player's record and its push first.
    std::function<void(Session& session, const engine::Value& rewards)> onReward;

private:
    void Claim(Session& s, const Message& m);
    // Moves the connection's open tasks on (see above) and returns the tasks that changed.
    engine::Value MoveOn(const Session& session, std::int64_t countedKind);
    engine::Value& List(const Session& session);

    Server& game_;
    AccountService* accounts_;
    engine::Value tasks_ = engine::Value::array();  // task records in the list's order
    engine::Value reward_;
    engine::Value followUps_;
};

}  // namespace testserver
