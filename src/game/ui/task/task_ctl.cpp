/*
 * Runs the task window and picks the offers for the auto-task popup. Opening the window loads the
 * layout, builds one row per unrestricted task and shows the details of the selected one. The
 * selection is kept as a task id, and goals and rewards are looked up from the mission rows
 * whenever they are needed. A claim goes out as a request; the confirm event then starts the
 * reward effect, and the rows and details refresh only when that effect calls back. Closing drops
 * the widgets and both reply listeners, so it has to be paired with every opening.
 */
#include "game/ui/task/task_ctl.h"
#include "game/ui/screen_kit.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/reader/reward_reader.h"
#include "game/data/reader/task_reader.h"
#include "game/ui/common/picture_node.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/show_common_box_data.h"
#include "game/ui/ui_ports_hub.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

constexpr const char* kRewardIcon = "rewardIcon";

// Falls back to a static empty array when the row or its reward list is absent, so the returned
// reference stays valid and callers can loop over it or take its size without a check.
const engine::Value& Rewards(std::int64_t taskId) {
    static const engine::Value kNone = engine::Value::array();
    const engine::Value* row = task_helper::getTaskInfoById(taskId);
    const engine::Value* list = row != nullptr ? engine::Find(*row, "missionReward") : nullptr;
    return list != nullptr && list->is_array() ? *list : kNone;
}

std::string RowText(std::int64_t taskId, const char* key) {
    const engine::Value* row = task_helper::getTaskInfoById(taskId);
    return row != nullptr ? engine::GetString(*row, key, "") : std::string();
}

// The mission that follows this one, or 0 when there is none; netTaskFinishConfirm reads 0 as the
// end of the chain.
std::int64_t FollowOf(std::int64_t taskId) {
    const engine::Value* row = task_helper::getTaskInfoById(taskId);
    return row != nullptr ? engine::GetInt(*row, "followMission", 0) : 0;
}

// Moves the new-user guide on one step, and does nothing when the guide is not showing.
void GuideStep() {
    if (gUIMgr->IsShowNewUserGuide()) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

}  // namespace

// Reorders the entry and maps its type to a category: {1, 500} becomes {1, 1, 500}, {3, 20, 1205}
// becomes {4, 1205, 20}, and {8, 3} becomes {4, 106, 3}. Types 3 and 4 alone take their id from
// the entry; the others get a fixed one. An entry with fewer than two values, or of an unknown
// type, gives an empty array.
engine::Value TaskRewardTriple(const engine::Value& entry) {
    if (!entry.is_array() || entry.size() < 2) return engine::Value::array();
    const std::int64_t type = engine::AsInt(entry[0]).value_or(0);
    const std::int64_t count = engine::AsInt(entry[1]).value_or(0);
    const std::int64_t id = entry.size() > 2 ? engine::AsInt(entry[2]).value_or(0) : 0;
    switch (type) {
        case 1: return engine::Value::array({1, 1, count});
        case 2: return engine::Value::array({1, 2, count});
        case 3: return engine::Value::array({4, id, count});
        case 4: return engine::Value::array({3, id, count});
        case 5: return engine::Value::array({2, 1, count});
        case 6: return engine::Value::array({2, 2, count});
        case 7: return engine::Value::array({2, 3, count});
        case 8: return engine::Value::array({4, 106, count});
        default: return engine::Value::array();
    }
}

TaskCtl::~TaskCtl() { Destroy(); }

// The table is built once, on the first call, and lists widget paths with the class expected at
// each. Init, FillRow and ShowDetails look up these names, so a renamed widget has to change here
// as well.
const LayoutLookups& TaskCtl::Layout() {
    static const LayoutLookups kLayout{"TaskCtl", kLayoutFile, {
        {"lstvTask", "Panel"}, {"lstvTask/btnTask_0", "Button"}, {"btnTask_0/lblTask", "Label"},
        {"btnTask_0/imgvTask", "ImageView"}, {"btnTask_0/imgvMark", "ImageView"}, {"btnTask_0/imgvNew", "ImageView"},
        {"lblTarget", "Label"}, {"lblDescription", "Label"}, {"lblFinish", "Label"}, {"panelReward", "Panel"},
        {"panelReward/imgvReward_0", "ImageView"}, {"imgvReward_0/lblCount", "Label"}, {"btnReward", "Button"},
        {"btnCancel", "Button"}, {"sliderBg", "ImageView"}, {"imgvBall", "ImageView"},
    }};
    return kLayout;
}

