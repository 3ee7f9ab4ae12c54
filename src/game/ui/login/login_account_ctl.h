#pragma once
// The account popup of the channels with quick registration: the player enters an account name
// and a password, ticks the two agreement boxes and confirms; the popup hands name, password and
// login type 1 to the callback it was opened with, and says "注册成功" when the login controller
// reports the registration. Three module-level objects, one of each for the run: the view (the
// popup's layer and boxes), the data part (holds nothing) and the controller.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"

class EventArg;

class LoginAccountView {
public:
    static constexpr int kAccountMaxLength = 12;
    static constexpr int kPasswordMaxLength = 20;
    static constexpr std::size_t kMinLength = 6;
    static constexpr std::size_t kMaxLength = 20;

    ~LoginAccountView();
    static const LayoutLookups& Layout();

    void Enter();
    void Execute();
    void Exit();
    void Destroy();
    void SetupInputBox();
    void SetBtnConfirm(bool on);
    void SetCheckBox();
    // True when no byte of the text is above 128.
    static bool CheckIsAssciC(std::string_view text);
    void ShowConfirmButton();
    void CheckTextLength();

    engine::TouchGroup* GetView() const { return view.Get(); }
    engine::Widget* GetRoot() const { return root.Get(); }
    engine::EditBox* GetEditBoxAccount() const { return editBoxAccount; }
    engine::EditBox* GetEditBoxPassword() const { return editBoxPassword; }

    engine::RefPtr<engine::TouchGroup> view;
    engine::RefPtr<engine::Widget> root;
    engine::EditBox* editBoxAccount = nullptr;
    engine::EditBox* editBoxPassword = nullptr;
    engine::ScheduleHandle boxTimer = engine::kNoSchedule;

private:
    engine::EditBox* MakeBox(std::string_view panel, int maxLength, std::string_view placeholder, bool masked);
    void OnBoxEvent(engine::EditBoxEvent event, engine::EditBox* box);
    bool RuleHolds() const;
};

class LoginAccountData {
public:
    void Enter() {}
    void Execute() {}
    void Exit() {}
    void Destroy() {}
};

class LoginAccountCtl {
public:
    using Callback = std::function<void(const std::string& account, const std::string& password, int loginType)>;

    ~LoginAccountCtl();

    void Enter(Callback callback);
    void Execute();
    void Exit();
    void Destroy();
    void HandleRegisterSucc(const EventArg& arg);

    LoginAccountView& GetView() { return view; }
    LoginAccountData& GetData() { return data; }
    const Callback& GetFuncCallback() const { return fCallback; }
    void SetFuncCallback(Callback callback) { fCallback = std::move(callback); }

private:
    void SetTargetAction();

    LoginAccountView view;
    LoginAccountData data;
    Callback fCallback;
    bool listening_ = false;
};
