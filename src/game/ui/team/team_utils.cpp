/*
 * Fills card cells from a card's server data joined with its design table row, and supplies the
 * template, placements and clones that card lists are built from. SetPanelCardInfo is the main
 * entry: it writes the name and level, then runs the helpers for picture, values, stars, button
 * and camp, and the skill rows on request. Widgets are found by name and most missing ones are
 * skipped, so one set of functions can serve differing layouts. The template and the last
 * placement live in one shared state object, which makes BatchCreateCell depend on earlier
 * placement calls.
 */
#include "game/ui/team/team_utils.h"

#include <string>

#include "engine/label_node.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/ui/screen_kit.h"

namespace team_utils {
namespace {

using namespace team_const_def;

// Shared by all callers: sampleLayout holds the template between screens, and lastParameter
// carries the latest placement from the two layout parameter functions to BatchCreateCell.
struct UtilsState {
    engine::RefPtr<engine::Widget> sampleLayout;
    std::shared_ptr<engine::LayoutParameter> lastParameter;
};
UtilsState& State() { return ModuleRegistry::Get<UtilsState>(); }

std::string Image(std::string_view path) { return gImagesPath + std::string(path); }

// An unknown card id yields a static empty object, so callers can read fields with defaults,
// without a null check, and the returned reference stays valid.
const engine::Value& RowOf(const CardInfoListResp& card) {
    static const engine::Value kEmpty = engine::Value::object();
    const engine::Value* row = CardReader::Get(engine::Value(card.cardId));
    return row != nullptr ? *row : kEmpty;
}

// Builds the node tree of a picture description, calling itself for each child.
engine::RefPtr<engine::Node> MakeNode(const table::PictureSpec& spec) {
    engine::RefPtr<engine::Node> node;
    if (spec.kind == table::PictureSpec::Kind::Label) {
        node = engine::MakeRef<engine::TextLabel>(spec.text, spec.file, static_cast<float>(spec.fontSize));
    } else {
        auto sprite = spec.kind == table::PictureSpec::Kind::Sprite ? engine::Sprite::Create(spec.file)
                                                                    : engine::MakeRef<engine::Sprite>();
        // An image that cannot be loaded becomes an empty sprite, because the calls below use the
        // node without a null check.
        if (!sprite) sprite = engine::MakeRef<engine::Sprite>();
        if (spec.textureRect) sprite->SetTextureRect(*spec.textureRect);
        node = sprite;
    }
    node->SetColor(spec.color);
    node->SetAnchorPoint(spec.anchor);
    node->SetScale(spec.scale);
    for (const table::PictureSpec& child : spec.children) {
        auto made = MakeNode(child);
        const engine::Size size = node->GetContentSize();
        // placeInParent is a fraction of the parent's content size: in a 100 x 200 parent, (0.5,
        // 0.25) puts the child at (50, 50).
        made->SetPosition(child.placeInParent.x * size.width, child.placeInParent.y * size.height);
        node->AddChild(made);
    }
    return node;
}

template <typename T>
T* Below(engine::Widget* root, std::string_view name) {
    return root != nullptr ? dynamic_cast<T*>(root->FindDescendant(name)) : nullptr;
}

void SetText(engine::Widget* w, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(w)) label->SetText(text);
}

void SetPicture(engine::Widget* panel, const CardInfoListResp& card) {
    // Cells are filled repeatedly, so the picture of the previous fill is found by its tag and
    // removed; otherwise pictures would pile up.
    for (engine::Node* node : panel->GetNodes()) {
        if (node->GetTag() == kCardPictureTag) panel->RemoveNode(node);
    }
    auto picture = MakeNode(CardResReader::GetMiddleCard(engine::Value(card.cardId)));
    picture->SetPosition(screen_kit::SlotCentre(*panel));
    panel->AddNode(picture, -1, kCardPictureTag);
}

void SetValues(engine::Widget* panel, const CardInfoListResp& card) {
    auto* attack = Below<engine::Label>(panel, "lblAttack");
    auto* defence = Below<engine::Label>(panel, "lblDefence");
    bool equipped = false;
    if (card.equipList.is_array()) {
        // One non-zero number is enough: [0, 0, 5] counts as equipped, [0, 0] does not. Entries
        // that are not numbers are ignored.
        for (const auto& e : card.equipList) equipped = equipped || (e.is_number() && e.get<double>() != 0);
    }
    // Both cases set a colour, so a reused cell does not keep the equipped colour of its previous
    // card.
    const engine::Color3 color = equipped ? EQUIP_CARD_COLOR : DEFAULT_CARD_COLOR;
    for (auto [label, value] : {std::pair{attack, card.attack}, std::pair{defence, card.defence}}) {
        if (label == nullptr) continue;
        label->SetText(std::to_string(value));
        label->SetColor(color);
    }
    if (auto* mark = panel->FindDescendant("imgvEquip")) mark->SetVisible(equipped);
}

void SetCommonInfo(engine::Widget* panel, const CardInfoListResp& card) {
    SetPicture(panel, card);
    SetValues(panel, card);
    SetQualityAndWake(panel->FindDescendant("panel_1"), card);
    const engine::Value& row = RowOf(card);
    if (auto* btn = Below<engine::Widget>(panel, "btnCardInfo")) {
        const std::int64_t kind = engine::GetInt(row, "cardType", 0);
        // Card types 2 and 3 get a dimmed button that takes no touches. A row without cardType
        // reads as 0 and keeps the button usable.
        const bool usable = kind != 2 && kind != 3;
        btn->SetBright(usable);
        btn->SetTouchEnabled(usable);
    }
    if (auto* camp = Below<engine::Widget>(panel, "panelCamp")) {
        camp->RemoveAllNodes();
        // The key is tested before row["camp"] is read, since indexing a constant object needs an
        // existing key; a row without a camp gets the law icon.
        const bool chaos = row.contains("camp") && IsChaosCamp(row["camp"]);
        auto icon = engine::Sprite::Create(Image(chaos ? CAMP_CHAOS_ICON_PATH : CAMP_MASTER_ICON_PATH));
        if (!icon) icon = engine::MakeRef<engine::Sprite>();
        icon->SetName(chaos ? "chaos" : "law");
        icon->SetAnchorPoint({0, 0});
        icon->SetPosition(0, 0);
        camp->AddNode(icon);
    }
}

}  // namespace

