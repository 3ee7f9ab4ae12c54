/*
 * Runs the sweep popup: the player picks a number of runs, the server is asked, and the rewards
 * appear run by run on a timer. Init builds the popup and registers for the reply, OnCount checks
 * the costs and sends the request, and HandleSweep parses the answer and starts the reveal.
 * ShowTowerSaoDang shows the result panel alone, in a layer of its own, from data handed to it.
 * Both ways share reveal_ and TimerFunc, so one reveal runs at a time. The timer and the reply
 * listener point at this object, so Close ends both.
 */
#include "game/ui/copy/copy_saodang.h"

#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

SaoDangUI& gSaoDangUI() { return ModuleRegistry::Get<SaoDangUI>(); }

namespace {

constexpr const char* kLayout = "SaoDang.json";
constexpr const char* kCount = "SelectCountPanel";
constexpr const char* kResult = "ResultPanel";
constexpr const char* kInProgress = "扫荡中.......";
constexpr const char* kGot = "获得:";
constexpr const char* kSlotIcon = "sweepRewardIcon";
constexpr float kIconDelay = 0.35f;
constexpr int kFullCardBox = 1002;
constexpr int kRecoverAp = 1;
constexpr int kStoreRecharge = 2;

std::string Words(std::string_view before, int n, std::string_view after) {
    return LanguageReader::GetString(before) + std::to_string(n) + LanguageReader::GetString(after);
}

// Works both ways: false greys the widget and stops its taps, true undoes both.
void Dim(engine::Widget& w, bool usable) {
    w.SetTouchEnabled(usable);
    w.SetBright(usable);
}

// The layout's own tree: a fresh copy per opening.
engine::RefPtr<engine::Widget> LoadTree() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
    // Throwing here lets the callers use the tree without a null test.
    if (!tree) throw engine::ScriptError(std::string("SaoDangUI: layout ") + kLayout + " did not load");
    return tree;
}

engine::RefPtr<engine::ListView> ResultList(engine::Widget& tree) {
    return engine::RefPtr<engine::ListView>(engine::FindWidget<engine::ListView>(tree, "ResultPanel/ListView", kLayout));
}

void TieSlider(engine::Widget& tree) {
    auto* slider = engine::FindWidget<engine::Slider>(tree, "ResultPanel/Slider", kLayout);
    // The slider just mirrors the list's scroll position, so it takes no touches itself.
    slider->SetTouchEnabled(false);
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(ResultList(tree).Get(), slider, false);
}

}  // namespace

const LayoutLookups& SaoDangUI::Layout() {
    static const LayoutLookups kLookups = [] {
        LayoutLookups l{"SaoDangUI", kLayout, {
            {"SelectCountPanel", "Panel"},
            {"SelectCountPanel/ImageVip_0", "ImageView"},
            {"ImageVip_0/AtlasLabel_7_0", "LabelAtlas"},
            {"SelectCountPanel/OnceButton", "Button"},
            {"SelectCountPanel/TenButton", "Button"},
            {"SelectCountPanel/FalseButton", "Button"},
            {"SelectCountPanel/BuyVipButton", "Button"},
            {"ResultPanel", "Panel"},
            {"ResultPanel/ListView", "ListView"},
            {"ListView/Panel", "Panel"},
            {"Panel/NumberLabel", "Label"},
            {"Panel/rewardPanel", "Panel"},
            {"rewardPanel/Label", "Label"},
            {"ResultPanel/Slider", "Slider"},
            {"ResultPanel/Button", "Button"},
        }};
        for (int i = 1; i <= kRewardSlots; ++i) l.widgets.push_back({"rewardPanel/reward_" + std::to_string(i), "ImageView"});
        return l;
    }();
    return kLookups;
}

