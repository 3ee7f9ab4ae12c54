#include "support/layout_record.h"

#include <algorithm>
#include <filesystem>

#include "engine/ui/layout_observer.h"
#include "support/source_root.h"

namespace testing_support {

LayoutRecord::~LayoutRecord() {
    if (started_) engine::SetLayoutOpenedObserver({});
}

void LayoutRecord::Start() {
    started_ = true;
    engine::SetLayoutOpenedObserver([this](std::string_view fileName) { opened_.emplace(fileName); });
}

std::vector<std::string> LayoutRecord::Missing(const std::vector<std::string>& expected) const {
    std::vector<std::string> missing;
    for (const std::string& name : expected) {
        if (!WasOpened(name)) missing.push_back(name);
    }
    return missing;
}

std::vector<std::string> LayoutRecord::ShippedLayouts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test_support::SourceRoot() / "res" / "layout")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
