/*
 * Shows the tower page: the floor in play with its rewards and defenders, the tickets, the sweep,
 * reset and challenge buttons, and a box for every fifth floor. Init loads and sorts the floor
 * table, builds the widgets and registers for replies and user data; Destroy undoes the
 * registrations. nLastTowerId holds the floor in play: the user data observer and the reset reply
 * change it, and RefreshUI redraws from it. Challenge, sweep and reset send requests, and the page
 * is redrawn when a successful reset or sweep reply arrives.
 */
#include "game/ui/train_tower/train_tower.h"
#include "game/ui/screen_kit.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/narrow.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/model_reader.h"
#include "game/data/reader/tower_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/scene/fight/fight_rows.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kFile = "TrainTower.json";
constexpr const char* kCellFile = "TrainTowerCell.json";
constexpr std::int64_t kFirstFloorId = 101;
constexpr std::int64_t kLackDiamondCode = 1006;
constexpr int kLackDiamondBox = 1001;
constexpr float kModelMix = 0.2f;
constexpr std::int64_t kResetCosts[] = {50, 50, 50, 50};
constexpr std::int64_t kLaterResetCost = 50;

std::string TextOf(const engine::Value& row, const char* key) { return competition::TextOf(engine::GetOr(row, key)); }

}  // namespace

const LayoutLookups& TrainTower::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainTower", kFile, {
            {"imgBg", "ImageView"}, {"lblRestTicket", "Label"}, {"lblCostTicket", "Label"}, {"lblCostGem", "Label"},
            {"listTrainProgress", "ListView"}, {"btnSaoDang", "Button"}, {"panelTeamInfo/btnTeamSet", "Button"},
            {"btnChallenge", "Button"}, {"btnReset", "Button"}, {"panelRole", "Panel"},
            {"processImage/blackImage/rewardList", "ListView"}, {"processImage/blackImage/rewardList/Panel", "Panel"},
            {"processImage/blackImage/rewardList/Panel/Label", "Label"},
            {"processImage/blackImage/rewardList/Panel/Image", "ImageView"},
        }};
        // These are the five places UpdateDefenceTeam fills, so the numbers must match the
        // positions it accepts.
        for (int pos = 1; pos <= 5; ++pos) l.widgets.push_back({"panelRole/panelModel" + std::to_string(pos), "Panel"});
        return l;
    }();
    return kLayout;
}

const LayoutLookups& TrainTower::CellLayout() {
    static const LayoutLookups kLayout{"TrainTower", kCellFile, {
        {"lblLayerName", "Label"}, {"lblContent", "Label"}, {"lblLayerNumber", "Label"},
        {"imgAvatar1", "ImageView"}, {"imgAvatar2", "ImageView"}, {"imgAvatar3", "ImageView"},
    }};
    return kLayout;
}

TrainTower::TrainTower() = default;
TrainTower::~TrainTower() { Destroy(); }

// A negative count is taken as 0. With 2 resets used the third entry applies; with 4 or more the
// index is past the table and the later cost is used.
std::int64_t TrainTower::ResetCost(std::int64_t resetsUsed) {
    const std::size_t at = static_cast<std::size_t>(std::max<std::int64_t>(resetsUsed, 0));
    return at < std::size(kResetCosts) ? kResetCosts[at] : kLaterResetCost;
}

// A stored floor of 0 becomes the lowest floor in the table, or 101 while the table is empty.
// Needs the sorted list, since it reads the front row.
std::int64_t TrainTower::FloorIdOf(std::int64_t lastTowerId) const {
    if (lastTowerId != 0) return lastTowerId;
    return tTowerListData.empty() ? kFirstFloorId : engine::GetInt(tTowerListData.front(), "id", kFirstFloorId);
}

// Relies on the ascending sort, as it reads the back row; an empty table gives 0.
std::int64_t TrainTower::LastFloorId() const {
    return tTowerListData.empty() ? 0 : engine::GetInt(tTowerListData.back(), "id", 0);
}

