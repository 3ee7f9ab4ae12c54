#pragma once
// One presentation of goods just obtained: up to eight icons come into view one after another in
// a row in the middle of the screen, each inside a flash (the effect "effect1201", whose frame
// events "cardappear", "cardfade" and "aniFinish" drive the chain), and fade; after the last
// flash the presenter tears itself down and runs the caller's callback. The screen manager's
// RisingGetGoods makes a new presenter for every presentation through the catalogue's maker
// (RegisterCommonScreens), owns it, and adds its touch group to the top layer.
#include <functional>
#include <vector>

#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_dialogs.h"

class RisingGoodsUI : public RisingGoodsPort {
public:
    static constexpr int kMaxGoods = 8;
    static constexpr const char* kLayoutFile = "CommonGetGoods.json";

    struct Goods {
        engine::RefPtr<engine::Node> spr;
    };

    RisingGoodsUI() = default;
    ~RisingGoodsUI() override;
    RisingGoodsUI(const RisingGoodsUI&) = delete;
    RisingGoodsUI& operator=(const RisingGoodsUI&) = delete;

    static const LayoutLookups& Layout();
    // The panel ("panelSingle" for an odd count) and the first slot number for n pictures.
    static const char* PanelFor(int n) { return n % 2 == 1 ? "panelSingle" : "panelDouble"; }
    static int FirstSlotFor(int n) { return 4 - (n - 1) / 2; }

    // False when the layout does not load (nothing shows).
    bool Init() override;
    // Reward entries {category, id[, count]}; entries that are not lists are skipped.
    void ShowGoodsByTable(const engine::Value& entries, std::function<void()> callback) override;
    // A number or a list of item ids; anything else in the list is skipped.
    void ShowGoodsById(const engine::Value& ids, std::function<void()> callback) override;
    void PlayParticle(std::function<void()> callback);
    engine::TouchGroup* GetUILayer() const override { return uiLayer.Get(); }
    void Destroy();
    // Torn down and not inside its own callback: the owner may drop it.
    bool IsFinished() const override { return finished_ && !inCallback_; }
    // Taken off the scene before its end (a full clear): it will never finish.
    bool IsCutOff() const override { return !finished_ && (!uiLayer || uiLayer->GetParent() == nullptr); }

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
    std::vector<Goods> tGoodsList;

private:
    void PlayOne(int k);
    void OnFrameEvent(int k, const std::string& event, engine::Node* effect);
    engine::Widget* SlotOf(int k) const;

    int count_ = 0;
    bool loaded_ = false;
    bool finished_ = false;
    bool inCallback_ = false;
    std::function<void()> callback_;
};
