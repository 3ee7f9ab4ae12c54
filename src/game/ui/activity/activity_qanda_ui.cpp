/*
 * Runs one quiz game on a single page, driven by two one-second timers and two optional counters
 * kept in the shared quiz data. A filled leftTime means a question is open for answers, and a
 * filled leftRTime means the pause after an answer is running. StartGame shows the first question,
 * Answer closes it and starts the pause, and OnPauseTick either opens the next question or sends
 * the claim. The claim's reply opens the result dialog, and closing that dialog returns the page
 * to Waiting. Widget pointers are valid only between Build and Destroy, so timers that use them
 * are stopped before the tree goes.
 */
#include "game/ui/activity/activity_qanda_ui.h"

#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/error_code_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

// The message id WillOpen registers for; replies to claims and to forfeits both arrive under it.
constexpr int kClaimResp = 2007;
constexpr const char* kClaimKey = "Answers";
constexpr const char* kPortrait = "/large_photo/jiangziya_3_l.png";
constexpr float kPortraitScale = 0.8f;
constexpr float kCostRefreshAfterOpen = 0.5f;
constexpr float kCostRefreshAfterReply = 1.0f;
constexpr float kSliderDelay = 0.02f;
constexpr int kDialogZ = 10;
// Reward slots per tier row and in the result dialog. A reward list longer than four shows only
// its first four entries.
constexpr int kSlots = 4;
constexpr const char* kLetters[] = {"A.", "B.", "C.", "D."};
// Column names of the four answers in a question row. They share their index with kLetters, the
// buttons and the marks, while a choice passed to Answer is one higher.
constexpr const char* kAnswerKeys[] = {"A", "B", "C", "D"};

ActivityGameQAndAData& Data() { return gGameQAndAData(); }

std::string Des(const char* key) { return ActivityGameQAndAData::GetGameDes(key); }

template <typename T>
T* Find(engine::Widget& from, std::string_view path, const char* file) {
    return engine::FindWidget<T>(from, path, file);
}

// Reads a cell as text whatever its type: a missing key or a null gives an empty string, a string
// comes back as it is, and a number such as 12 is dumped to "12".
std::string TextOf(const Value& row, const char* key) {
    const Value* v = engine::Find(row, key);
    if (v == nullptr || v->is_null()) return {};
    return v->is_string() ? v->get<std::string>() : v->dump();
}

}  // namespace

// The table is built by a lambda on the first call and kept for the program's life. Its paths run
// from the root, while FindWidgets looks some of them up from an inner panel, so a renamed widget
// has to be changed in both places.
const LayoutLookups& ActivityQAndAUI::Layout() {
    static const LayoutLookups kLayout{"ActivityQAndAUI", kLayoutFile, [] {
        std::vector<WidgetLookup> w{
            {"panelHeroBG", "Panel"}, {"btnCheckReward", "Button"}, {"panelQAndABG", "Panel"},
            {"panelQAndABG/panelWait", "Panel"}, {"panelQAndABG/panelWait/btnStartGame", "Button"},
            {"panelQAndABG/panelWait/panelLeftTimeBg", "Panel"},
            {"panelQAndABG/panelWait/panelLeftTimeBg/lblNumOfTime", "Label"},
            {"panelQAndABG/panelWait/panelLeftTimeBg/lblCostCoin", "Label"},
            {"panelQAndABG/panelWait/panelLeftTimeBg/imgMyStery", "ImageView"},
            {"panelQAndABG/panelQA", "Panel"}, {"panelQAndABG/panelQA/panelQ/lblQ", "Label"},
            {"panelQAndABG/panelQA/panelA", "Panel"},
            {"panelQAndABG/panelMsg/lblMyPoints", "Label"}, {"panelQAndABG/panelMsg/lblRightCount", "Label"},
            {"panelQAndABG/panelMsg/lblLeftCount", "Label"}, {"panelLeftTime/lblLeftTime", "Label"},
        };
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            w.push_back({"panelQAndABG/panelQA/panelA/btnA_" + n, "Button"});
            w.push_back({"panelQAndABG/panelQA/panelA/btnA_" + n + "/lblA_" + n, "Label"});
            w.push_back({"panelQAndABG/panelQA/panelA/imgResult_" + n, "ImageView"});
        }
        return w;
    }()};
    return kLayout;
}

