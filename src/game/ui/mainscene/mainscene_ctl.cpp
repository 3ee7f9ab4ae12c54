/*
 * Runs the main scene's frame: one bar module at a time in the main container, its sub-panels in a
 * second container, and the title, background and bar buttons around them. Init loads the layout,
 * binds the bar and opens the first module. A bar press then goes through OnBarPress and
 * UpdateModule to HyperlinkOpenSubUI, which resets the current module or changes to another.
 * nCurrentUId is the shared state that the switch, the background and the module lookups rely on.
 * Widget pointers are borrowed from the layout tree, so they are valid only between Init and
 * Destroy, and Destroy clears them before it lets the tree go.
 */
#include "game/ui/mainscene/mainscene_ctl.h"

#include <array>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/media/sound_manager.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"

namespace {

constexpr const char* kMainPageBg = "images/main_bg/mainpage_bg.png";
constexpr int kArenaLock = 1;

struct TitleRow {
    int id;
    const char* title;
    const char* subtitle;
};
// Besides the texts, this table decides what can be switched to: HyperlinkOpenSubUI wants both a
// row here and an entry in tUIObjList. UI_ID_REFENCE has only the row and UI_ID_UNION_WARS only
// the entry, so both are refused.
constexpr std::array<TitleRow, 8> kTitles = {{
    {UIDef::UI_ID_MIAN_PAGE, "主页", "-Home-"},
    {UIDef::UI_ID_COMPETITION, "竞技", "-Competition-"},
    {UIDef::UI_ID_VALHALLA, "召唤", "-Valhalla-"},
    {UIDef::UI_ID_REFENCE, "资料室", "-Infomation-"},
    {UIDef::UI_ID_PROP, "道具", "-Props-"},
    {UIDef::UI_ID_SOCIAL_CONTACT, "社交", "-Communication-"},
    {UIDef::UI_ID_COPY_COMMON, "探索", "-Adventure-"},
    {UIDef::UI_ID_TRAIN, "英灵育成", "-EinherjarTrain-"},
}};

const TitleRow* TitleOf(int id) {
    for (const TitleRow& row : kTitles) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The hosted module of a screen id through the catalogue: the home page is a port of its own,
// the other modules are bar-module ports their own work registers.
MainModule* ModuleFor(int id, std::string_view operation) {
    if (gUIMgr == nullptr) return nullptr;
    ScreenCatalogue& c = gUIMgr->Catalogue();
    switch (id) {
        case UIDef::UI_ID_MIAN_PAGE: return c.Get<MainPageUIPort>(operation);
        case UIDef::UI_ID_COPY_COMMON: return c.Get<CopyModulePort>(operation);
        case UIDef::UI_ID_TRAIN: return c.Get<TrainModulePort>(operation);
        case UIDef::UI_ID_PROP: return c.Get<PropModulePort>(operation);
        case UIDef::UI_ID_COMPETITION: return c.Get<CompetitionModulePort>(operation);
        case UIDef::UI_ID_VALHALLA: return c.Get<ValhallaModulePort>(operation);
        case UIDef::UI_ID_SOCIAL_CONTACT: return c.Get<SocialModulePort>(operation);
        // UI_ID_UNION_WARS ends here too: its port is not a MainModule and answers Destroy alone.
        default: return nullptr;
    }
}

// The module only when it was made; never makes one and never logs.
MainModule* MadeModule(int id) {
    if (gUIMgr == nullptr) return nullptr;
    ScreenCatalogue& c = gUIMgr->Catalogue();
    switch (id) {
        case UIDef::UI_ID_MIAN_PAGE: return c.Find<MainPageUIPort>();
        case UIDef::UI_ID_COPY_COMMON: return c.Find<CopyModulePort>();
        case UIDef::UI_ID_TRAIN: return c.Find<TrainModulePort>();
        case UIDef::UI_ID_PROP: return c.Find<PropModulePort>();
        case UIDef::UI_ID_COMPETITION: return c.Find<CompetitionModulePort>();
        case UIDef::UI_ID_VALHALLA: return c.Find<ValhallaModulePort>();
        case UIDef::UI_ID_SOCIAL_CONTACT: return c.Find<SocialModulePort>();
        default: return nullptr;
    }
}

}  // namespace

MainSceneCtl::MainSceneCtl() {
    // The buttons start as null; BindBar fills them once the layout is loaded. The guild-war entry
    // never gets one, which is why loops over this table test btn first.
    tUIObjList = {
        {UIDef::UI_ID_MIAN_PAGE, {"主页", nullptr}},     {UIDef::UI_ID_COPY_COMMON, {"探索", nullptr}},
        {UIDef::UI_ID_TRAIN, {"育成", nullptr}},         {UIDef::UI_ID_PROP, {"道具", nullptr}},
        {UIDef::UI_ID_COMPETITION, {"竞技", nullptr}},   {UIDef::UI_ID_VALHALLA, {"召唤", nullptr}},
        {UIDef::UI_ID_SOCIAL_CONTACT, {"社交", nullptr}}, {UIDef::UI_ID_UNION_WARS, {"公会战", nullptr}},
    };
    // The item bag is made with the main scene: it applies every goods push from now on.
    if (gUIMgr != nullptr && gUIMgr->Catalogue().IsRegistered<PropModulePort>()) {
        // Called for its side effect: Get makes the module, and the result is not needed. The
        // IsRegistered test before it avoids asking the catalogue for a port that nobody has
        // registered.
        gUIMgr->Catalogue().Get<PropModulePort>("mainSceneCtl");
    }
}

// Repeats the event removal of Destroy, so that an object deleted without Destroy leaves no
// handler holding its `this`. gEvent is tested because the event system may already be gone by
// then.
MainSceneCtl::~MainSceneCtl() {
    if (handleFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handleFunc);
    if (gEvent != nullptr) {
        gEvent->Remove(gEventId.E_TRAIN_CLOSE, this, "OnTrainClose");
    }
}

// The names and types that Init and BindBar look up. A widget added to those lookups belongs in
// this list as well, since RegisterMainSceneScreens declares it to the UI manager.
const LayoutLookups& MainSceneCtl::Layout() {
    static const LayoutLookups kLayout{"MainSceneCtl", kLayoutFile, {
        {"imgvBg", "ImageView"}, {"panelTitle", "Panel"}, {"lblTitleName_1", "Label"},
        {"lblTitleName_2", "Label"}, {"panelContainer", "Panel"}, {"panelSecContainer", "Panel"},
        {"btnModule_1", "Button"}, {"btnModule_2", "Button"}, {"btnModule_3", "Button"},
        {"btnModule_4", "Button"}, {"btnModule_5", "Button"}, {"btnModule_6", "Button"},
        {"btnModule_7", "Button"},
    }};
    return kLayout;
}

void MainSceneCtl::Init(int nUId) {
    engine::LogInfo("[mainSceneCtl] opened on module {}", nUId);
    if (gUIUsePlist) engine::SpriteFrameCache::Get().AddSpriteFramesWithFile("main_bg.plist");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    // Set before SetBackground and the module lookup below, which both work from it.
    nCurrentUId = nUId;
    constRoot = engine::LoadLayout(kLayoutFile);
    if (!constRoot) {
        // Leaving here keeps constRoot and the widget pointers null and registers no event. The
        // null tests in the other methods, such as the one in HyperlinkOpenSubUI, make later calls
        // do nothing.
        engine::LogError("[mainSceneCtl] {} does not load; the main scene stays empty", kLayoutFile);
        return;
    }
    uiLayer->AddWidget(constRoot);
    imgvBackGround = engine::FindWidget<engine::ImageView>(*constRoot, "imgvBg", kLayoutFile);
    panelTitle = engine::FindWidget<engine::Panel>(*constRoot, "panelTitle", kLayoutFile);
    lblTitle1 = engine::FindWidget<engine::Label>(*constRoot, "lblTitleName_1", kLayoutFile);
    lblTitle2 = engine::FindWidget<engine::Label>(*constRoot, "lblTitleName_2", kLayoutFile);
    lblTitle1->SetFontName("fzctjs.ttf");
    lblTitle2->SetFontName("fzctjs.ttf");
    rootContainer = engine::FindWidget<engine::Panel>(*constRoot, "panelContainer", kLayoutFile);
    secContainer = engine::FindWidget<engine::Panel>(*constRoot, "panelSecContainer", kLayoutFile);
    SetBackground();
    BindBar();
    // The root is attached before WillOpen, the same order ChangeModule uses, so a module can
    // count on being in the tree when it opens. Without a module the frame still gets its title
    // and bar.
    if (MainModule* module = ModuleFor(nCurrentUId, "mainSceneCtl:Init")) {
        if (engine::Node* root = module->GetModuleRoot()) rootContainer->AddChild(engine::RefPtr<engine::Node>(root));
        module->WillOpen();
    }
    SetTitleInfo(nCurrentUId);
    gEvent->Reg(gEventId.E_TRAIN_CLOSE, this, "OnTrainClose", [this](const EventArg& a) { OnTrainClose(a); });
    RegNoticeMonitor();
}

// Ties ids to buttons by position: kBarIds[0] is btnModule_1 and kBarIds[6] is btnModule_7.
// Reordering the array therefore changes which module a button opens.
void MainSceneCtl::BindBar() {
    static constexpr std::array<int, 7> kBarIds = {UIDef::UI_ID_MIAN_PAGE, UIDef::UI_ID_COPY_COMMON, UIDef::UI_ID_TRAIN,
                                                   UIDef::UI_ID_PROP,      UIDef::UI_ID_COMPETITION, UIDef::UI_ID_VALHALLA,
                                                   UIDef::UI_ID_SOCIAL_CONTACT};
    for (std::size_t i = 0; i < kBarIds.size(); ++i) {
        tUIObjList[kBarIds[i]].btn =
            engine::FindWidget<engine::Button>(*constRoot, "btnModule_" + std::to_string(i + 1), kLayoutFile);
    }
    // Has to come after the loop above, because it finds its buttons through tUIObjList.
    AddRedPointMsg();
    for (auto& [id, entry] : tUIObjList) {
        if (entry.btn == nullptr) continue;
        entry.btn->AddTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) OnBarPress(sender);
        });
    }
    nClickCount = 0;
    // The social button is hidden and takes no touches, but its table entry stays, so
    // HyperlinkOpenSubUI can still switch to that module.
    engine::Button* social = tUIObjList[UIDef::UI_ID_SOCIAL_CONTACT].btn;
    social->SetVisible(false);
    social->SetTouchEnabled(false);
}

