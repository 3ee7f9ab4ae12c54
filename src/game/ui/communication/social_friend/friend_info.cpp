/*
 * Fills a popup layout from a details value and shows it on a touch layer of its own. Init first
 * turns the value into allData, then loads the layout and creates the layer where either is
 * absent, and last wires the button and writes the widgets. The fill steps dereference root and
 * read allData with typed getters, so both must be ready before InitUi runs. CloseUi drops the
 * layer and the layout, so the next Init builds them anew; btnOk and the destructor both end
 * there.
 */
#include "game/ui/communication/social_friend/friend_info.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"

namespace {

using engine::Value;

constexpr int kPopupPriority = -100;
// Both the number of attackPosPanel slots in each team panel and the highest id position read from
// a team.
constexpr int kTeamSize = 5;

template <typename T>
T* In(engine::Widget& parent, const std::string& path) {
    return engine::FindWidget<T>(parent, path, FriendInfo::kLayoutFile);
}

// Old nodes go first, so filling the same layout twice does not stack portraits. An id that is
// missing, unreadable or zero leaves the slot empty.
void ShowCard(engine::Widget& holder, const Value& cardId) {
    holder.RemoveAllNodes();
    if (user_forms::ReadNumber(cardId).value_or(0) == 0) return;
    auto photo = engine::Sprite::Create(DataManager::GetCardPath(cardId, 1, "smallImageId"));
    // centred on the slot: a widget's nodes count from its anchor, not from its corner
    photo->SetPosition(screen_kit::SlotCentre(holder));
    holder.AddNode(photo);
}

}  // namespace

FriendInfo& gfriendInfo() { return ModuleRegistry::Get<FriendInfo>(); }

const LayoutLookups& FriendInfo::Layout() {
    static const LayoutLookups kLayout{"FriendInfo", kLayoutFile, {
        {"MainPanel", "Panel"}, {"MainPanel/HeadPanel", "Panel"}, {"HeadPanel/LvLabel", "Label"},
        {"HeadPanel/NameLabel", "Label"}, {"HeadPanel/UnionNameLabel", "Label"}, {"HeadPanel/PeopleImage", "ImageView"},
        {"MainPanel/CentPanel", "Panel"}, {"CentPanel/SearchPanel", "Panel"}, {"CentPanel/AttackPanel", "Panel"},
        {"CentPanel/DefentPanel", "Panel"}, {"SearchPanel/attackPosPanel1/headImage", "ImageView"},
        {"DefentPanel/attackPosPanel5/headImage", "ImageView"}, {"AttackPanel/CountImage/AbgImage/CountLabel", "Label"},
        {"AttackPanel/CountImage/BbgImage/CountLabel", "Label"}, {"MainPanel/btnOk", "Button"},
    }};
    return kLayout;
}

FriendInfo::~FriendInfo() { CloseUi(); }

void FriendInfo::Init(const Value& details) {
    InitData(details);
    // Shown already: the new details replace the old in the same layout.
    if (!root) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("FriendInfo: FriendInfo.json did not load");
    }
    if (!uiLayer) {
        uiLayer = engine::MakeRef<engine::TouchGroup>(kPopupPriority);
        uiLayer->AddWidget(root);
        // The running scene is the fallback when the UI controller or its main layer is absent.
        // With neither, the layout is still filled but has no parent.
        if (gUICtl != nullptr && gUICtl->layerMain) gUICtl->AddLayer(uiLayer);
        else if (auto* scene = engine::Director::Get().GetRunningScene()) scene->AddChild(uiLayer);
    }
    InitTouchEvent();
    InitUi();
}

// Whatever arrives, the four fields below end up present with a fixed type, which the typed
// getters in InitUi rely on: numbers fall back to 0 and names to empty text. User_Team_Info is
// copied unchecked, so InitEachUi tests it itself.
void FriendInfo::InitData(const Value& details) {
    const Value d = details.is_object() ? details : Value::object();
    allData = d;
    allData["Card_SerialId"] = user_forms::ReadNumber(engine::GetOr(d, "Card_SerialId")).value_or(0);
    allData["Vip_Level"] = user_forms::ReadNumber(engine::GetOr(d, "Vip_Level")).value_or(0);
    allData["User_Name"] = user_forms::AsText(engine::GetOr(d, "User_Name", ""));
    allData["Union_Name"] = user_forms::AsText(engine::GetOr(d, "Union_Name", ""));
}

void FriendInfo::InitUi() {
    In<engine::Label>(*root, "HeadPanel/LvLabel")->SetTextDirect("Lv." + std::to_string(allData["Vip_Level"].get<std::int64_t>()));
    In<engine::Label>(*root, "HeadPanel/NameLabel")->SetTextDirect(allData["User_Name"].get<std::string>());
    auto* guild = In<engine::Label>(*root, "HeadPanel/UnionNameLabel");
    const std::string name = allData["Union_Name"].get<std::string>();
    // Set in both directions, because the layout may still show the previous friend's guild.
    guild->SetVisible(!name.empty());
    guild->SetText("工会:" + name, Value(true));
    ShowCard(*In<engine::Widget>(*root, "HeadPanel/PeopleImage"), allData["Card_SerialId"]);
    InitEachUi("SearchPanel", "1");
    InitEachUi("AttackPanel", "2");
    InitEachUi("DefentPanel", "3");
}

// The key picks the team inside User_Team_Info. A missing or malformed team is read as an empty
// object, giving five empty slots and totals of 0, which also wipes what an earlier friend left
// there.
void FriendInfo::InitEachUi(const char* panelName, const char* key) {
    auto* panel = In<engine::Widget>(*root, std::string("CentPanel/") + panelName);
    const Value* teams = engine::Find(allData, "User_Team_Info");
    const Value* team = teams != nullptr && teams->is_object() ? engine::Find(*teams, key) : nullptr;
    const Value none = Value::object();
    const Value& entry = team != nullptr && team->is_object() ? *team : none;
    const Value* ids = engine::Find(entry, "Card_SerialIds");
    for (int slot = 1; slot <= kTeamSize; ++slot) {
        // Ids fill the slots backwards: slot 5 takes the first id and slot 1 the fifth. With three
        // ids, slots 5, 4 and 3 get cards, while slots 2 and 1 ask for positions 4 and 5 and stay
        // empty.
        const std::size_t position = static_cast<std::size_t>(kTeamSize + 1 - slot);
        const Value id = ids != nullptr && ids->is_array() && ids->size() >= position ? (*ids)[position - 1] : Value(0);
        ShowCard(*In<engine::Widget>(*panel, "attackPosPanel" + std::to_string(slot) + "/headImage"), id);
    }
    auto total = [&](const char* field) { return std::to_string(user_forms::ReadNumber(engine::GetOr(entry, field)).value_or(0)); };
    In<engine::Label>(*panel, "CountImage/AbgImage/CountLabel")->SetTextDirect(total("Attack"));
    In<engine::Label>(*panel, "CountImage/BbgImage/CountLabel")->SetTextDirect(total("Defence"));
}

void FriendInfo::InitTouchEvent() {
    In<engine::Widget>(*root, "MainPanel/btnOk")->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        engine::RefPtr<engine::Widget> keep = root;  // this handler lives in the layout it removes
        CloseUi();
    });
}

// A second call finds null references and does nothing. allData stays until the next Init
// overwrites it.
void FriendInfo::CloseUi() {
    if (uiLayer) uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root.Reset();
}
