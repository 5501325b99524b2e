#pragma once
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/sensors/CastResult.hpp"

namespace engine {
class Image;
class RectTransform;
class Toggle;
class Transform;
}  // namespace engine

namespace Game {
class HitEntity;
class MultiCamera;
class Player;
class RangedWeapon;
}  // namespace Game

namespace Game::Character::CharacterController {

// The scene's aiming service: the on-screen crosshair, the auto-aim target
// under it (searched twice a second), the smoothed point the rope aims at,
// the stored auto-aim setting, and the shot rays of every ranged weapon and
// vehicle gun. Every cast overwrites the one shared result record, which the
// caller reads before the next cast.
class TargetManager : public engine::Behaviour {
    ENGINE_TYPE(TargetManager)

    // How far a shot goes on through a vehicle to the people in or behind it, metres.
    static constexpr float VehiclePierceRange = 4.0f;
    // The stored auto-aim setting.
    static constexpr std::string_view AutoAimKey = "AutoAim";
    // The layer "Character", set when the service wakes; -1 before.
    static inline int chatacterLayerNumber = -1;
    // Used where no camera is known: the engine camera's default far plane.
    static constexpr float DefaultFarClip = 1000.0f;

    // --- scene data and state, in declared order -------------------------------------
    // Layers the auto-aim ray can stop on.
    engine::LayerMask AimingLayerMask;
    // Layers shots hit.
    engine::LayerMask ShootingLayerMask;
    // The crosshair is hidden (during melee attacks).
    bool HideCrosshair = false;
    // The shared result of the last cast.
    CastResult castResult;
    engine::Ref<engine::Image> CrosshairImage;
    engine::Color CrosshairColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The crosshair's rest position (its screen point is the transform's position).
    engine::Ref<engine::RectTransform> CrosshairStart;
    // Share per second by which the rope aim point follows the crosshair target point.
    float autoAimPositioningSpeed = 1.0f;
    // Seconds between auto-aim searches.
    float aimingUpdateRate = 0.5f;
    // Where the crosshair should be, in screen space.
    engine::Vec3 crosshairImagePosition;
    // Auto-aim on (the stored setting once loaded).
    bool UseAutoAim = false;
    // The settings toggle that shows UseAutoAim.
    engine::Ref<engine::Toggle> AutoAimToggle;
    // The crosshair follows the target; set by the player every physics step.
    bool MoveCrosshair = true;
    // The crosshair turns red on the target; set by the player.
    bool ColorCrosshair = true;
    // The current auto-aim target; none when nothing living is under the crosshair.
    engine::Ref<engine::Transform> AutoAimTarget;
    // The camera of the screen rays; the camera manager's when not set.
    engine::Ref<Game::MultiCamera> Camera;
    // A humanoid's weapon hold point relative to its feet (not rotated).
    engine::Vec3 HumanoidWeaponHoldPosition{0.0f, 1.0f, 0.0f};
    // The smoothed crosshair point, in screen space.
    engine::Vec3 ropeAimPosition;
    engine::Ref<Game::Player> player;
    // The target's shoot offset, in world axes, as it was picked.
    engine::Vec3 autoAimOffset;

    TargetManager() = default;
    TargetManager(const TargetManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The service that woke last while it lives; nullptr before any woke.
    static TargetManager* Instance();

    // --- properties ------------------------------------------------------------------------
    // Zero without a target; otherwise autoAimOffset laid onto the target's
    // right, up and forward axes.
    engine::Vec3 TargetLocalOffset() const;
    engine::Vec3 RopeAimPosition() const { return ropeAimPosition; }
    // The crosshair image's position; the rest position without an image.
    engine::Vec3 CurrCrosshairPosition() const;

    // --- the setting ----------------------------------------------------------------------
    // Inverts UseAutoAim, shows it on the toggle, puts the crosshair back at
    // rest and stores the setting.
    void ChangeAutoAim();
    void SaveAutoAim();
    // UseAutoAim = the stored setting (true when none); the toggle shows it.
    void LoadAutoAim();

    // --- rays --------------------------------------------------------------------------------
    // The camera ray through the crosshair's rest position.
    engine::Ray GetCameraScreenPointToRay() const;
    // A camera shot with the weapon's AttackDistance as maximum (0, the far
    // clipping distance, without a weapon), from the muzzle.
    const CastResult& ShootFromCamera(HitEntity* owner, engine::Vec3 scatter, RangedWeapon* customWeapon = nullptr);
    // The camera-through-crosshair shot: the aim point is what the camera ray
    // through the crosshair hits on ShootingLayerMask past the owner's own
    // colliders (else its far end); the
    // shot runs from the weapon's muzzle (for a humanoid shot, from the
    // owner's hold point level with the muzzle) toward the aim point, along
    // the camera's forward when the aim point lies behind the muzzle (unless
    // the weapon ignores its muzzle direction), plus the scatter; that
    // direction (not renormalised) is handed back in shotDirection. A
    // maximum <= 0 is the far clipping distance. Without a weapon (none given,
    // none ranged in the player's hands) or without a camera nothing is cast:
    // the result is None at the shot's start and shotDirection is zero.
    const CastResult& ShootFromCamera(HitEntity* owner, engine::Vec3 scatter, engine::Vec3& shotDirection,
                                      float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShot);
    // A cast from the owner's position + HumanoidWeaponHoldPosition along the
    // direction; None at the origin without an owner.
    const CastResult& ShootAt(HitEntity* owner, engine::Vec3 direction, float maxDistance);
    // A cast from the point along the direction.
    const CastResult& ShootFromAt(HitEntity* owner, engine::Vec3 from, engine::Vec3 direction, float maxDistance);
    // The cast: the nearest collider on ShootingLayerMask within the maximum
    // (<= 0: the far clipping distance). Nothing hit: None, the ray's far end.
    // Else Default, its object, point and distance; the shooter's own entity
    // ends the cast there with no entity; another entity is recorded, and
    // makes it Enemy when it lives and is not Friendly to the owner; an enemy
    // vehicle lets the shot go on VehiclePierceRange metres on the "Character"
    // layer, where an entity found replaces the vehicle and its hit point.
    const CastResult& CastWithRay(HitEntity* owner, engine::Ray ray, float maxDistance);

    // --- callbacks ---------------------------------------------------------------------------
    // Becomes the instance; the "Character" layer.
    void onWake() override;
    // The player, the result, the camera; with a crosshair image and a rest
    // position the auto-aim search starts and the setting is loaded, else
    // auto-aim is off ("Crosshair Image is not set!" without an image).
    void onStart() override;
    // The rope aim point follows the crosshair target point; the crosshair.
    void onUpdate() override;
    void onDestroy() override;

    // The auto-aim search: the target is cleared; while enabled, the living
    // entity under the camera ray through the rest position (on
    // AimingLayerMask, as far as the far clipping distance) becomes it.
    void SlowUpdate();
    // Hides the crosshair, or places and colours it for the target.
    void UpdateCrosshair();

private:
    float farClip() const;
    engine::Vec3 restPosition() const;
    // The player of the service, taken again when the one kept is gone.
    Game::Player* currentPlayer();
    // The ranged weapon in the player's hands, or nullptr.
    RangedWeapon* playerRangedWeapon();
    // Empties the result: no object, no entity, None, along the direction for the whole length.
    void resetResult(engine::Vec3 origin, engine::Vec3 direction, float length);

    static engine::Ref<TargetManager> instance;
};

}  // namespace Game::Character::CharacterController
