/*
 * Gives popups two independent helpers: one re-anchors a panel at its centre and plays its opening
 * growth, the other fills a slot with a reward picture and a tap that opens its description.
 * Neither keeps any state; the icon is found again by its node name.
 */
#include "game/ui/activity/popup_support.h"

#include "engine/action_interval.h"
#include "game/data/data_manager.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace activity_popup {

namespace {
constexpr const char* kIconName = "rewardIcon";
}

void GrowFromCentre(engine::Widget* panel) {
    if (panel == nullptr) return;
    const engine::Size size = panel->GetContentSize();
    const engine::Vec2 anchor = panel->GetAnchorPoint();
    const engine::Vec2 pos = panel->GetPosition();
    panel->SetAnchorPoint({0.5f, 0.5f});
    // Moving the anchor alone would shift the panel, so the position moves by the same share of
    // its size. An anchor of 0, x 50 and width 200 give 50 + 0.5 * 200 = 150. The size is taken
    // unscaled, which fits a panel at scale 1.
    panel->SetPosition({pos.x + (0.5f - anchor.x) * size.width, pos.y + (0.5f - anchor.y) * size.height});
    panel->SetScale(0.01f);
    panel->RunAction(engine::MakeRef<engine::ScaleTo>(0.1f, 1.0f));
}

bool ShowRewardIn(engine::Widget* slot, const engine::Value& triple, bool withCount) {
    if (slot == nullptr || !triple.is_array() || triple.size() < 2) return false;
    // Only the icon placed by an earlier call is removed, and before the picture lookup, so a
    // reward without a picture leaves no stale icon.
    if (engine::Node* old = slot->GetChildByName(kIconName)) old->RemoveFromParent(true);
    const engine::Value type = triple[0];
    const engine::Value id = triple[1];
    // Without the count the lookup gets just type and id, even if the triple carries a third
    // element.
    const engine::Value asked = withCount ? triple : engine::Value::array({type, id});
    auto picture = DataManager::GetPicWithCount(asked);
    if (!picture) return false;
    engine::RefPtr<engine::Node> node = common_ui::MakePictureNode(*picture);
    node->SetName(kIconName);
    node->SetPosition(screen_kit::SlotCentre(*slot));
    slot->AddChild(node);
    screen_kit::OnTouchEnded(slot, [slot, type, id] {
        if (gUIMgr != nullptr) gUIMgr->ShowDescribe(type, id, slot->ConvertToWorldSpace({0, 0}));
    });
    return true;
}

}  // namespace activity_popup