// Finds the pressed module by comparing the sender with the stored buttons. Training does not
// switch at once: it shows the chooser, whose buttons call UpdateModule later. Such a press still
// raises nClickCount.
void MainSceneCtl::OnBarPress(engine::Widget* sender) {
    ++nClickCount;
    for (const auto& [id, entry] : tUIObjList) {
        if (entry.btn != sender) continue;
        if (id == UIDef::UI_ID_TRAIN) {
            HandleTrainModule();
        } else {
            UpdateModule(id);
        }
        return;
    }
}

void MainSceneCtl::UpdateModule(int nUId) {
    if (nClickCount > MAX_CLICK_COUNT) {
        for (auto& [id, entry] : tUIObjList) {
            if (entry.btn == nullptr) continue;
            entry.btn->AddTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
                if (type == engine::TouchEventType::Ended) OnBarPress(sender);
            });
        }
        nClickCount = 0;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // Sent before the lock test, so while the guide is showing a press on a locked arena also
    // sends the step.
    if (gUIMgr->IsShowNewUserGuide()) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    if (!IsAccessToCompetition(nUId)) return;
    HyperlinkOpenSubUI(nUId);
    // Follows the switch because it reads nCurrentUId, which ChangeModule has just updated.
    SetBackground();
    AddRedPointMsg();
}

