#pragma once
// Protected storage for the remembered password and the channel tokens. The platform's secret
// store (the Secret Service, through libsecret) is used when a session bus answers and the
// service is there; otherwise the secrets live in a file of their own in the data directory,
// readable by the user only and kept apart from the settings file. A secret never reaches the
// log: messages name the key, never the value.
//
// Owned by whoever opens it (the singleton set-up); every operation is synchronous and runs on
// the engine thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace native {

class CredentialStore {
public:
    enum class Backend { SecretService, File };

    // Chooses the backend. The Secret Service is tried only when a session bus address is known
    // and the bus answers quickly; a machine without one (a CI runner) gets the file at once.
    static std::unique_ptr<CredentialStore> Open(const std::filesystem::path& dataDir);
    // The owner-only file in `dataDir`, whatever the machine offers.
    static std::unique_ptr<CredentialStore> OpenFile(const std::filesystem::path& dataDir);

    // File name of the file backend inside the data directory.
    static constexpr std::string_view kFileName = "credentials.json";

    virtual ~CredentialStore() = default;

    // Keys are short names of letters, digits, '.', '_' and '-'; any other key is refused.
    virtual bool Store(std::string_view key, std::string_view secret) = 0;
    virtual std::optional<std::string> Load(std::string_view key) = 0;
    // True when the key is absent afterwards (also when it never existed).
    virtual bool Erase(std::string_view key) = 0;
    virtual Backend Kind() const = 0;

    static bool IsValidKey(std::string_view key);
};

}  // namespace native
