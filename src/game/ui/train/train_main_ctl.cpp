/*
 * Runs the frame that surrounds the training pages. Init checks the kind and the subject, then
 * builds the root if there is none, hides the page of the former kind, attaches the new page and
 * draws the subject into its cell. A press on a kind button or on the subject's cell hides the
 * current page and opens a list from which another subject can be picked. The entries of tBtnList
 * tie a kind to its page, its button and the panel the button sits in, and nCurrent names the live
 * entry. Widgets last from the first accepted Init to Destroy, while the page objects stay in the
 * table beyond that.
 */
#include "game/ui/train/train_main_ctl.h"
#include "game/ui/screen_kit.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/train/train_base_ui.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/userinfo/user_money_ui.h"

namespace {

// One row per training kind. The panel must be one of the three names BtnTrainList takes out of
// the button layout; any name other than the first two is looked up in the equipment panel.
struct KindButton {
    int kind;
    const char* button;
    const char* panel;
    const char* name;
};
// The constructor fills tBtnList from this table and ButtonLayout builds its lookup paths from it,
// so a new kind with a button needs a single row here, plus a page installed through SetPage.
constexpr KindButton kKindButtons[] = {
    {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "btn_1", "panelCardButton", "英灵强化"},
    {UIDef::UI_ID_TRAIN_CARD_IMPROVE, "btn_2", "panelCardButton", "英灵进阶"},
    {UIDef::UI_ID_TRAIN_CARD_WAKE, "btn_3", "panelCardButton", "英灵觉醒"},
    {UIDef::UI_ID_TRAIN_CARD_SALE, "btn_4", "panelCardButton", "卡牌出售"},
    {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "btn_5", "panelSkillButton", "技能强化"},
    {UIDef::UI_ID_TRAIN_SKILL_INHERIT, "btn_6", "panelSkillButton", "技能继承"},
    {UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, "btn_7", "panelEquipButton", "武装强化"},
    {UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, "btn_8", "panelEquipButton", "武装进阶"},
    {UIDef::UI_ID_TRAIN_EQUIP_SALE, "btn_9", "panelEquipButton", "武装出售"},
};

bool GuideShows() { return gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide(); }

}  // namespace

// --- subjects ---------------------------------------------------------------------------------

engine::Widget* CardEntity::LoadView() {
    // The sample cell is shared, so the subject draws into a clone and leaves the sample as it is.
    // The clone belongs to view; the caller gets a borrowed pointer, and null when the sample has
    // no such cell.
    engine::Widget* sample = team_utils::GetSampleLayout();
    engine::Widget* cell = sample != nullptr ? sample->FindDescendant("panelCardSample") : nullptr;
    if (cell == nullptr) {
        engine::LogError("CardEntity: the card sample cell is missing");
        return nullptr;
    }
    view = cell->Clone();
    return view.Get();
}

// Zero means that no record is loaded.
std::int64_t CardEntity::GetUserEntityId() const { return info ? info->userCardId : 0; }

// The card list is asked before gTrainData is touched, so an unknown id leaves both the training
// data and the record held here as they were.
bool CardEntity::SetInfo(std::int64_t entityId) {
    if (gDataMgr == nullptr || !gDataMgr->GetCardListData().GetCardInfo(engine::Value(entityId))) {
        engine::LogError("CardEntity: card {} is not in the card list", entityId);
        return false;
    }
    // Loading comes first, because the next line takes over the record that the load leaves in
    // gTrainData. The pages read their main card from the same place.
    gTrainData.LoadMainCardInfo(entityId);
    info = gTrainData.GetMainCardRecord();
    return true;
}

void CardEntity::RefreshView() {
    // the subject record is gTrainData's, which pages reload after a result
    if (auto current = gTrainData.GetMainCardRecord(); current && info && current->userCardId == info->userCardId) info = current;
    // The record has been taken over by this point even if no view exists, so a refresh before
    // LoadView draws nothing but still keeps info current.
    if (!view || !info || gDataMgr == nullptr) return;
    auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(info->userCardId));
    if (!card) return;
    // what a page changed locally for a confirmed result is shown before the push arrives
    card->quality = info->quality;
    card->level = info->level;
    team_utils::SetPanelCardInfo(view.Get(), *card);
    if (auto* btn = dynamic_cast<engine::Button*>(view->FindDescendant("btnCardInfo"))) {
        const engine::Value* row = CardReader::Get(engine::Value(info->cardId));
        // A missing row or a missing cardType counts as type 1, which has a detail button. With
        // cardType 2 or 3 detail is false, and the button is dimmed and takes no touches.
        const std::int64_t type = row != nullptr ? engine::GetInt(*row, "cardType").value_or(1) : 1;
        const bool detail = type != 2 && type != 3;
        btn->SetTouchEnabled(detail);
        btn->SetBright(detail);
    }
}

