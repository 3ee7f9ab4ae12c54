#pragma once
// Fixtures of the shared dialogs' tests: a fresh client with the UI scene and the null audio
// backend, and the same signed on to the loopback game server for the dialogs that send requests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_ref.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_dialogs.h"
#include "../framework_fixture.h"

namespace dialog_test {

// What the shared message box shows, or nothing while none shows.
inline std::string BoxText() {
    if (gMessageBox == nullptr || !gMessageBox->isShown || gMessageBox->lblContent == nullptr) return {};
    return gMessageBox->lblContent->GetText();
}

inline void CloseBox() {
    if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
}

// The touch groups on a layer of the UI controller, in order.
inline std::vector<engine::TouchGroup*> GroupsOn(engine::Node* layer) {
    std::vector<engine::TouchGroup*> out;
    for (const auto& child : layer->GetChildren()) {
        if (auto* group = dynamic_cast<engine::TouchGroup*>(child.Get())) out.push_back(group);
    }
    return out;
}

// A group on the layer whose root has a widget of that name, or nothing.
inline engine::TouchGroup* GroupWith(engine::Node* layer, std::string_view name) {
    for (engine::TouchGroup* group : GroupsOn(layer)) {
        for (engine::Widget* root : group->GetRoots()) {
            if (root->FindDescendant(name) != nullptr) return group;
        }
    }
    return nullptr;
}

// Every test starts with an empty item bag.
inline void EmptyBag() { gDataMgr->GetPropListdata().clean(); }

class DialogUiTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        EmptyBag();
    }
    engine::LogCapture log_;
};

class DialogNetTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        audio_ = &engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gUIMgr->OpenUIScene();
        EmptyBag();
        ConnectGame();
    }
    void UseReply(const std::string& name) {
        testserver::UseDialogReply(servers->game, testserver::DefaultFixtureDir(), name);
    }
    // Waits until the game server has received `count` messages of the id.
    bool Received(std::uint32_t protoId, std::size_t count = 1) {
        return StepUntil([&] { return servers->game.ReceivedWith(protoId).size() >= count; });
    }
    engine::Value LastOf(std::uint32_t protoId) const {
        auto all = servers->game.ReceivedWith(protoId);
        return all.empty() ? engine::Value() : all.back().json;
    }

    int CountAudio(const std::string& call) const {
        int n = 0;
        for (const auto& c : audio_->Calls()) n += c == call ? 1 : 0;
        return n;
    }

    engine::NullAudioBackend* audio_ = nullptr;
    testing_support::ScreenDriver driver_;
};

}  // namespace dialog_test
