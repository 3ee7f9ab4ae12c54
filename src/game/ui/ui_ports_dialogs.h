#pragma once
// Ports of the shared dialogs and marks that the screen manager shows for every screen (the
// module ui/common), and of the train module's effect view, which other modules borrow (see
// screen_catalogue.h for registering). Each holds what the manager's dialog entries call
// (ui_manager_services.cpp); the rules around them (top or main layer, once only, retired after
// close) stay with the manager. The single dialogs are catalogue entries; the rising goods, the
// recovery tip and the effect view are new on every use and come from a maker (screen_maker.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"

// --- single dialogs ---------------------------------------------------------------------------

// The item's name and description beside the icon touched (ui/common/item_describe_tip).
class DescribeTipPort {
public:
    static constexpr std::string_view kScreenName = "gDescribeTipUI (ui/common/item_describe_tip)";
    virtual ~DescribeTipPort() = default;
    // Built at the first call after each close.
    virtual engine::TouchGroup* GetUILayer() = 0;
    // For a reward category and id, or for an item id, shown beside a world position.
    virtual void Init(const engine::Value& category, const engine::Value& id, engine::Vec2 pos) = 0;
    virtual void InitWithItemId(const engine::Value& itemId, engine::Vec2 pos) = 0;
};

// Where an item is won, with a jump to each place (ui/common/item_tips_get).
class QuickGetItemPort {
public:
    static constexpr std::string_view kScreenName = "gQuickGetItemUI (ui/common/item_tips_get)";
    virtual ~QuickGetItemPort() = default;
    // Built at the first call after each close.
    virtual engine::TouchGroup* GetUILayer() = 0;
    virtual void Init(const engine::Value& itemId) = 0;
};

// The boxes opened by a code: too few diamonds, card bag full, a reward list
// (ui/common/show_common_box). Each puts itself on the main layer.
class CommonBoxPort {
public:
    static constexpr std::string_view kScreenName = "gCommonBoxUI (ui/common/show_common_box)";
    virtual ~CommonBoxPort() = default;
    // Once, before the first box.
    virtual void Init() = 0;
    virtual void OpenByCode(int code) = 0;
    // The card-bag box's callback after its training button; the reward box's record.
    virtual void OpenWithCallback(int code, std::function<void()> callback) = 0;
    virtual void OpenWithRecord(int code, const engine::Value& record) = 0;
};

// The red points on buttons (ui/common/msg_notice_ui).
class RedPointPort {
public:
    static constexpr std::string_view kScreenName = "gMsgNoticeUI (ui/common/msg_notice_ui)";
    virtual ~RedPointPort() = default;
    // Loads the halo's animation data; Destroy unloads it.
    virtual void Init() = 0;
    // Marks the button while a notice of its group is due, takes the mark off when none is.
    virtual void JudgeBtnIsMsg(engine::Widget* widget, int group, std::optional<int> markKind, std::optional<float> fx,
                               std::optional<float> fy) = 0;
    virtual void Destroy() = 0;
};

// The card bag expansion dialog (ui/common/expand_card_ui).
class CardBagDialogPort {
public:
    static constexpr std::string_view kScreenName = "gExpandCardLimitUI (ui/common/expand_card_ui)";
    virtual ~CardBagDialogPort() = default;
    // Builds it anew; false when its layout does not load.
    virtual bool Init() = 0;
    virtual engine::TouchGroup* GetUILayer() = 0;
    // Ends its replies and drops its layer.
    virtual void Destroy() = 0;
};

// --- new on every use -------------------------------------------------------------------------

// One presentation of goods just obtained (ui/common/show_rising_goods_ui).
class RisingGoodsPort {
public:
    static constexpr std::string_view kScreenName = "RisingGoodsUI (ui/common/show_rising_goods_ui)";
    virtual ~RisingGoodsPort() = default;
    // False when its layout does not load (nothing shows).
    virtual bool Init() = 0;
    virtual engine::TouchGroup* GetUILayer() const = 0;
    // Reward entries {category, id[, count]}, or a number or a list of item ids; the callback
    // runs once the last icon has gone.
    virtual void ShowGoodsByTable(const engine::Value& entries, std::function<void()> callback) = 0;
    virtual void ShowGoodsById(const engine::Value& ids, std::function<void()> callback) = 0;
    // Torn down and not inside its own callback: the owner may drop it.
    virtual bool IsFinished() const = 0;
    // Taken off the scene before its end (a full clear): it will never finish.
    virtual bool IsCutOff() const = 0;
};

// The potions that restore AP or BP (ui/common/recover_tip_ui), built on its layout's root.
class RecoverTipPort {
public:
    static constexpr std::string_view kScreenName = "RecoverTipUI (ui/common/recover_tip_ui)";
    static constexpr const char* kLayoutFile = "RecoverTip.json";
    virtual ~RecoverTipPort() = default;
    virtual void Init(engine::RefPtr<engine::Widget> root, int kind) = 0;
    // Its removal with clean-up ends the tip (and its replies).
    virtual engine::TouchGroup* GetUILayer() const = 0;
};

// A full-screen layer that swallows every touch while one armature effect plays, then removes
// itself and runs its unload callback (ui/train/train_tips/train_effect_view_ctl). Its maker's
// caller owns it until its view goes on screen; from then on it keeps itself alive.
class TrainEffectViewPort : public std::enable_shared_from_this<TrainEffectViewPort> {
public:
    static constexpr std::string_view kScreenName = "TrainEffectViewCtl (ui/train/train_tips/train_effect_view_ctl)";
    virtual ~TrainEffectViewPort() = default;

    virtual void setEffectName(std::string name) = 0;
    virtual const std::string& GetEffectName() const = 0;
    virtual void setUnloadDelegate(std::function<void()> callback) = 0;
    // Replaces the effect it plays, before its view goes on screen.
    virtual void setPlayEffect(std::function<void(TrainEffectViewPort&)> play) = 0;
    // The view, built on the first call, for the caller to put on a layer.
    virtual engine::RefPtr<engine::Node> loadView() = 0;
    virtual engine::Node* GetView() const = 0;
    // A one-shot close after that delay (0: the next frame); a pending close starts no other.
    virtual void closeWithDelay(float seconds) = 0;
    virtual bool IsClosing() const = 0;
};
