/*
 * Shows one card in detail: picture, stats, skill rows, guide, animated model, lock state,
 * equipment and markers that lead to training. Init looks the card up into tCardInfo, builds the
 * widgets once through InitUI, and RefreshData fills them from that data. Touch handlers read
 * tCardInfo when they fire, so the same widgets can serve another card. A lock reply updates
 * tCardInfo from the card list, not from the reply. Both the back button and the training links
 * leave through ViewWillDisappear, which announces a changed lock before the callback or the link
 * runs.
 */
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/screen_kit.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/node_timer.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "engine/value.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/card_strategy_reader.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/model_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/team/cardinfo/cardinfo_const_def.h"
#include "game/ui/team/team_const_def.h"
#include "game/ui/team/team_net_data.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_ports.h"
#include "game/utils/utils.h"

using namespace cardinfo_const_def;

namespace {

constexpr float kMusicBackDelay = 3.0f;
// Blend time used both from idle to attack and back, so the model does not snap between poses when
// it is tapped.
constexpr float kModelMix = 0.2f;

// Gives null when the root is null, the name is not found, or the widget found is not a Label.
// SetText relies on this to skip it quietly.
engine::Label* LabelIn(engine::Widget* root, std::string_view name) {
    return root != nullptr ? dynamic_cast<engine::Label*>(root->FindDescendant(name)) : nullptr;
}

void SetText(engine::Widget* root, std::string_view name, const std::string& text) {
    if (engine::Label* l = LabelIn(root, name)) l->SetText(text);
}

std::string Text(const engine::Value* row, const char* key) {
    if (row == nullptr || !row->is_object() || !row->contains(key)) return {};
    const engine::Value& v = (*row)[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();  // unsigned ones past the signed range too
    if (v.is_number()) return fmt::format("{}", v.get<double>());
    return {};
}

// Rows count from 1. Any other number gives 0, the same value as a row without a skill, so a
// caller needs one test for both.
std::int64_t SkillIdOf(const CardInfoListResp& card, int row) {
    return row == 1 ? card.skillIds.skill1 : row == 2 ? card.skillIds.skill2 : row == 3 ? card.skillIds.skill3 : 0;
}

// The skill row; skill id 0 is the table's own blank row. A missing row reads as nothing.
engine::Value SkillRowOf(std::int64_t skillId) {
    try {
        return SkillReader::Get(engine::Value(skillId));
    } catch (const std::exception& e) {
        // A failed lookup is logged and becomes a null Value instead of leaving the screen half
        // filled, which is why callers test is_object() before they read numbers from the row.
        engine::LogWarn("cardInfoUI: skill {} has no row ({})", skillId, e.what());
        return engine::Value();
    }
}

// The level belongs to the skill's table row, not to the player's card, so a skill at another
// level has another id. Id 0, an absent row and a row without a level all read as 1.
std::int64_t SkillLevel(std::int64_t skillId) {
    if (skillId == 0) return 1;
    const engine::Value row = SkillRowOf(skillId);
    return row.is_object() ? engine::GetInt(row, "level", 1) : 1;
}

std::string Images(std::string_view path) { return gImagesPath + std::string(path); }

}  // namespace

// Lists the widgets this screen looks up and the type expected of each, built once on the first
// call. For the skill rows just panel_1 is named, because InitUI makes the other two from it.
const LayoutLookups& CardInfoUI::Layout() {
    static const LayoutLookups kLayout{"CardInfoUI", std::string(kLayoutFile), {
        {"imgvCard", "ImageView"}, {"lblTitle", "Label"}, {"lblName", "Label"}, {"lblDes", "Label"},
        {"lblATK", "Label"}, {"lblDEF", "Label"}, {"lblATKLift", "Label"}, {"lblDEFLift", "Label"},
        {"panelQuality", "Panel"}, {"lblLevel", "Label"}, {"imgvCamp", "ImageView"}, {"imgvWake", "ImageView"},
        {"panelSkill", "Panel"}, {"panelSkill/panel_1", "Panel"}, {"panel_1/lblSkill", "Label"},
        {"panel_1/lblSkillLevel", "Label"}, {"panel_1/imgvNoWake", "ImageView"}, {"panel_1/btnSkill", "Button"},
        {"panel_1/btnHLSkill", "Button"}, {"panel_1/panelUpdateAni", "Panel"},
        {"panelDialog", "Panel"}, {"panelDialog/panelSkillInfo", "Panel"}, {"panelSkillInfo/lblSkillName", "Label"},
        {"panelSkillInfo/lblSkillWake", "Label"}, {"panelSkillInfo/lblSkillTriggerStage", "Label"},
        {"panelSkillInfo/lblSkillPercent", "Label"}, {"panelSkillInfo/lblSkillDescription", "Label"},
        {"panelSkillInfo/lblIsInherit", "Label"}, {"panelSkillInfo/lblRepeteSkill", "Label"},
        {"panelSkillInfo/panelImgv", "Panel"}, {"panelImgv/imgvSkill_1", "ImageView"},
        {"panelImgv/imgvSkill_2", "ImageView"}, {"panelImgv/imgvSkill_3", "ImageView"},
        {"btnSkillTab", "Button"}, {"btnGuideTab", "Button"}, {"panelSkillTab", "Panel"}, {"panelGuideTab", "Panel"},
        {"lblGuideDes", "Label"}, {"lblRecommendPos", "Label"}, {"lblGuideSkill_1", "Label"},
        {"lblGuideSkill_2", "Label"}, {"lblGuideSkill_3", "Label"},
        {"btnBack", "Button"}, {"btnLock", "Button"}, {"btnVoice", "Button"}, {"panelAnimation", "Panel"},
        {"btnHLHero", "Button"}, {"panelHLHero", "Panel"}, {"panelEquip", "Panel"},
        {"panelEquip/btn_1", "Button"}, {"panelEquip/btn_1/imgv", "ImageView"},
        {"panelEquip/btn_2", "Button"}, {"panelEquip/btn_2/imgv", "ImageView"},
    }};
    return kLayout;
}

// Destroy returns at once when uiLayer is already empty, so destroying the object after an
// explicit Destroy does not repeat the teardown.
CardInfoUI::~CardInfoUI() { Destroy(); }

// --- opening and closing ----------------------------------------------------------------------

void CardInfoUI::Init(std::int64_t nUserCardId, std::function<void()> fCallback) {
    tCardInfo = gDataMgr != nullptr ? gDataMgr->GetCardListData().GetCardInfo(engine::Value(nUserCardId)) : std::nullopt;
    SetFuncCallback(std::move(fCallback));
    // Later calls keep the existing widgets and handlers and only refill them. Building again
    // would register the handlers and the effect file a second time.
    if (!uiLayer) InitUI();
    if (!root || !tCardInfo) {
        engine::LogError("cardInfoUI: card {} cannot be shown", nUserCardId);
        return;
    }
    RefreshData();
}

// Takes the screen off its parent but keeps uiLayer and root, unlike Destroy. A later Init
// therefore finds the layer, skips InitUI and goes straight to refilling.
void CardInfoUI::DestroyData() {
    if (!uiLayer) return;
    skeletonNode.Reset();
    if (buttonList_) buttonList_->RemoveFromParent(true);
    buttonList_.Reset();
    uiLayer->RemoveFromParent(false);
    if (gUIMgr != nullptr) gUIMgr->DestroyEquipSelection();
}

void CardInfoUI::SetTouchEnabled(bool enabled) {
    if (uiLayer) uiLayer->SetTouchEnabled(enabled);
}

void CardInfoUI::Destroy() {
    if (!uiLayer) return;
    if (gUIMgr != nullptr) gUIMgr->DestroyEquipSelection();
    uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    TeamBaseUI::Destroy();
    // Undoes the AddArmatureFileInfo of InitUI, so both must build the same path. It runs after
    // the layer is removed, because the markers on that layer were created from this data.
    engine::ArmatureCache::Instance().RemoveArmatureFileInfo(gEffectPath + "/" + std::string(MARKER_EFFECT) + "/" +
                                                             std::string(MARKER_EFFECT) + ".ExportJson");
    // At the end of the run the event bus may already be gone, and its routes with it.
    if (gEvent != nullptr) cardInfoNetData().Destroy();
    // The lock callback captures this object, so it has to be unregistered before the object goes
    // away; a late reply would otherwise call into freed memory.
    cardInfoNetData().RemoveNetCallback(ProtoId::NE_CARD_LOCK_REQ);
    cardInfoNetData().RemoveNetCallback(ProtoId::NE_EQUIP_RESP);
    cardInfoNetData().RemoveNetCallback(ProtoId::NE_EQUIP_REMOVE_RESP);
}

void CardInfoUI::ViewWillDisappear() {
    if (gSoundMgr != nullptr) gSoundMgr->StopAllEffects();
    // Members are still read after this call, here and in BtnBack, FollowSkillLink and
    // FollowHeroLink, so closing must not destroy this object on the spot.
    if (gUIMgr != nullptr) gUIMgr->CloseCardInfoUI();
    if (!tCardInfo || gDataMgr == nullptr) return;
    const auto& cards = gDataMgr->GetCardListData().GetCardList();
    auto it = cards.find(tCardInfo->userCardId);
    // Compares the card list with the state noted when the screen was filled. Locking a card and
    // unlocking it again before leaving gives equal values, so no event is sent. A card that has
    // left the list sends none either.
    if (it != cards.end() && it->second.bLock != bLockFlag && gEvent != nullptr) {
        gEvent->Send(gEventId.E_CARD_LOCK, engine::Value(tCardInfo->userCardId));
    }
}

// --- building ---------------------------------------------------------------------------------

engine::Widget* CardInfoUI::InitUI() {
    uiLayer = engine::MakeRef<engine::TouchGroup>(UIMgr::CARD_INFO_PRIORITY);
    root = engine::LoadLayout(std::string(kLayoutFile));
    if (!root) {
        engine::LogError("cardInfoUI: layout {} does not load", kLayoutFile);
        return nullptr;
    }
    uiLayer->AddWidget(root);
    engine::Widget* panelSkill = root->FindDescendant("panelSkill");
    engine::Widget* row = panelSkill != nullptr ? panelSkill->FindChild("panel_1") : nullptr;
    if (row != nullptr) {
        team_utils::SetLinerLayoutParameter();
        // The row from the layout is the template and two copies make three. SkillRow expects them
        // as children named panel_2 and panel_3, and they must exist before the loop below, which
        // skips a row it cannot find and would leave it without handlers.
        team_utils::BatchCreateCell(panelSkill, row, 2);
    }
    InitFontName();

    screen_kit::OnTouchEnded(root->FindDescendant("btnBack"), [this](engine::Widget*) { BtnBack(); });
    screen_kit::OnTouchEnded(root->FindDescendant("btnLock"), [this](engine::Widget*) { BtnLock(); });
    cardInfoNetData().RegNetCallback(ProtoId::NE_CARD_LOCK_REQ, [this](const engine::Value& reply) {
        // Runs for a refused request too. It reads the card list again, so the button shows the
        // state held there and not the one the player asked for.
        CardLockCallback();
        if (TeamBaseNetData::IsRefused(reply)) screen_kit::ShowBox("卡牌保护失败");
    });
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        if (r == nullptr) continue;
        // The row number is captured by value, so each button keeps its own k. The handlers for
        // skills do nothing while the guide tab is showing.
        screen_kit::OnTouchEnded(r->FindDescendant("btnSkill"), [this, k](engine::Widget*) {
            if (bSkillTab) BtnSkill(k);
        });
        screen_kit::OnTouchEnded(r->FindDescendant("btnHLSkill"), [this](engine::Widget* sender) {
            if (bSkillTab && sender->IsVisible()) FollowSkillLink();
        });
    }
    screen_kit::OnTouchEnded(root->FindDescendant("panelDialog"), [this](engine::Widget* sender) {
        // The open dialog receives touches meant for the rows behind it, so the starting point is
        // handed on to find which row or marker was touched.
        if (bSkillTab) DialogTouched(sender->GetTouchBeganPosition());
    });
    screen_kit::OnTouchEnded(root->FindDescendant("btnVoice"), [this](engine::Widget*) { BtnVoice(); });
    screen_kit::OnTouchEnded(root->FindDescendant("panelAnimation"), [this](engine::Widget*) {
        if (!skeletonNode) return;
        skeletonNode->SetAnimation(0, "attack", false);
        // Queued behind the attack on the same track, so the model goes back to looping idle.
        // Without it the model would stay in the last pose of the attack.
        skeletonNode->AddAnimation(0, "idle", true);
    });
    screen_kit::OnTouchEnded(root->FindDescendant("btnSkillTab"), [this](engine::Widget*) { BtnTab(true); });
    screen_kit::OnTouchEnded(root->FindDescendant("btnGuideTab"), [this](engine::Widget*) { BtnTab(false); });
    screen_kit::OnTouchEnded(root->FindDescendant("btnHLHero"), [this](engine::Widget* sender) {
        if (sender->IsVisible()) FollowHeroLink();
    });
    if (engine::Widget* equip = root->FindDescendant("panelEquip")) {
        screen_kit::OnTouchEnded(equip->FindChild("btn_1"), [this](engine::Widget*) { BtnEquipOnAction(1); });
        screen_kit::OnTouchEnded(equip->FindChild("btn_2"), [this](engine::Widget*) { BtnEquipOnAction(2); });
    }
    // Has to be loaded before RefreshData runs, since PlayMarker creates the effect by name from
    // this file.
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/" + std::string(MARKER_EFFECT) + "/" +
                                                          std::string(MARKER_EFFECT) + ".ExportJson");
    cardInfoNetData().RegNetEvent();
    return root.Get();
}

