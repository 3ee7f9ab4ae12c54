/*
 * Fills a competition panel from server replies and turns its taps into requests or other screens.
 * Init finds the widgets and registers three reply handlers, and has to run before DidOpenUI,
 * which asks for the info and wires the buttons. The info reply goes through HandleRankFightInfo
 * to ShowMyInfo, ShowTop3 and ShowReports. Replies write nowChangeCount, havenBuyCount and isOne,
 * and the button handlers read them at tap time. The reward box is held in armature, which ShowBox
 * creates or hides and HandleYesterdayReward replaces.
 */
#include "game/ui/competition/rank_fight_ui.h"

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "game/common/color_label.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"

namespace {

constexpr const char* kFile = "RankFight.json";
constexpr const char* kBoxEffect = "treasure150305";
constexpr const char* kBoxStandIn = "奖励";
constexpr float kBoxStandInHeight = 100;  // inside the 110-high box panel
constexpr std::int64_t kRewardRankLimit = 1500;
constexpr int kRankFightRankType = 5;
constexpr int kRankFightRewardCategory = 4;
constexpr float kReportFontSize = 16;

using engine::Color3;
// In the report rows orange names a rival the player beat, red a rival who won and also the time,
// and yellow-green the resulting rank.
constexpr Color3 kRed{255, 0, 0}, kOrange{245, 99, 10}, kYellowGreen{154, 205, 50};

std::string T(std::string_view text) { return localizable::LanguageGet(text); }

void ErrorBox(const engine::Value& r) { screen_kit::ShowBox(Neighbours().ErrorCodeText(engine::GetInt(r, "code").value_or(0))); }

}  // namespace

RankFightUI& gRankFightUI() { return ModuleRegistry::Get<RankFightUI>(); }

const LayoutLookups& RankFightUI::Layout() {
    static const LayoutLookups kLayout{"RankFightUI", kFile, {
        {"panelUp/listTopmost", "ListView"}, {"panelDown/listFightReport", "ListView"},
        {"panelDown/listFightReport/panelItem", "Panel"}, {"Panel_46", "Panel"}, {"Panel_46/Image_47", "ImageView"},
        {"Label_42", "Label"}, {"lblMyRank", "Label"}, {"lblRestCount", "Label"}, {"lblMedalName", "Label"},
        {"imgMedalIcon", "ImageView"}, {"Label_51", "Label"}, {"lblAtkWinPercentWo", "Label"},
        {"lblDfcWinPercentWo", "Label"}, {"PanelTips", "Panel"}, {"PanelTips/Label_41", "Label"},
        {"PanelTips/ButtonBuy", "Button"}, {"PanelTips/ButtonNotBuy", "Button"}, {"btnReadyFight", "Button"},
        {"btnAddCount", "Button"}, {"btnVisitRecord", "Button"}, {"btnVisitRank", "Button"},
        {"btnVisitReward", "Button"}, {"Button_8", "Button"}, {"btn_help", "Button"},
        {"panelUp/listTopmost/cell1/lblName", "Label"}, {"panelUp/listTopmost/cell1/imgAvatar", "ImageView"},
        {"panelUp/listTopmost/cell1/lblAtkWinPercent", "Label"}, {"panelUp/listTopmost/cell1/lblDfcWinPercent", "Label"},
        {"panelUp/listTopmost/cell2/lblName", "Label"}, {"panelUp/listTopmost/cell3/lblName", "Label"},
    }};
    return kLayout;
}

RankFightUI::RankFightUI() = default;
// The panel is reference-counted and may outlive this object, so its node events are emptied to
// keep them from calling back into it.
RankFightUI::~RankFightUI() {
    Destroy();
    if (rootPanel) {
        rootPanel->SetEventHandler(engine::NodeEvent::Enter, {});
        rootPanel->SetEventHandler(engine::NodeEvent::Exit, {});
        rootPanel->SetEventHandler(engine::NodeEvent::Cleanup, {});
    }
}

template <typename T>
T* RankFightUI::Find(std::string_view path) const {
    // Dereferences rootPanel without a test, so it may run only once BasicUI::Init has taken the
    // panel.
    return engine::FindWidget<T>(*rootPanel, path, kFile);
}

