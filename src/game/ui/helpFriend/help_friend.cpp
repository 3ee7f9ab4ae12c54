/*
 * Runs the help screen from Init, which registers the network handlers, asks for the list and
 * builds the layout, to Destroy, which undoes this. Replies fill listData, and the rows of list_
 * keep the same order, so one index serves both, while selectIndex counts from 1. A one-second
 * timer lowers the remaining times and drops expired requests. An attack leaves through Fight, its
 * battle record returns to HandleHelpFight, and the battle's end reaches OnFightFinished, which
 * updates the boss, removes the request or leaves the screen.
 */
#include "game/ui/helpFriend/help_friend.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/placeholder_words.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_res_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/explore_team.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/helpFriend/help_friend_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"
#include "game/ui/ui_ports_modules.h"
#include "game/utils/shown_text.h"
#include "game/utils/utils.h"

HelpFriend& gHelpFriend() { return ModuleRegistry::Get<HelpFriend>(); }


namespace {

constexpr const char* kLayout = "HelpFriend.json";
// Helps per day before the VIP extra is added in ComputeHelpCount.
constexpr int kBaseHelps = 10;
constexpr int kRecoverBp = 2;
// The BP that Fight demands for a normal attack; the next constant is the demand for an all-out
// one.
constexpr std::int64_t kNormalBp = 20;
constexpr std::int64_t kAllOutBp = 100;
constexpr engine::Color3 kPlain{255, 255, 255};
constexpr engine::Color3 kChosen{169, 169, 169};
// Init adds an observer for each of these keys and Destroy removes them by the same list, so a key
// added here is covered on both sides.
constexpr std::array<const char*, 4> kPointKeys = {"energyPoint", "energyMaxPoint", "physicalPoint", "physicalMaxPoint"};

std::string Remaining(std::int64_t seconds) { return Utils::util_CoolingTime_To_String(static_cast<double>(seconds)); }

// Covers the screen for a second while rows go.
void ShowTouchShield() {
    // The shield sits on the top layer, outside this screen, and removes itself when its second is
    // over, so nobody has to keep a pointer to it. If the panel does not load, the rows simply go
    // without a shield.
    engine::RefPtr<engine::Widget> panel = engine::LoadLayout("touchPanel.json");
    if (!panel || gUIMgr == nullptr) return;
    auto shield = engine::MakeRef<engine::TouchGroup>();
    shield->SetName("helpTouchShield");
    shield->AddWidget(panel);
    gUIMgr->AddToTopLayer(shield);
    shield->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(1.0f), engine::MakeRef<engine::RemoveSelf>()));
}

// The catalogue's view of the single help screen.
class HelpFriendPortImpl : public HelpFriendPort {
public:
    void Init() override { gHelpFriend().Init(); }
    engine::Node* GetLayer() override { return gHelpFriend().GetLayer(); }
};

}  // namespace

void RegisterHelpFriendScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<HelpFriendPort>([] { return std::make_unique<HelpFriendPortImpl>(); });
    mgr.DeclareLayout(HelpFriend::Layout());
}

const LayoutLookups& HelpFriend::Layout() {
    static const LayoutLookups kLookups = [] {
        LayoutLookups l{"HelpFriend", kLayout, {
            {"BlackImage", "ImageView"},
            {"ReturnButton", "Button"},
            {"teamButton", "Button"},
            {"FightButton", "Button"},
            {"HelpFriendList", "ListView"},
            {"HelpFriendList/HelpPanel", "Panel"},
            {"HelpPanel/BlackImage", "ImageView"},
            {"HelpPanel/BlackImage/TimeLabel", "Label"},
            {"HelpPanel/BlackImage/HeadImage", "ImageView"},
            {"HelpPanel/BlackImage/NameLabel", "Label"},
            {"HelpPanel/BlackImage/LevelLabel", "Label"},
            {"Slider", "Slider"},
            {"TeamsPanel", "Panel"},
            {"Attack_Label", "Label"},
            {"Defence_Label", "Label"},
            {"ApLabelNum", "Label"},
            {"BpLabelNum", "Label"},
            {"HelpCountLabel", "Label"},
            {"BossInfoPanel", "Panel"},
            {"BossInfoPanel/Name_Label", "Label"},
            {"BossInfoPanel/Level_Label", "Label"},
            {"BossInfoPanel/ProgressBar", "LoadingBar"},
            {"MonBodyImage", "ImageView"},
            {"CostBpPanel", "Panel"},
            {"CostBpPanel/BlackImage/PuTongButton", "Button"},
            {"CostBpPanel/BlackImage/AllPowerButton", "Button"},
            {"CostBpPanel/BlackImage/BPNumberLabel", "Label"},
        }};
        // Adds TeamsPanel/Head_Image1 to TeamsPanel/Head_Image5. The table is built on the first
        // call and shared afterwards.
        for (int i = 1; i <= 5; ++i) l.widgets.push_back({"TeamsPanel/Head_Image" + std::to_string(i), "ImageView"});
        return l;
    }();
    return kLookups;
}

