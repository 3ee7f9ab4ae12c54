#pragma once
// The store controller (`gStoreCtl`): the one object through which other code reaches the store.
// The screen manager's catalogue makes it at the first OpenStoreUI, which runs Init; it then
// holds the goods data and the store screen for the rest of the run (also across a logout).
#include <memory>
#include <string>

#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/store/store_data.h"
#include "game/ui/store/store_ui.h"
#include "game/ui/ui_ports_hub.h"

class UIMgr;

class StoreCtl : public StoreCtlPort {
public:
    StoreCtl();
    ~StoreCtl() override;

    void Init() override;
    engine::RefPtr<engine::Node> GetRoot() override { return root; }
    void SelectOpenTab(int nIndex) override;
    void WillOpen() override;
    void DidHide() override;
    bool IsOpen() const override { return isOpened; }
    void ConnectSucced() override;

    // {id, price, count, storeType}: sends the purchase with a fresh order serial.
    void RequestBuyItem(engine::Value param);

    StoreUI* GetUI() const { return oStoreUI.get(); }
    StoreData& GetData() { return oStoreData; }

    std::string strOrderSerialId;

private:
    void HandleStoreListResp(const EventArg& arg);
    void HandleBuyResp(const EventArg& arg);
    void RemoveEvents();

    StoreData oStoreData;
    std::unique_ptr<StoreUI> oStoreUI;
    engine::RefPtr<engine::Node> root;
    bool isOpened = false;
};

void RegisterStoreScreens(UIMgr& mgr);
