/*
 * Shows the story's part map and hands over to the chapter view when a region is tapped. GetRoot
 * loads the layout, keeps pointers to its regions, locks and title, and calls Init, which loads
 * the pictures, opens the regions reached and hooks up the taps. A tap stores the part in
 * gCopyMainData, and OpenChapter then swaps the pages through the host, if there is one. The kept
 * pointers own nothing: they are good while root holds the tree, and a new GetRoot fills them
 * again.
 */
#include "game/ui/copy/copy_mainly.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

CopyMainlyUI& gCopyMainlyUI() { return ModuleRegistry::Get<CopyMainlyUI>(); }

namespace {
constexpr const char* kLayout = "CopyMainPart.json";
constexpr const char* kBackdrop = "/dark.pvr.ccz";
constexpr std::array<const char*, 5> kRegionPictures = {"/america.png", "/europe.png", "/asia.png", "/afrika.png",
                                                        "/australia.png"};
}

const LayoutLookups& CopyMainlyUI::Layout() {
    static const LayoutLookups kLookups{"CopyMainlyUI", kLayout, [] {
        std::vector<WidgetLookup> w{{"MainPanel", "Panel"}, {"MainPanel/BgImage", "ImageView"},
                                    {"MainPanel/titleImage/titleLabel", "Label"}};
        for (int i = 1; i <= kParts; ++i) {
            w.push_back({"MainPanel/BgImage/LockImage" + std::to_string(i), "ImageView"});
            w.push_back({"MainPanel/PartPanel" + std::to_string(i), "Panel"});
            w.push_back({"MainPanel/PartPanel" + std::to_string(i) + "/BgImage", "ImageView"});
        }
        return w;
    }()};
    return kLookups;
}

engine::Node* CopyMainlyUI::GetRoot() {
    if (!root) {
        // A failed load leaves root empty, so the next call tries again.
        engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
        if (!tree) return nullptr;
        root = tree;
        for (int i = 1; i <= kParts; ++i) {
            regions_[i - 1] = engine::FindWidget<engine::Widget>(*tree, "MainPanel/PartPanel" + std::to_string(i), kLayout);
            locks_[i - 1] =
                engine::FindWidget<engine::Widget>(*tree, "MainPanel/BgImage/LockImage" + std::to_string(i), kLayout);
        }
        title_ = engine::FindWidget<engine::Label>(*tree, "MainPanel/titleImage/titleLabel", kLayout);
        // Has to come last: Init returns early without root and uses the region, lock and title
        // pointers without testing them. It also clears the host, so a caller with a host passes
        // it in an Init of its own.
        Init(nullptr);
    }
    return root.Get();
}

void CopyMainlyUI::Init(CopyCommonUI* host) {
    host_ = host;
    if (!root) return;
    auto* tree = dynamic_cast<engine::Widget*>(root.Get());
    if (auto* backdrop = tree != nullptr ? dynamic_cast<engine::ImageView*>(tree->FindByPath("MainPanel/BgImage")) : nullptr) {
        backdrop->LoadTexture(gCopysPath + kBackdrop);
    }
    for (int i = 0; i < kParts; ++i) {
        if (auto* picture = dynamic_cast<engine::ImageView*>(regions_[i]->FindChild("BgImage"))) {
            picture->LoadTexture(gCopysPath + kRegionPictures[static_cast<std::size_t>(i)]);
        }
    }
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_COPY_BG);
    // Everything is closed first and then opened from the left, so a repeated Init leaves no
    // region open from an earlier state.
    for (int i = 0; i < kParts; ++i) {
        regions_[i]->SetVisible(false);
        regions_[i]->SetTouchEnabled(false);
        locks_[i]->SetVisible(true);
    }
    const std::int64_t newest = gCopyMainData().GetLastCopyInfo().partIndex;
    // The cap keeps the loop inside the five-element arrays: part 3 opens indexes 0 to 2, a part
    // index of 6 opens all five, and 0 opens none.
    const std::int64_t open = std::min<std::int64_t>(newest, kParts);
    for (std::int64_t i = 0; i < open; ++i) {
        regions_[i]->SetVisible(true);
        regions_[i]->SetTouchEnabled(true);
        locks_[i]->SetVisible(false);
    }
    std::string partTitle;
    if (gCopyMainly != nullptr) {
        // The part's title is read from the row of its first stage: part 2 uses StageId(2, 1, 1) =
        // 12101. Without that row the label ends after the part number and two spaces.
        if (const engine::Value* row = gCopyMainly->Get(engine::Value(copy_const::StageId(newest, 1, 1))))
            partTitle = engine::GetString(*row, "pieceTitle", "");
    }
    title_->SetTextDirect(LanguageReader::GetString("第") + std::to_string(newest) + LanguageReader::GetString("篇") +
                      "  " + partTitle);
    for (engine::Widget* region : regions_)
        region->AddTouchEventListener([this](engine::Widget* w, engine::TouchEventType t) { OnPartTapped(w, t); });
}

void CopyMainlyUI::OnPartTapped(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_MAP);
    const std::string& name = sender->GetName();
    // The part number is the last character of the widget's name, so "PartPanel3" gives 3. This
    // holds for one-digit parts and depends on the layout's names. It is read before OpenChapter,
    // which drops the tree the name belongs to.
    const std::int64_t part = name.back() - '0';
    // Chapter and section stay as they were; the part has to be stored before OpenChapter shows
    // that part's view.
    gCopyMainData().SetCurCopyInfo({.partIndex = part});
    OpenChapter();
    if (gUIMgr->IsShowNewUserGuide()) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

void CopyMainlyUI::OpenChapter() {
    CopyCommonUI* host = host_;
    if (host != nullptr) host->CloseCopyMainly();
    root.Reset();
    if (host != nullptr) host->AddPage(gCopyChapterUI().GetRoot());
    funcWillOpenNextFrame_ = screen_kit::FrameScheduler().ScheduleNextFrame(
        [] {
            // This one-shot call has run, so its handle is cleared. The instance is looked up
            // instead of captured, which covers the case that it is gone by then.
            if (CopyMainlyUI* self = ModuleRegistry::Find<CopyMainlyUI>()) self->funcWillOpenNextFrame_ = engine::kNoSchedule;
            gCopyChapterUI().WillOpen();
        },
        "CopyMainlyUI:OpenChapter");
}

void CopyMainlyUI::DidHide() {
    // After OpenChapter root is already empty, so hiding the map then does nothing.
    if (!root) return;
    root->RemoveFromParent(true);
    Destroy();
}

void CopyMainlyUI::Destroy() {
    root.Reset();
    regions_.fill(nullptr);
    locks_.fill(nullptr);
    title_ = nullptr;
}