// Finds a row by name on each call, counting from 1. The result is null while the layout is not
// loaded or the row was not created, and callers check for that.
engine::Widget* CardInfoUI::SkillRow(int row) const {
    engine::Widget* panelSkill = root ? root->FindDescendant("panelSkill") : nullptr;
    return panelSkill != nullptr ? panelSkill->FindChild("panel_" + std::to_string(row)) : nullptr;
}

// --- filling ----------------------------------------------------------------------------------

void CardInfoUI::RefreshData() {
    // Needs both root and tCardInfo, which Init checks first, as the setters below use them
    // without a test. The flag keeps the lock state from the time of filling, while
    // tCardInfo->bLock follows later replies; ViewWillDisappear needs the earlier one to notice a
    // change.
    bLockFlag = tCardInfo->bLock;
    SetPrimaryInfo();
    SetPanelGuide();
    SetLockTitle();
    CreateModel();
    // A refill starts on the skill tab whatever was open before. The flag must be set first
    // because ChangeTabState reads it.
    bSkillTab = true;
    ChangeTabState();
    RefreshHypeLinkState();
    RefreshEquipInfo();
}

void CardInfoUI::SetPrimaryInfo() {
    const CardInfoListResp& card = *tCardInfo;
    const engine::Value* row = CardReader::Get(engine::Value(card.cardId));
    if (auto* img = dynamic_cast<engine::ImageView*>(root->FindDescendant("imgvCard"))) {
        img->LoadTexture(DataManager::GetCardPath(engine::Value(card.cardId), engine::Value(card.quality), "largeImageId"));
    }
    SetText(root.Get(), "lblTitle", Text(row, "title"));
    SetText(root.Get(), "lblName", Text(row, "name"));
    SetText(root.Get(), "lblDes", Text(row, "description"));
    SetText(root.Get(), "lblATKLift", Text(row, "attackGrow"));
    SetText(root.Get(), "lblDEFLift", Text(row, "defenceGgrow"));
    SetAttackAndDefence();
    team_utils::SetQualityAndWake(root->FindDescendant("panelQuality"), card);
    // If the quality has no level cap, the card's own level stands in for it, so a card at level
    // 30 reads Lv.30/30.
    const std::int64_t cap = team_const_def::MaxLevel(card.quality).value_or(card.level);
    SetText(root.Get(), "lblLevel", fmt::format("Lv.{}/{}", card.level, cap));
    if (auto* camp = dynamic_cast<engine::ImageView*>(root->FindDescendant("imgvCamp"))) {
        // Without a table row the card counts as not chaos and gets the CAMP_MASTER_ICON_PATH
        // picture.
        const bool chaos = row != nullptr && team_utils::IsChaosCamp(row->value("camp", engine::Value()));
        camp->LoadTexture(gRes_CSUIPath + std::string(chaos ? CAMP_CHAOS_ICON_PATH : CAMP_MASTER_ICON_PATH));
    }
    if (auto* wake = dynamic_cast<engine::ImageView*>(root->FindDescendant("imgvWake"))) {
        const std::int64_t stage = row != nullptr ? engine::GetInt(*row, "wakeStage", 1) : 1;
        wake->LoadTexture(Images(team_const_def::WakePath(team_const_def::tCardInfoWakePath, stage)));
    }
    SetSkillInfo();
}