// The item model is listed under panelForList, where the layout file has it; BuildCheckReward
// later takes it out of the tree, so these paths fit only a freshly loaded layout.
const LayoutLookups& ActivityQAndAUI::CheckLayout() {
    static const LayoutLookups kLayout{"ActivityQAndAUI reward tiers", kCheckLayoutFile, [] {
        std::vector<WidgetLookup> w{
            {"panelDlgBG", "Panel"}, {"panelDlgBG/btnOK", "Button"}, {"panelDlgBG/panelForList", "Panel"},
            {"panelDlgBG/panelForList/listViewR", "ListView"}, {"panelDlgBG/panelForList/sliderR", "Slider"},
            {"panelDlgBG/panelForList/panelItemModel", "Panel"},
            {"panelDlgBG/panelForList/panelItemModel/panelTitle/lblTitle", "Label"},
        };
        for (int i = 1; i <= kSlots; ++i) w.push_back({"panelDlgBG/panelForList/panelItemModel/panelR_" + std::to_string(i), "Panel"});
        return w;
    }()};
    return kLayout;
}

const LayoutLookups& ActivityQAndAUI::GetLayout() {
    static const LayoutLookups kLayout{"ActivityQAndAUI result", kGetLayoutFile, [] {
        std::vector<WidgetLookup> w{{"panelDlgBG", "Panel"}, {"panelDlgBG/lblResult", "Label"}, {"panelDlgBG/btnGet", "Button"}};
        for (int i = 1; i <= kSlots; ++i) w.push_back({"panelDlgBG/panelR_" + std::to_string(i), "Panel"});
        return w;
    }()};
    return kLayout;
}

// Only the clocks are stopped here. Forfeiting a running game and removing the widgets are left to
// Destroy.
ActivityQAndAUI::~ActivityQAndAUI() { StopClocks(); }

// --- the page's life ------------------------------------------------------------------------------

engine::Widget* ActivityQAndAUI::GetRoot() {
    // Destroy clears root, so the next call builds a fresh page. A layout that fails to load
    // throws from Build instead of returning null.
    if (!root) Build();
    return root.Get();
}

// The order matters: FindWidgets dereferences root, and BindTouches and SetStatus use the pointers
// FindWidgets fills in.
void ActivityQAndAUI::Build() {
    if (gUIUsePlist) engine::SpriteFrameCache::Get().AddSpriteFramesWithFile("arena.plist");
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActivityQAndAUI: ") + kLayoutFile + " did not load");
    FindWidgets();
    auto* hero = Find<engine::Widget>(*root, "panelHeroBG", kLayoutFile);
    engine::RefPtr<engine::Sprite> portrait = engine::Sprite::Create(gCardsPath + kPortrait);
    portrait->SetScaleX(-kPortraitScale);  // mirrored: the figure faces the questions
    portrait->SetScaleY(kPortraitScale);
    portrait->SetPosition(screen_kit::SlotCentre(*hero));
    hero->AddChild(portrait);
    BindTouches();
    SetStatus(Waiting);
    // The handler captures nothing of the page, so it stays valid however long the net data keeps
    // it.
    littleGameNetData().onRefused = [](const engine::Value& reply) { screen_kit::ShowErrorBox(reply); };
    littleGameNetData().Init();
    RefreshCost();
}

