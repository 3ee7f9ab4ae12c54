/*
 * Plays the opening as a run of steps read from the begin_config table. ShowOpenDialogue resets
 * the state, then operatorNow advances stepIndex_ and starts the step that the row's type asks
 * for; a step hands control back by calling operatorNow again, usually from a later callback. Past
 * the last row CloseUI removes the layer and calls the end callback. The choices in sex_ and
 * relic_ shape later talk, portraits and the adviser. run_ grows at each start and end, so
 * closures that remember an older value do nothing.
 */
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/intro/opening_parts.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature_data.h"
#include "engine/gray_sprite.h"
#include "engine/label_node.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/data/reader/shield_font_reader.h"
#include "game/data/reader/story_reader.h"
#include "game/net/net_request.h"
#include "game/scene/fight/fight_layer.h"
#include "game/system/event/event_arg.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/story/main_story.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

// Value of each colour channel for the side not chosen, against 255 for the chosen one.
constexpr std::uint8_t kTint = 100;
constexpr float kSexPortraitScale = 0.8f;
constexpr float kHeroScale = 0.9f;
constexpr float kSummonLift = 50.0f;
constexpr float kPlateFont = 28.0f;
constexpr float kPlateMargin = 10.0f;

std::string PlateImage() { return gImagesPath + "/common/explore_bg_name.png"; }
// Built afresh from gEffectPath at each call, so loading and unloading name the same file only
// while that path stays the same.
std::string SummonArmatureFile() {
    return fmt::format("{}/{}/{}.ExportJson", gEffectPath, OpeningDialogue::kSummonArmature,
                       OpeningDialogue::kSummonArmature);
}

std::string TextOf(const engine::Value& v) {
    std::optional<std::string> text = table::AsText(v);
    return text ? *text : std::string();
}

// Null when the table cannot be read; operatorNow then counts no rows and closes the opening at
// once, so its end callback still runs.
const table::Table* BeginTable() {
    try {
        return &table::ReaderTable("begin_config");
    } catch (const engine::ScriptError& e) {
        engine::LogError("[opening] begin_config: {}", e.what());
        return nullptr;
    }
}

// A name plate with its text in the middle, hung on `parent` at `at`.
// `at` is measured from the parent's lower-left corner, whatever space its children sit in.
void HangPlate(engine::Node& parent, engine::Vec2 at, engine::Vec2 anchor, const std::string& text) {
    engine::RefPtr<engine::Sprite> plate = engine::Sprite::Create(PlateImage());
    plate->SetName("plate");
    plate->SetAnchorPoint(anchor);
    plate->SetPosition(parent.FromCorner(at));
    auto label = engine::MakeRef<engine::TextLabel>(text, "", kPlateFont);
    label->SetName("plateText");
    // The plate is at least as wide and high as its text with a margin, so the text lies on it.
    const engine::Size image = plate->GetContentSize(), words = label->GetContentSize();
    // The margin counts twice across but once in height: a text of 200 by 34 on an image of 150 by
    // 40 gives a plate of 220 by 44, with 10 free at each side and 5 above and below.
    const engine::Size size{std::max(image.width, words.width + kPlateMargin * 2), std::max(image.height, words.height + kPlateMargin)};
    plate->SetContentSize(size);
    label->SetPosition({size.width / 2, size.height / 2});
    plate->AddChild(label);
    parent.AddChild(plate);
}

// The opening offers the battle none of the optional delegate operations.
class OpeningFightDelegate : public FightDelegate {};

}  // namespace

namespace opening_parts {

std::string LargePhoto(const std::string& name) { return gCardsPath + "/large_photo/" + name + ".png"; }
std::string FightBossMap() { return gCopysPath + "/fight_boss.png"; }

}  // namespace opening_parts

using namespace opening_parts;

// --- layouts -----------------------------------------------------------------------------------------

const LayoutLookups& OpeningDialogue::BeginLayout() {
    // No lookups are listed because the loaded root is only hung on the layer, never searched.
    static const LayoutLookups kLayout{"OpeningDialogue", "openBegin.json", {}};
    return kLayout;
}

