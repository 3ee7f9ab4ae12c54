/*
 * Previews what awakening does to the main card, sends the request and plays the picture change
 * when the server agrees. InitData takes the card record and its item needs, and InitUI draws
 * both. A successful reply reloads the record, then a chain of callbacks runs: the old picture
 * fades, the armature's events swap in the new one, the effect's unload shows the success panel,
 * and its button closes the layer and redraws the page or leaves it. The widget members are plain
 * pointers into the loaded layouts, so they are set to null when their layout is let go, and the
 * delayed callbacks check alive_ before they touch the page.
 */
#include "game/ui/train/train_card_wake.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/shown_text.h"

namespace {

// A card that has reached this evolutionStage makes FreshSelectCardData leave for the picker
// instead of drawing another preview.
constexpr int kLastStage = 3;
constexpr std::string_view kNoWakeRow = "该卡牌无法觉醒";
// The order is shared with attributes and with the value table in SetCardAttribute: attack,
// defence, attack growth, defence growth. Reordering one of them alone would put numbers in the
// wrong panel.
constexpr const char* kAttributePanels[] = {"Panel1", "Panel2", "Panel3", "Panel4"};

// The awakening row of a card design, or nothing (with a log line).
const engine::Value* WakeRow(std::int64_t cardId) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("disillusion_item_config"), engine::Value(cardId));
    if (row == nullptr) engine::LogWarn("TrainCardWake: card {} has no awakening row", cardId);
    return row;
}

// A missing or non-numeric field counts as 0, so the preview arithmetic goes on with it.
double Num(const engine::Value& row, const char* key) { return engine::AsNumber(engine::GetOr(row, key, 0)).value_or(0); }

std::string LargePhoto(std::int64_t cardId) {
    const engine::Value& art = CardResReader::Get(engine::Value(cardId));
    // A card without a largeImageId gives a path that ends in "/.png" and not an error.
    return gCardsPath + "/large_photo/" + table::AsText(engine::GetOr(art, "largeImageId")).value_or("") + ".png";
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

const LayoutLookups& TrainCardWake::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainCardWake", std::string(kLayoutFile),
                        {{"btn_help", "Button"}, {"lblVipRight", "Label"}, {"MoneyLabel", "Label"}, {"BtnCardWake", "Button"}}};
        for (const char* panel : kAttributePanels) {
            l.widgets.push_back({std::string(panel), "Panel"});
            l.widgets.push_back({fmt::format("{}/NowNumber", panel), "Label"});
            l.widgets.push_back({fmt::format("{}/LastNumber", panel), "Label"});
        }
        // The arrow exists in the first two panels, attack and defence; Init looks it up for those
        // two and leaves the other pointers null.
        l.widgets.push_back({"Panel1/ImageUp", "ImageView"});
        l.widgets.push_back({"Panel2/ImageUp", "ImageView"});
        for (std::size_t i = 1; i <= kCells; ++i) {
            l.widgets.push_back({fmt::format("NeedItem{}", i), "Panel"});
            l.widgets.push_back({fmt::format("NeedItem{}/ItemImage", i), "ImageView"});
            l.widgets.push_back({fmt::format("NeedItem{}/ItemImage/NumberLabel", i), "Label"});
            l.widgets.push_back({fmt::format("NeedItem{}/ItemImage/Button", i), "Button"});
        }
        return l;
    }();
    return kLayout;
}

// The success effect has a layout of its own, loaded by ShowWeakSuccEff for each awakening and not
// part of the page's tree.
const LayoutLookups& TrainCardWake::EffectLayout() {
    static const LayoutLookups kLayout{"TrainCardWake",
                                       std::string(kEffectLayoutFile),
                                       {{"RenderPanel", "Panel"}, {"SuccPanel", "Panel"}, {"SuccPanel/BtnSuccess", "Button"}}};
    return kLayout;
}

TrainCardWake::TrainCardWake() : TrainBaseUI(UIDef::UI_ID_TRAIN_CARD_WAKE) {}

TrainCardWake::~TrainCardWake() {
    // The event handler captures this, and the effect layer hangs in the UI manager's top layer
    // and not under the page, so both have to be taken down here when Destroy was not called.
    RemoveProto();
    CloseEffectLayer();
}

void TrainCardWake::RegProto() {
    gEvent->Reg(ProtoId::NE_CARD_AWEAK_RESP, this, "HandleCardAwake", [this](const EventArg& a) { HandleCardAwake(a); });
}

