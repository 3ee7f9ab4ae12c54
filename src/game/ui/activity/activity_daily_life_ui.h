#pragma once
// The daily events (`gActivityDailyLifeUI`), tab 2 of the activity panel: a container with six
// page buttons and a two-line title that shows one daily-event page at a time. The panel makes it
// once with its other pages; the six page objects are made with it from the makers the modules
// registered and live as long as it does. A page builds its root at its first showing and keeps
// it until the container closes, so switching back to a page does not rebuild it. While open the
// container keeps the daily-events holder listening for the blessing and plate replies.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/layout_lookups.h"

// What the container asks of a daily-event page.
class DailyLifePage {
public:
    virtual ~DailyLifePage() = default;
    // Builds the page from its layout at the first call and keeps that root until Destroy.
    virtual engine::Widget* GetRoot() = 0;
    // Stops the page's timers and listeners, removes its root with clean-up and forgets it; safe
    // on a page that was never built and when called twice.
    virtual void Destroy() = 0;
    // Each time the page comes to the front: its sound, then its set-up.
    virtual void EnterMusic() {}
    virtual void WillOpen() {}
    // Each time it leaves the front (its root is then taken off the container, not destroyed).
    virtual void DidHide() {}
};

class ActivityDailyLifeUI : public ActivityPage {
public:
    using PageMaker = std::function<std::unique_ptr<DailyLifePage>()>;
    static constexpr const char* kLayoutFile = "ActivityDailyLife.json";
    static constexpr int kPageCount = 6;
    static const LayoutLookups& Layout();

    ActivityDailyLifeUI();
    ~ActivityDailyLifeUI() override;

    // Opens on page extArg, or page 1 when it is absent or not a page id.
    void Init(const engine::Value& extArg) override;
    engine::Widget* GetRoot() override { return root.Get(); }
    // Destroys all six pages, built or not, and stops the holder listening; nothing while closed.
    void Destroy() override;
    // Red points of the four buttons that have them, judged now.
    void AddRedPointMsg();
    void OnBlessing(const engine::Value& reply);

    int CurrentPage() const { return currentPage; }
    bool IsOpen() const { return static_cast<bool>(root); }
    // The page object of an id 1 to 6, or null when its module did not register one.
    DailyLifePage* PageOf(int pageId) const;
    engine::Button* ButtonOf(int pageId) const;

    // Page makers by page id; a module that brings a page adds its maker before the panel is made.
    static std::map<int, PageMaker>& PageMakers();

private:
    struct Entry {
        DailyLifePage* obj = nullptr;
        engine::Button* btn = nullptr;
    };
    void InitUI();
    void TouchEvent(int pageId);
    void ChangeViewByPanel();
    void RemoveCurrentPage();
    void SetTitle();
    static void SetBtnEnabled(engine::Button* btnTarget, bool bIsEnabled);

    engine::RefPtr<engine::Widget> root;
    std::map<int, Entry> tObjList;
    int currentPage = 0;
    std::map<int, std::unique_ptr<DailyLifePage>> pages_;
};

// The container the activity panel made, or null before that.
ActivityDailyLifeUI* gActivityDailyLifeUI();

void RegisterDailyLifePages(UIMgr& mgr);
