/*
 * Places the crosshair, searches for an auto-aim target and casts shots. SlowUpdate runs at
 * intervals and picks the target under the crosshair's rest point; onUpdate turns it into a screen
 * position every frame, which the image approaches gradually while auto-aim is on. A camera shot
 * first casts through the displayed crosshair to find an aim point, then casts from the muzzle
 * side towards it. The shooting methods fill the one castResult and return a reference to it, so a
 * caller must copy what it needs before the next shot.
 */
#include "player/aiming/TargetManager.hpp"

#include <array>

#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/core/Friendliness.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::TargetManager,
                     "Game.Character.CharacterController.TargetManager", engine::Behaviour) {
    // callRepeating in onStart names the method by this string, so the two must stay the same.
    t.method("SlowUpdate", &Game::Character::CharacterController::TargetManager::SlowUpdate);
}

namespace Game::Character::CharacterController {

namespace {

const engine::Color kTargetColor{1.0f, 0.0f, 0.0f, 1.0f};
// Hits examined along the crosshair's ray for the aim point, nearest first.
constexpr std::size_t kAimHits = 8;

// The damageable thing a collider belongs to: on its object or above it.
HitEntity* entityOf(const engine::RaycastHit& hit) {
    engine::Collider* c = hit.collider.get();
    return c ? c->gameObject().getInParent<HitEntity>() : nullptr;
}

}  // namespace

engine::Ref<TargetManager> TargetManager::instance;

TargetManager* TargetManager::Instance() { return instance.get(); }

void TargetManager::remapReferences(const engine::CloneMap& map) {
    CrosshairImage = map.map(CrosshairImage);
    CrosshairStart = map.map(CrosshairStart);
    AutoAimToggle = map.map(AutoAimToggle);
    AutoAimTarget = map.map(AutoAimTarget);
    Camera = map.map(Camera);
    player = map.map(player);
}

void TargetManager::onWake() {
    instance = engine::Ref<TargetManager>(this);
    chatacterLayerNumber = engine::Engine::current().settings().layerFromName("Character");
}

void TargetManager::onDestroy() {
    // A later one may have taken over the instance in its onWake, and destroying the older one
    // must not clear that.
    if (instance.get() == this) instance = nullptr;
}

void TargetManager::onStart() {
    player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    castResult = CastResult{};
    // A camera already assigned is kept; the manager's is only the fallback. This has to come
    // before the first SlowUpdate, which gives up without a camera.
    if (!Camera)
        if (CameraManager* manager = CameraManager::Instance()) Camera = manager->ViewCamera;
    if (!CrosshairImage) engine::log::warning("Crosshair Image is not set!", this);
    if (CrosshairImage && CrosshairStart) {
        crosshairImagePosition = restPosition();
        // The first search runs at once, as the repeating call starts only after aimingUpdateRate
        // has passed.
        SlowUpdate();
        callRepeating("SlowUpdate", aimingUpdateRate, aimingUpdateRate);
        LoadAutoAim();
    } else {
        // Without both the image and its rest point auto-aim is off here, and the stored setting
        // is left as it was.
        UseAutoAim = false;
    }
}

// --- properties --------------------------------------------------------------------------------

engine::Vec3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.get();
    if (!target) return {};
    // The offset is given along the target's own axes, so the aim point turns with the target: (0,
    // 1.5, 0) stays 1.5 towards its head even when it lies down.
    return target->right() * autoAimOffset.x + target->up() * autoAimOffset.y + target->forward() * autoAimOffset.z;
}

engine::Vec3 TargetManager::CurrCrosshairPosition() const {
    // This is the place shown on the screen, which can lag behind the goal crosshairImagePosition
    // while the image glides.
    if (const engine::Image* image = CrosshairImage.get()) return image->transform().position();
    return restPosition();
}

engine::Vec3 TargetManager::restPosition() const {
    const engine::RectTransform* rest = CrosshairStart.get();
    return rest ? rest->position() : engine::Vec3{};
}

