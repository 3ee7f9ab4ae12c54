#include "game/ui/copy/copy_neighbours.h"

#include "engine/log.h"
#include "engine/value.h"
#include "game/ui/ui_manager.h"

namespace {

void NotBuilt(const char* operation) { engine::LogInfo("dungeon: {} is not built yet", operation); }

CopyNeighbours StandIns() {
    CopyNeighbours n;
    n.ShowStory = [](int type, std::int64_t copyId, bool before, std::function<void()> done) {
        UIMgr::StoryArgs args;
        args.type = type;
        args.nCopyId = copyId;
        args.isPrepose = before;
        args.finishCallback = std::move(done);
        gUIMgr->ShowStory(args);
    };
    n.OpenRecoverTip = [](int type) { gUIMgr->OpenRecoverTip(type); };
    n.RisingGetGoods = [](const std::vector<CopyRewardPair>& goods, std::function<void()> done) {
        engine::Value list = engine::Value::array();
        for (const CopyRewardPair& g : goods) list.push_back(engine::Value::array({g.type, g.id}));
        gUIMgr->RisingGetGoods(list, std::move(done));
    };
    n.ShowDescribe = [](std::int64_t type, std::int64_t id, engine::Vec2 pos) {
        gUIMgr->ShowDescribe(engine::Value(type), engine::Value(id), pos);
    };
    n.GuideStep = [] { return gUIMgr->GetNowGuideStep(); };
    n.GuideModel = [] { return gUIMgr->GetNowGuideModel(); };
    n.SetGuideEnable = [](bool) { NotBuilt("SetGuideEnable"); };
    return n;
}

}  // namespace

CopyNeighbours& gCopyNeighbours() {
    static CopyNeighbours neighbours = StandIns();
    return neighbours;
}

void ResetCopyNeighbours() { gCopyNeighbours() = StandIns(); }
