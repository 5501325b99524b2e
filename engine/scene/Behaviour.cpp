/*
 * Keeps a behaviour's enabled flag and forwards its routine and delayed-call requests to the world
 * that holds its object. The world is found through the owning object, so apart from stopping a
 * routine by its handle, these requests need an attached component. The behaviour passes itself
 * along with each request to the world.
 */
#include "engine/scene/Behaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/routine/DelayedCalls.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Behaviour, "engine.Behaviour", engine::Component) {}

World& Behaviour::world() const { return gameObject().world(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Written before the world is told, so onEnabledChanged already reads the new value.
    enabled_ = enabled;
    world().onEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    // The flag alone is not enough: a component enabled on an inactive object has enabled_ true
    // and still gives false here.
    return enabled_ && enableDelivered_ && gameObject().activeInHierarchy() && !isBeingDestroyed();
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
    return world().routines().start(*this, std::move(routine), std::move(name));
}

RoutineHandle Behaviour::startRoutine(std::string_view methodName) {
    const MethodInfo* m = type().findMethod(methodName);
    // A registered method that does not return a routine is refused like an unknown name, and the
    // caller gets a default handle.
    if (!m || !m->returnsRoutine) {
        log::error("Coroutine '" + std::string(methodName) + "' couldn't be started!", this);
        return {};
    }
    // The method name becomes the routine's name, the one to give to stopRoutine.
    return startRoutine(m->makeRoutine(*this), std::string(methodName));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) { handle.stop(); }
void Behaviour::stopRoutine(std::string_view name) { world().routines().stop(*this, name); }
void Behaviour::stopAllRoutines() { world().routines().stopAll(*this); }

void Behaviour::callLater(std::string_view method, float delay) { world().calls().callLater(*this, method, delay); }
void Behaviour::callRepeating(std::string_view method, float firstDelay, float rate) {
    world().calls().callRepeating(*this, method, firstDelay, rate);
}
void Behaviour::cancelCalls(std::string_view method) { world().calls().cancel(*this, method); }
void Behaviour::cancelCalls() { world().calls().cancel(*this); }
bool Behaviour::isCallPending(std::string_view method) const { return world().calls().isPending(*this, method); }
bool Behaviour::isCallPending() const { return world().calls().isPending(*this); }

}  // namespace engine
