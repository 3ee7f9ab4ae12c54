/*
 * Runs the popup that offers the player one task at a time. ShowTaskView asks the task controller
 * for an offer, opens the layer through Init if needed and fills it in. For a finished task the
 * button sends a request, and the reward step waits in callbackfunc until netTaskFinishConfirm
 * gets the reply; otherwise the button plays a closing effect. Both ways lead back to
 * ShowTaskView, which shows the next offer or closes the popup when there is none. uiLayer being
 * set means the popup is open, and Destroy undoes what Init registered.
 */
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "game/common/path_cfg.h"
#include "game/ui/common/picture_node.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

// The catalogue hands out the port, but the offers come from the concrete class. If another type
// serves the port the cast gives nullptr, which ShowTaskView treats as no offer.
TaskCtl* Tasks() { return dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Get<TaskCtlPort>("gAutoTaskCtl:ShowTaskView")); }

// 0 stands for no follow-up and also for an unknown task.
std::int64_t FollowOf(std::int64_t taskId) {
    const engine::Value* row = task_helper::getTaskInfoById(taskId);
    return row != nullptr ? engine::GetInt(*row, "followMission", 0) : 0;
}

constexpr const char* kEffect = "effect0410_task";
constexpr const char* kRewardIcon = "rewardIcon";

// Init loads and Destroy unloads by this path, so the two have to agree.
std::string EffectFile() { return gEffectPath + "/" + kEffect + "/" + kEffect + ".ExportJson"; }

}  // namespace

// The task effect in "imgvParticle", in place of the one before.
engine::Armature* AutoTaskCtl::PlayEffect(const char* movement) {
    auto* holder = W<engine::ImageView>("imgvParticle");
    // Without this, effects would pile up each time an offer is shown.
    holder->RemoveAllChildren(true);
    engine::RefPtr<engine::Armature> effect = engine::Armature::Create(kEffect);
    effect->SetPosition(screen_kit::SlotCentre(*holder));
    effect->GetAnimation().Play(movement);
    holder->AddChild(effect);
    // The holder owns the effect; the pointer is good only until the next PlayEffect or until the
    // popup closes.
    return effect.Get();
}

// The event registration holds a raw this, so it must not outlive the object. On a closed popup
// Destroy returns at once.
AutoTaskCtl::~AutoTaskCtl() { Destroy(); }

const LayoutLookups& AutoTaskCtl::Layout() {
    static const LayoutLookups kLayout{"AutoTaskCtl", kLayoutFile, {
        {"panelCenter", "Panel"}, {"imgvParticle", "ImageView"}, {"btnSure", "Button"}, {"btnReturn", "Button"},
        {"lblTitle", "Label"}, {"lblDesription", "Label"}, {"panelReward", "Panel"}, {"panelReward/child_1", "ImageView"},
        {"panelReward/child_2", "ImageView"}, {"panelReward/child_3", "ImageView"}, {"panelReward/child_4", "ImageView"},
        {"panelReward/child_5", "ImageView"},
    }};
    return kLayout;
}

void AutoTaskCtl::ShowTaskView() {
    // Below the minimum level nothing happens, and an open popup stays; only a missing offer
    // closes it.
    if (gDataMgr == nullptr || gDataMgr->GetUserinfo().level < kMinLevel) return;
    TaskCtl* tasks = Tasks();
    std::optional<AutoTaskOffer> offer = tasks != nullptr ? tasks->GetAutoTaskData() : std::nullopt;
    if (!offer) {
        Destroy();
        return;
    }
    // the UI controller may have emptied its layers since: then the popup counts as closed
    if (uiLayer && uiLayer->GetParent() == nullptr) Destroy();
    if (!uiLayer) Init();
    // Init leaves uiLayer empty when the layout does not load.
    if (!uiLayer) return;
    shown = offer;
    W<engine::Widget>("panelCenter")->SetVisible(true);
    auto* sure = W<engine::Button>("btnSure");
    sure->SetEnabled(true);
    sure->SetTouchEnabled(true);
    // Copied because the button's listener runs long after the local offer is gone.
    const std::int64_t taskId = offer->taskId;
    const engine::Value rewards = offer->reward;
    PlayEffect(offer->state == 1 ? "Animation1" : "Animation2");
    // State 1 is a task whose reward can be claimed; any other state only gets a confirm button.
    if (offer->state == 1) {
        sure->SetTitleText("领取奖励");
        sure->AddTouchEventListener([this, taskId, rewards](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            gTaskNetData().reqTaskFinish(taskId);
            // Nothing is paid out on the tap itself: this step waits for the server's
            // confirmation.
            callbackfunc = [this, taskId, rewards] {
                gUIMgr->RisingGetGoods(rewards, [this] {
                    // The popup may have been closed while the rewards were on show.
                    if (!uiLayer) return;
                    W<engine::Button>("btnSure")->SetEnabled(false);
                    ShowTaskView();
                });
                // A task without a follow-up is dropped from the local data; one with a follow-up
                // stays there.
                if (FollowOf(taskId) == 0) gTaskNetData().deleteTaskInfoById(taskId);
            };
        });
    } else {
        sure->SetTitleText("确认");
        sure->AddTouchEventListener([this](engine::Widget* w, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            // Keeps a second tap from restarting the effect; ShowTaskView enables the button again
            // for the next offer.
            w->SetEnabled(false);
            engine::Armature* fade = PlayEffect("Animation3");
            // The animation sets the pace: its "conFade" frame hides the panel, and "aniFinish"
            // removes the effect and moves on to the next offer.
            fade->GetAnimation().SetFrameEventCallFunc([this, fade](const std::string& event, int) {
                if (event == "conFade") {
                    if (root) W<engine::Widget>("panelCenter")->SetVisible(false);
                } else if (event == "aniFinish") {
                    fade->RemoveFromParent(true);
                    if (uiLayer) ShowTaskView();
                }
            });
        });
    }
    SetRewardWithOutAuto(rewards);
    W<engine::Label>("lblTitle")->SetTextDirect(offer->taskName);
    W<engine::Label>("lblDesription")->SetTextDirect(offer->taskDescription);
    W<engine::Button>("btnReturn")->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) Destroy();
    });
}

