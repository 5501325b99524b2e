#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/core/WeaponKinds.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class GunSFX;

// The scene-wide hub of the shared shot effects: one muzzle flash per kind of
// shot (gun, laser, alternative laser), moved to the muzzle of each shot, and
// the bullet trace.
class WeaponManager : public engine::Behaviour {
    ENGINE_TYPE(WeaponManager)

    engine::Ref<GunSFX> GunShotSfx;
    engine::Ref<GunSFX> LaserShotSfx;
    engine::Ref<GunSFX> AlternativeLaserShotSfx;
    // Whether the flash window counts down each frame.
    bool DoFlash = true;
    // Seconds a flash window stays open.
    float FlashDuration = 0.1f;
    engine::Ref<engine::GameObject> chooseWeaponPanel;
    float flashTimeout = 0.0f;
    bool isFlashing = false;

    WeaponManager() = default;
    WeaponManager(const WeaponManager&) = default;

    // The manager that woke last while it lives; nullptr when there is none.
    static WeaponManager* Instance();

    // Opens the flash window and plays the type's emitter at the parent's
    // position along its forward axis.
    void StartShootSFX(const engine::Transform& parent, ShotSFXType type);
    // The bullet trace at the parent's position along the shot; the trace
    // object and the length are not used by the shared trace.
    void StartTraceSfx(const engine::Transform& parent, engine::GameObject* traceSfx, engine::Vec3 shootDirection,
                       float traceLength);
    // AlternativeLaser and Laser have their own emitters; every other type is the gun's.
    GunSFX* GetShotSFX(ShotSFXType type) const;
    void StopShootSFX() { isFlashing = false; }
    // Closes the window and takes the three emitters back under the manager
    // (before a body that carried them goes away).
    void ResetShootSFX();
    // Hides the choose-weapon panel and resumes the game through the game screen.
    void CloseWeaponPanel();

    void onWake() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Ref<WeaponManager> instance;
};

}  // namespace Game
