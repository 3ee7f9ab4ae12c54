#pragma once
// The card book: the player's cards as the test server keeps them, for the requests that change
// a card. Each change is pushed as a card-change (1208) before the reply, as the live server
// does: lock (1212), sale (1211), wear (2203) and take-off (2206); wear and take-off also work on
// the player fixture's cards. A request naming only cards the book does not hold gets the fixture
// reply and changes nothing; one naming some held and
// some not, or one that a test told to fail, is refused with its code. Cards are wire entries (User_Card_Id, Card_SerialId, Quality, Level, IsLock, Arms ...).
#include <cstdint>
#include <functional>
#include <map>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

class CardBook {
public:
    static constexpr int kCodeUnknownCard = 1201;

    // Binds the four requests on the game server; the fixture files give the replies for cards
    // the book does not hold (and the sale's reply data).
    CardBook(Server& game, const engine::Value& cardReplies, const engine::Value& teamReplies);

    void Put(const engine::Value& wireCard);
    const engine::Value* Find(std::int64_t userCardId) const;
    void Clear() { cards_.clear(); }
    // The next request of that id is refused with the code (once).
    void FailNext(std::uint32_t protoId, int code) { game_.RefuseNext(protoId, code); }
    // Told of each slot a wear or take-off changed (the piece taken off, the piece put on; 0 for
    // none), before the reply goes out.
    std::function<void(std::int64_t removedId, std::int64_t wornId)> onSlotChange;
    // Training requests (handlers_train.cpp): the outcome Type the next strengthening replies
    // with (1 success, 2 big, 3 super).
    int nextUpgradeType = 1;
    // Whether the next advancement (1205) succeeds; a failed one replies result false.
    bool nextImproveSucceeds = true;
    // The player fixture's cards, which training requests take into the book on first use.
    void SetPlayerCards(const engine::Value& wireCards);

private:
    void Lock(Session& s, const Message& m);
    void Sell(Session& s, const Message& m);
    void Wear(Session& s, const Message& m, bool on);
    void BindTraining();
    engine::Value* TrainedCard(const engine::Value& userCardId);
    void Upgrade(Session& s, const Message& m);
    void Improve(Session& s, const Message& m);
    void Awake(Session& s, const Message& m);
    // Skill strengthening (1206) and inheritance (1207), in handlers_train_skill.cpp.
    void BindSkillTraining();
    void SkillImprove(Session& s, const Message& m);
    void SkillInherit(Session& s, const Message& m);
    void Refuse(Session& s, const Message& m, int code);
    void PushChanged(const engine::Value& entries);

    // False when the book holds none of the ids: the fixture reply went out.
    bool Held(Session& s, const Message& m, const engine::Value& ids);

    Server& game_;
    std::map<std::uint32_t, engine::Value> fixture_;
    std::map<std::int64_t, engine::Value> cards_;
    std::map<std::int64_t, engine::Value> playerCards_;
};

}  // namespace testserver
