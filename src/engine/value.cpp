#include "engine/value.h"
#include "engine/value_parse.h"
#include "engine/short_text.h"
#include "engine/log.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <new>
#include <vector>
#include <cmath>
#include <cstring>

namespace engine {

const Value* Find(const Value& v, std::string_view key) {
    if (!v.is_object()) return nullptr;
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}

namespace {

// Outside numbers out of range are a sender's fault worth one line, not one per field and frame.
void NoteOutOfRange(const Value& v) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) LogWarn("value: a number past the 64-bit range ({}) reads as absent", v.dump());
}

// A whole-number text past the range is read as the nearest float, and the texts from -2^63 - 1
// down to -2^63 - 1024 all round to -2^63 itself: a float there cannot be told from them, so it
// reads as past the range, as 2^63 does at the other end.
constexpr double kLowestWholeFloat = -9223372036854775808.0;

}  // namespace

std::optional<std::int64_t> TruncatedInt(double d) {
    // -2^63 is the smallest whole number that fits; 2^63 is the first that does not.
    constexpr double kBelow = -9223372036854775808.0;
    constexpr double kPast = 9223372036854775808.0;
    if (!(d >= kBelow && d < kPast)) return std::nullopt;  // NaN fails both comparisons
    return static_cast<std::int64_t>(d);
}

std::optional<std::int64_t> ExactInt(double d) {
    auto whole = d > kLowestWholeFloat ? TruncatedInt(d) : std::nullopt;
    if (!whole || static_cast<double>(*whole) != d) return std::nullopt;
    return whole;
}

