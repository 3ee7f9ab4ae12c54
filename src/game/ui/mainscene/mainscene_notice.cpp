// The system-notice marquee of the main scene: one notice at a time scrolls from right to left
// across the notice band, as many passes as the notice says, a pass every 50 s.
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/ui_ctl.h"

namespace {

constexpr int kActivityNotice = 1;
constexpr int kSystemNotice = 2;

void FileNotices(const engine::Value& list, int type, std::deque<engine::Value>& into) {
    auto file = [&](const engine::Value& n) {
        if (n.is_object() && engine::GetInt(n, "Notice_Type", 0) == type) into.push_back(n);
    };
    if (list.is_array()) {
        for (const auto& n : list) file(n);
    } else if (list.is_object()) {
        for (auto it = list.begin(); it != list.end(); ++it) file(it.value());
    }
}

std::string TextOf(const engine::Value& notice, std::string_view key) {
    const engine::Value* v = engine::Find(notice, key);
    if (v == nullptr) return {};
    return v->is_string() ? v->get<std::string>() : v->dump();
}

}  // namespace

void SystemNoticeQueue::ReplaceFrom(const engine::Value& list) {
    std::deque<engine::Value> fresh;
    std::deque<engine::Value> activities;
    FileNotices(list, kSystemNotice, fresh);
    FileNotices(list, kActivityNotice, activities);
    notices = std::move(fresh);
    activityNotices = std::move(activities);
}

void SystemNoticeQueue::AppendFrom(const engine::Value& list) { FileNotices(list, kSystemNotice, notices); }

// Heard from each set-up to its tear-down: without a main scene nothing starts a marquee.
void MainSceneCtl::RemoveNoticeMonitor() {
    if (gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_SYSTEM_NOTICE_RESP, this, "OnNoticeReply");
    gEvent->Remove(gEventId.E_SYSTEM_NOTICE_PUSH, this, "OnNoticePush");
}

void MainSceneCtl::RegNoticeMonitor() {
    RemoveNoticeMonitor();
    gEvent->Reg(ProtoId::NE_SYSTEM_NOTICE_RESP, this, "OnNoticeReply", [this](const EventArg& a) { OnNoticeReply(a); });
    gEvent->Reg(gEventId.E_SYSTEM_NOTICE_PUSH, this, "OnNoticePush", [this](const EventArg& a) { OnNoticePush(a); });
    if (gNetReq != nullptr) gNetReq->SystemNoticeReq();
}

void MainSceneCtl::OnNoticeReply(const EventArg& arg) {
    const engine::Value& data = arg.Data();
    if (data.empty()) return;
    notices.ReplaceFrom(data);
    ShowSystemNotice();
}

void MainSceneCtl::OnNoticePush(const EventArg& arg) {
    const engine::Value* list = engine::Find(arg.Data(), "data");
    notices.AppendFrom(list != nullptr ? *list : arg.Data());
    ShowSystemNotice();
}

void MainSceneCtl::ShowSystemNotice() {
    if (handleFunc != engine::kNoSchedule) return;
    for (;;) {
        const engine::Value* notice = notices.GetSystemNotice();
        if (notice == nullptr) {
            CloseSystemNotice();
            return;
        }
        // a count that is missing or not a number gives no pass, as a count below 1
        showTimes = engine::GetInt(*notice, "Show_Times", 0);
        if (showTimes >= 1) break;
        notices.DeleteFirstNotice();
    }
    const engine::Value& notice = *notices.GetSystemNotice();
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
    handleFunc = engine::Director::Get().GetScheduler().Schedule([this](float) { RunNoticePass(); }, LOOP_TIME, false,
                                                                 "system notice pass");
}

void MainSceneCtl::RunNoticePass() {
    if (passCount > showTimes) {
        CloseSystemNotice();
        notices.DeleteFirstNotice();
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
    engine::Director::Get().GetScheduler().Unschedule(handleFunc);
    handleFunc = engine::kNoSchedule;
}
