// Pre-fight skill cards and badges, guild skills, value changes, the refusal tip, the generals'
// portraits and the hit-point bars of the in-battle layer.
#include <cmath>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature_data.h"
#include "engine/anim/particle_system.h"
#include "engine/ease.h"
#include "engine/gray_sprite.h"
#include "engine/log.h"
#include "engine/value.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/pve_fight_scene.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/fight/fight_ui_parts.h"

using engine::MakeRef;
using engine::RefPtr;
using engine::Vec2;

namespace fight_ui_parts {

// Folder, export file and armature share one name, so the cache is asked by name and the file is
// registered just on the first use. The armature comes back at the given speed but not playing:
// the caller places it, adds it to a parent and calls Play. An empty onEvent leaves the frame
// events unhandled.
RefPtr<engine::Armature> MakeArmature(const std::string& name, float speed, FrameFn onEvent) {
    const std::string file = gEffectPath + "/" + name + "/" + name + ".ExportJson";
    auto& cache = engine::ArmatureCache::Instance();
    if (!cache.Find(name)) cache.AddArmatureFileInfo(file);
    auto armature = engine::Armature::Create(name);
    armature->GetAnimation().SetSpeedScale(speed);
    if (onEvent) {
        // The armature's own callback keeps a plain pointer to it; a counted reference there would
        // be a cycle that keeps the armature alive for good.
        engine::Armature* raw = armature.Get();
        armature->GetAnimation().SetFrameEventCallFunc(
            [raw, onEvent](const std::string& event, int) { onEvent(raw, event); });
    }
    return armature;
}

// Lets callers write the steps as a braced list; they are handed to the sequence in the order
// given.
RefPtr<engine::TimedAction> Seq(std::vector<RefPtr<engine::TimedAction>> steps) {
    return MakeRef<engine::Sequence>(engine::TimedActions(steps.begin(), steps.end()));
}

RefPtr<engine::TimedAction> Call(std::function<void()> fn) { return MakeRef<engine::CallFunc>(std::move(fn)); }

RefPtr<engine::TimedAction> EaseOutMove(float seconds, Vec2 to) {
    return MakeRef<engine::EaseExponentialOut>(MakeRef<engine::MoveTo>(seconds, to));
}

std::string FontFile(const std::string& name) { return gFontsPath + "/" + name; }

// A skill row without a rarity counts as 1 and gets the blue font; 2 and above get the yellow one.
std::string SkillFont(const engine::Value& skill) {
    return FontFile(fight_rows::Int(skill, "rarity", 1) > 1 ? "skill_yellow.fnt" : "skill_blue.fnt");
}

}  // namespace fight_ui_parts

using namespace fight_ui_parts;

namespace {

// A value change's number, from the value's centre: it starts at the value's edge (half the
// value's and half its own height apart) and travels 30 on.
constexpr float kValueChangeStart = 26;
constexpr float kValueChangeEnd = 56;

}  // namespace

// --- pre-fight skill cards and badges -----------------------------------------------------------

RefPtr<engine::Node> FightUI::MakeSkillNames(const std::vector<std::int64_t>& skillIds, std::vector<std::string>& names) {
    auto holder = MakeRef<engine::Node>();
    const float m = static_cast<float>(skillIds.size());
    float j = 0;
    for (std::int64_t id : skillIds) {
        auto skill = fight_rows::Skill(id);
        // An id without a skill row gets neither a plate nor a name, and j stays put, so no hole
        // opens between the plates that are drawn.
        if (!skill) continue;
        auto plate = engine::Sprite::CreateWithSpriteFrameName("jnpurple.png");
        const float h = plate->GetContentSize().height;
        // With three known skills and plates 40 high, the plates stand at -40, 0 and 40; a single
        // plate stands at 0.
        plate->SetPosition(0, -(m - 1) * h / 2 + j * h);
        const std::string name = fight_rows::Text(*skill, "skillName");
        auto label = engine::BitmapLabel::Create(name, SkillFont(*skill));
        label->SetPosition(0.5f * plate->GetContentSize().width, 0.5f * h);
        plate->AddChild(label);
        holder->AddChild(plate);
        names.push_back(name);
        ++j;
    }
    return holder;
}

