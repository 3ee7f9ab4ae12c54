/*
 * Routes two server replies to the action stored under the same protocol id. Init and Destroy
 * bracket the listening, with `registered_` keeping registration and removal paired however often
 * either is called. Both reply handlers end in Answer, which decides between refusal and success.
 */
#include "game/ui/common/expand_card_data.h"

#include "game/common/module_registry.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"

ExpandCardData& expandCardData() { return ModuleRegistry::Get<ExpandCardData>(); }

// The event system was given `this`, so the registration must not outlast the object.
ExpandCardData::~ExpandCardData() { Destroy(); }

void ExpandCardData::Init() {
    if (registered_ || gEvent == nullptr) return;
    gEvent->Reg(ProtoId::NE_ADD_CARD_LIMIT_RESP, this, &ExpandCardData::AddCardResp);
    gEvent->Reg(ProtoId::NE_PROP_USE_RESP, this, &ExpandCardData::UsePropResp);
    registered_ = true;
}

void ExpandCardData::Destroy() {
    if (!registered_ || gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_ADD_CARD_LIMIT_RESP, this, &ExpandCardData::AddCardResp);
    gEvent->Remove(ProtoId::NE_PROP_USE_RESP, this, &ExpandCardData::UsePropResp);
    registered_ = false;
}

void ExpandCardData::RegNetCallback(int protoId, std::function<void()> fn) { tCallBackFunc[protoId] = std::move(fn); }

void ExpandCardData::AddCardResp(const EventArg& reply) { Answer(ProtoId::NE_ADD_CARD_LIMIT_RESP, reply.Data()); }
void ExpandCardData::UsePropResp(const EventArg& reply) { Answer(ProtoId::NE_PROP_USE_RESP, reply.Data()); }

void ExpandCardData::Answer(int protoId, const engine::Value& reply) {
    // Anything but a true result counts as refused, a missing field included. The stored action
    // stays in the map either way, until it is replaced or cleared.
    if (engine::GetBool(reply, "result") != true) {
        if (onRefused) onRefused(reply);
        return;
    }
    auto it = tCallBackFunc.find(protoId);
    if (it == tCallBackFunc.end() || !it->second) return;
    std::function<void()> action = it->second;  // the action may close the dialog and end this handler's hold
    action();
}
