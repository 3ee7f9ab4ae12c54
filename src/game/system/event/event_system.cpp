#include "game/system/event/event_system.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/log.h"
#include "game/utils/debug_util.h"

EventSystem* gEvent = nullptr;

EventSystem::SendScope::SendScope(KeyList& list) : list_(list) { ++list_.sending; }

// Also runs when a handler throws out of the send, so the list is never left marked.
EventSystem::SendScope::~SendScope() {
    if (--list_.sending == 0 && list_.dirty) Compact(list_);
}

std::string EventSystem::HexOf(const unsigned char* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

std::string EventSystem::MethodLabel(const std::type_info& objectType, std::string_view handlerName) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(objectType.name(), nullptr, nullptr, &status), &std::free);
    std::string label = status == 0 && demangled ? demangled.get() : "(object)";
    label.append("::");
    if (handlerName.empty()) {
        label.append("(method)");
    } else {
        label.append(handlerName);
    }
    return label;
}

void EventSystem::Reg(EventKey key, const void* owner, std::string_view name, EventHandler fn) {
    AddListener(key, owner, std::string(name), std::move(fn), std::string(name));
}

void EventSystem::Remove(EventKey key, const void* owner, std::string_view name) {
    RemoveListener(key, owner, std::string(name), !name.empty());
}

void EventSystem::AddListener(EventKey key, const void* object, std::string handler, EventHandler fn,
                              std::string label) {
    engine::LogDebug("gEvent.Reg {} {} ({})", key, label, fmt::ptr(object));
    if (!fn || handler.empty()) {
        Debug::AssertStack(false,
                           "[event system] RegisterEvent args error : id == nil or callback == nil or object == nil");
        return;
    }
    KeyList& list = lists_[key];
    const bool known = std::any_of(list.listeners.begin(), list.listeners.end(), [&](const auto& l) {
        return !l->removed && l->object == object && l->handler == handler;
    });
    if (known) {
        engine::LogWarn("[event system] RegisterEvent args error, already registered, id = {}", key);
        Debug::AssertStack(false);
        return;
    }
    list.listeners.push_back(
        std::make_shared<Listener>(Listener{object, std::move(handler), std::move(fn), std::move(label)}));
}

void EventSystem::RemoveListener(EventKey key, const void* object, const std::string& handler, bool hasHandler) {
    if (object == nullptr || !hasHandler) {
        engine::LogWarn("[event system] RemoveEvent args error:id == nil or callback == nil or object == nil");
        Debug::AssertStack(false);
        return;
    }
    auto found = lists_.find(key);
    if (found == lists_.end()) return;
    KeyList& list = found->second;
    auto it = std::find_if(list.listeners.begin(), list.listeners.end(), [&](const auto& l) {
        return !l->removed && l->object == object && l->handler == handler;
    });
    if (it == list.listeners.end()) return;
    engine::LogDebug("gEvent.Remove {} {} ({})", key, (*it)->label, fmt::ptr(object));
    // Marked, not erased, while a send walks the list: positions stay put, so nobody is skipped.
    (*it)->removed = true;
    list.dirty = true;
    if (list.sending == 0) Compact(list);
}

void EventSystem::Send(EventKey key, const EventArg& arg) {
    auto found = lists_.find(key);
    if (found == lists_.end()) {
        engine::LogInfo("Event Id = {} ,not register 未注册消息接收者", key);
        return;
    }
    KeyList& list = found->second;
    SendScope scope(list);
    // Index walk over the live list: listeners appended meanwhile are reached in this send. A
    // listener that removed and registered itself again while it was being called has had its
    // turn: it is not called a second time in this send.
    std::vector<std::shared_ptr<Listener>> called;
    for (std::size_t i = 0; i < list.listeners.size(); ++i) {
        std::shared_ptr<Listener> listener = list.listeners[i];
        if (listener->removed) continue;
        if (listener->object != nullptr &&
            std::any_of(called.begin(), called.end(), [&](const auto& c) {
                return c->object == listener->object && c->handler == listener->handler;
            }))
            continue;
        called.push_back(listener);
        listener->fn(arg);
    }
}

void EventSystem::Compact(KeyList& list) {
    std::erase_if(list.listeners, [](const auto& l) { return l->removed; });
    list.dirty = false;
}

std::size_t EventSystem::ListenerCount(EventKey key) const {
    auto found = lists_.find(key);
    if (found == lists_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(found->second.listeners.begin(), found->second.listeners.end(),
                                                  [](const auto& l) { return !l->removed; }));
}