// Darkens the field and flies the cards in together. When a card lands, a ring effect plays on it
// and its badges are made; the ring's first frame event fades the card out. The last card to go
// lightens the field and calls done. With no cards, done runs at once and the field is not
// darkened.
void FightUI::ShowPreFightSkill(const FightRoundPlayData& entry, FightStep done) {
    const bool own = entry.isOwn();
    const auto& cards = entry.preFightSkills;
    const int n = static_cast<int>(cards.size());
    if (n == 0) {
        if (done) done();
        return;
    }
    // the cards are shown over a darkened field, as a skill's portrait is: they stand on the line
    // of fighters while they show
    layerBlack->StopAllActions();
    // Earlier fades are stopped first, so that two of them do not pull the layer's opacity in
    // different directions.
    layerBlack->RunAction(MakeRef<engine::FadeTo>(0.2f, 200));
    engine::ColorLayer* shade = layerBlack.Get();
    // One ending shared by the cards' callbacks; the counter below lets just the last card run it.
    FightStep shown = [shade, done] {
        shade->StopAllActions();
        shade->RunAction(MakeRef<engine::FadeTo>(0.2f, 0));
        if (done) done();
    };
    // The counters are shared pointers because the callbacks run long after this function has
    // returned and must see each other's changes.
    auto left = std::make_shared<int>(n);
    // Badge numbers start at 1 and the guild skills come first: after two of them the first card's
    // badge is number 3. Each landing card takes the next free number and stores the one after its
    // own last badge.
    auto nextBadge = std::make_shared<int>(1 + static_cast<int>(entry.unionskill.size()));
    const float w = gDeviceLogicResolutionSize.width;
    for (int i = 1; i <= n; ++i) {
        const PreFightSkill& card = cards[static_cast<std::size_t>(i - 1)];
        // the whole framed middle card (background, art, frame), without level text
        RefPtr<engine::Node> picture = common_ui::MakePictureNode(CardResReader::GetMiddleCard(card.cardId()));
        // without its art the card's picture says whose card it is, along its top, since its skill
        // names stand on its middle; the file is the card's large picture, which other screens
        // show under a name label of their own, so the words go on this card's node only
        const std::string cardName = engine::GetString(CardResReader::Get(card.cardId()), "cardName", "");
        for (const auto& part : picture->GetChildren()) {
            auto* art = dynamic_cast<engine::Sprite*>(part.Get());
            if (art && art->GetImageName().find("/large_photo/") != std::string::npos) art->SetArtWords(cardName, true);
        }
        // The size has to be read before it is overwritten below, since the parts are moved by the
        // ratio of the new size to this one.
        const engine::Size built = picture->GetContentSize();
        picture->SetContentSize({kMidCardWidth, kMidCardHeight});
        // its parts keep their places on the card at the card's own size
        if (built.width > 0 && built.height > 0) {
            // A part at half of the built width ends at half of the card's width. The check above
            // keeps a picture without a size from causing a division by zero; its parts then stay
            // where they are.
            for (const auto& part : picture->GetChildren()) {
                const Vec2 at = part->GetPosition();
                part->SetPosition(at.x * kMidCardWidth / built.width, at.y * kMidCardHeight / built.height);
            }
        }
        // Shared because the names are read again when the card lands, after this loop pass has
        // ended.
        auto names = std::make_shared<std::vector<std::string>>();
        RefPtr<engine::Node> holder = MakeSkillNames(card.skillIds(), *names);
        const Vec2 centre{0.5f * kMidCardWidth, 0.5f * kMidCardHeight};
        holder->SetPosition(centre);
        holder->SetScale(0.5f);
        picture->AddChild(holder);
        // Slots are filled from the highest number down: of three cards, the first takes slot 3
        // and the last slot 1.
        const int k = n - i + 1;
        const Vec2 slot = own ? tLeftCardsPos[k] : tRightCardsPos[k];
        // The card starts beyond its own side's screen edge at the height of its slot, so the
        // flight is purely horizontal.
        const Vec2 start{own ? -kMidCardWidth : w + kMidCardWidth, slot.y};
        panelCardPerform->AddNode(picture);
        std::weak_ptr<void> alive = AliveToken();
        // The cards set off together but land one after another: the third is given 0.3 against
        // 0.1 for the first, before Dur is applied.
        CardEnterScene(picture, start, slot, 0, 0.1f * i, [this, alive, own, names, nextBadge, left, shown,
                                                             holder, centre](engine::Node* node) {
            // The flight can outlast the UI object, so the token is tested before any of the
            // object's members is used.
            if (alive.expired()) return;
            // The ring's handler accepts any event name and may be called for several frames. The
            // flag lets just the first call through, so that each card lowers the counter once;
            // otherwise it would reach zero while other cards are still on show.
            auto fired = std::make_shared<bool>(false);
            auto ring = MakeArmature("jineng_2", nPlaySpeed, [this, node, holder, fired, left, shown](
                                                                 engine::Armature* self, const std::string&) {
                if (*fired) return;
                *fired = true;
                // The names disappear at once, while the card itself fades.
                holder->RemoveFromParent();
                node->RunAction(Seq({MakeRef<engine::FadeOut>(Dur(0.3f)), Call([node, left, shown] {
                                         // The card leaves before the count is lowered, so by the
                                         // time the ending runs no card of this step is left on
                                         // the panel.
                                         node->RemoveFromParent();
                                         if (--*left == 0) shown();
                                     })}));
                self->RemoveFromParent();
            });
            ring->SetPosition(centre);
            node->AddChild(ring);
            ring->GetAnimation().Play("Animation1");
            *nextBadge = ShowPreFightSkillMark(*names, own, *nextBadge);
        });
    }
}

