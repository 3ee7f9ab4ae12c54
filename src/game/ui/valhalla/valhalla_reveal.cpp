// The reveal of a draw and its results page, on the summon screen's module object: a crystal
// whose colour follows the first card, its flash showing the first card, then one card every 3 s
// (several cards) or the 5 s / 10 s pace of a single card; then the list of every drawn card.
#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/anim/particle_system.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_res_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_neighbours.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/valhalla/valhalla_ui.h"

namespace {

// The second delay starts when the tap is armed, not when the page opens, so an untouched single
// card gives way to the results after 5 + 5 = 10 s.
constexpr float kSingleTapDelay = 5.0f, kSingleAutoDelay = 5.0f, kRevealStep = 3.0f;
constexpr int kListPriority = -2, kTouchStartPriority = -1000;  // the latter never claims a touch
// kFlashIn serves both halves of the white flash. With kDetailsDelay the details appear 1/6 + 1/6
// + 1, about 1.33 s after a card starts, well inside the 3 s before the next one.
constexpr float kFlashIn = 1.0f / 6, kPictureFade = 0.5f, kDetailsDelay = 1.0f, kSimpleClose = 3.0f;

std::string LargePicture(const std::string& resouname) { return gCardsPath + "/large_photo/" + resouname + ".png"; }

engine::Color3 SkillColor(std::int64_t rarity, engine::Color3 keep) {
    switch (rarity) {
        case 1: return {255, 255, 255};
        case 2: return {8, 245, 97};
        case 3: return {252, 21, 21};
        default: return keep;
    }
}

// The file without a number belongs to stage 2; stage 1 and values not listed, 0 included, share
// the _1 image.
std::string StarImage(std::int64_t wakeStage) {
    switch (wakeStage) {
        case 2: return "/common/pub_level_star.png";
        case 3: return "/common/pub_level_star_3.png";
        default: return "/common/pub_level_star_1.png";
    }
}

// Both effects are loaded whatever the first card is, because SkillChain plays drawcard0901 even
// after a drawcard0902 crystal.
void LoadDrawEffects() {
    for (const char* name : {"drawcard0901", "drawcard0902"})
        engine::ArmatureCache::Instance().AddArmatureFileInfo(fmt::format("{}/drawcard/new/{}.ExportJson", gEffectPath, name));
}

}  // namespace