std::optional<std::int64_t> AsInt(const Value& v) {
    // nlohmann counts an unsigned number as an integer too: the unsigned one is asked first
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            NoteOutOfRange(v);
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        auto whole = d > kLowestWholeFloat ? TruncatedInt(d) : std::nullopt;
        if (!whole) NoteOutOfRange(v);
        return whole;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

std::optional<double> AsNumber(const Value& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        double out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

std::optional<bool> AsBool(const Value& v) {
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}

std::optional<std::int64_t> GetInt(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsInt(*v) : std::nullopt;
}
std::optional<double> GetNumber(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsNumber(*v) : std::nullopt;
}
std::optional<std::string> GetString(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsString(*v) : std::nullopt;
}
std::optional<bool> GetBool(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsBool(*v) : std::nullopt;
}

std::int64_t GetInt(const Value& obj, std::string_view key, std::int64_t fallback) {
    return GetInt(obj, key).value_or(fallback);
}
std::string GetString(const Value& obj, std::string_view key, std::string_view fallback) {
    auto s = GetString(obj, key);
    return s ? *s : std::string(fallback);
}

Value GetOr(const Value& obj, std::string_view key, Value fallback) {
    const Value* v = Find(obj, key);
    return v && !v->is_null() ? *v : fallback;
}

namespace {

// One member of an object being built: its key and where its value starts on the tape.
struct Field {
    std::string_view key;
    std::uint32_t value;
};

// The members of every object on the path being built, innermost last: an object's members are
// put in key order (by their place among these light records) before any value is built, so that
// no built value moves.
thread_local std::vector<Field> tFields;

// The keys of the last object built at one depth, as the text gave them, and the places among
// them of the members kept, in key order (empty when the text gave them in key order). The rows
// of a design table, or the cards of a list, give their keys in one order, so each row after the
// first takes its order from here.
struct Shape {
    std::vector<std::string_view> keys;
    std::vector<std::uint32_t> sorted;
};
thread_local std::vector<Shape> tShapes;

// Learns the order of the members from `first` on: in key order already, or the places of the
// members to keep in key order (of a key given twice the later member stays, as when members are
// assigned in turn).
void LearnShape(Shape& shape, const Field* first, std::size_t count) {
    shape.keys.clear();
    shape.sorted.clear();
    bool ordered = true;
    for (std::size_t i = 0; i < count; ++i) {
        shape.keys.push_back(first[i].key);
        if (i > 0 && !(first[i - 1].key < first[i].key)) ordered = false;
    }
    if (ordered) return;
    for (std::uint32_t i = 0; i < count; ++i) shape.sorted.push_back(i);
    std::sort(shape.sorted.begin(), shape.sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        return first[a].key < first[b].key || (first[a].key == first[b].key && a < b);
    });
    auto kept = shape.sorted.begin();
    for (auto it = shape.sorted.begin(); it != shape.sorted.end(); ++it) {
        if (std::next(it) != shape.sorted.end() && first[*std::next(it)].key == first[*it].key) continue;
        *kept++ = *it;
    }
    shape.sorted.erase(kept, shape.sorted.end());
}

bool SameShape(const Shape& shape, const Field* first, std::size_t count) {
    if (shape.keys.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!SameShortText(shape.keys[i], first[i].key)) return false;
    return true;
}

// Builds values straight from simdjson's tape: one 64-bit word per value (a second for a
// number), the kind in the top byte; a list or object word holds the index just past its end and
// its element count, a text word the offset of its length and bytes in the string buffer.
// Each value is made in its place in its list or object; none is copied or moved afterwards.
//
// The value built is the one nlohmann's own parser builds from the same text: a non-negative
// whole number is unsigned, a negative one signed, anything with a fraction or exponent a float;
// a key given twice keeps its last value.
class TapeBuilder {
public:
    explicit TapeBuilder(const simdjson::dom::document& doc) : tape_(doc.tape.get()), strings_(doc.string_buf.get()) {}

    Value Root() {
        // tape_[0] is the root word; the document's value follows it.
        Value out;
        Build(1, [&](auto&&... v) -> Value& { return out = Value(std::forward<decltype(v)>(v)...); });
        return out;
    }

private:
    static constexpr std::uint64_t kPayload = 0x00FFFFFFFFFFFFFFull;
    static constexpr std::uint32_t kCountSaturated = 0xFFFFFF;

    static char Kind(std::uint64_t word) { return static_cast<char>(word >> 56); }
    static std::uint32_t Count(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32) & kCountSaturated; }
    static std::size_t PastEnd(std::uint64_t word) { return static_cast<std::uint32_t>(word); }

    std::string_view Text(std::uint64_t word) const {
        const std::uint8_t* at = strings_ + (word & kPayload);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }
    // The index of the word after the value that starts at `at`.
    std::size_t After(std::size_t at) const {
        const std::uint64_t word = tape_[at];
        switch (Kind(word)) {
        case '{':
        case '[': return PastEnd(word);
        case 'l':
        case 'u':
        case 'd': return at + 2;
        default: return at + 1;
        }
    }
    template <class T>
    T Next(std::size_t at) const {
        T out;
        std::memcpy(&out, &tape_[at + 1], sizeof out);
        return out;
    }

    // Makes the value that starts at `at` through `put`, which constructs a Value in its place
    // from the arguments it is given and returns it.
    template <class Put>
    void Build(std::size_t at, Put&& put) {
        const std::uint64_t word = tape_[at];
        switch (Kind(word)) {
        case '{': FillObject(at, *put(Value::value_t::object).template get_ptr<Value::object_t*>()); break;
        case '[': FillArray(at, *put(Value::value_t::array).template get_ptr<Value::array_t*>()); break;
        case '"': put(Text(word)); break;
        case 'l': {
            const auto n = Next<std::int64_t>(at);
            if (n >= 0) put(static_cast<std::uint64_t>(n));
            else put(n);
            break;
        }
        case 'u': put(Next<std::uint64_t>(at)); break;
        case 'd': put(Next<double>(at)); break;
        case 't': put(true); break;
        case 'f': put(false); break;
        default: put(nullptr); break;
        }
    }

    // Makes the value in the place of the null `slot` (a null ends nothing, so it is built over
    // rather than assigned to, which would move the value and end two nulls). Should the making
    // throw, the slot is left a null again.
    template <class... Args>
    static Value& MakeIn(Value& slot, Args&&... args) {
        try {
            return *::new (static_cast<void*>(&slot)) Value(std::forward<Args>(args)...);
        } catch (...) {
            ::new (static_cast<void*>(&slot)) Value();
            throw;
        }
    }

    void FillArray(std::size_t at, Value::array_t& list) {
        const std::uint64_t word = tape_[at];
        const std::size_t end = PastEnd(word) - 1;  // the closing word
        if (Count(word) < kCountSaturated) list.reserve(Count(word));
        ++depth_;
        for (std::size_t i = at + 1; i < end; i = After(i))
            Build(i, [&](auto&&... v) -> Value& { return list.emplace_back(std::forward<decltype(v)>(v)...); });
        --depth_;
    }

    void FillObject(std::size_t at, Value::object_t& members) {
        const std::size_t end = PastEnd(tape_[at]) - 1;
        const std::size_t base = tFields.size();
        for (std::size_t i = at + 1; i < end; i = After(i + 1))
            tFields.push_back({Text(tape_[i]), static_cast<std::uint32_t>(i + 1)});
        const std::size_t count = tFields.size() - base;
        if (count == 0) return;
        if (tShapes.size() <= depth_) tShapes.resize(depth_ + 1);
        const Field* first = tFields.data() + base;
        if (!SameShape(tShapes[depth_], first, count)) LearnShape(tShapes[depth_], first, count);
        const std::size_t depth = depth_++;
        // Indexed, not iterated: building a member's value pushes the fields of objects within it
        // and may add shapes.
        const std::size_t kept = tShapes[depth].sorted.empty() ? count : tShapes[depth].sorted.size();
        members.reserve(kept);
        for (std::size_t k = 0; k < kept; ++k) {
            const std::size_t place = tShapes[depth].sorted.empty() ? k : tShapes[depth].sorted[k];
            const Field field = tFields[base + place];
            Build(field.value, [&](auto&&... v) -> Value& { return MakeIn(members.AppendUnordered(field.key), v...); });
        }
        --depth_;
        tFields.resize(base);
    }

    const std::uint64_t* tape_;
    const std::uint8_t* strings_;
    std::size_t depth_ = 0;
};

// Calls `visit` with the place of each character of the JSON text that lies outside its strings
// (their quotes aside) until it answers true; whether one did.
template <class Visit>
bool AnyOutsideStrings(std::string_view text, Visit&& visit) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (visit(i)) {
            return true;
        }
    }
    return false;
}

