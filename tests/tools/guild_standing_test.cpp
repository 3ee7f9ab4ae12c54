// The guild of an account on the bundled server: the veteran presides over a guild of its own,
// whose members (with their posts) and applications the guild actions change, each answered
// with the guild as it is afterwards, refused on no one or on the player, and kept with the state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;
using tools_test::kPlayer1;
using tools_test::kVeteran;

constexpr std::int64_t kVeteranZone = 21004;  // the veteran's own, told apart from every other player's

// Each test talks to the server over a session, as a client would, and reaches past it into
// servers.Accounts() to set up or inspect what is stored. A check on both sides shows that an
// answer matches the state that is kept.
class GuildStandingTest : public tools_test::GameSessionTest {
protected:
    // A new session is opened on every call, so calling this twice for the same user stands for a
    // client that was closed and started again.
    int SignedIn(std::int64_t user) {
        const int game = Open();
        SignIn(game, user);
        return game;
    }
    // The member or applicant of a list with the zone id; null when none.
    static const Value* In(const Value& list, std::int64_t zone) {
        // The result points into the list passed in. In(Members(game), id) may be used only within
        // the same expression, because the temporary list dies at its end; to keep the pointer,
        // hold the list in a variable first, as the first test does with its members.
        for (const Value& e : list)
            if (engine::GetInt(e, "User_Zone_Id") == zone) return &e;
        return nullptr;
    }
    // The veteran's guild begins anew with the veteran at `post`.
    void AtPost(std::int64_t post) {
        // The fixture's entry is copied and then replaces the stored one whole, so members,
        // applicants and notice go back to their starting values along with the post. Post 1 is
        // the president, 2 a vice-president and 3 an ordinary member.
        Value standing = entry_;
        standing["post"] = post;
        servers.Accounts().FindUser(kVeteran)->notes["union"] = standing;
    }
    Value Members(int game) { return Reply(game, 2313, {{"union_id", 501}})["data"]; }
    Value Applicants(int game) { return Reply(game, 2306, {{"union_id", 501}})["data"]; }
    Value Guild(int game) { return Reply(game, 2301)["data"]["union"]; }

    // Captured while the fixture is being constructed, before a test body can change the guild,
    // and const so that AtPost can return to it any number of times.
    const Value entry_ = servers.Accounts().FindUser(kVeteran)->notes["union"];  // the fixture's
};

TEST_F(GuildStandingTest, TheVeteranPresidesOverItsOwnGuildWithMembersAndApplications) {
    const int game = SignedIn(kVeteran);
    const Value info = Reply(game, 2301)["data"];
    EXPECT_EQ(info["user"]["Union_Level"], 1);
    EXPECT_EQ(info["union"]["master"]["name"], "老将军");
    const Value members = Members(game);
    // The count travels as text while the list gives a number, hence the conversion before
    // comparing.
    EXPECT_EQ(info["union"]["c_count"], std::to_string(members.size())) << "the count is the list's";
    ASSERT_EQ(members.size(), 6u);
    const Value* self = In(members, kVeteranZone);
    // This has to be an ASSERT: the lines below dereference the pointer.
    ASSERT_NE(self, nullptr);
    EXPECT_EQ((*self)["name"], "老将军");
    EXPECT_EQ((*self)["level"], 45);
    EXPECT_EQ((*self)["Union_Level"], 1);
    int presidents = 0;
    // Adds one for each member at level 1, so a second president would fail the test just as a
    // missing one would.
    for (const Value& m : members) presidents += m["Union_Level"] == 1 ? 1 : 0;
    EXPECT_EQ(presidents, 1);
    const Value applicants = Applicants(game);
    ASSERT_EQ(applicants.size(), 2u);
    // Nobody may be on both lists at once, since an applicant becomes a member only by being
    // accepted.
    for (const Value& a : applicants) EXPECT_EQ(In(members, engine::GetInt(a, "User_Zone_Id", 0)), nullptr) << a.dump();

    // another account's standing is not the veteran's
    const int other = SignedIn(kPlayer1);
    EXPECT_FALSE(Reply(other, 2301)["data"].contains("union"));
}

