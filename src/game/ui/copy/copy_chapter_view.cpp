// The chapter view half of the chapter screen: one page per open chapter of the selected part,
// its stage nodes, the path lines between cleared stages, the arrow over the newest stage, the
// level, AP and BP display, the page indicators and the exit back to the part map (the
// fight-cost window is in copy_chapter_cost.cpp).
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/player_info_reader.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kLayout = "CopyMainChapter.json";
constexpr const char* kPage = "MainPanel/PageView/Panel/BgImage";
constexpr const char* kCost = CopyChapterUI::kCostWindow;
constexpr const char* kArrow = "arrow_0905";
constexpr const char* kPass = "pass0909";
// An explicit z order, because the path lines are added to the same map after the arrows.
constexpr int kArrowZ = 10;
constexpr int kMaxLevel = 60;
// Observe adds and removes exactly these keys. ObservedKeyChange singles out levelExp and level
// and takes the rest as AP or BP, so a new key of another kind needs its own branch there.
constexpr const char* kObservedKeys[] = {"physicalPoint", "physicalMaxPoint", "energyPoint",
                                         "energyMaxPoint", "levelExp",         "level"};

std::string NodePath(int section) { return fmt::format("{}/Panel{}", kPage, section); }
// A widget of the fight-cost window. Formatted, not `std::string(kCost) + tail`: at -O2 GCC 12
// reads the moved temporary of that sum as a short string and warns of a copy past its end,
// which cannot happen (the path is longer than the short buffer, and the copy keeps its length).
std::string CostPath(std::string_view tail) { return fmt::format("{}/{}", kCost, tail); }
std::string EffectFile(const char* name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

// A null parent gives null, so lookups can be chained without a check at each step.
engine::Widget* Child(engine::Widget* parent, const std::string& path) {
    return parent != nullptr ? engine::FindWidget<engine::Widget>(*parent, path, kLayout) : nullptr;
}

// Does nothing for a null widget or one that is not a label, so callers pass lookup results
// straight in.
void SetText(engine::Widget* w, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(w)) label->SetTextDirect(text);
}

std::int64_t Field(const engine::Value* row, const char* key) { return row != nullptr ? engine::GetInt(*row, key, 0) : 0; }

// Anything that is not a number counts as 0.
float Coord(const engine::Value& v) { return static_cast<float>(engine::AsNumber(v).value_or(0)); }

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

engine::Vec2 StageCentre(engine::Vec2 imageLocation) { return {imageLocation.x + 45, imageLocation.y + 52}; }

// The angle is measured clockwise from straight up, the direction the unrotated line picture runs
// in. For stages 30 apart across and 40 apart in height the length is 50 and the vertical scale 50
// / 36, about 1.39.
std::optional<PathLineGeometry> MakePathLineGeometry(engine::Vec2 p1, engine::Vec2 p2) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return std::nullopt;  // two stages on one spot: nothing to join
    double rotation = 0;
    // Each branch turns an acute angle into its quadrant, y growing upwards. For offsets of 30 and
    // 40: left and up gives 360 - 36.87 = 323.13, left and down 180 + 36.87 = 216.87, right and
    // down 90 + 53.13 = 143.13, right and up 36.87. Level and upright lines take the last branch
    // and give 90 or 0 whichever way they run, which covers the same segment because the line is
    // placed by its midpoint.
    if (dx < 0 && dy > 0) {
        rotation = 360 - Degrees(std::asin(std::abs(dx) / length));
    } else if (dx < 0 && dy < 0) {
        rotation = 180 + Degrees(std::asin(std::abs(dx) / length));
    } else if (dx > 0 && dy < 0) {
        rotation = 90 + Degrees(std::asin(std::abs(dy) / length));
    } else {
        rotation = Degrees(std::asin(std::abs(dx) / length));
    }
    PathLineGeometry g;
    g.position = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    g.scaleY = static_cast<float>(length / 36.0);
    g.rotation = static_cast<float>(rotation);
    return g;
}