// Adds one badge per name, numbered from fromIndex, and returns the next free number, which the
// caller passes in for the following batch. An empty list returns fromIndex unchanged. Each badge
// also gets a flash effect, stopped and hidden, which is stored in the side's list for
// FlashBuffers to start.
int FightUI::ShowPreFightSkillMark(const std::vector<std::string>& skillNames, bool isOwn, int fromIndex) {
    int n = fromIndex;
    for (const std::string& name : skillNames) {
        PlaySound(SoundMgr::EFFECT_PREFIGHT_SKILL_MARK.data());
        auto flash = MakeArmature("parti1114_skill", nPlaySpeed, nullptr);
        flash->GetAnimation().Stop();
        flash->SetVisible(false);
        (isOwn ? tOwnBufferArmatures : tEnemyBufferArmatures).push_back(flash);
        // Five badges to a row, the own side filling leftwards and the enemy side rightwards.
        // Badge 7 has column 1 and row 1: x is 315 for the own side or 105 for the enemy, and y is
        // -40 for both.
        const int col = (n - 1) % 5, row = (n - 1) / 5;
        auto badge = MakeRef<engine::Node>();
        badge->SetName(fmt::format("badge{}", n));
        badge->SetPosition(isOwn ? 405.0f - 90.0f * col : 15.0f + 90.0f * col, -10.0f - 30.0f * row);
        auto bg = engine::Sprite::Create(gImagesPath + "/fight_common/war_skillbtn.png");
        bg->SetName("badgeBg");
        auto label = MakeRef<engine::Label>();
        label->SetFontName(FontFile("fzctjs.ttf"));
        label->SetFontSize(14);
        label->SetTextDirect(name);
        label->SetPosition(0.5f * bg->GetContentSize().width, 0.5f * bg->GetContentSize().height);
        bg->AddChild(label);
        // The plate and the name on it stay hidden until the appear effect below reveals them.
        bg->SetVisible(false);
        badge->AddChild(bg);
        badge->AddChild(flash);
        (isOwn ? panelLeftTitle : panelRightTitle)->AddNode(badge);
        // A plain pointer is enough here: the plate and the appear effect hang on the same badge.
        engine::Sprite* bgRaw = bg.Get();
        auto appear = MakeArmature("skillappear", nPlaySpeed, [bgRaw](engine::Armature* self, const std::string& e) {
            if (e == "skillappear") bgRaw->SetVisible(true);
            // The end of the effect shows the plate too, so the badge ends up visible even if the
            // skillappear event did not come.
            if (e == "aniFinish") {
                bgRaw->SetVisible(true);
                self->RemoveFromParent();
            }
        });
        badge->AddChild(appear);
        appear->GetAnimation().Play("Animation1");
        ++n;
    }
    return n;
}

// Replays the flashes stored by ShowPreFightSkillMark. The count starts again at 1 for each side,
// so both sides flash side by side, badge after badge, with steps of 0.1 before Dur. The lists are
// kept, so this can be called again.
void FightUI::FlashBuffers() {
    for (auto* list : {&tOwnBufferArmatures, &tEnemyBufferArmatures}) {
        int k = 1;
        for (const auto& flash : *list) {
            flash->SetVisible(true);
            // The effect was made when its badge appeared; the play speed may have changed since
            // then.
            flash->GetAnimation().SetSpeedScale(nPlaySpeed);
            engine::Armature* raw = flash.Get();
            // Drops a delayed start left from an earlier call, which would otherwise restart the
            // effect a second time.
            flash->StopAllActions();
            flash->RunAction(Seq({MakeRef<engine::DelayTime>(Dur(0.1f * static_cast<float>(k))),
                                  Call([raw] { raw->GetAnimation().Play("Animation1"); })}));
            ++k;
        }
    }
}

// Plays the word effect on the acting side and, once it finishes, makes the guild skills' badges
// from number 1 and calls done. ShowPreFightSkill counts on these numbers being taken first. With
// no skills, done runs at once, without effect or sound.
void FightUI::ShowUnionSkill(const FightRoundPlayData& entry, const std::vector<std::int64_t>& unionSkills,
                             FightStep done) {
    if (unionSkills.empty()) {
        if (done) done();
        return;
    }
    auto names = std::make_shared<std::vector<std::string>>();
    for (std::int64_t id : unionSkills) {
        auto skill = fight_rows::Skill(id);
        // Names are gathered now and kept by the effect's callback; ids without a skill row are
        // left out.
        if (skill) names->push_back(fight_rows::Text(*skill, "skillName"));
    }
    const bool own = entry.isOwn();
    const engine::Size size = gDeviceLogicResolutionSize;
    std::weak_ptr<void> alive = AliveToken();
    auto word = MakeArmature("effect_word1114", nPlaySpeed,
                             [this, alive, own, names, done](engine::Armature* self, const std::string& e) {
                                 if (e != "aniFinish") return;
                                 self->RemoveFromParent();
                                 // If the UI is gone by the time the effect ends, neither the
                                 // badges are made nor done called.
                                 if (alive.expired()) return;
                                 ShowPreFightSkillMark(*names, own, 1);
                                 if (done) done();
                             });
    // The two places mirror each other about the middle of the screen: at a width of 1000 they are
    // 270 and 730.
    word->SetPosition(own ? 0.35f * size.width - 80 : 0.65f * size.width + 80, 0.5f * size.height + 100);
    panelCardPerform->AddNode(word);
    word->GetAnimation().Play("Animation2");
    PlaySound(SoundMgr::EFFECT_SKILL_COND_DONE.data());
}