// Scans the rows in table order and returns a pointer into the config table, which the caller does
// not own. Null means that no row matched or that the config reader is not there.
const engine::Value* RankFightUI::TierOf(std::int64_t rank) {
    if (gConfigReader == nullptr) return nullptr;
    for (const auto& [id, row] : gConfigReader->GetTable("rankFight_config").GetRows()) {
        const engine::Value interval = engine::GetOr(row, "rankInterval");
        // A row without a usable interval is passed over instead of ending the search. Both ends
        // count: with [11, 20] the ranks 11 and 20 match, and 21 goes on to the next row.
        if (!interval.is_array() || interval.size() < 2) continue;
        const auto from = engine::AsInt(interval[0]), to = engine::AsInt(interval[1]);
        if (from && to && *from <= rank && rank <= *to) return &row;
    }
    return nullptr;
}

void RankFightUI::Init(engine::RefPtr<engine::Widget> panel) {
    BasicUI::Init(std::move(panel));
    InitUI();
    // The cache has to know the armature's data before MakeBox creates a box by this name, so it
    // is added ahead of the first info reply.
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/" + kBoxEffect + "/" + kBoxEffect + ".ExportJson");
    gEvent->Reg(gEventId.E_RANK_FIGHT_INFO_RESP, this, &RankFightUI::HandleRankFightInfo);
    gEvent->Reg(ProtoId::NE_XINGZUAN_BUY_RESP, this, &RankFightUI::HandleXingZuanBuy);
    gEvent->Reg(ProtoId::NE_RANK_FIGHT_YESTERDAY_REWARD_RESP, this, &RankFightUI::HandleYesterdayReward);
    registered_ = true;
}

void RankFightUI::Destroy() {
    if (!registered_) return;
    // Destroy can run twice, at the panel's clean-up and from the destructor. Clearing the flag
    // first makes the second call return at once.
    registered_ = false;
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_RANK_FIGHT_INFO_RESP, this, &RankFightUI::HandleRankFightInfo);
    gEvent->Remove(ProtoId::NE_XINGZUAN_BUY_RESP, this, &RankFightUI::HandleXingZuanBuy);
    gEvent->Remove(ProtoId::NE_RANK_FIGHT_YESTERDAY_REWARD_RESP, this, &RankFightUI::HandleYesterdayReward);
}

void RankFightUI::InitUI() {
    listTopmostRank = Find<engine::ListView>("panelUp/listTopmost");
    listReport = Find<engine::ListView>("panelDown/listFightReport");
    // The template row is itself an item of the list, so the RefPtr keeps it alive while
    // RemoveAllItems empties the list. ShowReports later builds its rows from this model.
    engine::RefPtr<engine::Widget> item(Find<engine::Widget>("panelDown/listFightReport/panelItem"));
    listReport->SetItemModel(item);
    listReport->RemoveAllItems();
    rewardPanel = Find<engine::Widget>("Panel_46");
    // kept so that a tier found after a reply without one brings the caption back
    tierCaption_ = Find<engine::Label>("Label_51")->GetText();
    // Lets go of a box from an earlier panel, so that ShowBox builds a new one inside the current
    // rewardPanel.
    armature.Reset();
    ControlTipsOfBuy(false);
}

void RankFightUI::DidOpenUI() {
    if (gNetReq != nullptr) gNetReq->ReqRankFightInfo();
    InitEvents();
    ControlTipsOfBuy(false);
}

void RankFightUI::InitEvents() {
    // The weak reference expires when this object dies, which lets a late tap be told from a live
    // one.
    std::weak_ptr<void> alive = alive_;
    auto wire = [&](const char* path, std::function<void()> fn) {
        screen_kit::OnTouchEnded(Find<engine::Widget>(path), alive, std::move(fn));
    };
    wire("btnReadyFight", [this] {
        // First place is tested before the count: at rank 1 with 0 challenges left the first-place
        // message shows, at rank 5 with 0 left the no-challenge message, and at rank 5 with 1 left
        // the ready screen opens.
        if (isOne) screen_kit::ShowBox(kFirstText);
        else if (nowChangeCount > 0) {
            if (gUIMgr != nullptr) gUIMgr->ShowRankFightReady();
        } else screen_kit::ShowBox(kNoChallengeText);
    });
    wire("btnAddCount", [this] { ControlTipsOfBuy(true); });
    wire("PanelTips/ButtonBuy", [this] {
        // Passing this as the owner lets HandleXingZuanBuy recognise the answer to this request
        // through IsOwnReply.
        if (gNetReq != nullptr) gNetReq->XingZuanBuyReq({{"recharge_type", 1}, {"Order_Count", 1}}, this);
    });
    wire("PanelTips/ButtonNotBuy", [this] { ControlTipsOfBuy(false); });
    wire("Panel_46", [] {
        if (gNetReq != nullptr) gNetReq->RankFightYesterdayRewardReq();
    });
    wire("btnVisitRecord", [this] { ShowFightRecord(); });
    wire("btnVisitRank", [] {
        if (gUIMgr != nullptr) gUIMgr->ShowFightRank(kRankFightRankType);
    });
    wire("btnVisitReward", [] {
        if (gUIMgr != nullptr) gUIMgr->ShowRankRewardInfo(kRankFightRewardCategory);
    });
    wire("Button_8", [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
        if (gUIMgr != nullptr) gUIMgr->OpenTeamSetUI({[] {
                                                         if (gUIMgr != nullptr) gUIMgr->CloseTeamSetUI();
                                                     },
                                                     TeamListData::TEAM_TYPE_EXPLORE});
    });
    wire("btn_help", [] {
        screen_kit::ShowHelpBox(UIDef::UI_ID_PAIWEI_FIGHT, 17);
    });
}

