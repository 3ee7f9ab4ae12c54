// Skill conditions, the condition-met words, judgment, the acting portraits and the info boards
// of the in-battle layer.
#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/gray_sprite.h"
#include "engine/log.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/card_res_reader.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/fight/fight_ui_parts.h"

using engine::MakeRef;
using engine::RefPtr;
using engine::Vec2;
using namespace fight_ui_parts;

namespace {

// Reads a field that may hold one number or a list, so callers can loop either way: `[4, 7]` gives
// {4, 7} and a plain `4` gives {4}. A missing field or a single value that is no integer gives an
// empty list.
std::vector<std::int64_t> IntList(const engine::Value& row, const char* key) {
    std::vector<std::int64_t> out;
    const engine::Value* list = engine::Find(row, key);
    if (list && list->is_array()) {
        // An element that is no integer is kept as 0, so the result has as many entries as the
        // field.
        for (const auto& v : *list) out.push_back(engine::AsInt(v).value_or(0));
    } else if (list) {
        if (auto one = engine::AsInt(*list)) out.push_back(*one);
    }
    return out;
}

// Runs `done` on the first call only: the several ends of an effect report once.
FightStep Once(FightStep done) {
    // The flag is shared, not captured by value, because std::function copies its target: all
    // copies of the returned step must see the same flag.
    auto ran = std::make_shared<bool>(false);
    return [ran, done = std::move(done)] {
        if (*ran) return;
        *ran = true;
        if (done) done();
    };
}

}  // namespace

// Starts the display of every condition of the skill in one go; they do not wait for each other.
// Only the last entry carries the continuation, which goes through ConditionMet. With types {2,
// 5}, the icon for 2 plays without reporting, and `done` follows the icons for 5 and then the
// launch word.
void FightUI::PlaySkillCondition(std::int64_t skillId, const FightRoundPlayData& half, FightStep done) {
    std::optional<engine::Value> skill = fight_rows::Skill(skillId);
    if (!skill) {
        if (done) done();
        return;
    }
    PlaySound(SoundMgr::EFFECT_SKILL_CONDITION.data());
    std::vector<std::int64_t> types = IntList(*skill, "skillConditionId");
    // A skill without conditions gets the placeholder 0, which lies outside 1 to 9. The loop then
    // has a last entry and `done` still runs, at once and without the condition-met words.
    if (types.empty()) types.push_back(0);
    const bool own = half.isOwn();
    // The effects end later, when the layer may already be destroyed. The callback tests this
    // token before it touches `this`, and in that case `done` is not run.
    std::weak_ptr<void> alive = AliveToken();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int type = static_cast<int>(types[i]);
        const bool last = i + 1 == types.size();
        const bool shows = type >= 1 && type <= 9;
        if (!last) {
            if (shows) RunCondition(type, *skill, half, nullptr);
            continue;
        }
        // A last entry that shows nothing reports immediately, even if icons of earlier entries
        // are still playing.
        if (!shows) {
            if (done) done();
            return;
        }
        RunCondition(type, *skill, half, [this, alive, own, done] {
            if (alive.expired()) return;
            ConditionMet(own, done);
        });
    }
}

// Picks the display for one condition type. `done` may be null, as it is for all but a skill's
// last condition, so each display has to test it before the call.
void FightUI::RunCondition(int type, const engine::Value& skill, const FightRoundPlayData& half, FightStep done) {
    const bool own = half.isOwn();
    switch (type) {
        case 1:
        case 7: SkillCondPositionEffect(skill, half, std::move(done), type); break;
        case 2:
        // Types 2 and 3 need only the acting position, so it is wrapped in a small value under
        // "pos"; the multi-card types below pass the whole skill row through the same parameter.
        case 3: ShowAvatarCondEffect(own, false, std::move(done), engine::Value{{"pos", half.triggerPos()}}, type, half); break;
        case 4:
        case 5:
        case 8: ShowAvatarCondEffect(own, true, std::move(done), skill, type, half); break;
        case 6: ShowSurrender(own, std::move(done)); break;
        case 9: ShowValueCompare(half, skill, std::move(done)); break;
        default:
            if (done) done();
    }
}

