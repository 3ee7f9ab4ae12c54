/*
 * Runs the score arena page: it draws the opponent list, lets one opponent be selected, and sends
 * the challenge. Init binds the widgets, draws the list kept from the last reply and starts
 * listening; DidOpenUI then asks for a new list, wires the buttons and fills in the player's own
 * figures. Each list reply goes into the shared ArenaData and a local copy, after which the rows
 * are rebuilt and the first one is selected. The selected index ties it together: it picks the
 * defence team on show and the opponent the challenge names.
 */
#include "game/ui/arena/arena_ui.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"

namespace {

constexpr const char* kFile = "Arena.json";
constexpr const char* kCellFile = "ArenaListCell.json";
constexpr float kRevealTime = 0.5f;
constexpr int kArenaRewardCategory = 3;
constexpr int kArenaScoreRank = 3;
constexpr int kArenaWinPointSlot = 4;

// The order is fixed, because SetupFightInfo writes these labels by index: 0 to 2 are the attack
// figures, 3 to 5 the defence figures, 6 the current points and 7 the next threshold.
constexpr const char* kInfoLabels[] = {"lblAttackWinCount", "lblAttackFailCount", "lblAttackWinProb",
                                       "lblDefenceWinCount", "lblDefenceFailCount", "lblDefenceWinProb",
                                       "lblCurWinPoints", "lblNextWinPoints"};

// Gives the small portrait of the player's own card at a team position, or an empty string when
// the position holds no card or the card is not in the card list. OnChallenge uses that empty
// result as its test for a vacant position.
std::string AvatarPath(int team, int pos) {
    const auto userCardId = teamlistData().GetUserCardId(team, pos);
    if (!userCardId || *userCardId == 0) return {};
    const auto card = cardlistData().GetCardInfo(engine::Value(*userCardId));
    if (!card) return {};
    return DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "smallImageId");
}

// A player with no entry under the arena's slot counts as having 0 points, and so does a call made
// without a data manager.
std::int64_t OwnWinPoints() {
    if (gDataMgr == nullptr) return 0;
    const auto& points = gDataMgr->GetUserinfo().fightSuccPoint;
    auto it = points.find(kArenaWinPointSlot);
    return it != points.end() ? it->second : 0;
}

}  // namespace

const LayoutLookups& ArenaUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"ArenaUI", kFile, {
            {"imgBg", "ImageView"}, {"panelTeamInfo", "Panel"}, {"panelTeamInfo/btnTeamSet", "Button"},
            {"panelTeamInfo/panelAttackTeam/lblMyTeamTitle", "Label"},
            {"panelTeamInfo/panelAttackTeam/lblOwnTeamCurWinPoints", "Label"},
            {"panelTeamInfo/panelDefenceTeam/lblEnemyTeamTitle", "Label"},
            {"panelTeamInfo/panelDefenceTeam/lblEnemyTeamCurWinPoints", "Label"},
            {"panelPlayerList", "Panel"}, {"panelPlayerList/lblPlayerListTitle", "Label"},
            {"panelPlayerList/listPlayer", "ListView"}, {"panelPlayerList/lblRestRefreshCount", "Label"},
            {"panelPlayerList/lblFightTicket", "Label"}, {"panelPlayerList/btnChallenge", "Button"},
            {"panelPlayerList/btnRefresh", "Button"}, {"panelChallengeInfo", "Panel"},
            {"panelChallengeInfo/btnFightRecord", "Button"}, {"btnReward", "Button"}, {"btnRank", "Button"},
            {"btn_help", "Button"},
        }};
        // The label names come from the same array InitUI binds from, so a renamed label has to be
        // changed in one place only.
        for (const char* label : kInfoLabels) l.widgets.push_back({std::string("panelChallengeInfo/") + label, "Label"});
        // Adds ten entries, two teams of five positions. The number is padded to two digits, so
        // position 3 becomes panelLAvatar03; InitUI builds the same paths when it binds the
        // portraits.
        for (const char* team : {"panelAttackTeam", "panelDefenceTeam"}) {
            for (int pos = 1; pos <= 5; ++pos) {
                l.widgets.push_back({fmt::format("panelTeamInfo/{}/panelFightPosition/panelLAvatar{:02d}/imgAvatar", team, pos),
                                     "ImageView"});
            }
        }
        return l;
    }();
    return kLayout;
}

