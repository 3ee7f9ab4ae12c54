/*
 * Lets the player arrange a team's five positions and sends the result to the server. Taps, drags
 * and the auto-form callback write to the stored teams first, then redraw from them and set
 * bIsNeedReq. TeamUpdateReq sends only while that flag is set, and OnTeamUpdateResp clears it on
 * success or retries. InitUI must have built the widgets before InitData draws them. The card
 * picker and the pop-up learn the slot or team through teamSetData, so it is saved before either
 * opens.
 */
#include "game/ui/team/teamset/teamset_ui.h"
#include "game/ui/screen_kit.h"

#include <cmath>
#include <string>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardlist/delegate/teamset_delegate.h"
#include "game/ui/team/team_const_def.h"
#include "game/ui/team/team_net_data.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/team/teamset/team_auto_form.h"
#include "game/ui/team/teamset/teamset_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

constexpr const char* kLayoutFile = "TeamSet.json";
// Index 0 is a filler, so that team types 1 to 3 index the names directly; the position arrays
// leave out index 0 in the same way.
constexpr std::array<const char*, 4> kTabNames{"", "btnExplore", "btnAttack", "btnDefence"};
// Must stay above the resting orders 0 to 4 that BuildPositions gives the containers.
constexpr int kRaisedZ = 5;
constexpr float kLiftScale = 1.05f, kLiftTime = 0.1f, kAutoFormArmDelay = 1.0f / 60;
constexpr int kHelpScreen = 4;

void SendGuideNext() {
    if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

bool IsNewPlayer() { return gDataMgr != nullptr && gDataMgr->GetUserinfo().isNewerFlag; }

engine::Widget* MainSceneRoot() {
    MainSceneCtlPort* main = gUIMgr != nullptr ? gUIMgr->GetMainSceneCtl() : nullptr;
    return main != nullptr ? main->GetRoot() : nullptr;
}

TeamListData& Teams() { return gDataMgr->GetTeamListData(); }

// The team-slot delegate reads the slot being filled and marks another changed team through
// this view of teamSetData.
class SlotRecord : public TeamSetSlotRecord {
public:
    TeamInfo GetTeamInfo() const override {
        const TeamSetData::TeamInfo& saved = teamSetData().GetTeamInfo();
        // An unset type or position reads as 0, which is neither a team type (1 to 3) nor a
        // position (1 to 5).
        return {saved.teamType.value_or(0), saved.position.value_or(0)};
    }
    void SetNonCurTmUpdated(bool updated) override { teamSetData().SetNonCurTmUpdated(updated); }
    void SetNonCurTeamType(int teamType) override { teamSetData().SetNonCurTeamType(teamType); }
};

SlotRecord& TheSlotRecord() {
    static SlotRecord record;  // holds nothing of its own
    return record;
}

bool ReplySucceeded(const engine::Value& msg) {
    // A message that is not an object, or whose result is missing or not a boolean, counts as a
    // failure and so takes the retry path.
    auto it = msg.is_object() ? msg.find("result") : msg.end();
    return it != msg.end() && it->is_boolean() && it->get<bool>();
}

// The lower-left corner that centres the cell in its container.
engine::Vec2 RestingPlace(const engine::Widget& cell) {
    const engine::Size c = team_const_def::PANEL_TEAM_POS_SIZE, s = cell.GetContentSize();
    // Holds for a cell anchored at its lower-left corner: a cell 80 wide in a container 100 wide
    // rests at x = 10.
    return {(c.width - s.width) / 2, (c.height - s.height) / 2};
}

// A world point in the container's child space.
engine::Vec2 InContainer(const engine::Widget& container, engine::Vec2 world) {
    const engine::Vec2 local = container.ConvertToNodeSpace(world);
    const engine::Vec2 origin = container.ChildOrigin();
    // Child positions are measured from the container's child origin, so that offset comes off the
    // converted point; otherwise a dragged card would sit beside the finger.
    return {local.x - origin.x, local.y - origin.y};
}

}  // namespace

