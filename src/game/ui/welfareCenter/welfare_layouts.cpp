/*
 * Holds, for each page layout file, the widget names and types expected in it, and picks the page
 * class for a tab id. RegisterWelfareScreens declares the tables to the screen manager, and the
 * page host calls the factory for ids 1 to 18 when it first opens. The two halves meet in
 * tWelfareUIConfig, whose twelve distinct layout files each have one table here.
 */
#include "game/ui/welfareCenter/welfare_layouts.h"

#include "game/ui/welfareCenter/welfare_center_define.h"
#include "game/ui/welfareCenter/welfare_pages.h"
#include "game/ui/welfareCenter/welfare_reward_rows.h"

namespace {

using L = LayoutLookups;

// Serves tabs 5 and 9, which load the same file. The part before a slash is a parent to look
// under, not a full path: panelCell is itself listed under lstvLogin.
const L kSevenLogin{"welfare ladder pages", "welfareSevenLogin.json", {
    {"lstvLogin", "ListView"}, {"slider", "Slider"}, {"lstvLogin/panelCell", "Panel"}, {"panelCell/lblTitle", "Label"},
    {"panelCell/panelReward", "Panel"}, {"panelCell/imgvReward", "ImageView"}, {"panelReward/child_1", "Panel"},
    {"panelReward/child_5", "Panel"},
}};
const L kMonthCard{"welfare month card", "welfareMonthCard.json", {{"btnBuy", "Button"}, {"lblRemainTime", "Label"}}};
// Here child_1 is a row of lstvStruct with labels inside, not a slot of a reward panel as in
// kSevenLogin.
const L kGrowPlan{"welfare growth plan", "welfareGrowPlan.json", {
    {"lblTitle", "Label"}, {"lblNotice", "Label"}, {"lstvStruct", "ListView"}, {"lstvStruct/child_1", "Panel"},
    {"child_1/lblStruct", "Label"}, {"child_1/lblLackLevel", "Label"}, {"child_1/panelIsGet", "Panel"},
    {"panelIsGet/imgvAlreadyGet", "ImageView"}, {"btnJoinPlan", "Button"},
}};
// A pair is widget name, then type, so ListView appears as both. Names such as Panel_142_0 have to
// match the layout file as they stand.
const L kVip{"welfare VIP", "welfareVIP.json", {
    {"imgvVIP", "ImageView"}, {"lblVIPLevel", "LabelAtlas"}, {"lblExp", "Label"}, {"barExp", "LoadingBar"},
    {"lblLastVIPLevel", "LabelAtlas"}, {"lblCurrentVIPLevel", "LabelAtlas"}, {"lblNextVIPLevel", "LabelAtlas"},
    {"lblVIPLevel_2", "LabelAtlas"}, {"Panel_142_0", "Panel"}, {"Panel_142_2", "Panel"}, {"btnLeft", "Button"},
    {"btnRight", "Button"}, {"btnGoToPay", "Button"}, {"panelDailyReward", "Panel"}, {"panelDailyReward/child_3", "Panel"},
    {"ListView", "ListView"}, {"ListView/panelLabelCell", "Panel"}, {"panelLabelCell/lblLeft", "Label"},
    {"panelLabelCell/lblRight", "Label"}, {"slider", "Slider"},
}};
const L kCdk{"welfare gift code", "welfareCDK.json", {{"editBox", "Panel"}, {"btnGetReward", "Button"}}};
const L kFriend{"welfare friend invitation", "welfareFriendInvent.json", {
    {"lblIdNumber", "Label"}, {"panelEditBox", "Panel"}, {"btnFriendInvit", "Button"}, {"panelIsInvited", "Panel"},
    {"panelIsInvited/imgvFrindID", "ImageView"}, {"panelIsInvited/lblFriendID", "Label"}, {"panel_1/lblLevel", "Label"},
    {"panel_1/panelReward", "Panel"}, {"panel_2/panelReward", "Panel"}, {"panel_3/panelReward", "Panel"},
}};
// child_8 lies beyond the five slots that SetReward fills; SetRewardWithOutAuto reaches it with a
// list of eight.
const L kFirstPay{"welfare first recharge", "welfareFirstPay.json", {{"child_1", "Panel"}, {"child_8", "Panel"}, {"btnGoToPay", "Button"}}};
// Belongs to TOTAL_PAY_VIEW; TOTAL_PAY_R_VIEW carries the same button text but loads the file of
// kConsume.
const L kTotalPay{"welfare total recharge", "welfareTotalPay.json", {
    {"ListView", "ListView"}, {"ListView/panelCell", "Panel"}, {"panelCell/lblTitle", "Label"},
    {"panelCell/panelReward", "Panel"}, {"panelCell/btnBuy", "Button"}, {"lblActiveTime", "Label"},
    {"lblCurrentPay", "Label"}, {"slider", "Slider"},
}};
// Shared by tabs 2, 3, 11, 16, 17 and 18, the same ids that reach the default case of
// MakeWelfarePage, so a name changed in this layout concerns them all.
const L kConsume{"welfare reward rows", "welfareConsume.json", {
    {"lblTime", "Label"}, {"lblActivityDes", "Label"}, {"btnRecharge", "Button"}, {"listViewActivities", "ListView"},
    {"listViewActivities/panelCell", "Panel"}, {"sliderR", "Slider"}, {"panelCell/lblCostDes", "Label"},
    {"panelCell/btnGetR", "Button"}, {"panelCell/imgGot", "ImageView"}, {"panelCell/panelR_1", "Panel"},
    {"panelCell/panelR_5", "Panel"},
}};
// Close to kConsume but for a file of its own: it adds panelCell/lblTitle and has no btnRecharge.
const L kDailyTarget{"welfare power target", "welfareDailyTarget.json", {
    {"lblTime", "Label"}, {"lblActivityDes", "Label"}, {"listViewActivities", "ListView"},
    {"listViewActivities/panelCell", "Panel"}, {"sliderR", "Slider"}, {"panelCell/lblTitle", "Label"},
    {"panelCell/lblCostDes", "Label"}, {"panelCell/btnGetR", "Button"}, {"panelCell/imgGot", "ImageView"},
    {"panelCell/panelR_3", "Panel"},
}};
const L kRandomGift{"welfare limited gift", "welfareRandomGift.json", {
    {"imgvHero", "ImageView"}, {"lblCost", "Label"}, {"btnGo", "Button"}, {"panelReward_1/child_1", "Panel"},
    {"panelReward_2/child_3", "Panel"}, {"panelReward_3/child_3", "Panel"},
}};
const L kCardCollect{"welfare card collection", "welfareCardCollect.json", {
    {"lblTime", "Label"}, {"lblActivityDes", "Label"}, {"listViewActivities", "ListView"},
    {"listViewActivities/panelCell", "Panel"}, {"sliderR", "Slider"}, {"panelCell/lblTitle", "Label"},
    {"panelCell/btnGetR", "Button"}, {"panelCell/lblCard_3", "Label"}, {"panelCell/imgEdg_3", "ImageView"},
    {"panelCell/imgTick_3", "ImageView"}, {"panelCell/panelR_3", "Panel"},
}};

}  // namespace

