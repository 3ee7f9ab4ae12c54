#pragma once
// `gUnionWars`: the guild-war frame. A menu of six modules (city map, city battle application,
// chat, records, current battle, rules), two containers their panels go into, and a sliding
// panel of the world's and the own guild's battle reports. The screen manager's opener builds it
// after the eligibility reply and adds its layer; CloseUnionWars and the main scene's close end
// it. Module panels are cached from their first opening until the frame closes.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class UIMgr;

class UnionWars {
public:
    static constexpr const char* kLayoutFile = "unionWars.json";
    static constexpr int WORLD_REPORT = 1;
    static constexpr int TEAM_REPORT = 2;
    static constexpr float kReportSlide = 291;
    static constexpr float kReportSlideTime = 0.3f;
    static constexpr float kReportFontSize = 16;
    static const LayoutLookups& Layout();

    using Piece = std::pair<std::string, engine::Color3>;

    ~UnionWars();
    void Init(const engine::Value& type);
    engine::TouchGroup* GetLayer() const { return uiLayer.Get(); }
    void CloseUi();
    void Destroy();
    void FleshUiAfterExitCurrentWars();
    // The pieces of a report line as the report lists draw them.
    static std::vector<Piece> ReportPieces(const engine::Value& entry);
    // The record list with its round, kind, city and result as numbers.
    static engine::Value InitGetAllCityData(const engine::Value& list);

    // What tests read back.
    bool IsOpen() const { return static_cast<bool>(uiLayer); }
    int RunningModel() const { return nowRuningModel; }
    engine::Widget* Panel(int module) const;
    engine::Widget& W(const std::string& path) const;
    int SuspendingState() const { return suspendingState; }
    int Style() const { return style; }
    const std::vector<std::vector<Piece>>& ReportLines() const { return reportLines_; }
    const engine::Value& Data() const { return nData; }

private:
    void InitUI();
    void InitReport();
    void InitTouchEvent();
    void fleshSuspendWindowState();
    void playAniOfMoveSuspendWindow();
    void SetReportButtons();
    void ChangeSelectButton(int module);
    void SetReportStyle();
    void FleshReportList(engine::ListView* list);
    void ShowSelectRuningModel();
    void Cache(int module, engine::Widget* panel, engine::Widget* container);
    void DestoryChildOfUnion();
    void OpenWarsMain();
    void OpenWarsApply();
    void OpenWarsRecord();
    void OpenWarsCurrent();
    void OpenWarsFAQ();
    void OpenChat();
    void RaiseFightPanel(bool raised);

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
    int nowRuningModel = 0;
    std::map<int, engine::Button*> ButtonTable;
    std::map<int, engine::RefPtr<engine::Widget>> PanelsOfUnionWars;
    engine::Widget* warsChangeMain = nullptr;
    engine::Value nData = engine::Value::object();
    int suspendingState = 1;
    int style = WORLD_REPORT;
    engine::ListView* worldReportList = nullptr;
    engine::ListView* teamReportList = nullptr;
    engine::Value noticeData = engine::Value::array();
    engine::Value cuUid;
    std::vector<std::vector<Piece>> reportLines_;
};

UnionWars& gUnionWars();
// Registers the frame, its data objects and its modules' layouts with the screen manager.
void RegisterUnionWarsScreens(UIMgr& mgr);
