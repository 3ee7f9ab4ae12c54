#pragma once
// The skill strengthening dialogs on the shared tips layer: the error panel, the strengthening
// effect (up to five offerings turn into glows that fly into the main card while the
// "strengthen" armature and its particles play) and the failure and success panels, which the
// page never shows. Each opening is a new dialog object; its answers go out as training tips
// events, always after it has closed itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "game/ui/train/train_tips/strengthen_effect.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/ui_ports_modules.h"

// One offering of a skill strengthening attempt, as the page kept it for the effect.
struct SkillImproveJpCardInfo {
    std::int64_t userCardId = -1;
    std::int64_t quality = 0;
    std::int64_t rarity = 0;
    std::string smallImg;
    std::int64_t cardId = 0;
};

class TrainTipsSkillImproveUI : public TrainTipsDialog {
public:
    static constexpr int kMaxOfferings = 5;

    // Hides every panel of the list and binds the four touch handlers.
    void Init();
    ~TrainTipsSkillImproveUI();
    // Cancels the pending timers and takes away whatever the effect still shows.
    void Destroy();
    void ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips);
    void ShowSkillImproveEffectPanel(const std::vector<SkillImproveJpCardInfo>& offerings);
    void ShowSkillImproveFailPanel();
    void ShowSkillImproveSuccessPanel();

    // What the effect shows now: glows in flight and running pieces.
    int GlowsInFlight() const { return effect_.GlowsInFlight(); }
    bool HasArmature() const { return effect_.HasArmature(); }
    bool HasParticles() const { return effect_.HasParticles(); }

private:
    void InitTouchCallback();
    void ShowSkillImproveEffect(const std::vector<SkillImproveJpCardInfo>& offerings);
    // Closes the dialog, then sends the effect's end (once).
    void FinishEffect();

    StrengthenEffect effect_;
};

class TrainTipsSkillImproveCtl : public TrainTipsSkillImprovePort {
public:
    void Init(const engine::Value& data) override;
    void Destroy() override;
    TrainTipsSkillImproveUI* GetUI() const { return tipsUI.get(); }
    void OpenUI() {}

private:
    std::unique_ptr<TrainTipsSkillImproveUI> tipsUI;
};

// The registered controller (made on first use), or nothing with the catalogue's line.
TrainTipsSkillImproveCtl* GetTrainTipsSkillImproveCtl();
