/*
 * Runs the random pack offer: it opens the popup for the pack in the player's data, swaps the pack
 * when a refresh is answered, and takes a purchase through the payment channel to the server's
 * confirmation. tgoods names the current pack, and the filling, refresh and buying code all read
 * it. A payment goes from Buy to OnPaid, which holds the channel's order; ConnectSucced sends that
 * order after a delay, and HandelFinshRechange settles it. Callbacks that may arrive late hold a
 * weak token and do nothing once this object is gone.
 */
#include "game/ui/activity/random_buy.h"

#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_system.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

constexpr int kRefreshResp = 1508;
constexpr const char* kPaidNotice = "1004";  // the channel's own word that it took the payment
constexpr int kConfirmActionTag = 150702;

template <typename T>
T* In(const engine::Widget& parent, const std::string& path) {
    return engine::FindWidget<T>(parent, path, RandomBuyUI::kLayoutFile);
}

// A missing column, or a value with no text form, gives an empty string, so labels are cleared
// instead of keeping old text.
std::string ColumnText(const Value& row, const char* column) {
    const Value* v = engine::Find(row, column);
    return v != nullptr ? table::AsText(*v).value_or("") : std::string();
}

// The pack's row of the random goods table, or nothing (logged).
const Value* PackRow(std::int64_t pack) {
    const Value* row = table::LookupDirect(table::ReaderTable("randomGoods"), Value(pack));
    if (row == nullptr) engine::LogError("[RandomBuyUI] the random goods table has no pack {}", pack);
    return row;
}

// The cell of reward k (from 1): row 3 from the seventh, row 2 from the fourth, else row 1.
std::pair<int, int> CellOf(int k) {
    const int row = k >= 7 ? 3 : k >= 4 ? 2 : 1;
    // Multiples of three belong in the last column, but their remainder is 0: reward 5 gives row
    // 2, column 2, while reward 6 gives row 2, column 3.
    const int column = k % 3 == 0 ? 3 : k % 3;
    return {row, column};
}

}  // namespace

const LayoutLookups& RandomBuyUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"RandomBuyUI", kLayoutFile, {
            {"imgvHero", "ImageView"}, {"lblDescription", "Label"}, {"lblRefreshCost", "Label"}, {"lblmoney", "Label"},
            {"panelCard", "Panel"}, {"panelOther", "Panel"}, {"btnRefresh", "Button"}, {"btnBuy", "Button"},
            {"btnQuit", "Button"},
        }};
        // The grid adds three row panels and nine cells to the nine widgets above, 21 entries in
        // all. CellOf yields the same row and column numbers.
        for (int row = 1; row <= 3; ++row) {
            const std::string panel = "panelReward_" + std::to_string(row);
            l.widgets.push_back({panel, "Panel"});
            for (int column = 1; column <= 3; ++column) l.widgets.push_back({panel + "/child_" + std::to_string(column), "ImageView"});
        }
        return l;
    }();
    return kLayout;
}

RandomBuyUI::RandomBuyUI() {
    // loading the offer is what starts its refresh replies' holder, for the rest of the run
    randomBuyRefreshData().onRefused = [](const engine::Value& reply) { screen_kit::ShowErrorBox(reply); };
    randomBuyRefreshData().Init();
}

RandomBuyUI::~RandomBuyUI() {
    Destroy();
    // The event registration refers to this object, and Destroy does not remove it, so it has to
    // be taken back here.
    Stop1507();
}

// --- opening and closing ---------------------------------------------------------------------------

void RandomBuyUI::Init() {
    const UserInfo* player = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    tgoods = player != nullptr ? player->randomBuyTab.goodsId : 0;
    // Without a pack only a message is shown, and whatever popup is already open stays as it is.
    // The level below 10 is named as the cause when it applies; otherwise the once-a-day text
    // appears.
    if (tgoods == 0) {
        screen_kit::ShowBox(player != nullptr && player->level < 10 ? "用户等级不满10级" : "每天只有一次机会哦！");
        return;
    }
    // Any earlier popup goes only after the pack check has passed, so a second opening replaces
    // the first instead of stacking on it.
    Destroy();
    // Doublings from an earlier opening are forgotten: the cost starts from the first step again.
    current_count = kFirstRefreshCost;
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("RandomBuyUI: ") + kLayoutFile + " did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    // With no main layer to hold the popup, it goes straight into the running scene. Destroy
    // therefore both tells the controller and detaches the layer from its parent.
    if (gUICtl != nullptr && gUICtl->layerMain) {
        gUICtl->AddLayer(uiLayer);
    } else if (auto* scene = engine::Director::Get().GetRunningScene()) {
        scene->AddChild(uiLayer);
    }
    InitEvent();
    RefreshUi();
}

