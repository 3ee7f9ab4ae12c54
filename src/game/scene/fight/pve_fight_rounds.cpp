// The rounds of a monster battle: each big round the own fighter and the monster of the record's
// trigger positions walk to the showdown point, each side's skills play, each side attacks once
// (the damage split over the attacker model's hits), and the two walk back unless they fight
// again next round. The client redoes only the hit-point arithmetic, to animate the bars.
#include <cmath>
#include <memory>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/value.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/pve_fight_scene.h"
#include "game/scene/scene_port.h"

namespace {

// Shared by the step back and the charge of an attack, so changing it alters both.
constexpr float kEaseRate = 2.0f;

}  // namespace

// One attack under way: who hits whom, the bar value being animated and the hits counted.
struct AttackRun {
    std::size_t index = 0;
    std::int64_t round = 0;
    bool own = true;
    // Counted references keep both nodes alive while the delayed actions and animation events
    // still use them.
    engine::RefPtr<engine::Node> attacker, defender;
    // The attacker's drawing order before the attack, given back by EndAttack.
    int attackerZ = 0;
    engine::Value modelRow;
    std::int64_t attackerSex = 0;
    // Holds side and position of the fighter being hit in one number, which PlayHurtSound takes
    // apart.
    std::int64_t soundIndex = 0;
    bool crit = false;
    // Hit points shown on the defender's bar, lowered hit by hit. The team's currentHp stays as it
    // was until RoundProcess.
    double bar = 0;
    // Zero or negative, as GetCurrentRoundDamageValue returns it.
    std::int64_t damage = 0;
    int hits = 0;
    bool firstEvent = true;
};

// Gives -1 for a missing half as well as for an unset position, so callers may ask past the end of
// the record and compare the results.
int PVEFightScene::TriggerPosOf(std::size_t index) const {
    const FightRoundPlayData* half = Half(index);
    return half && half->triggerPos.IsSet() ? static_cast<int>(half->triggerPos()) : -1;
}

// The own fighter stands 150 left of the showdown node and the monster 150 right, so the two are
// 300 apart at the same height.
engine::Vec2 PVEFightScene::GetShowDownPos(bool own) const {
    const engine::Vec2 p = nodeShowdown->GetPosition();
    return own ? engine::Vec2{p.x - 150, p.y - kDuelBelowShowdown} : engine::Vec2{p.x + 150, p.y - kDuelBelowShowdown};
}

// --- a half's start and a big round's opening ---------------------------------------------------

void PVEFightScene::RoundStart(std::size_t index, std::int64_t round) {
    // Running past the last half ends in the result, as skipping does.
    if (isSkipFightPlay || !Half(index)) {
        ShowFightResult();
        return;
    }
    RoundDataInit(index);
    const FightRoundPlayData& half = *Half(index);
    // A changed round tag opens a big round and sets the count to 1. The same tag means its second
    // half, which raises the count to 2 and lets RoundFinish send the fighters home.
    if (half.roundTag() != round) {
        nBattleCountInRound = 1;
        nCurrentRound_ = half.roundTag();
        const FightRoundPlayData* next = Half(index + 1);
        // A big round without a fighter in either half is jumped over whole, hence the step of 2.
        if (half.cardId() < 0 && (!next || next->cardId() < 0)) {
            RoundStart(index + 2, nCurrentRound_);
            return;
        }
        // Copied for the callbacks, which run later and need the tag of this round.
        const std::int64_t current = nCurrentRound_;
        BeginRoundEffectTip(index, [this, current](std::size_t at) {
            DelayExecuteFunc(0.8f / nPlaySpeed, [this, at, current] {
                TriggerSkill(*Half(at), [this, at, current] { PlayAttackAnimate(at, current); });
            });
        });
        return;
    }
    nBattleCountInRound += 1;
    TriggerSkill(half, [this, index, round] { PlayAttackAnimate(index, round); });
}

// Keeps the order of the opening: first the walk to the spot, then the buffer effect unless it is
// switched off, then the skills and attack in begin.
void PVEFightScene::BeginRoundEffectTip(std::size_t index, std::function<void(std::size_t)> begin) {
    RoleModelEnterFightPosition(index, [this, index, begin] {
        // Compares with the same side's half one big round earlier. Positions 1, 2, 3 keep the
        // effect on, while a repeat or a step back switches it off, and nothing here switches it
        // on again. The test for 3 comes first because index - 2 would otherwise name no half or
        // wrap around.
        if (index >= 3 && TriggerPosOf(index) <= TriggerPosOf(index - 2)) bNotShowBufferEffect = true;
        if (bNotShowBufferEffect) {
            begin(index);
            return;
        }
        ShowPreFightBufferEffect(index, [index, begin] { begin(index); });
    });
}

