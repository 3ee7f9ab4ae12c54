#pragma once
// Where the checkout lies, for tests that read the shipped res/ or the sources, and where the
// build put the test-server program. One translation
// unit knows the path, so the compile lines of every other test stay the same in any checkout
// (and a shared compiler cache serves them all).
#include <filesystem>

namespace test_support {

std::filesystem::path SourceRoot();
// The built test-server program, for tests that run it as a child process; empty in a build
// without it.
std::filesystem::path TestServerProgram();

}  // namespace test_support
