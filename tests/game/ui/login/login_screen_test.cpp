// The login screens as a player uses them, over loopback: the account form, the server list, the
// channel variant and the account popup of the channels with quick registration.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/data/reader/error_code_reader.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_system.h"
#include "game/ui/login/login_account_ctl.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/login/login_ui.h"
#include "game/ui/login/server_list.h"
#include "login_fixture.h"
#include "native/account_system.h"
#include "native/sdk_impl_bridge.h"

namespace login_test {
namespace {

using engine::Value;

// The helpers work through the widgets, not by calling the controller, so a test also covers touch
// and text handling. The controller, the loopback servers, the driver and the log come from the
// base fixture.
class LoginScreenTest : public LoginCtlTest {
protected:
    // Fetched anew at each call, so after a close and a reopening it gives the new screen. The
    // controller returns null once the login UI is closed, so call this only while the screen is
    // up.
    LoginUI& Screen() { return *ctl->GetLoginScreen(); }
    // Types into the screen's boxes and taps the login button, as a player does.
    void SignIn(const std::string& account, const std::string& password) {
        // Type puts the characters in and Commit stands for the return key. Both boxes are
        // committed before the tap, in the order a player fills them.
        driver.Type(*Screen().editBoxAccount, account);
        driver.Commit(*Screen().editBoxAccount);
        driver.Type(*Screen().editBoxPassword, password);
        driver.Commit(*Screen().editBoxPassword);
        driver.Tap(*Screen().btnLogin);
    }
    // The result of StepUntil is dropped here: if the list does not come, the getter returns null
    // and the caller's assertion reports it.
    ServerList* WaitForList() {
        StepUntil([] { return login_screens::GetServerList() != nullptr; });
        return login_screens::GetServerList();
    }
    // Reads the names off the row buttons from top to bottom, so it compares what the player sees
    // and not the login data behind it.
    std::vector<std::string> ListedNames(ServerList& list) {
        std::vector<std::string> names;
        for (const auto& item : list.listServer->GetItems()) {
            names.push_back(engine::FindWidget<engine::Button>(*item, "btnServerName", "test")->GetTitleText());
        }
        return names;
    }
    // The index is the row counted from 0 at the top and must be below the item count, because the
    // item is dereferenced at once. The part comes back as a plain widget; a caller that needs its
    // image has to cast it.
    engine::Widget* ItemPart(ServerList& list, int index, const char* name) {
        return engine::FindWidget<engine::Widget>(*list.listServer->GetItem(index), name, "test");
    }
};

// Walks the whole path of a good login: form, message 1100 to the login server, server list,
// message 1101 with the chosen server, main scene. The later tests each bend one step of it.
TEST_F(LoginScreenTest, PlayerSignsInPicksTheRecentServerAndReachesTheMainScene) {
    EXPECT_TRUE(ctl->isOpenedLoginUI);
    ASSERT_TRUE(Screen().bgSkeletonNode);
    EXPECT_FALSE(Screen().bgSkeletonNode->IsPlaceholder()) << "the title hero's model is shipped";
    EXPECT_EQ(Screen().bgSkeletonNode->GetParent()->GetName(), "panelBg");
    EXPECT_EQ(Screen().editBoxAccount->GetMaxLength(), 12) << "as long as the registration's box";
    EXPECT_EQ(Screen().editBoxPassword->GetMaxLength(), 20);
    EXPECT_TRUE(Screen().editBoxPassword->IsPasswordMode());
    EXPECT_EQ(Screen().editBoxAccount->GetPlaceHolder(), "请输入账号");
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(servers->login.ReceivedWith(1100).at(0).json["User_Name"], "player1");
    // Rows run from the highest server id down, so row 0 is id 4 and row 3 is id 1. The tests
    // below that tap a row by its index and then check Server_Id depend on this order.
    EXPECT_EQ(ListedNames(*list), (std::vector<std::string>{"新开四服", "测试三服", "爆满二服", "测试一服"}));
    EXPECT_EQ(driver.TextOf("panelRecent/lblServerName"), "测试三服") << "the server the account used last";
    EXPECT_NE(driver.ImageOf("panelRecent/imgSelected"), "");
    // The cast relies on the layout: imgServerStatus has to be an image view. Row 0 is the new
    // server, row 2 the full one and row 1 a plain one.
    auto status = [&](int i) { return static_cast<engine::ImageView*>(ItemPart(*list, i, "imgServerStatus"))->GetImage().name; };
    EXPECT_NE(status(0).find("login/enter_sign_new.png"), std::string::npos);
    EXPECT_NE(status(2).find("login/enter_sign_full.png"), std::string::npos);
    EXPECT_EQ(status(1).find("enter_sign"), std::string::npos) << "no mark for a plain server";

    // No row was tapped, so OK has to send the preselected recent server, id 3, which is row 1 and
    // not the top row.
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnOk", "test"));
    ASSERT_TRUE(LoggedInAfter(1));
    EXPECT_EQ(servers->login.ReceivedWith(1101).at(0).json["Server_Id"], 3);
    EXPECT_EQ(login_screens::GetServerList(), nullptr) << "the list closed itself";
    EXPECT_FALSE(ctl->isOpenedLoginUI);
    // From here on Screen() must not be used, since it would dereference this null.
    EXPECT_EQ(ctl->GetLoginScreen(), nullptr);
    EXPECT_TRUE(log.Contains("[mainSceneCtl] opened on module 3"));
    EXPECT_EQ(gDataMgr->GetUserinfo().serverName, "测试三服");
}

TEST_F(LoginScreenTest, TappedServerReplacesThePreselectedOne) {
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    // The taps go to rows 3, 1 and 3 again. Coming back to a row that was left shows that its mark
    // and its choice are taken up a second time.
    driver.Tap(*ItemPart(*list, 3, "btnServerName"));
    // One mark is shown at a time across the recent panel and the rows, so choosing a row also has
    // to clear the mark of the panel.
    EXPECT_FALSE(driver.IsVisible("panelRecent/imgSelected"));
    EXPECT_TRUE(ItemPart(*list, 3, "imgSelected")->IsVisible());
    driver.Tap(*ItemPart(*list, 1, "btnServerName"));
    EXPECT_FALSE(ItemPart(*list, 3, "imgSelected")->IsVisible());
    EXPECT_TRUE(ItemPart(*list, 1, "imgSelected")->IsVisible());
    driver.Tap(*ItemPart(*list, 3, "btnServerName"));
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnOk", "test"));
    ASSERT_TRUE(LoggedInAfter(1));
    // Row 3 is the last of four rows in descending order, hence id 1. The preselected server would
    // have sent 3.
    EXPECT_EQ(servers->login.ReceivedWith(1101).at(0).json["Server_Id"], 1);
}

// A second login reply overwrites the login data while the list is open; the list goes on
// showing its own servers, and OK chooses the one shown.
TEST_F(LoginScreenTest, ASecondLoginReplyLeavesTheOpenListChoosingTheServerItShows) {
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    // The next login reply will carry just the ids 1 and 4, in that order. Position 0 of this data
    // is id 1, whereas row 0 of the open list is id 4, so a choice that looked up the tapped row
    // by position in the new data would send the wrong server.
    servers->Accounts().UseServers(Value::array({Value{{"Server_Id", 1}, {"Server_Name", "测试一服"}, {"State", 1}},
                                                 Value{{"Server_Id", 4}, {"Server_Name", "新开四服"}, {"State", 3}}}));
    // Waits until the connection of the first exchange is down, so that the second request does
    // not overlap it.
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    ctl->RequestLogin("player1", "secret1");
    // Two entries in the login data prove that the second reply has been taken in. Without this
    // wait the checks on the list could pass just because nothing had arrived yet.
    ASSERT_TRUE(StepUntil([&] { return ctl->GetLoginData()->tServerListData.size() == 2; })) << "the second reply";
    // Compares the pointers: the list has to be the same object, not an equal one opened in its
    // place.
    EXPECT_EQ(login_screens::GetServerList(), list) << "no second list";
    EXPECT_EQ(ListedNames(*list), (std::vector<std::string>{"新开四服", "测试三服", "爆满二服", "测试一服"}));
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    driver.Tap(*ItemPart(*list, 0, "btnServerName"));
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnOk", "test"));
    ASSERT_TRUE(LoggedInAfter(1));
    EXPECT_EQ(servers->login.ReceivedWith(1101).at(0).json["Server_Id"], 4) << "the server shown on the tapped row";
    EXPECT_EQ(gDataMgr->GetUserinfo().serverName, "新开四服");
    // The controller keeps its own pointer to the open list. It has to be cleared with the list,
    // or it would point at a closed screen.
    EXPECT_EQ(ctl->oServerList, nullptr) << "forgotten when the list closed";
}

TEST_F(LoginScreenTest, ChoosingAFullServerKeepsTheListOpen) {
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    // Row 2 holds the full server. The list lets the player choose it; the refusal comes after OK.
    driver.Tap(*ItemPart(*list, 2, "btnServerName"));
    // A tap on a row does not change recentServer. It keeps the id the list was opened with, 3,
    // although row 2 is now the chosen one.
    EXPECT_EQ(list->recentServer, 3);
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnOk", "test"));
    ASSERT_TRUE(WaitForBox()) << "the choice right after the list opened reaches the login server";
    EXPECT_EQ(BoxText(), "数据异常，请重新连接！");
    AnswerBox();
    // The same list object is still open after the box is answered, so the player can pick another
    // server without logging in again.
    EXPECT_EQ(login_screens::GetServerList(), list);
    EXPECT_TRUE(ctl->isOpenedLoginUI);
}

TEST_F(LoginScreenTest, ClosedListLeavesTheLoginScreenForAFreshLogin) {
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnClose", "test"));
    EXPECT_EQ(login_screens::GetServerList(), nullptr);
    // The first login's connection has to be gone before the button is tapped again, so the second
    // login is an exchange of its own.
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    // Nothing is typed again: the boxes still hold the account and the password, since closing the
    // list left the login screen as it was.
    driver.Tap(*Screen().btnLogin);
    ASSERT_NE(WaitForList(), nullptr) << "a fresh list";
    // One 1100 for each tap on the login button. Closing the list sent no login by itself.
    EXPECT_EQ(servers->login.ReceivedWith(1100).size(), 2u);
}

TEST_F(LoginScreenTest, WrongPasswordShowsTheCodeTextAndTheScreenTakesAnotherTry) {
    // Seven characters, as many as the right password has, so the length cannot be the reason for
    // the refusal.
    SignIn("player1", "wrong12");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "账号或密码错误！");
    AnswerBox();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(login_screens::GetServerList(), nullptr);
    // The button has to take touches again after the refusal, or the player would be stuck on the
    // form.
    EXPECT_TRUE(Screen().btnLogin->IsTouchEnabled());
}

TEST_F(LoginScreenTest, RememberedValuesFillTheNextScreenEvenUnticked) {
    auto* remember = engine::FindWidget<engine::CheckBox>(*Screen().GetRootPanel(), "loginPanel/CheckBox", "test");
    EXPECT_TRUE(remember->GetSelectedState());
    // The box starts ticked. It is unticked before the login to show that the values are kept all
    // the same.
    driver.Tap(*remember);
    EXPECT_FALSE(remember->GetSelectedState());
    SignIn("player2", "secret2");
    ASSERT_NE(WaitForList(), nullptr);
    // The list is closed by a call of its own before the login UI goes, so the reopened screen
    // starts with no list over it.
    login_screens::CloseServerList();
    gUIMgr->CloseLoginUI();
    EXPECT_EQ(ctl->GetLoginScreen(), nullptr);
    gUIMgr->OpenLoginUI();
    // A frame of zero length lets work put off to the next frame finish before the new screen is
    // read.
    Step(0);
    ASSERT_NE(ctl->GetLoginScreen(), nullptr);
    EXPECT_EQ(Screen().editBoxAccount->GetText(), "player2");
    EXPECT_EQ(Screen().editBoxPassword->GetText(), "secret2");
    // GetText gives the real password and GetDisplayText what is drawn, so a refilled box still
    // has to hide its text.
    EXPECT_NE(Screen().editBoxPassword->GetDisplayText(), "secret2") << "masked";
    // The target has to be the screen opened last. The one closed above would be a stale target
    // for the channel's answers.
    EXPECT_EQ(gSDKMgr->ShareInstance()->GetOTarget(), ctl->GetLoginScreen()) << "the channel remembers the screen";
}

TEST_F(LoginScreenTest, TheHeroAndTheFlamesStandByTheScreenThePlayerHas) {
    // The screen opened by the set-up was placed by the old size. It has to be closed and opened
    // again, after the size has changed, to be laid out anew.
    gUIMgr->CloseLoginUI();
    // The size is a global shared with other tests, so the old value is kept here and put back at
    // the end.
    const engine::Size saved = gDeviceLogicResolutionSize;
    gDeviceLogicResolutionSize = {1136, 640};  // a wider screen than the design's 960
    gUIMgr->OpenLoginUI();
    Step(0);
    ASSERT_NE(ctl->GetLoginScreen(), nullptr);
    EXPECT_FLOAT_EQ(Screen().bgSkeletonNode->GetPosition().x, 568) << "half the logical width";
    int flames = 0;
    for (const auto& child : Screen().GetUILayer()->GetChildren()) {
        // The layer holds other children as well; the particle systems among them are the flames.
        if (dynamic_cast<engine::ParticleSystem*>(child.Get()) == nullptr) continue;
        ++flames;
        // Just outside the lower right corner: x is 1136 * 1.1 = 1249.6 and y is 640 * -0.1 = -64.
        EXPECT_FLOAT_EQ(child->GetPosition().x, 1136 * 1.1f);
        EXPECT_FLOAT_EQ(child->GetPosition().y, 640 * -0.1f);
    }
    // Without this count the loop above would pass on a screen that has no flames at all.
    EXPECT_EQ(flames, 2);
    gDeviceLogicResolutionSize = saved;
}

TEST_F(LoginScreenTest, QuickRegistrationDoesNothingOnTheAccountChannel) {
    driver.Tap(*Screen().btnQuickLogin);
    Step(0);
    EXPECT_EQ(ModuleRegistry::Find<LoginAccountCtl>(), nullptr) << "no popup";
    // Looks at messages of every id, so a tap that opened nothing but still sent something would
    // fail as well.
    EXPECT_TRUE(servers->login.Received().empty());
}

TEST_F(LoginScreenTest, RecentServerMissingFromTheListPreselectsTheHighestId) {
    SignIn("player2", "secret2");  // its last server, 9, is not listed
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    // The id 9 matches no row, so the list falls back on its highest id, 4, and shows that server
    // in the recent panel.
    EXPECT_FALSE(list->bHasRecent);
    EXPECT_EQ(driver.TextOf("panelRecent/lblServerName"), "新开四服");
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnOk", "test"));
    // Waits for the choice to reach the server and not for the login to finish, since the id that
    // was sent is what counts here.
    ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1101).size() == 1; }));
    EXPECT_EQ(servers->login.ReceivedWith(1101).at(0).json["Server_Id"], 4);
}