// Visibility, touch and order change together, so the hidden pop-up takes no taps and the shown
// one is raised to order 3. The price is worked out at each showing and follows havenBuyCount: 0
// purchases give 10, 2 give 30.
void RankFightUI::ControlTipsOfBuy(bool show) {
    auto* tips = Find<engine::Widget>("PanelTips");
    tips->SetVisible(show);
    tips->SetTouchEnabled(show);
    tips->SetLocalZOrder(show ? 3 : 0);
    if (!show) return;
    Find<engine::Label>("PanelTips/Label_41")
        ->SetTextDirect(T("是否消耗") + std::to_string(BuyPrice(havenBuyCount)) + T("星钻购买一次挑战机会？"));
}

void RankFightUI::ShowFightRecord() {
    // The record screen is built at the first tap and kept for later ones. A layout that fails to
    // load throws before oFightRecordUI is set, so the next tap tries again.
    if (!oFightRecordUI) {
        engine::RefPtr<engine::Widget> layout = engine::LoadLayout("ArenaFightRecord.json");
        if (!layout) throw engine::ScriptError("RankFightUI: ArenaFightRecord.json did not load");
        oFightRecordUI = std::make_unique<FightRecord>();
        oFightRecordUI->Init(layout, [] {}, FightRecord::RECORD_TYPE_RANK);
    }
    if (oFightRecordUI->IsShown() || gUIMgr == nullptr) return;
    gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(oFightRecordUI->GetUILayer()));
}

// A refused reply or one without myinfo returns before a widget changes. A missing top3 or lastlog
// counts as an empty array, which leaves one empty cell and no reports.
void RankFightUI::HandleRankFightInfo(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    if (engine::GetBool(r, "result") != true) {
        ErrorBox(r);
        return;
    }
    const engine::Value* info = engine::Find(r, "myinfo");
    if (info == nullptr || !info->is_object()) {
        engine::LogWarn("RankFightUI: the info reply has no myinfo; the tab keeps what it shows");
        return;
    }
    ShowMyInfo(*info);
    ShowTop3(engine::GetOr(r, "top3", engine::Value::array()));
    ShowReports(engine::GetOr(r, "lastlog", engine::Value::array()));
}

void RankFightUI::ShowMyInfo(const engine::Value& info) {
    Find<engine::Label>("Label_42")->SetTextDirect(competition::TextOf(engine::GetOr(info, "Yesterday_Rank")));
    const auto yesterday = engine::GetInt(info, "Yesterday_Rank");
    // The box needs a flag of 1 and a rank within the limit: 1500 qualifies, 1501 does not. An
    // absent flag or rank makes the condition false, so an incomplete reply shows the idle
    // picture.
    ShowBox(engine::GetInt(info, "Yesterday_Reward_Flag") == 1 && yesterday && *yesterday <= kRewardRankLimit);
    ownInfo = info;
    havenBuyCount = engine::GetInt(info, "Ranking_Buy_Count").value_or(0);
    const auto rank = engine::GetInt(info, "Ranking");
    Find<engine::Label>("lblMyRank")->SetTextDirect(competition::TextOf(engine::GetOr(info, "Ranking")));
    nowChangeCount = engine::GetInt(info, "Ranking_Fight_Point").value_or(0);
    Find<engine::Label>("lblRestCount")->SetTextDirect(std::to_string(nowChangeCount));
    const engine::Value* tier = rank ? TierOf(*rank) : nullptr;
    auto* medal = Find<engine::Label>("lblMedalName");
    if (tier != nullptr) {
        Find<engine::Label>("Label_51")->SetTextDirect(tierCaption_);
        medal->SetVisible(true);
        medal->SetTextDirect(competition::TextOf(engine::GetOr(*tier, "rankName")));
        Find<engine::ImageView>("imgMedalIcon")
            ->LoadTexture(gImagesPath + "/common_2/" + competition::TextOf(engine::GetOr(*tier, "rankIcon1")) + ".png");
    } else {
        Find<engine::Label>("Label_51")->SetTextDirect(T("当前段位（无）"));
        medal->SetVisible(false);
    }
    // These totals come from the client's own team data, not from the reply: the pair's first
    // number for the attack team, its second for the defence team.
    const auto attack = teamlistData().GetTeamATKAndDEFByType(TeamListData::TEAM_TYPE_ATTACK);
    const auto defence = teamlistData().GetTeamATKAndDEFByType(TeamListData::TEAM_TYPE_DEFENCE);
    Find<engine::Label>("lblAtkWinPercentWo")->SetTextDirect(std::to_string(attack.first));
    Find<engine::Label>("lblDfcWinPercentWo")->SetTextDirect(std::to_string(defence.second));
    // A missing rank does not count as first, so the ready button then goes on to check the
    // challenge count.
    isOne = rank && *rank <= 1;
}

