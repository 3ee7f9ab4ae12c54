#pragma once
// `SDKBaseInterface`: what every distribution channel offers the client (login-screen set-up,
// channel login, payment, user centre, role report, charge analytics). The manager makes one
// instance per channel of its channel table when it is made; AccountPaySDK replaces the payment
// of the channels that pay through the account bridge. The instances live as long as the manager.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/common/base_class.h"
#include "game/sdk/order_info.h"

// The login screen as a channel sets it up: the login screen (ui/login) implements it and hands
// itself over, so the channel reaches the screen without knowing it.
class ChannelLoginScreen {
public:
    virtual ~ChannelLoginScreen() = default;
    // The account form.
    virtual void InitUI() = 0;
    virtual void InitEvents() = 0;
    // The channel's own login: the enter area starts Login.
    virtual void InitUI_Mob() = 0;
    virtual void InitEvents_Mob() = 0;
    // Quick registration opens the account pop-up; the login button then logs in only.
    virtual void OfferRegistration() = 0;
};

// How the login screen of a channel is set up.
enum class LoginSetup {
    AccountForm,                   // InitUI, InitEvents
    ChannelLogin,                  // InitUI_Mob, InitEvents_Mob: the enter area starts Login
    AccountFormWithRegistration,   // the account form, "quickloginbtn" opening the account pop-up
};

class SDKBaseInterface : public BaseClass {
public:
    // Text "token:<v>,userId:<v>,userName:<v>," and the success flag; may come on any thread.
    using LoginCallback = std::function<void(const std::string& text, bool ok)>;
    // "1004" from the channel bridge, or the account bridge's JSON order.
    using PayCallback = std::function<void(const std::string& text)>;

    SDKBaseInterface(std::string jsonFileName, LoginSetup setup);
    std::string_view ClassName() const override { return "SDKBaseInterface"; }

    void PaySplash() {}
    // Remembers the screen and sets up the channel's variant on it.
    void InitLoginUI(ChannelLoginScreen* screen);
    LoginSetup GetLoginSetup() const { return loginSetup_; }
    void Login(LoginCallback callback);
    // Through the channel bridge: reCharge, answered by one "1004".
    virtual void Pay(const OrderInfo* order, PayCallback callback);
    void MonitorLogout();
    // The role report; acts only for channel 1019 on Android.
    void GameAnalytics(int state);
    void AnalyseChargeStart(const OrderInfo* order);
    void AnalyseChargeSuccess(const std::string& orderId);
    std::unique_ptr<OrderInfo> CreateOrderInfo() const { return std::make_unique<OrderInfo>(); }
    void ShowUserCenter();
    // Drops the payment and logout observers, so nothing is called back once the channel
    // instances are gone.
    static void RemoveNativeObservers();

    const std::string& GetJsonFileName() const { return jsonFileName; }
    void SetJsonFileName(std::string name) { jsonFileName = std::move(name); }
    ChannelLoginScreen* GetOTarget() const { return oTarget; }
    void SetOTarget(ChannelLoginScreen* screen) { oTarget = screen; }
    void SetLoginCallback(LoginCallback callback) { fLoginCallback = std::move(callback); }
    const LoginCallback& GetLoginCallback() const { return fLoginCallback; }
    void SetLoginState(bool state) { bLoginState = state; }
    bool GetLoginState() const { return bLoginState; }

protected:
    // False (with the console message and a stack trace) for a missing order.
    static bool CheckOrder(const OrderInfo* order);

private:
    bool bLoginState = false;
    LoginCallback fLoginCallback;
    std::string jsonFileName;
    ChannelLoginScreen* oTarget = nullptr;
    LoginSetup loginSetup_;
};

// Channels 1005 and 1020: the extended ping first, then InPay of the account bridge; no "1004".
class AccountPaySDK : public SDKBaseInterface {
public:
    using SDKBaseInterface::SDKBaseInterface;
    void Pay(const OrderInfo* order, PayCallback callback) override;
};
