/*
 * Registers the login controller and layouts with the screen manager, and opens and closes the
 * server list and the account screen. The open server list is owned by a holder in the module
 * registry, so there is at most one, and callers get a plain pointer that is good until
 * CloseServerList. Layers reach the screen through the UI controller's main layer. The account
 * screen's controller also lives in the registry and is driven by Enter, Exit and Destroy.
 */
#include "game/ui/login/login_screens.h"

#include <memory>

#include "engine/ui/edit_box.h"
#include "engine/ui/layout_reader.h"
#include "game/common/overload_rules.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/common/module_registry.h"
#include "game/ui/login/login_account_ctl.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/login/login_ui.h"
#include "game/ui/login/server_list.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

// Holds the one server list while it is open.
struct ServerListHolder {
    std::unique_ptr<ServerList> list;
};

// Does nothing when the layer, the manager or its UI controller is missing, so a screen can exist
// without being shown.
void AddToMainLayer(engine::Node* layer) {
    if (layer == nullptr || gUIMgr == nullptr || gUIMgr->GetUIController() == nullptr) return;
    gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(layer));
}

}  // namespace

void RegisterLoginScreens(UIMgr& mgr) {
    // Only a factory is handed over here; the controller is made when the catalogue calls it.
    mgr.Catalogue().Register<LoginCtlPort>([] { return std::make_unique<LoginCtl>(); });
    mgr.DeclareLayout(LoginUI::AccountLayout());
    mgr.DeclareLayout(LoginUI::KoreanLayout());
    mgr.DeclareLayout(LoginUI::ChannelLayout());
    mgr.DeclareLayout(ServerList::Layout());
    mgr.DeclareLayout(ServerList::CellLayout());
    mgr.DeclareLayout(LoginAccountView::Layout());
}

namespace login_screens {

// When a list is already open, the servers, recentId and closeCallback of this call are ignored,
// and the first callback stays in force.
ServerList* OpenServerList(std::vector<ServerData>& servers, const engine::Value& recentId,
                           std::function<void()> closeCallback) {
    auto& held = ModuleRegistry::Get<ServerListHolder>();
    if (held.list) {
        // A second login reply: the open list keeps its data and comes to the front.
        engine::RefPtr<engine::Node> layer{held.list->GetUILayer()};
        if (layer) {
            // The layer has to leave its parent before it can be added again on top. The RefPtr
            // above keeps it alive in between, and false leaves its running actions and schedules
            // in place.
            layer->RemoveFromParent(false);
            AddToMainLayer(layer.Get());
        }
        return held.list.get();
    }
    held.list = std::make_unique<ServerList>();
    held.list->Init(engine::LoadLayout(ServerList::Layout().layoutFile), servers, recentId, std::move(closeCallback));
    AddToMainLayer(held.list->GetUILayer());
    return held.list.get();
}

void CloseServerList() {
    auto* held = ModuleRegistry::Find<ServerListHolder>();
    if (held == nullptr || !held->list) return;
    // Taking the list out of the holder first makes GetServerList return null and a nested
    // CloseServerList return early while the layer is being removed. The ServerList itself is
    // destroyed when this function returns, after its layer has left the screen.
    auto list = std::move(held->list);
    if (engine::RefPtr<engine::Node> layer{list->GetUILayer()}) layer->RemoveFromParent(true);
}

// Null when no list is open; the pointer must not be kept past CloseServerList.
ServerList* GetServerList() {
    auto* held = ModuleRegistry::Find<ServerListHolder>();
    return held != nullptr ? held->list.get() : nullptr;
}

void OpenLoginAccount(AccountCallback callback) {
    auto& ctl = ModuleRegistry::Get<LoginAccountCtl>();
    // Enter comes first, as the view added to the main layer is asked for only afterwards.
    ctl.Enter(std::move(callback));
    AddToMainLayer(ctl.GetView().GetView());
}

void CloseLoginAccount() { ModuleRegistry::Get<LoginAccountCtl>().Exit(); }

void DestroyLoginAccount() { ModuleRegistry::Get<LoginAccountCtl>().Destroy(); }

// Builds a one-line input box centred in `panel`, which holds it as a child; the returned pointer
// does not own it and must not outlive that.
engine::EditBox* AddAccountBox(engine::Widget& panel, int maxLength, std::string_view placeholder, bool masked,
                               int touchPriority) {
    constexpr float kWidth = 180;
    constexpr float kHeight = 40;
    auto box = engine::MakeRef<engine::EditBox>(engine::Size{kWidth, kHeight}, global_overload::kPlaceholderFile, touchPriority);
    box->SetFontName(gFontsPath + "/fzctjs.ttf");
    box->SetFontSize(24);
    box->SetFontColor({0, 0, 0});
    box->SetMaxLength(maxLength);
    box->SetPlaceHolder(LanguageReader::GetString(placeholder));
    box->SetPasswordMode(masked);
    box->SetReturnTypeDone();
    box->SetAnchorPoint({0, 0});
    // With the anchor at the lower left corner, half the leftover space on each axis centres the
    // box: a panel of 300 by 60 gives (60, 10). A panel smaller than 180 by 40 gives negative
    // offsets, and the box sticks out evenly.
    box->SetPosition({(panel.GetContentSize().width - kWidth) / 2, (panel.GetContentSize().height - kHeight) / 2});
    // The name follows from `masked` alone, so two boxes of the same kind in one panel would share
    // a name.
    box->SetName(masked ? "editBoxPassword" : "editBoxAccount");
    panel.AddChild(box);
    return box.Get();
}

}  // namespace login_screens