// Every module but the arena passes; for the arena the answer of OpenLock decides. A refusal stops
// UpdateModule before the switch, so the current module stays open.
bool MainSceneCtl::IsAccessToCompetition(int nUId) const {
    if (nUId != UIDef::UI_ID_COMPETITION) return true;
    return gUIMgr->OpenLock(kArenaLock);
}

// The common entry for bar presses and links. Asking for the module already open does not open it
// a second time but takes it back to its original state.
void MainSceneCtl::HyperlinkOpenSubUI(int nUId) {
    if (!constRoot) return;
    if (TitleOf(nUId) == nullptr || !tUIObjList.count(nUId)) {
        engine::LogWarn("[mainSceneCtl] module {} cannot be switched to", nUId);
        return;
    }
    if (nUId == nCurrentUId) {
        ResetModule(nUId);
    } else {
        ChangeModule(nUId);
    }
}

// Swaps the hosted module. The new one is fetched before anything is touched, so when it is not
// available the old module, the title and nCurrentUId all stay as they were.
void MainSceneCtl::ChangeModule(int nUId) {
    MainModule* next = ModuleFor(nUId, "mainSceneCtl:ChangeModule");
    if (next == nullptr) return;  // its screens are not built yet: the catalogue logged it
    nPreviousUId = nCurrentUId;
    // MadeModule and not ModuleFor: leaving a module must not create it. Its root is taken out
    // before DidHide, so the module is already off the screen when it is told.
    if (MainModule* old = MadeModule(nCurrentUId)) {
        old->SafeRemoveRoot();
        old->DidHide();
    }
    // Sub-panels belong to the module being left; without this they would lie over the next one.
    secContainer->RemoveAllChildren(true);
    nCurrentUId = nUId;
    if (engine::Node* root = next->GetModuleRoot()) rootContainer->AddChild(engine::RefPtr<engine::Node>(root));
    next->WillOpen();
    SetTitleInfo(nUId);
}

