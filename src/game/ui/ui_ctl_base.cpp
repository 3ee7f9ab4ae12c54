/*
 * Holds the root node by its own reference, so leaving the parent and being released are separate
 * steps.
 */
#include "game/ui/ui_ctl_base.h"

#include "engine/log.h"

UICtlBase::UICtlBase(const SharedTable* argList) {
    ctor(argList);
    // Drops the record's "root" entry, which would otherwise stay among the fields.
    Fields().entries.erase(TableKey(std::string("root")));
    root.Reset();
}

void UICtlBase::Destroy() { root.Reset(); }

void UICtlBase::SafeRemoveRoot() {
    if (root) root->RemoveFromParent(true);
}

void UICtlBase::LogRetainCount(std::string_view sMessage) const {
    const int count = root ? root->RefCount() : 0;
    engine::LogInfo("{} {} 引用计数: {}", ClassName(), sMessage, count);
}
