/*
 * Plays one scripted conversation as a chain of timed steps. Show collects the lines into lines_
 * and starts OpenCurtain, whose end callback shows the first line through NextSentence. From then
 * on a tap or the timer set by AutoPlaySentence calls NextSentence again, until the lines run out
 * or the skip button is pressed. StoryFinish then slides the speaker out, and putDownBlackImage
 * lowers the band, removes the layer and runs the caller's callback. The delayed steps share two
 * one-way flags: finished_ once the ending has begun and gone_ once Destroy has run. They check an
 * alive token before touching any member, because they may fire after the player is deleted.
 */
#include "game/ui/story/main_story.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/data/reader/story_reader.h"
#include "game/data/user_info.h"
#include "game/ui/screen_kit.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

// One name serves as folder, file name and armature name, so the three have to change together.
constexpr const char* kArrowName = "arrow_0905";
// Type 1 stories ending before this line play over the battle map, later ones over the home page.
constexpr std::int64_t kFirstHomeLine = 25;

// Init loads the arrow by this path and Destroy unloads it by the same one, so both go through
// here.
std::string ArrowFile() { return fmt::format("{}/{}/{}.ExportJson", gEffectPath, kArrowName, kArrowName); }

std::string LargePhoto(const std::string& name) { return gCardsPath + "/large_photo/" + name + ".png"; }

// A column's value as text: numbers and texts; 0, absent and other kinds give "".
std::string TextOf(const engine::Value& row, const char* column) {
    const engine::Value* v = engine::Find(row, column);
    if (v == nullptr) return {};
    std::optional<std::string> text = table::AsText(*v);
    return text ? *text : std::string();
}

std::int64_t IntOf(const engine::Value& row, const char* column) { return engine::GetInt(row, column, 0); }

// Whatever does not convert to an integer counts as 0, which the code below reads as "not set".
std::int64_t AsWhole(const engine::Value& v) { return engine::AsInt(v).value_or(0); }

// The row of a talk table by its key, or nothing when the table or the row is missing.
const engine::Value* TalkRow(std::string_view table, std::int64_t key) {
    // A failed lookup becomes nullptr instead of leaving NextSentence as an exception: one bad
    // talk table costs a line its text, not the whole story.
    try {
        return table::LookupDirect(table::ReaderTable(table), engine::Value(key));
    } catch (const engine::ScriptError& e) {
        engine::LogError("[story] talk table {}: {}", table, e.what());
        return nullptr;
    }
}

}  // namespace

// Lists each path that Init looks up, with its widget kind. A widget renamed or moved in the
// layout has to be changed in both places.
const LayoutLookups& MainStory::Layout() {
    static const LayoutLookups kLayout{"MainStory", kLayoutFile, {
        {"imgBg", "ImageView"},
        {"panelStory", "Panel"},
        {"imgBodyLeft", "ImageView"},
        {"imgBodyRight", "ImageView"},
        {"downBlackImage", "ImageView"},
        {"btnSkip", "Button"},
        {"panelStory/panelDialog", "Panel"},
        {"panelStory/panelDialog/lblDialog", "Label"},
        {"panelStory/panelDialog/lblName", "Label"},
        {"panelStory/panelDialog/jiantouPanel", "Panel"},
        {"panelStory/leftNameImage", "ImageView"},
        {"panelStory/leftNameImage/leftNameLabel", "Label"},
        {"panelStory/rightNameImage", "ImageView"},
        {"panelStory/rightNameImage/rightNameLabel", "Label"},
    }};
    return kLayout;
}

MainStory::MainStory() : UIBase("MainStory") {}

// A story can be dropped without Destroy having run, and the scheduler would still hold the timer.
// After Destroy this does nothing, since the handle is already cleared.
MainStory::~MainStory() { StopAutoTimer(); }

std::string MainStory::AdviserName(std::int64_t adviserId) {
    if (adviserId == kAdviserDaji) return "妲己";
    if (adviserId == kAdviserSiegfried) return "齐格飞";
    return {};
}

