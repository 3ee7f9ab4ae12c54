/*
 * Fills two lists from the ActiveDailyConfig tables and the progress list of the player record,
 * tasks on the left and reward tiers on the right. GetRoot builds the page on demand through Init,
 * which takes the cell models, fills the lists and listens for the claim reply. A claim runs from
 * Claim through the network request to NetHuoYueCallBack, which shows the goods and then refills
 * both lists. showRewardList carries the tier's rewards from the claim to its reply. Destroy
 * undoes what Init set up, and a later GetRoot starts over.
 */
#include "game/ui/activity/activity_daily_active_ui.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/active_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

// Init registers on this id and Destroy removes by it, so both have to use the same constant.
constexpr int NE_HUOYUE_REWARD_RESP = 2005;
constexpr int SHOW_FULL_CARD = 1002;
constexpr int kHuoYueEvent = 10101;
constexpr int kCardCategory = 3;
constexpr int kRewardSlots = 3;
// The icon gets this name when it is added, so that a later fill of the same slot can find it and
// take it out.
constexpr const char* kIconName = "rewardIcon";

const engine::Color3 kBlack{0, 0, 0};

template <typename T>
T* In(engine::Widget& parent, const char* name) {
    return engine::FindWidget<T>(parent, name, ActivityDailyActiveUI::kLayoutFile);
}

// The progress list of the player record; empty before the server sent it.
const std::vector<std::int64_t>& Progress() {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::vector<std::int64_t> kNone;
    return gDataMgr != nullptr ? gDataMgr->GetUserinfo().activeCount : kNone;
}

// Entry `pos` (from 1) of the progress list; a missing entry reads 0.
std::int64_t ProgressAt(std::size_t pos) {
    const auto& list = Progress();
    // With a list of {35, 2}, position 1 gives 35, position 2 gives 2, and positions 0 and 3 give
    // 0.
    return pos >= 1 && pos <= list.size() ? list[pos - 1] : 0;
}

// The claim flag of tier i of R, by the rule the red point shares.
std::int64_t ClaimFlag(std::size_t tier, std::size_t tiers) {
    return ActiveDailyConfig::ClaimFlag(Progress(), tier, tiers, ActiveDailyConfig::GetCountNumber());
}

// A button greyed with its title, taking no action.
void Grey(engine::Button& btn, const char* title) {
    btn.SetBright(false);
    btn.SetTitleText(title);
    btn.AddTouchEventListener(nullptr);
}

// Counterpart of Grey: a bright button that runs fn when a touch on it ends.
void Live(engine::Button& btn, const char* title, std::function<void()> fn) {
    btn.SetBright(true);
    btn.SetTitleText(title);
    screen_kit::OnTouchEnded(&btn, std::move(fn));
}

// The list's scroll indicator, tied on the next frame once the items have their sizes.
void TieSlider(engine::Widget& root, const char* list, const char* slider) {
    auto* view = In<engine::ListView>(root, list);
    auto* bar = In<engine::Slider>(root, slider);
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(view, bar);
}

// Takes the sample cell out of the list and makes it the model that PushBackDefaultItem copies. It
// works once per loaded root, since the cell is no longer in the list afterwards.
engine::ListView* TakeModel(engine::Widget& root, const char* list, const char* model) {
    auto* view = In<engine::ListView>(root, list);
    auto* cell = In<engine::Widget>(*view, model);
    // Holds a reference across RemoveItem; without it the list could drop the last one and free
    // the cell before SetItemModel gets it.
    engine::RefPtr<engine::Widget> held(cell);
    view->RemoveItem(view->GetIndex(cell));
    view->SetItemModel(held);
    return view;
}

}  // namespace