const LayoutLookups& CopyChapterUI::Layout() {
    // Built once, on the first call, and shared by later ones.
    static const LayoutLookups kLookups{"CopyChapterUI", kLayout, [] {
        std::vector<WidgetLookup> w{
            {"MainPanel/ExitButton", "Button"},
            {"MainPanel/PageView", "PageView"},
            {"MainPanel/PageView/Panel", "Panel"},
            {kPage, "ImageView"},
            {"MainPanel/LvImage/Label", "Label"},
            {"MainPanel/LvImage/ProgressBar", "LoadingBar"},
            {"MainPanel/LvImage/LabelNumber", "Label"},
            {"MainPanel/ResourcePanel/BgImage1/ApLabelNum", "Label"},
            {"MainPanel/ResourcePanel/BgImage2/BpLabelNum", "Label"},
            {"MainPanel/BackwardButton", "Button"},
            {"MainPanel/ForwardButton", "Button"},
            {"MainPanel/RewardBgImage/DiamondLabel", "Label"},
            {"MainPanel/CostPanel", "Panel"},
            {CostPath("TitleImage/Label"), "Label"},
            {CostPath("Image1/AtlasPart"), "Label"},
            {CostPath("Image1/AtlasSention"), "Label"},
            {CostPath("Image3/ApLabel"), "Label"},
            {CostPath("Image4/ExpLabel"), "Label"},
            {CostPath("ListView"), "ListView"},
            {CostPath("ListView/Reward1"), "ImageView"},
            {CostPath("SureFightButton"), "Button"},
            {CostPath("ExitButton"), "Button"},
            {CostPath("SaoDangButton"), "Button"},
            {"MainPanel/ChapRewardPanel", "Panel"},
            {"MainPanel/ChapRewardPanel/blackImage/ensureButton", "Button"},
        };
        // One loop lists both the ten stage nodes and the slots of the chapter-clear window, so a
        // change of kSections also changes how many reward slots are expected. Section 3 adds
        // ".../BgImage/Panel3" with its children and ".../blackImage/Reward3" with its count
        // label.
        for (int s = 1; s <= kSections; ++s) {
            w.push_back({NodePath(s), "Panel"});
            w.push_back({NodePath(s) + "/BgImage1", "ImageView"});
            w.push_back({NodePath(s) + "/Panel/ChapterAtlasLabel", "Label"});
            w.push_back({NodePath(s) + "/Panel/SentionAtlasLabel", "Label"});
            const std::string slot = "MainPanel/ChapRewardPanel/blackImage/Reward" + std::to_string(s);
            w.push_back({slot, "ImageView"});
            w.push_back({slot + "/Panel/LabelCount", "Label"});
        }
        return w;
    }()};
    return kLookups;
}

CopyChapterUI::~CopyChapterUI() {
    // The user info and the frame scheduler can outlive this object, so both ties are cut here.
    // After DidHide both calls find nothing left to do.
    Observe(false);
    CancelNextFrame();
}

// Null until the layout is loaded and again after DidHide, so callers test the result or pass it
// to a helper that does.
engine::Widget* CopyChapterUI::ViewWidget(const std::string& path) const {
    const auto* tree = dynamic_cast<const engine::Widget*>(root_.Get());
    return tree != nullptr ? engine::FindWidget<engine::Widget>(*tree, path, kLayout) : nullptr;
}

int CopyChapterUI::PageCount() const { return pageView_ != nullptr ? pageView_->GetPageCount() : 0; }

engine::Widget* CopyChapterUI::PageMap(int page) const {
    // Pages are counted from 1 here, like chapters, but from 0 in the page view: page 3 is
    // GetPage(2).
    if (pageView_ == nullptr || page < 1 || page > PageCount()) return nullptr;
    return Child(pageView_->GetPage(page - 1), "BgImage");
}

engine::Widget* CopyChapterUI::PageStageNode(int page, int section) const {
    return Child(PageMap(page), "Panel" + std::to_string(section));
}

