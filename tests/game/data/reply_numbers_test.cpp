// Numbers past the 64-bit range in a reply: 1e300, -1e300 and 2^63 in each numeric field of a
// player record, a battle record and a card list entry read as that field would read if it were
// missing. Run under the undefined-behaviour sanitizer with float-cast-overflow on, a plain cast
// of such a number anywhere on these paths stops the test.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/value.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/user_info.h"
#include "game/net/net_data.h"
#include "game/net/net_response.h"
#include "game/ui/fight/fight_data.h"
#include "support/fresh_client.h"

namespace {

using engine::Value;

// The numbers that no 64-bit integer holds, as the parser reads them from a reply's text.
std::vector<std::pair<std::string, Value>> OutOfRange() {
    return {{"1e300", *engine::ParseJson("1e300")},
            {"-1e300", *engine::ParseJson("-1e300")},
            {"2^63", *engine::ParseJson("9223372036854775808")}};
}

Value Fixture(const std::string& path) {
    auto text = engine::ReadFileText(test_support::FreshClient::SourceRoot() / "tools" / "testserver" / "fixtures" / path);
    EXPECT_TRUE(text) << path;
    auto value = text ? engine::ParseJson(*text) : std::nullopt;
    EXPECT_TRUE(value) << path;
    return value ? *value : Value();
}

// Every numeric leaf of the value, as JSON pointers.
void NumericLeaves(const Value& v, const Value::json_pointer& at, std::vector<Value::json_pointer>& out) {
    if (v.is_object()) {
        for (const auto& [key, member] : v.items()) NumericLeaves(member, at / key, out);
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) NumericLeaves(v[i], at / i, out);
    } else if (v.is_number()) {
        out.push_back(at);
    }
}

Value Without(Value v, const Value::json_pointer& at) {
    Value& parent = v[at.parent_pointer()];
    if (parent.is_object()) {
        parent.erase(at.back());
    } else {
        parent[std::stoul(at.back())] = nullptr;  // a list keeps its places: the entry reads as absent
    }
    return v;
}

Value With(Value v, const Value::json_pointer& at, const Value& number) {
    v[at] = number;
    return v;
}

// For every numeric leaf of `base` and every out-of-range number: what `read` makes of the value
// with that number equals what it makes of the value without the leaf.
void ExpectReadAsMissing(const Value& base, const std::function<Value(const Value&)>& read, const std::string& what) {
    std::vector<Value::json_pointer> leaves;
    NumericLeaves(base, Value::json_pointer(), leaves);
    ASSERT_FALSE(leaves.empty()) << what;
    for (const auto& at : leaves) {
        const Value missing = read(Without(base, at));
        for (const auto& [name, number] : OutOfRange()) {
            EXPECT_EQ(read(With(base, at, number)), missing) << what << ": " << name << " at " << at.to_string();
        }
    }
}

class ReplyNumbersTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    test_support::FreshClient client{{test_support::ClientStart::Game, Value::object()}};
};

// What the client keeps of a player record, kept the way the record's readers keep it: typed
// fields as numbers, carried values as they stand.
Value PlayerSnapshot(const UserInfo& u) {
    Value out = Value::object();
    for (const char* key : {"energyPoint", "physicalPoint", "energyMaxPoint", "physicalMaxPoint", "goldCoin",
                            "rechargeCoinValue", "level", "levelExp", "cardPackageSize", "lastTowerId", "maxTowerId",
                            "towerResetTimes", "fightCount", "vip", "unionId", "unionFightList"}) {
        out[key] = u.ObservedValue(key);
    }
    out["typed"] = {u.userId,         u.serverId,        u.createFlag,    u.serverTime,     u.lastEnergyDate,
                    u.lastPhysicalDate, u.piece1,         u.piece1MaxValue, u.piece2,        u.piece2MaxValue,
                    u.piece3,         u.piece3MaxValue,  u.cardInheritCount, u.lastFubenId, u.pvpCount};
    return out;
}

TEST_F(ReplyNumbersTest, APlayerRecordReadsAnOutOfRangeNumberAsAMissingField) {
    const Value record = Fixture("player.json")["data"]["1104"]["data"];
    ASSERT_TRUE(record.is_object());
    // the record's own numbers; the lists of cards, props and teams that travel with it have
    // readers of their own
    Value top = Value::object();
    for (const auto& [key, member] : record.items()) {
        if (member.is_number()) top[key] = member;
    }
    ExpectReadAsMissing(
        top,
        [&](const Value& fields) {
            Value payload = record;
            for (const auto& [key, member] : top.items()) payload.erase(key);
            for (const auto& [key, member] : fields.items()) payload[key] = member;
            UserInfo fresh;
            fresh.ParseUserInfo(payload);
            return PlayerSnapshot(fresh);
        },
        "player record");
}

