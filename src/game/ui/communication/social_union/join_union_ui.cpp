/*
 * Shows the player's own guild and the list of guilds as two pages of one tabbed view. Both draw
 * from the shared guild data: the own-guild page reads it directly, while the list page first asks
 * the server and draws when the reply arrives. The function buttons are wired by tag, and those
 * that need server data register a reply handler before sending their request. Replies may come
 * after the view is gone, so handlers that touch its widgets check root first.
 */
#include "game/ui/communication/social_union/join_union_ui.h"

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_union/union_shop_ui.h"
#include "game/ui/ui_ports_hub.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;
using social::tUnionConfig;
using namespace union_ui;

// The nine function buttons; each button's tag is its place here.
constexpr const char* kFuncButtons[] = {"",         "btnExit",   "btnDonate",      "btnSign",  "btnSkill",
                                        "btnMember", "btnApply", "btnResetNotice", "btnShop",  "btnFight"};
// These two must stay equal to the places of btnApply and btnResetNotice in kFuncButtons, because
// SetUnionPrivilege looks the names up through them.
constexpr int kBtnApply = 6;
constexpr int kBtnResetNotice = 7;

}  // namespace

JoinUnionUI& gJoinUnionUI() { return ModuleRegistry::Get<JoinUnionUI>(); }

// Lists the widget paths with their types. Paths are written from the layout root, while the code
// below looks most of them up from a page, without the leading page name.
const LayoutLookups& JoinUnionUI::Layout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kLayoutFile, {
        {"panelLayout", "Panel"}, {"btnMyUnion", "Button"}, {"btnUnionList", "Button"},
        {"panelMyUnion", "Panel"}, {"panelMyUnion/lblUnionName", "Label"}, {"panelMyUnion/lblUnionLevel", "Label"},
        {"panelMyUnion/lblCharmanName", "Label"}, {"panelMyUnion/lblUnionID", "Label"},
        {"panelMyUnion/lblUnionMember", "Label"}, {"panelMyUnion/lblExp", "Label"}, {"panelMyUnion/lblNotice", "Label"},
        {"panelMyUnion/barExp", "LoadingBar"}, {"panelMyUnion/lblActive", "Label"},
        {"panelMyUnion/btnExit", "Button"}, {"panelMyUnion/btnDonate", "Button"}, {"panelMyUnion/btnSign", "Button"},
        {"panelMyUnion/btnSkill", "Button"}, {"panelMyUnion/btnMember", "Button"}, {"panelMyUnion/btnApply", "Button"},
        {"panelMyUnion/btnResetNotice", "Button"}, {"panelMyUnion/btnShop", "Button"}, {"panelMyUnion/btnFight", "Button"},
        {"panelUnionList", "Panel"}, {"panelUnionList/lstvList", "ListView"}, {"panelUnionList/panelCell", "Panel"},
        {"panelUnionList/panelCell/lblMark", "Label"}, {"panelUnionList/panelCell/lblInionName", "Label"},
        {"panelUnionList/panelCell/lblCharmanName", "Label"}, {"panelUnionList/panelCell/lblUnionLevel", "Label"},
        {"panelUnionList/panelCell/lblMemberCount", "Label"}, {"panelUnionList/panelCell/imgvCharmanPic", "ImageView"},
        {"panelUnionList/panelCell/lblNotice", "Label"},
    }};
    return kLayout;
}

// Called here, while this class's members and overrides still exist. Once the base destructor
// runs, virtual calls no longer reach them.
JoinUnionUI::~JoinUnionUI() { Destroy(); }

JoinUnionUI::JoinUnionUI() : TabbedUnionView("JoinUnionUI", kLayoutFile, tUnionConfig.SHOW_MY_UNION) {}

void JoinUnionUI::ForgetViewWidgets() { tPrivilegeList.clear(); }

