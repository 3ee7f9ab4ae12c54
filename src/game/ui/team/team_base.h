#pragma once
// The frame of the card screens (card list picker, team set, card detail).
//
// TeamBaseUI: builds its screen's root from the screen's layout once and holds it (the extra
// reference), so taking the root off the display keeps the widgets for the next opening;
// Destroy lets the root go and the next InitUI loads the layout again. Each screen object is a
// single instance owned by the team controller.
#include <string>
#include <string_view>

#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/team/team_base_data.h"

class TeamBaseUI : public BaseClass {
public:
    explicit TeamBaseUI(const SharedTable* args = nullptr);
    std::string_view ClassName() const override { return "TeamBaseUI"; }

    // Loads the layout of the screen id when there is no root yet; a built screen is unchanged.
    // Returns the root (nothing when the layout could not be loaded).
    engine::Widget* InitUI(int nUId);
    void InitFontName();
    virtual void WillUnloadView() {}
    void SafeRemoveRoot();
    virtual engine::Widget* GetRoot() { return root.Get(); }
    // Takes the root off the display; root and its hold remain.
    virtual void DestroyData();
    // Drops the hold on the root.
    virtual void Destroy();
    void LogRetainCount(std::string_view sMessage = {}) const;
    // Layout loads so far, for the checks that a kept screen is not loaded again.
    int LayoutLoads() const { return nLayoutLoads_; }

    engine::RefPtr<engine::Widget> root;
    TeamBaseData* data = nullptr;

private:
    int nLayoutLoads_ = 0;
};
