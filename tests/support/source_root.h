#pragma once
// Where the checkout lies, for tests that read the shipped res/ or the sources. One translation
// unit knows the path, so the compile lines of every other test stay the same in any checkout
// (and a shared compiler cache serves them all).
#include <filesystem>

namespace test_support {

std::filesystem::path SourceRoot();

}  // namespace test_support
