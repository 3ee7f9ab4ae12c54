// The settings file reader: whatever the file holds, the store opens with what it can read (a
// corrupt file kept aside, defaults in its place), answers every read and writes a file it can
// read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/settings_store.h"
#include "support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    static test_support::TempDir dir;
    const std::filesystem::path file = dir.Path() / "settings.json";
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::SettingsStore store(file);
        (void)store.GetInt("clientVersion");
        (void)store.GetString("userName");
        (void)store.GetBool("isMusicOn", true);
        store.SetInt("clientVersion", 7);
        if (!store.Flush()) __builtin_trap();
    }
    engine::SettingsStore again(file);
    if (again.GetInt("clientVersion") != 7) __builtin_trap();
    return 0;
}
