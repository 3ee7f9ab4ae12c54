/*
 * Shows the parsed notices as a scrolling list cloned from hidden template cells, then carries the
 * login flow on when the player confirms. Init collects the templates, detaches them and only then
 * fills the list, because a refresh looks its cells up in tCellPanelObj. While there are no
 * notices, the refresh repeats once a second. Confirm closes the popup and runs the stored
 * callback, either at once or after the login reward. Destroy does not cancel the timers, so their
 * delayed work tests rootPanel first.
 */
#include "game/ui/activity/active_notice_ui.h"

#include <regex>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/image_widgets.h"
#include "game/common/channel_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/ui/activity/popup_support.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"
#include "native/sdk_impl_bridge.h"

namespace {

using engine::Value;

// Clearing the handle as well lets callers stop a timer twice, or one never started, without a
// check of their own.
void Stop(engine::ScheduleHandle& handle) {
    if (handle != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handle);
    handle = engine::kNoSchedule;
}

// Cells hold a 0 where the holder has nothing.
bool Present(const Value& v) { return !(v.is_number() && v == 0) && !v.is_null(); }

void SetLabel(engine::Widget& cell, const char* name, const Value& text) {
    engine::FindWidget<engine::Label>(cell, name, ActivityActiveNoticeUI::kLayoutFile)
        ->SetTextDirect(user_forms::AsText(text));
}

constexpr const char* kChannelLoginChannels[] = {"1024", "1025"};

}  // namespace

const LayoutLookups& ActivityActiveNoticeUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"ActivityActiveNoticeUI",
                        kLayoutFile,
                        {{"rootPanel", "Panel"},
                         {"lstvActiveNotice", "ListView"},
                         {"silder", "Slider"},
                         {"btnSure", "Button"},
                         {"mainTitle", "Panel"},
                         {"mainTitle/lblTitle", "Label"},
                         {"partTitle", "Panel"},
                         {"eventTitle", "Panel"},
                         {"eventTitle/lblNoticeName", "Label"},
                         {"eventTime", "Panel"},
                         {"eventTime/lblNoticeTime", "Label"},
                         {"separatorPanel", "Panel"},
                         {"eventContent", "Panel"},
                         {"eventContent/lblNoticeContent", "Label"},
                         {"eventContent_2", "Panel"},
                         {"eventContent_2/lblNoticeContent", "Label"},
                         {"eventReward", "Panel"}}};
        // Adds child_1 to child_5, the same names the reward filler builds; raising kMaxRewards
        // extends both, and the layout must then hold the extra buttons.
        for (int i = 1; i <= kMaxRewards; ++i) l.widgets.push_back({"eventReward/child_" + std::to_string(i), "Button"});
        return l;
    }();
    return kLayout;
}

ActivityActiveNoticeUI::~ActivityActiveNoticeUI() {
    // Both timers capture this and may still be pending after Destroy, so they are stopped before
    // the object goes.
    Stop(retry_);
    Stop(bindSlider_);
}