void CardEntity::ShowEntityInfo() {
    if (gUIMgr == nullptr || !info) return;
    // The id is copied because the callback runs later, when info may hold another record.
    const std::int64_t id = info->userCardId;
    gUIMgr->OpenCardInfoUI(id, [this, id] {
        gUIMgr->CloseCardInfoUI();
        // Loading the card again brings changes made while the detail screen was open into the
        // cell. If the card has left the list, SetInfo fails and the old drawing stays.
        if (SetInfo(id)) RefreshView();
    });
}

void CardEntity::SetMainEntityAction(std::function<void()> fAction) {
    // The handler belongs to the present clone, so this has to run after LoadView, and again
    // whenever LoadView makes a new cell.
    if (view) view->SetTouchEnabled(true);
    train_ui::OnEnded(view.Get(), std::move(fAction));
}

void CardEntity::SetMainEntityInfoAction(std::function<void()> fAction) {
    train_ui::OnEnded(view ? view->FindDescendant("btnCardInfo") : nullptr, std::move(fAction));
}

engine::Widget* TrainEquipEntity::LoadView() {
    view = EquipHelper::CreateLstvSrcCell();
    return view.Get();
}

// On success the record is copied, so later changes in the registry show only after another
// SetInfo; on failure the former piece stays. The inherited info is not set for equipment, so Init
// hands the page a null record.
bool TrainEquipEntity::SetInfo(std::int64_t entityId) {
    const EquipEntity* record = equipEntityMgr().GetEntityFromId(engine::Value(entityId));
    if (record == nullptr) return false;
    piece = *record;
    return true;
}

void TrainEquipEntity::RefreshView() {
    if (!view || !piece) return;
    EquipHelper::SetLstvCellInfo(view.Get(), *piece);
    // The cell is of the kind used in equipment lists, so its selection shade is switched off at
    // each redraw.
    EquipHelper::SetLstvCellSelection(view->FindDescendant("panelShade"), false);
}

void TrainEquipEntity::ShowEntityInfo() {
    if (gUIMgr != nullptr && piece) gUIMgr->OpenEquipInfo(piece->userEquipId);
}

void TrainEquipEntity::SetMainEntityAction(std::function<void()> fAction) {
    if (view) view->SetTouchEnabled(true);
    train_ui::OnEnded(view.Get(), std::move(fAction));
}

void TrainEquipEntity::SetMainEntityInfoAction(std::function<void()> fAction) {
    train_ui::OnEnded(view ? view->FindDescendant("btnEquipInfo") : nullptr, std::move(fAction));
}

// The two names are the ones Init derives from the module group. Init treats a null result as a
// refusal.
std::unique_ptr<TrainMainEntity> EntityFactory::factory(std::string_view entityType) {
    if (entityType == "kCard") return std::make_unique<CardEntity>();
    if (entityType == "kEquip") return std::make_unique<TrainEquipEntity>();
    engine::LogWarn("EntityFactory: no subject of type {}", entityType);
    return nullptr;
}

// --- frame ------------------------------------------------------------------------------------

const LayoutLookups& TrainMainCtl::Layout() {
    // Pairs each widget the frame looks up with its type. A new Find on this layout needs its row
    // here.
    static const LayoutLookups kLayout{"TrainMainCtl", std::string(kLayoutFile),
                                       {{"imgvBg", "ImageView"},
                                        {"panelMoney", "Panel"},
                                        {"panelBtnContainer", "Panel"},
                                        {"lblTitleName_1", "Label"},
                                        {"lblTitleName_2", "Label"},
                                        {"panelMainEntity", "Panel"}}};
    return kLayout;
}

const LayoutLookups& TrainMainCtl::ButtonLayout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainMainCtl", std::string(kButtonFile), {}};
        // A path is made of panel and button, so the first row of the table gives
        // "panelCardButton/btn_1".
        for (const KindButton& b : kKindButtons) l.widgets.push_back({std::string(b.panel) + "/" + b.button, "Button"});
        return l;
    }();
    return kLayout;
}

