/*
 * Builds the expedition page's widget tree, sends numbered operations to the server and turns each
 * reply into a panel, list or countdown change. GetRoot starts Build, which binds the controls,
 * registers the listeners and then sends operation 1; HandleSkyInfo passes each reply to the
 * handler of its operation number. The selected area, the explored area and the seconds left live
 * in gCopySkyData(), while this class keeps the widgets, the schedules and `status`. Choosing an
 * area runs through SetDataBySelectedID, which ends by working out the button panels again from
 * `status` and the two selections. Scheduled callbacks hold plain pointers into the page, so
 * Destroy cancels them before it lets the tree go.
 */
#include "game/ui/copy/copy_sky.h"

#include <algorithm>

#include "engine/placeholder_words.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/data_links.h"
#include "game/data/reader/language_reader.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/copy/copy_sky_data.h"
#include "game/ui/copy/copy_sky_parts.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

CopySkyUI& gCopySkyUI() { return ModuleRegistry::Get<CopySkyUI>(); }

namespace {

constexpr const char* kSheet = "copy_sky.plist";
constexpr const char* kAreaPic = "areaPicture";
// Has to match panelDL_1 to panelDL_6 in the layout: the lookup table, the touch binding and the
// icon filling all loop up to it.
constexpr int kDropSlots = 6;
constexpr int kLackDiamond = 1001;
// The one refusal code of a collect reply that opens a common box (kLackDiamond) instead of the
// message box with an error text.
constexpr std::int64_t kRespLackDiamond = 1006;
constexpr engine::Color3 kDim{100, 100, 100};
constexpr engine::Color3 kOwn{255, 255, 255};

}  // namespace

namespace copy_sky {

// Element i of a table list entry; null when it has none.
engine::Value At(const engine::Value& list, std::size_t i) {
    // Table rows may be short or of another type, so a bad index gives a null value instead of an
    // out-of-range access; callers then fall back with AsInt(...).value_or(0).
    return list.is_array() && list.size() > i ? list[i] : engine::Value();
}

void Usable(engine::Widget* w, bool on) {
    w->SetTouchEnabled(on);
    w->SetBright(on);
}

void ShowPanel(engine::Widget* w, bool show) {
    w->SetVisible(show);
    w->SetTouchEnabled(show);
}

// Throws instead of returning null, so callers can use the tree unchecked. When the page's own
// layout fails, `root` is still unset and the next GetRoot tries again.
engine::RefPtr<engine::Widget> LoadOrThrow(const char* file) {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(file);
    if (!tree) throw engine::ScriptError(std::string("CopySky: layout ") + file + " did not load");
    return tree;
}

// Takes a model widget out of its place, keeping it for the copies.
engine::RefPtr<engine::Widget> TakeOut(engine::Widget* w) {
    // The reference is taken before the removal, because the parent may hold the only other one
    // and the widget would die with it.
    engine::RefPtr<engine::Widget> kept(w);
    w->RemoveFromParent(false);
    return kept;
}

}  // namespace copy_sky

using namespace copy_sky;

const LayoutLookups& CopySkyUI::Layout() {
    // Filled on the first call and kept for the life of the program. The lambda is there because
    // the numbered widgets are added by loops, which a plain initializer can't do.
    static const LayoutLookups kLookups = [] {
        LayoutLookups l{"CopySkyUI", kLayout, {
            {"listViewArea", "ListView"},
            {"listViewArea/panelAreaPic", "Panel"},
            {"panelAreaPic/panelBright", "Panel"},
            {"listViewAreaDes", "ListView"},
            {"listViewAreaDes/lblAreaDes", "Label"},
            {"imgTitle_1", "ImageView"},
            {"imgTitle_1/lblAreaName", "Label"},
            {"panelTick", "Panel"},
            {"panelDiaoluo", "Panel"},
            {"btnControlL", "Button"},
            {"btnControlR", "Button"},
            {"btnNormalList", "Button"},
            {"btnSociatyList", "Button"},
            {"panelBtnsStatus_1", "Panel"},
            {"panelBtnsStatus_1/btnChooseTime", "Button"},
            {"panelBtnsStatus_1/btnXunbao", "Button"},
            {"panelBtnsStatus_2", "Panel"},
            {"panelBtnsStatus_2/btnFinishNow", "Button"},
            {"panelBtnsStatus_2/lblLeftTime", "Label"},
            {"panelBtnsStatus_3", "Panel"},
            {"panelBtnsStatus_3/btnGetRewards", "Button"},
            {"panelBlank", "Panel"},
        }};
        // Adds the numbered names: three requirement labels, each paired with a tick of the same
        // number, then the drop slots.
        for (int i = 1; i <= 3; ++i) {
            l.widgets.push_back({"lblAreaRequire_" + std::to_string(i), "Label"});
            l.widgets.push_back({"panelTick/picTick_" + std::to_string(i), "ImageView"});
        }
        for (int i = 1; i <= kDropSlots; ++i) l.widgets.push_back({"panelDiaoluo/panelDL_" + std::to_string(i), "Panel"});
        return l;
    }();
    return kLookups;
}

