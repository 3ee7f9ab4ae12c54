/*
 * Runs the three pages on which a player without a guild applies to one, searches for one or
 * founds one. InitUI takes the page panels out of the layout, the base class puts one at a time
 * into panelLayout, and RefreshUIById brings that page up to date. Each request first registers
 * its reply callback with gUnionData and then goes out through gNetReq, if there is one. Replies
 * arrive later, perhaps after Destroy, so the callbacks check root before they touch a widget.
 */
#include "game/ui/communication/social_union/nor_union_ui.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_union/union_common.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;
using social::tUnionConfig;
using namespace union_ui;

// Both arrays are indexed by the tUnionConfig page id, so their order must follow those ids. The
// loop in InitUI reads each index from SHOW_UNION_LIST to SHOW_CREATE_UNION.
constexpr const char* kPagePanels[] = {"", "panelUnionList", "panelFindUnion", "panelCreateUnion"};
constexpr const char* kPageButtons[] = {"", "btnUnionList", "btnFindUnion", "btnCreateUnion"};
// Sent as findType in the search request and kept in searchedType_ to pick the error label when
// the reply comes.
constexpr int kFindById = 1;
constexpr int kFindByName = 2;
// Reply code on which the search shows its "guild does not exist" text instead of a result.
constexpr int kNoSuchUnion = 2201;

engine::Label* LabelIn(engine::Widget& parent, const std::string& path) {
    return engine::FindWidget<engine::Label>(parent, path, NorUnionUI::kLayoutFile);
}

}  // namespace

NorUnionUI& gNorUnionUI() { return ModuleRegistry::Get<NorUnionUI>(); }

// Built on the first call and shared afterwards. The paths start at the layout root, while the
// code below mostly looks up from a page or a cell: "btnAdd" in a list row is
// panelUnionList/panelCell/btnAdd here.
const LayoutLookups& NorUnionUI::Layout() {
    static const LayoutLookups kLayout{"NorUnionUI", kLayoutFile, {
        {"panelLayout", "Panel"}, {"btnUnionList", "Button"}, {"btnFindUnion", "Button"}, {"btnCreateUnion", "Button"},
        {"panelUnionList", "Panel"}, {"panelUnionList/lstvList", "ListView"}, {"panelUnionList/panelCell", "Panel"},
        {"panelUnionList/panelCell/lblMark", "Label"}, {"panelUnionList/panelCell/lblInionName", "Label"},
        {"panelUnionList/panelCell/lblCharmanName", "Label"}, {"panelUnionList/panelCell/lblUnionLevel", "Label"},
        {"panelUnionList/panelCell/lblMemberCount", "Label"}, {"panelUnionList/panelCell/imgvCharmanPic", "ImageView"},
        {"panelUnionList/panelCell/lblNotice", "Label"}, {"panelUnionList/panelCell/btnAdd", "Button"},
        {"panelFindUnion", "Panel"}, {"panelFindUnion/panelFindByName/panelEditBox", "Panel"},
        {"panelFindUnion/panelFindByName/lblError", "Label"}, {"panelFindUnion/panelFindByID/panelEditBox", "Panel"},
        {"panelFindUnion/panelFindByID/lblError", "Label"}, {"panelFindUnion/btnFindByName", "Button"},
        {"panelFindUnion/btnFindByID", "Button"}, {"panelFindUnion/panelCell", "Panel"},
        {"panelFindUnion/panelCell/lblInionName", "Label"}, {"panelFindUnion/panelCell/lblCharmanName", "Label"},
        {"panelFindUnion/panelCell/lblUnionLevel", "Label"}, {"panelFindUnion/panelCell/lblMemberCount", "Label"},
        {"panelFindUnion/panelCell/imgvCharmanPic", "ImageView"}, {"panelFindUnion/panelCell/btnAdd", "Button"},
        {"panelCreateUnion", "Panel"}, {"panelCreateUnion/panelEditBox", "Panel"}, {"panelCreateUnion/lblError", "Label"},
        {"panelCreateUnion/lblCost", "Label"}, {"panelCreateUnion/btnCreate", "Button"},
    }};
    return kLayout;
}

// Destroy calls the virtual ForgetViewWidgets. From this destructor the call still reaches this
// class's version; from the base destructor it no longer would.
NorUnionUI::~NorUnionUI() { Destroy(); }

NorUnionUI::NorUnionUI() : TabbedUnionView("NorUnionUI", kLayoutFile, tUnionConfig.SHOW_UNION_LIST) {}

