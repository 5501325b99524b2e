#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Routine;

// The optional argument of a call made by name: scene-wired callbacks,
// animation events and messages carry at most one.
using CallArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// A method reachable by its name: an instance method, or a static one
// (recorded so that checks of what a type offers see it too).
struct MethodInfo {
    std::string name;
    bool isPublic = true;
    bool isStatic = false;
    // Which argument kind the method takes (index into CallArg; 0 = none).
    std::size_t argKind = 0;
    bool returnsRoutine = false;
    // Calls the method on an object of the owning type (a static method
    // ignores the object). A missing argument reads as the kind's zero value;
    // a mismatched one is refused (returns false).
    std::function<bool(Object&, const CallArg&)> invoke;
    // For routine methods: makes the routine without starting it.
    std::function<Routine(Object&)> makeRoutine;
};

// What the engine knows of a registered class: its full name ("Game.Foo",
// nested classes "Game.Foo+Bar"), its registered base and its by-name methods.
struct TypeInfo {
    std::string fullName;
    std::string shortName;  // last segment of the full name
    const TypeInfo* base = nullptr;
    std::type_index cppType = typeid(void);
    std::vector<MethodInfo> methods;

    // The instance method of this name here or in a base class; nullptr when
    // absent. Calls by name (delayed calls, messages, animation events) go
    // through this, so they never reach a static method.
    const MethodInfo* findMethod(std::string_view name) const;
    // Every recorded method of this name, instance or static, here or in a
    // base class (this type's first), in the order they were described.
    template <class Fn>
    void forEachMethodNamed(std::string_view name, Fn&& fn) const {
        for (const TypeInfo* t = this; t; t = t->base)
            for (const MethodInfo& m : t->methods)
                if (m.name == name) fn(m);
    }
    // True when `other` is this type or one of its registered bases.
    bool isSubclassOf(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

// Registered types by full name and by C++ type. Registration runs during
// static initialisation (see ENGINE_REGISTER_TYPE); lookups afterwards.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    // nullptr when no type has that full name (or, failing that, that short name
    // when it is unambiguous).
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

    template <class T, class Base>
    const TypeInfo& define(std::string fullName, void (*describe)(TypeBuilder<T>&));

private:
    TypeInfo& add(std::string fullName, std::type_index type, const TypeInfo* base);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::string, std::vector<TypeInfo*>> byShortName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// Index into CallArg of the argument kind a method takes.
template <class A>
struct ArgKind {
    static_assert(std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>,
                  "by-name methods take bool, int, float, std::string or a pointer to an Object");
    static constexpr std::size_t value = 5;
};
template <>
struct ArgKind<bool> {
    static constexpr std::size_t value = 1;
};
template <>
struct ArgKind<int> {
    static constexpr std::size_t value = 2;
};
template <>
struct ArgKind<float> {
    static constexpr std::size_t value = 3;
};
template <>
struct ArgKind<std::string> {
    static constexpr std::size_t value = 4;
};

// A missing argument reads as the kind's zero value; another kind is refused.
template <class A>
bool extractArg(const CallArg& arg, A& out) {
    if (std::holds_alternative<std::monostate>(arg)) {
        out = A{};
        return true;
    }
    if constexpr (std::is_pointer_v<A>) {
        const Ref<Object>* ref = std::get_if<Ref<Object>>(&arg);
        if (!ref) return false;
        if (!ref->alive()) {
            out = nullptr;
            return true;
        }
        out = dynamic_cast<A>(ref->get());
        return out != nullptr;
    } else {
        if (const A* v = std::get_if<A>(&arg)) {
            out = *v;
            return true;
        }
        return false;
    }
}
}  // namespace detail

// Describes a type's by-name methods inside ENGINE_REGISTER_TYPE.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // void M(), void M(A) with A one of bool, int, float, std::string (also by
    // const reference) or a pointer to an Object type; Routine M(). Const
    // methods too.
    template <class R, class... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...), bool isPublic = true) {
        return add<R, A...>(
            std::move(name), [fn](T& t, auto&&... a) -> R { return (t.*fn)(a...); }, isPublic);
    }
    template <class R, class... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...) const, bool isPublic = true) {
        return add<R, A...>(
            std::move(name), [fn](T& t, auto&&... a) -> R { return (t.*fn)(a...); }, isPublic);
    }
    // A static method, with the same argument rules; isPublic gives its access.
    template <class R, class... A>
    TypeBuilder& method(std::string name, R (*fn)(A...), bool isPublic = true) {
        add<R, A...>(
            std::move(name), [fn](T&, auto&&... a) -> R { return fn(a...); }, isPublic);
        info_.methods.back().isStatic = true;
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    template <class R, class... A, class Call>
    TypeBuilder& add(std::string name, Call call, bool isPublic) {
        static_assert(sizeof...(A) <= 1, "by-name methods take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        m.isPublic = isPublic;
        if constexpr (std::is_same_v<R, Routine>) {
            static_assert(sizeof...(A) == 0, "routines started by name take no argument");
            m.returnsRoutine = true;
            m.makeRoutine = [call](Object& o) { return call(static_cast<T&>(o)); };
            m.invoke = [](Object&, const CallArg&) { return false; };
        } else if constexpr (sizeof...(A) == 0) {
            m.invoke = [call](Object& o, const CallArg&) {
                call(static_cast<T&>(o));
                return true;
            };
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.argKind = detail::ArgKind<Arg>::value;
            m.invoke = [call](Object& o, const CallArg& arg) {
                Arg value{};
                if (!detail::extractArg(arg, value)) return false;
                call(static_cast<T&>(o), value);
                return true;
            };
        }
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info_;
};

template <class T, class Base>
const TypeInfo& TypeRegistry::define(std::string fullName, void (*describe)(TypeBuilder<T>&)) {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_same_v<Base, void>) base = &Base::staticType();
    TypeInfo& info = add(std::move(fullName), typeid(T), base);
    TypeBuilder<T> builder(info);
    if (describe) describe(builder);
    return info;
}

}  // namespace engine

