#pragma once
// The client's one publish-and-subscribe channel, `gEvent`. Keys are event ids (event_id.h) or
// protocol ids; the two ranges never meet. A listener is the pair (object, handler): methods are
// registered as (object, &Class::Method), functions and lambdas as (owner token, name, function).
// Delivery is synchronous, in registration order. Changes during a send follow fixed rules: a
// listener removed before its turn is not called in that send, one registered during it is
// called in it after the earlier ones, and no still-registered listener is skipped or doubled.
// Created by the singleton set-up, destroyed by its tear-down.
#include <cstring>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/system/event/event_arg.h"

using EventKey = int;
using EventHandler = std::function<void(const EventArg&)>;

class EventSystem {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // A method of the object, taking the EventArg or the engine::Value (const methods too).
    // `handlerName` ("HandleRelogin") only names the listener in log lines, beside the object's
    // class; the identity is (object, method) either way.
    template <typename O, typename M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, O*, const EventArg&>
    void Reg(EventKey key, O* object, M method, std::string_view handlerName = {}) {
        EventHandler fn;
        if (object != nullptr && method != nullptr) {
            fn = [object, method](const EventArg& arg) { std::invoke(method, object, arg); };
        }
        AddListener(key, object, MethodId(method), std::move(fn), MethodLabel(typeid(O), handlerName));
    }
    // A function under an owner token; (owner, name) is its identity. Without an owner it can
    // never be removed.
    void Reg(EventKey key, const void* owner, std::string_view name, EventHandler fn);

    template <typename O, typename M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, O*, const EventArg&>
    void Remove(EventKey key, O* object, M method) {
        RemoveListener(key, object, MethodId(method), method != nullptr);
    }
    void Remove(EventKey key, const void* owner, std::string_view name);

    void Send(EventKey key, const EventArg& arg);
    void Send(EventKey key, const engine::Value& value) { Send(key, EventArg::With(value)); }
    void Send(EventKey key) { Send(key, EventArg()); }

    // Listeners of the key still registered (removed ones awaiting compaction excluded).
    std::size_t ListenerCount(EventKey key) const;

private:
    struct Listener {
        const void* object;
        std::string handler;  // identity of the handler: method bytes or the function's name
        EventHandler fn;
        std::string label;  // how log lines name it: "Class::Handler" or the function's name
        bool removed = false;
    };
    struct KeyList {
        std::vector<std::shared_ptr<Listener>> listeners;
        int sending = 0;  // nesting depth of sends of this key
        bool dirty = false;
    };
    // One send of a key: counts the nesting and compacts after the outermost send.
    class SendScope {
    public:
        explicit SendScope(KeyList& list);
        ~SendScope();
        SendScope(const SendScope&) = delete;
        SendScope& operator=(const SendScope&) = delete;

    private:
        KeyList& list_;
    };

    // Identity of a member-function pointer: its bytes in hex and its type (never logged).
    template <typename M>
    static std::string MethodId(M method) {
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        return HexOf(bytes, sizeof(M)).append(":").append(typeid(M).name());
    }
    static std::string HexOf(const unsigned char* bytes, std::size_t n);
    // "Class::handlerName", the class demangled; "Class::(method)" without a name.
    static std::string MethodLabel(const std::type_info& objectType, std::string_view handlerName);

    void AddListener(EventKey key, const void* object, std::string handler, EventHandler fn, std::string label);
    void RemoveListener(EventKey key, const void* object, const std::string& handler, bool hasHandler);
    static void Compact(KeyList& list);

    std::unordered_map<EventKey, KeyList> lists_;
};

extern EventSystem* gEvent;
