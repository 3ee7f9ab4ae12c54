/*
 * Drives two modal dialogs, one choosing how equipment lists are filtered and sorted, the other
 * confirming a sale. In the first, a tap writes straight into the shared choice, so Confirm has
 * nothing to store and only notifies the opener, while Cancel puts back the pair noted at opening.
 * In the second, Enter turns the given value into a list of ids, Confirm sends them, and the
 * outcome arrives later through the event system. Both dialogs take a local copy of the opener's
 * callback, ask the screen manager to close them, and only then call it.
 */
#include "game/ui/equip/equip_sort_ctl.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/reader/equip_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/equip/equip_const_def.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/net/net_neighbours.h"

namespace {

constexpr const char* kSortFile = "CardSort.json";
constexpr const char* kSaleFile = "CardSold.json";

}  // namespace


// Callers get a reference to the registry's instance, so a tap in the dialog is already visible to
// TrainEquipData::SortAndFilter the next time it runs.
EquipSortData& EquipSortChoice() { return ModuleRegistry::Get<EquipSortData>(); }

const LayoutLookups& EquipSortCtl::Layout() {
    static const LayoutLookups kLayout{"EquipSortCtl", kSortFile, {
        {"panelFilter/btn_1", "Button"}, {"panelFilter/btn_5", "Button"},
        {"panelSort/btn_1", "Button"}, {"panelSort/btn_5", "Button"},
        {"btnConfirm", "Button"}, {"btnCancel", "Button"},
    }};
    return kLayout;
}

void EquipSortCtl::Enter(std::function<void(const engine::Value&)> callback) {
    fCallback = std::move(callback);
    // Entering again first detaches the previous view and drops its widgets, so two copies of the
    // dialog never hang in the tree.
    Exit();
    view = engine::MakeRef<engine::TouchGroup>(UIMgr::UI_NORMAL_TOUCH_PRIORITY);
    view->SetName("EquipSort");
    root = engine::LoadLayout(kSortFile);
    if (!root) return;
    view->AddWidget(root);
    BindChoices("panelFilter", false);
    BindChoices("panelSort", true);
    screen_kit::OnTouchEnded(root->FindDescendant("btnConfirm"), [this] {
        // The copy lets the call go ahead after the close without reading this object's member
        // again.
        auto cb = fCallback;
        if (gUIMgr != nullptr) gUIMgr->CloseEquipSort();
        if (cb) cb(engine::Value());
    });
    screen_kit::OnTouchEnded(root->FindDescendant("btnCancel"), [this] {
        data.Cancel();
        if (gUIMgr != nullptr) gUIMgr->CloseEquipSort();
    });
    // The pair noted here is what Cancel returns to. Opened with filter 2 and then tapped to 4,
    // the shared filter is 4 until Cancel copies 2 back.
    data.SetEnterFilterIdx(data.GetCurFilterIdx());
    data.SetEnterSortIdx(data.GetCurSortIdx());
    for (int i = 1; i <= 5; ++i) {
        auto* button = dynamic_cast<engine::Button*>(root->FindDescendant("panelFilter")->FindDescendant("btn_" + std::to_string(i)));
        if (button != nullptr) button->SetTitleText(equip_const_def::NameAt(equip_const_def::tFilterTitleConfig, i));
    }
    Highlight("panelFilter", data.GetCurFilterIdx());
    Highlight("panelSort", data.GetCurSortIdx());
}

void EquipSortCtl::BindChoices(const char* panel, bool sort) {
    engine::Widget* holder = root->FindDescendant(panel);
    if (holder == nullptr) return;
    for (int i = 1; i <= 5; ++i) {
        engine::Widget* button = holder->FindDescendant("btn_" + std::to_string(i));
        // The choice is the last character of the button's name.
        screen_kit::OnTouchEnded(button, [this, panel, sort, button] {
            // For "btn_3" the subtraction gives '3' - '0' = 3. This reads one digit only, which
            // suits the five buttons bound here.
            const int choice = button->GetName().back() - '0';
            Highlight(panel, choice);
            if (sort) {
                data.SetCurSortIdx(choice);
            } else {
                data.SetCurFilterIdx(choice);
            }
        });
    }
}

// Gives each panel radio-button behaviour: every button is set on each call, so the previous
// choice loses its highlight without being remembered.
void EquipSortCtl::Highlight(const char* panel, int chosen) {
    engine::Widget* holder = root ? root->FindDescendant(panel) : nullptr;
    if (holder == nullptr) return;
    for (int i = 1; i <= 5; ++i) {
        if (auto* button = dynamic_cast<engine::Button*>(holder->FindDescendant("btn_" + std::to_string(i)))) button->SetHighlighted(i == chosen);
    }
}

void EquipSortCtl::Exit() {
    if (view) view->RemoveFromParent(true);
    view = nullptr;
    root = nullptr;
}

