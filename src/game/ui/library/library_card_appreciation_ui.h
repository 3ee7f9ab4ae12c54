#pragma once
// `libraryCardAppreciationUI`: tab 3 of the data room, the card collection. One kind at a time
// (iron, silver, gold, special) in a grid of six cards a row, collected cards in colour; the
// count of collected cards, the kind's and the all-cards collection rewards with their bars and
// a dialog that claims them (1218); a card's detail with its places to obtain and exclusive
// skills. Every visit of the data room starts on gold. The collection state is the collection
// list's (`cardAppreciationList`). Built by the data room on the tab's first showing, destroyed
// when it closes; the detail panel goes whenever the tab is left.
#include <optional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class LibraryCardAppreciationUI : public LibraryBaseUI {
public:
    static constexpr const char* kLayoutFile = "LibraryCardAppreciation.json";
    static constexpr const char* kRewardLayoutFile = "LibraryCardGetReward.json";
    static constexpr const char* kDetailLayoutFile = "LibraryCardPHeroInfo.json";
    static constexpr const char* kWayLayoutFile = "LibraryCardGetWay.json";
    static constexpr const char* kSkillMsgLayoutFile = "LibraryCardSkillMsg.json";
    static constexpr const char* kSkillLayoutFile = "LibraryCardSkill.json";
    static constexpr const char* kCardImage = "imgCard";
    static constexpr int kAllCards = 4;

    LibraryCardAppreciationUI() = default;
    static std::vector<const LayoutLookups*> Layouts();

    void InitControl() override;
    void InitData() override;
    void HidePanel() override;
    void Destroy() override;

    void ShowDlgGetReward(bool isLeft);
    void CloseDlgGetReward();
    void ShowCardInfo(const engine::Value& card);
    void ShowDlgGetWay(std::int64_t cardId);
    void ShowDlgSkillMsg(std::int64_t cardId);
    void ShowDlgSkill(const engine::Value& skill);
    void HandleLibraryCardReward(const engine::Value& reply);

    // What tests read back.
    engine::ListView* GetGrid() const { return lstvCardIcon; }
    engine::Widget* GetRewardDialog() const { return gGetRewardUI.Get(); }
    engine::Widget* GetDetail() const { return secondRoot.Get(); }
    engine::Widget* GetWayDialog() const { return gGetWayUI.Get(); }
    engine::Widget* GetSkillMsgDialog() const { return gSkillMsgUI.Get(); }
    engine::Widget* GetSkillDialog() const { return gSkillUI.Get(); }
    std::optional<bool> IsShowLeftReward() const { return isShowLeftReward; }

private:
    void SelectKind(int kind);
    void LstvCardAppreciation();
    void RefreshCardIconLsvt();
    void SetAchievementBtns(int kind);
    void AddRedPoint();
    void OnSlotTapped(int slot);
    void InitDlgGetReward();
    void GetReward();
    void RemoveCardInfoPanel();
    void Listen(bool on);
    void TieSlider(engine::ScheduleHandle& handle, engine::ScrollView* list, engine::Slider* slider);
    static void DropDialog(engine::RefPtr<engine::Widget>& dialog);
    engine::Widget& W(const std::string& path) const;

    engine::ListView* lstvCardIcon = nullptr;
    engine::RefPtr<engine::Widget> gridRow_;
    engine::RefPtr<engine::Widget> gGetRewardUI;
    engine::RefPtr<engine::Widget> gGetWayUI;
    engine::RefPtr<engine::Widget> gSkillMsgUI;
    engine::RefPtr<engine::Widget> gSkillUI;
    engine::RefPtr<engine::Widget> secondRoot;
    engine::RefPtr<engine::Widget> wayCell_;
    engine::RefPtr<engine::Widget> skillCell_;
    std::optional<bool> isShowLeftReward;
    engine::ScheduleHandle gridTie_ = engine::kNoSchedule;
    engine::ScheduleHandle wayTie_ = engine::kNoSchedule;
    engine::ScheduleHandle skillTie_ = engine::kNoSchedule;
    engine::ScheduleHandle kindRefresh_ = engine::kNoSchedule;
    bool listening_ = false;
};

LibraryCardAppreciationUI& libraryCardAppreciationUI();