// The three boxes belong to the page panels, and these are only raw pointers to them. Destroy
// calls this after dropping the pages; otherwise the next build would call RemoveFromParent on
// boxes that are gone.
void NorUnionUI::ForgetViewWidgets() { findName_ = findId_ = createName_ = nullptr; }

// Called by Init once root is loaded and currentPage is set; both are needed by the last two calls
// here.
void NorUnionUI::InitUI() {
    panelLayout = In<engine::Widget>(*root, "panelLayout");
    for (int page = tUnionConfig.SHOW_UNION_LIST; page <= tUnionConfig.SHOW_CREATE_UNION; ++page) {
        // The reference is taken before the panel leaves its parent, since the parent's hold on it
        // ends there. tObjList then keeps all three panels alive, shown or not.
        engine::RefPtr<engine::Widget> panel(In<engine::Widget>(*root, kPagePanels[page]));
        panel->RemoveFromParent(false);
        tObjList[page] = {panel, In<engine::Button>(*root, kPageButtons[page])};
    }
    // Looked up from the stored panel, because the panel is no longer below root at this point.
    lstvList = In<engine::ListView>(*tObjList[tUnionConfig.SHOW_UNION_LIST].rootPanel, "lstvList");
    AddPartPanel();
    RefreshUIById(currentPage);
}

void NorUnionUI::RefreshUIById(int uId) {
    if (!root) return;
    if (uId == tUnionConfig.SHOW_UNION_LIST) {
        // This callback also serves the later pages: the bounce listener in FillGuildList sends
        // its request without registering one of its own.
        gUnionData().RegNetCallback(ProtoId::NE_GET_UNION_LIST_RESP, [this](const UnionReply&) { RefreshUnionList(); });
        // Opening the page starts again from page 1, which also makes FillGuildList empty the list
        // before it adds the reply's rows.
        gUnionData().nCurrentListPage = 1;
        if (gNetReq != nullptr) gNetReq->GetUnionListReq(Value(1));
    } else if (uId == tUnionConfig.SHOW_FIND_UNION) {
        RefreshFindUnion();
    } else if (uId == tUnionConfig.SHOW_CREATE_UNION) {
        RefreshCreateUnion();
    }
}

// The default text is passed through LanguageReader for the placeholder. The same limit of
// kMaxNameLength, 7, holds for the name, id and creation boxes. The caller must add the box to a
// panel, as the members keep only raw pointers.
engine::RefPtr<engine::EditBox> NorUnionUI::CreateEditBox(const std::string& sDefaultText) {
    auto box = engine::MakeRef<engine::EditBox>(engine::Size{322, 47}, gImagesPath + "/common/pub_bg_window_inside.png", -1,
                                                engine::Rect{{16, 14}, {25, 21}});
    box->SetAnchorPoint({0, 0});
    box->SetMaxLength(kMaxNameLength);
    box->SetFontName(gFontsPath + "/fzctjs.ttf");
    box->SetFontSize(25);
    box->SetFontColor({0, 0, 0});
    box->SetPlaceHolder(LanguageReader::GetString(sDefaultText));
    box->SetReturnTypeDone();
    box->SetName("editBox");
    return box;
}

// --- the guild list --------------------------------------------------------------------------------

void NorUnionUI::RefreshUnionList() {
    if (!root || lstvList == nullptr) return;
    // listCell_ is filled on the first call and reused until Destroy resets it. The number n
    // counts from 1 across all loaded pages, not within the newest one.
    FillGuildList(*lstvList, *tObjList[tUnionConfig.SHOW_UNION_LIST].rootPanel, listCell_, kLayoutFile,
                  [this](engine::Widget& row, const UnionRecord& g, std::int64_t n) { FillListButton(row, g, static_cast<std::size_t>(n)); });
}

// The button starts grey and is released in one case only: no application yet, a free place, and
// CanJoinUnion agreeing. With 29 of 30 members it reads "申请加入" but stays grey if CanJoinUnion says
// no; with 30 of 30 it reads "人员已满". ApplyFromList calls this again to redraw the row after an
// application.
void NorUnionUI::FillListButton(engine::Widget& row, const UnionRecord& g, std::size_t n) {
    auto* add = In<engine::Button>(row, "btnAdd");
    Grey(add, true);
    if (gUnionData().JudgeUnionIsInApplyList(g.unionId)) {
        add->SetTitleText("已申请");
    } else if (g.totalPerson > g.currentPerson) {
        add->SetTitleText("申请加入");
        if (gUnionData().CanJoinUnion()) Grey(add, false);
    } else {
        add->SetTitleText("人员已满");
    }
    screen_kit::OnTouchEnded(add, [this, n](engine::Widget*) { ApplyFromList(n); });
}

