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
#include <memory>
#include <string>
#include <string_view>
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

    template <typename O, typename C>
    void Reg(EventKey key, O* object, void (C::*method)(const EventArg&)) {
        RegMethod<O, C, const EventArg&>(key, object, method);
    }
    template <typename O, typename C>
    void Reg(EventKey key, O* object, void (C::*method)(const engine::Value&)) {
        RegMethod<O, C, const engine::Value&>(key, object, method);
    }
    // A function under an owner token; (owner, name) is its identity. Without an owner it can
    // never be removed.
    void Reg(EventKey key, const void* owner, std::string_view name, EventHandler fn);

    template <typename O, typename C>
    void Remove(EventKey key, O* object, void (C::*method)(const EventArg&)) {
        RemoveListener(key, ObjectOf<C>(object), MethodId(method), method != nullptr);
    }
    template <typename O, typename C>
    void Remove(EventKey key, O* object, void (C::*method)(const engine::Value&)) {
        RemoveListener(key, ObjectOf<C>(object), MethodId(method), method != nullptr);
    }
    void Remove(EventKey key, const void* owner, std::string_view name);

    void Send(EventKey key, const EventArg& arg);
    void Send(EventKey key, const engine::Value& value) { Send(key, EventArg(value)); }
    void Send(EventKey key) { Send(key, EventArg()); }

    // Listeners of the key still registered (removed ones awaiting compaction excluded).
    std::size_t ListenerCount(EventKey key) const;

private:
    struct Listener {
        const void* object;
        std::string handler;  // identity of the handler: method bytes or the function's name
        EventHandler fn;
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

    template <typename C>
    static const void* ObjectOf(C* object) { return static_cast<const void*>(object); }

    // Printable identity of a member-function pointer: its bytes in hex and its type.
    template <typename M>
    static std::string MethodId(M method) {
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        return HexOf(bytes, sizeof(M)).append(":").append(typeid(M).name());
    }
    static std::string HexOf(const unsigned char* bytes, std::size_t n);

    template <typename O, typename C, typename A>
    void RegMethod(EventKey key, O* object, void (C::*method)(A)) {
        C* target = object;
        EventHandler fn;
        if (method != nullptr && target != nullptr) {
            fn = [target, method](const EventArg& arg) { (target->*method)(arg); };
        }
        AddListener(key, ObjectOf<C>(target), MethodId(method), std::move(fn));
    }

    void AddListener(EventKey key, const void* object, std::string handler, EventHandler fn);
    void RemoveListener(EventKey key, const void* object, const std::string& handler, bool hasHandler);
    static void Compact(KeyList& list);

    std::unordered_map<EventKey, KeyList> lists_;
};

extern EventSystem* gEvent;
