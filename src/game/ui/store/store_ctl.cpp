/*
 * Joins the store screen to the event bus and the network requests. WillOpen registers the two
 * reply listeners and asks for the goods; the replies then update the goods data and the screen,
 * until DidHide or the destructor removes the listeners. The screen exists only after Init, so the
 * other methods test for it first.
 */
#include "game/ui/store/store_ctl.h"

#include "engine/clock.h"
#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/data/reader/error_code_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

StoreCtl::StoreCtl() = default;

// The listeners are registered with this object's address, so they must be gone before it is.
StoreCtl::~StoreCtl() { RemoveEvents(); }

void StoreCtl::Init() {
    oStoreUI = std::make_unique<StoreUI>();
    // The back reference is set before the screen's own Init, so it is already there while that
    // runs.
    oStoreUI->oStoreCtlRef = this;
    oStoreUI->Init();
    root = oStoreUI->rootPanel;
}

void StoreCtl::SelectOpenTab(int nIndex) {
    if (oStoreUI) oStoreUI->openByIndex(nIndex);
}

void StoreCtl::WillOpen() {
    if (!oStoreUI) return;
    oStoreUI->WillOpen();
    isOpened = true;
    // a second opening while open: the bus refuses the same listener twice
    gEvent->Reg(ProtoId::NE_STORELIST_RESP, this, &StoreCtl::HandleStoreListResp, "HandleStoreListResp");
    gEvent->Reg(ProtoId::NE_BUYGOODS_RESP, this, &StoreCtl::HandleBuyResp, "HandleBuyResp");
    // Sent after both listeners are registered, so the reply finds them in place.
    if (gNetReq != nullptr) gNetReq->ReqStoreList();
}

void StoreCtl::DidHide() {
    if (oStoreUI) oStoreUI->DidHide();
    isOpened = false;
    RemoveEvents();
}

void StoreCtl::RemoveEvents() {
    if (gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_STORELIST_RESP, this, &StoreCtl::HandleStoreListResp);
    gEvent->Remove(ProtoId::NE_BUYGOODS_RESP, this, &StoreCtl::HandleBuyResp);
}

void StoreCtl::ConnectSucced() {
    if (oStoreUI) oStoreUI->ConnectSucced();
}

// With serial 42 at second 1700000000 the order serial is "421700000000". param is taken by value,
// so the added key does not reach the caller's object.
void StoreCtl::RequestBuyItem(engine::Value param) {
    // the serial id's text and the device's Unix seconds, written straight after each other
    const std::int64_t serial = gDataMgr != nullptr ? gDataMgr->GetSerialId() : 0;
    strOrderSerialId = std::to_string(serial) + std::to_string(engine::Now());
    param["orderSerialId"] = strOrderSerialId;
    if (gNetReq != nullptr) gNetReq->ReqBuyGoods(param, this);
}

void StoreCtl::HandleStoreListResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // Anything but a true result counts as refused, and the goods listed before stay.
    if (engine::GetBool(reply, "result") != true) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    // A new list replaces the pointer rather than editing the old list, which stays unchanged for
    // whoever still holds it.
    oStoreData.tGoodsListData = StoreData::ParseGoods(engine::GetOr(reply, "data"));
    if (oStoreUI) oStoreUI->SetupGoodsList(oStoreData.tGoodsListData);
}

void StoreCtl::HandleBuyResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    if (engine::GetBool(reply, "result") != true) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    screen_kit::ShowBox("购买成功");
    // Reached only on success; after a refusal the tips stay open.
    if (oStoreUI) oStoreUI->HideTips();
}

void RegisterStoreScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<StoreCtlPort>([] { return std::make_unique<StoreCtl>(); });
    mgr.DeclareLayout(StoreUI::Layout());
    mgr.DeclareLayout(StoreUI::CellLayout());
    mgr.DeclareLayout(StoreUI::RechargeCellLayout());
}
