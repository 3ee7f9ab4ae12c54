/*
 * Shows the list of activity dungeons beside the details of the selected one, counts their
 * remaining time down and opens the exploration screen. GetRoot builds the widgets and has to come
 * before Init, which takes the server's reply, fills the rows, picks one and starts the timer. A
 * tap on a row goes through MarkRow and Select to RefreshInfo. listViewIndex counts from 1 and
 * ties the marked row to the entry in gCopyActivityData, whose entries the timer also changes.
 * Destroy drops the widgets, and the next GetRoot builds them anew.
 */
#include "game/ui/copy/copy_activity.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/placeholder_words.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_activity_data.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/utils/utils.h"

CopyActivityUI& gCopyActivityUI() { return ModuleRegistry::Get<CopyActivityUI>(); }

namespace {

constexpr const char* kLayout = "CopyActivity.json";
constexpr const char* kRewardIcon = "rewardIcon";
constexpr engine::Color3 kGrey{100, 100, 100};

// A guided step of the exploration module done, while the guide shows.
void GuideNext() {
    if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide() && gEvent != nullptr) {
        gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    }
}

// The path is searched from the given parent and need not start at the layout's top: Init finds
// BgImage1/ApLabelNum from the root, though it lies inside ResourcePanel.
template <typename T = engine::Widget>
T* In(engine::Widget& parent, std::string_view path) {
    return engine::FindWidget<T>(parent, path, kLayout);
}

}  // namespace

const LayoutLookups& CopyActivityUI::Layout() {
    static const LayoutLookups kLookups{"CopyActivityUI", kLayout, {
        {"BgImage", "ImageView"},
        {"MainPanel", "Panel"},
        {"MainPanel/ListView", "ListView"},
        {"ListView/Panel", "Panel"},
        {"Panel/BgImage", "ImageView"},
        {"Panel/selectImage", "ImageView"},
        {"Panel/TimeImage", "ImageView"},
        {"TimeImage/Label", "Label"},
        {"MainPanel/TimePanel", "Panel"},
        {"TimePanel/TitleLabel", "Label"},
        {"TimePanel/TimeLabel", "Label"},
        {"MainPanel/RewardsPanel", "Panel"},
        {"RewardsPanel/TitleLabel", "Label"},
        {"RewardsPanel/DesLabel", "Label"},
        {"RewardsPanel/Image_23/StepLabel", "Label"},
        {"RewardsPanel/Image_23/StepMaxLabel", "Label"},
        {"RewardsPanel/Image_26/ApLabel", "Label"},
        {"RewardsPanel/RewardListView", "ListView"},
        {"RewardListView/RewardImage1", "ImageView"},
        {"MainPanel/EnterButton", "Button"},
        {"MainPanel/ResourcePanel", "Panel"},
        {"ResourcePanel/BgImage1/ApLabelNum", "Label"},
        {"ResourcePanel/BgImage2/BpLabelNum", "Label"},
        {"ResourcePanel/teamButton", "Button"},
    }};
    return kLookups;
}

// The scheduled callback captures this, so it must be gone before the object is.
CopyActivityUI::~CopyActivityUI() { StopTimer(); }

engine::Node* CopyActivityUI::GetRoot() {
    if (!root) Build();
    return root.Get();
}

void CopyActivityUI::Build() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
    if (!tree) throw engine::ScriptError(std::string("CopyActivityUI: layout ") + kLayout + " did not load");
    root = tree;
    // tree_ and the other raw widget pointers own nothing. They hold as long as root does, which
    // is why Destroy clears them together with it.
    tree_ = tree.Get();
    In(*tree, "BgImage")->SetScale(gScale);
    list_ = In<engine::ListView>(*tree, "MainPanel/ListView");
    // The template row is taken out of the list into a RefPtr before RemoveAllItems, which would
    // otherwise drop the list's hold on it. The reward template below is kept the same way.
    rowModel_ = engine::RefPtr<engine::Widget>(In(*list_, "Panel"));
    list_->SetItemModel(rowModel_);
    list_->SetBounceEnabled(true);
    list_->RemoveAllItems();
    rewardList_ = In<engine::ListView>(*tree, "RewardsPanel/RewardListView");
    rewardModel_ = engine::RefPtr<engine::Widget>(In(*rewardList_, "RewardImage1"));
    rewardList_->SetItemModel(rewardModel_);
    rewardList_->RemoveAllItems();
    timePanel_ = In(*tree, "MainPanel/TimePanel");
    timeLabel_ = In<engine::Label>(*timePanel_, "TimeLabel");
    enter_ = In<engine::Button>(*tree, "MainPanel/EnterButton");
    screen_kit::OnTouchEnded(enter_, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_HERO_CALL);
        GuideNext();  // the guided entry of the exploration module
        OpenCopyExplore();
    });
    screen_kit::OnTouchEnded(In(*tree, "ResourcePanel/teamButton"), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
        TeamSetArgs args;
        args.teamType = 1;
        args.closeCallback = [] { gUIMgr->CloseTeamSetUI(); };
        gUIMgr->OpenTeamSetUI(args);
    });
    list_->AddSelectEventListener([this](engine::ListView* view, engine::ListViewEvent) {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // The list counts its rows from 0 and listViewIndex from 1, so a tap on the top row passes
        // 1.
        MarkRow(view->GetCurSelectedIndex() + 1);
        Select();
        GuideNext();  // the guided dungeon of the list
    });
}

