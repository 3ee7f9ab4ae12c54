// The my-guild page's member list with its member menu, the applications and the notice editor.
#include "engine/ui/label_widgets.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/screen_kit.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;
using social::tUnionConfig;
using namespace union_ui;

constexpr engine::Color3 kTitleColour{67, 35, 28};

// Lower numbers are higher posts. Any other number, such as the 0 of a record sent without a post,
// shows as 神秘人.
std::string PostName(std::int64_t post) {
    switch (post) {
        case 1: return "会长";
        case 2: return "副会长";
        case 3: return "会员";
        default: return "神秘人";
    }
}

// Gives 0 when there is no data manager or the stored id does not read as a number.
std::int64_t OwnZoneId() { return gDataMgr != nullptr ? engine::AsInt(gDataMgr->GetUserinfo().userZoneId).value_or(0) : 0; }

}  // namespace

// Lists the widgets that OpenMemberListLayer and FillMembers look up, with their kinds; keep it in
// step with them. Row widgets appear here under panelCell, while FillMembers finds them by short
// name from the row itself.
const LayoutLookups& JoinUnionUI::MemberLayout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kMemberFile, {
        {"ListView", "ListView"}, {"panelCell", "Panel"}, {"panelCell/lblName", "Label"},
        {"panelCell/lblLevel", "Label"}, {"panelCell/lblPost", "Label"}, {"panelCell/lblContribution", "Label"},
        {"panelCell/btnCaoZuo", "Button"}, {"lblMemberCount", "Label"}, {"btnReturn", "Button"},
    }};
    return kLayout;
}

// The same kind of list for OpenApplyListLayer and FillApplies.
const LayoutLookups& JoinUnionUI::ApplyLayout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kApplyFile, {
        {"ListView", "ListView"}, {"panelCell", "Panel"}, {"panelCell/lblName", "Label"},
        {"panelCell/lblLevel", "Label"}, {"panelCell/btnAgree", "Button"}, {"panelCell/btnRefuse", "Button"},
        {"lblMemberCount", "Label"}, {"btnReturn", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& JoinUnionUI::NoticeLayout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kNoticeFile, {
        {"editText", "TextField"}, {"btnCancel", "Button"}, {"btnSet", "Button"},
    }};
    return kLayout;
}

// --- the member list ---------------------------------------------------------------------------------

void JoinUnionUI::OpenMemberListLayer() {
    members_.Open(kMemberFile);
    auto* list = members_.Find<engine::ListView>("ListView");
    // The reference is taken before the cell leaves its parent, since the parent's hold on it ends
    // there. As a member it also keeps the row model alive after this method returns.
    memberCell_ = engine::RefPtr<engine::Widget>(members_.Find<engine::Widget>("panelCell"));
    memberCell_->RemoveFromParent(false);
    memberCell_->SetVisible(true);
    // Must come before FillMembers, whose PushBackDefaultItem builds each row from this model.
    list->SetItemModel(memberCell_);
    // The chat entry of the member menu calls this, so the member list is gone before the screen
    // changes to the chat.
    removeLayerToChat = [this] { members_.Close(); };
    FillMembers();
    screen_kit::OnTouchEnded(members_.Find<engine::Widget>("btnReturn"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        members_.Close();
    });
}

