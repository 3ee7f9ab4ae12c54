/*
 * Runs the memory-card page: it builds the widgets, starts a deal, drives both countdowns from one
 * timer and turns cards as they are tapped. The rules and the state of the game live in
 * gRemCardData(), and this code asks it what a tap did and then moves the sprites and touch flags
 * to match. A win sends a claim whose reply opens the result dialog, and closing that dialog drops
 * the deal. Dealt cards are the mark of an unfinished game, so the order in which they are dropped
 * and claims are sent decides which replies are shown.
 */
#include "game/ui/activity/activity_rem_card_ui.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

constexpr int kClaimResp = 2007;
constexpr const char* kClaimKey = "MemoryCard";
constexpr const char* kPortrait = "/large_photo/lvzhi_3_l.png";
constexpr const char* kCardBack = "/library/library_who_silver.png";
constexpr float kCostRefreshDelay = 0.5f;
// Seconds for one half of a turn, so a whole card turn takes 0.6.
constexpr float kHalfTurn = 0.3f;
constexpr int kDialogZ = 10;

ActivityRemCardData& Data() { return gRemCardData(); }

template <typename T>
T* Find(engine::Widget& from, std::string_view path, const char* file) {
    return engine::FindWidget<T>(from, path, file);
}

std::string PlaceName(int place) { return "panelCard_" + std::to_string(place); }

// The two halves of a quarter orbit about the vertical axis, with the node hidden or shown edge-on.
engine::RefPtr<engine::Action> TurnAction(bool showAfter) {
    using engine::OrbitCamera;
    // The first half turns from 0 to 90 degrees, where the node is edge-on and can be swapped
    // unseen. The second starts at 270 and ends at 360, so the picture comes round the right way
    // instead of mirrored.
    return engine::MakeRef<engine::Sequence>(
        engine::MakeRef<OrbitCamera>(kHalfTurn, OrbitCamera::Params{1, 0, 0, 90, 0, 0}),
        showAfter ? engine::RefPtr<engine::TimedAction>(engine::MakeRef<engine::Show>())
                  : engine::RefPtr<engine::TimedAction>(engine::MakeRef<engine::Hide>()),
        engine::MakeRef<OrbitCamera>(kHalfTurn, OrbitCamera::Params{1, 0, 270, 90, 0, 0}));
}

}  // namespace

const LayoutLookups& ActivityRemCardUI::Layout() {
    static const LayoutLookups kLayout{"ActivityRemCardUI", kLayoutFile, [] {
        std::vector<WidgetLookup> w{
            {"panelHeroBG", "Panel"}, {"panelCardsBG", "Panel"}, {"btnTiaozhan", "Button"},
            {"btnCheckReward", "Button"}, {"btnQuestion", "Button"}, {"panelLeftTime/lblLeftTimeDes", "Label"},
            {"panelLeftTime/lblLeftTime", "Label"}, {"panelNumOfTime/imgMystery", "ImageView"},
            {"panelNumOfTime/lblCostCoin", "Label"}, {"panelNumOfTime/lblNumOfTime", "Label"},
        };
        // The card panels are numbered from 1, as in PlaceName, while the arrays in this class
        // count from 0.
        for (int i = 1; i <= ActivityRemCardData::kPlaces; ++i) w.push_back({"panelCardsBG/" + PlaceName(i), "Panel"});
        return w;
    }()};
    return kLayout;
}

const LayoutLookups& ActivityRemCardUI::CheckLayout() {
    static const LayoutLookups kLayout{"ActivityRemCardUI possible rewards", kCheckLayoutFile, [] {
        std::vector<WidgetLookup> w{{"panelDlgBG", "Panel"}, {"panelDlgBG/btnOK", "Button"}};
        for (int i = 1; i <= kPossibleRewards; ++i) w.push_back({"panelDlgBG/panelReward_" + std::to_string(i), "Panel"});
        return w;
    }()};
    return kLayout;
}