// Returns copies, so the result survives later changes to the list. Row i of the window stands for
// element i here, which is how SelectRow turns a row into a task; filtering differently in one
// place would break that match.
std::vector<TaskRecord> TaskCtl::ShownTasks() const {
    std::vector<TaskRecord> out;
    for (const TaskRecord& t : gTaskNetData().getTaskList()) {
        if (t.taskState != task_const::TASK_LIMIT) out.push_back(t);
    }
    return out;
}

// Searches the whole list, restricted tasks included. The pointer leads into the model's vector,
// so it must not be kept across a push or a deletion; null means the selected task is no longer
// listed.
const TaskRecord* TaskCtl::CurTask() const {
    for (const TaskRecord& t : gTaskNetData().getTaskList()) {
        if (t.taskId == curTaskId) return &t;
    }
    return nullptr;
}

bool TaskCtl::Init() {
    // Checked before anything is torn down, so an empty list only shows the message and leaves the
    // present state alone.
    if (gTaskNetData().isTaskListEmpty()) {
        screen_kit::ShowBox("任务列表为空，任务已全部完成!");
        return false;
    }
    // Clears an earlier opening first; otherwise a second Init would leave the old layer in place
    // and register over the old listeners.
    Destroy();
    // The owner and this name together identify the listener; Destroy removes it with the same
    // pair, so the two strings must stay equal.
    gEvent->Reg(gEventId.E_TASK_FINISH_CONFIRM, this, "netTaskFinishConfirm",
                [this](const EventArg& a) { netTaskFinishConfirm(a); });
    gTaskNetData().RegNetEvent();
    const std::vector<TaskRecord> shown = ShownTasks();
    curTaskId = shown.empty() ? 0 : shown.front().taskId;
    root = engine::LoadLayout(kLayoutFile);
    if (!root) {
        engine::LogError("[taskCtl] {} does not load; no task window", kLayoutFile);
        // Takes back the two listeners registered above, since no window will exist to close
        // later.
        Destroy();
        return false;
    }
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    lstvTask = engine::FindWidget<engine::ListView>(*root, "lstvTask", kLayoutFile);
    // The counted reference keeps the model row alive even after BuildRows removes the list's
    // items.
    rowModel = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*lstvTask, "btnTask_0", kLayoutFile));
    lstvTask->SetItemModel(rowModel);
    BuildRows();
    ShowDetails();
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "btnReward", kLayoutFile), [this] { OnReward(); });
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "btnCancel", kLayoutFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        Destroy();
        GuideStep();
        // The guide's next row lies on the home page beneath: nothing else tells it the window
        // has gone, so it would wait there unseen.
        if (gUIMgr->IsShowNewUserGuide()) {
            // The scene controller may be absent; the guide is then told about the main scene with
            // a null root.
            MainSceneCtlPort* scene = gUIMgr->GetMainSceneCtl();
            gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, scene != nullptr ? scene->GetRoot() : nullptr);
        }
    });
    auto* rewards = engine::FindWidget<engine::Panel>(*root, "panelReward", kLayoutFile);
    for (int k = 0; k < 5; ++k) {
        auto* slot = engine::FindWidget<engine::Widget>(*rewards, "imgvReward_" + std::to_string(k), kLayoutFile);
        // Rewards are looked up at the time of the touch, so the handler follows the current
        // selection. Hidden slots and slots past the end of the reward list do nothing.
        screen_kit::OnTouchEnded(slot, [this, slot, k] {
            const engine::Value& list = Rewards(curTaskId);
            if (!slot->IsVisible() || k >= static_cast<int>(list.size())) return;
            gUIMgr->ShowDescribeWithItem(engine::Value(task_helper::RewardItemId(list[k])), slot->WorldAnchorPosition());
        });
    }
    lstvTask->AddEventListener([this](engine::ScrollView*, engine::ScrollEvent e) {
        if (e == engine::ScrollEvent::Scrolling) UpdateThumb();
    });
    // Puts the thumb at the top of its track after a delay of a sixtieth of a second. With a
    // parent 300 high and a thumb 60 high, the offset is 150 - 30 = 120, which PlaceThumb turns
    // into y = 270.
    root->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::DelayTime>(1.0f / 60.0f), engine::MakeRef<engine::CallFunc>([this] {
            // The window may have been closed during the delay, in which case there is nothing
            // left to place.
            if (!root) return;
            auto* ball = engine::FindWidget<engine::Widget>(*root, "imgvBall", kLayoutFile);
            const float parentHeight = ball->GetParent() != nullptr ? ball->GetParent()->GetContentSize().height : 0.0f;
            PlaceThumb(*ball, parentHeight / 2 - ball->GetContentSize().height / 2);
        }, "task thumb start")));
    // Reported last, when the rows, details and touch handlers the guide may point at are in
    // place.
    if (gUIMgr->IsShowNewUserGuide()) gUIMgr->DidOpenUI(UIDef::UI_ID_TASK, root.Get());
    return true;
}

