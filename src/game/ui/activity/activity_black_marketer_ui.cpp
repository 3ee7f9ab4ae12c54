/*
 * Draws the goods list that activityBlackShopData() holds, and sends the purchase and restock
 * requests for it. A request first registers a callback for its reply with that holder, then goes
 * out through gNetReq; the callback leads back to RefreshUI, which redraws the slots from the
 * list. Init has to come first, since it finds the widgets the other methods write to, and Destroy
 * undoes it. The token in alive_ tells a late callback, through WhileOpen, whether its opening is
 * still there. The slot array counts from 0, while widget names, tags and nIndex count from 1.
 */
#include "game/ui/activity/activity_black_marketer_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/placeholder_words.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/value_forms.h"
#include "game/localizable/language_lookup.h"
#include "game/media/sound_manager.h"
#include "game/net/net_error_box.h"
#include "game/net/net_request.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_frame.h"
#include "game/ui/userinfo/user_money_ui.h"
#include "game/ui/message_box.h"

namespace {

using engine::Value;

// Reply ids under which the callbacks are registered with the holder: the list asked for when the
// countdown runs out, the restock and the purchase.
constexpr int kGoodsListResp = 2004;
constexpr int kRestockResp = 1504;
constexpr int kBuyResp = 1503;
// The purchase refusals with a box of their own.
constexpr std::int64_t kLackGold = 1004;
constexpr std::int64_t kLackDiamond = 1006;
// Id of the common box shown for kLackDiamond. It is handed to ShowCommonBox and is not a reply
// code, although it looks like one.
constexpr int SHOW_LACK_DIAMOND = 1001;
constexpr int kGoldCoin = 1;
constexpr int kDiamondCoin = 2;
constexpr const char* kMerchantPicture = "/large_photo/huangyueying_2_l.png";

// The pointer is borrowed from the widget tree and lasts no longer than the tree does, so whoever
// drops the root must clear the stored pointers too, as Destroy and CloseBuyBox do.
template <typename T>
T* In(const engine::Widget& parent, const std::string& path, const char* file) {
    return engine::FindWidget<T>(parent, path, file);
}

// A field without a readable integer counts as 0. Goods with no remainCount are therefore treated
// as sold out by OnSlot.
std::int64_t Field(const Value& goods, const char* key) { return engine::GetInt(goods, key).value_or(0); }

std::string CoinIcon(std::int64_t coinType) {
    if (coinType == kGoldCoin) return gImagesPath + "/common/pub_gold.png";
    if (coinType == kDiamondCoin) return gImagesPath + "/common/pub_diamond.png";
    return std::string();  // an unknown currency shows no icon
}

// The item row of the goods, or nothing (the reader reports the missing row).
const Value* ItemRow(const Value& goods) {
    const Value* id = engine::Find(goods, "goodsId");
    return id != nullptr ? ItemPropReader::Get(*id) : nullptr;
}

// Without an item row the label names the missing id instead of staying blank, so the gap in the
// item table shows on the page itself.
std::string GoodsName(const Value& goods) {
    if (const Value* row = ItemRow(goods)) return engine::GetString(*row, "itemName", "");
    return "配置表缺少id:" + user_forms::AsText(engine::GetOr(goods, "goodsId", Value("")));
}

// The holder is emptied first because a slot keeps its holder from one RefreshUI to the next;
// without that, each refresh would lay another icon over the old one.
void ShowIcon(engine::Widget& holder, const Value& goods) {
    holder.RemoveAllNodes();
    engine::RefPtr<engine::Node> icon =
        common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::GetOr(goods, "goodsId", Value())));
    icon->SetPosition(screen_kit::SlotCentre(holder));
    holder.AddNode(icon);
}

// A dialog on its own touch group over the page.
engine::RefPtr<engine::TouchGroup> OpenLayer(const engine::RefPtr<engine::Widget>& root) {
    // The dialog goes to the main layer of gUICtl if there is one, otherwise straight into the
    // running scene. The caller has to keep the returned reference, since CloseLayer needs it to
    // take the dialog down.
    auto layer = engine::MakeRef<engine::TouchGroup>();
    layer->AddWidget(root);
    if (gUICtl != nullptr && gUICtl->layerMain) {
        gUICtl->AddLayer(layer);
    } else if (auto* scene = engine::Director::Get().GetRunningScene()) {
        scene->AddChild(layer);
    }
    return layer;
}

