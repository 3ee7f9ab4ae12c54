// The system-notice marquee of the main scene: one notice at a time scrolls from right to left
// across the notice band, as many passes as the notice says, a pass every 50 s.
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

std::string TextOf(const engine::Value& notice, std::string_view key) {
    const engine::Value* v = engine::Find(notice, key);
    if (v == nullptr) return {};
    return v->is_string() ? v->get<std::string>() : v->dump();
}

}  // namespace

// Heard from each set-up to its tear-down: without a main scene nothing starts a marquee. The
// notice holder keeps the lists from this login on; it stops at the player data's clean-up.
void MainSceneCtl::RemoveNoticeMonitor() { noticeHeard = false; }

void MainSceneCtl::RegNoticeMonitor() {
    noticeHeard = true;
    activeNoticeData().Init([] {
        auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr != nullptr ? gUIMgr->GetMainSceneCtl() : nullptr);
        if (scene != nullptr && scene->noticeHeard) scene->ShowSystemNotice();
    });
    if (gNetReq != nullptr) gNetReq->SystemNoticeReq();
}

void MainSceneCtl::ShowSystemNotice() {
    if (handleFunc != engine::kNoSchedule) return;
    for (;;) {
        const engine::Value* notice = Notices().GetSystemNotice();
        if (notice == nullptr) {
            CloseSystemNotice();
            return;
        }
        // a count that is missing or not a number gives no pass, as a count below 1
        showTimes = engine::GetInt(*notice, "Show_Times", 0);
        if (showTimes >= 1) break;
        Notices().DeleteFirstNotice();
    }
    const engine::Value& notice = *Notices().GetSystemNotice();
    engine::LogInfo("[mainSceneCtl] system notice until {}", TextOf(notice, "End_Time"));
    const std::string text = TextOf(notice, "Notice_Title") + ": " + TextOf(notice, "Notice_Content");
    passCount = 1;
    engine::ColorLayer* band = gUICtl != nullptr ? gUICtl->GetNoticeLayer() : nullptr;
    if (band == nullptr) return;
    band->RemoveAllChildren(true);
    noticeLabel = engine::MakeRef<engine::Label>();
    noticeLabel->SetFontNameDirect("fzctjs.ttf");
    noticeLabel->SetFontSize(22);
    noticeLabel->SetTextDirect(text);
    noticeLabel->SetAnchorPoint({0.0f, 0.5f});
    band->AddChild(noticeLabel);
    RunNoticePass();
    handleFunc = screen_kit::FrameScheduler().Schedule([this](float) { RunNoticePass(); }, LOOP_TIME, false,
                                                                 "system notice pass");
}

void MainSceneCtl::RunNoticePass() {
    if (passCount > showTimes) {
        CloseSystemNotice();
        Notices().DeleteFirstNotice();
        ShowSystemNotice();
        return;
    }
    engine::ColorLayer* band = gUICtl != nullptr ? gUICtl->GetNoticeLayer() : nullptr;
    if (band == nullptr || !noticeLabel) return;
    const engine::Size size = band->GetContentSize();
    const float width = noticeLabel->GetContentSize().width;
    noticeLabel->StopAllActions();
    noticeLabel->SetPosition(size.width, size.height / 2);
    engine::RefPtr<engine::ColorLayer> held(band);
    noticeLabel->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::MoveBy>(SHOW_LABLE_TIME, engine::Vec2{-(size.width + width), 0.0f}),
        engine::MakeRef<engine::CallFunc>([this, held] {
            held->SetVisible(false);
            ++passCount;
        }, "system notice pass end")));
}

void MainSceneCtl::CloseSystemNotice() {
    if (handleFunc == engine::kNoSchedule) return;
    if (gUICtl != nullptr) {
        if (engine::ColorLayer* band = gUICtl->GetNoticeLayer()) band->SetVisible(false);
    }
    if (noticeLabel) noticeLabel->StopAllActions();
    screen_kit::FrameScheduler().Unschedule(handleFunc);
    handleFunc = engine::kNoSchedule;
}