const LayoutLookups& OpeningDialogue::SexLayout() {
    // The paths must match the widget names in the layout file letter for letter, "GrilTouchPanel"
    // included; AddSelectSexLayer and ChooseSex look up the same spellings.
    static const LayoutLookups kLayout{"OpeningDialogue sex", "SelectSex.json", {
        {"BlackImage", "ImageView"}, {"BoyImage", "ImageView"}, {"GirlImage", "ImageView"},
        {"BoyTouchPanel", "Panel"}, {"GrilTouchPanel", "Panel"}, {"EnterButton", "Button"},
        {"BoyTouchPanel/lblSex", "Label"}, {"GrilTouchPanel/lblSex", "Label"},
    }};
    return kLayout;
}

const LayoutLookups& OpeningDialogue::RelicLayout() {
    static const LayoutLookups kLayout{"OpeningDialogue relic", "selectSYW.json", {
        {"BlackImage", "ImageView"}, {"SelectBlackImage", "ImageView"}, {"SelectPanel", "Panel"},
        {"SelectPanel/ButtonOne", "Button"}, {"SelectPanel/ButtonTwo", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& OpeningDialogue::SummonLayout() {
    static const LayoutLookups kLayout{"OpeningDialogue summon", "Zhaohuan.json", {
        {"BlackImage", "ImageView"}, {"WorldPanel", "Panel"}, {"WorldPanel/Label_3", "Label"},
    }};
    return kLayout;
}

const LayoutLookups& OpeningDialogue::NameLayout() {
    static const LayoutLookups kLayout{"OpeningDialogue name", "getName.json", {
        {"BlackImage", "ImageView"}, {"BodyImage", "ImageView"}, {"NamePanel", "Panel"},
        {"NamePanel/panelInputName", "Panel"}, {"NamePanel/EnsureButton", "Button"},
        {"NamePanel/RandButton", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& OpeningDialogue::HomeBlockLayout() {
    static const LayoutLookups kLayout{"OpeningDialogue home", "touchPanel.json", {}};
    return kLayout;
}

// --- life --------------------------------------------------------------------------------------------

OpeningDialogue::~OpeningDialogue() {
    // The event system holds this object's address while it listens, so the registration must end
    // before the object does.
    RemoveListener();
    if (layer_) layer_->RemoveFromParent(true);
}

// Creates the layer on first use and returns the same one until CloseUI or DesToryAllRes gives it
// up. A layout that fails to load still leaves a usable, empty layer.
engine::Node* OpeningDialogue::GetUILayer() {
    if (!layer_) {
        layer_ = engine::MakeRef<engine::TouchGroup>();
        layer_->SetName("openingDialogue");
        root_ = engine::LoadLayout(BeginLayout().layoutFile);
        if (root_) {
            layer_->AddWidget(root_);
        } else {
            engine::LogError("[opening] layout {} does not load", BeginLayout().layoutFile);
        }
    }
    return layer_.Get();
}

// Maps the relic choice to an adviser id; 0 while relic_ is still -1, before the choice.
std::int64_t OpeningDialogue::AdviserId() const {
    if (relic_ == 1) return MainStory::kAdviserDaji;
    if (relic_ == 2) return MainStory::kAdviserSiegfried;
    return 0;
}

// Wraps a step's continuation so that it runs only for the showing that made it and only while the
// layer stands. Talk, timed actions and the demo battle may all report back after the opening has
// ended.
std::function<void()> OpeningDialogue::Guarded(std::function<void()> fn) {
    const int run = run_;
    std::weak_ptr<int> alive = alive_;
    return [this, run, alive, fn = std::move(fn)] {
        // alive must be tested first: once the object is gone, reading run_ or layer_ through
        // `this` would be invalid, and && stops before that.
        if (!alive.expired() && run == run_ && layer_) fn();
    };
}

void OpeningDialogue::ShowOpenDialogue(std::function<void()> callback) {
    // every showing starts as a new opening
    ++run_;
    GetUILayer();
    callback_ = std::move(callback);
    // operatorNow increments before it reads, so 0 makes row 1 the first step.
    stepIndex_ = 0;
    sex_ = 1;
    relic_ = -1;
    summonSide_ = 1;
    heroIndex_ = 0;
    heroes_.clear();
    operatorNow();
}

void OpeningDialogue::operatorNow() {
    const table::Table* rows = BeginTable();
    // With no table this is 0, so the first pass ends in CloseUI and rows is never dereferenced
    // below while null.
    const int last = rows != nullptr ? static_cast<int>(rows->GetRows().size()) : 0;
    while (true) {
        ++stepIndex_;
        if (stepIndex_ > last) {
            CloseUI();
            return;
        }
        const engine::Value* row = table::LookupDirect(*rows, engine::Value(stepIndex_));
        // A missing row reads as type 0 and is passed over. The summon type must therefore stay
        // different from 0, since its case dereferences row.
        const std::int64_t type = row != nullptr ? engine::GetInt(*row, "type", 0) : 0;
        switch (type) {
            case kTypeTalk: AddTalkLayer(); return;
            case kTypeFlash: AddLightMove(); return;
            case kTypeSex: AddSelectSexLayer(); return;
            case kTypeRelic: AddSelectSYWLayer(); return;
            case kTypeName: AddGetUserName(); return;
            case kTypeSummon: AddZhaoHuan(*row); return;
            case kTypeFight: AddFight(); return;
            case kTypeHome: TurnToMainLayer(); return;
            default:
                // a row of another type is passed over
                engine::LogInfo("[opening] step {} of type {} passed over", stepIndex_, type);
        }
    }
}

// Needs layer_ to exist. Unlike GetUILayer it throws when the layout does not load, because the
// steps go on to look up widgets in it.
engine::RefPtr<engine::Widget> OpeningDialogue::AddLayout(const char* file) {
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(file);
    if (!root) throw engine::ScriptError(fmt::format("OpeningDialogue: layout {} does not load", file));
    layer_->AddWidget(root);
    return root;
}

// Takes the member by reference so that it ends up null, which the touch handlers read as "this
// step is over". A null root is accepted.
void OpeningDialogue::RemoveLayout(engine::RefPtr<engine::Widget>& root) {
    if (root) root->RemoveFromParent(true);
    root.Reset();
}

// --- talk and flash ------------------------------------------------------------------------------------

void OpeningDialogue::AddTalkLayer() {
    UIMgr::StoryArgs args;
    args.type = 1;
    // The story player gets the table row's number, so a talk step's text is found by its place in
    // begin_config.
    args.index = stepIndex_;
    args.sex = sex_;
    args.canMouId = AdviserId();
    args.finishCallback = Guarded([this] { operatorNow(); });
    gUIMgr->ShowStory(args);
}

void OpeningDialogue::AddLightMove() {
    flash_ = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, gDeviceLogicResolutionSize);
    flash_->SetName("openingFlash");
    // Starts invisible, since the fade-in raises it to full white; at order 10 it lies over the
    // summoned heroes (5) and their effect (6).
    flash_->SetOpacity(0);
    layer_->AddChild(flash_, 10);
    engine::ColorLayer* flash = flash_.Get();
    flash_->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::FadeIn>(kFlashTime), engine::MakeRef<engine::CallFunc>(Guarded([this, flash] {
            // The action runs on the flash being removed; without this reference the last one
            // could go while the callback is still at work.
            engine::RefPtr<engine::ColorLayer> keep(flash);
            flash->RemoveFromParent(true);
            flash_.Reset();
            operatorNow();
        }))}));
}

// --- sex and relic ---------------------------------------------------------------------------------------

void OpeningDialogue::AddSelectSexLayer() {
    sexRoot_ = AddLayout(SexLayout().layoutFile.c_str());
    auto* black = engine::FindWidget<engine::ImageView>(*sexRoot_, "BlackImage", "SelectSex.json");
    black->LoadTexture(FightBossMap());
    black->SetScale(gScale);
    auto* boy = engine::FindWidget<engine::ImageView>(*sexRoot_, "BoyImage", "SelectSex.json");
    auto* girl = engine::FindWidget<engine::ImageView>(*sexRoot_, "GirlImage", "SelectSex.json");
    boySprite_ = engine::GraySprite::Create(LargePhoto(MainStory::PlayerPortrait(1)));
    girlSprite_ = engine::GraySprite::Create(LargePhoto(MainStory::PlayerPortrait(2)));
    for (auto [holder, sprite] : {std::pair{boy, boySprite_.Get()}, std::pair{girl, girlSprite_.Get()}}) {
        sprite->SetScale(kSexPortraitScale);
        sprite->SetPosition(screen_kit::SlotCentre(*holder));
        holder->AddChild(engine::RefPtr<engine::Node>(sprite));
        holder->SetTouchEnabled(true);
    }
    // Selects a side before any touch, so pressing enter straight away confirms a choice the
    // screen already shows.
    ChooseSex(1);
    // One handler serves both panels and the enter button and tells them apart by the sender's
    // tag, so the tags in the layout file must agree with the kTag constants.
    auto handler = [this, run = run_](engine::Widget* sender, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended || run != run_ || !sexRoot_) return;
        switch (sender->GetTag()) {
            case kTagBoy: ChooseSex(1); break;
            case kTagGirl: ChooseSex(2); break;
            case kTagEnter: {
                // The pressed button belongs to this layout and its listener is still running, so
                // the tree is held until the case is done.
                engine::RefPtr<engine::Widget> keep = sexRoot_;
                operatorNow();
                RemoveLayout(sexRoot_);
                boySprite_.Reset();
                girlSprite_.Reset();
                break;
            }
            default: break;
        }
    };
    for (const char* name : {"BoyTouchPanel", "GrilTouchPanel", "EnterButton"}) {
        engine::FindWidget<engine::Widget>(*sexRoot_, name, "SelectSex.json")->AddTouchEventListener(handler);
    }
}

// Records the choice and repaints both sides. With sex 2 the girl's portrait, image and caption
// turn full white and the boy's drop to the tint. AddSelectSexLayer must have set sexRoot_ for the
// captions to follow.
void OpeningDialogue::ChooseSex(int sex) {
    sex_ = sex;
    const engine::Color3 full{255, 255, 255}, tint{kTint, kTint, kTint};
    if (boySprite_) boySprite_->SetColor(sex == 1 ? full : tint);
    if (girlSprite_) girlSprite_->SetColor(sex == 2 ? full : tint);
    if (!sexRoot_) return;
    // The panels and their captions show the choice too, so it reads without the portraits' art.
    const std::pair<const char*, int> sides[] = {{"BoyImage", 1}, {"GirlImage", 2}, {"BoyTouchPanel/lblSex", 1},
                                                 {"GrilTouchPanel/lblSex", 2}};
    for (const auto& [path, side] : sides) {
        if (auto* w = engine::FindWidget<engine::Widget>(*sexRoot_, path, "SelectSex.json")) w->SetColor(sex == side ? full : tint);
    }
}

void OpeningDialogue::AddSelectSYWLayer() {
    relicRoot_ = AddLayout(RelicLayout().layoutFile.c_str());
    auto* black = engine::FindWidget<engine::ImageView>(*relicRoot_, "BlackImage", "selectSYW.json");
    black->LoadTexture(FightBossMap());
    black->SetScale(gScale);
    auto* hero = engine::FindWidget<engine::ImageView>(*relicRoot_, "SelectBlackImage", "selectSYW.json");
    hero->LoadTexture(LargePhoto(MainStory::PlayerPortrait(sex_ == 1 ? 1 : 2)));
    hero->SetScale(gScale);
    const engine::Size size = hero->GetContentSize();
    // The offset is negative, so the plate hangs below the picture: at gScale 1 its top edge lies
    // 640 / 6, about 106.7, under the lower edge.
    HangPlate(*hero, {size.width / 2, -(640.0f * gScale) / 6}, {0.5f, 1.0f}, "迷之少年");
    // Makes one listener per button, each carrying its relic number and the showing it belongs to.
    auto choose = [this, run = run_](int relic) {
        return [this, run, relic](engine::Widget*, engine::TouchEventType t) {
            if (t != engine::TouchEventType::Ended || run != run_ || !relicRoot_) return;
            // Set before operatorNow, because the next step may already ask AdviserId() for the
            // adviser.
            relic_ = relic;
            engine::RefPtr<engine::Widget> keep = relicRoot_;
            // Comes before operatorNow and clears relicRoot_, so a second touch on either button
            // finds the step over and cannot advance the opening twice.
            RemoveLayout(relicRoot_);
            operatorNow();
        };
    };
    // the first button holds the relic of the second adviser
    engine::FindWidget<engine::Widget>(*relicRoot_, "SelectPanel/ButtonOne", "selectSYW.json")->AddTouchEventListener(choose(2));
    engine::FindWidget<engine::Widget>(*relicRoot_, "SelectPanel/ButtonTwo", "selectSYW.json")->AddTouchEventListener(choose(1));
}

// --- summon shows -------------------------------------------------------------------------------------------

void OpeningDialogue::AddZhaoHuan(const engine::Value& row) {
    summonRoot_ = AddLayout(SummonLayout().layoutFile.c_str());
    auto* black = engine::FindWidget<engine::ImageView>(*summonRoot_, "BlackImage", "Zhaohuan.json");
    black->LoadTexture(FightBossMap());
    black->SetScale(gScale);
    // The row's beginIndex names a story line. A line that is found lists the heroes to summon;
    // one that is not found means the adviser's own arrival, handled further down.
    const engine::Value* found = StoryReader::GetStory(engine::Value(engine::GetInt(row, "beginIndex", 0)));
    const engine::Value line = found != nullptr ? *found : engine::Value();
    if (found != nullptr) {
        const std::string caption = TextOf(line.value("content", engine::Value()));
        auto* world = engine::FindWidget<engine::Widget>(*summonRoot_, "WorldPanel", "Zhaohuan.json");
        // size() counts bytes, so in UTF-8 a caption of a single Chinese character (3 bytes) hides
        // the panel as an empty one does, while two characters (6 bytes) are shown.
        if (caption.size() <= 3) {
            world->SetVisible(false);
        } else {
            engine::FindWidget<engine::Label>(*summonRoot_, "WorldPanel/Label_3", "Zhaohuan.json")->SetText(caption);
        }
    }
    // The load call stands left of ||, so it runs at every summon; the old flag on the right keeps
    // an earlier success from being forgotten when a later call returns false.
    summonLoaded_ = engine::ArmatureCache::Instance().AddArmatureFileInfo(SummonArmatureFile()) || summonLoaded_;

    if (found == nullptr) {
        // the adviser's arrival: the summon screen's card reveal closes itself after 3 s
        gUIMgr->OpenSimpleCard(AdviserId());
        // The reveal reports nothing back to this class, so the step is timed here. This path goes
        // to operatorNow directly and leaves summonSide_ as it was.
        layer_->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
            engine::MakeRef<engine::DelayTime>(kRevealTime), engine::MakeRef<engine::CallFunc>(Guarded([this] {
                RemoveLayout(summonRoot_);
                operatorNow();
            }))}));
        return;
    }
    const engine::Value* images = engine::Find(line, "imageId");
    const engine::Value* names = engine::Find(line, "roleName");
    if (images == nullptr || !images->is_array() || images->empty()) {
        // a summon line without heroes shows nothing to wait for
        engine::LogError("[opening] summon line {} lists no heroes", engine::GetInt(row, "beginIndex", 0));
        // Still goes through FinishSummon, so an empty summon also switches the side for the next
        // one.
        FinishSummon();
        return;
    }
    heroIndex_ = 0;
    heroes_.clear();
    (void)names;
    // The count is above 0 here, which SummonHero needs because it divides the screen width by it.
    SummonHero(line, images->size());
}

