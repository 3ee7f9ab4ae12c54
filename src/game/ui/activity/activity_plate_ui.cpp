/*
 * Drives two prize wheels through one shared base: the derived plates supply the slot rows, the
 * big picture, the counts and what the start button does. A tap on start leads to a request, and
 * the reply, arriving through the daily-life data holder, starts OnTurn, which spins the wheel to
 * the won slot and then reveals a reward popup prepared beforehand. The flag turning_ marks a spin
 * under way, so that hiding or destroying the page can break it off. PlateEvent has to be called
 * for the button and the reply to have an effect.
 */
#include "game/ui/activity/activity_plate_ui.h"

#include <string>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/lucky_plate_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_error_box.h"
#include "game/net/net_request.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

constexpr int NE_LUCK_PLATE_RESP = 2002;
constexpr int kLuckyPlate = 1;
constexpr int kVipPlate = 2;
constexpr int kNoVipCode = 1120;
constexpr const char* kIconName = "plateIcon";

// Empties the image of the picture put before and puts the item's small picture in its middle.
void PutItemPicture(engine::ImageView& image, const Value& itemId, float scale) {
    // The picture is found again by its name, so refilling a slot replaces the old picture instead
    // of stacking a second one on it.
    if (engine::Node* old = image.GetChildByName(kIconName)) old->RemoveFromParent(true);
    engine::RefPtr<engine::Node> node = common_ui::MakePictureNode(ItemPropReader::GetSmallPic(itemId));
    node->SetName(kIconName);
    // Multiplies the scale the node came with, so any sizing done by MakePictureNode is kept.
    node->SetScale(node->GetScaleX() * scale);
    node->SetPosition(screen_kit::SlotCentre(image));
    image.AddChild(node);
}

void TipOnTap(engine::ImageView& image, const Value& itemId) {
    image.SetTouchEnabled(true);
    engine::ImageView* at = &image;
    screen_kit::OnTouchEnded(at, [at, itemId] {
        // The position is read at the tap, not at the wiring, because the wheel's rotation moves
        // the slots.
        if (gUIMgr != nullptr) gUIMgr->ShowDescribeWithItem(itemId, at->WorldAnchorPosition());
    });
}

std::string SlotPanel(int slot) { return "Panel_" + std::to_string(slot); }

// Needs gDataMgr to be set; there is no fallback here as there is in Privilege.
const UserInfo& User() { return gDataMgr->GetUserinfo(); }

const GamePrivilege& Privilege() {
    // Stands in when there is no addition manager, so callers can read the privilege counts
    // without a null check.
    static const GamePrivilege kNone;
    return gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege : kNone;
}

std::vector<WidgetLookup> PlateLookups() {
    std::vector<WidgetLookup> w{{"imgvBigPic", "ImageView"}, {"panelPlate", "Panel"}, {"btnStart", "Button"}};
    for (int slot = 1; slot <= PlatePage::kSlots; ++slot) {
        w.push_back({"panelPlate/" + SlotPanel(slot), "Panel"});
        // These paths start at the slot's panel rather than at the root, since the same widget
        // names recur in each slot.
        w.push_back({SlotPanel(slot) + "/imgvRewardPic", "ImageView"});
        w.push_back({SlotPanel(slot) + "/lblRewardCount", "Label"});
    }
    return w;
}

}  // namespace

// --- the common part ----------------------------------------------------------------------------

const LayoutLookups& PlatePage::RewardLayout() {
    static const LayoutLookups kLayout{"PlatePage reward", kRewardLayoutFile, {
        {"rootPanel", "Panel"}, {"rootPanel/lblReward", "Label"}, {"rootPanel/imgvReward", "ImageView"},
        {"rootPanel/btnReturn", "Button"},
    }};
    return kLayout;
}

template <typename T>
T* PlatePage::Find(const char* name) const {
    return engine::FindWidget<T>(*rootPanel, name, LayoutFile());
}

PlatePage::~PlatePage() { Destroy(); }

engine::Widget* PlatePage::GetRoot() {
    if (!rootPanel) Init();
    return rootPanel.Get();
}

void PlatePage::Init() {
    rootPanel = engine::LoadLayout(LayoutFile());
    if (!rootPanel) throw engine::ScriptError(std::string("PlatePage: ") + LayoutFile() + " did not load");
    InitUI();
    InitData();
}

