/*
 * Keeps two rule tables over the player record, one for listing a tab and one for its red dot.
 * Listing rules run once, when GetInitConfig first asks for the show table, and the resulting ids
 * are joined with button texts and layout names into entries. Dot rules run at each question. The
 * three parts live in one registry module, so releasing it drops the rules and lists together.
 */
#include "game/ui/welfareCenter/welfare_center_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"

namespace {

using namespace welfare;

constexpr std::int64_t kOneDay = 86400;
// Inclusive: level 20 still gets the dot, level 21 does not.
constexpr std::int64_t kLastGrowPlanDotLevel = 20;

const UserInfo* Player() { return gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr; }

std::int64_t Now() { return gDataMgr != nullptr ? gDataMgr->GetServerTime() : 0; }

// Looks at the first element alone: {1, 0} passes, {0, 1} and an empty list do not.
bool FirstIsOne(const std::vector<std::int64_t>& list) { return !list.empty() && list.front() == 1; }

bool AnyClaimable(const std::vector<std::int64_t>& states) {
    return std::any_of(states.begin(), states.end(), [](std::int64_t s) { return s == 1; });
}

bool NoInviter(const UserInfo& u) { return u.inviteReward.usedCDK.empty() || u.inviteReward.usedCDK == "0"; }

}  // namespace

// --- listing ------------------------------------------------------------------------------------

const std::vector<int>& WelfareCenterData::GetShowTable() {
    // The listing rules run once, so a first request made without a data manager keeps just the
    // tabs whose rule is always true.
    if (tObjList.empty()) Init();
    return tShowTable;
}

bool WelfareCenterData::JudgeInRank(const engine::Value& window, std::int64_t now) {
    const std::optional<std::int64_t> st = engine::GetInt(window, "st");
    const std::optional<std::int64_t> et = engine::GetInt(window, "et");
    if (!st || !et) return false;
    // Both ends are exclusive: with st 1000 and et 2000 the window is open from 1001 to 88399,
    // since 2000 + 86400 = 88400.
    return *st < now && now < *et + kOneDay;
}

void WelfareCenterData::Init() {
    const auto with = [](auto test) {
        // Looks up the player at each call and keeps no pointer to the record; with no player the
        // rule is false.
        return [test] {
            const UserInfo* u = Player();
            return u != nullptr && test(*u);
        };
    };
    const auto never = [] { return false; };
    const auto always = [] { return true; };
    tObjList = {
        {RANDOM_GIFT_VIEW, never},
        {DAILY_CONSUME_VIEW, with([](const UserInfo& u) { return FirstIsOne(u.dailyRecharge); })},
        {SEVENDAYS_LIGIN_VIEW, with([](const UserInfo& u) {
             auto it = u.d7loginactivity.find(1);
             return it != u.d7loginactivity.end() && it->second == 1;
         })},
        {FIRST_PAY_VIEW, with([](const UserInfo& u) { return u.totalPay <= 0; })},
        {SEVEN_LOGIN_VIEW, with([](const UserInfo& u) { return engine::AsInt(u.welfareActiveData.loginDays) == 1; })},
        {VIP_VIEW, always},
        {MONTH_CARD_VIEW, always},
        {GROW_PLAN_VIEW, always},
        {GRADE_REWARD_VIEW, always},
        {TOTAL_PAY_VIEW, with([](const UserInfo& u) { return JudgeInRank(u.welfareActiveData.totalPay, Now()); })},
        {CONTINUE_PAY_VIEW, with([](const UserInfo& u) { return u.continueRecharge.status == 1; })},
        {FRIEND_INVITE_VIEW, always},
        {CDK_REWARD_VIEW, always},
        {DAILY_TARGET, never},
        {CARDS_COLLECT, never},
        {TOTAL_CONSUME_VIEW, with([](const UserInfo& u) { return u.sectionRecharge.status == 1; })},
        {DAILY_PAY_R_VIEW, with([](const UserInfo& u) { return u.everydayPay.status == 1; })},
        {TOTAL_PAY_R_VIEW, with([](const UserInfo& u) { return u.duringPay.status == 1; })},
    };
    // Clearing first keeps a repeated Init from doubling the ids. The map below runs by ascending
    // id, which gives the display order.
    tShowTable.clear();
    for (const auto& [id, test] : tObjList) {
        if (test()) tShowTable.push_back(id);
    }
}