void PVEFightScene::RoleModelEnterFightPosition(std::size_t index, FightStep done) {
    // The first half of a big round gives the own fighter's position and the second the monster's,
    // so index must be that of the first half.
    const int p = TriggerPosOf(index);
    const int q = TriggerPosOf(index + 1);
    engine::Node* own = GetFighterNode(true, p);
    engine::Node* monster = GetFighterNode(false, q);
    const float t = 0.2f / nPlaySpeed;
    // While the fight tutorial runs, the rest of the big round waits for it.
    const bool guided = gDataMgr && gDataMgr->GetUserinfo().isGuidedPVE;
    FightStep rest = done;
    // With rest empty the walks end without calling on, and the round continues when
    // funcGuideFightCallback is run. A missing gDataMgr leads here too.
    if (!guided) {
        funcGuideFightCallback = done;
        rest = nullptr;
    }
    auto walk = [this, t](engine::Node* node, bool side, int pos, FightStep end) {
        if (node->GetParent()) node->GetParent()->ReorderChild(node, MODEL_FIGHT_ZORDER);
        // a fighter that stayed at its spot from the round before keeps the place in the line it
        // came from, so that it goes back there when it leaves the spot
        const bool stayed = node->GetPosition() == GetShowDownPos(side);
        auto& places = side ? ownModelPositions : enemyModelPositions;
        // The place is saved before the move starts, since RoleModelReset walks the fighter back
        // to it.
        if (!stayed || places.find(pos) == places.end()) places[pos] = node->GetPosition();
        auto move = engine::MakeRef<engine::MoveTo>(t, GetShowDownPos(side));
        node->RunAction(end ? engine::RefPtr<engine::Action>(engine::MakeRef<engine::Sequence>(move, scene_port::Then(end)))
                            : engine::RefPtr<engine::Action>(move));
        if (auto* model = ModelOf(node)) {
            // Fighters grow to full size at the spot. The negative x scale keeps the monster
            // mirrored, facing the own side.
            model->RunAction(engine::MakeRef<engine::ScaleTo>(t, side ? 1.0f : -1.0f, 1.0f));
        } else {
            engine::LogWarn("battle: no skeleton on the {} fighter at {}", side ? "own" : "enemy", pos);
        }
    };
    // Just one walk may carry rest, or the round would begin twice: the monster's if there is one,
    // otherwise the own fighter's. With neither on the field it is called directly below.
    if (own) walk(own, true, p, monster ? nullptr : rest);
    if (monster) walk(monster, false, q, rest);
    if (const FightRoundPlayData* entry = Half(index)) {
        const FightRoundPlayData* next = Half(index + 1);
        oFightUI->ShowInfoBoard(true, *entry, true, true);
        // Without a second half the enemy board is filled from the first one.
        oFightUI->ShowInfoBoard(false, next ? *next : *entry, true, true);
    }
    if (!own && !monster && rest) rest();
}

// --- the attack ------------------------------------------------------------------------------

PVEFightScene::Damage PVEFightScene::GetCurrentRoundDamageValue(std::size_t index) const {
    const FightRoundPlayData* half = Half(index);
    if (!half) return {};
    const bool own = half->isOwn();
    const std::int64_t attack =
        own ? tLastPosEffectCfg.ownEffect.currentAttackValue : tLastPosEffectCfg.enemyEffect.currentAttackValue;
    // Reads the defender's currentHp, which RoundProcess overwrites with this method's remaining
    // value. The damage for the animation must therefore be fetched before that, and a call made
    // afterwards would count the blow twice.
    const std::int64_t hp = own ? tTeamConfig.enemyTeam.currentHp : tTeamConfig.ownTeam.currentHp;
    if (attack <= 0) return {0, hp};
    const std::int64_t crit = own && half->critValue() > 0 ? half->critValue() : 0;
    const std::int64_t left = hp - attack - crit;
    // Damage never exceeds the hit points left. With 100 left, an attack of 70 and a critical of
    // 20 give -90 and 10, while an attack of 120 gives -100 and 0.
    if (left < 0) return {-hp, 0};
    return {-(attack + crit), left};
}

