/*
 * Drives the loading screen's changing card portraits and tips. Init takes a loaded layout, looks
 * up its widgets, shows a tip and starts a repeating timer whose ticks call ChangePortrait, which
 * also draws a new tip. Both kinds of content come from tables fetched through FindTable, which
 * may give null. The portrait and tip code checks its widgets and rows before use, so a lacking
 * layout or table leaves the screen plainer but running. The destructor stops the timer.
 */
#include "game/ui/loading.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/action_interval.h"
#include "engine/anim/armature_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/ui/layout_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/table_modules.h"
#include "game/ui/screen_kit.h"

namespace {

constexpr const char* kLayoutFile = "LoadingUI.json";
constexpr const char* kPortraitFolder = "res/cards_res/large_photo/";

// The pool ChangePortrait draws from. Each id needs a cardRes_config row whose largeImageId names
// a .png in kPortraitFolder; an id without a row only logs a warning.
const std::vector<std::int64_t> kPortraitCardIds = {
    10063, 10053, 10153, 10023, 10143, 10163, 10222, 10223, 10242, 10243, 10332, 10333, 10172, 10173,
    10183, 10192, 10193, 10203, 10252, 10253, 10263, 10283, 10543, 10102, 10103, 10212, 10213, 10113,
    10492, 10493, 10122, 10123, 10371, 10372, 10373, 10451, 10452, 10453, 10481, 10482, 10483, 10631,
    10632, 10633, 10321, 10322, 10323, 10341, 10342, 10343, 10351, 10352, 10353, 10381, 10382, 10383,
    10461, 10462, 10463, 10531, 10532, 10533, 10441, 10442, 10443, 10471, 10472, 10473, 10361, 10362,
    10363, 10401, 10402, 10403, 10411, 10412, 10413, 10501, 10502, 10503, 10561, 10562, 10563, 10601,
    10602, 10603, 10621, 10622, 10623, 10571, 10572, 10573, 10711, 10712, 10713, 10721, 10722, 10723,
};

}  // namespace

Loading::Loading() = default;

// The portrait and tip tables: the registry's once the singletons exist; before that (the hot
// update) this screen reads them from the files itself and forgets them when it goes, so the
// game reads the updated ones.
const table::Table* Loading::FindTable(std::string_view module) {
    // A ScriptError from either source is logged and becomes null, so callers must test the
    // result.
    try {
        if (gConfigReader != nullptr) return &gConfigReader->GetTable(module);
        // Made on first need and kept, so later portraits and tips use the same reader.
        if (!earlyTables_) earlyTables_ = std::make_unique<table::TableModules>(table::TableSource{});
        return earlyTables_->Require(module).FindTable(module);
    } catch (const engine::ScriptError& e) {
        engine::LogError("Loading: {}", e.what());
        return nullptr;
    }
}

Loading::~Loading() {
    StopStep();
    // The timer's callback captures this, so it must not outlive the object.
    CancelAutoChangePortrait();
}

const LayoutLookups& Loading::Layout() {
    static const LayoutLookups kLayout{"Loading", kLayoutFile, {
        {"imgBg", "ImageView"},
        {"lbarProgress", "LoadingBar"},
        {"lblPercent", "Label"},
        {"lbarProgress/imgProgressLight", "ImageView"},
        {"lblRoleName", "Label"},
        {"lblTipsMsg", "Label"},
        {"lblLoading", "Label"},
        {"lblDownloadSize", "Label"},
    }};
    return kLayout;
}

const std::vector<std::int64_t>& Loading::PortraitCardIds() { return kPortraitCardIds; }