// Plays two words in sequence: the met word starts at once, and its "showWord" event reveals and
// starts the launch word, whose "aniFinish" runs `done`. Both share one handler, which tells them
// apart by comparing `self` with the launch word.
void FightUI::ConditionMet(bool isOwn, FightStep done) {
    const engine::Size size = gDeviceLogicResolutionSize;
    const Vec2 launch{(isOwn ? 0.35f : 0.65f) * size.width, 0.5f * size.height};
    // The two sides mirror each other. On a screen 640 wide the own launch word stands at x 224
    // with the met word at 144, the enemy's at 416 and 496; the met word is 100 higher in both
    // cases.
    const Vec2 met{launch.x + (isOwn ? -80.0f : 80.0f), launch.y + 100};
    // The handler has to exist before the armature it refers to, so it looks the launch word up
    // through this holder, which is filled once the armature is made.
    auto state = std::make_shared<RefPtr<engine::Armature>>();
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<void> alive = AliveToken();
    FrameFn handler = [this, alive, state, finished, done](engine::Armature* self, const std::string& e) {
        if (alive.expired()) return;
        engine::Armature* launchWord = state->Get();
        if (e == "showWord") {
            // When the fight is being skipped the launch word is not played; the step reports here
            // and the scene goes on.
            if (oFightSceneRef && oFightSceneRef->isSkipFightPlay) {
                *finished = true;
                if (done) done();
                return;
            }
            if (launchWord) {
                launchWord->SetVisible(true);
                launchWord->GetAnimation().Play("Animation1");
            }
            PlaySound(SoundMgr::EFFECT_SKILL_COND_DONE.data());
        } else if (e == "aniFinishCond") {
            // This event takes away only the met word. The launch word must stay until its own
            // "aniFinish", because that is where the step reports.
            if (self != launchWord) self->RemoveFromParent();
        } else if (e == "aniFinish" && self == launchWord) {
            self->RemoveFromParent();
            if (*finished) {
                engine::LogInfo("FightUI: the skill launch word ended twice");
                return;
            }
            *finished = true;
            if (done) done();
        }
    };
    auto launchWord = MakeArmature("effect_word1114", nPlaySpeed, handler);
    // Hidden and not yet playing: it is added to the panel now but waits for the "showWord" event.
    launchWord->SetVisible(false);
    launchWord->SetPosition(launch);
    *state = launchWord;
    auto metWord = MakeArmature("effect_word1121", nPlaySpeed, handler);
    metWord->SetPosition(met);
    panelCardPerform->AddNode(launchWord);
    panelCardPerform->AddNode(metWord);
    metWord->GetAnimation().Play("Animation1");
    PlaySound(SoundMgr::EFFECT_SKILL_COND_DONE.data());
}

// Shows one card or position image inside an animated ring under a side's title bar. The ring's
// animation drives everything: "showIcon" fades the image in and out, "aniFinish" removes the
// whole holder and then reports.
void FightUI::ConditionIcon(bool left, const std::string& image, int serial, FightStep done) {
    auto holder = MakeRef<engine::Node>();
    holder->SetName("condIcon");
    // `serial` counts from 1 and stacks icons downwards: with the constants of the header, 1
    // stands at -280, 2 at -370 and 3 at -460.
    holder->SetPosition(left ? 45.0f : 375.0f, kCondIconTop - kCondIconStep * static_cast<float>(serial - 1));
    auto icon = engine::Sprite::Create(image);
    // Invisible until the ring reaches its "showIcon" event.
    icon->SetOpacity(0);
    engine::Sprite* iconRaw = icon.Get();
    engine::Node* holderRaw = holder.Get();
    auto ring = MakeArmature("skillcond1114", nPlaySpeed,
                             [this, iconRaw, holderRaw, done](engine::Armature*, const std::string& e) {
                                 if (e == "showIcon") {
                                     iconRaw->RunAction(Seq({MakeRef<engine::FadeIn>(Dur(0.1f)),
                                                             MakeRef<engine::DelayTime>(Dur(0.6f)),
                                                             MakeRef<engine::FadeOut>(Dur(0.3f)),
                                                             MakeRef<engine::RemoveSelf>()}));
                                 } else if (e == "aniFinish") {
                                     // Removing the holder can destroy the ring and, with it, this
                                     // handler and its captured `done`. The copy on the stack
                                     // keeps the continuation valid for the call after the
                                     // removal.
                                     FightStep next = done;
                                     holderRaw->RemoveFromParent();
                                     if (next) next();
                                 }
                             });
    // The negative scale turns the ring round for the left side. The image is a sibling of the
    // ring, not its child, so it keeps its normal orientation.
    ring->SetScale(left ? -1.0f : 1.0f);
    holder->AddChild(ring);
    holder->AddChild(icon);
    (left ? panelLeftTitle : panelRightTitle)->AddNode(holder);
    ring->GetAnimation().Play("Animation1");
}

