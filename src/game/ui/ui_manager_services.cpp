// The screen manager's entry points to the shared dialogs and marks. Each entry takes the dialog's
// layer, prepares it and puts it where it belongs: the item tip, the quick-get list and the rising
// goods go onto the top layer with their own touch priority, the recovery tip and the card bag
// dialog onto the main layer. The dialogs are reached through their ports in the catalogue (the
// module ui/common registers them, the train module its effect view), so the framework names no
// dialog; a dialog that is not registered gets the catalogue's one line and nothing is shown.
// What the manager holds for them (the recovery tip, the red-point presenter's state, the
// rising-goods presentations) lives in UIMgrServices.
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/helptext_reader.h"
#include "game/data/reader/story_reader.h"
#include "game/ui/screen_kit.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager_catalogue_state.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_dialogs.h"
#include "game/utils/debug_util.h"

struct UIMgrServices {
    bool commonBoxReady = false;
    bool redPointHeld = false;
    std::shared_ptr<RecoverTipPort> recoverTip;
    // The tip closed last: kept until the next close so that a tip closing itself from its own
    // button or reply is never destroyed while its handler runs.
    std::shared_ptr<RecoverTipPort> retiredTip;
    // Every presentation has its own presenter; finished ones are dropped when the next starts.
    std::vector<std::shared_ptr<RisingGoodsPort>> risingGoods;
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
    DescribeTipPort* tip = catalogue_.Get<DescribeTipPort>("ShowDescribe");
    if (tip == nullptr) return;
    engine::TouchGroup* layer = tip->GetUILayer();
    tip->Init(type, id, pos);
    AddAsItIs(layer);
}

void UIMgr::ShowDescribeWithItem(const engine::Value& id, engine::Vec2 pos) {
    DescribeTipPort* tip = catalogue_.Get<DescribeTipPort>("ShowDescribeWithItem");
    if (tip == nullptr) return;
    engine::TouchGroup* layer = tip->GetUILayer();
    tip->InitWithItemId(id, pos);
    AddAsItIs(layer);
}

void UIMgr::QuickGetItemById(const engine::Value& id) {
    QuickGetItemPort* quick = catalogue_.Get<QuickGetItemPort>("QuickGetItemById");
    if (quick == nullptr) return;
    engine::TouchGroup* layer = quick->GetUILayer();
    quick->Init(id);
    AddAsItIs(layer);
}

void UIMgr::RisingGetGoods(const engine::Value& goodsTab, std::function<void()> callBackFunc) {
    auto& list = Services().risingGoods;
    std::erase_if(list, [](const std::shared_ptr<RisingGoodsPort>& p) { return p->IsFinished(); });
    const GoodsShape shape = ShapeOf(goodsTab);
    if (shape == GoodsShape::Unknown) {
        // nothing would ever play or remove a presenter here, so none is made
        screen_kit::ShowBox("传参类型错误");
        return;
    }
    std::shared_ptr<RisingGoodsPort> rising = NewScreen<RisingGoodsPort>(catalogue_, "RisingGetGoods");
    if (!rising) return;
    list.push_back(rising);
    if (!rising->Init()) return;
    AddAsItIs(rising->GetUILayer());
    if (shape == GoodsShape::RewardEntries) rising->ShowGoodsByTable(goodsTab, std::move(callBackFunc));
    else rising->ShowGoodsById(goodsTab, std::move(callBackFunc));
}

std::size_t UIMgr::HeldRisingGoods() const { return services_ ? services_->risingGoods.size() : 0; }

namespace {

// The box, initialised before its first opening; nothing when it is not registered.
CommonBoxPort* ReadyBox(ScreenCatalogue& catalogue, UIMgrServices& services, std::string_view operation) {
    CommonBoxPort* box = catalogue.Get<CommonBoxPort>(operation);
    if (box != nullptr && !services.commonBoxReady) {
        box->Init();
        services.commonBoxReady = true;
    }
    return box;
}

}  // namespace

void UIMgr::ShowCommonBox(int nCode) {
    if (CommonBoxPort* box = ReadyBox(catalogue_, Services(), "ShowCommonBox")) box->OpenByCode(nCode);
}

