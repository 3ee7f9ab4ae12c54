/*
 * Draws the guild's city battles from two arrays of reply data, one for each side, and a second
 * panel with one city's fighters. InitData fills the arrays and redraws when the layout is loaded;
 * Init loads the layout, starts the observer and binds the buttons, but adds no rows itself. The
 * side in listType picks the array that is drawn and goes along with the fighter requests. Join
 * and leave taps change the local array first, send their request and redraw without waiting for a
 * reply. Reordering stays local until the sure button sends the whole order.
 */
#include "game/ui/unionWars/union_wars_apply.h"
#include "game/ui/screen_kit.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/unionWars/union_wars_data.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

// The one post value without ordering rights: at level 3 the arrows stay hidden and the sure
// button closes the panel without sending.
constexpr int kMemberPost = 3;

// What cannot be read as a number counts as 0, so callers compare and print without testing for
// it.
std::int64_t Num(const Value& v) { return user_forms::ReadNumber(v).value_or(0); }
std::int64_t NumOf(const Value& obj, const char* key) { return Num(engine::GetOr(obj, key)); }

// The default covers a missing key, the check after it a key that holds something else, such as
// null. The result can therefore be iterated and indexed as a list in either case.
Value ListOf(const Value& data, const char* key) {
    Value list = engine::GetOr(data, key, Value::array());
    return list.is_array() ? list : Value::array();
}

}  // namespace

UnionWarsApply& gUnionWarsApply() { return ModuleRegistry::Get<UnionWarsApply>(); }

// The table is built on the first call and kept for the run. A path may start below the root's
// direct children: orderImage lies in orderPanel, yet its list is looked up as
// "orderImage/memberList".
const LayoutLookups& UnionWarsApply::Layout() {
    static const LayoutLookups kLayout{"UnionWarsApply", kLayoutFile, {
        {"recordImage", "ImageView"}, {"recordImage/attackButton", "Button"}, {"recordImage/defentButton", "Button"},
        {"recordImage/applyList", "ListView"}, {"applyList/Panel", "Panel"}, {"applyList/Panel/cityImage", "ImageView"},
        {"applyList/Panel/cityNameLabel", "Label"}, {"applyList/Panel/limitLabel", "Label"},
        {"applyList/Panel/fightButton", "Button"}, {"applyList/Panel/touchPanel", "Panel"}, {"recordImage/Slider", "Slider"},
        {"BlackPanel", "Panel"}, {"orderPanel", "Panel"}, {"orderPanel/orderImage", "ImageView"},
        {"orderImage/memberList", "ListView"}, {"memberList/Panel/blackImage", "ImageView"},
        {"blackImage/orderLabel", "Label"}, {"blackImage/nameLabel", "Label"}, {"blackImage/attackLabel", "Label"},
        {"blackImage/defentLabel", "Label"}, {"blackImage/upButton", "Button"}, {"blackImage/downButton", "Button"},
        {"orderImage/Slider", "Slider"}, {"orderImage/sureButton", "Button"},
    }};
    return kLayout;
}

// A module not built (never opened, or closed) has no widgets: asking for one is a caller's
// error, reported rather than read through an empty root.
engine::Widget& UnionWarsApply::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("UnionWarsApply: '" + path + "' asked while the module is not built");
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

// May run again while the screen is built: the loaded layout and the observer are kept, the level
// is taken anew and InitUi empties both lists.
void UnionWarsApply::Init(const Value& post) {
    unionwarsBeforeFight().RegNetJoinWarsHistory();
    if (!root) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("UnionWarsApply: unionWarsApply.json did not load");
    }
    // The flag keeps a second Init from registering the same observer twice. Without a data
    // manager it stays false, so a later Init can still register.
    if (gDataMgr != nullptr && !observing_) {
        gDataMgr->GetUserinfo().AddObserverForKey("unionFightList", this);
        observing_ = true;
    }
    level = Num(post);
    InitUi();
}

// Also runs from the destructor and when nothing was built, hence the checks on root and
// observing_.
void UnionWarsApply::CloseUi() {
    if (root) root->RemoveFromParent(true);
    root.Reset();
    applyCell_.Reset();
    memberCell_.Reset();
    // Both point into the tree that root held and would dangle once it is released.
    applyList = memberList = nullptr;
    // The player record was given this object's address, so the observer has to be taken off
    // before the object goes.
    if (observing_ && gDataMgr != nullptr) gDataMgr->GetUserinfo().RemoveObserverForKey("unionFightList", this);
    observing_ = false;
    listType = TYPE_ATTACK;
    applyAttackData = Value::array();
    applyDefentData = Value::array();
    level = 0;
}