void PlatePage::InitUI() {
    rotatePanel = Find<engine::Widget>("panelPlate");
    // The wheel has to turn about its own middle; with another anchor the rotation would swing it
    // around that point.
    rotatePanel->SetAnchorPoint({0.5f, 0.5f});
    // Needs rotatePanel, set above, because the slots are searched inside it.
    RefreshPlateUI();
    SetBigPicture(*Find<engine::ImageView>("imgvBigPic"));
}

void PlatePage::RefreshPlateUI() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* cell = engine::FindWidget<engine::Widget>(*rotatePanel, SlotPanel(slot), LayoutFile());
        auto* image = engine::FindWidget<engine::ImageView>(*cell, "imgvRewardPic", LayoutFile());
        auto* count = engine::FindWidget<engine::Label>(*cell, "lblRewardCount", LayoutFile());
        const Value* row = SlotRow(slot);
        // A slot without a row keeps what the layout shows and gets no tip.
        if (row == nullptr) continue;
        const Value itemId = engine::GetOr(*row, "itemId", Value(0));
        PutItemPicture(*image, itemId, kIconScale);
        TipOnTap(*image, itemId);
        count->SetText("X" + user_forms::AsText(engine::GetOr(*row, "num", Value(0))));
    }
}

void PlatePage::EnterMusic() { screen_kit::PlaySound(SoundMgr::EFFECT_LUCK_PLATE); }

void PlatePage::PlateEvent() {
    // The data holder outlives the page and keeps the callback, so the weak pointer tells whether
    // `this` still exists when a reply comes.
    std::weak_ptr<int> alive = alive_;
    // the plate shown last takes the turns
    activityDailyLifeData().RegNetCallback(NE_LUCK_PLATE_RESP, [this, alive](const Value&) {
        if (!alive.expired()) OnTurn();
    });
    screen_kit::OnTouchEnded(Find<engine::Button>("btnStart"), [this] { OnStart(); });
}

// Degrees for a position counted from 1, in steps of 45 starting at 22: position 1 gives 22,
// position 2 gives 67, position 3 gives 112.
float PlatePage::GetJiaoDuById(int rewardId) { return 22.0f + static_cast<float>(rewardId - 1) * 45.0f; }

void PlatePage::SetButtonEnable(bool bIsEnable) {
    // Without a root there are no widgets to look up.
    if (!rootPanel) return;
    Find<engine::Button>("btnStart")->SetTouchEnabled(bIsEnable);
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* cell = engine::FindWidget<engine::Widget>(*rotatePanel, SlotPanel(slot), LayoutFile());
        // The slot pictures are switched along with the button, so no item tip opens from a moving
        // wheel.
        engine::FindWidget<engine::ImageView>(*cell, "imgvRewardPic", LayoutFile())->SetTouchEnabled(bIsEnable);
    }
}

void PlatePage::SendTurn(int plateType) {
    if (gNetReq != nullptr) gNetReq->LuckPlateReq(Value(plateType));
}