TEST_F(LoginScreenTest, EmptyServerListOpensAndItsOkDoesNothing) {
    // A scripted reply takes the place of the account service's. It names server 1 as the last one
    // used, yet lists no servers, so there is nothing to preselect.
    servers->login.OnReply(1100, {{"result", true}, {"code", 1000},
                                  {"data", {{"serial_id", 5}, {"User_Id", 7}, {"Server_Id", 1},
                                            {"servers", engine::Value::array()}}}});
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listServer->GetItemCount(), 0);
    EXPECT_EQ(driver.TextOf("panelRecent/lblServerName"), "");
    driver.Tap(*engine::FindWidget<engine::Button>(*list->GetRootPanel(), "btnOk", "test"));
    // A missing message can only be checked after some time: a second of steps lets a wrongly sent
    // 1101 arrive first.
    StepSeconds(1);
    EXPECT_TRUE(servers->login.ReceivedWith(1101).empty());
}

TEST_F(LoginScreenTest, SecondLoginReplyKeepsTheOpenListAndItsData) {
    SignIn("player1", "secret1");
    ServerList* list = WaitForList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    // The other account is chosen on purpose. Its last server, 9, is not listed, so a list rebuilt
    // from this reply would preselect id 4 and the label would change.
    ctl->RequestLogin("player2", "secret2");
    // The server has the request before the client has the reply, so the count alone would be met
    // too early. The request id going back to 0 shows that the exchange is over.
    ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1100).size() == 2 && gNet->nCurrentRequestId == 0; }));
    EXPECT_EQ(login_screens::GetServerList(), list);
    EXPECT_EQ(driver.TextOf("panelRecent/lblServerName"), "测试三服") << "the first reply's choice";
}