void TrainCardWake::RemoveProto() {
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_CARD_AWEAK_RESP, this, "HandleCardAwake");
}

void TrainCardWake::Init() {
    data = &gTrainData;
    const std::string_view file = kLayoutFile;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        engine::Widget* panel = train_ui::Find(root.Get(), kAttributePanels[i], file);
        if (panel == nullptr) continue;
        attributes[i].now = train_ui::Find<engine::Label>(panel, "NowNumber", file);
        attributes[i].last = train_ui::Find<engine::Label>(panel, "LastNumber", file);
        // The other panels have no arrow, and asking for one would be a failed lookup.
        if (i < 2) attributes[i].up = train_ui::Find(panel, "ImageUp", file);
    }
    for (std::size_t i = 0; i < kCells; ++i) {
        Cell& cell = cells[i];
        cell.panel = train_ui::Find(root.Get(), fmt::format("NeedItem{}", i + 1), file);
        // Children are looked up step by step, and a missing parent leaves the rest of that cell
        // null. The drawing code therefore checks the pointers before it uses them.
        if (cell.panel == nullptr) continue;
        cell.image = train_ui::Find<engine::ImageView>(cell.panel, "ItemImage", file);
        if (cell.image == nullptr) continue;
        cell.number = train_ui::Find<engine::Label>(cell.image, "NumberLabel", file);
        cell.button = train_ui::Find(cell.image, "Button", file);
    }
    money = train_ui::Find<engine::Label>(root.Get(), "MoneyLabel", file);
    btnWake = train_ui::Find<engine::Button>(root.Get(), "BtnCardWake", file);
    InitTouchEvent();
    RegProto();
}

void TrainCardWake::InitTouchEvent() {
    train_ui::OnEnded(btnWake, [this] { OnCardWake(); });
    for (std::size_t i = 0; i < kCells; ++i) {
        train_ui::OnEnded(cells[i].button, [this, i] {
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            // The index is checked at touch time, because needItemData is replaced after an
            // awakening and the next stage may need fewer items than there are buttons.
            if (i < needItemData.size() && gUIMgr != nullptr) gUIMgr->QuickGetItemById(engine::Value(needItemData[i].itemId));
        });
    }
}

void TrainCardWake::Destroy() {
    if (root) {
        RemoveProto();
        CloseEffectLayer();
        selectCarddata.reset();
        needItemData.clear();
        // These structs and the two pointers below refer to widgets in the page's tree, so they
        // are cleared before the base class takes its turn.
        attributes = {};
        cells = {};
        money = nullptr;
        btnWake = nullptr;
    }
    TrainBaseUI::Destroy();
}

// The argument is ignored: the page works on the main card held by gTrainData. The item needs are
// read before InitUI, because InitNeedItem draws from them.
void TrainCardWake::InitData(std::shared_ptr<TrainCardInfo>) {
    TrainBaseUI::InitData(nullptr);
    selectCarddata = gTrainData.GetMainCardRecord();
    needItemData = GetNeedItemData();
    InitUI();
}

void TrainCardWake::InitUI() {
    SetCardAttribute();
    InitNeedItem();
}

std::int64_t TrainCardWake::GetItemCountById(std::int64_t itemId) {
    // Without a data manager the count is 0, so the item reads as short.
    return gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(itemId) : 0;
}

std::vector<TrainCardWake::NeedItem> TrainCardWake::GetNeedItemData() const {
    std::vector<NeedItem> items;
    const engine::Value* row = selectCarddata ? WakeRow(selectCarddata->cardId) : nullptr;
    if (row == nullptr) return items;
    const engine::Value used = engine::GetOr(*row, "used_item", engine::Value::array());
    if (!used.is_array()) return items;
    for (const engine::Value& entry : used) {
        // used_item is a list of pairs of item id and count. From [[101, 5], [102]] the first
        // entry becomes a need for five of item 101, and the second is logged and skipped without
        // losing the rest.
        const auto id = entry.is_array() && entry.size() >= 2 ? engine::AsInt(entry[0]) : std::nullopt;
        const auto count = id ? engine::AsInt(entry[1]) : std::nullopt;
        if (!id || !count) {
            engine::LogWarn("TrainCardWake: card {} has a malformed awakening item {}", selectCarddata->cardId, entry.dump());
            continue;
        }
        items.push_back({*id, *count});
    }
    return items;
}