// Whether the "-0" at `at` stands alone: not followed by digits, a fraction or an exponent.
bool IsBareNegativeZero(std::string_view text, std::size_t at) {
    const std::size_t next = at + 2;
    if (next >= text.size()) return true;
    const char c = text[next];
    return (c < '0' || c > '9') && c != '.' && c != 'e' && c != 'E';
}

// simdjson writes "-0" as a float where nlohmann keeps a signed whole 0; such a document goes the
// plain road, as does everything simdjson refuses (malformed text, numbers beyond 64 bits, deep
// nesting), so outcomes and error texts stay nlohmann's. A "-0" inside a text (a date, a list of
// ranges such as "4_0-0/5_0-0") is no number: where the quick search finds one, the text is read
// again with its strings skipped.
bool HasNegativeZero(std::string_view text) {
    bool suspect = false;
    for (std::size_t at = text.find("-0"); at != std::string_view::npos && !suspect; at = text.find("-0", at + 1)) {
        suspect = IsBareNegativeZero(text, at);
    }
    if (!suspect) return false;
    return AnyOutsideStrings(text, [text](std::size_t i) {
        return text[i] == '-' && i + 1 < text.size() && text[i + 1] == '0' && IsBareNegativeZero(text, i);
    });
}

}  // namespace

namespace {

// Documents from texts this long are built in chunks (engine/value_memory.h); a short reply kept
// for long then holds no chunk with it.
constexpr std::size_t kChunkedFrom = 4096;

// The fast road with a parser that refuses text nesting deeper than `maxDepth`.
std::optional<Value> FastRoad(std::string_view text, simdjson::dom::parser& parser) {
    if (HasNegativeZero(text)) return std::nullopt;
    thread_local simdjson::dom::document doc;
    if (parser.parse_into_document(doc, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()).error() !=
        simdjson::SUCCESS)
        return std::nullopt;
    tFields.clear();  // nothing left over from a build that threw
    tShapes.clear();  // their keys point into the previous document
    if (text.size() < kChunkedFrom) return TapeBuilder(doc).Root();
    value_memory::BuildScope chunked;
    return TapeBuilder(doc).Root();
}

// Whether the brackets of the JSON text nest no deeper than the limit (strings skipped).
bool NestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    return !AnyOutsideStrings(text, [text, maxDepth, &depth](std::size_t i) {
        const char c = text[i];
        if (c == '[' || c == '{') return ++depth > maxDepth;
        if (c == ']' || c == '}') --depth;
        return false;
    });
}

}  // namespace

std::optional<Value> ParseJsonFast(std::string_view text) {
    thread_local simdjson::dom::parser parser;
    return FastRoad(text, parser);
}

std::optional<Value> ParseJsonWithin(std::string_view text, int maxDepth, bool* tooDeep, std::string* error) {
    if (tooDeep) *tooDeep = false;
    // simdjson counts the depth as it reads, so a text it takes needs no scan of its own. Any
    // text it refuses is scanned and then read by the plain road, as every text was before.
    thread_local simdjson::dom::parser parser;
    const auto depth = static_cast<std::size_t>(maxDepth);
    if (maxDepth > 0 && (parser.max_depth() == depth ||
                         parser.allocate(std::max<std::size_t>(parser.capacity(), 4096), depth) == simdjson::SUCCESS))
        if (std::optional<Value> fast = FastRoad(text, parser)) return fast;
    if (!NestsWithin(text, maxDepth)) {
        if (tooDeep) *tooDeep = true;
        if (error) *error = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    return ParseJsonPlain(text, error);
}

std::optional<Value> ParseJsonPlain(std::string_view text, std::string* error) {
    Value out = Value::parse(text, nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        if (error) {
            try {
                Value discarded = Value::parse(text);
                (void)discarded;
            } catch (const std::exception& e) {
                // The parser's report ends with the text it read last, which may be part of a
                // secret held in the document: the position and the reason are enough.
                *error = e.what();
                if (const auto cut = error->find("; last read:"); cut != std::string::npos) error->erase(cut);
            }
        }
        return std::nullopt;
    }
    return out;
}

std::optional<Value> ParseJson(std::string_view text, std::string* error) {
    if (std::optional<Value> fast = ParseJsonFast(text)) return fast;
    return ParseJsonPlain(text, error);
}

}  // namespace engine
