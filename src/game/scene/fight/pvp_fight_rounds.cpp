// The rounds of a versus battle: round r is the duel of the two cards at position r. Both step
// forward, the own and then the enemy half fire their skills, and when both positions hold a card
// the judgment and the showdown show the winner the record names; then both step back. The
// client compares no values. After a skip or the result, pending steps find the stage finished
// and stop.
#include <memory>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/pvp_fight_scene.h"
#include "game/scene/scene_port.h"

namespace {

// How far the loser is thrown, always away from the winner: to the right when the own side wins,
// to the left otherwise.
constexpr float kKnockBack = 200;
constexpr float kLoserFadeSeconds = 0.5f;  // the same at every speed

// Indexed by position minus 1, so only positions 1 to 5 may be looked up.
const char* const kRoundTips[] = {"qianfeng", "cifeng", "zhongjian", "fujiang", "dajiang"};

}  // namespace

// The showdown under way: the winner's strike and the loser it lands on.
struct StrikeRun {
    // Counted references keep both nodes alive for the listener even if they are taken off the
    // field during the strike.
    engine::RefPtr<engine::Node> winner, loser;
    engine::Value winnerModel;
    // The loser's half number, counted from 1, which PlayHurtSound takes.
    std::int64_t loserHalf = 0;
    // An attack may raise several damage events; only the first plays the hurt sound.
    bool firstDamage = true;
    FightStep done;
};

// False both for a half beyond the record and for one whose negative card id marks an empty
// position.
bool PVPFightScene::HasCard(std::size_t index) const {
    const FightRoundPlayData* half = Half(index);
    return half && half->cardId() >= 0;
}

// --- a half's start and a round's opening -------------------------------------------------------

void PVPFightScene::RoundStart(std::size_t index, std::int64_t round) {
    // A record shorter than its five rounds ends where its rounds end.
    if (Stopped() || !Half(index)) {
        ShowFightResult();
        return;
    }
    RoundDataInit(index);
    const FightRoundPlayData* half = Half(index);
    const std::int64_t tag = half->roundTag();
    // Carries the half's own tag forward, so the next half is compared with the round that really
    // ran.
    FightStep finish = [this, index, tag] { RoundProcess(index, tag); };
    // The round passed in is the one before this half. The battle starts with -1, which differs
    // from tag 1, so the first half opens round 1; a second half tagged 1 and called with round 1
    // skips the opening and fires its skills at once.
    if (tag != round) {
        nBattleCountInRound = 1;
        BeginRoundEffectTip(static_cast<int>(half->triggerPos()), [this, half, finish] {
            if (Stopped()) return;
            DelayExecuteFunc(0.3f / nPlaySpeed, [this, half, finish] {
                if (Stopped()) return;
                TriggerSkill(*half, finish);
            });
        });
        return;
    }
    // Reaches 2 on the round's second half, which is what lets RoundFinish hold the duel.
    nBattleCountInRound += 1;
    TriggerSkill(*half, finish);
}

void PVPFightScene::BeginRoundEffectTip(int position, FightStep done) {
    scene_port::PlaySound(SoundMgr::EFFECT_ROUND_START);
    if (position >= 1 && position <= 5) {
        auto tip = PlayOnceEffect("battle_begin_tips", nullptr, kRoundTips[position - 1]);
        nodeCenter->AddChild(tip);
    } else {
        // A position without a tip only loses the picture; the round goes on.
        engine::LogWarn("battle: no opening tip for position {}", position);
    }
    // Halves come in pairs and count from 1: position 3 owns halves 5 (own) and 6 (enemy).
    const std::size_t ownHalf = static_cast<std::size_t>(2 * position - 1);
    // The buffer effects wait until both fighters have stepped forward, and the skills wait for
    // the effects.
    RoleModelEnterFightPosition(position, [this, ownHalf, done] {
        if (Stopped()) return;
        ShowPreFightBufferEffect(ownHalf, [this, done] {
            if (!Stopped()) done();
        });
    });
}

engine::Vec2 PVPFightScene::DuelSpot(bool own) const {
    const engine::Vec2 s = nodeShowdown->GetPosition();
    // The two spots mirror each other around the showdown point, with the own side on the left.
    return {own ? s.x - kShowdownGap : s.x + kShowdownGap, s.y};
}

