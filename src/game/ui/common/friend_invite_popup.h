#pragma once
// The friend invitation shared by the activity and welfare pages: looking up the inviter's code
// typed in a box, and the pop-up that shows the player found and sends the invitation. The page
// owns one popup; it lives on the UI controller's main layer while it shows.
#include <string>

#include "engine/ref.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"

namespace friend_invite {

inline constexpr const char* kPopupFile = "FriendInvitePInfo.json";

// Sends the look-up of the code in `box` and empties the box, keeping the code in `code` for the
// invitation; an empty box gets a box saying so instead.
void LookUp(engine::EditBox* box, std::string& code);

class Popup {
public:
    Popup() = default;
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;
    ~Popup() { Close(); }

    // Shows the player of a look-up reply ({playerName, playerLevel, playerHeadId}); its add
    // button sends the invitation with `code`. An open popup is replaced.
    void Open(const engine::Value& found, const std::string& code);
    // Harmless when nothing shows.
    void Close();
    engine::TouchGroup* Layer() const { return layer_.Get(); }

private:
    engine::RefPtr<engine::TouchGroup> layer_;
};

}  // namespace friend_invite