const LayoutLookups& ActivityRemCardUI::GetLayout() {
    static const LayoutLookups kLayout{"ActivityRemCardUI result", kGetLayoutFile, [] {
        std::vector<WidgetLookup> w{{"panelDlgBG", "Panel"}, {"panelDlgBG/btnGet", "Button"}};
        for (int i = 1; i <= kShownRewards; ++i) w.push_back({"panelDlgBG/panelR_" + std::to_string(i), "Panel"});
        return w;
    }()};
    return kLayout;
}

const LayoutLookups& ActivityRemCardUI::RuleLayout() {
    static const LayoutLookups kLayout{"ActivityRemCardUI rules", kRuleLayoutFile,
                                       {{"panelDlgBG", "Panel"}, {"panelDlgBG/btnOK", "Button"}}};
    return kLayout;
}

// The timers' callbacks hold a bare `this`, so they are stopped before the page goes.
ActivityRemCardUI::~ActivityRemCardUI() {
    clock_.Stop();
    costRefresh_.Stop();
}

// --- the page's life ------------------------------------------------------------------------------

engine::Widget* ActivityRemCardUI::GetRoot() {
    if (!root) Build();
    return root.Get();
}

// Runs once for each root: finds the widgets, puts a card back in each panel and binds the
// touches. The grid starts untouchable, as no card is dealt yet. Init on the net data here is
// paired with its Destroy in this class's Destroy.
void ActivityRemCardUI::Build() {
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActivityRemCardUI: ") + kLayoutFile + " did not load");
    engine::Widget& r = *root;
    if (auto* hero = dynamic_cast<engine::Panel*>(Find<engine::Widget>(r, "panelHeroBG", kLayoutFile))) {
        hero->SetBackGroundImage(gCardsPath + kPortrait);
    }
    btnTiaozhan = Find<engine::Button>(r, "btnTiaozhan", kLayoutFile);
    btnCheckReward = Find<engine::Button>(r, "btnCheckReward", kLayoutFile);
    btnQuestion = Find<engine::Button>(r, "btnQuestion", kLayoutFile);
    lblLeftTimeDes = Find<engine::Label>(r, "panelLeftTime/lblLeftTimeDes", kLayoutFile);
    lblLeftTime = Find<engine::Label>(r, "panelLeftTime/lblLeftTime", kLayoutFile);
    imgMystery = Find<engine::Widget>(r, "panelNumOfTime/imgMystery", kLayoutFile);
    lblCostCoin = Find<engine::Label>(r, "panelNumOfTime/lblCostCoin", kLayoutFile);
    lblNumOfTime = Find<engine::Label>(r, "panelNumOfTime/lblNumOfTime", kLayoutFile);
    auto* grid = Find<engine::Widget>(r, "panelCardsBG", kLayoutFile);
    for (int i = 0; i < ActivityRemCardData::kPlaces; ++i) {
        // Index 0 holds `panelCard_1`, and so on up to index 19 with `panelCard_20`.
        engine::Widget* panel = Find<engine::Widget>(*grid, PlaceName(i + 1), kLayoutFile);
        panel->SetTouchEnabled(false);
        panelCTable[static_cast<std::size_t>(i)] = panel;
        engine::RefPtr<engine::Sprite> back = engine::Sprite::Create(gImagesPath + kCardBack);
        back->SetPosition(screen_kit::SlotCentre(*panel));
        back->SetVisible(true);
        panel->AddChild(back);
        spriteCardBG[static_cast<std::size_t>(i)] = back;
    }
    BindTouches();
    littleGameNetData().onRefused = [](const engine::Value& reply) { screen_kit::ShowErrorBox(reply); };
    littleGameNetData().Init();
}

void ActivityRemCardUI::BindTouches() {
    screen_kit::OnTouchEnded(btnTiaozhan, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        StartGame();
    });
    screen_kit::OnTouchEnded(btnCheckReward, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        OpenCheckReward();
    });
    screen_kit::OnTouchEnded(btnQuestion, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        OpenRules();
    });
    for (int i = 0; i < ActivityRemCardData::kPlaces; ++i) {
        // `i` is captured by value and passed on as a place from 1 to 20, the numbering
        // SelectedIndex expects.
        screen_kit::OnTouchEnded(panelCTable[static_cast<std::size_t>(i)], [this, i] { TapCard(i + 1); });
    }
}

