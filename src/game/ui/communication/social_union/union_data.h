#pragma once
// `gUnionData`: the client's mirror of the player's guild standing and the one receiver of the
// guild replies 2301 to 2322. Each reply is checked, parsed whole, committed to the model, and
// then the one callback registered for its id runs (the last registration wins; callbacks stay
// until replaced). A failed reply changes nothing and is announced as E_UNION_REFUSED, for the
// social frame to show the error-code text. The model
// listens only between Init and Destroy (the social frame's root lifetime); its values are never
// reset, not at logout nor when the player leaves a guild. One object for the run.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

struct UnionRecord {
    std::int64_t unionId = 0;
    std::string unionName;
    std::int64_t unionLevel = 0;
    std::string unionNotice;
    std::int64_t currentPerson = 0;
    std::int64_t totalPerson = 0;
    std::int64_t unionExp = 0;
    std::int64_t unionMaxExp = 0;
    std::string charmanName;
    std::int64_t charmanPic = 0;
};

struct MemberRecord {
    std::string name;
    std::int64_t level = 0;
    std::int64_t post = 0;
    std::int64_t contribute = 0;
    std::int64_t userId = 0;
};

struct GoodsRecord {
    std::int64_t coinType = 0;
    std::int64_t goodsId = 0;
    std::int64_t count = 0;
    std::int64_t surPlusCount = 0;
    std::int64_t feats = 0;
};

struct SignData {
    std::optional<std::int64_t> signState;
    std::optional<std::int64_t> signCount;
};

// What a callback is told: the decoded reply, and for the replies that carry them the parsed
// guild found (2303), the goods with the refresh count (2317, 2319) and the feats (2317).
struct UnionReply {
    explicit UnionReply(const engine::Value& r, std::int64_t c = 0) : reply(r), code(c) {}
    const engine::Value& reply;
    std::int64_t code = 0;
    std::optional<UnionRecord> found;
    std::vector<GoodsRecord> goods;
    std::int64_t refreshCount = 0;
    std::int64_t feats = 0;
};

class UnionData {
public:
    using Callback = std::function<void(const UnionReply&)>;
    static constexpr std::size_t MAX_UNION_APPLY = 5;
    static constexpr int kFirstId = 2301;
    static constexpr int kLastId = 2322;

    UnionData() = default;
    ~UnionData();
    UnionData(const UnionData&) = delete;
    UnionData& operator=(const UnionData&) = delete;

    void Init();
    void RegNetCallback(int protoId, Callback func) { tCallBackFunc[protoId] = std::move(func); }
    void Destroy();
    bool IsListening() const { return listening_; }

    bool JudgeUnionIsInApplyList(std::int64_t nUnionId) const;
    void AddDataToApplyList(std::int64_t nUnionId);
    void ResetUnionList() { unionList.clear(); }
    void DeleteCellInApplyList(std::size_t nIndex);
    void DeleteCellInMemberList(std::size_t nIndex);
    // False (nothing changed) when there is no such row or the record does not parse.
    bool ChangeCellMemberList(std::size_t nIndex, const engine::Value& tData);
    std::int64_t GetUnionSkillColdTime() const { return Endtime; }
    static std::vector<MemberRecord>& ResetMemberRank(std::vector<MemberRecord>& tMemberList);
    void LoadNextPage() { ++nCurrentListPage; }
    bool CanJoinUnion() const { return myApplyUnionList.size() < MAX_UNION_APPLY; }

    // Parsers of outside objects: nothing, with the reason in `why`, when a key that must be a
    // number holds something else or the object is not an object. Missing keys read as 0 or "".
    static std::optional<UnionRecord> ParseUnionData(const engine::Value& tData, std::string* why = nullptr);
    static std::optional<MemberRecord> ParseMemberData(const engine::Value& tData, std::string* why = nullptr);
    static std::optional<std::vector<GoodsRecord>> ParseUnionShopData(const engine::Value& tData,
                                                                      std::string* why = nullptr);
    // Writes the keys present into the model; false (nothing written) when one is malformed.
    bool ParseUserData(const engine::Value& tData, std::string* why = nullptr);

    // The reply handler of one protocol id (the bus calls it while listening).
    void OnReply(int protoId, const engine::Value& reply);

    std::map<int, Callback> tCallBackFunc;
    // Whether the player is in a guild, as the guild information, a creation or a departure
    // last said.
    bool bJoinUnion = false;
    UnionRecord unionInfo;
    std::vector<MemberRecord> myUnionApplyList;
    std::vector<UnionRecord> unionList;
    std::vector<UnionRecord> addUnionList;
    std::vector<MemberRecord> memberList;
    std::vector<std::int64_t> myApplyUnionList;
    std::int64_t myUnionPrivilege = 0;
    std::int64_t currentDonateCount = 0;
    std::int64_t nCurrentListPage = 0;
    SignData signData;
    std::int64_t feats = 0;
    std::int64_t contribute = 0;
    std::int64_t Use_Value = 0;
    std::int64_t Endtime = 0;
    std::array<std::int64_t, 7> SkillInfo{};  // entries 1 to 6; entry 0 unused

private:
    // One reply's parse-and-commit; false with `why` set when it is malformed (nothing changed).
    bool Handle(int protoId, const engine::Value& reply, UnionReply& told, std::string& why);
    bool HandleUnionInfo(const engine::Value& reply);
    bool HandleShop(int protoId, const engine::Value& data, UnionReply& told, std::string& why);
    bool HandleSkill(int protoId, const engine::Value& data, std::string& why);
    void CallBack(int protoId, const UnionReply& told) const;
    static void AnnounceRefusal(int protoId, const engine::Value& reply);
    bool listening_ = false;
};

UnionData& gUnionData();
