/*
 * Draws the ranking screen: kind buttons on the left, up to three sub-list buttons and the rows on
 * the right. A tap changes the selection in gRankingListData, and ShowListOrGetListFromServer then
 * either draws from the cache or sends a request, whose reply is stored and drawn by
 * HandleFightRankResp. Both ways go through SetRankList, which delays and merges the rebuilds.
 * Init builds everything and Destroy takes it back, cached lists included; timers and touch
 * handlers carry a weak token of alive_ so they can tell that the screen is gone.
 */
#include "game/ui/rankingList/rankingList_ui.h"

#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/rankingList/rankingList_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

constexpr const char* kFile = "RankingList.json";

std::string T(std::string_view s) { return localizable::LanguageGet(s); }

}  // namespace

// The widgets looked up in this screen's layout with their expected types. The rows below
// Panel_cell are found again in each copy made by AddRow, so a renamed label has to change in both
// places.
const LayoutLookups& RankingListUI::Layout() {
    static const LayoutLookups kLayout{"RankingListUI", kFile, {
        {"ListView_left", "ListView"}, {"ListView_left/Button_class", "Button"}, {"ListView_right", "ListView"},
        {"ListView_right/Panel_cell", "Panel"}, {"sliderLeft", "Slider"}, {"sliderRight", "Slider"},
        {"btnCList_1", "Button"}, {"btnCList_2", "Button"}, {"btnCList_3", "Button"}, {"Button_sure", "Button"},
        {"lblMyRank", "Label"}, {"lblCurScore", "Label"},
        {"ListView_right/Panel_cell/panelHeadPic", "Panel"}, {"ListView_right/Panel_cell/lblPRank", "Label"},
        {"ListView_right/Panel_cell/lblPName", "Label"}, {"ListView_right/Panel_cell/lblPNormal", "Label"},
        {"ListView_right/Panel_cell/lblPLv", "Label"}, {"ListView_right/Panel_cell/lblPAtk", "Label"},
        {"ListView_right/Panel_cell/lblPDef", "Label"}, {"ListView_right/Panel_cell/lblPSociaty", "Label"},
    }};
    return kLayout;
}

RankingListUI::~RankingListUI() { Destroy(); }