// The pointers are plain observers into root's tree and own nothing, which is why Destroy nulls
// them together with root.
void ActivityQAndAUI::FindWidgets() {
    engine::Widget& r = *root;
    btnCheckReward = Find<engine::Button>(r, "btnCheckReward", kLayoutFile);
    panelWait = Find<engine::Widget>(r, "panelQAndABG/panelWait", kLayoutFile);
    btnStartGame = Find<engine::Button>(*panelWait, "btnStartGame", kLayoutFile);
    lblNumOfTime = Find<engine::Label>(*panelWait, "panelLeftTimeBg/lblNumOfTime", kLayoutFile);
    lblCostCoin = Find<engine::Label>(*panelWait, "panelLeftTimeBg/lblCostCoin", kLayoutFile);
    imgMyStery = Find<engine::Widget>(*panelWait, "panelLeftTimeBg/imgMyStery", kLayoutFile);
    panelQA = Find<engine::Widget>(r, "panelQAndABG/panelQA", kLayoutFile);
    lblQ = Find<engine::Label>(*panelQA, "panelQ/lblQ", kLayoutFile);
    auto* panelA = Find<engine::Widget>(*panelQA, "panelA", kLayoutFile);
    for (int i = 0; i < 4; ++i) {
        // Arrays count from 0 and widget names from 1: btnA[2] is btnA_3. Each label sits inside
        // its button, but the result mark is the button's sibling under panelA.
        const std::string n = std::to_string(i + 1);
        btnA[i] = Find<engine::Button>(*panelA, "btnA_" + n, kLayoutFile);
        lblA[i] = Find<engine::Label>(*btnA[i], "lblA_" + n, kLayoutFile);
        imgResult[i] = Find<engine::ImageView>(*panelA, "imgResult_" + n, kLayoutFile);
    }
    lblMyPoints = Find<engine::Label>(r, "panelQAndABG/panelMsg/lblMyPoints", kLayoutFile);
    lblRightCount = Find<engine::Label>(r, "panelQAndABG/panelMsg/lblRightCount", kLayoutFile);
    lblLeftCount = Find<engine::Label>(r, "panelQAndABG/panelMsg/lblLeftCount", kLayoutFile);
    lblLeftTime = Find<engine::Label>(r, "panelLeftTime/lblLeftTime", kLayoutFile);
}

void ActivityQAndAUI::BindTouches() {
    screen_kit::OnTouchEnded(btnCheckReward, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        OpenCheckReward();
    });
    screen_kit::OnTouchEnded(btnStartGame, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        StartGame();
    });
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value and passed on as 1 to 4, which leaves 0 free to mean that
        // time ran out.
        screen_kit::OnTouchEnded(btnA[i], [this, i] { Answer(i + 1); });
    }
}

void ActivityQAndAUI::WillOpen() {
    // The weak pointer is tested before this is used, because the callback may be called after the
    // page has been destroyed.
    littleGameNetData().RegNetCallback(kClaimResp, [this, alive = std::weak_ptr<int>(alive_)](const Value& reply) {
        if (!alive.expired()) OnClaimReply(reply);
    });
    costRefresh_.Once(kCostRefreshAfterOpen, [this] { RefreshCost(); }, "quiz cost refresh");
}

void ActivityQAndAUI::DidHide() {
    if (Data().IsPlayingWithoutFinish()) Forfeit();
}

// DidHide comes first because it needs the game data to decide whether a forfeit is due; DropData
// would erase that. The timers stop before the widgets go, since their callbacks hold raw pointers
// to them.
void ActivityQAndAUI::Destroy() {
    DidHide();
    Data().DropData();
    StopClocks();
    costRefresh_.Stop();
    sliderSetup_.Stop();
    checkRewardUI.Release();
    getRewardUI.Release();
    // Remembered before root is cleared: Init was called only if Build ran, so the matching
    // Destroy of the net data is skipped for a page that was not built, and on a second call.
    const bool hadRoot = static_cast<bool>(root);
    if (root) root->RemoveFromParent(true);
    root = nullptr;
    btnCheckReward = btnStartGame = nullptr;
    panelWait = panelQA = imgMyStery = nullptr;
    lblNumOfTime = lblCostCoin = lblQ = lblMyPoints = lblRightCount = lblLeftCount = lblLeftTime = nullptr;
    btnA = {};
    lblA = {};
    imgResult = {};
    if (hadRoot) littleGameNetData().Destroy();
}

