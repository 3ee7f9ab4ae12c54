#pragma once
// `FightGuide`: the tutorial over the player's first fight against monsters (two rows) and first
// fight against another player (three rows). It dims everything but one area, shows the
// player's adviser beside a dialogue box and advances one row per tap, wherever the tap lands.
// The in-battle layer makes a new one for each such fight; the object keeps itself alive until
// the last tap, when its overlay is removed and the callback hears of the end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "engine/touch/touch_layer.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class FightGuide : public std::enable_shared_from_this<FightGuide> {
public:
    static constexpr int GUIDE_TYPE_PVE = 1;
    static constexpr int GUIDE_TYPE_PVP = 2;
    static constexpr int kStartPanelRow = 5;
    static constexpr std::uint8_t kDimAlpha = 160;
    // The room beside the battle's info boards in each bottom corner, in design points.
    static constexpr float kCornerWidth = 140;

    // (finished, step): (false, n) when a tap brought up step n, (true, 0) once at the end.
    using StepCallback = std::function<void(bool finished, int step)>;

    static std::shared_ptr<FightGuide> New() { return std::make_shared<FightGuide>(); }
    static const LayoutLookups& Layout();

    FightGuide* Init(int type, StepCallback callback, engine::Widget* startPanel);
    void InitData(int type);
    bool NextStep();
    void ShowGuideWithCfg(const engine::Value& row);
    void SetupNpcPositionParam(int place);

    std::vector<engine::Value> tGuideData;
    int nCurrentStep = 0;
    StepCallback funcStepCallback;
    engine::RefPtr<engine::Widget> panelStartPVP;
    engine::RefPtr<engine::TouchLayer> uiLayer;
    engine::RefPtr<engine::ClippingNode> nodeClip;
    engine::RefPtr<engine::Sprite> sprNpc;
    engine::Widget* panelDialog = nullptr;
    engine::Label* lblDialogContent = nullptr;
    engine::ImageView* imgDialogBg = nullptr;
    engine::Vec2 originDialogPos;

private:
    bool Began();
    void End();

    std::shared_ptr<FightGuide> self_;  // held until the overlay is cleaned up
};

// `text` broken into lines of at most `width` at `fontSize`, joined by "\n", so that no line
// starts with closing punctuation: such a mark takes the character before it to the next line.
std::string BreakGuideText(std::string_view text, float fontSize, float width);

// Starts the tutorial of `guideType` over the running battle (the in-battle layer's hook).
void StartFightGuide(int guideType, engine::Widget* startPanel, std::function<void(bool, int)> onStep);