// A field is the text between its key and the next comma. With token:T3,userId:U3,userName:N3 the
// token and the user id are found, but the name has no comma behind it and counts as missing, not
// as N3.
TEST(ChannelLoginFieldsTest, FieldsAreTakenUpToTheirCommaInAnyOrder) {
    struct Case {
        const char* name;
        const char* text;
        // A missing field and an empty one are different results: nullopt stands for a field that
        // was not found, while "token:," gives a token that is there with no characters in it.
        std::optional<std::string> token, userId, userName;
    };
    const Case cases[] = {
        {"InOrder", "token:T1,userId:U1,userName:N1,", "T1", "U1", "N1"},
        {"OtherOrder", "userName:甲,token:T2,userId:U2,", "T2", "U2", "甲"},
        {"NoCommaBehindTheName", "token:T3,userId:U3,userName:N3", "T3", "U3", std::nullopt},
        {"EmptyToken", "token:,userId:U4,userName:N4,", "", "U4", "N4"},
        {"Nothing", "", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelLoginFields f = ParseChannelLoginFields(c.text);
        EXPECT_EQ(f.token, c.token);
        EXPECT_EQ(f.userId, c.userId);
        EXPECT_EQ(f.userName, c.userName);
    }
}

// ---- the channel variant ----

class ChannelLoginScreenTest : public LoginScreenTest {
protected:
    // The channel id is set in the client's configuration, so the set-up already opens the
    // channel's screen, which has an enter area in place of the account form.
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions options;
        options.config = {{"channelId", 1002}};
        return options;
    }
    void TapEnter() {
        driver.Tap(*engine::FindWidget<engine::Widget>(*Screen().GetRootPanel(), "panelEnter", "test"));
    }
    // Sets what the channel's login answers from now on: nullopt is a refusal, a text is a success
    // that carries the fields as key:value, pairs. It has to be called before the tap it is meant
    // for.
    static void Answer(std::optional<std::string> text) {
        native::SDKImplBridge::sharedInstance()->UseLocalService({std::move(text), false, false});
    }
};

