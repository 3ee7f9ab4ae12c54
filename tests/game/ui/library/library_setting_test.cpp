// The settings tab: the music and effect switches through the sound manager with their clicks,
// the push switch's stored values and the channel bridge's re-initialisation on Android only.
#include "engine/device.h"
#include "game/system/event/event_id.h"
#include "engine/settings_store.h"
#include "game/media/sound_manager.h"
#include "game/ui/library/library_fixture.h"
#include "game/ui/library/library_sound_setting_ui.h"
#include "native/sdk_impl_bridge.h"

namespace library_test {
namespace {

class LibrarySettingTest : public LibraryTest {
protected:
    engine::Widget& Btn(const char* name) { return PageW(library::BTN_SOUND_SETTING, name); }
    void TapSwitch(const char* name) {
        Tap(Btn(name));
        Step(0);
    }
    // Falls back to 0, which the switch itself does not store in these tests, so a missing value
    // can be told from 1 for on and 2 for off.
    static std::int64_t Stored() { return engine::SettingsStore::Shared().GetInt("pushState", 0); }
    // Counts over the whole call list of a shared bridge, which may already hold calls from the
    // start of the client. Tests therefore compare with a count taken before the tap.
    static int DoInits() {
        int n = 0;
        for (const auto& call : native::SDKImplBridge::sharedInstance()->Calls()) n += call.name == "doInit";
        return n;
    }
};

// A missing value means on, so the first tap switches off and stores 2, and the second switches on
// again and stores 1.
TEST_F(LibrarySettingTest, PushNeverStoredShowsOnAndTheFirstTapStoresTwo) {
    OpenRoom(library::BTN_SOUND_SETTING);
    EXPECT_TRUE(Btn("btnPush").IsHighlighted());
    const int inits = DoInits();
    TakeSounds();
    TapSwitch("btnPush");
    EXPECT_FALSE(Btn("btnPush").IsHighlighted());
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Count(TakeSounds(), "tab_click"), 1);
    TapSwitch("btnPush");
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(Btn("btnPush").IsHighlighted());
    EXPECT_EQ(DoInits(), inits) << "off Android the switch only stores its value";
}

TEST_F(LibrarySettingTest, AnUnknownStoredValueShowsOffAndTheNextTapStoresOne) {
    // Stored before the room opens, because the page takes the switch's state from the store when
    // it is built. 7 is neither of the switch's two values and shows as off, so the next tap turns
    // it on.
    engine::SettingsStore::Shared().SetInt("pushState", 7);
    OpenRoom(library::BTN_SOUND_SETTING);
    EXPECT_FALSE(Btn("btnPush").IsHighlighted());
    TapSwitch("btnPush");
    EXPECT_EQ(Stored(), 1);
}

TEST_F(LibrarySettingTest, EffectsOffPlayNoClickAndOnPlayOne) {
    OpenRoom(library::BTN_SOUND_SETTING);
    EXPECT_TRUE(Btn("btnSoundEffect").IsHighlighted());
    TakeSounds();
    TapSwitch("btnSoundEffect");
    EXPECT_TRUE(gSoundMgr->IsEffectMute());
    EXPECT_FALSE(Btn("btnSoundEffect").IsHighlighted());
    // The mute takes effect before the click would play, so switching off is silent. Switching on
    // lifts the mute first, and its click is heard.
    EXPECT_EQ(Count(TakeSounds(), "tab_click"), 0);
    EXPECT_TRUE(engine::SettingsStore::Shared().GetBool("muteEffect"));
    TapSwitch("btnSoundEffect");
    EXPECT_FALSE(gSoundMgr->IsEffectMute());
    EXPECT_EQ(Count(TakeSounds(), "tab_click"), 1);
}

TEST_F(LibrarySettingTest, MusicOffPlaysTheClickAndStopsTheMusicAndOnPlaysItAgain) {
    // A track has to be playing beforehand, or there would be nothing for the switch to stop and
    // bring back.
    gSoundMgr->PlayBackgroundMusic("main_scene.mp3");
    OpenRoom(library::BTN_SOUND_SETTING);
    EXPECT_TRUE(Btn("btnMusic").IsHighlighted());
    TakeSounds();
    TapSwitch("btnMusic");
    EXPECT_TRUE(gSoundMgr->IsBackgroundMute());
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_FALSE(Btn("btnMusic").IsHighlighted());
    // Muting the music leaves the effects alone, so this click is heard where the effect switch's
    // own is not.
    EXPECT_EQ(Count(TakeSounds(), "tab_click"), 1);
    TapSwitch("btnMusic");
    EXPECT_FALSE(gSoundMgr->IsBackgroundMute());
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_NE(audio->Music().find("main_scene"), std::string::npos);
    gUIMgr->CloseLibraryPartialUI();
    // The mute is set on the manager directly while no page exists, so the button can only have
    // learnt it when it was built.
    gSoundMgr->SetBackgroundMusicMute(true);
    OpenRoom(library::BTN_SOUND_SETTING);
    EXPECT_FALSE(Btn("btnMusic").IsHighlighted()) << "a new build reads the sound manager";
}

// Runs the same fixture with the client started as Android; the other options keep their defaults.
class LibraryAndroidSettingTest : public LibrarySettingTest {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions options;
        options.platform = engine::Platform::Android;
        return options;
    }
};

TEST_F(LibraryAndroidSettingTest, OnAndroidThePushSwitchInitialisesTheChannelBridgeAgain) {
    OpenRoom(library::BTN_SOUND_SETTING);
    const int inits = DoInits();
    TapSwitch("btnPush");
    // Exactly one more initialisation for one tap, and the value is stored just as on other
    // platforms.
    EXPECT_EQ(DoInits(), inits + 1);
    EXPECT_EQ(Stored(), 2);
}

TEST_F(LibrarySettingTest, LogoutChangesTheAccountAtOnceWithoutASoundOrAQuestion) {
    // Registered before the tap, since the event fires as part of it.
    Listen(gEventId.E_LOST_CONNECT, "lost");
    OpenRoom(library::BTN_SOUND_SETTING);
    TakeSounds();
    TapSwitch("btnLogout");
    // Stops the test if nothing was heard, as the next line reads the first entry.
    ASSERT_EQ(HeardCount("lost"), 1);
    EXPECT_EQ(engine::GetBool(heard.at(0).arg, "isChangeAccount"), true);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(BoxShows());
}

}  // namespace
}  // namespace library_test
