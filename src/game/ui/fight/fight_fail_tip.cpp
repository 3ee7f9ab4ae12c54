/*
 * Shows advice after a lost battle and turns a tap on one of its links into leaving that battle
 * for another screen. Init builds the layout; Show stores the scene, wires the buttons and puts
 * the touch group on a layer. A link tap reaches OnLink, which takes the popup off and has the
 * stored scene exit to the chosen screen, so a link needs a scene set beforehand.
 */
#include "game/ui/fight/fight_fail_tip.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kLayoutFile = "FightFailTips.json";
constexpr int kZOrder = 90;

struct Link {
    int tag;
    int screenId;
};
// The tag is both the number in the button's name and the lookup key: InitEvents wires btnTip3
// with tag 3, and OnLink turns that 3 back into UI_ID_TRAIN_SKILL_UPGRADE.
const Link kLinks[] = {
    {1, UIDef::UI_ID_TEAM_SET},
    {2, UIDef::UI_ID_TRAIN_CARD_UPGRADE},
    {3, UIDef::UI_ID_TRAIN_SKILL_UPGRADE},
    {4, UIDef::UI_ID_VALHALLA},
};

// Sends nothing unless a beginner guide is running. Show calls it and so does the UI_ID_VALHALLA
// link, so a showing left through that link moves the guide on twice.
void GuideNextStep() {
    if (gUIMgr && gUIMgr->IsShowNewUserGuide() && gEvent) {
        gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    }
}

}  // namespace

FightFailTip::FightFailTip() : UIBase(kLayoutFile) {}

const LayoutLookups& FightFailTip::Layout() {
    static const LayoutLookups kLayout{"FightFailTip", kLayoutFile, {
        {"btnOk", "Button"},
        {"btnTip1", "Button"},
        {"btnTip2", "Button"},
        {"btnTip3", "Button"},
        {"btnTip4", "Button"},
    }};
    return kLayout;
}

int FightFailTip::LinkScreenId(int tag) {
    for (const Link& link : kLinks) {
        if (link.tag == tag) return link.screenId;
    }
    return -1;
}

bool FightFailTip::Init() {
    auto root = engine::LoadLayout(kLayoutFile);
    if (!root) return false;
    UIBase::Init(root);
    SetRoot(rootPanel.Get());
    return true;
}

void FightFailTip::InitEvents() {
    std::weak_ptr<void> alive = AliveToken();
    screen_kit::OnTouchEnded(Find<engine::Button>("btnOk"), alive, [this] { Close(); });
    for (const Link& link : kLinks) {
        auto* button = Find<engine::Button>(fmt::format("btnTip{}", link.tag));
        button->SetTag(link.tag);
        screen_kit::OnTouchEnded(button, alive, [this](engine::Widget* sender) { OnLink(sender->GetTag()); });
    }
}

void FightFailTip::OnLink(int tag) {
    const int screenId = LinkScreenId(tag);
    if (screenId == UIDef::UI_ID_VALHALLA) GuideNextStep();
    // Closing comes before the scene check, so the popup goes away even when there is no battle to
    // leave.
    Close();
    if (!oFightSceneRef) {
        engine::LogError("Error ! oFightSceneRef is nil !");
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // Kept until the call returns: leaving the battle tears its scene down.
    engine::RefPtr<FightScene> scene = oFightSceneRef;
    scene->ExitFight(screenId);
}

void FightFailTip::Show(FightScene* scene) {
    engine::LogInfo("open fight fail tips!");
    SetFightSceneRef(scene);
    InitEvents();
    if (gUIMgr && uiLayer) gUIMgr->AddToSecondTopLayer(uiLayer, kZOrder);
    GuideNextStep();
}

void FightFailTip::Close() {
    engine::LogInfo("close fight fail tips");
    if (!IsShown()) {
        engine::LogInfo("Fight Fail Tips Already close !");
        return;
    }
    // The local reference holds the group until its removal has returned, whatever happens to the
    // member meanwhile.
    engine::RefPtr<engine::TouchGroup> keep = uiLayer;
    keep->RemoveFromParent(true);
}