const LayoutLookups& ValhallaUI::RevealLayout() {
    static const LayoutLookups kLayout{"ValhallaUI reveal", "CallSpecial.json", {
        {"specialPanel", "Panel"}, {"imgvBg", "ImageView"}, {"grainPanel", "Panel"}, {"showPanel", "Panel"},
        {"showPanel/callspriteimage", "ImageView"}, {"explainPanel", "Panel"}, {"explainPanel/lblHeroName", "Label"},
        {"lblDamageNum", "Label"}, {"lblDefenseNum", "Label"},
        {"panelSkillBack_1", "Panel"}, {"panelSkillBack_1/skillnamelbl", "Label"}, {"skillbackImage_1", "ImageView"},
        {"panelSkillBack_2", "Panel"}, {"panelSkillBack_2/skillnamelbl", "Label"}, {"skillbackImage_2", "ImageView"},
        {"panelSkillBack_3", "Panel"}, {"panelSkillBack_3/skillnamelbl", "Label"}, {"skillbackImage_3", "ImageView"},
        {"imgvStar_1", "ImageView"}, {"imgvStar_2", "ImageView"}, {"imgvStar_3", "ImageView"},
        {"imgvStar_4", "ImageView"}, {"imgvStar_5", "ImageView"}, {"imgvStar_6", "ImageView"},
        {"showallbtn", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& ValhallaUI::ResultLayout() {
    static const LayoutLookups kLayout{"ValhallaUI results", "ShowCallResult.json", {
        {"imgvBg", "ImageView"}, {"btnReturn", "Button"}, {"btnChargeShow", "Button"},
    }};
    return kLayout;
}

// Needs revealPage_, which ShowResults clears. A callback that can fire later must make sure the
// overlay still exists before it calls this.
engine::Widget* ValhallaUI::Reveal(std::string_view path) const {
    return engine::FindWidget<engine::Widget>(*revealPage_, path, "CallSpecial.json");
}

// --- reveal --------------------------------------------------------------------------------------

void ValhallaUI::CallReqcallback() {
    if (root) root->StopAllActions();
    calltab = gvalhalladata.GetCalltab();
    const std::size_t n = calltab.size();
    if (n == 0) {
        // Nothing to reveal: the results page at once, so the player is never left on an overlay
        // without a way out.
        ShowResults();
        return;
    }
    RemoveRevealTimer();
    if (drawOverlay_) drawOverlay_->RemoveFromParent(true);
    engine::RefPtr<engine::Widget> page = engine::LoadLayout("CallSpecial.json");
    if (!page) return;
    revealPage_ = page.Get();
    drawOverlay_ = engine::MakeRef<engine::TouchGroup>();
    drawOverlay_->AddWidget(page);
    Reveal("imgvBg")->SetScale(gScale);
    Reveal("showPanel")->SetVisible(false);
    Reveal("explainPanel")->SetVisible(false);
    gUIMgr->GetUIController()->AddLayer(drawOverlay_);
    CallSpecialPageEvent(n);
    // The weak handle lets a delayed callback find out that alive_ has been released before it
    // touches this object; the same pattern recurs below.
    std::weak_ptr<void> alive = alive_;
    const bool several = n > 1;
    screen_kit::FrameScheduler().ScheduleNextFrame([this, alive, several] {
        if (!alive.expired() && drawOverlay_) OpenGrainpage(several);
    }, "valhalla crystal start");
}

// Sets the way from the reveal to the results. Several cards: the button, disabled until the
// crystal flashes. One card: no button; the panel takes a tap after a delay, and the results open
// by themselves if none comes. An empty draw does not get here, as CallReqcallback has already
// answered it.
void ValhallaUI::CallSpecialPageEvent(std::size_t n) {
    auto* showAll = dynamic_cast<engine::Button*>(Reveal("showallbtn"));
    std::weak_ptr<void> alive = alive_;
    auto results = [this, alive] {
        if (!alive.expired()) ShowResults();
    };
    if (n > 1) {
        showAll->SetTouchEnabled(false);
        showAll->AddTouchEventListener([results](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) results();
        });
        return;
    }
    showAll->SetVisible(false);
    showAll->SetTouchEnabled(false);
    engine::Widget* special = Reveal("specialPanel");
    // The listener is added only when the first delay has run out, so an early tap cannot skip the
    // single card.
    auto armTap = [special, results] {
        special->SetTouchEnabled(true);
        special->AddTouchEventListener([results](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) results();
        });
    };
    special->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::DelayTime>(kSingleTapDelay), engine::MakeRef<engine::CallFunc>(armTap),
        engine::MakeRef<engine::DelayTime>(kSingleAutoDelay), engine::MakeRef<engine::CallFunc>(results)}));
}

