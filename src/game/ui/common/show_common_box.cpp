/*
 * Turns a box code into a layout on screen and wires its buttons. Init fills a map from code to
 * builder method; Open checks the code, takes down the showing box and calls the builder, which
 * loads its layout through BuildRoot and binds its buttons through OnEnded. uiLayer and root hold
 * the box on show and are both null between boxes, while generation_ numbers the boxes so that a
 * late touch can't act on a newer one. Init has to run before the first box is opened.
 */
#include "game/ui/common/show_common_box.h"

#include <string>

#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/common/show_common_box_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

CommonBoxConfig* gCommonBoxConfig = nullptr;

CommonBoxUI& gCommonBoxUI() { return ModuleRegistry::Get<CommonBoxUI>(); }

namespace {

constexpr const char* kLackDiamondFile = "BoxLackDiamond.json";
constexpr const char* kFullCardFile = "BoxCardLimit.json";
constexpr const char* kRewardFile = "FightClassReward.json";
constexpr int kCellsPerRow = 4;

}  // namespace

const LayoutLookups& CommonBoxUI::LackDiamondLayout() {
    static const LayoutLookups kLayout{"CommonBoxUI", kLackDiamondFile, {
        {"btnCancel", "Button"},
        {"btnGoTo", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& CommonBoxUI::FullCardLayout() {
    static const LayoutLookups kLayout{"CommonBoxUI", kFullCardFile, {
        {"btnCancel", "Button"},
        {"btnAddCard", "Button"},
        {"btnGoTo", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& CommonBoxUI::RewardLayout() {
    static const LayoutLookups kLayout{"CommonBoxUI", kRewardFile, {
        {"lblTitle", "Label"},
        {"listReward", "ListView"},
        {"listReward/panelReward", "Panel"},
        {"listReward/panelReward/imgIcon1Bg", "ImageView"},
        {"listReward/panelReward/imgIcon2Bg", "ImageView"},
        {"listReward/panelReward/imgIcon3Bg", "ImageView"},
        {"listReward/panelReward/imgIcon4Bg", "ImageView"},
        {"listReward/panelReward/imgIcon1Bg/panelMask", "Panel"},
        {"listReward/panelReward/lblName1", "Label"},
        {"listReward/panelReward/lblName2", "Label"},
        {"listReward/panelReward/lblName3", "Label"},
        {"listReward/panelReward/lblName4", "Label"},
        {"btnResultOk", "Button"},
    }};
    return kLayout;
}

void CommonBoxUI::Init() {
    for (int code : CommonBoxConfig::Values()) tFuncList[code] = GetFunction(code);
}

CommonBoxUI::Builder CommonBoxUI::GetFunction(int code) const {
    switch (code) {
        case CommonBoxConfig::SHOW_LACK_DIAMOND: return &CommonBoxUI::FuncLackDiamond;
        case CommonBoxConfig::SHOW_FULL_CARD: return &CommonBoxUI::FuncFullCard;
        case CommonBoxConfig::SHOW_CDKEY_REWARD: return &CommonBoxUI::FuncCDKReward;
        // A code added to CommonBoxConfig without a case here gets a null builder, which Open
        // refuses with an error.
        default: return nullptr;
    }
}

void CommonBoxUI::CheckValidity(int code) {
    if (!CommonBoxConfig::Contains(code)) throw engine::ScriptError("parameter is not in Config!!");
}

void CommonBoxUI::OpenByCode(int code) { Open(code, nullptr); }
void CommonBoxUI::OpenByData(int code, const Data& data) { Open(code, &data); }

void CommonBoxUI::Open(int code, const Data* data) {
    // Both checks come before Destroy, so an unknown code or a missing Init throws and leaves the
    // showing box in place. Code 1004 fails here, while 1003 passes and then needs its entry in
    // tFuncList.
    CheckValidity(code);
    auto it = tFuncList.find(code);
    if (it == tFuncList.end() || it->second == nullptr) {
        throw engine::ScriptError("CommonBoxUI: code " + std::to_string(code) + " opened before Init");
    }
    Destroy();  // one box at a time: the one showing goes first, without its callback
    (this->*(it->second))(data);
}

// On false, root is null and no layer was made, so a builder must return at once instead of
// looking for widgets.
bool CommonBoxUI::BuildRoot(std::string_view layoutFile) {
    root = engine::LoadLayout(layoutFile);
    if (!root) {
        engine::LogError("CommonBoxUI: layout {} does not load; no box shown", layoutFile);
        return false;
    }
    AddPanel();
    return true;
}

void CommonBoxUI::AddPanel() {
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    if (gUICtl != nullptr) gUICtl->AddLayer(uiLayer);
    // Counted up before the builder binds its buttons, so OnEnded captures the number of this box.
    ++generation_;
}

void CommonBoxUI::Destroy() {
    if (!uiLayer) return;
    if (gUICtl != nullptr) gUICtl->RemoveLayer(uiLayer.Get());
    else uiLayer->RemoveFromParent(true);
    uiLayer = nullptr;
    root = nullptr;
}

// A touch runs fn only while the captured number is still current and a layer exists. Once box 5
// is destroyed uiLayer is null, and once box 6 has replaced it 5 no longer equals 6. Both tests
// are needed, because Destroy leaves generation_ as it is.
void CommonBoxUI::OnEnded(std::string_view path, std::function<void()> fn) {
    engine::Widget* w = engine::FindWidget<engine::Widget>(*root, path, "CommonBoxUI");
    const int shown = generation_;
    screen_kit::OnTouchEnded(w, [this, shown, fn = std::move(fn)] {
        if (shown == generation_ && uiLayer) fn();
    });
}

void CommonBoxUI::FuncLackDiamond(const Data*) {
    if (!BuildRoot(kLackDiamondFile)) return;
    OnEnded("btnCancel", [this] { Destroy(); });
    OnEnded("btnGoTo", [this] {
        Destroy();
        if (gUIMgr != nullptr) gUIMgr->OpenStoreUI(2);
    });
}

void CommonBoxUI::FuncFullCard(const Data* data) {
    if (!BuildRoot(kFullCardFile)) return;
    // Copied out of data, because that pointer is only good during this call and the button is
    // touched later.
    std::function<void()> callback = data != nullptr ? data->callback : nullptr;
    OnEnded("btnCancel", [this] { Destroy(); });
    OnEnded("btnAddCard", [this] {
        Destroy();
        if (gUIMgr != nullptr) gUIMgr->OpenAddCardUI();
    });
    OnEnded("btnGoTo", [this, callback] {
        Destroy();
        if (gUIMgr != nullptr) gUIMgr->OpenTrainCardUpgradeView();
        // Runs last, after the box has gone and the training view was asked for; the other two
        // buttons drop it.
        if (callback) callback();
    });
}

void CommonBoxUI::FuncCDKReward(const Data* data) {
    // A wrong record throws before the layout is loaded, but Open has already removed the earlier
    // box by then.
    if (data == nullptr || !data->record.is_object()) {
        throw engine::ScriptError("CommonBoxUI: the reward box needs its record {title, data}");
    }
    if (!BuildRoot(kRewardFile)) return;
    const engine::Value& record = data->record;
    auto* title = engine::FindWidget<engine::Label>(*root, "lblTitle", kRewardFile);
    title->SetText(engine::GetString(record, "title").value_or(""));
    auto* list = engine::FindWidget<engine::ListView>(*root, "listReward", kRewardFile);
    engine::Widget* model = engine::FindWidget<engine::Widget>(*list, "panelReward", kRewardFile);
    // The layout's own panelReward is row 0 and also the model for new rows, so one pushed item
    // gives the two rows filled below.
    list->SetItemModel(engine::RefPtr<engine::Widget>(model));
    list->PushBackDefaultItem();
    const engine::Value* entries = engine::Find(record, "data");
    const bool isList = entries != nullptr && entries->is_array();
    for (int r = 0; r < 2; ++r) {
        engine::Widget* row = list->GetItem(r);
        for (int j = 1; j <= kCellsPerRow; ++j) {
            // Rows count from 0 and cells from 1: row 1, cell 3 gives 1 * 4 + 3 - 1 = 6, the
            // seventh entry. An index past the end passes null, and entries after the eighth get
            // no cell.
            const std::size_t index = static_cast<std::size_t>(r * kCellsPerRow + j - 1);
            FillRewardCell(*row, j, isList && index < entries->size() ? &(*entries)[index] : nullptr);
        }
    }
    // Holds a pair {result_type, id} for each entry, with a null value for a missing field. It is
    // built now because record belongs to the caller and may be gone when the button is touched.
    engine::Value goods = engine::Value::array();
    if (isList) {
        for (const engine::Value& entry : *entries) {
            goods.push_back(engine::Value::array({engine::Find(entry, "result_type") ? entry["result_type"] : engine::Value(),
                                                  engine::Find(entry, "id") ? entry["id"] : engine::Value()}));
        }
    }
    OnEnded("btnResultOk", [this, goods] {
        Destroy();
        if (gUIMgr != nullptr) gUIMgr->RisingGetGoods(goods);
    });
}

void CommonBoxUI::FillRewardCell(engine::Widget& row, int cell, const engine::Value* entry) {
    const std::string n = std::to_string(cell);
    auto* icon = engine::FindWidget<engine::ImageView>(row, "imgIcon" + n + "Bg", kRewardFile);
    engine::FindWidget<engine::Widget>(row, "lblName" + n, kRewardFile)->SetVisible(false);
    engine::FindWidget<engine::Widget>(*icon, "panelMask", kRewardFile)->SetVisible(false);
    // An empty cell stops here, with its label and mask hidden and no touch listener added.
    if (entry == nullptr) return;
    icon->RemoveAllNodes();
    if (auto picture = DataManager::GetPicWithCountAndParse(*entry)) {
        icon->AddNode(common_ui::MakePictureNode(*picture));  // on the icon's anchor, its centre
    }
    const engine::Value category = engine::Find(*entry, "result_type") ? (*entry)["result_type"] : engine::Value();
    const engine::Value id = engine::Find(*entry, "id") ? (*entry)["id"] : engine::Value();
    icon->SetTouchEnabled(true);
    // Category and id are captured by value, since entry points into the caller's record.
    icon->AddTouchEventListener([category, id](engine::Widget* sender, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended || gUIMgr == nullptr) return;
        gUIMgr->ShowDescribe(category, id, sender->WorldAnchorPosition());
    });
}