// The sorting comes before FloorIdOf, which reads the front row, and the loading before
// InitRewardBox, which counts the rows. Rows are appended, so a second call on the same object
// would list each floor twice.
TrainTower* TrainTower::Init(engine::RefPtr<engine::Widget> layout) {
    rootPanel = std::move(layout);
    for (const auto& [id, row] : TrainTowerReader::GetAllData().GetRows()) tTowerListData.push_back(row);
    std::stable_sort(tTowerListData.begin(), tTowerListData.end(), [](const engine::Value& a, const engine::Value& b) {
        return engine::GetInt(a, "id", 0) < engine::GetInt(b, "id", 0);
    });
    nLastTowerId = FloorIdOf(gDataMgr != nullptr ? gDataMgr->GetUserinfo().lastTowerId : 0);
    InitUI();
    InitEvents();
    InitRewardBox();
    // Registration follows all the building, so a cell layout that fails to load throws before
    // anything has to be removed, and registered_ stays false.
    gEvent->Reg(gEventId.E_RESET_TOWER_RESP, this, &TrainTower::HandleResetTowerResp);
    gEvent->Reg(gEventId.E_USER_GOODS_UPDATE, this, &TrainTower::HandlePropListUpdate);
    gEvent->Reg(ProtoId::NE_TOWER_SWEEP_RESP, this, &TrainTower::HandleTowerSaoDangResp);
    if (gDataMgr != nullptr) {
        gDataMgr->GetUserinfo().AddObserverForKey("towerResetTimes", this);
        gDataMgr->GetUserinfo().AddObserverForKey("lastTowerId", this);
    }
    registered_ = true;
    return this;
}

// May run more than once: the destructor calls it too, and the flag lets only the first call after
// Init remove anything.
void TrainTower::Destroy() {
    if (!registered_) return;
    registered_ = false;
    if (gEvent != nullptr) {
        gEvent->Remove(gEventId.E_RESET_TOWER_RESP, this, &TrainTower::HandleResetTowerResp);
        gEvent->Remove(gEventId.E_USER_GOODS_UPDATE, this, &TrainTower::HandlePropListUpdate);
        gEvent->Remove(ProtoId::NE_TOWER_SWEEP_RESP, this, &TrainTower::HandleTowerSaoDangResp);
    }
    if (gDataMgr != nullptr) {
        gDataMgr->GetUserinfo().RemoveObserverForKey("towerResetTimes", this);
        gDataMgr->GetUserinfo().RemoveObserverForKey("lastTowerId", this);
    }
}

void TrainTower::InitUI() {
    engine::Widget& root = *rootPanel;
    auto* bg = engine::FindWidget<engine::ImageView>(root, "imgBg", kFile);
    bg->LoadTexture(gMapsPath + "/battle_scene_bg_tower_bg.pvr.ccz");
    bg->SetScale(gScale);
    lblRestTicket = engine::FindWidget<engine::Label>(root, "lblRestTicket", kFile);
    lblCostGem = engine::FindWidget<engine::Label>(root, "lblCostGem", kFile);
    saoDangButton = engine::FindWidget<engine::Button>(root, "btnSaoDang", kFile);
    ShowTickets();
    engine::FindWidget<engine::Label>(root, "lblCostTicket", kFile)->SetTextDirect("1");
    SetResetTowerCost();
    listTowers = engine::FindWidget<engine::ListView>(root, "listTrainProgress", kFile);
    // SetupTowerList later adds its one row from this model, so a missing cell layout stops the
    // page here.
    engine::RefPtr<engine::Widget> cell = engine::LoadLayout(kCellFile);
    if (!cell) throw engine::ScriptError("TrainTower: TrainTowerCell.json did not load");
    listTowers->SetItemModel(cell);
    SetSweepButton();
}

void TrainTower::InitEvents() {
    // Some handlers capture `this`; bound with this token, they no longer run once the object is
    // gone.
    std::weak_ptr<void> alive = alive_;
    engine::Widget& root = *rootPanel;
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(root, "panelTeamInfo/btnTeamSet", kFile), alive, [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        if (gUIMgr != nullptr) gUIMgr->OpenTeamSetUI({[] {
                                                         if (gUIMgr != nullptr) gUIMgr->CloseTeamSetUI();
                                                     },
                                                     TeamListData::TEAM_TYPE_ATTACK});
    });
    screen_kit::OnTouchEnded(saoDangButton, alive, [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        if (gNetReq != nullptr) gNetReq->TowerSaoDangReq();
    });
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(root, "btnChallenge", kFile), alive, [this] { OnChallenge(); });
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(root, "btnReset", kFile), alive, [this] { OnReset(); });
}

