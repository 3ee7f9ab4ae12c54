#pragma once
// Which layout files a test opened: each tree the layout reader builds is noted by the file name
// the screen gave, through the toolkit's layout observer, from Start() until the record goes.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace testing_support {

class LayoutRecord {
public:
    LayoutRecord() = default;
    LayoutRecord(const LayoutRecord&) = delete;
    LayoutRecord& operator=(const LayoutRecord&) = delete;
    ~LayoutRecord();
    // From now on every layout built is noted, through the client's resets too.
    void Start();
    const std::set<std::string>& Opened() const { return opened_; }
    bool WasOpened(std::string_view fileName) const { return opened_.count(std::string(fileName)) != 0; }
    // Forgets what was opened so far: what a step opens is then its own.
    void Clear() { opened_.clear(); }
    // A tree built from the file since Start() that is now in the running scene: the screen
    // built from it (a module's kept one too), to look for its widgets there alone. Nothing when
    // none is.
    engine::Node* InScene(std::string_view fileName) const;
    // Those of `expected` that were not opened, in their order.
    std::vector<std::string> Missing(const std::vector<std::string>& expected) const;

    // Every layout file the client ships: the .json files of res/layout, sorted.
    static std::vector<std::string> ShippedLayouts();

private:
    std::set<std::string> opened_;
    // The trees only by address: one may be gone, so they are matched against the scene's
    // nodes and never followed. A tree built where a gone one lay takes its place.
    std::map<std::string, std::set<const engine::Node*>, std::less<>> trees_;
    bool started_ = false;
};

}  // namespace testing_support
