/*
 * Runs the welfare tabs whose rows pair rewards with a claim button, plus the limited gift and
 * card collection displays. Most row tabs share one class driven by a spec: MakeRowTab supplies
 * the table, server key and functions that read a row's state and progress, Build draws the rows,
 * and Claim sends a row's reward id. Claim replies pass through TakeClaimReply, which decides
 * whether the tab acts on them, after which the buttons are restated and the goods shown. States
 * are read from the player's record at each call, so restating needs no rebuilt list.
 */
#include "game/ui/welfareCenter/welfare_reward_rows.h"
#include "game/ui/screen_kit.h"

#include <ctime>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/ui_manager.h"
#include "game/ui/welfareCenter/welfare_center_define.h"
#include "game/ui/welfareCenter/welfare_pages.h"
#include "game/utils/utils.h"

namespace welfare_ui {

using engine::Value;

namespace {

constexpr int kWelfareResp = 2007;
constexpr const char* kSixSpaces = "      ";
// Position matters in these lists: reward k goes into the slot named at index k.
const std::vector<std::string> kFiveSlots = {"panelR_1", "panelR_2", "panelR_3", "panelR_4", "panelR_5"};
const std::vector<std::string> kThreeSlots = {"panelR_1", "panelR_2", "panelR_3"};

template <typename T>
T* Find(engine::Widget& root, std::string_view path) {
    return engine::FindWidget<T>(root, path, "welfare page");
}

// Returned without const, since the daily target reply writes its numbers into this record.
UserInfo& Player() { return gDataMgr->GetUserinfo(); }

// The looks the row tabs start from. HASGOT has all its flags off, so the button disappears and
// ResetOneBtnStatus shows the "got" picture in its place. A fresh map is returned each time, which
// lets MakeRowTab alter one tab's texts without touching another's.
std::map<int, BtnLook> StandardLooks() {
    return {
        {GETREWARD, {"领取奖励", {54, 28, 18}, 24, true, true, true}},
        {NOENOUGH, {"未达成", {82, 79, 78}, 24, false, false, true}},
        {HASGOT, {"已领取", {82, 79, 78}, 24, false, false, false}},
    };
}

// Rows count from 1 and are stored from index 0. With states {2, 1, 0}, row 1 is HASGOT, row 2
// GETREWARD and row 3 NOENOUGH. A row beyond the vector, or an unknown number, counts as not
// reached, so no claim is offered on missing data.
int StateOf(const std::vector<std::int64_t>& states, int row) {
    if (row < 1 || row > static_cast<int>(states.size())) return NOENOUGH;
    switch (states[static_cast<std::size_t>(row - 1)]) {
        case 1: return GETREWARD;
        case 2: return HASGOT;
        default: return NOENOUGH;
    }
}

// A missing column reads as 0, so a need absent from the table is shown and compared as 0.
std::int64_t Int(const Value& row, const char* key) { return engine::GetInt(row, key, 0); }

// The table's list, or nothing when the row template has gone already.
engine::ListView* PrepareList(engine::Widget& root, engine::ScheduleHandle& handle) {
    // The list is emptied and returned ready for PushBackDefaultItem, which clones the model taken
    // from the layout's panelCell. Unlike ResetList in the other pages, a missing template does
    // not throw here.
    auto* list = Find<engine::ListView>(root, "listViewActivities");
    auto* slider = Find<engine::Slider>(root, "sliderR");
    // held: the centre may close before the next frame
    NextFrame(handle, [list = engine::RefPtr<engine::ListView>(list), slider = engine::RefPtr<engine::Slider>(slider)] {
        if (gUtils != nullptr) gUtils->SetupScrollIndicator(list.Get(), slider.Get());
    }, "welfare rows indicator");
    list->SetBounceEnabled(true);
    if (list->GetItemModel() == nullptr) {
        if (engine::Widget* model = list->FindDescendant("panelCell")) {
            // Keeps the template alive after RemoveItem until the list holds it as its model.
            engine::RefPtr<engine::Widget> held(model);
            const int at = list->GetIndex(model);
            if (at >= 0) list->RemoveItem(at);
            list->SetItemModel(held);
        }
    }
    list->RemoveAllItems();
    return list;
}

void SetHeader(engine::Widget& root, const std::string& time, const std::string& description) {
    // Both texts go through the language lookup, so callers pass the text as the design table or
    // the spec has it.
    Find<engine::Label>(root, "lblTime")->SetText(LanguageReader::GetString(time));
    Find<engine::Label>(root, "lblActivityDes")->SetText(LanguageReader::GetString(description));
}

// The granted goods of a claim reply as number triples; an entry that is no triple is skipped.
Value GrantedGoods(const Value& data) {
    Value goods = Value::array();
    if (!data.is_array()) return goods;
    for (const Value& e : data) {
        // Gives element i as a number, or nothing when the entry is no array, is too short or
        // holds something that can't be converted. Elements after the third are not looked at.
        const auto part = [&e](std::size_t i) -> std::optional<std::int64_t> {
            return e.is_array() && e.size() > i ? engine::AsInt(e[i]) : std::nullopt;
        };
        if (!part(0) || !part(1) || !part(2)) {
            engine::LogWarn("[gWelfareCenterUI] a granted reward that is no triple is skipped: {}", e.dump());
            continue;
        }
        // For example [[1, 2, 3], [4, 5]] comes out as [[1, 2, 3]]. The parts are stored as
        // converted integers, whatever form they had in the reply.
        goods.push_back(Value::array({*part(0), *part(1), *part(2)}));
    }
    return goods;
}

// A tab's claim reply (2007, shared by the welfare tabs and the mini-games). One naming no claim
// of the tab's ends its listening, as the sender of the outstanding claim takes it; a refusal
// shows the code's text and listens on; a grant ends the listening and answers its goods. Nothing
// is answered when the tab had stopped listening.
template <typename Tab>
std::optional<Value> TakeClaimReply(Tab* tab, void (Tab::*handler)(const EventArg&), bool& listening, const Value& reply) {
    // Ownership is tested before the result, so a refusal meant for another claimant doesn't show
    // its error text on this tab.
    if (!gRequestOwners().IsOwnReply(kWelfareResp, tab)) {
        gEvent->Remove(kWelfareResp, tab, handler);
        listening = false;
        return std::nullopt;
    }
    if (engine::GetBool(reply, "result") != true) {
        ShowCodeText(reply);
        return std::nullopt;
    }
    if (!listening) return std::nullopt;
    gEvent->Remove(kWelfareResp, tab, handler);
    listening = false;
    // An array is returned even if no entry was a valid triple. Callers can thus tell a grant
    // without goods, which still restates the buttons, from nullopt, which means nothing is to be
    // done.
    return GrantedGoods(engine::GetOr(reply, "data", Value()));
}

void ShowGranted(const Value& goods) {
    // An empty grant opens no reward display.
    if (!goods.empty() && gUIMgr != nullptr) gUIMgr->RisingGetGoods(goods);
}

// Finds a row of a tab on screen, counting from 1. It answers null when the tab has no root or no
// list, which lets a late reply be handled without knowing if the page is still there.
engine::Widget* RowOf(int tabId, int row) {
    engine::Widget* root = gWelfareCenterUI().RootOf(tabId);
    if (root == nullptr) return nullptr;
    auto* list = root->FindDescendant("listViewActivities");
    auto* view = dynamic_cast<engine::ListView*>(list);
    return view != nullptr ? view->GetItem(row - 1) : nullptr;
}

}  // namespace

// --- shared row steps ----------------------------------------------------------------------------

void ResetOneBtnStatus(engine::Button* btn, int status, const std::map<int, BtnLook>& tBtnMsg, engine::Widget* imgGot,
                       engine::Widget* lblCostDes) {
    // A null button or a status without a look leaves the row as it was, so a spec must hold a
    // look for every status its state function can return.
    if (btn == nullptr) return;
    auto it = tBtnMsg.find(status);
    if (it == tBtnMsg.end()) return;
    const BtnLook& look = it->second;
    btn->SetTitleText(LanguageReader::GetString(look.des));
    btn->SetTitleColor(look.color);
    btn->SetTitleFontSize(look.fontSize);
    btn->SetBright(look.bright);
    btn->SetTouchEnabled(look.touchEnabled);
    btn->SetVisible(look.visible);
    // The "got" picture is the opposite of the button and the cost text goes with it: a claimed
    // row shows the picture alone. Either may be passed as null when the row shouldn't change it.
    if (imgGot != nullptr) imgGot->SetVisible(!look.visible);
    if (lblCostDes != nullptr) lblCostDes->SetVisible(look.visible);
}

void AddRewardsToShow(engine::Widget& item, const std::vector<std::string>& slotNames, const Value& rewards) {
    if (!rewards.is_array()) return;
    // Stops at the shorter of the two: two rewards in five slots fill the first two and leave the
    // others as the template has them. Slots the layout lacks are skipped.
    for (std::size_t k = 0; k < slotNames.size() && k < rewards.size(); ++k) {
        engine::Widget* slot = item.FindDescendant(slotNames[k]);
        if (slot != nullptr) WelfareCenterUI::ShowRewardInSlot(*slot, rewards[k], static_cast<int>(k) + 1);
    }
}

std::string DayName(int i) {
    static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // Up to ten the numeral is a Chinese character, beyond that plain digits: 3 gives "第三天" and 11
    // gives "第11天" before translation. The range check also keeps the array index valid for 0 and
    // negative numbers.
    const std::string numeral = i >= 1 && i <= 10 ? kNumerals[i - 1] : std::to_string(i);
    return LanguageReader::GetString("第") + LanguageReader::GetString(numeral) + LanguageReader::GetString("天");
}

// --- the reward-row tabs ----------------------------------------------------------------------------

RewardRowTab::~RewardRowTab() {
    // The pending step and the registration both refer to this tab, so both have to end before its
    // memory goes.
    Cancel(step_);
    if (gEvent != nullptr) gEvent->Remove(kWelfareResp, this, &RewardRowTab::OnClaimReply);
}

// Either restates the buttons of the existing rows or fills the whole page, depending on the flag.
// The full path stores the rows in rows_, which RestateRows and later claims' replies work from.
void RewardRowTab::Build(engine::Widget& root, bool isRefreshBtnstatus) {
    // With the flag cleared, the next Claim registers the handler again before it sends.
    hasReg_ = false;
    if (isRefreshBtnstatus) {
        RestateRows();
        return;
    }
    rows_ = Rows(spec_.module, spec_.published);
    // A description set in the spec wins over the one in the design table.
    const std::string description =
        spec_.description.empty() ? ModuleText(spec_.module, "description") : spec_.description;
    SetHeader(root, ModuleText(spec_.module, "activityTime"), description);
    // The recharge button is optional in the layout, hence the plain search with a null check in
    // place of Find, which the required widgets use.
    if (engine::Widget* recharge = root.FindDescendant("btnRecharge")) {
        recharge->SetVisible(spec_.recharge);
        recharge->SetTouchEnabled(spec_.recharge);
        if (spec_.recharge) screen_kit::OnTouchEnded(recharge, [] { WelfareCenterUI::GoToPayAndCloseMe(); });
    }
    engine::ListView* list = PrepareList(root, step_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list->PushBackDefaultItem();
        engine::Widget& item = *list->GetItem(list->GetItemCount() - 1);
        auto* cost = Find<engine::Label>(item, "lblCostDes");
        // progress and state get the row number from 1 as well as the table row, because some tabs
        // look up the player's data by position and others compare with a column.
        cost->SetText(spec_.progress(row, rows_[i]));
        if (spec_.costFontSize) cost->SetFontSize(*spec_.costFontSize);
        auto* btn = Find<engine::Button>(item, "btnGetR");
        ResetOneBtnStatus(btn, spec_.state(row, rows_[i]), spec_.looks, Find<engine::Widget>(item, "imgGot"), cost);
        // Bound on all rows whatever their state; the look's touch flag decides whether the button
        // reacts. Restating a row can therefore enable it without binding again.
        screen_kit::OnTouchEnded(btn, [this, row] { Claim(row); });
        AddRewardsToShow(item, kFiveSlots, engine::GetOr(rows_[i], "reward", Value::array()));
    }
    list->JumpToTop();
}

// Applies the current states to the rows already on screen, leaving texts, rewards and scroll
// position alone. It relies on list item i having been built from rows_[i].
void RewardRowTab::RestateRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        engine::Widget* item = RowOf(spec_.tabId, row);
        // The page may be closed or hold fewer items than rows_, in which case the row is passed
        // over.
        if (item == nullptr) continue;
        ResetOneBtnStatus(Find<engine::Button>(*item, "btnGetR"), spec_.state(row, rows_[i]), spec_.looks,
                          Find<engine::Widget>(*item, "imgGot"), Find<engine::Widget>(*item, "lblCostDes"));
    }
}

