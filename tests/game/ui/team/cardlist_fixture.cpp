/*
 * Builds the signed-in world that the card tests share: ports are registered first, then the login
 * and main scene are passed through, and the player and cards are filled in last. The cards go
 * into the global data manager, where both the filters and the picker read them. Open then hands a
 * list of ids and a recording delegate to the picker and steps once, and whatever the ports and
 * the delegate observe ends up in one shared trace.
 */
#include "cardlist_fixture.h"
#include "support/kept_screens.h"

namespace cards_test {

CardInfoListResp MakeCard(std::int64_t userCardId, const CardSpec& s) {
    CardInfoListResp c;
    c.userCardId = userCardId;
    c.cardId = s.cardId;
    c.quality = s.quality;
    c.level = s.level;
    c.attack = s.attack;
    c.defence = s.defence;
    c.bLock = s.locked;
    c.skillIds = {10010, 10019, 0};
    c.equipList = s.equipped ? engine::Value::array({0, 7001}) : engine::Value::array({0, 0});
    return c;
}

void CardListTest::SetUp() {
    FrameworkTest::SetUp();
    ports.Register(*gUIMgr);
    test_support::RegisterKept<MainSceneCtlPort>(gUIMgr->Catalogue(), mainScene);
    gUIMgr->Catalogue().Register<CardInfoUIPort>([this] {
        // The catalogue's caller owns the object; cardInfo is a plain pointer to it and stays null
        // until a detail is first requested.
        auto made = std::make_unique<RecordingCardInfo>(ports.trace);
        cardInfo = made.get();
        return made;
    });
    gUIMgr->OpenLoginUI();
    gUIMgr->CloseLoginUI();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    UserInfo& user = gDataMgr->GetUserinfo();
    user.level = 60;
    user.cardPackageSize = 200;
    user.userZoneId = 3;
    AddPlayerCards();
    // Drops what the start-up recorded, so a test's trace starts empty.
    ports.trace.clear();
}

// Every rarity of hero in the three wake stages, experience, advancement and inheritance
// material, qualities 1 to 6, every fifth card locked and every seventh equipped; the first
// two of each team's positions filled.
void CardListTest::AddPlayerCards() {
    static const std::int64_t kDesigns[] = {10011, 10012, 10013, 10051, 10052, 10053, 10111, 10112,
                                            10113, 10021, 20001, 20002, 30001, 40000, 40017};
    CardStore& store = gDataMgr->GetCardListData();
    for (int i = 0; i < kCardCount; ++i) {
        const std::int64_t quality = 1 + i % 6;
        // For i = 4 this gives card 1005: design 10052, quality 5, level 1 + 28 % 25 = 4, attack
        // 248, defence 292, locked and not equipped.
        CardSpec spec{kDesigns[i % 15], quality, 1 + (i * 7) % 25, 100 + (i * 37) % 500, 80 + (i * 53) % 400,
                      i % 5 == 4, i % 7 == 3};
        store.InsertCardData(MakeCard(kFirstCard + i, spec));
    }
    TeamListData& teams = gDataMgr->GetTeamListData();
    teams.SetUserCardId(1, 1, kFirstCard + 0);
    teams.SetUserCardId(2, 2, kFirstCard + 6);
    teams.SetUserCardId(3, 1, kFirstCard + 9);
}

std::vector<std::int64_t> CardListTest::FirstCards(int n) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < n; ++i) ids.push_back(kFirstCard + i);
    return ids;
}

std::shared_ptr<TestDelegate> CardListTest::Delegate(const std::string& name) {
    auto d = std::make_shared<TestDelegate>(ports.trace, name);
    // Holds the delegate until TearDown; the back of the list is the one made last.
    delegates_.push_back(d);
    return d;
}

void CardListTest::Open(const std::vector<std::int64_t>& ids, const std::string& delegateName) {
    cardListData().SetSourceCardList(ids);
    cardListData().SetLocalCardListData(ids);
    gUIMgr->OpenCardListUI(Delegate(delegateName));
    Step();
}

}  // namespace cards_test
