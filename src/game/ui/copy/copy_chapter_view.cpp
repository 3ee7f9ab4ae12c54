// The chapter view half of the chapter screen: the page of a chapter with its stage nodes, the
// exit back to the part map and the fight-cost window's widgets.
#include <string>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kLayout = "CopyMainChapter.json";
constexpr const char* kPage = "MainPanel/PageView/Panel/BgImage";
constexpr const char* kCost = "MainPanel/CostPanel/BlackImage";
constexpr int kFront = 30;

std::string NodePath(int section) { return std::string(kPage) + "/Panel" + std::to_string(section); }

}  // namespace

const LayoutLookups& CopyChapterUI::Layout() {
    static const LayoutLookups kLookups{"CopyChapterUI", kLayout, [] {
        std::vector<WidgetLookup> w{
            {"MainPanel/ExitButton", "Button"},
            {"MainPanel/PageView", "Panel"},
            {"MainPanel/CostPanel", "Panel"},
            {std::string(kCost) + "/TitleImage/Label", "Label"},
            {std::string(kCost) + "/Image1/AtlasPart", "Label"},
            {std::string(kCost) + "/Image1/AtlasSention", "Label"},
            {std::string(kCost) + "/Image3/ApLabel", "Label"},
            {std::string(kCost) + "/Image4/ExpLabel", "Label"},
            {std::string(kCost) + "/SureFightButton", "Button"},
            {std::string(kCost) + "/ExitButton", "Button"},
            {std::string(kCost) + "/SaoDangButton", "Button"},
            {"MainPanel/ChapRewardPanel/blackImage/ensureButton", "Button"},
        };
        for (int s = 1; s <= 10; ++s) {
            w.push_back({NodePath(s) + "/BgImage1", "ImageView"});
            w.push_back({NodePath(s) + "/Panel/ChapterAtlasLabel", "Label"});
            w.push_back({NodePath(s) + "/Panel/SentionAtlasLabel", "Label"});
        }
        return w;
    }()};
    return kLookups;
}

engine::Widget* CopyChapterUI::ViewWidget(const std::string& path) const {
    const auto* tree = dynamic_cast<const engine::Widget*>(root_.Get());
    return tree != nullptr ? engine::FindWidget<engine::Widget>(*tree, path, kLayout) : nullptr;
}

engine::Widget* CopyChapterUI::StageNode(int section) const { return ViewWidget(NodePath(section)); }

engine::Node* CopyChapterUI::GetRoot() {
    if (!root_) BuildView();
    return root_.Get();
}

void CopyChapterUI::BuildView() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
    if (!tree) return;
    root_ = tree;
    costPanel_ = ViewWidget("MainPanel/CostPanel");
    gCopyCommonUI().SetState(CopyCommonUI::MAINLY_CHAPTER);
    isFight_ = false;
    CopyMainData& data = gCopyMainData();
    const CopyInfo last = data.GetLastCopyInfo();
    const CopyInfo& cur = data.GetCurCopyInfo();
    std::int64_t chapter = 5;
    if (!data.IsCurPartAllOpen()) chapter = last.partIndex == cur.partIndex ? last.chapterIndex : 1;
    ShowPage(chapter);
    ViewWidget("MainPanel/ExitButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) gCopyChapterUI().OnExit();
    });
    TheWindowOfEnsureFight(false);
    hooks_.refresh = [] { gCopyChapterUI().ShowPage(gCopyMainData().GetLastCopyInfo().chapterIndex); };
    hooks_.pageCount = [] { return 1; };
}

void CopyChapterUI::ShowPage(std::int64_t chapter) {
    if (!root_) return;
    gCopyMainData().SetCurCopyInfo({.chapterIndex = chapter});
    const std::vector<ImageConf> images = gCopyMainData().GetCurChapterImageConfigs(chapter);
    for (int s = 1; s <= 10; ++s) {
        engine::Widget* node = StageNode(s);
        if (static_cast<std::size_t>(s) <= images.size()) node->SetPosition(images[s - 1].pos);
        static_cast<engine::Label*>(ViewWidget(NodePath(s) + "/Panel/ChapterAtlasLabel"))->SetTextDirect(std::to_string(chapter));
        static_cast<engine::Label*>(ViewWidget(NodePath(s) + "/Panel/SentionAtlasLabel"))->SetTextDirect(std::to_string(s));
        const bool open = gCopyMainData().IsCurSectionEnabled(s);
        node->SetVisible(open);
        node->SetTouchEnabled(open);
        node->AddTouchEventListener([s](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) gCopyChapterUI().OnStageTapped(s);
        });
    }
}

void CopyChapterUI::OnStageTapped(int section) {
    if (gUIMgr->IsShowNewUserGuide()) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_MAP);
    gCopyMainData().SetCurCopyInfo({.sectionIndex = section});
    TheWindowOfEnsureFight(true);
}

void CopyChapterUI::OnExit() {
    if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_CANCEL);
    DidHide();
    gCopyCommonUI().OpenCopyMainly();
    gCopyCommonUI().SetState(CopyCommonUI::MAINLY);
}

void CopyChapterUI::WillOpen() {
    if (gUIMgr->IsShowNewUserGuide())
        gUIMgr->DidOpenUI(UIDef::UI_ID_COPY_MAIN_CHAPTER, dynamic_cast<engine::Widget*>(root_.Get()));
    RegProto();
    isIn_ = true;
}

void CopyChapterUI::DidHide() {
    if (root_) root_->RemoveFromParent(true);
    root_.Reset();
    costPanel_ = nullptr;
    isIn_ = false;
    isInGuideIng_ = false;
    RemoveProto();
    hooks_ = {};
}

void CopyChapterUI::TheWindowOfEnsureFight(bool enabled) {
    if (costPanel_ == nullptr) {
        if (enabled) MakeCostWindow();
        return;
    }
    costPanel_->SetTouchEnabled(enabled);
    // Hidden, its touchable reward icons would still take the taps meant for the stages beneath.
    costPanel_->SetEnabled(enabled);
    costPanel_->SetVisible(enabled);
    costPanel_->SetLocalZOrder(enabled ? kFront : 0);
    if (enabled) FillCostWindow();
}

void CopyChapterUI::FillCostWindow() {
    const std::string cost(kCost);
    ViewWidget(cost + "/SureFightButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        if (gCopyChapterUI().SureFight()) gCopyChapterUI().TheWindowOfEnsureFight(false);
    });
    ViewWidget(cost + "/ExitButton")->AddTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) gCopyChapterUI().TheWindowOfEnsureFight(false);
    });
    const CostWindowInfo info = MakeCostWindow();
    auto label = [this, &cost](const char* path) { return static_cast<engine::Label*>(ViewWidget(cost + path)); };
    label("/TitleImage/Label")->SetTextDirect(info.title);
    label("/Image1/AtlasPart")->SetTextDirect(std::to_string(info.chapter));
    label("/Image1/AtlasSention")->SetTextDirect(std::to_string(info.section));
    label("/Image3/ApLabel")->SetTextDirect(std::to_string(info.apCost));
    label("/Image4/ExpLabel")->SetTextDirect(std::to_string(info.exp));
    engine::Widget* sweep = ViewWidget(cost + "/SaoDangButton");
    sweep->SetTouchEnabled(info.sweepEnabled);
    sweep->SetBright(info.sweepEnabled);
}
