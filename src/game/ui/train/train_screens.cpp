/*
 * Tells the UI manager how to make the training screens and which layouts they look widgets up in.
 * Each port is registered with a factory, so no screen is built here; the frame's factory also
 * creates its pages and hands them over. The layouts are declared through static methods, which
 * need no screen object.
 */
#include "game/ui/train/train_screens.h"

#include "game/ui/screen_maker.h"
#include "game/ui/train/train_card_improve.h"
#include "game/ui/train/train_card_sale.h"
#include "game/ui/train/train_card_upgrade.h"
#include "game/ui/train/train_card_wake.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/train/train_equip_improve.h"
#include "game/ui/train/train_equip_upgrade.h"
#include "game/ui/train/train_main_ctl.h"
#include "game/ui/train/train_skill_inherit.h"
#include "game/ui/train/train_skill_upgrade.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_tips/train_tips_card_improve.h"
#include "game/ui/train/train_tips/train_tips_card_upgrade.h"
#include "game/ui/train/train_tips/train_tips_skill_improve.h"
#include "game/ui/train/train_tips/train_tips_skill_inherit.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_tips/train_tips_equip_improve.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

void RegisterTrainScreens(UIMgr& mgr) {
    ScreenCatalogue& c = mgr.Catalogue();
    c.Register<TrainModulePort>([] { return std::make_unique<TrainCtl>(); });
    c.Register<TrainMainCtlPort>([] {
        // The pages are created inside the factory, so each frame gets its own set and owns it.
        // The kinds should match the button table of the frame: a button without a page falls back
        // to the plain card list, and Init only logs a warning for such a kind.
        auto frame = std::make_unique<TrainMainCtl>();
        frame->SetPage(UIDef::UI_ID_TRAIN_CARD_UPGRADE, std::make_unique<TrainCardUpgrade>());
        frame->SetPage(UIDef::UI_ID_TRAIN_CARD_IMPROVE, std::make_unique<TrainCardImprove>());
        frame->SetPage(UIDef::UI_ID_TRAIN_CARD_WAKE, std::make_unique<TrainCardWake>());
        frame->SetPage(UIDef::UI_ID_TRAIN_CARD_SALE, std::make_unique<TrainCardSale>());
        frame->SetPage(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, std::make_unique<TrainEquipUpgrade>());
        frame->SetPage(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, std::make_unique<TrainEquipImprove>());
        frame->SetPage(UIDef::UI_ID_TRAIN_EQUIP_SALE, std::make_unique<TrainEquipSale>());
        frame->SetPage(UIDef::UI_ID_TRAIN_SKILL_UPGRADE, std::make_unique<TrainSkillUpgrade>());
        frame->SetPage(UIDef::UI_ID_TRAIN_SKILL_INHERIT, std::make_unique<TrainSkillInherit>());
        return frame;
    });
    c.Register<TrainTipsPanelPort>([] { return std::make_unique<TrainTipsCtl>(); });
    c.Register<TrainTipsCardUpgradePort>([] { return std::make_unique<TrainTipsCardUpgradeCtl>(); });
    c.Register<TrainTipsCardImprovePort>([] { return std::make_unique<TrainTipsCardImproveCtl>(); });
    c.Register<TrainTipsEquipImprovePort>([] { return std::make_unique<TrainTipsEquipImproveCtl>(); });
    c.Register<TrainTipsSkillImprovePort>([] { return std::make_unique<TrainTipsSkillImproveCtl>(); });
    c.Register<TrainTipsSkillInheritPort>([] { return std::make_unique<TrainTipsSkillInheritCtl>(); });
    // This one goes through the RegisterNewScreen helper and is made as a shared pointer, unlike
    // the screens above, which are handed over as unique pointers.
    RegisterNewScreen<TrainEffectViewPort>(c, [] { return std::make_shared<TrainEffectViewCtl>(); });
    // Layouts are declared by the class that does the lookups, so a page that begins to use a new
    // layout file needs its own line here.
    mgr.DeclareLayout(TrainCtl::Layout());
    mgr.DeclareLayout(TrainCtl::CheckBoxLayout());
    mgr.DeclareLayout(TrainMainCtl::Layout());
    mgr.DeclareLayout(TrainMainCtl::ButtonLayout());
    mgr.DeclareLayout(TrainTipsCtl::Layout());
    mgr.DeclareLayout(TrainCardUpgrade::Layout());
    mgr.DeclareLayout(TrainCardImprove::Layout());
    mgr.DeclareLayout(TrainCardWake::Layout());
    mgr.DeclareLayout(TrainCardWake::EffectLayout());
    mgr.DeclareLayout(TrainEquipUpgrade::Layout());
    mgr.DeclareLayout(TrainEquipImprove::Layout());
    mgr.DeclareLayout(TrainTipsEquipImproveUI::Layout());
    mgr.DeclareLayout(TrainSkillUpgrade::Layout());
    mgr.DeclareLayout(TrainSkillInherit::Layout());
}
