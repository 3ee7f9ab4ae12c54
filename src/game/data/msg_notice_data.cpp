/*
 * Answers whether a notice of a given kind is due. GetNoticeDataById fills the table from kind to
 * check on the first question, and GetDataById then runs the matching check. The checks read the
 * player record, the client lists, the design tables or the callbacks in sources at the moment of
 * asking; no answer is stored here, so a change shows at the next question. A missing player
 * record or callback counts as no notice.
 */
#include "game/data/msg_notice_data.h"

#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/user_info.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/active_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/library/library_attainment_data.h"
#include "game/ui/library/library_net_data.h"

namespace {

using open_system::ID_DEF;

// Can be null, so each check tests the pointer before it reads a field.
const UserInfo* User() { return data_links::CurrentUser(); }

bool Open(int feature) { return open_system::GetSystemIsOpen(feature, false); }

// Takes any callable whose result converts to bool. An empty one answers false instead of
// throwing.
template <typename F>
bool Ask(const F& fn) {
    return fn ? static_cast<bool>(fn()) : false;
}

// The notice data and whether its Init has run (on the first question).
struct NoticeHolder {
    MsgNoticeData data;
    bool initialised = false;
};

}  // namespace

// Gives access to the data without running its Init; only GetNoticeDataById does that. Callbacks
// put into sources before the first question survive, since Init assigns nothing but the table.
MsgNoticeData& gMsgNoticeData() { return ModuleRegistry::Get<NoticeHolder>().data; }

bool GetNoticeDataById(int kind) {
    auto& holder = ModuleRegistry::Get<NoticeHolder>();
    if (!holder.initialised) {
        holder.data.Init();
        holder.initialised = true;
    }
    return holder.data.GetDataById(kind);
}

// A new kind needs a row here as well as its method, because a kind without a row is answered with
// false and no report.
void MsgNoticeData::Init() {
    tShowMsgList = {
        {MAIL_DATA_MSG, &MsgNoticeData::GetMailData},
        {ATTAINMENT_DATA_MSG, &MsgNoticeData::GetAttainmentData},
        {CHAT_DATA_MSG, &MsgNoticeData::GetChatData},
        {ACTIVE_DATA_MSG, &MsgNoticeData::GetActiveData},
        {GODBLESS_DATA_MSG, &MsgNoticeData::GetGodBlessData},
        {FRIEND_APPLY_DATA_MSG, &MsgNoticeData::GetFriendApplyData},
        {FRIEND_HELP_MSG, &MsgNoticeData::GetDailyBossHelpData},
        {TASK_DATA_MSG, &MsgNoticeData::GetTaskData},
        {WELFARE_CENTER_MSG, &MsgNoticeData::GetWelfareData},
        {REM_CARD_MSG, &MsgNoticeData::GetRemCardData},
        {GAME_QANDA_MSG, &MsgNoticeData::GetQAndAData},
        {OL_REWARD_MSG, &MsgNoticeData::GetOLRewardData},
        {CARD_COL_IRON_MSG, &MsgNoticeData::CarColAchiIronData},
        {CARD_COL_SLIVER_MSG, &MsgNoticeData::CarColAchiSliverData},
        {CARD_COL_GOLD_MSG, &MsgNoticeData::CarColAchiGoldData},
        {CARD_COL_ALL_MSG, &MsgNoticeData::CarColAchiAllData},
        {SUMMON_MSG, &MsgNoticeData::GetFreeSummonData},
        {UNION_CHAT_MSG, &MsgNoticeData::GetUnionChatData},
    };
}

bool MsgNoticeData::GetDataById(int kind) const {
    auto it = tShowMsgList.find(kind);
    // The lookup is tested first, so the member pointer is called only for a kind that was found.
    return it != tShowMsgList.end() && (this->*(it->second))();
}

bool MsgNoticeData::GetMailData() const { return mailList().JudgeIsNewMail(); }
bool MsgNoticeData::GetAttainmentData() const { return LibraryAttainmentData::Instance().JudgeIsAward(); }
bool MsgNoticeData::GetChatData() const { return Ask(sources.chatMsgState); }
bool MsgNoticeData::GetUnionChatData() const { return Ask(sources.unionChatMsgState); }
bool MsgNoticeData::GetDailyBossHelpData() const {
    return sources.helpFriendCount && sources.helpFriendCount() > 0;
}
bool MsgNoticeData::GetTaskData() const { return Ask(sources.taskFinished); }
bool MsgNoticeData::GetWelfareData() const { return Ask(sources.welfareNotice); }
bool MsgNoticeData::GetFriendApplyData() const { return friendRequestList().GetFriendCount() > 0; }

