// The card module's answers: every request gets its fixture reply of card/replies.json; the
// requests that change a card are answered by the card book.
#include "testserver/lib/handlers_card.h"

#include <algorithm>
#include <set>

#include "engine/log.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

// Answers card requests by changing the connection's cards, pushing what changed and then
// replying. Each request first resolves a Hand: the account's own list when there is one,
// otherwise the shared map backed by the fixture's cards. Get, Holds, Set and Remove hide that
// difference from Lock, Sell and Wear, which work on a copy of a card and must Set it to keep an
// edit. New cards take another path: Give builds entries, Receive numbers and stores them for an
// account, and Announce pushes them and lets Collect update the collection.
constexpr std::uint32_t kCollectionPush = 1216;
constexpr std::uint32_t kCardSold = 1211;
constexpr std::uint32_t kCardLock = 1212;
constexpr std::uint32_t kEquipWear = 2203;
constexpr std::uint32_t kEquipRemove = 2206;

std::optional<std::int64_t> IdOf(const engine::Value& v) { return engine::AsInt(v); }

// A card without an id reads as 0, the same value a card has before it is numbered.
std::int64_t CardIdOf(const engine::Value& card) { return engine::GetInt(card, "User_Card_Id").value_or(0); }

}  // namespace

// An existing Skill_Ids wins over Skill, and both Skill and State are dropped, so a stored card
// never carries a push marker. Running a card through twice changes nothing more.
engine::Value WireCard(const engine::Value& entry) {
    engine::Value card = entry;
    if (!card.contains("Skill_Ids")) card["Skill_Ids"] = entry.value("Skill", engine::Value{{"skill1", 0}, {"skill2", 0}, {"skill3", 0}});
    card.erase("Skill");
    card.erase("State");
    if (!card.contains("IsLock")) card["IsLock"] = 0;
    if (!card.contains("Arms")) card["Arms"] = engine::Value::array({0, 0});
    if (!card.contains("Experience")) card["Experience"] = 0;
    return card;
}

engine::Value DesignedCard(DesignTables* tables, std::int64_t design) {
    const engine::Value* row = tables != nullptr ? tables->Row("card_config", design) : nullptr;
    // Skill_Ids, IsLock and Arms are left out because Receive passes each entry through WireCard,
    // which fills them in.
    return engine::Value{{"User_Card_Id", 0},
                         {"Card_SerialId", design},
                         {"Quality", std::max<std::int64_t>(1, RowInt(row, "quality"))},
                         {"Level", std::max<std::int64_t>(1, RowInt(row, "level"))},
                         {"Attack", RowInt(row, "attack")},
                         {"Defence", RowInt(row, "defence")}};
}

// Works on a copy, so the State marker goes out with the push but does not reach the stored card.
engine::Value ChangedCard(const engine::Value& card) {
    engine::Value entry = card;
    entry["State"] = 1;
    return entry;
}

engine::Value RemovedCard(std::int64_t userCardId) { return engine::Value{{"State", 2}, {"User_Card_Id", userCardId}}; }

void BindReplyFile(Server& server, const std::string& fixtureDir, const std::string& name) {
    const engine::Value fixture = LoadFixture(fixtureDir, name);
    for (const auto& [key, body] : fixture.items()) {
        // JSON object keys are text, so the key is wrapped in a value to be read as a number. A
        // key that is no positive number is logged and skipped, and the rest still bind.
        const auto id = engine::AsInt(engine::Value(key));
        if (!id || *id <= 0) {
            engine::LogWarn("testserver {}: fixture {} key '{}' is not a protocol id", server.Name(), name, key);
            continue;
        }
        server.OnReply(static_cast<std::uint32_t>(*id), body);
    }
}

void BindCardHandlers(Server& game, const std::string& fixtureDir) { BindReplyFile(game, fixtureDir, "card/replies"); }

CardBook::CardBook(Server& game, const engine::Value& cardReplies, const engine::Value& teamReplies, AccountService* accounts)
    : game_(game), accounts_(accounts) {
    // A reply absent from the fixture becomes an empty success, so the later lookups by protocol
    // id find a usable body for these four requests.
    for (std::uint32_t id : {kCardSold, kCardLock}) fixture_[id] = cardReplies.value(std::to_string(id), Ok(engine::Value::object()));
    for (std::uint32_t id : {kEquipWear, kEquipRemove}) fixture_[id] = teamReplies.value(std::to_string(id), Ok(engine::Value::object()));
    // The handlers capture this book by pointer, so it must stay at its address for as long as the
    // server can dispatch to them.
    game_.On(kCardLock, [this](Session& s, const Message& m) { Lock(s, m); });
    game_.On(kCardSold, [this](Session& s, const Message& m) { Sell(s, m); });
    game_.On(kEquipWear, [this](Session& s, const Message& m) { Wear(s, m, true); });
    game_.On(kEquipRemove, [this](Session& s, const Message& m) { Wear(s, m, false); });
    BindTraining();
    BindStones();
}

