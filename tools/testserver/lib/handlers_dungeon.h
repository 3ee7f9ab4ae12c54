#pragma once
// Game-server answers of the dungeon module (1601 to 1609) from the fixtures in `dungeon/`: the
// fixed replies of replies.json, the stage fight 1604 with its full battle record
// (main_story.json), the tower challenge 1605 (tower.json) and the expedition 1609, whose
// answer follows the operation asked for. activity_dungeon.json and boss_rescue.json hold the
// full battle records of an activity-dungeon fight and of a friend's boss rescue. The
// exploration step 1602 walks the dungeons of explore.json step by step.
#include <cstdint>
#include <map>
#include <string>

#include "testserver/lib/server.h"

namespace testserver {
class AccountService;
}

namespace testserver {

// The stage fight and sweep, the tower and its sweep are the account's progress
// (handlers_progress.h), the activity dungeons' list and steps the account's own
// (handlers_activity_dungeon.h). Given the accounts, a started expedition counts in the day's activity.
void BindDungeonHandlers(Server& game, const std::string& fixtureDir, AccountService* accounts = nullptr);
// The stage fight's reply of the fixtures: a won battle with the base rewards, a lost one for the
// first fight (`lose`) of a stage the outcome fixture lists (the guided defeat), and the tenth
// stage of a chapter with its own pass rewards.
engine::Value MainStoryReply(const engine::Value& base, const engine::Value& outcomes, std::int64_t stageId, bool lose);
// The stage after a cleared one (16101 after the very last stage).
std::int64_t NextStage(std::int64_t stageId);
// Rebinds the stage fight (1604) with the progress at the first stage; with `levelAfterWin`
// above 0 each won fight also pushes the player's level rising to it (1106) before the reply.
void BindMainStoryFight(Server& game, const std::string& fixtureDir, std::int64_t levelAfterWin = 0);
// Rebinds the expedition (1609): each operation named answers the body of that name in
// dungeon/expedition.json ("idle", "finished", "searching", "started", "startRefused", "price",
// "collected", "poor"); the others answer as bound by default. Given the accounts, an expedition
// started counts in the account's day of activity (see BindExpedition below), and the rewards a
// collection names (`revcReward`) are granted to the account and pushed before the reply.
// The exploration step `name` of dungeon/explore.json ("nothing", "coin", "piece", "card", "hero",
// "item", "monster", "boss", "friend", "last" with pass rewards, "unknownMonster", "bagFull",
// "refused") as the reply to a step numbered `step`.
engine::Value ExploreStep(const std::string& fixtureDir, const std::string& name, std::int64_t step);
void BindExpedition(Server& game, const std::string& fixtureDir, const std::map<int, std::string>& answers,
                    AccountService* accounts = nullptr);

}  // namespace testserver