// Gives the bare picture name; LargePhoto adds folder and extension. An unknown id gives "", on
// which NextSentence leaves the portraits as they are.
std::string MainStory::AdviserPortrait(std::int64_t adviserId) {
    if (adviserId == kAdviserDaji) return "daji_1_l";
    if (adviserId == kAdviserSiegfried) return "siegfried_1_l";
    return {};
}

// 1 is male and 2 female. Other values, 0 for "not set" among them, give no portrait.
std::string MainStory::PlayerPortrait(std::int64_t sex) {
    if (sex == 1) return "playermale_1_l";
    if (sex == 2) return "playerfemale_1_l";
    return {};
}

void MainStory::Init(engine::RefPtr<engine::Widget> root) {
    UIBase::Init(std::move(root));
    imgBg = Find<engine::ImageView>("imgBg");
    panelStory = Find<engine::Widget>("panelStory");
    imgBodyLeft = Find<engine::ImageView>("imgBodyLeft");
    imgBodyRight = Find<engine::ImageView>("imgBodyRight");
    downBlackImage = Find<engine::Widget>("downBlackImage");
    btnSkip = Find<engine::Button>("btnSkip");
    panelDialog = Find<engine::Widget>("panelStory/panelDialog");
    lblDialog = Find<engine::Label>("panelStory/panelDialog/lblDialog");
    lblName = Find<engine::Label>("panelStory/panelDialog/lblName");
    jiantouPanel = Find<engine::Widget>("panelStory/panelDialog/jiantouPanel");
    leftNameImage = Find<engine::Widget>("panelStory/leftNameImage");
    leftNameLabel = Find<engine::Label>("panelStory/leftNameImage/leftNameLabel");
    rightNameImage = Find<engine::Widget>("panelStory/rightNameImage");
    rightNameLabel = Find<engine::Label>("panelStory/rightNameImage/rightNameLabel");

    // The armature data has to be in the cache before Create can find it by name. The result is
    // kept so that Destroy unloads only what was loaded here.
    arrowLoaded_ = engine::ArmatureCache::Instance().AddArmatureFileInfo(ArrowFile());
    engine::RefPtr<engine::Armature> arrow = engine::Armature::Create(kArrowName);
    arrow->GetAnimation().Play("Animation1");
    arrow->SetScale(0.8f);
    arrow->SetAnchorPoint({0, 0.5f});
    jiantouPanel->AddChild(arrow, 10);

    lblDialog->SetText("");
    lblName->SetText("");
    leftNameLabel->SetText("");
    rightNameLabel->SetText("");
    // Touches stay off until the band has risen; the callback in OpenCurtain turns them on.
    // Otherwise a tap could use up the first line while the screen is still covered.
    panelStory->SetEnabled(false);
    panelStory->SetTouchEnabled(false);
    btnSkip->SetTouchEnabled(false);
    InitEvents();
}

void MainStory::InitEvents() {
    // The listeners hold a raw this, so the token is tested first and the members only after it.
    std::weak_ptr<void> alive = AliveToken();
    panelDialog->AddTouchEventListener([this, alive](engine::Widget*, engine::TouchEventType t) {
        if (alive.expired() || t != engine::TouchEventType::Ended) return;
        // a portrait sliding in holds the line
        if (animating_ || finished_) return;
        NextSentence();
    });
    // Unlike a tap on the text, skipping works while a portrait is still sliding in. The end of
    // that slide therefore checks finished_ before it shows the text box again.
    btnSkip->AddTouchEventListener([this, alive](engine::Widget*, engine::TouchEventType t) {
        if (alive.expired() || t != engine::TouchEventType::Ended) return;
        btnSkip->SetTouchEnabled(false);
        StoryFinish();
    });
}