TrainMainCtl::TrainMainCtl() {
    // The entries exist before any layout is loaded, so pages can be installed right after
    // construction. Their btn stays null until BtnTrainList runs.
    for (const KindButton& b : kKindButtons) {
        KindEntry& e = tBtnList[b.kind];
        e.button = b.button;
        e.panel = b.panel;
        e.name = b.name;
    }
}

TrainMainCtl::~TrainMainCtl() = default;

void TrainMainCtl::SetPage(int kind, std::unique_ptr<TrainBaseUI> page) { tBtnList[kind].page = std::move(page); }

// Null covers both a kind that has no entry and an entry whose page was not installed.
TrainBaseUI* TrainMainCtl::GetPage(int kind) const {
    auto it = tBtnList.find(kind);
    return it == tBtnList.end() ? nullptr : it->second.page.get();
}

// The pointer is borrowed from the button panel and is null before the panels are loaded and after
// Destroy.
engine::Button* TrainMainCtl::Button(int kind) const {
    auto it = tBtnList.find(kind);
    return it == tBtnList.end() ? nullptr : it->second.btn;
}

void TrainMainCtl::Init(int nUId, const engine::Value& optArg) {
    // Refusal is the starting point and is lifted only after the kind and the subject have both
    // been accepted. An early return leaves nCurrent and mainEntity untouched, while GetRoot hands
    // out nothing.
    refused_ = true;
    const train_const_def::TrainKind* kind = train_const_def::FindKind(nUId);
    if (kind == nullptr || kind->moduleGroup == 0) {
        engine::LogWarn("trainMainCtl: kind {} belongs to no training group, nothing opens", nUId);
        return;
    }
    // Skill kinds also train a card, so every group except the equipment one gets a card subject.
    const std::string type = kind->moduleGroup == 3 ? "kEquip" : "kCard";
    std::unique_ptr<TrainMainEntity> entity = EntityFactory::factory(type);
    const auto entityId = engine::AsInt(optArg);
    // The order of the tests matters: the id is dereferenced only once it is known to be a number
    // and a subject exists to take it.
    if (!entity || !entityId || !entity->SetInfo(*entityId)) {
        engine::LogWarn("trainMainCtl: no subject {} for kind {}, nothing opens", optArg.dump(), nUId);
        return;
    }
    refused_ = false;
    // Kept before SetCurModule overwrites nCurrent, since the page being left is found through it.
    // On the first open it is 0, which has no entry, so nothing is hidden.
    const int previous = nCurrent;
    SetCurModule(nUId);
    mainEntity = std::move(entity);
    InitCommonRoot();
    if (previous != nCurrent) {
        if (TrainBaseUI* old = GetPage(previous); old != nullptr && old->IsShown()) old->DidHide();
    }
    if (TrainBaseUI* page = GetPage(nCurrent)) {
        if (engine::Widget* pageRoot = page->GetRoot()) {
            // Hiding first drops what the page kept from its last visit, such as the protection
            // choice of the inheritance page, before the new record goes in.
            page->DidHide();
            page->InitData(mainEntity->GetInfo());
            if (GuideShows()) gUIMgr->DidOpenUI(nCurrent, pageRoot);
            root->AddChild(engine::RefPtr<engine::Node>(pageRoot));
        }
    } else {
        engine::LogWarn("trainMainCtl: the page of kind {} is not built", nCurrent);
    }
    // The cell has to be loaded before the next call, because RefreshView draws only into an
    // existing view.
    InitMainEntity();
    SetEntityProperty();
}

engine::RefPtr<engine::Node> TrainMainCtl::GetRoot() {
    // The root may still exist from an earlier open, so the refusal flag decides and not the root
    // alone.
    return refused_ ? engine::RefPtr<engine::Node>() : engine::RefPtr<engine::Node>(root.Get());
}

void TrainMainCtl::InitCommonRoot() {
    // The layout and its handlers are set up once per root; the button state and the titles below
    // follow the kind on every Init.
    if (!root) {
        root = engine::LoadLayout(std::string(kLayoutFile));
        if (!root) {
            engine::LogError("trainMainCtl: layout {} does not load", kLayoutFile);
            return;
        }
        InitControl();
    }
    SetButtonState();
    SetTitleText(nCurrent);
}

