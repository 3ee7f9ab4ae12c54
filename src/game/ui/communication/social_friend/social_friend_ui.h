#pragma once
// `gSocialFriendUI`: the friends tab of the social frame. Page 1 lists the friends (private chat,
// details, delete, a flower each) above the blessing bar; page 2 sends friend requests by name or
// to recommended players; page 3 answers the requests waiting. It reads the friend and request
// lists each time it draws a page and relies on the friend list's reply listeners that the chat
// page holds while the social frame is built. Built by the frame's GetSelfRoot, kept while
// another tab shows, torn down by DidHide (the next build opens on page 1).
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/ui/communication/social_page.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class SocialFriendUI : public LibraryBaseUI, public SocialPage {
public:
    static constexpr const char* kLayoutFile = "SocialContackFriend.json";
    static constexpr const char* kFlowerLayoutFile = "BoxFlowerInfo.json";
    static constexpr int RED_POINT_FRIEND_APPLY = 10;
    static constexpr int kMaxNameLength = 7;
    static constexpr int kRecommendCells = 6;

    SocialFriendUI() = default;
    ~SocialFriendUI() override;
    static const LayoutLookups& Layout();
    static const LayoutLookups& FlowerLayout();

    engine::Widget* GetSelfRoot() override;
    void DidHide() override;
    void AddRedPoint() override;
    void RefreshRedPoint();

    void RefreshUI();
    void RefreshFriendList();
    void RefreshAddFriend();
    void RefreshFriendApply();
    void setFriendDataUn();
    void OpenFlowerInfo(const engine::Value& senders, std::function<void()> onClose);
    void NetCommendFriendResp(const engine::Value& list);
    void OpenRecommendFriendUI(const engine::Value& list);
    static void SetBtnState(engine::Button* btn, bool enabled);

    // What tests read back.
    engine::Widget* PageRoot(int page) const { return LayoutAtIndex(page); }
    engine::EditBox* GetEditBox() const { return editAccount; }
    engine::Panel* GetPopup() const { return popup_.Get(); }
    engine::Widget* GetFlowerBox() const { return flowerRoot_.Get(); }
    engine::Widget* GetRecommendPanel() const { return panelCommendFriend.Get(); }
    const std::vector<engine::Value>& FlowerServed() const { return cuFlowerList; }

private:
    void Init();
    void InitPanelLayout();
    void BtnShowSocialContact();
    void InitBtnShowFunc();
    engine::Widget& W(const std::string& path) const;
    void FillFriendRow(engine::Widget& item, const engine::Value& record);
    void OpenRowActions(engine::Widget* at, const engine::Value& record);
    void DeleteFriend(const engine::Value& record);
    void SendFlowerToFriend(engine::Button* flower, const engine::Value& zoneId);
    void RefreshBlessBar();
    void DrawSenders();
    void CloseFlowerInfo();
    void CreateEditBox();
    void SendApply();
    void DrawRecommend();
    void AddRecommended(int index);
    void AddAllRecommended();
    void OpenRequestActions(engine::Widget* at, const engine::Value& record);
    void AnswerRequest(const engine::Value& record, bool accept);

    engine::ListView* lstvFriendList = nullptr;
    engine::ListView* lstvApplyList = nullptr;
    engine::RefPtr<engine::Widget> friendCell_;
    engine::RefPtr<engine::Widget> applyCell_;
    engine::EditBox* editAccount = nullptr;
    engine::ScheduleHandle initHandleEditBox = engine::kNoSchedule;
    engine::RefPtr<engine::Widget> panelCommendFriend;
    engine::Value commendList_ = engine::Value::array();
    std::vector<engine::Value> cuFlowerList;
    engine::RefPtr<engine::Panel> popup_;
    // The senders popup while it shows.
    engine::RefPtr<engine::TouchGroup> flowerGroup_;
    engine::RefPtr<engine::Widget> flowerRoot_;
    engine::RefPtr<engine::Widget> senderCell_;
    engine::Value senders_ = engine::Value::array();
    std::function<void()> onFlowerClose_;
    bool listening_ = false;
};

SocialFriendUI& gSocialFriendUI();
