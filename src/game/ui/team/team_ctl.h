#pragma once
// The team controller, `teamCtl`: enters, leaves and destroys the team set and the card list
// picker for the screen manager, its only caller. It never builds a screen twice: entering a
// shown screen fills it again and tells the guide again. Made by the catalogue on first use and
// owned by it; it owns the card list screen object. The team set screen belongs to its own
// module and is reached through a hook until that module registers it.
#include <functional>
#include <memory>

#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_base.h"
#include "game/ui/ui_manager.h"

class CardListDelegate;

// What the team controller needs of the team set screen.
class TeamSetScreen {
public:
    virtual ~TeamSetScreen() = default;
    virtual TeamBaseUI& Base() = 0;
    virtual void InitUI() = 0;
    virtual void InitData(const TeamSetArgs& args) = 0;
};

class TeamCtl : public TeamCtlPort {
public:
    explicit TeamCtl(std::unique_ptr<TeamSetScreen> teamSet = nullptr);
    ~TeamCtl() override;

    void EnterTeamSet(const TeamSetArgs& args) override;
    void ExitTeamSet() override;
    void DestroyTeamSet() override;
    void EnterCardList(std::shared_ptr<CardListTarget> target) override;
    void ExitCardList() override;
    void DestroyCardList() override;
    void SetCardListData(std::shared_ptr<CardListTarget> target) override;

    // The controller the catalogue made, while it lives: the team module reaches its own screens
    // through it, not by casting the catalogue's port back.
    static TeamCtl* Made();

    std::unique_ptr<TeamSetScreen> teamSetUI;
    std::unique_ptr<CardListUI> cardListUI;
};

// The picker of the registered team controller, when one was made.
CardListUI* FindCardListUI();

// Registers the team controller with the catalogue and declares the card screens' layouts.
void RegisterTeamScreens(UIMgr& mgr);