void PVEFightScene::PlayAttackAnimate(std::size_t index, std::int64_t round) {
    if (isSkipFightPlay) {
        ShowFightResult();
        return;
    }
    const FightRoundPlayData* half = Half(index);
    // A half without a fighter shows nothing but still goes through RoundProcess, so that the
    // count and the index move on.
    if (!half || half->cardId() < 0) {
        RoundProcess(index, round);
        return;
    }
    auto run = std::make_shared<AttackRun>();
    run->index = index;
    run->round = round;
    run->own = half->isOwn();
    const int p = TriggerPosOf(index);
    // The defender's position stands in the other half of the same big round: the own half looks
    // one ahead, the monster's one back. For halves 3 and 4, half 3 takes it from 4 and half 4
    // from 3.
    const int q = TriggerPosOf(run->own ? index + 1 : index - 1);
    run->attacker = engine::RefPtr<engine::Node>(GetFighterNode(run->own, p));
    run->defender = engine::RefPtr<engine::Node>(GetFighterNode(!run->own, q));
    const auto& models = SideConfig(run->own).modelConfig;
    // The blow still counts when it can't be shown, because RoundProcess settles the hit points
    // without the animation.
    if (!run->attacker || !run->defender || !models.count(p)) {
        engine::LogWarn("battle: half {} has no attacker or defender on the field; no attack shows", index);
        RoundProcess(index, round);
        return;
    }
    run->modelRow = models.at(p);
    const auto& art = SideConfig(run->own).ResConfig;
    run->attackerSex = art.count(p) ? fight_rows::Int(art.at(p), "sex") : 0;
    // Even numbers mean a monster is hit, odd ones an own fighter: position 3 becomes 6 or 5.
    run->soundIndex = run->own ? 2 * q : 2 * q - 1;
    run->attackerZ = run->attacker->GetLocalZOrder();
    // Draws the attacker over the defender for the length of the attack.
    if (auto* parent = run->attacker->GetParent()) parent->ReorderChild(run->attacker.Get(), run->defender->GetLocalZOrder() + 1);
    run->bar = static_cast<double>(SideConfig(!run->own).currentHp);
    run->damage = GetCurrentRoundDamageValue(index).damage;
    run->crit = half->critValue() > 0;
    if (run->crit) {
        auto effect = PlayOnceEffect("hit1115", nullptr);
        effect->SetPosition(0, 180);
        run->attacker->AddChild(effect);
        scene_port::PlaySound(SoundMgr::EFFECT_CRIT);
    }
    const auto& point = run->modelRow.contains("attackPoint") ? run->modelRow["attackPoint"] : engine::Value();
    // The first number of attackPoint is how far short of the defender the attacker stops. Without
    // it the charge ends on the defender's own position.
    const float reach = point.is_array() && !point.empty() ? static_cast<float>(engine::AsNumber(point[0]).value_or(0)) : 0;
    const engine::Vec2 at = run->defender->GetPosition();
    // The gap lies on the attacker's side. With a reach of 120, an own fighter charging a monster
    // at x 650 stops at 530, and a monster charging x 350 stops at 470.
    const engine::Vec2 target{run->own ? at.x - reach : at.x + reach, at.y};
    const float back = run->own ? -20.0f : 20.0f;
    auto stepBack = engine::MakeRef<engine::EaseOut>(engine::MakeRef<engine::MoveBy>(0.3f / nPlaySpeed, engine::Vec2{back, 0}), kEaseRate);
    auto charge = engine::MakeRef<engine::EaseInOut>(engine::MakeRef<engine::MoveTo>(0.3f / nPlaySpeed, target), kEaseRate);
    // The lambda shares ownership of run, which has to outlive this method because the charge ends
    // in a later frame.
    run->attacker->RunAction(engine::MakeRef<engine::Sequence>(stepBack, charge, scene_port::Then([this, run] {
        auto* model = ModelOf(run->attacker.Get());
        if (!model || !model->SetAnimation(0, "attack", false)) {
            // A model without its attack still lands the blow, or the battle would stop here.
            engine::LogError("battle: the attacker of half {} cannot play \"attack\"", run->index);
            EndAttack(*run);
            return;
        }
        model->SetTimeScale(nPlaySpeed);
        model->SetListener([this, run](const engine::SkeletonEvent& ev) { OnAttackEvent(ev, *run); });
        model->AddAnimation(0, "idle", true);
    })));
}