const LayoutLookups& CopySkyUI::ChooseTimeLayout() {
    static const LayoutLookups kLookups{"CopySkyUI", kChooseLayout, {
        {"btnTime_1", "Button"}, {"btnTime_2", "Button"}, {"btnTime_3", "Button"},
    }};
    return kLookups;
}

const LayoutLookups& CopySkyUI::QuickComLayout() {
    static const LayoutLookups kLookups{"CopySkyUI", kQuickLayout, {
        {"btnOK", "Button"}, {"btnCancel", "Button"}, {"lblQuickCom_2", "Label"},
    }};
    return kLookups;
}

const LayoutLookups& CopySkyUI::ShowRewardLayout() {
    static const LayoutLookups kLookups{"CopySkyUI", kRewardLayout, {
        {"btnOK", "Button"}, {"listViewR", "ListView"}, {"listViewR/panelCell", "Panel"},
        {"panelCell/panelR_1", "Panel"}, {"panelCell/panelR_2", "Panel"}, {"panelCell/panelR_3", "Panel"},
        {"sliderR", "Slider"},
    }};
    return kLookups;
}

CopySkyUI::~CopySkyUI() { Destroy(); }

int CopySkyUI::SelectedIndex() const { return gCopySkyData().selectedMsg.index; }

// Builds lazily: the first call after construction, or after DidHide has dropped the tree, makes a
// new page; later calls return the same one.
engine::Widget* CopySkyUI::GetRoot() {
    if (!root) Build();
    return root.Get();
}

void CopySkyUI::Build() {
    root = LoadOrThrow(kLayout);
    if (gUIUsePlist) engine::SpriteFrameCache::Get().AddSpriteFramesWithFile(kSheet);
    auto* desc = W<engine::ListView>("listViewAreaDes");
    // The layout's own label becomes the model and one copy of it is pushed back, so the list
    // holds exactly one item. SetDataBySelectedID writes the description into that item 0.
    desc->SetItemModel(TakeOut(W<engine::Widget>("listViewAreaDes/lblAreaDes")));
    desc->SetBounceEnabled(true);
    desc->RemoveAllItems();
    desc->PushBackDefaultItem();
    BindControls();
    listArea_ = W<engine::ListView>("listViewArea");
    // The sample tile is taken out before the list is emptied and kept in areaModel_, since
    // BuildAreaList clones one tile per area from it on every rebuild.
    areaModel_ = TakeOut(W<engine::Widget>("listViewArea/panelAreaPic"));
    listArea_->SetItemModel(areaModel_);
    listArea_->RemoveAllItems();
    // A neutral starting state until the server answers: the duration can be chosen, but the start
    // button stays off because Normal never allows a start.
    SetBtnsStatus(Normal);
    ShowBlank(false);
    // The listeners go in before operation 1 is sent, so its reply can't arrive with nobody to
    // take it. `registered_` tells Destroy that there is something to remove.
    gEvent->Reg(ProtoId::NE_COPY_SKY_RESP, this, &CopySkyUI::HandleSkyInfo, "CopySky::HandleSkyInfo");
    gEvent->Reg(ProtoId::NE_GET_UNION_OCCUPYCITIES_RESP, this, &CopySkyUI::HandleOccupyCities, "CopySky::HandleOccupyCities");
    registered_ = true;
    SendOper(1);
    for (const char* b : {"btnNormalList", "btnSociatyList"}) ShowPanel(W(b), false);
}

