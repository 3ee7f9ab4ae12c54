/*
 * Shows the player's mails as a list and one mail at a time as a detail page, and sends the
 * requests to open, claim and delete them. The mail holder, mailList(), keeps the list and the
 * open mail's detail, and this code rebuilds its widgets from them after a change. A request is
 * preceded by registering the callback for its reply, except for a deletion, which is carried out
 * locally without waiting. Replies and boxes may come after the page is closed, so their handlers
 * test `root` before touching a widget.
 */
#include "game/ui/activity/library_mail_ui.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

namespace {

using engine::Value;

constexpr int SHOW_FULL_CARD = 1002;
constexpr int kCardReward = 3;
// The reply codes OnClaimed acts on; a reply with any other code changes nothing on the page.
constexpr int kClaimed = 1000;
constexpr int kPartlyClaimed = 1903;
constexpr const char* kIconName = "mailRewardIcon";

// A missing key and a null both give an empty string, so a label is cleared instead of keeping the
// text of the mail before.
std::string Text(const Value& record, const char* key) {
    const Value* v = engine::Find(record, key);
    return v != nullptr && !v->is_null() ? user_forms::AsText(*v) : std::string();
}

// Returns a reference, into `detail` or to one static empty array, so it stays valid after the
// call without copying. A reference into `detail` is good only while that record is left
// unchanged.
const Value& Attachments(const Value& detail) {
    static const Value kNone = Value::array();
    const Value* list = engine::Find(detail, "rewardContent");
    return list != nullptr && list->is_array() ? *list : kNone;
}

// The list's `reward` mark: 0 (or nothing) means the mail holds no attachment.
bool MarksAttachments(const Value& mail) {
    const Value* mark = engine::Find(mail, "reward");
    if (mark == nullptr || mark->is_null()) return false;
    const std::optional<std::int64_t> n = engine::AsInt(*mark);
    // A mark that does not read as an integer counts as holding attachments, which leans towards
    // refusing a deletion in AskDelete.
    return !n || *n != 0;
}

// A type or id that is missing or not an integer becomes 0, so the callers always have a number to
// work with.
Value AttachmentType(const Value& a) { return engine::AsInt(engine::GetOr(a, "type", Value())).value_or(0); }
Value AttachmentId(const Value& a) { return engine::AsInt(engine::GetOr(a, "id", Value())).value_or(0); }

bool SameId(const Value& a, const Value& b) {
    if (a == b) return true;
    const auto na = user_forms::ReadNumber(a);
    // Ids of different form still match when both read as the same number. `na` is tested first,
    // because two unreadable ids would otherwise compare as equal.
    return na && na == user_forms::ReadNumber(b);
}

}  // namespace

const LayoutLookups& LibraryMailUI::Layout() {
    static const LayoutLookups kLayout{"LibraryMailUI", kLayoutFile, {
        {"panelLayout", "Panel"}, {"lblMailNumber", "Label"}, {"btnReceiveAll", "Button"},
        {"panelLstv", "Panel"}, {"panelLstv/lstvMailList", "ListView"}, {"panelLstv/lblNotice", "Label"},
        {"panelLstv/panelCell", "Panel"}, {"panelLstv/panelCell/lblMailTitle", "Label"},
        {"panelLstv/panelCell/imgvFujian", "ImageView"}, {"panelLstv/panelCell/imgvNew", "ImageView"},
        {"panelLstv/panelCell/lblMailDate", "Label"}, {"panelLstv/panelCell/btnDelete", "Button"},
        {"panelReward", "Panel"}, {"panelReward/lblMailTitle", "Label"}, {"panelReward/lblMailDate", "Label"},
        {"panelReward/lblSenderName", "Label"}, {"panelReward/lblMailContent", "Label"},
        {"panelReward/btnDelete", "Button"}, {"panelReward/btnReward", "Button"}, {"panelReward/panelCell", "Panel"},
        {"panelReward/lstvReward", "ListView"}, {"panelReward/lstvReward/childLstvReward", "Panel"},
    }};
    return kLayout;
}

const LayoutLookups& LibraryMailUI::RewardCellLayout() {
    static const LayoutLookups kLayout{"LibraryMailUI reward row", kLayoutFile, {
        {"childLstvReward/btnRewardPicture", "Button"}, {"childLstvReward/lblRewardNumber", "Label"},
    }};
    return kLayout;
}

LibraryMailUI::LibraryMailUI() = default;

LibraryMailUI::~LibraryMailUI() = default;

