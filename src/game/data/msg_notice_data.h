#pragma once
// The 18 notice predicates behind red points: each a yes-or-no question about the present state
// of the data model and a few feature modules. Nothing is cached; every question reads the state
// as it is. One instance, gMsgNoticeData, filled on the first question.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/value.h"


// Notice kinds.
inline constexpr int MAIL_DATA_MSG = 1;
inline constexpr int ATTAINMENT_DATA_MSG = 2;
inline constexpr int CHAT_DATA_MSG = 3;
inline constexpr int ACTIVE_DATA_MSG = 4;
inline constexpr int GODBLESS_DATA_MSG = 5;
inline constexpr int FRIEND_APPLY_DATA_MSG = 6;
inline constexpr int FRIEND_HELP_MSG = 7;
inline constexpr int TASK_DATA_MSG = 8;
inline constexpr int WELFARE_CENTER_MSG = 9;
inline constexpr int REM_CARD_MSG = 10;
inline constexpr int GAME_QANDA_MSG = 11;
inline constexpr int OL_REWARD_MSG = 12;
inline constexpr int CARD_COL_IRON_MSG = 13;
inline constexpr int CARD_COL_SLIVER_MSG = 14;
inline constexpr int CARD_COL_GOLD_MSG = 15;
inline constexpr int CARD_COL_ALL_MSG = 16;
inline constexpr int SUMMON_MSG = 17;
inline constexpr int UNION_CHAT_MSG = 18;

// The feature modules outside the data model whose state some notices read; each module
// installs its question when it exists, and a missing one answers "not due".
struct NoticeSources {
    std::function<bool()> chatMsgState;
    std::function<bool()> unionChatMsgState;
    std::function<std::int64_t()> helpFriendCount;
    std::function<bool()> taskFinished;
    std::function<bool()> welfareNotice;
    std::function<std::optional<std::int64_t>()> onlineRewardLeftSec;
    // The daily-activeness reward rows in table order (each with scoreTotal); empty: the table.
    std::function<std::vector<engine::Value>()> activeRewards;
    // The number of daily-activeness tasks; empty: the table's.
    std::function<std::size_t()> activeTaskCount;
};

class MsgNoticeData {
public:
    void Init();
    bool GetDataById(int kind) const;

    NoticeSources sources;

private:
    std::vector<engine::Value> ActiveRewards() const;
    std::size_t ActiveTaskCount() const;
    bool GetActiveData() const;
    std::map<int, bool (MsgNoticeData::*)() const> tShowMsgList;

    bool GetMailData() const;
    bool GetAttainmentData() const;
    bool GetChatData() const;
    bool GetGodBlessData() const;
    bool GetFriendApplyData() const;
    bool GetDailyBossHelpData() const;
    bool GetTaskData() const;
    bool GetWelfareData() const;
    bool GetRemCardData() const;
    bool GetQAndAData() const;
    bool GetOLRewardData() const;
    bool CarColAchiIronData() const;
    bool CarColAchiSliverData() const;
    bool CarColAchiGoldData() const;
    bool CarColAchiAllData() const;
    bool GetFreeSummonData() const;
    bool GetUnionChatData() const;
};

MsgNoticeData& gMsgNoticeData();

// The data manager's entry: initialises the predicates on the first call.
bool GetNoticeDataById(int kind);

