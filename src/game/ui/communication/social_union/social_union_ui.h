#pragma once
// `gSocialUnionUI`: the guild tab of the social frame. By whether the guild model says the player
// is in a guild (as the guild information, a creation or a departure last said) it builds the joined or the
// not-joined view on demand and hands its root to the frame. The frame rebuilds the tab by
// DidHide, GetSelfRoot and WillOpenPartModule; the views are the modules' single instances, each
// linked back here. One object for the run.
#include "engine/ui/widget.h"
#include "game/ui/communication/social_page.h"

// What the switcher needs of its two views.
class UnionView {
public:
    virtual ~UnionView() = default;
    virtual engine::Widget* GetRoot() = 0;
    virtual void WillOpenPartModule() {}
    virtual void Destroy() = 0;
    class SocialUnionUI* oUnionCtl = nullptr;
};

class SocialUnionUI : public SocialPage {
public:
    SocialUnionUI() = default;

    void Init(int nPage);
    engine::Widget* GetSelfRoot() override;
    void WillOpenPartModule() override;
    void DidHide() override;
    bool IsInUnion() const override { return root != nullptr; }
    void ChangeUnionState(bool bUnionState);
    bool IsJoinUnion() const;
    int CurrentPage() const { return nCurrentPage; }

private:
    UnionView* ViewOf(int page) const;

    int nCurrentPage = 0;
    engine::Widget* root = nullptr;  // owned by the built view
};

SocialUnionUI& gSocialUnionUI();