// Type 1 shows the place in the line-up the skill demands. Type 7 shows the avatar of the card one
// position before the acting one, with a win or fail mark chosen by "frontVictory".
void FightUI::SkillCondPositionEffect(const engine::Value& skill, const FightRoundPlayData& half, FightStep done,
                                      int type) {
    // While skipping, the effect is left out altogether and the step reports at once.
    if (oFightSceneRef && oFightSceneRef->isSkipFightPlay) {
        if (done) done();
        return;
    }
    const bool own = half.isOwn();
    auto icon = MakeRef<engine::Node>();
    if (type == 1) {
        const std::int64_t p = fight_rows::Int(skill, "launchPosition", 0);
        if (p < 1 || p > 5) {
            // No icon for an unknown position; the condition still reports.
            engine::LogError("FightUI: skill {} has launch position {} outside 1 to 5", fight_rows::Int(skill, "skillId"), p);
            if (done) done();
            return;
        }
        icon->AddChild(engine::Sprite::Create(fmt::format("{}/fight/war_position_0{}.png", gImagesPath, p)));
    } else {
        icon->AddChild(engine::Sprite::Create(AvatarPath(own, half.triggerPos() - 1)));
        const bool won = fight_rows::Int(skill, "frontVictory", 0) == 1;
        auto mark = engine::Sprite::Create(gImagesPath + (won ? "/fight/fight_mark_win.png" : "/fight/fight_mark_fail.png"));
        mark->SetName(won ? "markWin" : "markFail");
        icon->AddChild(mark);
    }
    icon->SetName("condIcon");
    icon->SetOpacity(0);
    auto holder = MakeRef<engine::Node>();
    holder->SetName("condPosition");
    holder->SetPosition(own ? 45.0f : 375.0f, kCondIconTop);
    // The ring's handler uses a raw pointer; the holder owns the icon until the icon's own action
    // sequence removes it.
    engine::Node* iconRaw = icon.Get();
    auto ring = MakeArmature("skillcond1114", nPlaySpeed, [this, iconRaw, done](engine::Armature* self, const std::string& e) {
        if (e == "showIcon") {
            // At speed 1 this lasts 0.3 + 1.0 + 0.3 = 1.6 seconds, after which the icon removes
            // itself. The handler's end below takes away only the ring, so an icon still fading is
            // not cut off.
            iconRaw->RunAction(Seq({MakeRef<engine::FadeIn>(Dur(0.3f)), MakeRef<engine::DelayTime>(Dur(1.0f)),
                                    MakeRef<engine::FadeOut>(Dur(0.3f)), MakeRef<engine::RemoveSelf>()}));
        } else if (e == "aniFinish") {
            FightStep next = done;
            self->RemoveFromParent();
            if (next) next();
        }
    });
    ring->SetScale(own ? -1.0f : 1.0f);
    holder->AddChild(ring);
    holder->AddChild(icon);
    (own ? panelLeftTitle : panelRightTitle)->AddNode(holder);
    ring->GetAnimation().Play("Animation1");
}