// --- states and displays ------------------------------------------------------------------------

void ActivityQAndAUI::SetStatus(GAME_STATUS status) {
    status_ = status;
    // The status is recorded even with no widgets; Build sets Waiting again once they exist.
    if (!root) return;
    const bool waiting = status == Waiting;
    panelWait->SetVisible(waiting);
    btnStartGame->SetTouchEnabled(waiting);
    panelQA->SetVisible(!waiting);
    for (engine::Button* b : btnA) b->SetTouchEnabled(!waiting);
    // Only the return to Waiting zeroes the displays. For Playing, StartGame fills them from the
    // fresh game data.
    if (waiting) {
        lblLeftTime->SetText(little_game::ClockText(0));
        lblMyPoints->SetText("0");
        lblRightCount->SetText("0");
        lblLeftCount->SetText("0");
    }
}

void ActivityQAndAUI::RefreshCost() {
    if (!root) return;
    const ActivityGameQAndAData::Cost cost = Data().GetCostCountAndLeftTime();
    lblNumOfTime->SetText(Des("numOfTime_1") + std::to_string(cost.freeLeft) + Des("numOfTime_2"));
    lblCostCoin->SetText(std::to_string(Data().GetCoinCount()) + "/" + std::to_string(cost.cost));
    // A cost of 0 selects the free-turn line. With 120 coins and a cost of 50 the label reads
    // "120/50" instead, with the icon beside it.
    const bool free = cost.cost == 0;
    lblNumOfTime->SetVisible(free);
    lblCostCoin->SetVisible(!free);
    imgMyStery->SetVisible(!free);
}

void ActivityQAndAUI::ShowCounters() {
    const ActivityGameQAndAData::Msg msg = Data().GetMyMsg();
    lblMyPoints->SetText(std::to_string(msg.wencai));
    lblRightCount->SetText(std::to_string(msg.rightCount));
    lblLeftCount->SetText(std::to_string(msg.leftCount));
}

// The page only reads the current index and leaves moving it on to the data object. If question 7
// has no row, the labels show "7." and bare letters, and the game goes on.
void ActivityQAndAUI::ShowQuestion() {
    const Value* row = Data().GetCurQustion();
    if (row == nullptr) engine::LogError("[gActivityQAndAUI] question {} has no row in the bank", Data().GetCurIndex());
    // Named rather than temporary, so that q can refer to it until the function ends.
    const Value none = Value::object();
    const Value& q = row != nullptr ? *row : none;
    lblQ->SetText(std::to_string(Data().GetCurIndex()) + "." + TextOf(q, "Question"));
    for (int i = 0; i < 4; ++i) lblA[i]->SetText(std::string(kLetters[i]) + TextOf(q, kAnswerKeys[i]));
}

// Undoes what Answer leaves behind: the highlight, the blocked touches and the mark. Without it
// the next question could not be answered.
void ActivityQAndAUI::ResetAnswerButtons() {
    for (int i = 0; i < 4; ++i) {
        btnA[i]->SetHighlighted(false);
        btnA[i]->SetTouchEnabled(true);
        imgResult[i]->SetVisible(false);
    }
}

// --- a game -----------------------------------------------------------------------------------

void ActivityQAndAUI::StartGame() {
    // The status stays Playing until the result dialog closes or the game is forfeited, so no
    // second game can start over an unclaimed one.
    if (status_ != Waiting) return;
    if (!Data().IsCoinEnough()) {
        screen_kit::ShowErrorBox(kLackCoinCode);
        return;
    }
    // The data must be set up first, since the question, the counters and the clock below all read
    // from it.
    Data().InitData(engine::Now());
    SetStatus(Playing);
    ShowQuestion();
    ShowCounters();
    ResetAnswerButtons();
    StartQuestionClock();
}

