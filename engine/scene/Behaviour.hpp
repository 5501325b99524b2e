#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace engine {

class Routine;
class RoutineHandle;

// Which callbacks a behaviour class overrides; the engine only calls those.
enum CallbackBits : std::uint32_t {
    kOnPhysicsStep = 1u << 0,
    kOnUpdate = 1u << 1,
    kOnPostUpdate = 1u << 2,
    kOnDevGui = 1u << 3,
    kOnAppEvents = 1u << 4,
    kOnAllCallbacks = 0xffffffffu,
};

// A component with an enabled flag and the engine's callbacks.
//
// Lifecycle: onWake once, when the object first becomes active in the
// hierarchy (even while the component is disabled); onEnable whenever it
// becomes enabled and active, synchronously inside setActive, setEnabled and
// instantiate; onStart once, before its first physics step or update;
// onDisable on the reverse of onEnable; onDestroy at the destroy flush, only
// for woken components.
class Behaviour : public Component {
public:
    static const TypeInfo& staticType();
    const TypeInfo& type() const override { return staticType(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    // Frame callbacks.
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onUpdate() {}
    virtual void onPostUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onDevGui() {}
    // Application events (pause and focus carry the new state).
    virtual void onAppPause(bool paused) { (void)paused; }
    virtual void onAppFocus(bool focused) { (void)focused; }
    virtual void onAppQuit() {}

    // Routines run on this behaviour (see RoutineScheduler). The first step
    // runs inside the call, up to the first wait.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    // Starts the by-name routine method of this behaviour's registered type.
    RoutineHandle startRoutine(std::string_view methodName);
    void stopRoutine(const RoutineHandle& handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed and repeating calls of registered methods by name (scaled time).
    // They survive disable and deactivation; destroy or cancel removes them.
    void callLater(std::string_view method, float delay);
    void callRepeating(std::string_view method, float firstDelay, float rate);
    void cancelCalls(std::string_view method);
    void cancelCalls();
    bool isCallPending(std::string_view method) const;
    bool isCallPending() const;

    std::uint32_t callbackMask() const { return callbacks_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), callbacks_(other.callbacks_) {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    World& world() const;

    bool enabled_ = true;
    std::uint32_t callbacks_ = kOnAllCallbacks;
    // Engine bookkeeping, never copied.
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    int priority_ = 0;
    std::uint64_t enableOrder_ = 0;  // set at the first enable; 0 = never enabled
    int routineCount_ = 0;
};

namespace detail {
// The callbacks T overrides, found from the types of its member pointers.
template <class T>
constexpr std::uint32_t callbackMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>) mask |= kOnPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Behaviour::*)()>) mask |= kOnUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onPostUpdate), void (Behaviour::*)()>) mask |= kOnPostUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onDevGui), void (Behaviour::*)()>) mask |= kOnDevGui;
    if constexpr (!std::is_same_v<decltype(&T::onAppPause), void (Behaviour::*)(bool)> ||
                  !std::is_same_v<decltype(&T::onAppFocus), void (Behaviour::*)(bool)> ||
                  !std::is_same_v<decltype(&T::onAppQuit), void (Behaviour::*)()>)
        mask |= kOnAppEvents;
    return mask;
}
}  // namespace detail

}  // namespace engine
