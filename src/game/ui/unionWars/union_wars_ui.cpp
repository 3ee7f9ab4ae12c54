/*
 * Runs the guild-war frame: a row of tab buttons that open module panels, and a sliding report
 * panel with two notice lists. Each opening method marks its button, builds and caches the panel
 * on first use, and shows it through ShowSelectRuningModel. Modules that need server data get it
 * from a callback registered on one of two routers before the request is sent. The city reply is
 * kept in nData, from which the apply and current-battle panels are later built. Init fills the
 * widget pointers before the handlers use them, CloseUi clears them, and the host classes at the
 * end forward the screen manager's calls here.
 */
#include "game/ui/unionWars/union_wars_ui.h"
#include "game/ui/screen_kit.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/color_label.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/unionWars/union_wars_apply.h"
#include "game/ui/unionWars/union_wars_current.h"
#include "game/ui/unionWars/union_wars_data.h"
#include "game/ui/unionWars/union_wars_faq.h"
#include "game/ui/unionWars/union_wars_main.h"
#include "game/ui/unionWars/union_wars_record.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"
#include "game/ui/message_box.h"

namespace {

using engine::Value;

// These numbers are also the keys of ButtonTable and PanelsOfUnionWars and the last digit of the
// button names in the layout, so Button_4 opens the records. InitUI loops from kMap to kFAQ, so
// the values must stay without gaps and within one digit.
constexpr int kMap = 1, kApply = 2, kChat = 3, kRecord = 4, kCurrent = 5, kFAQ = 6;
constexpr engine::Color3 kRed{254, 34, 31};
constexpr engine::Color3 kGreen{0, 254, 125};
constexpr engine::Color3 kYellow{237, 236, 75};
constexpr engine::Color3 kCyan{2, 240, 255};
constexpr engine::Color3 kWhite{255, 255, 255};

void PlayMusic(SoundMgr::SoundId music) {
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(music);
}

}  // namespace

UnionWars& gUnionWars() { return ModuleRegistry::Get<UnionWars>(); }

const LayoutLookups& UnionWars::Layout() {
    static const LayoutLookups kLayout{"UnionWars", kLayoutFile, {
        {"MainPanel", "Panel"}, {"currentFightPanel", "Panel"}, {"Button_1", "Button"}, {"Button_2", "Button"},
        {"Button_3", "Button"}, {"Button_4", "Button"}, {"Button_5", "Button"}, {"Button_6", "Button"},
        {"fightNotificationPanel", "Panel"}, {"fightNotificationPanel/openButton", "Button"},
        {"fightNotificationPanel/closeButton", "Button"}, {"BlackImage", "ImageView"},
        {"BlackImage/WorldNotificationList", "ListView"}, {"BlackImage/WorldNotificationList/Panel", "Panel"},
        {"BlackImage/TeamNotificationList", "ListView"}, {"BlackImage/TeamNotificationList/Panel", "Panel"},
        {"BlackImage/worldButton", "Button"}, {"BlackImage/unionButton", "Button"},
    }};
    return kLayout;
}

UnionWars::~UnionWars() {
    if (uiLayer) uiLayer->RemoveFromParent(true);
}

// A module not built (never opened, or closed) has no widgets: asking for one is a caller's
// error, reported rather than read through an empty root.
engine::Widget& UnionWars::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("UnionWars: '" + path + "' asked while the module is not built");
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

// Null means the module has no cached panel, which the opening methods take as the sign to build
// it.
engine::Widget* UnionWars::Panel(int module) const {
    auto it = PanelsOfUnionWars.find(module);
    return it == PanelsOfUnionWars.end() ? nullptr : it->second.Get();
}

void UnionWars::Init(const Value& type) {
    // Kept for OpenChat, which adds the chat to the frame only when this value is 1.
    cuUid = type;
    InitUI();
    // The handlers are attached to the buttons in ButtonTable, which InitUI fills, so this call
    // has to come second.
    InitTouchEvent();
}

