// The parser of every server key of the player record. Each parser reads its value form and
// returns false when the value is missing or malformed, so the caller can skip that key and go on.
#include "game/data/user_info_parsers.h"

#include "engine/clock.h"

#include <algorithm>

#include "game/data/addition/addition_mgr.h"
#include "game/data/value_forms.h"
#include "game/ui/activity/online_reward_data.h"

namespace {

using engine::Value;
using user_forms::Number;
using user_forms::ReadNumber;

// Number-valued keys that only store one field.
template <std::int64_t UserInfo::*Field>
bool StoreNumber(UserInfo& u, const Value& v) {
    // The value is read into a local first, so a malformed one leaves the field as it was. No
    // observer is told here; number keys that must announce a change go through StoreAndNotify or
    // ViaSetter instead.
    auto n = ReadNumber(v);
    if (!n) return false;
    u.*Field = *n;
    return true;
}

// This parser never refuses a value: a null or an unexpected type is stored as it came and counts
// as applied. Code reading such a field has to check the type itself.
template <Value UserInfo::*Field>
bool StoreAsSent(UserInfo& u, const Value& v) {
    u.*Field = v;
    return true;
}

// The text forms read strings and numbers; any other value is malformed and its key is skipped.
bool IsText(const Value& v) { return v.is_string() || v.is_number(); }

// Gives an empty optional for null, booleans, arrays and objects before any text is read. Callers
// index the result up to count - 1 without a size check, so a group that is returned must hold at
// least count numbers.
std::optional<std::vector<std::int64_t>> Group(const Value& v, int count) {
    if (!IsText(v)) return std::nullopt;
    return user_forms::FirstGroup(user_forms::AsText(v), count);
}

// Piece1..3: "held,maximum".
template <std::int64_t UserInfo::*Held, std::int64_t UserInfo::*Max>
bool StorePiece(UserInfo& u, const Value& v) {
    // Both fields are written only once the whole group has been read, so a bad value can't pair a
    // new held amount with an old maximum. For "30,100" the held amount becomes 30 and the maximum
    // 100.
    auto g = Group(v, 2);
    if (!g) return false;
    u.*Held = (*g)[0];
    u.*Max = (*g)[1];
    return true;
}

// Does no type check of its own; StoreStaged, StoreSlash and ParseSendFlower test IsText before
// calling it.
std::vector<std::int64_t> Slash(const Value& v) { return user_forms::SlashList(user_forms::AsText(v)); }

// status / count / states as one slash list; the state list is replaced whole.
template <StagedOffer UserInfo::*Field>
bool StoreStaged(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    auto list = Slash(v);
    StagedOffer& o = u.*Field;
    // A list too short to hold the status or the count keeps the old one. For the numbers 1, 50,
    // 0, 1, 1 the status is 1, the count 50 and the states 0, 1, 1.
    if (list.size() > 0) o.status = list[0];
    if (list.size() > 1) o.count = list[1];
    // With two numbers or fewer both iterators are the end, which empties the states and avoids
    // stepping past the end of a short list.
    o.data.assign(list.size() > 2 ? list.begin() + 2 : list.end(), list.end());
    return true;
}

// Per-kind triples "kind,current,achieve|..." into the keyed counters.
using Keyed = std::map<std::int64_t, std::int64_t>;
// Merges into the maps: kinds the text doesn't name keep their counters. Each map pointer may be
// null, which leaves that counter out. Text without a usable entry still counts as applied.
bool StoreKeyed(const Value& v, int count, bool signedThird, Keyed* current, Keyed* accumulation,
                Keyed* achieve) {
    if (!IsText(v)) return false;
    for (const auto& e : user_forms::Entries(user_forms::AsText(v), count, signedThird)) {
        // Without a readable kind there is no map key to write under, so that entry alone is
        // dropped and the rest are still applied.
        if (!e[0]) continue;
        // The second number feeds both the current and the accumulation map, and an unreadable
        // number leaves the old counter in place. For "2,5,3", kind 2 gets current 5, accumulation
        // 5 and achieve 3.
        if (current && e[1]) (*current)[*e[0]] = *e[1];
        if (accumulation && e[1]) (*accumulation)[*e[0]] = *e[1];
        if (achieve && e[2]) (*achieve)[*e[0]] = *e[2];
    }
    return true;
}

bool ParseGuideList(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    auto list = user_forms::BarList(user_forms::AsText(v));
    // Positions past the end read as an empty optional, the same as an unreadable number. An empty
    // optional equals neither 0 nor 1, so the flag tests below simply don't match and the flags
    // keep their values.
    auto at = [&](std::size_t i) -> Number { return i < list.size() ? list[i] : std::nullopt; };
    if (at(0) == 1) u.isNewerFlag = true;
    if (at(0) == 0) u.isNewerFlag = false;
    // Unlike the flags, NowModel isn't kept when its position is missing: it becomes a
    // default-constructed Value. The numbers 0, 3, 1 clear isNewerFlag, set NowModel to 3 and
    // isGuidedPVE to true, and leave isGuidedPVP alone.
    u.NowModel = at(1) ? Value(*at(1)) : Value();
    if (at(2) == 0 || at(2) == 1) u.isGuidedPVE = *at(2) == 1;
    if (at(3) == 0 || at(3) == 1) u.isGuidedPVP = *at(3) == 1;
    return true;
}

bool ParseTowerList(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    auto list = user_forms::BarList(user_forms::AsText(v));
    Number last = list.size() > 0 ? list[0] : std::nullopt;
    // The first number is required, and the check comes before either setter runs, so a bad list
    // changes neither tower id.
    if (!last) return false;
    u.SetLastTowerId(last);
    u.SetMaxTowerId(list.size() > 1 ? list[1] : std::nullopt);
    return true;
}

// Despite the key name Vip_Level, the first number is the player's level; the vip field is set by
// ParseVipTitle.
bool ParseLevel(UserInfo& u, const Value& v) {
    auto g = Group(v, 2);
    if (!g) return false;
    u.SetLevel((*g)[0]);
    u.achievement.levelAchieveValue = (*g)[1];
    return true;
}

bool ParseGold(UserInfo& u, const Value& v) {
    auto g = Group(v, 3);
    if (!g) return false;
    u.SetGoldCoin((*g)[0]);
    u.achievement.goldCoinAchieveValue = (*g)[1];
    // The third number doesn't include the coins now held, so they are added on. For "100,5,400"
    // the balance is 100, the achieve value 5 and the accumulation 500.
    u.achievement.goldCoinAccumulationValue = user_forms::SaturatingAdd((*g)[2], (*g)[0]);
    return true;
}

bool ParseRecharge(UserInfo& u, const Value& v) {
    auto g = Group(v, 3);
    if (!g) return false;
    u.SetRechargeCoin((*g)[0]);
    u.achievement.rechargeCoinAchieveValue = (*g)[1];
    // Stored as sent, without adding the balance as ParseGold does.
    u.achievement.rechargeCoinAccumulationValue = (*g)[2];
    return true;
}

bool ParseVipTitle(UserInfo& u, const Value& v) {
    if (!v.is_array()) return false;
    if (v.empty()) return true;  // no first element: nothing changes
    auto n = ReadNumber(v[0]);
    if (!n) return false;
    u.vip = *n;
    // The manager pointer may be null; the level is then still stored and announced. The
    // privileges are set before the observers are told, so an observer that reads them finds those
    // of the new level.
    if (gAdditionMgr) gAdditionMgr->VipPrivilege.SetDataByVipLevel(u.vip);
    u.CheckObservedKey("vip");
    return true;
}

bool ParseInheritCount(UserInfo& u, const Value& v) {
    auto g = Group(v, 2);
    if (!g) return false;
    u.cardInheritCount = (*g)[0];
    // The first number serves as both the count and the accumulation here, whereas ParsePvpCount
    // takes its accumulation from a third number.
    u.achievement.cardInheritAccumulationValue = (*g)[0];
    u.achievement.cardInheritAchieveValue = (*g)[1];
    return true;
}

bool ParsePvpCount(UserInfo& u, const Value& v) {
    auto g = Group(v, 3);
    if (!g) return false;
    u.pvpCount = (*g)[0];
    u.achievement.pvpAchieveValue = (*g)[1];
    u.achievement.pvpAccumulationValue = (*g)[2];
    return true;
}

bool ParseFightCount(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    std::vector<FightCountEntry> list;
    for (const auto& e : user_forms::Entries(user_forms::AsText(v), 2)) {
        // An unreadable number becomes 0 rather than dropping the entry, so later entries keep
        // their positions in the list.
        list.push_back({e[0].value_or(0), e[1].value_or(0)});
    }
    u.SetFightCount(std::move(list));
    return true;
}

template <BossStanding UserInfo::*Field>
bool ParseBoss(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    // The first number of an entry isn't used, and when there are several entries the last
    // readable numbers win. For "1,20,7" the damage rank is 20 and the week rank 7. The attack
    // field is filled by ParseHighestAttack.
    for (const auto& e : user_forms::Entries(user_forms::AsText(v), 3)) {
        if (e[1]) (u.*Field).damageRank = *e[1];
        if (e[2]) (u.*Field).weekRank = *e[2];
    }
    return true;
}

bool ParseHighestAttack(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    for (const auto& [world, weekly] : user_forms::BarPairs(user_forms::AsText(v))) {
        // The world boss value comes first in each pair and the weekly one second. Later pairs
        // overwrite earlier ones, and text without a pair leaves both attacks unchanged.
        u.xLingBoss.attack = world;
        u.eLingBoss.attack = weekly;
    }
    return true;
}

bool ParseAdviser(UserInfo& u, const Value& v) {
    if (v.is_null() || v.is_structured()) return false;
    // Text shorter than five characters is replaced by the id "10021": "0" becomes "10021", while
    // "10305" is passed on as sent, in its own type.
    u.SetAdviserId(user_forms::AsText(v).size() < 5 ? Value("10021") : v);
    return true;
}

bool ParseLoginDays(UserInfo& u, const Value& v) {
    auto g = Group(v, 2);
    if (!g) return false;
    u.loginDays = {(*g)[0], (*g)[1]};
    return true;
}

bool ParseUsedRecover(UserInfo& u, const Value& v) {
    return StoreKeyed(v, 3, false, &u.usedRecoverCount, &u.achievement.usedRecoverCountAccumulationValue,
               &u.achievement.usedRecoverCountAchieveValue);
}

bool ParseCardQuality(UserInfo& u, const Value& v) {
    // Entries are read with four numbers, but StoreKeyed uses only the first three.
    return StoreKeyed(v, 4, false, &u.cardQualityCount, &u.achievement.cardQualityAccumulationValue,
               &u.achievement.cardQualityAchieveValue);
}

bool ParseCardRarity(UserInfo& u, const Value& v) {
    // The true flag asks for the third number, the achieve value, to be read as signed; the other
    // keyed counters pass false.
    return StoreKeyed(v, 4, true, &u.cardRarityCount, &u.achievement.cardRarityAccumulationValue,
               &u.achievement.cardRarityAchieveValue);
}

bool ParseFightSucc(UserInfo& u, const Value& v) {
    // The null pointer means that this key updates no accumulation counter.
    return StoreKeyed(v, 3, false, &u.fightSuccPoint, nullptr, &u.achievement.fightSuccPointAchieveValue);
}

bool ParseKillBoss(UserInfo& u, const Value& v) {
    return StoreKeyed(v, 3, false, &u.killBossCount, &u.achievement.killBossCountAccumulationValue,
               &u.achievement.killBossCountAchieveValue);
}

bool ParseServerTime(UserInfo& u, const Value& v) {
    auto n = ReadNumber(v);
    if (!n) return false;
    u.serverTime = *n;
    // Server time minus local time, so a positive result means the server is ahead. With the
    // server at 1000 and the local clock at 990 it is 10, and adding it to engine::Now() gives the
    // server time.
    u.distanceTimeWithServer = *n - engine::Now();
    return true;
}

template <std::int64_t UserInfo::*Field, const char* Key>
bool StoreAndNotify(UserInfo& u, const Value& v) {
    if (!StoreNumber<Field>(u, v)) return false;
    // The field is stored first because observers are told the current value of the key during
    // this call.
    u.CheckObservedKey(Key);
    return true;
}
// String literals can't be template arguments, so the names are kept in constant arrays. They are
// the names observers register under, which differ from the server keys: Max_User_Energy is
// announced as energyMaxPoint.
constexpr char kEnergyMax[] = "energyMaxPoint";
constexpr char kPhysicalMax[] = "physicalMaxPoint";
constexpr char kPackage[] = "cardPackageSize";
constexpr char kUnionId[] = "unionId";

template <void (UserInfo::*Setter)(std::optional<std::int64_t>)>
bool ViaSetter(UserInfo& u, const Value& v) {
    // An unreadable number stops here, so the setter is never handed a missing value by this path.
    auto n = ReadNumber(v);
    if (!n) return false;
    (u.*Setter)(n);
    return true;
}

template <std::vector<std::int64_t> UserInfo::*Field>
bool StoreSlash(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    u.*Field = Slash(v);
    return true;
}

bool ParseLuckPackage(UserInfo& u, const Value& v) {
    auto g = Group(v, 2);
    if (!g) return false;
    u.freeSummon.isFree = (*g)[0];
    // Stored as a number, while the field starts out as text, so readers can meet both types.
    u.freeSummon.nextFreeTime = (*g)[1];
    return true;
}

bool ParseOnlineReward(UserInfo&, const Value& v) {
    auto g = Group(v, 2);
    if (!g) return false;
    // The data goes to the shared online reward object, not to the player record. Init runs for
    // each well-formed value, ahead of SetData.
    ActivityOLRewardData& data = gOLRewardData();
    data.Init();
    data.SetData((*g)[0], (*g)[1]);
    return true;
}

bool ParseFunctionOnOff(UserInfo& u, const Value& v) {
    if (!v.is_object()) return false;
    auto member = [&](const char* name) {
        const Value* m = engine::Find(v, name);
        // A missing member becomes an empty array, so a new object replaces all three parts and
        // nothing from the previous one stays.
        return m ? *m : Value::array();
    };
    u.welfareActiveData.loginDays = member("Login_Days");
    u.welfareActiveData.totalPay = member("Accumulative_Recharge");
    u.welfareActiveData.totalConsum = member("ConsumeRecharge");
    return true;
}

bool ParseRandomGift(UserInfo& u, const Value& v) {
    if (!v.is_object()) return false;
    // A member that is absent keeps its old value, but one that is present and unreadable resets
    // it to 0. The same holds for the refresh count.
    if (const Value* g = engine::Find(v, "GiftId")) u.randomBuyTab.goodsId = ReadNumber(*g).value_or(0);
    if (const Value* r = engine::Find(v, "Refresh_Count")) u.randomBuyTab.refreshCount = ReadNumber(*r).value_or(0);
    return true;
}

bool ParseD7(UserInfo& u, const Value& v) {
    if (!v.is_object()) return false;
    auto put = [&](std::int64_t index, const char* name) {
        const Value* m = engine::Find(v, name);
        Number n = m ? ReadNumber(*m) : std::nullopt;
        if (n) u.d7loginactivity[index] = *n;
        else u.d7loginactivity.erase(index);
    };
    put(1, "status");
    // Index 1 holds the status, so the days are shifted by one: day 3 is read from "100003" and
    // stored at index 4. The temporary string lives until put returns, which keeps its c_str()
    // valid.
    for (int i = 1; i <= 7; ++i) put(1 + i, std::to_string(100000 + i).c_str());
    return true;
}

bool ParseFight7(UserInfo& u, const Value& v) {
    if (!v.is_object()) return false;
    for (const auto& [name, value] : v.items()) {
        auto k = engine::AsInt(Value(name));
        auto n = ReadNumber(value);
        // A member whose name or value is no number is passed over and the others still count.
        if (!k || !n) continue;
        // The name "0" carries the status; other names lose an offset of 120000, so "120003" is
        // stored under 3. Targets not named in the object stay from earlier values.
        if (*k == 0) u.dailyTarget.status = *n;
        else u.dailyTarget.targetData[*k - 120000] = *n;
    }
    return true;
}

bool ParseFlowers(UserInfo& u, const Value& v) {
    if (!v.is_object()) return false;
    // Built from scratch and moved in at the end, so absent parts fall back to 0 points, a maximum
    // of 15 and no senders. The single-key flower parsers below change one part and keep the
    // others.
    FriendSendFlower f;
    const Value* cur = engine::Find(v, "Flower_Point");
    const Value* max = engine::Find(v, "Max_Flower_Point");
    const Value* senders = engine::Find(v, "SendFlower");
    f.currentPoint = cur && !cur->is_null() ? *cur : Value(0);
    f.maxPoint = max && !max->is_null() ? *max : Value(15);
    if (senders) f.senderList = Slash(*senders);
    u.friendSendFlower = std::move(f);
    return true;
}

bool ParseSendFlower(UserInfo& u, const Value& v) {
    if (!IsText(v)) return false;
    u.friendSendFlower.senderList = Slash(v);
    return true;
}

bool ParseFlowerPoint(UserInfo& u, const Value& v) {
    auto n = ReadNumber(v);
    if (!n) return false;
    u.friendSendFlower.currentPoint = *n;
    return true;
}

bool ParseMaxFlowerPoint(UserInfo& u, const Value& v) {
    auto n = ReadNumber(v);
    if (!n) return false;
    u.friendSendFlower.maxPoint = *n;
    return true;
}

bool ParseUnionFightList(UserInfo& u, const Value& v) {
    if (!v.is_object()) return false;
    u.SetUnionFightList(v);
    return true;
}

bool ParseUserName(UserInfo& u, const Value& v) {
    if (v.is_null()) return false;
    // A value that isn't a string is turned into text, so the number 42 is stored as "42".
    u.userName = v.is_string() ? v : Value(user_forms::AsText(v));
    return true;
}

}  // namespace