float TargetManager::farClip() const {
    const MultiCamera* camera = Camera.get();
    return camera ? camera->farClipPlane() : DefaultFarClip;
}

Game::Player* TargetManager::currentPlayer() {
    // Looked up again while the reference is empty, so a hero that did not exist yet in onStart is
    // still found.
    if (!player) player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    return player.get();
}

RangedWeapon* TargetManager::playerRangedWeapon() {
    Game::Player* p = currentPlayer();
    const WeaponController* holder = p ? p->gameObject().get<WeaponController>() : nullptr;
    return holder ? dynamic_cast<RangedWeapon*>(holder->CurrentWeapon()) : nullptr;
}

// --- the setting -------------------------------------------------------------------------------

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    // Without notifying: the toggle's change is what called this.
    if (engine::Toggle* toggle = AutoAimToggle.get()) toggle->setIsOnWithoutNotify(UseAutoAim);
    crosshairImagePosition = restPosition();
    // Once auto-aim is off, onUpdate stops moving the image; without this step it would stay
    // wherever it last stood.
    if (engine::Image* image = CrosshairImage.get()) image->transform().setPosition(crosshairImagePosition);
    SaveAutoAim();
}

void TargetManager::SaveAutoAim() { BaseProfile::StoreValue(UseAutoAim, AutoAimKey); }

void TargetManager::LoadAutoAim() {
    UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    if (engine::Toggle* toggle = AutoAimToggle.get()) toggle->setIsOnWithoutNotify(UseAutoAim);
}

// --- the crosshair and the auto-aim search -----------------------------------------------------

void TargetManager::SlowUpdate() {
    // Cleared first, so that each early return below leaves no target.
    AutoAimTarget = nullptr;
    if (!enabled()) return;
    const MultiCamera* camera = Camera.get();
    if (!camera) return;
    // The search looks through the rest point and not through the moving crosshair, so a crosshair
    // drawn to a target cannot influence the next choice.
    const engine::Ray ray = camera->ScreenPointToRay(restPosition());
    const auto hit = engine::physics().raycast(ray.origin, ray.direction, camera->farClipPlane(), AimingLayerMask);
    if (!hit) return;
    HitEntity* entity = entityOf(*hit);
    // Any living entity qualifies; its faction is not examined here, only later when a shot is
    // cast.
    if (!entity || entity->IsDead()) return;
    AutoAimTarget = engine::Ref<engine::Transform>(&entity->transform());
    autoAimOffset = entity->NPCShootVectorOffset();
}

void TargetManager::onUpdate() {
    // The share of the remaining way covered in this frame: a speed of 10 and a frame of 0.02 s
    // give 0.2, so a gap of 100 shrinks to 80. The clamp keeps a long frame from overshooting the
    // goal.
    const float share = engine::mathf::clamp01(autoAimPositioningSpeed * engine::Engine::current().time().delta());
    ropeAimPosition = ropeAimPosition + (crosshairImagePosition - ropeAimPosition) * share;
    if (UseAutoAim)
        if (engine::Image* image = CrosshairImage.get()) image->transform().setPosition(ropeAimPosition);
    // Comes after the move, so the goal computed here is approached from the next frame on.
    UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
    engine::Image* image = CrosshairImage.get();
    if (!image) return;
    // The return comes before the goal is recomputed, so a hidden crosshair keeps its last goal.
    // Camera shots still aim through the image's position.
    if (HideCrosshair) {
        if (image->enabled()) image->setEnabled(false);
        return;
    }
    image->setEnabled(true);
    const engine::Transform* target = AutoAimTarget.get();
    const MultiCamera* camera = Camera.get();
    if (target && camera) {
        if (MoveCrosshair) {
            engine::Vec3 screen = camera->WorldToScreenPoint(target->position() + TargetLocalOffset());
            screen.z = 0.0f;  // a point on the screen, not a depth
            crosshairImagePosition = screen;
        } else {
            crosshairImagePosition = restPosition();
        }
        // The goal above is computed with auto-aim on or off, but the target colour is shown only
        // with it on, when the image really follows the target.
        image->setColor(ColorCrosshair && UseAutoAim ? kTargetColor : CrosshairColor);
    } else {
        crosshairImagePosition = restPosition();
        image->setColor(CrosshairColor);
    }
}

