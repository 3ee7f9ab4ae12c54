#pragma once
// The screen manager's catalogue: how gUIMgr reaches the controllers of screens built by other
// modules (login, main scene, guide, ...). Each reachable controller has a port: an abstract class
// in ui_ports.h with the operations the catalogue calls and a readable name (`kScreenName`).
//
// Registering: a screen's module offers one function that registers a factory for its port,
// and the singleton set-up calls it once (src/game/app/screen_set.cpp):
//
//     void RegisterLoginScreens(UIMgr& mgr) {
//         mgr.Catalogue().Register<LoginCtlPort>([] { return std::make_unique<LoginCtl>(); });
//         mgr.DeclareLayout(LoginUI::Layout());
//     }
//
// A test registers its own factory in place of the shipped one (the last registration wins and
// forgets an instance made from an earlier one). Registration makes nothing; Get makes the
// instance on its first call and keeps it until Forget or the screen manager's end. An operation
// whose port is not registered gets nothing from Get, which logs one line naming the operation
// and the screen; the operation stops there and reports no success.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/log.h"

class ScreenCatalogue {
public:
    template <typename Port>
    using Factory = std::function<std::unique_ptr<Port>()>;

    template <typename Port>
    void Register(Factory<Port> make) {
        Entry& e = entries_[std::type_index(typeid(Port))];
        e.instance.reset();
        e.make = [make = std::move(make)]() -> std::shared_ptr<void> { return std::shared_ptr<Port>(make()); };
    }
    template <typename Port>
    bool IsRegistered() const {
        auto it = entries_.find(std::type_index(typeid(Port)));
        return it != entries_.end() && it->second.make;
    }
    // The instance, made on the first call. Nothing, with one log line, when the port has no
    // registration (or its factory made nothing); `operation` names the caller in that line.
    template <typename Port>
    Port* Get(std::string_view operation) {
        auto it = entries_.find(std::type_index(typeid(Port)));
        if (it == entries_.end() || !it->second.make) {
            ReportMissing(operation, Port::kScreenName);
            return nullptr;
        }
        Entry& e = it->second;
        if (!e.instance) e.instance = e.make();
        if (!e.instance) ReportMissing(operation, Port::kScreenName);
        return static_cast<Port*>(e.instance.get());
    }
    // The instance when one was made; never makes one and never logs.
    template <typename Port>
    Port* Find() const {
        auto it = entries_.find(std::type_index(typeid(Port)));
        return it == entries_.end() ? nullptr : static_cast<Port*>(it->second.instance.get());
    }
    // Drops the instance; the next Get makes a new one.
    template <typename Port>
    void Forget() {
        auto it = entries_.find(std::type_index(typeid(Port)));
        if (it != entries_.end()) it->second.instance.reset();
    }
    // Drops every instance and registration.
    void Clear() { entries_.clear(); }

    static void ReportMissing(std::string_view operation, std::string_view screen) {
        engine::LogWarn("[gUIMgr] {}: screen {} is not registered", operation, screen);
    }

private:
    struct Entry {
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> instance;
    };
    std::map<std::type_index, Entry> entries_;
};