// Accepts an empty reference, so closing a dialog that is not open does nothing. The reference is
// moved out before the removal: the member no longer points at the layer while it is being taken
// down, and held keeps the layer alive until the removal is done.
void CloseLayer(engine::RefPtr<engine::TouchGroup>& layer) {
    if (!layer) return;
    engine::RefPtr<engine::TouchGroup> held = std::move(layer);
    held->RemoveFromParent(true);
}

// Throws when the layout is missing, so callers can dereference the result without a check.
engine::RefPtr<engine::Widget> Load(const char* file) {
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(file);
    if (!root) throw engine::ScriptError(std::string("ActivityBlackMarketerUI: ") + file + " did not load");
    return root;
}

}  // namespace

// --- layouts ------------------------------------------------------------------------------------

const LayoutLookups& ActivityBlackMarketerUI::Layout() {
    // Built once, at the first call. The loop adds a panel and five children for each slot under
    // paths such as panel_1/lblDiamondCount, which makes 4 + 6 * 6 = 40 entries. The names are
    // those InitUI looks up, so a rename has to be made in both places.
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"ActivityBlackMarketerUI", kLayoutFile, {
            {"imgvBigPic", "ImageView"}, {"panelMoney", "Panel"}, {"btnRefresh", "Button"}, {"lblLeftTime", "Label"},
        }};
        for (int i = 1; i <= kSlotCount; ++i) {
            const std::string slot = "panel_" + std::to_string(i);
            l.widgets.push_back({slot, "Panel"});
            // Only the first pair spells out its type; the braces after it are converted to the
            // same type.
            for (auto [name, kind] : {std::pair{"lblDiamondCount", "Label"}, {"lblGoodsCount", "Label"},
                                      {"imgvCoinType", "ImageView"}, {"lblGoodsName", "Label"},
                                      {"imgvGoodsPic", "ImageView"}}) {
                l.widgets.push_back({slot + "/" + name, kind});
            }
        }
        return l;
    }();
    return kLayout;
}

