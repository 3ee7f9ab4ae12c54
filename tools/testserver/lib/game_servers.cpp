#include "testserver/lib/game_servers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/log.h"
// Handlers of the dungeon, store, activity and task modules.
#include "testserver/lib/handlers_activity_dungeon.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_competition.h"
#include "testserver/lib/handlers_dungeon.h"
#include "testserver/lib/handlers_guide.h"
#include "testserver/lib/handlers_hub.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/handlers_replays.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/handlers_store.h"
#include "testserver/lib/handlers_world_boss.h"

namespace testserver {

namespace {

// The data of one reply in the player fixture ("data"/<protoId>/"data"); nullptr where it has none.
const engine::Value* PlayerReplyData(const engine::Value& player, const char* protoId) {
    const engine::Value* data = engine::Find(player, "data");
    data = data != nullptr ? engine::Find(*data, protoId) : nullptr;
    return data != nullptr ? engine::Find(*data, "data") : nullptr;
}

}  // namespace

std::string DefaultFixtureDir() { return CARD_TESTSERVER_FIXTURES; }

engine::Value LoadFixture(const std::string& dir, const std::string& name) {
    const std::string path = dir + "/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("testserver: cannot read fixture " + path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto value = engine::ParseJson(text.str(), &error);
    if (!value || !value->is_object()) throw std::runtime_error("testserver: fixture " + path + " is not an object " + error);
    return *value;
}

GameServers::GameServers(asio::io_context& io, const Ports& ports, const std::string& fixtureDir)
    : login(io, "login", ports.login),
      game(io, "game", ports.game),
      chatList(io, "chatList", ports.chatList),
      chatRoom(io, "chatRoom", ports.chatRoom) {
    const engine::Value chatListFixture = LoadFixture(fixtureDir, "chat_list");
    BindFixtures(login, LoadFixture(fixtureDir, "login"));
    BindFixtures(game, LoadFixture(fixtureDir, "game"));
    BindFixtures(chatList, chatListFixture);
    const engine::Value chatRoomFixture = LoadFixture(fixtureDir, "chat_room");
    BindFixtures(chatRoom, chatRoomFixture);
    chatRooms_ = std::make_unique<ChatRooms>(chatList, chatRoom, chatListFixture.value("1822", engine::Value::object()),
                                             chatRoomFixture);
    // After the plain fixtures: its handlers replace their replies of 1100, 1101 and 1104.
    accounts_ = std::make_unique<AccountService>(login, game, fixtureDir);
    BindGuideProgress(game, accounts_.get());
    // Card, team, item, equipment and fight modules.
    BindCardHandlers(game, fixtureDir);
    BindTeamHandlers(game, fixtureDir);
    // After both: it answers the lock, sale, wear and take-off requests in their place.
    cards_ = std::make_unique<CardBook>(game, LoadFixture(fixtureDir, "card/replies"), LoadFixture(fixtureDir, "team/replies"),
                                        accounts_.get());
    const engine::Value player = LoadFixture(fixtureDir, "player");
    {
        const engine::Value* list = PlayerReplyData(player, "2201");
        equips_ = std::make_unique<EquipBook>(game, list != nullptr ? *list : engine::Value::array(),
                                              LoadFixture(fixtureDir, "team/replies").value("2208", engine::Value()), accounts_.get());
        cards_->onSlotChange = [this](Session& s, std::int64_t removed, std::int64_t worn) { equips_->SlotChanged(s, removed, worn); };
        // an account wears only its own pieces; a test's connection any
        cards_->holdsPiece = [this](Session& s, std::int64_t id) { return accounts_->Of(s) == nullptr || equips_->Holds(s, id); };
        const engine::Value* cards = PlayerReplyData(player, "1201");
        if (cards != nullptr) cards_->SetPlayerCards(*cards);
        accounts_->grantCards = [this](Session& s, std::int64_t design, std::int64_t count) {
            cards_->Give(s, std::vector<std::int64_t>(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, 100)), design));
        };
        accounts_->grantEquipment = [this](Session& s, std::int64_t design, std::int64_t count) {
            equips_->Give(s, std::vector<std::int64_t>(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, 100)), design));
        };
    }
    BindFightHandlers(game, fixtureDir);
    // Dungeon, store, activity and task modules.
    BindDungeonHandlers(game, fixtureDir, accounts_.get());
    BindStoreHandlers(game, fixtureDir);
    // After the store's fixtures: it answers the task claim in their place.
    tasks_ = std::make_unique<TaskBook>(game, fixtureDir, accounts_.get());
    accounts_->UseTasks(*tasks_);
    tasks_->onReward = [this](Session& s, const engine::Value& rewards) {
        const engine::Value changed = GrantRewards(*accounts_, items_.get(), s, rewards);
        SendPlayerPush(game, s, changed);
    };
    // Friend, mail and chat (1801); guild (2300); guild war (2400).
    BindFriendHandlers(game, fixtureDir, accounts_.get());
    union_ = std::make_unique<UnionBook>(game, LoadFixture(fixtureDir, "union/replies"), accounts_.get());
    unionWars_ = std::make_unique<UnionWarsBook>(game, fixtureDir, [accounts = accounts_.get()] { return accounts->ServerNow(); });
    // After the friend fixtures: the mailbox answers the mail requests in their place.
    mails_ = std::make_unique<MailBook>(game, fixtureDir, accounts_.get());
    accounts_->UseMails(*mails_);
    mails_->onReward = [this](Session& s, const engine::Value& rewards) {
        const engine::Value changed = GrantRewards(*accounts_, items_.get(), s, rewards);
        SendPlayerPush(game, s, changed);
    };
    // After the team fixtures: the item book answers the item use in their place.
    {
        const engine::Value* items = PlayerReplyData(player, "1701");
        items_ = std::make_unique<ItemBook>(game, LoadFixture(fixtureDir, "props/replies"),
                                            items != nullptr ? *items : engine::Value::array(), accounts_.get());
        accounts_->UseItems(*items_);
        accounts_->grantItems = [this](Session& s, std::int64_t id, std::int64_t count) { items_->Give(s, id, count); };
        cards_->heldItem = [this](Session& s, std::int64_t id) { return accounts_->Of(s) != nullptr ? items_->HeldBy(s, id) : 0; };
        cards_->takeItem = [this](Session& s, std::int64_t id, std::int64_t count) { return accounts_->Of(s) != nullptr && items_->Take(s, id, count); };
        items_->takeCard = [this](Session& s, const engine::Value& card) {
            if (accounts_->Of(s) == nullptr) return false;
            cards_->Receive(s, engine::Value::array({card}));
            return true;
        };
    }
    // After the dungeon and team fixtures and the item book: the account's stage, tower, team and
    // point progress (the tower's challenge takes its ticket from the bag).
    BindProgressHandlers(game, fixtureDir, *accounts_, accounts_->Tables(), items_.get());
    BindActivityHandlers(game, fixtureDir, *accounts_, *items_);
    // After the dungeon and fight fixtures: the account's activity dungeons, boss and rescues.
    BindActivityDungeons(game, fixtureDir, *accounts_, items_.get(), mails_.get());
    BindWorldBoss(game, fixtureDir, *accounts_, items_.get());
    BindMarketHandlers(game, fixtureDir, *accounts_, *items_);
    // After the fight and friend fixtures: it answers the competition's lists and rankings.
    BindCompetitionHandlers(game, fixtureDir);
    BindArenaRanking(game, fixtureDir, *accounts_);
    // After both: the fights that change the account's rank and arena counts.
    BindStandingFights(game, fixtureDir, *accounts_, items_.get(), mails_.get());
    BindReplays(game, fixtureDir, *accounts_);
    // After the team and friend fixtures: the claims that grant what the tables name.
    BindClaimHandlers(game, *accounts_, *items_, LoadFixture(fixtureDir, "card/replies"),
                      LoadFixture(fixtureDir, "store/replies").value("2008", engine::Value::object()));
    // After the claims: the sign-in's free summon follows the login reward's grants.
    summons_ = std::make_unique<SummonDoors>(game, fixtureDir, *accounts_, *cards_, *mails_);
    // Last: in place of the fixed lists that no book answers.
    BindOwnLists(fixtureDir);
}

