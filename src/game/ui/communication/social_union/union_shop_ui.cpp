/*
 * Runs the guild shop layer and the feats title embedded in it. Init stores the goods and the
 * refresh count, loads the layout, fills the rows, connects the buttons and starts a one-second
 * countdown. A tap on a goods slot leads through OnSlot and ShowClickBox to a purchase request,
 * and the refresh button leads to a paid refresh request. In both cases the reply callback, not
 * the tap, changes shopdata and rebuilds the rows. Callbacks may arrive after the shop has closed,
 * so they test IsOpen first.
 */
#include "game/ui/communication/social_union/union_shop_ui.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;
using namespace union_ui;

// Finds a widget of the shop's own layout, starting from the given parent, so a path inside a
// cloned row resolves to that row. The two pop-ups use other layout files and are searched through
// buy_ and refresh_ instead.
template <typename T>
T* In(engine::Widget& parent, const std::string& path) {
    return engine::FindWidget<T>(parent, path, UnionShopUI::kLayoutFile);
}

}  // namespace

UnionShopUI& gUnionShopUI() { return ModuleRegistry::Get<UnionShopUI>(); }
GongXunTitleUI& gGongXunTitleUI() { return ModuleRegistry::Get<GongXunTitleUI>(); }

// --- the feats title ---------------------------------------------------------------------------------

const LayoutLookups& GongXunTitleUI::Layout() {
    // Built once, on the first call. Each entry pairs a widget path with its type, and a slash
    // steps from parent to child.
    static const LayoutLookups kLayout{"GongXunTitleUI", kLayoutFile, {{"LabelGongXun", "Label"}}};
    return kLayout;
}

// Leaves the new panel without a parent; the shop attaches it through getRoot. Destroy comes
// first, so a repeated init does not leave the earlier panel on screen.
void GongXunTitleUI::init() {
    Destroy();
    rootPanel = engine::LoadLayout(kLayoutFile);
    if (!rootPanel) throw engine::ScriptError("GongXunTitleUI: gongxuntitle.json did not load");
    // GxCount keeps the feats as they were at init. RefreshCount later changes the label alone.
    GxCount = gUnionData().feats;
    RefreshCount(GxCount);
}

void GongXunTitleUI::RefreshCount(std::int64_t nCount) {
    if (rootPanel) engine::FindWidget<engine::Label>(*rootPanel, "LabelGongXun", kLayoutFile)->SetTextDirect(std::to_string(nCount));
}

// The reset makes a second call do nothing, which matters because the shop's Destroy, init and the
// destructor each call it.
void GongXunTitleUI::Destroy() {
    if (rootPanel) rootPanel->RemoveFromParent(true);
    rootPanel.Reset();
}

// --- the shop ----------------------------------------------------------------------------------------

const LayoutLookups& UnionShopUI::Layout() {
    static const LayoutLookups kLayout{"UnionShopUI", kLayoutFile, {
        {"Image_Bg", "ImageView"}, {"ListView_goods", "ListView"}, {"Panel_good1", "Panel"},
        {"Panel_good1/Panel_left", "Panel"}, {"Panel_good1/Panel_left/Image_156", "ImageView"},
        {"Panel_good1/Panel_left/Label_161", "Label"}, {"Panel_good1/Panel_right", "Panel"},
        {"Panel_good1/Panel_right/Image_1561", "ImageView"}, {"Panel_good1/Panel_right/Label_1611", "Label"},
        {"Button_Refresh", "Button"}, {"Button_back", "Button"}, {"Panel_Count", "Panel"}, {"Label_148", "Label"},
        {"Slider_right", "Slider"},
    }};
    return kLayout;
}

