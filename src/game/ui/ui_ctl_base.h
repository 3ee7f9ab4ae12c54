#pragma once
// UICtlBase: the base of sub-screen controllers whose root node is swapped in and out of a
// container (the main scene's bar modules and the sub-screens inside them). The derived class
// builds `root` (usually from a layout file) and holds it until Destroy. The main scene drives
// it: switching away calls SafeRemoveRoot then DidHide; switching to it adds GetRoot() to the
// container then calls WillOpen; choosing it again calls ResetToOriginal; leaving the main
// scene calls Destroy. Owned by its module (a single instance).
#include <string_view>

#include "engine/node.h"
#include "game/common/base_class.h"

class UICtlBase : public BaseClass {
public:
    // The record's keys become fields; `root` never comes from it.
    explicit UICtlBase(const SharedTable* argList = nullptr);
    std::string_view ClassName() const override { return "UICtlBase"; }

    engine::Node* GetRoot() const { return root.Get(); }
    // Drops the root.
    virtual void Destroy();
    virtual void WillOpen() {}
    virtual void ResetToOriginal() {}
    virtual void DidHide() {}
    virtual void RemoveEvents() {}
    // Takes the root off its parent with clean-up; the reference stays, so it can be added again.
    virtual void SafeRemoveRoot();
    // "<class> <message> 引用计数: <count>", 0 without a root.
    void LogRetainCount(std::string_view sMessage = {}) const;

protected:
    engine::RefPtr<engine::Node> root;
};
