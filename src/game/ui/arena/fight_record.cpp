/*
 * Shows past fights in a popup with an attack page and a defence page, for either the score arena
 * or the ranking, depending on the record type given to Init. EnterEvent starts listening and asks
 * for the attack page; ExitEvent stops listening. Switching pages draws the records already held
 * and requests them anew, and the reply replaces one of four lists, redrawing it only if its page
 * is current. Replay buttons find their record by row number, so the rows and the sorted list have
 * to stay in step.
 */
#include "game/ui/arena/fight_record.h"

#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/screen_kit.h"

namespace {

constexpr const char* kFile = "ArenaFightRecord.json";
constexpr const char* kCellFile = "FightRecordCell.json";
constexpr float kOpenTime = 0.3f, kCloseTime = 0.4f, kTinyScale = 0.01f;

std::string ArenaImage(const char* name) { return gImagesPath + "/arena/" + name; }

// A record without a logId counts as 0 and therefore sorts behind those with a positive id.
std::int64_t LogIdOf(const engine::Value& record) { return engine::GetInt(record, "logId").value_or(0); }

}  // namespace

const LayoutLookups& FightRecord::Layout() {
    static const LayoutLookups kLayout{"FightRecord", kFile, {
        {"panelRecord", "Panel"}, {"panelRecord/listRecords", "ListView"},
        {"panelRecord/btnAttackRecord", "Button"}, {"panelRecord/btnDefenceRecord", "Button"},
        {"panelRecord/btnBack", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& FightRecord::CellLayout() {
    static const LayoutLookups kLayout{"FightRecord", kCellFile, {
        {"btnReplay", "Button"}, {"imgRetTag", "ImageView"}, {"lblMyName", "Label"}, {"lblEnemyName", "Label"},
        {"panelPositionRet", "Panel"}, {"panelPositionRet/img1", "ImageView"}, {"panelPositionRet/img2", "ImageView"},
        {"panelPositionRet/img3", "ImageView"}, {"panelPositionRet/img4", "ImageView"},
        {"panelPositionRet/img5", "ImageView"},
    }};
    return kLayout;
}

FightRecord::FightRecord() : UIBase("FightRecord (ArenaFightRecord.json)") {}

FightRecord::~FightRecord() {
    // If the popup is destroyed while on show, its handlers still have to come off the event
    // system, or later replies would be delivered to a deleted object.
    if (shown_) ExitEvent();
}

FightRecord* FightRecord::Init(engine::RefPtr<engine::Widget> layout, std::function<void()> closeCallback, int recordType) {
    UIBase::Init(std::move(layout));
    nRecordType = recordType;
    funcCloseCallback = std::move(closeCallback);
    panelRecord = Find<engine::Widget>("panelRecord");
    listRecords = Find<engine::ListView>("panelRecord/listRecords");
    engine::RefPtr<engine::Widget> cell = engine::LoadLayout(kCellFile);
    if (!cell) throw engine::ScriptError("FightRecord: FightRecordCell.json did not load");
    // The model must be in place before the first reload, which creates each row from it.
    listRecords->SetItemModel(cell);
    btnAttackRecord = Find<engine::Button>("panelRecord/btnAttackRecord");
    btnDefenceRecord = Find<engine::Button>("panelRecord/btnDefenceRecord");
    btnAttackRecord->SetHighlighted(true);
    btnDefenceRecord->SetHighlighted(false);
    // The handlers capture `this`, so each is handed over with the popup's life token.
    screen_kit::OnTouchEnded(Find<engine::Button>("panelRecord/btnBack"), AliveToken(), [this] { Close(); });
    screen_kit::OnTouchEnded(btnAttackRecord, AliveToken(), [this] { ShowPage(PAGE_TYPE_ATTACK); });
    screen_kit::OnTouchEnded(btnDefenceRecord, AliveToken(), [this] { ShowPage(PAGE_TYPE_DEFENSE); });
    return this;
}

void FightRecord::ShowPage(int page) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    btnAttackRecord->SetHighlighted(page == PAGE_TYPE_ATTACK);
    btnDefenceRecord->SetHighlighted(page == PAGE_TYPE_DEFENSE);
    // The request does not wait for its answer: the kept records of the page are drawn just below,
    // and the reply draws them again through StoreHistory, which compares its page with
    // nCurrentPageType.
    RequestPage(page);
    nCurrentPageType = page;
    ReloadListWithType(page);
}

void FightRecord::RequestPage(int page) {
    if (gNetReq == nullptr) return;
    // The two kinds use different requests: the ranking sends the page itself, while the score
    // arena sends the sum of record type and page as its fightType.
    if (nRecordType == RECORD_TYPE_RANK) gNetReq->RankFightHistoryReq(engine::Value(page));
    else gNetReq->ReqFightHistory({{"fightType", nRecordType + page}});
}

void FightRecord::EnterEvent() {
    shown_ = true;
    closing_ = false;
    // Listening begins before the request goes out, so its reply finds a handler. Both events are
    // registered whatever the record type; each handler drops what is not its own.
    gEvent->Reg(gEventId.E_FIGHT_HISTORY_RESP, this, &FightRecord::HandleFightHistory);
    gEvent->Reg(ProtoId::NE_RANK_FIGHT_HISTORY_RESP, this, &FightRecord::HandleRankFightHistory);
    // Each opening starts on the attack page, whichever page was on show before.
    nCurrentPageType = PAGE_TYPE_ATTACK;
    RequestPage(PAGE_TYPE_ATTACK);
    btnAttackRecord->SetHighlighted(true);
    btnDefenceRecord->SetHighlighted(false);
    ReloadListWithType(PAGE_TYPE_ATTACK);
    // The shield covers the whole screen wherever the holder lies (the arena panel sits above
    // the module bar), so nothing of the page under it takes a tap while it is open; the bar,
    // drawn above the modules, stays live and undimmed.
    rootPanel->SetContentSize(gUIDesignResolutionSize);
    // A child's position is given in its parent's space, so the screen's origin is converted
    // through uiLayer.
    rootPanel->SetPosition(uiLayer->ConvertToNodeSpace({0, 0}));
    // Centred on the screen beside its margins (the bar below, the column at the right), wherever
    // the holder lies, growing from a point.
    panelRecord->SetAnchorPoint({0.5f, 0.5f});
    // On a 1000 by 600 design with a right margin of 100 and a bottom margin of 80, the centre is
    // (450, 340).
    const engine::Vec2 centre{(gUIDesignResolutionSize.width - gRightMargin) * 0.5f,
                              gUIDesignResolutionSize.height * 0.5f + gBottomMargin * 0.5f};
    // Has to follow the placing of rootPanel above, because the conversion uses the position it
    // has now.
    panelRecord->SetPosition(rootPanel->ConvertToNodeSpace(centre));
    // Stops any scaling still under way, so that it cannot work against the opening animation.
    panelRecord->StopAllActions();
    panelRecord->SetScale(kTinyScale);
    panelRecord->RunAction(engine::MakeRef<engine::ScaleTo>(kOpenTime, 1.0f));
}

// The replay video event of 1317 is never raised: replays arrive as FIGHT_START_PVP.
void FightRecord::ExitEvent() {
    // Cleared even when the event system is already gone, so the destructor does not run this
    // again.
    shown_ = false;
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_FIGHT_HISTORY_RESP, this, &FightRecord::HandleFightHistory);
    gEvent->Remove(ProtoId::NE_RANK_FIGHT_HISTORY_RESP, this, &FightRecord::HandleRankFightHistory);
}

void FightRecord::Close() {
    // Ignores further taps during the 0.4 second shrink; a second sequence would remove the layer
    // and call the close callback twice.
    if (closing_) return;
    closing_ = true;
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    nCurrentPageType = PAGE_TYPE_ATTACK;
    std::weak_ptr<void> alive = AliveToken();
    auto done = [this, alive] {
        if (alive.expired()) return;
        closing_ = false;
        // The layer leaves the tree before the owner is told, so the close callback finds the
        // popup already taken down.
        if (uiLayer) uiLayer->RemoveFromParent(true);
        if (funcCloseCallback) funcCloseCallback();
    };
    panelRecord->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::ScaleTo>(kCloseTime, kTinyScale), engine::MakeRef<engine::CallFunc>(done)}));
}