void CardBook::Put(const engine::Value& wireCard) {
    const auto id = wireCard.is_object() ? IdOf(wireCard.value("User_Card_Id", engine::Value())) : std::nullopt;
    if (!id) {
        engine::LogWarn("testserver card book: a card without User_Card_Id is ignored");
        return;
    }
    cards_[*id] = wireCard;
}

const engine::Value* CardBook::Find(std::int64_t userCardId) const {
    auto it = cards_.find(userCardId);
    return it == cards_.end() ? nullptr : &it->second;
}

// Adds to the cards already set, replacing those with the same id. Clear leaves these alone, so
// after it a fixture card can be taken into the shared book again in its original state.
void CardBook::SetPlayerCards(const engine::Value& wireCards) {
    if (!wireCards.is_array()) return;
    for (const engine::Value& card : wireCards) {
        if (const auto id = engine::GetInt(card, "User_Card_Id")) playerCards_[*id] = card;
    }
}

// The hand points into live storage, so each request builds its own instead of keeping one. A
// non-null `own` decides every later choice between the account's list and the shared maps.
CardBook::Hand CardBook::HandOf(const Session& session) {
    Hand hand;
    hand.own = accounts_ != nullptr ? accounts_->OwnList(session, "1201") : nullptr;
    hand.shared = &cards_;
    hand.fixture = &playerCards_;
    return hand;
}

std::optional<engine::Value> CardBook::Get(Hand& hand, std::int64_t userCardId) {
    if (hand.own != nullptr) {
        for (const engine::Value& card : *hand.own) {
            if (CardIdOf(card) == userCardId) return card;
        }
        // An account never falls back to the shared or fixture cards.
        return std::nullopt;
    }
    auto it = hand.shared->find(userCardId);
    if (it != hand.shared->end()) return it->second;
    auto fallback = hand.fixture->find(userCardId);
    if (fallback == hand.fixture->end()) return std::nullopt;
    // The copy taken in is what later edits change, while the fixture's card stays as it was. The
    // lookup alone does this, even if the request is refused afterwards.
    return (*hand.shared)[userCardId] = fallback->second;
}

bool CardBook::Holds(const Hand& hand, std::int64_t userCardId) {
    // The fixture is deliberately not consulted: locking a fixture card gets the canned reply
    // until a wear has brought it in through Get, and from then on the lock really changes it.
    if (hand.own == nullptr) return hand.shared->count(userCardId) > 0;
    return std::any_of(hand.own->begin(), hand.own->end(), [userCardId](const engine::Value& c) { return CardIdOf(c) == userCardId; });
}

void CardBook::Set(Hand& hand, const engine::Value& card) {
    const std::int64_t id = CardIdOf(card);
    if (hand.own == nullptr) {
        (*hand.shared)[id] = card;
        return;
    }
    // Replacing in place keeps the card's position in the list; only an id not found there is
    // appended.
    for (engine::Value& held : *hand.own) {
        if (CardIdOf(held) == id) {
            held = card;
            return;
        }
    }
    hand.own->push_back(card);
}

void CardBook::Remove(Hand& hand, std::int64_t userCardId) {
    if (hand.own == nullptr) {
        hand.shared->erase(userCardId);
        return;
    }
    auto& list = *hand.own;
    list.erase(std::remove_if(list.begin(), list.end(), [userCardId](const engine::Value& c) { return CardIdOf(c) == userCardId; }),
               list.end());
}

engine::Value CardBook::Receive(Session& session, const engine::Value& entries, engine::Value* pushedOut) {
    Hand hand = HandOf(session);
    engine::Value given = engine::Value::array();
    engine::Value pushed = engine::Value::array();
    // Anything but an array counts as empty, and entries that are no objects are skipped, so the
    // result can be shorter than the input.
    for (const engine::Value& entry : entries.is_array() ? entries : engine::Value::array()) {
        if (!entry.is_object()) continue;
        engine::Value card = WireCard(entry);
        engine::Value back = entry;
        if (hand.own != nullptr) {
            // The fresh id must be set before storing: two designed cards both arrive with id 0,
            // and Set would let the second overwrite the first. Without an account nothing is
            // stored and the entry keeps the id it came with.
            card["User_Card_Id"] = accounts_->NextCardId(session);
            back["User_Card_Id"] = card["User_Card_Id"];
            Set(hand, card);
        }
        engine::Value inserted = card;
        inserted["State"] = 4;
        pushed.push_back(std::move(inserted));
        given.push_back(std::move(back));
    }
    // When the caller takes the entries, the collection does not grow either until they are passed
    // to Announce.
    if (pushedOut != nullptr) {
        *pushedOut = std::move(pushed);
    } else {
        Announce(session, pushed);
    }
    return given;
}

