/*
 * Builds the card bag dialog from its layout, fills in the price and the number of cards held, and
 * sends the purchase or card-use request. Init loads the layout, fills and wires it, and only then
 * starts listening for replies. A button first stores its success action in expandCardData and
 * then sends; the reply later runs that action, which closes the dialog and shows a message.
 * Nothing here changes the bag limit or the held count.
 */
#include "game/ui/common/expand_card_ui.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/common/expand_card_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

ExpandCardLimitUI& gExpandCardLimitUI() { return ModuleRegistry::Get<ExpandCardLimitUI>(); }

namespace {

constexpr engine::Color3 kDimmed{94, 86, 86};
constexpr engine::Color3 kPlain{255, 255, 255};
constexpr engine::Color3 kNoneHeld{255, 0, 0};
constexpr engine::Color3 kHeld{65, 80, 141};

// Closes before showing the message, so the box does not appear over a dialog that is about to go.
// The actions calling this capture nothing of the dialog and so stay valid once it is closed.
void CloseThenSay(const char* text) {
    if (gUIMgr != nullptr) gUIMgr->CloseAddCardUI();
    screen_kit::ShowBox(text);
}

}  // namespace

const LayoutLookups& ExpandCardLimitUI::Layout() {
    static const LayoutLookups kLayout{"ExpandCardLimitUI", kLayoutFile, {
        {"lblPDiamondCount", "Label"},
        {"imgvGoods", "ImageView"},
        {"lblGoodsCount", "Label"},
        {"btnCancel", "Button"},
        {"btnOK", "Button"},
        {"btnProp", "Button"},
    }};
    return kLayout;
}

bool ExpandCardLimitUI::Init() {
    if (uiLayer) Destroy();  // a second open rebuilds the dialog
    root = engine::LoadLayout(kLayoutFile);
    // At this point any earlier dialog is already gone and no reply handler is registered, so a
    // failed load leaves the dialog fully closed.
    if (!root) return false;
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    InitUI();
    InitTouchEvent();
    // actions stored by an earlier opening must not answer this one's replies
    expandCardData().ClearCallbacks();
    expandCardData().onRefused = [](const engine::Value& reply) { screen_kit::ShowErrorBox(reply); };
    expandCardData().Init();
    return true;
}

// Listening stops first, so no reply reaches the handler for a dialog being taken down. The null
// checks let this run on a dialog that was never built.
void ExpandCardLimitUI::Destroy() {
    expandCardData().Destroy();
    if (root) root->RemoveFromParent(true);
    if (uiLayer) uiLayer->RemoveFromParent(true);
    root = nullptr;
    uiLayer = nullptr;
}

void ExpandCardLimitUI::InitUI() {
    engine::FindWidget<engine::Label>(*root, "lblPDiamondCount", kLayoutFile)->SetText(std::to_string(kPrice));
    // The picture is named after the item id: 91008 loads "91008.png" from the props folder.
    engine::FindWidget<engine::ImageView>(*root, "imgvGoods", kLayoutFile)
        ->LoadTexture(gPropsPath + "/" + std::to_string(kExpansionCard) + ".png");
    // Without a data manager the count is 0, which is handled like owning no card.
    const std::int64_t held = gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(kExpansionCard) : 0;
    auto* count = engine::FindWidget<engine::Label>(*root, "lblGoodsCount", kLayoutFile);
    auto* prop = engine::FindWidget<engine::Button>(*root, "btnProp", kLayoutFile);
    count->SetText(std::to_string(held));
    // With 0 held, the button takes no touches and is dimmed and the count turns red; with 3 held,
    // the button works in its plain colour and the count is blue.
    const bool none = held <= 0;
    prop->SetTouchEnabled(!none);
    prop->SetColor(none ? kDimmed : kPlain);
    count->SetColor(none ? kNoneHeld : kHeld);
}

void ExpandCardLimitUI::InitTouchEvent() {
    // The lambda captures `this` and a member pointer, which lets the handlers stay private. A
    // name missing from the layout would fail here, so these names must match those in Layout().
    auto wire = [this](const char* name, void (ExpandCardLimitUI::*handler)()) {
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, name, kLayoutFile), [this, handler] { (this->*handler)(); });
    };
    wire("btnCancel", &ExpandCardLimitUI::OnCancel);
    wire("btnOK", &ExpandCardLimitUI::OnDiamond);
    wire("btnProp", &ExpandCardLimitUI::OnProp);
}

void ExpandCardLimitUI::OnCancel() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (gUIMgr != nullptr) gUIMgr->CloseAddCardUI();
}

void ExpandCardLimitUI::OnDiamond() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // The action is stored before the request goes out, so it is in place whenever the reply
    // comes. Pressing again simply replaces it.
    expandCardData().RegNetCallback(ProtoId::NE_ADD_CARD_LIMIT_RESP, [] { CloseThenSay("购买成功"); });
    if (gNetReq != nullptr) gNetReq->AddCardLimitReq(engine::Value(kPriceRow));
}

void ExpandCardLimitUI::OnProp() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    expandCardData().RegNetCallback(ProtoId::NE_PROP_USE_RESP, [] { CloseThenSay("使用成功"); });
    // One card is used per press, whatever the number held.
    if (gNetReq != nullptr) gNetReq->ReqPropUse({{"nPropId", kExpansionCard}, {"nPropCount", 1}});
}
