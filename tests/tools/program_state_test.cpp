// The test-server program itself, run as a child process: its state file survives a kill at any
// moment, and numbers out of range on its command line are refused before it starts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/log.h"
#include "engine/value.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "support/source_root.h"
#include "support/temp_dir.h"
#include "testserver/lib/program_setup.h"

// Drives the server program from outside through real loopback sockets: each test writes a config
// with ports found just before, spawns the binary as a child, and either signs in through the
// client's network manager or waits for the child to exit. Replies arrive through a callback into
// a list shared by every connection, and the request helpers pump the loop until the wanted one is
// there. Signing in leaves the user id and token in the fixture, and later requests reuse them.
// The last test spawns nothing and calls the option parser directly.
extern char** environ;

namespace {

using engine::Value;
using testsupport::PumpUntil;

// A loopback port free at the moment of asking.
std::uint16_t FreePort() {
    // Port 0 asks the kernel to choose an unused port, and getsockname then reads back which one
    // it gave. The socket is closed again so that the child can bind that port itself. When either
    // call fails the result is 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    socklen_t size = sizeof at;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0;
    ::close(fd);
    return ok ? ntohs(at.sin_port) : 0;
}

// Tests for a listener by making a full TCP connection and closing it at once, so the program sees
// a brief connection that carries no data.
bool Listens(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    ::close(fd);
    return ok;
}

// The program started with these arguments, its standard error into `errors`; stopped by its pid.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::filesystem::path& errors) {
        const std::string path = test_support::TestServerProgram().string();
        // The argument array borrows the characters of `path` and `args`, which both outlive the
        // spawn call. posix_spawn takes non-const pointers, hence the casts, and finds the end of
        // the list by the closing null.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // O_TRUNC empties the file at each start, so a log path used for several runs holds only
        // the newest run's messages.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_spawn returns an error number instead of setting -1 itself; the pid is put back to
        // -1 so that Started() is false and nothing gets signalled later.
        if (::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // A failed ASSERT returns from the test early; the destructor then still ends and reaps the
    // child, so no server stays behind holding its ports.
    ~Program() { Stop(SIGTERM); }
    bool Started() const { return pid_ > 0; }
    // Sends the signal and waits for the end; the exit status.
    int Stop(int signal) {
        // Without this check a pid of -1 would reach kill(), which takes it as every process the
        // user may signal. A repeated call just returns the status already stored.
        if (pid_ <= 0) return status_;
        ::kill(pid_, signal);
        ::waitpid(pid_, &status_, 0);
        // Once reaped, the pid may be given to another process, so it is forgotten here and the
        // destructor has nothing left to signal.
        pid_ = -1;
        return status_;
    }
    // Waits for the program to end by itself (at most the bound); its exit code, -1 when it runs on.
    int ExitCode(std::chrono::milliseconds bound) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended,
            // so the loop can keep to its deadline instead of blocking.
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A child ended by a signal also gives -1, so a crash can't pass for an exit code.
        return pid_ > 0 || !WIFEXITED(status_) ? -1 : WEXITSTATUS(status_);
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the bodies can rely on a
        // program path being there.
        if (test_support::TestServerProgram().empty()) GTEST_SKIP() << "a build without the test-server program";
    }
    int Connect(std::uint16_t port) {
        const int id = mgr.CNM_ConnectToSrv("127.0.0.1", port, 2000);
        mgr.CNM_SetMsgCbFun(id, [this](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) ++connected;
            // Messages of all connections land in one list with only their protocol id, not their
            // connection. A body that doesn't parse is kept as null.
            if (notify == native::kNotifyMessage) heard.emplace_back(protoId, engine::ParseJson(json).value_or(nullptr));
            return 10;
        });
        // `connected` counts over the fixture's whole life and is never reset, so the wait is for
        // one more than the present count. This relies on connections being opened one at a time.
        const int want = connected + 1;
        EXPECT_TRUE(PumpUntil([&] { return connected == want; }));
        return id;
    }
    // The reply to the request (the pushes before it are skipped).
    Value Reply(int connection, int protoId, const Value& body) {
        // Only messages after this mark are searched, so an earlier reply with the same id, such
        // as the first 1104 in the kill test, isn't taken for the new one. If none comes, the
        // expectation fails and a null value is returned.
        const std::size_t before = heard.size();
        mgr.CNM_SendData(connection, 1001, protoId, 1, body.dump());
        Value reply;
        EXPECT_TRUE(PumpUntil([&] {
            for (std::size_t i = before; i < heard.size(); ++i) {
                if (heard[i].first != protoId) continue;
                reply = heard[i].second;
                return true;
            }
            return false;
        })) << "reply to " << protoId;
        return reply;
    }
    std::string Config() const {
        return Value{{"loginHost", "127.0.0.1"},
                     {"loginPort", login},
                     {"chatHost", "127.0.0.1"},
                     {"chatPort", chat},
                     {"updateBase", "http://127.0.0.1:" + std::to_string(update) + "/story"}}
            .dump();
    }
    // Spawning returns before the child has opened its sockets, so the login port is polled for up
    // to 20 seconds; the other ports aren't probed.
    bool WaitForLogin() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            if (Listens(login)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Logs in (registering with `type` 2), chooses server 3 and asks for the player: the player
    // information's reply and the game connection.
    std::pair<Value, int> SignIn(const std::string& name, int type) {
        // The steps depend on each other: 1100 yields the user id, 1101 on the same connection
        // yields the token and the game port, and 1104 presents id and token on a new connection
        // to that port. A missing field falls back to 0 or an empty string.
        const int loginConnection = Connect(login);
        const Value logged = Reply(loginConnection, 1100, {{"User_Name", name}, {"Password", "pw1234"}, {"User_Login_Type", type}});
        userId = engine::GetInt(logged.value("data", Value::object()), "User_Id", 0);
        const Value chosen = Reply(loginConnection, 1101, {{"Server_Id", 3}});
        const Value data = chosen.value("data", Value::object());
        token = engine::GetString(data, "token", "");
        const int game = Connect(static_cast<std::uint16_t>(engine::GetInt(data, "Port", 0)));
        return {Reply(game, 1104, {{"User_Id", userId}, {"token", token}}), game};
    }

    engine::LogCapture log;
    native::ClientNetMgr mgr{native::IoContext()};
    std::vector<std::pair<int, Value>> heard;
    int connected = 0;
    test_support::TempDir dir;
    // The ports are drawn once per fixture, so a program restarted within one test listens where
    // the first did.
    std::uint16_t login = FreePort();
    std::uint16_t chat = FreePort();
    std::uint16_t update = FreePort();
    std::int64_t userId = 0;
    std::string token;
};

