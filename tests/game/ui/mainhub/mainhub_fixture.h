#pragma once
// The main scene over loopback: a network client connected to the test game server, the UI
// scene up, a player record filled as after a login, and the main scene opened on the home page
// as the screen manager does. Fake bar modules record the life-cycle calls they get.
#include <chrono>
#include <source_location>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/config.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/data/data_manager.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_net_data.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "support/net_client.h"
#include "support/net_pump.h"
#include "support/screen_driver.h"

namespace mainhub_test {

// The configuration's chat list server moved to the test set's, in a debug client: the home page
// starts the chat, which must not knock on the machine's real chat port.
inline void PointChatListAt(std::uint16_t port) {
    engine::Value values = engine::Config::Shared().Values();
    values["chatHost"] = "127.0.0.1";
    values["chatPort"] = port;
    auto config = engine::Config::FromText(values.dump(), "hub test", nullptr);
    ASSERT_TRUE(config);
    engine::Config::Install(*config);
    global_cfg::Init();
    gIsRelease = false;
}

// The notice that follows every opening of the home page, confirmed on the frame after it shows:
// it covers nothing, and its confirm goes on with the start-up as the real one's does. For tests
// of other screens; the notice's own tests keep the real one.
class ConfirmedNotice : public ActiveNoticeUIPort {
public:
    ~ConfirmedNotice() override { Cancel(); }
    void Init(std::function<void()> callback) override {
        Cancel();
        layer = engine::MakeRef<engine::Node>();
        confirm_ = Sched().ScheduleOnce([this, callback = std::move(callback)] {
            confirm_ = engine::kNoSchedule;
            gUIMgr->CloseActiveNotice();
            if (callback) callback();
        }, 0.0f, "confirmed notice");
    }
    engine::Node* GetLayer() override { return layer.Get(); }
    void Destroy() override {
        Cancel();
        layer.Reset();
    }
    void ForgetFirstOpen() override {}  // it shows no login reward to forget

    engine::RefPtr<engine::Node> layer;

private:
    static engine::Scheduler& Sched() { return engine::Director::Get().GetScheduler(); }
    void Cancel() {
        if (confirm_ != engine::kNoSchedule) Sched().Unschedule(confirm_);
        confirm_ = engine::kNoSchedule;
    }
    engine::ScheduleHandle confirm_ = engine::kNoSchedule;
};

// A bar module whose root is a plain panel; each call is written to the shared trace with the
// number of pages in the second-level container at that moment.
template <typename Port>
class FakeModule : public Port {
public:
    FakeModule(std::string name, std::vector<std::string>* trace) : name_(std::move(name)), trace_(trace) {}
    engine::Node* GetModuleRoot() override {
        Note("GetRoot");
        if (!root) {
            root = engine::MakeRef<engine::Panel>();
            root->SetName(name_ + " root");
        }
        return root.Get();
    }
    void WillOpen() override { Note("WillOpen"); }
    void DidHide() override { Note("DidHide"); }
    void ResetToOriginal() override { Note("ResetToOriginal"); }
    void SafeRemoveRoot() override {
        Note("SafeRemoveRoot");
        if (root) root->RemoveFromParent(false);
    }
    void Destroy() override { Note("Destroy"); }

    engine::RefPtr<engine::Panel> root;

protected:
    void Note(const std::string& call) {
        auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
        const std::size_t pages = scene && scene->GetSecondContainer() ? scene->GetSecondContainer()->GetChildrenCount() : 0;
        trace_->push_back(name_ + ":" + call + "(" + std::to_string(pages) + ")");
    }
    std::string name_;
    std::vector<std::string>* trace_;
};

class MainHubTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        ConnectGame();
        PointChatListAt(servers->chatList.Port());
        engine::SetFixedNow(kNow);
        UserInfo& u = gDataMgr->GetUserinfo();
        u.userName = "测试玩家";
        u.level = 20;
        u.levelExp = 0;
        u.energyPoint = u.energyMaxPoint = 50;
        u.physicalPoint = u.physicalMaxPoint = 30;
        u.lastEnergyDate = u.lastPhysicalDate = kNow;
        u.goldCoin = 1234;
        u.rechargeCoinValue = 56;
        // the task list is the run's: no task of an earlier test is offered over the bar
        gTaskNetData().Destroy();
        gUIMgr->Catalogue().Register<ActiveNoticeUIPort>([] { return std::make_unique<ConfirmedNotice>(); });
        gUIMgr->OpenUIScene();
    }
    void TearDown() override {
        gTaskNetData().Destroy();
        engine::ResetClock();
        NetClientTest::TearDown();
    }
    void Open() {
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
        ASSERT_NE(scene, nullptr);
        page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
        ASSERT_NE(page, nullptr);
        Step(0);
    }
    engine::Widget& Frame(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(*scene->GetRoot(), path, "RootFrameUI.json");
    }
    engine::Widget& Home(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(page->GetModuleRoot()), path,
                                                  "MainPage.json");
    }
    std::string HomeText(const std::string& name) const {
        return dynamic_cast<engine::Label&>(Home(name)).GetText();
    }
    // A tap that must reach the widget; a miss fails the test at the line that called it.
    bool Tap(engine::Widget& w, std::source_location at = std::source_location::current()) { return driver.Tap(w, at); }
    template <typename Port>
    FakeModule<Port>* Fake(const std::string& name) {
        auto made = std::make_unique<FakeModule<Port>>(name, &trace);
        FakeModule<Port>* raw = made.get();
        auto holder = std::make_shared<std::unique_ptr<FakeModule<Port>>>(std::move(made));
        gUIMgr->Catalogue().Register<Port>([holder]() -> std::unique_ptr<Port> { return std::move(*holder); });
        return raw;
    }

    static constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC
    MainSceneCtl* scene = nullptr;
    MainPageUI* page = nullptr;
    testing_support::ScreenDriver driver;
    std::vector<std::string> trace;
};

}  // namespace mainhub_test
