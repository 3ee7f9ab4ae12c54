#include "game/ui/copy/copy_neighbours.h"

#include "engine/log.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

void NotBuilt(const char* operation) { engine::LogInfo("dungeon: {} is not built yet", operation); }

CopyNeighbours StandIns() {
    CopyNeighbours n;
    n.ShowStory = [](int, std::int64_t, bool, std::function<void()> done) {
        NotBuilt("ShowStory");
        if (done) done();
    };
    n.OpenRecoverTip = [](int) { NotBuilt("OpenRecoverTip"); };
    n.RisingGetGoods = [](const std::vector<CopyRewardPair>&, std::function<void()> done) {
        NotBuilt("RisingGetGoods");
        if (done) done();
    };
    n.ShowDescribe = [](std::int64_t, std::int64_t, engine::Vec2) { NotBuilt("ShowDescribe"); };
    n.GuideStep = [] { return gUIMgr != nullptr ? gUIMgr->GetNowGuideStep() : 0; };
    n.GuideModel = [] { return gUIMgr != nullptr ? gUIMgr->GetNowGuideModel() : 0; };
    n.SetGuideEnable = [](bool) {
        auto* guide = gUIMgr != nullptr ? gUIMgr->Catalogue().Get<BeginnerGuidePort>("SetGuideEnable") : nullptr;
        if (guide != nullptr) guide->SetGuideEnable();
    };
    return n;
}

}  // namespace

CopyNeighbours& gCopyNeighbours() {
    static CopyNeighbours neighbours = StandIns();
    return neighbours;
}

void ResetCopyNeighbours() { gCopyNeighbours() = StandIns(); }
