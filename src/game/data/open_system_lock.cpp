// The lock overlay of a feature button.
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/data/value_forms.h"

namespace open_system {

void addOpenLockOnBtn(engine::Widget* button, std::optional<std::int64_t> id) {
    const engine::Value* row = GetConfigById(id);
    if (!row || !button || !gDataMgr) return;
    const UserInfo& user = gDataMgr->GetUserinfo();
    if (!IsLocked(*row, user.level, user.vip)) {
        button->RemoveChildByTag(kLockOverlayTag, true);
        return;
    }
    if (button->GetChildByTag(kLockOverlayTag)) return;
    auto overlay = engine::MakeRef<engine::ImageView>();
    overlay->LoadTexture(gImagesPath + "/" + kLockImage);
    overlay->SetContentSize(button->GetContentSize());
    overlay->SetAnchorPoint({0.5f, 0.5f});
    overlay->SetPosition(button->GetContentSize().width / 2 - button->ChildOrigin().x,
                         button->GetContentSize().height / 2 - button->ChildOrigin().y);
    overlay->SetOpacity(kLockOverlayOpacity);
    // Touchable, so a tap on the locked button lands here and not on the button.
    overlay->SetTouchEnabled(true);
    const std::string tips = engine::GetString(*row, "tips", "");
    overlay->AddTouchEventListener([tips](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) data_links::ShowMessageBox(tips);
    });
    auto level = engine::MakeRef<engine::Label>();
    level->SetText(user_forms::AsText(row->value("openLevel", engine::Value(0))));
    level->SetFontSize(22);
    // In the overlay's top-right corner, clear of the button's own title in the middle.
    level->SetAnchorPoint({1.0f, 1.0f});
    level->SetPosition(overlay->FromCorner({button->GetContentSize().width - 4, button->GetContentSize().height - 2}));
    overlay->AddChild(level);
    button->AddChild(overlay, 1, kLockOverlayTag);
}

}  // namespace open_system