void TrainTower::ShowCleared() {
    screen_kit::ShowTitledBox(kClearedText, kClearedTitle);
}

void TrainTower::OnChallenge() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // Past the last floor no request goes out: if the last row has id 130, floor 131 shows the
    // cleared box and returns before the guide step too.
    if (nLastTowerId > LastFloorId()) {
        ShowCleared();
        return;
    }
    if (gNetReq != nullptr) gNetReq->RequestChallengeTower({{"towerId", nLastTowerId}});
    // The guide's tower step ends on this tap.
    if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide()) competition::SendGuideNext();
}

// Only the button titled "确认" resets.
void TrainTower::OnReset() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    screen_kit::AskSure(
        kResetAsk, [] { if (gNetReq != nullptr) gNetReq->RequestResetTower(); }, "确认");
}

// Binds the buttons again on opening, after Init has bound them once, then draws the floor and its
// defenders, which Init leaves undrawn.
void TrainTower::DidOpenUI() {
    InitEvents();
    RefreshUI();
}

// The order matters: SetupTowerList sets nLastTowerCfgIndex, and UpdateDefenceTeam takes its floor
// from it.
void TrainTower::RefreshUI() {
    SetupTowerList();
    UpdateDefenceTeam();
    SetBtnLabel();
}

void TrainTower::SetupTowerList() {
    listTowers->RemoveAllItems();
    if (tTowerListData.empty()) return;
    listTowers->PushBackDefaultItem();
    std::size_t index = 0;
    bool found = false;
    for (std::size_t i = 0; i < tTowerListData.size(); ++i) {
        if (engine::GetInt(tTowerListData[i], "id", 0) == nLastTowerId) {
            index = i;
            found = true;
        }
    }
    // A matching row is used as found, an id above the last floor shows the last one as cleared,
    // and anything else keeps index 0. With floors 101 to 130, 115 gives index 14, 131 gives 29
    // and 99 gives 0.
    if (!found && nLastTowerId > LastFloorId()) {
        ShowCleared();
        index = tTowerListData.size() - 1;
    } else if (!found) {
        // Below the first floor or between rows: the first floor stands in.
        engine::LogWarn("TrainTower: floor {} is not in the tower table; showing the first floor", nLastTowerId);
    }
    // Counted from 1, so index 14 is stored as 15; UpdateDefenceTeam subtracts the 1 again.
    nLastTowerCfgIndex = index + 1;
    const engine::Value& floor = tTowerListData[index];
    engine::Widget* row = listTowers->GetItem(0);
    engine::FindWidget<engine::Label>(*row, "lblLayerName", kCellFile)->SetTextDirect(TextOf(floor, "name"));
    engine::FindWidget<engine::Label>(*row, "lblContent", kCellFile)->SetTextDirect(TextOf(floor, "description"));
    engine::FindWidget<engine::Label>(*row, "lblLayerNumber", kCellFile)->SetTextDirect(TextOf(floor, "title"));
    const engine::Value rewards = engine::GetOr(floor, "showReward", engine::Value::array());
    std::weak_ptr<void> alive = alive_;
    // Only three pictures are filled, so further rewards are ignored. The item id is the second
    // element of an entry; an entry too short yields a null id.
    for (std::size_t k = 0; k < 3 && rewards.is_array() && k < rewards.size(); ++k) {
        const engine::Value& entry = rewards[k];
        const engine::Value itemId = entry.is_array() && entry.size() > 1 ? entry[1] : engine::Value();
        auto* image = engine::FindWidget<engine::ImageView>(*row, "imgAvatar" + std::to_string(k + 1), kCellFile);
        image->SetTouchEnabled(true);
        image->LoadTexture(ItemPropReader::GetSmallPic(itemId).file);
        // The tag is an int: an id too large for it becomes kNoTag, and one that is no integer
        // becomes 0.
        image->SetTag(engine::NarrowToInt(engine::AsInt(itemId).value_or(0)).value_or(engine::Node::kNoTag));
        screen_kit::OnTouchEnded(image, alive, [image, itemId] {
            if (gUIMgr != nullptr) gUIMgr->ShowDescribeWithItem(itemId, image->ConvertToWorldSpace({0, 0}));
        });
    }
}