void NorUnionUI::ApplyFromList(std::size_t n) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    UnionData& model = gUnionData();
    // The row keeps only its number, and the model's list may have changed since the row was
    // filled, so the number is checked again at the tap.
    if (n < 1 || n > model.unionList.size()) return;
    // A copy, because the reply callback uses the record later, when unionList may hold other
    // guilds.
    const UnionRecord guild = model.unionList[n - 1];
    model.RegNetCallback(ProtoId::NE_JOIN_UNION_RESP, [this, guild, n](const UnionReply&) {
        gUnionData().AddDataToApplyList(guild.unionId);
        screen_kit::ShowBox("申请成功");
        // The application is recorded and announced even if the view has closed. Only the redraw
        // needs the row: number 12 is item 11, and a list refilled with fewer rows may not have
        // it.
        if (!root || lstvList == nullptr || static_cast<int>(n) > lstvList->GetItemCount()) return;
        FillListButton(*lstvList->GetItem(static_cast<int>(n) - 1), guild, n);
    });
    if (gNetReq != nullptr) gNetReq->JoinUnionReq(Value(guild.unionId));
}

// --- the search ------------------------------------------------------------------------------------

void NorUnionUI::RefreshFindUnion() {
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_FIND_UNION].rootPanel;
    auto* byName = In<engine::Widget>(page, "panelFindByName");
    auto* byId = In<engine::Widget>(page, "panelFindByID");
    // Each visit to the page starts clean, with both errors and the result cell hidden and the
    // cell's button dead until FillSearchButton sets it for a result.
    LabelIn(*byName, "lblError")->SetVisible(false);
    LabelIn(*byId, "lblError")->SetVisible(false);
    auto* cell = In<engine::Widget>(page, "panelCell");
    cell->SetVisible(false);
    In<engine::Button>(*cell, "btnAdd")->SetTouchEnabled(false);
    // The boxes of the last visit are removed first; otherwise each visit would stack another box
    // on the old one. Text typed earlier is lost with them.
    for (engine::EditBox* old : {findName_, findId_}) {
        if (old != nullptr) old->RemoveFromParent(true);
    }
    auto name = CreateEditBox("输入公会名称");
    auto id = CreateEditBox("请输入公会ID");
    In<engine::Widget>(*byName, "panelEditBox")->AddChild(name);
    In<engine::Widget>(*byId, "panelEditBox")->AddChild(id);
    // The raw pointers stay valid after the local references end, because the panels now hold the
    // boxes.
    findName_ = name.Get();
    findId_ = id.Get();
    screen_kit::OnTouchEnded(In<engine::Widget>(page, "btnFindByName"), [this](engine::Widget*) { Find(kFindByName); });
    screen_kit::OnTouchEnded(In<engine::Widget>(page, "btnFindByID"), [this](engine::Widget*) { Find(kFindById); });
}

void NorUnionUI::Find(int findType) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_FIND_UNION].rootPanel;
    auto* nameError = LabelIn(page, "panelFindByName/lblError");
    auto* idError = LabelIn(page, "panelFindByID/lblError");
    const bool byName = findType == kFindByName;
    const std::string text = (byName ? findName_ : findId_)->GetText();
    engine::Label* own = byName ? nameError : idError;
    engine::Label* other = byName ? idError : nameError;
    // The other search's message is hidden before anything else, so an error from one box does not
    // linger beside the other.
    other->SetVisible(false);
    if (text.empty()) {
        own->SetText(byName ? "公会名称不能为空" : "公会ID不能为空");
        own->SetVisible(true);
        return;
    }
    own->SetVisible(false);
    // Stored in a member because the reply is handled after this call has returned.
    searchedType_ = findType;
    gUnionData().RegNetCallback(ProtoId::NE_FIND_UNION_RESP, [this](const UnionReply& told) {
        if (!root) return;
        engine::Widget& shown = *tObjList[tUnionConfig.SHOW_FIND_UNION].rootPanel;
        if (told.code == kNoSuchUnion) {
            auto* error = LabelIn(shown, searchedType_ == kFindByName ? "panelFindByName/lblError" : "panelFindByID/lblError");
            error->SetText("公会不存在");
            error->SetVisible(true);
            return;
        }
        // A reply with neither the "no such guild" code nor a record leaves the page as it is.
        if (told.found) NetFindResultCall(*told.found);
    });
    // The typed text is sent as a string in both kinds of search, also for an id.
    if (gNetReq != nullptr) gNetReq->FindUnionReq(Value{{"findType", findType}, {"findData", text}});
}