const LayoutLookups& ArenaUI::CellLayout() {
    static const LayoutLookups kLayout{"ArenaUI", kCellFile, {
        {"lblName", "Label"}, {"lblWinPoint", "Label"}, {"imgBlack", "ImageView"},
    }};
    return kLayout;
}

ArenaUI::ArenaUI() = default;

// Destroy does nothing the second time, so the screen may be shut down explicitly before it is
// deleted.
ArenaUI::~ArenaUI() { Destroy(); }

ArenaUI* ArenaUI::Init(engine::RefPtr<engine::Widget> layout) {
    rootPanel = std::move(layout);
    // Binding comes before the registrations below, since both event handlers write straight to
    // label and list pointers that are null until InitUI has run. If a layout fails to load, the
    // exception leaves nothing registered.
    InitUI();
    gEvent->Reg(gEventId.E_USER_GOODS_UPDATE, this, &ArenaUI::HandlePropListUpdate);
    gEvent->Reg(gEventId.FIGHT_ENEMY_LIST, this, &ArenaUI::HandlePVPEnemyList);
    if (gDataMgr != nullptr) gDataMgr->GetUserinfo().AddObserverForKey("fightCount", this);
    registered_ = true;
    return this;
}

void ArenaUI::Destroy() {
    if (!registered_) return;
    // Cleared before the removals, so a second call returns at once. The removals mirror the three
    // registrations in Init; one left behind would keep pointing at a deleted screen.
    registered_ = false;
    if (gEvent != nullptr) {
        gEvent->Remove(gEventId.E_USER_GOODS_UPDATE, this, &ArenaUI::HandlePropListUpdate);
        gEvent->Remove(gEventId.FIGHT_ENEMY_LIST, this, &ArenaUI::HandlePVPEnemyList);
    }
    if (gDataMgr != nullptr) gDataMgr->GetUserinfo().RemoveObserverForKey("fightCount", this);
}

void ArenaUI::InitUI() {
    engine::Widget& root = *rootPanel;
    auto* bg = engine::FindWidget<engine::ImageView>(root, "imgBg", kFile);
    bg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    bg->SetScale(gScale);
    panelPlayerList = engine::FindWidget<engine::Widget>(root, "panelPlayerList", kFile);
    listArenaPlayers = engine::FindWidget<engine::ListView>(*panelPlayerList, "listPlayer", kFile);
    engine::RefPtr<engine::Widget> cell = engine::LoadLayout(kCellFile);
    if (!cell) throw engine::ScriptError("ArenaUI: ArenaListCell.json did not load");
    // Every row UpdateArenaList pushes is made from this model, so it has to be set before the
    // first rebuild at the end of this method.
    listArenaPlayers->SetItemModel(cell);
    lblRestRefreshCount = engine::FindWidget<engine::Label>(*panelPlayerList, "lblRestRefreshCount", kFile);
    lblFightTicket = engine::FindWidget<engine::Label>(*panelPlayerList, "lblFightTicket", kFile);
    lblOwnWinPoints = engine::FindWidget<engine::Label>(root, "panelTeamInfo/panelAttackTeam/lblOwnTeamCurWinPoints", kFile);
    lblEnemyWinPoints = engine::FindWidget<engine::Label>(root, "panelTeamInfo/panelDefenceTeam/lblEnemyTeamCurWinPoints", kFile);
    for (std::size_t i = 0; i < fightInfo_.size(); ++i)
        fightInfo_[i] = engine::FindWidget<engine::Label>(root, std::string("panelChallengeInfo/") + kInfoLabels[i], kFile);
    // Positions run from 1 to 5 and index the arrays directly; element 0 of both portrait arrays
    // stays null and must not be used.
    for (int pos = 1; pos <= 5; ++pos) {
        const std::string slot = fmt::format("panelFightPosition/panelLAvatar{:02d}/imgAvatar", pos);
        ownAvatar_[static_cast<std::size_t>(pos)] =
            engine::FindWidget<engine::ImageView>(root, "panelTeamInfo/panelAttackTeam/" + slot, kFile);
        enemyAvatar_[static_cast<std::size_t>(pos)] =
            engine::FindWidget<engine::ImageView>(root, "panelTeamInfo/panelDefenceTeam/" + slot, kFile);
    }
    // Shows the opponents of the last reply at once instead of a blank list while the new request
    // is under way. Before any reply has come the copy is simply empty.
    tEnemyList = gArenaData().arenaPlayerListData;
    UpdateArenaList();
}