Loading* Loading::Init(engine::RefPtr<engine::Widget> rootWidget) {
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    rootPanel = std::move(rootWidget);
    if (rootPanel) {
        uiLayer->AddWidget(rootPanel);
        const engine::Widget& root = *rootPanel;
        imgBg = engine::FindWidget<engine::ImageView>(root, "imgBg", kLayoutFile);
        lbarProgress = engine::FindWidget<engine::LoadingBar>(root, "lbarProgress", kLayoutFile);
        lblPercent = engine::FindWidget<engine::Label>(root, "lblPercent", kLayoutFile);
        // Searched inside the progress bar, not the root, so lbarProgress has to be found first.
        imgProgressLight = engine::FindWidget<engine::ImageView>(*lbarProgress, "imgProgressLight", kLayoutFile);
        lblRoleName = engine::FindWidget<engine::Label>(root, "lblRoleName", kLayoutFile);
        lblTipsMsg = engine::FindWidget<engine::Label>(root, "lblTipsMsg", kLayoutFile);
        lblLoading = engine::FindWidget<engine::Label>(root, "lblLoading", kLayoutFile);
        lblDownloadSize = engine::FindWidget<engine::Label>(root, "lblDownloadSize", kLayoutFile);
    } else {
        // Init carries on without a layout: the widget pointers stay unset and the timer still
        // runs.
        engine::LogError("Loading: {} gave no layout; the screen shows nothing", kLayoutFile);
    }
    tAllCardIds = kPortraitCardIds;
    ShowRandomTip();
    AutoChangePortrait();
    return this;
}

void Loading::AutoChangePortrait() {
    auto& scheduler = screen_kit::FrameScheduler();
    // While a rotation is running a further call does nothing, so there is never a second timer.
    if (scheduler.IsScheduled(funcAutoChangePortrait)) return;
    // The weak pointer lets a late tick see that the screen is gone and skip the call on this.
    std::weak_ptr<int> alive = alive_;
    funcAutoChangePortrait = scheduler.Schedule(
        [this, alive](float) {
            if (!alive.expired()) ChangePortrait(true);
        },
        kPortraitInterval, false, "Loading portrait rotation");
    // The timer first fires after a full kPortraitInterval, so the first portrait is put up here,
    // without a fade.
    ChangePortrait(false);
}

void Loading::CancelAutoChangePortrait() {
    screen_kit::FrameScheduler().Unschedule(funcAutoChangePortrait);
    // Clearing the handle lets AutoChangePortrait start a new timer later.
    funcAutoChangePortrait = engine::kNoSchedule;
}

void Loading::ChangePortrait(bool fade) {
    if (tAllCardIds.empty()) return;
    // Both bounds are inclusive, so four cards give 0 to 3. The clamp keeps the index valid
    // whatever the random source returns: a pick of 4 would become 3. The same card may come up
    // twice running.
    const auto pick = table::seams::RandomInt(0, static_cast<std::int64_t>(tAllCardIds.size()) - 1);
    const std::int64_t cardId = tAllCardIds[static_cast<std::size_t>(std::clamp<std::int64_t>(
        pick, 0, static_cast<std::int64_t>(tAllCardIds.size()) - 1))];
    const table::Table* cards = FindTable("cardRes_config");
    const engine::Value* row = cards != nullptr ? cards->Find(cardId) : nullptr;
    // Without a row the old picture and name stay, yet the tip below still changes.
    if (row == nullptr) {
        engine::LogWarn("Loading: no card picture row for card {}", cardId);
    } else if (imgBg != nullptr) {
        // The previous portrait is removed first so that sprites don't pile up; a fading one
        // therefore rises from opacity 0 over the bare background, not over the old picture.
        imgBg->RemoveAllNodes();
        // The id may be stored as text or as a number. Text is used as it stands, while a number
        // such as 10063 is dumped to "10063" and gives res/cards_res/large_photo/10063.png.
        const std::string image = engine::GetOr(*row, "largeImageId").is_string()
                                      ? engine::GetString(*row, "largeImageId", "")
                                      : engine::GetOr(*row, "largeImageId").dump();
        auto portrait = engine::Sprite::Create(kPortraitFolder + image + ".png");
        if (fade) {
            portrait->SetOpacity(0);
            portrait->RunAction(engine::MakeRef<engine::FadeIn>(kPortraitFade));
        }
        imgBg->AddNode(portrait);
    }
    if (row != nullptr && lblRoleName != nullptr) lblRoleName->SetText(engine::GetString(*row, "cardName", ""));
    ShowRandomTip();
}

void Loading::ShowRandomTip() {
    const table::Table* tips = FindTable("loading_tips");
    if (tips == nullptr || tips->Size() == 0 || lblTipsMsg == nullptr) return;
    // Assumes tip keys run from 1 to the table's size: 20 tips draw a key from 1 to 20. A key with
    // no row leaves the current tip standing.
    const auto key = table::seams::RandomInt(1, static_cast<std::int64_t>(tips->Size()));
    if (const engine::Value* row = tips->Find(key)) lblTipsMsg->SetText(engine::GetString(*row, "loadingWords", ""));
}
