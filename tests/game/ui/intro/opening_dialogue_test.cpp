// The opening dialogue: its steps in the order of `begin_config`, the sex and relic choices, the
// adviser's reveal, the summon shows' columns, the name step against the loopback server with its
// refusals and random names, the demo battle, and the whole opening played as a player would from
// a new account's player information (1108) to the home page.
#include <gtest/gtest.h>

#include "engine/label_node.h"

#include "engine/director.h"
#include "engine/gray_sprite.h"
#include "engine/ui/edit_box.h"
#include "game/common/global_const.h"
#include "game/data/data_manager.h"
#include "game/data/user_info.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/intro/intro.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "../framework_fixture.h"
#include "../login/login_fixture.h"

namespace opening_test {
namespace {

constexpr float kFrame = 0.05f;

// Looks the opening up afresh on each call and gives null when there is none, so callers waiting
// for its end can test for that.
OpeningDialogue* Opening() { return dynamic_cast<OpeningDialogue*>(gUIMgr->Catalogue().Find<OpeningDialoguePort>()); }

// Empty while no box is shown, so tests can wait for the text to become non-empty.
std::string ShownBox() {
    if (gMessageBox == nullptr || !gMessageBox->isShown || gMessageBox->lblContent == nullptr) return {};
    return gMessageBox->lblContent->GetText();
}

// Plays the opening as a player would, one step at a time; `step` and `wait` come from the
// fixture (offline frames, or frames that also poll the loopback sockets).
class Player {
public:
    // Keeps a reference to the driver and a step function bound to the fixture; both fixtures
    // therefore destroy the player before their base is torn down.
    Player(testing_support::ScreenDriver& driver, std::function<void(float)> step) : driver_(driver), step_(std::move(step)) {}

    // Checks before stepping, so a condition already met costs no frame, and once more after the
    // last frame. The seconds are game time: the default 20 is about 400 frames of 0.05.
    bool WaitFor(const std::function<bool()>& cond, float seconds = 20) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (cond()) return true;
            step_(kFrame);
        }
        return cond();
    }
    // A widget can be on screen but not yet take touches, for instance the skip before the curtain
    // is up. Tapping it then would do nothing and the test would hang in its next wait.
    bool Tappable(std::string_view path) const {
        engine::Widget* w = driver_.Find(path);
        return w != nullptr && w->IsTouchEnabled() && driver_.IsVisible(path);
    }
    // Taps the widget once it takes touches.
    bool TapWhenReady(std::string_view path) {
        if (!WaitFor([&] { return Tappable(path); })) return false;
        driver_.Tap(path);
        return true;
    }
    // A talk step: the skip once the curtain is up, then the story's end.
    bool SkipTalk() {
        // Remembered before the tap, because the skip itself moves the opening on. The wait also
        // ends when the opening or its layer is gone, which covers a talk that is the last thing
        // shown.
        const int step = Opening()->StepIndex();
        if (!TapWhenReady("btnSkip")) return false;
        return WaitFor([&] { return Opening() == nullptr || Opening()->StepIndex() != step || Opening()->GetUILayer() == nullptr; });
    }
    // Reads each line by tapping the text box after every slide, until the step is over.
    bool ReadTalk() {
        const int step = Opening()->StepIndex();
        // The condition does the work here: it taps whenever the box accepts it and returns false,
        // so WaitFor keeps stepping until the step number changes. Reading line by line takes
        // longer than skipping, hence the 60 seconds.
        return WaitFor([&] {
            if (Opening()->StepIndex() != step) return true;
            // the text box takes taps while its story panel is enabled (from the curtain's end on)
            engine::Widget* dialog = driver_.Find("panelDialog");
            if (Tappable("panelDialog") && dialog->IsEnabledInTree()) driver_.Tap("panelDialog");
            return false;
        }, 60);
    }
    bool WaitForStep(int step, float seconds = 20) {
        // At least, not exactly: steps that play by themselves may carry the opening further
        // within a frame.
        return WaitFor([&] { return Opening()->StepIndex() >= step; }, seconds);
    }

private:
    testing_support::ScreenDriver& driver_;
    std::function<void(float)> step_;
};

