#pragma once
// `Utils`, published as `gUtils`: the small services screens of every feature call — release
// silencing, the scroll indicator, UTF-8 counting and cutting, run-by-run translation, countdown
// texts, the button pop-up and the button switch. It keeps no state those operations read; the
// singleton set-up creates the one instance and its tear-down clears it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

class Utils {
public:
    // Start-up step: a release build silences console printing from here on.
    void Init(bool bIsRelease);

    // Characters by the first-byte rule. A missing (null) text raises; a number counts as its
    // decimal text.
    static int GetUTF8StringLength(const engine::Value& text);
    static int GetUTF8StringLength(std::string_view text);
    static int GetUTF8StringLength(const char* text) { return GetUTF8StringLength(std::string_view(text)); }
    static int GetUTF8StringLength(const std::string& text) { return GetUTF8StringLength(std::string_view(text)); }
    // Characters first .. first + count - 1 (count -1: to the end), counted from 1.
    static std::string SubUTF8String(std::string_view text, int first = 1, int count = -1);
    // Each run of multi-byte characters translated as a whole; one-byte characters stay.
    static std::string changeToOtherLanguage(std::string_view text);
    static std::string changeToOtherLanguage(const engine::Value& text);
    static std::string changeToOtherLanguage(const std::string& text) {
        return changeToOtherLanguage(std::string_view(text));
    }
    static std::string changeToOtherLanguage(const char* text) {
        return changeToOtherLanguage(std::string_view(text));
    }
    // "HH:MM:SS", each part at least two digits; hours are not capped.
    static std::string util_CoolingTime_To_String(double seconds);
};

extern Utils* gUtils;
