// The screen manager's entry points to the shared dialogs and marks. Each entry takes the dialog's
// layer, prepares it and puts it where it belongs: the item tip, the quick-get list and the rising
// goods go onto the top layer with their own touch priority, the recovery tip and the card bag
// dialog onto the main layer. What the manager holds for them (the recovery tip, the red-point
// presenter's state, the rising-goods presentations) lives in UIMgrServices.
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/helptext_reader.h"
#include "game/data/reader/story_reader.h"
#include "game/ui/common/expand_card_ui.h"
#include "game/ui/common/item_describe_tip.h"
#include "game/ui/common/item_tips_get.h"
#include "game/ui/common/msg_notice_ui.h"
#include "game/ui/common/recover_tip_ui.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/common/show_rising_goods_ui.h"
#include "game/ui/screen_kit.h"
#include "game/ui/screen_maker.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager_catalogue_state.h"
#include "game/ui/ui_manager.h"
#include "game/utils/debug_util.h"

struct UIMgrServices {
    bool commonBoxReady = false;
    bool redPointHeld = false;
    std::unique_ptr<RecoverTipUI> recoverTip;
    // The tip closed last: kept until the next close so that a tip closing itself from its own
    // button or reply is never destroyed while its handler runs.
    std::unique_ptr<RecoverTipUI> retiredTip;
    // Every presentation has its own presenter; finished ones are dropped when the next starts.
    std::vector<std::unique_ptr<RisingGoodsUI>> risingGoods;
};

void UIMgr::ServicesDeleter::operator()(UIMgrServices* s) const { delete s; }

UIMgrServices& UIMgr::Services() {
    if (!services_) services_.reset(new UIMgrServices());
    return *services_;
}

namespace {

// Onto the top layer as it is, keeping its own touch priority; once only while it is shown.
void AddAsItIs(engine::TouchGroup* layer) {
    if (layer == nullptr || gUICtl == nullptr || gUICtl->GetTopLayer() == nullptr) return;
    if (layer->GetParent() != nullptr) return;
    gUICtl->GetTopLayer()->AddChild(engine::RefPtr<engine::Node>(layer));
}

enum class GoodsShape { ItemIds, RewardEntries, Unknown };

GoodsShape ShapeOf(const engine::Value& goods) {
    if (goods.is_number()) return GoodsShape::ItemIds;
    if (!goods.is_array() || goods.empty()) return GoodsShape::Unknown;
    if (goods.front().is_array()) return GoodsShape::RewardEntries;
    if (goods.front().is_number()) return GoodsShape::ItemIds;
    return GoodsShape::Unknown;
}

}  // namespace

void UIMgr::ShowDescribe(const engine::Value& type, const engine::Value& id, engine::Vec2 pos) {
    DescribeTipUI& tip = gDescribeTipUI();
    engine::TouchGroup* layer = tip.GetUILayer();
    tip.Init(type, id, pos);
    AddAsItIs(layer);
}

void UIMgr::ShowDescribeWithItem(const engine::Value& id, engine::Vec2 pos) {
    DescribeTipUI& tip = gDescribeTipUI();
    engine::TouchGroup* layer = tip.GetUILayer();
    tip.InitWithItemId(id, pos);
    AddAsItIs(layer);
}

void UIMgr::QuickGetItemById(const engine::Value& id) {
    QuickGetItemUI& quick = gQuickGetItemUI();
    engine::TouchGroup* layer = quick.GetUILayer();
    quick.Init(id);
    AddAsItIs(layer);
}

