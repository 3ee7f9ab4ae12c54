// The in-battle layer's end of the battle: the generals back on stage, the result animation, the
// result panel with its reward cells and points line, the defeat advice and the level-up popup.
#include <fmt/format.h>

#include "engine/gray_sprite.h"
#include "engine/log.h"
#include "engine/narrow.h"
#include "engine/sprite.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/fight/fight_ui_parts.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

using engine::RefPtr;
using engine::Vec2;
using fight_ui_parts::MakeArmature;

namespace {

// Plays out the end of a battle as a chain of callbacks and fills the reward panel.
// ShowFightResult brings the portrait on, ShowBattleResult runs the win and fail animations, and
// ShowFightReward then picks the rewards by battle type. The Show...Reward methods write into the
// cells from BuildRewardCells through FillRewardCell, passing along a cell number that starts at
// 1, and PlayCellAppear reveals the filled cells one after another. Steps that run later hold a
// weak AliveToken and stop if the layer has gone.
constexpr const char* kCellImage = "common_2/breed_btn_slect.png";
constexpr int kWinAnimationSkipFrame = 54;  // where a skipped battle's result animation starts
// Cells are numbered from 1 while rewards are placed, so the count is also the number of the last
// usable cell.
constexpr int kLastCell = FightUI::kRewardCellCount;

// A result record's flag: -1 until parsed, then true or false (1 and 0 from older records).
std::optional<bool> OwnWin(const engine::Value& isOwnWin) {
    // Booleans are taken as they are, and of the integers only 0 and 1 count. Anything else, such
    // as -1, gives nullopt, which callers can tell apart from a defeat.
    if (isOwnWin.is_boolean()) return isOwnWin.get<bool>();
    const std::optional<std::int64_t> n = engine::AsInt(isOwnWin);
    if (n && (*n == 0 || *n == 1)) return *n == 1;
    return std::nullopt;
}

// The defeat advice reaches the battle through a scene port; a scene that the fight entry did not
// make (a test's, a tool's) gets a port of its own for the call.
class LayerScenePort : public FightScenePort, public FightSceneHolder {
public:
    // The port borrows the scene and does not own it. A null scene is allowed: the getters then
    // give null or false and ExitFight does nothing. Init and SetBackgroud are empty because the
    // scene handed in already exists.
    explicit LayerScenePort(FightScene* scene) : scene_(scene) {}
    void Init(const FightData&, FightFinishCallback, std::shared_ptr<FightDelegate>, int) override {}
    void SetBackgroud(std::optional<std::string>) override {}
    engine::Node* GetRootNode() const override { return scene_ ? scene_->GetRootNode() : nullptr; }
    bool IsPvP() const override { return scene_ && scene_->isPvP; }
    void ExitFight(int openUIId) override {
        // The temporary RefPtr holds a reference to the scene until its own ExitFight has
        // returned.
        if (scene_) engine::RefPtr<FightScene>(scene_)->ExitFight(openUIId);
    }
    FightScene* GetFightScene() const override { return scene_; }

private:
    FightScene* scene_;
};

RefPtr<engine::Node> SpriteNode(const std::string& file) { return engine::Sprite::Create(file); }

// A boss row's {kind, points} entry, or nothing when it lacks one.
std::optional<std::pair<std::int64_t, std::int64_t>> Fraction(const engine::Value& row, const char* key) {
    // An entry of [1, 50] becomes {1, 50}, and elements after the second are ignored. A missing
    // key, a shorter array or a value that is not an integer gives nullopt, so callers test one
    // result instead of four conditions.
    const engine::Value* v = engine::Find(row, key);
    if (!v || !v->is_array() || v->size() < 2) return std::nullopt;
    const std::optional<std::int64_t> kind = engine::AsInt((*v)[0]), points = engine::AsInt((*v)[1]);
    if (!kind || !points) return std::nullopt;
    return std::make_pair(*kind, *points);
}

}  // namespace