bool IsChaosCamp(const engine::Value& camp) {
    // Numbers are compared as doubles, so 2 and 2.0 both match, while text has to be exactly "2".
    if (camp.is_number()) return camp.get<double>() == 2;
    return camp.is_string() && camp.get<std::string>() == "2";
}

void SetPanelCardInfo(engine::Widget* panelSample, const CardInfoListResp& tCardInfo, bool bIsSkill) {
    if (panelSample == nullptr) return;
    const engine::Value& row = RowOf(tCardInfo);
    SetText(panelSample->FindChild("lblName"), row.contains("name") && row["name"].is_string() ? row["name"].get<std::string>() : "");
    SetText(panelSample->FindChild("lblLevel"), std::to_string(tCardInfo.level));
    engine::Widget* skills = panelSample->FindDescendant("panelSkillInfo");
    if (skills != nullptr) skills->SetVisible(bIsSkill);
    SetCommonInfo(panelSample, tCardInfo);
    // Without bIsSkill the skill panel is only hidden, and its labels keep the text of an earlier
    // fill.
    if (bIsSkill && skills != nullptr) SetSkillInfo(skills, tCardInfo);
}

void SetSkillInfo(engine::Widget* panelSample, const CardInfoListResp& tCardInfo) {
    if (panelSample == nullptr) return;
    const std::pair<char, std::int64_t> skills[] = {
        {'1', tCardInfo.skillIds.skill1}, {'2', tCardInfo.skillIds.skill2}, {'3', tCardInfo.skillIds.skill3}};
    for (auto [digit, skillId] : skills) {
        engine::Widget* rowPanel = panelSample->FindChild(std::string("panel_") + digit);
        auto* label = rowPanel != nullptr ? dynamic_cast<engine::Label*>(rowPanel->FindDescendant("lblSkill")) : nullptr;
        if (label == nullptr) continue;
        const engine::Value skill = SkillReader::Get(engine::Value(skillId));
        const bool named = skill.is_object() && skill.contains("skillName") && skill["skillName"].is_string();
        // An empty slot (id 0) or a skill without a name gets a single space, which also wipes the
        // name left by the previous card.
        label->SetText(skillId != 0 && named ? skill["skillName"].get<std::string>() : " ");
        // Rarity falls back to 1, which SkillColor draws white.
        label->SetColor(SkillColor(skillId != 0 && skill.is_object() ? engine::GetInt(skill, "rarity", 1) : 1));
    }
}

void SetQualityAndWake(engine::Widget* panelStar, const CardInfoListResp& tCardInfo,
                       const WakeStarPaths& tWakeStarPath) {
    if (panelStar == nullptr) return;
    panelStar->SetVisible(true);
    // The wake stage comes from the design row, not from the server's card, and reads as 1 when
    // absent. WakePath clamps it, so a stage of 5 takes the third image.
    const std::string image = Image(WakePath(tWakeStarPath, engine::GetInt(RowOf(tCardInfo), "wakeStage", 1)));
    for (int i = 0; i <= 5; ++i) {
        auto* star = dynamic_cast<engine::ImageView*>(panelStar->FindDescendant("imgvStar_" + std::to_string(i)));
        if (star == nullptr) continue;
        star->LoadTexture(image);
        // Star 0 keeps whatever visibility it has. Quality 3 shows stars 1 and 2 and hides 3 to 5,
        // making three with star 0; quality 6 shows them all.
        if (i > 0) star->SetVisible(i < tCardInfo.quality);
    }
}