void UIMgr::RisingGetGoods(const engine::Value& goodsTab, std::function<void()> callBackFunc) {
    auto& list = Services().risingGoods;
    std::erase_if(list, [](const std::unique_ptr<RisingGoodsUI>& p) { return p->IsFinished(); });
    const GoodsShape shape = ShapeOf(goodsTab);
    if (shape == GoodsShape::Unknown) {
        // nothing would ever play or remove a presenter here, so none is made
        screen_kit::ShowBox("传参类型错误");
        return;
    }
    auto presenter = std::make_unique<RisingGoodsUI>();
    RisingGoodsUI& rising = *presenter;
    list.push_back(std::move(presenter));
    if (!rising.Init()) return;
    AddAsItIs(rising.GetUILayer());
    if (shape == GoodsShape::RewardEntries) rising.ShowGoodsByTable(goodsTab, std::move(callBackFunc));
    else rising.ShowGoodsById(goodsTab, std::move(callBackFunc));
}

std::size_t UIMgr::HeldRisingGoods() const { return services_ ? services_->risingGoods.size() : 0; }

namespace {

CommonBoxUI& ReadyBox(UIMgrServices& services) {
    CommonBoxUI& box = gCommonBoxUI();
    if (!services.commonBoxReady) {
        box.Init();
        services.commonBoxReady = true;
    }
    return box;
}

}  // namespace

void UIMgr::ShowCommonBox(int nCode) { ReadyBox(Services()).OpenByCode(nCode); }

void UIMgr::ShowCommonBox(int nCode, std::function<void()> callback) {
    ReadyBox(Services()).OpenByData(nCode, CommonBoxUI::Data{std::move(callback), engine::Value()});
}

void UIMgr::ShowCommonBox(int nCode, const engine::Value& tData) {
    ReadyBox(Services()).OpenByData(nCode, CommonBoxUI::Data{nullptr, tData});
}

void UIMgr::AddRedPointOnBtn(engine::Widget* uBtn, int nBtnId, std::optional<int> nType, std::optional<float> preX,
                             std::optional<float> preY) {
    UIMgrServices& services = Services();
    if (!services.redPointHeld) {
        gMsgNoticeUI().Init();
        services.redPointHeld = true;
    }
    gMsgNoticeUI().JudgeBtnIsMsg(uBtn, nBtnId, nType, preX, preY);
}

void UIMgr::ReleseRedPoint() {
    UIMgrServices& services = Services();
    if (!services.redPointHeld) return;
    gMsgNoticeUI().Destroy();
    services.redPointHeld = false;
}

void UIMgr::AddOpenLockOnBtn(engine::Widget* uBtn, std::optional<std::int64_t> openID) {
    open_system::addOpenLockOnBtn(uBtn, openID);
}

bool UIMgr::OpenLock(std::optional<std::int64_t> openID, std::optional<bool> isOpenMsgBox) {
    return open_system::GetSystemIsOpen(openID, isOpenMsgBox);
}

void UIMgr::ForgetClearedServices() {
    // the card bag dialog's replies go with its layer
    ExpandCardLimitUI& dialog = gExpandCardLimitUI();
    if (dialog.GetUILayer() != nullptr) dialog.Destroy();
    if (!services_) return;
    // a presentation cut off never finishes: nothing would ever drop it
    std::erase_if(services_->risingGoods,
                  [](const std::unique_ptr<RisingGoodsUI>& p) { return p->IsFinished() || p->IsCutOff(); });
}

void UIMgr::OpenRecoverTip(int nTipType) {
    UIMgrServices& services = Services();
    // a tip whose layer went with a full clear is built again
    if (services.recoverTip && services.recoverTip->GetUILayer() == nullptr) {
        services.retiredTip = std::move(services.recoverTip);
    }
    if (!services.recoverTip) {
        auto root = engine::LoadLayout(RecoverTipUI::kLayoutFile);
        if (!root) {
            engine::LogError("OpenRecoverTip: layout {} does not load; no tip shown", RecoverTipUI::kLayoutFile);
            return;
        }
        auto tip = std::make_unique<RecoverTipUI>();
        tip->Init(root, nTipType);
        services.recoverTip = std::move(tip);
    }
    engine::TouchGroup* layer = services.recoverTip->GetUILayer();
    if (layer != nullptr && layer->GetParent() == nullptr) uiCtl_->AddLayer(engine::RefPtr<engine::Node>(layer));
}

