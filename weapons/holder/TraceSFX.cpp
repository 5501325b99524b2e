/*
 * Runs the base gun effect's wake, then makes this object the one that Instance returns.
 */
#include "weapons/holder/TraceSFX.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TraceSFX, "Game.TraceSFX", engine::Behaviour) {}

engine::Ref<TraceSFX> TraceSFX::instance;

TraceSFX* TraceSFX::Instance() { return instance.get(); }

void TraceSFX::onWake() {
    GunSFX::onWake();
    instance = engine::Ref<TraceSFX>(this);
}

}  // namespace Game
