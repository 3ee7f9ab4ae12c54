/*
 * Keeps the last owner marked for each protocol id, so a later Mark replaces an earlier one; the
 * pointer is an identity that is compared, never dereferenced.
 */
#include "game/net/request_owners.h"

#include "game/common/module_registry.h"

RequestOwners& gRequestOwners() { return ModuleRegistry::Get<RequestOwners>(); }

void RequestOwners::Mark(int protoId, const void* owner) {
    if (owner == nullptr) {
        owners_.erase(protoId);
        return;
    }
    owners_[protoId] = owner;
}

bool RequestOwners::IsOwnReply(int protoId, const void* owner) const {
    auto it = owners_.find(protoId);
    return owner != nullptr && it != owners_.end() && it->second == owner;
}

void RequestOwners::Finish(int protoId) { owners_.erase(protoId); }