void PVPFightScene::RoleModelEnterFightPosition(int position, FightStep done) {
    engine::Node* own = GetFighterNode(true, position);
    engine::Node* enemy = GetFighterNode(false, position);
    // Without both nodes nothing moves, but the callback must still run or the round would hang.
    if (!own || !enemy) {
        done();
        return;
    }
    const float t = 0.2f / nPlaySpeed;
    for (engine::Node* node : {own, enemy}) {
        if (node->GetParent()) node->GetParent()->ReorderChild(node, MODEL_FIGHT_ZORDER);
    }
    // The resting places are saved before the move begins; RoleModelReset sends the fighters back
    // to them.
    ownModelPositions[position] = own->GetPosition();
    enemyModelPositions[position] = enemy->GetPosition();
    own->RunAction(engine::MakeRef<engine::MoveTo>(t, DuelSpot(true)));
    // Both moves take the same time, so only the enemy's sequence carries the callback, which
    // therefore runs once.
    enemy->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::MoveTo>(t, DuelSpot(false)),
                                                       scene_port::Then(std::move(done))));
    // Fighters grow to full size for the duel; the enemy keeps a negative x scale so that it goes
    // on facing left.
    if (auto* m = ModelOf(own)) m->RunAction(engine::MakeRef<engine::ScaleTo>(t, 1.0f, 1.0f));
    if (auto* m = ModelOf(enemy)) m->RunAction(engine::MakeRef<engine::ScaleTo>(t, -1.0f, 1.0f));
    const std::size_t ownHalf = static_cast<std::size_t>(2 * position - 1);
    // a side without a card keeps its board off stage, not the last duel's card on it
    for (const std::size_t half : {ownHalf, ownHalf + 1}) {
        const bool side = half == ownHalf;
        if (HasCard(half)) {
            oFightUI->ShowInfoBoard(side, *Half(half), true, true);
        } else {
            oFightUI->PlaceBoardOff(side);
        }
    }
}

void PVPFightScene::SkillTriggerModelTipsEffect(bool own, int position, FightStep done) {
    scene_port::PlaySound(SoundMgr::EFFECT_SKILL_SHOW);
    FightScene::SkillTriggerModelTipsEffect(own, position, std::move(done));
}

// --- the end of a half: judgment, showdown, marks, step back -----------------------------------

void PVPFightScene::RoundFinish(std::size_t index, std::int64_t round) {
    scene_port::PlaySound(SoundMgr::EFFECT_ROUND_OVER);
    // Moved on to the next half before any early return, so the index is right whichever way the
    // half ends.
    nCurrentRoundDataIndex = index + 1;
    if (Stopped()) {
        NextRound(round);
        return;
    }
    // The first half of a round ends without a duel; the winner is shown only after both halves
    // have fired their skills.
    if (nBattleCountInRound != 2) {
        NextRound(round);
        return;
    }
    const FightRoundPlayData* half = Half(index);
    const bool ownWin = half->isOwnWin();
    const int position = static_cast<int>(half->triggerPos());
    const int r = static_cast<int>(round);
    // Shared by both ways out below, so a round with an empty side still gets its mark on the
    // avatar and its step back.
    FightStep stepBack = [this, r, ownWin, position, round] {
        if (Stopped()) return;
        oFightUI->ShowRoundResultOnAvatar(r, ownWin);
        RoleModelReset(position, [this, round] { NextRound(round); });
    };
    // With two halves counted, index is the second and index - 1 the first. If either holds no
    // card there is nobody to strike, so judgment and showdown are left out.
    if (!HasCard(index) || !HasCard(index - 1)) {
        stepBack();
        return;
    }
    PlayJudgment([this, r, ownWin, stepBack] {
        if (Stopped()) return;
        PlayShowdown(r, ownWin, stepBack);
    });
}

void PVPFightScene::PlayJudgment(FightStep done) { oFightUI->PlayJudgment(std::move(done)); }

void PVPFightScene::PlayShowdown(int round, bool isOwnWin, FightStep done) {
    // The knock-back must finish first, because ChaseAndStrike aims at the place where the loser
    // has come to rest.
    ModelCollision(round, isOwnWin, [this, round, isOwnWin, done] {
        if (Stopped()) return;
        ChaseAndStrike(round, isOwnWin, done);
    });
}

