#pragma once
// The activity panel over loopback: the main scene on the home page as after a login, the panel
// opened through the screen manager, helpers to read the page on show and the boxes over it.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/message_box.h"

namespace activity_test {

class ActivityTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        Open();
        // the main scene's notice request is answered before a test asks anything
        ASSERT_TRUE(StepUntil([] { return !activeNoticeData().tActiveNotice.empty(); }));
    }

    ActivityCtl& Ctl() const {
        auto* ctl = dynamic_cast<ActivityCtl*>(gUIMgr->Catalogue().Find<ActivityCtlPort>());
        if (ctl == nullptr) throw std::runtime_error("no activity panel yet");
        return *ctl;
    }
    void OpenTab(int tab, const engine::Value& arg = nullptr) {
        static_cast<engine::Node*>(page->GetModuleRoot())->RemoveFromParent(false);
        gUIMgr->OpenActivityModel(tab, arg);
        Step(0);
    }
    engine::Widget& W(const std::string& path) const {
        if (!Ctl().root) throw std::runtime_error("the panel shows nothing");
        return *engine::FindWidget<engine::Widget>(*Ctl().root, path, "activity page");
    }
    std::string Text(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(&W(path));
        if (label == nullptr) throw std::runtime_error(path + " is no label");
        return label->GetText();
    }
    bool TapPath(const std::string& path, std::source_location at = std::source_location::current()) { return Tap(W(path), at); }

    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    engine::Value LastSent(std::uint32_t id) const {
        auto all = servers->game.ReceivedWith(id);
        return all.empty() ? engine::Value() : all.back().json;
    }
    // Lets every request in flight come back.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            const std::size_t before = servers->game.Received().size();
            StepUntil([] { return false; }, 60);
            if (servers->game.Received().size() == before) break;
        }
    }
    bool WaitSent(std::uint32_t id, std::size_t count) {
        return StepUntil([&] { return Sent(id) >= count; });
    }

    static bool BoxShows(const std::string& text) {
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblContent->GetText() == text;
    }
    static std::string BoxText() {
        return gMessageBox != nullptr && gMessageBox->isShown ? gMessageBox->lblContent->GetText() : std::string();
    }
    void CloseBox() {
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }
    // The yes/no box's yes or no.
    void AnswerBox(bool yes) {
        Step(0.2f);  // the box has grown
        Tap(yes ? *gMessageBox->btnOk2 : *gMessageBox->btnNo);
        Step(0);
    }
    // The common box on show holds a widget of that name (1001 "btnGoTo" alone, 1002 "btnAddCard",
    // 1003 "listReward").
    static bool CommonBoxHas(const std::string& name) {
        CommonBoxUI& box = gCommonBoxUI();
        return box.IsShowing() && box.root && box.root->FindByPath(name) != nullptr;
    }
};

}  // namespace activity_test