void RewardRowTab::Claim(int row) {
    // The flag keeps several claims in a row from registering the handler more than once. It is
    // set before the request is sent, so the reply finds the tab listening.
    if (!hasReg_) {
        gEvent->Reg(kWelfareResp, this, &RewardRowTab::OnClaimReply, "HandleRewardRow");
        hasReg_ = true;
    }
    // The reward id is the tab's base plus the row counted from 1: with base 190000, row 2 sends
    // 190002.
    if (gNetReq != nullptr) gNetReq->WelfareGetRewardReq({{"key", spec_.key}, {"rewardType", spec_.base + row}}, this);
}

void RewardRowTab::OnClaimReply(const EventArg& arg) {
    const std::optional<Value> goods = TakeClaimReply(this, &RewardRowTab::OnClaimReply, hasReg_, arg.Data());
    // With the centre closed the goods are not displayed; the listening has already been ended by
    // TakeClaimReply.
    if (!goods || !gWelfareCenterUI().IsOpen()) return;
    RestateRows();
    ShowGranted(*goods);
}

namespace {

// What tells the row tabs apart besides their rows' states: the server's key, the first reward
// id, the design table and its published twin, the cost text's size and, for the tabs that count
// towards stages, the player's record and the table column of each stage's need.
struct RowTabRow {
    int tabId;
    const char* key;
    int base;
    const char* module;
    const char* published;
    std::optional<float> costFontSize;
    // Points at the member of UserInfo that holds the tab's count and states. Null sends
    // MakeRowTab to its switch, where the tab gets functions of its own, so a new entry needs
    // either this pair or a case there.
    StagedOffer UserInfo::*staged;
    const char* need;
};

const RowTabRow kRowTabs[] = {
    {welfare::DAILY_CONSUME_VIEW, "DailyRecharge", 190000, "huodong_dailyConsume", "huodong_daily_consume", std::nullopt, nullptr, nullptr},
    {welfare::SEVENDAYS_LIGIN_VIEW, "D7loginactivity", 100000, "huodong_sevendaysLogin", "huodong_sevendays_login", std::nullopt, nullptr, nullptr},
    {welfare::CONTINUE_PAY_VIEW, "ConRecharge", 110001, "huodong_lxcz", "", 21.0f, nullptr, nullptr},
    {welfare::TOTAL_CONSUME_VIEW, "SectionRecharge", 140000, "huodong_ljxf", "", 21.0f, &UserInfo::sectionRecharge, "consume"},
    {welfare::DAILY_PAY_R_VIEW, "EverydayPay", 130000, "huodong_mrcz_r", "huodong_mrcz_R", 21.0f, &UserInfo::everydayPay, "payCount"},
    {welfare::TOTAL_PAY_R_VIEW, "DuringPay", 150000, "huodong_ljcz_r", "huodong_ljcz_R", 21.0f, &UserInfo::duringPay, "payCount"},
};

}  // namespace