engine::Widget* CopyChapterUI::StageNode(int section) const {
    const int page = pageView_ != nullptr ? pageView_->GetCurPageIndex() + 1 : 1;
    return PageStageNode(page, section);
}

engine::Armature* CopyChapterUI::Arrow(int page) const {
    // Null for a page out of range, for an arrow that could not be created, and for every page
    // when the selected part is not the newest, since no arrows are made then.
    return page >= 1 && page <= static_cast<int>(armature_.size()) ? armature_[page - 1].Get() : nullptr;
}

engine::Node* CopyChapterUI::GetRoot() {
    // If the layout fails to load, root_ stays empty and the next call tries again.
    if (!root_) BuildView();
    return root_.Get();
}

void CopyChapterUI::SetTitleEnable(bool enabled) {
    if (auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl())) scene->SetTitleVisible(enabled);
}

void CopyChapterUI::Observe(bool on) {
    // The flag makes repeated calls harmless: an observer is not added twice or removed twice.
    // Without a data manager the flag is left as it was, so a later call can still do the work.
    if (on == observing_ || gDataMgr == nullptr) return;
    UserInfo& user = gDataMgr->GetUserinfo();
    for (const char* key : kObservedKeys) {
        if (on) {
            user.AddObserverForKey(key, this);
        } else {
            user.RemoveObserverForKey(key, this);
        }
    }
    observing_ = on;
}

void CopyChapterUI::CancelNextFrame() {
    if (nextFrame_ == engine::kNoSchedule) return;
    screen_kit::FrameScheduler().Unschedule(nextFrame_);
    nextFrame_ = engine::kNoSchedule;
}

void CopyChapterUI::BuildView() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
    if (!tree) return;
    root_ = tree;
    costPanel_ = ViewWidget("MainPanel/CostPanel");
    pageView_ = dynamic_cast<engine::PageView*>(ViewWidget("MainPanel/PageView"));
    if (auto* list = dynamic_cast<engine::ListView*>(ViewWidget(CostPath("ListView")))) {
        // The first drop entry is cloned while the list is still as the layout made it, to serve
        // as the pattern for later rows.
        if (list->GetItemCount() > 0) dropTemplate_ = list->GetItem(0)->Clone();
    }
    SetTitleEnable(false);
    RefreshApBp();
    Observe(true);

    CopyMainData& data = gCopyMainData();
    engine::Widget* templatePage = pageView_ != nullptr ? pageView_->GetPage(0) : nullptr;
    if (templatePage != nullptr) {
        // The layout brings the page of chapter 1; the others are clones of it. The rest of the
        // view uses the page number as the chapter number, which holds as long as the open
        // chapters run from 1 without a gap. Cloning comes before the arrows, touch listeners and
        // path lines, so those are added to each page separately.
        for (int c = 2; c <= kChapters; ++c)
            if (data.IsCurChapterEnabled(c)) pageView_->AddPage(templatePage->Clone());
    }
    armature_.clear();
    // The arrow marks the newest stage, so an older part gets none.
    if (data.GetCurCopyInfo().partIndex == data.GetLastCopyInfo().partIndex) MakeArrows();

    InitLevelExp();
    CancelNextFrame();
    // Pictures, stage nodes and path lines are filled one frame later. The callback finds the
    // screen again instead of capturing it, and forgets its handle first, so that a later
    // CancelNextFrame does not unschedule a call that has already run.
    nextFrame_ = screen_kit::FrameScheduler().ScheduleNextFrame(
        [] {
            CopyChapterUI* self = ModuleRegistry::Find<CopyChapterUI>();
            if (self == nullptr) return;
            self->nextFrame_ = engine::kNoSchedule;
            if (!self->root_) return;
            self->RefreshPageView();
            self->InitPathLine();
        },
        "CopyChapterUI:first refresh");
    gCopyCommonUI().SetState(CopyCommonUI::MAINLY_CHAPTER);
    isFight_ = false;
    isFormQuickGet_ = false;
    // Has to follow the cloning of pages, since it attaches a listener to each stage node that
    // exists at this moment.
    InitTouchEvent();
    PageViewScoToLatPage();
    RefreshArrow();
    TheWindowOfEnsureFight(false);
    InstallViewHooks();
}

