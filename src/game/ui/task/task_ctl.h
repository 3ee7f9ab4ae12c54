#pragma once
// The task window ("Task.json": one row per task group, the selected task's goal, progress and
// rewards, the claim-or-go button) and the auto-task popup ("AutoTask.json": one offer at a
// time, a done task to claim or a just-pushed follow-on to acknowledge). Both read the task list
// model; the window opens through OpenTaskSystem, the popup through OpenAutoTaskUI.
#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/task/task_net_data.h"
#include "game/ui/ui_ports_hub.h"

class UIMgr;
namespace engine {
class Armature;
}

// An offer of the popup; kind 1 a done task to claim, 2 a newly pushed task.
struct AutoTaskOffer {
    std::int64_t taskId = 0;
    int state = 0;
    std::string taskName;
    std::string taskDescription;
    engine::Value reward = engine::Value::array();  // triples {category, id, count}
};

// A task reward entry {type, count, id} as a reward triple {category, id, count}.
engine::Value TaskRewardTriple(const engine::Value& entry);

class TaskCtl : public TaskCtlPort {
public:
    static constexpr const char* kLayoutFile = "Task.json";
    ~TaskCtl() override;
    static const LayoutLookups& Layout();

    bool Init() override;
    engine::Node* GetViewLayer() override { return uiLayer.Get(); }
    void Destroy();
    bool IsOpen() const { return uiLayer.Get() != nullptr; }
    engine::Widget* Root() const { return root.Get(); }
    // The tasks the window shows (not restricted), in list order.
    std::vector<TaskRecord> ShownTasks() const;
    std::int64_t CurTaskId() const { return curTaskId; }
    void SelectRow(int row);
    // The popup's next offer, remembered as its last one; none when nothing qualifies.
    std::optional<AutoTaskOffer> GetAutoTaskData();
    // True when the card rewards of the task would take the owned cards past the bag size.
    static bool isUpToCardLimit(std::int64_t taskId);

private:
    void BuildRows();
    void FillRow(int row, const TaskRecord& task);
    void ShowDetails();
    void UpdateThumb();
    static void PlaceThumb(engine::Widget& ball, float y);
    void OnReward();
    void netTaskFinishConfirm(const EventArg& arg);
    void AfterRising(bool chainEnded, bool allDone);
    const TaskRecord* CurTask() const;

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
    engine::ListView* lstvTask = nullptr;
    engine::RefPtr<engine::Widget> rowModel;
    std::int64_t curTaskId = 0;
    int prevTaskIndex = 0;
    std::optional<AutoTaskOffer> currentFinishTaskData;
};

class AutoTaskCtl : public AutoTaskCtlPort {
public:
    static constexpr const char* kLayoutFile = "AutoTask.json";
    static constexpr int kMinLevel = 11;
    ~AutoTaskCtl() override;
    static const LayoutLookups& Layout();

    void ShowTaskView() override;
    void Destroy();
    bool IsOpen() const { return uiLayer.Get() != nullptr; }
    engine::Widget* Root() const { return root.Get(); }
    const std::optional<AutoTaskOffer>& Shown() const { return shown; }

private:
    void Init();
    void netTaskFinishConfirm(const EventArg& arg);
    void SetRewardWithOutAuto(const engine::Value& triples);
    engine::Armature* PlayEffect(const char* movement);
    template <typename T>
    T* W(const char* name) const {
        return engine::FindWidget<T>(*root, name, kLayoutFile);
    }

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
    std::function<void()> callbackfunc;
    std::optional<AutoTaskOffer> shown;
};

void RegisterTaskScreens(UIMgr& mgr);
