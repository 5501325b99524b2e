/*
 * Supplies one built-in set, "Default", and passes it to LoadBuiltIn. LoadDefault first asks
 * ResetToLoaded, so the set is built only when that returns false.
 */
#include "camera/config/DeadConfig.hpp"

#include "camera/config/ParamSetBuilder.hpp"

ENGINE_REGISTER_TYPE(Game::DeadConfig, "Game.DeadConfig", Game::Config) {}

namespace Game {

void DeadConfig::LoadDefault() {
    if (ResetToLoaded()) return;
    ConfigTypes::NamedTable<ParamSet> sets;
    // Put takes ownership of the finished set; the builder is a temporary that ends with this
    // statement.
    sets.Put("Default", ConfigTypes::ParamSetBuilder()
                            .Range("FOV", 60.0f, 20.0f, 100.0f)
                            .Range("Distance", 2.0f, 0.0f, 10.0f)
                            .Range("RotationSpeed", 0.5f, -10.0f, 10.0f)
                            .Range("Angle", 50.0f, 0.0f, 80.0f)
                            .Vector3("TargetOffset", {0.0f, 0.0f, 0.0f})
                            .Bool("Collision", true)
                            .Bool("Orthographic", false)
                            .Build());
    LoadBuiltIn(std::move(sets));
}

}  // namespace Game
