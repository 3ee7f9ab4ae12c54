#include "game/ui/team/team_base.h"

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/team_const_def.h"
#include "game/utils/utils.h"

namespace {

// The data object bound to each card screen; the team set's module binds its own when it builds.
TeamBaseData* DataFor(int nUId) {
    if (nUId == UIDef::UI_ID_CARD_LIST) return &cardListData();
    return nullptr;
}

}  // namespace

TeamBaseUI::TeamBaseUI(const SharedTable* args) {
    ctor(args);
    root.Reset();
    data = nullptr;
}

engine::Widget* TeamBaseUI::InitUI(int nUId) {
    if (root) return root.Get();
    auto path = team_const_def::TeamCSPath(nUId);
    if (!path) {
        engine::LogWarn("{}: screen {} has no layout", ClassName(), nUId);
        return nullptr;
    }
    // Layouts are found by bare name on the search path, which holds the layout folder.
    root = engine::LoadLayout(path->substr(1));
    if (!root) return nullptr;
    ++nLayoutLoads_;
    InitFontName();
    LogRetainCount("-------After retain -------");
    data = DataFor(nUId);
    return root.Get();
}

void TeamBaseUI::InitFontName() {
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
}

void TeamBaseUI::SafeRemoveRoot() {
    if (!root) return;
    root->RemoveFromParent(true);
    root.Reset();
}

void TeamBaseUI::DestroyData() {
    engine::LogInfo("{} DestroyData", ClassName());
    if (root) root->RemoveFromParent(true);
}

void TeamBaseUI::Destroy() {
    engine::LogInfo("{} Destroy", ClassName());
    root.Reset();
}

void TeamBaseUI::LogRetainCount(std::string_view sMessage) const {
    engine::LogInfo("{} {} 引用计数: {}", ClassName(), sMessage, root ? root->RefCount() : 0);
}