// Loads the page, registers its two panels as layouts, turns the sample rows into item models and
// shows the list. FindWidgets must run first, since the steps after it use the pointers it sets.
void LibraryMailUI::Init(const Value&) {
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("LibraryMailUI: ") + kLayoutFile + " did not load");
    FindWidgets();
    SetPanelLayout(panelLayout);
    PushLayout(engine::RefPtr<engine::Widget>(panelLstv), library::tMailConfig.SHOW_LIST);
    PushLayout(engine::RefPtr<engine::Widget>(panelReward), library::tMailConfig.SHOW_REWARD, true);
    // the bus refuses a second registration, so a reopening does not double them
    mailList().RegNetEvent();
    auto* cell = engine::FindWidget<engine::Widget>(*panelLstv, "panelCell", kLayoutFile);
    // The reference is taken before the row leaves its parent, which might otherwise have held the
    // last one and freed it.
    engine::RefPtr<engine::Widget> model(cell);
    cell->RemoveFromParent(false);
    lstvMailList->SetItemModel(model);
    auto* rewardCell = engine::FindWidget<engine::Widget>(*lstvReward, "childLstvReward", kLayoutFile);
    engine::RefPtr<engine::Widget> rewardModel(rewardCell);
    // The sample attachment row is an item of the list itself, so it goes through RemoveItem; it
    // too is held by a reference first.
    lstvReward->RemoveItem(lstvReward->GetIndex(rewardCell));
    lstvReward->SetItemModel(rewardModel);
    // Comes after both item models are set, as the rows are made from them.
    RefreshList();
    screen_kit::OnTouchEnded(btnReceiveAll, [this] { ClaimAll(); });
    ShowTargetLayout(library::tMailConfig.SHOW_LIST);
}

// Names such as `lblMailTitle` occur both in the list row and in the detail page, so each lookup
// starts from the panel meant. The type to look for is taken from the pointer that receives it.
void LibraryMailUI::FindWidgets() {
    const auto find = []<typename T>(engine::Widget& from, std::string_view path, T*& out) {
        out = engine::FindWidget<T>(from, path, kLayoutFile);
    };
    find(*root, "panelLayout", panelLayout);
    find(*root, "lblMailNumber", lblMailNumber);
    find(*root, "btnReceiveAll", btnReceiveAll);
    find(*root, "panelLstv", panelLstv);
    find(*root, "panelReward", panelReward);
    find(*panelLstv, "lstvMailList", lstvMailList);
    find(*panelLstv, "lblNotice", lblNotice);
    find(*panelReward, "lblMailTitle", lblDetailTitle);
    find(*panelReward, "lblMailDate", lblDetailDate);
    find(*panelReward, "lblSenderName", lblSenderName);
    find(*panelReward, "lblMailContent", lblMailContent);
    find(*panelReward, "btnDelete", btnDetailDelete);
    find(*panelReward, "btnReward", btnReward);
    find(*panelReward, "panelCell", panelBack);
    find(*panelReward, "lstvReward", lstvReward);
}

void LibraryMailUI::Destroy() {
    // A page that was never opened, or is already closed, has nothing to take down.
    if (!root) return;
    mailList().Destroy();
    RemovePanelLayoutChildren();
    tLayoutList.clear();
    panelLayout = nullptr;
    // RefreshList tests this pointer, so a late refresh does nothing once the page is closed.
    lstvMailList = nullptr;
    lstvReward = nullptr;
    LibraryBaseUI::Destroy();
    // Late handlers read `root` through `this` and stop when it is null. That covers a closed
    // page, but the object itself must still exist when they run.
    root = nullptr;
}

void LibraryMailUI::ShowList() { ShowTargetLayout(library::tMailConfig.SHOW_LIST); }