// Recreates the rows from the current list and marks the first as selected. It does not touch
// curTaskId: the caller has to set that to the first shown task, as Init does before the call and
// AfterRising after it.
void TaskCtl::BuildRows() {
    lstvTask->RemoveAllItems();
    const std::vector<TaskRecord> shown = ShownTasks();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        lstvTask->PushBackDefaultItem();
        engine::Widget* row = lstvTask->GetItem(static_cast<int>(i));
        // Gives each row a name of its own, counted from 0 like its index, so that it can be
        // looked up separately.
        row->SetName("btnTask_" + std::to_string(i));
        FillRow(static_cast<int>(i), shown[i]);
        const int index = static_cast<int>(i);
        // The handler captures the index rather than the task, so after a claim the same row
        // selects whichever task has taken that place.
        screen_kit::OnTouchEnded(row, [this, index] {
            SelectRow(index);
            GuideStep();
        });
    }
    if (!shown.empty()) dynamic_cast<engine::Button&>(*lstvTask->GetItem(0)).SetBright(false);
}

// Needs the row to exist already. Name and picture come from the group's config and keep their
// former content when the group has none; the two marks exclude each other, one for done tasks and
// one for all others.
void TaskCtl::FillRow(int row, const TaskRecord& task) {
    engine::Widget& w = *lstvTask->GetItem(row);
    if (auto group = TaskConfigReader::parseTaskConfig(engine::Value(task.group))) {
        engine::FindWidget<engine::Label>(w, "lblTask", kLayoutFile)->SetText(group->name);
        engine::FindWidget<engine::ImageView>(w, "imgvTask", kLayoutFile)->LoadTexture("images" + group->path);
    }
    const bool done = task.taskState == task_const::TASK_DONE;
    engine::FindWidget<engine::Widget>(w, "imgvMark", kLayoutFile)->SetVisible(done);
    engine::FindWidget<engine::Widget>(w, "imgvNew", kLayoutFile)->SetVisible(!done);
}

void TaskCtl::SelectRow(int row) {
    const std::vector<TaskRecord> shown = ShownTasks();
    // The list can change between building the rows and a touch, so the index is checked against
    // both the tasks and the widgets.
    if (row < 0 || row >= static_cast<int>(shown.size()) || row >= lstvTask->GetItemCount()) return;
    for (engine::Widget* item : [&] {
             std::vector<engine::Widget*> v;
             for (const auto& i : lstvTask->GetItems()) v.push_back(i.Get());
             return v;
         }()) {
        // Every row is set bright before the chosen one is dimmed, which leaves exactly one row
        // marked without remembering the previous one.
        item->SetBright(true);
    }
    lstvTask->GetItem(row)->SetBright(false);
    curTaskId = shown[row].taskId;
    ShowDetails();
}

// Redraws the lower part of the window from curTaskId, so callers set that id first. A task that
// is no longer listed gets an empty progress text and the go title on the button.
void TaskCtl::ShowDetails() {
    const TaskRecord* task = CurTask();
    auto* finish = engine::FindWidget<engine::Label>(*root, "lblFinish", kLayoutFile);
    engine::FindWidget<engine::Label>(*root, "lblTarget", kLayoutFile)->SetText(RowText(curTaskId, "target"));
    engine::FindWidget<engine::Label>(*root, "lblDescription", kLayoutFile)->SetText(RowText(curTaskId, "decripition"));
    const bool done = task != nullptr && task->taskState == task_const::TASK_DONE;
    if (task == nullptr) {
        finish->SetTextDirect("");
    } else if (done) {
        finish->SetText("已完成");
    } else if (task->curValue == -1 || task->totalValue == -1) {
        finish->SetText("未完成");
    } else {
        finish->SetTextDirect(std::to_string(task->curValue) + "/" + std::to_string(task->totalValue));
    }
    auto* panel = engine::FindWidget<engine::Panel>(*root, "panelReward", kLayoutFile);
    const engine::Value& list = Rewards(curTaskId);
    for (int k = 0; k < 5; ++k) {
        auto* slot = engine::FindWidget<engine::Widget>(*panel, "imgvReward_" + std::to_string(k), kLayoutFile);
        const bool used = k < static_cast<int>(list.size());
        slot->SetVisible(used);
        // An unused slot is only hidden. Its old icon stays attached until the slot is used again,
        // when the next step removes it.
        if (!used) continue;
        // Without this removal each selection would add another icon on top of the last; the fixed
        // child name is what makes the old one findable.
        if (engine::Node* old = slot->GetChildByName(kRewardIcon)) old->RemoveFromParent(true);
        const engine::Value& entry = list[k];
        const engine::Value type = entry.is_array() && !entry.empty() ? entry[0] : engine::Value();
        const engine::Value id = entry.is_array() && entry.size() > 2 ? entry[2] : engine::Value();
        if (auto picture = RewardConfigReader::GetNode(type, id)) {
            engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*picture);
            icon->SetName(kRewardIcon);
            icon->SetPosition(screen_kit::SlotCentre(*slot));
            slot->AddChild(icon, -1);
        }
        engine::FindWidget<engine::Label>(*slot, "lblCount", kLayoutFile)
            ->SetTextDirect("X" + std::to_string(engine::AsInt(list[k][1]).value_or(0)));
    }
    // The title has to match the branch OnReward takes: claim for a done task, go for any other.
    engine::FindWidget<engine::Button>(*root, "btnReward", kLayoutFile)->SetTitleText(done ? "领取奖励" : "前往");
}