// Lists the widgets ShowClickBox looks up in the buy dialog; the two sets of names have to stay
// the same.
const LayoutLookups& ActivityBlackMarketerUI::BuyLayout() {
    static const LayoutLookups kLayout{"ActivityBlackMarketerUI buy dialog", kBuyFile, {
        {"lblPropName", "Label"}, {"lblPropDesc", "Label"}, {"imgvCoinType", "ImageView"}, {"imgIcon", "ImageView"},
        {"lblPropCount", "Label"}, {"lblPrice", "Label"}, {"btnPlus", "Button"}, {"btnMinus", "Button"},
        {"btnCancel", "Button"}, {"btnOk", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& ActivityBlackMarketerUI::RefreshLayout() {
    static const LayoutLookups kLayout{"ActivityBlackMarketerUI restock", kRefreshFile, {
        {"lblPDiamondCount", "Label"}, {"btnPCancel", "Button"}, {"btnPOK", "Button"},
    }};
    return kLayout;
}

// --- opening and closing ---------------------------------------------------------------------------

ActivityBlackMarketerUI::ActivityBlackMarketerUI() = default;

// The countdown holds a bare this, so it must be unscheduled before the object goes. A virtual
// call from a destructor runs this class's own Destroy.
ActivityBlackMarketerUI::~ActivityBlackMarketerUI() { Destroy(); }

// The order matters: InitUI finds the widgets and sets the tags, RefreshUI and SetTimer write to
// those widgets, and TouchEvent reads the tags. The leading Destroy lets the page be opened again
// without a second timer or leftover dialogs.
void ActivityBlackMarketerUI::Init(const Value&) {
    Destroy();
    // A fresh token for each opening: a callback left from an earlier one finds its own token
    // expired, even though the same page object is open again.
    alive_ = std::make_shared<int>(0);
    rootPanel = Load(kLayoutFile);
    InitUI();
    InitMoney();
    RefreshUI();
    TouchEvent();
    SetTimer();
    screen_kit::PlaySound(SoundMgr::EFFECT_BLACKSHOP_ENTER);
}

void ActivityBlackMarketerUI::InitUI() {
    // without its art the merchant's portrait says who she is
    engine::SetPictureWords(gCardsPath + kMerchantPicture, localizable::LanguageGet("商人"));
    In<engine::ImageView>(*rootPanel, "imgvBigPic", kLayoutFile)->LoadTexture(gCardsPath + kMerchantPicture);
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = slots[i];
        s.panel = In<engine::Widget>(*rootPanel, "panel_" + std::to_string(i + 1), kLayoutFile);
        // The tag carries the slot's number to its touch handler: slots[0] is panel_1 with tag 1,
        // slots[5] is panel_6 with tag 6.
        s.panel->SetTag(i + 1);
        s.lblDiamondCount = In<engine::Label>(*s.panel, "lblDiamondCount", kLayoutFile);
        s.lblGoodsCount = In<engine::Label>(*s.panel, "lblGoodsCount", kLayoutFile);
        s.imgvCoinType = In<engine::ImageView>(*s.panel, "imgvCoinType", kLayoutFile);
        s.lblGoodsName = In<engine::Label>(*s.panel, "lblGoodsName", kLayoutFile);
        s.imgvGoodsPic = In<engine::ImageView>(*s.panel, "imgvGoodsPic", kLayoutFile);
    }
    btnRefresh = In<engine::Button>(*rootPanel, "btnRefresh", kLayoutFile);
    lblLeftTime = In<engine::Label>(*rootPanel, "lblLeftTime", kLayoutFile);
}

// The money bar comes from gUserMoneyUI() and is not built from this page's layout. It is
// initialised here, hung under panelMoney if it has a root, and ended again in Destroy.
void ActivityBlackMarketerUI::InitMoney() {
    gUserMoneyUI().Init();
    if (engine::Widget* bar = gUserMoneyUI().GetRoot()) {
        In<engine::Widget>(*rootPanel, "panelMoney", kLayoutFile)->AddChild(engine::RefPtr<engine::Node>(bar));
    }
}

// May run on a page that was never opened or is already closed, as Init and the destructor both
// call it. The timer and the dialogs are dealt with before the rootPanel check, so they are
// cleaned up whether or not there is a root.
void ActivityBlackMarketerUI::Destroy() {
    if (TimerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(TimerFunc);
    TimerFunc = engine::kNoSchedule;
    CloseBuyBox();
    CloseRefreshBox();
    if (!rootPanel) return;
    alive_.reset();  // callbacks the holder still keeps find the page closed
    if (auto* holders = ModuleRegistry::Find<ActivityHolders>()) holders->blackShop.Destroy();
    gUserMoneyUI().Destroy();
    rootPanel = nullptr;
    // These pointers lead into the tree that rootPanel held, so they are cleared together with it.
    for (Slot& s : slots) s = Slot{};
    btnRefresh = nullptr;
    lblLeftTime = nullptr;
}

// Short of gold: the titled error box; short of diamonds: the common box that leads to the
// recharge; anything else: the code's text.
void ActivityBlackMarketerUI::SayRefusedPurchase(const Value& reply) {
    // A reply without a code reads as 0 and falls through to the general error box.
    const std::int64_t code = engine::GetInt(reply, "code", 0);
    if (code == kLackGold) {
        ShowTitledErrorBox(code);
    } else if (code == kLackDiamond) {
        if (ScreenFramePort* frame = ScreenFrame()) frame->ShowCommonBox(SHOW_LACK_DIAMOND);
    } else {
        screen_kit::ShowErrorBox(reply);
    }
}

// The returned callback holds a weak reference, so it does not keep the token alive itself. Once
// Destroy has reset alive_, fn is skipped and the this inside it is never touched.
std::function<void(const Value&)> ActivityBlackMarketerUI::WhileOpen(std::function<void()> fn) {
    std::weak_ptr<int> alive = alive_;
    return [alive, fn = std::move(fn)](const Value&) {
        if (!alive.expired()) fn();
    };
}

// --- the goods ------------------------------------------------------------------------------------

void ActivityBlackMarketerUI::RefreshUI() {
    // Reply callbacks and other callers may come while no layout is loaded, when the slot pointers
    // are null.
    if (!rootPanel) return;
    const Value& list = activityBlackShopData().tPorpList;
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = slots[i];
        // Slots beyond the end of the list are hidden and take no touches: with four goods,
        // panel_5 and panel_6 disappear. A list that is not an array hides all six, and goods
        // after the sixth are not shown.
        const bool has = list.is_array() && static_cast<std::size_t>(i) < list.size();
        s.panel->SetVisible(has);
        s.panel->SetTouchEnabled(has);
        if (has) FillSlot(s, list[static_cast<std::size_t>(i)]);
    }
    const std::int64_t freeLeft = FreeRefreshesLeft();
    if (freeLeft > 0) {
        btnRefresh->SetTitleText("免费刷新(" + std::to_string(freeLeft) + ")", Value(1));
    } else {
        btnRefresh->SetTitleText("刷新");
    }
}

void ActivityBlackMarketerUI::FillSlot(Slot& s, const Value& goods) {
    // The money field is the price of one piece; ShowBuyCount multiplies it by the quantity.
    s.lblDiamondCount->SetTextDirect(std::to_string(Field(goods, "money")));
    s.lblGoodsCount->SetTextDirect("X" + std::to_string(Field(goods, "remainCount")));
    s.imgvCoinType->LoadTexture(CoinIcon(Field(goods, "coinType")));
    s.lblGoodsName->SetText(GoodsName(goods));
    ShowIcon(*s.imgvGoodsPic, goods);
}

// Binds each slot by the tag InitUI gave it. The tag is copied into the handler, so a later change
// of the tag would not reach it.
void ActivityBlackMarketerUI::TouchEvent() {
    for (Slot& s : slots) {
        screen_kit::OnTouchEnded(s.panel, [this, tag = s.panel->GetTag()] { OnSlot(tag); });
    }
    screen_kit::OnTouchEnded(btnRefresh, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_POP_WINDOW);
        // Asked again at the press and not taken from the button's title, so the choice between a
        // free restock and the price dialog follows the current counts.
        if (FreeRefreshesLeft() > 0) {
            Restock();
        } else {
            ShowRefreshLayer();
        }
    });
}

// nIndex counts from 1. With three goods, 1 to 3 pass and 4 is turned away, which also covers a
// list that has shrunk since the slots were drawn.
void ActivityBlackMarketerUI::OnSlot(int nIndex) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    const Value& list = activityBlackShopData().tPorpList;
    if (!list.is_array() || nIndex < 1 || static_cast<std::size_t>(nIndex) > list.size()) return;
    if (Field(list[static_cast<std::size_t>(nIndex - 1)], "remainCount") <= 0) {
        screen_kit::ShowBox("剩余数量为0，无法购买");
        return;
    }
    ShowClickBox(nIndex);
}

