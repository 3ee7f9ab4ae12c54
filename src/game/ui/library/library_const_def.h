#pragma once
// Constants of the data room, shared by its tabs, the mail tab, the card reader and the home page.
#include <map>
#include <string>

namespace library {

inline constexpr int BTN_INFO = 1;
inline constexpr int BTN_ATTAINMENT = 2;
inline constexpr int BTN_CARD_APPRECIATION = 3;
inline constexpr int BTN_FAQ = 4;
inline constexpr int BTN_SOUND_SETTING = 5;

// Layout file of each data-room tab, appended to the layout folder.
inline const std::map<int, std::string> tLibraryCSPath = {
    {BTN_INFO, "/LibraryInfo.json"},
    {BTN_ATTAINMENT, "/LibraryAttainment.json"},
    {BTN_CARD_APPRECIATION, "/LibraryCardAppreciation.json"},
    {BTN_FAQ, "/LibraryFAQUI.json"},
    {BTN_SOUND_SETTING, "/LibrarySoundSetting.json"},
};
inline constexpr const char* ADVISER_CHOICE_CAPATH = "/LibraryPInfoAdviser.json";
inline constexpr const char* TRANSPARENT_REPLACE_ICON_PATH = "/images/common/pub_replace.png";

// The mail screen's layouts (1 to 4) and the callback keys of the mail list (2, 5, 6).
struct MailConfig {
    static constexpr int SHOW_LIST = 1;
    static constexpr int SHOW_REWARD = 2;
    static constexpr int SHOW_REPLY = 3;
    static constexpr int SHOW_DETAIL = 4;
    static constexpr int GET_REWARD = 5;
    static constexpr int GET_REWARD_ALL = 6;
};
inline constexpr MailConfig tMailConfig{};

struct CardAppreciationConfig {
    static constexpr int SHOW_IRON_CARD = 1;
    static constexpr int SHOW_SILVER_CARD = 2;
    static constexpr int SHOW_GOLD_CARD = 3;
    static constexpr int SHOW_SPECIAL_CARD = 4;
    static constexpr int CARD_ICON_MAX_INDEX = 6;
};
inline constexpr CardAppreciationConfig tCardAppreciationConfig{};

struct FAQGuideConfig {
    static constexpr int SHOW_COPY_GUIDE = 1;
    static constexpr int SHOW_IMPROVE_GUIDE = 2;
    static constexpr int SHOW_VALHALLA_GUIDE = 3;
    static constexpr int SHOW_PK_GUIDE = 4;
    static constexpr int SHOW_OTHER_GUIDE = 5;
};
inline constexpr FAQGuideConfig tFAQGuideConfig{};

}  // namespace library
