/*
 * Builds the popup from its layout, fills its list from the shared ranking holder, and redraws it
 * when a reply arrives. Init loads the layout, registers the listener, sends the request and then
 * draws whatever the holder already has. The first draw, a tab tap and a reply all end in
 * SetupRankList, which takes a list key made of the rank type plus a tab offset. Rows are clones
 * of two models taken from the layout, and the listening flag pairs the registration with its
 * removal.
 */
#include "game/ui/fight/fight_rank_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/shown_text.h"
#include "game/utils/utils.h"

namespace {

constexpr const char* kLayoutFile = "WorldBossRank.json";
constexpr std::size_t kTopRows = 3;

// Falls back to the given text itself when the language reader returns anything but a string, so a
// label is not left blank by a missing translation.
std::string L(const char* text) {
    engine::Value v = LanguageReader::Get(text);
    return v.is_string() ? v.get<std::string>() : std::string(text);
}

template <typename T>
T* In(const engine::Widget& root, const char* path) {
    return engine::FindWidget<T>(root, path, kLayoutFile);
}

}  // namespace

FightRankUI::FightRankUI() : UIBase(kLayoutFile) {}

// Destroy clears the flag, so this removal acts only on an object that ends while still
// registered; the event system would otherwise keep a handler holding a dead pointer.
FightRankUI::~FightRankUI() {
    if (listening_ && gEvent) gEvent->Remove(gEventId.E_FIGHT_RANK_RESP, this, "HandleFightRankResp");
}

const LayoutLookups& FightRankUI::Layout() {
    // Built once, on the first call. The paths run from the layout's root, and a widget looked up
    // below under a new name or type needs its entry here changed too.
    static const LayoutLookups kLayout{"FightRankUI", kLayoutFile, {
        {"mainPanel", "Panel"},
        {"mainPanel/btnScoreRank", "Button"},
        {"mainPanel/btnOneHitRank", "Button"},
        {"mainPanel/ImageTitle", "ImageView"},
        {"mainPanel/listRank", "ListView"},
        {"mainPanel/listRank/panelTop3RankRow", "Panel"},
        {"mainPanel/listRank/panelTop3RankRow/imgAvatar", "ImageView"},
        {"mainPanel/listRank/panelTop3RankRow/panelRankIcon", "Panel"},
        {"mainPanel/listRank/panelRankRow", "Panel"},
        {"mainPanel/listRank/panelRankRow/lblRank", "Label"},
        {"mainPanel/listRank/panelRankRow/lblName", "Label"},
        {"mainPanel/listRank/panelRankRow/lblValueTitle", "Label"},
        {"mainPanel/listRank/panelRankRow/lblValue", "Label"},
        {"mainPanel/listRank/panelRankRow/LabelAtk", "Label"},
        {"mainPanel/listRank/panelRankRow/LabelDef", "Label"},
        {"mainPanel/lblMyRank", "Label"},
        {"mainPanel/lblMyValueTitle", "Label"},
        {"mainPanel/lblMyValue", "Label"},
        {"mainPanel/lblRefreshTip", "Label"},
        {"mainPanel/Slider", "Slider"},
        {"mainPanel/btnOk", "Button"},
    }};
    return kLayout;
}

