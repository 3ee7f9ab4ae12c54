#include "game/ui/common/msg_notice_ui.h"

#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"

MsgNoticeUI& gMsgNoticeUI() { return ModuleRegistry::Get<MsgNoticeUI>(); }

namespace {

std::string HaloFile() { return gEffectPath + "/effect1030/effect1030.ExportJson"; }

}  // namespace

MsgNoticeUI::MsgNoticeUI()
    : tBtnMsgList{
          {1, {1}},                               // mail
          {2, {4, 5, 10, 11}},                    // daily activity
          {3, {2, 13, 14, 15, 16}},               // information (data room)
          {4, {3, 6, 18}},                        // social
          {5, {4}},                               // daily activeness
          {6, {5}},                               // blessing
          {7, {2}},                               // achievements
          {8, {3}},                               // private chat
          {9, {6}},                               // friends
          {10, {6}},                              // friend requests
          {11, {3, 18}},                          // chat
          {12, {8}},                              // task
          {13, {7}},                              // friend rescue
          {14, {9}},                              // welfare centre
          {15, {12}},                             // timed online reward
          {16, {10}},                             // memory-card game
          {17, {11}},                             // quiz
          {18, {13, 14, 15, 16}},                 // card collection
          {19, {13}},                             // iron cards
          {20, {14}},                             // silver cards
          {21, {15}},                             // gold cards
          {22, {16}},                             // all cards
          {23, {2, 3, 5, 6, 7, 13, 14, 15, 16}},  // the home page's right button bar
          {24, {17}},                             // summon
          {25, {17}},                             // diamond summon
          {26, {18}},                             // guild chat
      } {}

void MsgNoticeUI::Init() { engine::ArmatureCache::Instance().AddArmatureFileInfo(HaloFile()); }

void MsgNoticeUI::Destroy() { engine::ArmatureCache::Instance().RemoveArmatureFileInfo(HaloFile()); }

void MsgNoticeUI::JudgeBtnIsMsg(engine::Widget* widget, int group, std::optional<int> markKind,
                                std::optional<float> fx, std::optional<float> fy) {
    if (widget == nullptr) return;
    auto it = tBtnMsgList.find(group);
    if (it == tBtnMsgList.end()) {
        engine::LogWarn("[red point] no group {}", group);
        return;
    }
    bool due = false;
    for (int kind : it->second) {
        if (gDataMgr != nullptr && gDataMgr->GetNoticeDataById(kind)) {
            due = true;
            break;  // later kinds are not asked
        }
    }
    const bool marked = !widget->GetNodes().empty();
    if (due && !marked) AddMark(*widget, markKind.value_or(kRedDot), fx, fy);
    if (!due && marked) widget->RemoveAllNodes();
}

void MsgNoticeUI::AddMark(engine::Widget& widget, int markKind, std::optional<float> fx, std::optional<float> fy) {
    if (markKind == kRedDot) {
        auto dot = engine::Sprite::Create(gImagesPath + "/common_2/red_point_notice.png");
        const engine::Size size = widget.GetContentSize();
        const bool both = fx.has_value() && fy.has_value();
        dot->SetPosition((both ? *fx : kDefaultX) * size.width, (both ? *fy : kDefaultY) * size.height);
        widget.AddNode(dot);
        return;
    }
    auto halo = engine::Armature::Create("effect1030");
    halo->GetAnimation().Play("Animation1");
    // the effect has no art of its own: the window shows the halo as a glow around the widget
    halo->SetStandInGlow(widget.GetContentSize());
    widget.AddNode(halo, 1);
}
