// The exploration screen's found goods (gold, fragments, cards and items): the chest or the hero
// dialogue, the growing popup and the rising goods; and the helpers its files share.
#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/copy/copy_activity_data.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/copy/copy_explore_parts.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/screen_kit.h"
#include "game/ui/message_box.h"

namespace copy_explore {

// Replaces whatever the slot holds. It is emptied before the picture is looked up, so a triple
// without a picture leaves an empty slot and not the previous icon.
void PutPicture(engine::Widget& slot, const engine::Value& triple) {
    slot.RemoveAllChildren(true);
    auto pic = DataManager::GetPicWithCount(triple);
    if (!pic) return;
    engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*pic);
    icon->SetName("slotIcon");
    icon->SetPosition(screen_kit::SlotCentre(slot));
    slot.AddNode(icon);
}

// A step that finds nothing, or a friend, is silent. The boss flag matters only for the Monster
// type.
void PlayStepSound(int type, bool boss) {
    switch (type) {
        case CopyExploreUI::Monster: screen_kit::PlaySound(boss ? SoundMgr::EFFECT_MEET_BOSS : SoundMgr::EFFECT_MEET_MONSTER); break;
        case CopyExploreUI::Coin: screen_kit::PlaySound(SoundMgr::EFFECT_GET_GOLD); break;
        case CopyExploreUI::Piece:
        case CopyExploreUI::Prop: screen_kit::PlaySound(SoundMgr::EFFECT_GET_ITEM); break;
        case CopyExploreUI::Card: screen_kit::PlaySound(SoundMgr::EFFECT_MEET_HERO); break;
        default: break;
    }
}

}  // namespace copy_explore

using namespace copy_explore;

namespace {

// Decides between the hero dialogue and the chest: only cardType 1 gets the dialogue. A card
// missing from the table, or a row without the field, goes to the chest.
bool IsHeroCard(std::int64_t cardId) {
    const engine::Value* row = CardReader::Get(engine::Value(cardId));
    if (row == nullptr) {
        engine::LogWarn("copy explore: found card {} is not in the card table; shown in a chest", cardId);
        return false;
    }
    return engine::GetInt(*row, "cardType", 0) == 1;
}

}  // namespace

// A hero card stops at the dialogue and waits for the player, while everything else goes straight
// to the chest, which opens by itself. Both read the find from exploreResp, so the reply must be
// stored first.
void CopyExploreUI::ShowGoods() {
    screen_kit::PlaySound(SoundMgr::EFFECT_MEET_BOX);
    ShowPanel(Find<engine::Widget>("BaoXiangPanel"), true, 10);
    headBg_->SetVisible(false);
    const std::int64_t id = engine::GetInt(exploreResp, "Id", 0);
    auto* popup = Find<engine::Widget>("BaoXiangPanel/GetThings_Panel");
    auto* body = Find<engine::ImageView>("BaoXiangPanel/BodyImage");
    auto* bubble = Find<engine::ImageView>("BaoXiangPanel/WorldImage");
    // The panel keeps its state between finds, so a hero or popup from the last one is hidden
    // before the new one is chosen.
    popup->SetVisible(false);
    body->SetVisible(false);
    bubble->SetVisible(false);
    bubble->SetTouchEnabled(false);
    // The buttons stay off through the whole display; AfterRisingGoods turns them on again unless
    // the dungeon is over.
    SetButtonsTouchable(false);
    if (curExploreType == Card && IsHeroCard(id)) {
        screen_kit::PlaySound(SoundMgr::EFFECT_MEET_HERO);
        body->LoadTexture(DataManager::GetCardPath(engine::Value(id), engine::Value(1), "largeImageId"));
        body->SetVisible(true);
        // Body and bubble are both opened to touch, as this branch schedules nothing that would
        // carry on by itself.
        body->SetTouchEnabled(true);
        bubble->SetVisible(true);
        bubble->SetTouchEnabled(true);
        // The arrow is played with stays set and is not removed at its last frame. The flag keeps
        // a second hero card from putting another arrow on the same bubble.
        if (isAddJianTou == 0) {
            isAddJianTou = 1;
            const engine::Size size = bubble->GetContentSize();
            // Placed at 80 percent of the bubble's width and 20 percent of its height: (160, 20)
            // in a bubble of 200 by 100.
            PlayEffect("arrow_0905", "Animation1", bubble->FromCorner({size.width * 0.8f, size.height * 0.2f}), bubble, 0.6f, true);
        }
        return;
    }
    PlayChest();
}