// --- buying ---------------------------------------------------------------------------------------

void ActivityBlackMarketerUI::ShowClickBox(int nIndex) {
    const Value& list = activityBlackShopData().tPorpList;
    if (!list.is_array() || nIndex < 1 || static_cast<std::size_t>(nIndex) > list.size()) return;
    // A copy, not a reference: the plus and minus handlers keep it while the dialog is open, and
    // the holder's list may be replaced in that time.
    const Value goods = list[static_cast<std::size_t>(nIndex - 1)];
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    CloseBuyBox();
    buyRoot = Load(kBuyFile);
    buyIndex = nIndex;
    // The dialog opens at the whole remaining stock, not at one piece.
    buyCount = Field(goods, "remainCount");
    const Value* row = ItemRow(goods);
    In<engine::Label>(*buyRoot, "lblPropName", kBuyFile)->SetText(GoodsName(goods));
    In<engine::Label>(*buyRoot, "lblPropDesc", kBuyFile)->SetText(row ? engine::GetString(*row, "description", "") : "");
    In<engine::ImageView>(*buyRoot, "imgvCoinType", kBuyFile)->LoadTexture(CoinIcon(Field(goods, "coinType")));
    ShowIcon(*In<engine::Widget>(*buyRoot, "imgIcon", kBuyFile), goods);
    lblPropCount = In<engine::Label>(*buyRoot, "lblPropCount", kBuyFile);
    lblPrice = In<engine::Label>(*buyRoot, "lblPrice", kBuyFile);
    ShowBuyCount(goods);
    // The upper limit is fixed when the dialog opens, because buyCount itself changes with each
    // press. The quantity stays between 1 and this number: from 3 of 3, plus changes nothing and
    // minus gives 2.
    const std::int64_t most = buyCount;
    screen_kit::OnTouchEnded(In<engine::Widget>(*buyRoot, "btnPlus", kBuyFile), [this, goods, most] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        if (buyCount < most) ++buyCount;
        ShowBuyCount(goods);
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*buyRoot, "btnMinus", kBuyFile), [this, goods] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        if (buyCount > 1) --buyCount;
        ShowBuyCount(goods);
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*buyRoot, "btnCancel", kBuyFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        CloseBuyBox();
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*buyRoot, "btnOk", kBuyFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // The index and the quantity are read from the members at the press, so Buy gets the
        // number last shown.
        Buy(buyIndex);
        CloseBuyBox();  // at once, before the reply
    });
    buyLayer = OpenLayer(buyRoot);
}

