/*
 * Fills the login reward popup and marks the days already reached. Init loads the layout,
 * RefreshUI fills the day panels, and TouchEvent wires the OK button. Today's stamp on a first
 * load takes a longer path: a next-frame callback starts the armature, and its finish event swaps
 * it for the still stamp. That callback and the armature's listener both hold `this`, so closing
 * has to cancel them.
 */
#include "game/ui/activity/login_reward_ui.h"

#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/login_reward_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/media/sound_manager.h"
#include "game/ui/activity/popup_support.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

std::string PanelName(int day) { return "rootPanel/Panel_" + std::to_string(day); }

std::string EffectFile() {
    // Folder and file share the effect's name. Loading and removing the armature data both use
    // this path, so the two calls match.
    const std::string name = ActivityLoginRewardUI::kStampEffect;
    return gEffectPath + "/" + name + "/" + name + ".ExportJson";
}

engine::Vec2 StampPoint(const engine::Widget& panel) {
    // Centred across and 40% along the height: a 200 by 100 panel gives (100, 40) before
    // FromCorner converts it. Animation and still stamp share this point, so the swap does not
    // jump.
    const engine::Size size = panel.GetContentSize();
    return panel.FromCorner({size.width / 2, size.height * 0.4f});
}

void AddStamp(engine::Widget& panel) {
    engine::RefPtr<engine::Sprite> stamp = engine::Sprite::Create(gImagesPath + "/library/library_word_award.png");
    stamp->SetName(ActivityLoginRewardUI::kStampName);
    stamp->SetPosition(StampPoint(panel));
    panel.AddChild(stamp, 10);
}

}  // namespace

const LayoutLookups& ActivityLoginRewardUI::Layout() {
    // Built once, on the first call: two fixed widgets plus four for each of 14 days, 58 in all.
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"ActivityLoginRewardUI", kLayoutFile, {{"rootPanel", "Panel"}, {"rootPanel/btnOK", "Button"}}};
        for (int day = 1; day <= kDays; ++day) {
            l.widgets.push_back({PanelName(day), "Panel"});
            l.widgets.push_back({PanelName(day) + "/lblLoginDayCount", "Label"});
            l.widgets.push_back({PanelName(day) + "/lblRewardCount", "Label"});
            l.widgets.push_back({PanelName(day) + "/imgvRewardPic", "ImageView"});
        }
        return l;
    }();
    return kLayout;
}

ActivityLoginRewardUI::~ActivityLoginRewardUI() {
    // The pending callback captures `this`, so it must not outlive the object.
    if (nextFrame_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(nextFrame_);
    StopParticle();
}

void ActivityLoginRewardUI::Init(bool bFirstLoad, std::function<void()> uFuncCall) {
    // A second Init tears the old popup down first. Destroy leaves the close callback alone, so
    // the new one is stored after it.
    if (root) Destroy();
    closeCallBackFunc = std::move(uFuncCall);
    root = engine::LoadLayout(kLayoutFile);
    // Everything below dereferences `root`, so a layout that fails to load ends here with an
    // exception.
    if (!root) throw engine::ScriptError(std::string("ActivityLoginRewardUI: ") + kLayoutFile + " did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    rootPanel = engine::FindWidget<engine::Widget>(*root, "rootPanel", kLayoutFile);
    RefreshUI(bFirstLoad);
    TouchEvent();
    activity_popup::GrowFromCentre(rootPanel);
}

void ActivityLoginRewardUI::RefreshUI(bool bFirstLoad) {
    if (gUIUsePlist) engine::SpriteFrameCache::Get().AddSpriteFramesWithFile("library.plist");
    // Without a data manager the count is 0 and no day is stamped.
    const std::int64_t curDays = gDataMgr != nullptr ? gDataMgr->GetUserinfo().loginDays.curDays : 0;
    for (int day = 1; day <= kDays; ++day) {
        auto* panel = engine::FindWidget<engine::Widget>(*root, PanelName(day), kLayoutFile);
        engine::FindWidget<engine::Label>(*panel, "lblLoginDayCount", kLayoutFile)
            ->SetTextDirect(localizable::LanguageGet("第") + std::to_string(day) + localizable::LanguageGet("天"));
        const Value* row = loginReward::Get(Value(day));
        const Value* reward = row != nullptr ? engine::Find(*row, "rewardValue") : nullptr;
        // A missing or short reward leaves the bare "X" and no new picture; a count of 5 shows
        // "X5".
        const bool triple = reward != nullptr && reward->is_array() && reward->size() >= 3;
        engine::FindWidget<engine::Label>(*panel, "lblRewardCount", kLayoutFile)
            ->SetTextDirect(triple ? "X" + Value((*reward)[2]).dump() : std::string("X"));
        if (triple) {
            activity_popup::ShowRewardIn(engine::FindWidget<engine::Widget>(*panel, "imgvRewardPic", kLayoutFile),
                                         *reward, false);
        }
        if (day > curDays) continue;
        // With curDays 3 on a first load, days 1 and 2 are stamped at once, day 3 is animated and
        // the rest stay bare; on a later load all three are stamped at once. With curDays 20 all
        // 14 are stamped and nothing plays.
        if (day == curDays && bFirstLoad) {
            nextFrame_ = screen_kit::FrameScheduler().ScheduleNextFrame([this, panel] {
                // The handle is spent once the callback runs, so it is cleared before anything
                // else and Destroy will not unschedule it again.
                nextFrame_ = engine::kNoSchedule;
                AddParticle(panel);
            }, "login reward stamp");
        } else {
            AddStamp(*panel);
        }
    }
}

void ActivityLoginRewardUI::AddParticle(engine::Widget* panel) {
    if (!root) return;
    engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile());
    particle_ = engine::Armature::Create(kStampEffect);
    particle_->SetPosition(StampPoint(*panel));
    panel->AddChild(particle_, 10);
    engine::Armature* raw = particle_.Get();
    particle_->GetAnimation().SetFrameEventCallFunc([this, panel, raw](const std::string& event, int) {
        // the popup may have closed while it played: the armature went with it and says nothing
        if (event != "aniFinish" || particle_.Get() != raw) return;
        StopParticle();
        AddStamp(*panel);
    });
    particle_->GetAnimation().Play("Animation1", 0);
}

void ActivityLoginRewardUI::StopParticle() {
    if (!particle_) return;
    // Moving the reference out makes `particle_` null at once, so a repeated call returns early,
    // while `held` keeps the armature alive until it is detached.
    engine::RefPtr<engine::Armature> held = std::move(particle_);
    held->GetAnimation().SetFrameEventCallFunc({});
    held->RemoveFromParent(true);
    engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile());
}

void ActivityLoginRewardUI::TouchEvent() {
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(*root, "rootPanel/btnOK", kLayoutFile), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // The handler captures nothing and looks the popup up at the tap. TakeCloseCallback
        // empties the stored function, so a second tap finds none to run.
        if (gUIMgr == nullptr) return;
        // the popup closes first; its callback then runs once
        auto* self = gUIMgr->Catalogue().Find<LoginRewardUIPort>();
        std::function<void()> callback = self != nullptr ? self->TakeCloseCallback() : nullptr;
        gUIMgr->CloseLoginReward();
        if (callback) callback();
    });
}

void ActivityLoginRewardUI::Destroy() {
    // The pending start goes first, since it holds a plain pointer to a day panel of the layout
    // removed below.
    if (nextFrame_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(nextFrame_);
    nextFrame_ = engine::kNoSchedule;
    StopParticle();
    if (root) root->RemoveFromParent(true);
    root = nullptr;
    uiLayer = nullptr;
    rootPanel = nullptr;
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}