void TrainCardWake::SetCardAttribute() {
    // The texts are blanked before any of the early returns, so a card without a preview shows
    // empty labels and not the previous card's numbers.
    for (Attribute& a : attributes) {
        SetText(a.now, "");
        SetText(a.last, "");
        if (a.up != nullptr) a.up->SetVisible(false);
    }
    SetText(money, "");
    if (!selectCarddata || gDataMgr == nullptr) return;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(selectCarddata->userCardId));
    const engine::Value* cur = CardReader::Get(engine::Value(selectCarddata->cardId));
    const engine::Value* wake = WakeRow(selectCarddata->cardId);
    const auto nextId = wake != nullptr ? engine::AsInt(engine::GetOr(*wake, "awake_cardId")) : std::nullopt;
    const engine::Value* next = nextId ? CardReader::Get(engine::Value(*nextId)) : nullptr;
    // Both designs are needed, since the preview is a difference between them; without an
    // awakening row nextId is empty and next stays null.
    if (!card || cur == nullptr || next == nullptr) {
        engine::LogWarn("TrainCardWake: no awakening preview for card {}", selectCarddata->cardId);
        return;
    }
    // Growth counts from level 1, so a level 1 card gains nothing from a better growth value.
    const double steps = static_cast<double>(card->level - 1);
    const double attack = static_cast<double>(card->attack);
    const double defence = static_cast<double>(card->defence);
    // Adds the difference between the two designs to the card's present attack, so whatever else
    // is contained in that number is carried over. At level 11 with growth 10 to 12, base 100 to
    // 150 and attack 200, the result is 2 * 10 + 50 + 200 = 270.
    const double attackAfter = (Num(*next, "attackGrow") - Num(*cur, "attackGrow")) * steps + Num(*next, "attack") - Num(*cur, "attack") + attack;
    const double defenceAfter =
        (Num(*next, "defenceGgrow") - Num(*cur, "defenceGgrow")) * steps + Num(*next, "defence") - Num(*cur, "defence") + defence;
    // Rows follow kAttributePanels, with the present value first and the awakened one second.
    const double values[4][2] = {{attack, attackAfter},
                                 {defence, defenceAfter},
                                 {Num(*cur, "attackGrow"), Num(*next, "attackGrow")},
                                 {Num(*cur, "defenceGgrow"), Num(*next, "defenceGgrow")}};
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        SetText(attributes[i].now, NumberText(values[i][0]));
        SetText(attributes[i].last, NumberText(values[i][1]));
        // Equal values show no arrow; the increase has to be real.
        if (attributes[i].up != nullptr) attributes[i].up->SetVisible(values[i][1] > values[i][0]);
    }
    // The discount is a fraction of the price: 1000 with a discount of 0.2 shows 800.
    SetText(money, NumberText(Num(*wake, "money") * (1 - TrainData::TrainCoinDiscount())));
}

void TrainCardWake::InitNeedItem() {
    for (std::size_t i = 0; i < kCells; ++i) {
        Cell& cell = cells[i];
        if (cell.panel == nullptr) continue;
        // Unused cells are hidden, so after a stage with three items and a next one with two the
        // third disappears. Needs beyond kCells have no cell and are not drawn.
        cell.panel->SetVisible(i < needItemData.size());
        if (i < needItemData.size()) SetEveryItemData(cell, needItemData[i]);
    }
}

void TrainCardWake::SetEveryItemData(Cell& cell, const NeedItem& item) {
    if (cell.image != nullptr) {
        const engine::Value* row = ItemPropReader::Get(engine::Value(item.itemId));
        const std::string image = row != nullptr ? table::AsText(engine::GetOr(*row, "imageId")).value_or("") : "";
        cell.image->LoadTexture(gPropsPath + "/" + image + ".png");
    }
    if (cell.number == nullptr) return;
    const std::int64_t owned = GetItemCountById(item.itemId);
    // Reads as owned over needed: 3/5 takes the short colour, while 5/5 is already enough.
    cell.number->SetText(fmt::format("{}/{}", owned, item.count));
    cell.number->SetColor(owned >= item.count ? kEnough : kShort);
}

void TrainCardWake::OnCardWake() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // Nothing is sent before InitData has supplied a card record.
    if (!selectCarddata || gNetReq == nullptr) return;
    // the server checks items and gold; only a card without a row has nothing to awaken to, and
    // the player is told so rather than left with a button that does nothing
    if (WakeRow(selectCarddata->cardId) == nullptr) {
        screen_kit::ShowBox(std::string(kNoWakeRow));
        return;
    }
    gNetReq->ReqCardAwake(engine::Value{{"userCardId", selectCarddata->userCardId}});
}

