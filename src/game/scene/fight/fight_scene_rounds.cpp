// The playback steps every battle scene shares: the pre-fight phase, the skills of a round half,
// the duel values, the buffer effect, the hurt effect and the base sequencing of the halves.
#include <cmath>
#include <memory>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_file.h"
#include "game/scene/scene_port.h"

namespace {

std::int64_t BaseValue(const engine::Value& side, const char* key) { return fight_rows::Int(side, key, 0); }

}  // namespace

// Half numbers are 1-based, and 0 or a number past the end gives nullptr. With 6 halves, Half(6)
// is element 5 and Half(7) is nullptr, so callers may ask for index + 1 without a range check of
// their own.
const FightRoundPlayData* FightScene::Half(std::size_t index) const {
    if (index < 1 || index > tFightRoundData.size()) return nullptr;
    return &tFightRoundData[index - 1];
}

// The wait is an action on the effect layer, so it goes away with the layer and cannot reach a
// scene that was torn down. Without a layer the step is dropped, not run at once.
void FightScene::DelayExecuteFunc(float seconds, FightStep step) {
    if (!layerEffect) return;
    layerEffect->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(seconds),
                                                             engine::MakeRef<engine::CallFunc>(std::move(step))));
}

// The effect comes back without a parent: the caller has to add it to a node, and done may be null
// when nothing follows.
engine::RefPtr<engine::Node> FightScene::PlayOnceEffect(const std::string& armature, FightStep done,
                                                        const std::string& movement, const std::string& endEvent) {
    auto effect = engine::Armature::Create(armature);
    engine::Armature* raw = effect.Get();
    // The callback is stored inside the effect itself, so it holds a raw pointer; a counted
    // reference here would make the effect keep itself alive.
    auto end = [raw, done = std::move(done)] {
        // Copied to the stack first, because removing the effect can destroy it together with this
        // closure and the done it holds.
        FightStep next = done;
        raw->RemoveFromParent();
        if (next) next();
    };
    const engine::ArmatureData* data = effect->GetAnimation().GetData();
    if (!data || !data->FindMovement(movement)) {
        // Without its description the effect can never end by itself: it ends on its first frame.
        engine::LogError("battle: effect {} has no movement {}; it ends at once", armature, movement);
        // Ending through an action instead of a direct call gives the caller time to add the
        // effect to its parent, and keeps done from running before this method has returned.
        effect->RunAction(engine::MakeRef<engine::CallFunc>(end));
        return effect;
    }
    effect->GetAnimation().SetFrameEventCallFunc([end, endEvent](const std::string& event, int) {
        if (event == endEvent) end();
    });
    // The speed is read once, when the effect starts.
    effect->GetAnimation().SetSpeedScale(nPlaySpeed);
    effect->GetAnimation().Play(movement);
    return effect;
}

// --- pre-fight phase ---------------------------------------------------------------------------

void FightScene::PreFightBattle(int index, FightStep done) {
    // Checked on entry and again between the two entries, so a skip during the own side's phase
    // goes to the result without starting the enemy's.
    if (isSkipFightPlay) {
        ShowFightResult();
        return;
    }
    if (index < 1 || static_cast<std::size_t>(index) > tPreFightBattleData.size()) {
        engine::LogWarn("battle: the record has no pre-fight entry {}", index);
        FightRoundPlayData none;
        // The blank entry must be marked as pre-fight, or TriggerSkill would treat it as a round
        // half and judge it by its card and skills.
        none.isPreFight = true;
        none.isOwn = index == 1;
        tPreFightBattleData.resize(static_cast<std::size_t>(std::max(index, 1)), none);
    }
    // Taken only after the resize above, which may move the entries. The steps below keep a
    // pointer to this element, so the list must stay as it is while they are pending.
    const FightRoundPlayData& entry = tPreFightBattleData[static_cast<std::size_t>(index - 1)];
    TriggerSkill(entry, [this, index, done] {
        // Entry 1 is the own side and leads to entry 2, the enemy; after entry 2 the portraits
        // leave and the first half starts.
        if (index == 1) {
            if (isSkipFightPlay) {
                ShowFightResult();
            } else {
                PreFightBattle(2, done);
            }
            return;
        }
        oFightUI->PortraitExitScene([this] {
            // A battle that reached the finish stage while the portraits were leaving is not set
            // back to the fight stage.
            if (nCurrentFightStage != FIGHT_STAGE_FINISH) nCurrentFightStage = FIGHT_STAGE_FIGHT;
            RoundStart(1, -1);
        });
    });
}