void CardBook::Announce(Session& session, const engine::Value& inserted) {
    if (inserted.empty()) return;
    PushChanged(session, inserted);
    // Collect uses the account without checking for one, so this test has to come first.
    if (accounts_ != nullptr && accounts_->Of(session) != nullptr) Collect(session, inserted);
}

// The collection counts a hero card (card kinds 1 and 5) of each rarity once, a starter card
// (an id ending in 4) as its hero's card of its awakening stage; all cards are the three
// rarities together. Counts never fall.
void CardBook::Collect(Session& session, const engine::Value& cards) {
    engine::Value* collection = accounts_->OwnObject(session, "1209");
    if (collection == nullptr) return;
    engine::Value& owned = (*collection)["li_card"];
    if (!owned.is_array()) owned = engine::Value::array();
    engine::Value fresh = engine::Value::array();
    for (const engine::Value& card : cards) {
        const std::int64_t design = engine::GetInt(card, "Card_SerialId", 0);
        // Designs join `owned` inside the loop, so a design appearing twice in one batch is also
        // added and pushed only once.
        if (design <= 0 || std::any_of(owned.begin(), owned.end(), [design](const engine::Value& d) { return engine::AsInt(d) == design; })) continue;
        owned.push_back(design);
        fresh.push_back(engine::Value{{"Card_SerialId", design}});
    }
    if (fresh.empty()) return;
    // Recounted over all owned designs rather than just the fresh ones, since different designs
    // can fall on the same hero card.
    std::set<std::int64_t> kinds[3];
    for (const engine::Value& d : owned) {
        const std::int64_t design = engine::AsInt(d).value_or(0);
        const engine::Value* row = accounts_->Tables().Row("card_config", design);
        const std::int64_t type = RowInt(row, "cardType");
        const std::int64_t rarity = RowInt(row, "rarity");
        if ((type != 1 && type != 5) || rarity < 1 || rarity > 3) continue;
        // With a wake stage of 2, design 1234 becomes 1234 - 4 + 2 = 1232, so owning both 1234 and
        // 1232 counts once.
        kinds[rarity - 1].insert(design % 10 == 4 ? design - 4 + RowInt(row, "wakeStage") : design);
    }
    const std::size_t counts[] = {kinds[0].size(), kinds[1].size(), kinds[2].size(), kinds[0].size() + kinds[1].size() + kinds[2].size()};
    const char* keys[] = {"Iron_Count", "Silver_Count", "Gold_Count", "All_Count"};
    for (int k = 0; k < 4; ++k) {
        std::vector<std::int64_t> text = CommaNumbers(collection->value(keys[k], engine::Value()), 2);
        // Only the first number moves, and only upwards: a stored 5 becomes 7 when 7 are counted
        // but stays 5 when 3 are. The second number is kept.
        text[0] = std::max(text[0], static_cast<std::int64_t>(counts[k]));
        (*collection)[keys[k]] = CommaText(text);
    }
    session.Send(kCollectionPush, Ok(std::move(fresh)), game_.NextPushWaterId());
}

engine::Value CardBook::Give(Session& session, const std::vector<std::int64_t>& designs) {
    engine::Value entries = engine::Value::array();
    for (std::int64_t design : designs) entries.push_back(DesignedCard(accounts_ != nullptr ? &accounts_->Tables() : nullptr, design));
    return Receive(session, entries);
}

void CardBook::Refuse(Session& s, const Message& m, std::int64_t code) { game_.Reply(s, m, Refusal(code)); }

bool CardBook::Held(Session& s, const Message& m, const engine::Value& ids) {
    Hand hand = HandOf(s);
    bool any = false;
    for (const engine::Value& v : ids) {
        const auto id = IdOf(v);
        // One held id is enough to pass: for ids 1 and 2 with only 1 held this returns true, and
        // Sell's own check then refuses 2. On false an answer has already been sent, so the caller
        // must simply return.
        any = any || (id && Holds(hand, *id));
    }
    // an account's request naming none of its cards is refused; the shared book answers the
    // fixture's reply
    if (!any && hand.own != nullptr) Refuse(s, m, kCodeUnknownCard);
    if (!any && hand.own == nullptr) game_.Reply(s, m, fixture_[m.protoId]);
    return any;
}

void CardBook::PushChanged(Session& s, const engine::Value& entries) { s.Send(proto::kCardChangePush, Ok(entries), game_.NextPushWaterId()); }