void PVEFightScene::OnAttackEvent(const engine::SkeletonEvent& ev, AttackRun& run) {
    // Events of the queued idle animation are dropped here, so that its end can't finish the
    // attack a second time.
    if (ev.animation != "attack") return;
    if (ev.type == engine::SkeletonEventType::End) {
        EndAttack(run);
        return;
    }
    if (ev.type != engine::SkeletonEventType::Event) return;
    // The monster's cry plays once per attack, at the first event of whatever name, and just for
    // enemies whose sex value is 3.
    if (run.firstEvent && !run.own && run.attackerSex == 3) scene_port::PlaySound(SoundMgr::EFFECT_MONSTER_ATTACK);
    run.firstEvent = false;
    auto* attackerModel = ModelOf(run.attacker.Get());
    if (ev.eventName == "attack") {
        // A missing name falls back to "0", which the row also uses for no effect.
        const std::string file = fight_rows::Text(run.modelRow, "skillFileName", "0");
        if (file == "0" || file.empty()) {
            engine::LogWarn("{} 缺少技能特效", fight_rows::Int(run.modelRow, "id"));
        } else if (attackerModel) {
            attackerModel->AddChild(PlayOnceEffect(file, nullptr));
        }
        return;
    }
    auto* defenderModel = ModelOf(run.defender.Get());
    if (ev.eventName != "damage" || !defenderModel) return;
    defenderModel->SetAnimation(0, "attacked", false);
    defenderModel->AddAnimation(0, "idle", true);
    auto hurt = GenerateHurtEffect(run.crit);
    hurt->SetPosition(0, 180);
    defenderModel->AddChild(hurt);
    ++run.hits;
    const auto& split = run.modelRow.contains("damageConfig") ? run.modelRow["damageConfig"] : engine::Value();
    // The hit was counted just above, so the first one reads share 0. A hit beyond the list still
    // plays the hurt animation but leaves the bar alone.
    const std::size_t hit = static_cast<std::size_t>(run.hits - 1);
    if (split.is_array() && hit < split.size()) {
        const double share = engine::AsNumber(split[hit]).value_or(0);
        // The shares split the whole damage over the hits. Damage of -90 with shares 0.4 and 0.6
        // takes a bar at 100 to 64 and then to 10, and the labels show -36 and -54.
        run.bar -= std::abs(static_cast<double>(run.damage)) * share;
        UpdateBlood(run.index, run.bar);
        auto number = GenerateValueChangeLabel(static_cast<double>(run.damage) * share, nullptr);
        number->SetPosition(0, 220);
        run.defender->AddChild(number);
    } else if (split.is_array() && !split.empty()) {
        engine::LogWarn("battle: hit {} of model {} has no damage share", run.hits, fight_rows::Int(run.modelRow, "id"));
    }
    // One hurt sound per attack, however many hits it has.
    if (run.hits == 1) PlayHurtSound(run.soundIndex);
}

void PVEFightScene::EndAttack(AttackRun& run) {
    if (auto* model = ModelOf(run.attacker.Get())) model->SetListener(nullptr);
    auto keep = std::make_shared<AttackRun>(run);
    // The attacker goes back to the showdown spot, not to its place in the line, since the other
    // half may still need it there.
    auto back = engine::MakeRef<engine::MoveTo>(0.3f / nPlaySpeed, GetShowDownPos(run.own));
    run.attacker->RunAction(engine::MakeRef<engine::Sequence>(back, scene_port::Then([this, keep] {
        // The old drawing order returns before RoundProcess, which may go straight on to the next
        // attack.
        if (auto* parent = keep->attacker->GetParent()) parent->ReorderChild(keep->attacker.Get(), keep->attackerZ);
        RoundProcess(keep->index, keep->round);
    })));
}

void PVEFightScene::UpdateBlood(std::size_t index, double hp) {
    const FightRoundPlayData* half = Half(index);
    if (!half || !oFightUI) return;
    // The index names the attacker's half, so the bar that moves belongs to the other side. Only
    // the display changes, not currentHp.
    const bool defenderOwn = !half->isOwn();
    oFightUI->UpdateBlood(defenderOwn, SideConfig(defenderOwn).maxHp, hp);
}

void PVEFightScene::PlayHurtAnimateOnNode(engine::Node* node) {
    if (!node) return;
    // Turns the node red and then back to white, which also clears the tint for the next hit.
    node->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::TintTo>(0.3f / nPlaySpeed, 240, 10, 10),
                                                      engine::MakeRef<engine::TintTo>(0.5f / nPlaySpeed, 255, 255, 255)));
}