void CopySkyUI::BindControls() {
    screen_kit::OnTouchEnded(W("btnControlL"), [this] { Move(-1); });
    screen_kit::OnTouchEnded(W("btnControlR"), [this] { Move(1); });
    screen_kit::OnTouchEnded(W("panelBtnsStatus_1/btnChooseTime"), [this] { OpenChooser(); });
    screen_kit::OnTouchEnded(W("panelBtnsStatus_1/btnXunbao"), [this] {
        CopySkyData& d = gCopySkyData();
        // The selection is a 1-based position in the list, while the request wants the area's id:
        // position 3 sends list[2]. A position outside the list, as with an empty list, sends
        // nothing.
        const auto& list = d.GetCurIndexs();
        const int i = d.selectedMsg.index;
        if (i < 1 || i > static_cast<int>(list.size())) return;
        SendOper(2, {{"fbType", d.selectedMsg.fbType}, {"fbNum", list[static_cast<std::size_t>(i - 1)]},
                     {"setTimeNum", d.GetSelectedTimePMin()}});
    });
    // This only asks for the price. The reply goes to OnPrice, which opens the dialog with it;
    // nothing is finished by this touch alone.
    screen_kit::OnTouchEnded(W("panelBtnsStatus_2/btnFinishNow"), [this] { SendOper(4); });
    screen_kit::OnTouchEnded(W("panelBtnsStatus_3/btnGetRewards"), [this] { SendOper(3, {{"useXZ", 0}}); });
    screen_kit::OnTouchEnded(W("panelBlank"), [this] { OnBlank(); });
    screen_kit::OnTouchEnded(W("btnNormalList"), [this] {
        if (gCopySkyData().selectedMsg.fbType == 1) return;
        gCopySkyData().selectedMsg = {1, 1};
        BuildAreaListNextFrame(1);
    });
    for (int k = 1; k <= kDropSlots; ++k) {
        engine::Widget* slot = W("panelDiaoluo/panelDL_" + std::to_string(k));
        slot->SetTouchEnabled(true);
        // The drop is looked up at the moment of the touch, so one binding per slot serves
        // whichever area is selected then. A slot beyond the area's drops does nothing: with 4
        // drops, slots 5 and 6 stay silent.
        screen_kit::OnTouchEnded(slot, [slot, k] {
            const engine::Value* row = gCopySkyData().GetSelectedAreaData();
            const engine::Value* drops = row != nullptr ? engine::Find(*row, "reward") : nullptr;
            if (drops == nullptr || !drops->is_array() || static_cast<int>(drops->size()) < k) return;
            const engine::Value& e = (*drops)[static_cast<std::size_t>(k - 1)];
            gCopyNeighbours().ShowDescribe(engine::AsInt(At(e, 0)).value_or(0),
                                           engine::AsInt(At(e, 1)).value_or(0), slot->WorldAnchorPosition());
        });
    }
}

void CopySkyUI::SendOper(int oper, const engine::Value& args) {
    if (gNetReq == nullptr) {
        engine::LogWarn("CopySky: no network client for operation {}", oper);
        return;
    }
    // The arguments travel nested beside the operation number, as in {"oper": 3, "args": {"useXZ":
    // 0}}; operations without arguments send an empty object.
    gNetReq->ReqCopySkyInfo(engine::Value{{"oper", oper}, {"args", args}});
}

void CopySkyUI::HandleSkyInfo(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    // A reply without "oper" reads as 0, which is no operation, so it ends in the warning and
    // changes nothing.
    switch (engine::GetInt(r, "oper", 0)) {
        case 1: return OnState(r);
        case 2: return OnStart(r);
        case 3: return OnCollect(r);
        case 4: return OnPrice(r);
        default: engine::LogWarn("CopySky: a reply of unknown operation is ignored: {}", r.dump());
    }
}

