/*
 * Fills the table of replaceable functions with defaults that forward to the screen manager, and
 * keeps one such table for the run. The defaults read gUIMgr when they are called, not when the
 * table is made, so the table may exist before the screen manager does.
 */
#include "game/ui/copy/copy_neighbours.h"

#include "engine/log.h"
#include "engine/value.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

CopyNeighbours Defaults() {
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
        // Each pair becomes a two-element list, so {4, 123} is passed on as [4, 123].
        for (const CopyRewardPair& g : goods) list.push_back(engine::Value::array({g.type, g.id}));
        gUIMgr->RisingGetGoods(list, std::move(done));
    };
    n.RisingGoods = [](const engine::Value& goods, std::function<void()> done) { gUIMgr->RisingGetGoods(goods, std::move(done)); };
    n.ShowDescribe = [](std::int64_t type, std::int64_t id, engine::Vec2 pos) {
        gUIMgr->ShowDescribe(engine::Value(type), engine::Value(id), pos);
    };
    // The two guide queries answer 0 without a screen manager; the story, tip and goods functions
    // need one.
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
    static CopyNeighbours neighbours = Defaults();
    return neighbours;
}

// Assigns into the same object, so references taken earlier from gCopyNeighbours() stay valid and
// see the defaults.
void ResetCopyNeighbours() { gCopyNeighbours() = Defaults(); }