// Killed mid-session, the program has written every change answered before the kill: started
// again from its state file, the registered account, its new role and the role's play are there.
TEST_F(ProgramTest, AKillLeavesTheLastCompleteStateBehind) {
    const auto config = dir.Write("config.json", Config());
    const auto state = dir / "state.json";
    const std::vector<std::string> args{"--config", config.string(), "--state", state.string()};
    {
        Program first(args, dir / "first.log");
        ASSERT_TRUE(first.Started());
        ASSERT_TRUE(WaitForLogin()) << "the program listens";
        auto [info, game] = SignIn("survivor", 2);
        ASSERT_EQ(info["code"], 1108) << "a new account has no role yet";
        ASSERT_EQ(Reply(game, 1103, {{"User_Id", userId}, {"User_Name", "幸存者"}})["code"], 1000);
        ASSERT_EQ(Reply(game, 1104, {{"User_Id", userId}, {"token", token}})["code"], 1000);
        ASSERT_EQ(Reply(game, 1112, Value::object())["code"], 1000) << "the guide ended: a change of the role";
        // SIGKILL can't be caught, so the program gets no chance to save on its way out; whatever
        // the state file holds was written while it ran.
        first.Stop(SIGKILL);
    }
    struct stat mode {};
    ASSERT_EQ(::stat(state.c_str(), &mode), 0) << "written before the kill";
    // The mask drops the file-type bits that st_mode also carries.
    EXPECT_EQ(mode.st_mode & 0777, 0600u) << "owner-only: it holds the password hashes";
    EXPECT_FALSE(std::filesystem::exists(state.string() + ".tmp")) << "no half-written file left";
    const auto text = dir.Read("state.json");
    ASSERT_TRUE(text && engine::ParseJson(*text)) << "a complete state";

    heard.clear();
    Program second(args, dir / "second.log");
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(WaitForLogin());
    // SignIn overwrites `userId`, so the first run's id has to be set aside before the second
    // sign-in.
    const std::int64_t before = userId;
    auto [info, game] = SignIn("survivor", 0);  // log in only: refused for an account it lost
    ASSERT_EQ(info["code"], 1000) << "the account and its role came back: " << info.dump().substr(0, 200);
    EXPECT_EQ(userId, before);
    const Value record = info["data"]["1104"]["data"];
    EXPECT_EQ(record["User_Name"], "幸存者");
    EXPECT_EQ(record["New_User_Guide_Flag"].get<std::string>().substr(0, 4), "0|-1") << "the ended guide came back";
    // Zero here means the program handled SIGTERM and exited with code 0; dying from the signal
    // would leave a non-zero status.
    EXPECT_EQ(second.Stop(SIGTERM), 0) << "a clean stop";
}

// A number out of its range or not finite is refused with a message, and the program does not start.
TEST_F(ProgramTest, OutOfRangeNumbersOnTheCommandLineAreRefused) {
    const auto config = dir.Write("config.json", Config());
    // Some of these would be acceptable as plain decimals: 0x10 is 16 and 0x3f4 is 1012, so the
    // notation alone refuses them. 99999999999 is an id too large for 32 bits.
    const std::vector<std::vector<std::string>> refused = {
        {"--delay", "1305:inf"},   {"--delay", "1305:1e300"},  {"--delay", "1305:nan"},        {"--delay", "1305:-1"},
        {"--refuse", "1305:inf"},  {"--refuse", "1305:1e300"}, {"--refuse", "1305:9e18"},      {"--refuse", "99999999999:1002"},
        {"--delay", "1604:0x10"},  {"--refuse", "1305:0x3f4"},
    };
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad[0] + " " + bad[1]);
        std::vector<std::string> args{"--config", config.string()};
        args.insert(args.end(), bad.begin(), bad.end());
        Program program(args, dir / "refused.log");
        ASSERT_TRUE(program.Started());
        // Had the program started serving instead, the wait would run out after 20 seconds and
        // give -1.
        EXPECT_EQ(program.ExitCode(std::chrono::seconds(20)), 2);
        const std::string said = dir.Read("refused.log").value_or("");
        EXPECT_NE(said.find(bad[1]), std::string::npos) << "the message names the argument: " << said;
        EXPECT_FALSE(Listens(login)) << "it did not start";
    }
}