void UnionWars::InitUI() {
    PlayMusic(SoundMgr::MUSIC_COPY_BG);
    // A second Init without a close between keeps the layer and the layout it already has.
    if (!uiLayer) {
        uiLayer = engine::MakeRef<engine::TouchGroup>();
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("UnionWars: unionWars.json did not load");
        uiLayer->AddWidget(root);
    }
    SetReportButtons();
    InitReport();
    warsChangeMain = &W("MainPanel");
    // The button table and warsChangeMain must be set before OpenWarsMain, which highlights
    // through the one and adds the map panel to the other.
    for (int m = kMap; m <= kFAQ; ++m) ButtonTable[m] = engine::FindWidget<engine::Button>(*root, "Button_" + std::to_string(m), kLayoutFile);
    OpenWarsMain();
}

void UnionWars::InitReport() {
    worldReportList = engine::FindWidget<engine::ListView>(*root, "BlackImage/WorldNotificationList", kLayoutFile);
    teamReportList = engine::FindWidget<engine::ListView>(*root, "BlackImage/TeamNotificationList", kLayoutFile);
    for (engine::ListView* list : {worldReportList, teamReportList}) {
        // The first item of the layout becomes the row model before the list is emptied. On a
        // repeated Init the model is already set and the list may hold no item to take.
        if (list->GetItemModel() == nullptr && list->GetItemCount() > 0) list->SetItemModel(engine::RefPtr<engine::Widget>(list->GetItem(0)));
        list->RemoveAllItems();
    }
}

void UnionWars::InitTouchEvent() {
    for (auto& [m, button] : ButtonTable) {
        screen_kit::OnTouchEnded(button, [this](engine::Widget* sender) {
            const std::string& name = sender->GetName();
            // The module number is the last character of the button's name: for Button_3, '3' -
            // '0' gives 3. An empty name gives 0, which matches no case below.
            const int module = name.empty() ? 0 : name.back() - '0';
            // Tapping the tab already open only sets the highlights again; nothing is reopened and
            // no request is sent.
            if (module == nowRuningModel) {
                ChangeSelectButton(module);
                return;
            }
            switch (module) {
                case kMap: OpenWarsMain(); break;
                case kApply: OpenWarsApply(); break;
                case kChat: OpenChat(); break;
                case kRecord: OpenWarsRecord(); break;
                case kCurrent: OpenWarsCurrent(); break;
                case kFAQ: OpenWarsFAQ(); break;
                default: break;
            }
        });
    }
    for (const char* name : {"fightNotificationPanel/openButton", "fightNotificationPanel/closeButton"}) {
        // Both buttons run the same toggle; suspendingState decides which way the panel moves.
        screen_kit::OnTouchEnded(&W(name), [this](engine::Widget*) { fleshSuspendWindowState(); });
    }
    screen_kit::OnTouchEnded(&W("BlackImage/worldButton"), [this](engine::Widget*) {
        // The style is set first because SetReportStyle reads it to choose the list and to fill
        // the request.
        style = WORLD_REPORT;
        SetReportStyle();
    });
    screen_kit::OnTouchEnded(&W("BlackImage/unionButton"), [this](engine::Widget*) {
        style = TEAM_REPORT;
        SetReportStyle();
    });
}

// --- the report panel ----------------------------------------------------------------------------------

void UnionWars::fleshSuspendWindowState() {
    // The slide changes suspendingState at once, not when the movement ends, so the buttons set
    // next already match the new state. In the other order they would show the old one.
    playAniOfMoveSuspendWindow();
    SetReportButtons();
}

// State 1 is closed and 2 is open. The moves are relative, so opening shifts the panel by
// -kReportSlide and closing by the same distance back; each move has to be paired with a change of
// state.
void UnionWars::playAniOfMoveSuspendWindow() {
    engine::Widget& panel = W("fightNotificationPanel");
    if (suspendingState == 1) {
        suspendingState = 2;
        // Holding the old root keeps its address from being reused, so the comparison in the
        // callback is reliable. If the frame was closed, or closed and opened again during the
        // slide, root differs from keep and the notices are not requested.
        engine::RefPtr<engine::Widget> keep = root;
        panel.RunAction(engine::MakeRef<engine::Sequence>(
            engine::MakeRef<engine::MoveBy>(kReportSlideTime, engine::Vec2{-kReportSlide, 0}),
            engine::MakeRef<engine::CallFunc>([this, keep] {
                if (root == keep) SetReportStyle();
            }, "guild-war reports shown")));
    } else {
        suspendingState = 1;
        panel.RunAction(engine::MakeRef<engine::MoveBy>(kReportSlideTime, engine::Vec2{kReportSlide, 0}));
    }
}

