#pragma once
// trainCtl: the training hall's bar module. It shows no page itself: it owns three module states
// (hero, skill, equipment), the chooser that asks which to enter, and the hyperlink entry.
// Entering the hero or skill module opens the card list picker for a subject of the module's
// kind; a pick there opens the training frame. Leaving the module tears down the equipment
// list, the card list and the frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/ui_ctl_base.h"

// The state of one training module: the kind its card list opens on.
class ModuleOwnedState : public BaseClass {
public:
    ModuleOwnedState(int tabSet, std::string moduleName, std::string name, bool equipment)
        : nCurTabSet(tabSet), sModuleName(std::move(moduleName)), name(std::move(name)), equipment_(equipment) {}
    std::string_view ClassName() const override { return "ModuleOwnedState"; }
    void Enter();
    void Exit();
    void Execute() { Enter(); }
    void SetCurTabSet(int nTabSet) { nCurTabSet = nTabSet; }

    int nCurTabSet;
    std::string sModuleName;
    std::string name;
    std::shared_ptr<TrainDelegate> oInstance;

private:
    bool equipment_;
};

// The chooser: a box rising from the training button with the hero, skill and equipment choices.
class TrainCheckBox : public BaseClass {
public:
    static constexpr std::string_view kLayoutFile = "BreedSelectBox.json";
    static constexpr float kAnimTime = 0.2f;
    std::string_view ClassName() const override { return "TrainCheckBox"; }

    // Its own touch layer, so it takes touches before the lists beneath it; built from the
    // layout when there is none.
    engine::TouchGroup* GetUILayer();
    engine::Widget* GetRoot() const { return root.Get(); }
    void DoEnterAction();
    void DoExitAction();
    void Destroy();

private:
    void Init();
    void OnRootTouchEnded();

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
};

class TrainCtl : public UICtlBase, public TrainModulePort {
public:
    static constexpr std::string_view kLayoutFile = "Train.json";
    static const LayoutLookups& Layout();
    static const LayoutLookups& CheckBoxLayout();

    TrainCtl();
    std::string_view ClassName() const override { return "TrainCtl"; }

    engine::Node* GetModuleRoot() override { return GetRoot(); }
    engine::Node* GetRoot();
    void Init();
    void WillOpen() override;
    void ResetToOriginal() override;
    void DidHide() override;
    void Destroy() override;
    void SafeRemoveRoot() override { UICtlBase::SafeRemoveRoot(); }
    void RemoveEvents() override {}
    engine::Node* GetCheckBox() override { return trainCheckBox.GetUILayer(); }
    void BtnHeroCallback() override { Choose(heroModule); }
    void BtnSkillCallback() override { Choose(skillModule); }
    void BtnEquipCallback() override { Choose(equipModule); }

    void ChangeModule(ModuleOwnedState* oNewModule);
    void SetCurModule(ModuleOwnedState* oModule);
    void RecordModule(ModuleOwnedState* oModule) { oTempModule = oModule; }
    bool IsInModule(std::string_view sModuleName) const;
    // Tabs 1 to 6: the kind into its module, which opens its card list on it. Others are refused.
    void HypeLinkToCardList(int nTabSetId);

    ModuleOwnedState* GetCurModule() const { return oCurModule; }
    ModuleOwnedState* GetRecordedModule() const { return oTempModule; }
    ModuleOwnedState heroModule, skillModule, equipModule;
    TrainCheckBox trainCheckBox;

private:
    void Choose(ModuleOwnedState& module);
    // The equipment list, the card list and the frame, as leaving the module destroys them.
    void DestroyScreens();

    ModuleOwnedState* oCurModule = nullptr;
    ModuleOwnedState* oTempModule = nullptr;
    ModuleOwnedState* oPrevModule = nullptr;
};

// The registered module (made on first use), or nothing with the catalogue's line.
TrainCtl* GetTrainCtl();