const LayoutLookups& TeamSetUI::Layout() {
    // Only panelCardPos_1 is listed, because the containers of the other four positions are made
    // at run time in BuildPositions.
    static const LayoutLookups kLayout{"TeamSetUI", kLayoutFile, {
        {"imgvBg", "ImageView"}, {"panelTeam", "Panel"}, {"panelTeam/panelCardPos_1", "Panel"},
        {"panelCardPos_1/lblPosMark", "Label"}, {"panelCardPos_1/imgvPosMark", "ImageView"},
        {"btnExplore", "Button"}, {"btnAttack", "Button"}, {"btnDefence", "Button"},
        {"btnConfirm", "Button"}, {"btnDisplay", "Button"}, {"btnAutoForm", "Button"}, {"btn_help", "Button"},
        {"lblTotalAttack", "Label"}, {"lblTotalDefence", "Label"},
    }};
    return kLayout;
}

TeamSetUI::TeamSetUI() = default;
TeamSetUI::~TeamSetUI() = default;

// --- building ------------------------------------------------------------------------------------

void TeamSetUI::InitUI() {
    if (!TeamBaseUI::InitUI(UIDef::UI_ID_TEAM_SET)) return;
    data = &teamSetData();
    if (auto* bg = engine::FindWidget<engine::Widget>(*root, "imgvBg", kLayoutFile)) bg->SetScale(gScale);
    // The order matters: WireControls attaches listeners to the cells found by BuildPositions and
    // the tabs found by FindWidgets.
    BuildPositions();
    FindWidgets();
    WireControls();
    // The token dies with this object, not with its widgets. A reply that comes after the root is
    // released is still handled, while one that comes after the object is gone shows at most the
    // refusal box.
    std::weak_ptr<int> alive = alive_;
    teamSetNetData().RegNetCallback(ProtoId::NE_TEAMUPDATE_RESP, [this, alive](const engine::Value& msg) {
        // the box before the retry the screen may send
        if (TeamBaseNetData::IsRefused(msg)) screen_kit::ShowBox("队伍更新失败!!!");
        if (alive.lock()) OnTeamUpdateResp(msg);
    });
}

void TeamSetUI::BuildPositions() {
    auto* panelTeam = engine::FindWidget<engine::Widget>(*root, "panelTeam", kLayoutFile);
    auto* first = panelTeam != nullptr ? engine::FindWidget<engine::Widget>(*panelTeam, "panelCardPos_1", kLayoutFile)
                                       : nullptr;
    engine::Widget* sampleLayout = team_utils::GetSampleLayout();
    auto* sample = sampleLayout != nullptr
                       ? engine::FindWidget<engine::Widget>(*sampleLayout, "panelCardSample", "SampleLayout.json")
                       : nullptr;
    if (first == nullptr || sample == nullptr) return;
    // The shared sample layout stays untouched; this copy goes into the first container before the
    // batch, since the loop below looks for a panelCardSample in every container. It stays hidden
    // until DrawPosition finds a card for it.
    engine::RefPtr<engine::Widget> cell = sample->Clone();
    cell->RemoveFromParent(false);
    cell->SetVisible(false);
    cell->SetAnchorPoint({0, 0});
    cell->SetPosition(RestingPlace(*cell));
    first->AddChild(cell, 1);
    team_utils::SetLinerLayoutParameter();
    team_utils::BatchCreateCell(panelTeam, first, 4);
    for (int p = 1; p <= 5; ++p) {
        // Numbering runs backwards: position 5, the general's, is panelCardPos_1, and position 1
        // is panelCardPos_5.
        engine::Widget* container =
            engine::FindWidget<engine::Widget>(*panelTeam, "panelCardPos_" + std::to_string(6 - p), kLayoutFile);
        tTeamPosList[p] = container;
        // A cell is found only through its container, so a non-null cell implies a non-null
        // container. StartDrag relies on this.
        tCells[p] = container != nullptr ? container->FindDescendant("panelCardSample") : nullptr;
        if (container == nullptr) continue;
        if (auto* mark = engine::FindWidget<engine::Label>(*container, "lblPosMark", kLayoutFile)) {
            mark->SetText(std::string(team_const_def::tTeamPos[p].text));
        }
        if (auto* image = engine::FindWidget<engine::ImageView>(*container, "imgvPosMark", kLayoutFile)) {
            image->LoadTexture(std::string(gImagesPath) + std::string(team_const_def::tTeamPos[p].image));
        }
        // Position 1 rests at order 4 and position 5 at order 0. ReturnCell restores the same
        // values after a drag.
        container->SetLocalZOrder(5 - p);
    }
}