// Puts the node at its start, waits if asked, moves it and then calls back with the node. The
// duration goes through Dur while the delay is used as given, and the sound plays at the call,
// before any delay.
void FightUI::CardEnterScene(RefPtr<engine::Node> node, Vec2 startPos, Vec2 destPos, float delayTime, float duration,
                             std::function<void(engine::Node*)> callback) {
    PlaySound(SoundMgr::EFFECT_CARD_FLY.data());
    node->SetPosition(startPos);
    std::vector<RefPtr<engine::TimedAction>> steps;
    if (delayTime > 0) steps.push_back(MakeRef<engine::DelayTime>(delayTime));
    steps.push_back(EaseOutMove(Dur(duration), destPos));
    // The action runs on this very node, so the callback holds a plain pointer rather than a
    // reference that would tie the node to itself.
    engine::Node* raw = node.Get();
    steps.push_back(Call([raw, callback] {
        if (callback) callback(raw);
    }));
    node->RunAction(Seq(std::move(steps)));
}

// --- value changes ------------------------------------------------------------------------------

void FightUI::ChangeValue(engine::BitmapLabel* label, double change, double current, ChangeMarker& marker) {
    if (change > 0 || change < 0) {
        label->AddNode(GenerateValueChangeEffect(change > 0));
        // Rounded down, so 99.7 shows as 99; a value that does not fit the integer type shows as
        // 0.
        label->SetText(fmt::format("{}", engine::TruncatedInt(std::floor(current)).value_or(0)));
        marker["haveEffect"] = true;
        // Overwritten by each non-zero change, so the last one recorded for a side decides its
        // direction.
        marker["isAdd"] = change > 0;
        label->AddNode(GenerateValueChangeLabel(change));
    }
}

// Whole numbers take the same path through double, which holds them exactly up to 2 to the power
// of 53.
void FightUI::ChangeValue(engine::BitmapLabel* label, std::int64_t change, std::int64_t current, ChangeMarker& marker) {
    ChangeValue(label, static_cast<double>(change), static_cast<double>(current), marker);
}

// Attack goes before defence on each side, so with attack up and defence down the side's marker
// says loss. Only the single effect receives done; the team flashes run alongside and do not hold
// up the step.
void FightUI::ShowAddtionEffect(const PosEffectCfg& values, std::optional<bool> /*own*/, FightStep done) {
    ChangeMarker own, enemy;
    ChangeValue(lblLeftDamage, values.ownEffect.addtionAttackValue, values.ownEffect.currentAttackValue, own);
    ChangeValue(lblLeftDefence, values.ownEffect.addtionDefenceValue, values.ownEffect.currentDefenceValue, own);
    ChangeValue(lblRightDamage, values.enemyEffect.addtionAttackValue, values.enemyEffect.currentAttackValue, enemy);
    ChangeValue(lblRightDefence, values.enemyEffect.addtionDefenceValue, values.enemyEffect.currentDefenceValue, enemy);
    ShowSingleAddtionEffect(own, enemy, std::move(done));
    ShowTeamAddtionEffect(values);
}

// Plays the gain or loss effect where the portrait stands at this moment and tints the portrait.
// The effect is a node of the card panel, not a child of the portrait, so it does not follow later
// movement. done runs when the effect finishes.
void FightUI::PortraitBuff(engine::Node* portrait, bool isAdd, bool stopActions, FightStep done) {
    auto buff = MakeArmature("jineng_1", nPlaySpeed, [done](engine::Armature* self, const std::string& e) {
        if (e != "aniFinish") return;
        self->RemoveFromParent();
        if (done) done();
    });
    buff->SetPosition(portrait->GetPosition());
    panelCardPerform->AddNode(buff);
    if (isAdd) {
        buff->GetAnimation().Play("Animation1", 0);
        auto particle = engine::ParticleSystem::Create(gEffectPath + "/parti_jineng_1_01/parti_jineng_1_01.plist");
        particle->SetPosition(portrait->GetPosition());
        panelCardPerform->AddNode(particle);
    } else {
        buff->GetAnimation().Play("Animation2");
    }
    // Has to come before the tint is started, or it would stop the tint as well.
    if (stopActions) portrait->StopAllActions();
    portrait->RunAction(CreateTintAction(isAdd));
}

