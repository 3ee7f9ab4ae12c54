#pragma once
// The skill inheritance dialogs on the shared tips layer: the protection charm panel with its
// purchase, the confirmation, the inheritance effect (the offering turns into a glow that flies
// into the subject, then a white flash), the error panel, and a failure and a success panel the
// page never shows. Each answer closes the dialog first and then sends its training tips event,
// so the page may open the next step at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ui/widget.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/ui_ports_modules.h"

class TrainTipsSkillInheritUI : public TrainTipsDialog {
public:
    static constexpr std::int64_t kCharmId = 91025;
    static constexpr float kGlowPause = 0.3f;
    static constexpr float kGlowFlight = 2.0f / 3;

    void Init();
    ~TrainTipsSkillInheritUI();
    void Destroy();
    static std::int64_t GetStoneCount();
    void ShowSkillInheritProtectPanel();
    void ShowBuyTipsPanel();
    void ShowSkillInheritConfirmPanel();
    void ShowSkillInheritEffect(const std::string& jpImgPath);
    void ShowErrorTipsPanel(const std::string& errInfo, const std::optional<std::string>& tipsInfo);
    void ShowSkillInheritFailPanel();
    void ShowSkillInheritSuccessPanel();
    // The panel's stars "ImgStar2".."ImgStar6" up to the quality show, the rest hide.
    void SetCardStar(engine::Widget* panel, std::int64_t quality) const;
    // The subject's skill in the slot the next quality newly opens, or nothing.
    static std::optional<std::string> GetActivateSkillName(std::int64_t quality);
    engine::Vec2 GetPos1() const;
    engine::Vec2 GetPos2() const;
    // The nodes the effect has added and still holds, in the order added.
    const std::vector<engine::RefPtr<engine::Node>>& EffectNodes() const { return RmNodeArr; }

private:
    void InitTouchCallback();
    void JpCardFlyToMainCard(std::function<void()> cbFunc);
    void ShowWhiteLayer(std::function<void()> cbFunc);
    engine::Node* AddEffectNode(const engine::RefPtr<engine::Node>& node, int zOrder);

    std::vector<engine::RefPtr<engine::Node>> RmNodeArr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TrainTipsSkillInheritCtl : public TrainTipsSkillInheritPort {
public:
    void Init(const engine::Value& data) override;
    void Destroy() override;
    TrainTipsSkillInheritUI* GetUI() const { return tipsUI.get(); }
    void OpenUI() {}

private:
    std::unique_ptr<TrainTipsSkillInheritUI> tipsUI;
};

// The registered controller (made on first use), or nothing with the catalogue's line.
TrainTipsSkillInheritCtl* GetTrainTipsSkillInheritCtl();