TEST_F(GuildStandingTest, ApplicationsPromotionsRemovalsAndTheHandOverChangeTheLists) {
    const int game = SignedIn(kVeteran);
    // The guild starts with six members, so one acceptance makes seven.
    const Value agreed = Reply(game, 2307, {{"req_uid", 20008}, {"result", true}});
    EXPECT_EQ(agreed["data"]["c_count"], "7");
    EXPECT_EQ((*In(Members(game), 20008))["Union_Level"], 3) << "an ordinary member";
    // A refusal also uses up the application. With 20008 accepted and 20009 refused, both of the
    // original applicants are gone and the list ends up empty.
    const Value refused = Reply(game, 2307, {{"req_uid", 20009}, {"result", false}});
    EXPECT_EQ(refused["data"]["c_count"], "7") << "a refused applicant does not join";
    EXPECT_EQ(In(Members(game), 20009), nullptr);
    EXPECT_TRUE(Applicants(game).empty());

    // Naming a second vice-president does not displace the first: 20006 is expected to remain at
    // level 2 beside 20005.
    const Value promoted = Reply(game, 2311, {{"tag_uid", 20005}, {"level", 2}});
    EXPECT_EQ(promoted["data"]["User_Zone_Id"], 20005);
    EXPECT_EQ(promoted["data"]["Union_Level"], 2);
    EXPECT_EQ((*In(Members(game), 20005))["Union_Level"], 2);
    EXPECT_EQ((*In(Members(game), 20006))["Union_Level"], 2) << "the others keep their posts";

    EXPECT_EQ(Reply(game, 2308, {{"del_uid", 20011}})["data"]["c_count"], "6");
    EXPECT_EQ(In(Members(game), 20011), nullptr);
    EXPECT_EQ(Guild(game)["c_count"], "6");

    // The hand-over changes two posts together: 20006 rises from 2 to 1 and the veteran drops
    // straight to 3, not to 2, so the guild still has one president.
    const Value handed = Reply(game, 2315, {{"tag_uid", 20006}});
    EXPECT_EQ(handed["data"]["master"]["name"], "成员乙");
    const Value members = Members(game);
    EXPECT_EQ((*In(members, 20006))["Union_Level"], 1);
    EXPECT_EQ((*In(members, kVeteranZone))["Union_Level"], 3);
    EXPECT_EQ(Reply(game, 2301)["data"]["user"]["Union_Level"], 3);

    // a relaunched client finds the guild as it was left
    const int again = SignedIn(kVeteran);
    // The list read after the hand-over is compared whole, so a changed post, name or order would
    // show as well as a missing member.
    EXPECT_EQ(Members(again), members);
    EXPECT_EQ(Guild(again)["master"]["name"], "成员乙");
}