void UIMgr::ShowCommonBox(int nCode, std::function<void()> callback) {
    if (CommonBoxPort* box = ReadyBox(catalogue_, Services(), "ShowCommonBox")) box->OpenWithCallback(nCode, std::move(callback));
}

void UIMgr::ShowCommonBox(int nCode, const engine::Value& tData) {
    if (CommonBoxPort* box = ReadyBox(catalogue_, Services(), "ShowCommonBox")) box->OpenWithRecord(nCode, tData);
}

void UIMgr::AddRedPointOnBtn(engine::Widget* uBtn, int nBtnId, std::optional<int> nType, std::optional<float> preX,
                             std::optional<float> preY) {
    RedPointPort* marks = catalogue_.Get<RedPointPort>("AddRedPointOnBtn");
    if (marks == nullptr) return;
    UIMgrServices& services = Services();
    if (!services.redPointHeld) {
        marks->Init();
        services.redPointHeld = true;
    }
    marks->JudgeBtnIsMsg(uBtn, nBtnId, nType, preX, preY);
}

void UIMgr::ReleseRedPoint() {
    UIMgrServices& services = Services();
    if (!services.redPointHeld) return;
    services.redPointHeld = false;
    if (RedPointPort* marks = catalogue_.Get<RedPointPort>("ReleseRedPoint")) marks->Destroy();
}

void UIMgr::AddOpenLockOnBtn(engine::Widget* uBtn, std::optional<std::int64_t> openID) {
    open_system::addOpenLockOnBtn(uBtn, openID);
}

bool UIMgr::OpenLock(std::optional<std::int64_t> openID, std::optional<bool> isOpenMsgBox) {
    return open_system::GetSystemIsOpen(openID, isOpenMsgBox);
}

void UIMgr::ForgetClearedServices() {
    // the card bag dialog's replies go with its layer; a dialog never made has none
    CardBagDialogPort* dialog = catalogue_.Find<CardBagDialogPort>();
    if (dialog != nullptr && dialog->GetUILayer() != nullptr) dialog->Destroy();
    if (!services_) return;
    // a presentation cut off never finishes: nothing would ever drop it
    std::erase_if(services_->risingGoods,
                  [](const std::shared_ptr<RisingGoodsPort>& p) { return p->IsFinished() || p->IsCutOff(); });
}

void UIMgr::OpenRecoverTip(int nTipType) {
    UIMgrServices& services = Services();
    // a tip whose layer went with a full clear is built again
    if (services.recoverTip && services.recoverTip->GetUILayer() == nullptr) {
        services.retiredTip = std::move(services.recoverTip);
    }
    if (!services.recoverTip) {
        std::shared_ptr<RecoverTipPort> tip = NewScreen<RecoverTipPort>(catalogue_, "OpenRecoverTip");
        if (!tip) return;
        auto root = engine::LoadLayout(RecoverTipPort::kLayoutFile);
        if (!root) {
            engine::LogError("OpenRecoverTip: layout {} does not load; no tip shown", RecoverTipPort::kLayoutFile);
            return;
        }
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

RecoverTipPort* UIMgr::GetRecoverTip() const { return services_ ? services_->recoverTip.get() : nullptr; }

void UIMgr::OpenAddCardUI() {
    CardBagDialogPort* dialog = catalogue_.Get<CardBagDialogPort>("OpenAddCardUI");
    if (dialog == nullptr || !dialog->Init()) return;
    uiCtl_->AddLayer(engine::RefPtr<engine::Node>(dialog->GetUILayer()));
}

void UIMgr::CloseAddCardUI() {
    CardBagDialogPort* dialog = catalogue_.Get<CardBagDialogPort>("CloseAddCardUI");
    if (dialog == nullptr) return;
    if (engine::TouchGroup* layer = dialog->GetUILayer()) uiCtl_->RemoveLayer(layer);
    dialog->Destroy();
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

std::shared_ptr<TrainEffectViewPort> UIMgr::LoadTrainEffects() {
    return NewScreen<TrainEffectViewPort>(catalogue_, "LoadTrainEffects");
}
