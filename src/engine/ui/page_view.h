#pragma once
// PageView: horizontal pages, one view wide each. A drag past a quarter of the width turns to
// the neighbour page; a shorter one goes back. ScrollToPage animates; the turning event is sent
// when a scroll completes (also one that went back to the same page).
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/panel.h"

namespace engine {

enum class PageViewEvent { Turning };

class PageView : public Panel {
public:
    using Listener = std::function<void(PageView*, PageViewEvent)>;
    static constexpr float kScrollTime = 0.3f;

    PageView();
    std::string Description() const override { return "PageView"; }

    void AddPage(const RefPtr<Widget>& page);
    void InsertPage(const RefPtr<Widget>& page, int index);
    void RemovePage(Widget* page);
    void RemovePageAtIndex(int index);
    void RemoveAllPages();
    const std::vector<RefPtr<Widget>>& GetPages() const { return pages_; }
    Widget* GetPage(int index) const;
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    int GetCurPageIndex() const { return current_; }
    void ScrollToPage(int index);
    bool ClipsChildren() const override { return true; }

    void AddEventListener(Listener fn) { onTurn_ = std::move(fn); }

    void HandleTouchBegan(const Touch& t) override;
    void HandleTouchMoved(const Touch& t) override;
    void HandleTouchEnded(const Touch& t) override;
    void HandleTouchCancelled(const Touch& t) override;
    bool InterceptMoved(const Touch& t) const;

    // Advances a running scroll; a long step completes it at once.
    void Update(float dt) override;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<PageView>(); }
    void CloneChildren(Widget& copy) const override;

private:
    void Place();
    void Settle();

    std::vector<RefPtr<Widget>> pages_;
    int current_ = 0;
    float offset_ = 0;  // drag or scroll offset of the current page, in points
    float scrollFrom_ = 0, scrollLeft_ = 0;
    float dragX_ = 0;  // where the drag was last heard
    bool scrolling_ = false;
    Listener onTurn_;
};

}  // namespace engine
