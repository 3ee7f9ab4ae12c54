/*
 * Holds the player's state and tells observers when a field is set. Server data comes in by key
 * through ParseUserInfo for the full state or UpdateUserInfo for changes, and both use ApplyKey to
 * run the parser registered for that key. Setters check their argument, store it, then call
 * CheckObservedKey, which reads the stored value back through ObservedValue. Storing must
 * therefore come before notifying.
 */
#include "game/data/user_info.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/data_links.h"
#include "game/data/user_info_parsers.h"
#include "game/data/value_forms.h"

namespace {

using engine::Value;

// Throws before the caller has assigned anything, so a refused call leaves the record as it was.
template <typename T>
T Require(std::optional<T> v) {
    if (!v) throw engine::ScriptError("parameter can`t be nil !");
    return *v;
}

Value FightCountValue(const std::vector<FightCountEntry>& list) {
    Value out = Value::array();
    for (const auto& e : list) out.push_back({{"vectorFight", e.vectorFight}, {"totalFight", e.totalFight}});
    return out;
}

Value UnionFightValue(const UnionFightList& u) {
    return {{"ApplyNumber", u.ApplyNumber}, {"FighterList", u.FighterList}, {"City_Id", u.City_Id}, {"Type", u.Type}};
}

}  // namespace

// The record observes its own energy and only logs it.
class UserInfo::EnergyLogger : public KeyObserver {
public:
    void ObservedKeyChange(const std::string& key, const Value& value) override {
        engine::LogDebug("[user_info] {} = {}", key, value.dump());
    }
};

// The constructor and destructor sit below EnergyLogger because the unique_ptr needs the complete
// type to destroy it.
UserInfo::UserInfo() : energyLogger_(std::make_unique<EnergyLogger>()) {}
UserInfo::~UserInfo() = default;

// Meant to run once per record: AddObserverForKey does not look for duplicates, so a second call
// would log each energy change twice.
void UserInfo::Init() {
    data_links::RegisterUserInfoUpdate(this);
    AddObserverForKey("energyPoint", energyLogger_.get());
}

bool UserInfo::HasParser(const std::string& key) { return UserInfoParsers().count(key) > 0; }
std::size_t UserInfo::ParserCount() { return UserInfoParsers().size(); }

// False covers two cases: a key without a parser, which is silent here, and a value that is null
// or refused by its parser, which is reported.
bool UserInfo::ApplyKey(const std::string& key, const Value& value) {
    const auto& parsers = UserInfoParsers();
    auto it = parsers.find(key);
    if (it == parsers.end()) return false;
    // Null is tested first, so parsers are not called with it from here.
    if (value.is_null() || !it->second(*this, value)) {
        // One bad value must not cost the player the rest of the state.
        data_links::ReportBadValue(key, value);
        return false;
    }
    return true;
}

void UserInfo::ParseUserInfo(const Value& payload) {
    if (!payload.is_object()) {
        engine::LogError("您 传入的对象非table！！");
        return;
    }
    for (const auto& [key, value] : payload.items()) {
        if (!HasParser(key)) {
            engine::LogError("*** Error!, lose parse function for key{}", key);
            continue;
        }
        ApplyKey(key, value);
    }
    // The loaded level becomes the baseline, so the load itself does not look like a level gained.
    oldLevel = level;
    data_links::RebuildAchievements();
    data_links::SendAnalyseUserInfo(
        {{"userId", userId}, {"userName", userName}, {"level", level}, {"serverId", userZoneId}});
    // Set after the whole payload is applied, because SetRechargeCoin sends purchase and reward
    // records only once this is true.
    isLogin = true;
}

// Keys without a parser are skipped silently, unlike in ParseUserInfo, and a message without an
// object under `data` changes nothing.
void UserInfo::UpdateUserInfo(const Value& message) {
    const Value* data = engine::Find(message, "data");
    if (!data || !data->is_object()) return;
    for (const auto& [key, value] : data->items()) {
        if (HasParser(key)) ApplyKey(key, value);
    }
}

// The pointer is not owned, so an observer must be removed before it is destroyed. One added twice
// is told twice.
void UserInfo::AddObserverForKey(const std::string& key, KeyObserver* observer) {
    tKeyObservers[key].push_back(observer);
}

void UserInfo::RemoveObserverForKey(const std::string& key, KeyObserver* observer) {
    auto it = tKeyObservers.find(key);
    if (it == tKeyObservers.end()) return;
    auto& list = it->second;
    // Takes out one registration only; an observer added twice stays on the list once.
    auto pos = std::find(list.begin(), list.end(), observer);
    if (pos != list.end()) list.erase(pos);
}

bool UserInfo::IsObserving(const std::string& key, const KeyObserver* observer) const {
    auto it = tKeyObservers.find(key);
    return it != tKeyObservers.end() && std::find(it->second.begin(), it->second.end(), observer) != it->second.end();
}

void UserInfo::CheckObservedKey(const std::string& key) {
    auto it = tKeyObservers.find(key);
    if (it == tKeyObservers.end()) return;
    // A snapshot, so an observer added while others are told waits for the next change; one
    // removed meanwhile (and perhaps destroyed) is skipped, hence the membership check.
    std::vector<KeyObserver*> observers = it->second;
    // Read once before the loop, so all observers of this round get the same value.
    Value value = ObservedValue(key);
    for (KeyObserver* o : observers) {
        if (!o) {
            engine::LogError("ObservedKeyChange Function is nil !");
            continue;
        }
        if (!IsObserving(key, o)) continue;
        o->ObservedKeyChange(key, value);
    }
}

