/*
 * Runs the training hall's modules: a choice in the chooser is recorded in oTempModule, and
 * WillOpen or ResetToOriginal later makes the recorded module current and enters it. Entering
 * opens either the equipment screen or the card list with a fresh TrainDelegate, and leaving
 * closes it again through gUIMgr. A hyperlink tab goes straight through ChangeModule and leaves
 * the record alone. The chooser is built on demand, grows in when its root enters the scene and is
 * destroyed once its closing animation has run.
 */
#include "game/ui/train/train_ctl.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

void GuideNextStep() {
    if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

// A row's hero flag picks the module to enter: heroModule when true, skillModule when false.
struct HypeLinkRow {
    int kind;
    bool hero;
};
// Tab n is row n.
constexpr HypeLinkRow kHypeLinkConfig[] = {
    {UIDef::UI_ID_TRAIN_CARD_UPGRADE, true},  {UIDef::UI_ID_TRAIN_CARD_IMPROVE, true},
    {UIDef::UI_ID_TRAIN_CARD_WAKE, true},     {UIDef::UI_ID_TRAIN_CARD_SALE, true},
    {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, false}, {UIDef::UI_ID_TRAIN_SKILL_INHERIT, false},
};

}  // namespace

// --- module states ----------------------------------------------------------------------------

void ModuleOwnedState::Enter() {
    if (gUIMgr == nullptr) return;
    // The equipment module opens on its upgrade kind whatever nCurTabSet holds, and makes no
    // delegate.
    if (equipment_) {
        gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE);
        return;
    }
    // Each entry replaces the delegate, so no filter or pick of an earlier visit carries over. It
    // is filtered before the list opens with it; the subject panel is laid out after that.
    oInstance = std::make_shared<TrainDelegate>(nCurTabSet);
    oInstance->FilterSubjectCard(nCurTabSet);
    gUIMgr->OpenCardListUI(oInstance);
    oInstance->SetSubjectPanelLayout(nCurTabSet);
}

void ModuleOwnedState::Exit() {
    if (gUIMgr == nullptr) return;
    if (equipment_) {
        gUIMgr->CloseTrainEquip();
    } else {
        gUIMgr->CloseCardListUI();
    }
}

// --- chooser ----------------------------------------------------------------------------------

engine::TouchGroup* TrainCheckBox::GetUILayer() {
    // A layout that fails to load leaves uiLayer empty, so the next call tries again.
    if (!uiLayer) {
        root = engine::LoadLayout(std::string(kLayoutFile));
        if (!root) {
            engine::LogError("TrainCheckBox: layout {} does not load", kLayoutFile);
            return nullptr;
        }
        uiLayer = engine::MakeRef<engine::TouchGroup>();
        uiLayer->AddWidget(root);
        Init();
    }
    return uiLayer.Get();
}

void TrainCheckBox::Init() {
    root->SetTouchEnabled(true);
    root->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) OnRootTouchEnded();
    });
    // Growing in hangs on the root entering the scene, so whoever shows the layer need not start
    // the animation.
    root->SetEventHandler(engine::NodeEvent::Enter, [this] { DoEnterAction(); });
    root->SetEventHandler(engine::NodeEvent::Exit, [] { engine::LogDebug("TrainCheckBox: exit"); });
    root->SetEventHandler(engine::NodeEvent::Cleanup, [] { engine::LogDebug("TrainCheckBox: cleanup"); });
}

void TrainCheckBox::OnRootTouchEnded() {
    engine::Widget* box = root ? root->FindDescendant("panelBox") : nullptr;
    if (box == nullptr) return;
    // The point where the touch began decides, not where it ended: a drag that starts inside the
    // box and ends outside leaves the chooser open.
    const engine::Vec2 began = root->GetTouchBeganPosition();
    if (box->HitTest(began)) return;
    auto* scene = gUIMgr != nullptr ? dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl()) : nullptr;
    // A tap that began on the training button is left to that button and does not close the
    // chooser here.
    if (scene != nullptr && scene->IsHitTrainBtn(began)) return;
    engine::LogInfo("TrainCheckBox: an outside tap at ({}, {}) closes it", began.x, began.y);
    DoExitAction();
}

void TrainCheckBox::DoEnterAction() {
    engine::Widget* box = root ? root->FindDescendant("panelBox") : nullptr;
    if (box == nullptr) return;
    // With the anchor at the middle of the lower edge, the box grows upwards from its foot instead
    // of from its centre.
    box->SetAnchorPoint({0.5f, 0.0f});
    // Stopping the running actions also cancels a closing animation together with the Destroy at
    // its end.
    box->StopAllActions();
    box->SetScale(0.01f);
    // The callback holds its own reference, so the root handed to DidOpenUI is still alive even if
    // the chooser dropped its own meanwhile.
    engine::RefPtr<engine::Widget> held = root;
    box->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::ScaleTo>(kAnimTime, 1.0f), engine::MakeRef<engine::CallFunc>(
                                                               [held] {
                                                                   if (gUIMgr == nullptr || !gUIMgr->IsShowNewUserGuide()) return;
                                                                   GuideNextStep();
                                                                   gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN, held.Get());
                                                               },
                                                               "chooser opened")));
}