// Builds the tab for an id, or answers null for an id not in kRowTabs, which callers have to
// check.
std::unique_ptr<RewardRowTab> MakeRowTab(int tabId) {
    const RowTabRow* tab = nullptr;
    for (const RowTabRow& r : kRowTabs) {
        if (r.tabId == tabId) tab = &r;
    }
    if (tab == nullptr) return nullptr;
    RowTabSpec spec;
    spec.tabId = tabId;
    spec.looks = StandardLooks();
    spec.key = tab->key;
    spec.base = tab->base;
    spec.module = tab->module;
    spec.published = tab->published;
    spec.costFontSize = tab->costFontSize;
    if (tab->staged != nullptr) {
        // The lambda keeps the member pointer and not the data, so each call reads the player's
        // record as it is then and RestateRows picks up new states.
        spec.state = [offer = tab->staged](int r, const Value&) { return StateOf((Player().*offer).data, r); };
        spec.progress = [offer = tab->staged, need = tab->need](int, const Value& r) {
            // A count of 300 against a need of 500 reads "300/500". The count is not capped, so it
            // may exceed the need.
            return std::to_string((Player().*offer).count) + "/" + std::to_string(Int(r, need));
        };
        return std::make_unique<RewardRowTab>(std::move(spec));
    }
    switch (tabId) {
        case welfare::DAILY_CONSUME_VIEW:
            spec.description = std::string(kSixSpaces) + "每日累计消费达到指定星钻数，则赠送相应的奖励（每日每种奖励仅限拿一次）";
            // Changes this tab's own copy of the looks; the smaller font goes with the longer
            // text.
            spec.looks[NOENOUGH].des = "消费星钻不足";
            spec.looks[NOENOUGH].fontSize = 18;
            spec.state = [](int row, const Value& r) {
                const auto& d = Player().dailyRecharge;
                const std::int64_t spent = d.size() > 1 ? d[1] : 0;
                // Element 1 is the amount spent and element 1 + row the row's claim entry, so row
                // 1 needs at least three elements. The size test comes before the read below and
                // keeps it in range.
                if (spent < Int(r, "cosumeCount") || d.size() < static_cast<std::size_t>(2 + row)) return NOENOUGH;
                const std::int64_t entry = d[static_cast<std::size_t>(1 + row)];
                // Here 0 means claimable and 1 claimed, unlike StateOf. With {x, 120, 1, 0} and
                // needs of 50, 100 and 200, row 1 is HASGOT, row 2 GETREWARD and row 3 NOENOUGH
                // because 120 is below 200.
                return entry == 0 ? GETREWARD : entry == 1 ? HASGOT : NOENOUGH;
            };
            spec.progress = [](int, const Value& r) {
                const auto& d = Player().dailyRecharge;
                return std::to_string(d.size() > 1 ? d[1] : 0) + "/" + std::to_string(Int(r, "cosumeCount"));
            };
            break;
        case welfare::SEVENDAYS_LIGIN_VIEW:
            spec.description = std::string(kSixSpaces) +
                               "七天登录游戏就可以天天领星钻哦，还有好礼等着你，还不赶快登录！（当天错过就不能领取此奖励）";
            spec.recharge = false;
            // This tab has two further states, so their looks must be added here;
            // ResetOneBtnStatus would otherwise ignore them and leave the template's button
            // showing.
            spec.looks[WAITING] = {"不可领取", {82, 79, 78}, 24, false, false, true};
            spec.looks[MISSING] = {"已错过", {82, 79, 78}, 24, false, false, true};
            spec.state = [](int row, const Value& r) {
                const auto& states = Player().d7loginactivity;
                // The record is keyed one above the row number, so row 1 reads key 2. A key that
                // is absent shows as not yet claimable.
                auto it = states.find(1 + row);
                if (it == states.end()) return WAITING;
                if (it->second == 1) return GETREWARD;
                if (it->second == 2) return HASGOT;
                // From here on the entry is 0, and the row's date decides between waiting and
                // missed.
                if (it->second != 0) return WAITING;
                // the date of the server time in the device's zone; the year is not compared
                const std::time_t now = static_cast<std::time_t>(gDataMgr->GetServerTime());
                std::tm local{};
                localtime_r(&now, &local);
                const std::int64_t month = local.tm_mon + 1;
                const std::int64_t day = local.tm_mday;
                const std::int64_t rowMonth = Int(r, "month");
                // The day is compared when the months agree. For a row dated 5/9, a server date of
                // 5/8 gives WAITING and 5/10 gives MISSING.
                const bool ahead = month < rowMonth || (month == rowMonth && day < Int(r, "day"));
                return ahead ? WAITING : MISSING;
            };
            spec.progress = [](int, const Value& r) {
                return std::to_string(Int(r, "month")) + "月" + std::to_string(Int(r, "day")) + "日" +
                       LanguageReader::GetString("奖励");
            };
            break;
        case welfare::CONTINUE_PAY_VIEW:
            spec.state = [](int row, const Value&) {
                const auto& days = Player().continueRecharge.dailyData;
                // Days are stored from index 0 in row order; a row without a day counts as not
                // reached.
                if (row < 1 || row > static_cast<int>(days.size())) return NOENOUGH;
                const std::int64_t s = days[static_cast<std::size_t>(row - 1)].state;
                return s == 1 ? GETREWARD : s == 2 ? HASGOT : NOENOUGH;
            };
            spec.progress = [](int row, const Value&) {
                int count = 0;
                for (const auto& d : Player().continueRecharge.dailyData) {
                    // Days without payment are skipped, as the count rises after the amount test
                    // has passed. With amounts {6, 0, 30}, row 2 stops at the third entry and
                    // reads "第二天 30/1", while row 3 finds no match and shows the day name alone.
                    if (d.amount > 0 && ++count == row) return DayName(row) + " " + std::to_string(d.amount) + "/1";
                }
                return DayName(row);
            };
            break;
        default: break;
    }
    return std::make_unique<RewardRowTab>(std::move(spec));
}

