/*
 * Connects the shared dialogs to the screen manager through thin port objects. A dialog that
 * exists once is reached through an entry class without state: a call on the port goes to the
 * module registry's instance, so screens using the port and screens using the instance directly
 * see the same dialog. The two screens without a single instance are registered with makers
 * instead. Layout lookups are declared in the same function.
 */
#include "game/ui/common/common_screens.h"

#include <memory>

#include "game/ui/common/expand_card_ui.h"
#include "game/ui/common/item_describe_tip.h"
#include "game/ui/common/item_tips_get.h"
#include "game/ui/common/msg_notice_ui.h"
#include "game/ui/common/recover_tip_ui.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/common/show_rising_goods_ui.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"

namespace {

// The catalogue's views of the single dialogs, which live in the module registry (screens reach
// some of them directly as well).
class DescribeTipEntry : public DescribeTipPort {
public:
    // This call builds the window when none exists, so it must come before either Init, which has
    // nothing to fill without it. The port takes a plain position, so the dialog's optional one is
    // set on each call made here.
    engine::TouchGroup* GetUILayer() override { return gDescribeTipUI().GetUILayer(); }
    void Init(const engine::Value& category, const engine::Value& id, engine::Vec2 pos) override {
        gDescribeTipUI().Init(category, id, pos);
    }
    void InitWithItemId(const engine::Value& itemId, engine::Vec2 pos) override { gDescribeTipUI().InitWithItemId(itemId, pos); }
};

class QuickGetItemEntry : public QuickGetItemPort {
public:
    engine::TouchGroup* GetUILayer() override { return gQuickGetItemUI().GetUILayer(); }
    void Init(const engine::Value& itemId) override { gQuickGetItemUI().Init(itemId); }
};

class CommonBoxEntry : public CommonBoxPort {
public:
    void Init() override { gCommonBoxUI().Init(); }
    void OpenByCode(int code) override { gCommonBoxUI().OpenByCode(code); }
    // The two Open calls with data share OpenByData and fill one half of its Data each: here the
    // callback with a null value, below the record with no callback.
    void OpenWithCallback(int code, std::function<void()> callback) override {
        gCommonBoxUI().OpenByData(code, CommonBoxUI::Data{std::move(callback), engine::Value()});
    }
    void OpenWithRecord(int code, const engine::Value& record) override {
        gCommonBoxUI().OpenByData(code, CommonBoxUI::Data{nullptr, record});
    }
};

class RedPointEntry : public RedPointPort {
public:
    void Init() override { gMsgNoticeUI().Init(); }
    void JudgeBtnIsMsg(engine::Widget* widget, int group, std::optional<int> markKind, std::optional<float> fx,
                       std::optional<float> fy) override {
        gMsgNoticeUI().JudgeBtnIsMsg(widget, group, markKind, fx, fy);
    }
    void Destroy() override { gMsgNoticeUI().Destroy(); }
};

class CardBagDialogEntry : public CardBagDialogPort {
public:
    // False means the layout did not load; GetUILayer then returns null, so the result must be
    // checked before the layer is used.
    bool Init() override { return gExpandCardLimitUI().Init(); }
    engine::TouchGroup* GetUILayer() override { return gExpandCardLimitUI().GetUILayer(); }
    void Destroy() override { gExpandCardLimitUI().Destroy(); }
};

}  // namespace

// The factories only create the small entries; the dialogs behind them are not touched until a
// port method is called.
void RegisterCommonScreens(UIMgr& mgr) {
    ScreenCatalogue& c = mgr.Catalogue();
    c.Register<DescribeTipPort>([] { return std::make_unique<DescribeTipEntry>(); });
    c.Register<QuickGetItemPort>([] { return std::make_unique<QuickGetItemEntry>(); });
    c.Register<CommonBoxPort>([] { return std::make_unique<CommonBoxEntry>(); });
    c.Register<RedPointPort>([] { return std::make_unique<RedPointEntry>(); });
    c.Register<CardBagDialogPort>([] { return std::make_unique<CardBagDialogEntry>(); });
    // Here the made object is the screen itself, so its members start fresh with each one made.
    RegisterNewScreen<RisingGoodsPort>(c, [] { return std::make_shared<RisingGoodsUI>(); });
    RegisterNewScreen<RecoverTipPort>(c, [] { return std::make_shared<RecoverTipUI>(); });
    // A dialog with several layout files declares each of them. A new layout file needs its own
    // line here, or the layout check will not cover it.
    mgr.DeclareLayout(CommonBoxUI::LackDiamondLayout());
    mgr.DeclareLayout(CommonBoxUI::FullCardLayout());
    mgr.DeclareLayout(CommonBoxUI::RewardLayout());
    mgr.DeclareLayout(DescribeTipUI::Layout());
    mgr.DeclareLayout(QuickGetItemUI::Layout());
    mgr.DeclareLayout(RecoverTipUI::Layout());
    mgr.DeclareLayout(RecoverTipUI::BuyLayout());
    mgr.DeclareLayout(ExpandCardLimitUI::Layout());
    mgr.DeclareLayout(RisingGoodsUI::Layout());
}
