/*
 * Runs the update scene against a local HTTP server, with temporary folders for its data. The
 * scene fetches a manifest, checks all of it, downloads the listed files into updateData.new and
 * then switches that folder with updateData by renaming. It reports through one callback: type 1
 * is a message, 2 is progress and 3 is the end with a result code. Most tests set up routes, call
 * Run and compare the code, the reports, the files on disk and the stored version. A failed update
 * must leave the earlier files and version as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/config.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "native/io_loop.h"
#include "native/update_folder.h"
#include "native/update_scene.h"
#include "support/http_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;
using native::UpdateCode;
using native::UpdateScene;
using test_support::HttpFixture;
using test_support::PollUntil;
using test_support::TempDir;

// One callback invocation. The value is a text for type 1, a percentage for type 2 and the result
// code for type 3; done and total are in MiB.
struct Report {
    int type;
    Value value;
    double done;
    double total;
};

struct File {
    std::string path;
    std::string body;
};

// Sizes and hashes come from the bodies given here, so a test can serve different bytes to get a
// mismatch.
Value ManifestOf(std::int64_t version, const std::vector<File>& files) {
    Value list = Value::array();
    for (const auto& f : files) {
        list.push_back({{"path", f.path}, {"size", f.body.size()}, {"sha256", native::Sha256Hex(f.body)}});
    }
    return {{"version", version}, {"files", list}};
}

class UpdateSceneTest : public ::testing::Test {
protected:
    static constexpr const char* kPath = "/story/9775/1/1001";

    void SetUp() override {
        engine::FileUtils::Shared().Reset({res.Path(), data.Path()});
        engine::SettingsStore::ResetShared();
        UseTimeout(5000);
    }
    // Drops the scene before the director and the settings are reset, then puts a default config
    // back so that a short time-out does not leak into later tests.
    void TearDown() override {
        scene.Reset();
        engine::Director::Get().Reset();
        engine::SettingsStore::ResetShared();
        engine::Config::Install(engine::Config());
    }
    // Installs a config that holds only the time-out. It must be called before the update it is
    // meant for is started; the doubled braces are literal braces for fmt.
    static void UseTimeout(int ms) {
        std::string error;
        engine::Config::Install(*engine::Config::FromText(fmt::format(R"({{"updateTimeoutMs": {}}})", ms), "t", &error));
    }

    // The manifest is served at kPath itself and each file below it, at kPath plus "/" plus its
    // listed path.
    void Serve(const Value& manifest, const std::vector<File>& files) {
        server.Route(kPath, {200, manifest.dump()});
        for (const auto& f : files) server.Route(std::string(kPath) + "/" + f.path, {200, f.body});
    }

    // Starts an update against `url` and polls until it finishes; the code it finished with.
    int Run(const std::string& url, bool reset = false) {
        scene = UpdateScene::Create(url);
        scene->SetUpdateCallback([this](int type, const Value& v, double done, double total) {
            reports.push_back({type, v, done, total});
        });
        // Set before CheckUpdate, because the folder has to be emptied before the update begins.
        scene->ResetDirectory(reset);
        scene->CheckUpdate();
        // Reports must come from later polls, so a caller never has its callback entered while it
        // is still starting the update. This also means that a test which calls Run twice must
        // clear reports in between.
        EXPECT_TRUE(reports.empty()) << "reported from inside the calls";
        EXPECT_TRUE(PollUntil([&] { return Finished(); })) << "no finished report";
        // nothing may follow the finished report
        native::PollIo();
        EXPECT_EQ(reports.back().type, 3);
        int finished = 0;
        for (const auto& r : reports) finished += r.type == 3;
        EXPECT_EQ(finished, 1);
        // A final report without an integer gives -1, so it cannot pass for success, which is 0.
        return static_cast<int>(engine::AsInt(reports.back().value).value_or(-1));
    }
    bool Finished() const { return !reports.empty() && reports.back().type == 3; }
    std::string Types() const {
        std::string out;
        // Types are single digits, so "113" reads as two messages followed by the end.
        for (const auto& r : reports) out += std::to_string(r.type);
        return out;
    }
    std::optional<std::string> UpdateFile(const std::string& rel) const { return data.Read("updateData/" + rel); }
    // Reads settings.json through a new store instead of the shared one, so only a version that
    // was really written to disk counts. The tests expect 0 when none was stored.
    std::int64_t StoredVersion() const {
        return engine::SettingsStore(data / "settings.json").GetInt("clientVersion");
    }

    TempDir res;
    TempDir data;
    HttpFixture server;
    engine::RefPtr<UpdateScene> scene;
    std::vector<Report> reports;
};

TEST_F(UpdateSceneTest, UnreachableHostFinishesWithANonZeroCodeQuickly) {
    engine::LogCapture log;
    auto url = fmt::format("http://127.0.0.1:{}{}", HttpFixture::ClosedPort(), kPath);
    EXPECT_EQ(Run(url), static_cast<int>(UpdateCode::Unreachable));
    // One message and then the end: no progress is reported when the manifest cannot be fetched.
    EXPECT_EQ(Types(), "13");
    EXPECT_EQ(reports[0].value, "正在检查更新...");
    EXPECT_TRUE(log.Contains("update failed with code 2"));
    EXPECT_EQ(StoredVersion(), 0);
}

TEST_F(UpdateSceneTest, AddressThatIsNotHttpIsRefused) {
    // Covers another scheme, an empty address, a bare scheme, a missing host, a port above 65535
    // and a space in the host.
    for (const char* url : {"ftp://127.0.0.1/story", "", "http://", "http://host:99999/x", "http://a b/c"}) {
        SCOPED_TRACE(url);
        reports.clear();
        engine::LogCapture log;
        EXPECT_EQ(Run(url), static_cast<int>(UpdateCode::BadAddress));
        EXPECT_TRUE(log.Contains("is not an http address")) << log.Joined();
    }
}

TEST_F(UpdateSceneTest, GoodManifestInstallsEveryFileAndStoresTheVersion) {
    // Covers nested folders, a body of 300 KiB and a name with a space and non-ASCII letters,
    // which must be escaped in the request but not on disk.
    std::vector<File> files = {{"res/ui/Login.json", R"({"type":"Panel"})"},
                               {"res/effects/press/press.ExportJson", std::string(300 * 1024, 'x')},
                               {"res/ui/images/背景 1.png", "png"}};
    Serve(ManifestOf(9800, files), files);
    EXPECT_EQ(Run(server.Url(kPath)), 0);
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        EXPECT_TRUE(UpdateFile(f.path) == f.body);
        EXPECT_FALSE(fs::exists(data / ("updateData/" + f.path + ".part")));
    }
    EXPECT_EQ(StoredVersion(), 9800);
    // One request for the manifest and one for each of the three files, made in the manifest's
    // order.
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(server.Requests()[3], std::string(kPath) + "/res/ui/images/%E8%83%8C%E6%99%AF%201.png");

    // messages first, then progress that only grows and ends at the whole size, then the end
    ASSERT_GE(reports.size(), 5u);
    EXPECT_EQ(Types().substr(0, 2), "11");
    EXPECT_EQ(Types().substr(Types().size() - 2), "13");
    // Starts below zero so that a first progress report of 0 passes.
    double last = -1;
    const Report* final = nullptr;
    for (const auto& r : reports) {
        if (r.type != 2) continue;
        EXPECT_GE(r.value.get<double>(), last);
        last = r.value.get<double>();
        final = &r;
    }
    ASSERT_NE(final, nullptr);
    EXPECT_DOUBLE_EQ(final->value.get<double>(), 100.0);
    // 16 and 3 are the byte counts of the two small bodies; with the 307200 of the large one the
    // total is 307219 bytes, about 0.293 MiB.
    const double totalMb = (300 * 1024 + 16 + 3) / (1024.0 * 1024.0);
    EXPECT_DOUBLE_EQ(final->total, totalMb);
    EXPECT_DOUBLE_EQ(final->done, totalMb);
    EXPECT_EQ(reports[reports.size() - 2].value, "更新完成");
}

TEST_F(UpdateSceneTest, UpToDateManifestFinishesWithSuccess) {
    // With nothing to download there is no progress report, but the version is still stored.
    Serve(ManifestOf(9775, {}), {});
    EXPECT_EQ(Run(server.Url(kPath)), 0);
    EXPECT_EQ(Types(), "113");
    EXPECT_EQ(reports[1].value, "已是最新版本");
    EXPECT_EQ(StoredVersion(), 9775);
}

TEST_F(UpdateSceneTest, AFileWithTheWrongContentFailsTheWholeUpdate) {
    std::vector<File> good = {{"res/ui/A.json", "aaaa"}, {"res/ui/B.json", "bbbb"}};
    struct Case { const char* name; std::string served; };
    // "bbbX" has the listed size of 4 and can only be caught by its hash, while "bbbbb" is one
    // byte too long.
    const Case cases[] = {{"wrong hash", "bbbX"}, {"wrong size", "bbbbb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // The manifest describes the good bodies and only the second file is served wrong, so the
        // first has already passed when the update fails.
        Serve(ManifestOf(9800, good), {good[0], {good[1].path, c.served}});
        engine::LogCapture log;
        EXPECT_EQ(Run(server.Url(kPath)), static_cast<int>(UpdateCode::BadFile));
        EXPECT_TRUE(log.Contains("res/ui/B.json")) << log.Joined();
        // all or nothing: the good first file is not left in place either, and no part files stay
        EXPECT_FALSE(UpdateFile("res/ui/A.json"));
        EXPECT_FALSE(UpdateFile("res/ui/A.json.part"));
        EXPECT_FALSE(UpdateFile("res/ui/B.json"));
        EXPECT_EQ(StoredVersion(), 0);
    }
}

TEST_F(UpdateSceneTest, ListedNamesThatLookLikeStagingNamesKeepTheirOwnBytes) {
    data.Write("updateData/res/ui/Kept.json", "kept");
    // Puts a folder where the manifest lists a file named Was; the new file must take its place.
    data.Write("updateData/res/ui/Was/A/Folder.json", "x");
    // If downloads were staged beside their targets under a suffix such as .part or .tmp, the
    // entry "a" would overwrite the bytes of one of its neighbours.
    std::vector<File> files = {{"res/ui/a.part", "first"}, {"res/ui/a.tmp", "second"}, {"res/ui/a", "third"},
                               {"res/ui/Was", "now a file"}};
    Serve(ManifestOf(9800, files), files);
    EXPECT_EQ(Run(server.Url(kPath)), 0);
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        EXPECT_EQ(UpdateFile(f.path), f.body);
    }
    EXPECT_EQ(UpdateFile("res/ui/Kept.json"), "kept") << "the files of earlier updates stay";
    EXPECT_FALSE(fs::exists(data / "updateData.new"));
    EXPECT_FALSE(fs::exists(data / "updateData.old"));
}

TEST_F(UpdateSceneTest, AFailedSwitchLeavesTheWholeEarlierSet) {
    data.Write("updateData/res/ui/A.json", "old A");
    data.Write("updateData/res/ui/B.json", "old B");
    std::vector<File> files = {{"res/ui/A.json", "new A"}, {"res/ui/B.json", "new B"}};
    Serve(ManifestOf(9800, files), files);
    std::vector<std::string> renames;
    // Records every folder rename and fails the second one. At that moment the old set has already
    // been moved aside and updateData does not exist, which is the worst point for the switch to
    // stop.
    native::SetFolderRenameForTest([&](const fs::path& from, const fs::path& to) {
        renames.push_back(from.filename().string() + ">" + to.filename().string());
        if (from.filename() == "updateData.new") return false;  // the new set cannot take its place
        return std::rename(from.c_str(), to.c_str()) == 0;
    });
    engine::LogCapture log;
    const int code = Run(server.Url(kPath));
    // The hook refers to the local renames list, so it must be removed before this test ends.
    native::SetFolderRenameForTest({});
    EXPECT_EQ(code, static_cast<int>(UpdateCode::WriteFailed));
    // The old set goes aside, the new one fails to move in, and the old one is moved back.
    EXPECT_EQ(renames, (std::vector<std::string>{"updateData>updateData.old", "updateData.new>updateData",
                                                 "updateData.old>updateData"}));
    EXPECT_EQ(UpdateFile("res/ui/A.json"), "old A");
    EXPECT_EQ(UpdateFile("res/ui/B.json"), "old B");
    EXPECT_FALSE(fs::exists(data / "updateData.new"));
    EXPECT_FALSE(fs::exists(data / "updateData.old"));
    EXPECT_EQ(StoredVersion(), 0);
}

TEST_F(UpdateSceneTest, ASwitchCutShortByACrashIsSettledAtTheNextCheck) {
    struct Case {
        const char* name;
        bool live;          // the disk as a crash left it: which of the three folders exist
        bool previous;
        bool staging;
        const char* wanted; // what the update folder holds afterwards
    };
    // Without a live folder the previous set is restored. With live and previous folders the
    // switch had already succeeded, so the new set stays. A staging folder beside a live one is an
    // unfinished download and is thrown away.
    const Case cases[] = {
        {"BetweenTheRenames", false, true, true, "old"},
        {"AfterTheRenames", true, true, false, "new"},
        {"WhileStaging", true, false, true, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        fs::remove_all(data / "updateData");
        // A live folder beside a previous one means that both renames were done, so it holds the
        // new content.
        if (c.live) data.Write("updateData/res/ui/A.json", c.previous ? "new" : "old");
        if (c.previous) data.Write("updateData.old/res/ui/A.json", "old");
        if (c.staging) data.Write("updateData.new/res/ui/A.json", "new");
        // The manifest lists no files, so what is in the folder afterwards comes from the settling
        // alone.
        Serve(ManifestOf(9775, {}), {});
        EXPECT_EQ(Run(server.Url(kPath)), 0);
        EXPECT_EQ(UpdateFile("res/ui/A.json"), c.wanted);
        EXPECT_FALSE(fs::exists(data / "updateData.new"));
        EXPECT_FALSE(fs::exists(data / "updateData.old"));
    }
}

TEST_F(UpdateSceneTest, PathsThatCouldLeaveTheUpdateFolderAreRefusedBeforeAnyDownload) {
    const std::string outside = (data / "escaped.txt").string();
    // Covers climbing out directly and from a subfolder, an empty path, a path that names a
    // folder, and backslashes as separators. The absolute path is added below because it depends
    // on the temporary folder.
    const char* paths[] = {"../escaped.txt", "res/../../escaped.txt", "", "res/ui/", "res\\..\\x"};
    std::vector<std::string> all(std::begin(paths), std::end(paths));
    all.push_back(outside);
    for (const auto& path : all) {
        SCOPED_TRACE(path);
        reports.clear();
        // A new server for each path, so that its request count covers this run only.
        HttpFixture fresh;
        File bad{path, "evil"};
        // The harmless file is listed first and still must not be requested: all paths are checked
        // before the first download, which leaves the manifest as the only request.
        fresh.Route(kPath, {200, ManifestOf(9800, {{"res/ui/ok.json", "ok"}, bad}).dump()});
        fresh.Route(std::string(kPath) + "/res/ui/ok.json", {200, "ok"});
        engine::LogCapture log;
        EXPECT_EQ(Run(fresh.Url(kPath)), static_cast<int>(UpdateCode::UnsafePath));
        EXPECT_TRUE(log.Contains("refused path '" + path + "'")) << log.Joined();
        EXPECT_EQ(fresh.Requests().size(), 1u);
        EXPECT_FALSE(fs::exists(data / "escaped.txt"));
        EXPECT_FALSE(UpdateFile("res/ui/ok.json"));
    }
}

TEST_F(UpdateSceneTest, BadAnswersFinishWithTheirCodes) {
    // A hash of valid length, so that each row fails for its own fault and not for the hash.
    const std::string sha(64, 'a');
    struct Case { const char* name; HttpFixture::Reply reply; UpdateCode want; };
    // In "file and folder" the path "a" would have to be a file and also the folder of "a/b",
    // which no disk can hold. "cut short" ends the reply early and counts as a bad reply, not as a
    // bad manifest.
    const Case cases[] = {
        {"missing", {404, "no"}, UpdateCode::ServerError},
        {"not json", {200, "<html>"}, UpdateCode::BadManifest},
        {"no version", {200, R"({"files": []})"}, UpdateCode::BadManifest},
        {"text version", {200, R"({"version": "9800", "files": []})"}, UpdateCode::BadManifest},
        {"size as text", {200, R"({"version": 1, "files": [{"path": "a", "size": "4", "sha256": ")" + sha + R"("}]})"},
         UpdateCode::BadManifest},
        {"short hash", {200, R"({"version": 1, "files": [{"path": "a", "size": 4, "sha256": "abc"}]})"},
         UpdateCode::BadManifest},
        {"file and folder", {200, R"({"version": 1, "files": [{"path": "a", "size": 4, "sha256": ")" + sha +
                                       R"("}, {"path": "a/b", "size": 4, "sha256": ")" + sha + R"("}]})"},
         UpdateCode::BadManifest},
        {"twice", {200, R"({"version": 1, "files": [{"path": "a", "size": 4, "sha256": ")" + sha +
                             R"("}, {"path": "a", "size": 4, "sha256": ")" + sha + R"("}]})"},
         UpdateCode::BadManifest},
        {"cut short", {200, R"({"version": 1)", HttpFixture::Mode::Truncate}, UpdateCode::BadReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        server.Route(kPath, c.reply);
        engine::LogCapture log;
        EXPECT_EQ(Run(server.Url(kPath)), static_cast<int>(c.want));
        EXPECT_TRUE(log.Contains(fmt::format("update failed with code {}", static_cast<int>(c.want))));
    }
    EXPECT_EQ(StoredVersion(), 0);
}

TEST_F(UpdateSceneTest, ASilentHostTimesOut) {
    // Replaces the 5000 ms from SetUp, so the test ends quickly; the log line quotes the same
    // number.
    UseTimeout(100);
    server.Route(kPath, {200, "", HttpFixture::Mode::Silent});
    engine::LogCapture log;
    EXPECT_EQ(Run(server.Url(kPath)), static_cast<int>(UpdateCode::TimedOut));
    EXPECT_TRUE(log.Contains("no progress within 100 ms")) << log.Joined();
}

TEST_F(UpdateSceneTest, ResetEmptiesOnlyTheUpdateFolderFirst) {
    data.Write("updateData/res/ui/Old.json", "old");
    data.Write("keep.txt", "keep");
    Serve(ManifestOf(9775, {}), {});
    // The run without a reset comes first and shows that an up-to-date check leaves old files
    // alone, so their removal in the second run is due to the reset.
    EXPECT_EQ(Run(server.Url(kPath), /*reset=*/false), 0);
    EXPECT_EQ(UpdateFile("res/ui/Old.json"), "old");

    reports.clear();
    EXPECT_EQ(Run(server.Url(kPath), /*reset=*/true), 0);
    EXPECT_FALSE(UpdateFile("res/ui/Old.json"));
    EXPECT_EQ(data.Read("keep.txt"), "keep");
}

