/*
 * Shows the player beside a matched rival and starts the ranked battle against that rival. Init
 * sends the match request and fills the player's own side; HandleMatchResp fills the other side
 * and stores rivalId, which the fight button needs. The fight button only sends a request: the
 * battle begins in HandleFightResp, from the server's reply. Both handlers stay registered from
 * the end of Init until Destroy, and registered_ keeps track of that. After the battle, or on the
 * back button, the screen closes and the ranked tab is told to open again.
 */
#include "game/ui/competition/rank_fight_ready.h"

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/card_res_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/scene/fight/fight_layer.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/competition/rank_fight_ui.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kFile = "RankFightReady.json";
constexpr int kNoSkip = 1;

// A reply without a code is shown as code 0.
void ErrorBox(const engine::Value& r) { screen_kit::ShowBox(Neighbours().ErrorCodeText(engine::GetInt(r, "code").value_or(0))); }

// The ready screen offers no reward rows and no help request.
class ReadyDelegate : public FightDelegate {};

}  // namespace

const LayoutLookups& RankFightReady::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"RankFightReady", kFile, {
            {"imgLeftPortrait", "ImageView"}, {"imgRightPortrait", "ImageView"}, {"btnBack", "Button"},
            {"btnFight", "Button"}, {"btnRefreshMatch", "Button"},
        }};
        // Adds five rows for each fighter panel, so the list ends with 5 + 2 x 5 = 15 entries. The
        // paths, such as panelLeftFighter/lblRank, must match the ones FindSide puts together.
        for (const char* panel : {"panelLeftFighter", "panelRightFighter"}) {
            for (const char* label : {"lblRank", "lblName", "lblAttackValue", "lblDefenceValue"})
                l.widgets.push_back({std::string(panel) + "/" + label, "Label"});
            l.widgets.push_back({std::string(panel) + "/imgModalIcon", "ImageView"});
        }
        return l;
    }();
    return kLayout;
}

RankFightReady::RankFightReady() : UIBase("RankFightReady (RankFightReady.json)") {}

RankFightReady::~RankFightReady() { Destroy(); }

// Runs from the destructor too, possibly for a second time; registered_ then stops it from
// removing the handlers again. It also covers a screen whose Init threw before the handlers were
// registered.
void RankFightReady::Destroy() {
    UIBase::Destroy();
    if (!registered_ || gEvent == nullptr) return;
    registered_ = false;
    gEvent->Remove(gEventId.E_RANK_FIGHT_MATCH_RESP, this, &RankFightReady::HandleMatchResp);
    gEvent->Remove(gEventId.E_RANK_FIGHT_FIGHT_RESP, this, &RankFightReady::HandleFightResp);
}

// The values fill Side by position, so their order has to follow its members. The portrait has its
// own name because it is not looked up under the fighter's panel.
RankFightReady::Side RankFightReady::FindSide(const char* panel, const char* portrait) {
    const std::string p(panel);
    return {Find<engine::ImageView>(portrait), Find<engine::ImageView>(p + "/imgModalIcon"), Find<engine::Label>(p + "/lblRank"),
            Find<engine::Label>(p + "/lblName"), Find<engine::Label>(p + "/lblAttackValue"), Find<engine::Label>(p + "/lblDefenceValue")};
}

void RankFightReady::Init(const std::string& layout) {
    engine::RefPtr<engine::Widget> panel = engine::LoadLayout(layout);
    if (!panel) throw engine::ScriptError("RankFightReady: " + layout + " did not load");
    // The base takes the panel before the first Find, which searches the loaded layout.
    UIBase::Init(panel);
    // Sent before the listeners: the reply can only come in a later frame.
    if (gNetReq != nullptr) gNetReq->ReqMatchRankFightCompetitor({{"matchType", 0}});
    left_ = FindSide("panelLeftFighter", "imgLeftPortrait");
    right_ = FindSide("panelRightFighter", "imgRightPortrait");
    btnRefreshMatch = Find<engine::Button>("btnRefreshMatch");
    FillOwnSide();
    // Closing drops this screen: nothing of it is used after.
    screen_kit::OnTouchEnded(Find<engine::Button>("btnBack"), AliveToken(), [] {
        if (gUIMgr != nullptr) gUIMgr->CloseFightReady();
        gRankFightUI().DidOpenUI();
    });
    screen_kit::OnTouchEnded(Find<engine::Button>("btnFight"), AliveToken(), [this] {
        // No rival matched yet: nothing to fight.
        if (!rivalId || gNetReq == nullptr) return;
        // The id goes back just as the match reply gave it, with no conversion.
        gNetReq->ReqRankFightFight({{"enemyUserId", *rivalId}});
    });
    screen_kit::OnTouchEnded(btnRefreshMatch, AliveToken(), [] {
        // Sends matchType 1, where opening the screen sends 0. Both replies arrive in
        // HandleMatchResp, which replaces the rival shown.
        if (gNetReq != nullptr) gNetReq->ReqMatchRankFightCompetitor({{"matchType", 1}});
    });
    gEvent->Reg(gEventId.E_RANK_FIGHT_MATCH_RESP, this, &RankFightReady::HandleMatchResp);
    gEvent->Reg(gEventId.E_RANK_FIGHT_FIGHT_RESP, this, &RankFightReady::HandleFightResp);
    registered_ = true;
}

