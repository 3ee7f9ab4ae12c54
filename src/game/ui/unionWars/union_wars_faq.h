#pragma once
// `gUnionWarsFAQ`: the guild-war rules, module 6 of the guild-war frame. One line of the rules
// table a row, section headings larger and red. Built on the frame's first opening of the module
// and kept (not refilled) until the frame closes.
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"

class UnionWarsFAQ {
public:
    static constexpr const char* kLayoutFile = "unionWarsFAQ.json";
    static constexpr float kHeadingSize = 25;
    static constexpr float kItemMargin = -20;
    static const LayoutLookups& Layout();

    ~UnionWarsFAQ() { CloseUi(); }
    void Init();
    engine::Widget* GetRoot() const { return root.Get(); }
    void CloseUi();
    engine::ListView* List() const { return listview; }

private:
    void InitUi();

    engine::RefPtr<engine::Widget> root;
    engine::ListView* listview = nullptr;
    engine::RefPtr<engine::Widget> cell_;
};

UnionWarsFAQ& gUnionWarsFAQ();
