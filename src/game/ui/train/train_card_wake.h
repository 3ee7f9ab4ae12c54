#pragma once
// The card awakening page (kind 19, "TrainWake.json"): what awakening the subject to its next
// stage costs (up to six items and gold) and how its attack, defence and growth change. The one
// button sends the request unchecked: the server decides. A success plays the picture change on
// its own effect layer over everything, then a success panel whose button rebuilds the page for
// the next stage or, at the last stage, hands over to the subject picker. Owned by the frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/sprite.h"
#include "engine/ui/touch_group.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"

class EventArg;
class TrainEffectViewPort;
namespace engine {
class Button;
class ImageView;
class Label;
}  // namespace engine

class TrainCardWake : public TrainBaseUI {
public:
    static constexpr std::string_view kLayoutFile = "TrainWake.json";
    static constexpr std::string_view kEffectLayoutFile = "WeakEffect.json";
    static constexpr std::string_view kEffect = "effect1125_change";
    static constexpr std::size_t kCells = 6;
    static constexpr engine::Color3 kEnough{255, 255, 255};
    static constexpr engine::Color3 kShort{255, 0, 4};
    static const LayoutLookups& Layout();
    static const LayoutLookups& EffectLayout();

    struct NeedItem {
        std::int64_t itemId = 0;
        std::int64_t count = 0;
    };

    TrainCardWake();
    ~TrainCardWake() override;
    std::string_view ClassName() const override { return "TrainCardWake"; }

    void Init() override;
    void Refresh() override {}
    void InitData(std::shared_ptr<TrainCardInfo> mainEntityInfo) override;
    void Destroy() override;

    static std::int64_t GetItemCountById(std::int64_t itemId);
    // The needed items of the subject's awakening row in row order; empty without a row.
    std::vector<NeedItem> GetNeedItemData() const;
    // The layer of the effect and the success panel while they show.
    engine::Widget* GetEffectLayer() const { return effectRoot.Get(); }

private:
    struct Attribute {
        engine::Label* now = nullptr;
        engine::Label* last = nullptr;
        engine::Widget* up = nullptr;
    };
    struct Cell {
        engine::Widget* panel = nullptr;
        engine::ImageView* image = nullptr;
        engine::Label* number = nullptr;
        engine::Widget* button = nullptr;
    };

    void InitUI();
    void InitTouchEvent();
    void SetCardAttribute();
    void InitNeedItem();
    void SetEveryItemData(Cell& cell, const NeedItem& item);
    void FreshSelectCardData();
    void OnCardWake();
    void PlayWakeEffect();
    void ShowWeakSuccEff(std::int64_t awakenedCardId);
    void RemoveImageOfWeakBeforeInAni();
    void ShowWeakSuccEffByShowNext();
    void RemoveImageOfWeakAfterInAni(TrainEffectViewPort& effect);
    void ShowTipsOfWeakSucc();
    void CloseEffectLayer(bool deferRelease = false);
    void RegProto();
    void RemoveProto();
    void HandleCardAwake(const EventArg& arg);

    std::shared_ptr<TrainCardInfo> selectCarddata;
    std::vector<NeedItem> needItemData;
    std::array<Attribute, 4> attributes{};
    std::array<Cell, kCells> cells{};
    engine::Label* money = nullptr;
    engine::Button* btnWake = nullptr;
    // The effect's layer and its widgets, while the effect and the success panel show.
    engine::RefPtr<engine::TouchGroup> effectLayer;
    engine::RefPtr<engine::Widget> effectRoot;
    engine::Widget* renderPanel = nullptr;
    engine::Widget* succPanel = nullptr;
    engine::RefPtr<engine::Sprite> showSprite;
    engine::RefPtr<engine::Sprite> showSpriteNext;
    std::int64_t awakenedId = 0;
    // Expires with the page, so that late effect callbacks find nobody.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
