/*
 * Gives the data room tests a home page with a known player, a null audio backend and short ways
 * to reach widgets. SetUp prepares the sound manager and the player's record, lets a derived class
 * add to them through BeforeHome, and only then opens the home page. A test then calls OpenRoom
 * with a tab, finds widgets in the room or in one page, taps them, and reads texts, sounds or the
 * requests the test server received. Page helpers need the page to be built first, so OpenRoom or
 * a tab tap comes before them.
 */
#pragma once
// The data room over loopback: the main scene on the home page as after a login, a player with
// battle counts, bosses, ranks, cards and teams, the sound manager on the null audio backend,
// and helpers to open the data room, reach a page's widgets and tap them.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_ref.h"
#include "game/data/card_list_data.h"
#include "game/data/prop_list_data.h"
#include "game/ui/library/library_base_ui.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_data_manager.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/message_box.h"

namespace library_test {

using engine::Value;

class LibraryTest : public mainhub_test::MainHubTest {
protected:
    // The null backend is chosen before the sound manager is created, so the manager's playback is
    // recorded in audio. The user values are set before Open, so the home page is built from them.
    void SetUp() override {
        MainHubTest::SetUp();
        audio = &engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.userZoneId = 20001;
        u.cardPackageSize = 60;
        u.adviserId = "10021";
        BeforeHome();
        Open();
    }
    // Runs after the default player values are set and before the home page opens, so an override
    // can replace any of them.
    virtual void BeforeHome() {}

    // The first id names the held copy, which teams refer to, and the second names the card
    // itself. Quality, level and skills are the same for every card added here.
    static void AddCard(std::int64_t userCardId, std::int64_t cardId, std::int64_t attack, std::int64_t defence) {
        CardInfoListResp c;
        c.userCardId = userCardId;
        c.cardId = cardId;
        c.quality = 3;
        c.level = 10;
        c.attack = attack;
        c.defence = defence;
        c.skillIds = {10010, 0, 0};
        c.equipList = Value::array({0, 0});
        gDataMgr->GetCardListData().InsertCardData(c);
    }

    void OpenRoom(int tab) {
        gUIMgr->OpenLibraryPartialUI(tab);
        Step(0);
        Step(0.05f);
    }
    static LibraryUICtl& Ctl() { return libraryUICtl(); }
    static engine::Widget& Room(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Ctl().Root(), path, LibraryUICtl::kLayoutFile);
    }
    // A page has no root until it is built. The throw names the tab, where going on would
    // dereference null.
    static engine::Widget& PageW(int tab, const std::string& path) {
        engine::Widget* root = Ctl().GetPage(tab)->GetRoot();
        if (root == nullptr) throw std::runtime_error("page " + std::to_string(tab) + " is not built");
        return *engine::FindWidget<engine::Widget>(*root, path, "page");
    }
    static std::string Text(engine::Widget& w) { return dynamic_cast<engine::Label&>(w).GetText(); }
    static std::string PageText(int tab, const std::string& path) { return Text(PageW(tab, path)); }
    // A built page counts as shown only while it hangs on the room's root, since a page can keep
    // its root when another tab is chosen.
    static bool Shows(int tab) {
        engine::Widget* root = Ctl().GetPage(tab)->GetRoot();
        return root != nullptr && root->GetParent() == Ctl().Root();
    }
    static bool HasRedPoint(engine::Widget& w) { return !w.GetNodes().empty(); }
    void TapTab(const char* name) {
        Tap(Room(name));
        Step(0);
    }
    static bool BoxShows() { return gMessageBox != nullptr && gMessageBox->isShown; }
    // Gives an empty string when no box shows, so a test can compare the text without checking
    // first.
    static std::string BoxText() { return BoxShows() ? gMessageBox->lblContent->GetText() : std::string(); }
    static void CloseBox() {
        if (BoxShows()) gMessageBox->Close();
    }
    // Effects played since the last call, by file name.
    std::vector<std::string> TakeSounds() {
        // Reads the backend's call list from soundsSeen to its end and moves the mark. Call it
        // once before an action to drop earlier sounds, then again after it.
        std::vector<std::string> out;
        for (std::size_t i = soundsSeen; i < audio->Calls().size(); ++i) out.push_back(audio->Calls()[i]);
        soundsSeen = audio->Calls().size();
        return out;
    }
    static int Count(const std::vector<std::string>& calls, const std::string& part) {
        int n = 0;
        for (const auto& c : calls) n += c.find(part) != std::string::npos;
        return n;
    }
    std::size_t Got(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // Returns an empty Value when nothing with this id has arrived.
    Value LastSent(std::uint32_t id) const {
        auto sent = servers->game.ReceivedWith(id);
        return sent.empty() ? Value() : sent.back().json;
    }
    // Lets the replies in flight come back.
    void Settle() { StepUntil([] { return false; }, 40); }

    engine::NullAudioBackend* audio = nullptr;
    std::size_t soundsSeen = 0;
};

}  // namespace library_test