// Calls done exactly once if each effect finishes: after the own portrait's effect if that is
// shown, otherwise after the enemy's, otherwise straight away. The sound depends on the marker
// alone, so it also plays for a side that has no portrait.
void FightUI::ShowSingleAddtionEffect(const ChangeMarker& own, const ChangeMarker& enemy, FightStep done) {
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/jineng_1/jineng_1.ExportJson");
    const bool ownShown = own.haveEffect && sprCurrentOwnPortrait;
    if (own.haveEffect) {
        PlaySound(SoundMgr::EFFECT_BUFFER.data());
        if (sprCurrentOwnPortrait) PortraitBuff(sprCurrentOwnPortrait.Get(), own.isAdd, true, done);
    }
    const bool enemyShown = enemy.haveEffect && sprCurrentEnemyPortrait;
    if (enemy.haveEffect) {
        PlaySound(SoundMgr::EFFECT_BUFFER.data());
        if (sprCurrentEnemyPortrait) {
            // When both sides show an effect, the own one already carries done; passing it here
            // too would advance the fight twice.
            PortraitBuff(sprCurrentEnemyPortrait.Get(), enemy.isAdd, false, ownShown ? FightStep() : done);
        }
    }
    if (!ownShown && !enemyShown && done) done();
}

// Flashes the small avatars touched by a team effect. A list holds a flag for each of five
// positions and then a sixth entry; a shorter list, or one whose sixth entry is 3, is passed over.
// Nothing happens while the property panel is hidden.
void FightUI::ShowTeamAddtionEffect(const PosEffectCfg& values) {
    if (!panelPlayerProperty->IsVisible()) return;
    auto applies = [](const engine::Value& list) {
        return list.is_array() && list.size() >= 6 && engine::AsInt(list[5]).value_or(0) != 3;
    };
    for (bool own : {true, false}) {
        const engine::Value& list = own ? values.ownTeamEffect : values.enemyTeamEffect;
        if (!applies(list)) continue;
        for (int pos = 1; pos <= 5; ++pos) {
            // Positions count from 1 and list entries from 0, so position 5 reads entry 4. A zero,
            // or an entry that is not a number, means the position is not affected.
            if (engine::AsInt(list[static_cast<std::size_t>(pos - 1)]).value_or(0) == 0) continue;
            engine::Widget* panel = (own ? tPanelOwnAvatars : tPanelEnemyAvatars)[pos];
            if (!panel) continue;
            auto flash = MakeArmature("jineng_1", nPlaySpeed, [](engine::Armature* self, const std::string& e) {
                if (e == "aniFinish") self->RemoveFromParent();
            });
            flash->SetScale(0.2f);
            flash->SetPosition(panel->FromCorner({0.5f * panel->GetContentSize().width, 0.5f * panel->GetContentSize().height}));
            panel->AddNode(flash);
            flash->GetAnimation().Play("Animation1", 0);
            if (auto* image = panel->FindChild("imgAvatar")) {
                // The side picks the colour, not the list's value: own avatars get the gain tint
                // and enemy ones the loss tint. Each sprite needs an action of its own, so a new
                // one is built every time.
                for (engine::Node* sprite : image->GetNodes()) sprite->RunAction(CreateTintAction(own));
            }
        }
    }
}

// Builds the number that drifts away from a value and removes itself. The change is rounded down:
// 2.7 gives +2 and -0.5 gives -1, while 0.5 gives 0 and so an empty label.
RefPtr<engine::Node> FightUI::GenerateValueChangeLabel(double nValue) {
    // a change past the 64-bit range is shown as none, as a missing one would be
    const std::int64_t v = engine::TruncatedInt(std::floor(nValue)).value_or(0);
    RefPtr<engine::BitmapLabel> label;
    // The number rises from the value's top edge, or falls from its bottom edge, above or below
    // the value itself, clear of the value beside it and of the name above.
    if (v > 0) {
        label = engine::BitmapLabel::Create(fmt::format("+{}", v), FontFile("number_red.fnt"));
        label->SetPosition(0, kValueChangeStart);
        label->RunAction(MakeRef<engine::MoveTo>(Dur(0.3f), Vec2{0, kValueChangeEnd}));
    } else if (v < 0) {
        label = engine::BitmapLabel::Create(fmt::format("{}", v), FontFile("number_blue.fnt"));
        label->SetPosition(0, -kValueChangeStart);
        label->RunAction(MakeRef<engine::MoveTo>(Dur(0.3f), Vec2{0, -kValueChangeEnd}));
    } else {
        label = engine::BitmapLabel::Create("", FontFile("number_red.fnt"));
    }
    label->SetName("valueChange");
    // The wait starts together with the move, so it includes the move's 0.3 and leaves the number
    // standing for another 0.5, both before Dur.
    const float wait = v != 0 ? Dur(0.3f) + Dur(0.5f) : Dur(0.5f);
    label->RunAction(Seq({MakeRef<engine::DelayTime>(wait), MakeRef<engine::RemoveSelf>()}));
    return label;
}

