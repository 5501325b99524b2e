#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/ListenerId.hpp"

namespace engine {
namespace detail {

// Out-of-line helpers, so that every instantiation does not carry the logging code.
ListenerId nextListenerId();
void reportListenerException(const std::exception& e, const Object* owner);
void reportUnknownListenerException(const Object* owner);
void reportRefusedListener(const char* why);

template <class T>
concept ListenerOwner = std::is_class_v<T> && std::is_base_of_v<Object, T>;

template <class M, class T, class... Args>
concept MemberListener = std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args&...>;

// Any callable but member and plain function pointers, which have their own
// overloads (they are removable by value; a callable is removable by token).
template <class F, class... Args>
concept CallableListener =
    !std::is_member_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, void (*)(Args...)> &&
    !std::is_function_v<std::remove_reference_t<F>> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
    std::is_invocable_v<std::decay_t<F>&, Args&...> && std::is_constructible_v<std::function<void(Args...)>, F>;

// Storage and raising of a multicast listener list; Event and EventChannel
// add only the raising order on top of it.
//
// Listeners are kept in registration order (their tokens grow along the
// list). The list is held through a shared pointer, and a change made while a
// raise holds it is made on a fresh copy (copy-on-write), so a raise in which
// nobody adds or removes allocates nothing and nested raises of the same list
// work. Two ways to walk it:
// - raiseSnapshot walks the list as it was when the raise began: changes made
//   by listeners apply from the next raise;
// - raiseLiveNewestFirst reads the current list before each call: a listener
//   removed before its turn is not called, one added during the raise waits
//   for the next raise, and nobody is called twice.
//
// A listener with an owner is skipped once its owner is gone and then pruned.
// An exception escaping a listener is logged and the raise goes on with the
// next one. Main thread only; the list must outlive a raise in progress.
//
// Copying gives an empty list: listeners subscribe to one instance, so a copy
// (an instantiated clone, say) starts without the original's subscribers.
template <class... Args>
class ListenerList {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "listener arguments are passed to each listener in turn, so they cannot be rvalue references");

    struct Entry;
    using Invoke = void (*)(const Entry&, Object* owner, Args... args);
    using Same = bool (*)(const Entry&, const Entry&);
    using Function = void (*)(Args...);

    // Room for a member function pointer of any class (the largest pointer stored).
    static constexpr std::size_t kTargetSize = sizeof(void(Object::*)());

    struct Entry {
        Invoke invoke = nullptr;
        Same same = nullptr;  // member and function listeners: compares the stored pointers as their own type
        Ref<Object> owner;    // key 0 for a listener without owner
        ListenerId id;
        alignas(void*) unsigned char target[kTargetSize] = {};  // the member or function pointer
        std::function<void(Args...)> callable;                  // callable listeners only

        bool owned() const { return owner.key() != 0; }
        bool ownerGone() const { return owned() && !owner.alive(); }
    };
    using List = std::vector<Entry>;

public:
    ListenerList() = default;
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }  // subscribers are never copied
    ListenerList(ListenerList&&) noexcept = default;
    ListenerList& operator=(ListenerList&&) noexcept = default;

    // --- adding; duplicates are allowed. Each add returns the listener's token,
    // or an empty token (with an error log) when the listener is unusable.

    // A member function of an owner object; removable by (owner, method) or token.
    template <ListenerOwner T, class M>
    requires MemberListener<M, T, Args...> ListenerId add(T& owner, M method) { return addMember<T>(&owner, method); }
    template <ListenerOwner T, class M>
    requires MemberListener<M, T, Args...> ListenerId add(T* owner, M method) { return addMember<T>(owner, method); }
    template <ListenerOwner T, class M>
    requires MemberListener<M, T, Args...> ListenerId add(const Ref<T>& owner, M method) {
        return addMember<T>(owner.get(), method);
    }

    // A free or static function; removable by pointer or token.
    ListenerId add(Function fn) {
        if (!fn) {
            reportRefusedListener("the function is null");
            return {};
        }
        Entry e = functionEntry(fn);
        return insert(std::move(e));
    }

    // Any other callable (lambda, functor, std::function); removable by token only.
    template <class F>
    requires CallableListener<F, Args...> ListenerId add(F&& fn) {
        return addCallable(Ref<Object>(), std::forward<F>(fn));
    }

    // A callable bound to an owner: removable by token, dropped when the owner dies.
    template <ListenerOwner T, class F>
    requires CallableListener<F, Args...> ListenerId add(T& owner, F&& fn) {
        return addOwnedCallable(&owner, std::forward<F>(fn));
    }
    template <ListenerOwner T, class F>
    requires CallableListener<F, Args...> ListenerId add(T* owner, F&& fn) {
        return addOwnedCallable(owner, std::forward<F>(fn));
    }
    template <ListenerOwner T, class F>
    requires CallableListener<F, Args...> ListenerId add(const Ref<T>& owner, F&& fn) {
        return addOwnedCallable(owner.get(), std::forward<F>(fn));
    }

