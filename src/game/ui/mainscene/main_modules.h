#pragma once
// The bar modules of the main scene: the life cycle the frame drives (see ui_ctl_base.h for its
// order) and one catalogue port per module, so each module's own work registers its controller
// (screen_catalogue.h). A module whose port is not registered yet is reported by the catalogue's
// one log line and the bar switches nothing.
#include <string_view>

#include "engine/node.h"
#include "engine/ui/widget.h"
#include "game/ui/ui_ports_hub.h"

class CopyModulePort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "gCopyCommonUI module (ui/copy/copy_common_ui)";
};
class TrainModulePort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "trainCtl module (ui/train/train_ctl)";
    // The training chooser's layer (a widget tree, or a touch group holding one) with its
    // buttons "btnHero", "btnSkill" and "btnEquip".
    virtual engine::Node* GetCheckBox() = 0;
    virtual void BtnHeroCallback() = 0;
    virtual void BtnSkillCallback() = 0;
    virtual void BtnEquipCallback() = 0;
};
class PropModulePort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "PropsCtl module (ui/props/props_ctl)";
};
class CompetitionModulePort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "CompetitionCtl module (ui/competition/competition_ctl)";
};
class ValhallaModulePort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "valhallaUI module (ui/valhalla/valhalla_ui)";
};
class SocialModulePort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "gSocialBaseUI module (ui/communication/social_base_ui)";
};
// The guild-war object only answers Destroy.
class UnionWarsModulePort {
public:
    static constexpr std::string_view kScreenName = "gUnionWars (ui/unionWars/union_wars_ui)";
    virtual ~UnionWarsModulePort() = default;
    virtual void Destroy() = 0;
};