// The pointers lead to constants that last as long as the program. A new table has to be added
// here as well, or RegisterWelfareScreens does not declare it.
std::vector<const LayoutLookups*> WelfarePageLayouts() {
    return {&kSevenLogin, &kMonthCard, &kGrowPlan, &kVip, &kCdk, &kFriend, &kFirstPay,
            &kTotalPay, &kConsume, &kDailyTarget, &kRandomGift, &kCardCollect};
}

std::unique_ptr<WelfarePage> MakeWelfarePage(int tabId, WelfareCenterUI& host) {
    using namespace welfare;
    switch (tabId) {
        case RANDOM_GIFT_VIEW: return std::make_unique<welfare_ui::RandomGiftTab>();
        case FIRST_PAY_VIEW: return std::make_unique<welfare_ui::FirstPayPage>();
        case SEVEN_LOGIN_VIEW: return std::make_unique<welfare_ui::LadderPage>(false);
        case GRADE_REWARD_VIEW: return std::make_unique<welfare_ui::LadderPage>(true);
        // The host owns this page through its slot, so the reference stays good for the page's
        // life.
        case VIP_VIEW: return std::make_unique<welfare_ui::VipPage>(host);
        case MONTH_CARD_VIEW: return std::make_unique<welfare_ui::MonthCardPage>();
        case GROW_PLAN_VIEW: return std::make_unique<welfare_ui::GrowPlanPage>();
        case TOTAL_PAY_VIEW: return std::make_unique<welfare_ui::TotalPayPage>();
        case FRIEND_INVITE_VIEW: return std::make_unique<welfare_ui::FriendInvitePage>();
        case CDK_REWARD_VIEW: return std::make_unique<welfare_ui::CdkPage>();
        case DAILY_TARGET: return std::make_unique<welfare_ui::DailyTargetTab>();
        case CARDS_COLLECT: return std::make_unique<welfare_ui::CardsCollectTab>();
        // An id with no case lands here too, so a new tab with its own page class needs a case
        // above.
        default: return welfare_ui::MakeRowTab(tabId);
    }
}