// --- without the network: the steps before and after the name ---------------------------------------

class OpeningTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Offline steps need no sockets, so the player just advances the frames.
        player = std::make_unique<Player>(driver_, [this](float dt) { Step(dt); });
    }
    void TearDown() override {
        // The player refers to driver_ and to this fixture and has to go first.
        player.reset();
        FrameworkTest::TearDown();
    }
    // Starts the opening without the login controller. `ended` counts the callback, which clearing
    // the screens must not trigger.
    OpeningDialogue& Start() {
        gUIMgr->ShowBeginDialogue([this] { ++ended; });
        EXPECT_NE(Opening(), nullptr);
        return *Opening();
    }
    // Through the sex (`boy` or not), the relic (`buttonOne` or not) and the talks to the name step.
    void ToNameStep(OpeningDialogue& o, bool boy, bool buttonOne) {
        // Steps on the way: 1 sex, 2 talk, 3 relic, 4 talk, 5 the adviser's reveal, 6 talk, 7
        // name. The widget name "GrilTouchPanel" is spelled as the tests find it in the layout. A
        // failed ASSERT ends just this helper, and the caller goes on.
        if (!boy) driver_.Tap("GrilTouchPanel");
        driver_.Tap("EnterButton");
        ASSERT_TRUE(player->SkipTalk());
        ASSERT_EQ(o.StepIndex(), 3);
        driver_.Tap(buttonOne ? "ButtonOne" : "ButtonTwo");
        ASSERT_TRUE(player->SkipTalk());
        // Step 5 takes no input, so it is waited out instead of skipped.
        ASSERT_TRUE(player->WaitForStep(6));
        ASSERT_TRUE(player->SkipTalk());
        ASSERT_EQ(o.StepIndex(), 7);
    }

    std::unique_ptr<Player> player;
    int ended = 0;
};

TEST_F(OpeningTest, EnterWithoutAChoiceStartsTheOpeningAsAMan) {
    OpeningDialogue& o = Start();
    EXPECT_EQ(o.GetUILayer()->GetParent(), gUICtl->layerMain.Get());
    ASSERT_EQ(o.StepIndex(), 1);
    ASSERT_NE(driver_.Find("EnterButton"), nullptr);
    EXPECT_TRUE(driver_.ImageOf("BlackImage").find("maps/fight_boss") != std::string::npos);
    driver_.Tap("EnterButton");
    // Nobody tapped a portrait: 1, the man, is what the opening starts with.
    EXPECT_EQ(o.Sex(), 1);
    EXPECT_EQ(o.StepIndex(), 2) << "the first talk";
    EXPECT_EQ(driver_.Find("EnterButton"), nullptr) << "the sex layout is gone";
    // The portrait is read after the curtain has gone up, when the talk has set its images.
    player->WaitFor([&] { return player->Tappable("btnSkip"); });
    EXPECT_TRUE(driver_.ImageOf("imgBodyLeft").find("playermale_1_l") != std::string::npos);
}

