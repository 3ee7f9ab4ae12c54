#include "game/ui/communication/social_union/union_common.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/text_metrics.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/ui_ctl.h"
#include "game/utils/message_box.h"

namespace union_ui {

void PlayClick() { PlaySound(SoundMgr::EFFECT_CLICK); }

void PlaySound(std::string_view effect) {
    if (gSoundMgr != nullptr) gSoundMgr->Play(effect);
}

void ShowBox(const std::string& text) {
    if (gMessageBox != nullptr) gMessageBox->ShowMessageBox(text);
    else engine::LogInfo("[message box] {}", text);
}

void ShowYesNo(const std::string& text, const std::string& yesTitle, const std::string& noTitle,
               std::function<void(int)> onAnswer) {
    if (gMessageBox == nullptr) {
        engine::LogInfo("[message box] {}", text);
        return;
    }
    gMessageBox->ShowMessageBox(text, MessageBox::MESSAGEBOX_TYPE_YESNO, std::move(onAnswer), yesTitle, noTitle);
}

void OnTap(engine::Widget* w, std::function<void(engine::Widget*)> fn) {
    w->AddTouchEventListener([fn = std::move(fn)](engine::Widget* sender, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) fn(sender);
    });
}

void SetBtnEnabled(engine::Button* btn, bool enabled) {
    if (btn == nullptr) return;
    btn->SetHighlighted(!enabled);
    btn->SetTouchEnabled(enabled);
}

void Grey(engine::Button* btn, bool grey) {
    btn->SetColor(grey ? engine::Color3{128, 128, 128} : engine::Color3{255, 255, 255});
    btn->SetTouchEnabled(!grey);
}

bool Popup::Open(const std::string& layoutFile) {
    Close();
    root_ = engine::LoadLayout(layoutFile);
    if (!root_) throw engine::ScriptError("guild pop-up: " + layoutFile + " did not load");
    file_ = layoutFile;
    group_ = engine::MakeRef<engine::TouchGroup>(kPopupPriority);
    group_->AddWidget(root_);
    if (gUICtl != nullptr && gUICtl->layerMain) gUICtl->AddLayer(group_);
    else if (auto* scene = engine::Director::Get().GetRunningScene()) scene->AddChild(group_);
    return true;
}

void Popup::Close() {
    if (group_) group_->RemoveFromParent(true);
    group_.Reset();
    root_.Reset();
}

std::string ShortNotice(std::string_view notice) {
    const auto chars = engine::SplitUtf8(notice);
    if (chars.size() < kNoticeChars) return std::string(notice);
    std::string out;
    for (std::size_t i = 0; i + 1 < kNoticeChars; ++i) out += chars[i];
    return out + "...";
}

std::string Pair(std::int64_t a, std::int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

float BarPercent(std::int64_t value, std::int64_t most) {
    if (most <= 0) return 0;
    return static_cast<float>(std::clamp(100.0 * static_cast<double>(value) / static_cast<double>(most), 0.0, 100.0));
}

void SetIcon(engine::Widget& holder, std::int64_t itemId) {
    holder.RemoveAllNodes();
    holder.AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::Value(itemId))));
}

void FillGuildRow(engine::Widget& row, const UnionRecord& g, std::int64_t n, const std::string& file) {
    auto label = [&](const char* name) { return engine::FindWidget<engine::Label>(row, name, file); };
    label("lblMark")->SetTextDirect(std::to_string(n) + ".");
    label("lblInionName")->SetTextDirect(g.unionName);
    label("lblCharmanName")->SetTextDirect(g.charmanName);
    label("lblUnionLevel")->SetTextDirect(std::to_string(g.unionLevel));
    label("lblMemberCount")->SetTextDirect(Pair(g.currentPerson, g.totalPerson));
    label("lblNotice")->SetTextDirect(ShortNotice(g.unionNotice));
    SetIcon(*engine::FindWidget<engine::Widget>(row, "imgvCharmanPic", file), g.charmanPic);
}

}  // namespace union_ui
