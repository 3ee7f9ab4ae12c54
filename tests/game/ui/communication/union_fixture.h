#pragma once
// The guild screens over loopback: the social module of the main hub, the test server's guild
// standing, helpers to make one request and let its reply come back, to reach the guild views
// and pop-ups, and to answer the message box as a player would.
#include <string>

#include "engine/ui/image_widgets.h"
#include "game/data/data_links.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/communication/social_union/nor_union_ui.h"
#include "game/ui/communication/social_union/social_union_ui.h"
#include "game/ui/communication/social_union/union_data.h"
#include "game/ui/communication/social_union/union_shop_ui.h"

namespace social_test {

class UnionTest : public SocialTest {
protected:
    UnionData& Model() { return gUnionData(); }
    testserver::UnionBook& Book() { return servers->Union(); }
    // Sends through `send`, waits until the game server has the request, lets the reply back.
    void Roundtrip(std::uint32_t id, const std::function<void()>& send) {
        const std::size_t before = Got(servers->game, id);
        send();
        ASSERT_TRUE(StepUntil([&] { return Got(servers->game, id) > before; })) << "request " << id;
        Settle();
    }
    // Waits for a request the screen sent and its reply.
    void Answered(std::uint32_t id, std::size_t count) {
        ASSERT_TRUE(StepUntil([&] { return Got(servers->game, id) >= count; })) << "request " << id;
        Settle();
    }
    Value Last(std::uint32_t id) const {
        auto all = servers->game.ReceivedWith(id);
        return all.empty() ? Value() : all.back().json;
    }
    static std::string ErrorOf(int code) { return data_links::ErrorText(Value(code)); }

    // The guild tab opened by hyperlink, its view built from the guild information.
    void OpenGuild() {
        const std::size_t asked = Got(servers->game, 2301);
        OpenSocial(3);
        ASSERT_TRUE(StepUntil([&] { return Got(servers->game, 2301) > asked && gSocialUnionUI().IsInUnion(); }));
        Settle();
    }
    void OpenGuildAs(int post) {
        Book().SetInGuild(true, post);
        OpenGuild();
        ASSERT_EQ(gSocialUnionUI().CurrentPage(), social::tUnionConfig.JOIN_UNION);
    }
    template <typename T = engine::Widget>
    T& Nor(const std::string& path) {
        return *engine::FindWidget<T>(*gNorUnionUI().PagePanel(gNorUnionUI().CurrentPage()), path, NorUnionUI::kLayoutFile);
    }
    template <typename T = engine::Widget>
    T& Join(const std::string& path) {
        return *engine::FindWidget<T>(*gJoinUnionUI().PagePanel(gJoinUnionUI().CurrentPage()), path, JoinUnionUI::kLayoutFile);
    }
    template <typename T = engine::Widget>
    T& In(union_ui::Popup& popup, const std::string& path) {
        EXPECT_TRUE(popup.IsOpen()) << path;
        return *popup.Find<T>(path);
    }
    static std::string TextOf(engine::Widget& w) {
        if (auto* l = dynamic_cast<engine::Label*>(&w)) return l->GetText();
        if (auto* b = dynamic_cast<engine::Button*>(&w)) return b->GetTitleText();
        return {};
    }
    static engine::Widget& RowOf(engine::ListView& list, int i) {
        engine::Widget* row = list.GetItem(i - 1);
        if (row == nullptr) throw std::runtime_error("no row " + std::to_string(i));
        return *row;
    }
    static std::string RowText(engine::ListView& list, int i, const std::string& name, const std::string& file) {
        return TextOf(*engine::FindWidget<engine::Widget>(RowOf(list, i), name, file));
    }
    // Clears the box and types anew (typing appends).
    void Retype(engine::EditBox& box, const std::string& text) {
        box.SetText("");
        driver.Type(box, text);
    }
    // The message box's buttons: OK answers yes (3), the other no (4).
    void AnswerYes() { Tap(*gMessageBox->btnOk2); }
    void AnswerNo() { Tap(*gMessageBox->btnNo); }
    // The box's text, or nothing while none shows.
    static std::string Box() { return gMessageBox != nullptr && gMessageBox->isShown ? gMessageBox->lblContent->GetText() : ""; }
    // Bounces the list at its bottom as a player's pull past the end does.
    void PullPastBottom(engine::ListView& list) {
        list.JumpToBottom();
        const engine::Vec2 c = driver.CentreOf(list);
        driver.Drag({c.x, c.y - 60}, {c.x, c.y + 60});
        Settle();
    }
};

}  // namespace social_test