void RandomBuyUI::Destroy() {
    if (!uiLayer) return;
    // Moving the reference out empties uiLayer at once, so a nested call returns immediately,
    // while the local one keeps the tree alive for the rest of the function. A held order and its
    // 1507 registration are untouched, so a confirmation can still be settled with the popup
    // closed.
    engine::RefPtr<engine::TouchGroup> held = std::move(uiLayer);
    if (gUICtl != nullptr) gUICtl->RemoveLayer(held.Get());
    held->RemoveFromParent(true);
    root = nullptr;
}

engine::Widget* RandomBuyUI::GetRoot() {
    // Opens the popup on demand, but the result is still null when Init finds no pack.
    if (!root) Init();
    return root.Get();
}

// --- filling --------------------------------------------------------------------------------------

void RandomBuyUI::RefreshUi() {
    if (!root || tgoods < kFirstPack || tgoods > kLastPack) return;  // the popup keeps what it shows
    const Value* row = PackRow(tgoods);
    if (row == nullptr) return;
    // Cells are cleared before filling because packs differ in reward count: going from nine
    // rewards to four would otherwise leave five old icons. It also precedes the return for card
    // packs, which fill no cells.
    ClearCells();
    ShowArt(*row);
    In<engine::Label>(*root, "lblDescription")->SetText(ColumnText(*row, "description"));
    In<engine::Label>(*root, "lblRefreshCost")->SetTextDirect(std::to_string(current_count));
    In<engine::Label>(*root, "lblmoney")->SetTextDirect(ColumnText(*row, "piece"));
    const bool cardPack = engine::GetInt(*row, "type") == kCardPanelPack;
    In<engine::Widget>(*root, "panelCard")->SetVisible(cardPack);
    In<engine::Widget>(*root, "panelOther")->SetVisible(!cardPack);
    if (cardPack) return;
    const Value* rewards = engine::Find(*row, "reward");
    if (rewards == nullptr || !rewards->is_array()) return;
    // Rewards beyond the grid are not shown. Cells count from 1 and the array from 0, hence the k
    // - 1 below.
    const int n = std::min(static_cast<int>(rewards->size()), kGridCells);
    for (int k = 1; k <= n; ++k) insert_cell(k, (*rewards)[static_cast<std::size_t>(k - 1)]);
}

void RandomBuyUI::ClearCells() {
    for (int k = 1; k <= kGridCells; ++k) {
        const auto [row, column] = CellOf(k);
        auto* cell = In<engine::Widget>(*root, "panelReward_" + std::to_string(row) + "/child_" + std::to_string(column));
        cell->RemoveAllNodes();
        // Removing the icon alone is not enough: the old listener would still open the previous
        // reward's description from an empty cell.
        cell->AddTouchEventListener(nullptr);
    }
}

void RandomBuyUI::ShowArt(const Value& row) {
    const Value art = engine::GetOr(row, "bigCard");
    std::optional<std::string> path;
    // The pack number decides where the art id is looked up: below kFirstEquipmentPack it is a
    // card, from there on a piece of equipment.
    if (tgoods < kFirstEquipmentPack) {
        path = DataManager::GetCardPath(art, Value(), "largeImageId");
    } else {
        path = EquipReader::GetEquipPath(art, "largeImageId");
    }
    auto* hero = In<engine::ImageView>(*root, "imgvHero");
    // Emptied before the path is checked, so a pack without a picture shows none instead of the
    // previous pack's.
    hero->RemoveAllNodes();
    if (!path) {
        engine::LogError("[RandomBuyUI] pack {} has no picture for {}", tgoods, art.dump());
        return;
    }
    auto picture = engine::Sprite::Create(*path);
    picture->SetPosition(screen_kit::SlotCentre(*hero));
    hero->AddNode(picture);
}