// Shows one hero and arranges the next: the effect's "aniStart" event puts up the portrait, and
// its "aniFinish" event either calls this method again or ends the step. The heroes therefore
// appear one after another, never together.
void OpeningDialogue::SummonHero(const engine::Value& line, std::size_t count) {
    // k is this hero's index, while heroIndex_ already points at the next one when the events
    // arrive.
    const std::size_t k = heroIndex_++;
    const engine::Size window = gDeviceLogicResolutionSize;
    // With a width of 960 and three heroes a column is 320 wide: side 1 places them at x 160, 480
    // and 800, side 2 at 800, 480 and 160.
    const float column = window.width / static_cast<float>(count);
    // the enemy fills its columns from the left, the player's side from the right
    const float x = summonSide_ == 1 ? column * (static_cast<float>(k) + 0.5f)
                                     : window.width - column * (static_cast<float>(k) + 0.5f);
    const engine::Vec2 at{x, window.height / 2 + kSummonLift};
    engine::RefPtr<engine::Armature> tips = engine::Armature::Create(kSummonArmature);
    tips->SetName(kSummonArmature);
    tips->SetAnchorPoint({0.5f, 0.5f});
    tips->SetPosition(at);
    // The closure holds a plain pointer, since a counted one would have the armature's own
    // callback keep the armature alive.
    engine::Armature* raw = tips.Get();
    const int run = run_;
    tips->GetAnimation().SetFrameEventCallFunc([this, run, raw, line, count, k, at](const std::string& ev, int) {
        if (run != run_ || !layer_) return;
        if (ev == "aniStart") {
            // Known to be an array with more than k entries: AddZhaoHuan checked it and took count
            // from its size. The names have no such check, so a missing one gives an empty plate.
            const engine::Value& images = line["imageId"];
            const engine::Value* names = engine::Find(line, "roleName");
            const std::string name = names != nullptr && names->is_array() && k < names->size() ? TextOf((*names)[k]) : "";
            engine::RefPtr<engine::Sprite> hero = engine::Sprite::Create(LargePhoto(TextOf(images[k])));
            hero->SetName("summonHero" + std::to_string(k + 1));
            hero->SetScale(kHeroScale * gScale);
            hero->SetPosition(at);
            // The previous hero is only hidden; the list keeps them all until FinishSummon removes
            // them together.
            if (!heroes_.empty()) heroes_.back()->SetVisible(false);
            const engine::Size size = hero->GetContentSize();
            HangPlate(*hero, {size.width / 2, size.height / 4}, {0.5f, 0.5f}, name);
            layer_->AddChild(hero, 5);
            heroes_.push_back(hero);
        } else if (ev == "aniFinish") {
            // Held because this callback is run by the armature's own animation and still reads
            // its captured values after the removal.
            engine::RefPtr<engine::Armature> keep(raw);
            raw->RemoveFromParent(true);
            // With three heroes the index is 1, 2 and 3 at the three finishes, so the third one
            // ends the step.
            if (heroIndex_ < count) {
                SummonHero(line, count);
            } else {
                FinishSummon();
            }
        }
    });
    tips->GetAnimation().Play("none", 0);
    layer_->AddChild(tips, 6);
}

