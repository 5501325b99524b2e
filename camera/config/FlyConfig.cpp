/*
 * Supplies two built-in sets, "Default" and "Glide", both made by one helper, so they start with
 * equal values. LoadDefault builds them only when ResetToLoaded returns false, then moves the
 * table into LoadBuiltIn.
 */
#include "camera/config/FlyConfig.hpp"

#include "camera/config/ParamSetBuilder.hpp"

ENGINE_REGISTER_TYPE(Game::FlyConfig, "Game.FlyConfig", Game::Config) {}

namespace Game {

namespace {
// Each call creates new parameters, so changing a value in one set leaves the other alone. Both
// sets hold the same names and kinds in the same order, which lets ParamSet::CopyValuesFrom copy
// between them without allocating.
ConfigTypes::ParamSet flight() {
    return ConfigTypes::ParamSetBuilder()
        .Range("FOV", 60.0f, 20.0f, 100.0f)
        .Range("Distance", 2.0f, 0.0f, 10.0f)
        .Range("RotationSpeedX", 8.0f, 0.0f, 10.0f)
        .Range("RotationSpeedY", 5.0f, 0.0f, 10.0f)
        .Range("RotationYMax", 80.0f, 0.0f, 80.0f)
        .Range("RotationYMin", -80.0f, -80.0f, 0.0f)
        .Vector3("TargetOffset", {0.0f, 0.0f, 0.0f})
        .Range("FollowCoef", 1.0f, 0.0f, 10.0f)
        .Range("Spring", 0.0f, 0.0f, 1.0f)
        .Range("AutoYRotation", 0.0f, 0.0f, 1.0f)
        .Vector2("DeadZone", {0.0f, 0.0f})
        .Range("WhenRotateSpeed", 20.0f, 0.0f, 300.0f)
        .Range("SpeedRollback", 0.03f, 0.001f, 1.0f)
        .Range("AutoResetTimeout", 1.0f, 0.0f, 360.0f)
        .Range("AutoTurnMinSpeed", 5.0f, 0.1f, 720.0f)
        .Range("AutoTurnMaxSpeed", 180.0f, 1.0f, 720.0f)
        .Range("AutoTurnAcceleration", 1.1f, 1.0f, 10.0f)
        .Bool("AutoReset", true)
        .Bool("Orthographic", false)
        .Build();
}
}  // namespace

void FlyConfig::LoadDefault() {
    if (ResetToLoaded()) return;
    ConfigTypes::NamedTable<ParamSet> sets;
    sets.Put("Default", flight());
    sets.Put("Glide", flight());
    LoadBuiltIn(std::move(sets));
}

}  // namespace Game