// --- seven-day power target ---------------------------------------------------------------------------

DailyTargetTab::~DailyTargetTab() {
    Cancel(step_);
    if (gEvent != nullptr) gEvent->Remove(kWelfareResp, this, &DailyTargetTab::OnClaimReply);
}

// Prepares an empty list and asks the server for the current figures; the rows appear once
// OnDailyTarget receives the reply. PrepareList has to come first, since Fill clones the template
// it sets.
void DailyTargetTab::Refresh(engine::Widget& root) {
    hasReg_ = false;
    SetHeader(root, ModuleText("huodong_dailyTarget", "activityTime"), ModuleText("huodong_dailyTarget", "description"));
    PrepareList(root, step_);
    if (gNetReq != nullptr) gNetReq->ReqDailyTarget(1, 0);
}

void DailyTargetTab::OnDailyTarget(const Value& reply) {
    if (engine::GetBool(reply, "result") != true) {
        ShowCodeText(reply);
        return;
    }
    // The added slash closes the last number, because the loop below accepts a run of digits only
    // when a slash follows. "5000/1/0" thus becomes 5000, 1 and 0.
    const std::string data = user_forms::AsText(engine::GetOr(reply, "data", Value(""))) + "/";
    std::vector<std::int64_t> numbers;
    std::size_t at = 0;
    while (at < data.size()) {
        std::size_t end = at;
        while (end < data.size() && data[end] >= '0' && data[end] <= '9') ++end;
        // Empty fields and runs ended by another character are dropped: "12a/3" yields just 3.
        // Later numbers move up when that happens, since positions are counted over the accepted
        // ones.
        if (end > at && end < data.size() && data[end] == '/') {
            if (auto n = engine::AsInt(Value(data.substr(at, end - at)))) numbers.push_back(*n);
        }
        // Moves past the character that ended the run, so the loop advances even when no digit was
        // found.
        at = end + 1;
    }
    DailyTarget& target = Player().dailyTarget;
    if (!numbers.empty()) target.atk = numbers.front();
    // The first number is the power value, the rest are states keyed from 1: 5000, 1, 0 stores atk
    // 5000, state 1 for row 1 and state 0 for row 2. Keys beyond the reply keep their earlier
    // values.
    for (std::size_t k = 1; k < numbers.size(); ++k) target.targetData[static_cast<std::int64_t>(k)] = numbers[k];
    // The record is updated even when the tab has been closed; drawing depends on its root still
    // being there.
    if (engine::Widget* root = gWelfareCenterUI().RootOf(welfare::DAILY_TARGET)) Fill(*root);
}