void JoinUnionUI::InitUI() {
    panelLayout = In<engine::Widget>(*root, "panelLayout");
    const std::pair<int, const char*> pages[] = {{tUnionConfig.SHOW_MY_UNION, "panelMyUnion"},
                                                 {tUnionConfig.SHOW_UNION_LIST, "panelUnionList"}};
    for (const auto& [id, name] : pages) {
        // The local reference keeps the page alive between leaving its parent and being stored in
        // tObjList.
        engine::RefPtr<engine::Widget> panel(In<engine::Widget>(*root, name));
        panel->RemoveFromParent(false);
        tObjList[id].rootPanel = panel;
    }
    tObjList[tUnionConfig.SHOW_MY_UNION].btn = In<engine::Button>(*root, "btnMyUnion");
    tObjList[tUnionConfig.SHOW_UNION_LIST].btn = In<engine::Button>(*root, "btnUnionList");
    // The list is searched for under its page and not under root, since the page has just been
    // detached and a search from root would no longer reach it. The two tab buttons stay in root
    // and are found there.
    lstvList = In<engine::ListView>(*tObjList[tUnionConfig.SHOW_UNION_LIST].rootPanel, "lstvList");
    AddPartPanel();
}

void JoinUnionUI::RefreshUIById(int pageId) {
    if (!root) return;
    // The own-guild page is drawn at once from data already held. The list page sends a request
    // and is drawn by the reply. Other ids do nothing.
    if (pageId == tUnionConfig.SHOW_MY_UNION) {
        RefreshMyUnion();
    } else if (pageId == tUnionConfig.SHOW_UNION_LIST) {
        gUnionData().RegNetCallback(ProtoId::NE_GET_UNION_LIST_RESP, [this](const UnionReply&) { RefreshUnionList(); });
        // The remembered page and the page requested on the next line are both 1, so opening the
        // tab starts the list from its beginning again.
        gUnionData().nCurrentListPage = 1;
        if (gNetReq != nullptr) gNetReq->GetUnionListReq(Value(1));
    }
}

// --- my guild ----------------------------------------------------------------------------------------

void JoinUnionUI::InitMyUnionFunc() {
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_MY_UNION].rootPanel;
    // The places match kFuncButtons: tag 5 is btnMember there and the member list request here. A
    // button added to one array needs its action at the same place in the other. Slot 0 is empty,
    // and the loop starts at 1 to pass over it.
    const std::function<void()> actions[] = {
        nullptr,
        [this] { ExitUnion(); },
        [this] { OpenDonateLayer(); },
        [this] { OpenSignLayer(); },
        [this] { OpenUnionSkill(); },
        [this] { RequestList(ProtoId::NE_GET_UNION_MEMBER_LIST_RESP, [this] { OpenMemberListLayer(); },
                             &NetReq::GetUnionMemberListReq); },
        [this] { RequestList(ProtoId::NE_GET_JOIN_UNION_LIST_RESP, [this] { OpenApplyListLayer(); },
                             &NetReq::GetJoinUnionListReq); },
        [this] { OpenSetNoticeLayer(); },
        [this] { OpenUnionShop(); },
        [this] { OpenUnionFight(); },
    };
    for (int tag = 1; tag <= 9; ++tag) {
        auto* btn = In<engine::Button>(page, kFuncButtons[tag]);
        btn->SetTag(tag);
        // The action is copied into the handler because the array is local to this method.
        screen_kit::OnTouchEnded(btn, [action = actions[tag]](engine::Widget*) {
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            action();
        });
    }
}

void JoinUnionUI::RefreshMyUnion() {
    // Looks up widgets through the page, so it does nothing once the view is torn down.
    if (!root) return;
    InitMyUnionFunc();
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_MY_UNION].rootPanel;
    const UnionRecord& g = gUnionData().unionInfo;
    // A short-hand used only inside this method; it refers to the local page and must not be
    // stored.
    auto label = [&](const char* name) { return In<engine::Label>(page, name); };
    label("lblUnionName")->SetTextDirect(g.unionName);
    label("lblUnionLevel")->SetTextDirect(std::to_string(g.unionLevel));
    label("lblCharmanName")->SetTextDirect(g.charmanName);
    label("lblUnionID")->SetTextDirect(std::to_string(g.unionId));
    label("lblUnionMember")->SetTextDirect(Pair(g.currentPerson, g.totalPerson));
    label("lblExp")->SetTextDirect(Pair(g.unionExp, g.unionMaxExp));
    label("lblNotice")->SetTextDirect(g.unionNotice);
    // The bar is computed from the same two values as the experience label above, so the two
    // agree.
    In<engine::LoadingBar>(page, "barExp")->SetPercent(BarPercent(g.unionExp, g.unionMaxExp));
    label("lblActive")->SetTextDirect("");
    // Comes after the wiring at the top, so the buttons an ordinary member may not use end up
    // hidden and disabled.
    SetUnionPrivilege();
}

