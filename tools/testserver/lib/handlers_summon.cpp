// The summon draw 1703: an account's draw from the door's own cards (SummonDoors, see
// handlers_summon.h), and the fixture bodies of summon/replies.json for connections of no account
// or wherever a test binds bodies of its own (BindSummonDraws).
#include "testserver/lib/handlers_summon.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kStonePrice = 100;
constexpr std::int64_t kFirstStoneDoor = 11;
constexpr std::int64_t kDiamondDoor = 14;
constexpr std::int64_t kDiamondOne = 100;
constexpr std::int64_t kDiamondTen = 888;
constexpr std::int64_t kFreeDrawEvery = 24 * 3600;
constexpr const char* kFreeKey = "LuckPackage";
constexpr const char* kMailCounter = "summonMails";

// What a draw costs the connection's record: the changed keys, or the refusal code.
struct Price {
    Value keys = Value::object();
    std::int64_t refusal = 0;
};

// Whether the diamond door's free draw is due: none taken yet ("0,...") or its next time reached.
bool FreeDrawDue(const Value& record, std::int64_t now) {
    const std::vector<std::int64_t> free = CommaNumbers(record.value(kFreeKey, Value()), 2);
    return free[0] == 0 || now >= free[1];
}

// Whether the account's beginner guide is in a module that leads the player to a one-card draw
// (the guide table's rows of that module tap 召唤一次): the guide asks for that draw whatever the
// purse holds, so it is on the house, as a new role starts with nothing to pay for it.
bool GuidedDraw(AccountService& accounts, Session& s) {
    const AccountService::Account* account = accounts.Of(s);
    if (account == nullptr) return false;
    const std::int64_t module = engine::GetInt(account->guide, "module", 0);
    if (module <= 0) return false;
    for (const Value& row : accounts.Tables().Rows("beginner_guide_config")) {
        if (RowInt(&row, "moduleId") == module && row.value("clickLimitCtlId", Value()) == "btnSummonOnce") return true;
    }
    return false;
}

Price PriceOf(AccountService& accounts, Session& s, std::int64_t door, std::int64_t times) {
    Price price;
    const Value& record = accounts.Record(s);
    if (door >= kFirstStoneDoor && door < kDiamondDoor) {
        const std::string key = "Piece" + std::to_string(door - 10);
        std::vector<std::int64_t> stones = CommaNumbers(record.value(key, Value()), 2);
        if (stones[0] < kStonePrice * times) return Price{{}, code::kShortStones};
        stones[0] -= kStonePrice * times;
        price.keys[key] = CommaText(stones);
        return price;
    }
    if (door != kDiamondDoor) return Price{{}, code::kBadFormat};
    const std::int64_t now = accounts.ServerNow();
    if (times == 1 && FreeDrawDue(record, now)) {
        price.keys[kFreeKey] = CommaText({1, now + kFreeDrawEvery});
        return price;
    }
    if (times == 1 && GuidedDraw(accounts, s)) return price;
    const auto paid = PayDiamonds(accounts, s, times == 1 ? kDiamondOne : kDiamondTen);
    if (!paid) return Price{{}, code::kShortDiamonds};
    price.keys = *paid;
    return price;
}

void PushDrawnCards(Server& game, Session& s, const Value& reply) {
    const Value* data = engine::Find(reply, "data");
    const Value* cards = data != nullptr ? engine::Find(*data, "Li_new_card") : nullptr;
    if (cards == nullptr || !cards->is_array() || cards->empty()) return;
    Value added = Value::array();
    for (const auto& card : *cards) {
        Value entry = card;
        entry["State"] = 4;
        added.push_back(std::move(entry));
    }
    s.Send(proto::kCardChangePush, Ok(added), game.NextPushWaterId());
}

// A fixture body for the count asked for; given the accounts, an account's draw is paid for
// first. Given the card book, the cards join the connection's cards under ids of its own.
void FixtureDraw(Server& game, Session& s, const Message& m, const Value& one, const Value& ten, CardBook* cards,
                 AccountService* accounts) {
    const auto times = engine::GetInt(m.json, "times");
    if (times != 1 && times != 10) return game.Reply(s, m, Refusal(code::kBadFormat));
    Value reply = times == 1 ? one : ten;
    const bool drawn = engine::GetBool(reply, "result").value_or(false);
    if (drawn && accounts != nullptr && accounts->Of(s) != nullptr) {
        const Price price = PriceOf(*accounts, s, engine::GetInt(m.json, "Luck_Package_SerialId", 0), *times);
        if (price.refusal != 0) return game.Reply(s, m, Refusal(price.refusal));
        PushPlayerKeys(game, *accounts, s, price.keys);
        NoteDailyAction(game, *accounts, s, DailyAction::Summon, *times);
    }
    Value pushed = Value::array();
    if (drawn && cards != nullptr && reply.contains("data") && reply["data"].is_object() && reply["data"].contains("Li_new_card")) {
        reply["data"]["Li_new_card"] = cards->Receive(s, reply["data"]["Li_new_card"], &pushed);
    }
    game.Reply(s, m, reply);
    if (!drawn) return;
    if (cards != nullptr) {
        cards->Announce(s, pushed);
    } else {
        PushDrawnCards(game, s, reply);
    }
}

// A drawn card as the reveal reads it: the card table's values, no skill and no experience yet.
Value DrawnCard(DesignTables& tables, std::int64_t design) {
    Value card = DesignedCard(&tables, design);
    card["Skill"] = Value{{"skill1", 0}, {"skill2", 0}, {"skill3", 0}};
    card["Experience"] = 0;
    return card;
}

}  // namespace