void PlatePage::OnTurn() {
    if (!rootPanel) return;
    const Value& won = activityDailyLifeData().tPlateReward;
    const std::optional<std::int64_t> slot = engine::AsInt(won);
    // The slot comes from the server, so it is checked for type, range and an existing row before
    // anything is shown or turned; a bad one leaves the page as it was.
    if (!slot || *slot < 1 || *slot > kSlots || SlotRow(static_cast<int>(*slot)) == nullptr) {
        engine::LogError("[plate] the server's slot {} is not one of the wheel's; no turn", won.dump());
        return;
    }
    const int s = static_cast<int>(*slot);
    screen_kit::PlaySound(SoundMgr::EFFECT_SPIN_PLAY);
    // A popup still open from an earlier turn goes first, as rewardLayer_ holds just one.
    CloseRewardLayer();
    engine::RefPtr<engine::Widget> popup = engine::LoadLayout(kRewardLayoutFile);
    if (!popup) throw engine::ScriptError(std::string("PlatePage: ") + kRewardLayoutFile + " did not load");
    // hidden and untouchable while the wheel turns: the touches go through to the page
    auto* panel = engine::FindWidget<engine::Widget>(*popup, "rootPanel", kRewardLayoutFile);
    panel->SetVisible(false);
    panel->SetEnabled(false);
    rewardLayer_ = engine::MakeRef<engine::TouchGroup>();
    rewardLayer_->AddWidget(popup);
    if (gUICtl != nullptr) gUICtl->AddLayer(rewardLayer_);
    turning_ = true;
    // The position is mirrored, so a higher slot needs a smaller angle: the last slot, kSlots,
    // becomes position 1 and stops 22 degrees past the full turns, and the slot before it stops at
    // 67.
    const float angle = kFullTurns + GetJiaoDuById(kSlots + 1 - s);
    // The instant RotateTo brings the wheel back to 0 first, because RotateBy adds to the current
    // angle and a second turn would otherwise stop at the wrong slot. The callbacks hold a bare
    // `this`; Destroy stops these actions through EndTurn while a turn is running.
    rotatePanel->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::RotateTo>(0.0f, 0.0f),
        engine::MakeRef<engine::EaseExponentialOut>(engine::MakeRef<engine::RotateBy>(kTurnSeconds, angle)),
        engine::MakeRef<engine::CallFunc>([this] { SetButtonEnable(true); }, "plate turn end"),
        engine::MakeRef<engine::CallFunc>([this, s] {
            turning_ = false;
            ShowRewardLayer(s);
            screen_kit::PlaySound(SoundMgr::EFFECT_LUCK_PLATE_REWARD);
        }, "plate reward"),
    }));
    // Locked until the sequence's first callback, or EndTurn, unlocks it again.
    SetButtonEnable(false);
    // Redraws the counts at the start of the turn, without waiting for the wheel to stop.
    InitData();
}

void PlatePage::ShowRewardLayer(int slot) {
    if (!rewardLayer_) return;
    engine::Widget* popup = rewardLayer_->GetWidgetByName("rootPanel");
    if (popup == nullptr) return;
    // Undoes the hiding and disabling done in OnTurn.
    popup->SetVisible(true);
    popup->SetEnabled(true);
    const Value* row = SlotRow(slot);
    if (row == nullptr) return;
    const Value itemId = engine::GetOr(*row, "itemId", Value(0));
    engine::FindWidget<engine::Label>(*popup, "lblReward", kRewardLayoutFile)
        ->SetText(engine::GetString(*row, "name", "") + "X" + user_forms::AsText(engine::GetOr(*row, "num", Value(0))));
    auto* image = engine::FindWidget<engine::ImageView>(*popup, "imgvReward", kRewardLayoutFile);
    PutItemPicture(*image, itemId, 1.0f);
    TipOnTap(*image, itemId);
    std::weak_ptr<int> alive = alive_;
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*popup, "btnReturn", kRewardLayoutFile), [this, alive, itemId] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        if (alive.expired()) return;
        CloseRewardLayer();
        // The goods effect starts after the popup has closed, for the item captured when the popup
        // was filled.
        if (gUIMgr != nullptr) gUIMgr->RisingGetGoods(itemId);
    });
}

void PlatePage::CloseRewardLayer() {
    if (!rewardLayer_) return;
    // Emptying the member first makes a repeated call return at once; the local reference keeps
    // the layer alive through both removals.
    engine::RefPtr<engine::TouchGroup> held = std::move(rewardLayer_);
    if (gUICtl != nullptr) gUICtl->RemoveLayer(held.Get());
    held->RemoveFromParent(true);
}

void PlatePage::EndTurn() {
    // Outside a turn nothing happens, so a reward popup already revealed stays open when the page
    // is merely hidden.
    if (!turning_) return;
    turning_ = false;
    // Stopping the actions also cancels their closing callbacks, which is why the flag, the popup
    // and the buttons are settled by hand here. The wheel stays at its present angle until the
    // next turn resets it.
    if (rotatePanel != nullptr) rotatePanel->StopAllActions();
    CloseRewardLayer();
    SetButtonEnable(true);
}

void PlatePage::DidHide() { EndTurn(); }