void ActivityQAndAUI::StartQuestionClock() {
    Data().ResetLeftTime();
    // The full time is shown at once because the first tick comes a second later. ResetLeftTime
    // has to run before this, as the optional is dereferenced.
    lblLeftTime->SetText(little_game::ClockText(*Data().leftTime));
    questionClock_.Every(1.0f, [this] { OnQuestionTick(); }, "quiz question clock");
}

void ActivityQAndAUI::OnQuestionTick() {
    if (!Data().leftTime) {
        questionClock_.Stop();
        return;
    }
    // From a start of 20, ticks 1 to 20 show 19 down to 0, and tick 21 finds 0 and ends the
    // question. The player can therefore still answer while 0 is on show.
    if (*Data().leftTime == 0) {
        // the 21st second is over: the question times out
        questionClock_.Stop();
        // Choice 0 belongs to no button. It passes the guard in Answer because leftTime still
        // holds a value, even though that value is zero; the guard tests for presence, not for
        // time remaining.
        Answer(0);
        return;
    }
    Data().leftTime = *Data().leftTime - 1;
    lblLeftTime->SetText(little_game::ClockText(*Data().leftTime));
}

void ActivityQAndAUI::Answer(int choice) {
    // only while a question's clock runs: the pause and the wait for the claim take no answers
    if (!Data().leftTime || !Data().IsPlayingWithoutFinish()) return;
    // Runs before leftTime is cleared, so the remaining seconds are still in the data when the
    // choice is scored.
    const std::optional<std::int64_t> right = Data().AnswerQuestion(choice);
    for (engine::Button* b : btnA) b->SetTouchEnabled(false);
    // Choice 3 marks index 2, with the right mark only if the returned answer is also 3; an empty
    // result counts as wrong. A timeout marks no button, and a wrong choice does not reveal the
    // right one.
    if (choice >= 1 && choice <= 4) {
        const auto at = static_cast<std::size_t>(choice - 1);
        btnA[at]->SetHighlighted(true);
        const bool isRight = right && *right == choice;
        imgResult[at]->LoadTexture(gRes_CSUIPath + (isRight ? kRightMark : kWrongMark));
        imgResult[at]->SetVisible(true);
    }
    ShowCounters();
    questionClock_.Stop();
    // Emptying leftTime and filling leftRTime switches the page from question to pause. From here
    // a late touch or tick is turned away by the presence checks.
    Data().leftTime.reset();
    Data().ResetLeftRTime();
    pauseClock_.Every(1.0f, [this] { OnPauseTick(); }, "quiz pause");
}

void ActivityQAndAUI::OnPauseTick() {
    if (!Data().leftRTime) {
        pauseClock_.Stop();
        return;
    }
    // The pause lasts one tick more than its start value: from 2, two ticks count down to 0 and
    // the third moves on.
    if (*Data().leftRTime > 0) {
        Data().leftRTime = *Data().leftRTime - 1;
        return;
    }
    pauseClock_.Stop();
    Data().leftRTime.reset();
    // After the last question no clock is restarted. The answer buttons stay blocked and the
    // status stays Playing while the claim's reply is awaited.
    if (Data().IsEnd()) {
        SendClaim();
        return;
    }
    ShowQuestion();
    ResetAnswerButtons();
    StartQuestionClock();
}

void ActivityQAndAUI::SendClaim() {
    const std::optional<std::int64_t> rewardId = Data().GetCurRewardIDForNet();
    if (!rewardId) {
        engine::LogError("[gActivityQAndAUI] no reward tier holds {} points; nothing is claimed", Data().wencai);
        return;
    }
    // A finished game and a forfeit use the same key; only the id tells them apart, a tier's id
    // here and kForfeit there.
    littleGameNetData().Claim(kClaimKey, *rewardId);
}

