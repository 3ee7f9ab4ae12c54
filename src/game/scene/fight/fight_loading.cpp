#include "game/scene/fight/fight_loading.h"

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/ui/loading.h"
#include "game/ui/ui_manager.h"

namespace {

std::vector<engine::Value> Texts(const std::vector<std::string>& list) {
    return std::vector<engine::Value>(list.begin(), list.end());
}

// What the loading screen built, as the scene takes it: the layouts and skeletons that loaded.
FightLoadResult Taken(Loading::Results& results) {
    FightLoadResult taken;
    for (auto& node : results.RES_TYPE_UI) {
        if (node) taken.layouts.push_back(node);
    }
    for (auto& node : results.RES_TYPE_OSSEL) {
        if (auto model = engine::RefCast<engine::SkeletonAnimation>(node)) taken.ossels.push_back(model);
    }
    return taken;
}

}  // namespace

void LoadBehindLoadingScreen(FightLoadLists lists, FightLoadDone done) {
    if (!gUIMgr) throw engine::ScriptError("fight loading: no screen manager to show the loading screen");
    Loading* loading = gUIMgr->ShowLoading();
    Loading::Request request;
    auto add = [&](int type, std::vector<engine::Value> entries) {
        if (!entries.empty()) request[type] = std::move(entries);
    };
    add(Loading::RES_TYPE_PLIST, Texts(lists.plists));
    add(Loading::RES_TYPE_IMAGE, Texts(lists.images));
    add(Loading::RES_TYPE_ARMATURE, Texts(lists.armatures));
    add(Loading::RES_TYPE_OSSEL, lists.ossels);
    add(Loading::RES_TYPE_UI, Texts(lists.layouts));
    loading->SetShouldLoadResources(request, [done = std::move(done)](Loading::Results& results) {
        if (gUIMgr) gUIMgr->HideLoading();
        FightLoadResult taken = Taken(results);
        done(taken);
    });
}