// A rank without a tier leaves the icon as it is.
void RankFightReady::ShowTier(const Side& side, std::int64_t rank) {
    if (const engine::Value* tier = RankFightUI::TierOf(rank))
        side.tier->LoadTexture(gImagesPath + "/common_2/" + competition::TextOf(engine::GetOr(*tier, "rankIcon2")) + ".png");
}

// The portrait is that of the attack team's card at position 5; if there is none, or its card is
// unknown, the layout's picture stays. Rank and name come from the ranked tab's stored own info,
// not from a request of this screen.
void RankFightReady::FillOwnSide() {
    if (const auto general = teamlistData().GetUserCardId(TeamListData::TEAM_TYPE_ATTACK, 5)) {
        if (const auto card = cardlistData().GetCardInfo(engine::Value(*general))) {
            left_.portrait->LoadTexture(DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "largeImageId"));
            left_.portrait->SetScale(gScale);
        }
    }
    const engine::Value& own = gRankFightUI().getOwnInfo();
    if (const auto rank = engine::GetInt(own, "Ranking")) ShowTier(left_, *rank);
    // A Ranking of 42 gives "No.42"; a missing one gives just "No.", since TextOf turns null into
    // an empty text.
    left_.rank->SetTextDirect("No." + competition::TextOf(engine::GetOr(own, "Ranking")));
    left_.name->SetTextDirect(competition::TextOf(engine::GetOr(own, "User_Name")));
    // Both numbers belong to the attack team: the pair's first value is its attack, the second its
    // defence.
    const auto attack = teamlistData().GetTeamATKAndDEFByType(TeamListData::TEAM_TYPE_ATTACK);
    left_.attack->SetTextDirect(std::to_string(attack.first));
    left_.defence->SetTextDirect(std::to_string(attack.second));
}

// A failed reply, or one without User_Zone_Id, returns before anything is changed, so the earlier
// rival and the labels still agree and the fight button keeps its target.
void RankFightReady::HandleMatchResp(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    if (engine::GetBool(r, "result") != true) {
        ErrorBox(r);
        return;
    }
    const engine::Value zone = engine::GetOr(r, "User_Zone_Id");
    if (zone.is_null()) {
        engine::LogWarn("RankFightReady: the match reply names no rival; the rival stays");
        return;
    }
    rivalId = zone;
    const engine::Value cardId = engine::GetOr(r, "Card_SerialId");
    // A card id that is not a number gives the null value, which the is_object check below turns
    // away just like a card without art.
    const engine::Value& art = engine::AsInt(cardId) ? CardResReader::Get(engine::Value(*engine::AsInt(cardId))) : EventArg::NullValue();
    // A card without art leaves the layout's portrait.
    if (art.is_object()) {
        right_.portrait->LoadTexture(gCardsPath + "/large_photo/" + competition::TextOf(engine::GetOr(art, "largeImageId")) + ".png");
        right_.portrait->SetScale(gScale);
    }
    if (const auto rank = engine::GetInt(r, "Ranking")) ShowTier(right_, *rank);
    right_.rank->SetTextDirect("No." + competition::TextOf(engine::GetOr(r, "Ranking")));
    right_.name->SetTextDirect(competition::TextOf(engine::GetOr(r, "User_Name")));
    right_.attack->SetTextDirect(competition::TextOf(engine::GetOr(r, "Attack_Count")));
    right_.defence->SetTextDirect(competition::TextOf(engine::GetOr(r, "Defence_Count")));
    // A missing count is taken as 0. With 3 left, the title shows 3 between the two text pieces
    // and the button works; with 0 it shows 0 and the button takes no touch until a later match
    // reply brings a higher count.
    const std::int64_t left = engine::GetInt(r, "Leave_Fight_Count").value_or(0);
    btnRefreshMatch->SetTitleTextDirect(localizable::LanguageGet("刷新对手(") + std::to_string(left) + localizable::LanguageGet(")"));
    btnRefreshMatch->SetTouchEnabled(left > 0);
    btnRefreshMatch->SetBright(left > 0);
}

void RankFightReady::HandleFightResp(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    if (engine::GetBool(r, "result") != true) {
        ErrorBox(r);
        return;
    }
    if (gUIMgr == nullptr) return;
    FightData record;
    // The record is parsed as ARENA_FIGHT but goes straight to the fight scene instead of through
    // the FIGHT_START_PVP event, so the competition controller's follow-up, with its arena refresh
    // and guide step, does not run for it.
    record.Parse(r, true, FightData::ARENA_FIGHT);
    record.enemyName = record.tEnemyInfo.userName;
    record.enemyLevel = record.tEnemyInfo.level;
    // The screen is dropped by CloseFightReady inside the completion: nothing of it is used after.
    gUIMgr->EnterFightScene(record, [](bool won, std::int64_t, int advice) {
        if (gUIMgr == nullptr) return;
        gUIMgr->ExitFightScene();
        gUIMgr->CloseFightReady();
        gRankFightUI().DidOpenUI();
        if (!won && advice != -1) gUIMgr->OpenFightFailUI(advice);
    }, std::make_shared<ReadyDelegate>(), std::nullopt, kNoSkip);
}

// Passes the refresh on to the ranked tab; nothing on this screen is redrawn.
void RankFightReady::FleshRankFightInfo() { gRankFightUI().DidOpenUI(); }