    // Replaces every listener with this one (any form add takes).
    template <class... L>
    requires requires(ListenerList& list, L&&... l) { list.add(std::forward<L>(l)...); }
    ListenerId assign(L&&... listener) {
        clear();
        return add(std::forward<L>(listener)...);
    }

    // --- removing. Each remove takes out the last (most recently added) equal
    // listener; true when one was removed, false (and nothing changes) when none matched.

    template <ListenerOwner T, class M>
    requires std::is_member_function_pointer_v<M>
    bool remove(T& owner, M method) { return removeLast(memberProbe<T>(&owner, method)); }
    template <ListenerOwner T, class M>
    requires std::is_member_function_pointer_v<M>
    bool remove(T* owner, M method) { return owner && removeLast(memberProbe<T>(owner, method)); }
    template <ListenerOwner T, class M>
    requires std::is_member_function_pointer_v<M>
    bool remove(const Ref<T>& owner, M method) {
        // By key, so that this works on a handle whose owner has just died.
        const Entry probe = memberProbe<T>(nullptr, method);
        return removeWhere([&](const Entry& e) { return equal(e, probe, owner.key()); });
    }
    bool remove(Function fn) { return fn && removeLast(functionEntry(fn)); }
    bool remove(ListenerId id) {
        if (!id) return false;
        return removeWhere([id](const Entry& e) { return e.id == id; });
    }

    // True when an equal listener is registered (owners that died do not count).
    template <ListenerOwner T, class M>
    requires std::is_member_function_pointer_v<M>
    bool contains(T& owner, M method) const {
        Entry probe = memberProbe<T>(&owner, method);
        return findLast([&](const Entry& e) { return !e.ownerGone() && equal(e, probe); }) != kNone;
    }
    bool contains(Function fn) const {
        Entry probe = functionEntry(fn);
        return fn && findLast([&](const Entry& e) { return equal(e, probe); }) != kNone;
    }
    bool contains(ListenerId id) const {
        return id && findLast([id](const Entry& e) { return e.id == id && !e.ownerGone(); }) != kNone;
    }

    void clear() {
        if (entries_ && entries_.use_count() == 1) entries_->clear();  // keeps the capacity
        else entries_.reset();                                         // a raise in progress keeps its snapshot
    }

    // Listeners that would be called: owners that died are not counted.
    std::size_t count() const {
        if (!entries_) return 0;
        std::size_t n = 0;
        for (const Entry& e : *entries_)
            if (!e.ownerGone()) ++n;
        return n;
    }
    bool empty() const { return count() == 0; }

protected:
    // Calls every listener of the list as it is now once, oldest first or
    // newest first; changes made meanwhile apply from the next raise.
    void raiseSnapshot(bool newestFirst, Args... args) {
        std::shared_ptr<const List> snapshot = entries_;
        if (!snapshot || snapshot->empty()) return;
        bool sawGone = false;
        const std::size_t n = snapshot->size();
        for (std::size_t k = 0; k < n; ++k) {
            const Entry& e = (*snapshot)[newestFirst ? n - 1 - k : k];
            call(e, sawGone, args...);
        }
        if (sawGone) pruneGone();
    }