void ActivityActiveNoticeUI::Init(std::function<void()> uFuncCall) {
    // An open popup is torn down before the new one is built; its closing callback is then
    // replaced without being run.
    if (rootPanel) Destroy();
    closeCallBackFunc = std::move(uFuncCall);
    rootPanel = engine::LoadLayout(kLayoutFile);
    if (!rootPanel) throw engine::ScriptError(std::string("ActivityActiveNoticeUI: ") + kLayoutFile + " did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(rootPanel);
    SetCellPanelObj();
    ManagerPanelCount(true);
    InitUI();
    TouchEvent();
    smallPanel = engine::FindWidget<engine::Widget>(*rootPanel, "rootPanel", kLayoutFile);
    activity_popup::GrowFromCentre(smallPanel);
}

// Maps each cell kind to its templates and to the function that writes an entry into a clone. The
// references taken by find matter: once the templates are detached from the layout, this map keeps
// them alive.
void ActivityActiveNoticeUI::SetCellPanelObj() {
    const auto find = [this](const char* name) {
        return engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*rootPanel, name, kLayoutFile));
    };
    tCellPanelObj.clear();
    tCellPanelObj[MainTitle] = {{find("mainTitle")}, [](engine::Widget& c, const ActiveNoticeEntry& e) {
                                    SetLabel(c, "lblTitle", e.mainTitle);
                                }};
    tCellPanelObj[PartTitle] = {{find("partTitle")}, {}};
    tCellPanelObj[EventTitle] = {{find("eventTitle")}, [](engine::Widget& c, const ActiveNoticeEntry& e) {
                                     SetLabel(c, "lblNoticeName", e.eventTitle);
                                 }};
    tCellPanelObj[EventTime] = {{find("eventTime")}, [](engine::Widget& c, const ActiveNoticeEntry& e) {
                                    SetLabel(c, "lblNoticeTime", e.eventTime);
                                }};
    tCellPanelObj[Separator] = {{find("separatorPanel")}, {}};
    // Two templates serve one kind: index 0 for long text and index 1 for short, as RefreshUI
    // chooses, so their order matters.
    tCellPanelObj[EventContent] = {{find("eventContent"), find("eventContent_2")},
                                   [](engine::Widget& c, const ActiveNoticeEntry& e) {
                                       SetLabel(c, "lblNoticeContent", e.eventContent);
                                   }};
    tCellPanelObj[EventReward] = {{find("eventReward")}, [](engine::Widget& c, const ActiveNoticeEntry& e) {
                                      // Walks all five buttons whatever the reward count, so that
                                      // unused ones are hidden. With two rewards, child_1 and
                                      // child_2 go to ShowRewardIn and child_3 to child_5 are
                                      // hidden; a sixth reward would not be shown.
                                      for (int i = 1; i <= kMaxRewards; ++i) {
                                          auto* btn = engine::FindWidget<engine::Widget>(c, "child_" + std::to_string(i),
                                                                                         kLayoutFile);
                                          const std::size_t at = static_cast<std::size_t>(i - 1);
                                          bool shown = false;
                                          if (at < e.reward.size()) {
                                              Value triple = Value::array();
                                              for (std::int64_t n : e.reward[at]) triple.push_back(n);
                                              shown = activity_popup::ShowRewardIn(btn, triple, true);
                                          }
                                          btn->SetVisible(shown);
                                      }
                                  }};
}

void ActivityActiveNoticeUI::ManagerPanelCount(bool isRetain) {
    // the templates stay held while the list is rebuilt from them; the layout shows none of them,
    // and they leave the tree, where they lay over the list and took its drags
    for (auto& [kind, cell] : tCellPanelObj) {
        for (auto& t : cell.templates) {
            if (isRetain) {
                t->SetVisible(false);
                t->RemoveFromParent(false);
            } else {
                t = nullptr;
            }
        }
    }
    if (!isRetain) tCellPanelObj.clear();
}

// The list holds the clone after the push, so the returned reference outlasts this function, but
// only until the list's items are removed.
engine::Widget& ActivityActiveNoticeUI::GetChildPanel(const engine::Widget& uPanel) {
    engine::RefPtr<engine::Widget> clone = uPanel.Clone();
    clone->SetVisible(true);
    lstvNoticeList->PushBackCustomItem(clone);
    return *clone;
}

void ActivityActiveNoticeUI::InitUI() {
    lstvNoticeList = engine::FindWidget<engine::ListView>(*rootPanel, "lstvActiveNotice", kLayoutFile);
    RefreshUI();
}

void ActivityActiveNoticeUI::RefreshUI() {
    if (!rootPanel) return;
    const std::vector<ActiveNoticeEntry>& list = activeNoticeData().tActiveNotice;
    if (list.empty()) {
        // no notices yet: ask again in a second, until there are some or the popup has closed
        Stop(retry_);
        retry_ = screen_kit::FrameScheduler().ScheduleOnce([this] {
            // Cleared before the refresh, because an empty list stores a new handle in retry_ and
            // clearing afterwards would lose it.
            retry_ = engine::kNoSchedule;
            RefreshUI();
        }, 1.0f, "activity notice retry");
    }
    lstvNoticeList->RemoveAllItems();
    const auto place = [this](int kind, const ActiveNoticeEntry& e, std::size_t which = 0) {
        const Cell& cell = tCellPanelObj.at(kind);
        engine::Widget& made = GetChildPanel(*cell.templates.at(which));
        if (cell.filler) cell.filler(made, e);
    };
    for (const ActiveNoticeEntry& e : list) {
        if (Present(e.mainTitle)) place(MainTitle, e);
        if (Present(e.eventTitle)) place(EventTitle, e);
        if (Present(e.eventTime)) place(EventTime, e);
        if (Present(e.eventContent)) {
            // The limit counts bytes, not characters: 250 bytes still take the short template at
            // index 1, 251 the long one at index 0. A common Chinese character is three bytes in
            // UTF-8, so 84 of them, 252 bytes, already count as long.
            place(EventContent, e, user_forms::AsText(e.eventContent).size() > kShortContentBytes ? 0 : 1);
        }
        if (!e.reward.empty()) place(EventReward, e);
        GetChildPanel(*tCellPanelObj.at(Separator).templates.at(0));
    }
    // However often the list is rebuilt within a frame, one binding stays pending.
    Stop(bindSlider_);
    bindSlider_ = screen_kit::FrameScheduler().ScheduleNextFrame([this] {
        bindSlider_ = engine::kNoSchedule;
        if (!rootPanel || gUtils == nullptr) return;
        gUtils->SetupScrollIndicator(lstvNoticeList,
                                     engine::FindWidget<engine::Slider>(*rootPanel, "silder", kLayoutFile), false);
    }, "activity notice scroll indicator");
}

