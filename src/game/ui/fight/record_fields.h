#pragma once
// Field discipline of the battle record's entry types. The types are plain structs, so a field
// they do not declare cannot be named at all; a guarded field raises the record's error when it
// is read while unset (the server did not send its value).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/script_error.h"
#include "engine/value.h"

namespace fight {

[[noreturn]] inline void RaiseUndefinedField(std::string_view name) {
    throw engine::ScriptError("attempt to read a undefine field [" + std::string(name) + "]");
}

template <typename T>
class GuardedField {
public:
    GuardedField(const char* name, T initial) : name_(name), value_(std::move(initial)) {}

    const T& operator()() const {
        if (!value_) RaiseUndefinedField(name_);
        return *value_;
    }
    GuardedField& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    GuardedField& operator=(std::optional<T> v) {
        value_ = std::move(v);
        return *this;
    }
    bool IsSet() const { return value_.has_value(); }
    const char* Name() const { return name_; }
    engine::Value ToValue() const { return value_ ? engine::Value(*value_) : engine::Value(); }

private:
    const char* name_;
    std::optional<T> value_;
};

}  // namespace fight