void CardInfoUI::SetSkillInfo() {
    team_utils::SetSkillInfo(root->FindDescendant("panelSkill"), *tCardInfo);
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        if (r == nullptr) continue;
        const std::int64_t id = SkillIdOf(*tCardInfo, k);
        // A row without a skill gets empty text; SkillLevel alone would report 1 for id 0 and the
        // row would read Lv1.
        SetText(r, "lblSkillLevel", id == 0 ? std::string() : fmt::format("Lv{}", SkillLevel(id)));
        // Row k opens at quality 2k, so rows 1, 2 and 3 need 2, 4 and 6. A card of quality 4 shows
        // the lock on row 3 alone, as 4 < 6. IsNeedSkillStrengthen uses the same limit and has to
        // change together with this one.
        if (engine::Widget* lock = r->FindDescendant("imgvNoWake")) lock->SetVisible(tCardInfo->quality < 2 * k);
    }
}

void CardInfoUI::SetAttackAndDefence() {
    // Equipment affects the colour here, not the numbers, which are taken as they stand in
    // tCardInfo. Both labels share the one colour.
    const engine::Color3 color = IsHasEquip() ? team_const_def::EQUIP_CARD_COLOR : DEFAULT_COLOR;
    for (auto [name, value] : {std::pair{"lblATK", tCardInfo->attack}, std::pair{"lblDEF", tCardInfo->defence}}) {
        if (engine::Label* l = LabelIn(root.Get(), name)) {
            l->SetText(std::to_string(value));
            l->SetColor(color);
        }
    }
}