// Rebuilds the rows from the table and the stored figures. Clearing the list first keeps a
// repeated reply from adding the rows twice.
void DailyTargetTab::Fill(engine::Widget& root) {
    auto* list = Find<engine::ListView>(root, "listViewActivities");
    list->RemoveAllItems();
    const std::vector<Value> rows = Rows("huodong_dailyTarget", "huodong_dailytarget");
    const DailyTarget& target = Player().dailyTarget;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list->PushBackDefaultItem();
        engine::Widget& item = *list->GetItem(list->GetItemCount() - 1);
        Find<engine::Label>(item, "lblTitle")->SetText(DayName(row));
        auto* cost = Find<engine::Label>(item, "lblCostDes");
        cost->SetText(std::to_string(target.atk) + "/" + std::to_string(Int(rows[i], "atkValue")));
        auto* btn = Find<engine::Button>(item, "btnGetR");
        screen_kit::OnTouchEnded(btn, [this, row] {
            // Same arrangement as RewardRowTab::Claim: register once, then send. Row 3 asks for
            // reward 120003.
            if (!hasReg_) {
                gEvent->Reg(kWelfareResp, this, &DailyTargetTab::OnClaimReply, "HandleDailyTarget");
                hasReg_ = true;
            }
            if (gNetReq != nullptr) gNetReq->WelfareGetRewardReq({{"key", "Fight7Activity"}, {"rewardType", 120000 + row}}, this);
        });
        AddRewardsToShow(item, kThreeSlots, engine::GetOr(rows[i], "reward", Value::array()));
    }
    // Button states are set here in one go after the rows exist, by the same routine a claim reply
    // uses.
    Restate(root);
    list->JumpToTop();
}