TEST_F(ChannelLoginScreenTest, SuccessfulChannelLoginSendsOneLoginWithTheToken) {
    ASSERT_EQ(gChannelId, 1002);
    ASSERT_TRUE(Screen().armatureEnterEffect);
    EXPECT_EQ(Screen().editBoxAccount, nullptr) << "no account form";
    // The refusal comes first, on the same screen, to show that a failed try leaves the enter area
    // usable.
    Answer(std::nullopt);
    TapEnter();
    Step(0);
    EXPECT_FALSE(Screen().isEnteringGame) << "a refused channel login takes taps again";
    Answer("userName:渠道甲,token:tok-77,userId:u77,");
    TapEnter();
    TapEnter();  // a second tap before the answer is taken up replaces the check
    ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1100).size() == 1; }));
    // One more second of steps gives a second login time to arrive. The two taps above must not
    // turn one channel success into two messages.
    StepSeconds(1);
    EXPECT_EQ(servers->login.ReceivedWith(1100).size(), 1u) << "one login for one success";
    const auto sent = servers->login.ReceivedWith(1100).at(0).json;
    EXPECT_EQ(sent["sdk_token"], "tok-77");
    EXPECT_EQ(sent["User_Name"], "渠道甲");
    EXPECT_EQ(sent["Cp_User_Id"], "u77");
    // The flag falls back after a refusal but stays set after a success, which keeps later taps
    // from starting another login.
    EXPECT_TRUE(Screen().isEnteringGame);
    // The screen still holds the effect, so it can be asked for its parent; it has merely been
    // taken off the node tree.
    EXPECT_EQ(Screen().armatureEnterEffect->GetParent(), nullptr) << "the enter effect is gone";
    // the server list lies over the enter area now
    driver.TapBeside(*engine::FindWidget<engine::Widget>(*Screen().GetRootPanel(), "panelEnter", "test"));
    StepSeconds(1);
    EXPECT_EQ(native::SDKImplBridge::sharedInstance()->Calls().size(), 2u) << "taps are ignored after a success";
    EXPECT_EQ(ctl->SavedPassword(), "583027");
    EXPECT_NE(WaitForList(), nullptr);
}

