/*
 * Supplies the built-in parameter sets of the camera collision and passes them to the base class,
 * which lays the configuration text over them.
 */
#include "camera/config/CollisionConfig.hpp"

#include "camera/config/ParamSetBuilder.hpp"

ENGINE_REGISTER_TYPE(Game::CollisionConfig, "Game.CollisionConfig", Game::Config) {}

namespace Game {

namespace {
ConfigTypes::ParamSet collision() {
    // Each range gives its value first, then its lower and upper limit; the loader also checks
    // values from the text against these limits. The view tests look parameters up by these names,
    // so a renamed one has to change there too.
    return ConfigTypes::ParamSetBuilder()
        .Range("MinDistance", 0.5f, 0.0f, 10.0f)
        .Range("ReturnSpeed", 0.4f, 0.0f, 1.0f)
        .Range("ClipSpeed", 0.05f, 0.0f, 1.0f)
        .String("IgnoreCollisionTag", "Player")
        .String("TransparentCollisionTag", "CameraTransparent")
        .Range("TargetSphereRadius", 0.5f, 0.0f, 1.0f)
        .Range("RaycastTolerance", 0.5f, 0.0f, 1.0f)
        .Range("TargetClipSpeed", 0.1f, 0.0f, 1.0f)
        .Range("ReturnTargetSpeed", 0.1f, 0.0f, 1.0f)
        .Range("SphereCastRadius", 0.1f, 0.0f, 1.0f)
        .Range("SphereCastTolerance", 0.5f, 0.0f, 1.0f)
        .Selection("CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"})
        .Vector2("ConeRadius", {0.5f, 1.0f})
        .Range("ConeSegments", 3.0f, 3.0f, 10.0f)
        .Range("HeadOffset", 1.6f, 0.0f, 10.0f)
        .Range("NearClipPlane", 0.01f, 0.0f, 1.0f)
        .Build();
}
}  // namespace

void CollisionConfig::LoadDefault() {
    // Succeeds on every call after the first load, so the sets are built in code just once.
    if (ResetToLoaded()) return;
    ConfigTypes::NamedTable<ParamSet> sets;
    sets.Put("Default", collision());
    sets.Put("Transformer", collision());
    LoadBuiltIn(std::move(sets));
}

}  // namespace Game