// --- rays ------------------------------------------------------------------------------------------

engine::Ray TargetManager::GetCameraScreenPointToRay() const {
    const MultiCamera* camera = Camera.get();
    return camera ? camera->ScreenPointToRay(restPosition()) : engine::Ray{};
}

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, engine::Vec3 scatter, RangedWeapon* customWeapon) {
    engine::Vec3 direction;
    // A custom weapon limits the range by its AttackDistance; without one the 0 is replaced by the
    // camera's far distance in the overload.
    return ShootFromCamera(owner, scatter, direction, customWeapon ? customWeapon->AttackDistance : 0.0f, customWeapon,
                           false);
}

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, engine::Vec3 scatter, engine::Vec3& shotDirection,
                                                 float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShot) {
    shotDirection = {};
    const MultiCamera* camera = Camera.get();
    if (maxShotDistance <= 0.0f) maxShotDistance = farClip();
    RangedWeapon* weapon = customWeapon ? customWeapon : playerRangedWeapon();
    const engine::Transform* muzzle = weapon ? weapon->Muzzle.get() : nullptr;
    if (!camera || !muzzle) {
        // No muzzle to shoot from (or no camera to aim with): nothing is cast.
        engine::log::warning(camera ? "A camera shot without a ranged weapon" : "A camera shot without a camera", this);
        // The result is reset even though nothing is cast, so the caller does not read the hit of
        // the previous shot.
        resetResult(muzzle ? muzzle->position() : (owner ? owner->transform().position() : engine::Vec3{}), {}, 0.0f);
        return castResult;
    }

    const float far = camera->farClipPlane();
    const engine::Ray aimRay = camera->ScreenPointToRay(CurrCrosshairPosition());
    // The aim point is what the crosshair shows beyond the shooter: a camera
    // behind the hero sees his back at the centre of the screen, and a shot
    // aimed there would go nowhere.
    std::array<engine::RaycastHit, kAimHits> aimHits;
    const int aimCount =
        engine::physics().raycastInto(aimHits, aimRay.origin, aimRay.direction, far, ShootingLayerMask);
    // Remains the aim point when nothing is hit or all the examined hits belong to the shooter.
    engine::Vec3 aimPoint = aimRay.getPoint(far);
    for (int i = 0; i < aimCount; ++i) {
        const engine::Collider* c = aimHits[static_cast<std::size_t>(i)].collider.get();
        if (owner && c && c->gameObject().getInParent<HitEntity>() == owner) continue;
        aimPoint = aimHits[static_cast<std::size_t>(i)].point;
        break;
    }

    // A muzzle was found above, so weapon is not null from here on.
    engine::Vec3 start = muzzle->position();
    if (humanoidShot && owner) {
        const engine::Transform& body = owner->transform();
        // Keeps only the muzzle's sideways offset in the body's space and replaces the other two,
        // so raising or stretching the weapon does not shift the start. A muzzle at local (0.3,
        // 1.1, 0.6) with a hold height of 1.4 gives (0.3, 1.4, 0).
        const float side = body.inverseTransformPoint(start).x;
        start = body.transformPoint({side, HumanoidWeaponHoldPosition.y, 0.0f});
    }

    engine::Vec3 direction = (aimPoint - start).normalized();
    // An aim point behind the muzzle (a wall between the camera and the
    // hero) is shot along the camera's view instead.
    if (!weapon->IgnoreMuzzleDirection && engine::dot(direction, muzzle->forward()) < 0.0f)
        direction = camera->transform().forward();
    // Scatter is added to a unit vector, so its size acts as a slope: 0.1 across the aim turns the
    // shot by about 5.7 degrees. The caller's shotDirection includes it.
    direction = direction + scatter;
    shotDirection = direction;
    return CastWithRay(owner, engine::Ray(start, direction), maxShotDistance);
}