const LayoutLookups& ActivityDailyActiveUI::Layout() {
    static const LayoutLookups kLayout{"ActivityDailyActiveUI", kLayoutFile, {
        {"lstvHuoYue", "ListView"}, {"lstvHuoYue/CellPanelLeft", "Panel"},
        {"CellPanelLeft/lblBPCount", "Label"}, {"CellPanelLeft/lblAddHuoYue", "Label"},
        {"CellPanelLeft/lblPercentage", "Label"}, {"CellPanelLeft/btnGoTo", "Button"},
        {"slider_1", "Slider"}, {"lblCurrentCount", "Label"},
        {"lstvReward", "ListView"}, {"lstvReward/CellPanelRight", "Panel"},
        {"CellPanelRight/lblMark", "Label"}, {"CellPanelRight/btnReceive", "Button"},
        {"CellPanelRight/imgvReward_1", "ImageView"}, {"CellPanelRight/imgvReward_1/lblCount", "Label"},
        {"CellPanelRight/imgvReward_2", "ImageView"}, {"CellPanelRight/imgvReward_2/lblCount", "Label"},
        {"CellPanelRight/imgvReward_3", "ImageView"}, {"CellPanelRight/imgvReward_3/lblCount", "Label"},
        {"slider_2", "Slider"},
    }};
    return kLayout;
}

// Needed even if nobody closed the page: the scheduled slider step and the event registration both
// refer to this object.
ActivityDailyActiveUI::~ActivityDailyActiveUI() { Destroy(); }

engine::Widget* ActivityDailyActiveUI::GetRoot() {
    if (!root) Init();
    return root.Get();
}

void ActivityDailyActiveUI::Init() {
    root = engine::LoadLayout(kLayoutFile);
    // root is still null here and nothing is registered yet, so a later GetRoot tries the load
    // again.
    if (!root) throw engine::ScriptError(std::string("ActivityDailyActiveUI: ") + kLayoutFile + " did not load");
    // Both models have to be taken before InitUI, which empties the lists and fills them from the
    // models.
    lstvHuoYue = TakeModel(*root, "lstvHuoYue", "CellPanelLeft");
    lstvReward = TakeModel(*root, "lstvReward", "CellPanelRight");
    InitUI();
    gEvent->Reg(NE_HUOYUE_REWARD_RESP, this, &ActivityDailyActiveUI::NetHuoYueCallBack, "NetHuoYueCallBack");
}

// Runs at the first build and again after a granted claim, so everything in it must bear
// repeating.
void ActivityDailyActiveUI::InitUI() {
    InitLeftLstv();
    InitRightLstv();
    engine::Scheduler& sched = screen_kit::FrameScheduler();
    // A step still waiting from an earlier call is cancelled first, so that at most one is queued
    // and sliderStep_ names it.
    if (sliderStep_ != engine::kNoSchedule) sched.Unschedule(sliderStep_);
    sliderStep_ = sched.ScheduleNextFrame([this] {
        // The step has run, so its handle is forgotten before anything else; Destroy must not
        // unschedule a spent one.
        sliderStep_ = engine::kNoSchedule;
        if (!root) return;
        TieSlider(*root, "lstvHuoYue", "slider_1");
        TieSlider(*root, "lstvReward", "slider_2");
    }, "activity points sliders");
}

void ActivityDailyActiveUI::InitLeftLstv() {
    lstvHuoYue->RemoveAllItems();
    const std::size_t tasks = ActiveDailyConfig::GetCountNumber();
    for (std::size_t i = 1; i <= tasks; ++i) {
        const Value* row = ActiveDailyConfig::GetCount(Value(i));
        // A gap in the table adds no item, so i can run ahead of the list position. That is why
        // the new item is fetched by the item count and not by i.
        if (row == nullptr) continue;
        lstvHuoYue->PushBackDefaultItem();
        engine::Widget& item = *lstvHuoYue->GetItem(lstvHuoYue->GetItemCount() - 1);
        In<engine::Label>(item, "lblBPCount")->SetText(engine::GetString(*row, "eventName", ""));
        In<engine::Label>(item, "lblAddHuoYue")
            ->SetText("活跃度 +" + user_forms::AsText(engine::GetOr(*row, "scoreReward", Value(0))), Value(true));
        const std::int64_t target = engine::GetInt(*row, "parameter", 0);
        // Entry 1 of the progress list is the point total, so task i stands at entry i + 1. The
        // cap keeps the text within the target: with target 5, progress 7 shows 5/5 and counts as
        // done, progress 3 shows 3/5. A row without a parameter has target 0, shows 0/0 and is
        // greyed as done.
        const std::int64_t done = std::min(ProgressAt(i + 1), target);
        In<engine::Label>(item, "lblPercentage")->SetText(std::to_string(done) + "/" + std::to_string(target));
        auto* btn = In<engine::Button>(item, "btnGoTo");
        btn->SetTitleColor(kBlack);
        if (done == target) {
            Grey(*btn, "已完成");
            continue;
        }
        const Value link = engine::GetOr(*row, "eventType", Value::array());
        // The link is captured by value, so the handler does not depend on the config row after
        // this loop.
        Live(*btn, "前往", [link] {
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            GetFuncByEventId(link);
        });
    }
}

