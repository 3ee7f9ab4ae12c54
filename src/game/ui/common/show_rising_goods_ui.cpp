/*
 * Plays a row of goods icons, each with its own flash, and reports back when the last one is done.
 * Init loads the layout, one of the two Show methods fills tGoodsList, and PlayParticle fixes the
 * count and starts the first flash. From there the animation's frame events do the work: an icon's
 * appearance starts the next flash, and the end of the last flash tears everything down and runs
 * the callback. The effect data is shared by all presenters through a counter outside the class.
 */
#include "game/ui/common/show_rising_goods_ui.h"

#include <string>

#include <fmt/format.h>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/message_box.h"

namespace {

std::string EffectFile() { return gEffectPath + "/effect1201/effect1201.ExportJson"; }

// Presentations may overlap: the effect's data stays loaded while any of them holds it.
int& EffectHolders() {
    static int holders = 0;
    return holders;
}

// With two presenters overlapping, the count goes 0, 1, 2 and back, so the file is loaded once and
// removed only when the second one lets go.
void HoldEffect() {
    if (EffectHolders()++ == 0) engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile());
}

void ReleaseEffect() {
    if (EffectHolders() > 0 && --EffectHolders() == 0) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile());
}

}  // namespace

const LayoutLookups& RisingGoodsUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"RisingGoodsUI", kLayoutFile, {{"panelSingle", "Panel"}, {"panelDouble", "Panel"}}};
        for (int n = 1; n <= kMaxGoods; ++n) {
            // the single row holds an odd count, so seven at most
            if (n < kMaxGoods) l.widgets.push_back({"panelSingle/child_" + std::to_string(n), "ImageView"});
            l.widgets.push_back({"panelDouble/child_" + std::to_string(n), "ImageView"});
        }
        return l;
    }();
    return kLayout;
}

RisingGoodsUI::~RisingGoodsUI() { Destroy(); }

bool RisingGoodsUI::Init() {
    tGoodsList.clear();
    root = engine::LoadLayout(kLayoutFile);
    if (!root) {
        // Marked finished so that the owner may drop a presenter that never showed.
        finished_ = true;
        return false;
    }
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    if (!loaded_) {
        HoldEffect();
        loaded_ = true;
    }
    return true;
}

void RisingGoodsUI::ShowGoodsByTable(const engine::Value& entries, std::function<void()> callback) {
    if (entries.is_array()) {
        for (const engine::Value& entry : entries) {
            if (static_cast<int>(tGoodsList.size()) == kMaxGoods) break;
            if (!entry.is_array()) continue;
            auto picture = DataManager::GetPicWithCount(entry);
            if (!picture) continue;
            tGoodsList.push_back({common_ui::MakePictureNode(*picture)});
        }
    }
    PlayParticle(std::move(callback));
}

void RisingGoodsUI::ShowGoodsById(const engine::Value& ids, std::function<void()> callback) {
    const engine::Value list = ids.is_number() ? engine::Value::array({ids}) : ids;
    if (list.is_array()) {
        for (const engine::Value& id : list) {
            if (static_cast<int>(tGoodsList.size()) == kMaxGoods) break;
            if (!id.is_number()) continue;
            tGoodsList.push_back({common_ui::MakePictureNode(ItemPropReader::GetSmallPic(id))});
        }
    }
    PlayParticle(std::move(callback));
}

void RisingGoodsUI::PlayParticle(std::function<void()> callback) {
    count_ = static_cast<int>(tGoodsList.size());
    // A failed Init also ends here, as root is null then. The callback is neither stored nor run
    // in this case.
    if (count_ == 0 || !root) {
        screen_kit::ShowBox("传入获取物品列表为空");
        Destroy();  // nothing will play, so nothing may stay behind
        return;
    }
    callback_ = std::move(callback);
    PlayOne(1);
}

// k counts from 1, and count_ must be set first. Three goods use panelSingle from slot 4 - 2 / 2 =
// 3, so k = 2 gives child_4; four use panelDouble from slot 4 - 3 / 2 = 3, so k = 4 gives child_6.
engine::Widget* RisingGoodsUI::SlotOf(int k) const {
    if (!root) return nullptr;
    const std::string path = fmt::format("{}/child_{}", PanelFor(count_), k + FirstSlotFor(count_) - 1);
    return engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

void RisingGoodsUI::PlayOne(int k) {
    engine::Widget* slot = SlotOf(k);
    if (slot == nullptr) return;
    auto effect = engine::Armature::Create("effect1201");
    // Captured as a raw pointer, because a counted one inside the armature's own callback would
    // keep the armature alive for good.
    engine::Node* raw = effect.Get();
    effect->GetAnimation().SetFrameEventCallFunc(
        [this, k, raw](const std::string& event, int) { OnFrameEvent(k, event, raw); });
    effect->GetAnimation().Play("Animation1");
    slot->AddNode(effect);
}

void RisingGoodsUI::OnFrameEvent(int k, const std::string& event, engine::Node* effect) {
    engine::Widget* slot = SlotOf(k);
    // After Destroy root is null and tGoodsList is empty, so this return also keeps the index
    // below in range.
    if (slot == nullptr) return;
    Goods& goods = tGoodsList[static_cast<std::size_t>(k - 1)];
    if (event == "cardappear") {
        screen_kit::PlaySound(SoundMgr::EFFECT_SKILL_CONDITION);
        if (goods.spr) slot->AddNode(goods.spr);
        // The next flash starts at this icon's appearance, not at its end, so neighbouring flashes
        // can overlap.
        if (k < count_) PlayOne(k + 1);
    } else if (event == "cardfade") {
        if (goods.spr) slot->RemoveNode(goods.spr.Get(), true);
        goods.spr = nullptr;
    } else if (event == "aniFinish") {
        slot->RemoveNode(effect, true);
        if (k != count_) return;
        // Moved to a local so that teardown can come first: the callback then finds the layer gone
        // and finished_ set, while inCallback_ holds IsFinished at false until it returns.
        std::function<void()> callback = std::move(callback_);
        Destroy();
        if (!callback) return;
        // the owner must not drop this presenter while its callback runs, even one that throws
        struct InCallback {
            bool& flag;
            ~InCallback() { flag = false; }
        };
        inCallback_ = true;
        InCallback guard{inCallback_};
        callback();
    }
}

void RisingGoodsUI::Destroy() {
    tGoodsList.clear();
    if (uiLayer) uiLayer->RemoveFromParent(true);
    uiLayer = nullptr;
    root = nullptr;
    // loaded_ makes each presenter give up its hold once, however often Destroy runs; the
    // destructor calls it again.
    if (loaded_) {
        ReleaseEffect();
        loaded_ = false;
    }
    finished_ = true;
}
