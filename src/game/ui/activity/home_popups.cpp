#include "game/ui/activity/home_popups.h"

#include "game/data/msg_notice_data.h"
#include "game/ui/activity/active_notice_ui.h"
#include "game/ui/activity/login_reward_ui.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/ui/activity/online_reward_ui.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/ui_manager.h"

namespace {

// The screen manager's way to the online reward: the holder owns its popup; the popup goes with
// the screen manager.
class OnlineRewardScreen : public OnlineRewardUIPort {
public:
    ~OnlineRewardScreen() override { gOLRewardData().DestroyOlRewardUI(); }
    void InitOlRewardUI() override { gOLRewardData().InitOlRewardUI(); }
    engine::Node* GetOlRewardUILayer() override { return gOLRewardData().GetOlRewardUILayer(); }
    void DestroyOlRewardUI() override { gOLRewardData().DestroyOlRewardUI(); }
};

}  // namespace

void RegisterHomePopupScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<OnlineRewardUIPort>([] { return std::make_unique<OnlineRewardScreen>(); });
    mgr.Catalogue().Register<ActiveNoticeUIPort>([] { return std::make_unique<ActivityActiveNoticeUI>(); });
    mgr.Catalogue().Register<LoginRewardUIPort>([] { return std::make_unique<ActivityLoginRewardUI>(); });
    mgr.DeclareLayout(ActivityOLRewardUI::Layout());
    mgr.DeclareLayout(ActivityActiveNoticeUI::Layout());
    mgr.DeclareLayout(ActivityLoginRewardUI::Layout());
    gMsgNoticeData().sources.onlineRewardLeftSec = [] { return gOLRewardData().GetLeftSec(); };
}
