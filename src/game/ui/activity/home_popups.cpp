#include "game/ui/activity/home_popups.h"

#include "game/data/msg_notice_data.h"
#include "game/ui/activity/active_notice_ui.h"
#include "game/ui/activity/login_reward_ui.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/ui/activity/online_reward_ui.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_frame.h"

namespace {

// The screen manager's way to the online reward's popup; the popup goes with the screen manager.
class OnlineRewardScreen : public OnlineRewardUIPort {
public:
    ~OnlineRewardScreen() override { DestroyOlRewardUI(); }
    void InitOlRewardUI() override { gActivityOLRewardUI().Init(gOLRewardData()); }
    engine::Node* GetOlRewardUILayer() override { return gActivityOLRewardUI().GetUILayer(); }
    void DestroyOlRewardUI() override { gActivityOLRewardUI().Destroy(gOLRewardData()); }
};

// What the holder tells: a refusal in the code's box, a claim in rising goods, and the open popup
// closing after the day's last tier or counting down the next one.
void HearOnlineReward(ActivityOLRewardData& data) {
    data.onRefused = [](const engine::Value& reply) { screen_kit::ShowErrorBox(reply); };
    data.onClaimed = [](const engine::Value& rewards) {
        if (ScreenFramePort* frame = ScreenFrame()) frame->RisingGetGoods(rewards);
    };
    data.onTierMoved = [](bool finished) {
        ActivityOLRewardUI& popup = gActivityOLRewardUI();
        if (popup.GetUILayer() == nullptr) return;
        if (finished) {
            if (ScreenFramePort* frame = ScreenFrame()) frame->CloseOnlineReward();
            return;
        }
        popup.RefreshClock(gOLRewardData());
        popup.SetBtnStatus(ActivityOLRewardUI::Waiting);
    };
}

}  // namespace

void RegisterHomePopupScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<OnlineRewardUIPort>([] { return std::make_unique<OnlineRewardScreen>(); });
    mgr.Catalogue().Register<ActiveNoticeUIPort>([] { return std::make_unique<ActivityActiveNoticeUI>(); });
    mgr.Catalogue().Register<LoginRewardUIPort>([] { return std::make_unique<ActivityLoginRewardUI>(); });
    mgr.DeclareLayout(ActivityOLRewardUI::Layout());
    mgr.DeclareLayout(ActivityActiveNoticeUI::Layout());
    mgr.DeclareLayout(ActivityLoginRewardUI::Layout());
    gMsgNoticeData().sources.onlineRewardLeftSec = [] { return gOLRewardData().GetLeftSec(); };
    HearOnlineReward(gOLRewardData());
}
