// The credential store's choice on a live private session bus: without a secret service the
// file is used; with a name owner that is not a working service, errors never show the secret.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "native/credential_store.h"
#include "support/temp_dir.h"

// Passed on to the spawned daemon, which thus gets this process's environment.
extern char** environ;

namespace {

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
// A text that should turn up nowhere else, so finding it in the log can only mean that the secret
// was written there.
constexpr const char* kSecret = "s3cr3t-583027";

// A bus daemon of our own on a socket in a temp folder, stopped by pid when the test ends.
class PrivateBus {
public:
    // Starts the daemon and waits until its address is known. When a step fails, the address stays
    // empty, which SetUp takes as the sign to skip.
    explicit PrivateBus(const test_support::TempDir& dir) {
        const auto config = dir.Write("bus.conf", Config((dir / "bus").string()));
        int fds[2];
        if (::pipe(fds) != 0) return;
        // The daemon inherits the pipe's write end under the same number, so that number can be
        // given on its command line.
        const std::string printTo = "--print-address=" + std::to_string(fds[1]);
        const std::string configArg = "--config-file=" + config.string();
        // With --nofork the daemon stays the process that was spawned, so pid_ is the one to
        // signal and wait for. The array only borrows the strings above, which therefore have to
        // outlive the spawn.
        char* argv[] = {const_cast<char*>(kDaemon), const_cast<char*>(configArg.c_str()), const_cast<char*>("--nofork"),
                        const_cast<char*>(printTo.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);  // its policy chatter
        if (::posix_spawn(&pid_, kDaemon, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        // The parent's copy of the write end is closed next. If it stayed open, the read would
        // never see the end of the pipe when the daemon exits without printing.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // the daemon prints its address once it listens, or exits: the read ends either way
        char buf[512];
        // The address may come in pieces, so they are joined until a newline appears.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
            address_.append(buf, static_cast<std::size_t>(n));
            if (address_.find('\n') != std::string::npos) break;
        }
        ::close(fds[0]);
        if (auto nl = address_.find('\n'); nl != std::string::npos) address_.resize(nl);
    }
    // Waiting after the signal reaps the child, so no zombie is left and the daemon is gone before
    // the temporary folder is.
    ~PrivateBus() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& Address() const { return address_; }

private:
    // No service directory is listed, so the daemon cannot start a secret service on demand. The
    // policy lets a client own any name, which the test with the failing service needs.
    static std::string Config(const std::string& socket) {
        return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path=" + socket + "</listen>"
               "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    }
    pid_t pid_ = -1;
    std::string address_;
};

class CredentialStoreBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(kDaemon, X_OK) != 0) GTEST_SKIP() << "no dbus-daemon on this machine";
        bus_ = std::make_unique<PrivateBus>(dir_);
        if (bus_->Address().empty()) GTEST_SKIP() << "the private bus did not start";
        // Copied into a string, because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->Address().c_str(), 1);
    }
    void TearDown() override {
        if (old_) ::setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1); else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The daemon is stopped only after the variable has ceased to point at it.
        bus_.reset();
    }

    // Declared before the bus and so destroyed after it, since the daemon's socket and
    // configuration lie in this folder.
    test_support::TempDir dir_;
    std::unique_ptr<PrivateBus> bus_;
    std::optional<std::string> old_;
};

TEST_F(CredentialStoreBusTest, ABusWithoutASecretServiceGivesTheFile) {
    // A bus that answers is not enough: nobody owns the secrets name and nothing can be started
    // for it, so the file is chosen.
    auto store = native::CredentialStore::Open(dir_.Path());
    EXPECT_EQ(store->Kind(), native::CredentialStore::Backend::File);
}

TEST_F(CredentialStoreBusTest, AServiceThatDoesNotWorkFailsWithoutShowingTheSecret) {
    GError* err = nullptr;
    // A separate connection plays the service. The message bus flag makes GDBus register with the
    // daemon, which is required before a name can be requested.
    GDBusConnection* conn = g_dbus_connection_new_for_address_sync(
        bus_->Address().c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &err);
    ASSERT_NE(conn, nullptr) << (err != nullptr ? err->message : "");
    // Claims the well-known name but exports no object behind it, so the name has an owner while
    // calls to it cannot succeed.
    GVariant* owned = g_dbus_connection_call_sync(
        conn, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.secrets", 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, &err);
    ASSERT_NE(owned, nullptr) << (err != nullptr ? err->message : "");
    g_variant_unref(owned);

    engine::LogCapture log;
    // Opened only after the name is owned, since the owner decides the choice of backend.
    auto store = native::CredentialStore::Open(dir_.Path());
    EXPECT_EQ(store->Kind(), native::CredentialStore::Backend::SecretService);
    // The failure is returned to the caller. The log names the key but must not contain the value.
    EXPECT_FALSE(store->Store("channelToken", kSecret));
    EXPECT_FALSE(store->Load("channelToken").has_value());
    EXPECT_TRUE(log.Contains("secret service store of 'channelToken' failed"));
    EXPECT_EQ(log.Joined().find(kSecret), std::string::npos);

    // Closing gives the name back, so it has to wait until the store calls are done.
    g_dbus_connection_close_sync(conn, nullptr, nullptr);
    g_object_unref(conn);
}

}  // namespace