void CardInfoUI::SetPanelGuide() {
    const engine::Value* row = CardStrategyReader::GetCardStrategy(engine::Value(tCardInfo->cardId));
    SetText(root.Get(), "lblGuideDes", Text(row, "description"));
    std::string pos = " ";
    if (row != nullptr && row->contains("recommendPos") && (*row)["recommendPos"].is_array() && (*row)["recommendPos"].size() >= 2) {
        const auto type = engine::AsInt((*row)["recommendPos"][0]).value_or(0);
        const auto at = engine::AsInt((*row)["recommendPos"][1]).value_or(0);
        const auto& types = team_const_def::tTeamType;
        const auto& places = team_const_def::tTeamPos;
        // recommendPos holds a type index and a place index. Each is checked against its own
        // table, so one out of range blanks its half and leaves the other. A value that does not
        // convert to an integer becomes 0 and picks the first entry.
        const std::string_view typeName = type >= 0 && type < static_cast<std::int64_t>(types.size()) ? types[static_cast<std::size_t>(type)] : " ";
        const std::string_view posName = at >= 0 && at < static_cast<std::int64_t>(places.size()) ? places[static_cast<std::size_t>(at)].text : " ";
        pos = std::string(typeName) + "  " + std::string(posName);
    }
    SetText(root.Get(), "lblRecommendPos", pos);
    for (int i = 1; i <= 3; ++i) {
        engine::Label* l = LabelIn(root.Get(), "lblGuideSkill_" + std::to_string(i));
        if (l == nullptr) continue;
        // Label i reads entry i - 1, and a short or absent list leaves the id at 0. With the list
        // [7, 0], label 1 shows skill 7, label 2 is blank because of the 0, and label 3 because
        // there is no third entry.
        std::int64_t id = 0;
        if (row != nullptr && row->contains("recommendSkill") && (*row)["recommendSkill"].is_array() &&
            (*row)["recommendSkill"].size() >= static_cast<std::size_t>(i)) {
            id = engine::AsInt((*row)["recommendSkill"][static_cast<std::size_t>(i - 1)]).value_or(0);
        }
        if (id == 0) {
            l->SetText(" ");
            // The colour is reset along with the text, since the label is reused and would
            // otherwise keep the rarity colour of the card shown before.
            l->SetColor(team_const_def::SkillColor(0));
            continue;
        }
        const engine::Value skill = SkillRowOf(id);
        l->SetText("【" + Text(&skill, "skillName") + "】");
        l->SetColor(team_const_def::SkillColor(skill.is_object() ? engine::GetInt(skill, "rarity", 0) : 0));
    }
}

