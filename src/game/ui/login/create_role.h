#pragma once
// `CreateRole`: a complete screen for naming a new role and picking one of two advisers. The
// screen manager never opens it (new roles are made in the opening dialogue); opened on
// "CreateRole.json" with the login controller, it chooses adviser 10641 first, fills the name box
// with a random name for the adviser's sex and registers the role with the chosen adviser.
#include <cstdint>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class EventArg;
class LoginCtl;

class CreateRole : public UIBase {
public:
    static constexpr const char* kLayoutFile = "CreateRole.json";
    static constexpr std::int64_t kFirstAdviser = 10641;
    static constexpr std::int64_t kSecondAdviser = 10671;
    static const LayoutLookups& Layout();

    CreateRole() : UIBase("CreateRole") {}
    ~CreateRole() override;

    // The screen base set-up now, the screen's own on the next frame.
    void Init(engine::RefPtr<engine::Widget> root, LoginCtl* loginCtl);
    void GetRandomName(int sex);
    void HandleRandomNameResp(const EventArg& arg);
    void Destroy() override;

    std::int64_t ChosenAdviser() const { return staffId_; }
    int NameSex() const { return sex_; }
    engine::EditBox* NameBox() const { return nameBox_.Get(); }

private:
    void InitUI() override;
    void InitEvents() override;
    void ChooseAdviser(std::int64_t adviserId);
    void EnterGame();

    LoginCtl* loginCtl_ = nullptr;
    std::int64_t staffId_ = kFirstAdviser;
    int sex_ = 2;
    bool listening_ = false;
    engine::ScheduleHandle setUp_ = engine::kNoSchedule;
    engine::RefPtr<engine::EditBox> nameBox_;
    engine::ImageView* imgSelected1 = nullptr;
    engine::ImageView* imgSelected2 = nullptr;
    engine::ImageView* imgStaffBody = nullptr;
};