// Rebuilds all rows from the model instead of patching one, because each button remembers its row
// number and those numbers shift when a member is removed.
void JoinUnionUI::FillMembers() {
    // Replies can come in after the player has closed the pop-up, when there are no widgets left
    // to find.
    if (!members_.IsOpen()) return;
    auto* list = members_.Find<engine::ListView>("ListView");
    list->RemoveAllItems();
    const auto& members = gUnionData().memberList;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const MemberRecord& m = members[i];
        list->PushBackDefaultItem();
        engine::Widget& row = *list->GetItem(list->GetItemCount() - 1);
        auto label = [&](const char* name) { return engine::FindWidget<engine::Label>(row, name, kMemberFile); };
        label("lblName")->SetTextDirect(m.name);
        label("lblLevel")->SetTextDirect("Lv." + std::to_string(m.level));
        label("lblPost")->SetText(PostName(m.post));
        label("lblContribution")->SetText("累积贡献: " + std::to_string(m.contribute), Value(true));
        auto* op = engine::FindWidget<engine::Button>(row, "btnCaoZuo", kMemberFile);
        op->SetTitleColor(kTitleColour);
        // Counts from 1, as OpenMemberMenu and the model's row methods expect: the first member, i
        // = 0, gets 1.
        const std::size_t index = i + 1;
        screen_kit::OnTouchEnded(op, [this, index](engine::Widget* sender) { OpenMemberMenu(sender, index); });
        // The player's own row gets no menu, so none of its actions can be aimed at oneself.
        if (m.userId == OwnZoneId()) {
            op->SetVisible(false);
            op->SetTouchEnabled(false);
        }
    }
    members_.Find<engine::Label>("lblMemberCount")
        ->SetText("成员数量: " + std::to_string(list->GetItemCount()), Value(true));
}

// Fills the table of all menu actions once. The entries look up selectedMember when tapped, not
// when built, so one table serves whichever member was chosen last.
void JoinUnionUI::UnionPrivilegeList() {
    if (!tPrivilegeList.empty()) return;
    // Takes the request as a pointer to a NetReq method, so the check for a missing network object
    // is written once.
    auto send = [](void (NetReq::*req)(const Value&), Value arg) {
        if (gNetReq != nullptr) (gNetReq->*req)(arg);
    };
    auto member = [this] { return selectedMember.value_or(MemberRecord{}); };
    tPrivilegeList = {
        {"私聊", [this, member] {
             // Copied before the list closes, so the chat call below no longer depends on the
             // selection.
             const MemberRecord m = member();
             if (removeLayerToChat) removeLayerToChat();
             gSocialBaseUI().FriendChangeToChat({{"senderName", m.name}, {"userId", m.userId}});
         }},
        {"好友", [member, send] { send(&NetReq::AddFriendReq, Value(member().name)); }},
        {"升职", [member] {
             // Promotion lowers the number: a member at post 3 is asked to become 2.
             if (gNetReq != nullptr) gNetReq->ChangeUserUnionLevelReq({{"userId", member().userId}, {"level", member().post - 1}});
         }},
        {"降职", [member] {
             // Demotion raises it: post 2 is asked to become 3.
             if (gNetReq != nullptr) gNetReq->ChangeUserUnionLevelReq({{"userId", member().userId}, {"level", member().post + 1}});
         }},
        // at once, without a question
        {"踢除", [member, send] { send(&NetReq::DelUnionMemberReq, Value(member().userId)); }},
        {"转让会长", [member, send] {
             // Read before the question is shown, so the answer acts on the member who was picked
             // even if the selection changes meanwhile.
             const std::int64_t zone = member().userId;
             screen_kit::AskSure("转让会长将让使您丧失公会的所有权，这是一个不可逆的过程，确认转让会长么？",
                                 [zone, send] { send(&NetReq::TransferUnionReq, Value(zone)); });
         }},
    };
}

// Picks the entries for one pair of posts, in the order the menu shows them. Building the table
// first is required, since `entry` searches it by name.
std::vector<JoinUnionUI::Privilege> JoinUnionUI::GetPrivilegeByPost(std::int64_t ownPost, std::int64_t memberPost) {
    UnionPrivilegeList();
    auto entry = [this](const char* name) {
        for (const auto& p : tPrivilegeList)
            if (p.name == name) return p;
        // A name that is not in the table yields a blank entry, so a label changed there must be
        // changed in the lists below as well.
        return Privilege{};
    };
    std::vector<Privilege> out{entry("私聊"), entry("好友")};
    // Strictly lower, meaning strictly higher in rank: with posts 3 and 3 the test fails and just
    // 私聊 and 好友 are offered.
    if (ownPost < memberPost) {
        if (ownPost == tUnionConfig.UNION_VICE_CHAR_MAN) {
            out.push_back(entry("踢除"));
        } else if (ownPost == tUnionConfig.UNION_CHAR_MAN) {
            for (const char* name : {"转让会长", "升职", "降职", "踢除"}) out.push_back(entry(name));
        }
    }
    return out;
}