// Resets the open module and blocks its bar button for nCDTime, so quick presses do not run the
// reset again and again. The pause applies even when the catalogue has no module to reset.
void MainSceneCtl::ResetModule(int nUId) {
    MainModule* module = ModuleFor(nUId, "mainSceneCtl:ResetModule");
    engine::Button* btn = GetUICtlBtnById(nUId);
    if (btn != nullptr) btn->SetTouchEnabled(false);
    if (module != nullptr) module->ResetToOriginal();
    if (btn == nullptr) return;
    // The callback owns a reference, so the button outlives the delay. The action runs on
    // constRoot, where Destroy stops it.
    engine::RefPtr<engine::Button> held(btn);
    constRoot->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::DelayTime>(nCDTime),
        engine::MakeRef<engine::CallFunc>([held] { held->SetTouchEnabled(true); }, "bar button re-enable")));
}

// Shows the training chooser over the frame and wires its buttons. The listeners are set on each
// call, also when the chooser is already on screen.
void MainSceneCtl::HandleTrainModule() {
    auto* train = gUIMgr->Catalogue().Get<TrainModulePort>("mainSceneCtl:HandleTrainModule");
    if (train == nullptr) return;
    engine::Node* box = train->GetCheckBox();
    if (box == nullptr) return;
    // shown already: it stays as it is
    if (box->GetParent() == nullptr) uiLayer->AddChild(engine::RefPtr<engine::Node>(box));
    // Handles both forms the chooser can have: a touch group is searched by widget name, a plain
    // widget tree through FindWidget. A button that is not found, or a box of neither kind, is
    // logged and gives null.
    auto bind = [this, train, box](const char* name, void (TrainModulePort::*callback)()) {
        auto* group = dynamic_cast<engine::TouchGroup*>(box);
        auto* tree = dynamic_cast<engine::Widget*>(box);
        engine::Button* b = group != nullptr ? dynamic_cast<engine::Button*>(group->GetWidgetByName(name))
                            : tree != nullptr ? engine::FindWidget<engine::Button>(*tree, name, "BreedSelectBox.json")
                                              : nullptr;
        if (b == nullptr) {
            engine::LogError("mainSceneCtl: the training chooser has no button {}", name);
            return b;
        }
        b->AddTouchEventListener([this, train, callback](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            (train->*callback)();
            // Runs after the callback, so the training module has the choice before it is opened
            // or, if it is already the current one, reset.
            UpdateModule(UIDef::UI_ID_TRAIN);
        });
        return b;
    };
    bind("btnHero", &TrainModulePort::BtnHeroCallback);
    bind("btnSkill", &TrainModulePort::BtnSkillCallback);
    // The equip button is wired like the others and then hidden with touches off, so its callback
    // cannot be reached by a press.
    if (engine::Button* equip = bind("btnEquip", &TrainModulePort::BtnEquipCallback)) {
        equip->SetVisible(false);
        equip->SetTouchEnabled(false);
    }
}

// The scale is applied on each call, but a picture is loaded only for the home page. The other
// modules keep whatever texture the image already has.
void MainSceneCtl::SetBackground() {
    if (imgvBackGround == nullptr) return;
    imgvBackGround->SetScale(gScale);
    if (nCurrentUId == UIDef::UI_ID_MIAN_PAGE) imgvBackGround->LoadTexture(kMainPageBg);
}

void MainSceneCtl::SetTitleInfo(int nUId) {
    const TitleRow* row = TitleOf(nUId);
    // One label stands for both, since Init sets them and Destroy clears them together. An id
    // without a row leaves the old title in place.
    if (row == nullptr || lblTitle1 == nullptr) return;
    lblTitle1->SetText(row->title);
    lblTitle2->SetText(row->subtitle);
}

void MainSceneCtl::SetTitleVisible(bool visible) {
    if (panelTitle != nullptr) panelTitle->SetVisible(visible);
}

