#pragma once
// What the social frame needs of each of its three tab pages: the root built on first use (the
// same root until DidHide), the hooks run when the page is added or the module is shown again,
// its own red points, and for the guild tab whether its page is built.
#include "engine/ui/widget.h"

class SocialPage {
public:
    virtual ~SocialPage() = default;
    virtual engine::Widget* GetSelfRoot() = 0;
    virtual void WillOpenPartModule() {}
    virtual void WillOpen() {}
    virtual void ResetToOriginal() {}
    virtual void RemoveEvents() {}
    virtual void DidHide() = 0;
    virtual void AddRedPoint() {}
    virtual bool IsInUnion() const { return false; }
};
