/*
 * Builds the sign-in background and then runs one of two login forms on it. Build places the hero
 * and particles and schedules InitLoginUI for the next frame, which lets the channel's SDK object
 * call back the set-up methods it wants. In the account form a tap on the login button reads both
 * boxes and sends the request through the login controller. In the channel form a tap starts the
 * SDK login, and a per-frame check waits for the relay to deliver an answer before the same
 * request goes out with the channel's token. Each set-up's UI half must run before its events
 * half.
 */
#include "game/ui/login/login_ui.h"

#include "engine/anim/armature_data.h"
#include "engine/anim/particle_system.h"
#include "engine/config.h"
#include "engine/log.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_const.h"
#include "game/common/overload_rules.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/sdk/channel_login.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int kBoxPriority = -1;
constexpr const char* kEnterEffect = "effect1027_entergame";
constexpr const char* kLogoEffect = "effect1028_logo";

// The effect's name is both folder and file: "effect1028_logo" gives gEffectPath +
// "/effect1028_logo/effect1028_logo.ExportJson".
std::string EffectFile(const std::string& name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

// The cache must know the effect's file before Create can find the armature by its bare name, so
// the order of the two calls matters.
engine::RefPtr<engine::Armature> MakeArmature(const std::string& name) {
    engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile(name));
    return engine::Armature::Create(name);
}

// The fixed password a channel login passes: a setting.
std::string ChannelPassword() {
    return engine::GetString(engine::Config::Shared().Values(), "channelRememberedPassword", "583027");
}

// Returns the text between `key` and the next comma. In "token:T,userId:U,userName:N," the key
// "userId:" is found at 8, its value starts at 15 and the comma is at 16, so the result is "U". A
// comma directly behind the key gives an empty string, which is present, unlike a missing key or
// comma.
std::optional<std::string> FieldAfter(std::string_view text, std::string_view key) {
    const auto at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const auto from = at + key.size();
    const auto comma = text.find(',', from);
    if (comma == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(from, comma - from));
}

// The login controller of the run, through which the channel's buttons log in.
LoginCtl* Controller() {
    // Null before the screen manager exists and also when its login controller is not a LoginCtl,
    // so callers have to test the result.
    return gUIMgr != nullptr ? dynamic_cast<LoginCtl*>(gUIMgr->GetLoginCtl()) : nullptr;
}

}  // namespace

ChannelLoginFields ParseChannelLoginFields(std::string_view text) {
    return {FieldAfter(text, "token:"), FieldAfter(text, "userId:"), FieldAfter(text, "userName:")};
}

// Quick registration opens the account popup; the login button logs in only (type 0). The
// handlers reach the screen through the controller, so a screen built later is the one served.
void LoginUI::OfferRegistration() {
    screen_kit::OnTouchEnded(btnQuickLogin, [] {
        login_screens::OpenLoginAccount([](const std::string& account, const std::string& password, int type) {
            LoginCtl* ctl = Controller();
            if (ctl == nullptr) return;
            // The account from the popup is shown in the form as well as sent, but the request
            // goes out even when no login screen exists.
            if (LoginUI* current = ctl->GetLoginScreen()) current->SetAccountAndPassword(account, password);
            ctl->RequestLogin(account, password, {}, type);
        });
    });
    screen_kit::OnTouchEnded(btnLogin, [] {
        LoginCtl* ctl = Controller();
        LoginUI* current = ctl != nullptr ? ctl->GetLoginScreen() : nullptr;
        // The boxes are null until InitUI has run on the current screen, so both are checked
        // before their texts are read.
        if (current == nullptr || current->editBoxAccount == nullptr || current->editBoxPassword == nullptr) return;
        ctl->RequestLogin(current->editBoxAccount->GetText(), current->editBoxPassword->GetText(), {}, 0);
    });
}

LoginUI::LoginUI() : UIBase("LoginUI") {}

// Both scheduled callbacks capture `this`, so they are cancelled before the members go. The
// destructor is defined here because relay_ points to a type that the header only
// forward-declares, and deleting it needs the full type.
LoginUI::~LoginUI() {
    screen_kit::FrameScheduler().Unschedule(setup_);
    screen_kit::FrameScheduler().Unschedule(poll_);
    RemoveListeners();
}

const LayoutLookups& LoginUI::AccountLayout() {
    static const LayoutLookups kLayout{"LoginUI", "Login.json", {
        {"panelBg", "Panel"},
        {"login_Button", "Button"},
        {"quickloginbtn", "Button"},
        {"loginPanel", "Panel"},
        {"loginPanel/CheckBox", "CheckBox"},
        {"panelAccount", "Panel"},
        {"panelPassword", "Panel"},
    }};
    return kLayout;
}

const LayoutLookups& LoginUI::KoreanLayout() {
    // Only the layout file differs. The widget names are shared with the account layout, so InitUI
    // and InitEvents find the same widgets in both.
    static const LayoutLookups kLayout{"LoginUI", "Login_Korean.json", AccountLayout().widgets};
    return kLayout;
}

