/*
 * Shows the sorted server list and turns the player's pick into a server choice. Init sorts the
 * caller's list, copies it, finds the preselected position and fills the list view in the same
 * order, so an item's index is also its index in the copy. Taps move the selection mark and change
 * recentServer, and OK sends that server's id through the login controller. The screen closes when
 * the controller calls back, or at once through the close button, and either way the close
 * callback runs last.
 */
#include "game/ui/login/server_list.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/overload_rules.h"
#include "game/common/path_cfg.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/screen_kit.h"

namespace {

// Ids come as numbers or numeric texts; a text that is no number sorts as 0.
double IdNumber(const engine::Value& id) { return engine::AsNumber(id).value_or(0); }

// Ids that both read as numbers are compared as numbers, so 7 and "7" are the same server;
// otherwise the values themselves must be equal.
bool SameId(const engine::Value& a, const engine::Value& b) {
    const auto x = engine::AsNumber(a);
    const auto y = engine::AsNumber(b);
    if (x && y) return *x == *y;
    return a == b;
}

// State 2 shows the full mark and 3 the new mark. Any other state, or one that is no number, gets
// the placeholder picture.
std::string StatusImage(const engine::Value& state) {
    const auto s = engine::AsInt(state).value_or(0);
    if (s == 2) return gImagesPath + "/login/" + ServerList::kFullImage;
    if (s == 3) return gImagesPath + "/login/" + ServerList::kNewImage;
    return std::string(global_overload::kPlaceholderFile);
}

// A name that is not a string is shown as its dumped text, so the number 12 reads "12".
std::string NameOf(const ServerData& s) { return s.name.is_string() ? s.name.get<std::string>() : s.name.dump(); }

}  // namespace

ServerList::ServerList() : UIBase("ServerList") {}

const LayoutLookups& ServerList::Layout() {
    static const LayoutLookups kLayout{"ServerList", "ServerList.json", {
        {"listServer", "ListView"},
        {"panelRecent", "Panel"},
        {"panelRecent/imgSelected", "ImageView"},
        {"panelRecent/lblServerName", "Label"},
        {"btnClose", "Button"},
        {"btnOk", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& ServerList::CellLayout() {
    static const LayoutLookups kLayout{"ServerList", "ServerListCell.json", {
        {"btnServerName", "Button"},
        {"imgServerStatus", "ImageView"},
        {"imgSelected", "ImageView"},
    }};
    return kLayout;
}

void ServerList::Init(engine::RefPtr<engine::Widget> root, std::vector<ServerData>& servers,
                      const engine::Value& recentId, std::function<void()> closeCallback) {
    UIBase::Init(std::move(root));
    funcCloseCallback = std::move(closeCallback);
    // Highest id first, with equal ids keeping their order. Ids 3, 10, 7 become 10, 7, 3; a
    // recentId of 7 then gives recentServer 2. With no match it stays 1, the highest id, and
    // bHasRecent stays false.
    std::stable_sort(servers.begin(), servers.end(),
                     [](const ServerData& a, const ServerData& b) { return IdNumber(a.id) > IdNumber(b.id); });
    // Copied after the sort, because recentServer counts positions in the sorted order.
    tServerListData = servers;
    recentServer = servers.empty() ? 0 : 1;
    for (std::size_t i = 0; i < servers.size(); ++i) {
        if (SameId(servers[i].id, recentId)) {
            recentServer = static_cast<int>(i) + 1;
            bHasRecent = true;
            break;
        }
    }
    if (!rootPanel) return;
    listServer = Find<engine::ListView>("listServer");
    recentMarker_ = Find<engine::ImageView>("panelRecent/imgSelected");
    recentName_ = Find<engine::Label>("panelRecent/lblServerName");
    FillList();
    recentName_->SetTextDirect(recentServer > 0 ? NameOf(servers[recentServer - 1]) : std::string());
    std::weak_ptr<void> alive = AliveToken();
    screen_kit::OnTouchEnded(Find<engine::Button>("btnClose"), alive, [this](engine::Widget*) { Close(); });
    screen_kit::OnTouchEnded(Find<engine::Button>("btnOk"), alive, [this](engine::Widget*) { OnOk(); });
}

void ServerList::FillList() {
    auto cell = engine::LoadLayout(CellLayout().layoutFile);
    if (!cell) {
        engine::LogError("ServerList: no item layout {}", CellLayout().layoutFile);
        return;
    }
    listServer->SetItemModel(cell);
    std::weak_ptr<void> alive = AliveToken();
    // One item is pushed per server, in order and without gaps; OnServerTapped depends on this
    // when it turns an item's index into a server.
    for (const ServerData& server : tServerListData) {
        listServer->PushBackDefaultItem();
        engine::Widget* item = listServer->GetItem(listServer->GetItemCount() - 1);
        auto* name = engine::FindWidget<engine::Button>(*item, "btnServerName", "ServerListCell.json");
        name->SetTitleTextDirect(NameOf(server));
        screen_kit::OnTouchEnded(name, alive, [this](engine::Widget* sender) { OnServerTapped(sender); });
        engine::FindWidget<engine::ImageView>(*item, "imgServerStatus", "ServerListCell.json")
            ->LoadTexture(StatusImage(server.state));
        engine::FindWidget<engine::ImageView>(*item, "imgSelected", "ServerListCell.json")->SetVisible(false);
    }
}

// Clears the earlier marks, then selects the item that holds the tapped button. A tap on the third
// item gives index 2 and recentServer 3, and OnOk reads entry 2 again. Before the first tap
// selectedBefore_ is 0, whose mark is already hidden.
void ServerList::OnServerTapped(engine::Widget* sender) {
    if (recentMarker_->IsVisible()) recentMarker_->SetVisible(false);
    if (engine::Widget* before = listServer->GetItem(selectedBefore_)) {
        engine::FindWidget<engine::ImageView>(*before, "imgSelected", "ServerListCell.json")->SetVisible(false);
    }
    const int index = listServer->SelectItemHolding(sender);
    // When no item holds the sender, the old choice stays in recentServer although its mark is now
    // hidden.
    if (index < 0) return;
    selectedBefore_ = index;
    recentServer = index + 1;
    engine::FindWidget<engine::ImageView>(*listServer->GetItem(index), "imgSelected", "ServerListCell.json")
        ->SetVisible(true);
}

void ServerList::OnOk() {
    // An empty list has nothing to choose: OK does nothing.
    if (oLoginCtl == nullptr || recentServer <= 0) return;
    // A copy, so the values passed to the request do not depend on the screen staying open.
    const ServerData server = tServerListData[static_cast<std::size_t>(recentServer - 1)];
    std::weak_ptr<void> alive = AliveToken();
    // The answer can arrive after the screen has been dropped; the token is tested before `this`
    // is used.
    oLoginCtl->RequestGetUserInfo(engine::Value{{"serverId", server.id}}, server.name, [this, alive] {
        if (!alive.expired()) Close();
    });
}

void ServerList::Close() {
    // The callback outlives the screen, which the close drops.
    auto callback = std::move(funcCloseCallback);
    login_screens::CloseServerList();
    if (callback) callback();
}
