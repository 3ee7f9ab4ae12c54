/*
 * Runs the skill inheritance dialogs on the shared tips layer, from the protection charm and its
 * purchase to the confirmation, the effect and the outcome. The effect is a chain of callbacks:
 * the offering's card turns into a glow, the glow flies to the main card, a white flash follows,
 * and then the dialog closes and sends its event. Its nodes are held in RmNodeArr, so Destroy can
 * take them away at any stage. Callbacks that may outlive the dialog hold a weak copy of alive_
 * and return once it has expired.
 */
#include "game/ui/train/train_tips/train_tips_skill_inherit.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr std::string_view kFile = TrainTipsCtl::kLayoutFile;
constexpr float kFlashIn = 0.6f, kFlashOut = 0.8f, kFlashWait = 0.5f;

void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsSkillInheritUI();
}

}  // namespace

TrainTipsSkillInheritUI::~TrainTipsSkillInheritUI() { Destroy(); }

void TrainTipsSkillInheritUI::Init() {
    if (!OpenTipsLayer()) return;
    RmNodeArr.clear();
    InitTouchCallback();
}

void TrainTipsSkillInheritUI::Destroy() {
    // Expiring alive_ first makes any callback that still runs during the cleanup return before it
    // touches the dialog.
    alive_.reset();
    // The array's references keep the nodes valid even if the effect has already removed them from
    // their parent, so stopping and removing them again here works on live objects.
    for (auto& node : RmNodeArr) {
        node->StopAllActions();
        node->RemoveFromParent(true);
    }
    RmNodeArr.clear();
    tips_ = nullptr;
}

std::int64_t TrainTipsSkillInheritUI::GetStoneCount() {
    // Without a data manager the count is 0, which the protection panel then shows as its number.
    return gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(kCharmId) : 0;
}

void TrainTipsSkillInheritUI::InitTouchCallback() {
    // Only the binding itself uses this. The stored handler copies key, enabled and confirm, so it
    // can still send its event after Close has released the dialog.
    auto bind = [this](std::string_view path, int key, std::optional<bool> enabled, bool confirm = false) {
        train_ui::OnEnded(tips_->GetPanel(path), [key, enabled, confirm] {
            if (confirm) screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
            Close();
            train_ui::SendTipsEvent(key, enabled);
            if (confirm && gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
        });
    };
    bind("PanelSkillInheritProtect/BtnAddStone", EventId::E_TRAIN_SKILL_INHERIT_ADD_STONE, true);
    bind("PanelSkillInheritProtect/BtnCancel", EventId::E_TRAIN_SKILL_INHERIT_ADD_STONE, false);
    // The one binding with confirm set: besides its event it plays the confirmation sound and
    // moves the beginners' guide to its next step.
    bind("PanelSkillInheritConfirm/BtnOK", EventId::E_TRAIN_SKILL_INHERIT_CONFIRM, true, true);
    bind("PanelSkillInheritConfirm/BtnCancel", EventId::E_TRAIN_SKILL_INHERIT_CONFIRM, false);
    bind("PanelSkillInheritEffect", EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, std::nullopt);
    // False sets the error panel's OK apart from the failure and success buttons, which send the
    // same event with true.
    bind("PanelErrorTips/BtnOk", EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, false);
    bind("PanelSkillInheritFail/BtnFail", EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, true);
    bind("PanelSkillInheritSuccess/BtnSuccess", EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, true);
}

void TrainTipsSkillInheritUI::ShowSkillInheritProtectPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelSkillInheritProtect");
    train_ui::ShowPanel(panel, true);
    if (auto* icon = train_ui::Find<engine::ImageView>(panel, "PanelAddStone/ImgIcon", kFile)) {
        icon->LoadTexture(fmt::format("{}/{}.png", gPropsPath, kCharmId));
    }
    if (auto* count = train_ui::Find<engine::Label>(panel, "PanelAddStone/LblCount", kFile)) count->SetText(std::to_string(GetStoneCount()));
}

void TrainTipsSkillInheritUI::ShowBuyTipsPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelBuyTips");
    train_ui::ShowPanel(panel, true);
    std::weak_ptr<int> alive = alive_;
    // The answer can arrive after the dialog has closed, so alive is tested before this is used.
    // Hiding the panels first takes the purchase panel away, and showing the protection panel
    // again reads the charm count anew.
    train_utils::ReqPropInfo(panel, kCharmId, [this, alive] {
        if (alive.expired()) return;
        HideAllPanel();
        ShowSkillInheritProtectPanel();
    });
}

