#pragma once
// The energy a boss attack needs, as the world boss and the help-a-friend boss both ask it: the
// ordinary attack 20, the all-out attack 100 (attack types 1 and 2); one point short sends
// nothing and opens the energy recovery tip.
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct BpLimitCase {
    std::string button;  // the attack button's path
    std::int64_t bp;     // the player's energy
    bool sends;
    int attackType;
};

// The cases at each limit, for attack buttons found under `panel` ("CostBpPanel/").
inline std::vector<BpLimitCase> BpLimitCases(const std::string& panel) {
    return {
        {panel + "PuTongButton", 19, false, 1},
        {panel + "PuTongButton", 20, true, 1},
        {panel + "AllPowerButton", 99, false, 2},
        {panel + "AllPowerButton", 100, true, 2},
    };
}

}  // namespace test_support
