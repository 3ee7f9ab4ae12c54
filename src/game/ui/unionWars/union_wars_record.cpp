/*
 * Lists a guild's past city battles, filtered by attack or defence, and shows the duels of one
 * battle in a panel laid over the list. Records enter through SetupRecordList, which keeps them in
 * AllData and rebuilds the rows from it when a list arrives or the side changes. A tap on a row
 * registers a reply callback and sends a request; the reply fills processData and opens the panel.
 * A replay button sends a reference to the server, and the answer returns as an event that
 * PVPFightStart turns into a battle scene. Init must come before widget use, and CloseUi drops the
 * widgets and the event registration.
 */
#include "game/ui/unionWars/union_wars_record.h"
#include "game/ui/screen_kit.h"

#include <map>
#include <vector>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/data/value_forms.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/scene/fight/fight_layer.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/unionWars/union_wars_data.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

// A replay offers no reward rows and no call for help.
class ReplayDelegate : public FightDelegate {};

// The widgets belonging to each kind of duel-panel row, by path inside the row. One cell model
// serves all the kinds, so AddDuelRow shows the parts of its own kind and hides the others. A
// widget not listed here keeps the visibility the layout gave it.
const std::map<std::string, std::vector<const char*>>& RowParts() {
    static const std::map<std::string, std::vector<const char*>> kParts = {
        {"title", {"titleImage_0"}},
        {"guilds", {"attacklabel_0", "defentlabel_0"}},
        {"duel", {"orderLabel", "winImage", "winImage_0", "play1", "vsImage", "play2", "Image", "replayButton"}},
        {"talk", {"TalkLabel"}},
    };
    return kParts;
}

std::string Text(const Value& obj, const char* key) { return user_forms::AsText(engine::GetOr(obj, key, "")); }

std::string ArenaImage(bool win) { return gImagesPath + "/arena/" + (win ? "competitive_word_win.png" : "competitive_word_fail.png"); }

}  // namespace

UnionWarsRecord& gUnionWarsRecord() { return ModuleRegistry::Get<UnionWarsRecord>(); }

const LayoutLookups& UnionWarsRecord::Layout() {
    static const LayoutLookups kLayout{"UnionWarsRecord", kLayoutFile, {
        {"blackImage", "ImageView"}, {"blackImage/attackButton", "Button"}, {"blackImage/defentButton", "Button"},
        {"blackImage/List", "ListView"}, {"List/Panel/titleImage/titleLabel", "Label"},
        {"List/Panel/blackImage/cityImage", "ImageView"}, {"List/Panel/blackImage/cityLabel", "Label"},
        {"List/Panel/blackImage/limitLabel", "Label"}, {"List/Panel/blackImage/EnemyLabel", "Label"},
        {"List/Panel/blackImage/inforLabel", "Label"}, {"List/Panel/blackImage/Image_57", "ImageView"},
        {"blackImage/Slider", "Slider"}, {"tipsPanel", "Panel"}, {"tipsPanel/blackImage/recordList", "ListView"},
        {"recordList/Panel/titleImage_0/Label", "Label"}, {"recordList/Panel/attacklabel_0", "Label"},
        {"recordList/Panel/defentlabel_0", "Label"}, {"recordList/Panel/orderLabel", "Label"},
        {"recordList/Panel/winImage", "ImageView"}, {"recordList/Panel/winImage_0", "ImageView"},
        {"recordList/Panel/play1", "Label"}, {"recordList/Panel/vsImage", "ImageView"}, {"recordList/Panel/play2", "Label"},
        {"recordList/Panel/Image", "ImageView"}, {"recordList/Panel/replayButton", "Button"},
        {"recordList/Panel/TalkLabel", "Label"}, {"tipsPanel/blackImage/Slider", "Slider"},
        {"tipsPanel/blackImage/sureButton", "Button"},
    }};
    return kLayout;
}

// A module not built (never opened, or closed) has no widgets: asking for one is a caller's
// error, reported rather than read through an empty root.
engine::Widget& UnionWarsRecord::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("UnionWarsRecord: '" + path + "' asked while the module is not built");
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