// What the command line accepts, read in-process: whole codes and ids in their ranges, finite
// delays up to a day in milliseconds.
TEST(ProgramOptions, NumbersAreReadWithinTheirRanges) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool accepted;
    };
    // Several cases sit right at an edge: 86400 seconds passes and 86401 doesn't, 2147483648 is
    // one past the largest signed 32-bit code, and 4294967296 one past the largest unsigned 32-bit
    // id. Others have a value in range but a refused form, such as 1e2 for 100 or 0x7d2 for 2002.
    const Case cases[] = {
        {"DelayInSeconds", {"--delay", "1604:0.25"}, true},
        {"DelayOfADay", {"--delay", "1604:86400"}, true},
        {"DelayBeyondADay", {"--delay", "1604:86401"}, false},
        {"DelayNotFinite", {"--delay", "1604:inf"}, false},
        {"DelayHuge", {"--delay", "1604:1e300"}, false},
        {"DelayNegative", {"--delay", "1604:-0.5"}, false},
        {"DelayWithoutSeconds", {"--delay", "1604"}, false},
        {"DelayTrailingText", {"--delay", "1604:2s"}, false},
        {"DelayHexadecimal", {"--delay", "1604:0x10"}, false},
        {"DelayHexadecimalFloat", {"--delay", "1604:0x1p3"}, false},
        {"DelayExponent", {"--delay", "1604:1e2"}, false},
        {"DelaySigned", {"--delay", "1604:+3"}, false},
        {"DelayNoWholePart", {"--delay", "1604:.5"}, false},
        {"DelayNoFraction", {"--delay", "1604:3."}, false},
        {"DelayBlank", {"--delay", "1604: 3"}, false},
        {"DelayWhole", {"--delay", "1604:16"}, true},
        {"RefuseWithoutCode", {"--refuse", "2002"}, true},
        {"RefuseWithCode", {"--refuse", "2002:1012"}, true},
        {"RefuseCodeZero", {"--refuse", "2002:0"}, false},
        {"RefuseCodeNotWhole", {"--refuse", "2002:1012.5"}, false},
        {"RefuseCodeBeyond32Bits", {"--refuse", "2002:2147483648"}, false},
        {"RefuseCodeHuge", {"--refuse", "2002:1e300"}, false},
        {"RefuseCodeHexadecimal", {"--refuse", "2002:0x3f4"}, false},
        {"RefuseCodeSigned", {"--refuse", "2002:+1012"}, false},
        {"RefuseCodeBlank", {"--refuse", "2002: 1012"}, false},
        {"IdHexadecimal", {"--refuse", "0x7d2:1012"}, false},
        {"IdZero", {"--refuse", "0:1002"}, false},
        {"IdBeyond32Bits", {"--delay", "4294967296:1"}, false},
        {"UnknownArgument", {"--fast"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = testserver::ParseProgramOptions(c.args);
        EXPECT_EQ(std::holds_alternative<testserver::ProgramOptions>(parsed), c.accepted);
        // The parser returns either the options or a message, and the message has to quote the
        // offending value. The size check leaves out "--fast", which has no second argument to
        // quote.
        if (const auto* why = std::get_if<std::string>(&parsed); why != nullptr && c.args.size() > 1) {
            EXPECT_NE(why->find(c.args[1]), std::string::npos) << *why;
        }
    }
    // Delays and refusals are interleaved to show that each kind gathers in its own list in the
    // order given: 0.25 seconds becomes 250 milliseconds, and "2002" without a code takes 1002.
    const auto parsed = testserver::ParseProgramOptions({"--delay", "1604:0.25", "--refuse", "2002", "--refuse", "2001:1011", "--delay", "1605:16"});
    const auto& options = std::get<testserver::ProgramOptions>(parsed);
    ASSERT_EQ(options.delays.size(), 2u);
    EXPECT_EQ(options.delays[0].first, 1604u);
    EXPECT_EQ(options.delays[0].second, std::chrono::milliseconds(250));
    EXPECT_EQ(options.delays[1].second, std::chrono::seconds(16));
    ASSERT_EQ(options.refusals.size(), 2u);
    EXPECT_EQ(options.refusals[0], (std::pair<std::uint32_t, std::int64_t>{2002, 1002}));
    EXPECT_EQ(options.refusals[1], (std::pair<std::uint32_t, std::int64_t>{2001, 1011}));
}

}  // namespace