void TeamSetUI::FindWidgets() {
    for (int t = 1; t <= 3; ++t) tTeamType[t] = engine::FindWidget<engine::Button>(*root, kTabNames[t], kLayoutFile);
    lblTotalAttack_ = engine::FindWidget<engine::Label>(*root, "lblTotalAttack", kLayoutFile);
    lblTotalDefence_ = engine::FindWidget<engine::Label>(*root, "lblTotalDefence", kLayoutFile);
}

void TeamSetUI::WireControls() {
    // Each listener holds a weak token beside the raw this pointer, so one that fires after the
    // screen object is gone does nothing.
    std::weak_ptr<int> alive = alive_;
    for (int t = 1; t <= 3; ++t) screen_kit::OnTouchEnded(tTeamType[t], alive, [this, t] { OnTab(t); });
    for (int p = 1; p <= 5; ++p) {
        engine::Widget* cell = tCells[p];
        if (cell == nullptr) continue;
        cell->SetTouchEnabled(true);
        cell->SetTouchableWhenHidden(true);  // an empty place is hidden and still takes drags and drops
        cell->AddTouchEventListener([this, alive, p](engine::Widget* sender, engine::TouchEventType type) {
            if (alive.lock()) OnCellTouch(p, sender, type);
        });
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*cell, "btnCardInfo", "SampleLayout.json"), alive,
                                 [this, p] { OnCardInfo(p); });
    }
    auto bind = [&](const char* name, std::function<void()> fn) {
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, name, kLayoutFile), alive, std::move(fn));
    };
    bind("btnConfirm", [this] { OnConfirm(); });
    bind("btnDisplay", [this] { OnDisplay(); });
    bind("btn_help", [this] { OnHelp(); });
    // The auto-form button answers only from the next frame on.
    if (auto* b = engine::FindWidget<engine::Button>(*root, "btnAutoForm", kLayoutFile)) {
        auto arm = [this, b, alive] { screen_kit::OnTouchEnded(b, alive, [this] { OnAutoForm(); }); };
        // The delay runs on the button itself, so the captured button pointer is valid whenever
        // the action fires.
        b->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
            engine::MakeRef<engine::DelayTime>(kAutoFormArmDelay), engine::MakeRef<engine::CallFunc>(arm)}));
    }
}

// --- opening and closing -------------------------------------------------------------------------

void TeamSetUI::InitData(const TeamSetArgs& args) {
    TeamSetData& d = teamSetData();
    // Three ways in: without a callback the last shown team stays; with a callback and a team type
    // a caller opens the screen, and its callback is kept for OnConfirm; with a callback and type
    // 0 the card picker returns.
    if (!args.closeCallback) {
        engine::LogInfo("TeamSetUI: opened without a close callback; showing team {}", tCurrentTeamInfo.teamType);
    } else if (args.teamType != 0) {
        tCurrentTeamInfo.teamType = args.teamType;
        d.SetCBFunc(args.closeCallback);
    } else {
        // The picker's return after a choice: the saved slot tells whether anything changed.
        const TeamSetData::TeamInfo& saved = d.GetTeamInfo();
        if (saved.teamType) tCurrentTeamInfo.teamType = *saved.teamType;
        // The card now in the slot is compared with the one saved when the slot was tapped. If
        // 1201 stood there and 1305 stands there now, an update is due; if the same card is back,
        // none is.
        const auto now = Teams().GetUserCardId(saved.teamType, saved.position);
        bIsNeedReq = now != d.GetLastUserCardId();
    }
    // Without a data manager the level counts as 0. Below the arena level only the explore tab is
    // visible, and OnTab ignores hidden tabs.
    const std::int64_t level = gDataMgr != nullptr ? gDataMgr->GetUserinfo().level : 0;
    bLimitLevel = level < team_const_def::OPEN_ARENA_LEVEL();
    for (int t = 1; t <= 3; ++t) {
        if (tTeamType[t] != nullptr) tTeamType[t]->SetVisible(!bLimitLevel || t == team_const_def::EXPLORE_TEAM);
    }
    SetTabLooks();
    RefreshTeamRelativeData();
}