void RandomBuyUI::insert_cell(int k, const Value& reward) {
    const auto [row, column] = CellOf(k);
    auto* cell = In<engine::Widget>(*root, "panelReward_" + std::to_string(row) + "/child_" + std::to_string(column));
    const std::optional<table::PictureSpec> picture = DataManager::GetPicWithCount(reward);
    if (!picture) {
        engine::LogWarn("[RandomBuyUI] pack {} reward {} is of no shown kind", tgoods, reward.dump());
        return;
    }
    engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*picture);
    icon->SetPosition(screen_kit::SlotCentre(*cell));
    cell->AddNode(icon);
    // Category and id are copied out for the listener, which runs long after the reward reference
    // has ended. A malformed reward gives null values here instead of an out-of-range read.
    const Value category = reward.is_array() && !reward.empty() ? reward[0] : Value();
    const Value id = reward.is_array() && reward.size() > 1 ? reward[1] : Value();
    cell->AddTouchEventListener([category, id](engine::Widget* sender, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended || gUIMgr == nullptr) return;
        gUIMgr->ShowDescribe(category, id, sender->WorldAnchorPosition());
    });
}

// --- the buttons ----------------------------------------------------------------------------------

void RandomBuyUI::InitEvent() {
    screen_kit::OnTouchEnded(In<engine::Widget>(*root, "btnRefresh"), [this] { AskRefresh(); });
    screen_kit::OnTouchEnded(In<engine::Widget>(*root, "btnBuy"), [this] { Buy(); });
    screen_kit::OnTouchEnded(In<engine::Widget>(*root, "btnQuit"), [this] { AskQuit(); });
}

void RandomBuyUI::AskRefresh() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    const std::string text =
        LanguageReader::GetString("你确认要花费") + std::to_string(current_count) + LanguageReader::GetString("星钻吗?");
    std::weak_ptr<int> alive = alive_;
    screen_kit::AskSure(text, [this, alive] {
        if (alive.expired()) return;
        // The callback is registered before the request is sent, so the reply finds it in place.
        // Its holder outlives this popup, which is why the token is checked again when the reply
        // comes.
        randomBuyRefreshData().RegNetCallback(kRefreshResp, [this, alive](const Value& data) {
            if (!alive.expired()) OnRefreshed(data);
        });
        // the server judges the diamonds
        if (gNetReq != nullptr) gNetReq->RandomBuyRefreshReq(Value(tgoods));
    });
}

void RandomBuyUI::OnRefreshed(const Value& data) {
    // A reply that is not a number changes neither the pack nor the cost.
    const std::optional<std::int64_t> pack = engine::AsInt(data);
    if (!pack) {
        engine::LogError("[RandomBuyUI] the refresh reply names no pack ({}); the offer stays", data.dump());
        return;
    }
    tgoods = *pack;
    // The cost must rise before the popup is refilled, since RefreshUi prints current_count.
    RefreshCost();
    RefreshUi();
}

void RandomBuyUI::RefreshCost() {
    // Doubles up to the cap: if the cap were 100, a cost of 60 would become 100, not 120. A cost
    // of 0 or less is left alone.
    if (current_count > 0) current_count = std::min(current_count * 2, kMaxRefreshCost);
}

void RandomBuyUI::AskQuit() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    std::weak_ptr<int> alive = alive_;
    screen_kit::AskSure("放弃本次操作，3日内将无法再次购买，确定放弃吗？", [this, alive] {
        if (!alive.expired()) Destroy();
    });
}

// --- paying ---------------------------------------------------------------------------------------

void RandomBuyUI::Buy() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    const Value* row = PackRow(tgoods);
    if (row == nullptr || gSDKMgr == nullptr) return;
    SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
    if (sdk == nullptr) return;
    std::unique_ptr<OrderInfo> order = sdk->CreateOrderInfo();
    // One table value serves as both the count and the price; a missing one reads as 0.
    const Value piece = engine::GetOr(*row, "piece", 0);
    order->productCount = engine::AsNumber(piece).value_or(0);
    order->productId = tgoods;
    order->productName = ColumnText(*row, "goodName");
    order->tdPrice = piece;
    order->tdVirtualAmount = 0;
    order->SetCustomOrderId();
    // Kept in a member because the success report is sent only after the server's confirmation,
    // when this function has long returned.
    tdOrderId = order->customParam;
    sdk->AnalyseChargeStart(order.get());
    std::weak_ptr<int> alive = alive_;
    sdk->Pay(order.get(), [this, alive](const std::string& text) {
        if (!alive.expired()) OnPaid(text);
    });
}

