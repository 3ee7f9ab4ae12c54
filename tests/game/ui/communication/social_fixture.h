#pragma once
// The social module over loopback: the main scene on the home page as after a login, the chat
// list server of the configuration pointing at the test set, the real chat controller restarting
// on a lost chat server, and helpers to start the chat, reach the chat page and talk as another
// player on a connection of its own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/config.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/common/global_cfg.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/communication/social_chat/chat_ctl.h"
#include "game/ui/communication/social_chat/chat_data.h"
#include "game/ui/communication/social_chat/social_chat_ui.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/message_box.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"

namespace social_test {

using engine::Value;

using mainhub_test::PointChatListAt;

class SocialTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.userId = 10001;
        u.userZoneId = 20001;
        u.serverId = 3;
        u.vip = 2;
        u.myUnionId = UnionIdAtLogin();
        u.isLogin = true;
        PointChatListAtTheSet();
        Neighbours().RestartChatController = [this] {
            ++chatRestarts;
            gChatCtl().Destroy();
            gChatCtl().Init();
        };
        chatData().Init();  // the friend-list reply of a login does this
        BeforeHome();
        Open();  // the home page's first set-up starts the chat
    }
    virtual std::int64_t UnionIdAtLogin() const { return 0; }
    virtual void BeforeHome() {}
    void TearDown() override {
        other.Reset();
        MainHubTest::TearDown();
    }

    void PointChatListAtTheSet() { PointChatListAt(servers->chatList.Port()); }

    std::size_t Got(testserver::Server& s, std::uint32_t id) const { return s.ReceivedWith(id).size(); }
    // Lets the chat the home page started log into its rooms.
    void StartChat() {
        ASSERT_TRUE(StepTimeUntil([&] { return Got(servers->chatRoom, 1823) > 0; })) << "room login sent";
        Settle();
    }
    // Lets the replies in flight come back (frames of dt 0).
    void Settle() { StepUntil([] { return false; }, 40); }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Step(0.1f);
    }

    // The social module opened by hyperlink at a tab.
    void OpenSocial(int tab) {
        gUIMgr->HypeLinkToSocialContact(Value(tab), Value());
        Step(0);
        Step(0);  // the input box comes one frame after the build
    }
    SocialChatUI& Chat() { return gSocialChatUI(); }
    engine::Widget& ChatW(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Chat().NetGetRoot(), path, SocialChatUI::kLayoutFile);
    }
    engine::Widget& FrameW(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*gSocialBaseUI().GetRoot(), path, SocialBaseUI::kLayoutFile);
    }
    std::string Title() { return dynamic_cast<engine::Label&>(ChatW("lblRecieveName")).GetText(); }
    int Rows() { return Chat().GetList()->GetItemCount(); }
    engine::Widget& Row(int i) {
        engine::Widget* item = Chat().GetList()->GetItem(i - 1);
        if (item == nullptr) throw std::runtime_error("no row " + std::to_string(i));
        return *item;
    }
    std::string RowText(int i, const std::string& name) {
        return dynamic_cast<engine::Label&>(*engine::FindWidget<engine::Widget>(Row(i), name, "row")).GetText();
    }
    engine::Button& RowPortrait(int i) {
        return *engine::FindWidget<engine::Button>(Row(i), "btnHeroPic", "row");
    }
    void Type(const std::string& text) {
        ASSERT_NE(Chat().GetEditBox(), nullptr);
        driver.Type(*Chat().GetEditBox(), text);
    }
    std::string Input() { return Chat().GetEditBox()->GetText(); }
    // The line the home page's chat ticker shows.
    std::string TickerText() {
        auto& holder = Home("lblNewMsgNotice");
        if (holder.GetChildren().empty()) return {};
        auto* label = dynamic_cast<engine::Label*>(holder.GetChildren().front().Get());
        return label != nullptr ? label->GetText() : std::string();
    }
    // Taps send and lets the reply (and any push) come back.
    void Send(const std::string& text) {
        Type(text);
        Tap(ChatW("btnSend"));
        Settle();
    }
    // The button of the portrait pop-up with that title.
    engine::Button* PopupButton(const std::string& title) {
        engine::Panel* shield = Chat().GetPopup();
        if (shield == nullptr || shield->GetParent() == nullptr) return nullptr;
        for (const auto& window : shield->GetChildren()) {
            for (const auto& child : window->GetChildren()) {
                auto* b = dynamic_cast<engine::Button*>(child.Get());
                if (b != nullptr && b->GetTitleText() == title) return b;
            }
        }
        return nullptr;
    }
    static bool BoxShows(const std::string& text) {
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblContent->GetText() == text;
    }
    void CloseBox() {
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }
    // A chat push of another player into one of the player's rooms.
    void PushFrom(const std::string& room, const std::string& text, const Value& sender) {
        servers->Chat().PushMessage(room, text, sender);
        Settle();
    }
    static Value Sender(std::int64_t zone, const std::string& name, std::int64_t vip = 5) {
        return {{"User_Zone_Id", zone}, {"User_Name", name}, {"Card_SerialId", 10031}, {"Vip_Title", vip}};
    }

    // Another player's own connection to the chat room, logged into its rooms.
    struct OtherPlayer {
        native::ClientNetMgr mgr{native::IoContext()};
        int id = -1;
        bool connected = false;
        std::vector<std::pair<int, Value>> received;
        void Reset() {
            if (id > 0) mgr.CNM_Disconnect(id);
            id = -1;
        }
    } other;
    void ConnectOther(std::int64_t zone, const Value& rooms) {
        other.id = other.mgr.CNM_ConnectToSrv("127.0.0.1", servers->chatRoom.Port(), 2000);
        other.mgr.CNM_SetMsgCbFun(other.id, [this](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) other.connected = true;
            if (notify == native::kNotifyMessage) other.received.push_back({protoId, engine::ParseJson(json).value_or(nullptr)});
            return 10;
        });
        ASSERT_TRUE(testsupport::PumpUntil([&] { return other.connected; }));
        const Value login{{"User_Zone_Id", zone}, {"server_id", 3}, {"rooms", rooms}};
        other.mgr.CNM_SendData(other.id, 1001, 1823, 1, login.dump());
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !other.received.empty(); }));
    }
    std::vector<Value> OtherPushes() const {
        std::vector<Value> out;
        for (const auto& [id, body] : other.received)
            if (id == 1818) out.push_back(body);
        return out;
    }
};

}  // namespace social_test
