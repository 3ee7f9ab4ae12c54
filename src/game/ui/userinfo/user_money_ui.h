#pragma once
// gUserMoneyUI: the gold and diamond strip with its shop button, one object for the session.
// It is not a screen: each embedding screen (home page, summon screen, training frame) calls
// Init, which builds a fresh bar, and adds GetRoot() to its own "panelMoney". The screen that
// called Init last owns the live bar; an older bar stays where it was, shows its last values and
// keeps the shop callback it was built with. Each Init adds one observation of each key and each
// Destroy withdraws one, so two Inits without a Destroy write every change twice.
#include <functional>

#include "engine/ref.h"
#include "engine/ui/widget.h"
#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"

class UserMoneyUI : public KeyObserver {
public:
    static const LayoutLookups& Layout();

    // Builds a new bar from "UserMoneyTool.json" and makes it the current one, observes gold and
    // diamonds, writes them and binds the shop button (callback first, then the store).
    void Init(std::function<void()> funcCallBack = {});
    engine::Widget* GetRoot() const { return rootPanel.Get(); }
    void ObservedKeyChange(const std::string& sKey, const engine::Value& newValue) override;
    void AddObserver();
    void RemoveObserver();
    // Withdraws one observation of each key, then takes the current bar out of whatever holds it.
    void Destroy();
    // Prints the current bar's reference count.
    void GetRootCount() const;

private:
    engine::RefPtr<engine::Widget> rootPanel;
};

// Made on first use in the module registry, which tear-down empties.
UserMoneyUI& gUserMoneyUI();