bool MsgNoticeData::GetGodBlessData() const {
    const UserInfo* u = User();
    // Only a count of exactly 1 is due; 0 and 2 both give no notice.
    return u && u->godBlessCount == 1;
}

bool MsgNoticeData::GetRemCardData() const {
    const UserInfo* u = User();
    // Due while the count is below 1, and only if the feature is open; the open check is reached
    // last, after the player and the count have passed.
    return u && u->MemoryCardCount < 1 && Open(ID_DEF.REM_CARD);
}

bool MsgNoticeData::GetQAndAData() const {
    const UserInfo* u = User();
    return u && u->AnswersCount < 1 && Open(ID_DEF.QANDA);
}

bool MsgNoticeData::GetOLRewardData() const {
    // No callback and a callback without a value both mean no notice. Only a remaining time of
    // exactly 0 is due, so an unknown time is not taken for a finished one.
    if (!sources.onlineRewardLeftSec) return false;
    auto left = sources.onlineRewardLeftSec();
    return left && *left == 0;
}

// This check and the next three differ only in the number given to CanGetReward, 1 to 4; all
// depend on the same card library feature being open.
bool MsgNoticeData::CarColAchiIronData() const { return cardAppreciationList().CanGetReward(1) && Open(ID_DEF.CARD_LIBRARY); }
bool MsgNoticeData::CarColAchiSliverData() const { return cardAppreciationList().CanGetReward(2) && Open(ID_DEF.CARD_LIBRARY); }
bool MsgNoticeData::CarColAchiGoldData() const { return cardAppreciationList().CanGetReward(3) && Open(ID_DEF.CARD_LIBRARY); }
bool MsgNoticeData::CarColAchiAllData() const { return cardAppreciationList().CanGetReward(4) && Open(ID_DEF.CARD_LIBRARY); }

bool MsgNoticeData::GetFreeSummonData() const {
    const UserInfo* u = User();
    // The notice is due at 0, not at 1, whatever the field's name suggests.
    return u && u->freeSummon.isFree == 0;
}

// The reward rows of the daily-activeness table, in table order.
std::vector<engine::Value> MsgNoticeData::ActiveRewards() const {
    if (sources.activeRewards) return sources.activeRewards();
    std::vector<engine::Value> rows;
    if (!gConfigReader) return rows;
    const std::size_t count = ActiveDailyConfig::GetRewardCount();
    // The reader counts its rewards from 1, so the loop includes count itself. Rows are copied,
    // and a number without a row is passed over.
    for (std::size_t i = 1; i <= count; ++i) {
        if (const engine::Value* row = ActiveDailyConfig::GetReward(static_cast<std::int64_t>(i))) rows.push_back(*row);
    }
    return rows;
}

std::size_t MsgNoticeData::ActiveTaskCount() const {
    if (sources.activeTaskCount) return sources.activeTaskCount();
    return gConfigReader ? ActiveDailyConfig::GetCountNumber() : 0;
}

// A reward is due when its claim flag is 0 and the score in list[0] has reached its scoreTotal:
// with a score of 80, an unclaimed reward at 60 gives true and one at 100 does not. The empty test
// has to come first because list[0] is read without a further check.
bool MsgNoticeData::GetActiveData() const {
    const UserInfo* u = User();
    if (!u || u->activeCount.empty()) return false;  // nothing parsed yet
    const auto& list = u->activeCount;
    auto rewards = ActiveRewards();
    const std::size_t tasks = ActiveTaskCount();
    for (std::size_t i = 1; i <= rewards.size(); ++i) {
        // ClaimFlag takes the reward's number from 1, while the vector starts at 0, hence i - 1
        // here. A row without scoreTotal can never be due.
        auto need = engine::GetNumber(rewards[i - 1], "scoreTotal");
        if (ActiveDailyConfig::ClaimFlag(list, i, rewards.size(), tasks) == 0 && need &&
            static_cast<double>(list[0]) >= *need) {
            return true;
        }
    }
    return false;
}