// Plays either a pre-fight entry or the skills of a round half. The model animations are paused on
// entry, and each path ends in finish, which resumes them. The half is kept by address across
// delayed steps, so it must be an element of the scene's lists and not a temporary.
void FightScene::TriggerSkill(const FightRoundPlayData& half, FightStep done) {
    SetPauseAnimations(true);
    FightStep finish = [this, done] {
        // Resumed before done runs, because done may start the next entry, which pauses the
        // animations again; the other order would undo that new pause.
        SetPauseAnimations(false);
        if (done) done();
    };
    const bool preFight = half.isPreFight.IsSet() && half.isPreFight();
    // A half without a card or without skills finishes within this call, so done can run before
    // TriggerSkill returns.
    if (!preFight && (half.cardId() < 0 || half.skills.empty())) {
        finish();
        return;
    }
    const FightRoundPlayData* entry = &half;
    if (preFight) {
        FightUnionSkill(half, [this, entry, finish] {
            if (isSkipFightPlay) {
                finish();
                return;
            }
            TriggerPreFightSkill(*entry, finish);
        });
        return;
    }
    const bool own = half.isOwn();
    const int pos = static_cast<int>(half.triggerPos());
    SkillTriggerModelTipsEffect(own, pos, [this, entry, own, pos, finish] {
        auto row = SideConfig(own).modelConfig.find(pos);
        if (row != SideConfig(own).modelConfig.end()) {
            // Both "0" and an empty text mean that the fighter has no voice line.
            const std::string voice = fight_rows::Text(row->second, "voice", "0");
            if (voice != "0" && !voice.empty()) scene_port::PlaySound("voice/" + voice + ".mp3");
        }
        if (isSkipFightPlay) {
            finish();
            return;
        }
        // The pause follows the play speed: 0.3 seconds at speed 1, 0.15 at speed 2.
        DelayExecuteFunc(0.3f / nPlaySpeed, [this, entry, finish] { TriggerFightingSkill(*entry, finish); });
    });
}

void FightScene::FightUnionSkill(const FightRoundPlayData& entry, FightStep done) {
    oFightUI->ShowUnionSkill(entry, entry.unionskill, std::move(done));
}

void FightScene::TriggerPreFightSkill(const FightRoundPlayData& entry, FightStep done) {
    engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile("jineng_2"));
    if (entry.preFightSkills.empty()) {
        done();
        return;
    }
    const FightRoundPlayData* half = &entry;
    // One count for all the cards, set before the first tip starts, so the skill display opens
    // once, after the last tip. With 3 cards of which one has no node, two tips play, the deferred
    // step lowers the count to 2, and the two tips bring it to 0.
    auto left = std::make_shared<std::size_t>(entry.preFightSkills.size());
    FightStep oneEnded = [this, half, left, done] {
        if (--*left == 0) ShowPreFightSkill(*half, done);
    };
    std::vector<FightStep> now;  // tips whose fighter node is missing end at once, after the others start
    for (const auto& card : entry.preFightSkills) {
        // Fighter positions run from 1 to 5, so a card without a position asks for -1 and is
        // handled like a missing node.
        engine::Node* node = GetFighterNode(entry.isOwn(), static_cast<int>(card.position.IsSet() ? card.position() : -1));
        if (!node) {
            now.push_back(oneEnded);
            continue;
        }
        auto tip = PlayOnceEffect("baoqi", oneEnded);
        tip->SetPosition(0, 100);
        node->AddChild(tip);
        scene_port::PlaySound(SoundMgr::EFFECT_PREFIGHT_SKILL_TRIGGER);
    }
    for (auto& step : now) step();
}

void FightScene::ShowPreFightSkill(const FightRoundPlayData& entry, FightStep done) {
    const FightRoundPlayData* half = &entry;
    oFightUI->ShowPreFightSkill(entry, [this, half, done] {
        if (isSkipFightPlay) {
            done();
            return;
        }
        ShowPreFightSkillAddtionEffect(*half, done);
    });
}