void ActivityRemCardUI::WillOpen() {
    // The callback can be kept longer than the page, so it carries a weak pointer to `alive_`.
    // Once the page is destroyed that pointer has expired and `this` is not touched.
    littleGameNetData().RegNetCallback(kClaimResp, [this, alive = std::weak_ptr<int>(alive_)](const Value& reply) {
        if (!alive.expired()) OnClaimReply(reply);
    });
    costRefresh_.Once(kCostRefreshDelay, [this] { RefreshCost(); }, "memory cost refresh");
    ResetView();
}

void ActivityRemCardUI::DidHide() {
    // The test is whether cards are dealt, not whether the clock is running. Forfeit drops the
    // cards, so a second call, such as the one from Destroy after a hide, sends nothing more.
    if (Data().IsPlayingWithoutFinish()) Forfeit();
}

void ActivityRemCardUI::Destroy() {
    // Comes first, while the net data is still set up, so that a forfeit can be sent before
    // anything is torn down.
    DidHide();
    checkRewardUI.Release();
    getRewardUI.Release();
    ruleDesUI.Release();
    const bool hadRoot = static_cast<bool>(root);
    if (root) root->RemoveFromParent(true);
    root = nullptr;
    // Init ran only if a root was built, so a page that was never shown does not tear the net data
    // down.
    if (hadRoot) littleGameNetData().Destroy();
    panelCTable = {};
    spriteCardBG = {};
    spriteCards = {};
    // These are plain pointers into the tree just released, so they are cleared along with it.
    btnTiaozhan = btnCheckReward = btnQuestion = nullptr;
    lblLeftTimeDes = lblLeftTime = lblCostCoin = lblNumOfTime = nullptr;
    imgMystery = nullptr;
    clock_.Stop();
    costRefresh_.Stop();
    Data().DropData();
}

// --- displays -----------------------------------------------------------------------------------

void ActivityRemCardUI::ResetView() {
    // WillOpen may come before the first GetRoot, when there are no widgets to reset.
    if (!root) return;
    SetGridTouchable(false);
    SetButtonsOn(true);
    ShowCounter("ready", 0);
    for (std::size_t i = 0; i < spriteCardBG.size(); ++i) {
        if (spriteCardBG[i]) {
            spriteCardBG[i]->StopAllActions();
            spriteCardBG[i]->SetVisible(true);
        }
        if (spriteCards[i]) {
            spriteCards[i]->StopAllActions();
            spriteCards[i]->SetVisible(false);
        }
    }
}

void ActivityRemCardUI::SetButtonsOn(bool on) {
    // The rules button is left out, so the rules can be read during a game.
    for (engine::Button* b : {btnTiaozhan, btnCheckReward}) {
        b->SetTouchEnabled(on);
        b->SetBright(on);
    }
}

void ActivityRemCardUI::SetGridTouchable(bool on) {
    for (engine::Widget* panel : panelCTable) {
        if (panel != nullptr) panel->SetTouchEnabled(on);
    }
}

void ActivityRemCardUI::ShowCounter(const std::string& desKey, std::int64_t seconds) {
    lblLeftTimeDes->SetText(ActivityRemCardData::GetlabelDes(desKey));
    lblLeftTime->SetText(little_game::ClockText(seconds));
}

void ActivityRemCardUI::RefreshCost() {
    if (!root) return;
    const ActivityRemCardData::Cost cost = Data().GetCostCountAndLeftTime();
    // Shows coins held against the price: 5 coins after 2 plays read "5/2". With no play counted
    // the price is 0, and the label with the one free play is shown instead.
    lblCostCoin->SetText(std::to_string(Data().GetCoinCount()) + "/" + std::to_string(cost.cost));
    lblNumOfTime->SetText(ActivityRemCardData::GetlabelDes("leftNOfTime_1") + std::to_string(cost.freeLeft) +
                          ActivityRemCardData::GetlabelDes("leftNOfTime_2"));
    const bool free = cost.cost == 0;
    lblNumOfTime->SetVisible(free);
    imgMystery->SetVisible(!free);
    lblCostCoin->SetVisible(!free);
}