// ---- the account popup ----

class RegistrationScreenTest : public LoginScreenTest {
protected:
    // Another channel id, on which the quick button of the login screen opens the account popup.
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions options;
        options.config = {{"channelId", 1005}};
        return options;
    }
    // Goes through the module registry because the popup has a controller of its own, apart from
    // the login controller.
    LoginAccountView& Popup() { return ModuleRegistry::Get<LoginAccountCtl>().GetView(); }
    // Searched from the popup's root, so the popup has to be open.
    engine::Button* Confirm() { return engine::FindWidget<engine::Button>(*Popup().GetRoot(), "btnConfirm", "test"); }
    engine::CheckBox* Box(const char* name) { return engine::FindWidget<engine::CheckBox>(*Popup().GetRoot(), name, "test"); }
    void OpenPopup() {
        driver.Tap(*Screen().btnQuickLogin);
        Step(0);  // the text boxes come one frame later
        ASSERT_NE(Popup().GetEditBoxAccount(), nullptr);
    }
    // Typing alone does not apply the rule: the return key does.
    void Enter(engine::EditBox& box, const std::string& text) {
        driver.Type(box, text);
        driver.Commit(box);
    }
};

// Follows one registration through the popup: a password that is too short, the agreement ticks,
// the message to the server, and then a normal login with the values the popup left behind.
TEST_F(RegistrationScreenTest, ConfirmNeedsBothTicksAndTwoAsciiTextsOfSixBytes) {
    OpenPopup();
    EXPECT_FALSE(Confirm()->IsTouchEnabled());
    EXPECT_EQ(Popup().GetEditBoxAccount()->GetMaxLength(), 12);
    Enter(*Popup().GetEditBoxAccount(), "tester9123");
    // Five bytes, one short of the six the rule asks for. The account is fine with ten, so the
    // message is about the password.
    Enter(*Popup().GetEditBoxPassword(), "pw123");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "名字中含有非法字符！") << "the text of 1105";
    AnswerBox();
    EXPECT_FALSE(Confirm()->IsTouchEnabled());
    // Typing adds to what the box holds, so "pw123" becomes "pw1234" and reaches six bytes.
    Enter(*Popup().GetEditBoxPassword(), "4");
    EXPECT_TRUE(Confirm()->IsTouchEnabled());
    // Unticked and ticked again with both texts valid, so the button follows the tick alone. The
    // other agreement is left as the popup opened it.
    driver.Tap(*Box("CheckBox_2"));
    EXPECT_FALSE(Confirm()->IsTouchEnabled()) << "an unticked agreement";
    driver.Tap(*Box("CheckBox_2"));
    EXPECT_TRUE(Confirm()->IsTouchEnabled());
    driver.Tap(*Confirm());
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "注册成功");
    const auto sent = servers->login.ReceivedWith(1100).at(0).json;
    EXPECT_EQ(sent["User_Name"], "tester9123");
    // A registration goes out as the same message 1100 as a login. The type tells them apart: 1
    // here, 0 for the login below.
    EXPECT_EQ(sent["User_Login_Type"], 1);
    EXPECT_EQ(Screen().editBoxAccount->GetText(), "tester9123") << "the popup filled the login screen, uncut";
    AnswerBox();
    EXPECT_EQ(Popup().GetView(), nullptr) << "closed after the success";
    // The reply to a registration must not be handled like that of a login, which would open the
    // server list over the popup's success box.
    EXPECT_EQ(login_screens::GetServerList(), nullptr) << "a registration opens no list";
    // No typing is needed: the success put the new account and its password in the login boxes.
    driver.Tap(*Screen().btnLogin);
    ASSERT_NE(WaitForList(), nullptr) << "a login right after the registration's reply is not lost";
    EXPECT_EQ(servers->login.ReceivedWith(1100).at(1).json["User_Login_Type"], 0) << "this channel logs in only";
    EXPECT_EQ(servers->login.ReceivedWith(1100).at(1).json["User_Name"], "tester9123") << "the account registered";
}

