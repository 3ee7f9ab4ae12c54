#pragma once
// FightFailTip: the defeat advice popup over a lost battle's result panel. Four links leave the
// battle with the screen the player chose (team set, card strengthening, skill strengthening,
// summon); OK only closes the popup. One object serves the whole run: the screen manager makes it
// at the first defeat, shows it again after every later one with that battle's scene, and drops
// it when all screens close. Its touch group is kept across closings, so a closing releases
// nothing.
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/scene/fight/fight_scene.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class FightFailTip : public UIBase {
public:
    static constexpr int kLinkCount = 4;
    static const LayoutLookups& Layout();
    // The screen a link leaves the battle for, by its tag 1 to 4; -1 for any other tag.
    static int LinkScreenId(int tag);

    FightFailTip();
    // Builds the popup on FightFailTips.json; false (logged) when the layout cannot be built.
    bool Init();
    void SetRoot(engine::Widget* root) { root_ = root; }
    engine::Widget* GetRoot() const { return root_; }
    void SetFightSceneRef(FightScene* scene) { oFightSceneRef = engine::RefPtr<FightScene>(scene); }
    // Wired again before every showing; each button keeps one handler.
    void InitEvents() override;
    // Keeps the touch group: the popup is shown again after the next defeat.
    void Destroy() override {}
    // Shows the popup over the battle just lost: the scene set, the buttons wired, the touch
    // group on the loading layer (z 90); a running beginner guide moves on one step.
    void Show(FightScene* scene);
    // Takes the popup off its layer with clean-up; only logs when it is not shown.
    void Close();
    bool IsShown() const { return uiLayer && uiLayer->GetParent(); }

private:
    void OnLink(int tag);

    engine::RefPtr<FightScene> oFightSceneRef;
    engine::Widget* root_ = nullptr;
};
