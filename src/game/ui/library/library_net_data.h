#pragma once
// The four client lists that several screens share: the card collection, the mail box, the
// friends and the friend requests. Their replies arrive inside the login's composite reply and
// pushes keep them current; screens hand a list one callback per reply key (the last one wins).
// The lists are single instances for the whole run; every relogin and logout empties them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/table.h"


class LibraryBaseNetData {
public:
    using Callback = std::function<void(const engine::Value&)>;

    virtual ~LibraryBaseNetData() = default;
    // False, after a box "label , error text", when the reply's result is false.
    static bool IsNetRespSuccess(const engine::Value& reply, const std::string& label = "");
    static bool ResultIsFalse(const engine::Value& reply);
    void RegNetCallback(int key, Callback fn) { tNetCallbackFunc[key] = std::move(fn); }
    void RemoveNetCallback(int key) { tNetCallbackFunc.erase(key); }

protected:
    // Calls the callback stored under `key`; a reply nobody waits for is not passed on.
    void CallBack(int key, const engine::Value& arg) const;
    std::map<int, Callback> tNetCallbackFunc;
};

// The cards the player has ever owned, by collection kind, and the collection rewards.
class CardAppreciationList : public LibraryBaseNetData {
public:
    struct KindMsg {
        std::int64_t current = 0;
        std::optional<std::int64_t> achievementId;  // the next collection achievement's row id
    };
    struct Achievement {
        engine::Value row;
        bool canGet = false;
    };
    struct BtnDes {
        std::optional<std::string> leftText, allText;
        std::optional<double> leftFraction, allFraction;
    };

    void InitNetPush();
    void SetCardIdArray(const engine::Value& data);
    void netCardAppUpdatePush(const engine::Value& message);
    void SetNextAchievtmentID(int kind, std::int64_t count);
    bool CanGetReward(int kind) const;
    Achievement GetAchievementByClick(int kind, bool left) const;
    BtnDes GetAchievementBtnDes(int kind) const;
    // {all-cards current count, collectable iron + silver + gold cards}.
    std::pair<std::int64_t, std::int64_t> GetSumPre() const;
    const std::set<std::int64_t>& GetCardIdArray(int kind) const;
    const std::vector<std::int64_t>& GetAllCardIdArray(int kind) const;
    void InitAllCardsMsg();
    void cleanAllCardsMsg();
    engine::Value GetDesForUI() const { return {{"canGet", "可以获得："}}; }
    const table::Table* GetCardsColWays() const;
    void clean();

    std::set<std::int64_t> tIronCardIdArray, tSilverCardIdArray, tGoldCardIdArray, tSpecialCardIdArray;
    std::map<int, KindMsg> achievementMsgs;
    std::vector<std::int64_t> tAllICard, tAllSCard, tAllGCard, tAllSpeCard;

private:
    void SetDataByCardMsg(std::int64_t cardId);
    const engine::Value* AchievementRow(std::optional<std::int64_t> id) const;
    std::optional<std::int64_t> GetAchievementMsg(int kind, std::int64_t count) const;
};

// The mail box, newest first.
class MailList : public LibraryBaseNetData {
public:
    void Init();
    void ResetMailList(const engine::Value& mails);
    void RegNetEvent();
    void Destroy();
    void InsertMail(engine::Value record) { tMailList.push_back(std::move(record)); }
    std::optional<engine::Value> DeleteMailByMailId(const engine::Value& mailId);
    const engine::Value* GetMailInfoByIndex(std::size_t position) const;
    std::size_t GetMailListCount() const { return tMailList.size(); }
    std::vector<engine::Value> GetMailIdList() const;
    bool JudgeIsNewMail() const;
    void SetMailDetail(engine::Value record) { tMailDetail = std::move(record); }
    void ResetMailContent(const engine::Value& attachments) { tMailDetail["rewardContent"] = attachments; }
    void netMailUpdatePush(const engine::Value& message);
    void clean();

    // Newest first: for each position, every later mail strictly newer is swapped into it.
    void RankToList();
    // True when send time a is strictly newer than b, compared field by field.
    static bool CompareTime(const std::string& a, const std::string& b);

    void OnDetailResp(const engine::Value& reply);
    void OnDeleteResp(const engine::Value& reply);
    void OnRewardResp(const engine::Value& reply);
    void OnSendResp(const engine::Value& reply);

    std::vector<engine::Value> tMailList;
    engine::Value tMailDetail = engine::Value::object();
};

// Friends or friend requests; the two instances differ in the replies they take.
class Friend : public LibraryBaseNetData {
public:
    void Init();
    void RegNetEvent();
    void Destroy();
    void InsertFriendData(engine::Value record) { tFriendList.push_back(std::move(record)); }
    void DeleteFriendData(const engine::Value& zoneId);
    std::size_t GetFriendCount() const { return tFriendList.size(); }
    engine::Value GetFriendInfoByIndex(std::size_t position) const;
    void sortFriendList();
    void netFriendUpdatePush(const engine::Value& message);
    void clean();

    void OnResultResp(const engine::Value& reply);
    void OnBoxOrCallbackResp(const engine::Value& reply);
    void OnFlowerSendersResp(const engine::Value& reply);

    std::vector<engine::Value> tFriendList;
    bool isRequestList = false;
};

// The four lists, one holder in the module registry, so the tear-down empties them all.
struct ClientLists {
    ClientLists() { requests.isRequestList = true; }
    CardAppreciationList collection;
    MailList mail;
    Friend friends;
    Friend requests;
};

CardAppreciationList& cardAppreciationList();
MailList& mailList();
Friend& friendList();
Friend& friendRequestList();

// Empties every client list for a relogin, in the fixed order.
struct LibraryNetDataMgr {
    static void clean();
};

