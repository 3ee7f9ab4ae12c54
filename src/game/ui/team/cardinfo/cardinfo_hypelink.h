#pragma once
// cardInfoHypeLink: from the card detail's training markers to the training page of this card.
// It opens the training module on a tab (which installs that tab's training delegate on the
// card list) and then asks that delegate to open the page with the remembered card.
#include <cstdint>

class CardInfoHypeLink {
public:
    static constexpr int kTabCardStrengthen = 1;
    static constexpr int kTabCardAdvance = 2;
    static constexpr int kTabSkillStrengthen = 5;

    void linkToTrain(int tabSetId);
    void linkToHeroFromTrain();
    void linkToSkillFromTrain();
    // The starter card is held back while the guide limits the player to it.
    void doLinkByLevel(std::int64_t userCardId, bool bHeroStrengthen);
    void doLinkBySkill(std::int64_t userCardId);

    std::int64_t userCardId = 0;
};

CardInfoHypeLink& cardInfoHypeLink();
