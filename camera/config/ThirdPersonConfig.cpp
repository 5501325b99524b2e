/*
 * Builds the table of on-foot modes by deriving variants from one base set. The helpers form a
 * chain: defaults feeds withoutFollow, which feeds aiming and nearWalls, so a changed base value
 * reaches each mode that does not override it. LoadDefault requests the table only when
 * ResetToLoaded returns false.
 */
#include "camera/config/ThirdPersonConfig.hpp"

#include "camera/config/ParamSetBuilder.hpp"

ENGINE_REGISTER_TYPE(Game::ThirdPersonConfig, "Game.ThirdPersonConfig", Game::Config) {}

namespace Game {

namespace {

// The "Default" set; every other mode starts from it.
ConfigTypes::ParamSet defaults() {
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
        .Range("DefaultYRotation", 0.0f, -80.0f, 80.0f)
        .Range("AutoYRotation", 0.0f, 0.0f, 1.0f)
        .Vector2("DeadZone", {0.0f, 0.0f})
        .Bool("Orthographic", false)
        .Build();
}

// Put swaps the entry in place, so names and order still match defaults. The whole parameter is
// replaced, so the limits are restated: the value goes from 1 to 0 and the range stays 0 to 10.
ConfigTypes::ParamSet withoutFollow() {
    ConfigTypes::ParamSet set = defaults();
    set.Put("FollowCoef", std::make_unique<ConfigTypes::RangeParam>(0.0f, 0.0f, 10.0f));
    return set;
}

// Inherits the zero "FollowCoef" and lowers "FOV" from 60 to 40.
ConfigTypes::ParamSet aiming() {
    ConfigTypes::ParamSet set = withoutFollow();
    set.Put("FOV", std::make_unique<ConfigTypes::RangeParam>(40.0f, 20.0f, 100.0f));
    return set;
}

// Narrows the two rotation limits from 80 and -80 to 50 and -50, on top of the zero "FollowCoef".
ConfigTypes::ParamSet nearWalls() {
    ConfigTypes::ParamSet set = withoutFollow();
    set.Put("RotationYMax", std::make_unique<ConfigTypes::RangeParam>(50.0f, 0.0f, 80.0f));
    set.Put("RotationYMin", std::make_unique<ConfigTypes::RangeParam>(-50.0f, -80.0f, 0.0f));
    return set;
}

}  // namespace

// Every mode gets its own set from a separate helper call, so no parameters are shared between
// modes or between callers.
ConfigTypes::NamedTable<Config::ParamSet> ThirdPersonConfig::BuiltInSets() {
    ConfigTypes::NamedTable<ParamSet> sets;
    sets.Put("Default", defaults());
    sets.Put("Crouch", defaults());
    sets.Put("Aim", aiming());
    sets.Put("Sprint", defaults());
    sets.Put("Ragdoll", defaults());
    sets.Put("MeleeAim", aiming());
    sets.Put("WallClimb", withoutFollow());
    sets.Put("BigFoot", withoutFollow());
    sets.Put("MechSpider", withoutFollow());
    sets.Put("SuperFly", withoutFollow());
    sets.Put("SuperFlySprint", withoutFollow());
    sets.Put("SuperFlyNearWalls", nearWalls());
    return sets;
}

void ThirdPersonConfig::LoadDefault() {
    if (ResetToLoaded()) return;
    LoadBuiltIn(BuiltInSets());
}

}  // namespace Game