HelpFriend::HelpFriend() : UIBase("HelpFriend") {}

HelpFriend::~HelpFriend() {
    // Either condition alone calls for a tear-down: Init registers the handlers before it builds,
    // so a layout that fails to load leaves handlers without a layer.
    if (uiLayer || registered_) Destroy();
}

// May be called again while the screen is open: the handlers and the layout are set up only if
// absent, while the list is requested anew and the team, points and help count are redrawn.
void HelpFriend::Init() {
    // The handlers are in place before the list is requested, so its reply finds them.
    if (!registered_) {
        gEvent->Reg(ProtoId::NE_BOSS_HELP_LIST_RESP, this, &HelpFriend::HandleHelpList, "HelpFriend::HandleHelpList");
        gEvent->Reg(ProtoId::NE_BOSS_HELP_FIGHT_RESP, this, &HelpFriend::HandleHelpFight, "HelpFriend::HandleHelpFight");
        gEvent->Reg(ProtoId::NE_DAILY_BOSS_HELP_PUSH_REQ, this, &HelpFriend::HandleHelpPushData, "HelpFriend::HandleHelpPushData");
        registered_ = true;
    }
    isHelpIng = true;
    if (gNetReq != nullptr) gNetReq->DailyBossHelpListReq();
    if (!uiLayer) Build();
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_COPY_BG);
    ShowTeam();
    ShowPoints();
    UserInfo& user = gDataMgr->GetUserinfo();
    for (const char* key : kPointKeys) user.AddObserverForKey(key, this);
    ComputeHelpCount();
    ShowCostPanel(false);
}

void HelpFriend::Build() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
    if (!tree) throw engine::ScriptError(std::string("HelpFriend: layout ") + kLayout + " did not load");
    UIBase::Init(std::move(tree));
    auto* bg = Find<engine::ImageView>("BlackImage");
    bg->SetScale(gScale);
    bg->LoadTexture(gMapsPath + "/fight_boss.pvr.ccz");
    list_ = Find<engine::ListView>("HelpFriendList");
    // The layout's sample row becomes the model for the real rows. It is held by reference because
    // RemoveAllItems below takes it off the list, while AddRow needs it later.
    rowModel_ = engine::RefPtr<engine::Widget>(Find<engine::Widget>("HelpFriendList/HelpPanel"));
    list_->SetItemModel(rowModel_);
    list_->SetBounceEnabled(true);
    list_->RemoveAllItems();
    Bind();
}

void HelpFriend::Bind() {
    screen_kit::OnTouchEnded(Find<engine::Widget>("ReturnButton"), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        gHelpFriend().CloseUi();
        gUIMgr->OpenMainPage();
    });
    screen_kit::OnTouchEnded(Find<engine::Widget>("teamButton"), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
        gHelpFriend().CloseUi();
        TeamSetArgs args;
        args.teamType = 1;
        args.closeCallback = [] { gUIMgr->CloseTeamSetUI(); };
        gUIMgr->OpenTeamSetUI(args);
    });
    screen_kit::OnTouchEnded(Find<engine::Widget>("FightButton"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // Only the day's count is tested here; the BP is tested in Fight, once the kind of attack
        // is known.
        if (helpCount > 0) {
            ShowCostPanel(true);
        } else {
            screen_kit::ShowBox("救援次数已用完，请明天再接再厉");
        }
    });
    // a tap on the panel beside its buttons closes it
    screen_kit::OnTouchEnded(Find<engine::Widget>("CostBpPanel"), [this] { ShowCostPanel(false); });
    // The 1 here and the 2 below go to the server as attack_type, and 2 also selects the higher BP
    // demand.
    screen_kit::OnTouchEnded(Find<engine::Widget>("CostBpPanel/BlackImage/PuTongButton"), [this] { Fight(1); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("CostBpPanel/BlackImage/AllPowerButton"), [this] { Fight(2); });
    list_->AddSelectEventListener([this](engine::ListView* view, engine::ListViewEvent) {
        // The list counts from 0 and selectIndex from 1, so a tap on the third row gives 2 + 1 =
        // 3.
        selectIndex = view->GetCurSelectedIndex() + 1;
        MarkSelection();
    });
}