// Builds the screen from nothing and may be called again on a screen already built. It ends by
// selecting the kind the data holds, with its first sub-list.
void RankingListUI::Init() {
    // Clears a former build first. On a first Init there is neither root nor layer, so the data is
    // not dropped and a kind selected beforehand is the one that opens.
    Destroy();
    // A fresh token, since Destroy let go of the old one; handlers of the former build stay
    // expired.
    alive_ = std::make_shared<int>(0);
    rebuilds_ = 0;
    root = engine::LoadLayout(kFile);
    if (!root) throw engine::ScriptError("RankingListUI: RankingList.json did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    listLeft = engine::FindWidget<engine::ListView>(*root, "ListView_left", kFile);
    listRight = engine::FindWidget<engine::ListView>(*root, "ListView_right", kFile);
    // Both models are held by reference before RemoveAllItems below, which empties the lists they
    // were found in.
    engine::RefPtr<engine::Widget> leftModel(engine::FindWidget<engine::Widget>(*listLeft, "Button_class", kFile));
    engine::RefPtr<engine::Widget> rightModel(engine::FindWidget<engine::Widget>(*listRight, "Panel_cell", kFile));
    listLeft->SetItemModel(leftModel);
    listRight->SetItemModel(rightModel);
    listLeft->RemoveAllItems();
    listRight->RemoveAllItems();
    lblMyRank = engine::FindWidget<engine::Label>(*root, "lblMyRank", kFile);
    lblCurScore = engine::FindWidget<engine::Label>(*root, "lblCurScore", kFile);
    std::weak_ptr<void> alive = alive_;
    RankingListData& data = gRankingListData();
    // One button per fetchable kind, in the order of GetBtnTableIndex; LeftBtnsTouchEvent relies
    // on item i standing for kinds[i].
    for (int kind : data.GetBtnTableIndex()) {
        listLeft->PushBackDefaultItem();
        auto* button = dynamic_cast<engine::Button*>(listLeft->GetItem(listLeft->GetItemCount() - 1));
        button->SetTitleTextDirect(T(RankingListData::ButtonName(kind)));
        screen_kit::OnTouchEnded(button, alive, [this, kind] { LeftBtnsTouchEvent(kind); });
    }
    // The root takes touches too, so a tap on it closes the screen just like the button.
    root->SetTouchEnabled(true);
    screen_kit::OnTouchEnded(root.Get(), alive, [this] { CloseUIBySelf(); });
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "Button_sure", kFile), alive, [this] { CloseUIBySelf(); });
    // Index 0 of subButtons_ is not used, so that the index equals the sub-list number.
    for (int i = 1; i <= 3; ++i) {
        subButtons_[static_cast<std::size_t>(i)] = engine::FindWidget<engine::Button>(*root, "btnCList_" + std::to_string(i), kFile);
        screen_kit::OnTouchEnded(subButtons_[static_cast<std::size_t>(i)], alive, [this, i] { RightBtnsTouchEvent(i); });
    }
    sliderTimer_ = screen_kit::FrameScheduler().ScheduleOnce([this, alive] {
        // Tested before any member is touched, as `this` may be gone by then.
        if (alive.expired()) return;
        // The timer has fired, so its handle is cleared and CancelTimers will not unschedule it
        // again.
        sliderTimer_ = engine::kNoSchedule;
        if (gUtils == nullptr) return;
        gUtils->SetupScrollIndicator(listLeft, engine::FindWidget<engine::Slider>(*root, "sliderLeft", kFile));
        gUtils->SetupScrollIndicator(listRight, engine::FindWidget<engine::Slider>(*root, "sliderRight", kFile));
    }, 0, "ranking sliders");
    // Registered before the first selection below, because that may already send a request whose
    // reply comes in here.
    gEvent->Reg(gEventId.E_FIGHT_RANK_RESP, this, &RankingListUI::HandleFightRankResp);
    listening_ = true;
    // Comes last: it uses the left buttons, the sub-list buttons and the right list set up above.
    LeftBtnsTouchEvent(data.curListType);
}

void RankingListUI::CancelTimers() {
    auto& scheduler = screen_kit::FrameScheduler();
    if (rebuildTimer_ != engine::kNoSchedule) scheduler.Unschedule(rebuildTimer_);
    if (sliderTimer_ != engine::kNoSchedule) scheduler.Unschedule(sliderTimer_);
    rebuildTimer_ = sliderTimer_ = engine::kNoSchedule;
}

// Reached from the destructor, from Init and from closing, so it can run twice in a row; each step
// tests its state or has no effect the second time.
void RankingListUI::Destroy() {
    CancelTimers();
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.E_FIGHT_RANK_RESP, this, &RankingListUI::HandleFightRankResp);
    listening_ = false;
    // Only a screen that was really built drops the data; a Destroy with nothing open leaves the
    // selection alone.
    if (root || uiLayer) gRankingListData().DropData();
    // From here on the weak tokens are expired and pending callbacks return without acting.
    alive_.reset();
    root.Reset();
    uiLayer.Reset();
    // These point into the widget tree just released.
    listLeft = listRight = nullptr;
}

void RankingListUI::CloseUIBySelf() {
    // This reference keeps the layer and its widgets alive until the method returns. The tap that
    // brought us here comes from one of those widgets, and Destroy gives up the screen's own
    // references.
    engine::RefPtr<engine::TouchGroup> layer = uiLayer;
    if (layer) layer->RemoveFromParent(true);
    Destroy();
}