void TrainCardWake::HandleCardAwake(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // The type is tested first, so the flag is looked up in an object. A reply without a true
    // result is shown as an error and leaves the page unchanged.
    if (!reply.is_object() || !engine::GetBool(reply, "result").value_or(false)) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    if (!selectCarddata) return;
    // The reload has to come before PlayWakeEffect, which takes awakenedId from the new record.
    // The page's own numbers stay as they were until the player leaves the success panel.
    gTrainData.LoadMainCardInfo(selectCarddata->userCardId);
    selectCarddata = gTrainData.GetMainCardRecord();
    RefreshMainCard();
    PlayWakeEffect();
}

void TrainCardWake::PlayWakeEffect() {
    if (!selectCarddata || gUIMgr == nullptr) return;
    awakenedId = selectCarddata->cardId;
    // The picture layer is built before the effect is loaded, because the armature's events work
    // on its panels and sprites.
    ShowWeakSuccEff(awakenedId);
    std::shared_ptr<TrainEffectViewPort> effect = gUIMgr->LoadTrainEffects();
    if (!effect) return;
    effect->setEffectName(std::string(kEffect));
    // The callbacks run later, possibly after the page is gone. They hold a weak copy of the token
    // and test it before they use this.
    std::weak_ptr<int> alive = alive_;
    effect->setPlayEffect([this, alive](TrainEffectViewPort& me) {
        if (!alive.expired()) RemoveImageOfWeakAfterInAni(me);
    });
    effect->setUnloadDelegate([this, alive] {
        if (!alive.expired()) ShowTipsOfWeakSucc();
    });
    gUIMgr->AddToTopLayer(effect->loadView());
}

void TrainCardWake::ShowWeakSuccEff(std::int64_t awakenedCardId) {
    // Takes down the layer of an earlier awakening, so two are not stacked in the top layer.
    CloseEffectLayer();
    effectRoot = engine::LoadLayout(std::string(kEffectLayoutFile));
    if (!effectRoot) {
        engine::LogError("TrainCardWake: layout {} does not load", kEffectLayoutFile);
        return;
    }
    renderPanel = train_ui::Find(effectRoot.Get(), "RenderPanel", kEffectLayoutFile);
    succPanel = train_ui::Find(effectRoot.Get(), "SuccPanel", kEffectLayoutFile);
    // The success panel is part of the same layout and would cover the animation, so it stays
    // hidden until ShowTipsOfWeakSucc.
    train_ui::ShowPanel(succPanel, false);
    effectLayer = engine::MakeRef<engine::TouchGroup>();
    effectLayer->AddWidget(effectRoot);
    if (gUIMgr != nullptr) gUIMgr->AddToTopLayer(engine::RefPtr<engine::Node>(effectLayer.Get()));
    train_ui::ShowPanel(renderPanel, true);
    if (renderPanel == nullptr) return;
    const engine::Size design = engine::Director::Get().DesignSize();
    // The picture before awakening is looked up under the awakened id minus one: for card 1002
    // this fades out the art of 1001, and ShowWeakSuccEffByShowNext later brings in that of 1002.
    showSprite = engine::Sprite::Create(LargePhoto(awakenedCardId - 1));
    showSprite->SetPosition({design.width / 2, design.height / 2});
    showSprite->SetScale(gScale);
    showSprite->SetOpacity(255);
    renderPanel->AddChild(engine::RefPtr<engine::Node>(showSprite.Get()));
    showSprite->RunAction(engine::MakeRef<engine::FadeOut>(1.0f));
}

void TrainCardWake::RemoveImageOfWeakBeforeInAni() {
    if (!showSprite) return;
    // The fade is stopped before the opacity is set, since a fade still running would write its
    // own value on the next frame. It covers a "change" event that comes before the one-second
    // fade has ended.
    showSprite->StopAllActions();
    showSprite->SetOpacity(0);
}