// Can be called again while built: the layout is loaded once, but InitUi runs each time.
void UnionWarsRecord::Init() {
    if (!root) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("UnionWarsRecord: unionWarsRecord.json did not load");
    }
    InitUi();
    // The flag keeps a second Init from registering the handler twice. Without an event system it
    // stays false, so a later Init tries again.
    if (gEvent != nullptr && !listening_) {
        gEvent->Reg(ProtoId::NE_UNIONWARS_GETFIGHTREPLAY_RESP, this, &UnionWarsRecord::PVPFightStart, "PVPFightStart");
        listening_ = true;
    }
}

void UnionWarsRecord::InitUi() {
    recordPanel_ = &W("blackImage");
    recordList_ = engine::FindWidget<engine::ListView>(*recordPanel_, "List", kLayoutFile);
    duelList_ = engine::FindWidget<engine::ListView>(W("tipsPanel"), "recordList", kLayoutFile);
    // The layout's first item is the model for new rows. It is held by reference before the list
    // is emptied, and a repeated InitUi keeps the held cell, since the list may have no item 0 by
    // then.
    if (!recordCell_) recordCell_ = engine::RefPtr<engine::Widget>(recordList_->GetItem(0));
    if (!duelCell_) duelCell_ = engine::RefPtr<engine::Widget>(duelList_->GetItem(0));
    recordList_->SetItemModel(recordCell_);
    duelList_->SetItemModel(duelCell_);
    if (gUtils != nullptr) {
        gUtils->SetupScrollIndicator(recordList_, engine::FindWidget<engine::Slider>(*recordPanel_, "Slider", kLayoutFile));
        gUtils->SetupScrollIndicator(duelList_, engine::FindWidget<engine::Slider>(W("tipsPanel"), "blackImage/Slider", kLayoutFile));
    }
    // The init-capture copies the side into the handler, as C++17 does not let a lambda capture a
    // structured binding by name. Tapping the side already shown returns without rebuilding the
    // rows.
    for (const auto& [name, side] : {std::pair{"blackImage/attackButton", TYPE_ATTACK}, std::pair{"blackImage/defentButton", TYPE_DEFENT}}) {
        screen_kit::OnTouchEnded(&W(name), [this, side = side] {
            if (listType == side) return;
            listType = side;
            SetSelectButtonState();
        });
    }
    screen_kit::OnTouchEnded(&W("tipsPanel/blackImage/sureButton"), [this] { IsShowTipsPanel(false); });
    SetSelectButtonState();
    // SetSelectButtonState has just listed whatever AllData holds. Those rows are cleared here, so
    // the list stays empty until SetupRecordList runs again.
    recordList_->RemoveAllItems();
    IsShowTipsPanel(false);
}

void UnionWarsRecord::SetSelectButtonState() {
    dynamic_cast<engine::Button&>(*engine::FindWidget<engine::Widget>(*recordPanel_, "attackButton", kLayoutFile)).SetHighlighted(listType == TYPE_ATTACK);
    dynamic_cast<engine::Button&>(*engine::FindWidget<engine::Widget>(*recordPanel_, "defentButton", kLayoutFile)).SetHighlighted(listType == TYPE_DEFENT);
    // A null value means no new data: the rows are rebuilt from the records already held, under
    // the side now selected.
    SetupRecordList(Value());
}

// A list replaces AllData, null keeps it, and anything else is logged and keeps it too.
void UnionWarsRecord::SetupRecordList(const Value& list) {
    if (list.is_array()) AllData = list;
    else if (!list.is_null()) engine::LogWarn("[gUnionWarsRecord] records not taken: not a list");
    // The records are kept even while the module is not built; only the rows need widgets.
    if (!root) return;
    listData = Value::array();
    // A type that is missing or not a number reads as 0 and matches neither side, so that record
    // is listed under neither button. With listType 1, records of types 1, 2, 1 give two rows, the
    // first and the third.
    for (const Value& e : AllData)
        if (user_forms::ReadNumber(engine::GetOr(e, "type")).value_or(0) == listType) listData.push_back(e);
    recordList_->RemoveAllItems();
    for (const Value& e : listData) {
        recordList_->PushBackDefaultItem();
        FillRecordRow(*recordList_->GetItem(recordList_->GetItemCount() - 1), e);
    }
}

