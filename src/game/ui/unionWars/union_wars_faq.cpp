/*
 * Builds a scrolling list of rule texts from a configuration table, using one panel of the layout
 * as the model for its rows. Init loads the layout once and fills the list; CloseUi drops
 * everything, after which Init can build it again.
 */
#include "game/ui/unionWars/union_wars_faq.h"

#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/reader/config_reader.h"
#include "game/utils/utils.h"

UnionWarsFAQ& gUnionWarsFAQ() { return ModuleRegistry::Get<UnionWarsFAQ>(); }

const LayoutLookups& UnionWarsFAQ::Layout() {
    static const LayoutLookups kLayout{"UnionWarsFAQ", kLayoutFile, {
        {"ListView", "ListView"}, {"ListView/Panel", "Panel"}, {"ListView/Panel/answerLabel", "Label"}, {"Slider", "Slider"},
    }};
    return kLayout;
}

void UnionWarsFAQ::Init() {
    if (root) return;
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError("UnionWarsFAQ: unionWarsFAQ.json did not load");
    InitUi();
}

void UnionWarsFAQ::InitUi() {
    listview = engine::FindWidget<engine::ListView>(*root, "ListView", kLayoutFile);
    // `cell_` holds its own reference to the model panel, so the panel outlives the emptying of
    // the list below.
    cell_ = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*listview, "Panel", kLayoutFile));
    listview->SetItemModel(cell_);
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(listview, engine::FindWidget<engine::Slider>(*root, "Slider", kLayoutFile));
    listview->RemoveAllItems();
    if (gConfigReader != nullptr) {
        for (const auto& [id, row] : gConfigReader->GetTable("UnionWarsIntroduction").GetRows()) {
            listview->PushBackDefaultItem();
            // The new row was added at the end, so it is found at count minus one: index 2 when
            // there are three rows.
            auto* label = engine::FindWidget<engine::Label>(*listview->GetItem(listview->GetItemCount() - 1), "answerLabel", kLayoutFile);
            label->SetTextDirect(engine::GetString(row, "talk", ""));
            if (engine::GetInt(row, "isEnd", 0) == 1) {
                label->SetFontSize(kHeadingSize);
                label->SetColor({255, 0, 0});
            }
        }
    }
    // The margin is negative, so neighbouring rows overlap by 20 units.
    listview->SetItemsMargin(kItemMargin);
}

void UnionWarsFAQ::CloseUi() {
    if (!root) return;
    // `listview` is a plain pointer into the tree under `root`, so it is cleared before the tree
    // is released.
    listview = nullptr;
    root->RemoveFromParent(true);
    root.Reset();
    cell_.Reset();
}