void OpeningDialogue::FinishSummon() {
    for (auto& hero : heroes_) hero->RemoveFromParent(true);
    heroes_.clear();
    // The sides alternate with each summon that passes through here: 1, then 2, then 1 again.
    summonSide_ = summonSide_ == 1 ? 2 : 1;
    heroIndex_ = 0;
    // Must come before operatorNow: a summon row directly after this one stores its new layout in
    // summonRoot_, which a later removal would take away.
    RemoveLayout(summonRoot_);
    operatorNow();
}

// --- demo battle and home page ------------------------------------------------------------------------------------

void OpeningDialogue::AddFight() {
    FightData record;
    try {
        std::string error;
        // Anything but a non-empty list is turned into an exception, so a parse failure and a
        // wrong shape share the one handler below.
        const std::optional<engine::Value> shipped = engine::ParseJson(DemoRecordText(), &error);
        if (!shipped || !shipped->is_array() || shipped->empty()) {
            throw engine::ScriptError("the demo record is no reply list " + error);
        }
        record.Parse((*shipped)[0], true, FightData::DEMO_FIGHT);
    } catch (const std::exception& e) {
        // a broken shipped record must not strand the player in the opening
        engine::LogError("[opening] demo record: {}; the battle is passed over", e.what());
        // Moves on to the next row as if the battle had been fought; the half-filled record is
        // dropped on return.
        operatorNow();
        return;
    }
    // Can only be copied once Parse has filled tEnemyInfo.
    record.enemyName = record.tEnemyInfo.userName;
    record.enemyLevel = record.tEnemyInfo.level;
    // The result of the battle is ignored, as the opening goes on the same way whoever wins. The
    // fight scene is left before the next step starts. If the opening has ended meanwhile, the
    // guard skips both calls.
    gUIMgr->EnterFightScene(record, [done = Guarded([this] {
                                gUIMgr->ExitFightScene();
                                operatorNow();
                            })](bool, std::int64_t, int) { done(); },
                            std::make_shared<OpeningFightDelegate>(), std::string("fight_boss"), 3);
}