// Actions on no one, on the player itself or to a post that does not exist change nothing.
TEST_F(GuildStandingTest, ActionsOnNoOneOnThePlayerOrToNoPostAreRefused) {
    struct Case {
        const char* name;
        std::uint32_t id;
        Value body;
    };
    // Promotion accepts neither level 1, which is reached by the hand-over, nor anything below 3.
    // In NoSuchApplicant the id 20005 does exist, but as a member, so being known to the guild is
    // not enough to be accepted into it.
    const Case cases[] = {
        {"PromotionToPresident", 2311, {{"tag_uid", 20006}, {"level", 1}}},
        {"DemotionBelowMember", 2311, {{"tag_uid", 20005}, {"level", 4}}},
        {"OwnPost", 2311, {{"tag_uid", kVeteranZone}, {"level", 2}}},
        {"RemovingOneself", 2308, {{"del_uid", kVeteranZone}}},
        {"HandingOverToOneself", 2315, {{"tag_uid", kVeteranZone}}},
        {"NoSuchMember", 2308, {{"del_uid", 29999}}},
        {"NoSuchMemberToPromote", 2311, {{"tag_uid", 29999}, {"level", 2}}},
        {"NoSuchApplicant", 2307, {{"req_uid", 20005}, {"result", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one server, so the guild is reset for each and a case that wrongly
        // changed something cannot affect the next. Post 1 makes sure that the refusal comes from
        // the request and not from a lack of rank.
        AtPost(1);
        const int game = SignedIn(kVeteran);
        const Value members = Members(game);
        const Value applicants = Applicants(game);
        // Ask gives all the messages that came back, pushes included; the reply itself is the last
        // of them.
        const auto answer = Ask(game, c.id, c.body);
        EXPECT_EQ(answer.back().body["result"], false);
        EXPECT_EQ(answer.back().body["code"], 1003);
        EXPECT_EQ(Members(game), members);
        EXPECT_EQ(Applicants(game), applicants);
    }
}

// A vice-president answers applications and removes ordinary members.
TEST_F(GuildStandingTest, AViceAnswersApplicationsAndRemovesMembers) {
    AtPost(2);
    const int game = SignedIn(kVeteran);
    // Code 1000 means the action was accepted. The member lists are read afterwards because the
    // code alone would not show that anything changed.
    EXPECT_EQ(Reply(game, 2307, {{"req_uid", 20009}, {"result", true}})["code"], 1000);
    EXPECT_EQ(Reply(game, 2308, {{"del_uid", 20005}})["code"], 1000);
    EXPECT_EQ(In(Members(game), 20005), nullptr);
    EXPECT_NE(In(Members(game), 20009), nullptr);
}

TEST_F(GuildStandingTest, ANewGuildHasItsCreatorAlone) {
    const int game = SignedIn(kPlayer1);
    const Value created = Reply(game, 2302, {{"union_name", "白银"}});
    // Members sends the same union_id for any account, yet the answer must be the player's own new
    // guild; the size of one tells it apart from the veteran's six.
    const Value members = Members(game);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]["Union_Level"], 1);
    EXPECT_EQ(members[0]["User_Zone_Id"], servers.Accounts().FindUser(kPlayer1)->record["User_Zone_Id"]) << "the creator's own zone";
    EXPECT_NE(members[0]["User_Zone_Id"], kVeteranZone);
    EXPECT_EQ(created["data"]["master"]["name"], members[0]["name"]);
    EXPECT_TRUE(Applicants(game).empty());
}

// The notice a president sets is the guild's: the guild page reads it on re-entry, after a
// relaunch and in another run; a player in no guild has none to set.
TEST_F(GuildStandingTest, TheNoticeIsKeptWithTheGuild) {
    const int game = SignedIn(kVeteran);
    const auto set = Ask(game, 2314, {{"notice", "今晚八点公会战"}});
    ASSERT_EQ(set.back().body["code"], 1000);
    EXPECT_EQ(Guild(game)["notice"], "今晚八点公会战") << "the guild page on re-entry";
    EXPECT_EQ(Guild(SignedIn(kVeteran))["notice"], "今晚八点公会战") << "after a relaunch";
    EXPECT_EQ(servers.Accounts().FindUser(kVeteran)->notes["union"]["guild"]["notice"], "今晚八点公会战");
    // Code 1002 rejects a value of the wrong type, and the next line checks that the earlier
    // notice survived it.
    EXPECT_EQ(Reply(game, 2314, {{"notice", 7}})["code"], 1002) << "a notice is a text";
    EXPECT_EQ(Guild(game)["notice"], "今晚八点公会战");
    EXPECT_EQ(Reply(game, 2314, {{"notice", ""}})["code"], 1000) << "a notice can be emptied";
    EXPECT_EQ(Guild(game)["notice"], "");
    // A text is set again so that the check in the other run cannot be satisfied by a notice that
    // was lost and came back empty.
    Reply(game, 2314, {{"notice", "欢迎"}});

    const int other = SignedIn(kPlayer1);
    EXPECT_EQ(Reply(other, 2314, {{"notice", "无会"}})["code"], 1003) << "in no guild";

    // A second set of servers with accounts of its own. The saved state must be loaded before
    // anyone signs in to it, and the token is taken from the new accounts, not from the fixture's.
    testserver::GameServers next{native::IoContext()};
    std::string error;
    ASSERT_TRUE(next.Accounts().LoadState(servers.Accounts().SaveState(), &error)) << error;
    const int there = OpenAt(next.game.Port());
    Reply(there, 1104, {{"User_Id", kVeteran}, {"token", next.Accounts().TokenFor(kVeteran)}});
    EXPECT_EQ(Guild(there)["notice"], "欢迎") << "in another run";
}

TEST_F(GuildStandingTest, TheGuildComesBackInAnotherRun) {
    const int game = SignedIn(kVeteran);
    // One member leaves and one joins, so the size is six again, as in the untouched guild. Only
    // comparing the whole list shows that the changes, and not the starting guild, were restored.
    Reply(game, 2308, {{"del_uid", 20011}});
    Reply(game, 2307, {{"req_uid", 20008}, {"result", true}});
    const Value members = Members(game);
    const Value state = servers.Accounts().SaveState();

    testserver::GameServers next{native::IoContext()};
    std::string error;
    ASSERT_TRUE(next.Accounts().LoadState(state, &error)) << error;
    const int there = OpenAt(next.game.Port());
    Reply(there, 1104, {{"User_Id", kVeteran}, {"token", next.Accounts().TokenFor(kVeteran)}});
    EXPECT_EQ(Members(there), members);
}

}  // namespace

