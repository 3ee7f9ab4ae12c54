#pragma once
// Typed property reads for the layout reader. Each read leaves the target untouched when the
// key is absent and reports a value of the wrong kind through the context's error.
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ui/ui_hooks.h"
#include "engine/value.h"

namespace engine::layout {

struct Context {
    std::string file;
    std::string path;   // names from the root down to the widget being read
    std::string error;  // first error; empty while all is well
    std::string imageBase;
    int depth = 0;  // nesting of the widget being read

    bool Fail(std::string_view key, std::string_view what);
};

bool ReadBool(Context& c, const Value& obj, std::string_view key, bool& out);
bool ReadNumber(Context& c, const Value& obj, std::string_view key, float& out);
bool ReadInt(Context& c, const Value& obj, std::string_view key, int& out);
bool ReadText(Context& c, const Value& obj, std::string_view key, std::string& out);
bool ReadVec2(Context& c, const Value& obj, std::string_view key, Vec2& out);
bool ReadSize(Context& c, const Value& obj, std::string_view key, Size& out);
bool ReadRect(Context& c, const Value& obj, std::string_view key, Rect& out);
bool ReadColor(Context& c, const Value& obj, std::string_view key, Color3& out);
// {"path": "images/common/x.png", "kind": "file" | "frame"}; the path gets the image base.
bool ReadImage(Context& c, const Value& obj, std::string_view key, std::string& path, ImageKind& kind);
// A word out of a fixed list; its index.
bool ReadChoice(Context& c, const Value& obj, std::string_view key,
                std::initializer_list<std::string_view> words, int& out);

}  // namespace engine::layout