void JoinUnionUI::OpenMemberMenu(engine::Widget* tapped, std::size_t row) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    const auto& members = gUnionData().memberList;
    // The row number was captured when the list was filled and the model may have shrunk since, so
    // it is checked again.
    if (row < 1 || row > members.size()) return;
    // A copy, so the menu keeps its member even if a new member list replaces the vector while it
    // is open.
    selectedMember = members[row - 1];
    std::vector<BtnEntry> entries;
    for (const auto& p : GetPrivilegeByPost(gUnionData().myUnionPrivilege, selectedMember->post)) {
        entries.push_back({p.name, p.func});
    }
    if (gUtils != nullptr) menu_ = gUtils->CreateButtonPanel(tapped, entries);
    // Done at each opening because the reply callbacks carry the row; a new registration replaces
    // the one for the previous row.
    BindMemberReplies(row);
}

void JoinUnionUI::BindMemberReplies(std::size_t row) {
    UnionData& model = gUnionData();
    model.RegNetCallback(ProtoId::NE_DEL_UNION_MEMBER_RESP, [this, row](const UnionReply&) {
        if (!members_.IsOpen()) return;
        // The model goes first, then FillMembers renumbers: once row 2 of 4 is removed, the former
        // row 3 answers as row 2.
        gUnionData().DeleteCellInMemberList(row);
        FillMembers();
        RefreshUIById(currentPage);
    });
    model.RegNetCallback(ProtoId::NE_CHANGE_USER_UNION_LEVEL_RESP, [this, row](const UnionReply& told) {
        if (!members_.IsOpen()) return;
        // The reply carries the changed member's record. If it does not parse, the old row stays
        // and nothing is redrawn.
        if (!gUnionData().ChangeCellMemberList(row, engine::GetOr(told.reply, "data"))) return;
        FillMembers();
        RefreshUIById(currentPage);
    });
    model.RegNetCallback(ProtoId::NE_TRANSFER_UNION_RESP, [this](const UnionReply&) {
        RefreshUIById(currentPage);
        members_.Close();
    });
    // This callback belongs to the friend list and receives the plain answer, so success is tested
    // here; the guild callbacks run for successful replies only.
    friendList().RegNetCallback(ProtoId::NE_ADDFRIEND_RESP, [](const Value& answer) {
        if (engine::GetBool(answer, "result") == true) screen_kit::ShowBox("添加好友请求发送成功");
        else screen_kit::ShowBox(engine::GetString(answer, "text", ""));
    });
}

// --- the applications --------------------------------------------------------------------------------

void JoinUnionUI::OpenApplyListLayer() {
    applies_.Open(kApplyFile);
    auto* list = applies_.Find<engine::ListView>("ListView");
    applyCell_ = engine::RefPtr<engine::Widget>(applies_.Find<engine::Widget>("panelCell"));
    applyCell_->RemoveFromParent(false);
    applyCell_->SetVisible(true);
    list->SetItemModel(applyCell_);
    gUnionData().RegNetCallback(ProtoId::NE_JOIN_UNION_CTL_RESP, [this](const UnionReply&) {
        if (!applies_.IsOpen()) return;
        // The reply is matched to a row by the selection AnswerApply made when the button was
        // tapped. The list counts from 0 and the model from 1, so selected 0 deletes row 1; a
        // negative index deletes nothing.
        const int selected = applies_.Find<engine::ListView>("ListView")->GetCurSelectedIndex();
        if (selected >= 0) gUnionData().DeleteCellInApplyList(static_cast<std::size_t>(selected) + 1);
        FillApplies();
        RefreshUIById(currentPage);
    });
    FillApplies();
    screen_kit::OnTouchEnded(applies_.Find<engine::Widget>("btnReturn"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        applies_.Close();
    });
}