void DailyTargetTab::Restate(engine::Widget& root) {
    auto* list = Find<engine::ListView>(root, "listViewActivities");
    const DailyTarget& target = Player().dailyTarget;
    const auto looks = StandardLooks();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        engine::Widget& item = *list->GetItem(i);
        auto it = target.targetData.find(i + 1);
        // Item i belongs to key i + 1. Without an entry the state is 0, which shows as not
        // reached.
        const std::int64_t s = it != target.targetData.end() ? it->second : 0;
        ResetOneBtnStatus(Find<engine::Button>(item, "btnGetR"), s == 1 ? GETREWARD : s == 2 ? HASGOT : NOENOUGH, looks,
                          Find<engine::Widget>(item, "imgGot"), Find<engine::Widget>(item, "lblCostDes"));
    }
}

void DailyTargetTab::OnClaimReply(const EventArg& arg) {
    const std::optional<Value> goods = TakeClaimReply(this, &DailyTargetTab::OnClaimReply, hasReg_, arg.Data());
    if (!goods) return;
    engine::Widget* root = gWelfareCenterUI().RootOf(welfare::DAILY_TARGET);
    // With the tab closed, neither the buttons nor the granted goods are shown.
    if (root == nullptr) return;
    Restate(*root);
    ShowGranted(*goods);
}

