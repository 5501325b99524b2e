/*
 * Pulses a projector's field of view twice over a marked point. Project moves the object and
 * restarts the countdown in timeout, which onUpdate turns into a field of view. The projector is
 * looked up on waking and tested at each use, so without one the object still moves and the
 * countdown still runs.
 */
#include "camera/demo/RTSProjector.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Projector.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Extras::RTSProjector, "Game.Character.Extras.RTSProjector", engine::Behaviour) {}

namespace Game::Character::Extras {

void RTSProjector::onWake() {
    instance.set(*this);
    projector = engine::Ref<engine::Projector>(gameObject().get<engine::Projector>());
}

void RTSProjector::Project(engine::Vec3 position, engine::Color color) {
    if (engine::Projector* p = projector.get()) {
        if (p->material) p->material->setColor(color);
        p->setEnabled(true);
        p->fieldOfView = FovMax;
    }
    timeout = AnimTimeout;
    transform().setPosition(position + engine::Vec3::up() * Distance);
}

void RTSProjector::Enable() {
    if (engine::Projector* p = projector.get()) p->setEnabled(true);
}

void RTSProjector::Disable() {
    if (engine::Projector* p = projector.get()) p->setEnabled(false);
}

void RTSProjector::onUpdate() {
    engine::Projector* p = projector.get();
    timeout -= engine::Engine::current().time().delta();
    if (!p) return;
    // Testing AnimTimeout too keeps the division below from dividing by zero.
    if (timeout > 0.0f && AnimTimeout > 0.0f) {
        float s = timeout / AnimTimeout;
        // Folds the second half of the range onto the first to get two sweeps. With the defaults,
        // 0.375 s left gives s = 0.75, folded to 0.25, so 10 + 2 x 0.25 x 20 = 20.
        if (s > 0.5f) s -= 0.5f;
        p->fieldOfView = FovMin + 2.0f * s * (FovMax - FovMin);
    } else {
        p->fieldOfView = FovMax;
    }
}

void RTSProjector::remapReferences(const engine::CloneMap& map) { projector = map.map(projector); }

}  // namespace Game::Character::Extras
