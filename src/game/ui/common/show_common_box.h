#pragma once
// `gCommonBoxUI`: builds and runs the three boxes opened by a code of gCommonBoxConfig: too few
// diamonds (1001), card bag full (1002, with an optional callback after its training button) and
// a titled reward list (1003, with the reward record {title, data: [{result_type, id, count}]}).
// One box shows at a time on the UI controller's main layer; a box asked for while another shows
// replaces it (the shown one goes without its callback). The single instance lives in the module
// registry; the screen manager's ShowCommonBox initialises it on first use.
#include <functional>
#include <map>
#include <string_view>

#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class CommonBoxUI {
public:
    // What a box is opened with: 1002 takes the callback, 1003 the reward record.
    struct Data {
        std::function<void()> callback;
        engine::Value record;
    };
    using Builder = void (CommonBoxUI::*)(const Data* data);

    static const LayoutLookups& LackDiamondLayout();
    static const LayoutLookups& FullCardLayout();
    static const LayoutLookups& RewardLayout();

    void Init();
    void OpenByCode(int code);
    void OpenByData(int code, const Data& data);
    // A new touch group holding the root, on the main layer.
    void AddPanel();
    void Destroy();
    Builder GetFunction(int code) const;
    // Raises "parameter is not in Config!!" for a code gCommonBoxConfig does not hold.
    static void CheckValidity(int code);

    void FuncLackDiamond(const Data* data);
    void FuncFullCard(const Data* data);
    void FuncCDKReward(const Data* data);

    bool IsShowing() const { return uiLayer.Get() != nullptr; }

    std::map<int, Builder> tFuncList;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;

private:
    void Open(int code, const Data* data);
    bool BuildRoot(std::string_view layoutFile);
    // `path` below the root ends a touch with `fn`, unless the box has been replaced meanwhile.
    void OnEnded(std::string_view path, std::function<void()> fn);
    void FillRewardCell(engine::Widget& row, int cell, const engine::Value* entry);

    int generation_ = 0;
};

CommonBoxUI& gCommonBoxUI();