// --- limited gift -----------------------------------------------------------------------------------

void RandomGiftTab::Refresh(engine::Widget& root) {
    for (int panel = 1; panel <= 2; ++panel) {
        auto* rowPanel = Find<engine::Widget>(root, "panelReward_" + std::to_string(panel));
        for (int cell = 1; cell <= 3; ++cell) {
            Find<engine::Widget>(*rowPanel, "child_" + std::to_string(cell))->RemoveAllChildren(true);
        }
    }
    const std::vector<Value> rows = Rows("randomGoods", "randomGifs");
    // The first row of the table is the gift on offer; an empty table gives an object whose fields
    // fall back to blank text and no rewards.
    const Value gift = rows.empty() ? Value::object() : rows.front();
    auto* hero = Find<engine::ImageView>(root, "imgvHero");
    // Removes the picture of an earlier refresh before a new one is added, so they don't pile up.
    hero->RemoveAllChildren(true);
    auto picture = engine::Sprite::Create(DataManager::GetCardPath(engine::GetOr(gift, "bigCard", Value()), Value(), "largeImageId"));
    picture->SetScaleX(-picture->GetScaleX());  // mirrored left to right
    picture->SetPosition(screen_kit::SlotCentre(*hero));
    hero->AddChild(picture);
    Find<engine::Label>(root, "lblCost")->SetText(engine::GetString(gift, "piece", ""), Value(true));
    // The handler captures nothing, so closing the centre before opening the store leaves it with
    // no page state to touch.
    screen_kit::OnTouchEnded(Find<engine::Button>(root, "btnGo"), [] {
        if (gUIMgr == nullptr) return;
        gUIMgr->CloseWelfareCenter();
        gUIMgr->OpenStoreUI(1);
    });
    const Value contents = engine::GetOr(gift, "reward", Value::array());
    if (!contents.is_array()) return;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // Three cells to a panel: the reward at index 4 goes to panel 2, child_2, and is passed on
        // as number 5.
        const int panel = std::min<int>(static_cast<int>(i) / 3 + 1, 3);
        auto* rowPanel = Find<engine::Widget>(root, "panelReward_" + std::to_string(panel));
        auto* cell = Find<engine::Widget>(*rowPanel, "child_" + std::to_string(i % 3 + 1));
        cell->RemoveAllChildren(true);
        WelfareCenterUI::ShowRewardInSlot(*cell, contents[i], static_cast<int>(i) + 1);
    }
}

