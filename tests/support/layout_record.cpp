/*
 * Keeps the names and root addresses of the layouts reported by the toolkit's observer, then
 * answers which were opened and which stand in the running scene. Nothing is noted before Start,
 * and the observer points back at the record, so the destructor removes it.
 */
#include "support/layout_record.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/layout_observer.h"
#include "engine/ui/widget.h"
#include "support/source_root.h"

namespace testing_support {

LayoutRecord::~LayoutRecord() {
    // A record that was never started leaves an observer set by another in place.
    if (started_) engine::SetLayoutOpenedObserver({});
}

void LayoutRecord::Start() {
    started_ = true;
    engine::SetLayoutOpenedObserver([this](std::string_view fileName, engine::Widget& tree) {
        opened_.emplace(fileName);
        const engine::Node* at = &tree;
        // If a tree of a.json is freed and one of b.json is built at its address, the address must
        // leave the set of a.json, or InScene would take the new tree for the old file.
        for (auto& [file, trees] : trees_) trees.erase(at);
        trees_[std::string(fileName)].insert(at);
    });
}

engine::Node* LayoutRecord::InScene(std::string_view fileName) const {
    auto built = trees_.find(fileName);
    engine::Node* scene = engine::Director::Get().GetRunningScene();
    if (built == trees_.end() || scene == nullptr) return nullptr;
    engine::Node* found = nullptr;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        if (built->second.count(&n) != 0) found = &n;
        for (const auto& c : n.GetChildren()) {
            if (found == nullptr) walk(*c);
        }
    };
    walk(*scene);
    return found;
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
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