// Selects a kind, always with its first sub-list, and sets both rows of buttons to match before
// the list is shown or fetched.
void RankingListUI::LeftBtnsTouchEvent(int kind) {
    RankingListData& data = gRankingListData();
    data.SetCurListType(kind, 1);
    const auto& kinds = data.GetBtnTableIndex();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto* button = dynamic_cast<engine::Button*>(listLeft->GetItem(static_cast<int>(i)));
        if (button == nullptr) continue;
        button->SetHighlighted(kinds[i] == kind);
        // The chosen button stops taking touches, so tapping it again does not reload the list.
        button->SetTouchEnabled(kinds[i] != kind);
    }
    const std::vector<std::string> names = data.GetChildBtnsNames();
    for (std::size_t i = 1; i <= 3; ++i) {
        engine::Button* sub = subButtons_[i];
        // A kind with two names, such as PVP, shows the first two buttons and hides the third,
        // which also stops taking taps.
        const bool has = i <= names.size();
        if (has) sub->SetTitleTextDirect(T(names[i - 1]));
        sub->SetVisible(has);
        sub->SetTouchEnabled(has);
    }
    // Must follow the loop above, as SetSubButtons skips the buttons that are not visible.
    SetSubButtons(1);
    ShowListOrGetListFromServer();
}

void RankingListUI::SetSubButtons(int sub) {
    for (std::size_t i = 1; i <= 3; ++i) {
        engine::Button* button = subButtons_[i];
        // A hidden button is left alone; otherwise its touch would be switched on again here.
        if (!button->IsVisible()) continue;
        const bool chosen = static_cast<int>(i) == sub;
        button->SetHighlighted(chosen);
        button->SetTouchEnabled(!chosen);
    }
}

void RankingListUI::RightBtnsTouchEvent(int sub) {
    SetSubButtons(sub);
    RankingListData& data = gRankingListData();
    // Keeps the kind and changes only the sub-list.
    data.SetCurListType(data.curListType, sub);
    ShowListOrGetListFromServer();
}

void RankingListUI::ShowListOrGetListFromServer() {
    // The old rows go at once, so a request under way does not leave another selection's list on
    // the screen.
    listRight->RemoveAllItems();
    RankingListData& data = gRankingListData();
    if (data.GetListByTypeAndIndex()) {
        SetRankList();
        return;
    }
    const auto type = data.GetNetTypeByCurListType();
    // The kind has no server type, so there is nothing to ask for and the list stays empty.
    if (!type) return;
    // A kind whose lists came whole has had its answer, even when it lacks this sub-list.
    const auto target = RankingListData::GetCurListTypeByNetType(*type);
    // If type 1 came with one list only, sub-list 2 of WeekBoss ends here instead of asking again
    // at each tap. Sub-list 2 of Team has type 10 with a target sub of 2, so it is still requested
    // though type 9 has filled the kind.
    if (data.list_all.count(data.curListType) != 0 && target && target->sub == 0) return;
    if (gNetReq != nullptr) gNetReq->ReqGetRank({{"rankType", *type}});
}

void RankingListUI::HandleFightRankResp(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    // A missing flag also differs from true and is handled as an error, with code 0 if the reply
    // has none.
    if (engine::GetBool(r, "result") != true) {
        screen_kit::ShowBox(Neighbours().ErrorCodeText(engine::GetInt(r, "code").value_or(0)));
        return;
    }
    const auto type = engine::GetInt(r, "type");
    if (!type || !gRankingListData().Store(*type, engine::GetOr(r, "data"), engine::GetOr(r, "my_rank"))) return;
    // Redraws the current selection, which need not be the one this reply was for. A reply to an
    // earlier tap is kept in the cache, and the rebuild shows whatever is selected by then.
    SetRankList();
}

// One rebuild 0.01 s after the last ask.
void RankingListUI::SetRankList() {
    auto& scheduler = screen_kit::FrameScheduler();
    // Drops a rebuild still waiting, so a cached selection and a reply arriving within the delay
    // cost one rebuild and not two.
    if (rebuildTimer_ != engine::kNoSchedule) scheduler.Unschedule(rebuildTimer_);
    std::weak_ptr<void> alive = alive_;
    rebuildTimer_ = scheduler.ScheduleOnce([this, alive] {
        if (alive.expired()) return;
        // Cleared before Rebuild, so no later call tries to cancel a timer that has already run.
        rebuildTimer_ = engine::kNoSchedule;
        Rebuild();
    }, kRebuildDelay, "ranking rows");
}