void ActivityDailyActiveUI::InitRightLstv() {
    In<engine::Label>(*root, "lblCurrentCount")->SetText(std::to_string(ProgressAt(1)));
    lstvReward->RemoveAllItems();
    const std::size_t tiers = ActiveDailyConfig::GetRewardCount();
    for (std::size_t i = 1; i <= tiers; ++i) {
        const Value* row = ActiveDailyConfig::GetReward(Value(i));
        if (row == nullptr) continue;
        lstvReward->PushBackDefaultItem();
        // Passes the tier number and not the list position, because a skipped row makes them
        // differ and the claim is sent by tier.
        FillRewardRow(*lstvReward->GetItem(lstvReward->GetItemCount() - 1), static_cast<int>(i), *row);
    }
}

void ActivityDailyActiveUI::FillRewardRow(engine::Widget& item, int tier, const Value& row) {
    In<engine::Label>(item, "lblMark")
        ->SetText(user_forms::AsText(engine::GetOr(row, "scoreTotal", Value(0))) + "点活跃度奖励", Value(true));
    const Value rewards = engine::GetOr(row, "reward", Value::array());
    for (int j = 1; j <= kRewardSlots; ++j) {
        auto* image = In<engine::ImageView>(item, ("imgvReward_" + std::to_string(j)).c_str());
        // A tier with two rewards shows slots 1 and 2 and hides slot 3; a reward value that is no
        // array hides all three.
        const bool has = rewards.is_array() && rewards.size() >= static_cast<std::size_t>(j);
        image->SetVisible(has);
        if (!has) continue;
        const Value triple = rewards[static_cast<std::size_t>(j - 1)];
        if (engine::Node* old = image->GetChildByName(kIconName)) old->RemoveFromParent(true);
        // the slot's own label gives the count under the tile: the icon carries none, so it is
        // written once
        const Value bare = triple.is_array() && triple.size() >= 2 ? Value::array({triple[0], triple[1]}) : triple;
        // Without a picture the slot stays visible with its count and takes touches, just without
        // an icon.
        if (auto pic = DataManager::GetPicWithCount(bare)) {
            engine::RefPtr<engine::Node> node = common_ui::MakePictureNode(*pic);
            node->SetName(kIconName);
            const engine::Size size = image->GetContentSize();
            common_ui::ShrinkToFit(*node, size);
            node->SetPosition(screen_kit::SlotCentre(*image));
            image->AddChild(node, -1);
        }
        // The third number is the count; a shorter reward shows X0.
        const Value count = triple.is_array() && triple.size() >= 3 ? triple[2] : Value(0);
        In<engine::Label>(*image, "lblCount")->SetText("X" + user_forms::AsText(count));
        image->SetTouchEnabled(true);
        // The raw image pointer is fine here because the listener belongs to that same image. Its
        // position is read at the touch, as the list may have scrolled since the fill.
        image->AddTouchEventListener([image, triple](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended || gUIMgr == nullptr) return;
            if (triple.is_array() && triple.size() >= 2) gUIMgr->ShowDescribe(triple[0], triple[1], image->WorldAnchorPosition());
        });
    }
    auto* btn = In<engine::Button>(item, "btnReceive");
    btn->SetTitleColor(kBlack);
    // The threshold is judged before the claim flag. With scoreTotal 60, 45 points give the greyed
    // button for a tier not reached; at 60 points the flag decides between a live claim button and
    // the greyed one for a tier already claimed.
    const double need = engine::GetNumber(row, "scoreTotal").value_or(0);
    if (static_cast<double>(ProgressAt(1)) < need) {
        Grey(*btn, "未达成");
    } else if (ClaimFlag(static_cast<std::size_t>(tier), ActiveDailyConfig::GetRewardCount()) == REWARD_NO) {
        Live(*btn, "领取", [this, tier] { Claim(tier); });
    } else {
        Grey(*btn, "已领取");
    }
}

