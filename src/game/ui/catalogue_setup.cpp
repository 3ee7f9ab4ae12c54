/*
 * Gives the screen manager the level-up port and four steps for its full clear. The lambdas and
 * the presenter keep `mgr` by reference, so it must outlive them.
 */
#include "game/ui/catalogue_setup.h"

#include <memory>

#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

// Every rise of the player's level reaches the screen manager's level-up pop-up.
class LevelUpPresenter : public LevelUpPort {
public:
    explicit LevelUpPresenter(UIMgr& mgr) : mgr_(mgr) {}
    void SetUpgrade(std::int64_t level) override { mgr_.PrepareUpgradeUI(level); }

private:
    UIMgr& mgr_;
};

}  // namespace

void RegisterCatalogue(UIMgr& mgr) {
    mgr.Catalogue().Register<LevelUpPort>([&mgr] { return std::make_unique<LevelUpPresenter>(mgr); });
    mgr.SetCloseAllStep(CloseAllStep::WorldBoss, [&mgr] { mgr.CloseWorldBossUI(); });
    mgr.SetCloseAllStep(CloseAllStep::FailFightPopup, [&mgr] { mgr.ReleaseFightFailTips(); });
    mgr.SetCloseAllStep(CloseAllStep::IntroRes, [&mgr] {
        // Find runs when the step runs, not at registration, so the step follows the catalogue's
        // state at that moment and does nothing when no port is found.
        if (auto* intro = mgr.Catalogue().Find<IntroPort>()) intro->DesToryAllRes();
    });
    mgr.SetCloseAllStep(CloseAllStep::OpeningDialogueRes, [&mgr] {
        if (auto* dialogue = mgr.Catalogue().Find<OpeningDialoguePort>()) dialogue->DesToryAllRes();
    });
}