// Fills the page's single result cell. It runs for a search reply and again after a successful
// application, when the same record is passed in to redraw the button.
void NorUnionUI::NetFindResultCall(const UnionRecord& found) {
    if (!root) return;
    auto* cell = In<engine::Widget>(*tObjList[tUnionConfig.SHOW_FIND_UNION].rootPanel, "panelCell");
    cell->SetVisible(true);
    LabelIn(*cell, "lblInionName")->SetTextDirect(found.unionName);
    LabelIn(*cell, "lblCharmanName")->SetTextDirect(found.charmanName);
    LabelIn(*cell, "lblUnionLevel")->SetTextDirect(std::to_string(found.unionLevel));
    LabelIn(*cell, "lblMemberCount")->SetTextDirect(Pair(found.currentPerson, found.totalPerson));
    SetIcon(*In<engine::Widget>(*cell, "imgvCharmanPic"), found.charmanPic);
    FillSearchButton(found);
}

// The pending-application limit does not hold for a search result.
void NorUnionUI::FillSearchButton(const UnionRecord& found) {
    auto* add = In<engine::Button>(*tObjList[tUnionConfig.SHOW_FIND_UNION].rootPanel, "panelCell/btnAdd");
    Grey(add, true);
    // Tested before the member count, so a guild already applied to reads "已申请" even when it is
    // full.
    if (gUnionData().JudgeUnionIsInApplyList(found.unionId)) {
        add->SetTitleText("已申请");
    } else if (found.totalPerson > found.currentPerson) {
        add->SetTitleText("申请加入");
        Grey(add, false);
    } else {
        add->SetTitleText("人员已满");
    }
    // The handler carries the whole record, since a search result has no place in unionList to
    // look it up by.
    screen_kit::OnTouchEnded(add, [this, found](engine::Widget*) { ApplyFromSearch(found); });
}

void NorUnionUI::ApplyFromSearch(const UnionRecord& found) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    gUnionData().RegNetCallback(ProtoId::NE_JOIN_UNION_RESP, [this, found](const UnionReply&) {
        // The id must be in the list before NetFindResultCall runs, because FillSearchButton reads
        // that list to turn the button to "已申请" and grey.
        gUnionData().AddDataToApplyList(found.unionId);
        if (root) NetFindResultCall(found);
        screen_kit::ShowBox("申请成功");
    });
    if (gNetReq != nullptr) gNetReq->JoinUnionReq(Value(found.unionId));
}

// --- the creation ----------------------------------------------------------------------------------

void NorUnionUI::RefreshCreateUnion() {
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_CREATE_UNION].rootPanel;
    // Same replacement as on the search page: the old box goes before a new, empty one is added.
    if (createName_ != nullptr) createName_->RemoveFromParent(true);
    auto box = CreateEditBox("输入公会名称");
    In<engine::Widget>(page, "panelEditBox")->AddChild(box);
    createName_ = box.Get();
    LabelIn(page, "lblError")->SetVisible(false);
    screen_kit::OnTouchEnded(In<engine::Widget>(page, "btnCreate"), [this](engine::Widget*) { CreateUnion(); });
}

void NorUnionUI::CreateUnion() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_CREATE_UNION].rootPanel;
    const std::string name = createName_->GetText();
    if (name.empty()) {
        LabelIn(page, "lblError")->SetVisible(true);
        return;
    }
    // A byte search is enough here: in UTF-8 the space byte does not occur inside a longer
    // character.
    if (name.find(' ') != std::string::npos) {
        screen_kit::ShowBox("公会名称中不能含有空格!");
        return;
    }
    // The amount is only wording in the question; the request carries just the name. Callback and
    // request both wait for the answer, so the name is captured by copy.
    screen_kit::AskSure("创建公会需要消耗50000金币，是否创建？", [this, name] {
        gUnionData().RegNetCallback(ProtoId::NE_CREATE_UNION_RESP, [this](const UnionReply&) {
            // Set before the root check, so that even with the tab closed the next build of the
            // tab picks the joined view.
            gSocialUnionUI().ChangeUnionState(true);
            if (!root) return;
            if (gUIMgr == nullptr) return;
            auto* main = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
            // The frame is told to switch only while it exists. The cast gives null when the
            // current controller is not a MainSceneCtl.
            if (main != nullptr && main->GetUICtlById(UIDef::UI_ID_SOCIAL_CONTACT) != nullptr) gSocialBaseUI().CreateUnionToMyUnion();
        });
        if (gNetReq != nullptr) gNetReq->CreateUnionReq(Value(name));
    });
}