void FightRecord::HandleFightHistory(const EventArg& arg) {
    // Score and ranking popups listen to the same events, so a reply for the other kind can arrive
    // here and must not overwrite anything.
    if (nRecordType != RECORD_TYPE_SCORE) return;
    StoreHistory(arg.Data(), tScoreAttackRecords, tScoreDefenceRecords);
}

void FightRecord::HandleRankFightHistory(const EventArg& arg) {
    if (nRecordType != RECORD_TYPE_RANK) return;
    StoreHistory(arg.Data(), tRankAttackRecords, tRankDefenceRecords);
}

// A late reply for the page not highlighted now is kept and drawn when its page is shown.
void FightRecord::StoreHistory(const engine::Value& payload, std::vector<engine::Value>& attack,
                               std::vector<engine::Value>& defence) {
    // Whatever is not the attack page counts as defence, including a reply without a fightType.
    const int page = engine::GetInt(payload, "fightType") == PAGE_TYPE_ATTACK ? PAGE_TYPE_ATTACK : PAGE_TYPE_DEFENSE;
    std::vector<engine::Value> records;
    // A reply without a recordData array leaves the list empty, which clears the page's earlier
    // records.
    if (const engine::Value* list = engine::Find(payload, "recordData"); list != nullptr && list->is_array())
        records.assign(list->begin(), list->end());
    (page == PAGE_TYPE_ATTACK ? attack : defence) = std::move(records);
    if (page == nCurrentPageType) ReloadListWithType(page);
}