void HelpFriend::ShowTeam() {
    copy_explore::ShowExploreTeam(*Find<engine::Widget>("TeamsPanel"), *Find<engine::Label>("Attack_Label"),
                                  *Find<engine::Label>("Defence_Label"));
}

void HelpFriend::ShowPoints() {
    const UserInfo& u = gDataMgr->GetUserinfo();
    Find<engine::Label>("ApLabelNum")->SetTextDirect(fmt::format("{}/{}", u.energyPoint, u.energyMaxPoint));
    Find<engine::Label>("BpLabelNum")->SetTextDirect(fmt::format("{}/{}", u.physicalPoint, u.physicalMaxPoint));
}

// The key is ignored, since one redraw covers all four points. Without a layer there are no labels
// to write to.
void HelpFriend::ObservedKeyChange(const std::string&, const engine::Value&) {
    if (uiLayer) ShowPoints();
}

void HelpFriend::ComputeHelpCount() {
    const std::int64_t extra = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.extraFriendHelpCount : 0;
    // With an extra of 2 and a lastHelpPoint of 3 this gives 10 + 2 - 3 = 9. Without the addition
    // manager the extra counts as 0.
    helpCount = static_cast<int>(kBaseHelps + extra - gDataMgr->GetUserinfo().lastHelpPoint);
    Find<engine::Label>("HelpCountLabel")->SetTextDirect("今日剩余" + std::to_string(helpCount) + "次");
}

// Touch is switched together with visibility for the panel and both attack buttons, so a hidden
// panel takes no taps. Raising the order to 20 puts the shown panel above siblings of lower order.
void HelpFriend::ShowCostPanel(bool show) {
    auto* panel = Find<engine::Widget>("CostBpPanel");
    panel->SetVisible(show);
    panel->SetTouchEnabled(show);
    panel->SetLocalZOrder(show ? 20 : 0);
    Find<engine::Widget>("CostBpPanel/BlackImage/PuTongButton")->SetTouchEnabled(show);
    Find<engine::Widget>("CostBpPanel/BlackImage/AllPowerButton")->SetTouchEnabled(show);
    Find<engine::Label>("CostBpPanel/BlackImage/BPNumberLabel")->SetTextDirect(std::to_string(gDataMgr->GetUserinfo().physicalPoint));
}

// The boss's data, portrait and fight button appear and vanish together. Callers pass whether any
// request is left, so an empty list offers nothing to fight.
void HelpFriend::ShowBossPart(bool show) {
    Find<engine::Widget>("BossInfoPanel")->SetVisible(show);
    Find<engine::Widget>("MonBodyImage")->SetVisible(show);
    auto* fight = Find<engine::Widget>("FightButton");
    fight->SetVisible(show);
    fight->SetTouchEnabled(show);
}

void HelpFriend::HandleHelpList(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    const engine::Value* data = engine::Find(reply, "data");
    // A failed reply, or one without an array, leaves the current list on the screen.
    if (!engine::GetBool(reply, "result").value_or(false) || data == nullptr || !data->is_array()) return;
    listData.assign(data->begin(), data->end());
    // The most urgent request comes first, and the stable sort keeps the server's order among
    // equal times: 50, 20, 50 becomes 20 followed by the two 50s in their old order.
    std::stable_sort(listData.begin(), listData.end(), [](const engine::Value& a, const engine::Value& b) {
        return engine::GetInt(a, "cutdowntime", 0) < engine::GetInt(b, "cutdowntime", 0);
    });
    list_->RemoveAllItems();
    ShowBossPart(!listData.empty());
    // Rows are added in sorted order, so row i shows listData[i]; Tick, RemoveEntry and
    // RefreshBoss depend on that match.
    for (const engine::Value& request : listData) AddRow(request);
    if (!listData.empty()) StartCountdown();
    list_->RefreshView();
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(list_, Find<engine::Slider>("Slider"));
    MarkSelection();
}

