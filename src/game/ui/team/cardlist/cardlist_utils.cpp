/*
 * Turns the picker's candidate ids into its shown list and sets the team, mark and lock shades on
 * both kinds of card cell. The lists hold only user card ids, so the comparators fetch the stored
 * record, or through it the design row, at each comparison; a card that cannot be found counts as
 * 0 or as an empty name. DoFilterAndSort joins the parts: it reads the stored choices, picks a
 * comparator from tCardSortList, filters, sorts and hands the result to the list data.
 */
#include "game/ui/team/cardlist/cardlist_utils.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/ui/team/cardlist/cardlist_filter.h"
#include "game/ui/team/team_const_def.h"
#include "game/ui/ui_manager.h"

namespace cardlist_utils {
namespace {

using namespace cardlist_const_def;

void Show(engine::Widget* w, bool shown) {
    if (w != nullptr) w->SetVisible(shown);
}

// An index outside 0 to 5 takes the nearest end instead of reading past the table: 7 gives entry
// 5, -1 gives entry 0. The table therefore needs at least six entries.
const team_const_def::TeamPos& PosOf(int nPosition) {
    return team_const_def::tTeamPos[static_cast<std::size_t>(std::clamp(nPosition, 0, 5))];
}

std::string Image(std::string_view path) { return gImagesPath + std::string(path); }

const CardInfoListResp* Stored(std::int64_t userCardId) {
    const auto& cards = gDataMgr->GetCardListData().GetCardList();
    auto it = cards.find(userCardId);
    return it == cards.end() ? nullptr : &it->second;
}

// The member pointer lets one lookup serve attack, defence and level. A missing card yields 0, so
// the descending orders put it behind every card with a positive value.
std::int64_t Field(std::int64_t id, std::int64_t CardInfoListResp::*member) {
    const CardInfoListResp* c = Stored(id);
    return c ? c->*member : 0;
}

// The design row hangs on cardId, not on the user card id, so two copies of the same card share
// one row.
const engine::Value* Row(std::int64_t userCardId) {
    const CardInfoListResp* c = Stored(userCardId);
    return c ? CardReader::Get(engine::Value(c->cardId)) : nullptr;
}

// A missing row, key or non-string value gives an empty name, which sorts ahead of all others in
// the ascending name order.
std::string EnglishName(std::int64_t id) {
    const engine::Value* row = Row(id);
    if (row == nullptr || !row->contains("englishName") || !(*row)["englishName"].is_string()) return {};
    return (*row)["englishName"].get<std::string>();
}

std::int64_t Rarity(std::int64_t id) {
    const engine::Value* row = Row(id);
    return row ? engine::GetInt(*row, "rarity", 0) : 0;
}

}  // namespace

// Each axis scales on its own: with a design width of 960 and a logical width of 1200, x = 480
// becomes 600, whatever the heights are.
engine::Vec2 CoordinateConvert(engine::Vec2 oPoint) {
    const engine::Vec2 out{oPoint.x / gUIDesignResolutionSize.width * gDeviceLogicResolutionSize.width,
                           oPoint.y / gUIDesignResolutionSize.height * gDeviceLogicResolutionSize.height};
    engine::LogInfo("x = {:f},y = {:f}", out.x, out.y);
    return out;
}

void SetDetailTeamShade(engine::Widget* panelShade, bool bShade, int nTeamType, int nPosition) {
    if (panelShade == nullptr) return;
    panelShade->SetVisible(bShade);
    // When hiding, the children stay as they are; the next call that shows the panel sets their
    // visibility again.
    if (!bShade) return;
    Show(panelShade->FindDescendant("imgvMark"), false);
    auto* type = dynamic_cast<engine::Label*>(panelShade->FindDescendant("lblTeamType"));
    auto* pos = dynamic_cast<engine::Label*>(panelShade->FindDescendant("lblTeamPos"));
    const DetailTeamFlag* flag = DetailTeamFlagConfig(nTeamType);
    if (type != nullptr) {
        type->SetVisible(true);
        if (flag) {
            type->SetText(flag->text);
            type->SetColor(flag->color);
        }
    }
    if (pos != nullptr) {
        pos->SetVisible(true);
        pos->SetText(PosOf(nPosition).text);
        if (flag) pos->SetColor(flag->color);
    }
}

// Works on the same children as SetDetailTeamShade, so the later of the two calls wins. Passing
// false hides the whole panel, a team flag included.
void SetDetailMarkShade(engine::Widget* panelShade, bool bShade) {
    if (panelShade == nullptr) return;
    panelShade->SetVisible(bShade);
    if (!bShade) return;
    Show(panelShade->FindDescendant("imgvMark"), true);
    Show(panelShade->FindDescendant("lblTeamType"), false);
    Show(panelShade->FindDescendant("lblTeamPos"), false);
}

void SetDetailLockShade(engine::Widget* panelLock, bool bLock) { Show(panelLock, bLock); }

void SetIconTeamShade(engine::Widget* icon, bool bShade, int nTeamType, int nPosition) {
    if (icon == nullptr) return;
    engine::Widget* teamType = icon->FindDescendant("panelTeamType");
    auto* teamPos = dynamic_cast<engine::ImageView*>(icon->FindDescendant("imgvTeamPos"));
    // An icon has no enclosing shade panel, so its parts are switched one by one, and the mark
    // goes off even when bShade is false.
    Show(icon->FindDescendant("imgvMark"), false);
    Show(teamType, bShade);
    Show(teamPos, bShade);
    if (!bShade) return;
    const IconTeamFlag* flag = IconTeamFlagConfig(nTeamType);
    if (teamType != nullptr && flag != nullptr) {
        // Cells are filled repeatedly; without emptying the panel first, flag sprites would pile
        // up on one another.
        teamType->RemoveAllNodes();
        auto sprite = engine::Sprite::Create(Image(flag->image));
        if (sprite) teamType->AddNode(sprite);
    }
    if (teamPos != nullptr) teamPos->LoadTexture(Image(PosOf(nPosition).image));
}

void SetIconMarkShade(engine::Widget* icon, bool bShade) {
    if (icon == nullptr) return;
    // Passing false also leaves the team flag hidden, so a caller that wants the flag must set it
    // after this call.
    Show(icon->FindDescendant("imgvMark"), bShade);
    Show(icon->FindDescendant("panelTeamType"), false);
    Show(icon->FindDescendant("imgvTeamPos"), false);
}

void SetIconLockShade(engine::Widget* imgvIconLock, bool bLock) { Show(imgvIconLock, bLock); }

// Each comparator is a strict comparison, as std::sort requires; answering true for equal cards
// would break it. The sort is not stable, so cards with equal keys may come out in any order.
CardCompare tCardSortList(int sortKey) {
    switch (sortKey) {
        case SORT_BY_ATTACK:
            return [](std::int64_t a, std::int64_t b) { return Field(a, &CardInfoListResp::attack) > Field(b, &CardInfoListResp::attack); };
        case SORT_BY_DEFENCE:
            return [](std::int64_t a, std::int64_t b) { return Field(a, &CardInfoListResp::defence) > Field(b, &CardInfoListResp::defence); };
        case SORT_BY_LEVEL:
            return [](std::int64_t a, std::int64_t b) { return Field(a, &CardInfoListResp::level) > Field(b, &CardInfoListResp::level); };
        case SORT_BY_NAME: return [](std::int64_t a, std::int64_t b) { return EnglishName(a) < EnglishName(b); };
        // Weakest first: rarity 2 at level 30 precedes rarity 3 at level 1, and level decides only
        // between equal rarities.
        case SORT_BY_ONEKEY:
            return [](std::int64_t a, std::int64_t b) {
                const std::int64_t ra = Rarity(a), rb = Rarity(b);
                if (ra != rb) return ra < rb;
                return Field(a, &CardInfoListResp::level) < Field(b, &CardInfoListResp::level);
            };
        default: return [](std::int64_t a, std::int64_t b) { return a > b; };
    }
}

void DoFilterAndSort() {
    CardListData& data = cardListData();
    if (gUIMgr != nullptr && gUIMgr->IsNewUserGuideIng()) {
        // The stored choices themselves are overwritten, so they do not return when the guide
        // ends. This must precede the reads of both choices below.
        data.nSortType = SORT_BY_DEFAULT;
        data.nFilterType = F_ALL_CARD;
    }
    const CardCompare compare = tCardSortList(data.nSortType);
    if (cardlist_filter::IsAllCardFilter(data.nFilterType)) {
        // The all-cards filter hands back the source list itself, so the sort orders it too.
        std::sort(data.tSourceCardList.begin(), data.tSourceCardList.end(), compare);
        data.SetLocalCardListData(data.tSourceCardList);
        return;
    }
    // Here the source list keeps its order and all its cards, so another filter can start from the
    // full set.
    std::vector<std::int64_t> shown = cardlist_filter::ApplyCardFilter(data.nFilterType, data.tSourceCardList);
    std::sort(shown.begin(), shown.end(), compare);
    data.SetLocalCardListData(std::move(shown));
}

}  // namespace cardlist_utils