void TrainTower::UpdateDefenceTeam() {
    if (tTowerListData.empty()) return;
    const engine::Value& floor = tTowerListData[nLastTowerCfgIndex - 1];
    currentDefenseName = TextOf(floor, "name");
    const engine::Value composition = engine::GetOr(floor, "composition", engine::Value::array());
    if (!composition.is_array()) return;
    // The last entry stands for the whole team: its card's level becomes currentDefenseLevel, or 0
    // when the card has no row. A malformed last entry leaves the previous level.
    if (!composition.empty() && composition.back().is_array() && composition.back().size() > 1) {
        const engine::Value* card = CardReader::Get(engine::Value(engine::AsInt(composition.back()[1]).value_or(0)));
        currentDefenseLevel = card != nullptr ? engine::GetOr(*card, "level", 0) : engine::Value(0);
    }
    // Each entry pairs a position with a card id, so [3, 2001] puts card 2001 in panelModel3.
    // Short entries and positions outside 1 to 5 are skipped, because no panel is looked up for
    // them.
    for (const auto& entry : composition) {
        if (!entry.is_array() || entry.size() < 2) continue;
        const auto pos = engine::AsInt(entry[0]);
        if (!pos || *pos < 1 || *pos > 5) continue;
        auto* panel = engine::FindWidget<engine::Widget>(*rootPanel, "panelRole/panelModel" + std::to_string(*pos), kFile);
        // Emptied before the art is looked up, so a refresh does not stack figures and a card
        // without a model leaves its place bare.
        panel->RemoveAllNodes();
        // The path runs from card to resource row to modelId to model row to file name; a gap at
        // any step ends in an empty name, and the place is skipped.
        const engine::Value& res = CardResReader::Get(entry[1]);
        const std::int64_t modelId = res.is_object() ? engine::GetInt(res, "modelId", 0) : 0;
        const engine::Value* model = modelId != 0 ? ModelConfigReader::Get(engine::Value(modelId)) : nullptr;
        const std::string file = model != nullptr ? TextOf(*model, "modelFileName") : std::string();
        if (file.empty()) continue;
        auto skeleton = engine::SkeletonAnimation::Create("models/" + file + ".json", "models/" + file + ".atlas", 1.0f);
        if (!skeleton) continue;
        skeleton->SetMix("idle", "attack", kModelMix);
        skeleton->SetMix("attack", "idle", kModelMix);
        skeleton->SetAnimation(0, "idle", true);
        skeleton->SetScaleX(-1.0f);  // the defenders face left
        // without art they stand in as the battle's enemy figures, with their names
        skeleton->SetStandInFigure({fight_rows::FighterName(res), false});
        skeleton->SetPosition(panel->FromCorner({panel->GetContentSize().width / 2, 0}));
        panel->AddNode(skeleton);
    }
}

// Sweeping is open only while lastTowerId lies below maxTowerId: 105 against 112 enables the
// button, 112 against 112 does not. It reads the user data itself, where 0 is not yet turned into
// the first floor.
void TrainTower::SetSweepButton() {
    const bool can = gDataMgr != nullptr && gDataMgr->GetUserinfo().lastTowerId < gDataMgr->GetUserinfo().maxTowerId;
    saoDangButton->SetEnabled(can);
    saoDangButton->SetBright(can);
    saoDangButton->SetTouchEnabled(can);
}

// Resets left are those allowed minus those used: 3 allowed and 1 used leave 2, shown in the
// title. At 0 or below the button turns grey and ignores touches. Without the addition manager one
// reset is allowed.
void TrainTower::SetBtnLabel() {
    const std::int64_t allowed = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.extraTowerRefreshCount : 1;
    const std::int64_t used = gDataMgr != nullptr ? gDataMgr->GetUserinfo().towerResetTimes : 0;
    const std::int64_t left = allowed - used;
    auto* reset = engine::FindWidget<engine::Button>(*rootPanel, "btnReset", kFile);
    if (left > 0) {
        reset->SetTouchEnabled(true);
        reset->SetTitleTextDirect(localizable::LanguageGet("重置(") + std::to_string(left) + localizable::LanguageGet(")"));
        reset->SetColor({255, 255, 255});
    } else {
        reset->SetTouchEnabled(false);
        reset->SetTitleTextDirect(localizable::LanguageGet("无法重置"));
        reset->SetColor({128, 128, 128});
    }
    SetSweepButton();
}

