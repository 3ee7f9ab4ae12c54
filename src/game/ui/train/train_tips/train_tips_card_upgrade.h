#pragma once
// The card strengthening dialog on the shared tips layer: the error panel, the strengthening
// effect (the offerings turn into glows that fly into the main card while the "strengthen"
// armature and its particles play) and the result panel. Each opening is a new dialog object
// showing one step; it tells the page through the training tips events, always after it has
// closed itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "game/ui/train/train_tips/strengthen_effect.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/ui_ports_modules.h"

// One offering the request consumed, as the page kept it.
struct JipingData {
    std::int64_t userCardId = 0;
    std::string smallImg;
    std::int64_t level = 0;
    std::int64_t quality = 0;
    double jpExp = 0;
    double addRate = 0;
    std::int64_t cardId = 0;
    engine::Value equipList = engine::Value::array();
};

class TrainTipsCardUpgradeUI : public TrainTipsDialog {
public:
    // Hides every panel of the list and binds the three touch handlers.
    void Init();
    ~TrainTipsCardUpgradeUI();
    // Cancels the pending timers and takes away whatever the effect still shows.
    void Destroy();
    void ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips);
    void ShowCardUpgradeEffectPanel(const std::vector<JipingData>& offerings);
    // upgradeType 1 success, 2 big success, 3 super success; anything else as 1.
    void ShowCardUpgradeResultPanel(const engine::Value& reply);

    // What the effect shows now (for the dialogs' tests): glows in flight and running pieces.
    int GlowsInFlight() const { return effect_.GlowsInFlight(); }
    bool HasArmature() const { return effect_.HasArmature(); }
    bool HasParticles() const { return effect_.HasParticles(); }

private:
    void InitTouchCallback();
    void ShowCardUpgradeEffect(const std::vector<JipingData>& offerings);
    // Closes the dialog, then sends the effect's end (once).
    void FinishEffect();

    StrengthenEffect effect_;
};

class TrainTipsCardUpgradeCtl : public TrainTipsCardUpgradePort {
public:
    void Init(const engine::Value& data) override;
    void Destroy() override;
    TrainTipsCardUpgradeUI* GetUI() const { return tipsUI.get(); }
    void OpenUI() {}

private:
    std::unique_ptr<TrainTipsCardUpgradeUI> tipsUI;
};

// The registered controller (made on first use), or nothing with the catalogue's line.
TrainTipsCardUpgradeCtl* GetTrainTipsCardUpgradeCtl();