void ArenaUI::DidOpenUI() {
    RequestAddNewEnemy();
    InitEvents();
    ShowTickets();
    SetupTeam();
    SetupFightInfo();
}

void ArenaUI::RequestAddNewEnemy() {
    // Opening the page asks with isRefresh false, while the refresh button sends true. Both
    // answers come back through HandlePVPEnemyList.
    if (gNetReq != nullptr) gNetReq->ReqEnemyList({{"isRefresh", false}});
}

void ArenaUI::InitEvents() {
    // Held weakly, so the handlers do not keep the token alive: it expires together with the
    // screen whose `this` some of them capture.
    std::weak_ptr<void> alive = alive_;
    engine::Widget& root = *rootPanel;
    auto wire = [&](const char* path, std::function<void()> fn) {
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(root, path, kFile), alive, std::move(fn));
    };
    wire("panelTeamInfo/btnTeamSet", [this] { OnTeamSet(); });
    wire("panelChallengeInfo/btnFightRecord", [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        ShowFightRecord();
    });
    wire("panelPlayerList/btnChallenge", [this] { OnChallenge(); });
    wire("panelPlayerList/btnRefresh", [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        Neighbours().ShowBusy();
        if (gNetReq != nullptr) gNetReq->ReqEnemyList({{"isRefresh", true}});
    });
    wire("btnReward", [] {
        if (gUIMgr != nullptr) gUIMgr->ShowRankRewardInfo(kArenaRewardCategory);
    });
    wire("btnRank", [] {
        if (gUIMgr != nullptr) gUIMgr->ShowFightRank(kArenaScoreRank);
    });
    wire("btn_help", [] {
        screen_kit::ShowHelpBox(UIDef::UI_ID_JIFEN_FIGHT, 0);
    });
    if (auto* panel = dynamic_cast<engine::Panel*>(panelPlayerList)) panel->DoLayout();
}

void ArenaUI::OnTeamSet() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    competition::SendGuideNext();
    if (gUIMgr == nullptr) return;
    std::weak_ptr<void> alive = alive_;
    // May run after the screen is gone. The team editor is closed first, which needs nothing from
    // this object; only then is the token checked, before rootPanel and the team labels are
    // touched. SetupTeam reloads the portraits, as the line-up may have changed.
    gUIMgr->OpenTeamSetUI({[this, alive] {
                               if (gUIMgr != nullptr) gUIMgr->CloseTeamSetUI();
                               if (alive.expired()) return;
                               if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_ARENA, rootPanel.Get());
                               SetupTeam();
                           },
                           TeamListData::TEAM_TYPE_ATTACK});
}

void ArenaUI::OnChallenge() {
    // Position 5 is the captain's. The check reads the current team data rather than the portrait
    // on show, and stops the challenge before any request is sent.
    if (AvatarPath(TeamListData::TEAM_TYPE_ATTACK, 5).empty()) {
        // The platform's alert: on the desktop, the titled box.
        screen_kit::ShowTitledBox(kCaptainAlert, "提示");
        return;
    }
    // An empty list has no opponent to name: nothing is sent.
    if (nCurSelIdx < 0 || static_cast<std::size_t>(nCurSelIdx) >= tEnemyList.size()) return;
    Neighbours().ShowBusy();
    // The opponent is named by the id from the local list copy, which is the same list the rows
    // were built from, so the index and the row agree.
    if (gNetReq != nullptr) gNetReq->ReqPVPFight({{"enemyUserId", tEnemyList[static_cast<std::size_t>(nCurSelIdx)].id}});
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    competition::SendGuideNext();
}

void ArenaUI::ShowFightRecord() {
    // Built on the first tap and kept for later ones, so the records it has already received are
    // still there when it is opened again.
    if (!oFightRecordUI) {
        engine::RefPtr<engine::Widget> layout = engine::LoadLayout("ArenaFightRecord.json");
        if (!layout) throw engine::ScriptError("ArenaUI: ArenaFightRecord.json did not load");
        oFightRecordUI = std::make_unique<FightRecord>();
        oFightRecordUI->Init(layout, [] {}, FightRecord::RECORD_TYPE_SCORE);
    }
    // A second tap while the popup is up must not add its layer to the tree again.
    if (oFightRecordUI->IsShown()) return;
    rootPanel->AddChild(engine::RefPtr<engine::Node>(oFightRecordUI->GetUILayer()), 10);
}

