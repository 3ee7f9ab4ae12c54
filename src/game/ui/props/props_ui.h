#pragma once
// PropsUI: the item bag's view ("PropsUI.json"), a panel screen owned by the bag's controller
// (props_ctl.h), built at the bag's first showing and kept for the run. It lists the held items
// of one tab (consumables, materials, pieces), shows an item's tips with its use buttons and a
// piece's exchange panel, and sends every use and exchange as one item-use request. It handles
// the use reply only while the bag is shown (WillOpen to DidHide). A pack's reward list is a
// pop-up of its own on the top layer ("OLRewardUI.json") that outlives the bag's hiding.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/data/prop_list_data.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class PropsUI : public BasicUI {
public:
    static constexpr const char* kLayoutFile = "PropsUI.json";
    static constexpr const char* kCellFile = "PropsCell.json";
    static constexpr const char* kRewardFile = "OLRewardUI.json";
    static constexpr int TAB_CONSUMABLE = PropListData::PROPS_TYPE_CONSUMABLE;
    static constexpr int TAB_MATERIAL = PropListData::PROPS_TYPE_MATERIAL;
    static constexpr int TAB_PIECES = PropListData::PROPS_TYPE_PIECES;
    static constexpr int TAB_EQUIP = PropListData::PROPS_TYPE_EQUIP;
    static constexpr int TOP_PANEL_ZORDER = 15;
    static constexpr std::int64_t kPackType = 96;
    static constexpr std::int64_t kPieceType = 98;
    static constexpr std::int64_t kMaxOnce = 10;
    static constexpr int kRewardsPerRow = 3;

    PropsUI() = default;
    ~PropsUI() override;
    std::string_view ClassName() const override { return "PropsUI"; }
    static const LayoutLookups& Layout();
    static const LayoutLookups& CellLayout();
    static const LayoutLookups& RewardLayout();

    // Builds the view on the loaded layout (throws ScriptError naming a missing widget).
    void Init(engine::RefPtr<engine::Widget> panel);
    // Registers for the use reply and binds the controls again.
    void WillOpen();
    // Hides both panels and removes the use-reply registration.
    void DidHide();
    void ShowTab(int tab);
    // The current tab's list again from the counts of this moment.
    void RefreshList();
    void HideTips();
    void HideExchange();

    int CurrentTab() const { return nCurrentTab; }
    bool IsRewardListOpen() const { return static_cast<bool>(rewardGroup); }
    engine::Widget* RewardPanel() const { return rewardPanel.Get(); }
    engine::ListView* List() const { return listProps; }

    int nCurrentTab = 0;
    PropListData::Counts tCurrentPropsData;
    std::int64_t nCurrentUsePropsId = 0;
    std::int64_t cItemType = 0;
    engine::Value tPieceInfo;
    engine::Value tPieceCardInfo;
    std::map<int, engine::Button*> tTabButtons;

private:
    void BindControls();
    void BuildRow(std::int64_t itemId, std::int64_t count);
    void OnRowTapped(std::int64_t itemId);
    void ShowTips(std::int64_t itemId);
    void ShowExchange();
    void Exchange();
    void UseProp(std::int64_t itemId, std::int64_t count);
    void HandlePropUseResp(const EventArg& arg);
    void ShowRewardList(const engine::Value& rewards);
    void FillRewardSlot(engine::Widget& slot, const engine::Value& triple);
    void CloseRewardList();
    std::int64_t PiecesHeld(std::int64_t itemId) const;

    engine::ImageView* imgBg = nullptr;
    engine::ListView* listProps = nullptr;
    engine::Slider* sliderList = nullptr;
    engine::Label* lblEmptyTip = nullptr;
    engine::Widget* panelTipMain = nullptr;
    engine::Label* lblPropName = nullptr;
    engine::Label* lblPropDesc = nullptr;
    engine::ImageView* imgTipIcon = nullptr;
    engine::Button* btnCancel = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Button* btnOnce = nullptr;
    engine::Widget* ExchangePanel = nullptr;
    std::int64_t nTipsPropId = 0;
    std::int64_t nOnceCount = 0;
    bool listening_ = false;

    engine::RefPtr<engine::Widget> rewardPanel;
    engine::RefPtr<engine::TouchGroup> rewardGroup;
    engine::Value tRewards;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