// Exactly one of the two buttons is visible and touchable: open while the state is 1, close
// otherwise.
void UnionWars::SetReportButtons() {
    const bool closed = suspendingState == 1;
    engine::Widget& open = W("fightNotificationPanel/openButton");
    engine::Widget& close = W("fightNotificationPanel/closeButton");
    open.SetVisible(closed);
    open.SetTouchEnabled(closed);
    close.SetVisible(!closed);
    close.SetTouchEnabled(!closed);
}

// Brings the list of the current style to the front, marks its button and asks the server for that
// style's notices. The rows change only when the reply comes.
void UnionWars::SetReportStyle() {
    if (!root) return;
    const bool world = style == WORLD_REPORT;
    engine::ListView* shown = world ? worldReportList : teamReportList;
    engine::ListView* other = world ? teamReportList : worldReportList;
    shown->SetVisible(true);
    shown->SetLocalZOrder(1);
    other->SetVisible(false);
    other->SetLocalZOrder(0);
    dynamic_cast<engine::Button&>(W("BlackImage/worldButton")).SetHighlighted(world);
    dynamic_cast<engine::Button&>(W("BlackImage/unionButton")).SetHighlighted(!world);
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_GETWORLDNOTICE_RESP, [this, shown](const Value& list) {
        // The reply can arrive after the frame has closed, when the captured list no longer
        // belongs to an open frame.
        if (!root) return;
        noticeData = list;
        FleshReportList(shown);
    });
    if (gNetReq != nullptr) gNetReq->UnionWarsGetWorldNoticeReq(Value(style));
}

// Splits a notice into coloured pieces in reading order. Type 1 with guild G, player P and
// winNumber 5 gives the text G工会的P完成了5连斩！ in six pieces.
std::vector<UnionWars::Piece> UnionWars::ReportPieces(const Value& entry) {
    const Value type = engine::GetOr(entry, "type");
    auto text = [&](const char* key) { return user_forms::AsText(engine::GetOr(entry, key, "")); };
    if (type == 1) {
        return {{text("Union_Name"), kRed}, {"工会的", kWhite}, {text("name"), kGreen}, {"完成了", kWhite},
                {text("winNumber"), kYellow}, {"连斩！", kWhite}};
    }
    if (type == 2) {
        const Value* city = UnionWarsCity(engine::GetOr(entry, "City_Id"));
        // An unknown city leaves the last piece empty, and the rest of the line is still shown.
        return {{text("name"), kRed}, {"占领了", kWhite}, {city != nullptr ? engine::GetString(*city, "city", "") : "", kCyan}};
    }
    // Other types give no pieces; FleshReportList still adds a row for them, left blank.
    return {};
}

void UnionWars::FleshReportList(engine::ListView* list) {
    list->RemoveAllItems();
    reportLines_.clear();
    // The old rows are already gone here, so a reply that is not a list leaves the panel empty.
    if (!noticeData.is_array()) return;
    for (const Value& entry : noticeData) {
        list->PushBackDefaultItem();
        engine::Widget* item = list->GetItem(list->GetItemCount() - 1);
        const auto pieces = ReportPieces(entry);
        // Stored before the empty check, so that entry i of reportLines_ always belongs to row i.
        reportLines_.push_back(pieces);
        if (pieces.empty()) continue;
        const engine::Size size = item->GetContentSize();
        std::unique_ptr<ColorLabel> block = ColorLabel::create(size.width, size.height, kReportFontSize);
        for (const auto& [text, colour] : pieces) block->AddString(Value(text), "Arial", colour);
        // The block is destroyed at the end of this pass, so the layer is held by a reference of
        // its own while it is placed and added to the row.
        engine::RefPtr<engine::Layer> layer(block->GetLayer());
        layer->SetPosition(item->FromCorner({0, 0}));
        item->AddNode(layer);
    }
}

// --- modules -------------------------------------------------------------------------------------------

void UnionWars::ChangeSelectButton(int module) {
    // The opening methods call this first, since ShowSelectRuningModel picks the panel by the
    // number stored here.
    for (auto& [m, button] : ButtonTable) button->SetHighlighted(m == module);
    nowRuningModel = module;
}

