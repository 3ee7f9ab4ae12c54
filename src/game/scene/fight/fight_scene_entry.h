#pragma once
// The battle scenes as the fight entry reaches them (ui_ports_fight.h): each entry makes a new
// scene and passes the entry's calls on. The entry holds the scene as well as its root node does,
// so a finished battle can still be asked whether it was PvP after its root is gone.
#include <memory>
#include <optional>
#include <string>

#include "engine/ref.h"
#include "game/scene/fight/pve_fight_scene.h"
#include "game/scene/fight/pvp_fight_scene.h"
#include "game/ui/ui_ports_fight.h"

// What the pop-ups around a battle need of an entry: the scene behind it.
class FightSceneHolder {
public:
    virtual ~FightSceneHolder() = default;
    virtual FightScene* GetFightScene() const = 0;
};

template <typename Port, typename Scene>
class FightSceneEntry : public Port, public FightSceneHolder {
public:
    FightSceneEntry() : scene_(engine::MakeRef<Scene>()) {}

    void Init(const FightData& record, FightFinishCallback finishCallback, std::shared_ptr<FightDelegate> delegate,
              int skipCode) override {
        scene_->Init(record, std::move(finishCallback), std::move(delegate), skipCode);
    }
    void SetBackgroud(std::optional<std::string> bgImageId) override { scene_->SetBackgroud(std::move(bgImageId)); }
    engine::Node* GetRootNode() const override { return scene_->GetRootNode(); }
    bool IsPvP() const override { return scene_->isPvP; }
    void ExitFight(int openUIId) override {
        // leaving tears the scene down under this call
        engine::RefPtr<Scene> keep = scene_;
        keep->ExitFight(openUIId);
    }
    FightScene* GetFightScene() const override { return scene_.Get(); }
    Scene& GetScene() const { return *scene_; }

private:
    engine::RefPtr<Scene> scene_;
};

using PveFightSceneEntry = FightSceneEntry<PvEFightScenePort, PVEFightScene>;
using PvpFightSceneEntry = FightSceneEntry<PvPFightScenePort, PVPFightScene>;

// The scene behind a port made by one of these entries; nothing for any other port.
inline FightScene* FightSceneOf(FightScenePort* port) {
    auto* holder = dynamic_cast<FightSceneHolder*>(port);
    return holder != nullptr ? holder->GetFightScene() : nullptr;
}