const CastResult& TargetManager::ShootAt(HitEntity* owner, engine::Vec3 direction, float maxDistance) {
    if (!owner) {
        resetResult({}, {}, 0.0f);
        return castResult;
    }
    // The hold offset is added along the world axes, so unlike the humanoid start in
    // ShootFromCamera it does not turn with the body.
    return CastWithRay(owner, engine::Ray(owner->transform().position() + HumanoidWeaponHoldPosition, direction),
                       maxDistance);
}

const CastResult& TargetManager::ShootFromAt(HitEntity* owner, engine::Vec3 from, engine::Vec3 direction,
                                             float maxDistance) {
    // The owner serves only to recognise a hit on himself and to judge friendliness, so null is
    // accepted.
    return CastWithRay(owner, engine::Ray(from, direction), maxDistance);
}

void TargetManager::resetResult(engine::Vec3 origin, engine::Vec3 direction, float length) {
    castResult.TargetObject = nullptr;
    castResult.HitEntity = nullptr;
    castResult.TargetType = TargetType::None;
    castResult.HitVector = direction;
    castResult.RayLength = length;
    // For a miss this is the end of the ray: from (0, 0, 0) along (0, 0, 1) with length 50 it is
    // (0, 0, 50).
    castResult.HitPosition = origin + direction * length;
}

const CastResult& TargetManager::CastWithRay(HitEntity* owner, engine::Ray ray, float maxDistance) {
    if (maxDistance <= 0.0f) maxDistance = farClip();
    // The miss is written first; what follows overwrites only the fields the hit can fill.
    resetResult(ray.origin, ray.direction, maxDistance);
    const auto hit = engine::physics().raycast(ray.origin, ray.direction, maxDistance, ShootingLayerMask);
    if (!hit) return castResult;
    engine::Collider* collider = hit->collider.get();
    castResult.TargetObject = collider ? engine::Ref<engine::GameObject>(&collider->gameObject()) : nullptr;
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit->point;
    castResult.RayLength = hit->distance;

    HitEntity* entity = entityOf(*hit);
    // A hit on the shooter himself still ends the ray, but it is reported as Default without a
    // HitEntity, like a plain obstacle.
    if (entity && entity == owner) return castResult;
    // Set before the tests below, so dead and friendly entities are reported too, with the type
    // Default.
    castResult.HitEntity = engine::Ref<HitEntity>(entity);
    if (!entity || entity->IsDead()) return castResult;
    const Faction ownerFaction = owner ? owner->Faction : Faction::NoneFaction;
    if (FactionIsFriendly(ownerFaction, entity->Faction)) return castResult;
    castResult.TargetType = TargetType::Enemy;

    // Only a living vehicle that is not friendly gets this far. The second cast starts at the
    // point of impact and sees the Character layer alone. A person found replaces HitEntity and
    // HitPosition, while TargetObject, RayLength and TargetType stay as the vehicle set them.
    if (dynamic_cast<VehicleStatus*>(entity) && chatacterLayerNumber >= 0) {
        // Shots pierce a vehicle to the people in it or right behind it.
        const auto behind = engine::physics().raycast(hit->point, ray.direction, VehiclePierceRange,
                                                      engine::LayerMask::only(chatacterLayerNumber));
        if (behind)
            if (HitEntity* person = entityOf(*behind)) {
                castResult.HitEntity = engine::Ref<HitEntity>(person);
                castResult.HitPosition = behind->point;
            }
    }
    return castResult;
}

}  // namespace Game::Character::CharacterController