engine::Node* ActivityRemCardUI::FaceAt(int place) const {
    // Places outside 1 to 20 give null rather than an index outside the array.
    if (place < 1 || place > ActivityRemCardData::kPlaces) return nullptr;
    return spriteCards[static_cast<std::size_t>(place - 1)].Get();
}

engine::Node* ActivityRemCardUI::BackAt(int place) const {
    if (place < 1 || place > ActivityRemCardData::kPlaces) return nullptr;
    return spriteCardBG[static_cast<std::size_t>(place - 1)].Get();
}

// --- a game -----------------------------------------------------------------------------------

void ActivityRemCardUI::StartGame() {
    if (!Data().IsCoinEnough()) {
        screen_kit::ShowErrorBox(kLackCoinCode);
        return;
    }
    // With the start button off, a second tap cannot deal again over a running game.
    SetButtonsOn(false);
    SetGridTouchable(false);
    Data().ResetData(engine::Now());
    LayOut();
    ShowCounter("ready", ActivityRemCardData::GetTimes().secToReady);
    clock_.Every(1.0f, [this] { OnClockTick(); }, "memory clock");
}

void ActivityRemCardUI::LayOut() {
    const auto& cards = Data().cards;
    for (std::size_t i = 0; i < panelCTable.size(); ++i) {
        engine::Widget* panel = panelCTable[i];
        if (spriteCardBG[i]) {
            spriteCardBG[i]->StopAllActions();
            spriteCardBG[i]->SetVisible(true);
        }
        // Faces belong to one deal and are replaced on the next, while the backs are made once in
        // Build and reused.
        if (spriteCards[i]) spriteCards[i]->RemoveFromParent(true);
        spriteCards[i] = nullptr;
        // After a short deal the places past the last card keep their back and have no face, and
        // Turn then does nothing there.
        if (!cards || i >= cards->size()) continue;
        // an id the item table lacks shows the reader's placeholder and still plays
        engine::RefPtr<engine::Node> face = common_ui::MakePictureNode(ItemPropReader::GetSmallPic(Value((*cards)[i].id)));
        face->SetPosition(screen_kit::SlotCentre(*panel));
        face->SetVisible(true);
        // The face lies above the back, so the preview shows portraits although the backs are
        // visible too.
        panel->AddChild(face, 1);
        spriteCards[i] = face;
    }
}

// One tick a second serves both phases, and a counter that is set marks its phase as still to come
// or running. With 8 and 60 seconds, the eighth tick ends the preview, the ninth shows 59 seconds
// of play and the sixty-eighth ends the game as lost.
void ActivityRemCardUI::OnClockTick() {
    ActivityRemCardData::CurTime& t = Data().curTime;
    if (t.secToReady && *t.secToReady > -1) {
        t.secToReady = *t.secToReady - 1;
        lblLeftTime->SetText(little_game::ClockText(std::max(*t.secToReady, 0)));
        if (*t.secToReady > 0) return;
        // Clearing the counter closes the preview, so the next tick falls through to the play
        // phase below.
        t.secToReady.reset();
        SetGridTouchable(true);
        ShowCounter("leftTime", ActivityRemCardData::GetTimes().secToPlay);
        // Hiding the faces bares the backs beneath them; from here a face is seen again only
        // through a turn.
        for (auto& face : spriteCards) {
            if (face) face->SetVisible(false);
        }
        return;
    }
    if (t.secToPlay && *t.secToPlay > -1) {
        t.secToPlay = *t.secToPlay - 1;
        lblLeftTime->SetText(little_game::ClockText(std::max(*t.secToPlay, 0)));
        if (*t.secToPlay > 0) return;
        t.secToPlay.reset();
        // The cards stay dealt after a loss, so the grid is locked to stop further taps from
        // reaching them.
        SetGridTouchable(false);
        SetButtonsOn(true);
        PlayEffect(kLossEffect);
        ShowCounter("ready", 0);
        clock_.Stop();
        return;
    }
    // Neither phase has time left, as after DropData has cleared both counters, so the clock has
    // nothing to count.
    clock_.Stop();
}

