/*
 * Carries a channel's login, payment, logout and reports between the game and the native bridges.
 * A channel payment is answered by a notice, so Pay registers an observer and then starts the
 * recharge, while AccountPaySDK gives its callback straight to the account bridge. The observers
 * are owned by two file-level addresses rather than by an instance, so all channel instances share
 * one payment registration and the static RemoveNativeObservers can drop it without knowing who
 * paid. Charge analytics go out as game events tied together by the order's custom parameter.
 */
#include "game/sdk/sdk_base_interface.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "game/ui/ui_ports_frame.h"
#include "game/net/net_request.h"
#include "game/data/data_manager.h"
#include "game/common/channel_cfg.h"
#include "game/sdk/sdk_notice_config.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/utils/debug_util.h"
#include "native/account_system.h"
#include "native/sdk_impl_bridge.h"

namespace {

// Owner of the one "1004" observer, whichever channel instance paid last.
const char kPayObserver = 0;
// Owner of the logout observer.
const char kLogoutObserver = 0;
constexpr std::string_view kLogoutNotice = "1005";
constexpr int kRoleReportChannel = 1019;

}  // namespace

SDKBaseInterface::SDKBaseInterface(std::string fileName, LoginSetup setup)
    : jsonFileName(std::move(fileName)), loginSetup_(setup) {}

bool SDKBaseInterface::CheckOrder(const OrderInfo* order) {
    // Only the pointer is checked; the order's fields are passed on as they are.
    if (order != nullptr) return true;
    engine::LogError("orderInfo param error, check you param!---->\n{}", Debug::StackTrace());
    return false;
}

void SDKBaseInterface::InitLoginUI(ChannelLoginScreen* screen) {
    // The screen is not owned. Passing null forgets the earlier one and sets nothing up.
    oTarget = screen;
    if (screen == nullptr) return;
    switch (loginSetup_) {
        case LoginSetup::AccountForm:
            screen->InitUI();
            screen->InitEvents();
            return;
        case LoginSetup::ChannelLogin:
            screen->InitUI_Mob();
            screen->InitEvents_Mob();
            return;
        case LoginSetup::AccountFormWithRegistration:
            screen->InitUI();
            screen->InitEvents();
            screen->OfferRegistration();
            return;
    }
}

void SDKBaseInterface::Login(LoginCallback callback) {
    native::SDKImplBridge::sharedInstance()->doLogin(std::move(callback));
}

void SDKBaseInterface::Pay(const OrderInfo* order, PayCallback callback) {
    if (!CheckOrder(order)) return;
    auto& centre = engine::NotificationCenter::Shared();
    const std::string name(SDKNoticeConfig::DO_PAY_SUCCEED);
    // One observer at a time: this payment's callback replaces any earlier one, and a success
    // notice runs it once and drops the registration, however many payments came before.
    centre.RemoveObserver(&kPayObserver, name);
    // The observer is in place before the recharge starts, so an answer arriving during that call
    // is not missed. It captures the callback but not the order, which need not outlive Pay. The
    // callback receives the notice's name, which does not say which order was paid.
    centre.AddObserver(
        name,
        [cb = std::move(callback)](const std::string& notice, const engine::Value&) {
            PayCallback run = cb;  // the observer, and the capture with it, goes at the removal
            engine::NotificationCenter::Shared().RemoveObserver(&kPayObserver, notice);
            if (run) run(notice);
        },
        &kPayObserver);
    // customParam must be filled by now, as it is sent unchanged. A role id that gives no integer
    // goes out as 0.
    native::SDKImplBridge::sharedInstance()->reCharge(order->productCount, order->orderId, order->productName,
                                                      order->serverId, engine::AsInt(order->roleId).value_or(0),
                                                      order->productId, order->customParam);
}

void AccountPaySDK::Pay(const OrderInfo* order, PayCallback callback) {
    if (!CheckOrder(order)) return;
    // The ping is not a condition for paying: without a network client the payment still goes
    // ahead after a warning.
    if (gNetReq != nullptr) {
        gNetReq->ReqPingExtended();
    } else {
        engine::LogWarn("pay: no network client; the extended ping is not sent");
    }
    native::AccountSystem::sharedInstance()->InPay(order->customParam, order->productCount, std::move(callback));
}

void SDKBaseInterface::MonitorLogout() {
    engine::NotificationCenter::Shared().AddObserver(
        std::string(kLogoutNotice),
        [](const std::string&, const engine::Value&) {
            // The frame is looked up when the notice arrives, not at registration, so a logout
            // with no frame present does nothing.
            if (ScreenFramePort* frame = ScreenFrame()) frame->ChangeAccount();
        },
        &kLogoutObserver);
}

void SDKBaseInterface::GameAnalytics(int state) {
    if (gChannelId != kRoleReportChannel || engine::TargetPlatform() != engine::Platform::Android) return;
    if (gDataMgr == nullptr) return;
    const UserInfo& player = gDataMgr->GetUserinfo();
    const engine::Value role = {{"roleId", player.userZoneId},   {"roleName", player.userName},
                                {"roleLevel", player.level},     {"serverId", player.serverId},
                                {"serverName", player.serverName}, {"vipLevel", player.vip},
                                {"diamond", player.rechargeCoinValue}};
    // The report travels by the same InPay call as a payment: the role's JSON takes the place of
    // the custom parameter and `state` that of the amount, and the answer is ignored. Invalid
    // UTF-8, for instance in a player's name, is replaced, since a strict dump would throw.
    native::AccountSystem::sharedInstance()->InPay(role.dump(-1, ' ', false, engine::Value::error_handler_t::replace),
                                                   state, [](const std::string&) {});
}

void SDKBaseInterface::AnalyseChargeStart(const OrderInfo* order) {
    if (!CheckOrder(order) || gEvent == nullptr) return;
    // Prices left null are reported as 0; other values pass unchanged.
    const auto orZero = [](const engine::Value& v) { return v.is_null() ? engine::Value(0) : v; };
    gEvent->Send(gEventId.E_ANALYSE_CHARGE_START,
                 engine::Value{{"orderId", order->customParam},
                               {"iapId", order->productId},
                               {"currencyAmount", orZero(order->tdPrice)},
                               {"currencyType", "CNY"},
                               {"virtualCurrencyAmount", orZero(order->tdVirtualAmount)},
                               {"paymentType", gChannelId}});
}

void SDKBaseInterface::AnalyseChargeSuccess(const std::string& orderId) {
    if (gEvent == nullptr) return;
    // To pair with its start event, orderId must be the customParam text sent there, not the
    // order's numeric orderId.
    gEvent->Send(gEventId.E_ANALYSE_CHARGE_SUCCESS, engine::Value{{"orderId", orderId}});
}

void SDKBaseInterface::RemoveNativeObservers() {
    auto& centre = engine::NotificationCenter::Shared();
    // A payment still waiting for its notice loses its callback here.
    centre.RemoveAllObservers(&kPayObserver);
    centre.RemoveAllObservers(&kLogoutObserver);
}

void SDKBaseInterface::ShowUserCenter() { native::SDKImplBridge::sharedInstance()->showUserCenter(); }
