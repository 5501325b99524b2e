#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory_resource>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game::GlobalComponent {

// Keeps the one-shot callbacks that run just before a particular pooled
// object goes back to its pool.
class PoolEventProcessor {
public:
    // A callback taking the pooled object. Two callbacks are equal when they
    // call the same operation on the same target (member form, or the same
    // free function); a callable made from a lambda is equal only to its own
    // copies. A member callback whose target died counts as missing.
    class PoolEvent {
    public:
        PoolEvent() = default;

        // target.*operation(poolingObject)
        template <class T>
        requires std::is_base_of_v<engine::Object, T> PoolEvent(T& target, void (T::*operation)(engine::GameObject&)) {
            static_assert(sizeof(operation) <= kOperationSize, "member function pointer too large to store");
            invoke_ = &callMember<T>;
            same_ = &sameMember<T>;
            target_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(&target));
            std::memcpy(operation_, &operation, sizeof(operation));
        }
        // A free function.
        PoolEvent(void (*function)(engine::GameObject&)) {
            if (!function) return;
            invoke_ = &callFunction;
            same_ = &sameFunction;
            std::memcpy(operation_, &function, sizeof(function));
        }
        // Any other callable.
        template <class F>
        requires(!std::is_same_v<std::decay_t<F>, PoolEvent> &&
                 !std::is_same_v<std::decay_t<F>, void (*)(engine::GameObject&)> &&
                 !std::is_function_v<std::remove_reference_t<F>> &&
                 std::is_invocable_v<std::decay_t<F>&, engine::GameObject&>) PoolEvent(F&& callable)
            : callable_(std::forward<F>(callable)) {
            if (!callable_) return;
            invoke_ = &callCallable;
            identity_ = nextIdentity();
        }

        // Missing: empty, or a member callback whose target is gone.
        bool missing() const { return !invoke_ || (target_.key() != 0 && !target_.alive()); }
        void operator()(engine::GameObject& poolingObject) const {
            if (!missing()) invoke_(*this, poolingObject);
        }

        friend bool operator==(const PoolEvent& a, const PoolEvent& b);

    private:
        static constexpr std::size_t kOperationSize = sizeof(void(engine::Object::*)());
        using Invoke = void (*)(const PoolEvent&, engine::GameObject&);
        using Same = bool (*)(const PoolEvent&, const PoolEvent&);

        template <class T>
        static void callMember(const PoolEvent& e, engine::GameObject& o) {
            void (T::*operation)(engine::GameObject&) = nullptr;
            std::memcpy(&operation, e.operation_, sizeof(operation));
            (static_cast<T*>(e.target_.get())->*operation)(o);
        }
        template <class T>
        static bool sameMember(const PoolEvent& a, const PoolEvent& b) {
            void (T::*x)(engine::GameObject&) = nullptr;
            void (T::*y)(engine::GameObject&) = nullptr;
            std::memcpy(&x, a.operation_, sizeof(x));
            std::memcpy(&y, b.operation_, sizeof(y));
            return x == y;
        }
        static void callFunction(const PoolEvent& e, engine::GameObject& o) {
            void (*function)(engine::GameObject&) = nullptr;
            std::memcpy(&function, e.operation_, sizeof(function));
            function(o);
        }
        static bool sameFunction(const PoolEvent& a, const PoolEvent& b) {
            return std::memcmp(a.operation_, b.operation_, sizeof(void (*)(engine::GameObject&))) == 0;
        }
        static void callCallable(const PoolEvent& e, engine::GameObject& o) { e.callable_(o); }
        static std::uint64_t nextIdentity();

        Invoke invoke_ = nullptr;
        Same same_ = nullptr;  // null for callables (compared by identity)
        engine::Ref<engine::Object> target_;
        alignas(void*) unsigned char operation_[kOperationSize] = {};
        std::function<void(engine::GameObject&)> callable_;
        std::uint64_t identity_ = 0;
    };

    PoolEventProcessor();
    PoolEventProcessor(const PoolEventProcessor&) = delete;
    PoolEventProcessor& operator=(const PoolEventProcessor&) = delete;

    // Appends the callback to the object's list (made on first use) unless the
    // list already holds an equal one. Returns whether it was added.
    bool AddBeforeReturnToPoolEvent(engine::GameObject& gameObject, PoolEvent poolEvent);

    // Runs the object's callbacks newest first, then empties the list, so each
    // registration runs at most once. The length is read again before each
    // call, so callbacks that add or remove entries are seen as the walk goes.
    // A callback that throws is logged as an error (its message, a line break
    // and what is known of where it came from) and the walk goes on.
    void InvokeBeforeReturnToPoolEvents(engine::GameObject& gameObject);

    // Callbacks registered for the object now.
    std::size_t CountFor(const engine::GameObject& gameObject) const;

private:
    // Lists are kept per object for its next use; nodes come from a pool, so a
    // steady game allocates nothing here.
    std::pmr::unsynchronized_pool_resource memory_;
    std::pmr::unordered_map<std::uint64_t, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};

}  // namespace Game::GlobalComponent
