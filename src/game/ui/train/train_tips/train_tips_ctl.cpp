/*
 * Owns the one widget tree that the training dialogs draw on, and puts it on screen or takes it
 * off. GetUILayer loads the layout on demand; until that succeeds root is null and GetPanel finds
 * nothing. Dialogs enter through OpenTipsLayer, which fetches this controller and clears the
 * panels left by the previous dialog.
 */
#include "game/ui/train/train_tips/train_tips_ctl.h"

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_manager.h"

const LayoutLookups& TrainTipsCtl::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainTipsCtl", std::string(kLayoutFile), {}};
        for (std::string_view name : train_const_def::TrainTipsPanelNames) l.widgets.push_back({std::string(name), "Panel"});
        // Added by hand because it is not in TrainTipsPanelNames, which also means HideAllPanel
        // leaves it alone.
        l.widgets.push_back({"PanelEquipImproveConfirmTakeoff", "Panel"});
        return l;
    }();
    return kLayout;
}

engine::Node* TrainTipsCtl::GetUILayer() {
    // A failed load leaves uiLayer empty, so the next call tries again. HideAllPanel must follow
    // the root assignment, since it looks the panels up through root.
    if (!uiLayer) {
        root = engine::LoadLayout(std::string(kLayoutFile));
        if (!root) {
            engine::LogError("TrainTipsCtl: layout {} does not load", kLayoutFile);
            return nullptr;
        }
        uiLayer = engine::MakeRef<engine::TouchGroup>();
        uiLayer->AddWidget(root);
        HideAllPanel();
    }
    return uiLayer.Get();
}

void TrainTipsCtl::WillOpen() {
    engine::Node* layer = GetUILayer();
    if (layer == nullptr || layer->GetParent() != nullptr || gUIMgr == nullptr) return;
    gUIMgr->AddToSecondTopLayer(engine::RefPtr<engine::Node>(layer));
}

void TrainTipsCtl::DidHide() {
    if (uiLayer && uiLayer->GetParent() != nullptr) {
        uiLayer->StopAllActions();
        // Passing false and keeping both references lets WillOpen add the same layer again;
        // Destroy passes true and drops them.
        uiLayer->RemoveFromParent(false);
    }
    if (gSoundMgr != nullptr) gSoundMgr->StopAllEffects();
}

void TrainTipsCtl::Destroy() {
    if (uiLayer) uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root.Reset();
}

engine::Widget* TrainTipsCtl::GetPanel(std::string_view name) const {
    return root ? train_ui::Find(root.Get(), name, kLayoutFile) : nullptr;
}

void TrainTipsCtl::HideAllPanel() const {
    for (std::string_view name : train_const_def::TrainTipsPanelNames) train_ui::ShowPanel(GetPanel(name), false);
}

void TrainTipsCtl::ShowErrorTips(const std::string& title, const std::optional<std::string>& tips) const {
    engine::Widget* panel = GetPanel("PanelErrorTips");
    train_ui::ShowPanel(panel, true);
    if (auto* lbl = train_ui::Find<engine::Label>(panel, "Panel/LblTitle", kLayoutFile)) lbl->SetText(title);
    if (auto* lbl = train_ui::Find<engine::Label>(panel, "Panel/lblTips", kLayoutFile)) {
        // No tips hides the line and leaves its old text, while an empty string still shows it.
        lbl->SetVisible(tips.has_value());
        if (tips) lbl->SetText(*tips);
    }
}

bool TrainTipsDialog::OpenTipsLayer() {
    tips_ = GetTrainTipsCtl();
    if (tips_ == nullptr || tips_->GetUILayer() == nullptr) {
        // Clearing tips_ keeps IsOpen false when the controller exists but its layout does not
        // load.
        tips_ = nullptr;
        return false;
    }
    tips_->HideAllPanel();
    return true;
}

TrainTipsCtl* GetTrainTipsCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainTipsCtl*>(gUIMgr->Catalogue().Get<TrainTipsPanelPort>("trainTipsCtl"));
}