void PVPFightScene::ModelCollision(int round, bool isOwnWin, FightStep done) {
    engine::Node* winner = GetFighterNode(isOwnWin, round);
    engine::Node* loser = GetFighterNode(!isOwnWin, round);
    engine::Node* own = GetFighterNode(true, round);
    if (!winner || !loser) {
        done();
        return;
    }
    const float t = 0.2f / nPlaySpeed;
    scene_port::PlaySound(SoundMgr::EFFECT_ROUND_END);
    auto flash = PlayOnceEffect("tangkai", nullptr);
    flash->SetPosition(0, 140);
    winner->AddChild(flash);
    scene_port::PlaySound(SoundMgr::EFFECT_COLLIDE);
    // Moves the winner to where it already stands, which makes it a timed wait as long as the
    // knock-back.
    auto hold = engine::MakeRef<engine::EaseIn>(engine::MakeRef<engine::MoveTo>(t, winner->GetPosition()), 0.1f);
    // A relative move: with the own side winning, a loser at x 500 ends at 700.
    auto knock = engine::MakeRef<engine::EaseExponentialOut>(
        engine::MakeRef<engine::MoveBy>(t, engine::Vec2{isOwnWin ? kKnockBack : -kKnockBack, 0}));
    // The flow goes on from the own node's sequence, whichever side it is on.
    if (winner == own) {
        winner->RunAction(engine::MakeRef<engine::Sequence>(hold, scene_port::Then(std::move(done))));
        loser->RunAction(knock);
    } else {
        winner->RunAction(hold);
        loser->RunAction(engine::MakeRef<engine::Sequence>(knock, scene_port::Then(std::move(done))));
    }
}

// Sends the winner after the loser and plays its attack. From there the skeleton's events drive
// the scene, and the end of the attack leads on to the callback.
void PVPFightScene::ChaseAndStrike(int round, bool isOwnWin, FightStep done) {
    auto run = std::make_shared<StrikeRun>();
    run->winner = engine::RefPtr<engine::Node>(GetFighterNode(isOwnWin, round));
    run->loser = engine::RefPtr<engine::Node>(GetFighterNode(!isOwnWin, round));
    const auto& models = SideConfig(isOwnWin).modelConfig;
    auto* model = ModelOf(run->winner.Get());
    if (!run->winner || !run->loser || !models.count(round) || !model) {
        engine::LogWarn("battle: round {} has no winner model on the field; no strike shows", round);
        done();
        return;
    }
    // The row is kept in the run because OnStrikeEvent reads the skill file from it after this
    // call has returned.
    run->winnerModel = models.at(round);
    // The half opposite the winner's: in round 3 an own win gives 6, an enemy win 5.
    run->loserHalf = isOwnWin ? 2 * round : 2 * round - 1;
    run->done = std::move(done);
    const auto& point = run->winnerModel.contains("attackPoint") ? run->winnerModel["attackPoint"] : engine::Value();
    // The first number of attackPoint is the distance at which the winner stops; a missing or
    // empty list gives 0.
    const float reach = point.is_array() && !point.empty() ? static_cast<float>(engine::AsNumber(point[0]).value_or(0)) : 0;
    const engine::Vec2 at = run->loser->GetPosition();
    // With a reach of 120, an own winner chasing a loser at x 700 stops at 580, and an enemy
    // winner chasing one at 300 stops at 420.
    const engine::Vec2 target{isOwnWin ? at.x - reach : at.x + reach, at.y};
    run->winner->RunAction(
        engine::MakeRef<engine::EaseOut>(engine::MakeRef<engine::MoveTo>(0.5f / nPlaySpeed, target), 0.4f));
    // The lambda shares ownership of the run, which must outlive this function. It is set before
    // the animation starts, so no event of the attack is missed.
    model->SetListener([this, run](const engine::SkeletonEvent& ev) { OnStrikeEvent(ev, *run); });
    model->SetTimeScale(nPlaySpeed);
    if (!model->SetAnimation(0, "attack", false)) {
        // Without its attack the strike still ends, or the battle would stop here.
        engine::LogError("battle: the winner of round {} cannot play \"attack\"", round);
        // Removed before going on, so no later event can run the callback a second time.
        model->SetListener(nullptr);
        FightStep next = run->done;
        next();
        return;
    }
    // Queued behind the attack, so the winner returns to standing when the strike is over.
    model->AddAnimation(0, "idle", true);
    if (auto* parent = run->winner->GetParent()) parent->ReorderChild(run->winner.Get(), kWinnerZOrder);
}