const LayoutLookups& LoginUI::ChannelLayout() {
    static const LayoutLookups kLayout{"LoginUI", "Login_mob.json", {
        {"panelBg", "Panel"},
        {"panelEnter", "Panel"},
        {"panelLogo", "Panel"},
    }};
    return kLayout;
}

engine::TouchGroup* LoginUI::Build(engine::RefPtr<engine::Widget> root) {
    UIBase::Init(std::move(root));
    // Without a root panel neither the background nor the set-up is made, so the channel is not
    // asked for a form.
    if (!rootPanel) return GetUILayer();
    // placed on the screen the player has, not on the design size
    const engine::Size screen = gDeviceLogicResolutionSize;
    // The title hero, Arthur, idling behind the sign-in.
    bgSkeletonNode = engine::SkeletonAnimation::Create("models/arthur.json", "models/arthur.atlas", gScale);
    bgSkeletonNode->SetPosition({screen.width / 2, -4});
    bgSkeletonNode->SetAnimation(0, "idle3", true);
    Find<engine::Panel>("panelBg")->AddChild(bgSkeletonNode);
    for (const char* effect : {"flame1015_parti", "smoke1015_parti"}) {
        auto particles = engine::ParticleSystem::Create(gEffectPath + "/" + effect + "/" + effect + ".plist");
        // Just outside the screen: with 1000 x 600 the emitters sit at (1100, -60).
        particles->SetPosition({screen.width * 1.1f, screen.height * -0.1f});
        uiLayer->AddChild(particles);
    }
    // InitUI reads CtlObject in that later frame, so the owner has to set it between Build and
    // then, or the remembered account is not filled in. The handle is cleared first because its
    // callback has already fired.
    std::weak_ptr<void> alive = AliveToken();
    setup_ = screen_kit::FrameScheduler().ScheduleNextFrame([this, alive] {
        if (alive.expired()) return;
        setup_ = engine::kNoSchedule;
        InitLoginUI();
    }, "login screen: channel set-up");
    return GetUILayer();
}

void LoginUI::InitLoginUI() {
    SDKBaseInterface* sdk = gSDKMgr != nullptr ? gSDKMgr->ShareInstance() : nullptr;
    if (sdk == nullptr) {
        engine::LogWarn("login screen: channel {} has no SDK object; the screen takes no input", gChannelId);
        return;
    }
    sdk->InitLoginUI(this);
}

// ---- account variant ----

engine::EditBox* LoginUI::MakeBox(engine::Panel& panel, int maxLength, std::string_view placeholder, bool masked) {
    return login_screens::AddAccountBox(panel, maxLength, placeholder, masked, kBoxPriority);
}

// The login button is switched off while the boxes are made and comes on only once both exist and
// are filled. InitEvents relies on the buttons and boxes found here.
void LoginUI::InitUI() {
    btnLogin = Find<engine::Button>("login_Button");
    btnQuickLogin = Find<engine::Button>("quickloginbtn");
    btnLogin->SetBright(false);
    btnLogin->SetTouchEnabled(false);
    editBoxAccount = MakeBox(*Find<engine::Panel>("panelAccount"), kAccountMaxLength, "请输入账号", false);
    editBoxPassword = MakeBox(*Find<engine::Panel>("panelPassword"), kPasswordMaxLength, "密码长度6-20位", true);
    // The remembered values show whatever the check box says.
    if (CtlObject != nullptr) SetAccountAndPassword(CtlObject->SavedAccount(), CtlObject->SavedPassword());
    btnLogin->SetBright(true);
    btnLogin->SetTouchEnabled(true);
}

void LoginUI::InitEvents() {
    std::weak_ptr<void> alive = AliveToken();
    screen_kit::OnTouchEnded(btnLogin, alive, [this] {
        username = editBoxAccount->GetText();
        password = editBoxPassword->GetText();
        if (CtlObject != nullptr) CtlObject->RequestLogin(username, password);
    });
    // Quick registration does nothing unless the channel gives it a function.
    screen_kit::OnTouchEnded(btnQuickLogin, alive, [] {});
    Find<engine::CheckBox>("loginPanel/CheckBox")->SetSelectedState(true);
    // Both registrations are undone in RemoveListeners with the same event, object and method;
    // listening_ records that there is something to undo.
    gEvent->Reg(gEventId.E_DISCONN, this, &LoginUI::DisconnCallback);
    gEvent->Reg(gEventId.E_CONN_SUCCEED, this, &LoginUI::ConnectSucced);
    listening_ = true;
}

// Reached from Destroy and again from the destructor. The flag makes the second call do nothing,
// as it does for a channel form, which registers no listeners.
void LoginUI::RemoveListeners() {
    if (!listening_ || gEvent == nullptr) return;
    listening_ = false;
    gEvent->Remove(gEventId.E_DISCONN, this, &LoginUI::DisconnCallback);
    gEvent->Remove(gEventId.E_CONN_SUCCEED, this, &LoginUI::ConnectSucced);
}