void TrainCheckBox::DoExitAction() {
    engine::Widget* box = root ? root->FindDescendant("panelBox") : nullptr;
    if (box == nullptr) return;
    // A second call during the closing restarts the shrinking from the current scale, and a single
    // Destroy follows.
    box->StopAllActions();
    // Kept just for comparison and not dereferenced: the callback destroys the chooser if this
    // same layer is still the current one.
    engine::Node* closing = uiLayer.Get();
    box->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::ScaleTo>(kAnimTime, 0.01f),
                                                     engine::MakeRef<engine::CallFunc>(
                                                         [this, closing] {
                                                             // a chooser shown again meanwhile is another one
                                                             if (uiLayer.Get() == closing) Destroy();
                                                         },
                                                         "chooser closed")));
}

void TrainCheckBox::Destroy() {
    if (!uiLayer) return;
    // The members are emptied before the layer leaves its parent, so a Destroy called from within
    // the removal returns at once, while the local reference keeps the layer alive until the end.
    engine::RefPtr<engine::TouchGroup> gone = std::move(uiLayer);
    uiLayer.Reset();
    root.Reset();
    gone->RemoveFromParent(true);
}

// --- module -----------------------------------------------------------------------------------

const LayoutLookups& TrainCtl::Layout() {
    static const LayoutLookups kLayout{"TrainCtl", std::string(kLayoutFile), {}};
    return kLayout;
}

const LayoutLookups& TrainCtl::CheckBoxLayout() {
    static const LayoutLookups kLayout{"TrainCheckBox",
                                       std::string(TrainCheckBox::kLayoutFile),
                                       {{"panelBox", "Panel"}, {"btnHero", "Button"}, {"btnSkill", "Button"}, {"btnEquip", "Button"}}};
    return kLayout;
}

// The current and recorded pointers lead to members of this same object, so a copied TrainCtl
// would point into the one it was copied from.
TrainCtl::TrainCtl()
    : heroModule(UIDef::UI_ID_TRAIN_CARD_UPGRADE, "kTrainHero", "英灵", false),
      skillModule(UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "kTrainSkill", "技能", false),
      equipModule(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, "kTrainEquip", "装备", true),
      oCurModule(&heroModule),
      oTempModule(&heroModule) {}

engine::Node* TrainCtl::GetRoot() {
    if (!root) {
        root = engine::LoadLayout(std::string(kLayoutFile));
        if (!root) engine::LogError("TrainCtl: layout {} does not load", kLayoutFile);
    }
    return root.Get();
}

// A recorded module is kept; the hero module is the default just when there is none.
void TrainCtl::Init() {
    if (oTempModule != nullptr) return;
    oCurModule = oTempModule = &heroModule;
}

// Enters the recorded module without leaving the current one first, unlike ChangeModule; it relies
// on the earlier screens having been taken down, as DidHide does.
void TrainCtl::WillOpen() {
    SetCurModule(oTempModule);
    if (oCurModule != nullptr) oCurModule->Enter();
}

void TrainCtl::ResetToOriginal() { ChangeModule(oTempModule); }

void TrainCtl::DestroyScreens() {
    GetRoot();
    if (gUIMgr == nullptr) return;
    gUIMgr->DestroyTrainEquip();
    gUIMgr->DestroyCardListUI();
    gUIMgr->CloseTrain();
}

// The recorded module survives hiding, so the next WillOpen returns to the last choice although
// oCurModule goes back to the hero module.
void TrainCtl::DidHide() {
    DestroyScreens();
    oCurModule = &heroModule;
    oPrevModule = nullptr;
}

void TrainCtl::Destroy() {
    DestroyScreens();
    trainCheckBox.Destroy();
    if (root) root->RemoveFromParent(true);
    UICtlBase::Destroy();
    // From here IsInModule answers false for every name until a module becomes current again.
    oCurModule = nullptr;
    oPrevModule = nullptr;
}

// The old module exits before the new one enters, since hero and skill share the one card list.
// Passing the current module is allowed: it closes and reopens, which is how a hyperlink shows
// another kind of the same module.
void TrainCtl::ChangeModule(ModuleOwnedState* oNewModule) {
    if (oNewModule == nullptr) return;
    oPrevModule = oCurModule;
    if (oCurModule != nullptr) oCurModule->Exit();
    oCurModule = oNewModule;
    oCurModule->Enter();
}

void TrainCtl::SetCurModule(ModuleOwnedState* oModule) {
    if (oModule != nullptr) oCurModule = oModule;
}

bool TrainCtl::IsInModule(std::string_view sModuleName) const {
    return oCurModule != nullptr && oCurModule->sModuleName == sModuleName;
}

// Opens no module itself: the choice takes effect at the next WillOpen or ResetToOriginal.
void TrainCtl::Choose(ModuleOwnedState& module) {
    trainCheckBox.DoExitAction();
    GuideNextStep();
    RecordModule(&module);
}

void TrainCtl::HypeLinkToCardList(int nTabSetId) {
    if (nTabSetId < 1 || nTabSetId > static_cast<int>(std::size(kHypeLinkConfig))) {
        engine::LogWarn("trainCtl: the training hyperlink has no tab {}", nTabSetId);
        return;
    }
    // Tabs count from 1 and rows from 0: tab 5 reads row 4, the skill upgrade kind, and enters the
    // skill module.
    const HypeLinkRow& row = kHypeLinkConfig[nTabSetId - 1];
    ModuleOwnedState& module = row.hero ? heroModule : skillModule;
    // The kind must be set before ChangeModule, because Enter reads it. It stays set, so a later
    // ordinary entry into this module opens on it too.
    module.SetCurTabSet(row.kind);
    ChangeModule(&module);
}

// Gives null without a UI manager, or when the registered module is not a TrainCtl, so callers
// have to check.
TrainCtl* GetTrainCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainCtl*>(gUIMgr->Catalogue().Get<TrainModulePort>("trainCtl"));
}