// --- end of the battle ----------------------------------------------------------------------------

void FightUI::ShowFightResult(const FightResultData& result, bool immediately) {
    isFighting = true;
    if (panelCardInfo->GetLocalZOrder() != CardPerformZOrderNoneFight) {
        panelCardInfo->SetLocalZOrder(CardPerformZOrderNoneFight);
    }
    // The enemy avatars' visibility doubles as the "already shown" mark. This method hides them at
    // its end, so a later call returns here while they stay hidden and does not start the sequence
    // again.
    auto* enemyAvatars = Find<engine::Widget>("panelPlayerProperty/panelRPlayer");
    if (!enemyAvatars->IsVisible()) return;  // the result is on stage already
    if (panelScrnCenter && panelScrnCenter->GetParent()) {
        panelScrnCenter->RemoveFromParent(true);
        panelScrnCenter = nullptr;
        imgTouchStart = nullptr;  // it went with its panel
    } else {
        engine::LogInfo("FightUI: the start panel is gone already");
    }
    std::weak_ptr<void> alive = AliveToken();
    // The steps below may run after the caller's result is gone, so they capture this copy and not
    // the reference.
    const FightResultData record = result;
    PortraitEnterScene(5, [this, alive, record, immediately] {
        if (alive.expired()) return;
        // A result that was never parsed takes the defeat sound and animation here, whereas
        // ShowFightReward treats it as neither win nor loss and hides the heading word.
        const bool won = OwnWin(record.isOwnWin).value_or(false);
        if (gSoundMgr) {
            gSoundMgr->Play(won ? SoundMgr::EFFECT_BATTLE_WIN : SoundMgr::EFFECT_BATTLE_FAIL);
            gSoundMgr->StopBackgroundMusic();
        }
        ShowBattleResult(won, true, [this, alive, record] {
            if (alive.expired()) return;
            if (sprCurrentEnemyPortrait) {
                sprCurrentEnemyPortrait->SetVisible(false);
            } else {
                engine::LogInfo("FightUI: no enemy general's portrait to hide");
            }
            if (isDemoFight) {
                // The demonstration battle shows no panel. Leaving tears the scene and this layer
                // down, so it waits a frame: the scene may still be inside its own result step.
                screen_kit::FrameScheduler().ScheduleNextFrame([this, alive] {
                    // The layer and the scene are both checked again because a frame has passed
                    // since scheduling. The RefPtr keeps the scene referenced while it tears
                    // itself down.
                    if (!alive.expired() && oFightSceneRef) engine::RefPtr<FightScene>(oFightSceneRef)->ExitFight(-1);
                }, "FightUI:DemoExit");
                return;
            }
            ShowFightReward(record);
            if (oFightSceneRef && oFightSceneRef->nFightType == FIGHT_TYPE_MAIN_COPY && gUIMgr) gUIMgr->OpenUpgradeUI();
            // the player's level, risen by this battle; a replay's left side keeps the level it showed
            const bool replay = oFightSceneRef && oFightSceneRef->nFightType == FIGHT_TYPE_ARENA_REPLAY;
            if (gDataMgr && !replay) lblOwnLevel->SetText(fmt::format("Lv.{}", gDataMgr->GetUserinfo().level));
        }, immediately);
    }, immediately);
    if (alive.expired()) return;  // a skipped battle's steps ran at once and may have left
    panelPlayerProperty->SetVisible(true);
    enemyAvatars->SetVisible(false);
    panelOwnInfo->SetVisible(false);
    panelEnemyInfo->SetVisible(false);
    for (auto& [pos, panel] : tPanelOwnAvatars) {
        if (panel) panel->SetVisible(true);
    }
}

