#pragma once
// The guild-war frame over loopback: the main hub signed in, the frame opened through the screen
// manager's opener with the test server's eligibility, helpers for the city data at a given
// server time and the frame's widgets, and the sounds played.
#include "engine/audio.h"
#include "game/common/global_ref.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/unionWars/union_wars_apply.h"
#include "game/ui/unionWars/union_wars_data.h"
#include "game/ui/unionWars/union_wars_faq.h"
#include "game/ui/unionWars/union_wars_main.h"
#include "game/ui/unionWars/union_wars_ui.h"

namespace wars_test {

using engine::Value;

class UnionWarsTest : public social_test::SocialTest {
protected:
    void BeforeHome() override {
        audio_ = &engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
    }
    void TearDown() override {
        gUnionWars().Destroy();
        SocialTest::TearDown();
    }
    // The city data with the round's times around the server's now.
    static Value Cities(std::int64_t apply, std::int64_t fight, std::int64_t over, int post = 1) {
        return {{"City", {{"1", ""}, {"2", ""}, {"3", "青云"}, {"4", "White"}, {"5", ""}, {"6", ""}, {"7", ""}, {"8", ""}}},
                {"MyUnion_Name", "青云"}, {"MyUnion_level", post}, {"attCityId", Value::array({5})}, {"round", 2},
                {"cutdownApply", apply}, {"cutdownFight", fight}, {"overFight", over}};
    }
    void AnswerCities(const Value& data) { servers->game.OnReply(2402, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", data}}); }
    // Opens the frame as the screen manager does, and lets the city data come back.
    void OpenWars(const Value& type = 1) {
        const std::size_t asked = Got(servers->game, 2402);
        gUIMgr->OpenUnionWars(type);
        ASSERT_TRUE(StepUntil([&] { return Got(servers->game, 2402) > asked; })) << "city data asked";
        Settle();
        ASSERT_TRUE(gUnionWars().IsOpen());
    }
    void Menu(int module) {
        Tap(gUnionWars().W("Button_" + std::to_string(module)));
        Settle();
    }
    engine::Widget& Map(const std::string& path) { return gUnionWarsMain().W(path); }
    std::string MapText(const std::string& path) { return TextOf(Map(path)); }
    static std::string TextOf(engine::Widget& w) {
        if (auto* l = dynamic_cast<engine::Label*>(&w)) return l->GetText();
        if (auto* b = dynamic_cast<engine::Button*>(&w)) return b->GetTitleText();
        return {};
    }
    std::string LastMusic() const {
        for (auto it = audio_->Calls().rbegin(); it != audio_->Calls().rend(); ++it)
            if (it->starts_with("playMusic")) return *it;
        return "";
    }
    static std::string Box() { return gMessageBox != nullptr && gMessageBox->isShown ? gMessageBox->lblContent->GetText() : ""; }
    Value Last(std::uint32_t id) const {
        auto all = servers->game.ReceivedWith(id);
        return all.empty() ? Value() : all.back().json;
    }
    std::int64_t Now() const { return gDataMgr->GetServerTime(); }

    engine::NullAudioBackend* audio_ = nullptr;
};

}  // namespace wars_test
