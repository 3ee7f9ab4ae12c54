#pragma once
// `gSocialChatUI`: the chat tab of the social frame. Three page buttons choose what its one list
// shows (world, private, guild chat); below it the input box and the send button. A tap on a
// sender's portrait offers "加为好友" and "私聊". Built by the frame's first GetSelfRoot, kept while
// the frame shows another tab (pushes keep being listed), torn down by DidHide. While built it
// also holds the friend list's reply listeners that the friends tab and the guild menu rely on.
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/communication/social_page.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class SocialChatUI : public LibraryBaseUI, public SocialPage {
public:
    static constexpr const char* kLayoutFile = "SocialContackChat.json";
    static constexpr int RED_POINT_PRIVATE_CHAT = 8;
    static constexpr int RED_POINT_UNION_CHAT = 26;
    static constexpr int kDefaultHeroId = 10191;
    static constexpr int kMaxInput = 50;

    SocialChatUI() = default;
    ~SocialChatUI() override;
    static const LayoutLookups& Layout();

    void Init();
    void WillOpen() override;
    void ResetToOriginal() override;
    void WillOpenPartModule() override { SetNextFrame(); }
    void RemoveEvents() override;
    void DidHide() override;
    engine::Widget* GetSelfRoot() override;
    engine::Widget* NetGetRoot() const { return root.Get(); }
    void ChangeToPrivateChat(const engine::Value& target);
    void AddRedPoint() override;
    void RefreshRedPoint();

    void RefreshWorldChatUI();
    void RefreshPrivateChatUI(const engine::Value& target = engine::Value::object());
    void RefreshUnionChatUI();

    // What tests and the frame read back.
    engine::EditBox* GetEditBox() const { return editAccount; }
    engine::ListView* GetList() const { return lstvChatList; }
    engine::Panel* GetPopup() const { return popup_.Get(); }
    const engine::Value& GetTarget() const { return tSelectHeroData; }
    int GetCurrentPage() const { return nBtnShowFlag; }

private:
    void FindWidgets();
    void InitConstUI();
    void BtnShowSocialContact();
    void InitBtnShowFunc();
    void RefreshUI();
    void NetPushCallBack();
    void FillList(const std::vector<engine::Value>& records, int kind);
    void PushChatCell(const engine::Value& record, int kind);
    void OnPortraitTapped(engine::Widget* item, engine::Widget* portrait, int kind);
    void ClickPrivateChatHead(int position);
    void CreateNewBtn(engine::Widget* portrait, const engine::Value& message);
    void OnSendTapped();
    void OnSendConfirmed(const std::string& text);
    void OnPush(const engine::Value& record);
    void OnWorldMessageDropped(const engine::Value& position);
    void SetNextFrame();
    void SetTitle(const std::string& text);
    void CancelTimers();

    engine::Widget* panelChatInfo = nullptr;
    engine::Button* btnSend = nullptr;
    engine::ListView* lstvChatList = nullptr;
    engine::Label* lblRecieveName = nullptr;
    engine::Slider* slider = nullptr;
    engine::RefPtr<engine::Widget> panelCell;
    engine::EditBox* editAccount = nullptr;
    engine::Value tSelectHeroData = engine::Value::object();
    engine::ScheduleHandle initHandlerEditBox = engine::kNoSchedule;
    engine::ScheduleHandle initFuncHandler = engine::kNoSchedule;
    engine::RefPtr<engine::Panel> popup_;
};

SocialChatUI& gSocialChatUI();