engine::RefPtr<engine::Node> PVEFightScene::GenerateValueChangeLabel(double value, FightStep done) {
    auto holder = engine::MakeRef<engine::Node>();
    // Rounds down, so a loss of 35.5 shows as -36. A value that can't be turned into an integer
    // counts as 0.
    const auto shown = engine::TruncatedInt(std::floor(value)).value_or(0);
    const float rise = 0.3f / nPlaySpeed;
    // Without a loss there is no label, but the holder still waits its time and calls done.
    if (shown < 0) {
        auto label = engine::MakeRef<engine::BitmapLabel>();
        label->SetFntFile(gFontsPath + "/number_red.fnt");
        label->SetText(std::to_string(shown));
        label->SetPosition(30, 100);
        holder->AddChild(label);
        label->RunAction(engine::MakeRef<engine::MoveTo>(rise, engine::Vec2{30, 160}));
    }
    // A plain pointer, because a counted one inside the holder's own action would make the node
    // keep itself alive.
    engine::Node* raw = holder.Get();
    holder->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(rise + 0.5f / nPlaySpeed),
                                                        scene_port::Then([raw, done] {
                                                            // Copied out first: removing the holder can free it
                                                            // together with this action and its captures, so
                                                            // neither may be touched afterwards.
                                                            FightStep next = done;
                                                            raw->RemoveFromParent();
                                                            if (next) next();
                                                        })));
    return holder;
}

// --- the end of a half and the way on ---------------------------------------------------------

void PVEFightScene::RoundProcess(std::size_t index, std::int64_t round) {
    const FightRoundPlayData* half = Half(index);
    if (!half || half->cardId() < 0 || isSkipFightPlay) {
        RoundFinish(index, round);
        return;
    }
    const bool defenderOwn = !half->isOwn();
    TeamConfig& defender = SideConfig(defenderOwn);
    // Sets the exact total, so the bar ends at the right value even if the hits' shares do not add
    // up to the whole damage or no animation ran.
    defender.currentHp = GetCurrentRoundDamageValue(index).remaining;
    if (oFightUI) oFightUI->UpdateBlood(defenderOwn, defender.maxHp, static_cast<double>(defender.currentHp));
    engine::Node* node = GetFighterNode(defenderOwn, TriggerPosOf(half->isOwn() ? index + 1 : index - 1));
    auto* model = ModelOf(node);
    PlayHurtAnimateOnNode(model ? static_cast<engine::Node*>(model) : node);
    RoundFinish(index, round);
}

void PVEFightScene::RoundFinish(std::size_t index, std::int64_t round) {
    // Must be set before NextRound, which reads it to choose the half to play.
    nCurrentRoundDataIndex = index + 1;
    // After the first half both fighters stay at the spot for the answering blow. After the
    // second, the next round waits for the walk home.
    if (nBattleCountInRound == 2) {
        RoleModelReset(index, [this, round] { NextRound(round); });
        return;
    }
    NextRound(round);
}

void PVEFightScene::RoleModelReset(std::size_t index, FightStep done) {
    // Called with the second half of a big round, so the own position lies one half back and the
    // monster's in this one.
    const int p = TriggerPosOf(index - 1);
    const int q = TriggerPosOf(index);
    // After the last half nobody walks home.
    const bool more = Half(index + 1) != nullptr;
    const bool ownGoes = more && TriggerPosOf(index + 1) != p;
    // Each fighter stays if its side's next half has the same position. After own 1 and monster 1,
    // a round of own 1 and monster 2 keeps the own fighter and sends the monster back. A missing
    // half gives -1, so the monster leaves then too.
    const bool monsterGoes = more && TriggerPosOf(index + 2) != q;
    engine::Node* own = ownGoes ? GetFighterNode(true, p) : nullptr;
    engine::Node* monster = monsterGoes ? GetFighterNode(false, q) : nullptr;
    const float t = 0.2f / nPlaySpeed;
    auto back = [this, t](engine::Node* node, bool side, int pos, FightStep end) {
        if (node->GetParent()) node->GetParent()->ReorderChild(node, MODEL_IDLE_ZORDER);
        const auto& places = side ? ownModelPositions : enemyModelPositions;
        const auto it = places.find(pos);
        // Without a saved place the fighter stays where it is, and the move still takes its time
        // so that end is called.
        const engine::Vec2 home = it == places.end() ? node->GetPosition() : it->second;
        auto move = engine::MakeRef<engine::MoveTo>(t, home);
        node->RunAction(end ? engine::RefPtr<engine::Action>(engine::MakeRef<engine::Sequence>(move, scene_port::Then(end)))
                            : engine::RefPtr<engine::Action>(move));
        if (auto* model = ModelOf(node)) {
            model->RunAction(engine::MakeRef<engine::ScaleTo>(t, ModelScaleX(side), ModelScaleY(side)));
            model->AddAnimation(0, "idle", true);
        } else {
            engine::LogWarn("battle: no skeleton on the {} fighter at {}", side ? "own" : "enemy", pos);
        }
    };
    // As on the way in, done is passed on once: to the own fighter's walk if it goes, otherwise to
    // the monster's, or called at once if both stay.
    if (monster) back(monster, false, q, own ? nullptr : done);
    if (own) back(own, true, p, done);
    if (!own && !monster) done();
}