// Gives one run per entry, in order. A broken entry still counts as an empty run, so the later
// runs keep their numbers: an object, a 5 and an object give three runs, the second without
// rewards.
std::vector<SaoDangRun> SaoDangUI::ParseResult(const engine::Value& data) {
    std::vector<SaoDangRun> runs;
    if (!data.is_array()) {
        engine::LogWarn("SaoDangUI: a sweep result that is not a list: {}", data.dump());
        return runs;
    }
    for (const engine::Value& entry : data) {
        SaoDangRun& run = runs.emplace_back();
        if (!entry.is_object()) {
            engine::LogWarn("SaoDangUI: a sweep entry that is not an object: {}", entry.dump());
            continue;
        }
        for (const auto& [field, list] : entry.items()) {
            if (!list.is_array() || list.empty()) continue;
            // Just the first element of a field's list is read, and the field's name is not used:
            // a list holding {result_type 4, id 7, count 2} and a second element adds the single
            // reward 4, 7, 2.
            const engine::Value& first = list.front();
            SaoDangReward reward;
            reward.type = engine::GetInt(first, "result_type", 0);
            reward.itemId = engine::GetInt(first, "id", 0);
            reward.count = engine::GetInt(first, "count", 0);
            // Without a picture path stays empty; FillRow then shows the slot with no icon, but a
            // tap on it still opens the description.
            if (auto pic = DataManager::GetPicWithCount(engine::Value::array({reward.type, reward.itemId, reward.count})))
                reward.path = common_ui::MakePictureNode(*pic);
            run.push_back(std::move(reward));
        }
    }
    return runs;
}

// The timer's callback captures this object, so it must not outlive it.
SaoDangUI::~SaoDangUI() { StopReveal(); }

template <typename T>
T* SaoDangUI::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("SaoDangUI: no popup to find '" + path + "' in");
    return engine::FindWidget<T>(static_cast<engine::Widget&>(*root), path, kLayout);
}

engine::TouchGroup* SaoDangUI::GetLayer() {
    // Layer and root are made together and dropped together in Close, so a second call during one
    // opening returns the same popup.
    if (!uiLayer_) {
        engine::RefPtr<engine::Widget> tree = LoadTree();
        uiLayer_ = engine::MakeRef<engine::TouchGroup>();
        uiLayer_->AddWidget(tree);
        root = tree;
    }
    return uiLayer_.Get();
}

void SaoDangUI::Init(std::int64_t m) {
    GetLayer();
    // Zero means the full SAO_DANG_COUNT and larger values are cut down to it. The minimum is
    // taken in 64 bits, before the cast to int.
    maxTimes_ = m == 0 ? SAO_DANG_COUNT : static_cast<int>(std::min<std::int64_t>(m, SAO_DANG_COUNT));
    gEvent->Reg(ProtoId::NE_MAIN_FUBEN_SWEEP_RESP, this, &SaoDangUI::HandleSweep, "SaoDangUI::HandleSweep");
    vipLevel_ = gDataMgr->GetUserinfo().vip;
    auto* badge = W<engine::ImageView>("SelectCountPanel/ImageVip_0");
    auto* digits = W<engine::AtlasLabel>("ImageVip_0/AtlasLabel_7_0");
    badge->LoadTexture(gImagesPath + (vipLevel_ == 0 ? "/welfare/welfare_vip_grey.png" : "/welfare/welfare_vip.png"));
    digits->SetVisible(vipLevel_ != 0);
    if (vipLevel_ != 0) digits->SetStringValue(std::to_string(vipLevel_));
    TieSlider(static_cast<engine::Widget&>(*root));
    // Stays off until the last run is shown; StartReveal or RevealTick turns it on.
    Dim(*W<engine::Button>("ResultPanel/Button"), false);
    W<engine::Button>("SelectCountPanel/OnceButton")->SetTouchEnabled(true);
    auto* multi = W<engine::Button>("SelectCountPanel/TenButton");
    multi->SetTouchEnabled(true);
    multi->SetTitleTextDirect(Words("扫荡", maxTimes_, "次"));
    selectCount_ = maxTimes_;
    ShowPanel(kResult, false);
    ShowPanel(kCount, true);

    auto on = [](const char* path, std::function<void()> fn) { return std::pair{path, std::move(fn)}; };
    for (auto& [path, fn] : {on("SelectCountPanel/OnceButton", [this] { OnCount(1); }),
                             on("SelectCountPanel/TenButton", [this] { OnCount(selectCount_); }),
                             on("SelectCountPanel/FalseButton", [this] { Close(); }),
                             on("SelectCountPanel/BuyVipButton", [this] { OnVip(); }),
                             on("ResultPanel/Button", [this] {
                                 ShowPanel(kResult, false);
                                 Close();
                             })}) {
        screen_kit::OnTouchEnded(W<engine::Button>(path), fn);
    }
}

