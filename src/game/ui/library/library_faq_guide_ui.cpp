/*
 * Shows the FAQ in five categories, each with its own button, panel and list. InitControl wires
 * panels and buttons and selects the first category but adds no text. InitData then fills the list
 * of the category in nBtnShowFlag, once per category, and lstvContent records which lists are
 * done. The scroll bar is bound a frame later through sliderTie_, which Destroy cancels.
 */
#include "game/ui/library/library_faq_guide_ui.h"

#include <cmath>

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/screen_kit.h"
#include "game/utils/utils.h"

namespace {

// Indexed by category from 1 to 5, in the order of tFAQGuideConfig; slot 0 is a filler.
constexpr const char* kButtons[] = {"", "btnCopy", "btnImprove", "btnCard", "btnFight", "btnOther"};
constexpr int kCategories = 5;
constexpr engine::Color3 kQuestionColour{50, 205, 90};
constexpr engine::Color3 kAnswerColour{255, 255, 255};
// Blanks rather than an empty text, because TextHeight gives zero characters zero lines and the
// gap would have no height.
constexpr const char* kSpacer = "   ";

std::string PanelName(int category) { return "panel_" + std::to_string(category); }

}  // namespace

LibraryFAQGuideUI& gLibraryFAQGuideUI() { return ModuleRegistry::Get<LibraryFAQGuideUI>(); }

const LayoutLookups& LibraryFAQGuideUI::Layout() {
    static const LayoutLookups kLayout{"LibraryFAQGuideUI", kLayoutFile, {
        {"btnCopy", "Button"}, {"btnImprove", "Button"}, {"btnCard", "Button"}, {"btnFight", "Button"},
        {"btnOther", "Button"}, {"panelLayout", "Panel"}, {"slider", "Slider"},
        {"panel_1/lstvContent", "ListView"}, {"panel_2/lstvContent", "ListView"}, {"panel_3/lstvContent", "ListView"},
        {"panel_4/lstvContent", "ListView"}, {"panel_5/lstvContent", "ListView"},
    }};
    return kLayout;
}

// The list pointers belong to an earlier widget tree and are forgotten first, or InitData would
// take their categories as filled. Panels are registered before BtnShowCard, which already shows
// one.
void LibraryFAQGuideUI::InitControl() {
    lstvContent.clear();
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
    InitPanelLayout();
    BtnShowCard();
}

void LibraryFAQGuideUI::InitPanelLayout() {
    SetPanelLayout(engine::FindWidget<engine::Widget>(*root, "panelLayout", kLayoutFile));
    for (int category = 1; category <= kCategories; ++category) {
        engine::RefPtr<engine::Widget> panel(engine::FindWidget<engine::Widget>(*root, PanelName(category), kLayoutFile));
        PushLayout(panel, category, true);
    }
}

void LibraryFAQGuideUI::BtnShowCard() {
    tBtnShowList.clear();
    for (int category = 1; category <= kCategories; ++category) {
        tBtnShowList.push_back({engine::FindWidget<engine::Button>(*root, kButtons[category], kLayoutFile),
                                [this, category] { ShowCategory(category); }});
    }
    BtnShow();
    SetBtnShowFlag(library::tFAQGuideConfig.SHOW_COPY_GUIDE);
    ShowTargetLayout(nBtnShowFlag);
}

// The flag is set first because InitData reads the category from it.
void LibraryFAQGuideUI::ShowCategory(int category) {
    SetBtnShowFlag(category);
    ShowTargetLayout(category);
    InitData();
}

void LibraryFAQGuideUI::InitData() {
    if (!root) return;
    RefershBtnShowState();
    // A category opened before keeps its rows; filling it again would double them.
    if (lstvContent.count(nBtnShowFlag) > 0) return;
    engine::Widget* panel = LayoutAtIndex(nBtnShowFlag);
    if (panel == nullptr) return;
    auto* list = engine::FindWidget<engine::ListView>(*panel, "lstvContent", kLayoutFile);
    lstvContent[nBtnShowFlag] = list;
    if (const table::Table* faq = data_links::Table("FAQ_config")) {
        for (const auto& [key, row] : faq->GetRows()) {
            // A row without a type matches no category and is skipped.
            if (engine::GetInt(row, "type") != nBtnShowFlag) continue;
            AddText(*list, engine::GetString(row, "question", ""), true);
            AddText(*list, engine::GetString(row, "answer", ""), false);
            AddText(*list, kSpacer, false);
        }
    }
    auto& scheduler = screen_kit::FrameScheduler();
    // Dropping the pending task means that when two categories are filled in one frame, only the
    // later list is bound.
    scheduler.Unschedule(sliderTie_);
    sliderTie_ = scheduler.ScheduleNextFrame(
        [this, list] {
            sliderTie_ = engine::kNoSchedule;
            if (gUtils != nullptr && root) {
                gUtils->SetupScrollIndicator(list, engine::FindWidget<engine::Slider>(*root, "slider", kLayoutFile));
            }
        },
        "LibraryFAQGuideUI:slider");
}

// Estimates the height from the character count, rounding lines up: if kCharsPerLine were 20, 41
// characters would give (41 + 19) / 20 = 3 lines. Characters are counted instead of bytes, since a
// Chinese character takes three bytes in UTF-8.
float LibraryFAQGuideUI::TextHeight(const std::string& text) {
    const int chars = Utils::GetUTF8StringLength(text);
    const int lines = (chars + kCharsPerLine - 1) / kCharsPerLine;
    return kLineHeight * static_cast<float>(lines);
}

void LibraryFAQGuideUI::AddText(engine::ListView& list, const std::string& text, bool question) {
    auto label = engine::MakeRef<engine::Label>();
    label->SetFontSize(kFontSize);
    label->SetAnchorPoint({0, 0.5f});
    label->SetTextVerticalAlignment(1);
    label->SetTextAreaSize({list.GetContentSize().width, TextHeight(text)});
    label->SetColor(question ? kQuestionColour : kAnswerColour);
    label->SetTextDirect(text);
    list.PushBackCustomItem(label);
}

// Null until the category has been opened.
engine::ListView* LibraryFAQGuideUI::FilledList(int category) const {
    auto it = lstvContent.find(category);
    return it == lstvContent.end() ? nullptr : it->second;
}

// The slider task holds a plain list pointer, so it is cancelled before the tree is released. A
// second call finds no root and returns.
void LibraryFAQGuideUI::Destroy() {
    if (!root) return;
    screen_kit::FrameScheduler().Unschedule(sliderTie_);
    sliderTie_ = engine::kNoSchedule;
    lstvContent.clear();
    root->RemoveFromParent(true);
    RemovePanelLayoutChildren();
    panelLayout = nullptr;
    tBtnShowList.clear();
    nBtnShowFlag = nBtnBeforeFlag = 0;
    LibraryBaseUI::Destroy();
}
