/*
 * Exercises an event bus through small listeners that append their names to a shared trace, so the
 * order and number of calls can be compared as one string. A table of set-ups covers changes to
 * the listener list while a send is running, and two sends per row show both the immediate and the
 * lasting effect. Separate tests cover refused registrations, log lines, owner tokens, thrown
 * errors, payloads and the numeric ids. Registration and removal must use the same key, object and
 * handler, or the same key, owner and name, to meet.
 */
#include "game/system/event/event_system.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/system/event/event_id.h"

namespace {

constexpr EventKey kKey = EventId::E_LOGIN_SUCC;

// Records its name before running its hook, so a hook that throws or sends again still leaves its
// own call in the trace first.
struct Probe {
    std::string name;
    std::vector<std::string>* trace;
    std::function<void(Probe&)> onHit;

    void OnEvent(const EventArg&) {
        trace->push_back(name);
        if (onHit) onHit(*this);
    }
};

struct World {
    EventSystem bus;
    std::vector<std::string> trace;
    // Held by pointer so that growth of the vector does not move a probe: references returned by
    // Make, and the addresses given to the bus, stay valid after later Make calls.
    std::vector<std::unique_ptr<Probe>> probes;

    // The probe keeps the address of this World's trace, so a World must stay where it is once it
    // has probes.
    Probe& Make(const std::string& name) {
        probes.push_back(std::make_unique<Probe>(Probe{name, &trace, nullptr}));
        return *probes.back();
    }
    void Reg(Probe& p) { bus.Reg(kKey, &p, &Probe::OnEvent); }
    void Remove(Probe& p) { bus.Remove(kKey, &p, &Probe::OnEvent); }
    // Clears the trace first, so the result covers this send alone; with nobody called it is an
    // empty string. The comma is added once there is text: "A", then "A,B".
    std::string SendAndTake() {
        trace.clear();
        bus.Send(kKey);
        std::string joined;
        for (const auto& t : trace) joined += (joined.empty() ? "" : ",") + t;
        return joined;
    }
};

// setUp runs once per row. secondSend is what the next send gives with the hooks still installed,
// so it shows what the first one left registered.
struct SendCase {
    const char* name;
    std::function<void(World&)> setUp;
    const char* firstSend;
    const char* secondSend;
};

const SendCase kSendCases[] = {
    {"DuplicateObjectAndHandlerRefused",
     [](World& w) {
         Probe& a = w.Make("A");
         w.Reg(a);
         // Same key, object and method again: had it been stored, the sends would give "A,A".
         w.Reg(a);
     },
     "A", "A"},
    {"SameHandlerWithTwoObjectsCalledForEach",
     [](World& w) {
         w.Reg(w.Make("A"));
         w.Reg(w.Make("B"));
     },
     "A,B", "A,B"},
    {"SelfRemovalKeepsTheRestOfTheSend",
     [](World& w) {
         Probe& a = w.Make("A");
         // A leaves the list while it is being called. A loop that erased it and then stepped on
         // would pass over B, so the first send must still give "A,B,C".
         a.onHit = [&w](Probe& self) { w.Remove(self); };
         w.Reg(a);
         w.Reg(w.Make("B"));
         w.Reg(w.Make("C"));
     },
     "A,B,C", "B,C"},
    {"ListenerRemovedBeforeItsTurnIsNotCalled",
     [](World& w) {
         Probe& a = w.Make("A");
         Probe& b = w.Make("B");
         Probe& c = w.Make("C");
         // C is still waiting when B removes it, so it is missing from the very send in which it
         // was removed. In the second send B's removal finds nothing to remove.
         b.onHit = [&w, &c](Probe&) { w.Remove(c); };
         w.Reg(a);
         w.Reg(b);
         w.Reg(c);
     },
     "A,B", "A,B"},
    {"RemovingAnEarlierListenerSkipsNobody",
     [](World& w) {
         Probe& a = w.Make("A");
         Probe& b = w.Make("B");
         // The listeners stand at 0, 1 and 2. If removing A moved C from 2 to 1 while the loop
         // went on from 1 to 2, C would be missed.
         b.onHit = [&w, &a](Probe&) { w.Remove(a); };
         w.Reg(a);
         w.Reg(b);
         w.Reg(w.Make("C"));
     },
     "A,B,C", "B,C"},
    {"ListenerRegisteredDuringSendIsCalledInIt",
     [](World& w) {
         Probe& a = w.Make("A");
         Probe& d = w.Make("D");
         // D goes to the end of the list, behind B, although it is added during A's call; hence
         // "A,B,D".
         a.onHit = [&w, &d](Probe&) { w.Reg(d); };  // the second time it is refused
         w.Reg(a);
         w.Reg(w.Make("B"));
     },
     "A,B,D", "A,B,D"},
    {"RemovedAndRegisteredAgainDuringItsOwnCallIsNotCalledAgainInThatSend",
     [](World& w) {
         Probe& a = w.Make("A");
         a.onHit = [&w](Probe& self) {
             w.Remove(self);
             self.onHit = nullptr;
             w.Reg(self);
         };
         w.Reg(a);
         w.Reg(w.Make("B"));
     },
     "A,B", "B,A"},
    {"NestedSendOfTheSameKeyRunsToCompletionFirst",
     [](World& w) {
         Probe& a = w.Make("A");
         // A must remove itself before sending, or the inner send would call it again without end.
         // The inner send runs B and C, then the outer one goes on with B and C, giving
         // "A,B,C,B,C".
         a.onHit = [&w](Probe& self) {
             w.Remove(self);
             w.bus.Send(kKey);
         };
         w.Reg(a);
         w.Reg(w.Make("B"));
         w.Reg(w.Make("C"));
     },
     "A,B,C,B,C", "B,C"},
};

TEST(EventSystem, SendSemanticsFollowRegistrationOrderAndChangesDuringSend) {
    for (const SendCase& c : kSendCases) {
        SCOPED_TRACE(c.name);
        // A fresh World per row keeps listeners of one case out of the next.
        World w;
        c.setUp(w);
        EXPECT_EQ(w.SendAndTake(), c.firstSend);
        EXPECT_EQ(w.SendAndTake(), c.secondSend);
    }
}

TEST(EventSystem, DuplicateRegistrationIsReportedAndStoresNothing) {
    engine::LogCapture log;
    World w;
    Probe& a = w.Make("A");
    w.Reg(a);
    w.Reg(a);
    // 16408 is the number of kKey, so renumbering the ids changes this expected text as well.
    EXPECT_TRUE(log.Contains("[event system] RegisterEvent args error, already registered, id = 16408"));
    EXPECT_TRUE(log.Contains("[debug] assert > "));
    EXPECT_EQ(w.bus.ListenerCount(kKey), 1u);
}

// Tells two states apart: a key that never had a listener is logged, while one whose last listener
// has left sends to nobody without a message.
TEST(EventSystem, UnregisteredKeyIsLoggedButEmptiedKeyIsSilent) {
    engine::LogCapture log;
    World w;
    w.bus.Send(EventId::E_MAIL_PUSH);
    EXPECT_TRUE(log.Contains("Event Id = 24580 ,not register 未注册消息接收者"));

    Probe& a = w.Make("A");
    w.Reg(a);
    w.Remove(a);
    // The first send already logged "not register"; without clearing, the last check would fail on
    // that old line.
    log.Clear();
    EXPECT_EQ(w.SendAndTake(), "");
    EXPECT_FALSE(log.Contains("not register"));
}

TEST(EventSystem, RemovingAnUnknownListenerChangesAndReportsNothing) {
    engine::LogCapture log;
    World w;
    Probe& a = w.Make("A");
    Probe& b = w.Make("B");
    w.Reg(a);
    w.Remove(b);
    // Covers the other way to be unknown: A is registered, but not under this key.
    w.bus.Remove(EventId::E_EQUIP_PUSH, &a, &Probe::OnEvent);
    EXPECT_FALSE(log.Contains("error"));
    EXPECT_FALSE(log.Contains("[debug]"));
    EXPECT_EQ(w.SendAndTake(), "A");
}

TEST(EventSystem, FunctionsRegisterUnderAnOwnerTokenAndName) {
    World w;
    // Its address alone serves as the owner token; the value is not read.
    int owner = 0;
    int calls = 0;
    w.bus.Reg(kKey, &owner, "OnLogin", [&calls](const EventArg&) { ++calls; });
    // Owner and name identify the registration, not the function body, so this is refused. The
    // first send therefore adds 1 and 10, giving 11 and not 111; after "OnLogin" is removed the
    // next adds 10, giving 21.
    w.bus.Reg(kKey, &owner, "OnLogin", [&calls](const EventArg&) { calls += 100; });
    w.bus.Reg(kKey, &owner, "OnLoginToo", [&calls](const engine::Value&) { calls += 10; });
    w.bus.Send(kKey);
    EXPECT_EQ(calls, 11);

    w.bus.Remove(kKey, &owner, "OnLogin");
    w.bus.Send(kKey);
    EXPECT_EQ(calls, 21);
}

TEST(EventSystem, ListenerWithoutOwnerRunsButCannotBeRemoved) {
    engine::LogCapture log;
    World w;
    int calls = 0;
    w.bus.Reg(kKey, nullptr, "OnAny", [&calls](const EventArg&) { ++calls; });
    // A null owner is accepted when registering but refused when removing, so the send below still
    // reaches the listener.
    w.bus.Remove(kKey, nullptr, "OnAny");
    EXPECT_TRUE(log.Contains("[event system] RemoveEvent args error:id == nil or callback == nil or object == nil"));
    w.bus.Send(kKey);
    EXPECT_EQ(calls, 1);
}

TEST(EventSystem, RegistrationWithoutHandlerIsRefused) {
    engine::LogCapture log;
    World w;
    Probe& a = w.Make("A");
    // The cast gives the null method pointer a handler type; the next line tries the other route,
    // an empty function under a name.
    w.bus.Reg(kKey, &a, static_cast<void (Probe::*)(const EventArg&)>(nullptr));
    w.bus.Reg(kKey, &a, "Empty", EventHandler{});
    EXPECT_TRUE(log.Contains(
        "[debug] assert > [event system] RegisterEvent args error : id == nil or callback == nil or object == nil"));
    EXPECT_EQ(w.bus.ListenerCount(kKey), 0u);
}

TEST(EventSystem, ErrorInHandlerEndsTheSendAndLeavesTheBusUsable) {
    World w;
    Probe& a = w.Make("A");
    Probe& b = w.Make("B");
    // The removal of B comes before the throw, so the test can see that it survives the broken
    // send: the later result is "A,C".
    a.onHit = [&w, &b](Probe&) {
        w.Remove(b);
        throw engine::ScriptError("broken handler");
    };
    w.Reg(a);
    w.Reg(b);
    w.Reg(w.Make("C"));
    EXPECT_THROW(w.bus.Send(kKey), engine::ScriptError);
    // C was still due when A threw, and it is not called: the error leaves Send at once.
    EXPECT_EQ(w.trace, std::vector<std::string>{"A"});
    a.onHit = nullptr;
    EXPECT_EQ(w.SendAndTake(), "A,C");
}

struct BattleStub {
    int nFightType = 0;
};

struct Receiver {
    // Mutable so that the const handler can record its call too.
    mutable std::vector<std::string> seen;
    void OnConst(const engine::Value&) const { seen.push_back("const"); }
    void OnValue(const engine::Value& v) { seen.push_back(v.dump()); }
    void OnArg(const EventArg& arg) {
        // Null when the event carries no such object; asking for another type, as with int below,
        // gives null even when a BattleStub is present.
        const BattleStub* record = arg.Get<BattleStub>();
        seen.push_back(record ? "battle " + std::to_string(record->nFightType) : "no battle");
        EXPECT_EQ(arg.Get<int>(), nullptr);
    }
};

TEST(EventSystem, AllListenersOfOneSendSeeTheSameValueAndTypedObject) {
    EventSystem bus;
    Receiver r;
    bus.Reg(EventId::FIGHT_START_PVE, &r, &Receiver::OnValue);
    bus.Reg(EventId::FIGHT_START_PVE, &r, &Receiver::OnArg);
    const BattleStub record{3};
    const engine::Value data = {{"serverType", 1}};
    // OnValue was registered before OnArg, so each of these sends adds two entries: the dumped
    // value, then the battle text. Here that is {"serverType":1} and "battle 3".
    bus.Send(EventId::FIGHT_START_PVE, EventArg::Of(record, data));
    bus.Send(EventId::FIGHT_START_PVE, {{"serverType", 2}});
    bus.Send(EventId::FIGHT_START_PVE, 7);
    EXPECT_EQ(r.seen, (std::vector<std::string>{R"({"serverType":1})", "battle 3", R"({"serverType":2})",
                                                "no battle", "7", "no battle"}));

    r.seen.clear();
    // The same object through a const reference, so the owner address is equal and the handler
    // alone differs. Removing OnValue therefore leaves OnArg and OnConst.
    const Receiver& reader = r;
    bus.Reg(EventId::FIGHT_START_PVE, &reader, &Receiver::OnConst);
    bus.Remove(EventId::FIGHT_START_PVE, &r, &Receiver::OnValue);
    bus.Send(EventId::FIGHT_START_PVE);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"no battle", "const"}));
}