// Both ends are included, and ids without a row are passed over, so LineCount can be smaller than
// the range: 3 to 5 with 4 missing gives two lines. A first above last adds nothing. The rows are
// copied into lines_.
void MainStory::AppendRange(std::int64_t first, std::int64_t last) {
    for (std::int64_t id = first; id <= last; ++id) {
        if (const engine::Value* line = StoryReader::GetStory(engine::Value(id))) lines_.push_back(*line);
    }
}

// Needs Init to have run, since it uses the widgets. It resets the lines and the index but not
// finished_, gone_ or the entrance flags, so one player serves one story. Types 1 and 3 without
// lines, or an unknown type, still raise the band, end at once and run the callback; only type 2
// rejects a bad range by throwing.
engine::Node* MainStory::Show(const StoryShowArgs& args) {
    finishCallback_ = args.finishCallback;
    // These are fallbacks for a player record that has no values yet; see CurrentSex and
    // CurrentAdviser.
    sex_ = args.sex.is_number() ? AsWhole(args.sex) : 0;
    adviserId_ = args.adviserId.is_number() ? AsWhole(args.adviserId) : 0;
    type_ = args.type;
    index_ = 0;
    lines_.clear();
    imgBg->SetScale(gScale);

    if (type_ == 2) {
        const engine::Value* row = StoryReader::GetFBStory(args.stageId);
        const engine::Value* range = row ? engine::Find(*row, args.before ? "dialogBeforeRange" : "dialogAfterRange")
                                         : nullptr;
        // The throw leaves Show before the band moves, so the finish callback does not run and the
        // caller has to deal with the exception.
        if (range == nullptr || !range->is_array() || range->size() != 2) {
            throw engine::ScriptError(args.before ? "剧情配置有误 1" : "剧情配置有误 2");
        }
        AppendRange(AsWhole((*range)[0]), AsWhole((*range)[1]));
        // The row's own "id" goes before the caller's stageId when looking up the stage. Without a
        // stage or a map name the layout's own background stays.
        const engine::Value* stage = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Find(*row, "id") ? (*row)["id"] : args.stageId)
                                                            : nullptr;
        const std::string map = stage ? TextOf(*stage, "fightSceneId") : std::string();
        if (!map.empty()) imgBg->LoadTexture(gCopysPath + "/" + map + ".png");
    } else if (type_ == 1) {
        const engine::Value* row = nullptr;
        // A missing table is only logged: row stays null, no lines are added and the story goes
        // straight to its ending, so the caller still gets its callback.
        try {
            row = table::LookupDirect(table::ReaderTable("begin_config"), args.index);
        } catch (const engine::ScriptError& e) {
            engine::LogError("[story] begin_config: {}", e.what());
        }
        if (row != nullptr) {
            const std::int64_t last = IntOf(*row, "endIndex");
            AppendRange(IntOf(*row, "beginIndex"), last);
            // An endIndex of 24 gives the battle map, 25 the home page.
            if (last < kFirstHomeLine) {
                imgBg->LoadTexture(gCopysPath + "/fight_boss.png");
            } else if (gUIUsePlist) {
                // The frames have to be registered first, because the next call finds the picture
                // by its frame name and not by a file path.
                engine::SpriteFrameCache::Get().AddSpriteFramesWithFile("main_bg.plist");
                imgBg->LoadTexture("mainpage_bg.png", engine::ImageKind::Frame);
            } else {
                imgBg->LoadTexture(gImagesPath + "/main_bg/mainpage_bg.png");
            }
        } else {
            engine::LogError("[story] no opening row {}", args.index.dump());
        }
    } else if (type_ == 3) {
        // A type 3 story cannot be skipped. OpenCurtain tests the type again so that it does not
        // switch the button back on.
        btnSkip->SetVisible(false);
        btnSkip->SetTouchEnabled(false);
        const engine::Value& row = BeginnerGuideReader::Get(args.guideRowId);
        AppendRange(IntOf(row, "beginIndex"), IntOf(row, "endIndex"));
    }
    // This only starts the movement. The first line comes from its callback half a second later,
    // after Show has returned the layer to the caller.
    OpenCurtain();
    return GetUILayer();
}