void CopySkyUI::OnState(const engine::Value& r) {
    const std::int64_t state = engine::GetInt(r, "uStatus", 0);
    if (state == 1) {
        BuildAreaListNextFrame(1);
        return;
    }
    if (state != 2) {
        engine::LogWarn("CopySky: unknown expedition state {}", state);
        return;
    }
    // The reply names the explored area by id; SetExploreMsg gives back the selection whose index
    // the list is then opened at, so the player lands on the running expedition.
    const CopySkyData::Selection explored = gCopySkyData().SetExploreMsg(engine::GetInt(r, "fbNum", 0));
    BuildAreaListNextFrame(explored.index);
    const std::int64_t left = engine::GetInt(r, "countDwnTime", 0);
    // No time left, or no time in the reply, means the expedition is done: the collect panel is
    // shown and no clock is started.
    if (left == 0) {
        SetBtnsStatus(Finish);
        return;
    }
    SetBtnsStatus(Searching);
    ClockStart(left);
}

void CopySkyUI::OnStart(const engine::Value& r) {
    const std::int64_t code = engine::GetInt(r, "reuqYzResultCode", 0);
    // A refused start shows the error and returns before anything is touched, so the chosen area
    // and duration stay as they were.
    if (code != 0) {
        Neighbours().ShowMessageBox(data_links::ErrorText(engine::Value(code)));
        return;
    }
    // `status` has to be Searching before SetDataBySelectedID runs, because that call ends in
    // ShowPanelsOfStatus, which shows the panel of the stored status. Set afterwards, the start
    // panel would be drawn once more.
    SetBtnsStatus(Searching);
    ClockStart(engine::GetInt(r, "countDwnTime", 0));
    const CopySkyData::Selection sel = gCopySkyData().selectedMsg;
    SetDataBySelectedID(sel.index);
    SetExploreArea(sel.fbType, sel.index);
}

void CopySkyUI::OnCollect(const engine::Value& r) {
    const engine::Value reward = engine::GetOr(r, "revcReward");
    const std::int64_t code = engine::GetInt(reward, "respCode", 0);
    if (code == kRespLackDiamond) {
        Neighbours().ShowCommonBox(kLackDiamond);
        return;
    }
    if (code != 0) {
        Neighbours().ShowMessageBox(data_links::ErrorText(engine::Value(code)));
        return;
    }
    // Rewards can arrive while the countdown is still running, when the expedition is finished
    // early; the page then moves on to the collect state first.
    if (status == Searching) SetBtnsStatus(Finish);
    const engine::Value* list = engine::Find(reward, "list");
    // A reply without a list is passed on as an empty array, so ShowRewards is always handed an
    // array.
    ShowRewards(list != nullptr && list->is_array() ? *list : engine::Value::array());
    // A clock left running would reach its end later and put the page back into the Finish state.
    StopClock();
}

void CopySkyUI::OnPrice(const engine::Value& r) { OpenQuickCom(engine::GetInt(r, "expendXzCount", 0)); }

void CopySkyUI::HandleOccupyCities(const EventArg& arg) {
    const engine::Value& r = arg.Data();
    if (!engine::GetBool(r, "result").value_or(false)) {
        Neighbours().ShowMessageBox(data_links::ErrorText(engine::Value(engine::GetInt(r, "code", 0))));
        return;
    }
    const engine::Value* data = engine::Find(r, "data");
    if (data == nullptr || !data->is_array()) return;
    std::vector<std::int64_t> cities;
    // Entries that are not integers are dropped one by one; the rest of the list is still used.
    for (const engine::Value& v : *data)
        if (auto n = engine::AsInt(v)) cities.push_back(*n);
    gCopySkyData().occupyCities = std::move(cities);
    // The ticks and the start button both come from IsMeetAreaReq, so they are worked out again
    // once the new city list is stored.
    ShowRequirements();
    ShowPanelsOfStatus();
}

