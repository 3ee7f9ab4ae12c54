#pragma once
// Reading and tapping the friends tab as a player does, over any fixture with a screen driver and
// the loopback servers: its three pages, the rows of the friend and request lists, the row
// buttons' pop-up, the flower senders popup and what the game server was asked.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"

namespace social_test {

template <typename Fixture>
class FriendTabProbe : public Fixture {
protected:
    void TapWidget(engine::Widget& w) { this->driver.Tap(w); }
    static SocialFriendUI& Ui() { return gSocialFriendUI(); }
    engine::Widget& P(int page, const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Ui().PageRoot(page), path, SocialFriendUI::kLayoutFile);
    }
    std::string PText(int page, const std::string& path) { return dynamic_cast<engine::Label&>(P(page, path)).GetText(); }
    engine::ListView& Friends() { return dynamic_cast<engine::ListView&>(P(1, "lstvFriendList")); }
    engine::ListView& Requests() { return dynamic_cast<engine::ListView&>(P(3, "lstvApplyList")); }
    static engine::Widget& In(engine::Widget& row, const std::string& name) {
        return *engine::FindWidget<engine::Widget>(row, name, "row");
    }
    static std::string RowLabel(engine::ListView& list, int i, const std::string& name) {
        return dynamic_cast<engine::Label&>(In(*list.GetItem(i - 1), name)).GetText();
    }
    static engine::Button& RowButton(engine::ListView& list, int i, const std::string& name) {
        return dynamic_cast<engine::Button&>(In(*list.GetItem(i - 1), name));
    }
    // The friend list's row (from 1) of the friend of that name; 0 when none.
    int FriendRow(const std::string& name) {
        for (int i = 1; i <= Friends().GetItemCount(); ++i)
            if (RowLabel(Friends(), i, "lblFriendName") == name) return i;
        return 0;
    }
    // The row pop-up's button with that title, while the pop-up shows.
    static engine::Button* Pop(const std::string& title) {
        engine::Panel* shield = Ui().GetPopup();
        if (shield == nullptr || shield->GetParent() == nullptr) return nullptr;
        for (const auto& window : shield->GetChildren())
            for (const auto& child : window->GetChildren())
                if (auto* b = dynamic_cast<engine::Button*>(child.Get()); b != nullptr && b->GetTitleText() == title) return b;
        return nullptr;
    }
    void Choose(engine::ListView& list, int row, const std::string& entry) {
        TapWidget(RowButton(list, row, "btnDoMore"));
        engine::Button* b = Pop(entry);
        ASSERT_NE(b, nullptr) << entry;
        TapWidget(*b);
    }
    static bool Grey(const engine::Button& b) { return !b.IsTouchEnabled() && b.GetColor().r == 128; }
    std::size_t Asked(std::uint32_t id) const { return this->servers->game.ReceivedWith(id).size(); }
    engine::Value LastAsked(std::uint32_t id) const { return this->servers->game.ReceivedWith(id).back().json; }
    // One of the tab's pages by its button, and the frame after it; the button of the page on
    // show takes no tap, as that page is the one asked for.
    void TapPageButton(const char* name) {
        engine::Widget& button = *engine::FindWidget<engine::Widget>(*Ui().GetSelfRoot(), name, SocialFriendUI::kLayoutFile);
        if (button.IsTouchEnabled()) TapWidget(button);
        this->Step(0);
    }
    static engine::Widget& Flower(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Ui().GetFlowerBox(), path, SocialFriendUI::kFlowerLayoutFile);
    }
};

}  // namespace social_test