// Reset touches only the current pair. The noted pair may stay stale, because Enter overwrites it
// before Cancel can be tapped.
void EquipSortCtl::Destroy() {
    Exit();
    data.Reset();
}

// --- sale ----------------------------------------------------------------------------------------

const LayoutLookups& EquipSaleCtl::Layout() {
    static const LayoutLookups kLayout{"EquipSaleCtl", kSaleFile, {
        {"lblCount", "Label"}, {"lblGold", "Label"}, {"btnConfirm", "Button"}, {"btnCancel", "Button"},
    }};
    return kLayout;
}

// The event system was given a pointer to this object, so the registration has to go before the
// object does.
EquipSaleCtl::~EquipSaleCtl() { RemoveProto(); }

void EquipSaleCtl::Enter(const engine::Value& cStyleArray, std::function<void(bool)> callback) {
    fCallback = std::move(callback);
    Exit();
    view = engine::MakeRef<engine::TouchGroup>(UIMgr::UI_NORMAL_TOUCH_PRIORITY);
    view->SetName("EquipSale");
    root = engine::LoadLayout(kSaleFile);
    ids.clear();
    // A value that is not an array counts as an empty one, and elements that do not read as
    // integers are skipped. The count and the gold are both taken from the resulting ids, so they
    // agree with what is sent.
    for (const engine::Value& v : cStyleArray.is_array() ? cStyleArray : engine::Value::array()) {
        if (auto id = engine::AsInt(v)) ids.push_back(*id);
    }
    RegProto();
    if (!root) return;
    view->AddWidget(root);
    screen_kit::OnTouchEnded(root->FindDescendant("btnCancel"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        auto cb = fCallback;
        if (gUIMgr != nullptr) gUIMgr->CloseEquipSale();
        if (cb) cb(false);
    });
    screen_kit::OnTouchEnded(root->FindDescendant("btnConfirm"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        ReqEquipSale();
    });
    if (auto* gold = dynamic_cast<engine::Label*>(root->FindDescendant("lblGold"))) gold->SetTextDirect(fmt::format("{}", CalcGold()));
    if (auto* count = dynamic_cast<engine::Label*>(root->FindDescendant("lblCount"))) {
        count->SetTextDirect("共出售武装：" + std::to_string(ids.size()));
    }
}

// A piece that is no longer registered, has no design row or has no numeric price adds nothing.
// Prices of 100 and 250 plus one such piece give 350.
double EquipSaleCtl::CalcGold() const {
    double sum = 0;
    for (std::int64_t id : ids) {
        const EquipEntity* piece = equipEntityMgr().GetEntityFromId(engine::Value(id));
        const engine::Value* row = piece != nullptr ? EquipReader::Get(engine::Value(piece->equipId)) : nullptr;
        const engine::Value* price = row != nullptr ? engine::Find(*row, "price") : nullptr;
        if (price != nullptr && price->is_number()) sum += price->get<double>();
    }
    return sum;
}

// Only sends the request. The dialog stays open until netEquipSaleResp handles the reply.
void EquipSaleCtl::ReqEquipSale() {
    engine::Value list = engine::Value::array();
    for (std::int64_t id : ids) list.push_back(id);
    if (gNetReq != nullptr) gNetReq->ReqEquipSale(list);
}

// A reply that is not an object, or has no true "result", counts as a failure. The dialog closes
// in either case, and the opener gets the same false as for Cancel.
void EquipSaleCtl::netEquipSaleResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    const bool ok = reply.is_object() && engine::GetBool(reply, "result").value_or(false);
    if (!ok) {
        const engine::Value code = reply.is_object() ? reply.value("code", engine::Value()) : engine::Value();
        Neighbours().ShowMessageBox("装备出售响应失败, " + data_links::ErrorText(code));
    }
    auto cb = fCallback;
    if (gUIMgr != nullptr) gUIMgr->CloseEquipSale();
    if (cb) cb(ok);
}

void EquipSaleCtl::RegProto() {
    // The flag keeps a repeated Enter from registering the handler twice, which would run the
    // reply twice.
    if (gEvent == nullptr || listening_) return;
    gEvent->Reg(ProtoId::NE_EQUIP_SALE_RESP, this, &EquipSaleCtl::netEquipSaleResp, "netEquipSaleResp");
    listening_ = true;
}

void EquipSaleCtl::RemoveProto() {
    // Removal names the same event, object and method as RegProto did, so a change to one call
    // must be made in the other.
    if (gEvent != nullptr && listening_) gEvent->Remove(ProtoId::NE_EQUIP_SALE_RESP, this, &EquipSaleCtl::netEquipSaleResp);
    listening_ = false;
}

void EquipSaleCtl::Exit() {
    if (view) view->RemoveFromParent(true);
}

void EquipSaleCtl::Destroy() {
    Exit();
    RemoveProto();
    view = nullptr;
    root = nullptr;
}