void CopySkyUI::BuildAreaListNextFrame(int position) {
    // At most one rebuild is pending: a second request in the same frame replaces the first, and
    // the later position wins.
    if (listFrame_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(listFrame_);
    listFrame_ = screen_kit::FrameScheduler().ScheduleNextFrame(
        [this, position] {
            // The entry has fired, so its handle is forgotten first; otherwise a later rebuild or
            // Destroy would try to cancel a spent one.
            listFrame_ = engine::kNoSchedule;
            BuildAreaList(position);
        },
        "CopySky area list");
}

void CopySkyUI::BuildAreaList(int position) {
    listArea_->RemoveAllItems();
    listArea_->SetBounceEnabled(true);
    const std::vector<std::int64_t> ids = gCopySkyData().GetCurIndexs();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        listArea_->PushBackDefaultItem();
        engine::Widget* item = listArea_->GetItem(static_cast<int>(k));
        // An area id without a table row still gets a tile, which keeps tile k in step with ids[k]
        // and with the 1-based selection.
        const engine::Value* row = CopySkyData::AreaRow(ids[k]);
        const std::string picture = row != nullptr ? engine::GetString(*row, "picture", "") : "";
        // without its art the area's picture carries the area's name
        if (row != nullptr && !picture.empty()) engine::SetPictureWords(picture, engine::GetString(*row, "areaName", ""));
        auto pic = engine::MakeRef<engine::ImageView>();
        if (gUIUsePlist) {
            pic->LoadTexture(picture, engine::ImageKind::Frame);
        } else {
            pic->LoadTexture(gImagesPath + "/copy_sky/" + picture);
        }
        // SetExploreArea finds the picture by this name when it dims or lights the tiles.
        pic->SetName(kAreaPic);
        pic->SetPosition(screen_kit::SlotCentre(*item));
        // over the item's selection mark, which lights the tile around the picture
        item->AddChild(pic);
        item->SetTouchEnabled(true);
        // The position is captured by value and counted from 1, as selectedMsg.index is: the first
        // tile selects 1.
        screen_kit::OnTouchEnded(item, [this, i = static_cast<int>(k) + 1] { SetDataBySelectedID(i); });
    }
    if (!ids.empty()) {
        // Brings any asked position into the list: with 4 areas, 0 becomes 1 and 9 becomes 4. The
        // check for an empty list above is needed, since clamp must not get an upper bound below
        // its lower one.
        SetDataBySelectedID(std::clamp(position, 1, static_cast<int>(ids.size())));
        const CopySkyData::Selection explored = gCopySkyData().exploreMsg;
        // Stores the same explored area again; the point is to colour the pictures, which were
        // just made and have no dimming yet.
        SetExploreArea(explored.fbType, explored.index);
    }
    listArea_->JumpToPercentHorizontal(0);
}

// Selects the area at 1-based position i and refreshes all that depends on it. The index is stored
// first because the calls below read it from the shared data. An area without a table row gets the
// selection mark but leaves the texts, drops and buttons unchanged.
void CopySkyUI::SetDataBySelectedID(int i) {
    CopySkyData& d = gCopySkyData();
    d.selectedMsg.index = i;
    for (int k = 0; k < listArea_->GetItemCount(); ++k)
        engine::FindWidget<engine::Widget>(*listArea_->GetItem(k), "panelBright", kLayout)->SetVisible(k + 1 == i);
    const engine::Value* row = d.GetSelectedAreaData();
    if (row == nullptr) return;
    W<engine::Label>("imgTitle_1/lblAreaName")->SetTextDirect(engine::GetString(*row, "areaName", ""));
    auto* desc = W<engine::ListView>("listViewAreaDes");
    if (desc->GetItemCount() > 0)
        dynamic_cast<engine::Label&>(*desc->GetItem(0)).SetTextDirect(engine::GetString(*row, "description", ""));
    desc->JumpToTop();
    ShowRequirements();
    // All slots are emptied first, so an area with fewer drops doesn't keep icons of the one shown
    // before.
    for (int k = 1; k <= kDropSlots; ++k) W("panelDiaoluo/panelDL_" + std::to_string(k))->RemoveAllChildren(true);
    if (const engine::Value* drops = engine::Find(*row, "reward"); drops != nullptr && drops->is_array()) {
        for (std::size_t k = 0; k < std::min<std::size_t>(kDropSlots, drops->size()); ++k) {
            const engine::Value& e = (*drops)[k];
            // the drops carry no count: the icon shows none
            auto pic = DataManager::GetPicWithCount(engine::Value::array({At(e, 0), At(e, 1)}));
            engine::Widget* slot = W("panelDiaoluo/panelDL_" + std::to_string(k + 1));
            // A drop without a picture leaves its own slot empty; later drops keep their
            // positions, which the touch handlers rely on.
            if (!pic) continue;
            engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*pic);
            common_ui::ShrinkToFit(*icon, slot->GetContentSize());  // the icons are drawn for bigger cells
            icon->SetPosition(screen_kit::SlotCentre(*slot));
            slot->AddChild(icon);
        }
    }
    ShowPanelsOfStatus();
}