void CopyChapterUI::InstallViewHooks() {
    // The hooks look the screen up on each call, so a hook kept by someone else does nothing once
    // the screen is gone. DidHide clears the whole set, and the next BuildView fills it again.
    auto self = [] { return ModuleRegistry::Find<CopyChapterUI>(); };
    hooks_.refresh = [self] {
        if (auto* ui = self()) ui->Refresh();
    };
    hooks_.fleshPathLine = [self] {
        if (auto* ui = self()) ui->FleshPathLine();
    };
    hooks_.initLevelExp = [self] {
        if (auto* ui = self()) ui->InitLevelExp();
    };
    hooks_.chapterClear = [self] {
        if (auto* ui = self()) ui->ShowEffAndRewardAfterPassCurChapter();
    };
    hooks_.pageCount = [self] {
        auto* ui = self();
        return ui != nullptr ? ui->PageCount() : 0;
    };
    hooks_.afterReward = [self] {
        if (auto* ui = self()) ui->fleshUiAfterGetReawrd();
    };
}

void CopyChapterUI::MakeArrows() {
    auto& cache = engine::ArmatureCache::Instance();
    if (!cache.Find(kArrow)) cache.AddArmatureFileInfo(EffectFile(kArrow));
    armature_.clear();
    for (int page = 1; page <= PageCount(); ++page) {
        engine::RefPtr<engine::Armature> arrow = engine::Armature::Create(kArrow);
        if (!arrow) {
            // An empty entry keeps the list aligned, so that armature_[page - 1] stays the arrow
            // of that page.
            armature_.emplace_back();
            continue;
        }
        arrow->GetAnimation().Play("Animation1");
        arrow->SetScale(0.6f);
        arrow->SetAnchorPoint({0, 0});
        arrow->SetPosition(0, 0);
        if (engine::Widget* map = PageMap(page)) map->AddChild(arrow, kArrowZ);
        armature_.push_back(arrow);
    }
}

void CopyChapterUI::RefreshApBp() {
    if (!root_ || gDataMgr == nullptr) return;
    // The energy fields are what the screen shows as AP and the physical fields as BP.
    const UserInfo& u = gDataMgr->GetUserinfo();
    SetText(ViewWidget("MainPanel/ResourcePanel/BgImage1/ApLabelNum"),
            std::to_string(u.energyPoint) + "/" + std::to_string(u.energyMaxPoint));
    SetText(ViewWidget("MainPanel/ResourcePanel/BgImage2/BpLabelNum"),
            std::to_string(u.physicalPoint) + "/" + std::to_string(u.physicalMaxPoint));
}

void CopyChapterUI::InitLevelExp() {
    if (!root_ || gDataMgr == nullptr) return;
    const UserInfo& u = gDataMgr->GetUserinfo();
    SetText(ViewWidget("MainPanel/LvImage/Label"), std::to_string(u.level));
    std::int64_t missing = 0;
    double percent = 100;
    // radeExperience2 is read as the running total at which a level starts, radeExperience1 as the
    // size of the step to it. With 250 exp, a current level that starts at 200 and a next one at
    // 300 with a step of 100, 50 is missing and the bar stands at 50 percent. From level 60 on,
    // the bar is full and 0 is missing.
    if (u.level < kMaxLevel) {
        const engine::Value* here = PlayerInfoReader::Get(engine::Value(u.level));
        const engine::Value* next = PlayerInfoReader::Get(engine::Value(u.level + 1));
        missing = Field(next, "radeExperience2") - u.levelExp;
        const std::int64_t step = Field(next, "radeExperience1");
        // a missing row would divide by zero: the bar then shows empty
        percent = step > 0 ? 100.0 * static_cast<double>(u.levelExp - Field(here, "radeExperience2")) / static_cast<double>(step)
                           : 0.0;
    }
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(ViewWidget("MainPanel/LvImage/ProgressBar")))
        bar->SetPercent(static_cast<float>(percent));
    SetText(ViewWidget("MainPanel/LvImage/LabelNumber"), std::to_string(missing));
}