void ActivityActiveNoticeUI::TouchEvent() {
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(*rootPanel, "btnSure", kLayoutFile),
                              [this] { Confirm(); });
}

// True when the day of the last login differs from today's and bFirstOpen is not set. A record
// ending in -07 gives 07, so on the 8th, written 08, the answer is true. A record without a date
// gives an empty day, which equals no real day and so counts as a first login.
bool ActivityActiveNoticeUI::JudgeFirstLogin() const {
    if (gDataMgr == nullptr) return false;
    // the day of the month as the server wrote it, against today's written with two digits
    static const std::regex kDate(R"((\d+)-(\d+)-(\d+))");
    const std::string last = user_forms::AsText(gDataMgr->GetUserinfo().lastLoginDate);
    std::smatch m;
    const std::string lastDay = std::regex_search(last, m, kDate) ? m[3].str() : std::string();
    const engine::LocalTime now = engine::BreakDownLocal(gDataMgr->GetServerTime());
    const std::string today = (now.day < 10 ? "0" : "") + std::to_string(now.day);
    return lastDay != today && !bFirstOpen;
}

void ActivityActiveNoticeUI::Confirm() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // the callback outlives the closing
    std::function<void()> callback = closeCallBackFunc;
    if (gUIMgr != nullptr) gUIMgr->CloseActiveNotice();
    const bool first = JudgeFirstLogin();
    if (!callback) {
        engine::LogInfo("[gActivityActiveNoticeUI] first login of the day: {}", first);
        return;
    }
    // Stored again because finishCallback takes it from the member, which may be only after the
    // login reward is done.
    closeCallBackFunc = std::move(callback);
    if (first) {
        // Set before the reward opens, so a further confirm goes straight to finishCallback until
        // ForgetFirstOpen clears it.
        bFirstOpen = true;
        if (gUIMgr != nullptr) gUIMgr->OpenLoginReward(true, [this] { finishCallback(); });
    } else {
        finishCallback();
    }
    StartChannelLogin();
}

void ActivityActiveNoticeUI::finishCallback() {
    // The member is emptied before the call: a callback that opens the popup again may store a new
    // one, which must not be wiped, and a second finish finds nothing to run. A moved-from
    // std::function has no guaranteed content, hence the explicit null.
    std::function<void()> callback = std::move(closeCallBackFunc);
    closeCallBackFunc = nullptr;
    if (callback) callback();
}

void ActivityActiveNoticeUI::StartChannelLogin() {
    const std::string channel = std::to_string(gChannelId);
    if (engine::TargetPlatform() != engine::Platform::Android ||
        std::find(std::begin(kChannelLoginChannels), std::end(kChannelLoginChannels), channel) ==
            std::end(kChannelLoginChannels)) {
        return;
    }
    // the channel may answer on a thread of its own: the relay brings the answer to the engine
    // thread, and only a successful login asks for the offer-wall reward
    relay_ = std::make_unique<ChannelLoginRelay>([](const std::string&, bool ok) {
        if (ok && gNetReq != nullptr) gNetReq->GetDiamondReq();
    });
    relay_->StartCheck();
    native::SDKImplBridge::sharedInstance()->doLogin(relay_->Callback());
}

// Drops the held references and clears the raw pointers into the tree. closeCallBackFunc and
// relay_ are left alone, since the login reward or a channel answer may still need them once the
// popup has closed.
void ActivityActiveNoticeUI::Destroy() {
    ManagerPanelCount(false);
    rootPanel = nullptr;
    uiLayer = nullptr;
    lstvNoticeList = nullptr;
    smallPanel = nullptr;
}
