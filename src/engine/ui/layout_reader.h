#pragma once
// Builds widget trees from layout files (res/layout/*.json, our own format; see
// res/layout/README.md). Every load gives a fresh tree, or nothing after one logged error that
// names the file and the widget path. The post-load hook runs for every tree built.
#include <string>
#include <string_view>

#include "engine/ui/widget.h"
#include "engine/value.h"

namespace engine {

class LayoutReader {
public:
    static LayoutReader& Instance();

    // `fileName` as the screens name it ("Login.json"), looked up as it is in the search list,
    // which start-up points at the layout folders (the update folder's copy first).
    RefPtr<Widget> LoadLayout(std::string_view fileName);
    // Builds from a parsed document; `fileName` is only used in messages. No post-load hook.
    RefPtr<Widget> BuildTree(const Value& doc, std::string_view fileName, std::string& error) const;

    // Image paths in layouts are relative to this folder ("res/layout" by default), so that
    // "images/common/x.png" reaches the hooks as "res/layout/images/common/x.png".
    void SetImageBase(std::string base) { imageBase_ = std::move(base); }
    const std::string& GetImageBase() const { return imageBase_; }

private:
    std::string imageBase_ = "res/layout";
};

// Shorthand for LayoutReader::Instance().LoadLayout.
RefPtr<Widget> LoadLayout(std::string_view fileName);

}  // namespace engine