void SaoDangUI::ShowPanel(const char* name, bool show) {
    auto* panel = W<engine::Widget>(name);
    panel->SetVisible(show);
    panel->SetTouchEnabled(show);
    // hidden, its buttons would still take the taps meant for the other panel
    panel->SetEnabled(show);
    panel->SetLocalZOrder(show ? SHOW_Z_ORDER : 0);
}

void SaoDangUI::OnCount(int runs) {
    const std::int64_t cost = gCopyMainData().GetCurChapterNeedEnergys(false);
    const UserInfo& user = gDataMgr->GetUserinfo();
    // The whole batch must be affordable before anything is sent: at a cost of 6, ten runs need 60
    // points, so 60 passes and 59 opens the tip. The count panel stays up in that case, and the
    // player can still choose fewer runs.
    if (user.energyPoint < cost * runs) {
        gCopyNeighbours().OpenRecoverTip(kRecoverAp);
        return;
    }
    // Hidden and disabled before the reply arrives, so a second tap can't send a second request.
    ShowPanel(kCount, false);
    // A package that is exactly full already refuses the sweep.
    if (static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) >= user.cardPackageSize) {
        Neighbours().ShowCommonBox(kFullCardBox);
        Close();
        return;
    }
    selectCount_ = runs;
    if (gNetReq == nullptr) {
        engine::LogWarn("SaoDangUI: no network client for the sweep request");
        return;
    }
    gNetReq->ReqMainCopySweep(engine::Value{{"copyId", gCopyMainData().GetCurCopyInfo().fubenId}, {"count", selectCount_}});
}

void SaoDangUI::OnVip() {
    gCopyCommonUI().DidHide();
    Close();
    gUIMgr->OpenSpacialHype();
    gUIMgr->OpenStoreUI(kStoreRecharge);
}

void SaoDangUI::HandleSweep(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // A reply that arrives after closing is dropped: the steps below need the popup's tree, and W
    // throws without it.
    if (!IsOpen()) return;
    if (!engine::GetBool(reply, "result").value_or(false)) {
        // The pointer leads into the reply, not into the popup, so it is still good after Close. A
        // missing code reads as 0.
        const engine::Value* code = engine::Find(reply, "code");
        Close();
        Neighbours().ShowMessageBox(Neighbours().ErrorCodeText(code != nullptr ? engine::AsInt(*code).value_or(0) : 0));
        return;
    }
    const engine::Value* data = engine::Find(reply, "data");
    // A reply without data becomes a null value, which ParseResult logs and turns into no runs;
    // StartReveal then enables the confirm button at once.
    rewardData_ = ParseResult(data != nullptr ? *data : engine::Value());
    ShowPanel(kResult, true);
    Reveal reveal;
    reveal.list = ResultList(static_cast<engine::Widget&>(*root));
    reveal.confirm = engine::RefPtr<engine::Widget>(W<engine::Widget>("ResultPanel/Button"));
    reveal.runs = rewardData_;
    reveal.title = [](int k) { return Words("第", k, "次"); };
    // A single run shows its text first and its icons 0.35 seconds later; with several runs the
    // icons come together with the text.
    reveal.delayIcons = rewardData_.size() == 1;
    StartReveal(std::move(reveal));
    gUIMgr->OpenUpgradeUI();
}

void SaoDangUI::RemoveSweepListener() {
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_MAIN_FUBEN_SWEEP_RESP, this, &SaoDangUI::HandleSweep);
}

void SaoDangUI::Close() {
    // The reveal goes first because it holds references to the popup's list and button and its
    // timer writes to them. Each step here copes with having nothing to undo, so closing twice
    // does no harm.
    StopReveal();
    RemoveSweepListener();
    if (uiLayer_) uiLayer_->RemoveFromParent(true);
    uiLayer_.Reset();
    root.Reset();
    vipLevel_ = 0;
    selectCount_ = 0;
    rewardData_.clear();
}

