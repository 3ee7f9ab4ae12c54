#pragma once
// The welfare centre's page host (`gWelfareCenterUI`): builds each tab's page from its layout
// once per opening, keeps it while the centre is open and refreshes it at every showing; it also
// owns what the pages share: the reward strips, the step to the store's recharge tab and the
// friend-invitation and power-target listeners of the open period.
#include <functional>
#include <map>
#include <memory>

#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"

class WelfarePage;

class WelfareCenterUI {
public:
    WelfareCenterUI();
    ~WelfareCenterUI();

    void Init();
    engine::Widget* GetRootByIndex(int tabId);
    engine::Widget* GetCurrentRoot() const;
    void Destroy();
    bool IsOpen() const { return root; }
    int CurrentPage() const { return currentPage; }
    WelfarePage* PageOf(int tabId) const;
    // The tab's page root of this opening, or nothing when it has not been built or the centre is closed.
    engine::Widget* RootOf(int tabId) const;

    // Five slots "child_1" to "child_5"; n rewards start at slot 4 - (n + 1) / 2.
    static void SetReward(engine::Widget& panel, const engine::Value& rewards);
    // Slots "child_1" on, one per reward; the gift mark on top when isAddPic.
    static void SetRewardWithOutAuto(engine::Widget& panel, const engine::Value& rewards, bool isAddPic);
    // One slot: its earlier icon goes, the reward's icon with count comes, a tap shows the tip.
    static void ShowRewardInSlot(engine::Widget& slot, const engine::Value& reward, int tag);
    static void GoToPayAndCloseMe();

    bool root = false;
    int currentPage = 0;
    bool firstOpenVip = false;

private:
    struct Slot {
        engine::RefPtr<engine::Widget> root;
        std::unique_ptr<WelfarePage> page;
    };
    void InitNetEvent();
    void RemoveNetEvent();
    void OnFriendInvite(const EventArg& arg);
    void OnUserFind(const EventArg& arg);
    void OnDailyTarget(const EventArg& arg);

    std::map<int, Slot> tObjList;
};

// One tab page: built on the host's root for the tab, refreshed at every showing.
class WelfarePage {
public:
    virtual ~WelfarePage() = default;
    virtual void Refresh(engine::Widget& root) = 0;
    // The friend-invitation page hears the look-up and invitation replies, the power-target page
    // the attack answer, while the centre is open.
    virtual void OnFriendInvite(const engine::Value&) {}
    virtual void OnUserFind(const engine::Value&) {}
    virtual void OnDailyTarget(const engine::Value&) {}
};

WelfareCenterUI& gWelfareCenterUI();
// The page object of each tab id (1 to 18).
std::unique_ptr<WelfarePage> MakeWelfarePage(int tabId, WelfareCenterUI& host);
