#pragma once
// `gOrvelle`: the names of the native notifications the channel bridge posts. Only "1004" is
// observed (while a channel-bridge payment waits); the others are reserved names. Published by
// the singleton set-up; the names are constants, so code may also read them from the class.
#include <string_view>

class SDKNoticeConfig {
public:
    static constexpr std::string_view DO_LOGIN_SUCCEED = "1001";
    static constexpr std::string_view DO_LOGIN_FAIL = "1002";
    static constexpr std::string_view DO_LOGOUT_SUCCEED = "1003";
    static constexpr std::string_view DO_PAY_SUCCEED = "1004";
};

extern SDKNoticeConfig* gOrvelle;