// On failure uiLayer stays empty, which tells the caller that no popup opened.
void AutoTaskCtl::Init() {
    root = engine::LoadLayout(kLayoutFile);
    if (!root) {
        engine::LogError("[gAutoTaskCtl] {} does not load; no popup", kLayoutFile);
        return;
    }
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(uiLayer.Get()));
    // Has to be loaded before PlayEffect creates the armature by name.
    engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile());
    gTaskNetData().RegNetEvent();
    // Destroy removes the handler by the same event, object and name, so the three have to match
    // there.
    gEvent->Reg(gEventId.E_TASK_FINISH_CONFIRM, this, "netTaskFinishConfirm",
                [this](const EventArg& a) { netTaskFinishConfirm(a); });
}

void AutoTaskCtl::netTaskFinishConfirm(const EventArg& arg) {
    // the UI controller emptied its layers since the popup opened: it counts as closed
    if (!uiLayer || uiLayer->GetParent() == nullptr) {
        Destroy();
        return;
    }
    // Only a boolean true counts as success. On anything else the stored step is kept, so a later
    // confirmation can still run it.
    if (!arg.Data().is_boolean() || !arg.Data().get<bool>()) {
        screen_kit::ShowBox("错误");
        return;
    }
    if (callbackfunc) {
        // Moved to a local first: the step can end in Destroy or a new claim, both of which
        // overwrite callbackfunc while it would still be running.
        auto run = std::move(callbackfunc);
        callbackfunc = nullptr;
        run();
    }
}

// Fills the five slots from the left: three rewards use child_1 to child_3 and hide the other two,
// and a sixth would not be shown.
void AutoTaskCtl::SetRewardWithOutAuto(const engine::Value& triples) {
    auto* panel = W<engine::Panel>("panelReward");
    for (int k = 1; k <= 5; ++k) {
        auto* slot = engine::FindWidget<engine::ImageView>(*panel, "child_" + std::to_string(k), kLayoutFile);
        const bool used = k <= static_cast<int>(triples.size());
        slot->SetVisible(used);
        slot->SetTouchEnabled(used);
        if (!used) continue;
        const engine::Value triple = triples[k - 1];
        // The popup is reused from offer to offer, so the slot may still hold the previous icon.
        if (engine::Node* old = slot->GetChildByName(kRewardIcon)) old->RemoveFromParent(true);
        if (auto pic = DataManager::GetPicWithCount(triple)) {
            engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*pic);
            icon->SetName(kRewardIcon);
            icon->SetPosition(screen_kit::SlotCentre(*slot));
            slot->AddChild(icon);
        }
        // The reward is captured by value, as the list it came from may be gone by the time of the
        // tap.
        slot->AddTouchEventListener([slot, triple](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) gUIMgr->ShowDescribe(triple[0], triple[1], slot->WorldAnchorPosition());
        });
    }
}

void AutoTaskCtl::Destroy() {
    // Makes repeated calls harmless; several paths and the destructor end here.
    if (!uiLayer) return;
    uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root.Reset();
    // A claim still waiting for its reply loses its reward step here.
    callbackfunc = nullptr;
    engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile());
    // With no event system left there is nothing to unregister from.
    if (gEvent != nullptr) {
        gTaskNetData().RemoveNetEvent();
        gEvent->Remove(gEventId.E_TASK_FINISH_CONFIRM, this, "netTaskFinishConfirm");
    }
}

void RegisterTaskScreens(UIMgr& mgr) {
    // Tasks() looks up this port and casts the result to TaskCtl, so the maker has to keep
    // returning that class.
    mgr.Catalogue().Register<TaskCtlPort>([] { return std::make_unique<TaskCtl>(); });
    mgr.Catalogue().Register<AutoTaskCtlPort>([] { return std::make_unique<AutoTaskCtl>(); });
    mgr.DeclareLayout(TaskCtl::Layout());
    mgr.DeclareLayout(AutoTaskCtl::Layout());
}