void UnionWarsApply::InitUi() {
    applyList = engine::FindWidget<engine::ListView>(*root, "recordImage/applyList", kLayoutFile);
    memberList = engine::FindWidget<engine::ListView>(*root, "orderImage/memberList", kLayoutFile);
    // Item 0 is the layout's own sample row and has to be taken before RemoveAllItems drops it. On
    // a repeated Init the lists may be empty or hold filled rows, so the sample kept from the
    // first time is used again.
    if (!applyCell_) applyCell_ = engine::RefPtr<engine::Widget>(applyList->GetItem(0));
    if (!memberCell_) memberCell_ = engine::RefPtr<engine::Widget>(memberList->GetItem(0));
    applyList->SetItemModel(applyCell_);
    memberList->SetItemModel(memberCell_);
    applyList->RemoveAllItems();
    memberList->RemoveAllItems();
    if (gUtils != nullptr) {
        gUtils->SetupScrollIndicator(applyList, engine::FindWidget<engine::Slider>(*root, "recordImage/Slider", kLayoutFile));
        gUtils->SetupScrollIndicator(memberList, engine::FindWidget<engine::Slider>(*root, "orderImage/Slider", kLayoutFile));
    }
    SetListSelectState();
    InitTouchEvent();
    // Opens with the city list on top, even if the order panel was showing before a repeated Init.
    IsShowOrderPanel(false);
}

// Order 0 puts the black cover at 3 above recordImage at 1; any other value hides the cover and
// leaves recordImage at 2 above it. An open order panel lies at 10 and stays on top either way.
// Does nothing before the layout is loaded, where W would throw.
void UnionWarsApply::setReorder(int order) {
    if (!root) return;
    engine::Widget& cover = W("BlackPanel");
    cover.SetVisible(order == 0);
    cover.SetLocalZOrder(order == 0 ? 3 : 0);
    W("recordImage").SetLocalZOrder(order == 0 ? 1 : 2);
}

// listType holds one of the two constants, so exactly one button is highlighted.
void UnionWarsApply::SetListSelectState() {
    dynamic_cast<engine::Button&>(W("recordImage/attackButton")).SetHighlighted(listType == TYPE_ATTACK);
    dynamic_cast<engine::Button&>(W("recordImage/defentButton")).SetHighlighted(listType == TYPE_DEFENT);
}

void UnionWarsApply::InitTouchEvent() {
    for (const auto& [name, side] : {std::pair{"recordImage/attackButton", TYPE_ATTACK}, std::pair{"recordImage/defentButton", TYPE_DEFENT}}) {
        // The init-capture makes a copy of side, as a structured binding cannot be captured by its
        // plain name before C++20.
        screen_kit::OnTouchEnded(&W(name), [this, side = side](engine::Widget*) {
            if (side == listType) return;
            listType = side;
            SetListSelectState();
            FleshApplyList();
        });
    }
    screen_kit::OnTouchEnded(&W("orderImage/sureButton"), [this](engine::Widget*) {
        Value zones = Value::array();
        // The place in the array carries the new order: fighters of zones 7 and 9, once swapped by
        // an arrow, are sent as 9, 7.
        for (const Value& f : orderData) zones.push_back(NumOf(f, "User_Zone_Id"));
        IsShowOrderPanel(false);
        if (level != kMemberPost && gNetReq != nullptr) gNetReq->GetUnionWarsMofidyFighterInfoReq(zones, Value(currentCityId), Value(listType));
    });
}

void UnionWarsApply::InitData(const Value& data) {
    // Both keys are checked before either list is replaced, so a malformed reply leaves the
    // earlier data of both sides in place. A missing or null list passes and empties its side.
    for (const char* key : {"Attack", "Defence"}) {
        const Value* list = engine::Find(data, key);
        if (list != nullptr && !list->is_null() && !list->is_array()) {
            engine::LogWarn("[gUnionWarsApply] city battles not taken: '{}' is not a list", key);
            return;
        }
    }
    applyAttackData = ListOf(data, "Attack");
    applyDefentData = ListOf(data, "Defence");
    myApplyCityId = NumOf(data, "MyApplyCityId");
    for (Value* list : {&applyAttackData, &applyDefentData}) {
        for (Value& e : *list) {
            // An entry that is no object becomes an empty one, so the key below can be written and
            // the indexes of the other entries stay as they were.
            if (!e.is_object()) e = Value::object();
            // With MyApplyCityId 5 the row of city 5 gets 1 and the rows of other cities get 0.
            e["isMeSelect"] = NumOf(e, "cityId") == myApplyCityId ? 1 : 0;
        }
    }
    if (root) FleshApplyList();
}

