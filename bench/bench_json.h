#pragma once
// The two halves of a JSON parse, each alone: reading the text, and (in the client's parse)
// building the values. Used beside the full parses to show where their time goes.
#include <string_view>

#include <simdjson.h>

#include "engine/value.h"

namespace bench {

// Today's yardstick: nlohmann's own parse into its std::map-backed json, as the client parsed
// before it built its values from simdjson's tape into flat objects. Pinned to that type so the
// yardstick does not move with engine::Value.
inline nlohmann::json MapBackedParse(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

// nlohmann reading the text with a handler that keeps nothing: lexing and grammar, no values.
inline bool LexOnly(std::string_view text) {
    struct Nothing : nlohmann::json_sax<engine::Value> {
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    } nothing;
    return engine::Value::sax_parse(text, &nothing);
}

// simdjson's parse into its own tape, the value not built.
class SimdjsonReader {
public:
    bool Read(std::string_view text) {
        simdjson::dom::element root;
        return parser_.parse(text.data(), text.size(), true).get(root) == simdjson::SUCCESS;
    }

private:
    simdjson::dom::parser parser_;
};

}  // namespace bench