TEST_F(OpeningTest, TheChosenPortraitIsInFullColourAndTheOtherTinted) {
    OpeningDialogue& o = Start();
    // The portrait is not the holder's own image but a GraySprite among its children, found by
    // type because that is the one that gets tinted.
    auto spriteIn = [this](const char* holder) -> engine::GraySprite* {
        engine::Widget* w = driver_.Find(holder);
        for (const auto& child : w->GetChildren()) {
            if (auto* s = dynamic_cast<engine::GraySprite*>(child.Get())) return s;
        }
        return nullptr;
    };
    engine::GraySprite* boy = spriteIn("BoyImage");
    engine::GraySprite* girl = spriteIn("GirlImage");
    ASSERT_NE(boy, nullptr);
    ASSERT_NE(girl, nullptr);
    EXPECT_FLOAT_EQ(boy->GetScaleX(), 0.8f);
    // Full colour is 255; the portrait not chosen is darkened to 100.
    EXPECT_EQ(boy->GetColor().r, 255);
    EXPECT_EQ(girl->GetColor().r, 100);
    driver_.Tap("GrilTouchPanel");
    EXPECT_EQ(o.Sex(), 2);
    EXPECT_EQ(boy->GetColor().r, 100);
    EXPECT_EQ(girl->GetColor().r, 255);
    // Choosing back and forth shows that the choice can be changed any number of times before
    // Enter and that the last one counts.
    driver_.Tap("BoyTouchPanel");
    EXPECT_EQ(o.Sex(), 1);
    driver_.Tap("GrilTouchPanel");
    driver_.Tap("EnterButton");
    ASSERT_TRUE(player->SkipTalk());
    ASSERT_EQ(o.StepIndex(), 3);
    EXPECT_TRUE(driver_.ImageOf("SelectBlackImage").find("playerfemale_1_l") != std::string::npos)
        << "the relic step shows the chosen hero";
    // Her plate reads as his: the hero has no name of either sex before the name step.
    engine::Node* plate = driver_.Find("SelectBlackImage")->GetChildByName("plate");
    ASSERT_NE(plate, nullptr);
    auto* name = dynamic_cast<engine::TextLabel*>(plate->GetChildByName("plateText"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetString(), "迷之少年");
}

// The buttons are numbered against the relics: ButtonOne gives relic 2 and adviser 10671,
// ButtonTwo relic 1 and adviser 10641. Each case then follows that adviser through name, portrait
// and the name step, so a mix-up at any later point is caught.
TEST_F(OpeningTest, TheRelicButtonsDecideTheAdviser) {
    struct Case {
        bool buttonOne;
        int relic;
        std::int64_t adviser;
        const char* name;
        const char* portrait;
    };
    const Case cases[] = {
        {true, 2, 10671, "齐格飞", "siegfried_1_l"},
        {false, 1, 10641, "妲己", "daji_1_l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpeningDialogue& o = Start();
        driver_.Tap("EnterButton");
        ASSERT_TRUE(player->SkipTalk());
        // The adviser follows from the relic, so it is 0 until one is chosen.
        EXPECT_EQ(o.AdviserId(), 0) << "no relic yet";
        driver_.Tap(c.buttonOne ? "ButtonOne" : "ButtonTwo");
        EXPECT_EQ(o.Relic(), c.relic);
        EXPECT_EQ(o.AdviserId(), c.adviser);
        EXPECT_EQ(driver_.Find("SelectPanel"), nullptr);
        ASSERT_TRUE(player->SkipTalk());
        // the adviser's reveal, then its first words
        ASSERT_EQ(o.StepIndex(), 5);
        ASSERT_TRUE(player->WaitForStep(6));
        // The name and portrait are filled in with the talk, so wait until it is up before reading
        // them.
        ASSERT_TRUE(player->WaitFor([&] { return player->Tappable("btnSkip"); }));
        EXPECT_EQ(driver_.TextOf("rightNameLabel"), c.name);
        EXPECT_TRUE(driver_.ImageOf("imgBodyRight").find(c.portrait) != std::string::npos);
        ASSERT_TRUE(player->SkipTalk());
        ASSERT_EQ(o.StepIndex(), 7);
        EXPECT_TRUE(driver_.ImageOf("BodyImage").find(c.portrait) != std::string::npos);
        EXPECT_EQ(driver_.Find("BodyImage")->GetArtWords(), c.name) << "the name entry's adviser says whose figure it is";
        // Clears the name step, so the second case starts from a fresh step 1.
        gUIMgr->CloseAllUI();
    }
}

TEST_F(OpeningTest, TheRelicNamePlateHangsCentredBelowThePortraitAndHoldsItsText) {
    Start();
    driver_.Tap("EnterButton");
    ASSERT_TRUE(player->SkipTalk());
    engine::Widget* portrait = driver_.Find("SelectBlackImage");
    ASSERT_NE(portrait, nullptr);
    engine::Node* plate = portrait->GetChildByName("plate");
    ASSERT_NE(plate, nullptr);
    engine::Node* text = plate->GetChildByName("plateText");
    ASSERT_NE(text, nullptr);
    // Taken as the portrait's middle: the bottom edge below is reckoned as half the height under
    // it, which holds for an anchor in the centre.
    const engine::Vec2 p = portrait->WorldAnchorPosition();
    // The content size does not include the widget's own scale, so it is multiplied in to get the
    // size drawn.
    const engine::Size ps{portrait->GetContentSize().width * portrait->GetScaleX(), portrait->GetContentSize().height * portrait->GetScaleY()};
    // The middle of the plate's top edge in world coordinates, so the comparison does not depend
    // on the plate being a child of a scaled portrait.
    const engine::Vec2 top = plate->ConvertToWorldSpace({plate->GetContentSize().width / 2, plate->GetContentSize().height});
    EXPECT_NEAR(top.x, p.x, 1.0f) << "under the portrait's middle, not on its corner";
    EXPECT_LT(top.y, p.y - ps.height / 2) << "below the portrait's bottom edge";
    EXPECT_GE(plate->GetContentSize().width, text->GetContentSize().width);
    EXPECT_GE(plate->GetContentSize().height, text->GetContentSize().height);
}

TEST_F(OpeningTest, TheAdviserRevealLastsThreeSeconds) {
    OpeningDialogue& o = Start();
    driver_.Tap("EnterButton");
    ASSERT_TRUE(player->SkipTalk());
    driver_.Tap("ButtonTwo");
    ASSERT_TRUE(player->SkipTalk());
    ASSERT_EQ(o.StepIndex(), 5);
    EXPECT_NE(driver_.Find("BlackImage"), nullptr) << "the summon layout";
    // 2.9 seconds, still inside the reveal; the two steps after it make 3.1 and pass its end.
    Step(0.1f, 29);
    EXPECT_EQ(o.StepIndex(), 5);
    Step(0.1f, 2);
    EXPECT_EQ(o.StepIndex(), 6);
    EXPECT_EQ(driver_.Find("WorldPanel"), nullptr) << "the summon layout is gone";
}

TEST_F(OpeningTest, SummonShowsFillColumnsFromTheLeftThenFromTheRight) {
    OpeningDialogue& o = Start();
    ToNameStep(o, true, false);
    // Moves the opening from step 7 to 8 without any registration, so the later steps can be
    // tested with no server.
    o.CloseGetName();  // as the login controller does after the registration
    EXPECT_EQ(driver_.Find("NamePanel"), nullptr);
    ASSERT_EQ(o.StepIndex(), 8);
    ASSERT_TRUE(player->SkipTalk());
    ASSERT_EQ(o.StepIndex(), 9) << "the white flash";
    // The flash takes no input and must be over within a second.
    ASSERT_TRUE(player->WaitForStep(10, 1));
    ASSERT_TRUE(player->SkipTalk());
    ASSERT_EQ(o.StepIndex(), 11);
    EXPECT_EQ(o.SummonSide(), 1);
    EXPECT_EQ(driver_.TextOf("Label_3"), "英灵降临");
    const float w = gDeviceLogicResolutionSize.width;
    const float h = gDeviceLogicResolutionSize.height;
    // each hero shows at its armature's "aniStart" and the one before it is hidden
    const float enemyColumns[] = {w / 6, w / 2, w * 5 / 6};
    for (std::size_t k = 0; k < 3; ++k) {
        // The heroes appear one after another, so each is waited for before its position is read.
        // They stay in the list while hidden, which is why the k-th one can still be checked
        // afterwards.
        ASSERT_TRUE(player->WaitFor([&] { return o.SummonedHeroes().size() == k + 1; }, 3)) << k;
        EXPECT_NEAR(o.SummonedHeroes()[k]->GetPosition().x, enemyColumns[k], 0.5);
        EXPECT_NEAR(o.SummonedHeroes()[k]->GetPosition().y, h / 2 + 50, 0.5);
        if (k > 0) {
            EXPECT_FALSE(o.SummonedHeroes()[k - 1]->IsVisible());
        }
    }
    ASSERT_TRUE(player->WaitForStep(12, 3));
    // The show takes its heroes away when it ends, and the side has changed by then, before the
    // talk and the second show at step 13.
    EXPECT_TRUE(o.SummonedHeroes().empty());
    EXPECT_EQ(o.SummonSide(), 2);
    ASSERT_TRUE(player->SkipTalk());
    ASSERT_EQ(o.StepIndex(), 13);
    EXPECT_FALSE(driver_.IsVisible("WorldPanel")) << "a caption of 3 bytes or less hides the panel";
    // Two columns this time, filled from the right: 720 and then 240 on a 960 wide screen.
    const float ownColumns[] = {w * 3 / 4, w / 4};
    for (std::size_t k = 0; k < 2; ++k) {
        ASSERT_TRUE(player->WaitFor([&] { return o.SummonedHeroes().size() == k + 1; }, 3)) << k;
        EXPECT_NEAR(o.SummonedHeroes()[k]->GetPosition().x, ownColumns[k], 0.5);
    }
    ASSERT_TRUE(player->WaitForStep(14, 3));
    // After the second show the side is back at 1.
    EXPECT_EQ(o.SummonSide(), 1);
}

// Goes through all steps before the battle, then checks how the demo scene is set up: a versus
// record, marked as demo, over the boss map, with skip code 3. Skipping it must lead on to step
// 16.
TEST_F(OpeningTest, TheDemoBattleIsAVersusRecordOverTheBossMapThatCannotBeSkippedToAResult) {
    OpeningDialogue& o = Start();
    ToNameStep(o, true, false);
    o.CloseGetName();
    ASSERT_TRUE(player->SkipTalk());
    ASSERT_TRUE(player->WaitForStep(10, 1));
    for (int step : {10, 11, 12, 13, 14}) {
        SCOPED_TRACE(step);
        // 11 and 13 are the summon shows, which end by themselves; 10, 12 and 14 are talks and
        // need the skip.
        if (step == 11 || step == 13) {
            ASSERT_TRUE(player->WaitForStep(step + 1, 5));
        } else {
            ASSERT_TRUE(player->SkipTalk());
        }
    }
    ASSERT_EQ(o.StepIndex(), 15);
    FightScenePort* port = gUIMgr->GetCurrentFightScene();
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsPvP());
    FightScene* scene = FightSceneOf(port);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isDemoFight);
    EXPECT_EQ(scene->nSkipCode, 3);
    EXPECT_EQ(scene->strBgImageId.value_or(""), "fight_boss");
    // the player taps the skip once the fighters stand on the field
    ASSERT_TRUE(player->WaitFor([&] { return scene->nCurrentFightStage != FIGHT_STAGE_IDLE; }, 10));
    // The battle's skip has the same widget name as the talks' skip; at step 15 it is the battle's
    // that is found.
    ASSERT_TRUE(player->TapWhenReady("btnSkip"));
    EXPECT_TRUE(scene->isSkipFightPlay);
    ASSERT_TRUE(player->WaitForStep(16, 10));
    engine::Node* root = port->GetRootNode();
    // Leaving may either drop the root node or just take it off its parent; both count.
    EXPECT_TRUE(root == nullptr || root->GetParent() == nullptr) << "the battle was left";
}