void ActivityDailyActiveUI::Claim(int tier) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    const Value* row = ActiveDailyConfig::GetReward(Value(tier));
    if (row == nullptr) return;
    // Kept before the request goes out, because NetHuoYueCallBack shows the goods from here and
    // not from the reply.
    showRewardList = engine::GetOr(*row, "reward", Value::array());
    // Applies to tiers that hold a card. With a package size of 100, holding 100 cards opens the
    // box and sends no request.
    if (IsGetCard(*row) && gDataMgr != nullptr &&
        static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) >= gDataMgr->GetUserinfo().cardPackageSize) {
        if (gUIMgr != nullptr) gUIMgr->ShowCommonBox(SHOW_FULL_CARD);
        return;
    }
    // The server is asked by reward id: tier 2 goes out as 9002.
    if (gNetReq != nullptr) gNetReq->HuoyueRewardReq(Value(kRewardBase + tier));
}

bool ActivityDailyActiveUI::IsGetCard(const Value& tData) {
    const Value rewards = engine::GetOr(tData, "reward", Value::array());
    if (!rewards.is_array()) return false;
    for (const Value& triple : rewards) {
        // The first number of a reward is its category. One that does not read as a number never
        // equals kCardCategory, so it is passed over.
        if (triple.is_array() && !triple.empty() && engine::AsInt(triple[0]) == kCardCategory) return true;
    }
    return false;
}

void ActivityDailyActiveUI::GetFuncByEventId(const Value& tEventType) {
    if (gUIMgr == nullptr || !tEventType.is_array()) return;
    // Places beyond the end read as null, so a link of two entries is followed with a null
    // argument.
    const auto at = [&tEventType](std::size_t k) { return k < tEventType.size() ? tEventType[k] : Value(); };
    // Just the link {1, 4, 2} is held against the LUCK_PAN lock here; a closed lock ends the call
    // before the request.
    const bool luckyPlate = engine::AsInt(at(0)) == 1 && engine::AsInt(at(1)) == 4 && engine::AsInt(at(2)) == 2;
    if (luckyPlate && !gUIMgr->OpenLock(open_system::ID_DEF.LUCK_PAN)) return;
    gUIMgr->RequestHypeLinkForModule(at(0), at(1), at(2));
}

void ActivityDailyActiveUI::NetHuoYueCallBack(const EventArg& arg) {
    const Value& reply = arg.Data();
    // A reply without a boolean result counts as refused too.
    if (engine::GetBool(reply, "result") != true) {
        screen_kit::ShowBox("领取失败");
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_GET_ITEM);
    gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, Value{{"eventId", kHuoYueEvent}});
    if (gUIMgr == nullptr) return;
    std::weak_ptr<int> alive = alive_;
    gUIMgr->RisingGetGoods(showRewardList, [this, alive] {
        // The order matters: root is a member, so it may be read only once the weak pointer has
        // shown that the object still exists.
        if (alive.expired() || !root) return;  // the panel closed meanwhile
        InitUI();
        RefreshRedPoint();
    });
}

void ActivityDailyActiveUI::RefreshRedPoint() {
    if (ActivityDailyLifeUI* daily = gActivityDailyLifeUI()) daily->AddRedPointMsg();
}

void ActivityDailyActiveUI::Destroy() {
    // Comes before the root check, so the step is cancelled whether or not a root is left.
    if (sliderStep_ != engine::kNoSchedule) {
        screen_kit::FrameScheduler().Unschedule(sliderStep_);
        sliderStep_ = engine::kNoSchedule;
    }
    if (!root) return;
    if (gEvent != nullptr) gEvent->Remove(NE_HUOYUE_REWARD_RESP, this, &ActivityDailyActiveUI::NetHuoYueCallBack);
    // Moving root out first makes the page count as closed during the removal, while held keeps
    // the widget alive until the function ends.
    engine::RefPtr<engine::Widget> held = std::move(root);
    held->RemoveFromParent(true);
    // Both pointed into the released root and would dangle.
    lstvHuoYue = lstvReward = nullptr;
}