// Only stores the wish; Init acts on it, so this has to be called before Init to affect the
// selection.
void CopyActivityUI::SetIndexOfFormMain(int origin, std::int64_t fubenId) {
    isFormMainUi = origin;
    fuBenId = fubenId;
}

void CopyActivityUI::Init(const engine::Value& activityResp, CopyCommonUI* copyCommonUI) {
    if (!root) return;
    CopyActivityData& data = gCopyActivityData();
    data.Init(&activityResp);
    inited_ = true;
    const auto& entries = data.GetActivities();
    // An id of 1 stands for the top row and is not compared with copyId. Any other id is looked up
    // when the origin is 1: a match at position 2 gives listViewIndex 3. Without a match
    // listViewIndex keeps its earlier value.
    if (isFormMainUi == 1 || fuBenId == 1) {
        if (fuBenId == 1) listViewIndex = 1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (fuBenId != 1 && entries[i].copyId == fuBenId) listViewIndex = static_cast<int>(i) + 1;
    }
    if (copyCommonUI != nullptr) copyCommonUI->SetState(CopyCommonUI::ACTIVITY);
    FillRows();
    // Origin 0 overrides whatever was chosen above and starts at the top row, where the list
    // already stands, so no jump is needed.
    if (isFormMainUi == 0) {
        listViewIndex = 1;
        MarkRow(1);
    } else {
        MarkRow(listViewIndex);
        const int rows = list_->GetItemCount();
        // Turns the row into a scroll position, rounded up: row 3 of 8 gives 37.5 and so 38, row 8
        // of 8 gives 100. The test for 0 rows keeps the division from running on an empty list.
        const float percent =
            listViewIndex <= 1 || rows == 0 ? 0.0f : std::ceil(100.0f * static_cast<float>(listViewIndex) / static_cast<float>(rows));
        list_->JumpToPercentVertical(percent);
    }
    Select();
    // Init runs again with each new reply; without this stop a second timer would run beside the
    // first and take two seconds off per second.
    StopTimer();
    timer_ = screen_kit::FrameScheduler().Schedule([this](float) { Tick(); }, 1.0f, false, "activity list countdown");
    const UserInfo& u = gDataMgr->GetUserinfo();
    In<engine::Label>(*tree_, "BgImage1/ApLabelNum")->SetTextDirect(fmt::format("{}/{}", u.energyPoint, u.energyMaxPoint));
    In<engine::Label>(*tree_, "BgImage2/BpLabelNum")->SetTextDirect(fmt::format("{}/{}", u.physicalPoint, u.physicalMaxPoint));
}

// Rows are added in the order of the entries, so row i and entry i stay the same dungeon; MarkRow,
// Select and Tick rely on that.
void CopyActivityUI::FillRows() {
    list_->RemoveAllItems();
    for (const ActivityInfo& a : gCopyActivityData().GetActivities()) {
        list_->PushBackDefaultItem();
        engine::Widget* row = list_->GetItem(list_->GetItemCount() - 1);
        auto* picture = In<engine::ImageView>(*row, "BgImage");
        picture->LoadTexture(gImagesPath + "/copy_common/" + a.image + ".png");
        // the banner's art carries the dungeon's name: without the art the theme writes it
        engine::SetPictureWords(a.image, a.title);
        if (!a.isOpen) picture->SetColor(kGrey);
        In(*row, "selectImage")->SetVisible(false);
        auto* plate = In<engine::ImageView>(*row, "TimeImage");
        plate->LoadTexture(gImagesPath + (a.isOpen ? "/copy/explore_bg_time01.png" : "/copy/explore_bg_time02.png"));
        In<engine::Label>(*plate, "Label")->SetTextDirect(a.openDate);
    }
    list_->RefreshView();
}

// Goes over all rows so that the old mark disappears. An index outside 1 to the row count leaves
// no row marked.
void CopyActivityUI::MarkRow(int index) {
    listViewIndex = index;
    for (int i = 0; i < list_->GetItemCount(); ++i) In(*list_->GetItem(i), "selectImage")->SetVisible(i + 1 == index);
}

void CopyActivityUI::Select() {
    // The index has to be set first, because RefreshInfo reads the entry through GetActivityData.
    gCopyActivityData().SetActivityIndex(listViewIndex);
    RefreshInfo();
}

