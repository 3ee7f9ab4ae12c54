#include "game/ui/common/common_screens.h"

#include "game/ui/common/expand_card_ui.h"
#include "game/ui/common/item_describe_tip.h"
#include "game/ui/common/item_tips_get.h"
#include "game/ui/common/recover_tip_ui.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/common/show_rising_goods_ui.h"
#include "game/ui/ui_manager.h"

void RegisterCommonScreens(UIMgr& mgr) {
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
