#pragma once
// What the login flow keeps between the login reply and the server choice: the server list of the
// last successful login reply as strict server records, which the server list screen sorts and
// shows. The login controller makes one at its Init and keeps it for the run.
#include <string_view>
#include <vector>

#include "engine/value.h"

// One game server of the login reply. Its five fields exist from creation; naming any other key
// through Get or Set raises "attempt to read a undefine field [key]".
struct ServerData {
    engine::Value id = "";  // the id as the reply gives it (number or text)
    engine::Value name = "";
    engine::Value state = 0;  // 2 full, 3 new, anything else no mark
    engine::Value ip = "";
    engine::Value port = 0;

    const engine::Value& Get(std::string_view key) const;
    void Set(std::string_view key, engine::Value value);

private:
    template <typename Self>
    static auto Slot(Self& self, std::string_view key) -> decltype(&self.id);
};

class LoginData {
public:
    void Init() {}
    void Destroy() { tServerListData.clear(); }
    // A new list from `servers` of `data` of a login reply, in order, up to the first entry that
    // is not a server record; the earlier list is replaced as a whole.
    void SetServerListData(const engine::Value& reply);

    std::vector<ServerData> tServerListData;
};
