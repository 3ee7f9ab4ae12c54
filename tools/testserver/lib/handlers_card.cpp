// The card module's answers: every request gets its fixture reply of card/replies.json; the
// requests that change a card are answered by the card book.
#include "testserver/lib/handlers_card.h"

#include "engine/log.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

constexpr std::uint32_t kCardChangePush = 1208;
constexpr std::uint32_t kCardSold = 1211;
constexpr std::uint32_t kCardLock = 1212;
constexpr std::uint32_t kEquipWear = 2203;
constexpr std::uint32_t kEquipRemove = 2206;

std::optional<std::int64_t> IdOf(const engine::Value& v) { return engine::AsInt(v); }

}  // namespace

void BindReplyFile(Server& server, const std::string& fixtureDir, const std::string& name) {
    const engine::Value fixture = LoadFixture(fixtureDir, name);
    for (const auto& [key, body] : fixture.items()) {
        const auto id = engine::AsInt(engine::Value(key));
        if (!id || *id <= 0) {
            engine::LogWarn("testserver {}: fixture {} key '{}' is not a protocol id", server.Name(), name, key);
            continue;
        }
        server.OnReply(static_cast<std::uint32_t>(*id), body);
    }
}

void BindCardHandlers(Server& game, const std::string& fixtureDir) { BindReplyFile(game, fixtureDir, "card/replies"); }

CardBook::CardBook(Server& game, const engine::Value& cardReplies, const engine::Value& teamReplies) : game_(game) {
    for (std::uint32_t id : {kCardSold, kCardLock}) fixture_[id] = cardReplies.value(std::to_string(id), Ok(engine::Value::object()));
    for (std::uint32_t id : {kEquipWear, kEquipRemove}) fixture_[id] = teamReplies.value(std::to_string(id), Ok(engine::Value::object()));
    game_.On(kCardLock, [this](Session& s, const Message& m) { Lock(s, m); });
    game_.On(kCardSold, [this](Session& s, const Message& m) { Sell(s, m); });
    game_.On(kEquipWear, [this](Session& s, const Message& m) { Wear(s, m, true); });
    game_.On(kEquipRemove, [this](Session& s, const Message& m) { Wear(s, m, false); });
    BindTraining();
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

void CardBook::Refuse(Session& s, const Message& m, int code) {
    game_.Reply(s, m, Refusal(code));
}

bool CardBook::Held(Session& s, const Message& m, const engine::Value& ids) {
    bool any = false;
    for (const engine::Value& v : ids) {
        const auto id = IdOf(v);
        any = any || (id && cards_.count(*id) > 0);
    }
    if (!any) game_.Reply(s, m, fixture_[m.protoId]);
    return any;
}

void CardBook::PushChanged(const engine::Value& entries) {
    game_.Push(kCardChangePush, Ok(entries));
}

void CardBook::Lock(Session& s, const Message& m) {
    const auto id = IdOf(m.json.value("User_Card_Id", engine::Value()));
    if (!Held(s, m, engine::Value::array({m.json.value("User_Card_Id", engine::Value())}))) return;
    auto it = cards_.find(*id);
    const int lock = engine::GetInt(m.json, "IsLock").value_or(0) == 1 ? 1 : 0;
    it->second["IsLock"] = lock;
    engine::Value entry = it->second;
    entry["State"] = 1;
    PushChanged(engine::Value::array({entry}));
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", *id}, {"IsLock", lock}}));
}

void CardBook::Sell(Session& s, const Message& m) {
    const engine::Value ids = m.json.value("User_Card_Id", engine::Value::array());
    if (!ids.is_array() || ids.empty()) return Refuse(s, m, kCodeUnknownCard);
    if (!Held(s, m, ids)) return;
    for (const engine::Value& v : ids) {
        const auto id = IdOf(v);
        if (!id || cards_.count(*id) == 0) return Refuse(s, m, kCodeUnknownCard);
    }
    engine::Value entries = engine::Value::array();
    for (const engine::Value& v : ids) {
        cards_.erase(*IdOf(v));
        entries.push_back(engine::Value{{"State", 2}, {"User_Card_Id", v}});
    }
    PushChanged(entries);
    game_.Reply(s, m, fixture_[kCardSold]);
}

void CardBook::Wear(Session& s, const Message& m, bool on) {
    const auto id = IdOf(m.json.value("User_Card_Id", engine::Value()));
    const auto site = engine::GetInt(m.json, "Arms_Site");
    // the player's own cards as well as the ones a test put in
    engine::Value* card = TrainedCard(m.json.value("User_Card_Id", engine::Value()));
    if (card == nullptr) return game_.Reply(s, m, fixture_[m.protoId]);
    if (!site || *site < 1 || *site > 2) return Refuse(s, m, kCodeUnknownCard);
    engine::Value& arms = (*card)["Arms"];
    if (!arms.is_array() || arms.size() < 2) arms = engine::Value::array({0, 0});
    const engine::Value piece = on ? m.json.value("User_Arms_Id", engine::Value(0)) : engine::Value(0);
    const std::int64_t removed = IdOf(arms[static_cast<std::size_t>(*site - 1)]).value_or(0);
    arms[static_cast<std::size_t>(*site - 1)] = piece;
    engine::Value entry = *card;
    entry["State"] = 1;
    PushChanged(engine::Value::array({entry}));
    if (onSlotChange) onSlotChange(removed, IdOf(piece).value_or(0));
    engine::Value data{{"User_Card_Id", *id}, {"Arms_Site", *site}};
    if (on) data["User_Arms_Id"] = piece;
    game_.Reply(s, m, Ok(std::move(data)));
}

}  // namespace testserver