// Appends a row at the end of the list, so the request must hold the matching last place in
// listData. The casts to references throw if a widget in the layout has another type.
void HelpFriend::AddRow(const engine::Value& request) {
    list_->PushBackDefaultItem();
    engine::Widget* row = list_->GetItem(list_->GetItemCount() - 1);
    auto in = [row](std::string_view path) { return engine::FindWidget<engine::Widget>(*row, path, kLayout); };
    dynamic_cast<engine::Label&>(*in("BlackImage/TimeLabel")).SetTextDirect("剩余时间：" + Remaining(engine::GetInt(request, "cutdowntime", 0)));
    const engine::Value& art = CardResReader::Get(engine::GetOr(request, "Card_SerialId"));
    dynamic_cast<engine::ImageView&>(*in("BlackImage/HeadImage")).LoadTexture(gCardsPath + "/small_photo/" + ShownText(engine::GetOr(art, "smallImageId")) + ".png");
    dynamic_cast<engine::Label&>(*in("BlackImage/NameLabel")).SetTextDirect(ShownText(engine::GetOr(request, "User_Name")));
    dynamic_cast<engine::Label&>(*in("BlackImage/LevelLabel")).SetTextDirect("LV" + ShownText(engine::GetOr(request, "Vip_Level")));
}

// Repaints every row, which also clears the previous mark, then shows the selected boss. Callers
// therefore only set selectIndex first.
void HelpFriend::MarkSelection() {
    for (int i = 0; i < list_->GetItemCount(); ++i)
        engine::FindWidget<engine::Widget>(*list_->GetItem(i), "BlackImage", kLayout)->SetColor(i + 1 == selectIndex ? kChosen : kPlain);
    RefreshBoss();
}

void HelpFriend::RefreshBoss() {
    // selectIndex stays 1 when the list is empty; 1 > 0 then ends the call here, before anything
    // is indexed.
    if (selectIndex < 1 || static_cast<std::size_t>(selectIndex) > listData.size()) return;
    // Taken as a non-const reference because the hit points may be written back into the entry
    // below.
    engine::Value& entry = listData[static_cast<std::size_t>(selectIndex - 1)];
    const engine::Value* monster = copy_explore::MonsterRow(engine::GetInt(entry, "Monster_Id", 0));
    if (monster == nullptr) return;
    auto* body = Find<engine::ImageView>("MonBodyImage");
    body->SetScale(gScale);
    const std::string portrait = gCardsPath + "/large_photo/" + ShownText(engine::GetOr(*monster, "image")) + ".png";
    // without its art the boss's portrait carries the boss's name
    engine::SetPictureWords(portrait, ShownText(engine::GetOr(*monster, "name")));
    body->LoadTexture(portrait);
    Find<engine::Label>("BossInfoPanel/Name_Label")->SetTextDirect(ShownText(engine::GetOr(*monster, "name")));
    Find<engine::Label>("BossInfoPanel/Level_Label")->SetTextDirect("Lv." + ShownText(engine::GetOr(*monster, "level")));
    // A non-zero hp is the boss's remainder after a lost battle, handed over by OnFightFinished.
    // Storing it in the entry lets it survive later changes of selection, and the reset to 0 keeps
    // it from being applied twice.
    if (hp != 0) {
        entry["Health"] = hp;
        hp = 0;
    }
    const std::int64_t left = engine::GetInt(entry, "Health", 0);
    const std::int64_t health = engine::GetInt(*monster, "health", 0);
    // With 300 of 1200 hit points left the bar stands at 25 percent. A monster row without
    // positive health gives 0 instead of a division by zero.
    Find<engine::LoadingBar>("BossInfoPanel/ProgressBar")
        ->SetPercent(health > 0 ? 100.0f * static_cast<float>(left) / static_cast<float>(health) : 0.0f);
}