TEST_F(RegistrationScreenTest, EveryAccountThePopupTakesFitsTheLoginBoxWhichStopsTakingAtItsMaximum) {
    OpenPopup();
    engine::EditBox& popupBox = *Popup().GetEditBoxAccount();
    engine::EditBox& loginBox = *Screen().editBoxAccount;
    // Fourteen letters are typed; the last two, m and n, are refused.
    driver.Type(popupBox, "abcdefghijklmn");
    EXPECT_EQ(popupBox.GetText(), "abcdefghijkl") << "the popup takes twelve";
    // Emptied first, since typing would otherwise add to the text that is already there.
    loginBox.SetText("");
    driver.Type(loginBox, popupBox.GetText());
    EXPECT_EQ(loginBox.GetText(), popupBox.GetText()) << "the login box takes the same twelve";
    driver.Type(loginBox, "z");
    EXPECT_EQ(loginBox.GetText(), "abcdefghijkl") << "a thirteenth is refused while typing";
    // A saved account longer than the box (from an older build) shows whole, never cut in secret.
    Screen().SetAccountAndPassword("abcdefghijklmnop", "secret1");
    // Sixteen letters in a box with a maximum of twelve: the maximum limits typing, not a text set
    // by the program.
    EXPECT_EQ(loginBox.GetText(), "abcdefghijklmnop");
}

