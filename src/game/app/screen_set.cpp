#include "game/app/screen_set.h"

#include "game/app/standins.h"
#include "game/ui/activity.h"
#include "game/ui/catalogue_setup.h"
#include "game/ui/common/common_screens.h"
#include "game/ui/loading.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/utils/message_box.h"

namespace {

// The framework's own screens: the message box, the busy indicator and the loading screen.
void RegisterFrameworkScreens(UIMgr& mgr) {
    mgr.DeclareLayout(MessageBox::Layout());
    mgr.DeclareLayout(Activity::Layout());
    mgr.DeclareLayout(Loading::Layout());
}

}  // namespace

void RegisterScreens(UIMgr& mgr) {
    RegisterFrameworkScreens(mgr);
    RegisterCatalogue(mgr);
    RegisterCommonScreens(mgr);
    RegisterStandInScreens(mgr);
    // Registered after the stand-ins: the last registration of a port wins.
    RegisterLoginScreens(mgr);
    RegisterMainSceneScreens(mgr);
    RegisterMainPageScreens(mgr);
    RegisterTaskScreens(mgr);
}