void PVPFightScene::OnStrikeEvent(const engine::SkeletonEvent& ev, StrikeRun& run) {
    // The queued idle reports to the same listener, and its events must not count as part of the
    // strike.
    if (ev.animation != "attack") return;
    auto* winnerModel = ModelOf(run.winner.Get());
    auto* loserModel = ModelOf(run.loser.Get());
    if (ev.type == engine::SkeletonEventType::End) {
        // Clearing the listener can destroy the run that the parameter refers to, so from here on
        // only the copy is used.
        auto keep = std::make_shared<StrikeRun>(run);  // the listener and its run go now
        if (winnerModel) winnerModel->SetListener(nullptr);
        if (!loserModel) {
            // With no loser model there is nothing to fade, so the flow continues at once.
            if (!Stopped()) keep->done();
            return;
        }
        loserModel->RunAction(engine::MakeRef<engine::FadeOut>(kLoserFadeSeconds));
        // The round goes on when this effect has ended, not when the fade-out has.
        auto fade = PlayOnceEffect("fade1116_parti", [this, keep] {
            if (!Stopped()) keep->done();
        });
        fade->SetPosition(0, 100);
        loserModel->AddChild(fade);
        return;
    }
    if (ev.type != engine::SkeletonEventType::Event) return;
    if (ev.eventName == "attack") {
        const std::string file = fight_rows::Text(run.winnerModel, "skillFileName", "0");
        if (file == "0" || file.empty()) {
            // A missing skill effect only leaves the strike plain; the damage events still arrive.
            engine::LogWarn("{} 缺少技能特效", fight_rows::Int(run.winnerModel, "id"));
        } else if (winnerModel) {
            winnerModel->AddChild(PlayOnceEffect(file, nullptr));
        }
        return;
    }
    if (ev.eventName != "damage" || !loserModel) return;
    // Started anew at each damage event, so an attack with three hits makes the loser flinch three
    // times.
    loserModel->SetAnimation(0, "attacked", false);
    auto hurt = GenerateHurtEffect(false);
    hurt->SetPosition(0, 140);
    loserModel->AddChild(hurt);
    if (run.firstDamage) PlayHurtSound(run.loserHalf);
    run.firstDamage = false;
}

// The counterpart of RoleModelEnterFightPosition: drawing order, place and size all go back to the
// resting state, and the enemy's sequence again carries the callback.
void PVPFightScene::RoleModelReset(int position, FightStep done) {
    engine::Node* own = GetFighterNode(true, position);
    engine::Node* enemy = GetFighterNode(false, position);
    if (!own || !enemy) {
        done();
        return;
    }
    const float t = 0.2f / nPlaySpeed;
    for (engine::Node* node : {own, enemy}) {
        if (node->GetParent()) node->GetParent()->ReorderChild(node, MODEL_IDLE_ZORDER);
    }
    auto home = [](const std::map<int, engine::Vec2>& places, int pos, engine::Node* node) {
        auto it = places.find(pos);
        // If no place was saved, the fighter moves to where it already stands; the action still
        // takes its time, so the callback comes as usual.
        return it == places.end() ? node->GetPosition() : it->second;
    };
    own->RunAction(engine::MakeRef<engine::MoveTo>(t, home(ownModelPositions, position, own)));
    enemy->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::MoveTo>(t, home(enemyModelPositions, position, enemy)), scene_port::Then(std::move(done))));
    for (bool side : {true, false}) {
        auto* model = ModelOf(side ? own : enemy);
        if (!model) continue;
        // Shrinks from full size back to the resting scale, with the sign again keeping the enemy
        // mirrored.
        model->RunAction(engine::MakeRef<engine::ScaleTo>(t, side ? kModelScale : -kModelScale, kModelScale));
        // Queued rather than set, so an animation still playing is not cut off.
        model->AddAnimation(0, "idle", true);
    }
}
