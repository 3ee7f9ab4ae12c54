/*
 * Turns the JSON record of a battle into the data its playback reads: the teams before the fight,
 * two entries for each round, and the result. Parse runs the steps on a copy of the object, and
 * they share its isPvP and fightType, which decide the fields to read. The teams must be parsed
 * before the rounds, because a monster's kind can change fightType. A missing required field
 * throws and ends the parse, while an optional one leaves its target empty or at its default.
 */
#include "game/ui/fight/fight_data.h"

#include "engine/script_error.h"
#include "game/data/reader/monster_reader.h"

namespace {

using engine::Value;

// A null value counts as missing. The reference points into `obj` and is good only as long as that
// value lives.
const Value& Required(const Value& obj, const char* key) {
    const Value* v = engine::Find(obj, key);
    if (!v || v->is_null()) throw engine::ScriptError(std::string("battle record: missing '") + key + "'");
    return *v;
}

// Null and absent both come back as nullptr, so callers need one test.
const Value* Optional(const Value& obj, const char* key) {
    const Value* v = engine::Find(obj, key);
    return v && !v->is_null() ? v : nullptr;
}

// Empty when the field is absent, null or not readable as an integer; callers that must tell these
// apart use Optional first.
std::optional<std::int64_t> Int(const Value& obj, const char* key) {
    const Value* v = Optional(obj, key);
    return v ? engine::AsInt(*v) : std::nullopt;
}

Value AsSent(const Value& obj, const char* key) {
    const Value* v = Optional(obj, key);
    return v ? *v : Value();
}

// Entries that don't read as integers are dropped, so an index here may not match the one in the
// record. Anything but a list gives an empty result.
std::vector<std::int64_t> IdList(const Value& list) {
    std::vector<std::int64_t> out;
    if (!list.is_array()) return out;
    for (const auto& id : list) {
        if (auto n = engine::AsInt(id)) out.push_back(*n);
    }
    return out;
}

// The side block of a half or skill: attack and defence as sent.
Value SideValues(const Value& side, const char* attackKey, const char* defenceKey) {
    return {{"attackBaseValue", AsSent(side, attackKey)}, {"defenceBaseValue", AsSent(side, defenceKey)}};
}

}  // namespace

// One instance shared by all callers, built on the first call.
FightOtherData& gFightOtherData() {
    static FightOtherData data;
    return data;
}

void FightData::Parse(const Value& tJsonData, bool pvp, int nFightType) {
    // Built aside and committed at the end: a record that fails to parse is left untouched.
    FightData next = *this;
    next.fightType = nFightType;
    next.isPvP = pvp;
    const Value& data = Required(tJsonData, "data");
    // Must come before ParseFightData, which reads the fightType that this step may change.
    next.ParsePreFightData(data);
    // `next` began as a copy, so the rounds of the previous record have to be cleared before new
    // ones are appended.
    next.tFightRoundData.clear();
    next.nRoundDataIndex = 0;
    if (next.isPvP) next.ParseEnemyInfo(data);
    if (next.fightType == FIGHT_TYPE_ARENA_REPLAY) {
        // A replay takes the player's name and level from the record. Each field has its own
        // fallback, so a missing level doesn't discard a name that was sent.
        if (const Value* user = Optional(data, "user_info")) {
            next.ownName = Optional(*user, "User_Name") ? (*user)["User_Name"] : Value("张三");
            next.ownLevel = Optional(*user, "Vip_Level") ? (*user)["Vip_Level"] : Value("10");
        } else {
            next.ownName = "后端缺少user_info字段";
            next.ownLevel = 99;
        }
    }
    next.ParseFightData(Required(data, "step2"));
    next.ParseFightResult(data);
    *this = std::move(next);
}

