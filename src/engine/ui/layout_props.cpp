/*
 * Turns the values of a parsed layout into typed settings and words the error when one does not
 * fit. The readers share a contract: true for an absent key, false by way of Context::Fail for a
 * bad value, so callers can chain them with && and stop at the first failure. The vector, size,
 * rectangle and colour readers lean on Floats for the length and number checks and add their own
 * range rules.
 */
#include "engine/ui/layout_props.h"
#include "engine/narrow.h"


namespace engine::layout {
namespace {

bool NumberAt(const Value& arr, std::size_t i, float& out) {
    if (!arr[i].is_number()) return false;
    out = arr[i].get<float>();
    return true;
}

// Callers load `out` with the present values first, so an absent key hands the same numbers back.
// The buffer holds four, so n must not exceed 4, and `out` is written only once all n entries have
// proved to be numbers.
bool Floats(Context& c, const Value& obj, std::string_view key, std::size_t n, float* out) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    if (!v->is_array() || v->size() != n) return c.Fail(key, "a list of " + std::to_string(n) + " numbers");
    float tmp[4];
    for (std::size_t i = 0; i < n; ++i) {
        if (!NumberAt(*v, i, tmp[i])) return c.Fail(key, "a list of " + std::to_string(n) + " numbers");
    }
    std::copy(tmp, tmp + n, out);
    return true;
}

}  // namespace

// Keeps the first message and drops later ones, and returns false so that a reader can end with
// `return c.Fail(...)`. For path "login/ok" and key "scale9" the text ends: widget 'login/ok':
// "scale9" must be true or false.
bool Context::Fail(std::string_view key, std::string_view what) {
    if (error.empty()) {
        error = "layout " + file + ": widget '" + path + "': \"" + std::string(key) + "\" must be " +
                std::string(what);
    }
    return false;
}

bool ReadBool(Context& c, const Value& obj, std::string_view key, bool& out) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    if (!v->is_boolean()) return c.Fail(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool ReadNumber(Context& c, const Value& obj, std::string_view key, float& out) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    if (!v->is_number()) return c.Fail(key, "a number");
    out = v->get<float>();
    return true;
}

bool ReadInt(Context& c, const Value& obj, std::string_view key, int& out) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    // A number held as a float is refused rather than rounded, and so is a whole one that
    // NarrowToInt turns down.
    const auto whole = v->is_number_integer() ? AsInt(*v) : std::nullopt;
    const std::optional<int> narrow = whole ? NarrowToInt(*whole) : std::nullopt;
    if (!narrow) return c.Fail(key, "a whole number");
    out = *narrow;
    return true;
}

bool ReadText(Context& c, const Value& obj, std::string_view key, std::string& out) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    if (!v->is_string()) return c.Fail(key, "a text");
    out = v->get<std::string>();
    return true;
}

bool ReadVec2(Context& c, const Value& obj, std::string_view key, Vec2& out) {
    float f[2] = {out.x, out.y};
    if (!Floats(c, obj, key, 2, f)) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadSize(Context& c, const Value& obj, std::string_view key, Size& out) {
    float f[2] = {out.width, out.height};
    if (!Floats(c, obj, key, 2, f)) return false;
    // Zero is allowed; the check comes before `out` is written, so a refused size changes nothing.
    if (f[0] < 0 || f[1] < 0) return c.Fail(key, "a size that is not negative");
    out = {f[0], f[1]};
    return true;
}

bool ReadRect(Context& c, const Value& obj, std::string_view key, Rect& out) {
    float f[4] = {out.origin.x, out.origin.y, out.size.width, out.size.height};
    if (!Floats(c, obj, key, 4, f)) return false;
    // [10, 20, 30, 40] gives origin (10, 20) and size 30 by 40. Signs are not checked.
    out = {{f[0], f[1]}, {f[2], f[3]}};
    return true;
}

bool ReadColor(Context& c, const Value& obj, std::string_view key, Color3& out) {
    float f[3] = {static_cast<float>(out.r), static_cast<float>(out.g), static_cast<float>(out.b)};
    if (!Floats(c, obj, key, 3, f)) return false;
    for (float x : f) {
        // Must come before the casts below, as converting an out-of-range float to a byte is
        // undefined. Fractions are cut off: 127.9 becomes 127.
        if (x < 0 || x > 255) return c.Fail(key, "three numbers from 0 to 255");
    }
    out = {static_cast<std::uint8_t>(f[0]), static_cast<std::uint8_t>(f[1]), static_cast<std::uint8_t>(f[2])};
    return true;
}

bool ReadImage(Context& c, const Value& obj, std::string_view key, std::string& path, ImageKind& kind) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    auto p = GetString(*v, "path");
    auto k = GetString(*v, "kind").value_or("file");
    if (!v->is_object() || !p || (k != "file" && k != "frame")) {
        return c.Fail(key, "an image {\"path\": text, \"kind\": \"file\" or \"frame\"}");
    }
    kind = k == "frame" ? ImageKind::Frame : ImageKind::File;
    // Frame names are not paths and stay as written. An empty path stays empty too, so that
    // callers can still test for "no image".
    path = p->empty() || kind == ImageKind::Frame ? *p : c.imageBase + "/" + *p;
    return true;
}

bool ReadChoice(Context& c, const Value& obj, std::string_view key,
                std::initializer_list<std::string_view> words, int& out) {
    const Value* v = Find(obj, key);
    if (!v) return true;
    int i = 0;
    for (auto w : words) {
        if (v->is_string() && v->get_ref<const std::string&>() == w) {
            // The result is the position in `words`: "right" out of {"left", "right"} gives 1.
            // Callers cast it to an enum, so the order of their words matters.
            out = i;
            return true;
        }
        ++i;
    }
    std::string list;
    for (auto w : words) list += (list.empty() ? "" : ", ") + std::string(w);
    return c.Fail(key, "one of " + list);
}

}  // namespace engine::layout
