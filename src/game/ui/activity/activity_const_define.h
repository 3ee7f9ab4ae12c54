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

}  // namespace activity