// Clears the list and builds it again from the holder, with the count shown against kMailLimit. It
// is called after each local change to the mails, so rows are never patched one by one.
void LibraryMailUI::RefreshList() {
    if (lstvMailList == nullptr) return;
    const std::size_t count = mailList().GetMailListCount();
    lblMailNumber->SetText(std::to_string(count) + "/" + std::to_string(kMailLimit));
    lstvMailList->RemoveAllItems();
    // rows stand for this copy: a row acts on the mail it shows, whatever the list does later
    const std::vector<Value> mails = mailList().tMailList;
    for (const Value& mail : mails) {
        lstvMailList->PushBackDefaultItem();
        // The row just added is the last one, hence the count less one.
        engine::Widget* row = lstvMailList->GetItem(lstvMailList->GetItemCount() - 1);
        engine::FindWidget<engine::Label>(*row, "lblMailTitle", kLayoutFile)->SetText(Text(mail, "mailTitle"));
        engine::FindWidget<engine::Label>(*row, "lblMailDate", kLayoutFile)->SetText(Text(mail, "sendTime"));
        engine::FindWidget<engine::Widget>(*row, "imgvFujian", kLayoutFile)->SetVisible(MarksAttachments(mail));
        // The new mark shows unless `isRead` is true, so a mail without that field counts as
        // unread.
        engine::FindWidget<engine::Widget>(*row, "imgvNew", kLayoutFile)->SetVisible(mail.value("isRead", false) != true);
        auto* btnDelete = engine::FindWidget<engine::Button>(*row, "btnDelete", kLayoutFile);
        btnDelete->SetTitleText("删除");
        const Value id = engine::GetOr(mail, "mailId", Value());
        const bool attached = MarksAttachments(mail);
        // The id and the mark are captured by value, so the button keeps to its own mail even when
        // the list has changed since.
        screen_kit::OnTouchEnded(btnDelete, [this, id, attached] {
            screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
            AskDelete(id, attached);
        });
        row->SetTouchEnabled(true);
        screen_kit::OnTouchEnded(row, [this, mail] { OpenMail(mail); });
    }
    lblNotice->SetText(mails.empty() ? "无邮件" : "");
}

// Asks for the mail's content and leaves the page as it is until the reply comes. The callback is
// registered before the request is sent, so the reply finds it in place.
void LibraryMailUI::OpenMail(const Value& mail) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    const Value id = engine::GetOr(mail, "mailId", Value());
    // The reply itself is ignored: OnDetail takes the content from the holder's `tMailDetail` and
    // needs the id only to find the list entry.
    mailList().RegNetCallback(library::tMailConfig.SHOW_REWARD, [this, id](const Value&) { OnDetail(id); });
    if (gNetReq != nullptr) gNetReq->MailInfoReq(id);
}

void LibraryMailUI::OnDetail(const Value& mailId) {
    if (!root) return;
    for (Value& mail : mailList().tMailList) {
        if (!SameId(engine::GetOr(mail, "mailId", Value()), mailId)) continue;
        if (mail.value("isRead", false) != true) {
            // The holder's own entry is changed, hence the loop by reference; the rebuild then
            // takes the new mark off the row. A mail already read needs no rebuild.
            mail["isRead"] = true;
            RefreshList();
        }
        break;
    }
    RefreshReward();
    ShowTargetLayout(library::tMailConfig.SHOW_REWARD);
}

// Fills the detail page from the holder and binds its buttons again, since the delete button has
// to carry the id of the mail now open. It also runs after a partial claim, to show what is left.
void LibraryMailUI::RefreshReward() {
    const Value& detail = mailList().tMailDetail;
    lblDetailTitle->SetText(Text(detail, "mailTitle"));
    lblDetailDate->SetText(Text(detail, "sendTime"));
    lblSenderName->SetText(Text(detail, "senderName"));
    lblMailContent->SetText(Text(detail, "mailContent"));
    const Value id = engine::GetOr(detail, "mailId", Value());
    screen_kit::OnTouchEnded(btnDetailDelete, [this, id] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        // Attachments are looked up at the time of the tap, so a mail emptied since the page was
        // filled is no longer refused.
        AskDelete(id, !Attachments(mailList().tMailDetail).empty());
    });
    screen_kit::OnTouchEnded(panelBack, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        ShowList();
    });
    screen_kit::OnTouchEnded(btnReward, [this] { ClaimMail(); });
    const Value& attachments = Attachments(detail);
    SetMailRewardList(attachments);
    btnReward->SetVisible(!attachments.empty());
    // Without attachments the claim button is both hidden and closed to touches.
    btnReward->SetTouchEnabled(!attachments.empty());
}

void LibraryMailUI::SetMailRewardList(const Value& attachments) {
    lstvReward->RemoveAllItems();
    for (const Value& a : attachments) {
        lstvReward->PushBackDefaultItem();
        engine::Widget* row = lstvReward->GetItem(lstvReward->GetItemCount() - 1);
        engine::FindWidget<engine::Label>(*row, "lblRewardNumber", kLayoutFile)->SetText("X" + Text(a, "count"));
        auto* icon = engine::FindWidget<engine::Button>(*row, "btnRewardPicture", kLayoutFile);
        // The picture is found by its fixed name and removed first, so a button never carries two.
        if (engine::Node* old = icon->GetChildByName(kIconName)) old->RemoveFromParent(true);
        const Value type = AttachmentType(a);
        const Value id = AttachmentId(a);
        // No picture for a type and id leaves the button bare, but it still answers a tap with the
        // description.
        if (auto picture = DataManager::GetPicWithCount(Value::array({type, id}))) {
            engine::RefPtr<engine::Node> node = common_ui::MakePictureNode(*picture);
            node->SetName(kIconName);
            node->SetPosition(screen_kit::SlotCentre(*icon));
            icon->AddChild(node);
        }
        screen_kit::OnTouchEnded(icon, [icon, type, id] {
            if (gUIMgr != nullptr) gUIMgr->ShowDescribe(type, id, icon->ConvertToWorldSpace({0, 0}));
        });
    }
}

