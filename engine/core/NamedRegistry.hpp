#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.hpp"

namespace engine {

// Values registered once for the whole program under unique names (scene and
// template builders), kept in registration order.
template <class T>
class NamedRegistry {
public:
    // `kind` names what is registered in the error for a second registration.
    explicit NamedRegistry(const char* kind) : kind_(kind) {}

    void add(std::string name, T value) {
        if (find(name)) throw Error("The " + std::string(kind_) + " " + name + " is registered twice.");
        entries_.push_back({std::move(name), std::move(value)});
    }
    const T* find(std::string_view name) const {
        for (const Entry& e : entries_)
            if (e.name == name) return &e.value;
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries_) out.push_back(e.name);
        return out;
    }

private:
    struct Entry {
        std::string name;
        T value;
    };
    const char* kind_;
    std::vector<Entry> entries_;
};

}  // namespace engine
