/*
 * Registers a maker in the screen manager's catalogue. The maker returns a new port on each call,
 * and the port owns a new monster battle scene and forwards the entry's calls to it, so no battle
 * inherits another's fields.
 */
#include "game/scene/fight/fight_scene_ports.h"

#include <memory>

#include "game/scene/fight/pve_fight_scene.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_fight.h"

namespace {

// The monster battle as the battle entry sees it; the scene lives as long as this port.
class PvEFightScenePortImpl : public PvEFightScenePort {
public:
    void Init(const FightData& record, FightFinishCallback finishCallback, std::shared_ptr<FightDelegate> delegate,
              int skipCode) override {
        scene_->Init(record, std::move(finishCallback), std::move(delegate), skipCode);
    }
    void SetBackgroud(std::optional<std::string> bgImageId) override { scene_->SetBackgroud(std::move(bgImageId)); }
    engine::Node* GetRootNode() const override { return scene_->GetRootNode(); }
    bool IsPvP() const override { return scene_->isPvP; }
    void ExitFight(int openUIId) override { scene_->ExitFight(openUIId); }

private:
    // Made together with the port, so the calls above have a scene even before Init. This
    // reference also keeps isPvP readable once the root node is gone.
    engine::RefPtr<PVEFightScene> scene_ = engine::MakeRef<PVEFightScene>();
};

}  // namespace

void RegisterFightScenes(UIMgr& mgr) {
    RegisterNewScreen<PvEFightScenePort>(mgr.Catalogue(), [] { return std::make_shared<PvEFightScenePortImpl>(); });
}