void UnionWarsRecord::FillRecordRow(engine::Widget& row, const Value& entry) {
    auto find = [&](const char* path) { return engine::FindWidget<engine::Widget>(row, path, kLayoutFile); };
    dynamic_cast<engine::Label*>(find("titleImage/titleLabel"))->SetTextDirect(UnionWarsRoundTitle(engine::GetOr(entry, "Round")));
    // A city id not found in the table leaves the image and name as the layout set them.
    if (const Value* city = UnionWarsCity(engine::GetOr(entry, "CityId"))) {
        dynamic_cast<engine::ImageView*>(find("blackImage/cityImage"))->LoadTexture(gImagesPath + "/union/" + engine::GetString(*city, "cityIcon", "") + ".png");
        dynamic_cast<engine::Label*>(find("blackImage/cityLabel"))->SetTextDirect(engine::GetString(*city, "city", ""));
    }
    find("blackImage/limitLabel")->SetVisible(false);
    find("blackImage/EnemyLabel")->SetVisible(false);
    // Only 1 counts as a win; a missing or unreadable value shows the battle as lost.
    const bool win = user_forms::ReadNumber(engine::GetOr(entry, "isWin")).value_or(0) == 1;
    auto* mark = dynamic_cast<engine::ImageView*>(find("blackImage/Image_57"));
    mark->RemoveAllNodes();
    mark->LoadTexture(ArenaImage(win));
    dynamic_cast<engine::Label*>(find("blackImage/inforLabel"))->SetText(win ? "您的公会战斗获胜了！" : "您的公会战斗失败了！");
    // City and round are copied into the tap handler, because entry refers into listData, which
    // the next SetupRecordList replaces.
    const Value city = engine::GetOr(entry, "CityId");
    const Value round = engine::GetOr(entry, "Round");
    row.SetTouchEnabled(true);
    screen_kit::OnTouchEnded(&row, [this, city, round] {
        // The callback is registered before the request is sent, so it is in place when the reply
        // comes.
        unionwarsFightRecord().RegNetCallback(ProtoId::NE_UNIONWARS_ONECITYRECORD_RESP, [this](const Value& data) {
            // The reply can arrive after CloseUi, when there is no panel left to fill.
            if (!root) return;
            if (!data.is_null() && !data.is_array()) {
                engine::LogWarn("[gUnionWarsRecord] city record not taken: not a list");
                return;
            }
            // A null reply opens the panel with no battles, while the check above turns away other
            // non-lists and leaves the panel as it was.
            processData = data.is_array() ? data : Value::array();
            IsShowTipsPanel(true);
        });
        if (gNetReq != nullptr) gNetReq->UnionWarsGetOneCityRecordInfoReq(city, round);
    });
}

// The record panel and the duel panel swap places: the one in front gets order 10, the other 0.
// The duel rows are rebuilt at each opening, so processData must be set before the call.
void UnionWarsRecord::IsShowTipsPanel(bool show) {
    recordPanel_->SetLocalZOrder(show ? 0 : TOP_PANEL_ZORDER);
    engine::Widget& tips = W("tipsPanel");
    tips.SetVisible(show);
    tips.SetEnabled(show);
    tips.SetLocalZOrder(show ? TOP_PANEL_ZORDER : 0);
    if (show) SetupProcessRecordList();
}

// Appends one row and shows the parts of the given kind. The kind must be a key of RowParts,
// otherwise every listed part is hidden. The returned row lives in the list and is gone after its
// next RemoveAllItems.
engine::Widget& UnionWarsRecord::AddDuelRow(const char* kind) {
    duelList_->PushBackDefaultItem();
    engine::Widget& row = *duelList_->GetItem(duelList_->GetItemCount() - 1);
    for (const auto& [k, parts] : RowParts())
        for (const char* part : parts) engine::FindWidget<engine::Widget>(row, part, kLayoutFile)->SetVisible(k == kind);
    auto* replay = engine::FindWidget<engine::Widget>(row, "replayButton", kLayoutFile);
    // The replay button exists in each row, whatever its kind, so touch is switched on for duel
    // rows alone.
    replay->SetTouchEnabled(std::string(kind) == "duel");
    return row;
}

