/*
 * Holds the accounts' state as dumped text and compares each new dump with it to decide whether
 * the file must be written. Construction and a successful Load set that text, and later each good
 * write does.
 */
#include "testserver/lib/state_file.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace testserver {

StateFile::StateFile(AccountService& accounts, std::string path) : accounts_(accounts), path_(std::move(path)) {
    written_ = accounts_.SaveState().dump(2);
}

bool StateFile::Load(std::string* why) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return true;
    const std::optional<std::string> text = engine::ReadFileText(path_);
    const std::optional<engine::Value> state = text ? engine::ParseJson(*text) : std::nullopt;
    *why = text ? "not JSON" : "unreadable";
    // `why` can hold text even after success, so it means something only when Load returns false.
    if (!state || !accounts_.LoadState(*state, why)) return false;
    // what the file holds now, so that the first request changing nothing writes nothing
    written_ = accounts_.SaveState().dump(2);
    return true;
}

bool StateFile::SaveIfChanged() {
    std::string now = accounts_.SaveState().dump(2);
    if (now == written_) return true;
    if (!engine::WriteFileAtomic(path_, now, true)) {
        engine::LogError("testserver: cannot save the state to {}", path_);
        return false;
    }
    // Updated only after a good write, so a failed one is retried on the next call.
    written_ = std::move(now);
    ++writes_;
    return true;
}

void StateFile::Watch(Server& server) {
    server.AfterEachRequest([this] { SaveIfChanged(); });
}

}  // namespace testserver