void TeamSetUI::DestroyData() {
    // Sent before the root leaves the display, so a pending change does not wait for the next
    // opening. The drag is then forgotten, so that a late move event finds nothing active.
    TeamUpdateReq();
    drag_ = {};
    TeamBaseUI::DestroyData();
}

void TeamSetUI::Destroy() {
    teamAutoForm().Destroy();
    TeamBaseUI::Destroy();
    // These pointers are borrowed from the released tree. Once null, the drawing code skips them;
    // the shown team type, the pending flag and the retry count stay as they were.
    tTeamPosList.fill(nullptr);
    tCells.fill(nullptr);
    tTeamType.fill(nullptr);
    lblTotalAttack_ = lblTotalDefence_ = nullptr;
    drag_ = {};
}

// --- drawing -------------------------------------------------------------------------------------

std::optional<std::int64_t> TeamSetUI::CardAt(int position) const {
    if (gDataMgr == nullptr) return std::nullopt;
    return Teams().GetUserCardId(tCurrentTeamInfo.teamType, position);
}

// Draws from the stored teams, so it must run after the change it is to show. An id with no card
// in the card list is drawn like an empty position. A filled position also adds to the running
// sums, which the caller has to show or clear.
void TeamSetUI::DrawPosition(int position) {
    engine::Widget* cell = tCells[position];
    engine::Widget* container = tTeamPosList[position];
    if (cell == nullptr || container == nullptr) return;
    auto* mark = container->FindDescendant("imgvPosMark");
    auto* info = dynamic_cast<engine::Button*>(cell->FindDescendant("btnCardInfo"));
    const auto id = CardAt(position);
    const auto card = id ? gDataMgr->GetCardListData().GetCardInfo(engine::Value(*id)) : std::nullopt;
    const bool filled = card.has_value();
    cell->SetVisible(filled);
    if (mark != nullptr) mark->SetVisible(filled);
    // An empty cell still takes touches, so its info button is switched off separately.
    if (info != nullptr) info->SetTouchEnabled(filled);
    if (!filled) return;
    team_utils::SetPanelCardInfo(cell, *card, bDisplayStyle);
    nTotalAttack += card->attack;
    nTotalDefence += card->defence;
}

void TeamSetUI::RefreshTeamRelativeData() {
    if (!root) return;
    for (int p = 1; p <= 5; ++p) DrawPosition(p);
    // The sums must be zero before the loop and are zeroed again after it. Cards of 300 and 200
    // attack show 500; without the reset the next refresh would show 1000.
    ShowTotals(nTotalAttack, nTotalDefence);
    nTotalAttack = 0;
    nTotalDefence = 0;
}

void TeamSetUI::ShowTotals(std::int64_t attack, std::int64_t defence) {
    // Kept beside the labels so that RemoveCard can subtract one card without redrawing the whole
    // team.
    shownAttack_ = attack;
    shownDefence_ = defence;
    if (lblTotalAttack_ != nullptr) lblTotalAttack_->SetText(std::to_string(attack));
    if (lblTotalDefence_ != nullptr) lblTotalDefence_->SetText(std::to_string(defence));
}

void TeamSetUI::SetTabLooks() {
    for (int t = 1; t <= 3; ++t) {
        if (tTeamType[t] != nullptr) tTeamType[t]->SetHighlighted(t == tCurrentTeamInfo.teamType);
    }
}

// --- tabs and buttons ----------------------------------------------------------------------------

void TeamSetUI::OnTab(int teamType) {
    // The guide step and the screen report come before the check for the same team, so a tap on
    // the tab already shown still counts for the guide.
    SendGuideNext();
    gUIMgr->DidOpenUI(UIDef::UI_ID_TEAM_SET, root.Get());
    if (teamType == tCurrentTeamInfo.teamType) {
        SetTabLooks();
        return;
    }
    if (tTeamType[teamType] == nullptr || !tTeamType[teamType]->IsVisible()) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // The unsent change belongs to the team being left, but the current type has already switched,
    // so the old type is passed along. Going from team 1 to team 2 sends team 1.
    const int previous = tCurrentTeamInfo.teamType;
    tCurrentTeamInfo.teamType = teamType;
    TeamUpdateReq(previous);
    SetTabLooks();
    RefreshTeamRelativeData();
}

