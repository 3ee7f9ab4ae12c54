#pragma once
// The skill strengthening page (kind 21, "TrainSkillUpgrade.json"): the player picks one skill
// slot of the subject, offers up to five cards and strengthens with gold or diamonds. The page
// previews the chance of the offerings and both costs, sends one request per attempt (the
// offerings are cleared at once) and plays a success through the skill strengthening dialogs;
// a failed or refused attempt plays the failed roll. The new skill levels come from the reply.
#include <array>
#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"
#include "game/ui/train/train_tips/train_tips_skill_improve.h"

class EventArg;

class TrainSkillUpgrade : public TrainBaseUI {
public:
    static constexpr std::string_view kLayoutFile = "TrainSkillUpgrade.json";
    static constexpr int kMaxOfferings = 5;
    static constexpr std::string_view kLackDiamond = "星钻不足";
    static const LayoutLookups& Layout();

    // The preview of the selected slot with the chosen offerings; `known` is false when a
    // design row is missing, and then nothing can be sent.
    struct Preview {
        bool known = true;
        int ratePercent = 0;  // whole percent, truncated
        double gold = 0;
        double diamonds = 0;
        double diamondBonus = 0;
    };

    TrainSkillUpgrade();
    ~TrainSkillUpgrade() override;
    std::string_view ClassName() const override { return "TrainSkillUpgrade"; }

    void Init() override;
    void InitData(std::shared_ptr<TrainCardInfo> mainEntityInfo) override;
    void Refresh() override;
    void Destroy() override;

    int GetSkillPos() const { return skillPos; }
    int GetImproveType() const { return improveType; }
    Preview GetPreview() const;
    TrainPageDelegate* GetDelegate() const { return delegate.get(); }

private:
    struct SlotView {
        engine::Widget* panel = nullptr;
        engine::Label* title = nullptr;
        engine::Label* level = nullptr;
        engine::Widget* shade = nullptr;
        engine::Widget* canSelect = nullptr;
        engine::Widget* selected = nullptr;
        engine::Label* rate = nullptr;
        engine::Label* vipRate = nullptr;
    };
    struct JpView {
        engine::Widget* panel = nullptr;
        engine::ImageView* icon = nullptr;
        engine::Widget* remove = nullptr;
    };

    void BindControls();
    void RebuildJpCardInfos();
    void RefreshSkillPanel(const Preview& preview);
    void RefreshJpPanel();
    void RefreshCostPanel(const Preview& preview);
    void RefreshButtons();
    bool IsActivated(int slot) const;
    const SkillInfo* SkillAt(int slot) const;
    void OnSlot(int slot);
    void OnJp(int position);
    void OnRemoveAll();
    void OnAddAll();
    void OnUpgrade(int mode);
    TrainTipsSkillImproveUI* GetTrainTipsUI();
    void HandleSkillImproveResp(const EventArg& arg);
    void ShowSkillImproveResult(const EventArg& arg);
    void ConfirmSkillImproveResult(const EventArg& arg);
    void RemoveProto();

    int skillPos = 0;
    int improveType = 0;
    std::vector<SkillImproveJpCardInfo> jpCardInfos;
    std::vector<SkillImproveJpCardInfo> sentJpCardInfos;
    std::optional<engine::Value> skillImproveResp;
    std::shared_ptr<TrainPageDelegate> delegate;
    std::array<SlotView, 3> slots{};
    std::array<JpView, kMaxOfferings> jps{};
    engine::Label* goldLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    engine::Label* bonusLabel = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Button* advancedButton = nullptr;
};