TEST_F(RegistrationScreenTest, ChineseTextGetsTheCharacterMessage) {
    OpenPopup();
    // Nine bytes in UTF-8, two characters of three bytes and three letters. The length is within
    // the rule, so the characters are what the message is about.
    Enter(*Popup().GetEditBoxAccount(), "甲乙abc");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "账号和密码只能使用字母和数字！") << "the text of 1106";
    EXPECT_FALSE(Confirm()->IsTouchEnabled());
}

TEST_F(RegistrationScreenTest, TypingAloneLeavesTheConfirmButtonAsItWas) {
    OpenPopup();
    // Both texts are seven plain letters or digits and would pass the rule, so the button stays
    // off merely because the rule has not run.
    driver.Type(*Popup().GetEditBoxAccount(), "newacct");
    driver.Type(*Popup().GetEditBoxPassword(), "secret9");
    EXPECT_FALSE(Confirm()->IsTouchEnabled()) << "the rule runs on focus, return and the check boxes";
    // One return key is enough: the rule then looks at both boxes, although the account box was
    // not committed.
    driver.Commit(*Popup().GetEditBoxPassword());
    EXPECT_TRUE(Confirm()->IsTouchEnabled());
}

TEST_F(RegistrationScreenTest, TextOverTwentyBytesGetsNoMessageButKeepsConfirmOff) {
    OpenPopup();
    // The password is made valid first, so the account is the one thing that can keep the button
    // off.
    Enter(*Popup().GetEditBoxPassword(), "secret9");
    // Seven characters fit the box's maximum of 12, but at three bytes each they are over the
    // limit of 20. The shorter Chinese text above gets a message; this one must not.
    Enter(*Popup().GetEditBoxAccount(), "甲乙丙丁戊己庚");  // 21 bytes
    Step(0.2f);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Confirm()->IsTouchEnabled());
}

TEST_F(RegistrationScreenTest, BackClosesThePopupAndALaterRegistrationShowsNothing) {
    OpenPopup();
    driver.Tap(*engine::FindWidget<engine::Button>(*Popup().GetRoot(), "btnBack", "test"));
    EXPECT_EQ(Popup().GetView(), nullptr);
    // Sent by hand, as if a registration succeeded after the popup had closed. The popup's
    // listener has to be gone with it, or a success box would show for nothing.
    gEvent->Send(gEventId.E_REGISTER_SUCC);
    Step(0.2f);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(servers->login.Received().empty()) << "nothing sent";
}

TEST_F(RegistrationScreenTest, AgreementButtonsShowTheirTexts) {
    OpenPopup();
    driver.Tap(*engine::FindWidget<engine::Button>(*Popup().GetRoot(), "btnRead_0", "test"));
    driver.Tap(*engine::FindWidget<engine::Button>(*Popup().GetRoot(), "btnRead_1", "test"));
    const auto calls = native::AccountSystem::sharedInstance()->Calls();
    ASSERT_GE(calls.size(), 2u);
    // The call log may hold earlier calls, so the two made by the taps are read from its end. The
    // first button passes true, the second false.
    EXPECT_EQ(calls[calls.size() - 2].name, "InAbout");
    EXPECT_EQ(calls[calls.size() - 2].args, engine::Value::array({true}));
    EXPECT_EQ(calls.back().args, engine::Value::array({false}));
}

TEST(AccountPopupRules, CharacterTestAcceptsBytesUpTo128) {
    EXPECT_TRUE(LoginAccountView::CheckIsAssciC("abc123"));
    EXPECT_TRUE(LoginAccountView::CheckIsAssciC(std::string(1, static_cast<char>(128))));
    // Where char is signed, 128 and 129 are both negative. This limit therefore holds only if the
    // bytes are compared as unsigned.
    EXPECT_FALSE(LoginAccountView::CheckIsAssciC(std::string(1, static_cast<char>(129))));
    // The first UTF-8 byte of this character is 0xE7, which is 231 and so above the limit.
    EXPECT_FALSE(LoginAccountView::CheckIsAssciC("甲"));
}

}  // namespace
}  // namespace login_test