void MainStory::OpenCurtain() {
    std::weak_ptr<void> alive = AliveToken();
    // The band moves by its height on screen, so scale counts: a height of 600 at scale 1.5 moves
    // 900. putDownBlackImage moves it down by the same amount, back to where it started.
    const float height = downBlackImage->GetContentSize().height * downBlackImage->GetScaleY();
    downBlackImage->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::MoveBy>(kCurtainTime, engine::Vec2{0, height}),
        engine::MakeRef<engine::CallFunc>([this, alive] {
            if (alive.expired() || gone_) return;
            if (type_ != 3) btnSkip->SetTouchEnabled(true);
            panelStory->SetEnabled(true);
            panelStory->SetTouchEnabled(true);
            NextSentence();
        })}));
}

// A recorded 0 counts as not chosen yet, so the value given to Show is used: record 0 and argument
// 2 give 2. It is read anew for each line, so a choice made during the story takes effect.
std::int64_t MainStory::CurrentSex() const {
    const UserInfo* user = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    const std::int64_t recorded = user != nullptr && user->userSex.is_number() ? AsWhole(user->userSex) : 0;
    return recorded != 0 ? recorded : sex_;
}

// Unlike the sex, a recorded number wins even when it is 0; the value given to Show is used only
// if the record holds no number or there is no data manager.
std::int64_t MainStory::CurrentAdviser() const {
    const UserInfo* user = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    if (user != nullptr && user->adviserId.is_number()) return AsWhole(user->adviserId);
    return adviserId_;
}

// Side 1 is left, any other value right. The silent side gets a filler picture instead of being
// hidden, so both widgets keep their place and their entered state.
void MainStory::ShowPortrait(int side, const std::string& picture) {
    engine::ImageView* speaking = side == 1 ? imgBodyLeft : imgBodyRight;
    engine::ImageView* other = side == 1 ? imgBodyRight : imgBodyLeft;
    speaking->LoadTexture(LargePhoto(picture));
    other->LoadTexture(gImagesPath + "/common/pub_replace.png");
    // the speaker's words are set with the plate's name; the empty side says nothing
    speaking->SetArtWords({});
    other->SetArtWords({});
}