// Shows the quantity and the total price: at money 50 and a buyCount of 3 the price label reads
// 150. The labels exist only while the buy dialog is open.
void ActivityBlackMarketerUI::ShowBuyCount(const Value& goods) {
    lblPropCount->SetTextDirect(std::to_string(buyCount));
    lblPrice->SetTextDirect(std::to_string(Field(goods, "money") * buyCount));
}

void ActivityBlackMarketerUI::Buy(int nIndex) {
    const Value& list = activityBlackShopData().tPorpList;
    if (!list.is_array() || nIndex < 1 || static_cast<std::size_t>(nIndex) > list.size()) return;
    const Value& goods = list[static_cast<std::size_t>(nIndex - 1)];
    // Copied for the reply's callback, since buyCount may belong to another dialog by the time the
    // server answers.
    const std::int64_t count = buyCount;
    BlackShopData& shop = activityBlackShopData();
    // The holder's list is brought up to date before RefreshUI, which draws from it; the other way
    // round the slot would still show the old remainder.
    auto bought = WhileOpen([this, nIndex, count] {
        activityBlackShopData().RefreshDataById(static_cast<std::size_t>(nIndex), count);
        RefreshUI();
        screen_kit::PlaySound(SoundMgr::EFFECT_BLACKSHOP_BUY);
    });
    // The message stands outside the WhileOpen guard, so a purchase that succeeds after the page
    // has closed is still confirmed when this callback runs.
    shop.RegNetCallback(kBuyResp, [bought = std::move(bought)](const Value& none) {
        bought(none);
        screen_kit::ShowBox("购买成功");
    });
    // Captures nothing and calls a static method, so it needs no check that the page is open.
    shop.onRefused = [](const Value& reply) { SayRefusedPurchase(reply); };
    // the serial id's text and the server's seconds, written straight after each other
    const std::int64_t serial = gDataMgr != nullptr ? gDataMgr->GetSerialId() : 0;
    // Without a data manager the serial is 0 and the engine's clock stands in for the server's. As
    // text, serial 12 and time 1700000000 join to 121700000000; they are not added up.
    const std::int64_t now = gDataMgr != nullptr ? gDataMgr->GetServerTime() : engine::Now();
    const Value args{{"id", engine::GetOr(goods, "goodsId")},
                     {"price", engine::GetOr(goods, "money")},
                     {"count", count},
                     {"storeType", kBlackMarketSaleChannel},
                     {"orderSerialId", std::to_string(serial) + std::to_string(now)}};
    // the holder owns the purchase: the store and the training answer on the same reply id
    if (gNetReq != nullptr) gNetReq->ReqBuyGoods(args, &shop);
}

// Drops the layer, the root and the two label pointers together. buyCount and buyIndex keep their
// last values until the next dialog sets them.
void ActivityBlackMarketerUI::CloseBuyBox() {
    CloseLayer(buyLayer);
    buyRoot = nullptr;
    lblPropCount = lblPrice = nullptr;
}

// --- restocking -----------------------------------------------------------------------------------