TEST_F(OpeningTest, ASecondOpeningStartsAgainFromStepOne) {
    OpeningDialogue& o = Start();
    // Plays with the woman and ButtonOne, so sex and relic differ from their starting values and a
    // missing reset would show.
    ToNameStep(o, false, true);
    EXPECT_EQ(o.Sex(), 2);
    gUIMgr->CloseAllUI();
    EXPECT_EQ(ended, 0) << "clearing every screen calls nobody back";
    // Five seconds of frames, enough for a timer or story left over from the first opening to do
    // its harm before the second begins.
    Step(kFrame, 100);
    OpeningDialogue& again = Start();
    EXPECT_EQ(&again, &o) << "one opening object for the run";
    EXPECT_EQ(again.StepIndex(), 1);
    EXPECT_EQ(again.Sex(), 1);
    // -1 stands for no relic chosen; the same object is used again, so this and the other fields
    // have to be reset at the start.
    EXPECT_EQ(again.Relic(), -1);
    EXPECT_EQ(again.SummonSide(), 1);
    EXPECT_NE(driver_.Find("EnterButton"), nullptr);
    EXPECT_EQ(driver_.Find("NamePanel"), nullptr);
}

// --- with the login controller and the loopback servers ----------------------------------------------

class OpeningNetTest : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        LoginCtlTest::SetUp();
        // Besides advancing the frames this polls the loopback sockets, without which no reply
        // would arrive while the player waits.
        player = std::make_unique<Player>(driver, [this](float dt) {
            Step(dt);
            testsupport::PumpFor(1);
        });
    }
    void TearDown() override {
        // Same order as offline: the player holds the base's driver.
        player.reset();
        LoginCtlTest::TearDown();
    }
    // A new account's player information (1108), then the opening animation.
    void ReachOpening() {
        LogIn("newbie", "newbie1");
        ChooseServer(3);
        ASSERT_TRUE(player->WaitFor([] {
            auto* intro = gUIMgr->Catalogue().Find<IntroPort>();
            return intro != nullptr && intro->getIntroLayer() != nullptr;
        })) << "the opening animation";
        EXPECT_TRUE(ctl->isPlayingOpeningStory);
    }
    // The same way as in the offline fixture, but it first skips the opening animation and waits
    // for every widget, since replies arrive in their own time. It plays the man with ButtonTwo,
    // so the adviser is 10641.
    void ToNameStep() {
        ASSERT_TRUE(player->TapWhenReady("lblSkip"));
        ASSERT_NE(Opening(), nullptr);
        ASSERT_TRUE(player->TapWhenReady("EnterButton"));
        ASSERT_TRUE(player->SkipTalk());
        ASSERT_TRUE(player->TapWhenReady("ButtonTwo"));
        ASSERT_TRUE(player->SkipTalk());
        ASSERT_TRUE(player->WaitForStep(6));
        ASSERT_TRUE(player->SkipTalk());
        ASSERT_EQ(Opening()->StepIndex(), 7);
        // The box is filled by the server's reply to 1901, so reaching step 7 alone does not mean
        // that a name is there.
        ASSERT_TRUE(player->WaitFor([] { return Opening()->NameBox() != nullptr && !Opening()->NameBox()->GetText().empty(); }))
            << "a random name fills the box";
    }
    // Valid from the name step on; before it there is no box to refer to.
    engine::EditBox& Box() { return *Opening()->NameBox(); }
    // Clears the box directly and then types through the driver, so the length limit applies as it
    // does to a player's typing.
    void SetName(const std::string& name) {
        Box().SetText("");
        driver.Type(Box(), name);
    }
    void CloseShownBox() {
        // Lets the box finish appearing before its button is tapped.
        Step(0.2f);
        driver.Tap(*gMessageBox->btnOk1);
    }

    std::unique_ptr<Player> player;
};