// Looks through both sides, because having joined a defence also closes the join buttons on the
// attack side, and the other way round.
bool UnionWarsApply::MeIsHavenApply() const {
    for (const Value* list : {&applyAttackData, &applyDefentData})
        for (const Value& e : *list)
            if (NumOf(e, "isMeSelect") == 1) return true;
    return false;
}

// Rebuilds all rows from the shown array; the row handlers capture their index, so they have to be
// made again whenever the data changes.
void UnionWarsApply::FleshApplyList() {
    if (!root) return;
    applyList->RemoveAllItems();
    for (std::size_t i = 0; i < Shown().size(); ++i) {
        applyList->PushBackDefaultItem();
        SetApplyCellData(*applyList->GetItem(applyList->GetItemCount() - 1), i);
    }
}

void UnionWarsApply::SetApplyCellData(engine::Widget& item, std::size_t index) {
    const Value entry = Shown()[index];
    const Value* row = UnionWarsCity(engine::GetOr(entry, "cityId"));
    // An unknown city gets limit 0, so its join button ends up closed, and its picture and name
    // keep what the sample row has.
    const std::int64_t limit = row != nullptr ? engine::GetInt(*row, "memberLimit", 0) : 0;
    auto find = [&](const char* name) { return engine::FindWidget<engine::Widget>(item, name, kLayoutFile); };
    if (row != nullptr) {
        dynamic_cast<engine::ImageView*>(find("cityImage"))->LoadTexture(gImagesPath + "/guild/" + engine::GetString(*row, "cityIcon", "") + ".png");
        dynamic_cast<engine::Label*>(find("cityNameLabel"))->SetTextDirect(engine::GetString(*row, "city", ""));
    }
    const std::int64_t joined = NumOf(entry, "applyNumber");
    dynamic_cast<engine::Label*>(find("limitLabel"))->SetText("人数: " + std::to_string(joined) + "/" + std::to_string(limit), Value(true));
    auto* fight = dynamic_cast<engine::Button*>(find("fightButton"));
    fight->SetTitleColor({0, 0, 0});
    const bool mine = NumOf(entry, "isMeSelect") == 1;
    fight->SetTitleText(mine ? "退出" : "参战");
    // Joining is closed at 10/10, and also at 3/10 when another city was joined already. The
    // joined city's own button stays open even when full, since it is the way out.
    const bool closed = !mine && (MeIsHavenApply() || joined >= limit);
    fight->SetTouchEnabled(!closed);
    fight->SetColor(closed ? engine::Color3{128, 128, 128} : engine::Color3{255, 255, 255});
    // Side and city are copied into the handler, so a tap acts on the battle this row was drawn
    // for.
    const int side = listType;
    const Value city = engine::GetOr(entry, "cityId");
    screen_kit::OnTouchEnded(fight, [this, index, side, city, mine](engine::Widget*) {
        Value& list = side == TYPE_ATTACK ? applyAttackData : applyDefentData;
        // The array may have been replaced by a shorter one since the row was drawn, hence the
        // bound check. Only the mark changes here; the member count comes through
        // ObservedKeyChange.
        if (index < list.size()) list[index]["isMeSelect"] = mine ? 0 : 1;
        if (gNetReq != nullptr) {
            if (mine) gNetReq->UnionWarExitFightReq(city, Value(side));
            else gNetReq->UnionWarGoToFightReq(city, Value(side));
        }
        // Runs last: the rebuild removes the row whose button owns this handler, so the captured
        // values must have been used by then.
        FleshApplyList();
    });
    find("touchPanel")->SetTouchEnabled(true);
    screen_kit::OnTouchEnded(find("touchPanel"), [this, city](engine::Widget*) {
        currentCityId = Num(city);
        // Set before the request goes out, so the reply finds it. A later tap on another city
        // replaces this callback.
        unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_GETALLFIGHTERS_BYCITYID_RESP, [this](const Value& list) {
            // The reply may come after CloseUi, when IsShowOrderPanel would throw for want of a
            // root.
            if (!root) return;
            orderData = list.is_array() ? list : Value::array();
            IsShowOrderPanel(true);
        });
        if (gNetReq != nullptr) gNetReq->UnionWarGetAllFighterInfoReq(city, Value(listType));
    });
}