// Resizes the thumb and then moves it, in that order, because the position is clamped using the
// new height. The early return covers scroll events that arrive when the window's widgets are
// gone.
void TaskCtl::UpdateThumb() {
    if (!root || lstvTask == nullptr) return;
    auto* ball = engine::FindWidget<engine::Widget>(*root, "imgvBall", kLayoutFile);
    const float b = engine::FindWidget<engine::Widget>(*root, "sliderBg", kLayoutFile)->GetContentSize().height;
    // How far the content exceeds the view; zero or less means there is nothing to scroll, and
    // both helpers treat that as a special case.
    const float t = lstvTask->GetInnerContainerSize().height - lstvTask->GetContentSize().height;
    const float offset = lstvTask->GetInnerContainer()->GetPosition().y;
    const engine::Size size = ball->GetContentSize();
    const float h = task_helper::calcProgressScale(t, b, size.height, lstvTask->GetItemCount());
    ball->SetContentSize({size.width, h});
    PlaceThumb(*ball, task_helper::calcProgressPos(t, b, h, offset));
}

// The thumb's offsets count from the centre of its panel, which the track fills.
void TaskCtl::PlaceThumb(engine::Widget& ball, float y) {
    const engine::Size parent = ball.GetParent() != nullptr ? ball.GetParent()->GetContentSize() : engine::Size{};
    ball.SetPosition(parent.width / 2, parent.height / 2 + y);
}

// Counts only entries of type 4. With 48 cards owned and a bag of 50, a reward of 2 cards gives 50
// and passes, while 3 give 51 and block the claim; filling the bag exactly is allowed.
bool TaskCtl::isUpToCardLimit(std::int64_t taskId) {
    std::int64_t cards = 0;
    for (const engine::Value& entry : Rewards(taskId)) {
        if (engine::AsInt(entry[0]).value_or(0) == 4) cards += engine::AsInt(entry[1]).value_or(0);
    }
    const auto owned = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    return owned + cards > gDataMgr->GetUserinfo().cardPackageSize;
}

// One button with two uses: a done task is claimed and the window stays open for the reply, while
// any other task closes the window and follows the mission's link.
void TaskCtl::OnReward() {
    const TaskRecord* task = CurTask();
    if (task == nullptr) return;
    if (task->taskState == task_const::TASK_DONE) {
        if (isUpToCardLimit(task->taskId)) {
            gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD, [this] { Destroy(); });
            return;
        }
        const auto& list = gTaskNetData().getTaskList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Stored counting from 1, as a position in the full list rather than among the shown
            // rows. AfterRising uses it to find the task that replaced the claimed one.
            if (list[i].taskId == task->taskId) prevTaskIndex = static_cast<int>(i) + 1;
        }
        gTaskNetData().reqTaskFinish(task->taskId);
        GuideStep();
        return;
    }
    GuideStep();
    const engine::Value* row = task_helper::getTaskInfoById(task->taskId);
    // Copied into a local value before the window closes. Up to three parts are passed on, and
    // each missing part goes as a null value.
    const engine::Value link = row != nullptr && engine::Find(*row, "linkType") ? (*row)["linkType"] : engine::Value::array();
    Destroy();
    gUIMgr->RequestHypeLinkForModule(link.size() > 0 ? link[0] : engine::Value(), link.size() > 1 ? link[1] : engine::Value(),
                                     link.size() > 2 ? link[2] : engine::Value());
}