void TrainCardWake::ShowWeakSuccEffByShowNext() {
    train_ui::ShowPanel(renderPanel, true);
    if (renderPanel == nullptr) return;
    const engine::Size design = engine::Director::Get().DesignSize();
    showSpriteNext = engine::Sprite::Create(LargePhoto(awakenedId));
    showSpriteNext->SetPosition({design.width / 2, design.height / 2});
    showSpriteNext->SetScale(gScale);
    // Starts invisible, so the picture does not flash at full strength before the fade-in takes
    // its first step.
    showSpriteNext->SetOpacity(0);
    renderPanel->AddChild(engine::RefPtr<engine::Node>(showSpriteNext.Get()));
    showSpriteNext->RunAction(engine::MakeRef<engine::FadeIn>(1.5f));
}

// The effect view's play, replaced for this use: the armature's "change" swaps the pictures and
// its "aniFinish" clears them and closes the view on the next frame.
void TrainCardWake::RemoveImageOfWeakAfterInAni(TrainEffectViewPort& effect) {
    engine::Node* view = effect.GetView();
    if (view == nullptr) return;
    const std::string name(kEffect);
    // The armature data must be in the cache before Create, which looks it up by name.
    engine::ArmatureCache::Instance().AddArmatureFileInfo(TrainEffectViewCtl::EffectFile(name));
    engine::RefPtr<engine::Armature> armature = engine::Armature::Create(name);
    const engine::Size size = view->GetContentSize();
    armature->SetPosition({size.width / 2, size.height / 2});
    view->AddChild(armature);
    std::weak_ptr<int> alive = alive_;
    // A strong reference in the armature's callback would keep the effect alive for as long as the
    // armature lives; with the weak one, an effect already gone is simply not closed.
    std::weak_ptr<TrainEffectViewPort> weak = effect.weak_from_this();
    // The callback is set before Play, so no event of the animation is missed.
    armature->GetAnimation().SetFrameEventCallFunc([this, alive, weak](const std::string& ev, int) {
        if (alive.expired()) return;
        if (ev == "change") {
            RemoveImageOfWeakBeforeInAni();
            ShowWeakSuccEffByShowNext();
        } else if (ev == "aniFinish") {
            if (showSpriteNext) showSpriteNext->StopAllActions();
            train_ui::ShowPanel(renderPanel, false);
            // Closing leads to the unload delegate set in PlayWakeEffect, which brings up the
            // success panel.
            if (auto me = weak.lock()) me->closeWithDelay(0);
        }
    });
    armature->GetAnimation().Play("Animation1");
}

void TrainCardWake::ShowTipsOfWeakSucc() {
    // Without a loaded effect layout, or once the layer is closed, there is no panel to show.
    if (succPanel == nullptr) return;
    train_ui::ShowPanel(succPanel, true);
    std::weak_ptr<int> alive = alive_;
    train_ui::OnEnded(
        succPanel->FindDescendant("BtnSuccess"),
        [this] {
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            // The layer is closed with a deferred release because this handler belongs to a button
            // inside it; the page is redrawn or left after that.
            CloseEffectLayer(true);
            FreshSelectCardData();
        },
        alive);
}

void TrainCardWake::CloseEffectLayer(bool deferRelease) {
    // The references move into locals, so the members are empty at once and a second call finds
    // nothing to remove. Unless the release is deferred, the locals drop the layer and the tree
    // when the function returns.
    engine::RefPtr<engine::TouchGroup> layer = std::move(effectLayer);
    engine::RefPtr<engine::Widget> tree = std::move(effectRoot);
    if (layer && gUIMgr != nullptr) gUIMgr->RemoveFromTopLayer(layer.Get());
    // These point into the tree that is being let go. Set to null, they make a late
    // ShowTipsOfWeakSucc return early.
    renderPanel = nullptr;
    succPanel = nullptr;
    showSprite.Reset();
    showSpriteNext.Reset();
    // the success button's own touch may be running: its layer goes on the next frame
    if (deferRelease && layer) screen_kit::FrameScheduler().ScheduleNextFrame([layer, tree] {}, "awakening layer release");
}

void TrainCardWake::FreshSelectCardData() {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    // At the last stage the page hands the card's id to the picker and stops. The id is copied
    // before DidHide, so main is not read after it.
    if (main != nullptr && main->evolutionStage == kLastStage) {
        const std::int64_t subject = main->userCardId;
        DidHide();
        SubjectOpenEntityList(uid, subject);
        return;
    }
    // selectCarddata was already replaced by HandleCardAwake, so this reads the needs of the next
    // awakening, and they are in place before InitUI draws them.
    needItemData = GetNeedItemData();
    InitUI();
}