// The claimable box; without art it stands in as a figure, so that the player sees something to tap.
engine::RefPtr<engine::Armature> RankFightUI::MakeBox() {
    engine::RefPtr<engine::Armature> box = engine::Armature::Create(kBoxEffect);
    box->SetStandInFigure({kBoxStandIn, true, kBoxStandInHeight});
    return box;
}

// Switches the panel between the idle picture, which takes no taps, and the claimable box. The box
// is created on first need and afterwards only hidden, so a later reply can show it again.
void RankFightUI::ShowBox(bool claimable) {
    havenReward = claimable;
    auto* idle = Find<engine::ImageView>("Panel_46/Image_47");
    rewardPanel->SetTouchEnabled(claimable);
    idle->SetVisible(!claimable);
    if (!claimable) {
        if (armature) armature->SetVisible(false);
        return;
    }
    if (!armature) {
        engine::RefPtr<engine::Armature> box = MakeBox();
        box->SetPosition(screen_kit::SlotCentre(*rewardPanel));
        rewardPanel->AddNode(box);
        armature = box;
    }
    armature->SetVisible(true);
    if (auto* box = dynamic_cast<engine::Armature*>(armature.Get())) box->GetAnimation().Play("Animation1", 1);
}

void RankFightUI::ShowTop3(const engine::Value& top3) {
    const std::size_t count = top3.is_array() ? top3.size() : 0;
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Widget* cell = Find<engine::Widget>("panelUp/listTopmost/cell" + std::to_string(i + 1));
        // With two entries cells 1 and 2 show and cell 3 is hidden; with none only cell 1 stays. A
        // cell past the end reads an empty object, so text from an earlier reply is written over
        // too.
        cell->SetVisible(i < count || i == 0);
        const engine::Value entry = i < count ? top3[i] : engine::Value::object();
        engine::FindWidget<engine::Label>(*cell, "lblName", kFile)->SetTextDirect(competition::TextOf(engine::GetOr(entry, "User_Name")));
        if (i != 0) continue;
        // With nobody ranked the first cell stays, empty.
        const engine::Value cardId = engine::GetOr(entry, "Card_SerialId");
        engine::FindWidget<engine::ImageView>(*cell, "imgAvatar", kFile)
            ->LoadTexture(engine::AsInt(cardId) ? CardResReader::GetAvatarPathByCardId(cardId) : std::string());
        engine::FindWidget<engine::Label>(*cell, "lblAtkWinPercent", kFile)->SetTextDirect(competition::TextOf(engine::GetOr(entry, "Attack_Count")));
        engine::FindWidget<engine::Label>(*cell, "lblDfcWinPercent", kFile)->SetTextDirect(competition::TextOf(engine::GetOr(entry, "Defence_Count")));
    }
}