void CopyChapterUI::ObservedKeyChange(const std::string& key, const engine::Value& value) {
    if (!root_) return;
    // During a fight a levelExp change falls through to the last branch, which only redraws AP and
    // BP; the bar waits until it is asked to redraw. A level change is shown at once, fight or
    // not, and is also reported as an event.
    if (key == "levelExp" && !isFight_) {
        InitLevelExp();
    } else if (key == "level") {
        InitLevelExp();
        gEvent->Send(gEventId.E_ANALYSE_LEVEL_UP, engine::Value{{"level", value}});
    } else {
        RefreshApBp();
    }
}

void CopyChapterUI::Refresh() {
    RefreshArrow();
    RefreshPageView();
}

void CopyChapterUI::RefreshPageView() {
    if (!root_) return;
    CopyMainData& data = gCopyMainData();
    // The map picture depends on the part and not on the chapter: in part 3 all pages load
    // "chapter_1_3.pvr.ccz".
    const std::string map = gCopysPath + "/chapter_1_" + std::to_string(data.GetCurCopyInfo().partIndex) + ".pvr.ccz";
    for (int c = 1; c <= kChapters && c <= PageCount(); ++c) {
        if (!data.IsCurChapterEnabled(c)) continue;
        if (auto* bg = dynamic_cast<engine::ImageView*>(PageMap(c))) {
            bg->LoadTexture(map);
            bg->SetScale(gCopyBgScale);
        }
        // InitPage asks whether a section is open by its section number alone, so the chapter has
        // to be selected before each page is filled.
        data.SetCurCopyInfo({.chapterIndex = c});
        InitPage(c);
    }
    // Cleared only after the pages are filled, because PlaceArrows reads it: the flag hides the
    // arrow for this one refresh.
    isInGuideIng_ = false;
    // The loop above moves the selection from chapter to chapter, so the one given to
    // SetFormQuickGet is selected again here.
    if (isFormQuickGet_) data.SetCurCopyInfo({.chapterIndex = quickIndex_});
}

void CopyChapterUI::InitPage(std::int64_t chapter) {
    CopyMainData& data = gCopyMainData();
    const std::vector<ImageConf> images = data.GetCurChapterImageConfigs(chapter);
    const int page = static_cast<int>(chapter);
    for (int s = 1; s <= kSections; ++s) {
        engine::Widget* node = PageStageNode(page, s);
        if (node == nullptr) continue;
        // A stage without a configured image keeps the picture and position it has. Sections count
        // from 1, the list from 0.
        if (static_cast<std::size_t>(s) <= images.size()) {
            if (auto* picture = dynamic_cast<engine::ImageView*>(Child(node, "BgImage1")))
                picture->LoadTexture(gImagesPath + "/copy/" + images[s - 1].image + ".png");
            node->SetPosition(images[s - 1].pos);
        }
        SetText(Child(node, "Panel/ChapterAtlasLabel"), std::to_string(chapter));
        SetText(Child(node, "Panel/SentionAtlasLabel"), std::to_string(s));
        const bool open = data.IsCurSectionEnabled(s);
        node->SetVisible(open);
        // A closed stage is hidden and also deaf to touches, so it cannot open the cost window.
        node->SetTouchEnabled(open);
    }
    PlaceArrows();
}