// Has no open check of its own: both callers make sure the pop-up is there before calling.
void JoinUnionUI::FillApplies() {
    auto* list = applies_.Find<engine::ListView>("ListView");
    list->RemoveAllItems();
    for (const MemberRecord& a : gUnionData().myUnionApplyList) {
        list->PushBackDefaultItem();
        engine::Widget& row = *list->GetItem(list->GetItemCount() - 1);
        engine::FindWidget<engine::Label>(row, "lblName", kApplyFile)->SetTextDirect(a.name);
        engine::FindWidget<engine::Label>(row, "lblLevel", kApplyFile)->SetTextDirect("Lv." + std::to_string(a.level));
        for (const auto& [name, agree] : {std::pair{"btnAgree", true}, std::pair{"btnRefuse", false}}) {
            auto* btn = engine::FindWidget<engine::Button>(row, name, kApplyFile);
            btn->SetTitleColor(kTitleColour);
            // `agree = agree` makes a fresh variable, because C++17 does not allow a lambda to
            // capture a structured binding by name.
            screen_kit::OnTouchEnded(btn, [this, agree = agree](engine::Widget* sender) { AnswerApply(sender, agree); });
        }
    }
    applies_.Find<engine::Label>("lblMemberCount")
        ->SetText("申请数量: " + std::to_string(list->GetItemCount()), Value(true));
}

void JoinUnionUI::AnswerApply(engine::Widget* tapped, bool agree) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    auto* list = applies_.Find<engine::ListView>("ListView");
    // Finds the row that holds the tapped button, so no row number has to be stored in the button.
    // It also marks that row as selected, which the reply callback relies on.
    const int index = list->SelectItemHolding(tapped);
    const auto& applicants = gUnionData().myUnionApplyList;
    // Covers a button found in no row and a model that has become shorter than the list on screen.
    if (index < 0 || static_cast<std::size_t>(index) >= applicants.size()) return;
    if (gNetReq != nullptr) gNetReq->JoinUnionCtlReq({{"userId", applicants[static_cast<std::size_t>(index)].userId}, {"result", agree}});
}

// --- the notice --------------------------------------------------------------------------------------

void JoinUnionUI::OpenSetNoticeLayer() {
    notice_.Open(kNoticeFile);
    auto* field = notice_.Find<engine::TextField>("editText");
    field->SetPlaceHolder(LanguageReader::GetString("请输入公告"));
    // Taken from the label on the my-guild page, not from the model. `root` is tested first
    // because the pages exist only while the view does.
    noticeAtStart_ = root ? In<engine::Label>(*tObjList[tUnionConfig.SHOW_MY_UNION].rootPanel, "lblNotice")->GetText() : "";
    field->SetText(noticeAtStart_);
    screen_kit::OnTouchEnded(notice_.Find<engine::Widget>("btnCancel"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        notice_.Close();
    });
    screen_kit::OnTouchEnded(notice_.Find<engine::Widget>("btnSet"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        const std::string text = notice_.Find<engine::TextField>("editText")->GetText();
        // An unchanged text closes the editor without sending a request.
        if (text == noticeAtStart_) {
            notice_.Close();
            return;
        }
        // Captures the text by value, so the label gets exactly what was sent even if the field is
        // edited before the reply. It is registered before the request goes out.
        gUnionData().RegNetCallback(ProtoId::NE_SET_UNION_NOTICE_RESP, [this, text](const UnionReply&) {
            // The callback stays registered after the view is destroyed, hence the test. The model
            // reads nothing from this reply, so the label is set directly.
            if (root) In<engine::Label>(*tObjList[tUnionConfig.SHOW_MY_UNION].rootPanel, "lblNotice")->SetTextDirect(text);
            notice_.Close();
            screen_kit::ShowBox("修改成功");
        });
        if (gNetReq != nullptr) gNetReq->ChangeUnionNoticeReq(Value(text));
    });
}