void TeamSetUI::OnCardInfo(int position) {
    // New players cannot open the card details from here.
    if (IsNewPlayer()) return;
    const auto id = CardAt(position);
    if (!id) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    std::weak_ptr<int> alive = alive_;
    // The details may change the card's equipment: the totals follow.
    gUIMgr->OpenCardInfoUI(*id, [this, alive] {
        if (alive.lock()) RefreshTeamRelativeData();
    });
}

void TeamSetUI::OnDisplay() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    bDisplayStyle = !bDisplayStyle;
    RefreshTeamRelativeData();
}

void TeamSetUI::OnAutoForm() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // Must come before the pop-up can form, since DoAutoForm takes its team type from this record.
    // No position is given, so the saved slot and its card stay as they were.
    teamSetData().SetTeamInfo(tCurrentTeamInfo.teamType);
    std::weak_ptr<int> alive = alive_;
    teamAutoForm().SetCallback([this, alive](bool needReq) {
        if (alive.lock()) OnAutoFormed(needReq);
    });
    engine::TouchGroup* layer = teamAutoForm().GetUILayer();
    if (layer == nullptr) return;
    gUIMgr->AddToSecondTopLayer(engine::RefPtr<engine::Node>(layer));
    SendGuideNext();
    gUIMgr->DidOpenUI(UIDef::UI_ID_TEAM_AUTO_SET, teamAutoForm().root);
}

void TeamSetUI::OnAutoFormed(bool needReq) {
    // Set before TeamUpdateReq, which would otherwise return without sending the new formation.
    bIsNeedReq = needReq;
    RefreshTeamRelativeData();
    TeamUpdateReq(tCurrentTeamInfo.teamType);
    // A new player's guide is told that the main scene is showing; for others this screen is
    // reported again, because the pop-up was the last one reported.
    if (IsNewPlayer()) {
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, MainSceneRoot());
    } else {
        gUIMgr->DidOpenUI(UIDef::UI_ID_TEAM_SET, root.Get());
    }
}

void TeamSetUI::OnConfirm() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    SendGuideNext();
    // The caller's callback closes this screen: keep it alive while it runs.
    if (auto callback = teamSetData().GetCBFunc()) callback();
}

void TeamSetUI::OnHelp() {
    screen_kit::ShowHelpBox(kHelpScreen, 0);
}

// --- touches on a position -----------------------------------------------------------------------

void TeamSetUI::OnCellTouch(int position, engine::Widget* cell, engine::TouchEventType type) {
    // A touch is a tap until it leaves the valid square around its start, and from then on a drag,
    // even if it comes back. Began resets the state, Moved may lift the card, Ended taps or drops,
    // and Cancelled only puts a lifted card back.
    switch (type) {
        case engine::TouchEventType::Began:
            tCurrentTeamInfo.position = position;
            drag_ = {true, false, cell->GetTouchBeganPosition()};
            break;
        case engine::TouchEventType::Moved: {
            if (!drag_.active) break;
            const engine::Vec2 at = cell->GetTouchMovePosition();
            const float half = team_const_def::LONG_PRESSED_VALID_RECT_WIDTH / 2;
            // The limit is half the width on each axis separately: with a width of 20, a move of 8
            // across and 8 up is still a tap, while 11 across starts a drag.
            if (!drag_.moved && (std::fabs(at.x - drag_.start.x) > half || std::fabs(at.y - drag_.start.y) > half)) {
                drag_.moved = true;
                StartDrag(position);
            }
            // StartDrag has set the anchor to the centre, so the card's middle follows the finger.
            if (drag_.moved && tTeamPosList[position] != nullptr) cell->SetPosition(InContainer(*tTeamPosList[position], at));
            break;
        }
        case engine::TouchEventType::Ended: {
            // The state is copied and cleared first, because the handlers below may hide this
            // screen or open another one.
            const Drag was = drag_;
            drag_ = {};
            if (!was.active) break;
            if (!was.moved) {
                ClickedGesture(position);
            } else {
                Release(position, cell->GetTouchEndPosition());
            }
            break;
        }
        case engine::TouchEventType::Cancelled:
            // A touch that ends off a cell that never moved, or one the system takes away: no
            // change; a lifted card goes back.
            if (drag_.active && drag_.moved) ReturnCell(position);
            drag_ = {};
            break;
    }
}