void TrainMainCtl::SetTitleText(int nUId) {
    const train_const_def::TrainKind* kind = train_const_def::FindKind(nUId);
    if (kind == nullptr || !root) return;
    if (auto* l = train_ui::Find<engine::Label>(root.Get(), "lblTitleName_1", kLayoutFile)) l->SetText(std::string(kind->title1));
    if (auto* l = train_ui::Find<engine::Label>(root.Get(), "lblTitleName_2", kLayoutFile)) l->SetText(std::string(kind->title2));
}

// Swaps in the button panel of the current module and marks the current kind. The three panel
// members hold their panels, so taking one out of the container does not destroy it and it can
// return later.
void TrainMainCtl::SetButtonState() {
    engine::Widget* container = train_ui::Find(root.Get(), "panelBtnContainer", kLayoutFile);
    if (container == nullptr) return;
    container->RemoveAllChildren(false);
    if (engine::Widget* panel = GetPanelButtonByType()) {
        panel->RemoveFromParent(false);
        container->AddChild(engine::RefPtr<engine::Node>(panel));
    }
    // All buttons are enabled before the current one is disabled, so a button left disabled by an
    // earlier kind becomes usable again.
    for (auto& [kind, e] : tBtnList) {
        if (e.btn != nullptr) team_utils::SetButtonEnabled(e.btn, true);
    }
    if (engine::Button* btn = Button(nCurrent)) team_utils::SetButtonEnabled(btn, false);
}

void TrainMainCtl::InitControl() {
    if (auto* bg = train_ui::Find(root.Get(), "imgvBg", kLayoutFile)) bg->SetScale(gScale);
    InitMoney();
    BtnTrainList();
}

void TrainMainCtl::InitMoney() {
    // The money bar is a shared object and not a member, so it is initialised with this root and
    // torn down with it in Destroy.
    gUserMoneyUI().Init();
    engine::Widget* panel = train_ui::Find(root.Get(), "panelMoney", kLayoutFile);
    if (panel != nullptr && gUserMoneyUI().GetRoot() != nullptr) panel->AddChild(engine::RefPtr<engine::Node>(gUserMoneyUI().GetRoot()));
}

// Takes the three button panels out of their layout and wires the buttons. The tree is local and
// is released at the end, so whatever should survive has to be held by a member.
void TrainMainCtl::BtnTrainList() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(std::string(kButtonFile));
    if (!tree) {
        engine::LogError("trainMainCtl: layout {} does not load", kButtonFile);
        return;
    }
    auto take = [&tree](const char* name) {
        // The reference is taken before the panel is detached, since the parent may hold the only
        // other one.
        engine::RefPtr<engine::Widget> panel(tree->FindDescendant(name));
        if (panel) panel->RemoveFromParent(false);
        return panel;
    };
    panelCardButton = take("panelCardButton");
    panelSkillButton = take("panelSkillButton");
    panelEquipButton = take("panelEquipButton");
    for (auto& [kind, e] : tBtnList) {
        engine::Widget* panel = e.panel == "panelCardButton" ? panelCardButton.Get()
                                : e.panel == "panelSkillButton" ? panelSkillButton.Get()
                                                                : panelEquipButton.Get();
        e.btn = panel != nullptr ? dynamic_cast<engine::Button*>(panel->FindDescendant(e.button)) : nullptr;
        // The kind is copied to a plain variable because a structured binding cannot be captured
        // by a lambda before C++20.
        const int k = kind;
        train_ui::OnEnded(e.btn, [this, k] { OnKindButton(k); });
    }
}

// Switches the kind at once but shows no page: it opens the list for the new kind, and a page is
// attached only by a later Init. The module name needs no change, since the buttons on show all
// belong to the current module.
void TrainMainCtl::OnKindButton(int kind) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    if (engine::Button* current = Button(nCurrent)) team_utils::SetButtonEnabled(current, true);
    if (TrainBaseUI* page = GetPage(nCurrent)) page->DidHide();
    nCurrent = kind;
    if (engine::Button* chosen = Button(nCurrent)) team_utils::SetButtonEnabled(chosen, false);
    // Zero is passed on when there is no subject.
    const std::int64_t subject = mainEntity ? mainEntity->GetUserEntityId() : 0;
    if (TrainBaseUI* page = GetPage(nCurrent)) {
        page->SubjectOpenEntityList(nCurrent, subject);
    } else {
        train_utils::SubjectOpenCardList(nCurrent, subject);
    }
    if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

