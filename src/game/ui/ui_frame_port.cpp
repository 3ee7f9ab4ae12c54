// The screen framework's side of ui_ports_frame.h: each operation passes on to gUIMgr,
// gMessageBox or the loading screen.
#include "game/ui/ui_ports_frame.h"

#include <utility>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "game/scene/fight/fight_loading.h"
#include "game/ui/loading.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

// Wraps each string as an engine value, keeping the order; an empty list gives an empty result,
// which the request below then leaves out.
std::vector<engine::Value> Texts(const std::vector<std::string>& list) {
    return std::vector<engine::Value>(list.begin(), list.end());
}

// What the loading screen built, as the battle takes it: the layouts and skeletons that loaded.
FightLoadResult Taken(Loading::Results& results) {
    FightLoadResult taken;
    for (auto& node : results.RES_TYPE_UI) {
        // Null entries are skipped, so the battle may receive fewer layouts than it asked for, and
        // positions need not match the request.
        if (node) taken.layouts.push_back(node);
    }
    for (auto& node : results.RES_TYPE_OSSEL) {
        // The cast yields null for a node that is not a skeleton, so such nodes are dropped along
        // with empty ones.
        if (auto model = engine::RefCast<engine::SkeletonAnimation>(node)) taken.ossels.push_back(model);
    }
    return taken;
}

// Holds no state and reads gUIMgr afresh in each operation without testing it, so it may be used
// only while the manager exists.
class ManagerFrame final : public ScreenFramePort {
public:
    ScreenCatalogue& Catalogue() override { return gUIMgr->Catalogue(); }
    void ShowActivityIndicator() override { gUIMgr->ShowActivityIndicator(); }
    void HideActivityIndicator() override { gUIMgr->HideActivityIndicator(); }
    LoginCtlPort* GetLoginCtl() override { return gUIMgr->GetLoginCtl(); }
    void ShowCommonBox(int code) override { gUIMgr->ShowCommonBox(code); }
    void ChangeAccount() override { gUIMgr->ChangeAccount(); }
    void RisingGetGoods(const engine::Value& goods) override { gUIMgr->RisingGetGoods(goods); }
    void CloseOnlineReward() override { gUIMgr->CloseOnlineReward(); }
    void OpenMainPage() override { gUIMgr->OpenMainPage(); }
    bool AddToMainLayer(const engine::RefPtr<engine::Node>& layer) override {
        UICtl* ctl = gUIMgr->GetUIController();
        // The controller exists before its scene is built, so the main layer can still be null;
        // false tells the caller that the node was not added.
        if (ctl == nullptr || !ctl->layerMain) return false;
        ctl->AddLayer(layer);
        return true;
    }
    void LoadBehindLoadingScreen(FightLoadLists lists, std::function<void(FightLoadResult&)> done) override {
        Loading* loading = gUIMgr->ShowLoading();
        Loading::Request request;
        auto add = [&](int type, std::vector<engine::Value> entries) {
            // Only kinds with something to load get a key: two plists and nothing else make a
            // request with a single entry.
            if (!entries.empty()) request[type] = std::move(entries);
        };
        add(Loading::RES_TYPE_PLIST, Texts(lists.plists));
        add(Loading::RES_TYPE_IMAGE, Texts(lists.images));
        add(Loading::RES_TYPE_ARMATURE, Texts(lists.armatures));
        add(Loading::RES_TYPE_OSSEL, lists.ossels);
        add(Loading::RES_TYPE_UI, Texts(lists.layouts));
        // The callback owns `done`, since loading may finish after this method has returned.
        // `done` must hold a function, because it is called untested.
        loading->SetShouldLoadResources(request, [done = std::move(done)](Loading::Results& results) {
            // The manager may be gone by the time loading ends; the results are still delivered
            // then.
            if (gUIMgr) gUIMgr->HideLoading();
            FightLoadResult taken = Taken(results);
            done(taken);
        });
    }
};

class BoxFrame final : public MessageBoxPort {
public:
    bool IsShowing() override { return gMessageBox != nullptr && gMessageBox->isShown; }
    bool Show(const std::string& text) override {
        // False means that no box exists and nothing was shown, so the caller has to handle the
        // message itself.
        if (gMessageBox == nullptr) return false;
        gMessageBox->ShowMessageBox(text);
        return true;
    }
    bool ShowWithTitle(const std::string& text, const std::string& title) override {
        if (gMessageBox == nullptr) return false;
        gMessageBox->ShowMessageBoxWithTitle(text, title);
        return true;
    }
    bool AskYesNo(const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes,
                  std::function<void()> onNo) override {
        if (gMessageBox == nullptr) return false;
        gMessageBox->ShowMessageBox(
            text, MessageBox::MESSAGEBOX_TYPE_YESNO,
            [onYes = std::move(onYes), onNo = std::move(onNo)](int answer) {
                // An answer that is neither yes nor no runs nothing, and either callback may be
                // left empty.
                if (answer == MessageBox::MESSAGEBOX_RET_YES && onYes) onYes();
                if (answer == MessageBox::MESSAGEBOX_RET_NO && onNo) onNo();
            },
            yes, no);
        return true;
    }
};

}  // namespace

// Null until a manager is published. Ask again for each use rather than keeping the pointer: the
// object outlives the manager, but its operations do not work without one.
ScreenFramePort* ScreenFrame() {
    static ManagerFrame frame;
    return gUIMgr != nullptr ? &frame : nullptr;
}

// Unlike ScreenFrame this always returns an object, because each operation tests for the message
// box itself.
MessageBoxPort& MessageBoxFrame() {
    static BoxFrame box;
    return box;
}

// A separate instance owned by the caller, not the shared loading screen that the manager keeps.
std::unique_ptr<UpdateLoadingPort> MakeUpdateLoading() { return std::make_unique<Loading>(); }