void TeamSetUI::StartDrag(int position) {
    engine::Widget* cell = tCells[position];
    // The cell is drawn within its container's order, so the container itself is raised; a card
    // from position 5 would otherwise slide beneath the other four.
    tTeamPosList[position]->SetLocalZOrder(kRaisedZ);
    cell->SetAnchorPoint({0.5f, 0.5f});
    cell->RunAction(engine::MakeRef<engine::ScaleTo>(kLiftTime, kLiftScale));
}

void TeamSetUI::ReturnCell(int position) {
    engine::Widget* cell = tCells[position];
    if (cell == nullptr) return;
    // Stops a lift that is still running, so that two scale actions do not pull against each
    // other. The corner anchor comes back before the position, because RestingPlace is worked out
    // for that anchor.
    cell->StopAllActions();
    cell->SetAnchorPoint({0, 0});
    cell->SetPosition(RestingPlace(*cell));
    cell->RunAction(engine::MakeRef<engine::ScaleTo>(kLiftTime, 1.0f));
    for (int p = 1; p <= 5; ++p) {
        if (tTeamPosList[p] != nullptr) tTeamPosList[p]->SetLocalZOrder(5 - p);
    }
}

void TeamSetUI::Release(int position, engine::Vec2 world) {
    engine::Widget* container = tTeamPosList[position];
    const bool home = container != nullptr && container->HitTest(world);
    // The card goes back before the cells are tested; left under the finger, it could be hit as
    // its own target. A drop inside its own container, or a drag from an empty position, ends here
    // without a change.
    ReturnCell(position);
    if (home || !CardAt(position)) return;
    for (int p = 1; p <= 5; ++p) {
        if (tCells[p] != nullptr && tCells[p]->HitTest(world)) {
            SwapCard(position, p);
            return;
        }
    }
    // Dropped on none of the cells: the card leaves the team.
    RemoveCard(position);
}

void TeamSetUI::SwapCard(int from, int to) {
    const int type = tCurrentTeamInfo.teamType;
    // Both cards are read before either slot is written, or the first write would lose one of
    // them.
    const auto moving = CardAt(from);
    const auto target = CardAt(to);
    // An empty target leaves the source empty, which is refused for position 5. Moving 2 onto an
    // empty 4 works, as does 5 onto a filled 3; 5 onto an empty 3 shows the box.
    if (!target && from == 5) {
        screen_kit::ShowBox(kGeneralNeeded);
        return;
    }
    Teams().SetUserCardId(type, from, target);
    Teams().SetUserCardId(type, to, moving);
    // These redraws add their cards to the running sums, which are cleared below; left in place,
    // they would be counted again at the next refresh.
    DrawPosition(from);
    DrawPosition(to);
    // The team's members did not change: the totals stay as shown.
    nTotalAttack = 0;
    nTotalDefence = 0;
    bIsNeedReq = true;
    if (!IsNewPlayer()) GuidedDragDone();
}

void TeamSetUI::RemoveCard(int from) {
    if (from == 5) {
        screen_kit::ShowBox(kGeneralNeeded);
        return;
    }
    const auto id = CardAt(from);
    // Looked up while the slot still names the card, because its values come off the shown totals:
    // 500 attack less a card of 200 leaves 300. A card not in the list takes off nothing.
    const auto card = id ? gDataMgr->GetCardListData().GetCardInfo(engine::Value(*id)) : std::nullopt;
    Teams().SetUserCardId(tCurrentTeamInfo.teamType, from, std::nullopt);
    // The slot is empty by now, so this redraw hides the cell and adds nothing to the running
    // sums.
    DrawPosition(from);
    ShowTotals(shownAttack_ - (card ? card->attack : 0), shownDefence_ - (card ? card->defence : 0));
    bIsNeedReq = true;
    if (!IsNewPlayer()) {
        GuidedDragDone();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, MainSceneRoot());
    }
}