void ActivityQAndAUI::OnClaimReply(const Value& reply) {
    // a reply to a forfeit finds no game: there is no result to show for it
    if (!Data().IsPlayingWithoutFinish() || !Data().IsEnd()) {
        engine::LogInfo("[gActivityQAndAUI] a claim reply while no finished game waits for one is not shown");
        return;
    }
    // Stored before the dialog opens, because ShowGetReward draws its slots from it and
    // CloseGetReward takes its presence as the sign that a result is waiting.
    Data().rewardFromNet = little_game::RewardTriples(reply, "gActivityQAndAUI");
    ShowGetReward();
    costRefresh_.Once(kCostRefreshAfterReply, [this] { RefreshCost(); }, "quiz cost refresh");
}

void ActivityQAndAUI::Forfeit() {
    // The game is dropped before the forfeit is sent, so that OnClaimReply finds no game when the
    // reply comes and opens no result dialog.
    Data().DropData();
    StopClocks();
    SetStatus(Waiting);
    littleGameNetData().Claim(kClaimKey, ActivityGameQAndAData::kForfeit);
}

void ActivityQAndAUI::StopClocks() {
    questionClock_.Stop();
    pauseClock_.Stop();
    // This also runs from the destructor, so the data module is looked up first and its counters
    // are cleared only if it still exists.
    if (ModuleRegistry::Find<ActivityGameQAndAData>() != nullptr) {
        Data().leftTime.reset();
        Data().leftRTime.reset();
    }
}

// --- the dialogs --------------------------------------------------------------------------------

void ActivityQAndAUI::OpenCheckReward() {
    // Built at the first press and then reused until Destroy. The second check covers a layout
    // that did not load: the press then opens nothing, and the next press tries again.
    if (!checkRewardUI.root) BuildCheckReward();
    if (checkRewardUI.root) checkRewardUI.Show(true);
}

void ActivityQAndAUI::BuildCheckReward() {
    engine::RefPtr<engine::Widget> dlg = engine::LoadLayout(kCheckLayoutFile);
    if (!dlg) {
        engine::LogError("[gActivityQAndAUI] {} did not load", kCheckLayoutFile);
        return;
    }
    checkRewardUI.Bind(dlg, kCheckLayoutFile, [this] { checkRewardUI.Show(false); });
    engine::Widget& bg = *checkRewardUI.panelDlgBG;
    auto* btnOK = Find<engine::Button>(bg, "btnOK", kCheckLayoutFile);
    screen_kit::OnTouchEnded(btnOK, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        checkRewardUI.Show(false);
    });
    auto* list = Find<engine::ListView>(bg, "panelForList/listViewR", kCheckLayoutFile);
    auto* slider = Find<engine::Slider>(bg, "panelForList/sliderR", kCheckLayoutFile);
    auto* model = Find<engine::Widget>(bg, "panelForList/panelItemModel", kCheckLayoutFile);
    // Holds a reference across the removal; the parent's may be the only other one, and the model
    // must survive to be handed to the list. Taking it out also keeps the blank template off the
    // dialog.
    engine::RefPtr<engine::Widget> held(model);
    model->RemoveFromParent(false);
    list->SetItemModel(held);
    list->SetBounceEnabled(true);
    // Assigned before the loop, which appends every tier's slots to it; assigning afterwards would
    // discard them.
    checkRewardUI.touchables = {btnOK, list, slider};
    if (const table::Table* tiers = ActivityGameQAndAData::GetRewards()) {
        for (const auto& [key, row] : tiers->GetRows()) {
            list->PushBackDefaultItem();
            // The item just pushed is the last one, hence count minus one. A row with bounds 0 and
            // 100 gets a title starting "0-100".
            engine::Widget* item = list->GetItem(list->GetItemCount() - 1);
            Find<engine::Label>(*item, "panelTitle/lblTitle", kCheckLayoutFile)
                ->SetText(std::to_string(engine::GetInt(row, "wencai_Low", 0)) + "-" +
                          std::to_string(engine::GetInt(row, "wencai_High", 0)) + Des("rewardDes"));
            const Value rewards = engine::GetOr(row, "reward", Value::array());
            for (int i = 1; i <= kSlots; ++i) {
                auto* slot = Find<engine::Widget>(*item, "panelR_" + std::to_string(i), kCheckLayoutFile);
                // Each slot is emptied before it is filled, so a tier with two rewards shows them
                // in panelR_1 and panelR_2 and leaves the other two blank.
                little_game::EmptySlot(*slot);
                if (rewards.is_array() && rewards.size() >= static_cast<std::size_t>(i)) {
                    little_game::ShowRewardInSlot(*slot, rewards[static_cast<std::size_t>(i - 1)]);
                }
                checkRewardUI.touchables.push_back(slot);
            }
        }
    }
    root->AddChild(dlg, kDialogZ);
    checkRewardUI.Show(false);
    // The lambda keeps raw pointers to the list and slider. That holds because Destroy stops this
    // timer before it releases the dialog.
    sliderSetup_.Once(kSliderDelay, [list, slider] {
        if (gUtils != nullptr) gUtils->SetupScrollIndicator(list, slider);
    }, "quiz tiers scroll indicator");
}

