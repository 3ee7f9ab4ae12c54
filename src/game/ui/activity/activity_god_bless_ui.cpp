/*
 * Builds the blessing page from its layout on the first GetRoot, fills in the picture and the
 * hours, and wires the button to send the request. The page keeps no state besides its root and
 * does not handle the reply. Destroy drops the root, after which another GetRoot would build it
 * again.
 */
#include "game/ui/activity/activity_god_bless_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/ui/screen_kit.h"

const LayoutLookups& ActivityGodBlessUI::Layout() {
    static const LayoutLookups kLayout{"ActivityGodBlessUI", kLayoutFile, {
        {"imgvBigPic", "ImageView"}, {"Label_9", "Label"}, {"btnBless", "Button"},
    }};
    return kLayout;
}

ActivityGodBlessUI::~ActivityGodBlessUI() { Destroy(); }

engine::Widget* ActivityGodBlessUI::GetRoot() {
    if (!root) Init();
    return root.Get();
}

void ActivityGodBlessUI::Init() {
    // The root is set before InitUI runs, because InitUI looks its widgets up inside it.
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActivityGodBlessUI: ") + kLayoutFile + " did not load");
    InitUI();
}

void ActivityGodBlessUI::InitUI() {
    engine::FindWidget<engine::ImageView>(*root, "imgvBigPic", kLayoutFile)
        ->LoadTexture(gCardsPath + "/large_photo/helen_3_l.png");
    engine::FindWidget<engine::Label>(*root, "Label_9", kLayoutFile)->SetText(kWindowsText);
    // always sent: the server knows the hours and whether the blessing was taken
    engine::FindWidget<engine::Button>(*root, "btnBless", kLayoutFile)
        ->AddTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
            if (gNetReq != nullptr) gNetReq->GodWishReq();
        });
}

void ActivityGodBlessUI::Destroy() {
    if (!root) return;
    // Moving the root out first leaves the page already empty during the removal, while the local
    // reference keeps the widget alive until it is detached.
    engine::RefPtr<engine::Widget> held = std::move(root);
    held->RemoveFromParent(true);
}