void RankFightUI::ShowReports(const engine::Value& lastlog) {
    // Rows and reportTexts_ are cleared together and filled together, so that the same index means
    // the same report in both.
    listReport->RemoveAllItems();
    reportTexts_.clear();
    if (!lastlog.is_array()) return;
    for (const auto& log : lastlog) {
        std::vector<std::pair<std::string, Color3>> pieces;
        const Color3 white{255, 255, 255};
        pieces.push_back({competition::TextOf(engine::GetOr(log, "time")) + " ", kRed});
        const std::string who = competition::TextOf(engine::GetOr(log, "User_Name"));
        // The signs of the two fields choose the sentence. Won 1, attack -1: a challenger was
        // beaten; won 1, attack 1: the player's attack succeeded; won 0, attack 1: it failed; won
        // 0, attack -1: a challenger won. A missing field counts as 0, so a report with neither
        // lands in the last case.
        const std::int64_t won = engine::GetInt(log, "isWonWin").value_or(0);
        const std::int64_t attack = engine::GetInt(log, "isAttack").value_or(0);
        if (won > 0 && attack < 0) {
            pieces.insert(pieces.end(), {{who, kOrange}, {T("不自量力地挑战您，"), white}, {T("被您轻松击败了。"), white}});
        } else if (won > 0) {
            pieces.insert(pieces.end(), {{T("您击败了"), white}, {who + T("。"), kOrange}});
        } else if (attack > 0) {
            pieces.insert(pieces.end(), {{T("您向"), white}, {who, kRed}, {T("发起挑战，被他轻松击败！"), white}});
        } else {
            pieces.insert(pieces.end(), {{who, kRed}, {T("击败了您。"), white}});
        }
        // The sign picks rise, fall or no change, and rankValue supplies the new rank: change 3
        // with value 12 reports a rise to rank 12. At 0 no rank is written.
        const std::int64_t change = engine::GetInt(log, "rankChange").value_or(0);
        const std::string rankText =
            T("第") + competition::TextOf(engine::GetOr(log, "rankValue")) + T("名") + T("。");
        if (change > 0) pieces.insert(pieces.end(), {{T("你的排名上升至"), white}, {rankText, kYellowGreen}});
        else if (change < 0) pieces.insert(pieces.end(), {{T("你的排名下降至"), white}, {rankText, kYellowGreen}});
        else pieces.push_back({T("你的排名不变。"), white});

        listReport->PushBackDefaultItem();
        engine::Widget* item = listReport->GetItem(listReport->GetItemCount() - 1);
        const engine::Size size = item->GetContentSize();
        std::unique_ptr<ColorLabel> block = ColorLabel::create(size.width, size.height, kReportFontSize);
        std::string plain;
        for (const auto& [text, color] : pieces) {
            block->AddString(engine::Value(text), "Arial", color);
            plain += text;
        }
        engine::RefPtr<engine::Layer> layer(block->GetLayer());
        layer->SetPosition(item->FromCorner({0, 0}));
        item->AddNode(layer);
        reportTexts_.push_back(plain);
    }
}

void RankFightUI::HandleXingZuanBuy(const EventArg& arg) {
    // The growth plan's purchase answers under the same id: only this tab's own purchase counts.
    if (!gRequestOwners().IsOwnReply(ProtoId::NE_XINGZUAN_BUY_RESP, this)) return;
    ControlTipsOfBuy(false);
    const engine::Value& r = arg.Data();
    if (engine::GetBool(r, "result") != true) {
        ErrorBox(r);
        return;
    }
    // No new counts are read from the reply; both are advanced here, which also moves the next
    // price, from 10 to 20 after the first purchase.
    ++nowChangeCount;
    ++havenBuyCount;
    Find<engine::Label>("lblRestCount")->SetTextDirect(std::to_string(nowChangeCount));
}

void RankFightUI::HandleYesterdayReward(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    if (engine::GetBool(r, "result") != true) {
        ErrorBox(r);
        return;
    }
    // The waiting box is taken out and a new one plays the opening, so the frame handler below
    // belongs to this opening alone.
    if (armature) armature->RemoveFromParent(true);
    armature.Reset();
    engine::RefPtr<engine::Armature> box = MakeBox();
    box->SetPosition(screen_kit::SlotCentre(*rewardPanel));
    rewardPanel->AddNode(box);
    armature = box;
    // The handler keeps a raw pointer, since a RefPtr stored in the box's own animation would form
    // a cycle and keep the box from being freed.
    engine::Armature* raw = box.Get();
    std::weak_ptr<void> alive = alive_;
    box->GetAnimation().SetFrameEventCallFunc([this, alive, raw](const std::string& ev, int) {
        // The alive test comes first because this object may be gone when a frame event arrives.
        if (alive.expired() || ev != "aniFinish") return;
        raw->RemoveFromParent(true);
        // Cleared only if it still points at this box, so a newer one put there in the meantime is
        // kept.
        if (armature.Get() == raw) armature.Reset();
        screen_kit::ShowBox(kMailedText);
        rewardPanel->SetTouchEnabled(false);
        Find<engine::ImageView>("Panel_46/Image_47")->SetVisible(true);
        havenReward = false;
    });
    box->GetAnimation().Play("Animation2", 0);
}