void OpeningDialogue::TurnToMainLayer() {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    // May run on to CloseUI and drop the layer, so the touch block below hangs on the manager's
    // top layer and uses nothing of the opening.
    operatorNow();
    // the home page takes no touch during its first second
    engine::RefPtr<engine::Widget> blockerRoot = engine::LoadLayout(HomeBlockLayout().layoutFile);
    if (!blockerRoot) return;
    auto blocker = engine::MakeRef<engine::TouchGroup>();
    blocker->SetName("openingTouchBlock");
    blocker->AddWidget(blockerRoot);
    gUIMgr->AddToTopLayer(blocker);
    // The task captures the blocker itself and not this object, so it can still remove it after
    // the opening is gone.
    screen_kit::FrameScheduler().ScheduleOnce([blocker] { blocker->RemoveFromParent(true); }, kHomeBlockTime,
                                                        "opening touch block");
}

// Ends the opening and reports it. A second call finds no layer and an empty callback, so the end
// is reported once per showing.
void OpeningDialogue::CloseUI() {
    if (layer_) {
        // layer_ is emptied before the removal, so a guarded continuation that fires during it
        // already finds the opening over.
        engine::RefPtr<engine::TouchGroup> layer = std::move(layer_);
        layer->RemoveFromParent(true);
    }
    root_.Reset();
    // Makes closures of the finished showing stale even if the callback below starts a new one.
    ++run_;
    // Moved to a local first, so the callback may set callback_ anew by showing the opening again.
    // The explicit null is needed because a moved-from std::function has no defined content.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
    RemoveListener();
    UnloadSummonArmature();
}