bool FightRankUI::Init(int rankType) {
    auto root = engine::LoadLayout(kLayoutFile);
    // Leaving before the listener is registered and the request is sent means a failed Init has
    // nothing to undo.
    if (!root) return false;
    UIBase::Init(root);
    uiLayer->SetTouchPriority(UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    nRankType = rankType;
    // Registered before InitData sends the request, so the reply cannot come ahead of its
    // listener. Removal has to use the same event, owner and handler name.
    gEvent->Reg(gEventId.E_FIGHT_RANK_RESP, this, "HandleFightRankResp",
                [this](const EventArg& arg) { HandleFightRankResp(arg); });
    listening_ = true;
    // Must be set before InitUI, whose first SetupRankList reads the holder through this pointer.
    oRankData = &gRankData();
    InitData(rankType);
    InitUI(rankType);
    InitEvents();
    return true;
}

void FightRankUI::InitData(int rankType) {
    if (gNetReq) gNetReq->ReqGetRank({{"rankType", rankType}});
}

void FightRankUI::InitUI(int rankType) {
    mainPanel = Find<engine::Widget>("mainPanel");
    btnScoreRank = In<engine::Button>(*mainPanel, "btnScoreRank");
    btnOneHitRank = In<engine::Button>(*mainPanel, "btnOneHitRank");
    listRank = In<engine::ListView>(*mainPanel, "listRank");
    // Both models are held by counted references because the list is emptied below; a plain
    // pointer would be left dangling once the list let go of its children, and SetupRankList
    // clones them on each redraw.
    panelTop3RankRow = engine::RefPtr<engine::Widget>(In<engine::Widget>(*listRank, "panelTop3RankRow"));
    panelRankRow = engine::RefPtr<engine::Widget>(In<engine::Widget>(*listRank, "panelRankRow"));
    lblMyRank = In<engine::Label>(*mainPanel, "lblMyRank");
    lblMyValueTitle = In<engine::Label>(*mainPanel, "lblMyValueTitle");
    lblMyValue = In<engine::Label>(*mainPanel, "lblMyValue");
    lblRefreshTip = In<engine::Label>(*mainPanel, "lblRefreshTip");
    // The score arena and ranked fights have a single list each, so their tab buttons are hidden
    // and also made deaf to touches.
    const bool tabs = rankType != FightRankData::RANK_TYPE_PVP && rankType != FightRankData::RANK_TYPE_RANK_FIGHT;
    for (engine::Button* tab : {btnScoreRank, btnOneHitRank}) {
        tab->SetVisible(tabs);
        tab->SetTouchEnabled(tabs);
    }
    In<engine::ImageView>(*mainPanel, "ImageTitle")->SetVisible(rankType == FightRankData::RANK_TYPE_RANK_FIGHT);
    listRank->SetItemModel(panelRankRow);
    listRank->RemoveAllItems();
    listRank->RemoveAllChildren();
    // The bare rank type is the key of the score list, since the score tab's offset is 0.
    SetupRankList(rankType);
    if (gUtils) gUtils->SetupScrollIndicator(listRank, In<engine::Slider>(*mainPanel, "Slider"), false);
}

void FightRankUI::InitEvents() {
    std::weak_ptr<void> alive = AliveToken();
    // the manager forgets the pop-up too, so that the next ranking button opens one again; that
    // may end this object, so nothing follows it
    screen_kit::OnTouchEnded(In<engine::Button>(*mainPanel, "btnOk"), alive, [this] {
        Close();
        if (gUIMgr) gUIMgr->CloseFightRank();
    });
    screen_kit::OnTouchEnded(btnScoreRank, alive, [this] { SelectTab(true); });
    screen_kit::OnTouchEnded(btnOneHitRank, alive, [this] { SelectTab(false); });
    // Matches the score list that InitUI has just drawn.
    btnScoreRank->SetHighlighted(true);
    btnOneHitRank->SetHighlighted(false);
}

void FightRankUI::SelectTab(bool score) {
    btnScoreRank->SetHighlighted(score);
    btnOneHitRank->SetHighlighted(!score);
    // For the world boss, type 2, the score tab gives key 2 + 0 = 2 and the one-hit tab 2 + 10 =
    // 12.
    SetupRankList(nRankType + (score ? FightRankData::RANK_TAB_SCORE : FightRankData::RANK_TAB_DAMAGE));
}

void FightRankUI::SetupRankList(int listKey) {
    // Cleared before the check for an empty list, so that the rows of another tab do not stay
    // under the new title.
    listRank->RemoveAllItems();
    std::string title = L("当前积分:");
    // True for keys 11 and 12, the one-hit lists of the two bosses.
    if (listKey == FightRankData::RANK_TYPE_DAILY + FightRankData::RANK_TAB_DAMAGE ||
        listKey == FightRankData::RANK_TYPE_BOSS + FightRankData::RANK_TAB_DAMAGE) {
        title = L("一击伤害:");
    }
    const bool rankFight = listKey == FightRankData::RANK_TYPE_RANK_FIGHT;
    for (engine::Label* label : {lblMyValueTitle, lblMyValue, lblRefreshTip}) label->SetVisible(!rankFight);
    lblMyValueTitle->SetTextDirect(title);
    const std::vector<RankData>& rows = oRankData->List(listKey);
    // An empty list leaves the own line as it was.
    if (rows.empty()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Indexes 0 to 2 take the top row model and later ones the plain row. FillRow makes the
        // same split on the place, i + 1, and looks up widgets by it, so both tests must use
        // kTopRows.
        auto row = (i < kTopRows ? panelTop3RankRow : panelRankRow)->Clone();
        FillRow(*row, rows[i], i + 1, listKey, title);
        listRank->PushBackCustomItem(row);
    }
    const MyRankData& mine = oRankData->Mine(listKey);
    lblMyRank->SetTextDirect(std::to_string(mine.myRank));
    // Ranked fights hide the value label, so it is left alone for them.
    if (!rankFight) lblMyValue->SetTextDirect(std::to_string(mine.rankValue));
}

void FightRankUI::FillRow(engine::Widget& row, const RankData& data, std::size_t place, int listKey,
                          const std::string& title) {
    In<engine::Label>(row, "lblName")->SetTextDirect(ShownText(data.userName));
    const bool rankFight = listKey == FightRankData::RANK_TYPE_RANK_FIGHT;
    auto* valueTitle = In<engine::Label>(row, "lblValueTitle");
    auto* value = In<engine::Label>(row, "lblValue");
    auto* atk = In<engine::Label>(row, "LabelAtk");
    auto* def = In<engine::Label>(row, "LabelDef");
    valueTitle->SetVisible(!rankFight);
    value->SetVisible(!rankFight);
    atk->SetVisible(rankFight);
    def->SetVisible(rankFight);
    if (rankFight) {
        atk->SetTextDirect(L("进攻队伍总攻击") + "：" + ShownText(data.atk));
        def->SetTextDirect(L("防守队伍总防御") + "：" + ShownText(data.def));
    } else {
        valueTitle->SetTextDirect(title);
        value->SetTextDirect(ShownText(data.rankValue));
    }
    // Later rows show the rank as the server gave it and stop here, as the avatar and medal belong
    // to the top row model.
    if (place > kTopRows) {
        In<engine::Label>(row, "lblRank")->SetTextDirect(L("第") + ShownText(data.rank) + L("名"));
        return;
    }
    In<engine::ImageView>(row, "imgAvatar")->LoadTexture(CardResReader::GetAvatarPathByCardId(data.cardId));
    // Medals follow the place in the list, not the rank the server wrote.
    auto medal = engine::MakeRef<engine::ImageView>();
    // The place is 1 to 3 here, giving pub_order_1.png to pub_order_3.png.
    medal->LoadTexture(fmt::format("{}/common/pub_order_{}.png", gImagesPath, place));
    medal->SetName("imgMedal");
    // in the middle of its place, no larger than it: a wider medal would run over the avatar
    engine::Widget* icon = In<engine::Widget>(row, "panelRankIcon");
    const engine::Size room = icon->GetContentSize(), art = medal->GetContentSize();
    // The smaller ratio keeps the shape and fits both sides: art of 120 by 80 in a room of 60 by
    // 60 gives min(0.5, 0.75) = 0.5, so it is drawn at 60 by 40. Smaller art is not enlarged.
    if (art.width > room.width || art.height > room.height) medal->SetScale(std::min(room.width / art.width, room.height / art.height));
    medal->SetPosition({room.width / 2, room.height / 2});
    icon->AddChild(medal);
}

void FightRankUI::HandleFightRankResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    const auto result = reply.is_object() ? reply.find("result") : reply.end();
    // Only a boolean true counts as success; a missing result, a number or a string leads to the
    // error box.
    const bool ok = reply.is_object() && result != reply.end() && result->is_boolean() && result->get<bool>();
    if (!ok) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    // A reply that is not whole changes nothing and redraws nothing.
    if (!oRankData->ParseData(reply)) return;
    // The key comes from the reply's own type, not from nRankType. A type that is not a number
    // becomes 0, which is the key of no list.
    SetupRankList(static_cast<int>(engine::AsInt(reply.at("type")).value_or(0)));
}

void FightRankUI::Close() {
    // Makes a second call, or one before the popup stands on a layer, do nothing.
    if (!uiLayer || !uiLayer->GetParent()) return;
    // The removal runs the clean-up, which may drop the member's reference; this local one keeps
    // the touch group alive until the call returns.
    engine::RefPtr<engine::TouchGroup> keep = uiLayer;
    keep->RemoveFromParent(true);
}

void FightRankUI::Destroy() {
    if (listening_ && gEvent) gEvent->Remove(gEventId.E_FIGHT_RANK_RESP, this, "HandleFightRankResp");
    // Cleared so that the destructor does not remove the listener a second time.
    listening_ = false;
    UIBase::Destroy();
}
