#pragma once
// `gTransferCtl`: the transfer room ("Transfer.json", UI_ID_TRANSFER), a list of four
// destinations (main story, activity dungeons, player arena, trial tower) with the player's info
// strip. No screen opens it; the screen manager's OpenTransferUI makes a new TransferUI on every
// opening and CloseTransferUI destroys it. The room listens for the activity-dungeon reply (1601)
// from its Init to its Destroy: a list of dungeons closes the room for the activity tab.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class TransferUI {
public:
    static constexpr const char* kLayoutFile = "Transfer.json";
    struct Config {
        std::string title;
        std::function<void()> action;
    };

    ~TransferUI();
    static const LayoutLookups& Layout();

    void Init();
    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }
    // Removes the reply registration.
    void Destroy();
    // Takes the info strip off, then the screen manager closes the room.
    void CloseTransferUI();
    void HandleActivityCopyInfo(const EventArg& arg);

    void OpenMainlyUI();
    void ReqDailyCopyInfo();
    void OpenArenaUI();
    void OpenTowerUI();
    void OpenActivityUI(const engine::Value& activityListData);

    int uid = 0;
    engine::ListView* List() const { return list_; }

private:
    std::vector<Config> GetConfigs();
    void InitListView();
    void InitTouchEvent();
    void RegProto();
    void InitUserInfoPanel();
    void Enter();

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> rootPanel;
    engine::ListView* list_ = nullptr;
    bool listening_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TransferCtl : public TransferCtlPort {
public:
    // A new room, initialised.
    void Init() override;
    engine::Node* GetLayer() override { return ui ? ui->GetUILayer() : nullptr; }
    engine::Node* GetUILayer() { return GetLayer(); }
    void Destroy() override;

    std::unique_ptr<TransferUI> ui;
};

void RegisterTransferScreens(UIMgr& mgr);