void HelpFriend::StartCountdown() {
    // Both the list reply and a pushed request come here; the handle ensures that only one timer
    // runs, as a second would make the times fall twice as fast.
    if (countdown_ != engine::kNoSchedule) return;
    // The closure holds this, so the timer must be stopped before the object goes; Destroy does
    // so.
    countdown_ = screen_kit::FrameScheduler().Schedule([this](float) { Tick(); }, 1.0f, false, "help request countdown");
}

void HelpFriend::StopCountdown() {
    // At shutdown the director may be gone before this screen, and its scheduler with it; then
    // only the handle is forgotten.
    if (countdown_ != engine::kNoSchedule && engine::Director::IsAlive()) screen_kit::FrameScheduler().Unschedule(countdown_);
    countdown_ = engine::kNoSchedule;
}

void HelpFriend::Tick() {
    // Expired entries are only noted in the first loop and removed afterwards, since erasing
    // during it would shift the indexes of listData and the rows.
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < listData.size(); ++i) {
        const std::int64_t left = engine::GetInt(listData[i], "cutdowntime", 0);
        // A request with 1 second left is set to 0 and shown so in this tick, and goes in the next
        // one.
        if (left <= 0) {
            gone.push_back(i);
            continue;
        }
        listData[i]["cutdowntime"] = left - 1;
        if (engine::Widget* row = list_->GetItem(static_cast<int>(i)))
            engine::FindWidget<engine::Label>(*row, "BlackImage/TimeLabel", kLayout)->SetTextDirect("剩余时间: " + Remaining(left - 1));
    }
    for (std::size_t k = 0; k < gone.size(); ++k) {
        ShowTouchShield();
        // The indexes ascend, and each removal moves the later entries down by one. With 1 and 3
        // expired, 1 goes first, then 3 - 1 = 2, where the old entry 3 now stands.
        RemoveEntry(gone[k] - k);
        if (selectIndex != 1) --selectIndex;
        MarkSelection();
    }
    if (listData.empty()) {
        // A later pushed request or list reply starts the timer again.
        StopCountdown();
        ShowBossPart(false);
    }
}

// Removes the entry and its row together to keep both in step; an index past the end does nothing.
// The selection is left to the caller.
void HelpFriend::RemoveEntry(std::size_t index) {
    if (index >= listData.size()) return;
    listData.erase(listData.begin() + static_cast<std::ptrdiff_t>(index));
    list_->RemoveItem(static_cast<int>(index));
}

void HelpFriend::Fight(int attackType) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    ShowCostPanel(false);
    // With 80 BP a normal attack passes (80 is not below 20), but an all-out one opens the
    // recovery tip (80 is below 100) and sends nothing.
    if (gDataMgr->GetUserinfo().physicalPoint < (attackType == 2 ? kAllOutBp : kNormalBp)) {
        gCopyNeighbours().OpenRecoverTip(kRecoverBp);
        return;
    }
    if (selectIndex < 1 || static_cast<std::size_t>(selectIndex) > listData.size() || gNetReq == nullptr) return;
    const engine::Value& entry = listData[static_cast<std::size_t>(selectIndex - 1)];
    // the request fought, whatever the countdown removes meanwhile
    fightingZone_ = engine::GetOr(entry, "User_Zone_Id");
    gNetReq->DailyBossHelpFightReq(engine::Value{{"Fight_Boss_Log_Id", engine::GetOr(entry, "Fight_Boss_Log_Id")}, {"attack_type", attackType}});
}

void HelpFriend::HandleHelpFight(const EventArg& arg) {
    const FightData* record = arg.Get<FightData>();
    // A reply that carries no battle record starts no battle.
    if (record == nullptr) return;
    // The screen may be gone when the battle ends, so the callback looks it up again instead of
    // holding this.
    gUIMgr->EnterFightScene(*record, [](bool won, std::int64_t monsterHp, int adviceId) {
        if (HelpFriend* self = ModuleRegistry::Find<HelpFriend>()) self->OnFightFinished(won, monsterHp, adviceId);
    }, nullptr, std::string("fight_boss"));
}