// Plays the crystal and lets its frame events drive the reveal: flash shows the first card and,
// for several cards, starts the timer for the rest; aniFinish clears the crystal away.
void ValhallaUI::OpenGrainpage(bool several) {
    LoadDrawEffects();
    // Only the first card decides: rarity 3 gives drawcard0902, any other value drawcard0901, even
    // if a later card has rarity 3.
    const std::string name = !calltab.empty() && calltab[0].rarity == 3 ? "drawcard0902" : "drawcard0901";
    engine::RefPtr<engine::Armature> crystal = engine::Armature::Create(name);
    crystal->SetName(name);
    engine::Widget* grain = Reveal("grainPanel");
    crystal->SetPosition(screen_kit::SlotCentre(*grain));
    grain->AddChild(crystal);
    engine::Armature* raw = crystal.Get();
    std::weak_ptr<void> alive = alive_;
    crystal->GetAnimation().SetFrameEventCallFunc([this, alive, raw, grain, several](const std::string& ev, int) {
        if (alive.expired()) return;
        if (ev == "flash") {
            Reveal("showPanel")->SetVisible(true);
            nextReveal_ = 0;
            RevealNext();
            if (several) {
                Reveal("showallbtn")->SetTouchEnabled(true);
                // The first card is already out, so three cards appear at the flash, 3 s and 6 s
                // after it; the tick at 9 s finds none left and RevealNext ends the timer.
                revealTimer_ = screen_kit::FrameScheduler().Schedule([this, alive](float) {
                    if (!alive.expired()) RevealNext();
                }, kRevealStep, false, "valhalla reveal");
            }
        } else if (ev == "aniFinish") {
            raw->RemoveFromParent(true);
            grain->SetVisible(false);
        }
    });
    crystal->GetAnimation().Play("Animation1", 0);
    screen_kit::PlaySound(SoundMgr::EFFECT_CRYSTAL);
}

// Shows the card at nextReveal_ and moves on by one. Past the last card it just stops the timer;
// with several cards the page then stays until the button is tapped.
void ValhallaUI::RevealNext() {
    if (nextReveal_ >= calltab.size()) {
        RemoveRevealTimer();
        return;
    }
    // ActionPage makes a new emitter for each card, so the last one goes first or they would pile
    // up.
    if (particle_) particle_->RemoveFromParent(true);
    particle_.Reset();
    ActionPage(calltab[nextReveal_++]);
}

// Shows one card behind a white flash: the layer fades in, the picture is swapped while the screen
// is white, the layer fades out, then CallCardInfo gets the card and the layer removes itself.
void ValhallaUI::ActionPage(const DrawnCard& card) {
    Reveal("explainPanel")->SetVisible(false);
    auto* picture = dynamic_cast<engine::ImageView*>(Reveal("showPanel/callspriteimage"));
    picture->LoadTexture("");
    engine::Widget* show = Reveal("showPanel");
    particle_ = engine::ParticleSystem::Create("drawcard/parti_drawcard.plist");
    const engine::Size screen = engine::Director::Get().LogicalSize();
    particle_->SetPosition({screen.width / 2, screen.height / 2 - 100});
    show->AddChild(particle_, -1);
    auto white = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, screen);
    white->SetOpacity(0);
    revealPage_->AddChild(white, 100);
    std::weak_ptr<void> alive = alive_;
    const std::string large = LargePicture(card.resouname);
    // A copy, because the details callback runs after this call has returned and card refers to an
    // element of calltab.
    const DrawnCard shown = card;
    auto appear = [alive, picture, large] {
        if (alive.expired()) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_CARD_APPEAR);
        picture->LoadTexture(large);
        picture->RunAction(engine::MakeRef<engine::FadeIn>(kPictureFade));
    };
    auto details = [this, alive, shown] {
        if (!alive.expired()) CallCardInfo(shown);
    };
    white->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::FadeIn>(kFlashIn), engine::MakeRef<engine::CallFunc>(appear),
        engine::MakeRef<engine::FadeOut>(kFlashIn), engine::MakeRef<engine::CallFunc>(details),
        engine::MakeRef<engine::RemoveSelf>()}));
}

