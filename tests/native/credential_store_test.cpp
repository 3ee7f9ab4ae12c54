/*
 * Tests the credential store's file backend and the cases in which Open falls back to it. The
 * fixture gives each test its own folder, and tests look at the file itself as well as at the
 * store's answers, since permissions and leftovers matter as much as values. Tests of Open first
 * change the session bus variables through a scoped helper. Log captures show which problem was
 * reported and that the secret was not quoted.
 */
#include "native/credential_store.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/settings_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "583027-very-secret";

// Changes one environment variable for a scope and then restores its former state, including
// having been unset. A null value removes the variable.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }
private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and a random number keep test processes that run at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("cred_test_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
    std::string ReadFile(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path CredFile() const { return dir_ / std::string(native::CredentialStore::kFileName); }

    fs::path dir_;
};

TEST_F(CredentialStoreTest, StoreReadReplaceAndErase) {
    auto store = native::CredentialStore::OpenFile(dir_);
    EXPECT_FALSE(store->Load("rememberedPassword").has_value());
    ASSERT_TRUE(store->Store("rememberedPassword", kSecret));
    // A second key shows that replacing and erasing the first one leaves its neighbours in the
    // file alone.
    ASSERT_TRUE(store->Store("channelToken", "tok-1"));
    EXPECT_EQ(store->Load("rememberedPassword"), kSecret);

    ASSERT_TRUE(store->Store("rememberedPassword", "other"));
    EXPECT_EQ(store->Load("rememberedPassword"), "other");

    ASSERT_TRUE(store->Erase("rememberedPassword"));
    EXPECT_FALSE(store->Load("rememberedPassword").has_value());
    EXPECT_EQ(store->Load("channelToken"), "tok-1") << "erasing one key keeps the others";
    EXPECT_TRUE(store->Erase("rememberedPassword")) << "erasing an absent key is no failure";
}

TEST_F(CredentialStoreTest, SecretsSurviveReopeningInAFileOnlyTheOwnerMayRead) {
    // Each line opens a store of its own, so the value can only have come through the file.
    ASSERT_TRUE(native::CredentialStore::OpenFile(dir_)->Store("channelToken", kSecret));
    EXPECT_EQ(native::CredentialStore::OpenFile(dir_)->Load("channelToken"), kSecret);

    struct stat st {};
    ASSERT_EQ(::stat(CredFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A leftover temporary file would be a second copy of the secret.
    EXPECT_FALSE(fs::exists(CredFile().string() + ".tmp"));
}

TEST_F(CredentialStoreTest, ASecretNeverReachesTheLogOrAnyOtherFile) {
    // Captures from before the first store call, because the search at the end covers everything
    // logged up to then.
    engine::LogCapture log;
    engine::SettingsStore settings(dir_ / std::string(engine::kSettingsFileName));
    settings.SetString("username", "player1");
    auto store = native::CredentialStore::OpenFile(dir_);
    ASSERT_TRUE(store->Store("rememberedPassword", kSecret));
    ASSERT_TRUE(store->Load("rememberedPassword").has_value());
    settings.SetBool("muteEffect", true);
    // Puts the settings on disk, so that the search over the folder has a real settings file to
    // look through.
    ASSERT_TRUE(settings.Flush());
    ASSERT_TRUE(fs::exists(settings.FilePath()));
    EXPECT_NE(settings.FilePath(), CredFile()) << "the secrets are kept apart from the settings";
    // The result is not looked at; the refusal shows up in the log as an invalid key.
    store->Store("bad key!", kSecret);
    // The broken content begins with the secret itself, so a corruption report that quoted the
    // file would be caught. The temporary stream closes at the end of the statement, before the
    // load. The store is the one opened earlier, so its load has to read the file again.
    std::ofstream(CredFile(), std::ios::trunc) << std::string(kSecret) + "{not json";
    store->Load("rememberedPassword");

    EXPECT_TRUE(log.Contains("corrupt"));
    EXPECT_TRUE(log.Contains("invalid key"));
    EXPECT_EQ(log.Joined().find(kSecret), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The store's own file is the one place where the secret may be.
        if (entry.path() == CredFile()) continue;
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(ReadFile(entry.path()).find(kSecret), std::string::npos);
    }
}

TEST_F(CredentialStoreTest, CorruptFileReadsAsEmptyAndIsReplacedOnTheNextStore) {
    // The mode is set to 0600 right after, so the only thing wrong with this file is its content.
    std::ofstream(CredFile()) << "\x01garbage";
    ::chmod(CredFile().c_str(), 0600);
    engine::LogCapture log;
    auto store = native::CredentialStore::OpenFile(dir_);
    EXPECT_FALSE(store->Load("channelToken").has_value());
    EXPECT_TRUE(log.Contains("corrupt"));
    ASSERT_TRUE(store->Store("channelToken", "t"));
    EXPECT_EQ(store->Load("channelToken"), "t");
}

TEST_F(CredentialStoreTest, AFileOthersCouldReadIsNarrowedToTheOwner) {
    // The mode is set explicitly below, whatever the umask of the machine. Loading has to do both:
    // return the value and reduce 0644 to 0600.
    std::ofstream(CredFile()) << R"({"channelToken":"t"})";
    ::chmod(CredFile().c_str(), 0644);
    engine::LogCapture log;
    EXPECT_EQ(native::CredentialStore::OpenFile(dir_)->Load("channelToken"), "t");
    struct stat st {};
    ASSERT_EQ(::stat(CredFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.Contains("owner-only"));
}

TEST_F(CredentialStoreTest, InvalidKeysAreRefused) {
    auto store = native::CredentialStore::OpenFile(dir_);
    engine::LogCapture log;
    // An empty key, a path upwards, a space and a slash. Store and Load both refuse them, and a
    // refused store does not even create the file.
    for (const char* key : {"", "../x", "a b", "x/y"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->Store(key, "s"));
        EXPECT_FALSE(store->Load(key).has_value());
    }
    EXPECT_FALSE(fs::exists(CredFile()));
}

TEST_F(CredentialStoreTest, WithoutASessionBusTheFileIsChosen) {
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    // Unsetting the address is not enough, since D-Bus clients also look for a socket named bus in
    // the runtime folder. The test folder has none.
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir_.c_str());
    engine::LogCapture log;
    auto store = native::CredentialStore::Open(dir_);
    EXPECT_EQ(store->Kind(), native::CredentialStore::Backend::File);
    ASSERT_TRUE(store->Store("channelToken", kSecret));
    EXPECT_TRUE(fs::exists(CredFile()));
}

TEST_F(CredentialStoreTest, ABusAddressThatDoesNotAnswerFallsBackToTheFile) {
    // No socket exists at this path, so connecting fails at once, unlike the silent bus in the
    // next test.
    const std::string dead = "unix:path=" + (dir_ / "no-bus-here").string();
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", dead.c_str());
    auto store = native::CredentialStore::Open(dir_);
    EXPECT_EQ(store->Kind(), native::CredentialStore::Backend::File);
}

TEST_F(CredentialStoreTest, ABusThatAcceptsButNeverAnswersFallsBackToTheFile) {
    const fs::path socketPath = dir_ / "silent-bus";
    // The kernel completes connections to a listening socket even if accept is never called. The
    // client therefore connects and then waits for a reply that does not come, and Open has to
    // give up by itself.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path field of a Unix socket address is short, so a long temporary path fails here
    // instead of being cut. The zeroed struct supplies the terminator for strncpy.
    ASSERT_LT(socketPath.string().size(), sizeof addr.sun_path);
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0);  // connections wait in the backlog; nobody ever speaks
    const std::string address = "unix:path=" + socketPath.string();
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", address.c_str());
    // The listener stays open during this call; closed earlier, it would turn the case into a
    // refused connection.
    auto store = native::CredentialStore::Open(dir_);
    EXPECT_EQ(store->Kind(), native::CredentialStore::Backend::File);
    ::close(listener);
}

}  // namespace