const std::map<std::string, UserInfoParser>& UserInfoParsers() {
    // Built on the first call and shared from then on, so the returned reference stays valid. A
    // second row with the same key would be silently ignored, since a map keeps the first. Walking
    // the map follows the sorted key names, not the order of the rows.
    static const std::map<std::string, UserInfoParser> table = {
        {"User_Id", StoreNumber<&UserInfo::userId>},
        {"User_Zone_Id", StoreAsSent<&UserInfo::userZoneId>},
        {"Server_Id", StoreNumber<&UserInfo::serverId>},
        {"User_Name", ParseUserName},
        {"Sex", StoreAsSent<&UserInfo::userSex>},
        {"create_flag", StoreNumber<&UserInfo::createFlag>},
        {"State", StoreAsSent<&UserInfo::state>},
        {"Last_Login_Date", StoreAsSent<&UserInfo::lastLoginDate>},
        {"Last_Lost_Date", StoreAsSent<&UserInfo::lastLostDate>},
        {"Server_Time", ParseServerTime},
        {"New_User_Guide_Flag", ParseGuideList},
        {"Vip_Level", ParseLevel},
        {"Experience", ViaSetter<&UserInfo::SetLevelExp>},
        {"User_Energy", ViaSetter<&UserInfo::SetEnergyPoint>},
        {"Max_User_Energy", StoreAndNotify<&UserInfo::energyMaxPoint, kEnergyMax>},
        {"Last_Energy_Date", StoreNumber<&UserInfo::lastEnergyDate>},
        {"User_Physicl", ViaSetter<&UserInfo::SetPhysicalPoint>},
        {"Max_User_Physicl", StoreAndNotify<&UserInfo::physicalMaxPoint, kPhysicalMax>},
        {"Last_Physicl_Date", StoreNumber<&UserInfo::lastPhysicalDate>},
        {"Gold_Coin", ParseGold},
        {"Recharge_Coin", ParseRecharge},
        {"Card_Package_Size", StoreAndNotify<&UserInfo::cardPackageSize, kPackage>},
        {"Piece1", StorePiece<&UserInfo::piece1, &UserInfo::piece1MaxValue>},
        {"Piece2", StorePiece<&UserInfo::piece2, &UserInfo::piece2MaxValue>},
        {"Piece3", StorePiece<&UserInfo::piece3, &UserInfo::piece3MaxValue>},
        {"Vip_Title", ParseVipTitle},
        {"My_Img_Id", ParseAdviser},
        {"Login_Days", ParseLoginDays},
        {"Card_Inherit_Count", ParseInheritCount},
        {"Used_Recover_Count", ParseUsedRecover},
        {"Last_Fuben_SerialId", StoreNumber<&UserInfo::lastFubenId>},
        {"Last_Tower_SerialId", ParseTowerList},
        {"today_resetTowerTimes", ViaSetter<&UserInfo::SetTowerResetTimes>},
        {"Pvp_Count", ParsePvpCount},
        {"Card_Quality_Count", ParseCardQuality},
        {"Card_Rarity_Count", ParseCardRarity},
        {"Fight_Succ_Point", ParseFightSucc},
        {"Kill_Boss_Count", ParseKillBoss},
        {"Fight_Count", ParseFightCount},
        {"Boss1", ParseBoss<&UserInfo::eLingBoss>},
        {"Boss2", ParseBoss<&UserInfo::xLingBoss>},
        {"Highest_Attack", ParseHighestAttack},
        {"Pvp_Rank", StoreAsSent<&UserInfo::pvpRank>},
        {"WorldBoss_Time", StoreNumber<&UserInfo::worldBossOpenTime>},
        {"LuckTruntable", StoreNumber<&UserInfo::lastLuckTruntableCount>},
        {"ColorTruntable", StoreNumber<&UserInfo::vipPlateCount>},
        {"ColorTruntable_Vip", StoreNumber<&UserInfo::vipPlateFreeCount>},
        {"HelpPoint", StoreNumber<&UserInfo::lastHelpPoint>},
        {"MainFubenSweepCount", StoreAsSent<&UserInfo::SweepCount>},
        {"BlackSaler", StoreNumber<&UserInfo::freeRefreshBlackShop>},
        {"MemoryCard", StoreNumber<&UserInfo::MemoryCardCount>},
        {"Answers", StoreNumber<&UserInfo::AnswersCount>},
        {"Active_Count", StoreSlash<&UserInfo::activeCount>},
        {"FunctionFuben_Id", StoreAsSent<&UserInfo::openingCopy>},
        {"LuckWish_State", StoreNumber<&UserInfo::godBlessCount>},
        {"LuckPackage", ParseLuckPackage},
        {"Invitation_Code", ParseInvitation},
        {"OnlineReward", ParseOnlineReward},
        {"Recharge_Values", StoreNumber<&UserInfo::totalPay>},
        {"Grow_Up", StoreNumber<&UserInfo::isJoinGrowPlan>},
        {"Vm_Card", StoreNumber<&UserInfo::monthCardRemainDay>},
        {"Accumulative_Recharge", StoreSlash<&UserInfo::activeTotalPay>},
        {"Function_On_Off", ParseFunctionOnOff},
        {"RandomGift", ParseRandomGift},
        {"DailyRecharge", StoreSlash<&UserInfo::dailyRecharge>},
        {"D7loginactivity", ParseD7},
        {"ConRecharge", ParseConRecharge},
        {"Fight7Activity", ParseFight7},
        {"SectionRecharge", StoreStaged<&UserInfo::sectionRecharge>},
        {"EverydayPay", StoreStaged<&UserInfo::everydayPay>},
        {"DuringPay", StoreStaged<&UserInfo::duringPay>},
        {"My_Flower", ParseFlowers},
        {"SendFlower", ParseSendFlower},
        {"Flower_Point", ParseFlowerPoint},
        {"Max_Flower_Point", ParseMaxFlowerPoint},
        {"User_Union_Id", StoreAndNotify<&UserInfo::myUnionId, kUnionId>},
        {"UnionFightList", ParseUnionFightList},
    };
    return table;
}