void CopySkyUI::ShowRequirements() {
    const CopySkyData& d = gCopySkyData();
    const engine::Value* row = d.GetSelectedAreaData();
    // Without a row the requirements read as an empty object, so level and attack show 0 and the
    // third line stays blank.
    const engine::Value req = row != nullptr ? engine::GetOr(*row, "req") : engine::Value::object();
    const CopySkyData::ReqDescription text = CopySkyData::GetAreaReqDes();
    auto L = [](const std::string& s) { return LanguageReader::GetString(s); };
    W<engine::Label>("lblAreaRequire_1")->SetTextDirect(L(text.lv_1) + std::to_string(engine::GetInt(req, "reqLv", 0)) + L(text.lv_2));
    W<engine::Label>("lblAreaRequire_2")->SetTextDirect(L(text.atk_1) + std::to_string(engine::GetInt(req, "reqAtk", 0)) + L(text.atk_2));
    const engine::Value* area = CopySkyData::AreaRow(engine::GetInt(req, "reqArea", 0));
    W<engine::Label>("lblAreaRequire_3")->SetTextDirect(area != nullptr ? L(text.area) + L(engine::GetString(*area, "areaName", "")) : "");
    const CopySkyData::ReqMet met = d.IsMeetAreaReq();
    W("panelTick/picTick_1")->SetVisible(met.level);
    W("panelTick/picTick_2")->SetVisible(met.attack);
    // `area` is optional. With no value the tick stays hidden here, yet SetBtnsStatus counts it as
    // met, so such an area can be started without a third tick.
    W("panelTick/picTick_3")->SetVisible(met.area.value_or(false));
}

// Records the explored area and dims the others. fbType 0 stands for no expedition and lights
// every picture. With {1, 2} stored and type 1 selected, tile 2 is lit and the rest are dimmed;
// with another type selected, all are dimmed.
void CopySkyUI::SetExploreArea(int fbType, int index) {
    CopySkyData& d = gCopySkyData();
    d.exploreMsg = {fbType, index};
    for (int k = 0; k < listArea_->GetItemCount(); ++k) {
        engine::Node* pic = listArea_->GetItem(k)->GetChildByName(kAreaPic);
        if (pic == nullptr) continue;
        const bool own = fbType == 0 || (fbType == d.selectedMsg.fbType && k + 1 == index);
        pic->SetColor(own ? kOwn : kDim);
    }
}

void CopySkyUI::ShowPanelsOfStatus() {
    const CopySkyData& d = gCopySkyData();
    const bool explored = d.exploreMsg.fbType != 0 || d.exploreMsg.index != 0;
    // Example: during a search in area 2, selecting area 3 hides all three panels, and going back
    // to area 2 brings the countdown panel back, because `status` has stayed Searching throughout.
    // With no explored area, the stored status is applied again, which rechecks the start button
    // for the new selection.
    SetBtnsStatus(explored && !d.IsTheSame() ? kNoPanels : status);
}

void CopySkyUI::SetBtnsStatus(int state) {
    auto* xunbao = W<engine::Button>("panelBtnsStatus_1/btnXunbao");
    ShowPanel(W("panelBtnsStatus_1"), state == Normal || state == NormalChooseT);
    ShowPanel(W("panelBtnsStatus_2"), state == Searching);
    ShowPanel(W("panelBtnsStatus_3"), state == Finish);
    Usable(W("panelBtnsStatus_1/btnChooseTime"), true);
    Usable(W("panelBtnsStatus_2/btnFinishNow"), true);
    Usable(W("panelBtnsStatus_3/btnGetRewards"), true);
    bool canStart = false;
    // Starting needs a chosen duration, an existing area row and every requirement met; in any
    // other state the button is off.
    if (state == NormalChooseT && gCopySkyData().GetSelectedAreaData() != nullptr) {
        const CopySkyData::ReqMet met = gCopySkyData().IsMeetAreaReq();
        canStart = met.level && met.attack && met.area.value_or(true);
    }
    Usable(xunbao, canStart);
    // kNoPanels is a way of showing, not a state of the expedition. Storing it would lose the
    // state to return to.
    if (state != kNoPanels) status = state;
}