void CardInfoUI::SetLockTitle() {
    if (auto* btn = dynamic_cast<engine::Button*>(root->FindDescendant("btnLock"))) {
        btn->SetTitleText(tCardInfo->bLock ? "已保护" : "未保护");
    }
}

void CardInfoUI::CreateModel() {
    engine::Widget* panel = root->FindDescendant("panelAnimation");
    if (panel == nullptr) return;
    // Clears the model of the card shown before. Each early return below then leaves an empty
    // panel and a null skeletonNode, which the touch handler of the panel tests.
    panel->RemoveAllNodes();
    skeletonNode.Reset();
    // The card id and quality select a modelId, and that selects a file name. A name of "hero"
    // loads models/hero.json together with models/hero.atlas. A missing step on the way ends
    // without a model and without an error.
    const engine::Value& res = CardResReader::Get(engine::Value(tCardInfo->cardId), engine::Value(tCardInfo->quality));
    const std::int64_t modelId = res.is_object() ? engine::GetInt(res, "modelId", 0) : 0;
    if (modelId == 0) return;
    const engine::Value* model = ModelConfigReader::Get(engine::Value(modelId));
    const std::string file = Text(model, "modelFileName");
    if (file.empty()) return;
    skeletonNode = engine::SkeletonAnimation::Create("models/" + file + ".json", "models/" + file + ".atlas", 1.0f);
    if (!skeletonNode) return;
    skeletonNode->SetMix("idle", "attack", kModelMix);
    skeletonNode->SetMix("attack", "idle", kModelMix);
    // Places the model at the middle of the bottom edge: in a panel 200 wide the point given to
    // FromCorner is 100, 0.
    skeletonNode->SetPosition(panel->FromCorner({panel->GetSize().width / 2, 0}));
    panel->AddNode(skeletonNode);
    skeletonNode->SetAnimation(0, "idle", true);
}