    // Calls the listeners registered when the raise began, newest first,
    // reading the current list before each call: each next one is the newest
    // still registered that is older than the one just called.
    void raiseLiveNewestFirst(Args... args) {
        if (!entries_ || entries_->empty()) return;
        std::uint64_t below = entries_->back().id.value + 1;  // later registrations have larger tokens
        bool sawGone = false;
        for (;;) {
            // Held for the call, so an entry removed by its own listener stays alive.
            std::shared_ptr<const List> current = entries_;
            if (!current) break;
            const auto next = std::lower_bound(current->begin(), current->end(), below,
                                               [](const Entry& e, std::uint64_t id) { return e.id.value < id; });
            if (next == current->begin()) break;
            const Entry& e = *std::prev(next);
            below = e.id.value;
            call(e, sawGone, args...);
        }
        if (sawGone) pruneGone();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Calls one listener; false (and sawGone set) when its owner is gone. An
    // exception is logged and swallowed.
    static bool call(const Entry& e, bool& sawGone, Args&... args) {
        Object* owner = nullptr;
        if (e.owned()) {
            owner = e.owner.get();
            if (!owner) {
                sawGone = true;
                return false;
            }
        }
        try {
            e.invoke(e, owner, args...);
        } catch (const std::exception& ex) {
            reportListenerException(ex, e.owner.get());
        } catch (...) {
            reportUnknownListenerException(e.owner.get());
        }
        return true;
    }

    template <class T, class M>
    static void callMember(const Entry& e, Object* owner, Args... args) {
        M method{};
        std::memcpy(&method, e.target, sizeof(M));
        std::invoke(method, static_cast<T*>(owner), args...);
    }
    // Compares two stored member pointers typed as M (never their raw bytes).
    template <class M>
    static bool sameMember(const Entry& a, const Entry& b) {
        M ma{}, mb{};
        std::memcpy(&ma, a.target, sizeof(M));
        std::memcpy(&mb, b.target, sizeof(M));
        return ma == mb;
    }
    static void callFunction(const Entry& e, Object*, Args... args) {
        Function fn = nullptr;
        std::memcpy(&fn, e.target, sizeof(Function));
        fn(args...);
    }
    static bool sameFunction(const Entry& a, const Entry& b) {
        Function fa = nullptr, fb = nullptr;
        std::memcpy(&fa, a.target, sizeof(Function));
        std::memcpy(&fb, b.target, sizeof(Function));
        return fa == fb;
    }
    static void callCallable(const Entry& e, Object*, Args... args) { e.callable(args...); }

    // Equality of value listeners: same owner identity and the same pointer.
    // Callable listeners are equal only to themselves (by token).
    static bool equal(const Entry& stored, const Entry& probe, std::uint64_t probeOwnerKey) {
        return stored.same && stored.same == probe.same && stored.owner.key() == probeOwnerKey &&
               stored.same(stored, probe);
    }
    static bool equal(const Entry& stored, const Entry& probe) { return equal(stored, probe, probe.owner.key()); }

    template <class T, class M>
    static Entry memberProbe(T* owner, M method) {
        static_assert(sizeof(M) <= kTargetSize, "member function pointer too large to store");
        Entry e;
        e.invoke = &callMember<T, M>;
        e.same = &sameMember<M>;
        e.owner = Ref<Object>(static_cast<Object*>(owner));
        std::memcpy(e.target, &method, sizeof(M));
        return e;
    }
    static Entry functionEntry(Function fn) {
        Entry e;
        e.invoke = &callFunction;
        e.same = &sameFunction;
        std::memcpy(e.target, &fn, sizeof(Function));
        return e;
    }

    template <class T, class M>
    ListenerId addMember(T* owner, M method) {
        if (!owner) {
            reportRefusedListener("its owner is empty or destroyed");
            return {};
        }
        if (method == nullptr) {
            reportRefusedListener("the member function is null");
            return {};
        }
        return insert(memberProbe<T>(owner, method));
    }

    template <class F>
    ListenerId addOwnedCallable(Object* owner, F&& fn) {
        if (!owner) {
            reportRefusedListener("its owner is empty or destroyed");
            return {};
        }
        return addCallable(Ref<Object>(owner), std::forward<F>(fn));
    }

    template <class F>
    ListenerId addCallable(Ref<Object> owner, F&& fn) {
        Entry e;
        e.callable = std::function<void(Args...)>(std::forward<F>(fn));
        if (!e.callable) {
            reportRefusedListener("the callable is empty");
            return {};
        }
        e.invoke = &callCallable;
        e.owner = owner;
        return insert(std::move(e));
    }

    ListenerId insert(Entry e) {
        e.id = nextListenerId();
        const ListenerId id = e.id;
        List& list = writable();
        std::erase_if(list, [](const Entry& x) {
            return x.ownerGone();
        });  // a list that is never raised does not grow with the dead
        list.push_back(std::move(e));
        return id;
    }

    // The list, made private to this object first when a raise still reads it.
    List& writable() {
        if (!entries_) entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1) entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }

    template <class Pred>
    std::size_t findLast(Pred pred) const {
        if (!entries_) return kNone;
        const List& list = *entries_;
        for (std::size_t i = list.size(); i-- > 0;)
            if (pred(list[i])) return i;
        return kNone;
    }

    template <class Pred>
    bool removeWhere(Pred pred) {
        const std::size_t i = findLast(pred);
        if (i == kNone) return false;
        List& list = writable();  // same indices in a fresh copy
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }

    bool removeLast(const Entry& probe) {
        return removeWhere([&](const Entry& e) { return equal(e, probe); });
    }

    void pruneGone() {
        if (findLast([](const Entry& e) { return e.ownerGone(); }) == kNone) return;
        std::erase_if(writable(), [](const Entry& e) { return e.ownerGone(); });
    }

    std::shared_ptr<List> entries_;  // null until the first add
};

}  // namespace detail
}  // namespace engine
