// The program's state file (--state) is written after every request that changed the accounts'
// state, before the answer goes out, and not after a request that changed nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "testserver/lib/state_file.h"
#include "tools/game_session.h"

namespace {

using engine::Value;

// The state file watches both servers, so requests sent through the session helpers trigger its
// saves. Tests compare three views of an account: the live record in memory, the record parsed
// back from disk by Saved, and the number of saves from Writes. The second test loads the file
// into a separate set of servers to show that it restores the same record.
class StateFileTest : public tools_test::GameSessionTest {
protected:
    StateFileTest() {
        file.Watch(servers.login);
        file.Watch(servers.game);
    }
    // The record of an account as the file holds it now.
    Value Saved(std::int64_t userId) const {
        // A missing file, unreadable text or an unknown account all give null, so a comparison
        // with an expected value fails instead of throwing.
        const auto text = dir.Read("state.json");
        const auto state = text ? engine::ParseJson(*text) : std::nullopt;
        if (!state) return Value();
        for (const Value& a : state->value("accounts", Value::array()))
            if (engine::GetInt(a, "User_Id", 0) == userId) return a.value("record", Value());
        return Value();
    }

    // Must stay declared before file, whose initialiser builds its path from dir.
    test_support::TempDir dir;
    testserver::StateFile file{servers.Accounts(), (dir / "state.json").string()};
};

TEST_F(StateFileTest, EveryChangeIsWrittenBeforeItsAnswerAndNothingElseIs) {
    const int game = Open();
    SignIn(game, tools_test::kPlayer1);  // the day's first sign-in counts a login day
    const std::size_t signedIn = file.Writes();
    EXPECT_GE(signedIn, 1u);
    EXPECT_EQ(Saved(tools_test::kPlayer1)["Login_Days"], servers.Accounts().FindUser(tools_test::kPlayer1)->record["Login_Days"]);
    struct stat mode {};
    ASSERT_EQ(::stat((dir / "state.json").c_str(), &mode), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(mode.st_mode & 0777, 0600u) << "owner-only";

    // Sent once before the baseline is taken, so a write caused by the first listing is not
    // counted; the same request repeated in the loop must add none.
    Reply(game, 1801);
    const std::size_t listed = file.Writes();
    for (const std::uint32_t reading : {1801u, 1902u, 1701u, 1403u}) {
        SCOPED_TRACE(reading);
        Reply(game, reading);
        EXPECT_EQ(file.Writes(), listed) << "a request that changed nothing writes nothing";
    }

    // the answer is heard after the file holds the change
    bool seenOnDisk = false;
    // The disk is read inside the callback, at the moment the push arrives. This callback also has
    // to fill heard, because Reply looks for its answer there.
    mgr.CNM_SetMsgCbFun(game, [&](int, int notify, int, int protoId, int, const std::string& json) {
        if (notify == native::kNotifyMessage && protoId == 1106) seenOnDisk = Saved(tools_test::kPlayer1)["New_User_Guide_Flag"] == "0|-1|1|1";
        if (notify == native::kNotifyMessage) heard.push_back({static_cast<std::uint32_t>(protoId), engine::ParseJson(json).value_or(nullptr)});
        return 10;
    });
    // Set directly in memory, with no request. The 1112 below then turns 1|5 into 0|-1, and the
    // whole change costs exactly one write.
    servers.Accounts().FindUser(tools_test::kPlayer1)->record["New_User_Guide_Flag"] = "1|5|1|1";
    ASSERT_EQ(Reply(game, 1112)["code"], 1000);
    EXPECT_EQ(file.Writes(), listed + 1);
    EXPECT_TRUE(seenOnDisk) << "the guide's end was on the disk when its push arrived";
    EXPECT_EQ(Saved(tools_test::kPlayer1)["New_User_Guide_Flag"], "0|-1|1|1");
    EXPECT_FALSE(std::filesystem::exists(dir / "state.json.tmp"));
}

TEST_F(StateFileTest, AStateFileComesBackInANewServer) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    // Changes the record, so the new server can match it only by reading the file, not by starting
    // from the same accounts.
    ASSERT_EQ(Reply(game, 1112)["code"], 1000);
    testserver::GameServers next{native::IoContext()};
    testserver::StateFile again{next.Accounts(), (dir / "state.json").string()};
    std::string why;
    ASSERT_TRUE(again.Load(&why)) << why;
    EXPECT_EQ(next.Accounts().FindUser(tools_test::kVeteran)->record, servers.Accounts().FindUser(tools_test::kVeteran)->record);
    // True here means that nothing failed, not that something was written.
    EXPECT_TRUE(again.SaveIfChanged());
    EXPECT_EQ(again.Writes(), 0u) << "the state as read is not written again";
    // This is valid JSON with a number where the account list belongs, so Load has to reject the
    // shape, not the syntax.
    dir.Write("broken.json", "{\"accounts\": 3}");
    testserver::StateFile broken{next.Accounts(), (dir / "broken.json").string()};
    EXPECT_FALSE(broken.Load(&why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