void TrainTower::SetResetTowerCost() {
    const std::int64_t used = gDataMgr != nullptr ? gDataMgr->GetUserinfo().towerResetTimes : 0;
    lblCostGem->SetTextDirect(std::to_string(ResetCost(used)));
}

void TrainTower::ShowTickets() {
    lblRestTicket->SetTextDirect(std::to_string(proplistData().GetPropCountById(kTicketItem)) + "/3");
}

// A new floor only changes the number; the list and the defenders follow at the next RefreshUI. A
// value that is no integer counts as 0 and so gives the first floor.
void TrainTower::ObservedKeyChange(const std::string& key, const engine::Value& value) {
    if (key == "towerResetTimes") SetResetTowerCost();
    if (key == "lastTowerId") nLastTowerId = FloorIdOf(engine::AsInt(value).value_or(0));
}

void TrainTower::HandleResetTowerResp(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    // A reply without `result` counts as a failure, since an absent value is not equal to true.
    if (engine::GetBool(r, "result") != true) {
        if (engine::GetInt(r, "code") == kLackDiamondCode) {
            Neighbours().ShowCommonBox(kLackDiamondBox);
            return;
        }
        screen_kit::ShowBox("重置失败");
        return;
    }
    // Reads the floor directly, so the redraw does not depend on whether the observer has already
    // been told.
    nLastTowerId = FloorIdOf(gDataMgr != nullptr ? gDataMgr->GetUserinfo().lastTowerId : 0);
    RefreshUI();
}

void TrainTower::HandleTowerSaoDangResp(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    if (engine::GetBool(r, "result") != true) {
        const std::int64_t code = engine::GetInt(r, "code").value_or(0);
        screen_kit::ShowBox(Neighbours().ErrorCodeText(code));
        return;
    }
    if (gUIMgr != nullptr) gUIMgr->ShowTowerSaoDang(engine::GetOr(r, "data", engine::Value::array()));
    // nLastTowerId is not read anew here, so the redraw shows the floor the observer last stored.
    RefreshUI();
}

void TrainTower::HandlePropListUpdate(const EventArg&) { ShowTickets(); }

void TrainTower::InitRewardBox() {
    auto* list = engine::FindWidget<engine::ListView>(*rootPanel, "processImage/blackImage/rewardList", kFile);
    auto* model = engine::FindWidget<engine::Widget>(*list, "Panel", kFile);
    // The row model sits inside the list itself, so this reference keeps it alive when
    // RemoveAllItems clears the list.
    engine::RefPtr<engine::Widget> keep(model);
    list->SetItemModel(keep);
    list->RemoveAllItems();
    // Whole groups of five only: 23 floors give 4 boxes, labelled 5, 10, 15 and 20.
    const std::size_t boxes = tTowerListData.size() / 5;
    std::weak_ptr<void> alive = alive_;
    for (std::size_t i = 1; i <= boxes; ++i) {
        list->PushBackDefaultItem();
        engine::Widget* row = list->GetItem(static_cast<int>(i - 1));
        engine::FindWidget<engine::Label>(*row, "Label", kFile)
            ->SetTextDirect(localizable::LanguageGet("第") + std::to_string(i * 5) + localizable::LanguageGet("层"));
        auto* box = engine::FindWidget<engine::ImageView>(*row, "Image", kFile);
        box->SetTouchEnabled(true);
        // Since i starts at 1, the first box shows item kFirstBoxItem + 1 and the second
        // kFirstBoxItem + 2.
        const engine::Value item(kFirstBoxItem + static_cast<std::int64_t>(i));
        screen_kit::OnTouchEnded(box, alive, [box, item] {
            if (gUIMgr != nullptr) gUIMgr->ShowDescribeWithItem(item, box->ConvertToWorldSpace({0, 0}));
        });
    }
}
