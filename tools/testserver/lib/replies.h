#pragma once
// The reply envelopes every handler of the test servers sends: a success with code 1000 (with
// `data` when one is given) and a refusal with its code, and the one table of those codes.
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/value.h"

namespace testserver {

// The result codes the servers answer, by what the client's error table (error_code.json) says of
// them; every refusal names its code from here, so that the client has a text for each.
namespace code {
inline constexpr std::int64_t kUnknown = 1001;          // 未知错误: a claim or an action that is not due
inline constexpr std::int64_t kBadFormat = 1002;        // 数据格式错误: a request of the wrong shape or value
inline constexpr std::int64_t kMissing = 1003;          // 缺少数据: no such member, boss, request or skill
inline constexpr std::int64_t kShortGold = 1004;        // 金币不足
inline constexpr std::int64_t kShortStones = 1005;      // 碎片不足: soul stones
inline constexpr std::int64_t kShortDiamonds = 1006;    // 星钻不足
inline constexpr std::int64_t kShortItems = 1008;       // 用户道具数量不足
inline constexpr std::int64_t kCardBagFull = 1009;      // 用户卡牌已达到用户卡牌背包上限
inline constexpr std::int64_t kNoTicket = 1010;         // PVP券为0: no challenge ticket
inline constexpr std::int64_t kOutOfHours = 1011;       // 不在爱神祝福活动的时间段内
inline constexpr std::int64_t kNoneLeft = 1012;         // 当前次数已用完: the day's turns, helps, sweeps
inline constexpr std::int64_t kShortEnergy = 1013;      // 体力点不足: the energy (AP, "User_Energy")
inline constexpr std::int64_t kShortBp = 1014;          // 能量点不足: the BP ("User_Physicl") of a boss attack
inline constexpr std::int64_t kStopped = 1015;          // 服务已停止
inline constexpr std::int64_t kWrongPassword = 1101;    // 账号或密码错误
inline constexpr std::int64_t kAccountTaken = 1102;     // 账号已存在
inline constexpr std::int64_t kElsewhere = 1103;        // 登录超时: signed in elsewhere
inline constexpr std::int64_t kNameTaken = 1104;        // 角色名已存在
inline constexpr std::int64_t kNoRole = 1108;           // 账号没有角色
inline constexpr std::int64_t kNotVip = 1120;           // 非VIP用户
inline constexpr std::int64_t kSignInAgain = 1115;      // 需要重新登录: a token of another sign-in
inline constexpr std::int64_t kUnknownCard = 1201;      // 卡牌不存在
inline constexpr std::int64_t kSkillAtTop = 1204;       // 技能等级已满
inline constexpr std::int64_t kShortAwakening = 1205;   // 觉醒材料不足
// BP不足: the world boss's own, on which the client opens the BP recovery tip (its text names the
// world boss, so the daily and friends' bosses answer kShortBp)
inline constexpr std::int64_t kWorldBossShortBp = 1305;
inline constexpr std::int64_t kAlreadyFriend = 1402;    // 已经是好友
inline constexpr std::int64_t kNoPurchaseLeft = 1502;   // 今日购买次数已用完: the day's tower resets
inline constexpr std::int64_t kMailClaimed = 1903;      // 邮件已领取: a mail claim that took only part of the attachments
// A failed training roll: the training pages play their failure for any refusal and show no text
// of its code, so it answers the table's plain failure rather than a shortage.
inline constexpr std::int64_t kFailedRoll = kUnknown;
}  // namespace code

// The one code a successful reply carries that the error table has no row for: the guild search
// (2303) answers it for a guild it does not know, and the guild page writes its own "公会不存在".
namespace notice {
inline constexpr std::int64_t kNoSuchGuild = 2201;
}  // namespace notice

// {result true, code 1000, message ""} and `data` unless it is null.
engine::Value Ok(engine::Value data = nullptr);
// {result false, code, message}.
engine::Value Refusal(std::int64_t code, const std::string& message = "");

// A server time (seconds since the epoch) on the local clock.
std::tm LocalClock(std::int64_t seconds);
// The same written by `format` (a mail's "%Y-%m-%d %H:%M:%S", a fight report's "%m-%d %H:%M").
std::string LocalTime(std::int64_t seconds, const char* format);

}  // namespace testserver