void HelpFriend::OnFightFinished(bool won, std::int64_t monsterHp, int adviceId) {
    // Leaving the battle and showing the reward happen even when the help screen is closed; all
    // that follows needs its layer.
    gUIMgr->ExitFightScene();
    gUIMgr->ShowFightReward();
    if (!uiLayer) return;  // closed while the battle played
    // A defeat with advice leaves this screen for the failure page. With adviceId -1 the screen
    // stays open and only the boss's hit points and the help count are refreshed.
    if (!won && adviceId != -1) {
        CloseUi();
        gUIMgr->OpenFightFailUI(adviceId);
        return;
    }
    if (!won) {
        // Set before RefreshBoss, which moves it into the selected entry.
        hp = monsterHp;
        RefreshBoss();
        ComputeHelpCount();
        return;
    }
    if (!listData.empty()) {
        // The data module keeps its own copy of the requests, so the beaten one is deleted there
        // as well as from this list.
        gHelpFriendData().DeleteHelpDataById(fightingZone_);
        // Searched by zone, because the countdown or a push may have moved or removed the entry
        // during the battle.
        auto it = std::find_if(listData.begin(), listData.end(), [this](const engine::Value& r) {
            return help_friend::SameZone(engine::GetOr(r, "User_Zone_Id"), fightingZone_);
        });
        if (it != listData.end()) RemoveEntry(static_cast<std::size_t>(it - listData.begin()));
    }
    // The removal may have shifted the rows, so the selection returns to the first one before the
    // boss is redrawn.
    selectIndex = 1;
    MarkSelection();
    ShowBossPart(!listData.empty());
    ComputeHelpCount();
}

void HelpFriend::HandleHelpPushData(const EventArg& arg) {
    const engine::Value* request = help_friend::PushedRequest(arg.Data());
    if (request == nullptr || !uiLayer) return;
    // A push without Action_Type becomes -1, which is neither 1 (add) nor 0 (withdraw), and is
    // ignored.
    const std::int64_t action = engine::GetInt(*request, "Action_Type", -1);
    if (action == 1) {
        // The new request goes to the end whatever its remaining time; the list is sorted only
        // when a full reply arrives.
        listData.push_back(*request);
        AddRow(*request);
        list_->RefreshView();
        MarkSelection();
        ShowBossPart(true);
        // Needed when the list had run empty and Tick had stopped the timer.
        StartCountdown();
        return;
    }
    if (action != 0) return;
    const engine::Value zone = engine::GetOr(*request, "User_Zone_Id");
    auto it = std::find_if(listData.begin(), listData.end(),
                           [&](const engine::Value& r) { return help_friend::SameZone(engine::GetOr(r, "User_Zone_Id"), zone); });
    if (it != listData.end()) RemoveEntry(static_cast<std::size_t>(it - listData.begin()));
    // A withdrawal moves the selection back to the first row, even if no entry matched the zone.
    selectIndex = 1;
    MarkSelection();
    ShowBossPart(!listData.empty());
}

void HelpFriend::CloseUi() {
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
    if (!uiLayer) return;
    // The local reference keeps the layer alive while it is being removed. Since the removal may
    // itself lead to Destroy, uiLayer is tested again before Destroy is called here.
    engine::RefPtr<engine::TouchGroup> layer = uiLayer;
    layer->RemoveFromParent(true);
    if (uiLayer) Destroy();
}

// Also what a relogin runs when the screen manager removes the layer without telling the screen.
void HelpFriend::Destroy() {
    if (gDataMgr != nullptr) {
        UserInfo& user = gDataMgr->GetUserinfo();
        for (const char* key : kPointKeys) user.RemoveObserverForKey(key, this);
    }
    listData.clear();
    selectIndex = 1;
    helpCount = 0;
    isHelpIng = false;
    hp = 0;
    fightingZone_ = nullptr;
    StopCountdown();
    // Each handler is removed only if it was registered and the event system still exists. The
    // flag is cleared in either case, so that the next Init registers again.
    if (registered_ && gEvent != nullptr) {
        gEvent->Remove(ProtoId::NE_BOSS_HELP_LIST_RESP, this, &HelpFriend::HandleHelpList);
        gEvent->Remove(ProtoId::NE_BOSS_HELP_FIGHT_RESP, this, &HelpFriend::HandleHelpFight);
        gEvent->Remove(ProtoId::NE_DAILY_BOSS_HELP_PUSH_REQ, this, &HelpFriend::HandleHelpPushData);
    }
    registered_ = false;
    // A plain pointer into the widget tree, cleared before the base class tears the screen down so
    // that it cannot dangle.
    list_ = nullptr;
    rowModel_.Reset();
    UIBase::Destroy();
}
