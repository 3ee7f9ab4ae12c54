#pragma once
// Tab ids of the activity panel and page ids of its two containers with pages of their own.
namespace activity {

inline constexpr int BTN_MAIL = 1;
inline constexpr int BTN_DAILY_ACTIVE = 2;
inline constexpr int BTN_FRIEND_INVITE = 3;
inline constexpr int BTN_PAY = 4;
inline constexpr int BTN_ACTIVE_NOTICE = 5;
inline constexpr int BTN_BLACK_SHOP = 6;
inline constexpr int BTN_LOGIN_REWARD = 7;
inline constexpr int BTN_ACTIVE_REWARD = 8;
inline constexpr int BTN_ONLINE_REWARD = 9;

// Pages of the activity rewards.
inline constexpr int SHOW_CDKEY_VIEW = 1;
inline constexpr int SHOW_FRIEND_INVITE_VIEW = 2;
inline constexpr int SHOW_ONLINE_VIEW = 3;
inline constexpr int SHOW_GROW_VIEW = 4;

// Pages of the daily events, with their two title lines.
inline constexpr int SHOW_HUOYUE_VIEW = 1;
inline constexpr int SHOW_PLATE_VIEW = 2;
inline constexpr int SHOW_VIP_PLATE_VIEW = 3;
inline constexpr int SHOW_GODBLESS_VIEW = 4;
inline constexpr int SHOW_REMCARD_VIEW = 5;
inline constexpr int SHOW_QANDA_VIEW = 6;

struct ActiveConfig {
    const char* ChineseName;
    const char* EnglishName;
};
// By page id less one.
inline constexpr ActiveConfig tActiveConfig[] = {
    {"日常活动", "-DailyEvents-"},   {"日常活动", "-LuckyRoulette-"},  {"日常活动", "-VIPRoulette-"},
    {"日常活动", "-GoddessBlessing-"}, {"日常活动", "-RememberCards-"}, {"日常活动", "-GameAnswers-"},
};

}  // namespace activity