// Passes the tap to SelectedIndex and shows the outcome. If 3 is waiting and 7 does not match it,
// 7 turns up and stops taking touches, while 3 turns down and can be tapped again. Matched cards
// are never handed back, so they stay up and locked for the rest of the game.
void ActivityRemCardUI::TapCard(int place) {
    if (!Data().IsPlayingWithoutFinish()) return;
    const std::optional<int> turnDown = Data().SelectedIndex(place);
    Turn(place, true);
    panelCTable[static_cast<std::size_t>(place - 1)]->SetTouchEnabled(false);
    if (turnDown) {
        Turn(*turnDown, false);
        panelCTable[static_cast<std::size_t>(*turnDown - 1)]->SetTouchEnabled(true);
    }
    if (!Data().IsWin()) return;
    PlayEffect(kWinEffect);
    SetButtonsOn(true);
    // Stopped at once, so the countdown cannot report a loss while the claim is on its way.
    clock_.Stop();
    littleGameNetData().Claim(kClaimKey, ActivityRemCardData::kWinReward);
}

// Back and face run opposite turns together, so one hides at the same edge-on moment as the other
// appears.
void ActivityRemCardUI::Turn(int place, bool faceUp) {
    const auto at = static_cast<std::size_t>(place - 1);
    engine::Node* back = spriteCardBG[at].Get();
    engine::Node* face = spriteCards[at].Get();
    // A place without a face has nothing to turn up, so its back stays as it is.
    if (back == nullptr || face == nullptr) return;
    // a card still turning the other way turns back from where it is
    back->StopAllActions();
    face->StopAllActions();
    back->RunAction(TurnAction(!faceUp));
    face->RunAction(TurnAction(faceUp));
}

void ActivityRemCardUI::PlayEffect(const char* name) {
    // The effect is only decoration: without a screen manager or a loaded effect the game goes on
    // without it.
    if (gUIMgr == nullptr) return;
    std::shared_ptr<TrainEffectViewPort> effect = gUIMgr->LoadTrainEffects();
    if (!effect) return;
    effect->setEffectName(name);
    effect->setUnloadDelegate([] {});
    gUIMgr->AddToTopLayer(effect->loadView());
}

void ActivityRemCardUI::OnClaimReply(const Value& reply) {
    // a reply to a forfeit finds no won game waiting: nothing to show for it
    if (!Data().IsWin()) {
        engine::LogInfo("[gActivityRemCardUI] a claim reply while no won game waits for one is not shown");
        return;
    }
    // Stored rather than passed along, because the dialog reads it when it opens and again when it
    // closes.
    Data().rewardFromNet = little_game::RewardTriples(reply, "gActivityRemCardUI");
    ShowGetReward();
    costRefresh_.Once(kCostRefreshDelay, [this] { RefreshCost(); }, "memory cost refresh");
}

void ActivityRemCardUI::Forfeit() {
    clock_.Stop();
    // Dropped before the claim is sent: IsWin is then false when the reply arrives, and
    // OnClaimReply shows no dialog.
    Data().DropData();
    littleGameNetData().Claim(kClaimKey, ActivityRemCardData::kForfeit);
}

// --- the dialogs --------------------------------------------------------------------------------

