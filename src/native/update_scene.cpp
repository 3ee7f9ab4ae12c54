#include "native/update_scene.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include <asio/post.hpp>
#include <fmt/format.h>

#include "engine/config.h"
#include "engine/file_utils.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "native/http_client.h"
#include "native/io_loop.h"
#include "native/update_folder.h"
#include "native/update_manifest.h"

namespace native {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxManifestBytes = 1 << 20;
constexpr double kBytesPerMb = 1024.0 * 1024.0;
constexpr std::string_view kVersionKey = "clientVersion";

enum ReportType { kMessage = 1, kProgress = 2, kFinished = 3 };

UpdateCode CodeFor(HttpError error) {
    switch (error) {
        case HttpError::None: return UpdateCode::Ok;
        case HttpError::BadUrl: return UpdateCode::BadAddress;
        case HttpError::Unreachable: return UpdateCode::Unreachable;
        case HttpError::TimedOut: return UpdateCode::TimedOut;
        case HttpError::BadReply: return UpdateCode::BadReply;
        case HttpError::TooLarge: return UpdateCode::BadReply;
    }
    return UpdateCode::BadReply;
}

// Unreserved characters and "/" pass; every other byte becomes %XX.
std::string EncodePath(std::string_view path) {
    std::string out;
    for (unsigned char c : path) {
        bool plain = std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        out += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// The update itself, apart from the scene: owned by the scene; the pending network handlers keep
// it alive, and Cancel (the scene's clean-up or end) silences it for good.
class UpdateClient : public std::enable_shared_from_this<UpdateClient> {
public:
    explicit UpdateClient(std::string url) : url_(std::move(url)) {}

    void SetCallback(UpdateScene::Callback callback) { callback_ = std::move(callback); }
    void SetReset(bool reset) { reset_ = reset; }
    void Start();
    void Cancel();

private:
    HttpOptions Options(std::size_t maxBody);
    void OnManifest(HttpResult result);
    void FetchNext();
    void OnFile(HttpResult result);
    void OnFileProgress(std::size_t received);
    void Commit();
    void Finish(UpdateCode code, const std::string& detail = "");
    void Report(int type, const engine::Value& value, double done = 0, double total = 0);
    void ReportProgress(std::int64_t doneBytes);
    void RemoveStaged();

    std::string url_;
    UpdateScene::Callback callback_;
    bool reset_ = false;
    bool started_ = false;
    bool finished_ = false;
    std::optional<UpdateFolder> folder_;
    bool staging_ = false;
    Manifest manifest_;
    std::size_t next_ = 0;
    std::int64_t doneBytes_ = 0;
    std::int64_t totalBytes_ = 0;
    int lastPercent_ = -1;
    std::shared_ptr<HttpRequest> request_;
};

void UpdateClient::Start() {
    if (started_) {
        engine::LogWarn("update check already started");
        return;
    }
    started_ = true;
    const std::string updateDir = engine::FileUtils::Shared().UpdateFolder();
    RecoverUpdateFolder(updateDir);
    folder_.emplace(updateDir);
    if (reset_ && !engine::EmptyDirectory(updateDir)) engine::LogWarn("update folder {} not fully emptied", updateDir);
    engine::LogInfo("update check: {}", url_);
    asio::post(IoContext(), [self = shared_from_this()] { self->Report(kMessage, "正在检查更新..."); });
    request_ = HttpRequest::Get(url_, Options(kMaxManifestBytes),
                                [self = shared_from_this()](HttpResult r) { self->OnManifest(std::move(r)); });
}

HttpOptions UpdateClient::Options(std::size_t maxBody) {
    HttpOptions options;
    options.idleTimeout = std::chrono::milliseconds(engine::Config::Shared().GetInt("updateTimeoutMs"));
    options.maxBody = maxBody;
    return options;
}

void UpdateClient::OnManifest(HttpResult result) {
    if (result.error != HttpError::None) return Finish(CodeFor(result.error), result.detail);
    if (result.status != 200) return Finish(UpdateCode::ServerError, fmt::format("manifest answer {}", result.status));
    if (auto failure = ParseManifest(result.body, manifest_)) return Finish(failure->code, failure->detail);
    for (const auto& file : manifest_.files) totalBytes_ += file.size;
    if (manifest_.files.empty()) {
        Report(kMessage, "已是最新版本");
        return Commit();
    }
    staging_ = true;
    if (auto error = folder_->BeginStaging()) return Finish(UpdateCode::WriteFailed, *error);
    Report(kMessage, "正在下载更新...");
    ReportProgress(0);
    FetchNext();
}

void UpdateClient::FetchNext() {
    if (finished_) return;  // a report handler may have ended the update
    if (next_ == manifest_.files.size()) return Commit();
    const ManifestFile& file = manifest_.files[next_];
    HttpOptions options = Options(static_cast<std::size_t>(file.size));
    options.onProgress = [weak = weak_from_this()](std::size_t received, std::optional<std::size_t>) {
        if (auto self = weak.lock()) self->OnFileProgress(received);
    };
    request_ = HttpRequest::Get(url_ + "/" + EncodePath(file.path), std::move(options),
                                [self = shared_from_this()](HttpResult r) { self->OnFile(std::move(r)); });
}

void UpdateClient::OnFileProgress(std::size_t received) {
    if (finished_) return;
    ReportProgress(doneBytes_ + static_cast<std::int64_t>(received));
}

void UpdateClient::OnFile(HttpResult result) {
    const ManifestFile& file = manifest_.files[next_];
    // a body longer than the manifest's size is refused while it arrives: a wrong file
    if (result.error == HttpError::TooLarge) return Finish(UpdateCode::BadFile, file.path + ": " + result.detail);
    if (result.error != HttpError::None) return Finish(CodeFor(result.error), file.path + ": " + result.detail);
    if (result.status != 200) return Finish(UpdateCode::ServerError, fmt::format("{}: answer {}", file.path, result.status));
    if (static_cast<std::int64_t>(result.body.size()) != file.size) {
        return Finish(UpdateCode::BadFile, fmt::format("{}: {} bytes, expected {}", file.path, result.body.size(), file.size));
    }
    if (Sha256Hex(result.body) != file.sha256) return Finish(UpdateCode::BadFile, file.path + ": hash mismatch");
    if (auto error = folder_->Stage(file.path, result.body)) return Finish(UpdateCode::WriteFailed, *error);
    doneBytes_ += file.size;
    ReportProgress(doneBytes_);
    ++next_;
    FetchNext();
}

void UpdateClient::Commit() {
    if (finished_) return;
    if (staging_) {
        if (auto error = folder_->SwitchIn()) return Finish(UpdateCode::WriteFailed, *error);
        staging_ = false;
    }
    auto& settings = engine::SettingsStore::Shared();
    settings.SetInt(kVersionKey, manifest_.version);
    const bool stored = settings.Flush();
    folder_->DropPrevious();
    // the new set is in place either way; without its version it is fetched again next time
    if (!stored) return Finish(UpdateCode::WriteFailed, "cannot store the version reached");
    engine::LogInfo("update reached version {} ({} files)", manifest_.version, manifest_.files.size());
    if (!manifest_.files.empty()) Report(kMessage, "更新完成");
    Finish(UpdateCode::Ok);
}

void UpdateClient::ReportProgress(std::int64_t doneBytes) {
    double percent = totalBytes_ > 0 ? 100.0 * static_cast<double>(doneBytes) / static_cast<double>(totalBytes_) : 100.0;
    int whole = static_cast<int>(percent);
    // one report per whole percent keeps a fast download from flooding the loading screen
    if (whole == lastPercent_) return;
    lastPercent_ = whole;
    Report(kProgress, percent, static_cast<double>(doneBytes) / kBytesPerMb, static_cast<double>(totalBytes_) / kBytesPerMb);
}

void UpdateClient::Finish(UpdateCode code, const std::string& detail) {
    if (finished_) return;
    finished_ = true;
    request_.reset();
    if (code != UpdateCode::Ok) {
        RemoveStaged();
        engine::LogWarn("update failed with code {}: {}", static_cast<int>(code), detail);
    }
    Report(kFinished, static_cast<int>(code));
    callback_ = nullptr;
}

void UpdateClient::Report(int type, const engine::Value& value, double done, double total) {
    if (!callback_) return;
    auto callback = callback_;  // the callback may replace itself
    engine::Guarded("update callback", [&] { callback(type, value, done, total); });
}

void UpdateClient::RemoveStaged() {
    if (!staging_) return;
    staging_ = false;
    folder_->DropStaging();
}

void UpdateClient::Cancel() {
    callback_ = nullptr;
    if (request_) request_->Cancel();
    request_.reset();
    if (!finished_) RemoveStaged();
    finished_ = true;
}

engine::RefPtr<UpdateScene> UpdateScene::Create(std::string url) { return engine::MakeRef<UpdateScene>(std::move(url)); }

UpdateScene::UpdateScene(std::string url) : client_(std::make_shared<UpdateClient>(std::move(url))) {}

UpdateScene::~UpdateScene() { client_->Cancel(); }

void UpdateScene::SetUpdateCallback(Callback callback) { client_->SetCallback(std::move(callback)); }

void UpdateScene::ResetDirectory(bool reset) { client_->SetReset(reset); }

void UpdateScene::CheckUpdate() { client_->Start(); }

void UpdateScene::OnCleanup() { client_->Cancel(); }

}  // namespace native