// Hides every cached panel and then shows the one of the current module. Touch is switched off
// along with visibility, and if the current module has no panel, all of them stay hidden.
void UnionWars::ShowSelectRuningModel() {
    for (auto& [m, panel] : PanelsOfUnionWars) {
        panel->SetVisible(false);
        panel->SetTouchEnabled(false);
        panel->SetLocalZOrder(0);
    }
    if (engine::Widget* shown = Panel(nowRuningModel)) {
        shown->SetVisible(true);
        shown->SetTouchEnabled(true);
        shown->SetLocalZOrder(1);
    }
}

// A null panel is not stored, so the next opening tries to build it again. A panel that already
// has a parent is stored but not moved.
void UnionWars::Cache(int module, engine::Widget* panel, engine::Widget* container) {
    if (panel == nullptr) return;
    PanelsOfUnionWars[module] = engine::RefPtr<engine::Widget>(panel);
    if (container != nullptr && panel->GetParent() == nullptr) container->AddChild(engine::RefPtr<engine::Node>(panel));
}

// This container holds the current-battle and chat panels, which raise it when opened;
// FleshUiAfterExitCurrentWars puts it back to 0.
void UnionWars::RaiseFightPanel(bool raised) { W("currentFightPanel").SetLocalZOrder(raised ? 4 : 0); }

void UnionWars::OpenWarsMain() {
    ChangeSelectButton(kMap);
    if (Panel(kMap) == nullptr) Cache(kMap, gUnionWarsMain().GetRoot(), warsChangeMain);
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_ALLCITYINFO_RESP, [this](const Value& reply) {
        // The reply can come after CloseUi, and the map module must not be filled for a frame that
        // is gone.
        if (!uiLayer) return;
        if (engine::GetBool(reply, "result") != true) screen_kit::ShowErrorBox(reply);
        // Kept beyond this reply: the apply panel takes MyUnion_level from it when built, and the
        // current-battle panel its two times.
        nData = engine::GetOr(reply, "data");
        gUnionWarsMain().GetData(nData);
    });
    if (gNetReq != nullptr) gNetReq->GetUnionWarsAllCityInfoReq();
    ShowSelectRuningModel();
}

// Before any city data the panel reads the post of a member.
void UnionWars::OpenWarsApply() {
    ChangeSelectButton(kApply);
    if (Panel(kApply) == nullptr) {
        // The level is read when the panel is built, so a later city reply does not change it
        // through this call. The value 3 is used while nData has none.
        gUnionWarsApply().Init(engine::GetOr(nData, "MyUnion_level", 3));
        Cache(kApply, gUnionWarsApply().GetRoot(), warsChangeMain);
    }
    // The panel is shown before the reply arrives, and its data is filled in afterwards.
    ShowSelectRuningModel();
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_SELFUNION_CITYINFO_RESP, [this](const Value& reply) {
        if (!uiLayer) return;
        if (engine::GetBool(reply, "result") != true) {
            screen_kit::ShowErrorBox(reply);
            // A refused reply ends here with 0 and GetData is not called; an accepted one is
            // handed over first and then gets 2.
            gUnionWarsApply().setReorder(0);
            return;
        }
        gUnionWarsApply().GetData(engine::GetOr(reply, "data"));
        gUnionWarsApply().setReorder(2);
    });
    if (gNetReq != nullptr) gNetReq->UnionWarSelfFightCityInfoReq();
}

// Brings the server's records into the form the record module reads: the round is copied to Round,
// and type, CityId and isWin become numbers, 0 when missing or unreadable. An entry with round 3,
// type 1 and no isWin gets Round 3 and isWin 0, and is listed as a lost attack. Entries that are
// not objects are dropped, and input that is not a list gives an empty one.
Value UnionWars::InitGetAllCityData(const Value& list) {
    Value out = Value::array();
    for (const Value& e : list.is_array() ? list : Value::array()) {
        if (!e.is_object()) continue;
        // The entry is copied whole, so fields not converted below pass through unchanged.
        Value r = e;
        r["Round"] = user_forms::ReadNumber(engine::GetOr(e, "round")).value_or(0);
        for (const char* key : {"type", "CityId", "isWin"}) r[key] = user_forms::ReadNumber(engine::GetOr(e, key)).value_or(0);
        out.push_back(std::move(r));
    }
    return out;
}