// Compares with literal numbers, so an id inserted inside a group, which moves those after it, is
// noticed here.
TEST(EventId, GroupsStartAtTheirBasesAndCountUp) {
    EXPECT_EQ(gEventId.E_CONN_FAIL, 16400);
    EXPECT_EQ(gEventId.E_REGISTER_SUCC, 16410);
    EXPECT_EQ(gEventId.E_RANDOM_NAME, 16416);
    EXPECT_EQ(gEventId.FIGHT_START_PVP, 16640);
    EXPECT_EQ(gEventId.E_RANK_FIGHT_FIGHT_RESP, 16649);
    EXPECT_EQ(gEventId.E_TRAIN_CARD_UPGRADE_SHOW_RESULT, 20481);
    EXPECT_EQ(gEventId.E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM, 20493);
    EXPECT_EQ(gEventId.E_CARD_LOCK, 20737);
    EXPECT_EQ(gEventId.E_CARDINFO_HYPE_LINK, 20740);
    EXPECT_EQ(gEventId.E_USER_INFO_UPDATE, 24577);
    EXPECT_EQ(gEventId.E_EQUIP_PUSH, 24587);
    EXPECT_EQ(gEventId.E_TASK_FINISH_CONFIRM, 24833);
    EXPECT_EQ(gEventId.E_ANALYSE_USER_INFO, 40961);
    EXPECT_EQ(gEventId.E_ANALYSE_LEVEL_UP, 40971);
    EXPECT_EQ(gEventId.E_NEWER_GUIDE_NEXT_STEP, 45057);
}

}  // namespace

