#pragma once
// The accounts' state kept in a file across runs of the program (--state): read at start, and
// written again after every request that changed it, so that a crash or a kill at any moment
// leaves the last complete state behind. Each write goes to a temporary file beside the state
// (owner-only: it holds the password hashes), flushed to the disk and renamed over the old one;
// a request that changed nothing writes nothing.
#include <cstddef>
#include <string>

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

class StateFile {
public:
    StateFile(AccountService& accounts, std::string path);

    // Takes the state of the file when there is one; false, with the reason, when it is unreadable
    // or of the wrong shape (the accounts stay as they were). No file is no failure.
    bool Load(std::string* why);
    // Writes the state when it differs from the one last read or written; false when that write
    // failed (the next change tries again).
    bool SaveIfChanged();
    // Saves after each request the server answers, before its reply and pushes go out.
    void Watch(Server& server);
    // The writes done, for tests that a request changing nothing writes nothing.
    std::size_t Writes() const { return writes_; }

private:
    AccountService& accounts_;
    std::string path_;
    std::string written_;
    std::size_t writes_ = 0;
};

}  // namespace testserver