float PVEFightScene::ModelScaleX(bool own) const {
    if (own) return 0.6f;
    // The minus mirrors enemies to face the own side. The smaller size needs both flags, boss
    // battle and world boss.
    return isBossBattle && isWorldBoss ? -0.5f : -0.6f;
}

// Takes the size without the mirroring sign, since a negative y scale would turn the model upside
// down.
float PVEFightScene::ModelScaleY(bool own) const { return std::abs(ModelScaleX(own)); }

void PVEFightScene::NextRound(std::int64_t round) {
    const bool ownWon = tFightResultData.isOwnWin.is_boolean() && tFightResultData.isOwnWin.get<bool>();
    const std::size_t next = nCurrentRoundDataIndex;
    // After a victory the last half is not played. With 6 halves a victory ends when half 6 would
    // be next, while a defeat plays it and ends at 7.
    const bool over = ownWon ? next >= tFightRoundData.size() : next > tFightRoundData.size();
    if (over || isSkipFightPlay) {
        ShowFightResult();
        return;
    }
    // Hands on the round just played, so that RoundStart can tell a new round tag from a second
    // half.
    RoundStart(next, round);
}

// --- sounds ------------------------------------------------------------------------------------

void PVEFightScene::PlayHurtSound(std::int64_t index) {
    // Undoes the numbering from PlayAttackAnimate: 6 gives 3 + 0 and 5 gives 2 + 1, both position
    // 3.
    const std::int64_t pos = index / 2 + index % 2;
    if (index % 2 == 0) {
        const auto& art = tTeamConfig.enemyTeam.ResConfig;
        // A monster without art gets 0 and so the monster sound, as does a sex value other than 1
        // or 2.
        const std::int64_t sex = art.count(pos) ? fight_rows::Int(art.at(pos), "sex") : 0;
        scene_port::PlaySound(sex == 1 ? SoundMgr::EFFECT_HIT_MALE : sex == 2 ? SoundMgr::EFFECT_HIT_FEMALE : SoundMgr::EFFECT_MONSTER_HIT);
        return;
    }
    const auto it = tTeamData.ownTeam.find(pos);
    const std::int64_t cardId = it == tTeamData.ownTeam.end() ? -1 : it->second.cardId.value_or(-1);
    // An own position without a card stays silent, whereas a card without a row gets the female
    // sound below.
    if (cardId <= 0) return;
    std::optional<engine::Value> row = fight_rows::Card(cardId);
    scene_port::PlaySound(row && fight_rows::Int(*row, "sex") == 1 ? SoundMgr::EFFECT_HIT_MALE : SoundMgr::EFFECT_HIT_FEMALE);
}

void PVEFightScene::SkillTriggerModelTipsEffect(bool own, int position, FightStep done) {
    if (own) {
        scene_port::PlaySound(SoundMgr::EFFECT_SKILL_SHOW);
    } else if (isBossBattle) {
        const auto& models = tTeamConfig.enemyTeam.modelConfig;
        const std::string voice = models.count(position) ? fight_rows::Text(models.at(position), "voice", "0") : "0";
        // Names of four characters or fewer, the fallback "0" among them, play nothing.
        if (voice.size() > 4) scene_port::PlaySound("voice/" + voice + ".mp3");
    } else {
        scene_port::PlaySound(SoundMgr::EFFECT_MONSTER_ATTACK);
    }
    // The base class shows the tip and takes over done. This override just picks the sound by side
    // and kind of battle.
    FightScene::SkillTriggerModelTipsEffect(own, position, std::move(done));
}
