/*
 * Takes a friend's code from a text box to a sent invitation in two stages. LookUp sends the code
 * to the server and leaves it in the caller's string; when the reply arrives, the caller passes
 * the found player and that string to Popup::Open. The pop-up holds its touch group until Close,
 * which both of its buttons, a new Open and the destructor all use.
 */
#include "game/ui/common/friend_invite_popup.h"

#include "engine/script_error.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/net/net_request.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"

namespace friend_invite {

void LookUp(engine::EditBox* box, std::string& code) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // A missing box counts as empty, so past the check below `box` is known to be non-null. On
    // empty input the earlier `code` is left as it was.
    const std::string typed = box != nullptr ? box->GetText() : std::string();
    if (typed.empty()) {
        screen_kit::ShowBox("请输入好友ID");
        return;
    }
    code = typed;
    if (gNetReq != nullptr) gNetReq->UserFindReq(typed);
    box->SetText("");
}

void Popup::Open(const engine::Value& found, const std::string& code) {
    // The old pop-up goes before the new layout loads, so when loading throws, none is showing.
    Close();
    engine::RefPtr<engine::Widget> popup = engine::LoadLayout(kPopupFile);
    if (!popup) throw engine::ScriptError(std::string("friend invitation: ") + kPopupFile + " did not load");
    layer_ = engine::MakeRef<engine::TouchGroup>();
    layer_->AddWidget(popup);
    engine::FindWidget<engine::Label>(*popup, "lblName", kPopupFile)
        ->SetText(user_forms::AsText(engine::GetOr(found, "playerName", engine::Value(""))));
    // A reply without a level shows just "Lv ", and one without a name an empty label.
    engine::FindWidget<engine::Label>(*popup, "lblLevel", kPopupFile)
        ->SetText("Lv " + user_forms::AsText(engine::GetOr(found, "playerLevel", engine::Value(""))));
    engine::FindWidget<engine::ImageView>(*popup, "imgvPlayerHead", kPopupFile)
        ->LoadTexture(DataManager::GetCardPath(engine::GetOr(found, "playerHeadId", engine::Value()), 1, "smallImageId"));
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*popup, "btnCancel", kPopupFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        Close();
    });
    // `code` is captured by value, so a later look-up that changes the caller's string does not
    // alter whom this pop-up invites.
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*popup, "btnAdd", kPopupFile), [this, code] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        if (gNetReq != nullptr) gNetReq->FriendInviteReq(code);
        Close();
    });
    if (gUICtl != nullptr) gUICtl->AddLayer(layer_);
}

void Popup::Close() {
    if (!layer_) return;
    // The local reference keeps the layer alive through both removals, after `layer_` has already
    // given it up.
    engine::RefPtr<engine::TouchGroup> held = std::move(layer_);
    if (gUICtl != nullptr) gUICtl->RemoveLayer(held.Get());
    held->RemoveFromParent(true);
}

}  // namespace friend_invite
