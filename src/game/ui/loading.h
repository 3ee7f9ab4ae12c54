#pragma once
// The loading screen: a progress bar with a percent figure and a light spot, a large card
// portrait with its name and a tip, changing every 10 s. Two modes:
//   - typed preload (SetShouldLoadResources): one resource a frame, the bar advancing; at the end
//     the screen takes itself off and calls back with what it built;
//   - fake progress (SetDoNothing): one point every 0.2 s up to 100 until turned off.
// The game's one shared instance is built and shown by the screen manager's ShowLoading and kept
// for the run; the hot-update step builds one of its own and writes its labels directly.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/data/reader/table_modules.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_frame.h"

class Loading : public UpdateLoadingPort {
public:
    static constexpr int RES_TYPE_PLIST = 1;
    static constexpr int RES_TYPE_IMAGE = 2;
    static constexpr int RES_TYPE_UI = 3;
    static constexpr int RES_TYPE_SCENE = 4;
    static constexpr int RES_TYPE_OSSEL = 5;
    static constexpr int RES_TYPE_ARMATURE = 6;
    static constexpr int RES_TYPE_DONOTHINE = 7;
    static constexpr float kPortraitInterval = 10;
    static constexpr float kPortraitFade = 0.5f;
    static constexpr float kFakeStepInterval = 0.2f;

    // A request: type number -> entries. Entries are paths, or model records
    // {modelFileName, id} for RES_TYPE_OSSEL.
    using Request = std::map<int, std::vector<engine::Value>>;
    // What a preload built, each object at the index of its entry in its type's list (empty where
    // the entry could not be built).
    struct Results {
        std::vector<engine::RefPtr<engine::Node>> RES_TYPE_UI;
        std::vector<engine::RefPtr<engine::Node>> RES_TYPE_SCENE;
        std::vector<engine::RefPtr<engine::Node>> RES_TYPE_OSSEL;
    };
    using FinishCallback = std::function<void(Results&)>;

    Loading();
    ~Loading() override;
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    static const LayoutLookups& Layout();
    // The portraits the rotation picks from.
    static const std::vector<std::int64_t>& PortraitCardIds();

    // Builds the screen on the layout root; a missing root or widget is reported and the
    // screen stays without it.
    Loading* Init(engine::RefPtr<engine::Widget> rootWidget);
    void AutoChangePortrait();
    void CancelAutoChangePortrait();
    void Destroy() {}

    // Starts a typed preload; the returned record fills as entries load and is emptied right
    // after `finishCallback` returns, so the callback takes what it needs.
    const Results& SetShouldLoadResources(const Request& tResPaths, FinishCallback finishCallback);
    // true starts fake progress; false ends it and finishes with `okCallback`, which is required.
    void SetDoNothing(bool bDoNothing, std::function<void()> okCallback = {});
    void Update(float dt);
    void SetProgress(double nProgressValue) override;
    double GetProgress() const;
    void WillFinishLoad();
    void DoFinishLoad();
    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }

    // The update step's view of it.
    void Build(engine::RefPtr<engine::Widget> rootWidget) override { Init(std::move(rootWidget)); }
    engine::Node* GetLayer() const override { return uiLayer.Get(); }
    void StopPortraits() override {
        CancelAutoChangePortrait();
        tAllCardIds.clear();
    }

    // The hot-update step's labels "lblLoading" and "lblDownloadSize".
    void SetLabelText(std::string_view label, std::string_view text) override;
    std::string LabelText(std::string_view label) const;

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> rootPanel;
    engine::ImageView* imgBg = nullptr;
    engine::LoadingBar* lbarProgress = nullptr;
    engine::Label* lblPercent = nullptr;
    engine::ImageView* imgProgressLight = nullptr;
    engine::Label* lblRoleName = nullptr;
    engine::Label* lblTipsMsg = nullptr;
    engine::Label* lblLoading = nullptr;
    engine::Label* lblDownloadSize = nullptr;
    bool isDoNothing = false;
    int nProgressStepValue = 1;
    std::vector<std::int64_t> tAllCardIds;

private:
    const table::Table* FindTable(std::string_view module);
    void ChangePortrait(bool fade);
    void ShowRandomTip();
    bool LoadEntry(int type, std::size_t index, const engine::Value& entry);
    void StartStep(float interval);
    void StopStep();
    void TakeOff();
    std::function<void()> finishCallback_;
    FinishCallback loadFinishCallback_;
    Request tShouldLoadRes;
    Results tLoadResults;
    std::optional<int> nCurrentTypeIdx;
    std::optional<std::size_t> nCurrentLoadIdx;
    engine::ScheduleHandle funcAutoChangePortrait = engine::kNoSchedule;
    engine::ScheduleHandle nLoadPreFrameHandler = engine::kNoSchedule;
    std::unique_ptr<table::TableModules> earlyTables_;
    int shownProgress_ = 0;  // the bar's value when the layout gave no bar
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
