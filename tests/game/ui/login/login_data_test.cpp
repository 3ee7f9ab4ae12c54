// The login data: the server list of a login reply as strict server records.
#include <gtest/gtest.h>

#include "engine/script_error.h"
#include "game/ui/login/login_data.h"

namespace {

using engine::Value;

// Wraps the list as a login reply carries it, under data and servers.
Value Reply(const Value& servers) { return {{"code", 1000}, {"data", {{"servers", servers}}}}; }

// The id is a free value, so a case can give it as a number or as a string.
Value Server(const Value& id, const char* name, int state) {
    return {{"Server_Id", id}, {"Server_Name", name}, {"State", state}};
}

TEST(LoginDataTest, ServerListKeepsTheReplysOrderUpToTheFirstGap) {
    struct Case {
        const char* name;
        Value servers;
        std::vector<Value> ids;
    };
    // Ids keep their type, so "7" stays a string. A null entry ends the list: 1, null, 2 leaves
    // just 1. A null in place of the list gives an empty result, not an error.
    const Case cases[] = {
        {"InOrder", Value::array({Server(3, "三", 1), Server(1, "一", 2), Server("7", "七", 3)}), {3, 1, "7"}},
        {"Empty", Value::array(), {}},
        {"GapEndsTheList", Value::array({Server(1, "一", 1), nullptr, Server(2, "二", 1)}), {1}},
        {"NoList", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginData data;
        data.SetServerListData(Reply(c.servers));
        std::vector<Value> ids;
        for (const auto& s : data.tServerListData) ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(LoginDataTest, ConversionFillsThreeFieldsAndReplacesTheEarlierList) {
    LoginData data;
    data.SetServerListData(Reply(Value::array({Server(1, "一", 2), Server(2, "二", 1)})));
    // The first list had two servers and this one has one, so a size of 1 shows replacement, not
    // appending.
    data.SetServerListData(Reply(Value::array({Server(9, "九", 3)})));
    ASSERT_EQ(data.tServerListData.size(), 1u);
    const ServerData& s = data.tServerListData[0];
    EXPECT_EQ(s.id, 9);
    EXPECT_EQ(s.name, "九");
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.ip, "") << "not filled";
    EXPECT_EQ(s.port, 0);
}

TEST(LoginDataTest, ServerRecordRefusesUndeclaredKeys) {
    ServerData s;
    s.Set("name", "甲");
    EXPECT_EQ(s.Get("name"), "甲");
    EXPECT_EQ(s.Get("id"), "") << "the fields exist from creation";
    // Server_Id is the key of the reply, not of the record, which calls the field id.
    for (const char* key : {"Server_Id", "host", ""}) {
        SCOPED_TRACE(key);
        try {
            s.Set(key, 1);
            // Reached only if Set accepted the key. It records the failure and leaves the test.
            FAIL() << "expected an error";
        } catch (const engine::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("attempt to read a undefine field [") + key + "]");
        }
        // Reading is as strict as writing.
        EXPECT_THROW(s.Get(key), engine::ScriptError);
    }
}

}  // namespace