void CardBook::Lock(Session& s, const Message& m) {
    const auto id = IdOf(m.json.value("User_Card_Id", engine::Value()));
    if (!Held(s, m, engine::Value::array({m.json.value("User_Card_Id", engine::Value())}))) return;
    Hand hand = HandOf(s);
    // Held has just passed for this single id, so both the id and the card are known to exist.
    engine::Value card = *Get(hand, *id);
    // Any value but 1, or none, unlocks; the reply carries the resulting 0 or 1.
    const int lock = engine::GetInt(m.json, "IsLock").value_or(0) == 1 ? 1 : 0;
    card["IsLock"] = lock;
    Set(hand, card);
    PushChanged(s, engine::Value::array({ChangedCard(card)}));
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", *id}, {"IsLock", lock}}));
}

// An account's sale pays each card's price of the card table into its gold (pushed with the
// record's keys); the shared book answers the fixture's reply.
void CardBook::Sell(Session& s, const Message& m) {
    const engine::Value ids = m.json.value("User_Card_Id", engine::Value::array());
    if (!ids.is_array() || ids.empty()) return Refuse(s, m, kCodeUnknownCard);
    if (!Held(s, m, ids)) return;
    Hand hand = HandOf(s);
    std::vector<std::int64_t> sold;
    // All ids are checked before any card is removed, so a refused sale changes nothing. A
    // repeated id such as 7, 7 is refused too, as the second pass would look up a card it had
    // already removed.
    for (const engine::Value& v : ids) {
        const auto id = IdOf(v);
        if (!id || !Holds(hand, *id) || std::count(sold.begin(), sold.end(), *id) > 0) return Refuse(s, m, kCodeUnknownCard);
        sold.push_back(*id);
    }
    std::int64_t price = 0;
    engine::Value entries = engine::Value::array();
    for (std::int64_t id : sold) {
        if (hand.own != nullptr) {
            const engine::Value card = *Get(hand, id);
            // The price comes from the card's design, so it must be read before the card is
            // removed.
            price += RowInt(accounts_->Tables().Row("card_config", engine::GetInt(card, "Card_SerialId", 0)), "price");
        }
        Remove(hand, id);
        entries.push_back(RemovedCard(id));
    }
    PushChanged(s, entries);
    if (hand.own == nullptr) return game_.Reply(s, m, fixture_[kCardSold]);
    engine::Value& record = accounts_->Record(s);
    const engine::Value changed = Grant(record, accounts_->Tables(), 0, price);
    if (!changed.empty()) s.Send(proto::kPlayerPush, Ok(changed), game_.NextPushWaterId());
    game_.Reply(s, m, Ok(engine::Value{{"Gold_Coin", price}}));
}

void CardBook::Wear(Session& s, const Message& m, bool on) {
    const auto id = IdOf(m.json.value("User_Card_Id", engine::Value()));
    const auto site = engine::GetInt(m.json, "Arms_Site");
    Hand hand = HandOf(s);
    std::optional<engine::Value> card = id ? Get(hand, *id) : std::nullopt;
    // Checked before the slot, so a card unknown to the shared book gets the canned reply even
    // with a bad Arms_Site.
    if (!card && hand.own == nullptr) return game_.Reply(s, m, fixture_[m.protoId]);
    if (!card || !site || *site < 1 || *site > 2) return Refuse(s, m, kCodeUnknownCard);
    // Taking off is wearing piece 0, which lets both requests share the steps below.
    const engine::Value piece = on ? m.json.value("User_Arms_Id", engine::Value(0)) : engine::Value(0);
    if (on && holdsPiece && !holdsPiece(s, IdOf(piece).value_or(0))) return Refuse(s, m, kCodeUnknownCard);
    engine::Value& arms = (*card)["Arms"];
    if (!arms.is_array() || arms.size() < 2) arms = engine::Value::array({0, 0});
    // Arms_Site counts from 1, so site 2 is index 1. The old piece must be read before it is
    // overwritten: putting 9 over 5 reports 5 removed and 9 worn.
    const std::int64_t removed = IdOf(arms[static_cast<std::size_t>(*site - 1)]).value_or(0);
    arms[static_cast<std::size_t>(*site - 1)] = piece;
    Set(hand, *card);
    PushChanged(s, engine::Value::array({ChangedCard(*card)}));
    // Runs after the card is stored, so the callback already sees the new slot contents.
    if (onSlotChange) onSlotChange(s, removed, IdOf(piece).value_or(0));
    engine::Value data{{"User_Card_Id", *id}, {"Arms_Site", *site}};
    if (on) data["User_Arms_Id"] = piece;
    game_.Reply(s, m, Ok(std::move(data)));
}

}  // namespace testserver