void RankingListUI::Rebuild() {
    ++rebuilds_;
    // Rows may be here from an earlier rebuild, for a reply redraws without going through the
    // clearing in ShowListOrGetListFromServer.
    listRight->RemoveAllItems();
    listRight->JumpToTop();
    // Read when the timer fires and not when it was set, so the rows belong to the selection of
    // this moment.
    const auto selected = gRankingListData().GetListByTypeAndIndex();
    if (!selected) return;
    SetMyRank(selected->second);
    for (const auto& entry : selected->first) AddRow(entry);
}

void RankingListUI::SetMyRank(const engine::Value& own) {
    // No own record comes as null, which hides both labels.
    const bool has = own.is_object();
    lblMyRank->SetVisible(has);
    lblCurScore->SetVisible(has);
    if (!has) return;
    lblMyRank->SetTextDirect(T("我的排名：") + competition::TextOf(engine::GetOr(own, "Ranking")));
    // The wording follows the selection, which is the one Rebuild has just read the record from.
    lblCurScore->SetTextDirect(gRankingListData().ValueText(engine::GetOr(own, "Rank_Value")));
}

void RankingListUI::AddRow(const engine::Value& entry) {
    listRight->PushBackDefaultItem();
    engine::Widget* row = listRight->GetItem(listRight->GetItemCount() - 1);
    // Searches within this row only, since all rows carry the same widget names.
    auto label = [row](const char* name) { return engine::FindWidget<engine::Label>(*row, name, kFile); };
    const engine::Value head = engine::GetOr(entry, "Card_SerialId");
    auto* panel = engine::FindWidget<engine::Widget>(*row, "panelHeadPic", kFile);
    panel->RemoveAllNodes();
    // Both a null id and the text "None" stand for no head picture; the panel, emptied above, then
    // stays empty.
    if (!head.is_null() && !(head.is_string() && head.get<std::string>() == "None")) {
        auto picture = engine::MakeRef<engine::ImageView>();
        picture->LoadTexture(ItemPropReader::GetSmallPic(head).file);
        const engine::Size cell = panel->GetContentSize();
        common_ui::ShrinkToFit(*picture, cell);  // the small pictures are taller than a row
        picture->SetPosition(screen_kit::SlotCentre(*panel));
        picture->SetName("headPic");
        panel->AddChild(picture);
    }
    label("lblPRank")->SetTextDirect(T("第") + competition::TextOf(engine::GetOr(entry, "Ranking")) + T("名"));
    label("lblPName")->SetTextDirect(competition::TextOf(engine::GetOr(entry, "User_Name")));
    label("lblPNormal")->SetTextDirect(gRankingListData().ValueText(engine::GetOr(entry, "Rank_Value")));
    // The level label is filled for the Level kind alone and hidden for the others.
    const bool level = gRankingListData().curListType == RankingListData::Level;
    label("lblPLv")->SetVisible(level);
    if (level) label("lblPLv")->SetTextDirect(T("等级：") + competition::TextOf(engine::GetOr(entry, "Vip_Level")));
    // These labels are part of the row model but are not filled here, so they are hidden in each
    // row.
    for (const char* hidden : {"lblPAtk", "lblPDef", "lblPSociaty"}) label(hidden)->SetVisible(false);
}

// Registers a factory that makes a new screen object at each call, and declares the screen's
// widget table to the same manager.
void RegisterRankingListScreen(UIMgr& mgr) {
    mgr.Catalogue().Register<RankingListUIPort>([] { return std::make_unique<RankingListUI>(); });
    mgr.DeclareLayout(RankingListUI::Layout());
}