const LayoutLookups& UnionShopUI::BuyLayout() {
    static const LayoutLookups kLayout{"UnionShopUI", kBuyFile, {
        {"lblPropName", "Label"}, {"lblPropDesc", "Label"}, {"imgIcon", "ImageView"}, {"lblPrice", "Label"},
        {"lblPropCount", "Label"}, {"btnCancel", "Button"}, {"btnOk", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& UnionShopUI::RefreshLayout() {
    static const LayoutLookups kLayout{"UnionShopUI", kRefreshFile, {
        {"lblPDiamondCount", "Label"}, {"btnPCancel", "Button"}, {"btnPOK", "Button"},
    }};
    return kLayout;
}

void UnionShopUI::Init(std::vector<GoodsRecord> data, std::int64_t nRefreshCount) {
    // Destroy has to run before the new layer is made: it stops the old timers and removes the old
    // layer, so opening twice leaves one shop and one countdown.
    Destroy();
    shopdata = std::move(data);
    refreshCount = nRefreshCount;
    uiLayer = engine::MakeRef<engine::TouchGroup>(kPopupPriority);
    rootPanel = engine::LoadLayout(kLayoutFile);
    if (!rootPanel) throw engine::ScriptError("UnionShopUI: GongHuiShop.json did not load");
    uiLayer->AddWidget(rootPanel);
    // The main layer is preferred and the running scene is the fallback. With neither, the layer
    // has no parent and only uiLayer holds it.
    if (gUICtl != nullptr && gUICtl->layerMain) gUICtl->AddLayer(uiLayer);
    else if (auto* scene = engine::Director::Get().GetRunningScene()) scene->AddChild(uiLayer);
    InitUI();
    TouchEvent();
    SetTimer();
}

void UnionShopUI::InitUI() {
    In<engine::ImageView>(*rootPanel, "Image_Bg")->LoadTexture(gCardsPath + "/large_photo/geirskogul_3_l.png");
    // The reference is taken before the detach, so the row template stays alive outside the tree.
    // RefreshUI clones it for each pair of goods, which is why this must come before the RefreshUI
    // call below.
    rowModel_ = engine::RefPtr<engine::Widget>(In<engine::Widget>(*rootPanel, "Panel_good1"));
    rowModel_->RemoveFromParent(false);
    GongXunTitleUI& title = gGongXunTitleUI();
    title.init();
    In<engine::Widget>(*rootPanel, "Panel_Count")->AddChild(engine::RefPtr<engine::Node>(title.getRoot()));
    RefreshUI();
}

void UnionShopUI::TouchEvent() {
    screen_kit::OnTouchEnded(In<engine::Widget>(*rootPanel, "Button_Refresh"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_POP_WINDOW);
        ShowRefreshLayer();
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*rootPanel, "Button_back"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_POP_WINDOW);
        Destroy();
    });
}

void UnionShopUI::Destroy() {
    // Both scheduled callbacks use this object, so they are stopped before the widgets go. Each
    // step checks its handle or pointer, which lets Init call this on a shop that was not open.
    // shopdata and refreshCount keep their values.
    if (TimerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(TimerFunc);
    if (sliderTie_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(sliderTie_);
    TimerFunc = sliderTie_ = engine::kNoSchedule;
    buy_.Close();
    refresh_.Close();
    if (GongXunTitleUI* title = ModuleRegistry::Find<GongXunTitleUI>()) title->Destroy();
    if (rootPanel) rootPanel->RemoveFromParent(true);
    if (uiLayer) uiLayer->RemoveFromParent(true);
    rootPanel.Reset();
    uiLayer.Reset();
    rowModel_.Reset();
}

// The rows offer only what `shopdata` holds: no goods, no rows.
void UnionShopUI::RefreshUI() {
    if (!rootPanel) return;
    auto* list = In<engine::ListView>(*rootPanel, "ListView_goods");
    list->RemoveAllItems();
    // Lives outside the loop because a row is built over two passes: an odd i clones it and fills
    // the left half, the following even i fills the right half and adds it to the list. With 3
    // goods, passes 1 and 2 make the first row; pass 3 starts a second one, hides its right half
    // and adds it at once, since no even pass will follow.
    engine::RefPtr<engine::Widget> row;
    for (std::size_t i = 1; i <= shopdata.size(); ++i) {
        const bool left = i % 2 == 1;
        if (left) {
            row = rowModel_->Clone();
            row->SetVisible(true);
            In<engine::Widget>(*row, "Panel_right")->SetVisible(true);
        }
        FillSlot(*row, left, i);
        if (!left) list->PushBackCustomItem(row);
        else if (i == shopdata.size()) {
            In<engine::Widget>(*row, "Panel_right")->SetVisible(false);
            In<engine::Widget>(*row, "Panel_right")->SetTouchEnabled(false);
            list->PushBackCustomItem(row);
        }
    }
    // Several refreshes within one frame would queue several ties, so the pending one is dropped
    // first. The callback holds a plain pointer to the list, and Destroy cancels it for the same
    // reason.
    if (sliderTie_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(sliderTie_);
    sliderTie_ = screen_kit::FrameScheduler().ScheduleNextFrame(
        [this, list] {
            // The one-shot has fired, so its handle is forgotten; otherwise a later Destroy would
            // try to unschedule it.
            sliderTie_ = engine::kNoSchedule;
            if (rootPanel && gUtils != nullptr) gUtils->SetupScrollIndicator(list, In<engine::Slider>(*rootPanel, "Slider_right"));
        },
        "guild shop slider");
}

void UnionShopUI::FillSlot(engine::Widget& row, bool left, std::size_t index) {
    // index counts from 1, as the slot tags do: index 2 reads shopdata[1] and belongs in the right
    // half.
    const GoodsRecord& g = shopdata[index - 1];
    auto* slot = In<engine::Widget>(row, left ? "Panel_left" : "Panel_right");
    auto* icon = In<engine::Widget>(*slot, left ? "Image_156" : "Image_1561");
    icon->RemoveAllNodes();
    icon->AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPicByCount(Value(g.goodsId), Value(g.surPlusCount))));
    In<engine::Label>(*slot, left ? "Label_161" : "Label_1611")->SetTextDirect(std::to_string(g.feats));
    slot->SetTouchEnabled(true);
    slot->SetTag(static_cast<int>(index));
    // The handler reads the tag at the moment of the tap and hands it to OnSlot, which checks it
    // against the goods held by then.
    screen_kit::OnTouchEnded(slot, [this](engine::Widget* sender) { OnSlot(static_cast<std::size_t>(sender->GetTag())); });
}

void UnionShopUI::OnSlot(std::size_t index) {
    // A negative tag cast to size_t becomes a huge number, so this upper bound rejects it too.
    if (index < 1 || index > shopdata.size()) return;
    if (shopdata[index - 1].surPlusCount <= 0) {
        screen_kit::ShowBox("剩余数量为0，无法购买");
        return;
    }
    ShowClickBox(index);
}

void UnionShopUI::ShowClickBox(std::size_t nIndex) {
    // Expects an index from 1 to shopdata.size(); OnSlot has checked it. The record is copied
    // because the handlers below run later, when a refresh may have replaced shopdata.
    const GoodsRecord g = shopdata[nIndex - 1];
    // A purchase takes the whole remaining stock, so the price of one piece is multiplied by it.
    // At 30 feats with 4 left the player needs 120, while lblPrice shows 30 and lblPropCount shows
    // 4.
    if (gUnionData().feats < g.feats * g.surPlusCount) {
        screen_kit::ShowBox("功勋值不足");
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    buy_.Open(kBuyFile);
    const Value* item = ItemPropReader::Get(Value(g.goodsId));
    buy_.Find<engine::Label>("lblPropName")->SetTextDirect(item ? engine::GetString(*item, "itemName", "") : "");
    buy_.Find<engine::Label>("lblPropDesc")->SetTextDirect(item ? engine::GetString(*item, "description", "") : "");
    SetIcon(*buy_.Find<engine::Widget>("imgIcon"), g.goodsId);
    buy_.Find<engine::Label>("lblPrice")->SetTextDirect(std::to_string(g.feats));
    buy_.Find<engine::Label>("lblPropCount")->SetTextDirect(std::to_string(g.surPlusCount));
    screen_kit::OnTouchEnded(buy_.Find<engine::Widget>("btnCancel"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        buy_.Close();
    });
    screen_kit::OnTouchEnded(buy_.Find<engine::Widget>("btnOk"), [this, nIndex, g](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // Registered before the request goes out, so the reply finds its handler. The box closes
        // right after sending and does not wait for the answer.
        gUnionData().RegNetCallback(ProtoId::NE_UNION_GONGXUNBUYGOODS_RESP, [this, nIndex, g](const UnionReply& told) {
            if (!IsOpen()) return;
            screen_kit::ShowBox("购买成功");
            // The goods may have changed between request and reply. Comparing goodsId keeps a
            // different offer that now stands at the same index from being marked as sold out.
            if (nIndex <= shopdata.size() && shopdata[nIndex - 1].goodsId == g.goodsId) shopdata[nIndex - 1].surPlusCount = 0;
            gGongXunTitleUI().RefreshCount(told.feats);
            RefreshUI();
            screen_kit::PlaySound(SoundMgr::EFFECT_BLACKSHOP_BUY);
        });
        if (gNetReq != nullptr) gNetReq->UnionGoodsBuyReq(Value(g.goodsId), Value(g.surPlusCount));
        buy_.Close();
    });
}

void UnionShopUI::ShowRefreshLayer() {
    refresh_.Open(kRefreshFile);
    refresh_.Find<engine::Label>("lblPDiamondCount")->SetTextDirect(std::to_string(GetDiamondCount()));
    screen_kit::OnTouchEnded(refresh_.Find<engine::Widget>("btnPCancel"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        refresh_.Close();
    });
    screen_kit::OnTouchEnded(refresh_.Find<engine::Widget>("btnPOK"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        gUnionData().RegNetCallback(ProtoId::NE_UNION_GONGXUNREFRESH_RESP, [this](const UnionReply& told) {
            if (!IsOpen()) return;
            // The reply replaces the whole offer and the count together, so the next opening of
            // this box computes its price from the new count.
            shopdata = told.goods;
            refreshCount = told.refreshCount;
            RefreshUI();
            screen_kit::ShowBox("刷新成功");
        });
        if (gNetReq != nullptr) gNetReq->UnionShopRefreshReq();
        refresh_.Close();
    });
}

std::int64_t UnionShopUI::GetDiamondCount() const {
    // The price is 10 for the first refresh and grows by 10 with each one: a count of 0 gives 10,
    // 3 gives 40, 19 gives 200. A count of 25 would give 260 and is capped at 200; a negative
    // count is treated as 0.
    return std::min<std::int64_t>(10 * (std::max<std::int64_t>(refreshCount, 0) + 1), kMaxRefreshPrice);
}

UnionShopUI::Remain UnionShopUI::GetReMainTime(std::int64_t nDate) { return RestockClock::At(nDate, kRefreshHours); }

std::string UnionShopUI::RemainText(const Remain& r) { return r.Text(); }

void UnionShopUI::SetTimer() {
    // Server time is used when the data manager exists, the engine clock otherwise. The label is
    // written here as well, because the first tick comes only after a second.
    left_ = GetReMainTime(gDataMgr != nullptr ? gDataMgr->GetServerTime() : engine::Now());
    In<engine::Label>(*rootPanel, "Label_148")->SetTextDirect(RemainText(left_));
    TimerFunc = screen_kit::FrameScheduler().Schedule([this](float) { Tick(); }, 1.0f, false, "guild shop countdown");
}

// Counts its own time from the opening; past the refresh hour it starts again at 7:59:59.
void UnionShopUI::Tick() {
    if (!rootPanel) return;
    left_.Tick(kRefreshHours);
    In<engine::Label>(*rootPanel, "Label_148")->SetTextDirect(RemainText(left_));
}
