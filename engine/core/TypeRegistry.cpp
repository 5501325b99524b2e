/*
 * Stores a TypeInfo for each registered class and finds it again by full name, short name or C++
 * type. The registry owns the records through unique_ptr, so the raw pointers in its maps and in
 * derived types' base fields stay valid as the list grows.
 */
#include "engine/core/TypeRegistry.hpp"

#include "engine/core/Error.hpp"

namespace engine {

const MethodInfo* TypeInfo::findMethod(std::string_view name) const {
    // The nearest class wins; a static method is skipped and does not hide an instance method
    // further up.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == name && !m.isStatic) return &m;
    return nullptr;
}

bool TypeInfo::isSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on the first call, so registrations during static initialisation find it ready in
    // whatever order they run.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string fullName, std::type_index type, const TypeInfo* base) {
    if (byName_.count(fullName)) throw Error("The type " + fullName + " is registered twice.");
    auto info = std::make_unique<TypeInfo>();
    info->fullName = std::move(fullName);
    // For "Game.Foo+Bar" the cut is at index 8, giving the short name "Bar".
    std::size_t cut = info->fullName.find_last_of(".+");
    info->shortName = cut == std::string::npos ? info->fullName : info->fullName.substr(cut + 1);
    info->base = base;
    info->cppType = type;
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->fullName] = raw;
    byShortName_[raw->shortName].push_back(raw);
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    if (auto it = byName_.find(std::string(name)); it != byName_.end()) return it->second;
    // A short name shared by several types finds none of them.
    if (auto it = byShortName_.find(std::string(name)); it != byShortName_.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    out.reserve(types_.size());
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