// Both highlights and both panels follow bSkillTab, so one tab is shown and the other hidden.
void CardInfoUI::ChangeTabState() {
    auto* skillBtn = dynamic_cast<engine::Button*>(root->FindDescendant("btnSkillTab"));
    auto* guideBtn = dynamic_cast<engine::Button*>(root->FindDescendant("btnGuideTab"));
    if (skillBtn != nullptr) skillBtn->SetHighlighted(bSkillTab);
    if (guideBtn != nullptr) guideBtn->SetHighlighted(!bSkillTab);
    if (engine::Widget* p = root->FindDescendant("panelSkillTab")) p->SetVisible(bSkillTab);
    if (engine::Widget* p = root->FindDescendant("panelGuideTab")) p->SetVisible(!bSkillTab);
}

// --- controls ---------------------------------------------------------------------------------

void CardInfoUI::BtnBack() {
    ViewWillDisappear();
    screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
    // The callback may open another screen: take it first so it runs once.
    std::function<void()> callback = fCallback_;
    if (callback) callback();
}

void CardInfoUI::BtnLock() {
    screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
    if (gNetReq == nullptr) return;
    // Sends the opposite of the current state and changes nothing on the screen. The title waits
    // for CardLockCallback, so it does not show a change the server has not answered.
    gNetReq->ReqCardLock(engine::Value{{"userCardId", tCardInfo->userCardId}, {"bLock", !tCardInfo->bLock}});
}

void CardInfoUI::CardLockCallback() {
    if (!tCardInfo || !root || gDataMgr == nullptr) return;
    // The new state comes from the card list, so the list must already be updated when this
    // callback runs. If the card is no longer in it, the title stays as it is.
    const auto& cards = gDataMgr->GetCardListData().GetCardList();
    auto it = cards.find(tCardInfo->userCardId);
    if (it == cards.end()) return;
    tCardInfo->bLock = it->second.bLock;
    SetLockTitle();
}

void CardInfoUI::ResetPanelSkill() {
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        team_utils::SetButtonEnabled(r != nullptr ? dynamic_cast<engine::Button*>(r->FindDescendant("btnSkill")) : nullptr, true);
    }
}

void CardInfoUI::BtnSkill(int row) {
    // A disabled button marks the selected row. Enabling all three first keeps at most one of them
    // disabled.
    ResetPanelSkill();
    nSkillPos = row;
    engine::Widget* r = SkillRow(row);
    team_utils::SetButtonEnabled(r != nullptr ? dynamic_cast<engine::Button*>(r->FindDescendant("btnSkill")) : nullptr, false);
    // A row without a skill can be selected, but it has nothing to describe and so does not open
    // the dialog.
    if (SkillIdOf(*tCardInfo, row) == 0) return;
    team_utils::SetWidgetEnabled(root->FindDescendant("panelDialog"), true);
    SetPanelSkillInfo();
}

