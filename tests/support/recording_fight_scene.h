#pragma once
// A battle scene that plays nothing: it notes the battle it is given (type, background, delegate)
// and the test ends the battle through `finish`, as the real scene does when its record is over.
// Screens register it as their PvE scene so a test can walk into a battle and out again.
#include <memory>
#include <optional>
#include <string>

#include "engine/node.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/ui_ports_fight.h"

namespace test_support {

class RecordingFightScene : public PvEFightScenePort {
public:
    void Init(const FightData& record, FightFinishCallback cb, std::shared_ptr<FightDelegate> d, int) override {
        fightType = record.fightType;
        finish = std::move(cb);
        delegate = std::move(d);
        root = engine::MakeRef<engine::Node>();
    }
    void SetBackgroud(std::optional<std::string> bg) override { background = bg.value_or(""); }
    engine::Node* GetRootNode() const override { return root.Get(); }
    bool IsPvP() const override { return false; }
    void ExitFight(int) override {}

    int fightType = 0;
    std::string background;
    FightFinishCallback finish;
    std::shared_ptr<FightDelegate> delegate;
    engine::RefPtr<engine::Node> root;
};

}  // namespace test_support
