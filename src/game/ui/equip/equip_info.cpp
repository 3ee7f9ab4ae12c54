/*
 * Fills a popup with one piece's data and opens notices that can call their opener back. Enter
 * builds the popup's widgets when there is no root yet, then Execute joins the registry's piece
 * with its design row, experience row and skill and writes the result into the widgets. The
 * outcome goes into shown_, which decides whether GetViewNode hands out the layer. The notices
 * share a base that stores callback and info; each loads its layout on entering, and the
 * controller points oTips at the one a name selects.
 */
#include "game/ui/equip/equip_info.h"

#include <cmath>

#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/value.h"
#include "game/data/data_manager.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kInfoFile = "EquipInfo.json";

void SetText(engine::Widget* root, const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(engine::FindWidget<engine::Widget>(*root, path, kInfoFile))) label->SetTextDirect(text);
}

// A fraction of 1 as a whole percent, cut toward zero as the product falls.
std::string Percent(double fraction) { return std::to_string(engine::TruncatedInt(fraction * 100).value_or(0)) + "%"; }

// A missing key or a value that is not a number counts as 0, so the rate labels read "0%" and a
// missing totalExp leaves the bar empty.
double Num(const engine::Value& row, const char* key) {
    const engine::Value* v = engine::Find(row, key);
    return v != nullptr && v->is_number() ? v->get<double>() : 0.0;
}

}  // namespace


const LayoutLookups& EquipInfoCtl::Layout() {
    static const LayoutLookups kLayout{"EquipInfoCtl", kInfoFile, {
        {"imgvEquip", "ImageView"}, {"lblName", "Label"}, {"panelQuality", "Panel"},
        {"panelQuality/imgvStar_0", "ImageView"}, {"panelQuality/imgvStar_5", "ImageView"},
        {"lblAttack", "Label"}, {"lblDefence", "Label"}, {"StrengthenProgress", "LoadingBar"},
        {"lblCriticalStrike", "Label"}, {"lblEquipInfo", "Label"}, {"panelSkill", "Panel"},
        {"panelSkill/lblSkillName", "Label"}, {"panelSkill/lblCondition", "Label"},
        {"panelSkill/lblDescription", "Label"}, {"btnBack", "Button"},
    }};
    return kLayout;
}

// A layout that does not load leaves root null: Enter then shows nothing, and the next Enter comes
// back here for another try with a new layer.
void EquipInfoCtl::Build() {
    view = engine::MakeRef<engine::TouchGroup>(UIMgr::OVERTOP_CARD_INFO_PRIORITY);
    view->SetName("EquipInfo");
    root = engine::LoadLayout(kInfoFile);
    if (!root) return;
    view->AddWidget(root);
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(*root, "btnBack", kInfoFile), [] {
        if (gUIMgr != nullptr) gUIMgr->CloseEquipInfo();
    });
}

void EquipInfoCtl::Enter(std::int64_t userEquipId) {
    if (!root) Build();
    // Set again at each opening, so a failed lookup also hides the layer an earlier opening had
    // filled.
    shown_ = root && Execute(userEquipId);
}

bool EquipInfoCtl::Execute(std::int64_t userEquipId) {
    // The piece and skill lookups come before the first widget is touched, so a false return
    // leaves the former contents whole instead of half replaced.
    const EquipEntity* piece = equipEntityMgr().GetEntityFromId(engine::Value(userEquipId));
    if (piece == nullptr || !root) {
        engine::LogWarn("EquipInfoCtl: piece {} is not registered; no detail", userEquipId);
        return false;
    }
    const engine::Value* row = EquipReader::Get(engine::Value(piece->equipId));
    // A piece without a design row still opens: the empty object gives blank texts and zero rates.
    // It needs a name because r may refer to it until the end.
    const engine::Value noRow = engine::Value::object();
    const engine::Value& r = row != nullptr ? *row : noRow;
    engine::Value skill;
    try {
        skill = SkillReader::Get(engine::Value(piece->skillId));
    } catch (const engine::ScriptError& e) {
        engine::LogError("EquipInfoCtl: {}", e.what());
        return false;
    }
    tEquipInfo = *piece;
    auto* imgv = engine::FindWidget<engine::ImageView>(*root, "imgvEquip", kInfoFile);
    // The popup is reused, so the former piece's picture has to go first; otherwise it would stay,
    // even when the new piece has none.
    EquipHelper::RemovePictures(imgv);
    if (auto spec = EquipReader::GetMiddleEquipNoFrame(engine::Value(piece->equipId))) {
        if (engine::RefPtr<engine::Node> picture = common_ui::MakePictureNode(*spec)) {
            // The uncropped picture is larger than the frame: it shrinks into the picture's place.
            common_ui::ShrinkToFit(*picture, imgv->GetContentSize());
            picture->SetPosition(screen_kit::SlotCentre(*imgv));
            imgv->AddChild(picture, -1);
        }
    }
    EquipHelper::SetQualityAndWake(engine::FindWidget<engine::Widget>(*root, "panelQuality", kInfoFile), piece->quality);
    SetText(root.Get(), "lblAttack", std::to_string(piece->attack));
    SetText(root.Get(), "lblDefence", std::to_string(piece->defence));
    const engine::Value* expRow = EquipReader::GetEquipExp(engine::Value(piece->quality), r.value("rarity", engine::Value()));
    const double total = expRow != nullptr ? Num(*expRow, "totalExp") : 0.0;
    // The total is 0 when no experience row is found, and the test keeps that out of the division.
    // With a total of 400, 100 points fill 0.25 and the bar gets 25; 500 points are capped at 1
    // and give 100.
    const double fill = total > 0 ? std::min(1.0, static_cast<double>(piece->exp) / total) : 0.0;
    engine::FindWidget<engine::LoadingBar>(*root, "StrengthenProgress", kInfoFile)->SetPercent(static_cast<float>(fill * 100));
    SetText(root.Get(), "lblName", engine::GetString(r, "name", ""));
    // The rate is a fraction and its digits after the point are dropped: 0.29 * 100 is
    // 28.999999999999996 in a double and shows as "28%".
    SetText(root.Get(), "lblCriticalStrike", Percent(Num(r, "crtical")));
    SetText(root.Get(), "lblEquipInfo", engine::GetString(r, "description", ""));
    SetText(root.Get(), "panelSkill/lblSkillName", engine::GetString(skill, "skillName", ""));
    SetText(root.Get(), "panelSkill/lblCondition", "技能发动率" + Percent(Num(skill, "probability")));
    SetText(root.Get(), "panelSkill/lblDescription", engine::GetString(skill, "description", ""));
    return true;
}