// With isFinalResult the winner's side gets "war_win", the loser's side gets "war_fail_1", and a
// loser portrait that is a GraySprite turns grey. Otherwise the loser's portrait is hidden and
// "war_fail" plays mid-screen. The end of the "war_win" animation drives the clean-up in both
// cases.
void FightUI::ShowBattleResult(bool isOwnWin, bool isFinalResult, FightStep finishCallback, bool bImmediate) {
    const engine::Size size = gDeviceLogicResolutionSize;
    std::weak_ptr<void> alive = AliveToken();
    RefPtr<engine::Armature> fail1 = MakeArmature("war_fail_1", nPlaySpeed, nullptr);
    RefPtr<engine::Armature> win = MakeArmature("war_win", nPlaySpeed, nullptr);
    RefPtr<engine::Armature> fail = MakeArmature("war_fail", nPlaySpeed, nullptr);
    fail1->GetAnimation().Play("Animation1", 0);
    win->GetAnimation().Play(isFinalResult ? "Animation2" : "Animation1", 0);
    fail->GetAnimation().Play("Animation1");
    fail1->SetVisible(false);
    win->SetVisible(false);
    fail1->SetName("war_fail_1");
    win->SetName("war_win");
    fail->SetName("war_fail");
    engine::Node* loser = (isOwnWin ? sprCurrentEnemyPortrait : sprCurrentOwnPortrait).Get();
    // The own side stands at a quarter of the width and the enemy at three quarters: on a stage
    // 1000 wide, x is 250 and 750.
    const Vec2 left{0.25f * size.width, 0.5f * size.height}, right{0.75f * size.width, 0.5f * size.height};
    // The callbacks below are stored on the win armature's own animation. Capturing its RefPtr
    // there would make the armature keep itself alive, so they take raw pointers.
    engine::Armature* rawWin = win.Get();
    engine::Armature* rawFail1 = fail1.Get();
    engine::Armature* rawFail = fail.Get();
    if (isFinalResult) {
        win->SetPosition(isOwnWin ? left : right);
        panelCardInfo->AddNode(win);
        if (auto* grey = dynamic_cast<engine::GraySprite*>(loser)) grey->SetGray(true);
        fail1->SetPosition(isOwnWin ? right : left);
        panelCardInfo->AddNode(fail1);
        fail1->GetAnimation().Play("Animation2", 0);
        win->GetAnimation().Play("Animation2", 0);
        // On "aniFinish" the armature removed is the one on the right: "war_fail_1" after a
        // victory, "war_win" after a defeat. The one on the player's own side stays on stage.
        win->GetAnimation().SetFrameEventCallFunc(
            [alive, isOwnWin, rawWin, rawFail1, finishCallback, bImmediate](const std::string& event, int) {
                if (event != "aniFinish" || alive.expired()) return;
                rawWin->GetAnimation().SetFrameEventCallFunc(nullptr);
                (isOwnWin ? static_cast<engine::Node*>(rawFail1) : rawWin)->RemoveFromParent(true);
                if (!bImmediate && finishCallback) finishCallback();
            });
        // A skipped battle jumps close to the end and runs the next step at once. The frame
        // callback tests bImmediate for this reason: without that test finishCallback would run a
        // second time when the animation ends.
        if (bImmediate) {
            win->GetAnimation().GotoAndPlay(kWinAnimationSkipFrame);
            if (finishCallback) finishCallback();
        }
        return;
    }
    // A result between battles (no caller asks for one): the loser leaves and "war_fail" shows.
    if (loser) loser->SetVisible(false);
    panelCardInfo->AddNode(win);
    fail->SetPosition({0.5f * size.width, 0.5f * size.height});
    // A negative x scale mirrors the mid-screen animation when the own side lost.
    if (!isOwnWin) fail->SetScaleX(-1);
    panelCardInfo->AddNode(fail);
    win->GetAnimation().SetFrameEventCallFunc(
        [alive, rawWin, rawFail, finishCallback, bImmediate](const std::string& event, int) {
            if (event != "aniFinish" || alive.expired()) return;
            rawWin->GetAnimation().SetFrameEventCallFunc(nullptr);
            rawFail->RemoveFromParent(true);
            rawWin->RemoveFromParent(true);
            if (!bImmediate && finishCallback) finishCallback();
        });
    if (bImmediate) win->GetAnimation().GotoAndPlay(kWinAnimationSkipFrame);
}