// Maps observer keys to fields, and the names can differ, as `unionId` does from myUnionId. A key
// absent from this chain reaches its observers as null, so a newly observed field needs a line
// here.
Value UserInfo::ObservedValue(const std::string& key) const {
    if (key == "energyPoint") return energyPoint;
    if (key == "physicalPoint") return physicalPoint;
    if (key == "energyMaxPoint") return energyMaxPoint;
    if (key == "physicalMaxPoint") return physicalMaxPoint;
    if (key == "goldCoin") return goldCoin;
    if (key == "rechargeCoinValue") return rechargeCoinValue;
    if (key == "level") return level;
    if (key == "levelExp") return levelExp;
    if (key == "adviserId") return adviserId;
    if (key == "cardPackageSize") return cardPackageSize;
    if (key == "lastTowerId") return lastTowerId;
    if (key == "maxTowerId") return maxTowerId;
    if (key == "towerResetTimes") return towerResetTimes;
    if (key == "fightCount") return FightCountValue(fightCount);
    if (key == "vip") return vip;
    if (key == "unionId") return myUnionId;
    if (key == "unionFightList") return UnionFightValue(unionFightList);
    return nullptr;
}

void UserInfo::SetServerId(const Value& id) {
    if (auto n = engine::AsInt(id)) {
        serverId = *n;
    } else {
        data_links::ReportBadValue("serverId", id);
    }
}

void UserInfo::SetEnergyPoint(std::optional<std::int64_t> v) {
    std::int64_t n = Require(v);
    // Saved before the overwrite: going from 50 to 30 leaves 50 here, and observers already see 30
    // in energyPoint.
    lastChangeEnergyPoint = energyPoint;
    energyPoint = n;
    CheckObservedKey("energyPoint");
}

void UserInfo::SetPhysicalPoint(std::optional<std::int64_t> v) {
    std::int64_t n = Require(v);
    lastChangephysicalPoint = physicalPoint;
    physicalPoint = n;
    CheckObservedKey("physicalPoint");
}

void UserInfo::SetGoldCoin(std::optional<std::int64_t> v) {
    // Observers are told even when the amount is unchanged, as there is no comparison with the old
    // one.
    goldCoin = Require(v);
    CheckObservedKey("goldCoin");
}

void UserInfo::SetLevelExp(std::optional<std::int64_t> v) {
    levelExp = Require(v);
    CheckObservedKey("levelExp");
}

void UserInfo::SetAdviserId(const Value& v) {
    if (v.is_null()) throw engine::ScriptError("parameter can`t be nil !");
    adviserId = v;
    CheckObservedKey("adviserId");
}

void UserInfo::SetFightCount(std::optional<std::vector<FightCountEntry>> v) {
    fightCount = Require(std::move(v));
    CheckObservedKey("fightCount");
}

void UserInfo::SetLastTowerId(std::optional<std::int64_t> v) {
    lastTowerId = Require(v);
    CheckObservedKey("lastTowerId");
}

void UserInfo::SetMaxTowerId(std::optional<std::int64_t> v) {
    // A missing value is stored as none, which for a number field means 0.
    maxTowerId = v.value_or(0);
    CheckObservedKey("maxTowerId");
}

void UserInfo::SetTowerResetTimes(std::optional<std::int64_t> v) {
    towerResetTimes = v.value_or(0);
    CheckObservedKey("towerResetTimes");
}

void UserInfo::SetLevel(std::optional<std::int64_t> v) {
    std::int64_t n = Require(v);
    oldLevel = level;
    level = n;
    // Only a rise is announced: 10 to 12 notifies, while 12 to 12 or 12 to 11 is stored quietly.
    // oldLevel moves on each call, so it holds the level before the latest set, not before the
    // latest rise.
    if (level > oldLevel) CheckObservedKey("level");
}

void UserInfo::SetRechargeCoin(std::optional<std::int64_t> v) {
    std::int64_t n = Require(v);
    std::int64_t old = rechargeCoinValue;
    if (n != old) data_links::PlayDiamondSound();
    // The difference is sent as a positive amount: 100 to 70 is a purchase of 30, and 70 to 120 a
    // reward of 50. An equal amount plays no sound and sends nothing, but observers are still
    // told.
    if (isLogin && n < old) {
        data_links::SendAnalysePurchase({{"item", ""}, {"itemNumber", 0}, {"priceInVirtualCurrency", old - n}});
    } else if (isLogin && n > old) {
        data_links::SendAnalyseReward({{"virtualCurrencyAmount", n - old}, {"reason", "星钻增加"}});
    }
    rechargeCoinValue = n;
    CheckObservedKey("rechargeCoinValue");
}

void UserInfo::SetUnionFightList(const Value& v) {
    if (!v.is_object()) throw engine::ScriptError("parameter can`t be nil !");
    // Numbers that cannot be read become 0. The record is replaced as a whole, so a field left out
    // of `v` does not keep its former value.
    auto num = [&](const char* name) { return user_forms::ReadNumber(v.value(name, Value())).value_or(0); };
    unionFightList.ApplyNumber = num("ApplyNumber");
    unionFightList.FighterList = v.value("FighterList", Value());
    unionFightList.City_Id = num("City_Id");
    unionFightList.Type = num("Type");
    CheckObservedKey("unionFightList");
}

void UserInfo::SetUserid(const Value& id) {
    // An unreadable id leaves the current userId in place, without a report.
    if (auto n = user_forms::ReadNumber(id)) userId = *n;
}

// Searches the senderList of friendSendFlower; an id that cannot be read as a number counts as not
// found.
bool UserInfo::CheckIsInFriendList(const Value& id) const {
    auto n = user_forms::ReadNumber(id);
    if (!n) return false;
    const auto& list = friendSendFlower.senderList;
    return std::find(list.begin(), list.end(), *n) != list.end();
}

