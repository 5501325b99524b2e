/*
 * Delivers one event to one component by looking the method name up in the component's type, then
 * either starting it as a routine or invoking it directly. The boolean result tells the sending
 * loop only whether the method exists, so a failed call still counts as received.
 */
#include "engine/animation/AnimationEvents.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine::detail {
namespace {

// An unlisted kind yields "no", so the message reads "takes no argument"; kind 2 gives "takes an
// int argument".
std::string_view argumentKind(std::size_t kind) {
    switch (kind) {
        case 1: return "a bool";
        case 2: return "an int";
        case 3: return "a float";
        case 4: return "a string";
        default: return "no";
    }
}

}  // namespace

bool deliverAnimationEvent(Component& component, const AnimationEvent& event) {
    const MethodInfo* method = component.type().findMethod(event.method);
    if (!method) return false;
    try {
        if (method->returnsRoutine) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->startRoutine(event.method);
        } else if (!method->invoke(component, event.argument)) {
            log::error("AnimationEvent '" + event.method + "': " + component.type().fullName + "." + event.method +
                           " takes " + std::string(argumentKind(method->argKind)) +
                           " argument, which the event does not carry",
                       &component);
        }
    } catch (const std::exception& e) {
        // Falls through to the true result, so a throwing method is not also reported as having no
        // receiver.
        log::exception(e, &component);
    }
    return true;
}

void reportUnreceivedAnimationEvent(const AnimationEvent& event, const Object* context) {
    log::error("AnimationEvent '" + event.method + "' has no receiver! Are you missing a component?", context);
}

}  // namespace engine::detail
