#pragma once
// The activity screens' data holders. Each listens on the bus for its replies while its screen
// needs them, keeps what the reply brought and hands the result to the one callback per reply id
// that the screen on show set last; a refused reply goes to `onRefused`, which that screen sets
// (the holders show nothing themselves). The notice holder also turns
// the server's notice records into the activity-notice list (the notice pop-up) and the queue of
// system notices (the main scene's marquee). The holders live in the module registry for the run;
// what they keep survives their Destroy, which only stops the listening.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/system/event/event_arg.h"

class ActivityData {
public:
    using Callback = std::function<void(const engine::Value&)>;

    virtual ~ActivityData();
    // The callback for that reply id, replacing the one set before.
    void RegNetCallback(int protoId, Callback func) { tCallBackFunc[protoId] = std::move(func); }
    bool HasCallback(int protoId) const { return tCallBackFunc.count(protoId) != 0; }
    static bool Succeeded(const engine::Value& reply);

    // Told of a refused reply (the whole reply).
    Callback onRefused;

protected:
    // Calls the callback of the id; a reply no screen set a callback for is skipped.
    void CallBack(int protoId, const engine::Value& arg) const;
    // Hands a refused reply to onRefused; logged when no screen listens.
    void Refuse(const engine::Value& reply) const;

    std::map<int, Callback> tCallBackFunc;
};

// Blessing and plate replies of the daily events.
class DailyLifeData : public ActivityData {
public:
    void RegNetEvent();
    void Destroy();
    void GodWishResp(const EventArg& arg);
    void LuckPlateResp(const EventArg& arg);

    engine::Value tPlateReward;
    // The blessing reply, granted or refused (set while the daily events are open).
    Callback onBlessing;
};

// The black market's goods list, restock and purchase replies.
class BlackShopData : public ActivityData {
public:
    void RegNetEvent();
    void Destroy();
    // Lowers the remaining count of the goods at position nIndex (from 1) when enough are left.
    void RefreshDataById(std::size_t nIndex, std::int64_t propCount);
    void BlackMarketerResp(const EventArg& arg);
    void RefrshBlackMarketerResp(const EventArg& arg);
    void BlackMarketerBuyResp(const EventArg& arg);

    engine::Value tPorpList = engine::Value::array();
};

// One reply id, shown on failure, handed on with its data on success (gift codes, random gift).
class DataReplyHolder : public ActivityData {
public:
    explicit DataReplyHolder(int protoId) : protoId_(protoId) {}
    void Init();
    void Destroy();
    void OnReply(const EventArg& arg);

private:
    int protoId_;
};

// The welfare claim replies of the two mini-games.
class LittleGameNetData : public ActivityData {
public:
    void Init();
    void Destroy();
    // Sends a game's claim (or its forfeit) as this holder's own request, so that only its reply
    // reaches the game on show.
    void Claim(const std::string& key, std::int64_t rewardId);
    void HandleLGameInfoResp(const EventArg& arg);

    std::optional<bool> isExist;
};

// The system notices waiting for the marquee, in arrival order.
class SystemNoticeQueue {
public:
    // A reply: replaces the whole queue with its notices of type 2.
    void ReplaceFrom(const engine::Value& list);
    // A push: appends its notices of type 2.
    void AppendFrom(const engine::Value& list);
    void InsertSystemNotice(engine::Value record) { notices.push_back(std::move(record)); }
    const engine::Value* GetSystemNotice() const { return notices.empty() ? nullptr : &notices.front(); }
    void DeleteFirstNotice() {
        if (!notices.empty()) notices.pop_front();
    }
    void Clear() { notices.clear(); }
    std::size_t Size() const { return notices.size(); }

private:
    std::deque<engine::Value> notices;
};

// One activity notice as the notice pop-up shows it; a 0 leaves a row out.
struct ActiveNoticeEntry {
    engine::Value mainTitle = 0;
    engine::Value eventTitle;
    engine::Value eventTime = 0;
    engine::Value eventContent = 0;
    std::vector<std::vector<std::int64_t>> reward;
    std::int64_t Notice_SerialId = 0;
};

// The sections of an activity notice's markup.
struct NoticeMarkup {
    std::optional<std::string> time, content;
    std::vector<std::vector<std::int64_t>> reward;
};
NoticeMarkup ReadNoticeMarkup(const std::string& text);

class ActiveNoticeData : public ActivityData {
public:
    static constexpr int kActiveNotice = 1;
    static constexpr int kSystemNotice = 2;

    // Listens for the notice reply and push; `runMarquee` asks the main scene to run its marquee.
    void Init(std::function<void()> runMarquee);
    void Destroy();
    void SystemNoticeResp(const EventArg& arg);
    void SystemNoticePush(const EventArg& arg);
    void InsertActiveNotice(const engine::Value& tData);
    // The position (from 0) of the entry with the same serial id, if any.
    std::optional<std::size_t> JudgeShouldInsert(std::int64_t serialId) const;
    void ReOrderList();

    SystemNoticeQueue& Queue() { return tSystemNotice; }
    std::vector<ActiveNoticeEntry> tActiveNotice;

private:
    SystemNoticeQueue tSystemNotice;
    std::function<void()> runMarquee_;
};

struct ActivityHolders {
    ActivityHolders() : activeReward(2006), randomBuyRefresh(1508) {}
    DailyLifeData dailyLife;
    BlackShopData blackShop;
    DataReplyHolder activeReward;
    ActiveNoticeData notice;
    DataReplyHolder randomBuyRefresh;
    LittleGameNetData littleGame;
};

DailyLifeData& activityDailyLifeData();
BlackShopData& activityBlackShopData();
DataReplyHolder& activeRewardData();
ActiveNoticeData& activeNoticeData();
DataReplyHolder& randomBuyRefreshData();
LittleGameNetData& littleGameNetData();