// Collects avatar paths of the cards that meet a team condition, stopping at the wanted number.
// The caller must have checked that `triple` is an array of at least three: [1] is the value to
// match and [2] the count; [0], the side, is already settled in `ownTeam`.
std::vector<std::string> FightUI::TeamCondAvatars(bool ownTeam, int type, const engine::Value& triple,
                                                  const FightRoundPlayData& half) const {
    const std::int64_t value = engine::AsInt(triple[1]).value_or(0), count = engine::AsInt(triple[2]).value_or(0);
    std::vector<std::string> found;
    if (type == 8) {
        // Without a scene there are no rounds to look at and the result is empty.
        const auto& rounds = oFightSceneRef ? oFightSceneRef->tFightRoundData : std::vector<FightRoundPlayData>{};
        for (std::int64_t i = 1; i <= half.triggerPos() && static_cast<std::int64_t>(found.size()) < count; ++i) {
            // Each round takes two neighbouring entries, own half first. For i = 3 the own half is
            // at index 4 and the enemy half at 5. The search runs up to and including the acting
            // position.
            const std::size_t at = static_cast<std::size_t>(ownTeam ? 2 * i - 2 : 2 * i - 1);
            // Halves without a card are passed over and do not count towards the wanted number.
            if (at >= rounds.size() || rounds[at].cardId() == -1) continue;
            const bool ownWon = rounds[at].isOwnWin();
            // For both teams value 1 picks halves whose isOwnWin() is true, and value 2 those
            // where it is false.
            const bool wanted = ownTeam ? (value == 1 ? ownWon : !ownWon) : (value == 2 ? !ownWon : ownWon);
            if (wanted) found.push_back(CardResReader::GetAvatarPathByCardId(rounds[at].cardId()));
        }
        return found;
    }
    const auto& res = (ownTeam ? tTeamConfig.ownTeam : tTeamConfig.enemyTeam).ResConfig;
    for (const auto& [pos, entry] : res) {
        if (static_cast<std::int64_t>(found.size()) >= count) break;
        auto row = fight_rows::Card(engine::GetInt(entry, "cardId", -1));
        const char* key = type == 4 ? "sex" : "camp";
        // The card table has precedence; an entry without a row there is judged by its own fields.
        // If neither has the field the result is -1.
        const std::int64_t have = row ? fight_rows::Int(*row, key, -1) : fight_rows::Int(entry, key, -1);
        if (have == value) found.push_back(AvatarPath(ownTeam, pos));
    }
    return found;
}

// With `isMulti` false, `ext` holds just a position and one icon is shown. With it true, `ext` is
// the skill row, and its triple names side, value and count; one icon appears per card found.
void FightUI::ShowAvatarCondEffect(bool isOwnSkill, bool isMulti, FightStep done, const engine::Value& ext, int type,
                                   const FightRoundPlayData& half) {
    if (!isMulti) {
        // The card facing the acting fighter, on its own side of the screen.
        const std::int64_t pos = engine::GetInt(ext, "pos", 0);
        ConditionIcon(!isOwnSkill, AvatarPath(!isOwnSkill, pos), 1, std::move(done));
        return;
    }
    const char* key = type == 4 ? "sex" : type == 5 ? "camp" : "victoryClaim";
    const engine::Value* triple = engine::Find(ext, key);
    if (!triple || !triple->is_array() || triple->size() < 3) {
        engine::LogError("FightUI: skill condition {} has no {} triple", type, key);
        if (done) done();
        return;
    }
    const std::int64_t side = engine::AsInt((*triple)[0]).value_or(0);
    const std::int64_t count = engine::AsInt((*triple)[2]).value_or(0);
    const bool ownTeam = side == 1 && isOwnSkill;
    std::vector<std::string> avatars = TeamCondAvatars(ownTeam, type, *triple, half);
    // The zero test matters: with no icon to start, the countdown below would never reach its end
    // and `done` would never run. TeamCondAvatars stops at `count`, so otherwise the list is
    // either exactly long enough or too short.
    if (count <= 0 || static_cast<std::int64_t>(avatars.size()) < count) {
        engine::LogInfo("FightUI: condition {} found {} of {} cards; nothing is shown", type, avatars.size(), count);
        if (done) done();
        return;
    }
    // All icons play at the same time and share this counter. With count 3 it falls 3, 2, 1, 0 as
    // the rings end, and the one that brings it to 0 reports.
    auto left = std::make_shared<std::int64_t>(count);
    for (std::int64_t s = 1; s <= count; ++s) {
        ConditionIcon(ownTeam, avatars[static_cast<std::size_t>(s - 1)], static_cast<int>(s), [left, done] {
            if (--*left == 0 && done) done();
        });
    }
}

