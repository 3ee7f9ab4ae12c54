#pragma once
// The native update scene: the scene the start-up runs while it asks the update service whether
// this client is current, fetches the files of a newer version into the update folder
// ("updateData" under the writable path) and reports through one callback. The game makes it
// the running scene and puts its loading screen on it; the next scene replaces it, and its
// clean-up stops any update still running.
//
// The update service's protocol (our own). GET <update address> answers 200 with a manifest:
//   {
//     "version": 9800,                          the version these files bring the client to
//     "files": [
//       { "path": "res/ui/Login.json",          relative to the update folder
//         "size": 1234,                          bytes
//         "sha256": "<64 hex digits>" }          of the file's content
//     ]
//   }
// Each file is then fetched with GET <update address>/<path> (path percent-encoded). An empty
// list means the client is up to date at "version".
//
// Reports, callback(type, value, done, total), always on a later frame on the engine thread:
//   1 message:  value = text
//   2 progress: value = percent done (0..100); done, total = megabytes fetched so far, in all
//   3 finished: value = an UpdateCode, 0 for success; exactly once, and the last report.
//
// Safety: fetched files are data and are never run. Every file lands inside the update folder: a
// manifest path that is absolute, contains "..", is empty or names a folder fails the update.
// A manifest that lists a path both as a file and as a folder is malformed. The fetched files are
// written into a new copy of the update folder, which replaces the folder in one switch only after
// every file arrived with its size and hash (native/update_folder.h); the version reached is
// stored under the setting "clientVersion" only then. The check first undoes a switch that a crash
// interrupted, so the folder never holds a mix of two versions.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/value.h"

namespace native {

enum class UpdateCode {
    Ok = 0,
    BadAddress = 1,    // the update address is not an http address
    Unreachable = 2,   // no connection to the update host
    TimedOut = 3,      // the host stopped answering
    ServerError = 4,   // an answer other than 200
    BadManifest = 5,   // the manifest is not of the format above
    UnsafePath = 6,    // a manifest path could leave the update folder
    BadFile = 7,       // a file arrived with the wrong size or hash
    WriteFailed = 8,   // the update folder or the settings could not be written
    BadReply = 9,      // the answer was not well-formed HTTP, or was cut short
};

// Lower-case hex SHA-256 of `data`.
std::string Sha256Hex(std::string_view data);

class UpdateClient;

class UpdateScene : public engine::Scene {
public:
    using Callback = std::function<void(int type, const engine::Value& value, double done, double total)>;

    static engine::RefPtr<UpdateScene> Create(std::string url);
    explicit UpdateScene(std::string url);
    ~UpdateScene() override;

    void SetUpdateCallback(Callback callback);
    // True: the update folder is emptied when the check starts.
    void ResetDirectory(bool reset);
    // Starts the check and the download; a second call is ignored.
    void CheckUpdate();

protected:
    void OnCleanup() override;

private:
    std::shared_ptr<UpdateClient> client_;
};

}  // namespace native