// The returned effect is already playing and takes itself off its parent at the end; the caller
// just adds it.
RefPtr<engine::Node> FightUI::GenerateValueChangeEffect(bool isUpEffect) {
    const std::string name = isUpEffect ? "up2" : "down2";
    auto effect = MakeArmature(name, nPlaySpeed, [](engine::Armature* self, const std::string& e) {
        if (e == "aniFinish") self->RemoveFromParent();
    });
    effect->SetName(name);
    effect->GetAnimation().Play("Animation1");
    return effect;
}

// Takes 0.7 seconds in all: 0.2 to the colour, 0.3 held and 0.2 back to white, which is the
// untinted state.
RefPtr<engine::TimedAction> FightUI::CreateTintAction(bool isAdd) {
    // Fixed times: the tint reads the same at every play speed.
    return Seq({isAdd ? MakeRef<engine::TintTo>(0.2f, 255, 255, 102) : MakeRef<engine::TintTo>(0.2f, 51, 102, 255),
                MakeRef<engine::DelayTime>(0.3f), MakeRef<engine::TintTo>(0.2f, 255, 255, 255)});
}

// Returns true when the tip was shown, meaning the button's function is refused, and false when
// the system is open and the caller may go on. A skip refused with code 2 shows the fixed text and
// does not look at the open state.
bool FightUI::CreateFlyLabel(engine::Widget* uBtn, bool isSkip, int openID, bool isLeft) {
    // The PvP entry follows directly after the normal one, so an openID of 10 is looked up as 11
    // there.
    const int id = openID + (isPvP ? 1 : 0);
    const bool byCode = isSkip && nSkipCode == 2;
    if (!byCode && open_system::GetSystemIsOpen(id, false)) return false;
    std::string text = "无法跳过未通关的副本";
    if (!byCode) {
        const engine::Value* row = open_system::GetConfigById(id);
        // Without a configuration row the tip still appears, with no words on it.
        text = row ? LanguageReader::GetString(fight_rows::Text(*row, "tips")) : std::string();
    }
    auto tip = engine::Sprite::Create(gImagesPath + "/fight_common/explore_bg01.png");
    tip->SetName("flyTip");
    auto label = MakeRef<engine::Label>();
    label->SetFontName(FontFile("fzctjs.ttf"));
    label->SetFontSize(25);
    label->SetColor({255, 0, 0});
    label->SetTextDirect(text);
    label->SetName("flyTipText");
    const engine::Size size = tip->GetContentSize();
    label->SetPosition(0.5f * size.width, 0.5f * size.height);
    tip->AddChild(label);
    // Clears what was added to the button, an earlier tip included, so repeated presses do not
    // pile tips up.
    uBtn->RemoveAllNodes();
    const float d = isLeft ? -1.0f : 1.0f;
    // under the button, or over it for a button at the screen's foot, where the tip would leave it
    const bool atFoot = uBtn->ConvertToWorldSpace({0, 0}).y < 1.5f * size.height;
    // A left tip 200 wide starts at x -120, slides to 80, stays a second and slides back to -120;
    // a right one runs from 120 to -80 and back.
    tip->SetPosition(d * 0.6f * size.width, atFoot ? size.height : -size.height);
    uBtn->AddNode(tip);
    // Fixed times: the tip is read at the same pace whatever the play speed.
    tip->RunAction(Seq({MakeRef<engine::MoveBy>(0.2f, Vec2{-d * size.width, 0}), MakeRef<engine::DelayTime>(1.0f),
                        MakeRef<engine::MoveBy>(0.2f, Vec2{d * size.width, 0}), MakeRef<engine::RemoveSelf>()}));
    return true;
}

// --- generals' portraits, bars, descriptions ----------------------------------------------------

RefPtr<engine::Node> FightUI::MakePortrait(bool own, std::int64_t position) {
    const engine::Value* res = ResAt(own, position);
    if (!res) return nullptr;
    auto sprite = engine::GraySprite::Create(gCardsPath + "/large_photo/" + TextOf(res, "largeImageId") + ".png");
    sprite->SetName(own ? "portraitOwn" : "portraitEnemy");
    // without its art the portrait says whose it is, on this node only: the file is the card's
    // large picture, which card cells show under a name label of their own
    sprite->SetArtWords(TextOf(res, "cardName"));
    panelPortraitPerform->AddNode(sprite);
    return sprite;
}

// The total marks follow the portraits: PortraitEnterScene turns them on and PortraitExitScene
// turns them off.
void FightUI::ShowTotalMarks(bool shown) {
    for (const char* path : {"panelLInfo/imgLTotalDamage", "panelLInfo/imgLTotalDefence", "panelRInfo/imgRTotalDamage",
                             "panelRInfo/imgRTotalDefence"}) {
        Find<engine::Widget>(path)->SetVisible(shown);
    }
}