void MainStory::NextSentence() {
    if (gone_) return;
    // Reached by a tap or the timer after the last line, or on the very first call when there are
    // no lines.
    if (index_ >= lines_.size()) {
        StoryFinish();
        return;
    }
    // index_ moves on at once, so the line on screen is lines_[index_ - 1], which StoryFinish
    // relies on. With three lines it is 3 while the last one shows, and the next call ends the
    // story.
    const engine::Value& line = lines_[index_++];
    const std::int64_t roleType = IntOf(line, "roleType");
    const int side = IntOf(line, "position") == 1 ? 1 : 2;

    // text
    const std::int64_t talkKey = IntOf(line, "dialoguetId");
    // Key 0 means the line carries its own text. Any other key points into a talk table picked by
    // who speaks, so the same line can read differently for each sex or adviser.
    if (talkKey == 0) {
        lastText_ = TextOf(line, "content");
        lblDialog->SetText(lastText_);
    } else {
        std::string_view table;
        if (roleType == 1) {
            const std::int64_t sex = CurrentSex();
            table = sex == 1 ? "man_talk_config" : sex == 2 ? "girl_talk_config" : "";
        } else if (roleType == 2) {
            const std::int64_t adviser = CurrentAdviser();
            table = adviser == kAdviserDaji ? "daji_talk_config" : adviser == kAdviserSiegfried ? "qigefei_talk_config" : "";
        }
        // an unknown speaker, sex, adviser or key keeps the text shown before
        const engine::Value* talk = table.empty() ? nullptr : TalkRow(table, talkKey);
        // When the old text stays, lastText_ stays too, so the waiting time still fits what is on
        // screen.
        if (talk != nullptr) {
            lastText_ = TextOf(*talk, "content");
            lblDialog->SetText(lastText_);
        }
    }

    // portraits
    const std::string image = TextOf(line, "imageId");
    bool portrait = false;
    // A name of three bytes or less counts as no picture, and the role decides instead. A longer
    // one wins over the role.
    if (image.size() > 3) {
        ShowPortrait(side, image);
        portrait = true;
    } else if (roleType == 1) {
        const std::string picture = PlayerPortrait(CurrentSex());
        // With no known sex the pictures of the previous line stay, and portrait stays false so
        // that they are not relabelled below.
        if (!picture.empty()) ShowPortrait(side, picture);
        portrait = !picture.empty();
    } else if (roleType == 2) {
        const std::string picture = AdviserPortrait(CurrentAdviser());
        if (!picture.empty()) ShowPortrait(side, picture);
        portrait = !picture.empty();
    }

    // name plate
    leftNameImage->SetVisible(side == 1);
    // Only the speaker's plate shows. On a side's first entrance BodyGetInEff hides it again until
    // the portrait has arrived, so that call has to come after this one.
    rightNameImage->SetVisible(side == 2);
    engine::Label* plate = side == 1 ? leftNameLabel : rightNameLabel;
    const std::string roleName = TextOf(line, "roleName");
    // The length is in bytes, and a Chinese character usually takes three in UTF-8, so a single
    // one does not count as a name. "#1" stands for the player and "#2" for the adviser; other
    // short texts leave the plate's earlier text.
    if (roleName.size() > 3) {
        plate->SetText(roleName);
    } else if (roleName == "#2") {
        plate->SetText(AdviserName(CurrentAdviser()));
    } else if (roleName == "#1") {
        // before the player record holds a name the plate stays empty rather than showing
        // whoever spoke on this side before
        const UserInfo* user = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
        std::optional<std::string> name = user != nullptr ? table::AsText(user->userName) : std::nullopt;
        plate->SetText(name ? *name : std::string());
    }
    // without its art the speaker's portrait says who speaks, as the plate does; the file is the
    // card's large picture, which other screens show under a name label of their own
    if (portrait) (side == 1 ? imgBodyLeft : imgBodyRight)->SetArtWords(plate->GetText());

    // entranceState_ counts the sides that have come in; at 2 both are on screen and later lines
    // need no slide.
    if (entranceState_ < 2) BodyGetInEff(line);
    // The shortest wait, 4 s, is longer than the 0.3 s slide, so the timer does not fire during an
    // entrance and has no need to check animating_.
    AutoPlaySentence();
}

// Runs once for each side. The portrait moves inwards by its own scaled width, while plate and
// text box stay hidden until it stands still.
void MainStory::BodyGetInEff(const engine::Value& line) {
    const bool left = IntOf(line, "position") == 1;
    if (left ? leftEntered_ : rightEntered_) return;
    engine::ImageView* body = left ? imgBodyLeft : imgBodyRight;
    engine::Widget* plate = left ? leftNameImage : rightNameImage;
    // Taps on the text are ignored from here on; the callback below has to clear this or they
    // would stay ignored.
    animating_ = true;
    body->SetVisible(true);
    plate->SetVisible(false);
    panelDialog->SetVisible(false);
    const float width = body->GetContentSize().width * body->GetScaleX();
    std::weak_ptr<void> alive = AliveToken();
    body->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::MoveBy>(kSlideTime, engine::Vec2{left ? width : -width, 0}),
        engine::MakeRef<engine::CallFunc>([this, alive, left, plate] {
            if (alive.expired() || gone_) return;
            animating_ = false;
            entranceState_ = std::min(entranceState_ + 1, 2);
            (left ? leftEntered_ : rightEntered_) = true;
            // the ending may have begun meanwhile: it keeps the text box hidden
            if (finished_) return;
            plate->SetVisible(true);
            panelDialog->SetVisible(true);
        })}));
}