void SetButtonEnabled(engine::Button* btn, bool bIsEnabled) {
    if (btn == nullptr) return;
    btn->SetTouchEnabled(bIsEnabled);
    // The highlighted state serves as the disabled look, so the button stays visible, unlike in
    // SetWidgetEnabled, which hides its widget.
    btn->SetHighlighted(!bIsEnabled);
}

void SetWidgetEnabled(engine::Widget* widget, bool bIsEnabled) {
    if (widget == nullptr) return;
    widget->SetVisible(bIsEnabled);
    widget->SetTouchEnabled(bIsEnabled);
}

engine::Widget* GetSampleLayout() {
    UtilsState& state = State();
    // The leading slash is cut because layouts are loaded by bare name. A failed load leaves the
    // hold empty, so the next call tries again.
    if (!state.sampleLayout) state.sampleLayout = engine::LoadLayout(CARD_SAMPLE_PATH.substr(1));
    return state.sampleLayout.Get();
}

// GetSampleLayout hands out a plain pointer, so callers must not keep it past this call unless
// they hold a reference of their own.
void ReleaseSampleLayout() { State().sampleLayout.Reset(); }

const LayoutLookups& SampleLayoutLookups() {
    // Each entry pairs a slash-separated widget path with its expected type. A name changed in the
    // drawing functions above has to be changed here as well.
    static const LayoutLookups kLayout{"team_utils", "SampleLayout.json", {
        {"panelCardSample", "Panel"}, {"panelCardSample/lblName", "Label"}, {"panelCardSample/lblLevel", "Label"},
        {"panelCardSample/panel_1/imgvStar_0", "ImageView"}, {"panelCardSample/panel_1/imgvStar_5", "ImageView"},
        {"panelCardSample/panelSkillInfo/panel_1/lblSkill", "Label"},
        {"panelCardSample/panelSkillInfo/panel_2/lblSkill", "Label"},
        {"panelCardSample/panelSkillInfo/panel_3/lblSkill", "Label"},
        {"panelCardSample/imgvEquip", "ImageView"}, {"panelCardSample/lblAttack", "Label"},
        {"panelCardSample/lblDefence", "Label"}, {"panelCardSample/btnCardInfo", "Button"},
        {"panelCardSample/panelCamp", "Panel"}, {"panelCardSample/panelShade/lblTeamType", "Label"},
        {"panelCardSample/panelShade/lblTeamPos", "Label"}, {"panelCardSample/panelShade/imgvMark", "ImageView"},
        {"panelCardSample/panelLock", "Panel"},
    }};
    return kLayout;
}

std::shared_ptr<engine::LayoutParameter> SetRelativeLayoutParamter(engine::RelativeAlign align, engine::Margin margin) {
    auto p = std::make_shared<engine::LayoutParameter>();
    p->kind = engine::LayoutParameter::Kind::Relative;
    p->align = align;
    p->margin = margin;
    // The state keeps the same object the caller receives, so edits made through the returned
    // pointer reach later BatchCreateCell calls. The placement stays in force until either
    // parameter function is called again.
    State().lastParameter = p;
    return p;
}

std::shared_ptr<engine::LayoutParameter> SetLinerLayoutParameter(engine::Margin margin, engine::LinearGravity gravity) {
    auto p = std::make_shared<engine::LayoutParameter>();
    p->kind = engine::LayoutParameter::Kind::Linear;
    p->gravity = gravity;
    p->margin = margin;
    State().lastParameter = p;
    return p;
}

void BatchCreateCell(engine::Widget* parent, const engine::Widget* sample, int n) {
    if (parent == nullptr || sample == nullptr || n <= 0) return;
    std::string base = sample->GetName();
    // Only one character is cut, so the sample's name should end in a single digit: "cell1" with n
    // = 3 gives cell2, cell3 and cell4, whereas "cell10" would start at "cell12".
    if (!base.empty()) base.pop_back();
    for (int i = 1; i <= n; ++i) {
        engine::RefPtr<engine::Widget> clone = sample->Clone();
        clone->RemoveFromParent(false);
        clone->SetName(base + std::to_string(i + 1));
        // Before any placement was made the clone keeps its own copy of the sample's.
        if (State().lastParameter) clone->SetLayoutParameter(State().lastParameter);
        // Only the clones are added; the sample stays where it is and counts as the first cell,
        // which is why numbering starts at 2.
        parent->AddChild(clone);
    }
}

}  // namespace team_utils
