#pragma once
// The blessing (`gActivityGodBlessUI`), page 4 of the daily events: a picture, the two daily
// windows and one button that asks the server for the blessing. The server judges the hour and
// whether it was taken; the daily-events holder shows its answer. The container owns the object;
// its root is built at the first showing and kept until the container closes.
#include "engine/value.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/layout_lookups.h"

class ActivityGodBlessUI : public DailyLifePage {
public:
    static constexpr const char* kLayoutFile = "ActivityGodBless.json";
    static constexpr const char* kWindowsText = "每天12:00 —13:00；20:00—21:00";
    static const LayoutLookups& Layout();

    ~ActivityGodBlessUI() override;
    engine::Widget* GetRoot() override;
    void Destroy() override;

private:
    void Init();
    void InitUI();

    engine::RefPtr<engine::Widget> root;
};
