#pragma once
// `gSocialBaseUI`: the social module of the main scene (UI_ID_SOCIAL_CONTACT, no bar button),
// reached by hyperlink module 7. Three tabs: chat, friends and guild; every entry starts on the
// chat tab, whose page also holds the friend list's reply listeners. The guild tab shows nothing
// until the guild information (2301) answers; the guild model listens while the root lives. The guild-war frame embeds the same frame as its
// chat panel, where the guild tab button reads "返回" and closes it. One object for the run; the
// root lives from GetRoot to DidHide or Destroy.
#include <functional>
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/communication/social_page.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"

class UIMgr;

class SocialBaseUI : public UICtlBase {
public:
    static constexpr const char* kLayoutFile = "SocialContackBase.json";
    static constexpr int RED_POINT_FRIEND = 9;
    static constexpr int RED_POINT_CHAT = 11;
    static constexpr int kChannelCafe = 1020;
    static constexpr int kChannelUserCentre = 1003;
    // The user-centre channel's name, which leads its button's caption.
    static constexpr const char* kUserCentreChannelName = "合作渠道";

    struct TabEntry {
        SocialPage* obj = nullptr;
        engine::Button* btn = nullptr;
    };

    SocialBaseUI();
    ~SocialBaseUI() override;
    std::string_view ClassName() const override { return "SocialBaseUI"; }
    static const LayoutLookups& Layout();

    engine::Widget* GetRoot();
    void WillOpen() override;
    void DidHide() override;
    void ResetToOriginal() override;
    void RemoveEvents() override;
    void Destroy() override;

    void ShowCurrentPage();
    void FriendChangeToChat(const engine::Value& target);
    void AddRedPoint();
    void RefreshRedPoint();
    void CreateUnionToMyUnion();
    void ChangeStateIfInUnion();
    void HyperlinkOpenSocial(int tab);
    void UnionWarsInterface(bool isIn) { IsInUnionWars = isIn; }

    // The guild tab's page, given by its module when it is registered.
    void SetPage(int tab, SocialPage* page);
    SocialPage* GetPage(int tab) const;
    int GetCurrentPage() const { return currentPage; }
    engine::Button* GetTabButton(int tab) const;
    // The guild-war frame's "embedded panel closed" (`FleshUiAfterExitCurrentWars`), given by it.
    std::function<void()> fleshAfterExitWars;

    int currentPage = 0;
    bool IsInUnionWars = false;

private:
    void Init();
    // The guild model refused a reply while the frame is built: its error box.
    void OnUnionRefused(const EventArg& arg);
    void InitBaseRoot();
    void TouchEvent();
    void SetUpCafe();
    void OnTabTapped(engine::Button* tapped);
    void AddPartPage();
    void RemoveCurrentPage();
    static void SetBtnEnabled(engine::Button* btn, bool enabled);

    std::map<int, TabEntry> tSocialObjList;
};

SocialBaseUI& gSocialBaseUI();
// After a page changed its own red points: the social tabs' points and the home screen's
// message point follow.
void RefreshSocialRedPoints();
// Registers the social module and its hyperlink port with the screen manager.
void RegisterSocialScreens(UIMgr& mgr);