// Builds the figures for both sides from the team configuration. The own entry comes first and
// shows the own gain apart from the base; the enemy entry then shows that gain already merged.
// With attack 1000 and a gain of 200, the own entry gives 1000 and 200, the enemy entry 1200 and
// 0.
void FightScene::ShowPreFightSkillAddtionEffect(const FightRoundPlayData& entry, FightStep done) {
    const TeamConfig& o = tTeamConfig.ownTeam;
    const TeamConfig& e = tTeamConfig.enemyTeam;
    PosEffectCfg cfg;
    if (entry.isOwn()) {
        cfg.ownEffect = {o.attackValue, o.defenceValue, o.attackAddtionValue, o.defenceAddtionValue};
        cfg.enemyEffect = {e.attackValue, e.defenceValue, 0, 0};
    } else {
        cfg.ownEffect = {o.attackValue + o.attackAddtionValue, o.defenceValue + o.defenceAddtionValue, 0, 0};
        cfg.enemyEffect = {e.attackValue, e.defenceValue, e.attackAddtionValue, e.defenceAddtionValue};
    }
    tLastPosEffectCfg = cfg;
    oFightUI->ShowAddtionEffect(tLastPosEffectCfg, entry.isOwn(), std::move(done));
}

// --- the skills of a round half ------------------------------------------------------------------

void FightScene::SkillTriggerModelTipsEffect(bool own, int position, FightStep done) {
    engine::Node* node = GetFighterNode(own, position);
    // Without a fighter node there is no tip to wait for, so the chain has to be continued here or
    // the half would stop.
    if (!node) {
        done();
        return;
    }
    auto tip = PlayOnceEffect("baoqi", std::move(done));
    tip->SetPosition(0, 100);
    node->AddChild(tip, -1);
}

void FightScene::TriggerFightingSkill(const FightRoundPlayData& half, FightStep done) {
    if (isSkipFightPlay || half.skills.empty()) {
        done();
        return;
    }
    const FightRoundPlayData* entry = &half;
    // One skill after the other; each one's last display step starts the next.
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [this, entry, done, weak = std::weak_ptr(step)](std::size_t i) {
        auto self = weak.lock();
        // Also reached between two skills, so a skip ends the half after the current skill instead
        // of cutting into it.
        if (i >= entry->skills.size() || isSkipFightPlay) {
            done();
            return;
        }
        const FightingSkill& skill = entry->skills[i];
        const bool own = entry->isOwn();
        FightStep next = [self, i] { (*self)(i + 1); };
        std::optional<engine::Value> row = fight_rows::Skill(skill.skillId());
        if (!row) {
            // A skill without a table row has nothing to display, but its figures are still taken
            // over; otherwise the next skill's change would include this one's.
            ProcessSkillAddtionValue(skill, own);
            next();
            return;
        }
        const std::string description = fight_rows::Text(*row, "description");
        // Each display step starts the next: condition, portrait, skill effect, value change, then
        // the portrait goes back and the following skill begins. The skill is captured by
        // reference and lives in the half's own list, so that list must not change meanwhile.
        oFightUI->PlaySkillCondition(skill.skillId(), *entry, [this, entry, &skill, own, description, next] {
            oFightUI->PortraitShow(*entry, [this, entry, &skill, own, description, next] {
                scene_port::PlaySound(SoundMgr::EFFECT_SKILL_SHOW);
                FightStep effectEnded = [this, entry, &skill, own, next] {
                    ShowAddtionEffect(skill, own, [this, entry, next] {
                        oFightUI->HideSkillDescription();
                        oFightUI->PortraitGoback(*entry, next);
                    });
                };
                if (!skillMgr) {
                    // Shown before effectEnded is called, because that chain hides the description
                    // again.
                    oFightUI->ShowSkillDescription(description, own);
                    effectEnded();
                    return;
                }
                auto node = skillMgr->PlaySkill(skill.skillId(), effectEnded);
                if (node && layerEffect) {
                    node->SetPosition((own ? nodeOwnPortrait : nodeEnemyPortrait)->GetPosition());
                    layerEffect->AddChild(node);
                }
                oFightUI->ShowSkillDescription(description, own);
            });
        });
    };
    // The chain holds itself through each pending `next`.
    (*step)(0);
}

