#pragma once
// What one send hands to every listener: a data value (a reply, a push, a record of named values,
// a number, a flag or nothing) and, beside it, optionally one typed object such as the parsed
// battle record. The sender owns both for the duration of the send, which is synchronous.
#include <typeindex>
#include <typeinfo>

#include "engine/value.h"

class EventArg {
public:
    EventArg() : value_(&NullValue()) {}
    // A data value alone.
    static EventArg With(const engine::Value& value) { return EventArg(&value); }

    // A typed object, with an optional data value travelling beside it.
    template <typename T>
    static EventArg Of(const T& object, const engine::Value& value = NullValue()) {
        EventArg arg(&value);
        arg.object_ = &object;
        arg.type_ = std::type_index(typeid(T));
        return arg;
    }

    const engine::Value& Data() const { return *value_; }
    operator const engine::Value&() const { return *value_; }  // NOLINT: handlers may take the value

    // The typed object when it is a T, else nullptr.
    template <typename T>
    const T* Get() const {
        if (object_ == nullptr || type_ != std::type_index(typeid(T))) return nullptr;
        return static_cast<const T*>(object_);
    }
    static const engine::Value& NullValue();

private:
    // Not a converting constructor: a braced record passed to Send must mean a Value.
    explicit EventArg(const engine::Value* value) : value_(value) {}

    const engine::Value* value_;
    const void* object_ = nullptr;
    std::type_index type_ = std::type_index(typeid(void));
};
