/*
 * Looks up monster rows and fills a screen's view of team 1, the explore team. Both functions
 * tolerate gaps in the data: an unknown monster gives null, and a position without a card is
 * passed over.
 */
#include "game/ui/copy/explore_team.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "game/data/data_manager.h"
#include "game/data/reader/reader_support.h"

namespace copy_explore {

const engine::Value* MonsterRow(std::int64_t monsterId) {
    const engine::Value* row = table::LookupDirect(table::ReaderTable("monster_config"), engine::Value(monsterId));
    if (row == nullptr) engine::LogWarn("copy explore: monster {} is not in the monster table", monsterId);
    return row;
}

void ShowExploreTeam(engine::Widget& teamsPanel, engine::Label& attackLabel, engine::Label& defenceLabel) {
    const TeamListData& teams = gDataMgr->GetTeamListData();
    for (int pos = 1; pos <= 5; ++pos) {
        const auto userCardId = teams.GetUserCardId(1, pos);
        // A skipped position's widget is left as it was, neither hidden nor given a new picture.
        if (!userCardId) continue;
        const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(*userCardId));
        if (!card) continue;
        auto* head = engine::FindWidget<engine::ImageView>(teamsPanel, "Head_Image" + std::to_string(pos), "explore team");
        head->SetVisible(true);
        head->LoadTexture(DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "smallImageId"));
    }
    // These are the totals of team type 1, whose attack CopySkyData::IsMeetAreaReq compares with
    // reqAtk.
    const auto [attack, defence] = teams.GetTeamATKAndDEFByType(engine::Value(1));
    attackLabel.SetTextDirect(std::to_string(attack));
    defenceLabel.SetTextDirect(std::to_string(defence));
}

}  // namespace copy_explore