// A box that was not built is skipped, so the call has no effect on a channel form.
void LoginUI::SetAccountAndPassword(const std::string& account, const std::string& pwd) {
    if (editBoxAccount != nullptr) editBoxAccount->SetText(account);
    if (editBoxPassword != nullptr) editBoxPassword->SetText(pwd);
}

void LoginUI::ConnectSucced(const EventArg&) {
    if (btnLogin == nullptr) return;
    btnLogin->SetBright(true);
    btnLogin->SetTouchEnabled(true);
}

// ---- channel variant ----

void LoginUI::InitUI_Mob() {
    // "Animation1" is the waiting state of the enter effect; OnEnterTapped switches it to
    // "Animation2". The effect is kept in a member because later steps change or remove it, while
    // the logo is left to its panel.
    auto* enter = Find<engine::Panel>("panelEnter");
    armatureEnterEffect = MakeArmature(kEnterEffect);
    armatureEnterEffect->SetPosition(screen_kit::SlotCentre(*enter));
    armatureEnterEffect->GetAnimation().Play("Animation1");
    armatureEnterEffect->SetVisible(true);
    enter->AddChild(armatureEnterEffect);
    isEnteringGame = false;
    auto* logo = Find<engine::Panel>("panelLogo");
    auto armatureLogo = MakeArmature(kLogoEffect);
    armatureLogo->SetPosition(logo->FromCorner({logo->GetContentSize().width / 2, logo->GetContentSize().height / 10}));
    armatureLogo->GetAnimation().Play("Animation1");
    logo->AddChild(armatureLogo);
}

void LoginUI::InitEvents_Mob() {
    // Made before the tap handler is attached, since OnEnterTapped uses relay_ without a check.
    relay_ = std::make_unique<ChannelLoginRelay>([this](const std::string& text, bool ok) { OnChannelAnswer(text, ok); });
    auto* enter = Find<engine::Panel>("panelEnter");
    enter->SetTouchEnabled(true);
    screen_kit::OnTouchEnded(enter, AliveToken(), [this] { OnEnterTapped(); });
}

void LoginUI::OnEnterTapped() {
    // Only a successful answer sets isEnteringGame. Until one arrives, another tap calls the SDK's
    // login again and restarts the check.
    if (isEnteringGame) return;
    if (armatureEnterEffect) armatureEnterEffect->GetAnimation().Play("Animation2");
    if (SDKBaseInterface* sdk = gSDKMgr != nullptr ? gSDKMgr->ShareInstance() : nullptr) sdk->Login(relay_->Callback());
    // A later tap replaces the check, so one success leads to one login request.
    screen_kit::FrameScheduler().Unschedule(poll_);
    std::weak_ptr<void> alive = AliveToken();
    poll_ = screen_kit::FrameScheduler().Schedule([this, alive](float) {
        if (!alive.expired()) PollChannelLogin();
    }, 0, false, "login screen: channel login check");
}

// engine thread: the relay hands the stored answer over inside the per-frame check.
void LoginUI::OnChannelAnswer(const std::string& text, bool ok) {
    const ChannelLoginFields fields = ParseChannelLoginFields(text);
    // Started afresh for each answer, so no field of an earlier attempt stays in; a field the text
    // lacks is left out instead of being sent empty.
    sdkInfo_ = engine::Value::object();
    if (fields.userName) sdkInfo_["sdkUserName"] = *fields.userName;
    if (fields.userId) sdkInfo_["sdkUserId"] = *fields.userId;
    if (fields.token) sdkInfo_["sdkTokenId"] = *fields.token;
    // An absent token and an empty one, as in "token:,", both end up as "" and fail the test
    // below.
    lastToken_ = fields.token.value_or("");
    // Without a token there is no name to log in with: counted as a failed channel login.
    const bool success = ok && !lastToken_.empty();
    if (ok && !success) engine::LogWarn("login screen: the channel login reported success without a token");
    channelLoggedIn_ = success;
    isEnteringGame = success;
    // After a failure the effect returns to its waiting state and the panel accepts a new tap.
    if (!success && armatureEnterEffect) armatureEnterEffect->GetAnimation().Play("Animation1");
}

// CheckOnce may run OnChannelAnswer, which sets channelLoggedIn_, so the flag is read straight
// after it. A failed or outstanding answer leaves the check running; success stops it before the
// request, so the request is sent once.
void LoginUI::PollChannelLogin() {
    relay_->CheckOnce();
    if (!channelLoggedIn_) return;
    screen_kit::FrameScheduler().Unschedule(poll_);
    poll_ = engine::kNoSchedule;
    if (armatureEnterEffect) armatureEnterEffect->RemoveFromParent(true);
    // The channel's token takes the place of the account name, and the fields gathered in sdkInfo_
    // go along.
    if (CtlObject != nullptr) CtlObject->RequestLogin(lastToken_, ChannelPassword(), sdkInfo_);
}

void LoginUI::Destroy() {
    UIBase::Destroy();
    RemoveListeners();
}