void PlatePage::Destroy() {
    // Runs while the root still exists, since it stops the wheel and unlocks the buttons inside
    // it.
    EndTurn();
    // Still needed after EndTurn, which leaves the popup alone when no turn is running.
    CloseRewardLayer();
    if (!rootPanel) return;
    engine::RefPtr<engine::Widget> held = std::move(rootPanel);
    held->RemoveFromParent(true);
    // A bare pointer into the tree just removed, so it must not outlast it.
    rotatePanel = nullptr;
}

// --- the lucky plate -------------------------------------------------------------------------

const LayoutLookups& ActivityPlateUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"ActivityPlateUI", kLayoutFile, PlateLookups()};
        l.widgets.push_back({"lblRemainCount", "Label"});
        return l;
    }();
    return kLayout;
}

const Value* ActivityPlateUI::SlotRow(int slot) const { return LuckyPlateReader::Get(Value(slot)); }

void ActivityPlateUI::SetBigPicture(engine::ImageView& big) {
    big.LoadTexture(gCardsPath + "/large_photo/zhenji_3_l.png");
}

void ActivityPlateUI::InitData() {
    const std::int64_t total = 1 + Privilege().extraLuckyPlateCount;
    // With 2 extra turns and 1 used, the total is 3 and the label reads 2/3.
    const std::int64_t remaining = total - User().lastLuckTruntableCount;
    Find<engine::Label>("lblRemainCount")->SetText(std::to_string(remaining) + "/" + std::to_string(total));
}

void ActivityPlateUI::OnStart() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // the server refuses a turn when none is left
    SendTurn(kLuckyPlate);
}

// --- the VIP plate ---------------------------------------------------------------------------

const LayoutLookups& VIPPlateUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"VIPPlateUI", kLayoutFile, PlateLookups()};
        l.widgets.push_back({"lblFreeCount", "Label"});
        l.widgets.push_back({"panelCostCount", "Panel"});
        l.widgets.push_back({"panelCostCount/lblCost", "Label"});
        return l;
    }();
    return kLayout;
}

const Value* VIPPlateUI::SlotRow(int slot) const { return LuckyPlateReader::GetFromVip(Value(slot)); }

void VIPPlateUI::SetBigPicture(engine::ImageView& big) {
    // The art is added as a child on top of the image instead of replacing its texture. InitUI
    // runs once per root, so it is added once.
    engine::RefPtr<engine::Sprite> art = engine::Sprite::Create(gCardsPath + "/large_photo/arthur_1_l.png");
    art->SetPosition(screen_kit::SlotCentre(big));
    big.AddChild(art);
}

// Zero or less means that the next turn has to be paid for.
std::int64_t VIPPlateUI::FreeTurns() { return Privilege().extraVipPlateCount - User().vipPlateFreeCount; }

// Each counted turn raises the price by one step: at a count of 0 it is one kPriceStep, at a count
// of 2 it is three.
std::int64_t VIPPlateUI::Price() { return kPriceStep * (User().vipPlateCount + 1); }

void VIPPlateUI::InitData() {
    auto* lblFree = Find<engine::Label>("lblFreeCount");
    auto* cost = Find<engine::Widget>("panelCostCount");
    const std::int64_t left = FreeTurns();
    if (left > 0) {
        lblFree->SetVisible(true);
        lblFree->SetText("剩余次数: " + std::to_string(left), Value(true));
        cost->SetVisible(false);
        return;
    }
    lblFree->SetVisible(false);
    // With no free turns left, a player without VIP sees neither the free count nor a price.
    cost->SetVisible(User().vip > 0);
    engine::FindWidget<engine::Label>(*cost, "lblCost", kLayoutFile)->SetText(std::to_string(Price()));
}

void VIPPlateUI::OnStart() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // Free turns come before the VIP check and go out without a question.
    if (FreeTurns() > 0) {
        SendTurn(kVipPlate);
        return;
    }
    if (User().vip <= 0) {
        ShowTitledErrorBox(Value(kNoVipCode));
        return;
    }
    // The price is only quoted in the question; the request carries just the plate type, the same
    // as for a free turn.
    const std::string text =
        LanguageReader::GetString("你确认要花费") + std::to_string(Price()) + LanguageReader::GetString("星钻吗?");
    // The answer may come after the page is gone, and then no turn is sent.
    std::weak_ptr<int> alive = alive_;
    screen_kit::AskSure(text, [this, alive] {
        if (!alive.expired()) SendTurn(kVipPlate);
    });
}