void TrainTipsSkillInheritUI::ShowSkillInheritConfirmPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelSkillInheritConfirm");
    train_ui::ShowPanel(panel, true);
    if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_SKILL_INHERIT_SURE, train_ui::Find(panel, "PanelConfirm", kFile));
}

void TrainTipsSkillInheritUI::ShowErrorTipsPanel(const std::string& errInfo, const std::optional<std::string>& tipsInfo) {
    if (tips_ != nullptr) tips_->ShowErrorTips(errInfo, tipsInfo);
}

engine::Vec2 TrainTipsSkillInheritUI::GetPos1() const {
    const engine::Widget* layer = tips_ != nullptr ? tips_->GetRoot() : nullptr;
    // The fallback size stands in when there is no layer. With 960 by 640 the main card sits at
    // (480, 320), and GetPos2 puts the offering at (768, 320).
    const engine::Size size = layer != nullptr ? layer->GetContentSize() : engine::Size{960, 640};
    return {size.width / 2, size.height / 2};
}

engine::Vec2 TrainTipsSkillInheritUI::GetPos2() const {
    const engine::Widget* layer = tips_ != nullptr ? tips_->GetRoot() : nullptr;
    const engine::Size size = layer != nullptr ? layer->GetContentSize() : engine::Size{960, 640};
    return {size.width * 4 / 5, size.height / 2};
}

// Needs an open layer, as tips_ is not checked here. The reference kept in RmNodeArr is what makes
// the returned raw pointer usable in later callbacks, even after the node has left its parent.
engine::Node* TrainTipsSkillInheritUI::AddEffectNode(const engine::RefPtr<engine::Node>& node, int zOrder) {
    tips_->GetRoot()->AddNode(node, zOrder);
    RmNodeArr.push_back(node);
    return node.Get();
}

void TrainTipsSkillInheritUI::ShowSkillInheritEffect(const std::string& jpImgPath) {
    if (tips_ == nullptr || tips_->GetRoot() == nullptr) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_PROCESS);
    train_ui::ShowPanel(tips_->GetPanel("PanelSkillInheritEffect"), true);
    auto subject = engine::MakeRef<engine::ImageView>();
    subject->SetPosition(GetPos1());
    if (const TrainCardInfo* main = gTrainData.GetMainCardInfo()) train_utils::SetMainCardImage(subject.Get(), *main);
    // The main card has to be added before the offering: JpCardFlyToMainCard picks them up as
    // entries 0 and 1 of RmNodeArr.
    AddEffectNode(engine::RefPtr<engine::Node>(subject.Get()), 0);
    auto offering = engine::MakeRef<engine::ImageView>();
    offering->SetPosition(GetPos2());
    offering->LoadTexture(jpImgPath);
    AddEffectNode(engine::RefPtr<engine::Node>(offering.Get()), 0);
    std::weak_ptr<int> alive = alive_;
    // Each stage checks alive again, since a touch on the effect panel can close the dialog
    // between the flight and the end of the flash.
    JpCardFlyToMainCard([this, alive] {
        if (alive.expired()) return;
        ShowWhiteLayer([alive] {
            if (alive.expired()) return;
            Close();  // destroys this dialog
            train_ui::SendTipsEvent(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, std::nullopt);
        });
    });
}

void TrainTipsSkillInheritUI::JpCardFlyToMainCard(std::function<void()> cbFunc) {
    engine::RefPtr<engine::Sprite> glow = engine::Sprite::Create(gImagesPath + "/train_common/strengthen_glow.png");
    glow->SetVisible(false);
    glow->SetPosition(GetPos2());
    // Height 100 puts the glow over both cards, which are at 0; the flash goes one higher, at 101.
    engine::Node* rawGlow = AddEffectNode(engine::RefPtr<engine::Node>(glow.Get()), 100);
    engine::Node* rawSubject = RmNodeArr[0].Get();
    engine::Node* rawOffering = RmNodeArr[1].Get();
    std::weak_ptr<int> alive = alive_;
    // The glow is still hidden during this first fade, which therefore serves only as a pause
    // while the offering's card stays visible.
    glow->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::FadeOut>(kGlowPause),
        engine::MakeRef<engine::CallFunc>(
            [alive, rawGlow, rawOffering] {
                if (alive.expired()) return;
                rawOffering->SetVisible(false);
                rawGlow->SetVisible(true);
                // The fade has brought the opacity down to 0, so making the glow visible is not
                // enough; it must be set back to 255 before the flight.
                rawGlow->SetOpacity(255);
            },
            "inheritance glow shows"),
        engine::MakeRef<engine::MoveTo>(kGlowFlight, GetPos1()),
        engine::MakeRef<engine::CallFunc>(
            [alive, rawGlow, rawSubject, cbFunc = std::move(cbFunc)] {
                if (alive.expired()) return;
                // These references hold both nodes until the callback returns, whatever removing
                // them and running cbFunc releases. The glow matters most, as its own action is
                // running this code.
                engine::RefPtr<engine::Node> keepGlow(rawGlow), keepSubject(rawSubject);
                rawSubject->RemoveFromParent(true);
                rawGlow->RemoveFromParent(true);
                cbFunc();
            },
            "inheritance glow landed")));
}