// Brings in both sides' generals for one position, with their names and info boards. done runs
// once, when the last portrait to be started has arrived; with noneAnimation, or with no
// portraits, it runs before this call returns.
void FightUI::PortraitEnterScene(int position, FightStep done, bool noneAnimation) {
    ShowTotalMarks(true);
    // The members are about to be overwritten; without this the old sprites would stay on the
    // panel with nothing left here to remove them.
    if (sprCurrentOwnPortrait || sprCurrentEnemyPortrait) {
        engine::LogInfo("FightUI: a portrait was still on stage; it is removed");
        if (sprCurrentOwnPortrait) sprCurrentOwnPortrait->RemoveFromParent();
        if (sprCurrentEnemyPortrait) sprCurrentEnemyPortrait->RemoveFromParent();
        sprCurrentOwnPortrait = sprCurrentEnemyPortrait = nullptr;
    }
    for (bool own : {true, false}) {
        RefPtr<engine::Node> portrait = MakePortrait(own, position);
        // A side without a portrait keeps its name label and board as they are.
        if (!portrait) continue;
        (own ? sprCurrentOwnPortrait : sprCurrentEnemyPortrait) = portrait;
        (own ? lblOwnCardName : lblEnemyCardName)->SetText(TextOf(ResAt(own, position), "cardName"));
        engine::Widget* board = own ? panelOwnInfo : panelEnemyInfo;
        // A slide still running from the last exit would otherwise carry the board off again.
        board->StopAllActions();
        const Vec2 in = inStageInfoPanelPos[own ? 0 : 1];
        if (noneAnimation) {
            board->SetPosition(in);
        } else {
            board->SetPosition(outOfStageInfoPanelStartPos[own ? 0 : 1]);
            // The wait of 0.1 and the move of 0.4 add up to the portrait's 0.5, so board and
            // portrait arrive together.
            board->RunAction(Seq({MakeRef<engine::DelayTime>(Dur(0.1f)), EaseOutMove(Dur(0.4f), in)}));
        }
    }
    engine::Node* own = sprCurrentOwnPortrait.Get();
    engine::Node* enemy = sprCurrentEnemyPortrait.Get();
    auto finish = [done](engine::Node*) {
        if (done) done();
    };
    // With two portraits the enemy's carries the callback and the own one gets none, so done is
    // not called twice.
    if (own) PortraitEnterSceneAnimate(own, true, enemy ? nullptr : std::function<void(engine::Node*)>(finish), noneAnimation);
    if (enemy) PortraitEnterSceneAnimate(enemy, false, finish, noneAnimation);
    if (!own && !enemy && done) done();
}

// Slides portraits and boards out, then removes the portraits and clears both members, which tells
// later steps that the stage is empty. With no portraits, done runs at once and the boards do not
// move.
void FightUI::PortraitExitScene(FightStep done) {
    ShowTotalMarks(false);
    RefPtr<engine::Node> own = sprCurrentOwnPortrait, enemy = sprCurrentEnemyPortrait;
    if (!own && !enemy) {
        if (done) done();
        return;
    }
    std::weak_ptr<void> alive = AliveToken();
    auto finish = [this, alive, done](engine::Node*) {
        // Covers the members below and done as well: once the UI is gone, the step is not
        // continued.
        if (alive.expired()) return;
        if (sprCurrentOwnPortrait) sprCurrentOwnPortrait->RemoveFromParent();
        if (sprCurrentEnemyPortrait) sprCurrentEnemyPortrait->RemoveFromParent();
        sprCurrentOwnPortrait = sprCurrentEnemyPortrait = nullptr;
        if (done) done();
    };
    for (bool side : {true, false}) {
        engine::Node* portrait = (side ? own : enemy).Get();
        if (!portrait) continue;
        // The enemy's slide carries the ending whenever there is an enemy; the own one does so
        // just when it is alone.
        const bool last = !side || !enemy;
        PortraitExitSceneAnimate(portrait, side, last ? std::function<void(engine::Node*)>(finish) : nullptr);
        engine::Widget* board = side ? panelOwnInfo : panelEnemyInfo;
        board->StopAllActions();
        board->RunAction(Seq({MakeRef<engine::DelayTime>(Dur(0.2f)),
                              MakeRef<engine::MoveTo>(Dur(0.5f), outOfStageInfoPanelStartPos[side ? 0 : 1])}));
    }
}

// Returns the height at which a portrait stands in a duel: the middle of the screen, or lower if
// its top edge would rise above the limit. Say the middle is 320, the limit 220 and the portrait
// 400 high, anchored at its centre: its top would be at 520, so it drops by 300 to 20 and its top
// lands on 220.
float FightUI::PortraitStandY(const engine::Node& portrait) {
    const float middle = 0.5f * gDeviceLogicResolutionSize.height;
    // The absolute value keeps the height positive for a portrait mirrored by a negative scale.
    const float height = portrait.GetContentSize().height * std::abs(portrait.GetScaleY());
    const float top = middle + (1 - portrait.GetAnchorPoint().y) * height;
    const float highest = middle - kPortraitTopBelowMiddleInDuel;
    return top > highest ? middle - (top - highest) : middle;
}