void CardInfoUI::SetPanelSkillInfo() {
    const std::int64_t id = SkillIdOf(*tCardInfo, nSkillPos);
    if (id == 0) return;
    const engine::Value skill = SkillRowOf(id);
    if (!skill.is_object()) return;
    engine::Widget* info = root->FindDescendant("panelSkillInfo");
    SetText(info, "lblSkillName", Text(&skill, "skillName"));
    // The same limit as the lock in SetSkillInfo: row 2 names 4 stars.
    SetText(info, "lblSkillWake", fmt::format("{}星觉醒", 2 * nSkillPos));
    // A missing or non-numeric probability counts as 0. Rounding before the floor removes
    // floating-point error: 0.29 becomes 2900 and then 29, while 0.2999 becomes 2999, then 29.99,
    // and shows 29.
    const double probability = skill.contains("probability") && skill["probability"].is_number() ? skill["probability"].get<double>() : 0;
    // A whole percent, truncated: 0.75 shows 75 (computed on the rounded hundredths, so 0.29 is 29).
    const auto percent = engine::TruncatedInt(std::floor(std::round(probability * 10000) / 100)).value_or(0);
    SetText(info, "lblSkillPercent", fmt::format("技能发动率{}%", percent));
    SetText(info, "lblSkillDescription", Text(&skill, "description"));
    SetText(info, "lblSkillTriggerStage", engine::GetInt(skill, "triggerStage", 0) == 1 ? "战斗开始前" : "轮到自己时");
    // The default of 1 hides this note and the next one when the table has no value; they appear
    // when it holds 0.
    if (engine::Widget* w = info->FindDescendant("lblIsInherit")) w->SetVisible(engine::GetInt(skill, "inherit", 1) == 0);
    if (engine::Widget* w = info->FindDescendant("lblRepeteSkill")) w->SetVisible(engine::GetInt(skill, "skillRepeat", 1) == 0);
    const engine::Value limited = skill.value("limited", engine::Value::array());
    for (int i = 1; i <= 3; ++i) {
        auto* mark = dynamic_cast<engine::ImageView*>(info->FindDescendant("imgvSkill_" + std::to_string(i)));
        if (mark == nullptr) continue;
        // limited is a list of flags by position: [1, 0, 1] highlights marks 1 and 3. A short list
        // leaves the remaining marks grey.
        const bool on = limited.is_array() && limited.size() >= static_cast<std::size_t>(i) &&
                        engine::AsInt(limited[static_cast<std::size_t>(i - 1)]).value_or(0) == 1;
        mark->LoadTexture(gRes_CSUIPath + std::string(on ? SKILL_HIGHLIGHT_PATH : SKILL_GRAY_PATH));
    }
}

// Settles a touch made while the dialog is open. A row under the point switches the dialog to that
// row, a visible marker leads to training, and a touch elsewhere closes the dialog and enables the
// buttons again. Rows are tested first, so a row wins where it overlaps a marker.
void CardInfoUI::DialogTouched(engine::Vec2 start) {
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        if (r == nullptr || !r->HitTest(start)) continue;
        nSkillPos = k;
        ResetPanelSkill();
        team_utils::SetButtonEnabled(dynamic_cast<engine::Button*>(r->FindDescendant("btnSkill")), false);
        SetPanelSkillInfo();
        return;
    }
    if (IsHitBtnHLSkill(start)) {
        FollowSkillLink();
        return;
    }
    team_utils::SetWidgetEnabled(root->FindDescendant("panelDialog"), false);
    ResetPanelSkill();
}

void CardInfoUI::BtnVoice() {
    const engine::Value* model = ModelConfigReader::Get(engine::Value(tCardInfo->cardId));
    if (model == nullptr || gSoundMgr == nullptr) return;
    // The id is read before the music stops, so that the same track can be started again
    // afterwards.
    const std::string music = gSoundMgr->GetCurrentBgMusicId();
    gSoundMgr->StopBackgroundMusic();
    gSoundMgr->Play("voice/" + Text(model, "voice") + ".mp3");
    // The callback keeps a copy of the track id and does not capture this object. It tests
    // gSoundMgr again because the manager may be gone by then, and an empty id starts nothing.
    engine::PerformWithDelay(
        root->FindDescendant("btnVoice"),
        [music] {
            if (gSoundMgr != nullptr && !music.empty()) gSoundMgr->PlayBackgroundMusic(music);
        },
        kMusicBackDelay);
}

void CardInfoUI::BtnTab(bool skillTab) {
    // The sound marks a real change of tab. Tapping the open tab is silent but still sets the
    // highlights and panels again.
    if (bSkillTab != skillTab) screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    bSkillTab = skillTab;
    ChangeTabState();
}

// --- training markers -------------------------------------------------------------------------

bool CardInfoUI::IsFightingCard() const {
    const engine::Value* row = tCardInfo ? CardReader::Get(engine::Value(tCardInfo->cardId)) : nullptr;
    const std::int64_t type = row != nullptr ? engine::GetInt(*row, "cardType", 0) : 0;
    // Decides whether the card can have training markers at all. A missing row reads as type 0, so
    // it gets none.
    return type == 1 || type == 5;
}

// True below the level cap of the card's quality. A quality without a cap gives false here and in
// IsNeedHeroAdvanced, so such a card has no hero marker.
bool CardInfoUI::IsNeedHeroStrengthen() const {
    const auto cap = tCardInfo ? team_const_def::MaxLevel(tCardInfo->quality) : std::nullopt;
    return cap && tCardInfo->level < *cap;
}

