#pragma once
// The activity panel (`gActivityCtl`): a full-screen sub-screen in the home page's place in the
// main scene's second-level container, showing the one page of the tab it was opened on until
// it closes. The catalogue makes it at the first opening, with every page its module set up;
// pages build their roots at each opening and forget them when the panel closes.
#include <functional>
#include <map>
#include <memory>

#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

// What the panel asks of a page.
class ActivityPage {
public:
    virtual ~ActivityPage() = default;
    // Builds the page's root from its layout; most pages ignore the argument.
    virtual void Init(const engine::Value& extArg) = 0;
    virtual engine::Widget* GetRoot() = 0;
    // Stops the page's timers and listeners and forgets its root (the panel releases it).
    virtual void Destroy() = 0;
};

class ActivityCtl : public ActivityCtlPort {
public:
    using PageMaker = std::function<std::unique_ptr<ActivityPage>()>;

    ActivityCtl();
    ~ActivityCtl() override;

    void Init(int tBtnType, const engine::Value& extArg) override;
    engine::RefPtr<engine::Node> GetRoot() override { return root; }
    void Destroy() override;

    void SetObjList();
    void SetCurrentType(int tBtnType) { tCurrentType = tBtnType; }
    int CurrentType() const { return tCurrentType; }
    ActivityPage* PageOf(int tBtnType) const;

    // The pages of the tabs, made once with the panel; a module that brings a tab's page adds it.
    static std::map<int, PageMaker>& PageMakers();

    engine::RefPtr<engine::Widget> root;
    int tCurrentType = 0;
    std::map<int, ActivityPage*> tActivityObjList;

private:
    std::map<int, std::unique_ptr<ActivityPage>> pages_;
};

// The first-recharge placeholder page of tab 4.
class ActivityFirstPayUI : public ActivityPage {
public:
    static constexpr const char* kLayoutFile = "ActivityFirstPay.json";
    static const LayoutLookups& Layout();
    void Init(const engine::Value& extArg) override;
    engine::Widget* GetRoot() override { return rootPanel.Get(); }
    void Destroy() override { rootPanel = nullptr; }

    engine::RefPtr<engine::Widget> rootPanel;
};

void RegisterActivityScreens(UIMgr& mgr);
