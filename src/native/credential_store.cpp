// The file backend of the credential store, and the choice between the two backends.
#include "native/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/log.h"
#include "engine/value.h"
#include "native/credential_store_secret.h"

namespace native {

bool CredentialStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// One JSON object of key -> secret in a file only the user may read. Each change rewrites the
// whole file through a temporary one (created owner-only, flushed, renamed), so a crash leaves
// either the old or the new file, never a half-written one.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path dataDir)
        : dir_(std::move(dataDir)), path_(dir_ / std::string(kFileName)) {}

    bool Store(std::string_view key, std::string_view secret) override {
        if (!IsValidKey(key)) return Refuse("store", key);
        engine::Value all = ReadAll();
        all[std::string(key)] = std::string(secret);
        return WriteAll(all);
    }

    std::optional<std::string> Load(std::string_view key) override {
        if (!IsValidKey(key)) {
            Refuse("load", key);
            return std::nullopt;
        }
        return engine::GetString(ReadAll(), key);
    }

    bool Erase(std::string_view key) override {
        if (!IsValidKey(key)) return Refuse("erase", key);
        engine::Value all = ReadAll();
        if (!all.contains(std::string(key))) return true;
        all.erase(std::string(key));
        return WriteAll(all);
    }

    Backend Kind() const override { return Backend::File; }

private:
    static bool Refuse(std::string_view what, std::string_view key) {
        engine::LogError("credentials: cannot {} under an invalid key ({} bytes)", what, key.size());
        return false;
    }

    engine::Value ReadAll() const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) engine::LogError("credentials: cannot open {}: {}", path_.string(), std::strerror(errno));
            return engine::Value::object();
        }
        TightenMode(fd);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
        auto parsed = engine::ParseJson(text);
        if (!parsed || !parsed->is_object()) {
            // the content is never echoed: it holds secrets
            engine::LogError("credentials: {} is corrupt; it is read as empty", path_.string());
            return engine::Value::object();
        }
        return *std::move(parsed);
    }

    // A file that others could read (copied in by hand, an old umask) is narrowed at once.
    void TightenMode(int fd) const {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
            engine::LogWarn("credentials: {} was readable by others; now owner-only", path_.string());
            ::fchmod(fd, kOwnerOnly);
        }
    }

    // Stricter than the general atomic write: the temporary file is always a fresh one
    // (O_EXCL), owner-only from its creation, and never reached through a link.
    bool WriteAll(const engine::Value& all) const {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        const std::filesystem::path tmp = path_.string() + ".tmp";
        ::unlink(tmp.c_str());
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
        if (fd < 0) return WriteFailed(tmp);
        ::fchmod(fd, kOwnerOnly);  // the umask may only narrow; this states it outright
        const std::string text = all.dump();
        bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
        if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
            ::unlink(tmp.c_str());
            return WriteFailed(path_);
        }
        return true;
    }

    static bool WriteFully(int fd, std::string_view text) {
        while (!text.empty()) {
            const ssize_t n = ::write(fd, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    static bool WriteFailed(const std::filesystem::path& p) {
        engine::LogError("credentials: cannot write {}: {}", p.string(), std::strerror(errno));
        return false;
    }

    std::filesystem::path dir_;
    std::filesystem::path path_;
};

}  // namespace

std::unique_ptr<CredentialStore> CredentialStore::OpenFile(const std::filesystem::path& dataDir) {
    return std::make_unique<FileCredentialStore>(dataDir);
}

std::unique_ptr<CredentialStore> CredentialStore::Open(const std::filesystem::path& dataDir) {
    if (auto secret = OpenSecretServiceStore()) return secret;
    engine::LogInfo("credentials: no secret service; using the owner-only file in {}", dataDir.string());
    return OpenFile(dataDir);
}

}  // namespace native