void TrainMainCtl::BtnMainCard() {
    if (!mainEntity) return;
    // The page and the subject are looked up at the moment of the press, because a kind button may
    // have changed nCurrent since the handler was set.
    mainEntity->SetMainEntityAction([this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        TrainBaseUI* page = GetPage(nCurrent);
        const std::int64_t subject = mainEntity ? mainEntity->GetUserEntityId() : 0;
        if (page != nullptr) {
            page->DidHide();
            page->SubjectOpenEntityList(nCurrent, subject);
        } else {
            train_utils::SubjectOpenCardList(nCurrent, subject);
        }
    });
}

void TrainMainCtl::BtnCardInfo() {
    if (!mainEntity) return;
    mainEntity->SetMainEntityInfoAction([this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        ShowMainEntityInfo();
    });
}

// Null for an unset or unknown module name; SetButtonState then leaves the container empty.
engine::Widget* TrainMainCtl::GetPanelButtonByType() const {
    if (sCurModuleName == "kTrainHero") return panelCardButton.Get();
    if (sCurModuleName == "kTrainSkill") return panelSkillButton.Get();
    if (sCurModuleName == "kTrainEquip") return panelEquipButton.Get();
    return nullptr;
}

// Releases the widgets but keeps the table, the page objects and the subject, so a later Init can
// build a new root. Without a root there is nothing to do, which makes a second call return at
// once.
void TrainMainCtl::Destroy() {
    if (!root) return;
    for (auto& [kind, e] : tBtnList) {
        if (!e.page) continue;
        // Pages go first, because their roots were attached as children of the frame's root.
        e.page->DidHide();
        e.page->Destroy();
    }
    root->RemoveFromParent(true);
    root.Reset();
    panelCardButton.Reset();
    panelSkillButton.Reset();
    panelEquipButton.Reset();
    // These pointers lead into the panels released above and must not outlast them.
    for (auto& [kind, e] : tBtnList) e.btn = nullptr;
    gUserMoneyUI().Destroy();
}

void TrainMainCtl::HypeLinkToCardList(int tab) {
    if (TrainCtl* train = GetTrainCtl()) train->HypeLinkToCardList(tab);
}

void TrainMainCtl::SetCurModule(int nNewModule) {
    // The kind is stored even if it has no module group; the module name and the subject type then
    // keep their former values.
    nCurrent = nNewModule;
    const train_const_def::TrainKind* kind = train_const_def::FindKind(nNewModule);
    if (kind == nullptr || kind->moduleGroup == 0) return;
    sCurModuleName = std::string(train_const_def::ModuleName(kind->moduleGroup));
    sMainEntityType = sCurModuleName == "kTrainEquip" ? "kEquip" : "kCard";
}

void TrainMainCtl::SetEntityProperty() {
    if (mainEntity) mainEntity->RefreshView();
}

void TrainMainCtl::InitMainEntity() {
    if (!mainEntity || !root) return;
    engine::Widget* view = mainEntity->LoadView();
    engine::Widget* panel = train_ui::Find(root.Get(), "panelMainEntity", kLayoutFile);
    if (view == nullptr || panel == nullptr) return;
    // Holds the cell while it moves from one parent to the other.
    engine::RefPtr<engine::Widget> held(view);
    view->RemoveFromParent(false);
    view->SetLayoutParameter(team_utils::SetRelativeLayoutParamter());
    // Clears the cell of the former subject, so the panel shows one cell at a time.
    panel->RemoveAllChildren(true);
    panel->AddChild(engine::RefPtr<engine::Node>(view));
    // Both handlers are set on every load, since the cell just attached is new and has none yet.
    BtnMainCard();
    BtnCardInfo();
}

void TrainMainCtl::ShowMainEntityInfo() {
    if (mainEntity) mainEntity->ShowEntityInfo();
}

TrainMainCtl* GetTrainMainCtl() {
    if (gUIMgr == nullptr) return nullptr;
    // The catalogue hands out the port, so the cast gives null if something other than this frame
    // is registered behind it.
    return dynamic_cast<TrainMainCtl*>(gUIMgr->Catalogue().Get<TrainMainCtlPort>("trainMainCtl"));
}
