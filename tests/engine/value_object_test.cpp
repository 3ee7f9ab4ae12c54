// Objects keep their members in one sorted vector; they must read, change and write exactly as the
// std::map-backed values did. nlohmann::json (the map-backed kind) is the reference throughout.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "engine/value_parse.h"

namespace {

using engine::Value;
using MapValue = nlohmann::json;

// Keys that sort differently as signed and unsigned bytes, an empty one, prefixes of each other
// and one holding a NUL byte.
const std::vector<std::string> kKeys = {"", "a", "A", "ab", "b", "B_1", "b_1", "Z", "z", "\xc3\xa9", "\xe4\xbd\xa0",
                                        std::string("a\0b", 3), "10", "9", "key_with_a_long_name_beyond_short"};

// The seed is fixed and the raw draws are reduced with `%`, so each run repeats the same edits.
// Both values get the same edit at each step, which keeps them comparable at the end of a round.
TEST(ValueObject, RandomEditsReadAndWriteAsTheMapDid) {
    std::mt19937 random(63);
    for (int round = 0; round < 40; ++round) {
        Value flat = Value::object();
        MapValue map = MapValue::object();
        for (int step = 0; step < 60; ++step) {
            const std::string& key = kKeys[random() % kKeys.size()];
            SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
            switch (random() % 6) {
            case 0:
                flat[key] = step;
                map[key] = step;
                break;
            case 1:
                EXPECT_EQ(flat.erase(key), map.erase(key));
                break;
            case 2:
                // An emplace onto a key already present must change nothing and return false:
                // after `flat["a"] = 3`, an emplace of -5 leaves 3. The negated step would show up
                // in the dump if it overwrote.
                EXPECT_EQ(flat.emplace(key, -step).second, map.emplace(key, -step).second);
                break;
            case 3: {
                // `contains` comes first because `[]` on a missing key would insert a null, and
                // indexing a number by key throws. Both sides therefore start from an empty object
                // before the inner write.
                if (!flat.contains(key) || !flat[key].is_object()) {
                    flat[key] = Value::object();
                    map[key] = MapValue::object();
                }
                const std::string& inner = kKeys[random() % kKeys.size()];
                flat[key][inner] = step;
                map[key][inner] = step;
                break;
            }
            case 4: {
                const bool found = flat.find(key) != flat.end();
                EXPECT_EQ(found, map.find(key) != map.end());
                EXPECT_EQ(flat.contains(key), found);
                EXPECT_EQ(flat.count(key), found ? 1u : 0u);
                EXPECT_EQ(engine::Find(flat, std::string_view(key)) != nullptr, found);
                break;
            }
            default:
                // An empty object has no position to pick, and its size would be a zero divisor.
                // With five members, a draw of 12 picks index 2.
                if (!flat.empty()) {
                    auto it = std::next(flat.begin(), static_cast<long>(random() % flat.size()));
                    // The key is copied before the erase, which ends the member it belongs to; the
                    // map then drops the same member by name.
                    const std::string erased = it.key();
                    flat.erase(it);
                    map.erase(erased);
                }
                break;
            }
        }
        // Contents are compared once a round, outside the step's trace, so a failure here may come
        // from any of the 60 edits.
        EXPECT_EQ(flat.dump(), map.dump());
        std::vector<std::string> flatKeys, mapKeys;
        for (const auto& [k, v] : flat.items()) flatKeys.push_back(k);
        for (const auto& [k, v] : map.items()) mapKeys.push_back(k);
        EXPECT_EQ(flatKeys, mapKeys);
    }
}

TEST(ValueObject, LooksUpByEveryKindOfKeyText) {
    Value v = Value::object();
    for (const std::string& k : kKeys) v[k] = k.size();
    for (const std::string& k : kKeys) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(v.contains(k));
        EXPECT_EQ(v.at(k), k.size());
        EXPECT_EQ(v.find(std::string_view(k)).key(), k);
        EXPECT_EQ(engine::GetInt(v, k), static_cast<std::int64_t>(k.size()));
        // `c_str()` ends at the first NUL, so "a\0b" would be looked up as "a", which is also
        // present, and the check would pass for the wrong key.
        if (k.find('\0') == std::string::npos) {
            EXPECT_TRUE(v.contains(k.c_str()));
        }
    }
    EXPECT_TRUE(v.contains(std::string_view("a\0b", 3)));
    EXPECT_FALSE(v.contains(std::string_view("a\0c", 3)));
    // `value` hands back the default without storing it, so the `at` that follows must still
    // throw.
    EXPECT_EQ(v.value("missing", 7), 7);
    EXPECT_THROW((void)v.at("missing"), Value::out_of_range);
    // The const `[]` cannot insert and needs a key that is present; the absent "zz" therefore goes
    // through `find`.
    const Value& constant = v;
    EXPECT_EQ(constant["a"], 1);
    EXPECT_EQ(constant.find("zz"), constant.end());
}