// Drops the opening without reporting an end: the callback is cleared, not called. Does nothing
// once the layer has gone, so it may follow CloseUI.
void OpeningDialogue::DesToryAllRes() {
    if (!layer_) return;
    engine::RefPtr<engine::TouchGroup> layer = std::move(layer_);
    layer->RemoveFromParent(true);
    root_.Reset();
    sexRoot_.Reset();
    relicRoot_.Reset();
    summonRoot_.Reset();
    nameRoot_.Reset();
    nameBox_.Reset();
    heroes_.clear();
    callback_ = nullptr;
    // Continuations still waiting in talk, timers or the battle now fail their run check.
    ++run_;
    RemoveListener();
    UnloadSummonArmature();
}

// May be called any number of times, as the flag lets only the first call after a registration
// through. gEvent is tested because the destructor also comes here, when the event system may be
// gone already.
void OpeningDialogue::RemoveListener() {
    if (!listening_) return;
    if (gEvent != nullptr) gEvent->Remove(gEventId.E_RANDOM_NAME, this, &OpeningDialogue::HandleRandomNameResp);
    listening_ = false;
}

// Gives the armature file back once, however many summons loaded it, and does nothing if none did.
void OpeningDialogue::UnloadSummonArmature() {
    if (!summonLoaded_) return;
    engine::ArmatureCache::Instance().RemoveArmatureFileInfo(SummonArmatureFile());
    summonLoaded_ = false;
}