TEST_F(UpdateSceneTest, RunsAsTheSceneAndStopsWhenReplaced) {
    auto& director = engine::Director::Get();
    // Lets each director step poll the network, as no Run loop does it in this test.
    director.AddFrameHook(engine::FramePhase::Network, [](float) { native::PollIo(); }, "network poll");
    UseTimeout(50);
    server.Route(kPath, {200, "", HttpFixture::Mode::Silent});
    scene = UpdateScene::Create(server.Url(kPath));
    // Set up by hand instead of through Run, which would wait for a final report that must not
    // come here.
    scene->SetUpdateCallback([this](int type, const Value& v, double d, double t) { reports.push_back({type, v, d, t}); });
    scene->CheckUpdate();
    director.RunWithScene(scene);
    EXPECT_EQ(director.GetRunningScene(), scene.Get());
    director.Step(0.016f);
    EXPECT_EQ(Types(), "1");
    // Makes sure the request has reached the server, so the scene is replaced in the middle of a
    // download.
    ASSERT_TRUE(PollUntil([&] { return server.Requests().size() == 1; }));

    // the game's own scene replaces it while the host is silent: its clean-up stops the update,
    // so the time-out that would otherwise end it within the wait below reports nothing
    director.ReplaceScene(engine::MakeRef<engine::Scene>());
    director.Step(0.016f);
    // Gives up the fixture's own reference, so the test no longer keeps the replaced scene alive.
    scene.Reset();
    // Expects the wait to run out: 200 ms is four times the 50 ms time-out, enough for a report
    // from a still running update to show up.
    EXPECT_FALSE(PollUntil([&] { return reports.size() > 1; }, std::chrono::milliseconds(200)));
    EXPECT_EQ(Types(), "1");
    EXPECT_EQ(StoredVersion(), 0);
}

}  // namespace