SummonDoors::SummonDoors(Server& game, const std::string& fixtureDir, AccountService& accounts, CardBook& cards, MailBook& mails)
    : game_(game), accounts_(accounts), cards_(cards), mails_(mails), random_(std::random_device{}()) {
    const Value replies = LoadFixture(fixtureDir, "summon/replies");
    const Value one = replies.value("one", Value::object());
    const Value ten = replies.value("ten", Value::object());
    game_.On(1703, [this, one, ten](Session& s, const Message& m) {
        if (accounts_.Of(s) == nullptr) return FixtureDraw(game_, s, m, one, ten, &cards_, nullptr);
        Draw(s, m);
    });
    // Run after the sign-in's own grants, which may set the hook before us.
    auto before = accounts_.beforePlayer;
    accounts_.beforePlayer = [this, before](Session& s, AccountService::Account& a) {
        if (before) before(s, a);
        const std::vector<std::int64_t> free = CommaNumbers(a.record.value(kFreeKey, Value()), 2);
        if (free[0] != 0 && FreeDrawDue(a.record, accounts_.ServerNow())) a.record[kFreeKey] = CommaText({0, 0});
    };
}

std::vector<std::int64_t> SummonDoors::Pool(std::int64_t door) {
    std::vector<std::int64_t> pool;
    const Value* row = accounts_.Tables().Row("summon_config", door);
    const Value* cards = row != nullptr ? engine::Find(*row, "exampleCard") : nullptr;
    for (const Value& card : cards != nullptr && cards->is_array() ? *cards : Value::array()) {
        const std::int64_t design = engine::AsInt(card).value_or(0);
        if (design > 0 && accounts_.Tables().Row("card_config", design) != nullptr) pool.push_back(design);
    }
    return pool;
}

std::vector<std::int64_t> SummonDoors::Pick(const std::vector<std::int64_t>& pool, std::int64_t count) {
    // the remainder rather than a distribution object: the same seed draws the same cards with
    // every standard library
    std::vector<std::int64_t> drawn;
    for (std::int64_t i = 0; i < count; ++i) drawn.push_back(pool[static_cast<std::size_t>(random_() % pool.size())]);
    return drawn;
}

void SummonDoors::Draw(Session& s, const Message& m) {
    const std::int64_t times = engine::GetInt(m.json, "times", 0);
    const std::int64_t door = engine::GetInt(m.json, "Luck_Package_SerialId", 0);
    const std::vector<std::int64_t> pool = Pool(door);
    if ((times != 1 && times != 10) || pool.empty()) return game_.Reply(s, m, Refusal(code::kBadFormat));
    // the bag's free places; a record without a bag size holds any number
    const Value* own = accounts_.OwnList(s, "1201");
    const std::int64_t held = own != nullptr ? static_cast<std::int64_t>(own->size()) : 0;
    const std::int64_t size = engine::GetInt(accounts_.Record(s), "Card_Package_Size", 0);
    const std::int64_t room = size > 0 ? std::max<std::int64_t>(0, size - held) : times;
    if (room == 0) return game_.Reply(s, m, Refusal(code::kCardBagFull));
    const Price price = PriceOf(accounts_, s, door, times);
    if (price.refusal != 0) return game_.Reply(s, m, Refusal(price.refusal));
    PushPlayerKeys(game_, accounts_, s, price.keys);
    NoteDailyAction(game_, accounts_, s, DailyAction::Summon, times);

    const std::vector<std::int64_t> drawn = Pick(pool, times);
    const std::size_t kept = static_cast<std::size_t>(std::min(room, times));
    Value entries = Value::array();
    for (std::size_t i = 0; i < kept; ++i) entries.push_back(DrawnCard(accounts_.Tables(), drawn[i]));
    if (kept < drawn.size()) MailOverflow(s, std::vector<std::int64_t>(drawn.begin() + static_cast<std::ptrdiff_t>(kept), drawn.end()));
    Value pushed = Value::array();
    Value reply = Ok(Value{{"Li_new_card", cards_.Receive(s, entries, &pushed)}});
    if (kept < drawn.size()) reply["code"] = code::kCardBagFull;
    game_.Reply(s, m, reply);
    cards_.Announce(s, pushed);
}

void SummonDoors::MailOverflow(Session& s, const std::vector<std::int64_t>& designs) {
    std::map<std::int64_t, std::int64_t> counts;
    for (std::int64_t design : designs) ++counts[design];
    Value attachments = Value::array();
    for (const auto& [design, count] : counts) attachments.push_back(Value{{"type", 3}, {"id", design}, {"count", count}});
    Value& notes = accounts_.Of(s)->notes;
    const std::int64_t number = engine::GetInt(notes, kMailCounter, 0) + 1;
    notes[kMailCounter] = number;
    mails_.MailTo(s, Value{{"Mail_Id", "summon" + std::to_string(number)},
                           {"Mail_Title", "召唤所得英灵"},
                           {"Type", 1},
                           {"Send_Name", "系统"},
                           {"Send_Time", LocalTime(accounts_.ServerNow(), "%Y-%m-%d %H:%M:%S")},
                           {"Mail_Content", "卡牌背包已满，召唤所得的英灵已放入邮件，请查收。"},
                           {"Reward_Content", std::move(attachments)}});
}

Value SummonReply(const std::string& fixtureDir, const std::string& name) {
    const Value replies = LoadFixture(fixtureDir, "summon/replies");
    return replies.value(name, Value::object());
}

void BindSummonDraws(Server& game, Value one, Value ten, CardBook* cards, AccountService* accounts) {
    game.On(1703, [&game, one, ten, cards, accounts](Session& s, const Message& m) { FixtureDraw(game, s, m, one, ten, cards, accounts); });
}

}  // namespace testserver