void FightUI::ShowSurrender(bool isOwn, FightStep done) {
    const engine::Size size = gDeviceLogicResolutionSize;
    auto word = MakeArmature("word1121_deli", nPlaySpeed, [done](engine::Armature* self, const std::string& e) {
        if (e != "aniFinish") return;
        // Copied out first, since removing the word may destroy this handler together with its
        // capture.
        FightStep next = done;
        self->RemoveFromParent();
        if (next) next();
    });
    word->SetPosition((isOwn ? 0.25f : 0.75f) * size.width, 0.5f * size.height);
    panelCardPerform->AddNode(word);
    word->GetAnimation().Play("Animation1");
}

// Doubles the panel's height, holds it and shrinks it back, then reports. The total at speed 1 is
// 0.2 + hold + 0.1 seconds.
void FightUI::StretchPanel(engine::Widget* panel, float hold, FightStep done) {
    // Stops a stretch still under way so that two do not fight over the scale. The stopped one
    // never reaches its own `done`.
    panel->StopAllActions();
    panel->RunAction(Seq({MakeRef<engine::ScaleTo>(Dur(0.2f), 1.0f, 2.0f), MakeRef<engine::DelayTime>(Dur(hold)),
                          MakeRef<engine::ScaleTo>(Dur(0.1f), 1.0f), Call([done] {
                              if (done) done();
                          })}));
}

// Stretches one property panel on each side to show which two values are compared.
// "propertyContrast" holds two pairs of side and property, with sides seen from the skill's owner
// and property 1 meaning damage.
void FightUI::ShowValueCompare(const FightRoundPlayData& half, const engine::Value& skill, FightStep done) {
    const engine::Value* q = engine::Find(skill, "propertyContrast");
    std::int64_t v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; q && q->is_array() && i < 4 && i < q->size(); ++i) v[i] = engine::AsInt((*q)[i]).value_or(0);
    const bool own = half.isOwn();
    std::int64_t ownProp = 2, enemyProp = 2;  // unset counts as defence
    // For [1, 1, 2, 2] an own skill gives ownProp 1 and enemyProp 2, so left damage and right
    // defence stretch. The same row on an enemy skill gives enemyProp 1 and ownProp 2, so right
    // damage and left defence do.
    if (v[0] == 1 && own) ownProp = v[1]; else enemyProp = v[1];
    if (v[2] == 2 && own) enemyProp = v[3]; else ownProp = v[3];
    StretchPanel(Find<engine::Widget>(ownProp == 1 ? "panelLInfo/panelLeftDamage" : "panelLInfo/panelLeftDefence"), 0.8f,
                 nullptr);
    // Only this panel carries the continuation. It ends after 0.8 seconds at speed 1, while the
    // left one, held longer, takes 1.1, so the next step can begin before the left panel is back
    // to size.
    StretchPanel(Find<engine::Widget>(enemyProp == 1 ? "panelRInfo/panelRightDamage" : "panelRInfo/panelRightDefence"),
                 0.5f, std::move(done));
}

