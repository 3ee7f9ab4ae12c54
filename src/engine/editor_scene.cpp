/*
 * Turns a scene file in JSON into a tree of nodes. LoadEditorScene reads and parses the text, and
 * BuildEditorScene starts the recursion at "root". For each object BuildNode picks the kind, makes
 * the node, applies the common properties and then builds the children. A single Reader travels
 * through all of it with the path, the depth and the first error. The build is all or nothing: one
 * bad node makes the whole result null.
 */
#include "engine/editor_scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/log.h"
#include "engine/narrow.h"
#include "engine/resource_text.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// Deeper trees are refused: no scene nests that far, and a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

enum class Kind { Node, Sprite, Armature, Particle };

// A key that ReadCommon reads must be listed here too, or CheckKeys refuses it first. "comment" is
// accepted but read by nothing, so a file can carry notes.
constexpr std::array<std::string_view, 14> kCommonKeys = {
    "type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "z", "visible",
    "opacity", "color", "children", "comment"};

// State shared by the whole recursion. The path names the node being built, as in "root/#2", and
// goes into the error text.
struct Reader {
    std::string file;
    std::string path;
    std::string error;
    int depth = 0;

    // Keeps only the first error, which is nearest the cause. The result is false in every case,
    // so a reader can report and give up in one return statement.
    bool Fail(std::string_view key, std::string_view what) {
        if (error.empty()) {
            error = "scene " + file + ": node '" + path + "': \"" + std::string(key) + "\" must be " +
                    std::string(what);
        }
        return false;
    }
};