bool CardInfoUI::IsNeedHeroAdvanced() const {
    const auto cap = tCardInfo ? team_const_def::MaxLevel(tCardInfo->quality) : std::nullopt;
    // At the cap the card can go no further by levels alone, and level 80 is left out. Level 40
    // with a cap of 40 gives true, level 80 with a cap of 80 gives false. This cannot be true
    // together with IsNeedHeroStrengthen.
    return cap && tCardInfo->level == *cap && tCardInfo->level != 80;
}

bool CardInfoUI::IsNeedSkillStrengthen(int index) const {
    if (!tCardInfo) return false;
    // Needs a level under 10 and an opened row. At quality 4, row 2 with a level 9 skill
    // qualifies, since 9 < 10 and 4 >= 4; row 3 does not, since 4 < 6.
    return SkillLevel(SkillIdOf(*tCardInfo, index)) < 10 && tCardInfo->quality >= 2 * index;
}

void CardInfoUI::RefreshHypeLinkState() {
    SetHypeLinkHero();
    SetHypeLinkSkill();
}

namespace {

// Adds a new node on each call, so the caller must empty the holder first or markers pile up. A
// missing holder or effect shows nothing.
void PlayMarker(engine::Widget* holder, std::string_view animation) {
    auto effect = engine::Armature::Create(MARKER_EFFECT);
    if (!effect || holder == nullptr) return;
    effect->SetPosition(screen_kit::SlotCentre(*holder));
    holder->AddNode(effect);
    effect->GetAnimation().Play(animation);
}

}  // namespace

void CardInfoUI::SetHypeLinkHero() {
    engine::Widget* btn = root->FindDescendant("btnHLHero");
    engine::Widget* holder = root->FindDescendant("panelHLHero");
    // The button and effect are cleared before any condition is tested, so a card that needs no
    // marker does not keep the one of the card before it.
    if (btn != nullptr) btn->SetVisible(false);
    if (holder != nullptr) holder->RemoveAllNodes();
    if (!IsFightingCard() || btn == nullptr) return;
    // FollowHeroLink asks the same question to choose the tab, so the marker shown and the page
    // opened agree.
    if (IsNeedHeroStrengthen()) {
        btn->SetVisible(true);
        PlayMarker(holder, "Animation1");
    } else if (IsNeedHeroAdvanced()) {
        btn->SetVisible(true);
        PlayMarker(holder, "Animation2");
    }
}

void CardInfoUI::SetHypeLinkSkill() {
    // All rows are cleared in a pass of their own, before the card type is tested. Otherwise the
    // early return would leave old markers on a card that should have none.
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        if (r == nullptr) continue;
        if (engine::Widget* btn = r->FindDescendant("btnHLSkill")) btn->SetVisible(false);
        if (engine::Widget* holder = r->FindDescendant("panelUpdateAni")) holder->RemoveAllNodes();
    }
    if (!IsFightingCard()) return;
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        if (r == nullptr || !IsNeedSkillStrengthen(k)) continue;
        if (engine::Widget* btn = r->FindDescendant("btnHLSkill")) btn->SetVisible(true);
        PlayMarker(r->FindDescendant("panelUpdateAni"), "Animation1");
    }
}

bool CardInfoUI::IsHitBtnHLSkill(engine::Vec2 touchPoint) const {
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* r = SkillRow(k);
        engine::Widget* btn = r != nullptr ? r->FindDescendant("btnHLSkill") : nullptr;
        // Visibility is tested as well as position, so a hidden marker does not react. The result
        // does not say which row was hit, because the link needs just the card.
        if (btn != nullptr && btn->IsVisible() && btn->HitTest(touchPoint)) return true;
    }
    return false;
}

void CardInfoUI::FollowSkillLink() {
    // Read before the screen closes. The row is not passed on, so the markers of all three rows
    // lead to the same page for this card.
    const std::int64_t id = tCardInfo ? tCardInfo->userCardId : 0;
    ViewWillDisappear();
    hypelink->doLinkBySkill(id);
}

void CardInfoUI::FollowHeroLink() {
    const std::int64_t id = tCardInfo ? tCardInfo->userCardId : 0;
    // Also settled before closing: below the cap the link opens the strengthen tab, otherwise the
    // advance tab.
    const bool strengthen = IsNeedHeroStrengthen();
    ViewWillDisappear();
    hypelink->doLinkByLevel(id, strengthen);
}

// Registers a factory for the screen and declares the widgets it expects; no screen is created
// here.
void RegisterCardInfoScreen(UIMgr& mgr) {
    mgr.Catalogue().Register<CardInfoUIPort>([] { return std::make_unique<CardInfoUI>(); });
    mgr.DeclareLayout(CardInfoUI::Layout());
}
