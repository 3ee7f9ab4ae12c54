/*
 * Copies just the address fields into a slot's record; a key the source lacks is overwritten with
 * a default Value, so no old part survives.
 */
#include "game/net/net_data.h"

NetData* gNetData = nullptr;

namespace {

void CopyAddress(engine::Value& into, const engine::Value& info) {
    into["ip"] = engine::Find(info, "ip") ? *engine::Find(info, "ip") : engine::Value();
    into["port"] = engine::Find(info, "port") ? *engine::Find(info, "port") : engine::Value();
}

}  // namespace

void NetData::SetGameServerInfo(const engine::Value& info) { CopyAddress(serverInfo, info); }

void NetData::SetChatServerInfo(const engine::Value& info) { CopyAddress(chatServerInfo, info); }
