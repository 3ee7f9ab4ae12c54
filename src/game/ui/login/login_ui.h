#pragma once
// `LoginUI`: the first screen, an animated background with one of two ways in. The account
// variant has an account box, a password box, a login button, a quick-registration button and a
// remember check box; the channel variant has a tap-to-enter panel that runs the channel's own
// login. The screen does not choose: one frame after it is built it asks the channel's SDK object
// to set it up (InitUI/InitEvents or InitUI_Mob/InitEvents_Mob). The login controller builds it,
// owns it and drops it when the login succeeds or starts over.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/armature.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/panel.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/sdk/sdk_base_interface.h"
#include "game/ui/ui_base.h"

class EventArg;
class LoginCtl;
class ChannelLoginRelay;

// The fields of a channel login's result text ("token:T,userId:U,userName:N,", any order); a
// key without a comma behind its value is absent.
struct ChannelLoginFields {
    std::optional<std::string> token, userId, userName;
};
ChannelLoginFields ParseChannelLoginFields(std::string_view text);

class LoginUI : public UIBase, public ChannelLoginScreen {
public:
    // As long as the account popup's box: every account a registration makes can sign in.
    static constexpr int kAccountMaxLength = 12;
    static constexpr int kPasswordMaxLength = 20;

    LoginUI();
    ~LoginUI() override;

    // The lookups of the three layouts the channels use.
    static const LayoutLookups& AccountLayout();
    static const LayoutLookups& KoreanLayout();
    static const LayoutLookups& ChannelLayout();

    // Builds the background and schedules the variant's set-up for the next frame.
    engine::TouchGroup* Build(engine::RefPtr<engine::Widget> root);
    void InitLoginUI();
    // Account variant.
    void InitUI() override;
    void InitEvents() override;
    // Channel variant.
    void InitUI_Mob() override;
    void InitEvents_Mob() override;
    // The account form of the channels with quick registration: its button opens the account
    // pop-up, the login button logs in only.
    void OfferRegistration() override;

    void SetAccountAndPassword(const std::string& account, const std::string& pwd);
    void ConnectSucced(const EventArg& arg);
    void DisconnCallback(const EventArg&) {}
    void Destroy() override;

    LoginCtl* CtlObject = nullptr;
    engine::Button* btnLogin = nullptr;
    engine::Button* btnQuickLogin = nullptr;
    engine::EditBox* editBoxAccount = nullptr;
    engine::EditBox* editBoxPassword = nullptr;
    std::string username;
    std::string password;
    engine::RefPtr<engine::SkeletonAnimation> bgSkeletonNode;
    engine::RefPtr<engine::Armature> armatureEnterEffect;
    bool isEnteringGame = false;

private:
    engine::EditBox* MakeBox(engine::Panel& panel, int maxLength, std::string_view placeholder, bool masked);
    void OnEnterTapped();
    void OnChannelAnswer(const std::string& text, bool ok);
    void PollChannelLogin();
    void RemoveListeners();

    engine::ScheduleHandle setup_ = engine::kNoSchedule;
    engine::ScheduleHandle poll_ = engine::kNoSchedule;
    std::unique_ptr<ChannelLoginRelay> relay_;
    engine::Value sdkInfo_ = engine::Value::object();
    std::string lastToken_;
    bool channelLoggedIn_ = false;
    bool listening_ = false;
};