// Scales the portrait to fit between the top of its board and the fighters' line less a gap, and
// returns the y to place it at. The scale is changed here, so this is more than a query.
float FightUI::FitGeneral(engine::Node& portrait, bool own) const {
    // Nothing darkens the field while the generals stand: they keep off the resting line, whose
    // fighters (and the avatar rows under the boards) stay in sight.
    const engine::Widget* board = own ? panelOwnInfo : panelEnemyInfo;
    // Uses the board's resting place, not its present one, because the board may still be waiting
    // off stage or sliding in.
    const float boardTop = inStageInfoPanelPos[own ? 0 : 1].y + (1 - board->GetAnchorPoint().y) * board->GetContentSize().height;
    const float feet = (isPvP ? 0.5f : PVEFightScene::monsterStandPosYPercent) * gDeviceLogicResolutionSize.height;
    const float room = feet - kGeneralGap - boardTop;
    const float height = portrait.GetContentSize().height;
    // With no picture size or no room there is nothing to fit: the scale is left alone and the
    // division below is not reached.
    if (height <= 0 || room <= 0) return feet - kGeneralGap;
    // Shrinks but never enlarges. With the board's top at 100, room of 300 and a height of 400,
    // the scale is 0.75; anchored at its centre, the portrait is placed at 250 and fills 100 to
    // 400.
    const float k = std::min(1.0f, room / height);
    portrait.SetScale(k);
    return boardTop + portrait.GetAnchorPoint().y * height * k;
}

// Works out the resting place first, since outside a duel that also sets the portrait's scale,
// which is needed with or without animation. With noneAnimation the callback runs before the call
// returns.
void FightUI::PortraitEnterSceneAnimate(engine::Node* node, bool isFromLeft, std::function<void(engine::Node*)> callback,
                                        bool noneAnimation, bool inDuel) {
    const engine::Size size = gDeviceLogicResolutionSize;
    const float half = 0.5f * kPortraitWidth;
    const Vec2 target{isFromLeft ? half : size.width - half, inDuel ? PortraitStandY(*node) : FitGeneral(*node, isFromLeft)};
    if (noneAnimation) {
        node->SetPosition(target);
        if (callback) callback(node);
        return;
    }
    // Starts half a portrait width outside the edge and ends half a width inside, at an unchanged
    // height.
    node->SetPosition(isFromLeft ? -half : size.width + half, target.y);
    node->RunAction(Seq({EaseOutMove(Dur(0.5f), target), Call([node, callback] {
                             if (callback) callback(node);
                         })}));
}

// Moves the portrait a full portrait width past its edge, keeping its height. The node is not
// removed here; that is left to the callback.
void FightUI::PortraitExitSceneAnimate(engine::Node* node, bool isGoLeft, std::function<void(engine::Node*)> callback) {
    const float x = isGoLeft ? -kPortraitWidth : gDeviceLogicResolutionSize.width + kPortraitWidth;
    node->RunAction(Seq({MakeRef<engine::EaseOut>(MakeRef<engine::MoveTo>(Dur(0.5f), Vec2{x, node->GetPosition().y}), 3.0f),
                         Call([node, callback] {
                             if (callback) callback(node);
                         })}));
}

// 45 of 60 gives 75. The division is done in floating point, so a maximum of 0 yields infinity or
// no number rather than stopping the program.
void FightUI::UpdateBlood(bool own, std::int64_t maximum, double current) {
    // Passed on unchanged: a maximum of 0 or a value above it is the bar's to draw.
    const double percent = 100.0 * current / static_cast<double>(maximum);
    (own ? lbarBloodLeftPlayer : lbarBloodRightPlayer)->SetPercent(static_cast<float>(percent));
}

// The text goes to the side opposite the one acting: own skills are described on the right. The
// other label is not touched, so an older text there stays until HideSkillDescription is called.
void FightUI::ShowSkillDescription(const std::string& text, bool own) {
    engine::Label* label = own ? lblRightSkillDesc : lblLeftSkillDesc;
    label->SetTextDirect(text);
    label->SetVisible(true);
}

// Hides both labels, so the caller need not remember which side was shown.
void FightUI::HideSkillDescription() {
    lblLeftSkillDesc->SetVisible(false);
    lblRightSkillDesc->SetVisible(false);
}

// Clears just the dark layer; portraits and cards are not touched here. Stopping its actions first
// ends a darkening still under way, which would otherwise work against this fade. Without a layer
// the call does nothing.
void FightUI::RemovePanelAndBigPic() {
    if (!layerBlack) return;
    layerBlack->StopAllActions();
    layerBlack->RunAction(MakeRef<engine::FadeTo>(0.1f, 0));  // fixed: the skip clears at once
}