void CopyChapterUI::PlaceArrows() {
    CopyMainData& data = gCopyMainData();
    const CopyInfo last = data.GetLastCopyInfo();
    if (data.GetCurCopyInfo().partIndex != last.partIndex) return;
    // The arrow stays hidden for a player still flagged as new and during a guide, though its
    // position is set all the same.
    const bool hidden = (gDataMgr != nullptr && gDataMgr->GetUserinfo().isNewerFlag) || isInGuideIng_;
    for (int page = 1; page <= static_cast<int>(armature_.size()); ++page) {
        engine::Armature* arrow = armature_[page - 1].Get();
        if (arrow == nullptr) continue;
        if (page != last.chapterIndex) {
            arrow->SetVisible(false);
            continue;
        }
        const engine::Value* row = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Value(last.fubenId)) : nullptr;
        const engine::Value* place = row != nullptr ? engine::Find(*row, "imageLocation") : nullptr;
        if (place != nullptr && place->is_array() && place->size() >= 2) {
            // Offsets from the node's place on the map to the arrow: a stage at (100, 200) has its
            // arrow at (117, 280). Without a usable location the arrow keeps its previous place.
            arrow->SetPosition(Coord((*place)[0]) + 17, Coord((*place)[1]) + 80);
        }
        arrow->SetVisible(!hidden);
    }
}

void CopyChapterUI::InitPathLine() {
    if (!root_) return;
    CopyMainData& data = gCopyMainData();
    const CopyInfo last = data.GetLastCopyInfo();
    const CopyInfo cur = data.GetCurCopyInfo();
    // A chapter of ten stages has nine lines. With the newest stage at chapter 3, section 4 of the
    // selected part, pages 1 and 2 get nine lines each, page 3 gets three and later pages none; in
    // an older part every page gets nine. Lines are only added, not replaced, so this should run
    // once per built view or they pile up.
    for (int page = 1; page <= PageCount(); ++page) {
        int lines = 0;
        if (cur.partIndex == last.partIndex) {
            if (page < last.chapterIndex) lines = kSections - 1;
            if (page == last.chapterIndex) lines = static_cast<int>(last.sectionIndex) - 1;
        } else if (last.partIndex > cur.partIndex) {
            lines = kSections - 1;
        }
        for (int j = 1; j <= lines; ++j) AddPathLine(page, j);
    }
}

// The line from stage `section` to the next one of the chapter on that page.
void CopyChapterUI::AddPathLine(int page, int section) {
    engine::Widget* map = PageMap(page);
    if (map == nullptr) return;
    const CopyInfo cur = gCopyMainData().GetCurCopyInfo();
    // Both ends are looked up in the stage table by the selected part, the page as chapter, and
    // the section.
    const engine::Value* from = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Value(copy_const::StageId(cur.partIndex, page, section))) : nullptr;
    const engine::Value* to = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Value(copy_const::StageId(cur.partIndex, page, section + 1))) : nullptr;
    auto location = [](const engine::Value* row) -> std::optional<engine::Vec2> {
        const engine::Value* place = row != nullptr ? engine::Find(*row, "imageLocation") : nullptr;
        if (place == nullptr || !place->is_array() || place->size() < 2) return std::nullopt;
        return engine::Vec2{Coord((*place)[0]), Coord((*place)[1])};
    };
    const auto p1 = location(from);
    const auto p2 = location(to);
    // With either stage or its location missing there is nothing to join and the line is left out.
    if (!p1 || !p2) return;
    const auto g = MakePathLineGeometry(StageCentre(*p1), StageCentre(*p2));
    if (!g) return;
    auto line = engine::MakeRef<engine::ImageView>();
    line->SetScale9Enabled(true);
    line->SetCapInsets(engine::Rect{{5, 5}, {3, 26}});
    line->LoadTexture(gImagesPath + "/copy/connect_line.png");
    // Named after the stage it starts from: "line3" runs from stage 3 to stage 4.
    line->SetName("line" + std::to_string(section));
    line->SetPosition(g->position);
    line->SetScaleY(g->scaleY);
    line->SetRotation(g->rotation);
    map->AddChild(line);
}

