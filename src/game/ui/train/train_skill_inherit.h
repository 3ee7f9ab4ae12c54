#pragma once
// The skill inheritance page (kind 22, "TrainInherit.json"): the subject takes one skill of one
// offering card into the same slot. The player adds the offering, picks one of its eligible
// slots, may add a protection charm and confirms; the page previews rate and gold from the
// design table, sends the request and plays the outcome in the skill inheritance dialogs.
// Whatever the outcome, the page starts over without offering and charm, on slot 1.
#include <array>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"

class EventArg;
class TrainTipsSkillInheritUI;

// The offering as the page draws it; a fresh record has no card and three empty slots.
struct InheritJpCardInfo {
    std::int64_t userCardId = -1;
    std::int64_t quality = 0;
    std::string smallImg;
    std::int64_t cardId = 0;
    std::array<SkillInfo, 3> skillInfos{};
};

class TrainSkillInherit : public TrainBaseUI {
public:
    static constexpr std::string_view kLayoutFile = "TrainInherit.json";
    static constexpr std::int64_t kCharmId = 91025;
    static const LayoutLookups& Layout();

    TrainSkillInherit();
    ~TrainSkillInherit() override;
    std::string_view ClassName() const override { return "TrainSkillInherit"; }

    void Init() override;
    void Refresh() override;
    void DidHide() override;
    void Destroy() override;

    std::int64_t Offering() const { return selectUsrCardIds.empty() ? -1 : selectUsrCardIds.front(); }
    int GetSkillPos() const { return skillPos; }
    bool IsProtected() const { return protected_; }
    // Rate and discounted gold of the chosen slot; nothing without an offering, a chosen slot
    // or a design row for the offering's skill there.
    std::optional<double> GetInheritRate() const;
    std::optional<double> GetInheritConsum() const;
    bool IsSkillPosInherited(int slot) const;
    bool IsNotInheritable(int slot) const;
    static std::int64_t GetStoneCount();
    TrainPageDelegate* GetDelegate() const { return delegate.get(); }

private:
    struct SkillView {
        engine::Widget* panel = nullptr;
        engine::Label* title = nullptr;
        engine::Label* level = nullptr;
        engine::Widget* shade = nullptr;
        engine::Widget* selected = nullptr;
        engine::Widget* canSelect = nullptr;
        engine::Widget* noInherit = nullptr;
    };
    struct RateView {
        engine::Widget* panel = nullptr;
        engine::Label* rate = nullptr;
        engine::Label* vipRate = nullptr;
    };
    struct SlotView {
        engine::Widget* panel = nullptr;
        engine::ImageView* icon = nullptr;
        engine::Widget* remove = nullptr;
    };

    void BindControls();
    const engine::Value* InheritRow() const;
    void RebuildJpCardInfo();
    void RefreshSubjectIcon();
    void RefreshOfferingSlot();
    void RefreshProp();
    void DrawSkills(std::array<SkillView, 3>& views, const std::array<SkillInfo, 3>& skills, std::int64_t quality);
    void RefreshSubjectSkills();
    void RefreshOfferingSkills();
    void RefreshRateAndCost();
    void RefreshInheritBtn();
    void OnOffering();
    void OnProp();
    void OnOfferingSkill(int slot);
    void OnInherit();
    TrainTipsSkillInheritUI* GetTrainTipsUI();
    void AddProtectStone(const EventArg& arg);
    void ReqSkillInherit(const EventArg& arg);
    void HandleSkillInheritResp(const EventArg& arg);
    void ShowSkillInheritResult(const EventArg& arg);
    void WaitResultConfirm();
    void ConfirmSkillInheritResult(const EventArg& arg);
    void ReportMainScene() const;
    void RemoveProto();

    InheritJpCardInfo jpCardInfo;
    int skillPos = 0;
    bool protected_ = false;
    std::optional<engine::Value> skillInheritResp;
    std::shared_ptr<TrainPageDelegate> delegate;
    SlotView subjectSlot, offeringSlot, propSlot;
    engine::Widget* panelJPSkill = nullptr;
    std::array<SkillView, 3> targetSkills{}, jpSkills{};
    std::array<RateView, 3> rates{};
    engine::Label* goldLabel = nullptr;
    engine::Button* inheritButton = nullptr;
};