// --- the result panel ------------------------------------------------------------------------------

std::vector<FightUI::RewardCell> FightUI::BuildRewardCells() {
    // The result runs row by row, four slots to a row, which gives eight cells. Cell number 5 in
    // the fill methods is therefore index 4, the first slot of the second row.
    std::vector<RewardCell> cells;
    std::weak_ptr<void> alive = AliveToken();
    for (int r = 0; r < 2; ++r) {
        engine::Widget* row = listReward->GetItem(r);
        // The list must already hold both rows. A missing one throws instead of returning a short
        // vector.
        if (!row) throw engine::ScriptError("FightUI: the result panel has no reward row " + std::to_string(r + 1));
        for (int slot = 1; slot <= 4; ++slot) {
            RewardCell cell;
            cell.textLabel = engine::FindWidget<engine::Label>(*row, fmt::format("lblName{}", slot), "FightUI");
            cell.textLabel->SetTextDirect("");
            cell.textLabel->SetVisible(false);
            auto* iconBg = engine::FindWidget<engine::Widget>(*row, fmt::format("imgIcon{}Bg", slot), "FightUI");
            cell.panelMask = engine::FindWidget<engine::Widget>(*iconBg, "panelMask", "FightUI");
            cell.cellBg = engine::MakeRef<engine::ImageView>();
            cell.cellBg->SetName("cellBg");
            cell.cellBg->LoadTexture(gImagesPath + "/" + kCellImage);
            // The picture and its label start hidden, and PlayCellAppear shows them when the
            // cell's turn comes.
            cell.cellBg->SetVisible(false);
            cell.cellBg->SetTouchEnabled(true);
            const engine::Size bg = iconBg->GetContentSize();
            cell.cellBg->SetContentSize(bg);
            cell.cellBg->SetPosition({0, 0});  // on the slot's anchor, its centre
            iconBg->AddChild(cell.cellBg);
            // The listener belongs to the image itself, so it captures a raw pointer; a RefPtr
            // would form a cycle.
            engine::ImageView* raw = cell.cellBg.Get();
            raw->AddTouchEventListener([alive, raw](engine::Widget*, engine::TouchEventType type) {
                if (type != engine::TouchEventType::Ended || alive.expired() || !gUIMgr) return;
                // The tag is read at the moment of the touch, because FillRewardCell sets it only
                // after this listener is attached. A cell without a tag has no item to describe.
                if (raw->GetTag() == engine::Node::kNoTag) return;
                gUIMgr->ShowDescribeWithItem(raw->GetTag(), raw->WorldAnchorPosition());
            });
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

void FightUI::ShowFightReward(const FightResultData& tResultData) {
    isShowResult = true;
    // The panel may have been detached from the root. It goes back with the z order it already
    // carries.
    if (!panelFightResult->GetParent()) rootPanel->AddChild(panelFightResult, panelFightResult->GetLocalZOrder());
    panelFightResult->SetVisible(true);
    panelFightStatistic->SetVisible(true);
    panelTouchExit->SetTouchEnabled(true);

    std::vector<RewardItem> rows;
    // The delegate's rows come before the record's. When there are more rewards than cells, it is
    // the record's last rows that find no place.
    if (oDelegate) rows = oDelegate->FightRewardData();
    rows.insert(rows.end(), tResultData.rewardData.begin(), tResultData.rewardData.end());

    tRewardCells = BuildRewardCells();
    // next is the number of the first free cell. Each fill method takes it and returns the new
    // value, so rewards from several sources follow one another without gaps.
    int next = 1;
    const std::optional<bool> parsed = OwnWin(tResultData.isOwnWin);
    // The panel's heading word says how the battle went (none for a result never parsed).
    if (auto* word = dynamic_cast<engine::ImageView*>(panelFightResult->FindDescendant("imgResultWord"))) {
        if (parsed) word->LoadTexture(gImagesPath + (*parsed ? "/fight/war_result_win.png" : "/fight/war_result_fail.png"));
        word->SetVisible(parsed.has_value());
    }
    if (!parsed) return;  // a result that was never parsed: empty cells, no points, no advice
    const bool won = *parsed;
    const int type = oFightSceneRef ? oFightSceneRef->nFightType : 0;
    if (isPvP) {
        if (type == FIGHT_TYPE_ARENA_FIGHT && won) {
            Find<engine::Label>("panelPVPWin/lblAwardWinPointTitle")->SetTextDirect("获得胜利点数：");
            if (tResultData.winPoints) {
                Find<engine::Label>("panelPVPWin/lblAwardWinPoints")->SetTextDirect(std::to_string(*tResultData.winPoints));
                panelPVPWin->SetVisible(true);
            } else {
                panelPVPWin->SetVisible(false);
            }
        }
        // A won tower fight lists its item rewards first, and any pieces continue from the cell
        // after them.
        if (type == FIGHT_TYPE_TOWER_FIGHT && won) next = ShowPVEReward(tRewardCells, next, rows);
        next = ShowPVPReward(tRewardCells, next, tResultData);
    } else if (isBossBattle) {
        ShowBossPoints(won);
        next = ShowPVEReward(tRewardCells, next, rows);
        // The help button is offered only after a lost boss battle, and only when the delegate
        // says that help can be asked for.
        if (!won && oDelegate && oDelegate->HasAskForHelp()) {
            btnAskForHelp->SetVisible(true);
            btnAskForHelp->SetTouchEnabled(true);
        }
    } else if (won) {
        next = ShowPVEReward(tRewardCells, next, rows);
    }
    if (!won && type != FIGHT_TYPE_ARENA_REPLAY) ShowFailTips();
    // The cells left over lose their mask and stop taking touches; their picture and label are
    // still hidden from BuildRewardCells.
    for (int i = next; i <= kLastCell; ++i) {
        RewardCell& cell = tRewardCells[static_cast<std::size_t>(i - 1)];
        cell.panelMask->SetVisible(false);
        cell.cellBg->SetTouchEnabled(false);
    }
    // With three cells filled next is 4, so indexes 0 to 2 are revealed. With none filled next is
    // 1, and without the test next - 2 would be -1, which wraps to a huge unsigned index and would
    // reveal the empty cells.
    if (next > 1) PlayCellAppear(0, static_cast<std::size_t>(next - 2));
}

// The points come from the Monster row for the cardId of ResAt(false, 5). Both fraction entries
// are required even after a defeat, since the kill entry's kind also chooses the title. If either
// is absent the points line is hidden.
void FightUI::ShowBossPoints(bool won) {
    const engine::Value* general = ResAt(false, 5);
    std::optional<engine::Value> row;
    if (general) row = fight_rows::Monster(engine::GetInt(*general, "cardId", -1));
    const auto battle = row ? Fraction(*row, "battleFractionReward") : std::nullopt;
    const auto kill = row ? Fraction(*row, "killFractionReward") : std::nullopt;
    if (!battle || !kill) {
        engine::LogError("FightUI: the boss row lacks its fraction rewards; no points line");
        panelPVPWin->SetVisible(false);
        return;
    }
    // The fifth fight triples the battle points but not the kill points. With 10 battle points and
    // 50 kill points, a fifth fight gives 80 when won and 30 when lost.
    const std::int64_t times = gFightOtherData().isFifthFight ? 3 : 1;
    const std::int64_t points = times * battle->second + (won ? kill->second : 0);
    Find<engine::Label>("panelPVPWin/lblAwardWinPointTitle")->SetTextDirect(kill->first == 2 ? "获得贡献点数：" : "获得积分奖励：");
    Find<engine::Label>("panelPVPWin/lblAwardWinPoints")->SetTextDirect(std::to_string(points));
    panelPVPWin->SetVisible(true);
}

// Reveals the cells from index to last, counted from 0, as a chain: the effect on one cell starts
// the next when its "goodsappear" event arrives, not when it ends, so neighbouring effects can
// overlap. If that event never comes, the cells after it stay hidden.
void FightUI::PlayCellAppear(std::size_t index, std::size_t last) {
    // This ends the chain after the last filled cell, and the size test keeps the index inside
    // tRewardCells.
    if (index > last || index >= tRewardCells.size()) return;
    std::weak_ptr<void> alive = AliveToken();
    // The reveal plays at normal speed whatever the battle's speed.
    auto effect = MakeArmature("effect0117", 1.0f, [this, alive, index, last](engine::Armature* self, const std::string& event) {
        if (alive.expired()) return;
        if (event == "goodsappear") {
            RewardCell& cell = tRewardCells[index];
            cell.textLabel->SetVisible(true);
            cell.cellBg->SetVisible(true);
            PlayCellAppear(index + 1, last);
        } else if (event == "aniFinish") {
            // Each effect takes itself off its cell once it has finished.
            self->RemoveFromParent(true);
        }
    });
    effect->SetName("effect0117");
    tRewardCells[index].cellBg->AddNode(effect);
    effect->GetAnimation().Play("Animation1", 0);
}

// Fills cell number index, counted from 1, and returns the next number. The index is not checked
// here, so callers must first make sure that it lies within cells. The cell stays hidden until
// PlayCellAppear reaches it.
int FightUI::FillRewardCell(std::vector<RewardCell>& cells, int index, RefPtr<engine::Node> icon, std::int64_t tag,
                            const std::string& label) {
    RewardCell& cell = cells[static_cast<std::size_t>(index - 1)];
    // an id no int holds is no tag: the cell shows its picture but offers no description
    cell.cellBg->SetTag(engine::NarrowToInt(tag).value_or(engine::Node::kNoTag));
    // A null icon is accepted: the cell is still used up and keeps its label and tag.
    if (icon) cell.cellBg->AddNode(icon);  // on the cell's anchor, its centre
    cell.textLabel->SetTextDirect(label);
    return index + 1;
}

// Places one item per cell and stops quietly when the cells run out. Starting at 1 with three
// items it returns 4.
int FightUI::ShowPVEReward(std::vector<RewardCell>& cells, int fromeIdx, const std::vector<RewardItem>& rewardData) {
    int index = fromeIdx;
    for (const RewardItem& item : rewardData) {
        if (index > kLastCell || index > static_cast<int>(cells.size())) break;
        // An id that is not an integer tags the cell 0, while the picture is still looked up from
        // the raw value.
        const std::int64_t id = engine::AsInt(item.rewardId).value_or(0);
        index = FillRewardCell(cells, index, common_ui::MakePictureNode(ItemPropReader::GetSmallPic(item.rewardId)), id,
                               "X" + ValueText(item.rewardCount));
    }
    return index;
}

// Gives each piece kind with a positive count one cell. An absent or zero count uses no cell: with
// piece1 at 2, piece2 absent and piece3 at 5, two cells are filled and the result is fromeIdx + 2.
int FightUI::ShowPVPReward(std::vector<RewardCell>& cells, int fromeIdx, const FightResultData& tResultData) {
    int index = fromeIdx;
    const std::optional<std::int64_t> pieces[] = {tResultData.piece1, tResultData.piece2, tResultData.piece3};
    const ItemPropReader::PieceRecord* records[] = {&ItemPropReader::piece1, &ItemPropReader::piece2,
                                                    &ItemPropReader::piece3};
    for (int kind = 1; kind <= 3; ++kind) {
        if (index > kLastCell || index > static_cast<int>(cells.size())) break;
        const std::optional<std::int64_t>& count = pieces[kind - 1];
        if (!count || *count <= 0) continue;
        const std::string file = gPropsPath + "/" + records[kind - 1]->imageId + ".png";
        // The tags for kinds 1 to 3 are 103 to 105, the same numbering that ShowBOSSReward uses
        // for its pieces.
        index = FillRewardCell(cells, index, SpriteNode(file), 102 + kind, fmt::format("X{}", *count));
    }
    return index;
}

// Places coins, a piece, cards and items in that order, reading the "kill..." keys after a win and
// the "battle..." keys otherwise. A missing or malformed entry is skipped without using a cell,
// and the return value is the next free cell number.
int FightUI::ShowBOSSReward(bool isWin, const engine::Value& monsterCfg, std::vector<RewardCell>& cells, int fromeIdx) {
    int index = fromeIdx;
    // The lambda captures index by reference, so each call tests the current position and not the
    // starting one.
    auto full = [&] { return index > kLastCell || index > static_cast<int>(cells.size()); };
    auto pair = [&](const char* key) -> std::optional<std::pair<std::int64_t, std::int64_t>> { return Fraction(monsterCfg, key); };
    if (auto coin = pair(isWin ? "killCoinReward" : "battleCoinReward"); coin && !full()) {
        // Coin kind 1 shows gold.png with tag 101; any other kind shows xingzuan.png with tag 102.
        const bool gold = coin->first == 1;
        index = FillRewardCell(cells, index, SpriteNode(gPropsPath + (gold ? "/gold.png" : "/xingzuan.png")), gold ? 101 : 102,
                               fmt::format("X{}", coin->second));
    }
    if (auto piece = pair(isWin ? "killPieceReward" : "battlePieceReward"); piece && !full()) {
        const std::optional<std::string> file = ItemPropReader::GetPieceIconPathById(piece->first);
        // When no icon path is known for the piece, the cell still shows its count, without a
        // picture.
        index = FillRewardCell(cells, index, file ? SpriteNode(*file) : nullptr, 102 + piece->first,
                               fmt::format("X{}", piece->second));
    }
    const engine::Value* cards = engine::Find(monsterCfg, isWin ? "killCardReward" : "battleCardReward");
    if (cards && cards->is_array()) {
        for (const engine::Value& entry : *cards) {
            // Once the cells are full the method returns at once, so the items below are not tried
            // either.
            if (full()) return index;
            if (!entry.is_array() || entry.size() < 2) continue;
            const std::int64_t id = engine::AsInt(entry[0]).value_or(0);
            index = FillRewardCell(cells, index, SpriteNode(CardResReader::GetAvatarPathByCardId(entry[0])), id,
                                   "X" + ValueText(entry[1]));
        }
    }
    const engine::Value* items = engine::Find(monsterCfg, isWin ? "killItemReward" : "battleItemReward");
    if (items && items->is_array()) {
        for (const engine::Value& entry : *items) {
            if (full()) return index;
            // An entry needs an id and a count. A shorter one is passed over and the loop goes on
            // with the next.
            if (!entry.is_array() || entry.size() < 2) continue;
            const std::int64_t id = engine::AsInt(entry[0]).value_or(0);
            index = FillRewardCell(cells, index, common_ui::MakePictureNode(ItemPropReader::GetSmallPic(entry[0])), id,
                                   "X" + ValueText(entry[1]));
        }
    }
    return index;
}

void FightUI::ShowFailTips() {
    if (!gUIMgr || !oFightSceneRef) return;
    FightScenePort* current = gUIMgr->GetCurrentFightScene();
    // The manager's current port is used only when it leads to this layer's own scene, so the
    // advice is not tied to some other battle.
    if (current && FightSceneOf(current) == oFightSceneRef) {
        gUIMgr->OpenFightFailTips(current);
        return;
    }
    // This port is a local that borrows the scene pointer, and it ends when this method returns.
    LayerScenePort port(oFightSceneRef);
    gUIMgr->OpenFightFailTips(&port);
}