void CopySkyUI::ClockStart(std::int64_t seconds) {
    // Stops an earlier clock first; two running at once would take two seconds off per tick.
    StopClock();
    CopySkyData& d = gCopySkyData();
    d.leftSecond = seconds;
    auto* label = W<engine::Label>("panelBtnsStatus_2/lblLeftTime");
    label->SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(seconds)));
    // With nothing left to count the text is set but no tick is scheduled.
    if (seconds <= 0) return;
    // The callback keeps a plain pointer to the label, so the clock must not outlive the widget
    // tree; Destroy stops it first.
    clock_ = screen_kit::FrameScheduler().Schedule(
        [this, label](float) {
            CopySkyData& data = gCopySkyData();
            data.leftSecond = data.leftSecond.value_or(0) - 1;
            if (*data.leftSecond >= 0) label->SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(*data.leftSecond)));
            // The end comes at -1, not at 0, so that "0" stays visible for a full second: from 3
            // the ticks give 2, 1, 0 and finish on the fourth.
            if (*data.leftSecond > -1) return;
            // The finish-at-once dialog is closed as well, since there is no waiting time left to
            // pay for.
            CloseQuickCom();
            StopClock();
            SetBtnsStatus(Finish);
        },
        1.0f, false, "CopySky countdown");
}

void CopySkyUI::StopClock() {
    if (clock_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(clock_);
    clock_ = engine::kNoSchedule;
}

void CopySkyUI::Move(int step) {
    const int n = listArea_->GetItemCount();
    const int p = gCopySkyData().selectedMsg.index;
    const int next = p + step;
    // The ends don't wrap around. The test for fewer than two tiles also keeps n - 1 below from
    // being zero.
    if (n < 2 || next < 1 || next > n) return;
    // Spreads the tiles evenly over the scroll range: with 5 areas, position 1 is 0%, 3 is 50% and
    // 5 is 100%.
    listArea_->JumpToPercentHorizontal(100.0f * static_cast<float>(next - 1) / static_cast<float>(n - 1));
    SetDataBySelectedID(next);
}

// Hiding drops the whole page instead of keeping it, so the next showing starts from a new tree
// and the server's current state.
void CopySkyUI::DidHide() {
    if (root) Destroy();
}

void CopySkyUI::Destroy() {
    // Schedules go first: their callbacks use the page and its widgets, which are released further
    // down. Calling Destroy again is harmless to the page's own members, as each step checks for
    // or resets what it has released; the destructor relies on this after DidHide.
    StopClock();
    for (engine::ScheduleHandle* h : {&listFrame_, &sliderFrame_}) {
        if (*h != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(*h);
        *h = engine::kNoSchedule;
    }
    // A page that was never built has no listeners to remove, and the event system may already be
    // gone when the destructor runs at shutdown.
    if (registered_ && gEvent != nullptr) {
        gEvent->Remove(ProtoId::NE_COPY_SKY_RESP, this, &CopySkyUI::HandleSkyInfo);
        gEvent->Remove(ProtoId::NE_GET_UNION_OCCUPYCITIES_RESP, this, &CopySkyUI::HandleOccupyCities);
    }
    registered_ = false;
    // The data module is looked up first, so it is cleared only if it exists.
    if (ModuleRegistry::Find<CopySkyData>() != nullptr) gCopySkyData().Destroy();
    for (engine::RefPtr<engine::Widget>* w : {&chooseTimeUI, &quickComUI, &showRewardUI, &root}) {
        if (*w) (*w)->RemoveFromParent(true);
        w->Reset();
    }
    areaModel_.Reset();
    rewardRowModel_.Reset();
    // This plain pointer led into the tree just released, so it is cleared together with it.
    listArea_ = nullptr;
    status = Normal;
}
