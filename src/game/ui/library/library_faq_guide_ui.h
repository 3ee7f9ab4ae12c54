#pragma once
// `gLibraryFAQGuideUI`: tab 4 of the data room, the frequently asked questions of the design
// table `FAQ_config` in five categories, one category panel at a time in "panelLayout". Each
// category's list is filled once, on its first showing, for the life of the page. Built by the
// data room on the tab's first showing (category 1), destroyed when it closes.
#include <map>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class LibraryFAQGuideUI : public LibraryBaseUI {
public:
    static constexpr const char* kLayoutFile = "LibraryFAQUI.json";
    static constexpr int kCharsPerLine = 35;
    static constexpr float kLineHeight = 30;
    static constexpr float kFontSize = 20;

    LibraryFAQGuideUI() = default;
    static const LayoutLookups& Layout();

    void InitControl() override;
    void InitData() override;
    void Destroy() override;

    // The list of a category once it has been filled; nothing before.
    engine::ListView* FilledList(int category) const;
    // The height a text item of that text takes: 30 for each started group of 35 characters.
    static float TextHeight(const std::string& text);

private:
    void InitPanelLayout();
    void BtnShowCard();
    void ShowCategory(int category);
    void AddText(engine::ListView& list, const std::string& text, bool question);

    std::map<int, engine::ListView*> lstvContent;
    engine::ScheduleHandle sliderTie_ = engine::kNoSchedule;
};

LibraryFAQGuideUI& gLibraryFAQGuideUI();