void ActivityQAndAUI::ShowGetReward() {
    // The dialog is built once, but the text and slots below are refilled at every showing. If the
    // layout fails to load, the function returns with the rewards still stored.
    if (!getRewardUI.root) {
        engine::RefPtr<engine::Widget> dlg = engine::LoadLayout(kGetLayoutFile);
        if (!dlg) {
            engine::LogError("[gActivityQAndAUI] {} did not load", kGetLayoutFile);
            return;
        }
        getRewardUI.Bind(dlg, kGetLayoutFile, [this] { CloseGetReward(); });
        auto* btnGet = Find<engine::Button>(*getRewardUI.panelDlgBG, "btnGet", kGetLayoutFile);
        screen_kit::OnTouchEnded(btnGet, [this] {
            screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
            CloseGetReward();
        });
        getRewardUI.touchables = {btnGet};
        for (int i = 1; i <= kSlots; ++i) {
            getRewardUI.touchables.push_back(Find<engine::Widget>(*getRewardUI.panelDlgBG, "panelR_" + std::to_string(i), kGetLayoutFile));
        }
        // One level above the tier dialog, so the result is not covered if that one is open.
        root->AddChild(dlg, kDialogZ + 1);
    }
    engine::Widget& bg = *getRewardUI.panelDlgBG;
    const ActivityGameQAndAData::Msg msg = Data().GetMyMsg();
    Find<engine::Label>(bg, "lblResult", kGetLayoutFile)
        ->SetText(Des("resultDes_1") + std::to_string(msg.rightCount) + Des("resultDes_2") + std::to_string(msg.wencai) +
                  Des("resultDes_3"));
    // With no stored rewards an empty array stands in, and all four slots are simply cleared.
    const Value rewards = Data().rewardFromNet.value_or(Value::array());
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = Find<engine::Widget>(bg, "panelR_" + std::to_string(i), kGetLayoutFile);
        little_game::EmptySlot(*slot);
        if (rewards.size() >= static_cast<std::size_t>(i)) little_game::ShowRewardInSlot(*slot, rewards[static_cast<std::size_t>(i - 1)]);
    }
    getRewardUI.Show(true);
}

void ActivityQAndAUI::CloseGetReward() {
    if (Data().rewardFromNet) {
        // The goods animation reads the stored rewards, so it must come before DropData. An empty
        // list plays none, but the game is still dropped.
        if (gUIMgr != nullptr && !Data().rewardFromNet->empty()) gUIMgr->RisingGetGoods(*Data().rewardFromNet);
        Data().DropData();
    }
    getRewardUI.Show(false);
    // Unlocks the start button and zeroes the counters; until this point StartGame refuses to run.
    SetStatus(Waiting);
}

ActivityQAndAUI* gActivityQAndAUI() {
    ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
    // The cast yields null if the container holds no page at that position or one of another type,
    // so callers must check the result.
    return daily != nullptr ? dynamic_cast<ActivityQAndAUI*>(daily->PageOf(activity::SHOW_QANDA_VIEW)) : nullptr;
}
