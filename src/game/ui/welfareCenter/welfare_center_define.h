/*
 * Gives the numbers that the listing rules, dot rules, page factory and page host share as keys.
 * The tables are ordered maps, so a lower id is displayed earlier. An id is not a position: ids 4
 * and 6 can stand at positions 1 and 2.
 */
#pragma once
// Tab ids of the welfare centre in display order, with each tab's button text and page layout.
#include <map>
#include <string>

namespace welfare {

inline constexpr int RANDOM_GIFT_VIEW = 1;
inline constexpr int DAILY_CONSUME_VIEW = 2;
inline constexpr int SEVENDAYS_LIGIN_VIEW = 3;
inline constexpr int FIRST_PAY_VIEW = 4;
inline constexpr int SEVEN_LOGIN_VIEW = 5;
inline constexpr int VIP_VIEW = 6;
inline constexpr int MONTH_CARD_VIEW = 7;
inline constexpr int GROW_PLAN_VIEW = 8;
inline constexpr int GRADE_REWARD_VIEW = 9;
inline constexpr int TOTAL_PAY_VIEW = 10;
inline constexpr int CONTINUE_PAY_VIEW = 11;
inline constexpr int FRIEND_INVITE_VIEW = 12;
inline constexpr int CDK_REWARD_VIEW = 13;
inline constexpr int DAILY_TARGET = 14;
inline constexpr int CARDS_COLLECT = 15;
inline constexpr int TOTAL_CONSUME_VIEW = 16;
inline constexpr int DAILY_PAY_R_VIEW = 17;
inline constexpr int TOTAL_PAY_R_VIEW = 18;
inline constexpr int DAILY_LOGIN_VIEW = 19;  // declared, never shown
// The host makes a page object for each id from 1 to this one, so a new tab with a higher id needs
// this raised. DAILY_LOGIN_VIEW lies above it and has no config row.
inline constexpr int kLastTab = TOTAL_PAY_R_VIEW;

struct TabConfig {
    std::string btnName;
    std::string rootFile;
};

// Tabs may share a layout file: ids 5 and 9 both use welfareSevenLogin.json, and the host still
// loads a separate widget tree for each. A tab without a row here is left out of the list and gets
// no page root.
inline const std::map<int, TabConfig>& tWelfareUIConfig() {
    static const std::map<int, TabConfig> kConfig = {
        {RANDOM_GIFT_VIEW, {"限时礼包", "welfareRandomGift.json"}},
        {DAILY_CONSUME_VIEW, {"每日消费", "welfareConsume.json"}},
        {SEVENDAYS_LIGIN_VIEW, {"七天奖励", "welfareConsume.json"}},
        {FIRST_PAY_VIEW, {"首充奖励", "welfareFirstPay.json"}},
        {SEVEN_LOGIN_VIEW, {"七天登录", "welfareSevenLogin.json"}},
        {VIP_VIEW, {"VIP", "welfareVIP.json"}},
        {MONTH_CARD_VIEW, {"月卡返利", "welfareMonthCard.json"}},
        {GROW_PLAN_VIEW, {"成长计划", "welfareGrowPlan.json"}},
        {GRADE_REWARD_VIEW, {"等级礼包", "welfareSevenLogin.json"}},
        {TOTAL_PAY_VIEW, {"累计充值", "welfareTotalPay.json"}},
        {CONTINUE_PAY_VIEW, {"连续充值", "welfareConsume.json"}},
        {FRIEND_INVITE_VIEW, {"好友邀请", "welfareFriendInvent.json"}},
        {CDK_REWARD_VIEW, {"激活码", "welfareCDK.json"}},
        {DAILY_TARGET, {"七天目标", "welfareDailyTarget.json"}},
        {CARDS_COLLECT, {"英灵收集", "welfareCardCollect.json"}},
        {TOTAL_CONSUME_VIEW, {"累计消费", "welfareConsume.json"}},
        {DAILY_PAY_R_VIEW, {"每日充值", "welfareConsume.json"}},
        {TOTAL_PAY_R_VIEW, {"累计充值", "welfareConsume.json"}},
    };
    return kConfig;
}

}  // namespace welfare
