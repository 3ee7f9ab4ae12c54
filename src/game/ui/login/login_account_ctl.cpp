/*
 * Runs the account popup: the view loads the layout, adds two text boxes a frame later and keeps
 * the confirm button in line with the input, while the controller wires the buttons and passes the
 * typed name and password to the callback given to Enter. The popup stays up after confirming; the
 * registration event brings a message whose callback closes it. The same objects serve one opening
 * after another, so Destroy clears the pointers, the timer and the listener flag for the next
 * Enter.
 */
#include "game/ui/login/login_account_ctl.h"

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/overload_rules.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "native/account_system.h"

namespace {

template <typename T>
T* Widget(engine::Widget& root, std::string_view path) {
    return engine::FindWidget<T>(root, path, "LoginAccount.json");
}

}  // namespace

// ---- view ----

LoginAccountView::~LoginAccountView() { screen_kit::FrameScheduler().Unschedule(boxTimer); }

const LayoutLookups& LoginAccountView::Layout() {
    static const LayoutLookups kLayout{"LoginAccountView", "LoginAccount.json", {
        {"panelAccount", "Panel"},
        {"panelPassword", "Panel"},
        {"btnConfirm", "Button"},
        {"btnBack", "Button"},
        {"CheckBox_1", "CheckBox"},
        {"CheckBox_2", "CheckBox"},
        {"btnRead_0", "Button"},
        {"btnRead_1", "Button"},
    }};
    return kLayout;
}

// Builds a new layer on each call and gives it no parent. If the layout does not load, root is
// null and Execute, SetupInputBox and ShowConfirmButton do nothing.
void LoginAccountView::Enter() {
    view = engine::MakeRef<engine::TouchGroup>(UIMgr::OVERTOP_CARD_INFO_PRIORITY);
    root = engine::LoadLayout(Layout().layoutFile);
    if (root) view->AddWidget(root);
}

void LoginAccountView::Execute() {
    if (!root) return;
    SetBtnConfirm(false);
    SetCheckBox();
    screen_kit::FrameScheduler().Unschedule(boxTimer);
    // The boxes need the layout in place: one frame later.
    boxTimer = screen_kit::FrameScheduler().ScheduleNextFrame([this] {
        boxTimer = engine::kNoSchedule;
        SetupInputBox();
    }, "account popup: text boxes");
}

void LoginAccountView::Exit() {
    screen_kit::FrameScheduler().Unschedule(boxTimer);
    boxTimer = engine::kNoSchedule;
    if (view && view->GetParent() != nullptr) {
        // The extra reference keeps the layer alive until RemoveFromParent returns, whatever the
        // clean-up releases.
        engine::RefPtr<engine::TouchGroup> keep = view;
        keep->RemoveFromParent(true);
    }
}

// The box pointers own nothing and point into the layout tree, so they go to null along with it;
// RuleHolds and the confirm handler test for that.
void LoginAccountView::Destroy() {
    view.Reset();
    root.Reset();
    editBoxAccount = nullptr;
    editBoxPassword = nullptr;
}

engine::EditBox* LoginAccountView::MakeBox(std::string_view panelName, int maxLength, std::string_view placeholder,
                                           bool masked) {
    auto* panel = Widget<engine::Widget>(*root, panelName);
    engine::EditBox* box =
        login_screens::AddAccountBox(*panel, maxLength, placeholder, masked, UIMgr::OVERTOP_CARD_INFO_PRIORITY - 1);
    box->RegisterEventHandler([this](engine::EditBoxEvent e, engine::EditBox* b) { OnBoxEvent(e, b); });
    return box;
}

void LoginAccountView::SetupInputBox() {
    if (!root) return;
    editBoxAccount = MakeBox("panelAccount", kAccountMaxLength, "请输入账号", false);
    editBoxPassword = MakeBox("panelPassword", kPasswordMaxLength, "密码长度6-20位", true);
}

// Confirm is worked out again when editing begins and when it ends, not on each key. The messages
// come at the end alone: under 6 bytes gives 1105, and a text of 6 to 20 bytes with a byte above
// 128 gives 1106.
void LoginAccountView::OnBoxEvent(engine::EditBoxEvent event, engine::EditBox* box) {
    if (event == engine::EditBoxEvent::Began) {
        ShowConfirmButton();
        return;
    }
    if (event != engine::EditBoxEvent::Return) return;
    ShowConfirmButton();
    const std::string& text = box->GetText();
    if (text.size() < kMinLength) {
        screen_kit::ShowErrorBox(1105);
    } else if (text.size() <= kMaxLength && !CheckIsAssciC(text)) {
        screen_kit::ShowErrorBox(1106);
    }
}