// Display only: the server decides every officer action.
void JoinUnionUI::SetUnionPrivilege() {
    const std::int64_t post = gUnionData().myUnionPrivilege;
    // The chairman and vice chairman keep all nine buttons. For any other post, the buttons for
    // join requests and for changing the notice are switched off.
    if (post == tUnionConfig.UNION_CHAR_MAN || post == tUnionConfig.UNION_VICE_CHAR_MAN) return;
    engine::Widget& page = *tObjList[tUnionConfig.SHOW_MY_UNION].rootPanel;
    for (int tag : {kBtnApply, kBtnResetNotice}) {
        auto* btn = In<engine::Button>(page, kFuncButtons[tag]);
        btn->SetVisible(false);
        btn->SetTouchEnabled(false);
    }
}

void JoinUnionUI::ExitUnion() {
    // Nothing is sent until the player confirms; the question warns that items spent on donations
    // are not returned.
    screen_kit::AskSure("退出公会后捐献所消耗的道具不会返还,是否确认退出公会？", [this] {
        auto done = [this](const UnionReply&) {
            screen_kit::ShowBox("成功");
            // The guild state is changed before root is checked, so it takes effect even when this
            // view was closed while the reply was on its way.
            gSocialUnionUI().ChangeUnionState(false);
            if (!root || gUIMgr == nullptr) return;
            // The cast gives null when the current controller is not a MainSceneCtl. The social
            // frame switches its guild page only if that scene has the social screen.
            auto* main = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
            if (main != nullptr && main->GetUICtlById(UIDef::UI_ID_SOCIAL_CONTACT) != nullptr) gSocialBaseUI().CreateUnionToMyUnion();
        };
        // Leaving and disbanding answer under different ids but end the same way, so one handler
        // serves both and it does not matter which request is chosen below.
        gUnionData().RegNetCallback(ProtoId::NE_EXIT_UNION_RESP, done);
        gUnionData().RegNetCallback(ProtoId::NE_DEL_UNION_RESP, done);
        if (gNetReq == nullptr) return;
        // The last member disbands the guild instead of leaving it: with 1 person the delete
        // request goes out, with 5 the exit request.
        if (gUnionData().unionInfo.currentPerson <= 1) gNetReq->DelUnionReq();
        else gNetReq->ExitUnionReq();
    });
}

// Shared by the member and join-request buttons, which differ in reply id, layer to open and
// request method. The method is passed as a member pointer and called with the current guild's id.
void JoinUnionUI::RequestList(int protoId, std::function<void()> open, void (NetReq::*req)(const Value&)) {
    gUnionData().RegNetCallback(protoId, [this, open](const UnionReply&) {
        // The layer opens only if the view still exists when the reply arrives.
        if (root) open();
    });
    if (gNetReq != nullptr) (gNetReq->*req)(Value(gUnionData().unionInfo.unionId));
}

// --- the guild list ------------------------------------------------------------------------------------

void JoinUnionUI::RefreshUnionList() {
    // Runs from the list reply, which can arrive after the view was torn down.
    if (!root || lstvList == nullptr) return;
    FillGuildList(*lstvList, *tObjList[tUnionConfig.SHOW_UNION_LIST].rootPanel, listCell_, kLayoutFile);
}

// --- the shop and the guild war -------------------------------------------------------------------------

void JoinUnionUI::OpenUnionShop() {
    // The shop opens from the reply, which carries its goods and refresh count. The handler
    // captures nothing from this view, so it does not depend on the view still being open.
    gUnionData().RegNetCallback(ProtoId::NE_UNION_GONGXUNSHOP_RESP, [](const UnionReply& told) {
        gUnionShopUI().Init(told.goods, told.refreshCount);
    });
    if (gNetReq != nullptr) gNetReq->UnionShopReq();
}

// The home page's guild-war entry keeps its button hidden: no guild-war screen opens from here.
void JoinUnionUI::OpenUnionFight() {
    if (gUIMgr == nullptr) return;
    // The player is taken to the home page first, and the guild-war entry is then run through that
    // page's port. If no such port is registered, the player simply stays on the home page.
    gUIMgr->OpenMainPage();
    auto* home = gUIMgr->Catalogue().Find<MainPageUIPort>();
    if (home == nullptr) return;
    home->RunActivate(kFightEntry);
}