void RandomBuyUI::OnPaid(const std::string& text) {
    // Listening starts before the text is examined, so it is in place by the time ConnectSucced
    // sends anything.
    Listen1507();
    // The former order is dropped first, so an empty, notice-only or unreadable result leaves
    // nothing for ConnectSucced to send again.
    orderInfo.reset();
    if (text.empty() || text == kPaidNotice) return;
    std::string error;
    std::optional<Value> order = engine::ParseJson(text, &error);
    if (!order) {
        engine::LogError("[RandomBuyUI] the channel's order result is no JSON ({}); nothing held", error);
        return;
    }
    orderInfo = std::move(*order);
}

void RandomBuyUI::ConnectSucced() {
    if (!root) {
        engine::LogInfo("[RandomBuyUI] the offer is closed; no confirmation is sent");
        return;
    }
    // A second call within the delay cancels the waiting one by its tag, so the wait restarts and
    // one confirmation goes out instead of two.
    root->StopActionByTag(kConfirmActionTag);
    std::weak_ptr<int> alive = alive_;
    auto send = engine::MakeRef<engine::CallFunc>(
        [this, alive] {
            // The order is looked at when the delay ends, not when it starts, so an order result
            // that arrives in between is still sent.
            if (alive.expired() || !orderInfo || gNetReq == nullptr) return;
            // Passing this names the popup as the request's owner, which HandelFinshRechange later
            // checks through IsOwnReply.
            gNetReq->RechargeFinshReq(*orderInfo, this);
        },
        "RandomBuyUI:ConnectSucced");
    auto wait = engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(kConfirmDelay), send);
    wait->SetTag(kConfirmActionTag);
    root->RunAction(wait);
}

void RandomBuyUI::Listen1507() {
    // The flag keeps repeated payments from registering twice. Without an event system it stays
    // false, so a later call can try again.
    if (listening1507_ || gEvent == nullptr) return;
    gEvent->Reg(ProtoId::NE_RECHANGE_FINSH_RESP, this, &RandomBuyUI::HandelFinshRechange, "HandelFinshRechange");
    listening1507_ = true;
}

void RandomBuyUI::Stop1507() {
    if (!listening1507_) return;
    listening1507_ = false;
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_RECHANGE_FINSH_RESP, this, &RandomBuyUI::HandelFinshRechange);
}

void RandomBuyUI::HandelFinshRechange(const EventArg& req) {
    // the store confirms its own orders on the same reply: only the answer to ours counts
    if (!orderInfo || !gRequestOwners().IsOwnReply(ProtoId::NE_RECHANGE_FINSH_RESP, this)) return;
    Stop1507();
    if (engine::GetBool(req.Data(), "result") != true) return;  // the order stays held
    // Whether the payment succeeded is read from the held order, not from the reply, so it must be
    // read before the order is dropped.
    const bool paid = engine::GetInt(*orderInfo, "status") == 1;
    orderInfo.reset();
    if (!paid) {
        screen_kit::ShowBox(LanguageReader::GetString("支付失败") + "!");
        return;
    }
    if (gSDKMgr != nullptr) {
        if (SDKBaseInterface* sdk = gSDKMgr->ShareInstance()) sdk->AnalyseChargeSuccess(tdOrderId);
    }
    screen_kit::ShowBox(LanguageReader::GetString("支付成功") + "!");
    Destroy();
}

void RegisterRandomBuyScreen(UIMgr& mgr) {
    // A factory is registered, not an object, so the constructor's hooks for refresh replies are
    // set only once the factory has run.
    mgr.Catalogue().Register<RandomBuyUIPort>([] { return std::make_unique<RandomBuyUI>(); });
    mgr.DeclareLayout(RandomBuyUI::Layout());
}