// Fills the texts and stars at once, then shows explainPanel after 1 s and, for card types 1, 4
// and 6, starts the skill effects.
void ValhallaUI::CallCardInfo(const DrawnCard& card) {
    // The backs may still be visible from the card before; SkillChain turns them on again one at a
    // time.
    for (int i = 1; i <= 3; ++i) Reveal("skillbackImage_" + std::to_string(i))->SetVisible(false);
    dynamic_cast<engine::Label*>(Reveal("explainPanel/lblHeroName"))->SetTextDirect(card.name);
    dynamic_cast<engine::Label*>(Reveal("lblDamageNum"))->SetTextDirect(std::to_string(card.attack));
    dynamic_cast<engine::Label*>(Reveal("lblDefenseNum"))->SetTextDirect(std::to_string(card.defence));
    for (std::size_t i = 0; i < 3; ++i) {
        auto* l = dynamic_cast<engine::Label*>(Reveal(fmt::format("panelSkillBack_{}/skillnamelbl", i + 1)));
        l->SetTextDirect(card.skillname[i]);
        // A skill rarity outside 1 to 3, such as the 0 of an absent skill, leaves the label's
        // colour as it is.
        l->SetColor(SkillColor(card.skillnamecolor[i], l->GetColor()));
    }
    for (int i = 1; i <= 6; ++i) {
        auto* star = dynamic_cast<engine::ImageView*>(Reveal("imgvStar_" + std::to_string(i)));
        star->LoadTexture(gImagesPath + StarImage(card.wakeStage));
        // Quality is the number of stars: 4 shows stars 1 to 4 and hides 5 and 6, while wakeStage
        // picks the image for all six.
        star->SetVisible(i <= card.quality);
    }
    engine::Widget* explain = Reveal("explainPanel");
    std::weak_ptr<void> alive = alive_;
    const bool chain = card.cardType == 1 || card.cardType == 4 || card.cardType == 6;
    explain->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::DelayTime>(kDetailsDelay), engine::MakeRef<engine::CallFunc>([this, alive, chain, card, explain] {
            if (alive.expired()) return;
            explain->SetVisible(true);
            if (!chain) return;
            screen_kit::PlaySound(SoundMgr::EFFECT_SUMMON_SKILL_SHOW);
            SkillChain(0, card);
        })}));
}

// Plays the effect of one skill and lets its aniNext event start the next. Skill rarities 2, 3, 0
// give Animation2 on panel 1, Animation3 on panel 2, then a stop: the first rarity outside 1 to 3
// ends the chain, even if a later skill has a valid one.
void ValhallaUI::SkillChain(std::size_t skill, const DrawnCard& card) {
    if (skill >= 3) return;
    const std::int64_t rarity = card.skillnamecolor[skill];
    if (rarity < 1 || rarity > 3) return;
    engine::Widget* panel = Reveal(fmt::format("panelSkillBack_{}", skill + 1));
    engine::RefPtr<engine::Armature> anim = engine::Armature::Create("drawcard0901");
    anim->SetPosition(screen_kit::SlotCentre(*panel));
    panel->AddChild(anim);
    engine::Armature* raw = anim.Get();
    std::weak_ptr<void> alive = alive_;
    anim->GetAnimation().SetFrameEventCallFunc([this, alive, raw, skill, card](const std::string& ev, int) {
        // ShowResults may have taken the overlay away while the effect ran; Reveal would then have
        // no page to search.
        if (alive.expired() || drawOverlay_ == nullptr) return;
        if (ev == "aniNext") {
            Reveal(fmt::format("skillbackImage_{}", skill + 1))->SetVisible(true);
            SkillChain(skill + 1, card);
        } else if (ev == "aniFinish") {
            raw->RemoveFromParent(true);
        }
    });
    anim->GetAnimation().Play(rarity == 3 ? "Animation3" : "Animation2", 0);
}

// May be called with no timer running. Resetting the handle is what makes a second call return at
// once.
void ValhallaUI::RemoveRevealTimer() {
    if (revealTimer_ == engine::kNoSchedule) return;
    screen_kit::FrameScheduler().Unschedule(revealTimer_);
    revealTimer_ = engine::kNoSchedule;
}

// --- results -------------------------------------------------------------------------------------