std::int64_t ActivityBlackMarketerUI::FreeRefreshesLeft() {
    // With no manager to ask, the count is 0. Grant 3 with 1 used leaves 2; grant 2 with 5 used
    // leaves -3, and GetDiamondCount builds on that negative part.
    const std::int64_t granted = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.blackShopRefreshCount : 0;
    const std::int64_t used = gDataMgr != nullptr ? gDataMgr->GetUserinfo().freeRefreshBlackShop : 0;
    return granted - used;
}

// At 0 free restocks left n is 1 and the price 10; at -3 it is 4 and the price 40. From -19 on, n
// is at least 20 and the price stays at 200. The refresh button leads here only when no free
// restock is left, so n is then at least 1.
std::int64_t ActivityBlackMarketerUI::GetDiamondCount() {
    const std::int64_t n = 1 - FreeRefreshesLeft();  // the number of the paid restock about to be made
    return std::min(kRefreshPriceStep * n, kMaxRefreshPrice);
}

void ActivityBlackMarketerUI::Restock() {
    // Registered before the request goes out, so the reply finds its handler. Free and paid
    // restocks both come through here and send the same request.
    activityBlackShopData().RegNetCallback(kRestockResp, WhileOpen([this] { RefreshUI(); }));
    if (gNetReq != nullptr) gNetReq->RefreshBlackShopReq();
}

// Closes an earlier confirmation first, so two never lie on top of each other. The price is worked
// out once, when the dialog opens.
void ActivityBlackMarketerUI::ShowRefreshLayer() {
    CloseRefreshBox();
    engine::RefPtr<engine::Widget> root = Load(kRefreshFile);
    In<engine::Label>(*root, "lblPDiamondCount", kRefreshFile)->SetTextDirect(std::to_string(GetDiamondCount()));
    screen_kit::OnTouchEnded(In<engine::Widget>(*root, "btnPCancel", kRefreshFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        CloseRefreshBox();
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*root, "btnPOK", kRefreshFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        Restock();
        CloseRefreshBox();
    });
    refreshLayer = OpenLayer(root);
}

void ActivityBlackMarketerUI::CloseRefreshBox() { CloseLayer(refreshLayer); }

// --- the countdown --------------------------------------------------------------------------------

ActivityBlackMarketerUI::Remain ActivityBlackMarketerUI::GetReMainTime(std::int64_t nDate) { return RestockClock::At(nDate, kRestockHours); }

std::string ActivityBlackMarketerUI::RemainText(const Remain& r) { return r.Text(); }

void ActivityBlackMarketerUI::SetTimer() {
    // Starts from the server's time where there is a data manager, and writes the label at once so
    // that it does not wait a second for the first tick.
    left_ = GetReMainTime(gDataMgr != nullptr ? gDataMgr->GetServerTime() : engine::Now());
    lblLeftTime->SetTextDirect(RemainText(left_));
    TimerFunc = screen_kit::FrameScheduler().Schedule([this](float) { Tick(); }, 1.0f, false, "black market countdown");
}

// Counts its own time from the opening; the tick after 0:00:00 asks for the new goods and goes on
// from 7:59:59 whatever the answer.
void ActivityBlackMarketerUI::Tick() {
    if (!rootPanel) return;
    if (left_.Tick(kRestockHours)) {
        // Needed here because opening the page registers no callback for this reply; the new list
        // would otherwise not reach the slots.
        activityBlackShopData().RegNetCallback(kGoodsListResp, WhileOpen([this] { RefreshUI(); }));
        if (gNetReq != nullptr) gNetReq->BlackMarketerReq();
    }
    lblLeftTime->SetTextDirect(RemainText(left_));
}

// Has to run before an ActivityCtl is built, because its constructor reads PageMakers() once and
// does not look again.
void RegisterBlackMarketScreen(UIMgr& mgr) {
    ActivityCtl::PageMakers()[activity::BTN_BLACK_SHOP] = [] { return std::make_unique<ActivityBlackMarketerUI>(); };
    mgr.DeclareLayout(ActivityBlackMarketerUI::Layout());
    mgr.DeclareLayout(ActivityBlackMarketerUI::BuyLayout());
    mgr.DeclareLayout(ActivityBlackMarketerUI::RefreshLayout());
}