void ArenaUI::ShowTickets() {
    lblFightTicket->SetTextDirect(std::to_string(proplistData().GetPropCountById(kTicketItem)));
}

void ArenaUI::ShowRefreshCount() {
    // Without the addition manager the total falls back to the base count with no VIP extra.
    const std::int64_t extra = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.extraPVPRefreshCount : 0;
    lblRestRefreshCount->SetTextDirect(arena::RefreshCountText(extra, gArenaData().restRefreshCount));
}

void ArenaUI::SetupTeam() {
    // A vacant position yields an empty path, which replaces whatever portrait was there before
    // the team changed.
    for (int pos = 1; pos <= 5; ++pos) ownAvatar_[static_cast<std::size_t>(pos)]->LoadTexture(AvatarPath(TeamListData::TEAM_TYPE_ATTACK, pos));
    lblOwnWinPoints->SetTextDirect(std::to_string(OwnWinPoints()));
    ShowRefreshCount();
}

void ArenaUI::SetupFightInfo() {
    std::vector<FightCountEntry> counts = gDataMgr != nullptr ? gDataMgr->GetUserinfo().fightCount : std::vector<FightCountEntry>{};
    // Entry 0 is the attack side and entry 1 the defence side. Resizing fills a missing side with
    // a default entry, so the loop below can index both even for a player without any statistics.
    counts.resize(2);
    for (std::size_t side = 0; side < 2; ++side) {
        const FightCountEntry& c = counts[side];
        // Each side owns three labels in a row, so side 1 writes labels 3, 4 and 5. With 7 wins in
        // 10 fights they read 7, 3 and 70%.
        fightInfo_[side * 3]->SetTextDirect(std::to_string(c.vectorFight));
        fightInfo_[side * 3 + 1]->SetTextDirect(std::to_string(c.totalFight - c.vectorFight));
        fightInfo_[side * 3 + 2]->SetTextDirect(arena::WinRateText(c.vectorFight, c.totalFight));
    }
    const std::int64_t points = OwnWinPoints();
    fightInfo_[6]->SetTextDirect(std::to_string(points));
    const auto next = gArenaData().GetNextRewardScore(points);
    // A dash stands in when the reward table offers no threshold at all.
    fightInfo_[7]->SetTextDirect(next ? std::to_string(*next) : std::string("-"));
}

void ArenaUI::ObservedKeyChange(const std::string& key, const engine::Value&) {
    // Redraws the whole block, so the current points and the next threshold are brought up to date
    // along with the fight counts.
    if (key == "fightCount") SetupFightInfo();
}

void ArenaUI::HandlePropListUpdate(const EventArg&) { ShowTickets(); }

void ArenaUI::HandlePVPEnemyList(const EventArg& arg) {
    const engine::Value& payload = arg.Data();
    ArenaData& data = gArenaData();
    // Stored before the rebuild below, because UpdateArenaList starts by drawing the refresh text
    // from this shared value.
    data.restRefreshCount = engine::GetInt(payload, "restRefreshCount").value_or(0);
    std::vector<ArenaEnemyData> list;
    // A reply without an enemyList array is treated as an empty list, and the rows of the previous
    // one are dropped.
    if (const engine::Value* enemies = engine::Find(payload, "enemyList"); enemies != nullptr && enemies->is_array()) {
        for (const auto& entry : *enemies) list.push_back(ArenaEnemyData::From(entry));
    }
    // The shared data takes a copy first; the local list then takes over the original by move.
    // Swapping these two lines would store an emptied list for the next opening.
    data.arenaPlayerListData = list;
    tEnemyList = std::move(list);
    UpdateArenaList();
}

