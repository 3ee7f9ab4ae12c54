#pragma once
// The ranked fight's ready screen, between the ranked tab and the battle: it asks the server for
// a rival as it opens, shows the player on the left and the rival on the right, refreshes the
// rival while refreshes remain, and fights. The screen manager makes one per opening
// (ShowRankFightReady) and drops it on CloseFightReady; the battle's end closes it and refreshes
// the ranked tab.
#include <memory>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_fight.h"

class RankFightReady : public UIBase, public RankFightReadyPort {
public:
    RankFightReady();
    ~RankFightReady() override;
    static const LayoutLookups& Layout();

    void Init(const std::string& layout) override;
    engine::Node* GetUILayer() override { return uiLayer.Get(); }
    void Destroy() override;
    void FleshRankFightInfo();

    std::optional<engine::Value> rivalId;

private:
    struct Side {
        engine::ImageView* portrait = nullptr;
        engine::ImageView* tier = nullptr;
        engine::Label *rank = nullptr, *name = nullptr, *attack = nullptr, *defence = nullptr;
    };
    Side FindSide(const char* panel, const char* portrait);
    void ShowTier(const Side& side, std::int64_t rank);
    void FillOwnSide();
    void HandleMatchResp(const EventArg& arg);
    void HandleFightResp(const EventArg& arg);

    Side left_, right_;
    engine::Button* btnRefreshMatch = nullptr;
    bool registered_ = false;
};