// The two panels trade places: the shown one gets TOP_PANEL_ZORDER, the other 0. Touch is switched
// together with visibility, and the rows are built only on showing.
void UnionWarsApply::IsShowOrderPanel(bool show) {
    W("recordImage").SetLocalZOrder(show ? 0 : TOP_PANEL_ZORDER);
    engine::Widget& panel = W("orderPanel");
    panel.SetVisible(show);
    panel.SetLocalZOrder(show ? TOP_PANEL_ZORDER : 0);
    panel.SetTouchEnabled(show);
    panel.SetEnabled(show);
    if (show) SetupOrderList();
}

void UnionWarsApply::SetupOrderList() {
    std::vector<Value> sorted(orderData.begin(), orderData.end());
    // Stable, so fighters with an equal Order keep the sequence of the reply. From here on the row
    // at position p belongs to orderData[p - 1], which the arrows rely on.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) { return NumOf(a, "Order") < NumOf(b, "Order"); });
    orderData = Value(sorted);
    memberList->RemoveAllItems();
    for (std::size_t p = 1; p <= orderData.size(); ++p) {
        memberList->PushBackDefaultItem();
        setOrderCellData(*memberList->GetItem(memberList->GetItemCount() - 1), p);
    }
}

// The position counts from 1. The method also refills a row after a swap, so it sets every label
// and both arrows, the hidden state included.
void UnionWarsApply::setOrderCellData(engine::Widget& item, std::size_t position) {
    const Value& f = orderData[position - 1];
    auto label = [&](const char* name) { return engine::FindWidget<engine::Label>(item, std::string("blackImage/") + name, kLayoutFile); };
    label("orderLabel")->SetText("第" + std::to_string(NumOf(f, "Order")) + "出战", Value(true));
    label("nameLabel")->SetTextDirect(user_forms::AsText(engine::GetOr(f, "User_Name", "")));
    label("attackLabel")->SetText("进攻队伍总攻: " + std::to_string(NumOf(f, "Attack")), Value(true));
    label("defentLabel")->SetText("防御队伍总防: " + std::to_string(NumOf(f, "Defence")), Value(true));
    auto* up = engine::FindWidget<engine::Button>(item, "blackImage/upButton", kLayoutFile);
    auto* down = engine::FindWidget<engine::Button>(item, "blackImage/downButton", kLayoutFile);
    const bool officer = level != kMemberPost;
    // Of three fighters the first gets only the down arrow, the second both and the third only the
    // up arrow; a single fighter gets none.
    const bool hasUp = officer && position > 1;
    const bool hasDown = officer && position < orderData.size();
    up->SetVisible(hasUp);
    up->SetTouchEnabled(hasUp);
    down->SetVisible(hasDown);
    down->SetTouchEnabled(hasDown);
    // The handler keeps the position and not the fighter: rows stay where they are while the data
    // moves between them.
    screen_kit::OnTouchEnded(up, [this, position](engine::Widget*) { FleshListAndDataByOrder(position, true); });
    screen_kit::OnTouchEnded(down, [this, position](engine::Widget*) { FleshListAndDataByOrder(position, false); });
}

void UnionWarsApply::FleshListAndDataByOrder(std::size_t position, bool up) {
    // a is the upper place of the pair to swap: position 3 moved up gives 2 and 3, moved down 3
    // and 4.
    const std::size_t a = up ? position - 1 : position;
    const std::size_t b = a + 1;
    // Moving the first up gives a = 0, where the unsigned a - 1 below would wrap round; moving the
    // last down gives a b past the end.
    if (a < 1 || b > orderData.size()) return;
    std::swap(orderData[a - 1], orderData[b - 1]);
    // The Order fields follow the new places, so the two redrawn labels show the numbers that the
    // confirmed sequence will have.
    orderData[a - 1]["Order"] = a;
    orderData[b - 1]["Order"] = b;
    setOrderCellData(*memberList->GetItem(static_cast<int>(a) - 1), a);
    setOrderCellData(*memberList->GetItem(static_cast<int>(b) - 1), b);
}

// Takes over a city's new member count without a fresh list from the server. The notice spells its
// keys City_Id and ApplyNumber, the rows cityId and applyNumber.
void UnionWarsApply::ObservedKeyChange(const std::string& key, const Value& value) {
    if (key != "unionFightList") return;
    const std::int64_t city = NumOf(value, "City_Id");
    for (Value* list : {&applyAttackData, &applyDefentData}) {
        for (Value& e : *list) {
            if (NumOf(e, "cityId") != city) continue;
            e["applyNumber"] = engine::GetOr(value, "ApplyNumber");
            // Leaves only the inner loop, so the same city is looked for on the other side too.
            break;
        }
    }
    FleshApplyList();
}