void ArenaUI::UpdateArenaList() {
    ShowRefreshCount();
    // Clearing first makes the row numbers start at 0 again, so that row i always shows
    // tEnemyList[i]. Selection and challenge both depend on this match.
    listArenaPlayers->RemoveAllItems();
    for (std::size_t i = 0; i < tEnemyList.size(); ++i) {
        listArenaPlayers->PushBackDefaultItem();
        engine::Widget* row = listArenaPlayers->GetItem(static_cast<int>(i));
        engine::FindWidget<engine::Label>(*row, "lblName", kCellFile)->SetTextDirect(tEnemyList[i].name);
        engine::FindWidget<engine::Label>(*row, "lblWinPoint", kCellFile)->SetTextDirect(std::to_string(tEnemyList[i].rewardWinPoint));
        row->SetTouchEnabled(true);
    }
    std::weak_ptr<void> alive = alive_;
    listArenaPlayers->AddSelectEventListener([this, alive](engine::ListView* view, engine::ListViewEvent) {
        if (alive.expired()) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        SelectRow(view->GetCurSelectedIndex());
    });
    if (auto* panel = dynamic_cast<engine::Panel*>(panelPlayerList)) panel->DoLayout();
    if (tEnemyList.empty()) return;
    // Set directly rather than through SelectRow, since the old index refers to a row that has
    // just been removed. The imgBlack cover is hidden on the selected row.
    nCurSelIdx = 0;
    engine::FindWidget<engine::ImageView>(*listArenaPlayers->GetItem(0), "imgBlack", kCellFile)->SetVisible(false);
    UpdateDefenceTeam(tEnemyList.front());
}

void ArenaUI::SelectRow(int index) {
    // Also turns away a negative index, which would otherwise become a huge one in the unsigned
    // comparison.
    if (index < 0 || static_cast<std::size_t>(index) >= tEnemyList.size()) return;
    // The old row is covered before the new one is uncovered. When the same row is tapped again,
    // this order leaves it uncovered.
    if (engine::Widget* before = listArenaPlayers->GetItem(nCurSelIdx))
        engine::FindWidget<engine::ImageView>(*before, "imgBlack", kCellFile)->SetVisible(true);
    nCurSelIdx = index;
    engine::FindWidget<engine::ImageView>(*listArenaPlayers->GetItem(index), "imgBlack", kCellFile)->SetVisible(false);
    UpdateDefenceTeam(tEnemyList[static_cast<std::size_t>(index)]);
}

void ArenaUI::UpdateDefenceTeam(const ArenaEnemyData& enemy) {
    lblEnemyWinPoints->SetTextDirect(std::to_string(enemy.winPoint));
    currentDefenseName = enemy.name;
    currentDefenseLevel = enemy.level;
    for (int pos = 1; pos <= 5; ++pos) {
        engine::ImageView* avatar = enemyAvatar_[static_cast<std::size_t>(pos)];
        // Cancels the hand-over of a reveal still running from the previous opponent. Without
        // this, selecting another row within half a second would let the old callback put its
        // portrait over the new one, and use a pointer to a timer removed on the next line.
        avatar->StopAllActions();
        avatar->RemoveAllNodes();
        // Blanks the slot first, so a position without a card stays empty instead of keeping the
        // last opponent's portrait.
        avatar->LoadTexture("");
        const std::int64_t cardId = enemy.tTeamCfg[pos];
        // The team holds card ids only, so the path is asked for with a fixed quality of 1, unlike
        // the player's own portraits, which use the quality of the owned card.
        if (cardId != 0) Reveal(avatar, DataManager::GetCardPath(engine::Value(cardId), engine::Value(1), "smallImageId"));
    }
}

// The portrait uncovers from 1 % to 100 % over half a second, then the plain image takes over.
void ArenaUI::Reveal(engine::ImageView* avatar, const std::string& path) {
    auto timer = engine::MakeRef<engine::ProgressTimer>(engine::Sprite::Create(path));
    timer->SetPercentage(1);
    timer->SetPosition(screen_kit::SlotCentre(*avatar));
    avatar->AddNode(timer);
    // The callback keeps a plain pointer, which stays valid because the image holds the timer as
    // its child until the callback removes it. UpdateDefenceTeam stops the image's actions before
    // it drops that child.
    engine::ProgressTimer* raw = timer.Get();
    auto done = [avatar, raw, path] {
        avatar->RemoveNode(raw, true);
        avatar->LoadTexture(path);
    };
    // The sweep and the delay below share one duration, so the plain image appears just as the
    // sweep is complete. Change them together.
    timer->RunAction(engine::MakeRef<engine::ProgressFromTo>(kRevealTime, 1.0f, 100.0f));
    // The hand-over runs on the image, not on the timer it removes.
    avatar->RunAction(engine::MakeRef<engine::Sequence>(
        engine::TimedActions{engine::MakeRef<engine::DelayTime>(kRevealTime), engine::MakeRef<engine::CallFunc>(done)}));
}