void CopyChapterUI::FleshPathLine() {
    if (!root_) return;
    const CopyInfo last = gCopyMainData().GetLastCopyInfo();
    // When the newest stage is the first of a chapter or part, the stage just won closed its
    // chapter and has no next one on its page. The very first stage of part 1 matches neither
    // test.
    const bool newPart = last.partIndex > 1 && last.chapterIndex == 1 && last.sectionIndex == 1;
    const bool newChapter = last.chapterIndex > 1 && last.sectionIndex == 1;
    if (newPart || newChapter) return;
    const CopyInfo cur = gCopyMainData().GetCurCopyInfo();
    // Draws one line from the selected stage, so the selection must still be the stage just won.
    AddPathLine(static_cast<int>(cur.chapterIndex), static_cast<int>(cur.sectionIndex));
}

void CopyChapterUI::SetCostOfFight(std::int64_t chapter) {
    // Despite the name, this fills the reward label above the pages, not the cost window: it shows
    // the moneyReward2 of the chapter's last stage, section 10.
    const CopyInfo cur = gCopyMainData().GetCurCopyInfo();
    const engine::Value* row = gCopyRewardReader != nullptr
                                   ? gCopyRewardReader->Get(engine::Value(copy_const::StageId(cur.partIndex, chapter, kSections)))
                                   : nullptr;
    const engine::Value* money = row != nullptr ? engine::Find(*row, "moneyReward2") : nullptr;
    // One pair {id, count}; a list of pairs shows its first pair's count, an empty column nothing.
    std::string text;
    if (money != nullptr) {
        const auto pairs = table::RewardEntries(*money);
        if (!pairs.empty() && pairs[0]->is_array() && pairs[0]->size() >= 2)
            text = std::to_string(engine::AsInt((*pairs[0])[1]).value_or(0));
    }
    // Written even when empty, so the number of the page shown before does not linger.
    SetText(ViewWidget("MainPanel/RewardBgImage/DiamondLabel"), text);
}

void CopyChapterUI::PageViewScoToLatPage(std::optional<std::int64_t> chapter) {
    if (!root_ || pageView_ == nullptr) return;
    if (chapter) {
        SetCostOfFight(*chapter);
        pageView_->ScrollToPage(static_cast<int>(*chapter) - 1);
        return;
    }
    CopyMainData& data = gCopyMainData();
    // A fully open part shows its last page, any other the chapter of its newest stage.
    int page = PageCount();
    if (!data.IsCurPartAllOpen()) page = static_cast<int>(data.GetLastCopyInfo().chapterIndex);
    // The inner max keeps the upper bound at 1 or more when there are no pages, as clamp needs a
    // range that is not reversed.
    page = std::clamp(page, 1, std::max(1, PageCount()));
    SetCostOfFight(page);
    pageView_->ScrollToPage(page - 1);
}

void CopyChapterUI::SetFormQuickGet(std::int64_t chapter) {
    // BuildView resets this flag, so the call has to come after the view is built. Made before the
    // first delayed refresh, it also decides which chapter that refresh leaves selected.
    isFormQuickGet_ = true;
    quickIndex_ = chapter;
}

void CopyChapterUI::RefreshArrow() {
    engine::Widget* back = ViewWidget("MainPanel/BackwardButton");
    engine::Widget* forward = ViewWidget("MainPanel/ForwardButton");
    if (back == nullptr || forward == nullptr) return;
    const int pages = PageCount();
    if (pages <= 1) {
        back->SetVisible(false);
        forward->SetVisible(false);
        return;
    }
    // pageIndex_ counts from 1, so the back button goes on the first page and the forward button
    // on the last.
    back->SetVisible(pageIndex_ != 1);
    forward->SetVisible(pageIndex_ != pages);
}