// Builds one side's opening entry and fills `map` by position in the same pass. It may also change
// fightType, so it isn't a pure reader.
FightRoundPlayData FightData::ParseTeam(const Value& team, bool own, std::map<std::int64_t, PositionConfig>* map) {
    FightRoundPlayData entry;
    entry.isPreFight = true;
    entry.isOwn = own;
    const Value& fighters = Required(team, "team_data");
    for (const auto& f : fighters) {
        PositionConfig cfg;
        PreFightSkill skill;
        cfg.position = Int(f, "Position");
        // The position is the key in `map`, so a fighter can't be stored without one.
        if (!cfg.position) throw engine::ScriptError("battle record: a fighter of 'team_data' has no 'Position'");
        skill.position = cfg.position;
        // The player's fighters are cards in every fight type; the other side's are cards only
        // below FIGHT_TYPE_PVE, and monsters from there on.
        if (own || fightType < FIGHT_TYPE_PVE) {
            cfg.cardId = Int(f, "Card_SerialId");
        } else {
            const Value& monster = MonsterReader::Get(AsSent(f, "Monster_Id"));
            cfg.monsterId = Int(f, "Monster_Id");
            // The monster id doubles as the card id, so code that reads cardId works for both
            // sides.
            cfg.cardId = cfg.monsterId;
            auto kind = engine::GetInt(monster, "monsterType");
            // The new type applies at once: to the fighters after this one, to the health test
            // below the loop and later to the rounds.
            if (kind == 11 || kind == 12) fightType = FIGHT_TYPE_BOSS_FIGHT;
        }
        skill.cardId = cfg.cardId;
        if (own) skill.userCardId = Int(f, "User_Card_Id");
        cfg.attackBaseValue = Int(f, "BaseAttack");
        cfg.defenceBaseValue = Int(f, "BaseDefence");
        (*map)[*cfg.position] = cfg;
        auto skills = IdList(Required(f, "Skill_Id"));
        // "Skill_Id" has to be present but may be an empty list. Such a fighter stays in `map` and
        // just gets no skill entry.
        if (!skills.empty()) {
            skill.skillIds = std::move(skills);
            entry.preFightSkills.push_back(std::move(skill));
        }
    }
    if (const Value* unions = Optional(team, "unionskill")) entry.unionskill = IdList(*unions);
    Value block = {{"attackBaseValue", AsSent(team, "attack_base_count")},
                   {"defenceBaseValue", AsSent(team, "defence_base_count")},
                   {"attackAddtionValue", AsSent(team, "attack_up_count")},
                   {"defenceAddtionValue", AsSent(team, "defence_up_count")}};
    (own ? entry.ownPositionData : entry.enemyPositionData) = std::move(block);
    // Tested after the loop, so that a type changed by a monster's kind counts.
    if (!own && fightType > FIGHT_TYPE_PVE) entry.hp = Int(team, "Health");
    return entry;
}

void FightData::ParsePreFightData(const Value& data) {
    const Value& step1 = Required(data, "step1");
    // Both results are gathered in locals and replace the members together once both teams have
    // parsed. A team that wasn't sent adds no entry, so the list holds from none to two, the
    // player's first.
    std::vector<FightRoundPlayData> entries;
    FightTeamData teams;
    if (const Value* mine = Optional(step1, "my_team")) entries.push_back(ParseTeam(*mine, true, &teams.ownTeam));
    if (const Value* theirs = Optional(step1, "enemy_team")) {
        entries.push_back(ParseTeam(*theirs, false, &teams.enemyTeam));
    }
    tPreFightData = std::move(entries);
    tFightTeamData = std::move(teams);
}

void FightData::ParseEnemyInfo(const Value& data) {
    const Value* info = Optional(data, "enemy_info");
    if (!info) return;
    // Kept as sent, without conversion; a field that is missing becomes a null value.
    tEnemyInfo = {AsSent(*info, "User_Zone_Id"), AsSent(*info, "Vip_Level"), AsSent(*info, "User_Name")};
}

void FightData::ParseFightData(const Value& step2) {
    if (!step2.is_array()) throw engine::ScriptError("battle record: 'step2' is not a list");
    std::int64_t r = 0;
    for (const auto& round : step2) {
        if (round.is_null()) break;  // a missing round ends the list there
        ++r;
        // Each round adds the player's half, then the enemy's. As Parse empties the list first,
        // round r sits at 2r - 2 and 2r - 1: round 3 is [4] and [5].
        tFightRoundData.push_back(ParseTeamFightData(true, round, r));
        tFightRoundData.push_back(ParseTeamFightData(false, round, r));
    }
}

