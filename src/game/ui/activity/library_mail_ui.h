#pragma once
// The mail screen (`libraryMailUI`), tab 1 of the activity panel: the player's mails newest
// first with a count against the shown limit of 200, a detail view of one mail with its
// attachments, claiming one mail or all of them, and deleting mails without attachments. The mails
// are the mail list's; the screen sends the mail requests and hears the replies through the
// callbacks it sets on the list. Built anew at each opening of the panel, forgotten at its close.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class LibraryMailUI : public LibraryBaseUI, public ActivityPage {
public:
    static constexpr const char* kLayoutFile = "LibraryMail.json";
    static constexpr int kMailLimit = 200;
    static const LayoutLookups& Layout();
    // The attachment row, looked up in each row made from the template.
    static const LayoutLookups& RewardCellLayout();

    LibraryMailUI();
    ~LibraryMailUI() override;

    void Init(const engine::Value& extArg) override;
    engine::Widget* GetRoot() override { return root.Get(); }
    void Destroy() override;

    void RefreshList();
    void RefreshReward();

private:
    void FindWidgets();
    void OpenMail(const engine::Value& mail);
    void OnDetail(const engine::Value& mailId);
    void ClaimMail();
    void OnClaimed(const engine::Value& reply);
    void ClaimAll();
    // Deletion after the yes/no box; `hasAttachments` refuses it.
    void AskDelete(const engine::Value& mailId, bool hasAttachments);
    void SetMailRewardList(const engine::Value& attachments);
    void ShowList();

    engine::Label* lblMailNumber = nullptr;
    engine::Button* btnReceiveAll = nullptr;
    engine::Widget* panelLstv = nullptr;
    engine::Widget* panelReward = nullptr;
    engine::ListView* lstvMailList = nullptr;
    engine::Label* lblNotice = nullptr;
    engine::Label* lblDetailTitle = nullptr;
    engine::Label* lblDetailDate = nullptr;
    engine::Label* lblSenderName = nullptr;
    engine::Label* lblMailContent = nullptr;
    engine::Button* btnDetailDelete = nullptr;
    engine::Button* btnReward = nullptr;
    engine::Widget* panelBack = nullptr;
    engine::ListView* lstvReward = nullptr;
};