namespace {

// A donation takes its gold, pushed before the reply, and counts one of the day's five; the
// amounts the pop-up cannot send, too little gold and a sixth donation are refused unchanged.
TEST_F(GuildStandingTest, ADonationTakesItsGoldAndTheDayHoldsFive) {
    servers.Accounts().SetPlayerKeys({{"Gold_Coin", "30000,0,30000"}});
    const int game = SignedIn(kVeteran);
    // Gold_Coin is a text of three numbers joined by commas, and donations take from the first.
    // This reads the stored record directly, while the lambda below asks the server; its default
    // of -1 keeps a missing count from passing as zero.
    const auto gold = [&] { return testserver::CommaNumbers(servers.Accounts().FindUser(kVeteran)->record["Gold_Coin"], 3)[0]; };
    const auto donations = [&] { return engine::GetInt(Reply(game, 2301)["data"]["user"], "Cur_Count", -1); };
    ASSERT_EQ(donations(), 0);

    const auto answer = Ask(game, 2312, {{"num", 10000}});
    ASSERT_EQ(answer.back().body["code"], 1000) << answer.back().body.dump();
    EXPECT_EQ(Pushed(answer)["Gold_Coin"], "20000,0,30000") << "the gold goes out before the reply";
    EXPECT_EQ(answer.back().body["data"]["user"]["Cur_Count"], 1);

    // The balance is 20000 here, enough for any of these amounts, so each refusal is due to the
    // amount itself and carries 1002, not the 1004 for too little gold.
    const struct {
        const char* what;
        std::int64_t num;
        std::int64_t code;
    } refusals[] = {{"below the least", 500, 1002}, {"above the most", 11000, 1002}, {"not a step", 1500, 1002}, {"none", 0, 1002}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        const auto refused = Ask(game, 2312, {{"num", r.num}});
        EXPECT_EQ(refused.back().body["code"], r.code);
        EXPECT_TRUE(Pushed(refused).empty());
    }
    // 900 is less than the 1000 asked for, an amount that is accepted further down, so the gold is
    // the only thing lacking.
    servers.Accounts().SetPlayerKeys({{"Gold_Coin", "900,0,30000"}});
    const auto poor = Ask(game, 2312, {{"num", 1000}});
    EXPECT_EQ(poor.back().body["code"], 1004);
    EXPECT_TRUE(Pushed(poor).empty());
    EXPECT_EQ(gold(), 900);
    EXPECT_EQ(donations(), 1) << "refusals count nothing";

    // One donation is already counted, so the loop makes the second to the fifth. Four times 1000
    // leaves 26000 of the 30000, which means the sixth fails on the day's limit and not for want
    // of gold.
    servers.Accounts().SetPlayerKeys({{"Gold_Coin", "30000,0,30000"}});
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(Reply(game, 2312, {{"num", 1000}})["code"], 1000) << i;
    const auto sixth = Ask(game, 2312, {{"num", 1000}});
    EXPECT_EQ(sixth.back().body["code"], 1012) << "five a day";
    EXPECT_TRUE(Pushed(sixth).empty());
    EXPECT_EQ(gold(), 26000);
    EXPECT_EQ(donations(), 5);
    // The guild's sign-in is used today, so that finding it open tomorrow proves it was reset.
    EXPECT_EQ(Reply(game, 2316)["code"], 1000);

    // the next day's first sign-in: five donations again, and the guild's sign-in open
    servers.Accounts().UseRealClock(true);
    // The last login is moved back instead of the clock forward. It has to be written before the
    // next sign-in, which is what starts the new day.
    servers.Accounts().FindUser(kVeteran)->record["Last_Login_Date"] = "2025-12-31 21:40:00";
    const int tomorrow = SignedIn(kVeteran);
    const Value user = Reply(tomorrow, 2301)["data"]["user"];
    EXPECT_EQ(user["Cur_Count"], 0);
    EXPECT_EQ(user["Sign_State"], 1);
    // The count reading zero is not enough: a donation must also be accepted again after the sixth
    // was refused.
    EXPECT_EQ(Reply(tomorrow, 2312, {{"num", 1000}})["code"], 1000);
}

}  // namespace