void LoginAccountView::SetBtnConfirm(bool on) {
    auto* confirm = Widget<engine::Button>(*root, "btnConfirm");
    confirm->SetHighlighted(!on);
    confirm->SetTouchEnabled(on);
}

void LoginAccountView::SetCheckBox() {
    Widget<engine::CheckBox>(*root, "CheckBox_1")->SetSelectedState(true);
    Widget<engine::CheckBox>(*root, "CheckBox_2")->SetSelectedState(true);
}

bool LoginAccountView::CheckIsAssciC(std::string_view text) {
    // The unsigned type matters: as signed char the bytes of Chinese text would be negative and
    // pass the test. In UTF-8 "请" starts with 232 and is refused.
    for (unsigned char c : text) {
        if (c > 128) return false;
    }
    return true;
}

// False until both text boxes exist, so confirm stays off during the first frame even with both
// agreements ticked. Lengths are in bytes.
bool LoginAccountView::RuleHolds() const {
    if (!Widget<engine::CheckBox>(*root, "CheckBox_1")->GetSelectedState()) return false;
    if (!Widget<engine::CheckBox>(*root, "CheckBox_2")->GetSelectedState()) return false;
    for (const engine::EditBox* box : {editBoxAccount, editBoxPassword}) {
        if (box == nullptr || box->GetText().size() < kMinLength || !CheckIsAssciC(box->GetText())) return false;
    }
    return true;
}

void LoginAccountView::ShowConfirmButton() {
    if (root) SetBtnConfirm(RuleHolds());
}

void LoginAccountView::CheckTextLength() {
    for (const engine::EditBox* box : {editBoxAccount, editBoxPassword}) {
        if (box != nullptr && box->GetText().size() < kMinLength) {
            screen_kit::ShowErrorBox(1105);
            return;
        }
    }
}

// ---- controller ----

LoginAccountCtl::~LoginAccountCtl() {
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.E_REGISTER_SUCC, this, &LoginAccountCtl::HandleRegisterSucc);
}

void LoginAccountCtl::Enter(Callback callback) {
    fCallback = std::move(callback);
    // The controller is reused for each opening; the flag keeps a second Enter from registering
    // twice.
    if (!listening_) {
        gEvent->Reg(gEventId.E_REGISTER_SUCC, this, &LoginAccountCtl::HandleRegisterSucc);
        listening_ = true;
    }
    view.Enter();
    data.Enter();
    if (view.GetRoot() != nullptr) SetTargetAction();
    Execute();
}

void LoginAccountCtl::Execute() {
    data.Execute();
    view.Execute();
}

void LoginAccountCtl::Exit() { view.Exit(); }

void LoginAccountCtl::Destroy() {
    // Exit comes first, while view still refers to the layer it has to take off.
    Exit();
    view.Destroy();
    data.Destroy();
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.E_REGISTER_SUCC, this, &LoginAccountCtl::HandleRegisterSucc);
    listening_ = false;
}

void LoginAccountCtl::HandleRegisterSucc(const EventArg&) {
    screen_kit::ShowBox(LanguageReader::GetString("注册成功"), [] { login_screens::DestroyLoginAccount(); });
}

void LoginAccountCtl::SetTargetAction() {
    engine::Widget& root = *view.GetRoot();
    screen_kit::OnTouchEnded(Widget<engine::Button>(root, "btnBack"), [] { login_screens::DestroyLoginAccount(); });
    screen_kit::OnTouchEnded(Widget<engine::Button>(root, "btnConfirm"), [this] {
        // The callback is read at the touch, so one set later with SetFuncCallback is used.
        // LoginCtl answers a successful login of type 1 with E_REGISTER_SUCC, which
        // HandleRegisterSucc waits for.
        if (!fCallback || view.GetEditBoxAccount() == nullptr || view.GetEditBoxPassword() == nullptr) return;
        fCallback(view.GetEditBoxAccount()->GetText(), view.GetEditBoxPassword()->GetText(), 1);
    });
    for (const char* name : {"CheckBox_1", "CheckBox_2"}) {
        // Unticking either box turns confirm off at once, and ticking it again tests the texts
        // anew.
        Widget<engine::CheckBox>(root, name)->AddEventListener([this](engine::CheckBox*, engine::CheckBoxEvent) {
            view.ShowConfirmButton();
        });
    }
    screen_kit::OnTouchEnded(Widget<engine::Button>(root, "btnRead_0"), [] { native::AccountSystem::sharedInstance()->InAbout(true); });
    screen_kit::OnTouchEnded(Widget<engine::Button>(root, "btnRead_1"), [] { native::AccountSystem::sharedInstance()->InAbout(false); });
}