// --- card collection -----------------------------------------------------------------------------------

CardsCollectTab::~CardsCollectTab() { Cancel(step_); }

// Lists the card sets with up to three card names and the set's rewards. Its buttons stay in the
// "not reached" look and get no touch handler, so this tab sends no claims and needs no reply
// handling.
void CardsCollectTab::Refresh(engine::Widget& root) {
    SetHeader(root, ModuleText("huodong_cardCollect", "activityTime"), ModuleText("huodong_cardCollect", "description"));
    engine::ListView* list = PrepareList(root, step_);
    const auto looks = StandardLooks();
    for (const Value& set : Rows("huodong_cardCollect", "huodong_cardcol")) {
        list->PushBackDefaultItem();
        engine::Widget& item = *list->GetItem(list->GetItemCount() - 1);
        Find<engine::Label>(item, "lblTitle")->SetText(LanguageReader::GetString(engine::GetString(set, "setName", "")));
        // With nulls for the last two, the row's picture and cost text are not changed by this
        // call.
        ResetOneBtnStatus(Find<engine::Button>(item, "btnGetR"), NOENOUGH, looks, nullptr, nullptr);
        const Value cards = engine::GetOr(set, "cardSet", Value::array());
        for (int j = 1; j <= 3; ++j) {
            const std::string n = std::to_string(j);
            // A set of two cards leaves the third position without one, so its name and frame are
            // hidden below.
            const bool has = cards.is_array() && static_cast<int>(cards.size()) >= j;
            auto* name = Find<engine::Label>(item, "lblCard_" + n);
            if (has) {
                const Value* card = CardReader::Get(engine::AsInt(cards[static_cast<std::size_t>(j - 1)]).value_or(0));
                // An id that CardReader doesn't know leaves the name blank instead of failing the
                // whole page.
                name->SetText(card != nullptr ? engine::GetString(*card, "name", "") : std::string());
                Find<engine::Widget>(item, "imgTick_" + n)->SetVisible(true);
            } else {
                name->SetVisible(false);
                Find<engine::Widget>(item, "imgEdg_" + n)->SetVisible(false);
            }
        }
        AddRewardsToShow(item, kThreeSlots, engine::GetOr(set, "reward", Value::array()));
    }
    list->JumpToTop();
}

}  // namespace welfare_ui
