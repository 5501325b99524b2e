#pragma once
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace engine {

// Fades a canvas group's alpha to `to` over `duration` seconds (real time when
// `unscaled`). The tween dies silently with the group.
inline Tween fadeAlpha(Tweens& tweens, CanvasGroup& group, float to, float duration, bool unscaled = false) {
    Ref<CanvasGroup> ref(&group);
    Tween t = tweens.to(
        Ref<Object>(&group), [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (ref) ref->setAlpha(a);
        },
        to, duration);
    t.setUpdate(unscaled);
    return t;
}

}  // namespace engine