void TrainTipsSkillInheritUI::ShowWhiteLayer(std::function<void()> cbFunc) {
    engine::RefPtr<engine::Node> flash = train_utils::CreateWhiteLayer();
    const engine::Vec2 centre = GetPos1();
    // Shifts the flash by half of 165 and half of 433 to centre it on the main card: around (480,
    // 320) its position becomes (397.5, 103.5).
    flash->SetPosition({centre.x - 165 / 2.0f, centre.y - 433 / 2.0f});
    // Starts fully transparent so that the fade in has something to build up from.
    flash->SetOpacity(0);
    engine::Node* raw = AddEffectNode(flash, 101);
    std::weak_ptr<int> alive = alive_;
    flash->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::FadeIn>(kFlashIn), engine::MakeRef<engine::FadeOut>(kFlashOut),
        engine::MakeRef<engine::DelayTime>(kFlashWait),
        engine::MakeRef<engine::CallFunc>(
            [alive, raw, cbFunc = std::move(cbFunc)] {
                if (alive.expired()) return;
                // cbFunc closes the dialog, and Destroy then clears RmNodeArr; this reference
                // keeps the flash alive until its callback has finished.
                engine::RefPtr<engine::Node> keep(raw);
                raw->RemoveFromParent(true);
                cbFunc();
            },
            "inheritance flash end")));
}

void TrainTipsSkillInheritUI::ShowSkillInheritFailPanel() {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel("PanelSkillInheritFail"), true);
}

void TrainTipsSkillInheritUI::ShowSkillInheritSuccessPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelSkillInheritSuccess");
    train_ui::ShowPanel(panel, true);
    train_ui::Find(panel, "PanelSuccess/PanelQualityImprove", kFile);
}

void TrainTipsSkillInheritUI::SetCardStar(engine::Widget* panel, std::int64_t quality) const {
    if (panel == nullptr) return;
    // Star 1 has no picture handled here. Quality 4 shows ImgStar2 to ImgStar4 and hides 5 and 6,
    // while quality 1 hides all five; a picture absent from the panel is skipped.
    for (int star = 2; star <= 6; ++star) {
        if (engine::Widget* img = panel->FindDescendant(fmt::format("ImgStar{}", star))) img->SetVisible(star <= quality);
    }
}

std::optional<std::string> TrainTipsSkillInheritUI::GetActivateSkillName(std::int64_t quality) {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    const int now = train_const_def::MaxSkillActivates(quality).value_or(0);
    // A quality with no entry above it falls back to now, so the test below finds no gain and no
    // name is returned. If the limits were 2 now and 3 at the next quality, the name would come
    // from skillArr entry 3.
    const int next = train_const_def::MaxSkillActivates(quality + 1).value_or(now);
    if (main == nullptr || next <= now) return std::nullopt;
    auto it = main->skillArr.find(next);
    if (it == main->skillArr.end()) return std::nullopt;
    return it->second.name;
}

void TrainTipsSkillInheritCtl::Init(const engine::Value&) {
    // Releasing the old dialog first removes its effect nodes from the shared layer before the new
    // one starts.
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsSkillInheritUI>();
    tipsUI->Init();
}

void TrainTipsSkillInheritCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "skill inheritance dialog release"); }

TrainTipsSkillInheritCtl* GetTrainTipsSkillInheritCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainTipsSkillInheritCtl*>(gUIMgr->Catalogue().Get<TrainTipsSkillInheritPort>("gTrainTipsSkillInheritCtl"));
}
