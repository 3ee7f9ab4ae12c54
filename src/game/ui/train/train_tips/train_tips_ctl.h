#pragma once
// trainTipsCtl: the one touch layer of every training dialog, built from "TrainTips.json" on
// first use and kept for the run. A dialog hides every panel of the panel list when it starts
// and shows the panels its step needs; the layer goes on the loading layer (priority -10) while
// a dialog is open, and leaves it, silencing every sound effect, when the dialog closes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class TrainTipsCtl : public BaseClass, public TrainTipsPanelPort {
public:
    static constexpr std::string_view kLayoutFile = "TrainTips.json";
    static const LayoutLookups& Layout();
    std::string_view ClassName() const override { return "TrainTipsCtl"; }

    engine::Node* GetUILayer() override;
    engine::Widget* GetRoot() const { return root.Get(); }
    // Puts the layer on screen unless it is there already.
    void WillOpen();
    void DidHide() override;
    void Destroy();
    // The panel of that name, or nothing with a log line.
    engine::Widget* GetPanel(std::string_view name) const;
    // Every panel of the panel list hidden and out of the touches.
    void HideAllPanel() const;
    // The error panel shown with its title; the tips line shows only when there is one.
    void ShowErrorTips(const std::string& title, const std::optional<std::string>& tips) const;

private:
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
};

// The registered tips layer (made on first use), or nothing with the catalogue's line.
TrainTipsCtl* GetTrainTipsCtl();

// What every training dialog shares: it holds the tips layer from a successful open until Destroy.
class TrainTipsDialog {
public:
    engine::Widget* GetUILayer() const { return tips_ != nullptr ? tips_->GetRoot() : nullptr; }
    bool IsOpen() const { return tips_ != nullptr; }
    void HideAllPanel() const {
        if (tips_ != nullptr) tips_->HideAllPanel();
    }

protected:
    ~TrainTipsDialog() = default;
    // Takes the tips layer and hides its panels; false, the dialog staying closed, without one.
    bool OpenTipsLayer();

    TrainTipsCtl* tips_ = nullptr;
};