// Inside a class deriving from an engine type: declares its registered type.
// Everything after it in the class body is public unless an access label follows.
#define ENGINE_TYPE(T)                             \
public:                                            \
    static const ::engine::TypeInfo& staticType(); \
    const ::engine::TypeInfo& type() const override { return staticType(); }

#define ENGINE_CAT_(a, b) a##b
#define ENGINE_CAT(a, b) ENGINE_CAT_(a, b)

// In one .cpp file: registers T under NAME with registered base BASE (or void)
// and opens the body that describes its methods through `t`:
//
//   ENGINE_REGISTER_TYPE(Game::Splash, "Game.Splash", engine::Behaviour) {
//       t.method("DelayLoad", &Game::Splash::DelayLoad);
//   }
#define ENGINE_REGISTER_TYPE(T, NAME, BASE) ENGINE_REGISTER_TYPE_(T, NAME, BASE, __COUNTER__)
#define ENGINE_REGISTER_TYPE_(T, NAME, BASE, N)                                                        \
    static void ENGINE_CAT(engineDescribe_, N)(::engine::TypeBuilder<T>&);                             \
    const ::engine::TypeInfo& T::staticType() {                                                        \
        static const ::engine::TypeInfo& info =                                                        \
            ::engine::TypeRegistry::instance().define<T, BASE>(NAME, &ENGINE_CAT(engineDescribe_, N)); \
        return info;                                                                                   \
    }                                                                                                  \
    [[maybe_unused]] static const bool ENGINE_CAT(engineRegistered_, N) = (T::staticType(), true);     \
    static void ENGINE_CAT(engineDescribe_, N)([[maybe_unused]] ::engine::TypeBuilder<T> & t)