namespace {

TEST(EventSystem, LogLinesNameListenersByClassAndHandler) {
    EventSystem bus;
    std::vector<std::string> trace;
    Probe probe{"p", &trace, nullptr};
    engine::LogCapture log;
    bus.Reg(kKey, &probe, &Probe::OnEvent, "OnEvent");
    // Uses the next key because the same object and method on kKey would be refused as a
    // duplicate. No handler name is given, so the log shows "(method)".
    bus.Reg(kKey + 1, &probe, &Probe::OnEvent);
    // No name is passed here, yet the line must say OnEvent: the name given at registration is
    // used.
    bus.Remove(kKey, &probe, &Probe::OnEvent);
    bus.Reg(kKey, &probe, "watch", [](const EventArg&) {});
    const std::string lines = log.Joined();
    EXPECT_TRUE(log.Contains("gEvent.Reg " + std::to_string(kKey) + " (anonymous namespace)::Probe::OnEvent")) << lines;
    EXPECT_TRUE(log.Contains("gEvent.Reg " + std::to_string(kKey + 1) + " (anonymous namespace)::Probe::(method)"))
        << lines;
    EXPECT_TRUE(log.Contains("gEvent.Remove " + std::to_string(kKey) + " (anonymous namespace)::Probe::OnEvent"));
    EXPECT_TRUE(log.Contains("gEvent.Reg " + std::to_string(kKey) + " watch"));
    EXPECT_EQ(lines.find("_GLOBAL__N"), std::string::npos) << "no mangled type name: " << lines;
    EXPECT_EQ(lines.find("EventArgE"), std::string::npos) << lines;
}

}  // namespace