void EquipInfoCtl::Exit() {
    if (view) view->RemoveFromParent(false);
}

// Letting root go is what makes the next Enter build the widgets anew; Exit alone keeps them.
void EquipInfoCtl::Destroy() {
    Exit();
    view = nullptr;
    root = nullptr;
    tEquipInfo.reset();
    shown_ = false;
}

// --- tips ----------------------------------------------------------------------------------------

void BaseTipsView::Enter(std::function<void()> action, const engine::Value& tipInfo) {
    fAction = std::move(action);
    info = tipInfo;
}

void BaseTipsView::Exit() {
    if (view) view->RemoveFromParent(false);
    if (root) root->RemoveFromParent(false);
}

namespace {

// The two tips no name selects: a layout root with an OK button that closes it.
class PlainTip : public BaseTipsView {
public:
    explicit PlainTip(const char* file) : file_(file) {}
    void Enter(std::function<void()> action, const engine::Value& tipInfo) override {
        BaseTipsView::Enter(std::move(action), tipInfo);
        root = engine::LoadLayout(file_);
        SetTargetAction();
    }
    void SetTargetAction() override {
        // Closes without calling fAction. No layer is made for this tip, so GetView answers root.
        if (root) screen_kit::OnTouchEnded(root->FindDescendant("BtnOK"), [this] { Exit(); });
    }

private:
    const char* file_;
};

class CardStrengthenAlert : public BaseTipsView {
public:
    void Enter(std::function<void()> action, const engine::Value& tipInfo) override {
        BaseTipsView::Enter(std::move(action), tipInfo);
        // A fresh layer and layout at each opening.
        view = engine::MakeRef<engine::TouchGroup>(UIMgr::UI_NORMAL_TOUCH_PRIORITY);
        view->SetName("CardStrengthenAlert");
        root = engine::LoadLayout("CardStrengthenAlert.json");
        if (root) view->AddWidget(root);
        SetTargetAction();
    }
    void SetTargetAction() override {
        if (!root) return;
        screen_kit::OnTouchEnded(root->FindDescendant("BtnOK"), [this] {
            Exit();
            // The tip is closed before the opener is called. The call goes through a copy because
            // the opener may enter this tip again, which replaces fAction while it is running.
            if (auto cb = fAction) cb();
        });
        screen_kit::OnTouchEnded(root->FindDescendant("BtnCancel"), [this] { Exit(); });
    }
};

}  // namespace

const LayoutLookups& EquipTipsCtl::AlertLayout() {
    static const LayoutLookups kLayout{"CardStrengthenAlert", "CardStrengthenAlert.json", {{"BtnOK", "Button"}, {"BtnCancel", "Button"}}};
    return kLayout;
}

const LayoutLookups& EquipTipsCtl::LackGoldLayout() {
    static const LayoutLookups kLayout{"LackGoldTips", "LackGold.json", {{"BtnOK", "Button"}}};
    return kLayout;
}

const LayoutLookups& EquipTipsCtl::AdvancedSuccessLayout() {
    static const LayoutLookups kLayout{"AdvancedSuccess", "AdvancedSuccess.json", {{"BtnOK", "Button"}}};
    return kLayout;
}

// The tips live as long as the controller and can be entered repeatedly; oTips only points at one
// of them and owns nothing.
EquipTipsCtl::EquipTipsCtl()
    : lackGold_(std::make_unique<PlainTip>("LackGold.json")),
      advancedSuccess_(std::make_unique<PlainTip>("AdvancedSuccess.json")),
      strengthenAlert_(std::make_unique<CardStrengthenAlert>()) {}

EquipTipsCtl::~EquipTipsCtl() = default;

void EquipTipsCtl::SetTipsByName(const std::string& tipsName) {
    // Any other name clears the selection, after which GetViewNode answers null; the tip selected
    // before is not closed by this.
    oTips = tipsName == "oCardStrengthenAlert" ? strengthenAlert_.get() : nullptr;
}

void EquipTipsCtl::Enter(const std::string& tipsName, std::function<void()> fAction, const engine::Value& info) {
    SetTipsByName(tipsName);
    if (oTips == nullptr) {
        engine::LogWarn("EquipTipsCtl: no tip is named '{}'", tipsName);
        return;
    }
    oTips->Enter(std::move(fAction), info);
}