void ValhallaUI::ShowResults() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // The timer goes before the page, since a later tick would look for widgets on a page that is
    // no longer there.
    RemoveRevealTimer();
    if (drawOverlay_) drawOverlay_->RemoveFromParent(true);
    drawOverlay_.Reset();
    revealPage_ = nullptr;
    particle_.Reset();
    // Drops the results of an earlier draw and puts the display style back to attack and defence.
    RemoveSceondPanel();
    resultPage_ = engine::LoadLayout("ShowCallResult.json");
    if (!resultPage_) return;
    if (MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl()) main->AddSecondPanel(resultPage_);
    if (gUIMgr->IsShowNewUserGuide()) gUIMgr->DidOpenUI(UIDef::UI_ID_VALHALLA_RESULT, resultPage_.Get());
    engine::FindWidget<engine::ImageView>(*resultPage_, "imgvBg", "ShowCallResult.json")->SetScale(gScale);
    std::weak_ptr<void> alive = alive_;
    auto on = [alive](std::function<void()> fn) {
        return [alive, fn = std::move(fn)](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended && !alive.expired()) fn();
        };
    };
    engine::FindWidget<engine::Button>(*resultPage_, "btnReturn", "ShowCallResult.json")
        ->AddTouchEventListener(on([this] { OnReturn(); }));
    engine::FindWidget<engine::Button>(*resultPage_, "btnChargeShow", "ShowCallResult.json")
        ->AddTouchEventListener(on([this] {
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            gvalhalladata.bDisplayStyle = !gvalhalladata.bDisplayStyle;
            // The offset is read before the reload and put back after it, so the list stays where
            // the player had scrolled it.
            const engine::Vec2 offset = tblv_->GetContentOffset();
            tblv_->ReloadData();
            tblv_->SetContentOffset(offset);
        }));
    ShowCardList();
    if (bCallResultBox) Neighbours().ShowMessageBox(kOverflowNote);
    // the draw may have used the free diamond draw the bar's summon button points at
    if (MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl()) main->AddRedPointMsg();
}

// Builds the list on the results page. Its width follows the screen while its height is fixed: 825
// at a screen width of 960, 825 * 1280 / 960 = 1100 at 1280.
void ValhallaUI::ShowCardList() {
    const engine::Size screen = engine::Director::Get().LogicalSize();
    // Above the page's own touch group (the page panel swallows touches), below the pop-ups.
    tblv_ = engine::MakeRef<engine::TableView>(&valhallaCardDelegate, engine::Size{825.0f * screen.width / 960, 437},
                                               kListPriority);
    tblv_->SetName("tblvResult");
    engine::Widget* sample = team_utils::GetSampleLayout();
    engine::Widget* cell = sample != nullptr ? sample->FindChild("panelCardSample") : nullptr;
    // SetCellNode takes its node out of its parent, so it gets a clone and the shared sample stays
    // whole. A null template gives empty cells and a log entry.
    valhallaCardDelegate.SetCellNode(cell != nullptr ? cell->Clone() : engine::RefPtr<engine::Widget>());
    tblv_->SetPosition({screen.width * 0.07f, screen.height * 0.15f});
    std::weak_ptr<void> alive = alive_;
    valhallaCardDelegate.SetOnDetailClosed([this, alive] {
        if (alive.expired() || !tblv_) return;
        const engine::Vec2 offset = tblv_->GetContentOffset();
        tblv_->ReloadData();
        tblv_->SetContentOffset(offset);
    });
    // Where every touch on the results page began: a detail button opens only for a touch that
    // began on it.
    auto starts = engine::MakeRef<engine::TouchLayer>();
    // The lower number is served first, so the start is stored before the list reacts; returning
    // false lets the touch go on to the list and the buttons.
    starts->SetTouchHandler(kTouchStartPriority, false, {[this](const engine::Touch& t) {
        gvalhalladata.oStartPos = t.location;
        return false;
    }, nullptr, nullptr, nullptr});
    resultPage_->AddChild(starts);
    tblv_->ReloadData();
    resultPage_->AddChild(tblv_);
}