// Starts the chest clip 20 units left of the centre and opens the popup 1.5 s later. The wait is a
// fixed delay, not tied to the clip's end, so a clip of another length needs this number changed
// too.
void CopyExploreUI::PlayChest() {
    PlayEffect("treasure0930", "Animation2", rootPanel->FromCorner({kWidth / 2 - 20, kHeight / 2}), rootPanel.Get());
    rootPanel->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(1.5f),
                                                           engine::MakeRef<engine::CallFunc>([this] {
                                                               screen_kit::PlaySound(SoundMgr::EFFECT_OPEN_BOX);
                                                               OpenGoodsPopup();
                                                           }, "explore chest opens")));
}

// Chooses title, name and picture by the type of find, then lets the popup grow, rest and hand
// over to AfterGoods.
void CopyExploreUI::OpenGoodsPopup() {
    const std::int64_t id = engine::GetInt(exploreResp, "Id", 0);
    NameAndPath thing;
    std::string title;
    switch (curExploreType) {
        case Coin:
            title = "获得金币";
            // Gold's name and picture are fixed here; the other kinds are looked up by the reply's
            // Id.
            thing = {"金币", gResPath + "/props/gold.png"};
            break;
        case Piece:
            title = "获得碎片";
            thing = CopyActivityData::GetPieceNameAndImgPath(id);
            break;
        case Card:
            title = "获得卡牌";
            thing = CopyActivityData::GetCardNameAndImgPath(id);
            break;
        // Items come here, as would any type without a case of its own.
        default:
            title = "获得道具";
            thing = CopyActivityData::GetItemNameAndImgPath(id);
            break;
    }
    auto* popup = Find<engine::Widget>("BaoXiangPanel/GetThings_Panel");
    Find<engine::Label>("GetThings_Panel/Title_Label")->SetTextDirect(LanguageReader::GetString(title));
    Find<engine::Label>("GetThings_Panel/Name_Label")->SetTextDirect(LanguageReader::GetString(thing.name));
    Find<engine::ImageView>("GetThings_Panel/Icon_Image")->LoadTexture(thing.path);
    // A reply without a Count shows X0.
    Find<engine::Label>("GetThings_Panel/Count_Label")->SetTextDirect("X" + std::to_string(engine::GetInt(exploreResp, "Count", 0)));
    popup->SetVisible(true);
    popup->SetPosition(rootPanel->FromCorner({kWidth / 2, kHeight / 2}));
    // Starts at a tenth of the final size. With gScale 1.2 it grows from 0.12 to 1.2 in half a
    // second, rests 0.8 s, and AfterGoods runs 1.3 s after the start.
    popup->SetScale(gScale / 10);
    popup->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::ScaleTo>(0.5f, gScale),
                                                       engine::MakeRef<engine::DelayTime>(0.8f),
                                                       engine::MakeRef<engine::CallFunc>([this] { AfterGoods(); }, "explore goods rise")));
}

// Clears the panel and sends the goods up in the form their kind needs: fragment 7 becomes [[2,
// 7]], with Piece as category 2, while card or item 7 becomes [7].
void CopyExploreUI::AfterGoods() {
    ShowPanel(Find<engine::Widget>("BaoXiangPanel"), false, 0);
    headBg_->SetVisible(true);
    const std::int64_t id = engine::GetInt(exploreResp, "Id", 0);
    // Taken from the reply now and captured by value, so the callback judges the step that brought
    // these goods even if exploreResp has changed by then.
    const std::int64_t replyStep = engine::GetInt(exploreResp, "step", 0);
    // gold and fragments by category and id; cards and items by their item-table id
    const engine::Value goods = curExploreType == Coin || curExploreType == Piece
                                    ? engine::Value::array({engine::Value::array({curExploreType, id})})
                                    : engine::Value::array({id});
    // The callback checks the layer as well as the instance, because the instance outlives its
    // layer. If the player has left, the step is dropped without touching any widgets.
    gCopyNeighbours().RisingGoods(goods, [replyStep] {
        CopyExploreUI* self = ModuleRegistry::Find<CopyExploreUI>();
        if (self == nullptr || !self->IsOpen()) return;
        self->AfterRisingGoods(replyStep);
    });
}

void CopyExploreUI::AfterRisingGoods(std::int64_t replyStep) {
    // Compares the step from the reply and not the step field. In a dungeon of length 10, a reply
    // with step 10 starts the ending, and this method leaves the buttons off.
    if (replyStep == Length()) {
        ShowEffAfterCurActIsOver();
        return;
    }
    SetButtonsTouchable(true);
}