// The lists that play changes (the cards, one card, the collection, the teams, the items, the
// equipment) answer an account's connection from its own state, as its player information
// carries them; a connection of no account keeps the fixture's body.
void GameServers::BindOwnLists(const std::string& fixtureDir) {
    using engine::Value;
    using Own = std::function<std::optional<Value>(Session&, const Message&)>;
    const Value cards = LoadFixture(fixtureDir, "card/replies");
    const Value team = LoadFixture(fixtureDir, "team/replies");
    auto bind = [this](std::uint32_t id, Value fixed, Own own) {
        if (!game.AnswersFixed(id)) return;  // a book answers it already
        game.On(id, [this, fixed = std::move(fixed), own = std::move(own)](Session& s, const Message& m) {
            std::optional<Value> body = accounts_->Of(s) != nullptr ? own(s, m) : std::nullopt;
            game.Reply(s, m, body ? std::move(*body) : fixed);
        });
    };
    auto list = [this](const char* protoId) -> Own {
        return [this, protoId](Session& s, const Message&) -> std::optional<Value> {
            const Value* own = accounts_->OwnList(s, protoId);
            return own != nullptr ? std::optional<Value>(Ok(*own)) : std::nullopt;
        };
    };
    bind(1201, cards.value("1201", Ok()), list("1201"));
    bind(2201, team.value("2201", Ok()), list("2201"));
    bind(1202, cards.value("1202", Ok()), [this](Session& s, const Message& m) -> std::optional<Value> {
        const auto asked = engine::AsInt(engine::GetOr(m.json, "User_Card_Id"));
        const Value* own = accounts_->OwnList(s, "1201");
        for (const Value& card : own != nullptr ? *own : Value::array())
            if (asked && engine::AsInt(card.value("User_Card_Id", Value())) == asked) return Ok(card);
        return Refusal(code::kBadFormat);  // no card of the account
    });
    bind(1209, cards.value("1209", Ok()), [this](Session& s, const Message&) -> std::optional<Value> {
        const Value* own = accounts_->OwnObject(s, "1209");
        return own != nullptr ? std::optional<Value>(Ok(*own)) : std::nullopt;
    });
    bind(1403, team.value("1403", Ok()), [this](Session& s, const Message&) -> std::optional<Value> { return Ok(accounts_->Teams(s)); });
    bind(1701, team.value("1701", Ok()), [this](Session& s, const Message&) -> std::optional<Value> {
        const AccountService::Account* a = accounts_->Of(s);
        return items_->ListBody(a != nullptr ? engine::Find(a->notes, "items") : nullptr);
    });
}

void GameServers::BindFixtures(Server& server, const engine::Value& fixture) {
    for (const auto& [key, body] : fixture.items()) {
        const auto id = engine::AsInt(engine::Value(key));
        if (!id || *id <= 0) {
            engine::LogWarn("testserver {}: fixture key '{}' is not a protocol id", server.Name(), key);
            continue;
        }
        server.OnReply(static_cast<std::uint32_t>(*id), body);
    }
}

}  // namespace testserver
