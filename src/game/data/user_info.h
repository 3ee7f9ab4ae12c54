#pragma once
// The player record: the player's own values, parsed from the server's keys by one parser per key.
// One record lives in the data manager for the whole run; the login reply fills it in full and
// user-information pushes update single keys. Screens observe single keys and are told
// synchronously while a reply or push is being applied.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/data/game_data/user_achievement.h"


// Anything that wants to hear about a player key.
class KeyObserver {
public:
    virtual ~KeyObserver() = default;
    virtual void ObservedKeyChange(const std::string& key, const engine::Value& value) = 0;
};

struct LoginDays { std::int64_t curDays = 0, region = 0; };
struct FightCountEntry { std::int64_t vectorFight = 0, totalFight = 0; };
struct BossStanding { std::int64_t attack = 0, damageRank = 0, weekRank = 0; };
struct InviteReward { std::string myCDK; std::int64_t myCDKCount = 0; std::string usedCDK; std::int64_t usedTime = 0; };
struct FreeSummon { std::int64_t isFree = 0; engine::Value nextFreeTime = ""; };
struct WelfareActiveData { engine::Value totalPay, totalConsum, loginDays; };
struct RandomBuyTab { std::int64_t goodsId = 0, refreshCount = 0; };
struct ContinueRechargeDay { std::int64_t day = 0, state = 0, amount = 0; };
struct ContinueRecharge { std::int64_t status = 0; std::vector<ContinueRechargeDay> dailyData; };
struct DailyTarget { std::int64_t status = 0, atk = 0; std::map<std::int64_t, std::int64_t> targetData; };
// sectionRecharge, everydayPay and duringPay share one shape; `count` is consumeCount or payCount.
struct StagedOffer { std::int64_t status = 0, count = 0; std::vector<std::int64_t> data; };
struct FriendSendFlower { engine::Value currentPoint = 0, maxPoint = 15; std::vector<std::int64_t> senderList; };
struct UnionFightList { std::int64_t ApplyNumber = 0; engine::Value FighterList = engine::Value::array(); std::int64_t City_Id = 0, Type = 0; };

class UserInfo {
public:
    UserInfo();
    ~UserInfo();
    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    // Registers the push listener and the record's own energy observer.
    void Init();
    // Applies a whole player state from the login reply; see the .cpp for the order of steps.
    void ParseUserInfo(const engine::Value& payload);
    // Applies the keys of a user-information push that have a parser.
    void UpdateUserInfo(const engine::Value& message);
    void Logout() { isLogin = false; }

    void AddObserverForKey(const std::string& key, KeyObserver* observer);
    void RemoveObserverForKey(const std::string& key, KeyObserver* observer);
    void CheckObservedKey(const std::string& key);
    // Current value of an observed key, as observers are told it.
    engine::Value ObservedValue(const std::string& key) const;

    // Setters that refuse a missing value raise "parameter can`t be nil !".
    void SetEnergyPoint(std::optional<std::int64_t> v);
    void SetPhysicalPoint(std::optional<std::int64_t> v);
    void SetGoldCoin(std::optional<std::int64_t> v);
    void SetLevelExp(std::optional<std::int64_t> v);
    void SetAdviserId(const engine::Value& v);
    void SetFightCount(std::optional<std::vector<FightCountEntry>> v);
    void SetLastTowerId(std::optional<std::int64_t> v);
    void SetMaxTowerId(std::optional<std::int64_t> v);
    void SetTowerResetTimes(std::optional<std::int64_t> v);
    void SetLevel(std::optional<std::int64_t> v);
    void SetRechargeCoin(std::optional<std::int64_t> v);
    void SetUnionFightList(const engine::Value& v);
    void SetUserid(const engine::Value& id);
    void SetServerName(const engine::Value& name) { serverName = name; }
    // Stores the id as serverId; a value that is no whole number is reported and ignored.
    void SetServerId(const engine::Value& id);
    void ResetDefenseReplay(std::optional<bool> flag) { isDefenseReplay = flag.value_or(false); }
    bool CheckIsInFriendList(const engine::Value& userId) const;