// The values are updated first, because the layer is handed the shared figures and shows the
// change found in them.
void FightScene::ShowAddtionEffect(const FightingSkill& skill, bool own, FightStep done) {
    ProcessSkillAddtionValue(skill, own);
    oFightUI->ShowAddtionEffect(tLastPosEffectCfg, own, std::move(done));
}

// Moves the shared figures on to the state after this skill. A negative skill id returns false and
// leaves them untouched.
bool FightScene::ProcessSkillAddtionValue(const FightingSkill& skill, bool own) {
    if (skill.skillId() < 0) return false;
    std::optional<engine::Value> row = fight_rows::Skill(skill.skillId());
    engine::Value friendly = row && row->contains("friendlyTeam") ? (*row)["friendlyTeam"] : engine::Value::array();
    engine::Value enemy = row && row->contains("enemyTeam") ? (*row)["enemyTeam"] : engine::Value::array();
    // The table's lists are relative to the side that casts, so they swap for an enemy skill. The
    // attack and defence figures below are already named by side and are not swapped.
    tLastPosEffectCfg.ownTeamEffect = own ? friendly : enemy;
    tLastPosEffectCfg.enemyTeamEffect = own ? enemy : friendly;
    auto apply = [](std::int64_t after, std::int64_t& current, std::int64_t& change) {
        // The record holds totals after the skill, not gains. If attack stands at 1200 and the
        // skill reports 1500, the change is 300 and 1500 becomes the base for the next skill. The
        // change must be worked out before the current value is overwritten.
        change = after - current;
        current = after;
    };
    SideEffect& o = tLastPosEffectCfg.ownEffect;
    SideEffect& e = tLastPosEffectCfg.enemyEffect;
    apply(skill.ownAttackValue(), o.currentAttackValue, o.addtionAttackValue);
    apply(skill.ownDefenceValue(), o.currentDefenceValue, o.addtionDefenceValue);
    apply(skill.enemyAttackValue(), e.currentAttackValue, e.addtionAttackValue);
    apply(skill.enemyDefenceValue(), e.currentDefenceValue, e.addtionDefenceValue);
    return true;
}

// --- duel values and the buffer effect ---------------------------------------------------------

void FightScene::RoundDataInit(std::size_t index) {
    // Starting from a fresh set clears the changes and team lists of the previous half; for a
    // missing half these defaults are all that is stored.
    PosEffectCfg cfg;
    if (const FightRoundPlayData* half = Half(index)) {
        cfg.ownEffect.currentAttackValue = BaseValue(half->ownPositionData, "attackBaseValue");
        cfg.ownEffect.currentDefenceValue = BaseValue(half->ownPositionData, "defenceBaseValue");
        cfg.enemyEffect.currentAttackValue = BaseValue(half->enemyPositionData, "attackBaseValue");
        cfg.enemyEffect.currentDefenceValue = BaseValue(half->enemyPositionData, "defenceBaseValue");
    }
    tLastPosEffectCfg = cfg;
}

void FightScene::ShowPreFightBufferEffect(std::size_t index, FightStep done) {
    // A fixed wait: not divided by the speed.
    DelayExecuteFunc(0.1f, [this, index, done] {
        ProcessBufferAddtionValue(index);
        oFightUI->FlashBuffers();
        oFightUI->ShowAddtionEffect(tLastPosEffectCfg, std::nullopt, done);
    });
}