void CopyChapterUI::InitTouchEvent() {
    if (!root_) return;
    ViewWidget("MainPanel/ExitButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) gCopyChapterUI().OnExit();
    });
    for (int page = 1; page <= PageCount(); ++page) {
        for (int s = 1; s <= kSections; ++s) {
            engine::Widget* node = PageStageNode(page, s);
            if (node == nullptr) continue;
            // the section the node was found by, not a digit of its name: "Panel12" is stage 12
            node->AddTouchEventListener([s](engine::Widget* sender, engine::TouchEventType t) {
                if (t == engine::TouchEventType::Ended) gCopyChapterUI().OnStageTapped(sender, s);
            });
        }
    }
    if (pageView_ != nullptr)
        pageView_->AddEventListener([](engine::PageView*, engine::PageViewEvent) { gCopyChapterUI().OnPageTurned(); });
}

void CopyChapterUI::OnPageTurned() {
    if (pageView_ == nullptr) return;
    // Keeps the page number, the selected chapter, the two page buttons and the reward label in
    // step with the page on show.
    pageIndex_ = pageView_->GetCurPageIndex() + 1;
    gCopyMainData().SetCurCopyInfo({.chapterIndex = pageIndex_});
    RefreshArrow();
    SetCostOfFight(pageIndex_);
}

void CopyChapterUI::OnStageTapped(engine::Widget* node, int section) {
    if (gUIMgr->IsShowNewUserGuide()) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    screen_kit::PlaySound(SoundMgr::EFFECT_MAP);
    if (engine::Widget* picture = Child(node, "BgImage1")) {
        // A quick pulse: up to 1.25 times the size in 0.05 seconds and back in another 0.05.
        picture->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::ScaleTo>(0.05f, 1.25f),
                                                             engine::MakeRef<engine::ScaleTo>(0.05f, 1.0f)));
    }
    // Read afresh because pageIndex_ is otherwise set only when a page turn is reported, and it
    // starts at 0.
    if (pageView_ != nullptr) pageIndex_ = pageView_->GetCurPageIndex() + 1;
    // Chapter and section are both selected before the window opens, since MakeCostWindow fills it
    // from the selection.
    gCopyMainData().SetCurCopyInfo({.chapterIndex = pageIndex_});
    gCopyMainData().SetCurCopyInfo({.sectionIndex = section});
    TheWindowOfEnsureFight(true);
}

void CopyChapterUI::OnExit() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
    DidHide();
    gCopyCommonUI().OpenCopyMainly();
    // BuildView set the chapter state, so leaving sets it back to that of the part map.
    gCopyCommonUI().SetState(CopyCommonUI::MAINLY);
}

void CopyChapterUI::WillOpen() {
    // The guide is given the root as it stands, so GetRoot has to be called before this.
    if (gUIMgr->IsShowNewUserGuide())
        gUIMgr->DidOpenUI(UIDef::UI_ID_COPY_MAIN_CHAPTER, dynamic_cast<engine::Widget*>(root_.Get()));
    RegProto();
    isIn_ = true;
}

void CopyChapterUI::DidHide() {
    // The title was hidden when the view was built, so it is shown again only if there was a view;
    // a second call leaves it alone.
    if (root_) {
        root_->RemoveFromParent(true);
        root_.Reset();
        SetTitleEnable(true);
    }
    CancelNextFrame();
    // These are plain pointers into the tree just released, so they must not outlive it.
    costPanel_ = nullptr;
    pageView_ = nullptr;
    dropTemplate_.Reset();
    passEffect_.Reset();
    isIn_ = false;
    isInGuideIng_ = false;
    armature_.clear();
    // From here on a fight reply no longer reaches this screen, until WillOpen registers it again.
    // The fight flags and the stored reward rows are not reset by hiding.
    RemoveProto();
    Observe(false);
    hooks_ = {};
    auto& cache = engine::ArmatureCache::Instance();
    // Comes after the arrows and the clear effect were dropped above. The next MakeArrows loads
    // the arrow's file again when the cache lacks it.
    cache.RemoveArmatureFileInfo(EffectFile(kArrow));
    cache.RemoveArmatureFileInfo(EffectFile(kPass));
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}