// Like the other optional readers, treats an absent key as success and leaves `out` alone, so the
// caller's initial values are the defaults. `out` must have room for n floats, and a failure part
// way may leave some of them written.
bool NumberList(Reader& r, const Value& o, std::string_view key, std::size_t n, float* out) {
    const Value* v = Find(o, key);
    if (!v) return true;
    std::string what = "a list of " + std::to_string(n) + " numbers";
    if (!v->is_array() || v->size() != n) return r.Fail(key, what);
    for (std::size_t i = 0; i < n; ++i) {
        if (!(*v)[i].is_number()) return r.Fail(key, what);
        auto d = (*v)[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e7) return r.Fail(key, what + " of a sane size");
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool ReadNumber(Reader& r, const Value& o, std::string_view key, float& out) {
    const Value* v = Find(o, key);
    if (!v) return true;
    if (!v->is_number() || !std::isfinite(v->get<double>())) return r.Fail(key, "a number");
    out = v->get<float>();
    return true;
}

bool ReadInt(Reader& r, const Value& o, std::string_view key, int& out) {
    const Value* v = Find(o, key);
    if (!v) return true;
    auto i = AsInt(*v);
    // Accepts a float with a whole value, so 3.0 reads as 3 while 3.5 is refused. A value that
    // does not fit an int is refused as well.
    bool whole = v->is_number_integer() || (v->is_number_float() && ExactInt(v->get<double>()));
    const std::optional<int> narrow = whole && i ? NarrowToInt(*i) : std::nullopt;
    if (!narrow) return r.Fail(key, "a whole number");
    out = *narrow;
    return true;
}

bool ReadBool(Reader& r, const Value& o, std::string_view key, bool& out) {
    const Value* v = Find(o, key);
    if (!v) return true;
    if (!v->is_boolean()) return r.Fail(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool ReadText(Reader& r, const Value& o, std::string_view key, std::string& out) {
    const Value* v = Find(o, key);
    if (!v) return true;
    if (!v->is_string()) return r.Fail(key, "a text");
    out = v->get<std::string>();
    return true;
}

bool ReadRequiredText(Reader& r, const Value& o, std::string_view key, std::string& out) {
    if (!Find(o, key)) return r.Fail(key, "present on this kind of node");
    if (!ReadText(r, o, key, out)) return false;
    // An empty text is as bad as a missing one here, though ReadText alone would accept it.
    return !out.empty() || r.Fail(key, "a text that is not empty");
}

bool ReadByte(Reader& r, const Value& o, std::string_view key, std::uint8_t& out) {
    // Starting from the current value lets an absent key pass through unchanged.
    float f = out;
    if (!ReadNumber(r, o, key, f)) return false;
    if (f < 0 || f > 255) return r.Fail(key, "a number from 0 to 255");
    // The range was checked just before, so the cast only drops a fraction: 127.9 becomes 127.
    out = static_cast<std::uint8_t>(f);
    return true;
}

bool ReadColor(Reader& r, const Value& o, Color3& out) {
    // Starts from the node's present colour, which an absent key therefore keeps.
    float c[3] = {static_cast<float>(out.r), static_cast<float>(out.g), static_cast<float>(out.b)};
    if (!NumberList(r, o, "color", 3, c)) return false;
    for (float x : c) {
        if (x < 0 || x > 255) return r.Fail("color", "a list of 3 numbers from 0 to 255");
    }
    out = {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])};
    return true;
}

bool ReadScale(Reader& r, const Value& o, Node& n) {
    const Value* v = Find(o, "scale");
    if (!v) return true;
    // A single number scales both axes alike: 2 gives (2, 2), while [2, 3] scales them separately.
    float s[2] = {1, 1};
    if (v->is_number()) {
        if (!ReadNumber(r, o, "scale", s[0])) return false;
        // The shape is checked before NumberList runs, so the error can name both accepted forms.
        s[1] = s[0];
    } else if (!v->is_array() || v->size() != 2) {
        return r.Fail("scale", "a number or a list of 2 numbers");
    } else if (!NumberList(r, o, "scale", 2, s)) {
        return false;
    }
    n.SetScale(s[0], s[1]);
    return true;
}

// Properties every kind of node takes.
bool ReadCommon(Reader& r, const Value& o, Node& n) {
    std::string name;
    int tag = Node::kNoTag, z = 0;
    float pos[2] = {0, 0}, size[2] = {0, 0};
    // Anchor and colour default to what the new node already has, since kinds may start with
    // different ones. The other defaults are fixed values.
    float anchor[2] = {n.GetAnchorPoint().x, n.GetAnchorPoint().y};
    float rotation = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    Color3 color = n.GetColor();
    // Reading stops at the first bad property. All but the scale go into locals and are applied
    // only once everything is valid; ReadScale sets the node directly, which does no harm because
    // a failed node is dropped.
    bool ok = ReadText(r, o, "name", name) && ReadInt(r, o, "tag", tag) && NumberList(r, o, "position", 2, pos) &&
              NumberList(r, o, "anchor", 2, anchor) && NumberList(r, o, "size", 2, size) && ReadScale(r, o, n) &&
              ReadNumber(r, o, "rotation", rotation) && ReadInt(r, o, "z", z) && ReadBool(r, o, "visible", visible) &&
              ReadByte(r, o, "opacity", opacity) && ReadColor(r, o, color);
    if (!ok) return false;
    if (size[0] < 0 || size[1] < 0) return r.Fail("size", "a list of 2 numbers that are not negative");
    n.SetName(name);
    n.SetTag(tag);
    n.SetPosition(pos[0], pos[1]);
    n.SetAnchorPoint({anchor[0], anchor[1]});
    // Set only when given, so a node without the key keeps the size it was made with.
    if (Find(o, "size")) n.SetContentSize({size[0], size[1]});
    n.SetRotation(rotation);
    n.SetLocalZOrder(z);
    n.SetVisible(visible);
    n.SetOpacity(opacity);
    n.SetColor(color);
    return true;
}

// `own` lists the keys a kind takes beyond the common ones. Refusing unknown keys turns a misspelt
// "postion" into an error instead of a node silently left at the origin.
bool CheckKeys(Reader& r, const Value& o, std::initializer_list<std::string_view> own) {
    for (const auto& [key, value] : o.items()) {
        bool known = std::find(kCommonKeys.begin(), kCommonKeys.end(), key) != kCommonKeys.end() ||
                     std::find(own.begin(), own.end(), key) != own.end();
        if (!known) return r.Fail(key, "a known key of this kind of node (misspelt?)");
    }
    return true;
}

RefPtr<Node> MakeSprite(Reader& r, const Value& o) {
    std::string image, frame;
    if (!CheckKeys(r, o, {"image", "frame"}) || !ReadText(r, o, "image", image) || !ReadText(r, o, "frame", frame)) {
        return nullptr;
    }
    // True when both are given or neither is; exactly one must name the picture. An empty text
    // counts as not given.
    if (image.empty() == frame.empty()) {
        r.Fail("image", "given, or else \"frame\" (one of the two)");
        return nullptr;
    }
    RefPtr<Sprite> s = image.empty() ? Sprite::CreateWithSpriteFrameName(frame) : Sprite::Create(image);
    return s;
}

RefPtr<Node> MakeArmature(Reader& r, const Value& o) {
    std::string file, name, movement;
    float speed = 1;
    bool loop = false;
    bool ok = CheckKeys(r, o, {"file", "armature", "movement", "loop", "speed"}) &&
              ReadRequiredText(r, o, "file", file) && ReadText(r, o, "armature", name) &&
              ReadText(r, o, "movement", movement) && ReadBool(r, o, "loop", loop) && ReadNumber(r, o, "speed", speed);
    if (!ok) return nullptr;
    if (name.empty()) {
        // "effect1114/effect1114.ExportJson" holds the armature "effect1114"
        auto slash = file.find_last_of('/');
        name = file.substr(slash == std::string::npos ? 0 : slash + 1);
        // Cuts at the first dot after the last slash, so "a/hero.v2.ExportJson" gives "hero".
        name = name.substr(0, name.find('.'));
    }
    ArmatureCache::Instance().AddArmatureFileInfo(file);  // missing art: a placeholder, logged once
    auto arm = Armature::Create(name);
    arm->GetAnimation().SetSpeedScale(speed);
    // An absent "loop" is passed on as -1, which keeps it apart from an explicit false, passed as
    // 0.
    if (!movement.empty()) arm->GetAnimation().Play(movement, Find(o, "loop") ? (loop ? 1 : 0) : -1);
    return arm;
}

RefPtr<Node> MakeParticle(Reader& r, const Value& o) {
    std::string file;
    if (!CheckKeys(r, o, {"file"}) || !ReadRequiredText(r, o, "file", file)) return nullptr;
    return ParticleSystem::Create(file);
}

RefPtr<Node> MakeNode(Reader& r, const Value& o, Kind kind) {
    switch (kind) {
        case Kind::Node:
            if (!CheckKeys(r, o, {})) return nullptr;
            return MakeRef<Node>();
        case Kind::Sprite: return MakeSprite(r, o);
        case Kind::Armature: return MakeArmature(r, o);
        case Kind::Particle: return MakeParticle(r, o);
    }
    return nullptr;
}

bool ReadKind(Reader& r, const Value& o, Kind& kind) {
    static const std::array<std::pair<std::string_view, Kind>, 4> kKinds = {
        {{"node", Kind::Node}, {"sprite", Kind::Sprite}, {"armature", Kind::Armature}, {"particle", Kind::Particle}}};
    auto type = GetString(o, "type");
    for (const auto& [word, k] : kKinds) {
        // A missing type matches no word and fails below, so a plain node has to say "node".
        if (type && *type == word) {
            kind = k;
            return true;
        }
    }
    return r.Fail("type", "node, sprite, armature or particle, not \"" + type.value_or("") + "\"");
}

// Declared ahead because BuildNode and BuildChildren call each other.
RefPtr<Node> BuildNode(Reader& r, const Value& o, const std::string& segment);

bool BuildChildren(Reader& r, const Value& o, Node& parent) {
    const Value* kids = Find(o, "children");
    if (!kids) return true;
    if (!kids->is_array()) return r.Fail("children", "a list");
    for (std::size_t i = 0; i < kids->size(); ++i) {
        const Value& k = (*kids)[i];
        // Unnamed children are counted from 1 in error paths, so the second one is "#2".
        std::string segment = "#" + std::to_string(i + 1);
        if (auto name = GetString(k, "name"); name && !name->empty()) segment = *name;
        auto child = BuildNode(r, k, segment);
        if (!child) return false;
        // The child is added only when its own subtree is complete, with the z order and tag that
        // ReadCommon gave it.
        parent.AddChild(child, child->GetLocalZOrder(), child->GetTag());
    }
    return true;
}

RefPtr<Node> BuildNode(Reader& r, const Value& o, const std::string& segment) {
    std::string outer = r.path;
    r.path = outer.empty() ? segment : outer + "/" + segment;
    // The root counts as depth 1, so level 64 is built and level 65 refused. The check comes
    // before any deeper call.
    if (++r.depth > kMaxDepth) {
        r.Fail("children", "nested at most " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    Kind kind = Kind::Node;
    RefPtr<Node> node;
    if (!o.is_object()) {
        r.Fail("type", "given on a node written as an object");
    } else if (ReadKind(r, o, kind)) {
        node = MakeNode(r, o, kind);
    }
    // Depth and path are not put back on failure. That is enough because every caller gives up
    // too, and the error already holds its path.
    if (!node || !ReadCommon(r, o, *node) || !BuildChildren(r, o, *node)) return nullptr;
    --r.depth;
    r.path = outer;
    return node;
}

}  // namespace

RefPtr<Node> BuildEditorScene(const Value& doc, std::string_view file, std::string& error) {
    // The path starts empty, so the root's segment stands without a leading slash.
    Reader r;
    r.file = std::string(file);
    const Value* root = Find(doc, "root");
    if (!root) {
        error = "scene " + r.file + ": no \"root\" node";
        return nullptr;
    }
    std::string segment = "root";
    if (auto name = GetString(*root, "name"); name && !name->empty()) segment = *name;
    auto tree = BuildNode(r, *root, segment);
    // `error` is written only on failure; after a success it keeps what the caller had in it.
    if (!tree) error = r.error;
    return tree;
}

RefPtr<Node> LoadEditorScene(std::string_view file) {
    std::string error;
    auto text = ReadResourceText(file, &error);
    std::optional<Value> doc;
    // Reading and parsing share one error text, so a single log line covers either failure.
    if (text) doc = ParseJson(*text, &error);
    if (!doc) {
        LogError("scene {}: {}", file, error);
        return nullptr;
    }
    RefPtr<Node> tree = BuildEditorScene(*doc, file, error);
    // The text already starts with the scene's file name, unlike the errors logged above. It is
    // passed as an argument so that braces in it are not taken for format fields.
    if (!tree) LogError("{}", error);
    return tree;
}

}  // namespace engine