// Stops before sending when the mail holds a card and the card bag is full. With room for 100
// cards, 100 held brings up the box, while 99 lets the request go. Mails without a card skip the
// check.
void LibraryMailUI::ClaimMail() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    const Value& detail = mailList().tMailDetail;
    const Value& attachments = Attachments(detail);
    bool holdsCard = false;
    for (const Value& a : attachments) holdsCard = holdsCard || AttachmentType(a) == kCardReward;
    if (holdsCard && gDataMgr != nullptr &&
        static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) >= gDataMgr->GetUserinfo().cardPackageSize) {
        if (gUIMgr != nullptr) gUIMgr->ShowCommonBox(SHOW_FULL_CARD);
        return;
    }
    mailList().RegNetCallback(library::tMailConfig.GET_REWARD, [this](const Value& reply) { OnClaimed(reply); });
    if (gNetReq != nullptr) gNetReq->MailGetReq(engine::GetOr(detail, "mailId", Value()));
}

// A full claim removes the mail and returns to the list; a partial one keeps the detail page open
// with what remains.
void LibraryMailUI::OnClaimed(const Value& reply) {
    if (!root) return;
    const std::int64_t code = engine::GetInt(reply, "code", 0);
    if (code == kClaimed) {
        const Value& detail = mailList().tMailDetail;
        Value goods = Value::array();
        // Copied into an array of their own before the mail is deleted, so the goods shown do not
        // depend on the holder's detail any more.
        for (const Value& a : Attachments(detail)) goods.push_back(Value::array({AttachmentType(a), AttachmentId(a)}));
        mailList().DeleteMailByMailId(engine::GetOr(detail, "mailId", Value()));
        if (gUIMgr != nullptr) {
            gUIMgr->RisingGetGoods(goods, [this] {
                // The goods finish rising some time later and the page may have been closed by
                // then, so `root` is tested again.
                if (!root) return;
                RefreshList();
                ShowList();
            });
        }
    } else if (code == kPartlyClaimed) {
        const Value* left = engine::Find(reply, "data");
        // A reply without a list leaves the mail with no attachments, and RefreshReward then hides
        // the claim button.
        mailList().ResetMailContent(left != nullptr && left->is_array() ? *left : Value::array());
        RefreshReward();
        screen_kit::ShowBox("已领取能领取的部分，剩余部分还需整理背包空间哦~");
    }
}

void LibraryMailUI::ClaimAll() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    const std::vector<Value> ids = mailList().GetMailIdList();
    // With no mails there is nothing to ask for, so neither a callback nor a request is made.
    if (ids.empty()) return;
    mailList().RegNetCallback(library::tMailConfig.GET_REWARD_ALL, [this](const Value&) {
        if (!root) return;
        RefreshList();
        screen_kit::ShowBox("已领取所有能领取的奖励！");
    });
    // The same request as for a single mail, here with an array of ids in place of one.
    if (gNetReq != nullptr) gNetReq->MailGetReq(Value(ids));
}

// Refuses a mail with attachments, otherwise asks first. From the list the answer rests on the
// mail's `reward` mark, from the detail page on the attachments themselves.
void LibraryMailUI::AskDelete(const Value& mailId, bool hasAttachments) {
    if (hasAttachments) {
        screen_kit::ShowBox("邮件内有附件未领取，不能删除");
        return;
    }
    screen_kit::AskBox("确定要删除邮件？", "确定", "取消", [this, mailId](int answer) {
        // Any answer but yes leaves the mail alone, and so does a yes given after the page has
        // closed.
        if (answer != MessageBox::MESSAGEBOX_RET_YES || !root) return;
        if (gNetReq != nullptr) gNetReq->MailDeleteReq(mailId);
        // gone at once, whatever the reply says
        mailList().DeleteMailByMailId(mailId);
        RefreshList();
        ShowList();
    });
}
