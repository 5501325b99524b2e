/*
 * A unit that moves only when DoUpdate is called and keeps itself listed in its container from
 * waking to destruction.
 */
#include "foundation/testscenes/SimpleUnit.hpp"

#include "engine/math/Random.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/testscenes/UpdateContainer.hpp"

ENGINE_REGISTER_TYPE(Game::SimpleUnit, "Game.SimpleUnit", engine::Behaviour) {}

namespace Game {

void SimpleUnit::DoUpdate(float dt, float multiplier) {
    engine::Transform& t = transform();
    t.setPosition(t.position() + velocity * multiplier * dt);
}

void SimpleUnit::onWake() {
    m_Transfrom = engine::Ref<engine::Transform>(&transform());
    velocity = engine::Random::global().insideUnitSphere() * 10.0f;
    // Without a container set by now the unit is never listed here, since waking is its one
    // attempt.
    if (UpdateContainer* c = m_Container.get()) c->Add(*this);
}

void SimpleUnit::onDestroy() {
    if (UpdateContainer* c = m_Container.get()) c->Remove(*this);
}

}  // namespace Game