void SaoDangUI::ShowTowerSaoDang(const engine::Value& data) {
    engine::RefPtr<engine::Widget> tree = LoadTree();
    auto layer = engine::MakeRef<engine::TouchGroup>();
    layer->AddWidget(tree);
    auto* count = engine::FindWidget<engine::Widget>(*tree, kCount, kLayout);
    count->SetVisible(false);
    count->SetTouchEnabled(false);
    count->SetEnabled(false);
    auto* result = engine::FindWidget<engine::Widget>(*tree, kResult, kLayout);
    result->SetVisible(true);
    result->SetTouchEnabled(true);
    result->SetLocalZOrder(SHOW_Z_ORDER);
    TieSlider(*tree);
    auto* confirm = engine::FindWidget<engine::Button>(*tree, "ResultPanel/Button", kLayout);
    Dim(*confirm, false);
    // A plain pointer on purpose: the layer owns the button and the button owns this listener, so
    // a counted reference here would form a ring that keeps the layer alive.
    engine::TouchGroup* raw = layer.Get();
    confirm->AddTouchEventListener([raw](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        SaoDangUI* self = ModuleRegistry::Find<SaoDangUI>();
        // Stops the reveal just when it belongs to this layer; HandleSweep sets no owner, so a
        // reveal in the popup is left running.
        if (self != nullptr && self->reveal_.owner == raw) self->StopReveal();
        // Must stay the last step, since it can free the layer and with it the button whose
        // listener is running.
        raw->RemoveFromParent(true);
    });
    Reveal reveal;
    reveal.owner = raw;
    reveal.runs = ParseResult(data);
    // Offset from the row number k to the floor in its title, chosen so that the last row shows
    // lastTowerId - 101. With lastTowerId 120 and 5 runs d is 14, and the rows read 15 to 19.
    const std::int64_t d = gDataMgr->GetUserinfo().lastTowerId - static_cast<std::int64_t>(reveal.runs.size()) - 101;
    reveal.list = ResultList(*tree);
    reveal.confirm = engine::RefPtr<engine::Widget>(confirm);
    reveal.title = [d](int k) { return Words("第", static_cast<int>(k + d), "层"); };
    reveal.delayIcons = true;
    StartReveal(std::move(reveal));
    gUIMgr->GetUIController()->GetTopLayer()->AddChild(layer);
}

void SaoDangUI::SetRow(engine::Widget& row, const std::string& title, const std::string& status) {
    // The title is shown as it comes, already put together by Words; the status is a language key
    // and is looked up here.
    engine::FindWidget<engine::Label>(row, "NumberLabel", kLayout)->SetTextDirect(title);
    engine::FindWidget<engine::Label>(row, "rewardPanel/Label", kLayout)->SetTextDirect(LanguageReader::GetString(status));
}

