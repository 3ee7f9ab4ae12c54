/*
 * Turns a login reply into strict server records and gives access to their fields by name. Get and
 * Set share one lookup, so a key is accepted or refused alike for reading and writing.
 */
#include "game/ui/login/login_data.h"

#include <string>

#include "engine/script_error.h"

// Self is deduced as const or non-const, so the pointer returned carries the caller's constness.
// An unknown key throws, so callers may dereference the result unchecked.
template <typename Self>
auto ServerData::Slot(Self& self, std::string_view key) -> decltype(&self.id) {
    if (key == "id") return &self.id;
    if (key == "name") return &self.name;
    if (key == "state") return &self.state;
    if (key == "ip") return &self.ip;
    if (key == "port") return &self.port;
    throw engine::ScriptError("attempt to read a undefine field [" + std::string(key) + "]");
}

const engine::Value& ServerData::Get(std::string_view key) const { return *Slot(*this, key); }

void ServerData::Set(std::string_view key, engine::Value value) { *Slot(*this, key) = std::move(value); }

void LoginData::SetServerListData(const engine::Value& reply) {
    std::vector<ServerData> list;
    const engine::Value* data = engine::Find(reply, "data");
    const engine::Value* servers = data != nullptr ? engine::Find(*data, "servers") : nullptr;
    if (servers != nullptr && servers->is_array()) {
        for (const auto& entry : *servers) {
            if (!entry.is_object()) break;  // a gap ends the list
            ServerData server;
            // An absent key stores the fallback Value() over the record's own default; ip and port
            // keep "" and 0.
            server.id = entry.value("Server_Id", engine::Value());
            server.name = entry.value("Server_Name", engine::Value());
            server.state = entry.value("State", engine::Value());
            list.push_back(std::move(server));
        }
    }
    // A reply without a servers array gets here with an empty list, which clears the earlier
    // servers.
    tServerListData = std::move(list);
}
