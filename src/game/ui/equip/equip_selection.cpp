#include "game/ui/equip/equip_selection.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/page_view.h"
#include "game/common/global_const.h"
#include "game/media/sound_manager.h"
#include "game/ui/equip/equip_const_def.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/equip/equip_info.h"
#include "game/ui/equip/equip_list_view.h"
#include "game/ui/equip/equip_sort_ctl.h"
#include "game/ui/equip/equip_sort_filter_mgr.h"
#include "game/ui/equip/train_equip_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

using namespace equip_const_def;

namespace {

constexpr const char* kLayoutFile = "EquipSelection.json";
constexpr const char* kTemplateFile = "LstvTemplate.json";

}  // namespace

const LayoutLookups& EquipSelectionCtl::Layout() {
    static const LayoutLookups kLayout{"EquipSelectionCtl", kLayoutFile, {
        {"RootForLayout", "Panel"}, {"lblCount", "Label"}, {"btnCancel", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& EquipSelectionCtl::TemplateLayout() {
    static const LayoutLookups kLayout{"EntityLstv", kTemplateFile, {
        {"btnInfoToSkill", "Button"}, {"btnSort", "Button"}, {"btnListToPage", "Button"},
        {"panelPgev", "Panel"}, {"imgvSlider", "ImageView"}, {"imgvBall", "ImageView"}, {"pgevIcon", "PageView"},
        {"pgevIcon/panelPage", "Panel"}, {"panelPage/panelRow_1", "Panel"}, {"panelRow_1/panelIcon_1", "Panel"},
    }};
    return kLayout;
}

const LayoutLookups& EquipSelectionCtl::CellLayout() {
    static const LayoutLookups kLayout{"EquipHelper", EquipHelper::kLstvCellFile, {
        {"panelEquip", "Panel"}, {"panelEquip/lblName", "Label"}, {"panelEquip/lblLevel", "Label"},
        {"lblAttack", "Label"}, {"lblDefence", "Label"}, {"panelStar", "Panel"},
        {"panelStar/imgvStar_0", "ImageView"}, {"panelStar/imgvStar_1", "ImageView"}, {"panelStar/imgvStar_2", "ImageView"},
        {"panelStar/imgvStar_3", "ImageView"}, {"panelStar/imgvStar_4", "ImageView"}, {"panelStar/imgvStar_5", "ImageView"},
        {"panelBasicInfo", "Panel"}, {"panelSkillInfo", "Panel"}, {"panelSkillInfo/lblSkill", "Label"},
        {"panelShade", "Panel"}, {"panelShade/imgvSelectionMark", "ImageView"}, {"panelShade/imgvEquipMark", "ImageView"},
        {"btnEquipInfo", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& EquipSelectionCtl::PageCellLayout() {
    static const LayoutLookups kLayout{"EquipHelper", EquipHelper::kPgevCellFile, {{"panelPgevCell", "Panel"}}};
    return kLayout;
}

// The screen manager may be going too: only this picker's own nodes are let go.
EquipSelectionCtl::~EquipSelectionCtl() {
    if (view) view->RemoveFromParent(false);
}

LstvPart* EquipSelectionCtl::List() const { return equip_list::ListOf(lstv.get()); }
PgevPart* EquipSelectionCtl::Pages() const { return equip_list::PagesOf(lstv.get()); }

void EquipSelectionCtl::Build() {
    view = engine::MakeRef<engine::TouchGroup>(UIMgr::UI_NORMAL_TOUCH_PRIORITY);
    view->SetName("EquipSelection");
    root = engine::LoadLayout(kLayoutFile);
    if (!root) return;
    view->AddWidget(root);
    EntityLstvFactory& factory = EntityLstvFactory::Instance();
    factory.SetOrder({kTemplateFile, this, data.equipList});
    EquipLstvBuilder builder;
    lstv = factory.BuildALstv(builder);
    auto* viewCtl = lstv->Part<ViewCtlPart>("oViewCtl");
    engine::Widget* holder = engine::FindWidget<engine::Widget>(*root, "RootForLayout", kLayoutFile);
    engine::Widget* templ = viewCtl != nullptr ? viewCtl->GetRoot() : nullptr;
    if (templ != nullptr) {
        templ->SetLayoutParameter(EquipHelper::CreateRelativeLayoutParamter());
        holder->AddChild(engine::RefPtr<engine::Node>(templ));
    }
    SetSortTitle();
    if (LstvPart* list = List(); list != nullptr && templ != nullptr) {
        equip_list::PlaceTable(*list, *templ);
        // Once the table has its size the ball can take its own.
        std::weak_ptr<bool> alive = alive_;
        screen_kit::FrameScheduler().ScheduleOnce([this, alive] {
            if (alive.lock() && lstv) UpdateView();
        }, 0.0f);
    }
    // Where each touch began, for the cells' info buttons; the touch goes on to the widgets.
    touchRecorder = engine::MakeRef<engine::TouchLayer>();
    touchRecorder->SetName("equipSelectionTouches");
    engine::TouchCallbacks callbacks;
    std::weak_ptr<bool> alive = alive_;
    callbacks.began = [this, alive](const engine::Touch& t) {
        if (alive.lock() && List() != nullptr) List()->SetTouchPos(t.location);
        return false;
    };
    touchRecorder->SetTouchHandler(UIMgr::CARD_INFO_PRIORITY, false, std::move(callbacks));
    root->AddNode(touchRecorder);
    engine::FindWidget<engine::Widget>(*root, "btnCancel", kLayoutFile)->AddTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && gUIMgr != nullptr) gUIMgr->CloseEquipSelection();
    });
}

void EquipSelectionCtl::Enter(std::function<void(const engine::Value&)> callback) {
    fCallback = std::move(callback);
    if (!view) Build();
    Refresh();
}

void EquipSelectionCtl::Refresh() {
    EquipFilter& filter = EquipSortFilterMgr::GetFilter();
    filter.SetSrcList(MakeIdList(equipEntityMgr().GetEquipList()));
    filter.SetName("kEquip");
    data.moduleEquipList = filter.Execute();
    ShowChoice();
}

void EquipSelectionCtl::ShowChoice() {
    SetSortTitle();
    const EquipSortData& choice = EquipSortChoice();
    EquipFilter& filter = EquipSortFilterMgr::GetFilter();
    filter.SetSrcList(data.moduleEquipList);
    filter.SetName(NameAt(EnumEquipEntityFilter, choice.GetCurFilterIdx()));
    data.equipList = filter.Execute();
    EquipSorter& sorter = EquipSortFilterMgr::GetSorter();
    sorter.SetName(NameAt(EnumEquipEntitySorter, choice.GetCurSortIdx()));
    sorter.Sort(*data.equipList);
    if (root) {
        engine::FindWidget<engine::Label>(*root, "lblCount", kLayoutFile)
            ->SetTextDirect("可选武装:" + std::to_string(data.equipList->size()) + "/" + std::to_string(equipEntityMgr().GetEquipCount()));
    }
    UpdateView();
}

void EquipSelectionCtl::SetSortTitle() {
    auto* viewCtl = lstv ? lstv->Part<ViewCtlPart>("oViewCtl") : nullptr;
    auto* button = dynamic_cast<engine::Button*>(viewCtl && viewCtl->GetRoot() ? viewCtl->GetRoot()->FindDescendant("btnSort") : nullptr);
    const EquipSortData& choice = EquipSortChoice();
    if (button != nullptr) button->SetTitleText(SortButtonTitle(choice.GetCurFilterIdx(), choice.GetCurSortIdx()));
}

void EquipSelectionCtl::UpdateView() { equip_list::ShowIn(lstv.get(), data.bLstvStyle, data.equipList); }

// A piece a push removed since the list was made: its cell is hidden, and a tap that still
// reaches it chooses nothing.
std::optional<std::int64_t> EquipSelectionCtl::IdAt(int index) const { return equip_list::HeldIdAt(data.equipList, index); }

void EquipSelectionCtl::LstvCellProperty(engine::Widget* cellPanel, int index) {
    const auto id = IdAt(index);
    // A piece a push removed since the list was made is not drawn.
    const EquipEntity* piece = id ? equipEntityMgr().Lookup(*id) : nullptr;
    cellPanel->SetVisible(piece != nullptr);
    if (piece == nullptr) return;
    EquipHelper::SetLstvCellInfo(cellPanel, *piece, bSkill);
    EquipHelper::SetLstvCellEquip(cellPanel->FindDescendant("panelShade"), false);
}

void EquipSelectionCtl::LstvCellTouch(engine::TableView*, engine::TableViewCell* cell) {
    const auto id = cell != nullptr ? IdAt(cell->GetIdx()) : std::nullopt;
    if (!id) return;  // a hidden cell: the picker stays open
    auto cb = fCallback;
    if (gUIMgr != nullptr) gUIMgr->CloseEquipSelection();
    if (cb) cb(engine::Value(*id));
}

namespace {

// Where a page's icon stands in the list: pages are numbered from 1.
int PageIndex(int pageNumber, int place) { return (pageNumber - 1) * PgevMaxColumn * PgevMaxRow + place; }

}  // namespace

// The icon view lists the same pieces as the list, page after page; an icon past the list's end
// is hidden.
void EquipSelectionCtl::PgevCellProperty(engine::Widget* page, int pageNumber) {
    EquipHelper::ForEachPgevCell(page, [this, pageNumber](engine::Widget* cell, int place) {
        const auto id = IdAt(PageIndex(pageNumber, place));
        const EquipEntity* piece = id ? equipEntityMgr().Lookup(*id) : nullptr;
        cell->SetVisible(piece != nullptr);
        if (piece != nullptr) EquipHelper::SetPgevCellInfo(cell, *piece, bSkill);
    });
}

// A tap on an icon chooses its piece, as a tap on its list cell does.
void EquipSelectionCtl::PgevCellTouch(engine::Widget* cell, int pageNumber) {
    const auto id = cell != nullptr ? IdAt(PageIndex(pageNumber, cell->GetTag())) : std::nullopt;
    if (!id) return;
    auto cb = fCallback;
    if (gUIMgr != nullptr) gUIMgr->CloseEquipSelection();
    if (cb) cb(engine::Value(*id));
}

void EquipSelectionCtl::EnterEquipInfo(int index) { equip_list::OpenInfoAt(data.equipList, index); }

void EquipSelectionCtl::InfoToSkillAction(engine::Widget*) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    bSkill = !bSkill;
    equip_list::RedrawInPlace(lstv.get(), [this] { List()->UpdateStateByName("oShow"); });
}

void EquipSelectionCtl::SortAction(engine::Widget*) {
    if (gUIMgr == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    gUIMgr->OpenEquipSort([this, alive](const engine::Value&) {
        if (alive.lock()) ShowChoice();
    });
}

void EquipSelectionCtl::ListToPageAction(engine::Widget*) { data.bLstvStyle = equip_list::FlipView(lstv.get(), data.bLstvStyle); }

void EquipSelectionCtl::Exit() {
    if (view) view->RemoveFromParent(false);
    bSkill = false;
}

void EquipSelectionCtl::Destroy() {
    if (!view) return;
    Exit();
    view = nullptr;
    touchRecorder = nullptr;
    data = EquipSelectionData{};
    if (lstv) lstv->Destroy();
    lstv.reset();
    root = nullptr;
    if (gUIMgr != nullptr) gUIMgr->DestroyEquipSort();
}

void RegisterEquipScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<EquipSelectionCtlPort>([] { return std::make_unique<EquipSelectionCtl>(); });
    mgr.Catalogue().Register<EquipInfoCtlPort>([] { return std::make_unique<EquipInfoCtl>(); });
    mgr.Catalogue().Register<EquipTipsCtlPort>([] { return std::make_unique<EquipTipsCtl>(); });
    mgr.Catalogue().Register<EquipSortCtlPort>([] { return std::make_unique<EquipSortCtl>(); });
    mgr.Catalogue().Register<EquipSaleCtlPort>([] { return std::make_unique<EquipSaleCtl>(); });
    RegisterTrainEquipScreens(mgr);
    for (const LayoutLookups* layout : {&EquipSelectionCtl::Layout(), &EquipSelectionCtl::TemplateLayout(), &EquipSelectionCtl::CellLayout(),
                                        &EquipSelectionCtl::PageCellLayout(), &EquipInfoCtl::Layout(), &EquipTipsCtl::AlertLayout(),
                                        &EquipTipsCtl::LackGoldLayout(), &EquipTipsCtl::AdvancedSuccessLayout(), &EquipSortCtl::Layout(),
                                        &EquipSaleCtl::Layout()}) {
        mgr.DeclareLayout(*layout);
    }
}