void UnionWars::OpenWarsRecord() {
    ChangeSelectButton(kRecord);
    if (Panel(kRecord) == nullptr) {
        // Init leaves the list empty, so it runs before the callback that fills it is registered.
        gUnionWarsRecord().Init();
        Cache(kRecord, gUnionWarsRecord().GetRoot(), warsChangeMain);
    }
    unionwarsFightRecord().RegNetCallback(ProtoId::NE_UNIONWARS_ALLCITYRECORD_RESP, [this](const Value& reply) {
        if (!uiLayer) return;
        if (engine::GetBool(reply, "result") != true) screen_kit::ShowErrorBox(reply);
        const Value* data = engine::Find(reply, "data");
        if (data != nullptr && !data->is_array()) {
            engine::LogWarn("[gUnionWars] records not taken: not a list");
            data = nullptr;
        }
        // With no usable data a null value is passed, which makes SetupRecordList rebuild from the
        // records it already has; an empty list would replace them.
        gUnionWarsRecord().SetupRecordList(data != nullptr ? InitGetAllCityData(*data) : Value());
    });
    if (gNetReq != nullptr) gNetReq->UnionWarsGetAllCityRecordInfoReq();
    ShowSelectRuningModel();
}

// Before any city data the battle's times read 0: the fight is taken as begun.
void UnionWars::OpenWarsCurrent() {
    ChangeSelectButton(kCurrent);
    if (Panel(kCurrent) == nullptr) {
        // The times are handed over only when the panel is built. After
        // FleshUiAfterExitCurrentWars has dropped the panel, the next opening runs Init again with
        // whatever nData holds by then.
        gUnionWarsCurrent().Init(engine::GetOr(nData, "cutdownFight", 0), engine::GetOr(nData, "overFight", 0));
        // This panel goes into currentFightPanel rather than MainPanel, so that RaiseFightPanel
        // can lift it.
        Cache(kCurrent, gUnionWarsCurrent().GetRoot(), &W("currentFightPanel"));
    }
    ShowSelectRuningModel();
    RaiseFightPanel(true);
}

// Needs no server data: the panel is built once and then just shown.
void UnionWars::OpenWarsFAQ() {
    ChangeSelectButton(kFAQ);
    if (Panel(kFAQ) == nullptr) {
        gUnionWarsFAQ().Init();
        Cache(kFAQ, gUnionWarsFAQ().GetRoot(), warsChangeMain);
    }
    ShowSelectRuningModel();
}

// Type 1 only places the chat in the frame; any other type builds it and shows nothing.
void UnionWars::OpenChat() {
    ChangeSelectButton(kChat);
    if (Panel(kChat) == nullptr) {
        SocialBaseUI& social = gSocialBaseUI();
        social.UnionWarsInterface(true);
        // The callback looks the frame up through the registry when it runs, so it holds no
        // pointer to this object.
        social.fleshAfterExitWars = [] { gUnionWars().FleshUiAfterExitCurrentWars(); };
        engine::Widget* chat = social.GetRoot();
        // Stored directly instead of through Cache, because whether the chat joins the frame
        // depends on cuUid.
        PanelsOfUnionWars[kChat] = engine::RefPtr<engine::Widget>(chat);
        if (cuUid == 1 && chat->GetParent() == nullptr) W("currentFightPanel").AddChild(engine::RefPtr<engine::Node>(chat));
        social.WillOpen();
    }
    ShowSelectRuningModel();
    RaiseFightPanel(true);
}

void UnionWars::FleshUiAfterExitCurrentWars() {
    if (!uiLayer) return;
    RaiseFightPanel(false);
    // The panel is forgotten before OpenWarsMain changes nowRuningModel, as afterwards the number
    // would name the map. With its entry gone, the next opening goes through the full setup again.
    if (nowRuningModel == kCurrent || nowRuningModel == kChat) PanelsOfUnionWars.erase(nowRuningModel);
    OpenWarsMain();
}

// --- closing -------------------------------------------------------------------------------------------

void UnionWars::DestoryChildOfUnion() {
    // Each module releases its own widgets here, and the panel table then drops the references it
    // holds. The chat is not closed here; only the table's reference to it goes.
    gUnionWarsMain().CloseUi();
    gUnionWarsApply().CloseUi();
    gUnionWarsRecord().CloseUi();
    gUnionWarsCurrent().CloseUi();
    gUnionWarsFAQ().CloseUi();
    PanelsOfUnionWars.clear();
}

