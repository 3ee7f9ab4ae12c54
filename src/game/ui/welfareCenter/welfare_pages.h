#pragma once
// The welfare tab pages other than the reward-row tabs: seven-day login and level gifts, month
// card and growth plan, VIP, gift code and friend invitation, first and total recharge. Each is a
// page object of the host, made once and kept for the run; its widgets last one opening.
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/common/friend_invite_popup.h"
#include "game/ui/welfareCenter/welfare_center_ui.h"

namespace welfare_ui {

// A design table's rows in order, or none (logged) when the module is missing.
std::vector<engine::Value> Rows(std::string_view module, std::string_view published = {});
// A module's companion value as text ("" when absent).
std::string ModuleText(std::string_view module, std::string_view name);
// The host's next-frame step that removes itself before it runs.
void NextFrame(engine::ScheduleHandle& handle, std::function<void()> fn, const char* name);
void Cancel(engine::ScheduleHandle& handle);
void ShowCodeText(const engine::Value& reply);
// The nine-slice code field of the welfare pages: 15 characters, touch priority -1.
engine::RefPtr<engine::EditBox> CreateEditBox(const char* placeholder, engine::Size size = {322, 47});

// Seven-day login (by login days) or level gifts (by level).
class LadderPage : public WelfarePage {
public:
    explicit LadderPage(bool byLevel) : byLevel_(byLevel) {}
    ~LadderPage() override;
    void Refresh(engine::Widget& root) override;
    float ScrollPercent() const { return scrollPercent_; }

private:
    bool byLevel_;
    float scrollPercent_ = 0;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

class MonthCardPage : public WelfarePage {
public:
    void Refresh(engine::Widget& root) override;
};

class GrowPlanPage : public WelfarePage {
public:
    ~GrowPlanPage() override;
    void Refresh(engine::Widget& root) override;
    void HandleXingZuanBuy(const EventArg& arg);
};

class VipPage : public WelfarePage {
public:
    explicit VipPage(WelfareCenterUI& host) : host_(host) {}
    ~VipPage() override;
    void Refresh(engine::Widget& root) override { refreshVIP(root, std::nullopt); }
    void refreshVIP(engine::Widget& root, std::optional<int> page);
    int Page() const { return page_; }

private:
    WelfareCenterUI& host_;
    int page_ = 1;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

class CdkPage : public WelfarePage {
public:
    ~CdkPage() override;
    void Refresh(engine::Widget& root) override;
    void CDKEYRewardResp(const EventArg& arg);
    engine::EditBox* Box() const { return box_.Get(); }

private:
    engine::RefPtr<engine::EditBox> box_;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

class FriendInvitePage : public WelfarePage {
public:
    ~FriendInvitePage() override;
    void Refresh(engine::Widget& root) override;
    void OnUserFind(const engine::Value& found) override;
    void OnFriendInvite(const engine::Value& reply) override;
    engine::EditBox* Box() const { return FriendEditBox.Get(); }
    engine::TouchGroup* Popup() const { return popup_.Layer(); }

    engine::RefPtr<engine::EditBox> FriendEditBox;
    std::string friendCode;

private:
    friend_invite::Popup popup_;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

class FirstPayPage : public WelfarePage {
public:
    void Refresh(engine::Widget& root) override;
};

class TotalPayPage : public WelfarePage {
public:
    ~TotalPayPage() override;
    void Refresh(engine::Widget& root) override;
    void HandleTotalPayResp(const EventArg& arg);
    // "%d月%d日 ~ %d月%d日" of the window's start and end, local time.
    static std::string WindowText(std::int64_t st, std::int64_t et);

private:
    void Claim(int step);
    engine::Value pending_;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

}  // namespace welfare_ui
