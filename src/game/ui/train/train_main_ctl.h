#pragma once
// trainMainCtl: the frame around the training pages: two titles, the money bar, the kind buttons
// of the current module group, the subject (the card being trained) with its detail button, and
// the page of the current kind. OpenTrain of gUIMgr runs Init with a kind and a subject and puts
// the root on top of the second-level container; CloseTrain tears it down with every page.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_data.h"
#include "game/ui/ui_ports_modules.h"

class TrainBaseUI;

// The subject of the frame, drawn in "panelMainEntity".
class TrainMainEntity : public BaseClass {
public:
    std::string_view ClassName() const override { return "TrainMainEntity"; }
    virtual engine::Widget* LoadView() { return nullptr; }
    virtual std::int64_t GetUserEntityId() const { return 0; }
    // False when the subject is not found.
    virtual bool SetInfo(std::int64_t) { return false; }
    virtual void RefreshView() {}
    virtual void ShowEntityInfo() {}
    virtual void SetMainEntityAction(std::function<void()>) {}
    virtual void SetMainEntityInfoAction(std::function<void()>) {}
    std::shared_ptr<TrainCardInfo> GetInfo() const { return info; }
    engine::Widget* GetView() const { return view.Get(); }

protected:
    std::shared_ptr<TrainCardInfo> info;
    engine::RefPtr<engine::Widget> view;
};

// A card subject: its record is gTrainData's, its view a copy of the card sample cell.
class CardEntity : public TrainMainEntity {
public:
    std::string_view ClassName() const override { return "CardEntity"; }
    engine::Widget* LoadView() override;
    std::int64_t GetUserEntityId() const override;
    bool SetInfo(std::int64_t entityId) override;
    void RefreshView() override;
    void ShowEntityInfo() override;
    void SetMainEntityAction(std::function<void()> fAction) override;
    void SetMainEntityInfoAction(std::function<void()> fAction) override;
};

// An equipment subject: a copy of the registry's record, drawn into an equipment list cell.
class TrainEquipEntity : public TrainMainEntity {
public:
    std::string_view ClassName() const override { return "EquipEntity"; }
    engine::Widget* LoadView() override;
    std::int64_t GetUserEntityId() const override { return piece ? piece->userEquipId : 0; }
    bool SetInfo(std::int64_t entityId) override;
    void RefreshView() override;
    void ShowEntityInfo() override;
    void SetMainEntityAction(std::function<void()> fAction) override;
    void SetMainEntityInfoAction(std::function<void()> fAction) override;
    const std::optional<EquipEntity>& GetEquipInfo() const { return piece; }

private:
    std::optional<EquipEntity> piece;
};

struct EntityFactory {
    // "kCard" a card subject, "kEquip" an equipment subject; nothing for another type.
    static std::unique_ptr<TrainMainEntity> factory(std::string_view entityType);
};

class TrainMainCtl : public BaseClass, public TrainMainCtlPort {
public:
    static constexpr std::string_view kLayoutFile = "TrainCardCommon.json";
    static constexpr std::string_view kButtonFile = "TrainButton.json";
    static const LayoutLookups& Layout();
    static const LayoutLookups& ButtonLayout();

    TrainMainCtl();
    ~TrainMainCtl() override;
    std::string_view ClassName() const override { return "TrainMainCtl"; }

    // --- port --------------------------------------------------------------------------------
    void Init(int nUId, const engine::Value& optArg) override;
    engine::RefPtr<engine::Node> GetRoot() override;
    void Destroy() override;
    void HypeLinkToCardList(int tab) override;

    void InitCommonRoot();
    void SetTitleText(int nUId);
    void SetButtonState();
    void SetCurModule(int nNewModule);
    void SetEntityProperty();
    void InitMainEntity();
    void ShowMainEntityInfo();
    TrainMainEntity* GetMainEntity() const { return mainEntity.get(); }
    int GetCurrent() const { return nCurrent; }
    const std::string& GetCurModuleName() const { return sCurModuleName; }
    engine::Widget* GetPanelButtonByType() const;
    engine::Button* Button(int kind) const;
    // The page of a kind (nothing for a kind without one).
    TrainBaseUI* GetPage(int kind) const;
    // Installs the page object of a kind; the frame owns it.
    void SetPage(int kind, std::unique_ptr<TrainBaseUI> page);
    bool IsBuilt() const { return static_cast<bool>(root); }

private:
    struct KindEntry {
        std::unique_ptr<TrainBaseUI> page;
        std::string button, panel, name;
        engine::Button* btn = nullptr;
    };
    void InitControl();
    void InitMoney();
    void BtnTrainList();
    void OnKindButton(int kind);
    void BtnMainCard();
    void BtnCardInfo();

    engine::RefPtr<engine::Widget> root;
    std::map<int, KindEntry> tBtnList;
    int nCurrent = 0;
    std::string sCurModuleName;
    std::string sMainEntityType = "kCard";
    engine::RefPtr<engine::Widget> panelCardButton, panelSkillButton, panelEquipButton;
    std::unique_ptr<TrainMainEntity> mainEntity;
    bool refused_ = false;
};

// The registered frame (made on first use), or nothing with the catalogue's line.
TrainMainCtl* GetTrainMainCtl();
