#include "game/app/screen_set.h"

#include "game/app/standins.h"
#include "game/ui/activity.h"
#include "game/ui/catalogue_setup.h"
#include "game/ui/loading.h"
#include "game/ui/ui_manager.h"
#include "game/ui/valhalla/valhalla_ui.h"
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
    RegisterValhallaScreens(mgr);
    RegisterStandInScreens(mgr);
}