// Sends the own attack and the enemy defence towards each other under the clash effect. The
// numbers are read from the board labels, so the boards must show the current values before this
// is called.
void FightUI::PlayJudgment(FightStep done) {
    const engine::Size size = gDeviceLogicResolutionSize;
    auto vs = MakeArmature("warvs1120", nPlaySpeed, [](engine::Armature* self, const std::string& e) {
        if (e == "aniFinish") self->RemoveFromParent();
    });
    vs->SetPosition(0.5f * size.width, 0.5f * size.height);
    panelCardPerform->AddNode(vs);
    vs->GetAnimation().Play("Animation1");
    PlaySound(SoundMgr::EFFECT_VS_COLLISION.data());
    const float judgeY = 0.5f * size.height - kJudgeBelowMiddle;
    auto group = [&](const char* image, const std::string& text, float x, const char* name) {
        auto node = MakeRef<engine::Node>();
        node->SetName(name);
        node->AddChild(engine::Sprite::Create(gImagesPath + "/" + image));
        auto label = engine::BitmapLabel::Create(text, FontFile("number_white.fnt"));
        label->SetAnchorPoint({0, 0.5f});
        // Anchored at its left edge, the number grows to the right of the image however many
        // digits it has.
        label->SetPosition(20, 0);
        label->SetScaleY(1.5f);
        node->AddChild(label);
        node->SetPosition(x * size.width, judgeY);
        panelCardPerform->AddNode(node);
        return node;
    };
    RefPtr<engine::Node> ownGroup = group("fight/pub_font_gong.png", lblLeftDamage->GetText(), 0.1f, "judgeOwn");
    RefPtr<engine::Node> enemyGroup = group("fight/pub_font_fang.png", lblRightDefence->GetText(), 0.9f, "judgeEnemy");
    // On a screen 640 wide the enemy group travels from x 576 to 340, and the own one from 64 to
    // 224.
    enemyGroup->RunAction(MakeRef<engine::MoveTo>(Dur(0.2f), Vec2{0.5f * size.width + kJudgeEnemyFromMiddle, judgeY}));
    engine::Node* ownRaw = ownGroup.Get();
    engine::Node* enemyRaw = enemyGroup.Get();
    // The own group's sequence is the clock for the whole step: 0.2 seconds of travel and 1.0 of
    // rest at speed 1, then both groups go and `done` runs. The clash effect removes itself
    // independently.
    ownGroup->RunAction(Seq({MakeRef<engine::MoveTo>(Dur(0.2f), Vec2{0.5f * size.width - kJudgeOwnFromMiddle, judgeY}),
                             MakeRef<engine::DelayTime>(Dur(1.0f)), Call([ownRaw, enemyRaw, done] {
                                 FightStep next = done;
                                 // This runs inside an action of the own group, so the reference
                                 // keeps that node alive until the callback is over, even after it
                                 // has left its parent.
                                 RefPtr<engine::Node> keep(ownRaw);
                                 enemyRaw->RemoveFromParent();
                                 ownRaw->RemoveFromParent();
                                 if (next) next();
                             })}));
}

// Darkens the field, brings in the acting card's portrait and slides its board in. `done` follows
// the portrait's entry, not the board's. PortraitGoback undoes the scene afterwards.
void FightUI::PortraitShow(const FightRoundPlayData& half, FightStep done) {
    // Before the duels the card panel sits lower; the first portrait shown in a fight raises it,
    // and later calls find it in place.
    if (panelCardInfo->GetLocalZOrder() != CardPerformZOrderFighting) {
        panelCardInfo->SetLocalZOrder(CardPerformZOrderFighting);
        rootPanel->ReorderChild(panelCardInfo.Get(), CardPerformZOrderFighting);
    }
    // Stops a fade still running from PortraitGoback, which would otherwise pull the opacity back
    // towards 0. The 0.2 seconds here do not depend on the play speed.
    layerBlack->StopAllActions();
    layerBlack->RunAction(MakeRef<engine::FadeTo>(0.2f, 200));
    const bool own = half.isOwn();
    RefPtr<engine::Node> portrait = MakePortrait(own, half.triggerPos());
    if (portrait) {
        (own ? sprCurrentOwnPortrait : sprCurrentEnemyPortrait) = portrait;
        FightStep once = Once(std::move(done));
        PortraitEnterSceneAnimate(portrait.Get(), own, [once](engine::Node*) { once(); }, false, true);
    } else if (done) {
        // The scene asks only for halves with a card; without one the step still goes on.
        done();
    }
    // The values are left alone: the labels keep the numbers they already show, and only name,
    // camp and position of the board are renewed.
    ShowInfoBoard(own, half, true, false);
}