    // Whether `key` has a parser.
    static bool HasParser(const std::string& key);
    static std::size_t ParserCount();

    // Identity and login. `userZoneId` is sent by most requests as User_Zone_Id.
    std::int64_t userId = 0;
    engine::Value userZoneId;
    std::int64_t serverId = 0;
    engine::Value serverName;
    engine::Value userName;
    engine::Value password;
    engine::Value userSex = 0;
    std::int64_t createFlag = 0;
    engine::Value state, lastLoginDate, lastLostDate;
    std::int64_t serverTime = 0;
    std::int64_t distanceTimeWithServer = 0;
    bool isLogin = false;
    engine::Value token;  // game-server token of the server-choice reply

    // Guide progress.
    bool isNewerFlag = false;
    engine::Value NowModel = 1;
    bool isGuidedPVE = false;
    bool isGuidedPVP = false;

    // Level, energies and currencies. Energy is also called AP, stamina BP.
    std::int64_t level = 0, oldLevel = 0, levelExp = 0;
    std::int64_t energyPoint = 0, energyMaxPoint = 0, lastChangeEnergyPoint = 0, lastEnergyDate = 0;
    std::int64_t physicalPoint = 0, physicalMaxPoint = 0, lastChangephysicalPoint = 0, lastPhysicalDate = 0;
    std::int64_t goldCoin = 0, rechargeCoinValue = 0, cardPackageSize = 0;
    std::int64_t piece1 = 0, piece1MaxValue = 0, piece2 = 0, piece2MaxValue = 0, piece3 = 0, piece3MaxValue = 0;
    std::int64_t vip = 0;
    engine::Value adviserId;

    // Counters and progress.
    LoginDays loginDays;
    std::int64_t cardInheritCount = 0;
    std::map<std::int64_t, std::int64_t> usedRecoverCount{{1, 0}, {2, 0}};
    std::int64_t lastFubenId = 0, lastTowerId = 0, maxTowerId = 0, towerResetTimes = 0, pvpCount = 0;
    std::map<std::int64_t, std::int64_t> cardQualityCount, cardRarityCount, fightSuccPoint, killBossCount;
    std::vector<FightCountEntry> fightCount{{}, {}};
    std::int64_t lastLuckTruntableCount = 0, vipPlateCount = 0, vipPlateFreeCount = 0, lastHelpPoint = 0;
    engine::Value SweepCount = 0;
    std::int64_t freeRefreshBlackShop = 0, MemoryCardCount = 0, AnswersCount = 0;
    std::vector<std::int64_t> activeCount;
    engine::Value openingCopy = engine::Value::array();
    UserAchievement achievement;

    // Bosses and arena.
    BossStanding eLingBoss, xLingBoss;  // weekly boss, world boss
    engine::Value pvpRank = 0;
    std::int64_t worldBossOpenTime = 0;
    bool isDefenseReplay = false;

    // Activities, welfare and social. A status of 1 means the offer is on.
    std::int64_t godBlessCount = 0;
    InviteReward inviteReward;
    FreeSummon freeSummon;
    std::int64_t totalPay = 0, isJoinGrowPlan = 0, monthCardRemainDay = 0;
    std::vector<std::int64_t> activeTotalPay;
    WelfareActiveData welfareActiveData;
    RandomBuyTab randomBuyTab;
    std::vector<std::int64_t> dailyRecharge;
    std::map<std::int64_t, std::int64_t> d7loginactivity;
    ContinueRecharge continueRecharge;
    DailyTarget dailyTarget;
    StagedOffer sectionRecharge, everydayPay, duringPay;
    FriendSendFlower friendSendFlower;
    std::int64_t myUnionId = 0;
    UnionFightList unionFightList;

private:
    // Runs the parser of one key; false when the value was missing or malformed and was skipped.
    bool ApplyKey(const std::string& key, const engine::Value& value);
    bool IsObserving(const std::string& key, const KeyObserver* observer) const;

    class EnergyLogger;
    std::map<std::string, std::vector<KeyObserver*>> tKeyObservers;
    std::unique_ptr<EnergyLogger> energyLogger_;
};