void CopyActivityUI::RefreshInfo() {
    const ActivityInfo* a = gCopyActivityData().GetActivityData();
    if (a == nullptr) {
        // nothing selected (a link to a dungeon the list lacks): nothing to enter
        enter_->SetTouchEnabled(false);
        enter_->SetBright(false);
        return;
    }
    auto& tree = *tree_;
    // Closed dungeons and those of type IS_SHOW_BOSS show no remaining time; Tick skips the same
    // ones.
    const bool timed = a->isOpen && a->fubenType != CopyActivityData::IS_SHOW_BOSS;
    timePanel_->SetVisible(timed);
    if (timed) {
        In<engine::Label>(*timePanel_, "TitleLabel")->SetTextDirect("剩余时间:");
        timeLabel_->SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(a->remainTime)));
    }
    In<engine::Label>(tree, "RewardsPanel/TitleLabel")->SetTextDirect("副本 - " + a->title);
    In<engine::Label>(tree, "RewardsPanel/DesLabel")->SetTextDirect(a->description);
    // An open dungeon's step is shown one lower, as steps finished: step 4 shows 3 and step 1
    // shows 0. The test keeps a step of 0 from becoming -1, and a closed dungeon shows 0.
    const std::int64_t step = a->isOpen ? (a->step >= 1 ? a->step - 1 : a->step) : 0;
    In<engine::Label>(tree, "Image_23/StepLabel")->SetTextDirect(std::to_string(step));
    In<engine::Label>(tree, "Image_23/StepMaxLabel")->SetTextDirect("/" + std::to_string(a->maxStep));
    In<engine::Label>(tree, "Image_26/ApLabel")->SetTextDirect(std::to_string(a->energyConsume));
    rewardList_->RemoveAllItems();
    for (const ActivityReward& r : a->couldRewards) {
        rewardList_->PushBackDefaultItem();
        engine::Widget* item = rewardList_->GetItem(rewardList_->GetItemCount() - 1);
        if (r.path) {
            // The icon node belongs to the entry and is used again at each selection. It has to
            // leave its old parent before it can join a new item, and false spares it the
            // clean-up, since it will be shown again.
            r.path->RemoveFromParent(false);
            r.path->SetName(kRewardIcon);
            r.path->SetPosition(screen_kit::SlotCentre(*item));
            item->AddNode(r.path);
        }
        item->SetTouchEnabled(true);
        // Type and id are copied because the tap comes after the loop, when the reference r is no
        // longer there.
        const std::int64_t type = r.type, id = r.itemId;
        screen_kit::OnTouchEnded(item, [item, type, id] { gCopyNeighbours().ShowDescribe(type, id, item->WorldAnchorPosition()); });
    }
    rewardList_->RefreshView();
    enter_->SetTouchEnabled(a->isOpen);
    enter_->SetBright(a->isOpen);
}

void CopyActivityUI::Tick() {
    // Taken by reference so that the countdown is kept in the entries. Every timed entry is
    // counted, not just the selected one, so another row shows its current time when tapped. At 1
    // second left the label goes to 0, and the entry is skipped from then on.
    auto& entries = gCopyActivityData().GetActivities();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ActivityInfo& a = entries[i];
        if (!a.isOpen || a.fubenType == CopyActivityData::IS_SHOW_BOSS || a.remainTime <= 0) continue;
        --a.remainTime;
        if (static_cast<int>(i) + 1 == listViewIndex && timeLabel_ != nullptr)
            timeLabel_->SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(a.remainTime)));
    }
}

void CopyActivityUI::StopTimer() {
    // At shutdown the director may already be gone, and its scheduler with it. The handle is reset
    // either way, so a repeated call does nothing.
    if (timer_ != engine::kNoSchedule && engine::Director::IsAlive()) screen_kit::FrameScheduler().Unschedule(timer_);
    timer_ = engine::kNoSchedule;
}

void CopyActivityUI::OpenCopyExplore() {
    MainSceneCtlPort* scene = gUIMgr->GetMainSceneCtl();
    engine::Node* layer = gCopyExploreUI().GetUILayer();
    // Checked before anything is changed, so that a failed opening leaves this screen with its
    // countdown running.
    if (scene == nullptr || scene->GetUILayer() == nullptr || layer == nullptr) {
        engine::LogWarn("copy activity: no main scene to lay the exploration screen over");
        return;
    }
    // The exploration layer joins the scene before its Init. The countdown here stops last, and
    // this screen's Init starts it again.
    scene->GetUILayer()->AddChild(engine::RefPtr<engine::Node>(layer));
    gCopyExploreUI().Init();
    StopTimer();
}

void CopyActivityUI::DidHide() {
    if (!root) return;
    // Taken off its parent while root still holds it, since Destroy gives up that reference.
    root->RemoveFromParent(true);
    Destroy();
}

void CopyActivityUI::Destroy() {
    root.Reset();
    tree_ = nullptr;
    list_ = rewardList_ = nullptr;
    rowModel_.Reset();
    rewardModel_.Reset();
    timePanel_ = nullptr;
    timeLabel_ = nullptr;
    enter_ = nullptr;
    listViewIndex = -1;
    // The timer stops before the shared data is cleared, because Tick walks those entries. The
    // data is touched only if Init has ever filled it.
    StopTimer();
    if (inited_) gCopyActivityData().Destroy();
}
