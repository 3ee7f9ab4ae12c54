// The Secret Service backend: items of our own schema, one per key, in the default collection.
#include "native/credential_store_secret.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gio/gio.h>
#include <libsecret/secret.h>

#include "engine/log.h"

namespace native {
namespace {

constexpr const char* kSecretsName = "org.freedesktop.secrets";
// The probe must never hold up start-up: a bus that does not answer within this is treated as absent.
constexpr int kProbeTimeoutMs = 300;

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.cardclient.Credential";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

std::optional<std::string> SessionBusAddress() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a != nullptr && *a != '\0') return std::string(a);
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r != nullptr && *r != '\0') {
        const std::string bus = std::string(r) + "/bus";
        struct stat st {};
        if (::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return "unix:path=" + bus;
    }
    return std::nullopt;
}

// Asks the bus one question with a short time-out; false on any failure.
bool BusAnswersTrue(GDBusConnection* conn, const char* method) {
    GError* err = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        conn, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        g_variant_new("(s)", kSecretsName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kProbeTimeoutMs,
        nullptr, &err);
    if (reply == nullptr) {
        g_clear_error(&err);
        return false;
    }
    gboolean yes = FALSE;
    g_variant_get(reply, "(b)", &yes);
    g_variant_unref(reply);
    return yes == TRUE;
}

bool IsActivatable(GDBusConnection* conn) {
    GError* err = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        conn, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames",
        nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kProbeTimeoutMs, nullptr, &err);
    if (reply == nullptr) {
        g_clear_error(&err);
        return false;
    }
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    bool found = false;
    for (const gchar* name = nullptr; g_variant_iter_loop(names, "&s", &name);) {
        if (g_strcmp0(name, kSecretsName) == 0) found = true;
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

// Connects to the bus, giving up when the bus does not finish the handshake within the probe's
// time: a socket that accepts and then stays silent must not hold up the start.
GDBusConnection* ConnectWithinProbeTime(const std::string& address) {
    GCancellable* cancel = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::milliseconds(kProbeTimeoutMs), [&] { return finished; })) {
            g_cancellable_cancel(cancel);
        }
    });
    GError* err = nullptr;
    GDBusConnection* conn = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancel, &err);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    g_clear_error(&err);
    g_object_unref(cancel);
    return conn;
}

bool SecretServiceAvailable() {
    const auto address = SessionBusAddress();
    if (!address) return false;
    GDBusConnection* conn = ConnectWithinProbeTime(*address);
    if (conn == nullptr) return false;
    const bool ok = BusAnswersTrue(conn, "NameHasOwner") || IsActivatable(conn);
    g_dbus_connection_close_sync(conn, nullptr, nullptr);
    g_object_unref(conn);
    return ok;
}

// Failure messages carry the key only; libsecret's own message says nothing of the secret.
bool Failed(const char* what, const std::string& key, GError* err) {
    engine::LogError("credentials: secret service {} of '{}' failed: {}", what, key,
                     err != nullptr ? err->message : "unknown error");
    g_clear_error(&err);
    return false;
}

class SecretServiceStore final : public CredentialStore {
public:
    bool Store(std::string_view key, std::string_view secret) override {
        if (!IsValidKey(key)) return Failed("store", "(invalid key)", nullptr);
        const std::string k(key), s(secret), label = "Card client credential " + k;
        GError* err = nullptr;
        const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       s.c_str(), nullptr, &err, "key", k.c_str(), nullptr);
        return ok == TRUE || Failed("store", k, err);
    }

    std::optional<std::string> Load(std::string_view key) override {
        if (!IsValidKey(key)) return std::nullopt;
        const std::string k(key);
        GError* err = nullptr;
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &err, "key", k.c_str(), nullptr);
        if (err != nullptr) {
            Failed("lookup", k, err);
            return std::nullopt;
        }
        if (found == nullptr) return std::nullopt;
        std::string out(found);
        secret_password_free(found);  // wipes the copy libsecret made
        return out;
    }

    bool Erase(std::string_view key) override {
        if (!IsValidKey(key)) return Failed("erase", "(invalid key)", nullptr);
        const std::string k(key);
        GError* err = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &err, "key", k.c_str(), nullptr);
        return err == nullptr || Failed("erase", k, err);
    }

    Backend Kind() const override { return Backend::SecretService; }
};

}  // namespace

std::unique_ptr<CredentialStore> OpenSecretServiceStore() {
    if (!SecretServiceAvailable()) return nullptr;
    return std::make_unique<SecretServiceStore>();
}

}  // namespace native