// --- red dots -----------------------------------------------------------------------------------

void WelfareCenterMsg::Init() {
    // These rules are stored here and run at each later question. They are separate from listing:
    // RANDOM_GIFT_VIEW is due here but not listed, so GetData does not count it.
    const auto with = [](auto test) {
        return [test] {
            const UserInfo* u = Player();
            return u != nullptr && test(*u);
        };
    };
    const auto never = [] { return false; };
    tObjList = {
        {RANDOM_GIFT_VIEW, [] { return true; }},
        {DAILY_CONSUME_VIEW, never},
        {SEVENDAYS_LIGIN_VIEW, never},
        {FIRST_PAY_VIEW, with([](const UserInfo& u) { return u.totalPay <= 0; })},
        {SEVEN_LOGIN_VIEW, never},
        {VIP_VIEW, never},
        {MONTH_CARD_VIEW, with([](const UserInfo& u) { return u.monthCardRemainDay == 0; })},
        {GROW_PLAN_VIEW,
         with([](const UserInfo& u) { return u.level <= kLastGrowPlanDotLevel && u.isJoinGrowPlan == 0; })},
        {GRADE_REWARD_VIEW, never},
        {TOTAL_PAY_VIEW, never},
        {CONTINUE_PAY_VIEW, with([](const UserInfo& u) {
             return std::any_of(u.continueRecharge.dailyData.begin(), u.continueRecharge.dailyData.end(),
                                [](const ContinueRechargeDay& d) { return d.state == 1; });
         })},
        {FRIEND_INVITE_VIEW, with(NoInviter)},
        {CDK_REWARD_VIEW, never},
        {DAILY_TARGET, never},
        {CARDS_COLLECT, never},
        {TOTAL_CONSUME_VIEW, with([](const UserInfo& u) { return AnyClaimable(u.sectionRecharge.data); })},
        {DAILY_PAY_R_VIEW, with([](const UserInfo& u) { return AnyClaimable(u.everydayPay.data); })},
        {TOTAL_PAY_R_VIEW, with([](const UserInfo& u) { return AnyClaimable(u.duringPay.data); })},
    };
}

bool WelfareCenterMsg::GetDataByIndex(int tabId) {
    if (tObjList.empty()) Init();
    // find is used because operator[] would insert an empty function for an unknown id, and
    // calling that throws.
    auto it = tObjList.find(tabId);
    if (it == tObjList.end()) {
        engine::LogWarn("nIndex is error , please check it!!");
        return false;
    }
    return it->second();
}

bool WelfareCenterMsg::GetData() {
    for (const auto& entry : gWelfareCenterDataMgr().GetInitConfig()) {
        if (GetDataByIndex(entry.id)) return true;
    }
    return false;
}

// --- the frame's list ---------------------------------------------------------------------------

const std::vector<WelfareCenterDataMgr::Entry>& WelfareCenterDataMgr::GetInitConfig() {
    // An unset optional means not built yet, so a list that came out empty is not built again at
    // each call.
    if (!tObjList) Init();
    return *tObjList;
}

void WelfareCenterDataMgr::Init() {
    std::vector<Entry> list;
    for (int id : gWelfareCenterData().GetShowTable()) {
        auto row = tWelfareUIConfig().find(id);
        // An id without a config row is dropped, and the later tabs move up one position.
        if (row != tWelfareUIConfig().end()) list.push_back({id, row->second});
    }
    tObjList = std::move(list);
}

// The pointer leads into the stored vector and is valid until Init runs again or the module is
// released. With seven entries, position 7 gives index 6, while 0 and 8 give null.
const WelfareCenterDataMgr::Entry* WelfareCenterDataMgr::GetObjByIndex(int position) {
    const auto& list = GetInitConfig();
    return position >= 1 && position <= static_cast<int>(list.size()) ? &list[position - 1] : nullptr;
}

WelfareCenterData& gWelfareCenterData() { return ModuleRegistry::Get<WelfareTabLists>().data; }
WelfareCenterMsg& gWelfareCenterMsg() { return ModuleRegistry::Get<WelfareTabLists>().msg; }
WelfareCenterDataMgr& gWelfareCenterDataMgr() { return ModuleRegistry::Get<WelfareTabLists>().mgr; }
void ForgetWelfareTabs() { ModuleRegistry::Release<WelfareTabLists>(); }