FightRoundPlayData FightData::ParseTeamFightData(bool isOwn, const Value& round, std::int64_t roundTag) const {
    FightRoundPlayData e;
    e.isOwn = isOwn;
    e.roundTag = roundTag;
    if (isPvP) {
        // A PvP entry is triggered by its round number; otherwise the half's own "position" is
        // used, further down.
        e.triggerPos = roundTag;
        e.isOwnWin = engine::AsInt(Required(round, "winner")).value_or(0) > 0;
    }
    const Value* half = Optional(round, isOwn ? "my_team" : "enemy_team");
    // A half that wasn't sent still yields an entry with its side and round, which keeps the
    // two-per-round order.
    if (!half) return e;
    // In the enemy's half `my` is the opponent: the entry's own side is always the player.
    const Value& player = Required(*half, isOwn ? "my" : "enemy");
    const Value& opponent = Required(*half, isOwn ? "enemy" : "my");
    e.ownPositionData = SideValues(player, "attack_base_count", "defence_base_count");
    e.enemyPositionData = SideValues(opponent, "attack_base_count", "defence_base_count");
    if (!isPvP) e.triggerPos = Int(*half, "position");
    if (isOwn) {
        if (!isPvP) e.critValue = Int(*half, "Crit").value_or(0);
        e.cardId = Int(*half, "Card_SerialId");
    } else {
        e.hp = Int(*half, "Health");
        if (fightType < FIGHT_TYPE_PVE) {
            e.cardId = Int(*half, "Card_SerialId");
        } else {
            const Value* monster = Optional(*half, "Monster_Id");
            // Only an absent or null id throws; one that doesn't read as an integer leaves both
            // ids empty.
            if (!monster) throw engine::ScriptError("PVE Fight monsterId cant be nil !");
            e.monsterId = engine::AsInt(*monster);
            e.cardId = engine::AsInt(*monster);
        }
    }
    for (const auto& s : Required(*half, "skill")) {
        FightingSkill skill;
        // The sides are swapped as for the half, so the own values are the player's in both
        // halves. In the enemy's half, an "attack_count" of 120 under "enemy" goes to
        // ownAttackValue.
        const Value& mySide = Required(s, isOwn ? "my" : "enemy");
        const Value& otherSide = Required(s, isOwn ? "enemy" : "my");
        skill.skillId = Int(s, "Skill_Id");
        skill.ownAttackValue = Int(mySide, "attack_count");
        skill.ownDefenceValue = Int(mySide, "defence_count");
        skill.enemyAttackValue = Int(otherSide, "attack_count");
        skill.enemyDefenceValue = Int(otherSide, "defence_count");
        // Health after each skill is read only for types above FIGHT_TYPE_PVE, the same bound
        // ParseTeam uses for the opening health.
        if (fightType > FIGHT_TYPE_PVE) skill.enemyHp = Int(otherSide, "Health");
        e.skills.push_back(std::move(skill));
    }
    return e;
}

void FightData::ParseFightResult(const Value& data) {
    // Starts from a fresh result, so no points or rewards of an earlier battle carry over.
    FightResultData result;
    if (!isPvP) result.monsterHp = Int(data, "Monster_Health");
    // An absent winner compares unequal to 1 and so counts as not won.
    result.isOwnWin = Int(data, "winner") == 1;
    // Without "check_out" the points, pieces and rewards keep their defaults, and the outcome
    // above still stands.
    if (const Value* checkOut = Optional(data, "check_out")) {
        result.winPoints = Int(*checkOut, "Fight_Succ_Point");
        result.piece1 = Int(*checkOut, "Piece1");
        result.piece2 = Int(*checkOut, "Piece2");
        result.piece3 = Int(*checkOut, "Piece3");
        result.winType = AsSent(*checkOut, "fight_succe_type");
        const Value* rewards = Optional(*checkOut, "pass_reward");
        if (rewards && rewards->is_array()) result.rewardData = DataManager::ParseReward(*rewards);
    }
    tFightResultData = std::move(result);
}

