#pragma once
// The automatic formation pop-up over the team set screen, `teamAutoForm` ("AutoForm.json"):
// "btn_1" fills the shown team with the strongest eligible cards by stored attack, "btn_2" by
// stored defence, "btnCancel" closes without a change. It changes only the stored teams in
// memory and hands over to the team set screen through the callback, which draws and sends.
// Built at the first GetUILayer and kept for the run; closing only detaches it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/layout_lookups.h"

class TeamAutoForm : public BaseClass {
public:
    std::string_view ClassName() const override { return "TeamAutoForm"; }
    static const LayoutLookups& Layout();

    // The pop-up's layer, built at the first call; nothing when the layout does not load.
    engine::TouchGroup* GetUILayer();
    // Runs after a formation with the single argument true.
    void SetCallback(std::function<void(bool)> callback) { updateCallback = std::move(callback); }
    void Destroy();
    // Forms the team type saved in teamSetData by the sort kind (attack or defence).
    void DoAutoForm(int sortKind);
    bool IsBuilt() const { return static_cast<bool>(uiLayer); }

    // The chosen cards for team t by the sort kind, strongest first, at most five: the team-slot
    // candidates not standing in another team, one per hero.
    static std::vector<std::int64_t> ChooseCards(int teamType, int sortKind);

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::Widget* root = nullptr;
    std::function<void(bool)> updateCallback;

private:
    void Form(int sortKind);
    void RemoveUI();
};

TeamAutoForm& teamAutoForm();