// Each battle becomes a title row, a guilds row, one row per duel and a closing result row; a
// battle with three duels therefore takes six rows.
void UnionWarsRecord::SetupProcessRecordList() {
    duelList_->RemoveAllItems();
    // The round number in the title is the battle's place in the list, counted from 1, not a field
    // of the reply.
    int n = 0;
    for (const Value& battle : processData) {
        ++n;
        auto label = [](engine::Widget& row, const char* name) { return engine::FindWidget<engine::Label>(row, name, kLayoutFile); };
        label(AddDuelRow("title"), "titleImage_0/Label")->SetText("第" + std::to_string(n) + "轮", Value(true));
        const Value attack = engine::GetOr(battle, "attackUnionInfo", Value::object());
        const Value defend = engine::GetOr(battle, "defentUnionInfo", Value::object());
        engine::Widget& guilds = AddDuelRow("guilds");
        label(guilds, "attacklabel_0")->SetText("进攻：" + Text(attack, "name") + "(" + Text(attack, "players") + "人)", Value(true));
        label(guilds, "defentlabel_0")->SetText("防守：" + Text(defend, "name") + "(" + Text(defend, "players") + "人)", Value(true));
        const Value duels = engine::GetOr(battle, "fightData", Value::array());
        // Duel data that is not a list is treated as empty, so the battle still gets its other
        // rows.
        for (const Value& duel : duels.is_array() ? duels : Value::array()) {
            engine::Widget& row = AddDuelRow("duel");
            label(row, "orderLabel")->SetText("第" + Text(duel, "order") + "场", Value(true));
            // The winner value 1 stands for the attacker, shown on the left. Any other value, or
            // none, puts the win image on the right.
            const bool won = user_forms::ReadNumber(engine::GetOr(duel, "winner")).value_or(0) == 1;
            auto* left = engine::FindWidget<engine::ImageView>(row, "winImage", kLayoutFile);
            auto* right = engine::FindWidget<engine::ImageView>(row, "winImage_0", kLayoutFile);
            left->RemoveAllNodes();
            right->RemoveAllNodes();
            left->LoadTexture(ArenaImage(won));
            right->LoadTexture(ArenaImage(!won));
            label(row, "play1")->SetTextDirect(Text(engine::GetOr(duel, "attackInfo", Value::object()), "name"));
            label(row, "play2")->SetTextDirect(Text(engine::GetOr(duel, "defentInfo", Value::object()), "name"));
            // the server's reference goes back exactly as it came
            const Value path = engine::GetOr(duel, "Fight_Data_Path", "");
            screen_kit::OnTouchEnded(engine::FindWidget<engine::Widget>(row, "replayButton", kLayoutFile), [path] {
                if (gNetReq != nullptr) gNetReq->UnionWarsRecordReplayReq(path);
            });
        }
        const bool attackerWon = user_forms::ReadNumber(engine::GetOr(battle, "winner")).value_or(0) == 1;
        // The winner's name comes first in the sentence. With attacker A, defender B and a winner
        // value of 2, the row reads 【B】击败了【A】.
        const std::string a = Text(attack, "name"), d = Text(defend, "name");
        label(AddDuelRow("talk"), "TalkLabel")
            ->SetText("【" + (attackerWon ? a : d) + LanguageReader::GetString("】击败了【") + (attackerWon ? d : a) + "】", Value(true));
    }
}

void UnionWarsRecord::PVPFightStart(const EventArg& arg) {
    const FightData* parsed = arg.Get<FightData>();
    if (parsed == nullptr || gUIMgr == nullptr) return;
    // The parsed record is const, so a copy is made to lift the enemy's name and level out of
    // tEnemyInfo into the top-level fields before the scene gets it.
    FightData record = *parsed;
    record.enemyName = record.tEnemyInfo.userName;
    record.enemyLevel = record.tEnemyInfo.level;
    // The end callback ignores the result and just leaves the scene. It tests the manager again
    // because it runs later than the check above.
    gUIMgr->EnterFightScene(record, [](bool, std::int64_t, int) {
        if (gUIMgr != nullptr) gUIMgr->ExitFightScene();
    }, std::make_shared<ReplayDelegate>());
}

// Also run by the destructor. A second call finds no root and no registration and merely resets
// the fields again.
void UnionWarsRecord::CloseUi() {
    if (root) root->RemoveFromParent(true);
    root.Reset();
    recordCell_.Reset();
    duelCell_.Reset();
    // These plain pointers lead into the widget tree released above, so they are cleared with it.
    recordList_ = duelList_ = nullptr;
    recordPanel_ = nullptr;
    // The next opening starts on the attack side again.
    listType = TYPE_ATTACK;
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_UNIONWARS_GETFIGHTREPLAY_RESP, this, &UnionWarsRecord::PVPFightStart);
    listening_ = false;
    AllData = Value::array();
}
