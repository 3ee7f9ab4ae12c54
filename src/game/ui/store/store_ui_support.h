#pragma once
// Small helpers the store's screens share.
#include <functional>
#include <memory>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

namespace store_ui {

// Shows or hides a part of the screen and lets it take touches or not. A hidden widget still
// takes touches in this toolkit; a disabled one keeps its whole subtree out of the hit test.
inline void SetShown(engine::Widget* w, bool shown) {
    w->SetVisible(shown);
    w->SetTouchEnabled(shown);
    w->SetEnabled(shown);
}

// Fills a list with rows of `perRow` cells "btnItem1", "btnItem2", ... of the row layout `file`:
// `count` cells in all, numbered from 1 and filled by `fill`; the cells past the last are hidden.
inline void FillCellRows(engine::ListView& list, int count, int perRow, const char* file,
                         const std::function<void(engine::Button&, int)>& fill) {
    list.RemoveAllItems();
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 1; i <= rows; ++i) {
        list.PushBackDefaultItem();
        engine::Widget* row = list.GetItem(list.GetItemCount() - 1);
        for (int j = 1; j <= perRow; ++j) {
            auto* cell = engine::FindWidget<engine::Button>(*row, "btnItem" + std::to_string(j), file);
            const int index = (i - 1) * perRow + j;
            SetShown(cell, index <= count);
            if (index <= count) fill(*cell, index);
        }
    }
}

}  // namespace store_ui