namespace {

// Loads a dialog over the page, hidden; its button (and a tap beside it) closes it.
bool LoadDialog(little_game::Dialog& dlg, engine::Widget& page, const char* file, const char* button, int z,
                std::function<void()> close) {
    // A dialog is loaded and bound once, then shown and hidden, so later calls leave its button as
    // it is.
    if (dlg.root) return true;
    engine::RefPtr<engine::Widget> loaded = engine::LoadLayout(file);
    if (!loaded) {
        engine::LogError("[gActivityRemCardUI] {} did not load", file);
        return false;
    }
    // Must come before the button lookup, which starts from the dialog's `panelDlgBG`.
    dlg.Bind(loaded, file, close);
    auto* btn = Find<engine::Button>(*dlg.panelDlgBG, button, file);
    screen_kit::OnTouchEnded(btn, [close] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
        close();
    });
    dlg.touchables = {btn};
    page.AddChild(loaded, z);
    dlg.Show(false);
    return true;
}

}  // namespace

// Fills the slots afresh each time it opens. With 5 configured rewards, slots 1 to 5 are filled
// and 6 to 8 stay empty.
void ActivityRemCardUI::OpenCheckReward() {
    if (!LoadDialog(checkRewardUI, *root, kCheckLayoutFile, "btnOK", kDialogZ, [this] { checkRewardUI.Show(false); })) return;
    const Value rewards = ActivityRemCardData::GetAllReward();
    // Keeps the button at index 0 and drops the slots from the last opening, which would otherwise
    // pile up in the list.
    checkRewardUI.touchables.resize(1);
    for (int i = 1; i <= kPossibleRewards; ++i) {
        auto* slot = Find<engine::Widget>(*checkRewardUI.panelDlgBG, "panelReward_" + std::to_string(i), kCheckLayoutFile);
        little_game::EmptySlot(*slot);
        if (rewards.size() >= static_cast<std::size_t>(i)) little_game::ShowRewardInSlot(*slot, rewards[static_cast<std::size_t>(i - 1)]);
        checkRewardUI.touchables.push_back(slot);
    }
    checkRewardUI.Show(true);
}

void ActivityRemCardUI::OpenRules() {
    // The rules lie at depth 12, above the result dialog at 11 and the possible rewards at 10.
    if (!LoadDialog(ruleDesUI, *root, kRuleLayoutFile, "btnOK", kDialogZ + 2, [this] { ruleDesUI.Show(false); })) return;
    ruleDesUI.Show(true);
}

void ActivityRemCardUI::ShowGetReward() {
    if (!LoadDialog(getRewardUI, *root, kGetLayoutFile, "btnGet", kDialogZ + 1, [this] { CloseGetReward(); })) return;
    // With no stored reward the dialog still opens, with its slots empty.
    const Value rewards = Data().rewardFromNet.value_or(Value::array());
    getRewardUI.touchables.resize(1);
    for (int i = 1; i <= kShownRewards; ++i) {
        auto* slot = Find<engine::Widget>(*getRewardUI.panelDlgBG, "panelR_" + std::to_string(i), kGetLayoutFile);
        little_game::EmptySlot(*slot);
        if (rewards.size() >= static_cast<std::size_t>(i)) little_game::ShowRewardInSlot(*slot, rewards[static_cast<std::size_t>(i - 1)]);
        getRewardUI.touchables.push_back(slot);
    }
    getRewardUI.Show(true);
}

void ActivityRemCardUI::CloseGetReward() {
    // The rising goods read `rewardFromNet`, so they must start before DropData below clears it.
    if (Data().rewardFromNet && !Data().rewardFromNet->empty() && gUIMgr != nullptr) {
        gUIMgr->RisingGetGoods(*Data().rewardFromNet);
    }
    ShowCounter("ready", 0);
    getRewardUI.Show(false);
    // Ends the won game: with no cards dealt, hiding the page from now on sends no forfeit.
    Data().DropData();
}

ActivityRemCardUI* gActivityRemCardUI() {
    ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
    // Null comes back when the daily events are not there, and also when the page they hold is not
    // of this class.
    return daily != nullptr ? dynamic_cast<ActivityRemCardUI*>(daily->PageOf(activity::SHOW_REMCARD_VIEW)) : nullptr;
}