// What a duplicate key leaves: a parsed text keeps the last member, a braced list the first,
// just as the map-backed values do.
TEST(ValueObject, DuplicateKeysLeaveWhatTheMapLeft) {
    // The second text must give {"a":4,"b":3,"c":5}. In the third the later "z" replaces the
    // earlier one whole, leaving {"y":2} with no "x". The last has no duplicate, only keys in
    // falling order.
    const char* const texts[] = {
        R"({"k":1,"k":2})", R"({"b":1,"a":2,"b":3,"a":4,"c":5})", R"({"z":{"x":1},"a":[],"z":{"y":2}})",
        R"({"k":1,"j":0,"k":2,"k":3})", R"({"c":1,"b":2,"a":3})",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const std::string want = MapValue::parse(t).dump();
        EXPECT_EQ(Value::parse(t).dump(), want);
        ASSERT_TRUE(engine::ParseJsonFast(t).has_value());
        EXPECT_EQ(engine::ParseJsonFast(t)->dump(), want);
    }
    // Each element is a pair led by a string, so the list becomes an object: {"a":2,"k":1}.
    const Value listed{{"k", 1}, {"a", 2}, {"k", 3}};
    const MapValue listedMap{{"k", 1}, {"a", 2}, {"k", 3}};
    EXPECT_EQ(listed.dump(), listedMap.dump());
}

TEST(ValueObject, ComparesAndConvertsAsTheMapDid) {
    const Value a = Value::parse(R"({"x":1,"y":{"b":[1,2],"a":null}})");
    const Value b = Value::parse(R"({"y":{"a":null,"b":[1,2]},"x":1})");
    const Value c = Value::parse(R"({"x":2})");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // "x" decides the order, 1 against 2, although `a` has more members.
    EXPECT_EQ(a < c, MapValue::parse(a.dump()) < MapValue::parse(c.dump()));
    EXPECT_EQ(c < a, MapValue::parse(c.dump()) < MapValue::parse(a.dump()));

    const std::map<std::string, int> m{{"b", 2}, {"a", 1}};
    const Value fromMap = m;
    EXPECT_EQ(fromMap.dump(), R"({"a":1,"b":2})");
    EXPECT_EQ(fromMap.get<decltype(m)>(), m);

    // `a` stays as it was, since the diff below needs both states.
    Value merged = a;
    merged.update(Value::parse(R"({"w":0,"x":5})"));
    EXPECT_EQ(merged.dump(), R"({"w":0,"x":5,"y":{"a":null,"b":[1,2]}})");
    // A diff lists its operations in member order, so equal text also shows that both kinds walk
    // their members alike. Here it replaces "x" and adds "w", and patching `a` with it must give
    // `merged` again.
    EXPECT_EQ(Value::diff(a, merged).dump(), MapValue::diff(MapValue::parse(a.dump()), MapValue::parse(merged.dump())).dump());
    EXPECT_EQ(a.patch(Value::diff(a, merged)), merged);
}

}  // namespace