void TaskCtl::netTaskFinishConfirm(const EventArg& arg) {
    // the UI controller emptied its layers since the window opened: it counts as closed
    if (!uiLayer || uiLayer->GetParent() == nullptr) {
        Destroy();
        return;
    }
    // Only a boolean true counts as granted. A refused claim leaves the list, the selection and
    // the window as they were.
    if (!arg.Data().is_boolean() || !arg.Data().get<bool>()) return;
    const std::int64_t claimed = curTaskId;
    engine::Value ids = engine::Value::array();
    for (const engine::Value& entry : Rewards(claimed)) ids.push_back(task_helper::RewardItemId(entry));
    // Only the last mission of a chain is deleted here. Otherwise the record stays, to be
    // overwritten when the follow-on is pushed for the same group.
    const bool chainEnded = FollowOf(claimed) == 0;
    bool allDone = false;
    if (chainEnded) {
        gTaskNetData().deleteTaskInfoById(claimed);
        prevTaskIndex = 1;
        allDone = gTaskNetData().isTaskListEmpty();
    }
    // Both flags are captured by value, so the callback acts on the state at the time of the
    // confirmation, even if a push arrives while the effect plays.
    gUIMgr->RisingGetGoods(ids, [this, chainEnded, allDone] { AfterRising(chainEnded, allDone); });
    if (auto* page = gUIMgr->Catalogue().Find<MainPageUIPort>()) page->ShouldAddRedPoint();
    if (allDone) screen_kit::ShowBox("恭喜你所有任务已完成！");
}

// Runs when the reward effect ends, by which time the window may already be closed, hence the
// first check.
void TaskCtl::AfterRising(bool chainEnded, bool allDone) {
    if (!IsOpen()) return;
    if (allDone) {
        Destroy();
        return;
    }
    if (chainEnded) {
        // A task has left the list, so the number of rows changes and they are rebuilt, with the
        // selection returning to the first.
        BuildRows();
        const std::vector<TaskRecord> shown = ShownTasks();
        curTaskId = shown.empty() ? 0 : shown.front().taskId;
    } else {
        const auto& list = gTaskNetData().getTaskList();
        // A follow-on overwrites the claimed record in place when it shares its group, so the
        // position still fits: a task claimed at position 2 is followed by the one now in list[1].
        // Rows are refilled, not rebuilt, which keeps the selection mark.
        if (prevTaskIndex >= 1 && prevTaskIndex <= static_cast<int>(list.size())) curTaskId = list[prevTaskIndex - 1].taskId;
        const std::vector<TaskRecord> shown = ShownTasks();
        for (int i = 0; i < static_cast<int>(shown.size()) && i < lstvTask->GetItemCount(); ++i) FillRow(i, shown[i]);
    }
    ShowDetails();
}

// May be called repeatedly and on a window that never opened. The list pointer is not owned, so it
// is cleared together with the tree it belongs to.
void TaskCtl::Destroy() {
    if (uiLayer) uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root.Reset();
    rowModel.Reset();
    lstvTask = nullptr;
    // The event system can already be gone when the destructor runs, and removing listeners needs
    // it.
    if (gEvent != nullptr) {
        gTaskNetData().RemoveNetEvent();
        gEvent->Remove(gEventId.E_TASK_FINISH_CONFIRM, this, "netTaskFinishConfirm");
    }
}

// Returns the first match in list order, which is group order, so a follow-on in an earlier group
// comes before a done task in a later one.
std::optional<AutoTaskOffer> TaskCtl::GetAutoTaskData() {
    const auto& last = gTaskNetData().getLastPushTaskData();
    for (const TaskRecord& t : gTaskNetData().getTaskList()) {
        int kind = 0;
        if (t.taskState == task_const::TASK_DONE) {
            kind = 1;
        } else if (currentFinishTaskData && last && t.taskId == last->taskId &&
                   FollowOf(currentFinishTaskData->taskId) == last->taskId) {
            kind = 2;
        }
        if (kind == 0) continue;
        AutoTaskOffer offer;
        offer.taskId = t.taskId;
        offer.state = kind;
        offer.taskName = RowText(t.taskId, "missionTypeDec");
        offer.taskDescription = RowText(t.taskId, "target");
        for (const engine::Value& entry : Rewards(t.taskId)) offer.reward.push_back(TaskRewardTriple(entry));
        // Remembering the offer also stops a follow-on from being offered twice: after 11 is
        // stored, the test asks for the mission after 11 instead.
        currentFinishTaskData = offer;
        return offer;
    }
    return std::nullopt;
}