// Returns a reference to the stored list, not a copy: the sorting in ReloadListWithType therefore
// also fixes the order in which Replay looks up its rows.
std::vector<engine::Value>& FightRecord::ListOf(int page) {
    if (nRecordType == RECORD_TYPE_RANK) return page == PAGE_TYPE_ATTACK ? tRankAttackRecords : tRankDefenceRecords;
    return page == PAGE_TYPE_ATTACK ? tScoreAttackRecords : tScoreDefenceRecords;
}

void FightRecord::ReloadListWithType(int page) {
    std::vector<engine::Value>& records = ListOf(page);
    const bool attack = page == PAGE_TYPE_ATTACK;
    // The position results are written from the attacker's side. For 1, 0, 1, 1, 0 the attack page
    // shows wins at positions 1, 3 and 4, and the defence page at 2 and 5.
    const int winMark = attack ? 1 : 0;
    // Highest logId first; records with equal ids keep their order in the list. Sorting happens
    // before the rows are made, so row and record numbers match.
    std::stable_sort(records.begin(), records.end(),
                     [](const engine::Value& a, const engine::Value& b) { return LogIdOf(a) > LogIdOf(b); });
    listRecords->RemoveAllItems();
    const std::string own = competition::TextOf(gDataMgr != nullptr ? gDataMgr->GetUserinfo().userName : engine::Value());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const engine::Value& r = records[i];
        listRecords->PushBackDefaultItem();
        engine::Widget* row = listRecords->GetItem(static_cast<int>(i));
        const std::string cell = "FightRecordCell.json";
        // The flag is read from the attacker's side too: true is a win on the attack page, false
        // is a win on the defence page.
        const bool ownWin = engine::GetBool(r, "isOwnWin").value_or(false) == attack;
        engine::FindWidget<engine::ImageView>(*row, "imgRetTag", cell)
            ->LoadTexture(ArenaImage(ownWin ? "competitive_word_win.png" : "competitive_word_fail.png"));
        const std::string enemy = competition::TextOf(engine::GetOr(r, "enemyName"));
        engine::FindWidget<engine::Label>(*row, "lblMyName", cell)->SetTextDirect(attack ? own : enemy);
        engine::FindWidget<engine::Label>(*row, "lblEnemyName", cell)->SetTextDirect(attack ? enemy : own);
        const engine::Value process = engine::GetOr(r, "fightProcess", engine::Value::array());
        for (int pos = 1; pos <= 5; ++pos) {
            // A process shorter than five entries yields null for the rest. Null is not an
            // integer, so those positions show the cross on both pages.
            const engine::Value& entry = process.is_array() && static_cast<std::size_t>(pos) <= process.size()
                                             ? process[static_cast<std::size_t>(pos - 1)]
                                             : EventArg::NullValue();
            const bool won = entry.is_number_integer() && entry.get<std::int64_t>() == winMark;
            engine::FindWidget<engine::ImageView>(*row, "panelPositionRet/img" + std::to_string(pos), cell)
                ->LoadTexture(ArenaImage(won ? "icon_o.png" : "icon_x.png"));
        }
        auto* replay = engine::FindWidget<engine::Button>(*row, "btnReplay", cell);
        // Row numbers handed to Replay start at 1, so the first record, at index 0, is row 1.
        const int number = static_cast<int>(i) + 1;
        replay->SetTag(number);
        screen_kit::OnTouchEnded(replay, AliveToken(), [this, number] { Replay(number); });
    }
}

void FightRecord::Replay(int row) {
    const std::vector<engine::Value>& records = ListOf(nCurrentPageType);
    // The number was fixed when the row was drawn, so it is checked against the list as it stands
    // at the tap.
    if (row < 1 || static_cast<std::size_t>(row) > records.size()) return;
    const engine::Value logId = engine::GetOr(records[static_cast<std::size_t>(row - 1)], "logId");
    // Set before the replay is requested, and only for the defence page.
    if (nCurrentPageType == PAGE_TYPE_DEFENSE && gDataMgr != nullptr) gDataMgr->GetUserinfo().ResetDefenseReplay(true);
    if (gNetReq == nullptr) return;
    if (nRecordType == RECORD_TYPE_RANK) gNetReq->RankFightHistoryVideo(logId);
    else gNetReq->ReqFightReplay({{"logId", logId}});
}
