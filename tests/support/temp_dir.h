#pragma once
// A fresh directory for one test, removed with everything in it when the object goes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view rel) const { return path_ / rel; }

    // Writes `text` to `rel` below the directory (parents made); returns the full path.
    std::filesystem::path Write(std::string_view rel, std::string_view text) const;
    // The file's content, or nothing when it cannot be read.
    std::optional<std::string> Read(std::string_view rel) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support
