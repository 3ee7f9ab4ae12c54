#pragma once
// The protocol ids of the pushes and requests that more than one part of the test servers sends
// or answers, named once here so that no two files can disagree on one.
#include <cstdint>

namespace testserver::proto {

inline constexpr std::uint32_t kPlayerInfo = 1104;      // the composite player information
inline constexpr std::uint32_t kPlayerPush = 1106;      // changed keys of the player record
inline constexpr std::uint32_t kHelpRequestPush = 1312;  // a friend asks for help against a boss
inline constexpr std::uint32_t kCardChangePush = 1208;  // cards added, changed or removed
inline constexpr std::uint32_t kGoodsPush = 1704;       // item counts of the bag
inline constexpr std::uint32_t kMailPush = 1815;        // a new mail
inline constexpr std::uint32_t kFriendUpdatePush = 1816;
inline constexpr std::uint32_t kTaskPush = 2101;        // moved or new tasks
inline constexpr std::uint32_t kEquipPush = 2209;       // pieces of equipment added, changed or removed

}  // namespace testserver::proto