void SaoDangUI::FillRow(engine::Widget& row, const std::string& title, const SaoDangRun& run, bool delayIcons) {
    SetRow(row, title, kGot);
    auto* panel = engine::FindWidget<engine::Widget>(row, "rewardPanel", kLayout);
    std::vector<engine::RefPtr<engine::ImageView>> slots;
    for (int i = 1; i <= kRewardSlots; ++i)
        slots.emplace_back(engine::FindWidget<engine::ImageView>(*panel, "reward_" + std::to_string(i), kLayout));
    // Slots and run are captured by value because this may run 0.35 seconds later. By then the
    // last tick has called StopReveal, which empties reveal_, the place the run came from.
    auto putIcons = [slots, run] {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            engine::ImageView& slot = *slots[i];
            slot.RemoveAllChildren(true);
            const bool used = i < run.size();
            slot.SetTouchEnabled(used);
            // a slot without a reward shows nothing, not an empty frame
            slot.SetVisible(used);
            if (!used) continue;
            const SaoDangReward& reward = run[i];
            if (reward.path) {
                // A node can have one parent, and copies of a run share their picture nodes, so
                // the picture leaves any earlier slot before it is added to this one. The reward's
                // own reference keeps it alive in between.
                reward.path->RemoveFromParent(false);
                reward.path->SetName(kSlotIcon);
                reward.path->SetPosition(screen_kit::SlotCentre(slot));
                // within its slot's frame, clear of the next slot's
                common_ui::ShrinkToFit(*reward.path, slot.GetContentSize());
                slot.AddChild(reward.path);
            }
            // The listener lives in the slot itself, so a counted pointer would make the slot keep
            // itself alive.
            engine::ImageView* raw = &slot;
            slot.AddTouchEventListener([raw, type = reward.type, id = reward.itemId](engine::Widget*, engine::TouchEventType t) {
                // The position is read at the tap, not when the row is filled, because the list
                // scrolls as rows are added.
                if (t == engine::TouchEventType::Ended) gCopyNeighbours().ShowDescribe(type, id, raw->WorldAnchorPosition());
            });
        }
        if (run.size() > slots.size()) engine::LogInfo("SaoDangUI: {} rewards of a run beyond its slots are not shown", run.size() - slots.size());
    };
    if (!delayIcons) {
        putIcons();
        return;
    }
    row.RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(kIconDelay),
                                                    engine::MakeRef<engine::CallFunc>(putIcons)));
}

void SaoDangUI::StartReveal(Reveal reveal) {
    StopReveal();
    engine::ListView& list = *reveal.list;
    engine::Widget* model = list.GetItemModel();
    // The first reveal on a list takes the layout's "Panel" row as its model, later ones the model
    // already set. The reference is held before RemoveAllItems, which would otherwise free that
    // row.
    engine::RefPtr<engine::Widget> tmpl(model != nullptr ? model : engine::FindWidget<engine::Widget>(list, "Panel", kLayout));
    list.SetItemModel(tmpl);
    list.RemoveAllItems();
    reveal_ = std::move(reveal);
    reveal_.k = 1;
    // With nothing to show no timer starts, so the button has to be enabled here or the player
    // could not confirm.
    if (reveal_.runs.empty()) {
        Dim(*reveal_.confirm, true);
        reveal_ = {};
        return;
    }
    // The list starts with one row marked as in progress, and each one-second tick completes one
    // run. Three runs take three ticks: the first two insert finished rows above the marked one,
    // and the third turns the marked row itself into row 3.
    list.PushBackDefaultItem();
    SetRow(*list.GetItem(0), reveal_.title(1), kInProgress);
    TimerFunc = screen_kit::FrameScheduler().Schedule([this](float) { RevealTick(); }, 1.0f, false, "SaoDangUI reveal");
}

void SaoDangUI::RevealTick() {
    engine::ListView& list = *reveal_.list;
    const int n = static_cast<int>(reveal_.runs.size());
    const int k = reveal_.k;
    const int last = list.GetItemCount() - 1;
    engine::Widget* inProgress = list.GetItem(last);
    if (k == n) {
        FillRow(*inProgress, reveal_.title(k), reveal_.runs[k - 1], reveal_.delayIcons);
    } else {
        engine::RefPtr<engine::Widget> copy = inProgress->Clone();
        // Inserting at the marked row's index pushes that row down by one, so it stays last and
        // the finished rows stay in order.
        list.InsertCustomItem(copy, last);
        FillRow(*copy, reveal_.title(k), reveal_.runs[k - 1], reveal_.delayIcons);
    }
    list.JumpToBottom();
    if (k == n) {
        // The button is reached through reveal_, which StopReveal clears, so it must be enabled
        // first. The list reference may be dead after that too, hence the return.
        Dim(*reveal_.confirm, true);
        StopReveal();
        return;
    }
    reveal_.k = k + 1;
    // The count is read again because the insertion moved the marked row from last to last + 1.
    SetRow(*list.GetItem(list.GetItemCount() - 1), reveal_.title(k + 1), kInProgress);
}

void SaoDangUI::StopReveal() {
    // Does nothing harmful when no reveal is running. Clearing reveal_ also lets go of the list,
    // the button and the runs.
    if (TimerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(TimerFunc);
    TimerFunc = engine::kNoSchedule;
    reveal_ = {};
}