Value RoundSnapshot(const FightRoundPlayData& r) {
    Value skills = Value::array();
    for (const auto& s : r.preFightSkills) {
        skills.push_back({s.position.ToValue(), s.userCardId.ToValue(), s.cardId.ToValue(), s.cardQuality.ToValue(),
                          s.skillIds.ToValue()});
    }
    for (const auto& s : r.skills) {
        skills.push_back({s.skillId.ToValue(), s.ownAttackValue.ToValue(), s.ownDefenceValue.ToValue(),
                          s.enemyAttackValue.ToValue(), s.enemyDefenceValue.ToValue(), s.enemyHp.ToValue()});
    }
    return {r.isPreFight.ToValue(), r.isOwn.ToValue(), r.roundTag.ToValue(), r.triggerPos.ToValue(),
            r.isOwnWin.ToValue(),   r.userCardId.ToValue(), r.cardId.ToValue(), r.monsterId.ToValue(),
            r.hp.ToValue(),         r.critValue.ToValue(),  skills,             Value(r.unionskill)};
}

Value Optional(const std::optional<std::int64_t>& v) { return v ? Value(*v) : Value(); }

// The typed parts of a battle record: what the battle scenes compute with.
Value RecordSnapshot(const FightData& f) {
    Value rounds = Value::array();
    for (const auto& r : f.tPreFightData) rounds.push_back(RoundSnapshot(r));
    for (const auto& r : f.tFightRoundData) rounds.push_back(RoundSnapshot(r));
    Value teams = Value::array();
    for (const auto* team : {&f.tFightTeamData.ownTeam, &f.tFightTeamData.enemyTeam}) {
        for (const auto& [place, p] : *team) {
            teams.push_back({place, Optional(p.cardId), Optional(p.monsterId), Optional(p.position),
                             Optional(p.attackBaseValue), Optional(p.defenceBaseValue)});
        }
    }
    const auto& result = f.tFightResultData;
    return {rounds, teams,
            Value{Optional(result.winPoints), Optional(result.piece1), Optional(result.piece2), Optional(result.piece3),
                  Optional(result.monsterHp)},
            f.nRoundDataIndex};
}

TEST_F(ReplyNumbersTest, ABattleRecordReadsAnOutOfRangeNumberAsAMissingField) {
    struct Kind {
        const char* fixture;
        bool pvp;
        int type;
    };
    for (const Kind& kind : {Kind{"fight/pvp.json", true, FightData::PVP_FIGHT},
                             Kind{"fight/dungeon_boss.json", false, FightData::BOSS_FIGHT}}) {
        ExpectReadAsMissing(
            Fixture(kind.fixture),
            [&](const Value& reply) {
                FightData record;
                try {
                    record.Parse(reply, kind.pvp, kind.type);
                } catch (const engine::ScriptError&) {
                    return Value("raised");  // a required part missing raises either way
                }
                return RecordSnapshot(record);
            },
            kind.fixture);
    }
}

TEST_F(ReplyNumbersTest, ACardListEntryReadsAnOutOfRangeNumberAsAMissingField) {
    const Value cards = Fixture("player.json")["data"]["1201"]["data"];
    ASSERT_TRUE(cards.is_array() && !cards.empty()) << cards.dump().substr(0, 200);
    ExpectReadAsMissing(
        cards[0],
        [](const Value& entry) {
            const CardInfoListResp card = CardInfoListResp::FromWire(entry);
            return Value{card.userCardId, card.cardId,          card.quality,         card.level,
                         card.attack,     card.defence,         card.skillIds.skill1, card.skillIds.skill2,
                         card.skillIds.skill3, card.exp,        card.bLock};
        },
        "card list entry");
}

// The whole way in, as the network hands a reply over: a sign-in whose every number is out of
// range still signs the player in, its experience read as none.
TEST_F(ReplyNumbersTest, ASignInWithEveryNumberOutOfRangeStillSignsIn) {
    // the sign-in as the test server sends it: the player record beside the lists of the sign-in
    Value reply = Fixture("player.json");
    for (auto& [key, member] : reply["data"]["1104"]["data"].items()) {
        if (member.is_number()) member = *engine::ParseJson("1e300");
    }
    gNetData->nGameSessionId = 7;
    gNetResp->HandleDataRecv(7, 1104, 1, reply.dump());
    client.Step(1.0f / 60);
    EXPECT_TRUE(gDataMgr->GetUserinfo().isLogin);
    EXPECT_EQ(gDataMgr->GetUserinfo().levelExp, 0) << "the experience reads as its default";
}

}  // namespace
