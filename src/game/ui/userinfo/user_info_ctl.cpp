/*
 * Writes the player record's name, level and VIP badge into a panel that is loaded on first use
 * and then kept, so RefreshUI may be called before anything else has asked for the panel.
 */
#include "game/ui/userinfo/user_info_ctl.h"

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/vip_reader.h"
#include "game/data/value_forms.h"
#include "game/ui/ui_manager.h"

const LayoutLookups& UserInfoCtl::Layout() {
    static const LayoutLookups kLayout{"UserInfoCtl", kLayoutFile, {
        {"lblUserName", "Label"}, {"lblLevel", "Label"}, {"imgvVip", "ImageView"},
    }};
    return kLayout;
}

// A failed load throws and leaves rootPanel empty, so a later call tries the file again; a caller
// that gets a return value has a usable panel.
engine::Widget* UserInfoCtl::GetRootPanel() {
    if (!rootPanel) {
        rootPanel = engine::LoadLayout(kLayoutFile);
        if (!rootPanel) throw engine::ScriptError(std::string("UserInfoCtl: ") + kLayoutFile + " did not load");
    }
    return rootPanel.Get();
}

void UserInfoCtl::View::RefreshUI() {
    engine::Widget& root = *owner_.GetRootPanel();
    const UserInfo& user = gDataMgr->GetUserinfo();
    engine::FindWidget<engine::Label>(root, "lblUserName", kLayoutFile)->SetText(user_forms::AsText(user.userName));
    engine::FindWidget<engine::Label>(root, "lblLevel", kLayoutFile)->SetText("Lv." + std::to_string(user.level));
    // badges exist for the three tiers and none; a higher value keeps the last badge
    if (user.vip < VIPReader::NON_VIP || user.vip > VIPReader::GOLD_VIP) return;
    // GetPathById may give no path; the picture then stays as it was, as it does for a tier out of
    // range.
    if (std::optional<std::string> badge = VIPReader::GetPathById(engine::Value(user.vip))) {
        engine::FindWidget<engine::ImageView>(root, "imgvVip", kLayoutFile)->LoadTexture(*badge);
    }
}

UserInfoCtl& gUserInfoCtl() { return ModuleRegistry::Get<UserInfoCtl>(); }

void RegisterUserInfoPanel(UIMgr& mgr) { mgr.DeclareLayout(UserInfoCtl::Layout()); }