TEST_F(OpeningNetTest, TheNameStepRefusesBadNamesAndAsksForRandomOnes) {
    ReachOpening();
    ToNameStep();
    // The number of name requests so far, the step's own included. Later checks compare with it
    // instead of a fixed number.
    const std::size_t asked = servers->game.ReceivedWith(1901).size();
    ASSERT_GE(asked, 1u);
    EXPECT_EQ(servers->game.ReceivedWith(1901).back().json["sex"], 1);
    // The limit matches the refusal text of 1 to 7 characters and counts characters, not bytes:
    // seven Chinese ones fit.
    EXPECT_EQ(Box().GetMaxLength(), 7);
    EXPECT_EQ(Box().GetTouchPriority(), -1);
    EXPECT_EQ(Box().GetPlaceHolder(), "请输入名字");
    const std::string first = Box().GetText();
    driver.Tap("RandButton");
    ASSERT_TRUE(player->WaitFor([&] { return Box().GetText() != first; })) << "another random name";
    EXPECT_EQ(servers->game.ReceivedWith(1901).size(), asked + 1);

    // a refused random name leaves the box as it is
    servers->Accounts().SetRandomNameCode(1001);
    const std::string kept = Box().GetText();
    driver.Tap("RandButton");
    // Shows that the request did go out, so the unchanged text below means a refused reply and not
    // a dead button.
    ASSERT_TRUE(player->WaitFor([&] { return servers->game.ReceivedWith(1901).size() == asked + 2; }));
    // Never true: half a second for the refusal to come back and, if it were mishandled, to change
    // the box.
    player->WaitFor([] { return false; }, 0.5f);
    EXPECT_EQ(Box().GetText(), kept);

    struct Case {
        const char* name;
        std::string typed;
        std::string box;
    };
    const Case refusals[] = {
        {"Empty", "", "角色名1~7个字符长度！"},
        {"Shielded", "我爱法轮功", "输入名字含非法字符！"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        SetName(c.typed);
        driver.Tap("EnsureButton");
        // ShownBox turns non-empty when the message appears. CloseShownBox at the loop's end makes
        // sure that the next case waits for its own message.
        ASSERT_TRUE(player->WaitFor([] { return !ShownBox().empty(); }, 2));
        EXPECT_EQ(ShownBox(), c.box);
        EXPECT_EQ(Box().GetText(), c.typed) << "the box keeps the text";
        CloseShownBox();
    }
    // Both names were refused on the client; no registration was sent.
    EXPECT_TRUE(servers->game.ReceivedWith(1103).empty());
    // eight characters cannot be typed; seven are accepted
    SetName("一二三四五六七八");
    EXPECT_EQ(Box().GetText(), "一二三四五六七");
    driver.Tap("EnsureButton");
    ASSERT_TRUE(player->WaitFor([&] { return servers->game.ReceivedWith(1103).size() == 1; }));
    const auto sent = servers->game.ReceivedWith(1103).at(0).json;
    EXPECT_EQ(sent["User_Name"], "一二三四五六七");
    // The adviser chosen through the relic goes into the registration as the image id.
    EXPECT_EQ(sent["my_img_id"], 10641);
    EXPECT_EQ(sent["Sex"], 1);
    ASSERT_TRUE(player->WaitForStep(8)) << "the registration closes the name step";
}

TEST_F(OpeningNetTest, ATakenNameKeepsTheNameStepOpen) {
    ReachOpening();
    ToNameStep();
    // A result code for the registration, not the message 1104 that is counted in the whole
    // playthrough.
    servers->Accounts().SetRegisterCode(1104);
    driver.Tap("EnsureButton");
    ASSERT_TRUE(player->WaitFor([] { return !ShownBox().empty(); }, 5));
    // The name here is the random one already in the box. After the refusal the step stays at 7
    // with its panel, so the same button can simply be tapped again.
    EXPECT_EQ(ShownBox(), "此用户名已被占用");
    EXPECT_EQ(Opening()->StepIndex(), 7);
    EXPECT_NE(driver.Find("NamePanel"), nullptr);
    CloseShownBox();
    // With the success code back, the unchanged name goes through and the opening moves on.
    servers->Accounts().SetRegisterCode(1000);
    driver.Tap("EnsureButton");
    ASSERT_TRUE(player->WaitForStep(8, 5)) << "another try";
}

// Takes the other choices than the tests above, the woman and adviser 10671, so the values sent
// are checked for both branches. The steps that the network drives are mixed with those that play
// alone, in the order a real account meets them.
TEST_F(OpeningNetTest, ANewAccountPlaysTheWholeOpeningToTheHomePage) {
    ReachOpening();
    // Asked for once before the opening; the information after the registration is followed below
    // through "login succ".
    EXPECT_EQ(servers->game.ReceivedWith(1104).size(), 1u);
    ASSERT_TRUE(player->TapWhenReady("lblSkip"));
    OpeningDialogue* o = Opening();
    ASSERT_NE(o, nullptr);
    int endedAt = -1;
    // the player chooses the woman and the first relic (Siegfried)
    ASSERT_TRUE(player->TapWhenReady("GrilTouchPanel"));
    ASSERT_TRUE(player->TapWhenReady("EnterButton"));
    ASSERT_TRUE(player->ReadTalk());   // 2: read line by line
    ASSERT_TRUE(player->TapWhenReady("ButtonOne"));
    ASSERT_TRUE(player->SkipTalk());   // 4
    ASSERT_TRUE(player->WaitForStep(6, 5));  // 5: the adviser's reveal
    ASSERT_TRUE(player->SkipTalk());   // 6
    ASSERT_EQ(o->StepIndex(), 7);
    ASSERT_TRUE(player->WaitFor([&] { return o->NameBox() != nullptr && !o->NameBox()->GetText().empty(); }));
    // Kept before the registration, because the box goes away with the name step.
    const std::string name = o->NameBox()->GetText();
    EXPECT_EQ(servers->game.ReceivedWith(1901).back().json["sex"], 2) << "a woman's name";
    driver.Tap("EnsureButton");
    ASSERT_TRUE(player->WaitForStep(8, 5));
    const auto sent = servers->game.ReceivedWith(1103).at(0).json;
    EXPECT_EQ(sent["User_Name"], name);
    EXPECT_EQ(sent["my_img_id"], 10671);
    EXPECT_EQ(sent["Sex"], 2);
    ASSERT_TRUE(player->WaitFor([&] { return HeardCount("login succ") == 1; })) << "the player's information";
    EXPECT_EQ(gDataMgr->GetUserinfo().userName, name);
    // The login is complete at this point, which normally leads to the home page. While the
    // opening runs, the controller must hold that back until its end.
    EXPECT_FALSE(log.Contains("[mainSceneCtl] opened")) << "the opening plays on";
    ASSERT_TRUE(player->ReadTalk());  // 8: its "#1" line names the player
    ASSERT_TRUE(player->WaitForStep(10, 2));  // 9: the flash
    ASSERT_TRUE(player->SkipTalk());  // 10
    ASSERT_TRUE(player->WaitForStep(12, 5));  // 11: the enemy's summons
    ASSERT_TRUE(player->SkipTalk());  // 12
    ASSERT_TRUE(player->WaitForStep(14, 5));  // 13: the player's side's summons
    ASSERT_TRUE(player->SkipTalk());  // 14
    ASSERT_EQ(o->StepIndex(), 15);
    ASSERT_NE(gUIMgr->GetCurrentFightScene(), nullptr);
    FightScene* battle = FightSceneOf(gUIMgr->GetCurrentFightScene());
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(player->WaitFor([&] { return battle->nCurrentFightStage != FIGHT_STAGE_IDLE; }, 10));
    ASSERT_TRUE(player->TapWhenReady("btnSkip"));  // the battle's own skip
    ASSERT_TRUE(player->WaitForStep(16, 10));
    ASSERT_TRUE(player->SkipTalk());  // 16
    ASSERT_TRUE(player->SkipTalk());  // 17, over the home page's background
    // Cleared by the end callback, so waiting for it covers the steps after the last talk as well.
    ASSERT_TRUE(player->WaitFor([&] { return !ctl->isPlayingOpeningStory; }, 3)) << "the opening's end";
    endedAt = o->StepIndex();
    // `o` may still be read here because the opening object stays in the catalogue after its layer
    // is gone.
    EXPECT_EQ(endedAt, 19);
    EXPECT_TRUE(log.Contains("[mainSceneCtl] opened on module")) << "the home page";
    EXPECT_EQ(driver.Find("EnterButton"), nullptr);
    EXPECT_EQ(driver.Find("NamePanel"), nullptr);
    // the home page swallows taps during its first second
    auto* top = gUICtl->GetTopLayer();
    // Holds its own reference, so the blocker can still be asked for its parent after it has been
    // taken off the layer.
    engine::RefPtr<engine::TouchGroup> blocker;
    for (const auto& child : top->GetChildren()) {
        if (child->GetName() == "openingTouchBlock") blocker = engine::RefPtr<engine::TouchGroup>(dynamic_cast<engine::TouchGroup*>(child.Get()));
    }
    ASSERT_TRUE(blocker);
    const engine::Vec2 centre{gDeviceLogicResolutionSize.width / 2, gDeviceLogicResolutionSize.height / 2};
    // A hit in the middle of the screen means that the blocker takes the touch. Its priority is
    // that of the pop-up windows.
    EXPECT_NE(blocker->HitWidget(centre), nullptr);
    EXPECT_EQ(blocker->GetTouchPriority(), UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    // Just past the second, to let the removal happen in the same step.
    Step(1.05f);
    EXPECT_EQ(blocker->GetParent(), nullptr) << "gone after a second";
}

}  // namespace
}  // namespace opening_test
