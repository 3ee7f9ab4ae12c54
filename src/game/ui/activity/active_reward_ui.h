#pragma once
// The activity rewards, tab 8 of the activity panel (no screen opens it): a container showing the
// gift-code page or the friend-invitation page, each built at its first showing and kept until
// the container closes. While open it keeps the reward holder listening for gift-code replies.
#include <map>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/common/friend_invite_popup.h"
#include "game/ui/layout_lookups.h"

// What the container asks of its pages.
class ActiveRewardPage {
public:
    virtual ~ActiveRewardPage() = default;
    // Builds the page at the first call and keeps it until Destroy.
    virtual engine::Widget* GetSelfRoot() = 0;
    virtual void Destroy() = 0;
};

// The gift-code page: up to 50 characters, redeemed through the reward holder.
class ActiveCDKUI : public ActiveRewardPage {
public:
    static constexpr const char* kLayoutFile = "ActivityCDKEY.json";
    static constexpr int kMaxLength = 50;
    static const LayoutLookups& Layout();
    ~ActiveCDKUI() override;

    engine::Widget* GetSelfRoot() override;
    void Destroy() override;
    engine::EditBox* EditBox() const { return editAccount.Get(); }

private:
    void InitUI();
    void InitEditBox();
    void Redeem();
    void OnReward(const engine::Value& data);

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::EditBox> editAccount;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

// The friend-invitation page: the player's own code and count, and the entry of an inviter's code
// looked up and confirmed in a popup.
class ActivityFriendInviteUI : public ActiveRewardPage {
public:
    static constexpr const char* kLayoutFile = "FriendInvite.json";
    static constexpr const char* kPopupFile = friend_invite::kPopupFile;
    static constexpr int kMaxLength = 15;
    static const LayoutLookups& Layout();
    static const LayoutLookups& PopupLayout();
    ~ActivityFriendInviteUI() override;

    engine::Widget* GetSelfRoot() override;
    void Destroy() override;
    void RefreshUI();
    engine::EditBox* EditBox() const { return editBox.Get(); }
    engine::TouchGroup* Popup() const { return popup_.Layer(); }

    std::string friendCode;

private:
    void TouchEvent();
    void CreateEditBox();
    void LookUp();
    void SearchFriendInfo(const EventArg& arg);
    void NetFriendInviteCallBack(const EventArg& arg);
    void OpenPartInvite(const engine::Value& tData);

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::EditBox> editBox;
    friend_invite::Popup popup_;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

class ActiveRewardBaseUI : public ActivityPage {
public:
    static constexpr const char* kLayoutFile = "ActivityRewardBase.json";
    static const LayoutLookups& Layout();

    ActiveRewardBaseUI();
    ~ActiveRewardBaseUI() override;

    void Init(const engine::Value& extArg) override;
    engine::Widget* GetRoot() override { return root.Get(); }
    void Destroy() override;
    int CurrentPage() const { return currentPage; }
    ActiveCDKUI& CDKPage() { return cdk_; }
    ActivityFriendInviteUI& InvitePage() { return invite_; }

private:
    struct Entry {
        ActiveRewardPage* obj = nullptr;
        engine::Button* btn = nullptr;
    };
    void ShowPage(int page);

    engine::RefPtr<engine::Widget> root;
    int currentPage = 0;
    std::map<int, Entry> tActiveObjList;
    ActiveCDKUI cdk_;
    ActivityFriendInviteUI invite_;
};
