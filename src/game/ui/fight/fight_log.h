#pragma once
// FightLogUI: the battle report popup of the result panel ("FightLog" in its messages; the report
// itself is the FightLog record). It lays a battle's report out in a scrolling view: one orange
// bar per section title, one label per line, coloured by the side the line names (a line naming
// neither keeps the colour before it). In the replay of a defence the
// two side labels are exchanged in the lines so that the report reads from the player's side.
//
// Made on every press of the report button by Show, which adds the panel to the given parent;
// the panel holds the popup, and removing the panel with clean-up (its OK button, or the battle's
// end) closes and releases it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/fight/fight_layer.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class FightLogUI : public BasicUI {
public:
    static constexpr float TITLE_POSITION_OFFSET = 50;
    static constexpr float CONTENT_POSITION_OFFSET = 30;
    static constexpr std::size_t kWrapThreshold = 42;
    static constexpr float kBottomMargin = 30;
    static constexpr float kLineIndent = 50;
    static constexpr engine::Color3 kOwnColour{0, 216, 255};
    static constexpr engine::Color3 kEnemyColour{255, 2, 73};

    static const LayoutLookups& Layout();
    // A new popup on FightLog.json showing `report`, its panel added to `parent` at `zOrder`;
    // nothing (logged) when the layout cannot be built.
    static FightLogUI* Show(engine::Node& parent, const std::vector<FightLogItem>& report, int zOrder);

    std::string_view ClassName() const override { return "FightLog"; }
    void Init(engine::RefPtr<engine::Widget> panel, std::vector<FightLogItem> report);
    void Destroy() override;

    // Height of the report's content in the scroll view.
    static float ContentHeight(const std::vector<FightLogItem>& report);
    // Characters, not bytes.
    static std::size_t Utf8Length(std::string_view text);
    // Every `a` becomes `b` and every `b` becomes `a`.
    static std::string SwapLabels(std::string_view line, std::string_view a, std::string_view b);

    engine::ScrollView* scrollLog = nullptr;
    std::vector<FightLogItem> tFightLogData;

private:
    void InitUI();
    void InitEvents();
    void AddTitle(const std::string& title, float top);
    void AddLine(const std::string& text, float bottom, bool wrapped, engine::Color3 colour);

    engine::Slider* sliderList = nullptr;
    engine::Button* btnOk = nullptr;
};