// The modules are closed while the frame still stands, and the layer goes after them. Without a
// layer the call still switches the music and resets the fields.
void UnionWars::CloseUi() {
    PlayMusic(SoundMgr::MUSIC_MAIN_BG);
    if (uiLayer) {
        DestoryChildOfUnion();
        uiLayer->RemoveFromParent(true);
        uiLayer.Reset();
        root.Reset();
    }
    // A newly loaded layout has its report panel in the closed position, so the state has to
    // return to 1 with it.
    suspendingState = 1;
    cuUid = nullptr;
    nowRuningModel = 0;
    // The table and the pointers below refer to widgets of the released layout and are cleared so
    // that none outlives it.
    ButtonTable.clear();
    warsChangeMain = nullptr;
    worldReportList = teamReportList = nullptr;
}

// CloseUi leaves the routers alone, so replies can still reach their callbacks after it; that is
// why those check uiLayer or root. This call also shuts both routers down.
void UnionWars::Destroy() {
    CloseUi();
    unionwarsBeforeFight().Destroy();
    unionwarsFightRecord().Destroy();
}

// --- registration --------------------------------------------------------------------------------------

namespace {

// One class answers two ports and is registered once for each. It holds no state, so separate
// instances act on the same frame.
class UnionWarsHost : public UnionWarsUIPort, public UnionWarsModulePort {
public:
    void Init(const Value& type) override { gUnionWars().Init(type); }
    engine::Node* GetLayer() override { return gUnionWars().GetLayer(); }
    void Destroy() override { gUnionWars().Destroy(); }
    void FleshUiAfterExitCurrentWars() override { gUnionWars().FleshUiAfterExitCurrentWars(); }
};

// The screen manager's way to the two routers; while it is there, a refused reply shows its
// error box.
class BeforeFightHost : public UnionWarsBeforeFightPort {
public:
    BeforeFightHost() { unionwarsBeforeFight().onRefused = [](const Value& reply) { screen_kit::ShowErrorBox(reply); }; }
    ~BeforeFightHost() override {
        // Find is used with a null check because the router may already be gone when the host is
        // destroyed.
        if (auto* router = ModuleRegistry::Find<UnionWarsBeforeFight>()) router->onRefused = nullptr;
    }
    void InitStatus() override { unionwarsBeforeFight().InitStatus(); }
    void RegNetCallback(int protoId, std::function<void(const Value&)> callback) override {
        unionwarsBeforeFight().RegNetCallback(protoId, std::move(callback));
    }
    void Init() override { unionwarsBeforeFight().Init(); }
    // The port's Reset maps to the router's Destroy, so the router is left shut down until Init is
    // called.
    void Reset() override { unionwarsBeforeFight().Destroy(); }
};

// Ties the error box to the fight-record router in the same way, set for as long as the host
// lives.
class FightRecordHost : public UnionWarsFightRecordPort {
public:
    FightRecordHost() { unionwarsFightRecord().onRefused = [](const Value& reply) { screen_kit::ShowErrorBox(reply); }; }
    ~FightRecordHost() override {
        if (auto* router = ModuleRegistry::Find<UnionWarsFightRecord>()) router->onRefused = nullptr;
    }
    void Init() override { unionwarsFightRecord().Init(); }
    void Reset() override { unionwarsFightRecord().Destroy(); }
};

}  // namespace

// Hands the catalogue a factory for each port, not a finished object, so a host and its error
// handler come into being only when a factory is run.
void RegisterUnionWarsScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<UnionWarsBeforeFightPort>([] { return std::make_unique<BeforeFightHost>(); });
    mgr.Catalogue().Register<UnionWarsFightRecordPort>([] { return std::make_unique<FightRecordHost>(); });
    mgr.Catalogue().Register<UnionWarsUIPort>([] { return std::make_unique<UnionWarsHost>(); });
    mgr.Catalogue().Register<UnionWarsModulePort>([] { return std::make_unique<UnionWarsHost>(); });
    // Taking addresses is fine here, as each Layout() returns a static object that stays in place
    // once built.
    for (const auto* layout : {&UnionWars::Layout(), &UnionWarsMain::Layout(), &UnionWarsApply::Layout(), &UnionWarsRecord::Layout(),
                               &UnionWarsFAQ::Layout(), &UnionWarsCurrent::Layout()}) {
        mgr.DeclareLayout(*layout);
    }
}
