#pragma once
// Single instances that are made when their module is first loaded (controllers, holders, the
// update stage) live here, one per type, created on first use. Release drops one, as when a
// module is unloaded; Clear drops all in reverse order of creation and is the tear-down's last
// step, so every test starts with none.
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class ModuleRegistry {
public:
    template <typename T>
    static T& Get() {
        if (T* found = Find<T>()) return *found;
        auto owned = std::make_shared<T>();
        T* raw = owned.get();
        Entries().push_back({std::type_index(typeid(T)), std::move(owned)});
        return *raw;
    }

    template <typename T>
    static T* Find() {
        for (auto& entry : Entries()) {
            if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.object.get());
        }
        return nullptr;
    }

    template <typename T>
    static void Release() {
        auto& entries = Entries();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->type == std::type_index(typeid(T))) {
                auto keep = std::move(it->object);  // destroyed after the list is consistent again
                entries.erase(it);
                return;
            }
        }
    }

    static void Clear();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    static std::vector<Entry>& Entries();
};