// The two limits meet at 20 characters: 10 characters still wait 4 s, 30 wait 6 s.
float MainStory::AutoDelay() const {
    return std::max(kMinLineTime, kTimePerChar * static_cast<float>(Utils::GetUTF8StringLength(lastText_)));
}

void MainStory::AutoPlaySentence() {
    // After a tap the previous line's timer is still pending; left running, it would cut the new
    // line short.
    StopAutoTimer();
    std::weak_ptr<void> alive = AliveToken();
    autoTimer_ = screen_kit::FrameScheduler().Schedule([this, alive](float) {
        if (!alive.expired()) NextSentence();
    }, AutoDelay(), false, "story auto-advance");
}

void MainStory::StopAutoTimer() {
    // The handle doubles as the "timer pending" flag, so this may be called at any time and more
    // than once.
    if (autoTimer_ == engine::kNoSchedule) return;
    screen_kit::FrameScheduler().Unschedule(autoTimer_);
    autoTimer_ = engine::kNoSchedule;
}

void MainStory::StoryFinish() {
    // The skip button, a tap and the timer can all lead here; only the first call starts the
    // ending.
    if (finished_ || gone_) return;
    finished_ = true;
    // the lines are over: the timer must not start the ending again
    StopAutoTimer();
    panelDialog->SetTouchEnabled(false);
    panelDialog->SetVisible(false);
    btnSkip->SetTouchEnabled(false);
    if (index_ == 0 || index_ > lines_.size()) {
        // no line was shown: nobody has to leave
        putDownBlackImage();
        return;
    }
    // The speaker leaves the way he came: this line's side, the same scaled width, the opposite
    // direction.
    const bool left = IntOf(lines_[index_ - 1], "position") == 1;
    engine::ImageView* body = left ? imgBodyLeft : imgBodyRight;
    (left ? leftNameImage : rightNameImage)->SetVisible(false);
    const float width = body->GetContentSize().width * body->GetScaleX();
    std::weak_ptr<void> alive = AliveToken();
    body->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::MoveBy>(kSlideTime, engine::Vec2{left ? -width : width, 0}),
        engine::MakeRef<engine::CallFunc>([this, alive] {
            if (!alive.expired() && !gone_) putDownBlackImage();
        })}));
}

void MainStory::putDownBlackImage() {
    const float height = downBlackImage->GetContentSize().height * downBlackImage->GetScaleY();
    std::weak_ptr<void> alive = AliveToken();
    downBlackImage->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::MoveBy>(kCurtainTime, engine::Vec2{0, -height}),
        engine::MakeRef<engine::CallFunc>([this, alive] {
            if (alive.expired() || gone_) return;
            // The callback is taken out first because Destroy, which the layer's removal may
            // already trigger, clears finishCallback_.
            std::function<void()> callback = std::move(finishCallback_);
            finishCallback_ = nullptr;
            // the layer is torn down first (its clean-up runs Destroy); the nodes stay alive
            // until this step is over
            engine::RefPtr<engine::TouchGroup> layer = uiLayer;
            if (layer) layer->RemoveFromParent(true);
            // Covers the case where removing the layer did not run Destroy.
            if (!gone_) Destroy();
            // Comes last, so the caller can open another screen or story with this one already
            // gone.
            if (callback) callback();
        })}));
}

void MainStory::Destroy() {
    if (gone_) return;
    // Set before the clean-up, so a nested call returns at the top and steps still pending do
    // nothing. Destroying a story before its end drops the callback without running it.
    gone_ = true;
    StopAutoTimer();
    if (arrowLoaded_) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(ArrowFile());
    arrowLoaded_ = false;
    lastText_.clear();
    finishCallback_ = nullptr;
    UIBase::Destroy();
}

// The maker builds a fresh player on each call, which finished_ and gone_ require, as they are not
// reset.
void RegisterStoryScreens(UIMgr& mgr) {
    mgr.DeclareLayout(MainStory::Layout());
    RegisterNewScreen<StoryPort>(mgr.Catalogue(), [] { return std::make_shared<MainStory>(); });
}