// A swap or a drag-out moves the guide on while this screen stays open. The screen reported
// last may be another (the card list's pick reports the main scene after this screen reopened),
// so the guide's next row, which is on this screen, would wait for a report that only a tab
// brings: this screen says again that it is the one shown.
void TeamSetUI::GuidedDragDone() {
    SendGuideNext();
    gUIMgr->DidOpenUI(UIDef::UI_ID_TEAM_SET, root.Get());
}

void TeamSetUI::ClickedGesture(int position) {
    if (gUIMgr->IsShowNewUserGuide()) SendGuideNext();
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // Saves the slot together with its present card before the picker can change it; InitData
    // compares against that card on return.
    teamSetData().SetTeamInfo(tCurrentTeamInfo.teamType, position);
    std::shared_ptr<TeamSetDelegate> picker = teamSetDelegate();
    // The delegate gets its slot record before FilterCard runs, so that the filter can work for
    // the tapped position.
    picker->SetTeamSetData(&TheSlotRecord());
    picker->FilterCard();
    gUIMgr->HideTeamSetUI();
    gUIMgr->OpenCardListUI(picker);
}

// --- sending -------------------------------------------------------------------------------------

void TeamSetUI::TeamUpdateReq(std::optional<int> teamType) {
    // With no change pending nothing goes out, not even a marked other team. The flag is not
    // cleared here: the server's reply decides that.
    if (!bIsNeedReq) return;
    const int type = teamType.value_or(tCurrentTeamInfo.teamType);
    TeamSetData& d = teamSetData();
    if (d.IsNonCurTmUpdated()) {
        if (auto other = d.GetNonCurTeamType()) SendTeam(*other);
        // Cleared after the send, so the same mark does not send the other team again on the next
        // call.
        d.SetNonCurTmUpdated(false);
    }
    SendTeam(type);
}

void TeamSetUI::SendTeam(int teamType) {
    if (gNetReq == nullptr || gDataMgr == nullptr) return;
    // The data object is keyed by position as text, for instance "5" holding an object with the
    // userCardId. A team without a stored record goes out with an empty object.
    engine::Value members = engine::Value::object();
    if (const TeamListData::Team* team = Teams().GetTeamConfigData(teamType)) {
        for (const auto& [pos, id] : team->positions) members[std::to_string(pos)] = engine::Value{{"userCardId", id}};
    }
    gNetReq->ReqTeamUpdate(engine::Value{{"teamType", teamType}, {"data", members}});
}

void TeamSetUI::OnTeamUpdateResp(const engine::Value& msg) {
    const bool ok = ReplySucceeded(msg);
    bIsNeedReq = !ok;
    if (ok) {
        nReqRetryTime = 0;
        return;
    }
    ++nReqRetryTime;
    // The counter holds failures in a row. Failures 1 to 4 each send again, which makes five sends
    // with the first; the fifth sends nothing and leaves the change pending for a later tab switch
    // or close. Success sets the count back to 0.
    if (nReqRetryTime < REQ_MAX_RETRY_TIMES) TeamUpdateReq();
}

// --- registration --------------------------------------------------------------------------------

TeamSetUI* FindTeamSetUI() {
    // Made only looks up an existing controller, so the result is null before one exists or when
    // its screen is of another type.
    TeamCtl* ctl = TeamCtl::Made();
    return ctl != nullptr ? dynamic_cast<TeamSetUI*>(ctl->teamSetUI.get()) : nullptr;
}

void RegisterTeamSetScreen(UIMgr& mgr) {
    // The factory hands the screen to its controller, which owns it from then on. The pop-up has
    // no controller here, so only its layout is declared.
    mgr.Catalogue().Register<TeamCtlPort>([] { return std::make_unique<TeamCtl>(std::make_unique<TeamSetUI>()); });
    mgr.DeclareLayout(TeamSetUI::Layout());
    mgr.DeclareLayout(TeamAutoForm::Layout());
}