void UIMgr::CloseRecoverTip() {
    UIMgrServices& services = Services();
    if (!services.recoverTip) {
        Debug::AssertStack(false, "重复关闭同一窗口 RecoverTipUI");
        return;
    }
    // the removal's clean-up runs the tip's Destroy
    if (engine::TouchGroup* layer = services.recoverTip->GetUILayer()) uiCtl_->RemoveLayer(layer);
    services.retiredTip = std::move(services.recoverTip);
}

RecoverTipUI* UIMgr::GetRecoverTip() const { return services_ ? services_->recoverTip.get() : nullptr; }

void UIMgr::OpenAddCardUI() {
    ExpandCardLimitUI& dialog = gExpandCardLimitUI();
    if (!dialog.Init()) return;
    uiCtl_->AddLayer(engine::RefPtr<engine::Node>(dialog.GetUILayer()));
}

void UIMgr::CloseAddCardUI() {
    ExpandCardLimitUI& dialog = gExpandCardLimitUI();
    if (engine::TouchGroup* layer = dialog.GetUILayer()) uiCtl_->RemoveLayer(layer);
    dialog.Destroy();
}

void UIMgr::ShowStory(const StoryArgs& args) {
    if (args.type == 2) {
        const engine::Value* row = StoryReader::GetFBStory(args.nCopyId);
        if (row == nullptr) {
            engine::LogInfo("Copy {} have not Story--!", args.nCopyId.dump());
            if (args.finishCallback) args.finishCallback();
            return;
        }
        const engine::Value* range = engine::Find(*row, args.isPrepose ? "dialogBeforeRange" : "dialogAfterRange");
        if (range == nullptr || !range->is_array() || range->size() != 2) {
            engine::LogInfo("剧情配置有误 1");
            if (args.finishCallback) args.finishCallback();
            return;
        }
    }
    // players whose story is over go a frame later: the last one may still be in its own step
    std::vector<std::shared_ptr<StoryPort>>& stories = State().stories;
    std::vector<std::shared_ptr<StoryPort>> retired;
    for (auto it = stories.begin(); it != stories.end();) {
        if ((*it)->IsGone()) {
            retired.push_back(std::move(*it));
            it = stories.erase(it);
        } else {
            ++it;
        }
    }
    if (!retired.empty()) {
        screen_kit::FrameScheduler().ScheduleNextFrame([retired = std::move(retired)] {}, "story release");
    }
    std::shared_ptr<StoryPort> story = NewScreen<StoryPort>(catalogue_, "ShowStory");
    if (!story) {
        // without a story player the caller's road goes on rather than waiting for ever
        if (args.finishCallback) args.finishCallback();
        return;
    }
    engine::RefPtr<engine::Widget> root = engine::LoadLayout("Story.json");
    if (!root) {
        engine::LogError("ShowStory: layout Story.json does not load; no story shown");
        if (args.finishCallback) args.finishCallback();
        return;
    }
    story->Init(root);
    StoryShowArgs show{args.type, args.index, args.sex, args.canMouId, args.nCopyId, args.finishCallback,
                       args.isPrepose, args.guideIndex};
    engine::Node* layer = story->Show(show);
    stories.push_back(std::move(story));
    if (layer != nullptr) AddToTopLayer(engine::RefPtr<engine::Node>(layer));
}

void UIMgr::ShowTowerSaoDang(const engine::Value& data) {
    if (auto* sweep = catalogue_.Get<SaoDangPort>("ShowTowerSaoDang")) sweep->ShowTowerSaoDang(data);
}

std::optional<std::string> UIMgr::ShowHelpText(const engine::Value& uid) { return HelpTextReader::getText(uid); }

std::shared_ptr<TrainEffectViewCtl> UIMgr::LoadTrainEffects() { return NewScreen<TrainEffectViewCtl>(catalogue_, "LoadTrainEffects"); }
