#pragma once
// EquipInfoCtl: the detail popup of one piece (picture, name, stars, attack and defence,
// strengthening progress, critical rate, description, skill with its trigger rate), above the
// card detail and the picker at touch priority -2. Built at the first opening and kept; every
// opening refills it from the registry and the design tables. An id the registry lacks opens
// nothing.
//
// EquipTipsCtl: named notices. Only "oCardStrengthenAlert" can be opened: a fresh alert on its
// own layer each time, whose OK closes it and then calls the opener back, whose Cancel only
// closes it.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/touch_group.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class EquipInfoCtl : public EquipInfoCtlPort {
public:
    static const LayoutLookups& Layout();
    engine::Node* GetViewNode() override { return shown_ ? view.Get() : nullptr; }
    void Enter(std::int64_t userEquipId) override;
    // Fills the popup; false (after a log line) for an id the registry lacks.
    bool Execute(std::int64_t userEquipId);
    void Exit() override;
    void Destroy() override;
    engine::Widget* GetRoot() const { return root.Get(); }

private:
    void Build();

    engine::RefPtr<engine::TouchGroup> view;
    engine::RefPtr<engine::Widget> root;
    std::optional<EquipEntity> tEquipInfo;
    bool shown_ = false;
};

// One tip: its root, its own layer if it has one, and the opener's callback.
class BaseTipsView {
public:
    virtual ~BaseTipsView() = default;
    virtual void Enter(std::function<void()> fAction, const engine::Value& tipInfo);
    virtual void SetTargetAction() {}
    virtual void Exit();
    virtual void Destroy() { Exit(); }
    engine::Widget* GetRoot() const { return root.Get(); }
    engine::Node* GetView() const { return view ? static_cast<engine::Node*>(view.Get()) : root.Get(); }
    const engine::Value& Info() const { return info; }

protected:
    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> view;
    std::function<void()> fAction;
    engine::Value info;
};

class EquipTipsCtl : public EquipTipsCtlPort {
public:
    static const LayoutLookups& AlertLayout();
    static const LayoutLookups& LackGoldLayout();
    static const LayoutLookups& AdvancedSuccessLayout();
    EquipTipsCtl();
    ~EquipTipsCtl() override;
    engine::Node* GetViewNode() override { return oTips != nullptr ? oTips->GetView() : nullptr; }
    void Enter(const std::string& tipsName, std::function<void()> fAction, const engine::Value& info) override;
    void Exit() override {}
    void Destroy() override {}
    // Only the card strengthen alert has a name that selects it.
    void SetTipsByName(const std::string& tipsName);
    BaseTipsView* Current() const { return oTips; }

private:
    std::unique_ptr<BaseTipsView> lackGold_, advancedSuccess_, strengthenAlert_;
    BaseTipsView* oTips = nullptr;
};

void RegisterEquipInfoScreens(UIMgr& mgr);
