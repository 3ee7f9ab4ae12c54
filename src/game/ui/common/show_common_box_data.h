#pragma once
// `gCommonBoxConfig`: the codes of the common boxes that screens open by number through the
// screen manager's ShowCommonBox. Made by the singleton set-up and published for the run.
#include <array>

#include "game/common/startup_trace.h"

class CommonBoxConfig {
public:
    static constexpr int SHOW_LACK_DIAMOND = 1001;  // diamonds lacking, leads to recharging
    static constexpr int SHOW_FULL_CARD = 1002;     // card bag full, leads to expanding or training
    static constexpr int SHOW_CDKEY_REWARD = 1003;  // a titled reward list that rises when confirmed

    CommonBoxConfig() { TraceStartup("gCommonBoxConfig:new"); }

    static constexpr std::array<int, 3> Values() { return {SHOW_LACK_DIAMOND, SHOW_FULL_CARD, SHOW_CDKEY_REWARD}; }
    static constexpr bool Contains(int code) {
        for (int value : Values()) {
            if (value == code) return true;
        }
        return false;
    }
};

extern CommonBoxConfig* gCommonBoxConfig;