void ValhallaUI::OnReturn() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    RemoveSceondPanel();
    // The summon page is set up again only if it still exists; the main scene is reported as open
    // either way.
    if (root) {
        SetTVAction();
        InitUI();
    }
    MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
    gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main != nullptr ? main->GetRoot() : nullptr);
}

// Also called when no results page is open, as in ShowResults before the first list. The table and
// the template are released along with the page, so the delegate holds no template between two
// lists.
void ValhallaUI::RemoveSceondPanel() {
    gvalhalladata.bDisplayStyle = false;
    tblv_.Reset();
    valhallaCardDelegate.SetCellNode(nullptr);
    if (resultPage_) resultPage_->RemoveFromParent(true);
    resultPage_.Reset();
}

// --- single-card reveal of the opening ------------------------------------------------------------

engine::Node* ValhallaUI::GetSimpleUILayer(std::int64_t cardId) {
    if (simpleUILayer_) return simpleUILayer_.Get();
    engine::RefPtr<engine::Widget> page = engine::LoadLayout("CallSpecial.json");
    if (!page) return nullptr;
    simpleUILayer_ = engine::MakeRef<engine::TouchGroup>();
    simpleUILayer_->AddWidget(page);
    auto find = [&page](std::string_view path) { return engine::FindWidget<engine::Widget>(*page, path, "CallSpecial.json"); };
    find("imgvBg")->SetScale(gScale);
    find("showPanel")->SetVisible(true);
    find("explainPanel")->SetVisible(false);
    find("showallbtn")->SetVisible(false);
    auto* picture = dynamic_cast<engine::ImageView*>(find("showPanel/callspriteimage"));
    picture->LoadTexture("");
    const engine::Size screen = engine::Director::Get().LogicalSize();
    auto particle = engine::ParticleSystem::Create("drawcard/parti_drawcard.plist");
    particle->SetPosition({screen.width / 2, screen.height / 2 - 100});
    find("showPanel")->AddChild(particle, -1);
    auto white = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, screen);
    white->SetOpacity(0);
    page->AddChild(white, 100);
    const std::string large = LargePicture(engine::GetString(CardResReader::Get(engine::Value(cardId)), "largeImageId", ""));
    engine::RefPtr<engine::ColorLayer> flash = white;
    // Timeline on the picture: flash in at 0, picture at 1/6 s, close at 3 s, the last delay being
    // 3 - 1/6. These callbacks do not use this object, so they need no alive handle.
    picture->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::CallFunc>([flash] { flash->RunAction(engine::MakeRef<engine::FadeIn>(kFlashIn)); }),
        engine::MakeRef<engine::DelayTime>(kFlashIn), engine::MakeRef<engine::CallFunc>([picture, large, flash] {
            screen_kit::PlaySound(SoundMgr::EFFECT_CARD_APPEAR);
            picture->LoadTexture(large);
            picture->RunAction(engine::MakeRef<engine::FadeIn>(kPictureFade));
            flash->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
                engine::MakeRef<engine::FadeOut>(kFlashIn), engine::MakeRef<engine::RemoveSelf>()}));
        }),
        engine::MakeRef<engine::DelayTime>(kSimpleClose - kFlashIn),
        engine::MakeRef<engine::CallFunc>([] {
            if (gUIMgr != nullptr) gUIMgr->CloseSimpleCard();
        })}));
    return simpleUILayer_.Get();
}

void ValhallaUI::DestroySimpleCard() { simpleUILayer_.Reset(); }

// --- registration --------------------------------------------------------------------------------

void RegisterValhallaScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<ValhallaUIPort>([] { return std::make_unique<ValhallaUI>(); });
    mgr.DeclareLayout(ValhallaUI::Layout());
    mgr.DeclareLayout(ValhallaUI::RevealLayout());
    mgr.DeclareLayout(ValhallaUI::ResultLayout());
}
