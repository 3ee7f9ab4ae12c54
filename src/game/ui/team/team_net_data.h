#pragma once
// Reply routers of the card screens: each instance listens on the event bus for the replies of
// its protocol ids and hands each reply to the one callback a screen registered for that id
// (a later registration replaces the earlier one), refused or not: the screen says a refusal.
//
// teamSetNetData routes the team update; the data manager starts it once (its holder slot) and
// the route stays for the run. cardInfoNetData routes the card lock and the equipment wear and
// removal; the card detail registers and removes those routes. Both are single instances.
#include <functional>
#include <map>
#include <string>

#include "engine/value.h"
#include "game/common/base_class.h"
#include "game/data/data_holder.h"
#include "game/system/event/event_arg.h"

class TeamBaseNetData : public BaseClass {
public:
    using Callback = std::function<void(const engine::Value& msg)>;

    std::string_view ClassName() const override { return "TeamBaseNetData"; }
    virtual void Init() {}
    // Whether the reply says result false.
    static bool IsRefused(const engine::Value& msg);
    void RegNetCallback(int protoId, Callback func) { tNetCallbackFunc[protoId] = std::move(func); }
    void RemoveNetCallback(int protoId) { tNetCallbackFunc.erase(protoId); }
    bool HasNetCallback(int protoId) const { return tNetCallbackFunc.count(protoId) > 0; }
    void clean() {}

protected:
    // Runs the callback of the id; a reply without one is logged and goes no further.
    void CallBack(int protoId, const engine::Value& arg) const;

    std::map<int, Callback> tNetCallbackFunc;
};

class TeamSetNetData : public TeamBaseNetData, public DataHolder {
public:
    std::string_view ClassName() const override { return "TeamSetNetData"; }
    void Init() override { RegNetEvent(); }
    void RegNetEvent();
    // Only logs: the route stays registered for the run.
    void Destroy();
    void netTeamUpdate(const EventArg& arg);
};

class CardInfoNetData : public TeamBaseNetData {
public:
    std::string_view ClassName() const override { return "CardInfoNetData"; }
    void RegNetEvent();
    void Destroy();
    void netCardLockResp(const EventArg& arg);
    void netEquipResp(const EventArg& arg);
    void netEquipRemoveResp(const EventArg& arg);
};

// The card list's network data: present, routes nothing.
class CardListNetData : public TeamBaseNetData {
public:
    std::string_view ClassName() const override { return "CardListNetData"; }
};

TeamSetNetData& teamSetNetData();
CardInfoNetData& cardInfoNetData();
