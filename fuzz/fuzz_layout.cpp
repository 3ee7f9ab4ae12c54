// The layout loader fed one layout file: a tree or nothing with one logged error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    std::string error;
    const std::optional<engine::Value> doc =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!doc) return 0;
    engine::RefPtr<engine::Widget> tree = engine::LayoutReader::Instance().BuildTree(*doc, "Fuzz.json", error);
    if (!tree && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
