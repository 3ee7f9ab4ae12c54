#pragma once
// `gMsgNoticeUI`: the red points on buttons. Each button is bound to a red-point group (1 to 26),
// a group to a list of notice kinds that the data manager answers; the presenter puts a mark on
// the button while some kind of its group is due and takes it off when none is. A mark is an
// attached node of the widget: a red dot sprite, or the halo effect playing on the anchor.
// Nothing updates a mark by itself: screens ask again through the screen manager's
// AddRedPointOnBtn. The single instance lives in the module registry; Init loads the halo's
// animation data and Destroy unloads it.
#include <map>
#include <optional>
#include <vector>

#include "engine/ui/widget.h"

class MsgNoticeUI {
public:
    static constexpr int kRedDot = 1;
    static constexpr int kHalo = 0;
    static constexpr float kDefaultX = -0.4f;
    static constexpr float kDefaultY = 0.4f;

    MsgNoticeUI();

    void Init();
    void JudgeBtnIsMsg(engine::Widget* widget, int group, std::optional<int> markKind = std::nullopt,
                       std::optional<float> fx = std::nullopt, std::optional<float> fy = std::nullopt);
    void Destroy();

    std::map<int, std::vector<int>> tBtnMsgList;

private:
    static void AddMark(engine::Widget& widget, int markKind, std::optional<float> fx, std::optional<float> fy);
};

MsgNoticeUI& gMsgNoticeUI();