void MainSceneCtl::AddRedPointMsg() {
    auto dot = [](engine::Button* btn, int group) {
        // The dot goes on the button's first child, not on the button itself, so a button without
        // children gets none.
        if (btn == nullptr || btn->GetChildren().empty()) return;
        if (auto* first = dynamic_cast<engine::Widget*>(btn->GetChildren().front().Get())) {
            gUIMgr->AddRedPointOnBtn(first, group, 1);
        }
    };
    dot(GetUICtlBtnById(UIDef::UI_ID_SOCIAL_CONTACT), 4);
    dot(GetUICtlBtnById(UIDef::UI_ID_VALHALLA), 24);
}

// Without an id this means the current module. The result is null for a module that was never
// made, because asking here does not make one.
MainModule* MainSceneCtl::GetUICtlById(std::optional<int> nUId) { return MadeModule(nUId.value_or(nCurrentUId)); }

engine::Button* MainSceneCtl::GetUICtlBtnById(int nUId) const {
    // find and not operator[], so an unknown id does not add an empty entry to the table that
    // BindBar and Destroy walk.
    auto it = tUIObjList.find(nUId);
    return it == tUIObjList.end() ? nullptr : it->second.btn;
}

// Searches the whole layout by name, so it can return any widget of the frame, not just a bar
// button.
engine::Widget* MainSceneCtl::GetMenuBtnByName(std::string_view name) const {
    if (!constRoot) return nullptr;
    return constRoot->FindDescendant(name);
}

// The panel joins the module roots in the main container. ChangeModule does not empty that
// container, so whoever adds a panel also has to remove it, for example with RemovePanel.
void MainSceneCtl::AddPanel(const engine::RefPtr<engine::Node>& panel) {
    if (rootContainer != nullptr && panel) rootContainer->AddChild(panel);
}

void MainSceneCtl::RemovePanel(engine::Node* panel) {
    if (panel != nullptr) panel->RemoveFromParent(true);
}

// Panels added here last at most until the next ChangeModule, which empties this container.
// Resetting the current module leaves them to that module.
void MainSceneCtl::AddSecondPanel(const engine::RefPtr<engine::Node>& panel) {
    if (secContainer != nullptr && panel) secContainer->AddChild(panel);
}

void MainSceneCtl::RemoveAllSecondPanel() {
    if (secContainer != nullptr) secContainer->RemoveAllChildren(true);
}

bool MainSceneCtl::IsHitTrainBtn(engine::Vec2 worldPoint) const {
    engine::Button* btn = GetUICtlBtnById(UIDef::UI_ID_TRAIN);
    return btn != nullptr && btn->HitTest(worldPoint);
}

// Reaches whichever module is current, not specifically the training one, and does nothing if that
// module was never made.
void MainSceneCtl::OnTrainClose(const EventArg&) {
    if (MainModule* module = MadeModule(nCurrentUId)) module->RemoveEvents();
}

// Tears down in dependency order: the modules go first, while the containers holding their roots
// still exist, then the notices and the event handler, then the widget pointers, and the layout
// tree last. Modules that were never made are skipped, not created just to be destroyed.
void MainSceneCtl::Destroy() {
    engine::LogInfo("[mainSceneCtl] destroyed");
    for (const auto& [id, entry] : tUIObjList) {
        if (id == UIDef::UI_ID_UNION_WARS) {
            if (auto* wars = gUIMgr->Catalogue().Find<UnionWarsModulePort>()) wars->Destroy();
        } else if (MainModule* module = MadeModule(id)) {
            module->Destroy();
        }
    }
    CloseSystemNotice();
    RemoveNoticeMonitor();
    gEvent->Remove(gEventId.E_TRAIN_CLOSE, this, "OnTrainClose");
    // Only the buttons are cleared; the entries stay, so a later Init can bind them again.
    for (auto& [id, entry] : tUIObjList) entry.btn = nullptr;
    imgvBackGround = nullptr;
    rootContainer = secContainer = panelTitle = nullptr;
    lblTitle1 = lblTitle2 = nullptr;
    // Drops a pending re-enable from ResetModule, which would otherwise keep its button
    // referenced.
    if (constRoot) constRoot->StopAllActions();
    constRoot.Reset();
    uiLayer.Reset();
}

// Hands the catalogue a factory, so the controller itself is made later. Its constructor checks
// whether the item bag's port is registered, so that registration has to happen before the
// controller is first requested.
void RegisterMainSceneScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<MainSceneCtlPort>([] { return std::make_unique<MainSceneCtl>(); });
    mgr.DeclareLayout(MainSceneCtl::Layout());
    RegisterMainModuleHosts(mgr);
}