// Lightens the field and sends the acting side's portrait out. `done` runs when it has left, or at
// once if there is none.
void FightUI::PortraitGoback(const FightRoundPlayData& half, FightStep done) {
    layerBlack->StopAllActions();
    layerBlack->RunAction(MakeRef<engine::FadeTo>(0.2f, 0));
    const bool own = half.isOwn();
    (own ? panelOwnInfo : panelEnemyInfo)->StopAllActions();
    engine::Node* portrait = (own ? sprCurrentOwnPortrait : sprCurrentEnemyPortrait).Get();
    std::weak_ptr<void> alive = AliveToken();
    auto finish = [this, alive, done](engine::Node*) {
        if (alive.expired()) return;
        // Both sides are cleared, not just the acting one, so no portrait is left over from the
        // other side when the next one is shown.
        if (sprCurrentOwnPortrait) sprCurrentOwnPortrait->RemoveFromParent();
        if (sprCurrentEnemyPortrait) sprCurrentEnemyPortrait->RemoveFromParent();
        sprCurrentOwnPortrait = sprCurrentEnemyPortrait = nullptr;
        if (done) done();
    };
    if (!portrait) {
        finish(nullptr);
        return;
    }
    PortraitExitSceneAnimate(portrait, own, finish);
}

// Fills one side's board and brings it in from outside, sliding or at once. A position without a
// card leaves the board outside with its old texts.
void FightUI::ShowInfoBoard(bool own, const FightRoundPlayData& half, bool animated, bool setValues) {
    const std::int64_t p = half.triggerPos();
    const engine::Value* res = ResAt(own, p);
    if (!res) {
        PlaceBoardOff(own);
        return;
    }
    (own ? lblOwnCardName : lblEnemyCardName)->SetText(TextOf(res, "cardName"));
    // In a battle against monsters the enemy's camp image is not touched.
    if (own || isPvP) {
        auto row = fight_rows::Card(engine::GetInt(*res, "cardId", -1));
        SetCamp(own ? imgLCamp : imgRCamp, row ? &*row : nullptr);
    }
    if (setValues) {
        const engine::Value& values = own ? half.ownPositionData : half.enemyPositionData;
        (own ? lblLeftDamage : lblRightDamage)->SetText(std::to_string(engine::GetInt(values, "attackBaseValue", 0)));
        (own ? lblLeftDefence : lblRightDefence)->SetText(std::to_string(engine::GetInt(values, "defenceBaseValue", 0)));
    }
    // Put outside first, so that an animated board always slides in from its starting place, even
    // if it was already on screen.
    PlaceBoardOff(own);
    engine::Widget* board = own ? panelOwnInfo : panelEnemyInfo;
    const Vec2 in = inStageInfoPanelPos[own ? 0 : 1];
    if (animated) {
        board->RunAction(EaseOutMove(Dur(0.2f), in));
    } else {
        board->SetPosition(in);
    }
}

void FightUI::ShowRoundResultOnAvatar(int position, bool ownWon) {
    for (bool own : {true, false}) {
        // operator[] adds a null entry for an unknown position, which the test below then passes
        // over.
        engine::Widget* panel = (own ? tPanelOwnAvatars : tPanelEnemyAvatars)[position];
        // a side without a card there has no one to mark: its slot stays empty
        if (!panel || !ResAt(own, position)) continue;
        engine::Widget* image = panel->FindChild("imgAvatar");
        if (!image) continue;
        // One result serves both sides: with `ownWon` false the own side gets the fail mark and
        // the enemy, where false equals false, the win mark.
        const bool won = own == ownWon;
        auto mark = engine::Sprite::Create(gImagesPath + (won ? "/fight/fight_mark_win.png" : "/fight/fight_mark_fail.png"));
        mark->SetName(won ? "markWin" : "markFail");
        // a mark added again (the result marks every position once more) shows alone in its place
        for (engine::Node* earlier : image->GetNodes()) {
            // Earlier marks are hidden rather than removed, so the node list is not changed while
            // it is walked.
            if (earlier->GetName() == "markWin" || earlier->GetName() == "markFail") earlier->SetVisible(false);
        }
        image->AddNode(mark);
    }
}