// Replaces the running figures with the half's base values and, as the change, their distance from
// the team's own base. A half value of 1500 against a team base of 1300 gives a change of 200; a
// missing team base counts as 0, so the whole value appears as the change.
void FightScene::ProcessBufferAddtionValue(std::size_t index) {
    const FightRoundPlayData* half = Half(index);
    if (!half) return;
    const auto pos = half->triggerPos();
    SideEffect& o = tLastPosEffectCfg.ownEffect;
    SideEffect& e = tLastPosEffectCfg.enemyEffect;
    if (half->cardId() < 0) {
        o = {};
    } else {
        const auto it = tTeamData.ownTeam.find(pos);
        const PositionConfig base = it == tTeamData.ownTeam.end() ? PositionConfig{} : it->second;
        o.currentAttackValue = BaseValue(half->ownPositionData, "attackBaseValue");
        o.currentDefenceValue = BaseValue(half->ownPositionData, "defenceBaseValue");
        o.addtionAttackValue = o.currentAttackValue - base.attackBaseValue.value_or(0);
        o.addtionDefenceValue = o.currentDefenceValue - base.defenceBaseValue.value_or(0);
    }
    // Outside a duel the enemy's figures are shown as they stand, with no change.
    if (!isPvP) {
        e = {BaseValue(half->enemyPositionData, "attackBaseValue"), BaseValue(half->enemyPositionData, "defenceBaseValue"),
             0, 0};
        return;
    }
    const auto it = tTeamData.enemyTeam.find(pos);
    if (it == tTeamData.enemyTeam.end()) {
        e = {};
        return;
    }
    // a duel's own half without an own card holds no figures at all: the enemy's lone fighter's
    // are in its own half, the next one (read from there, its board keeps them, not zeros)
    const FightRoundPlayData* enemyHalf = half;
    // The next half counts only if it has a card; at the end of the list, or before another empty
    // half, the current half's own data is used.
    if (half->cardId() < 0) {
        if (const FightRoundPlayData* next = Half(index + 1); next && next->cardId() >= 0) enemyHalf = next;
    }
    e.currentAttackValue = BaseValue(enemyHalf->enemyPositionData, "attackBaseValue");
    e.currentDefenceValue = BaseValue(enemyHalf->enemyPositionData, "defenceBaseValue");
    e.addtionAttackValue = e.currentAttackValue - it->second.attackBaseValue.value_or(0);
    e.addtionDefenceValue = e.currentDefenceValue - it->second.defenceBaseValue.value_or(0);
}

// --- hurt effect and sound, base sequencing ----------------------------------------------------

engine::RefPtr<engine::Node> FightScene::GenerateHurtEffect(bool isCritHit) {
    // Nothing waits for this effect, hence the null step; it removes itself at its end event.
    auto effect = PlayOnceEffect("attacked1115", nullptr, isCritHit ? "Animation2" : "Animation1");
    effect->SetRotation(static_cast<float>(engine::Rng().Int(1, 360)));
    scene_port::PlaySound(isCritHit ? SoundMgr::EFFECT_CRIT_HURT : SoundMgr::EFFECT_HURT);
    return effect;
}

void FightScene::PlayHurtSound(std::int64_t index) {
    // Odd halves belong to the own side and even ones to the enemy, two per position: halves 1 and
    // 2 give position 1, halves 3 and 4 give position 2.
    const std::int64_t pos = (index + 1) / 2;
    const auto& team = index % 2 == 0 ? tTeamData.enemyTeam : tTeamData.ownTeam;
    const auto it = team.find(pos);
    const std::int64_t cardId = it == team.end() ? -1 : it->second.cardId.value_or(-1);
    // A position that is not in the team, or has no card, makes no sound.
    if (cardId <= 0) return;
    std::optional<engine::Value> row = fight_rows::Card(cardId);
    // Any value other than 1 gets the female sound, and so does a card without a table row.
    scene_port::PlaySound(row && fight_rows::Int(*row, "sex") == 1 ? SoundMgr::EFFECT_HIT_MALE : SoundMgr::EFFECT_HIT_FEMALE);
}

void FightScene::RoundFinish(std::size_t index, std::int64_t round) {
    // From here on the field names the half to play next, which NextRound relies on, while index
    // still names the one that just ended.
    nCurrentRoundDataIndex = index + 1;
    const FightRoundPlayData* half = Half(index);
    if (nBattleCountInRound == 2 && half && oFightUI) {
        oFightUI->ShowRoundResultOnAvatar(static_cast<int>(round), half->isOwnWin());
    }
    NextRound(round);
}

void FightScene::NextRound(std::int64_t round) {
    // The index is 1-based, so only a value above the size is past the end: after half 6 of 6 it
    // is 7 and the result is shown. A skip takes the same way out between any two halves.
    if (nCurrentRoundDataIndex > tFightRoundData.size() || isSkipFightPlay) {
        ShowFightResult();
        return;
    }
    RoundStart(nCurrentRoundDataIndex, round);
}
