#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "player/abilities/IDraggable.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/VehicleType.hpp"

namespace engine {
class BoxCollider;
class GameObject;
class NavMeshObstacle;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

class DriverStatus;
class DummyDriver;
class HitEntity;
class Player;
class VehicleController;
class VehicleSound;
class VehicleSource;
class VehicleStatus;
class WaterSensor;

enum class VehicleDoor : int { LeftDoor = 0, RightDoor = 1 };

// The enterable vehicle that always exists in the city while the vehicle
// does. It owns the body, the damage status, the water sensor, the source
// collider, the paint, the navigation obstacle and the seat and exit points;
// it has no driving logic of its own: on Drive it takes a pooled driving
// logic (and the logic a pooled copy of the model data) for the ride and
// gives them back on GetOut. It also turns collisions into damage and
// sounds, tracks sinking and removes itself when it is left outside the
// active sectors.
//
// Free (no driving logic, substrate body shown) -> Drive -> driven (logic
// attached, wheel set shown, low-detail model hidden) -> GetOut ->
// de-initialising (the old logic finishing) -> its callback -> free.
class DrivableVehicle : public engine::Behaviour,
                        public IDraggable,
                        public GlobalComponent::IInitable,
                        public engine::ContactListener {
    ENGINE_TYPE(DrivableVehicle)

    static constexpr float MaxSpeedToEnter = 20.0f;  // m/s
    static constexpr float MagicConstant = 0.083f;   // inertia factor
    static constexpr float BrakeTorqueOnStart = 100.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    static constexpr float AverageHumanHeight = 2.0f;
    static constexpr float AverageHumanRadius = 0.2f;

    // Layer numbers shared by every vehicle, resolved by name when the first
    // vehicle is created (0 until then).
    static inline int terrainLayerNumber = 0;
    static inline int chatacterLayerNumber = 0;
    static inline int staticObjectLayerNumber = 0;
    static inline int smallDynamicLayerNumber = 0;
    static inline int complexStaticObjectLayerNumber = 0;
    static inline int bigDynamicLayerNumber = 0;
    static inline int defaultLayerNumber = 0;

    bool DebugLog = false;
    // A simple collider body standing in for the wheels while nobody drives,
    // and the wheel set; ChangeSubstrate swaps them.
    engine::Ref<engine::GameObject> VehicleSubstrateColider;
    engine::Ref<engine::GameObject> Wheels;
    // The driving logic taken from the pool on Drive; required.
    engine::Ref<VehicleController> VehicleControllerPrefab;
    // The model data template (its model name among it); empty when the
    // vehicle has none.
    engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    engine::Ref<VehicleSound> SoundsPrefab;
    // The low-detail model shown while no driving logic is attached.
    engine::Ref<engine::GameObject> SimpleModel;
    // The paint: the colour at m_ColorIndex of m_Colors on m_Renderers.
    engine::MaterialPropertyBlock m_PropertyBlock;
    int m_ColorIndex = 0;
    std::vector<engine::Ref<engine::Renderer>> m_Renderers;
    std::vector<engine::Color> m_Colors;
    // The vehicle is repainted with its paint colour.
    bool Tuning = false;
    // Set each physics step by CheckLocationOnGround.
    bool OnGround = false;
    // Read by the driving logic.
    float Acceleration = 1.0f;
    // Top speed in km/h.
    float MaxSpeed = 100.0f;
    // Collision damage per unit of impact speed, and the least impact speed that deals it.
    float DamagePerSpeed = 10.0f;
    float SpeedForImpact = 7.0f;
    bool DamagingFromCollision = true;

    // The points of the vehicle: the centre of mass to apply, the player's
    // seat, an NPC traffic driver's seat, where a character enters from (the
    // first is the left door, the second the right one, then the forced
    // exit, the taking from a live driver and a dead driver's exit) and where
    // one jumps out.
    struct Points {
        engine::Ref<engine::Transform> CenterOfMass;
        engine::Ref<engine::Transform> DriverPosition;
        engine::Ref<engine::Transform> TrafficDriverPosition;
        std::vector<engine::Ref<engine::Transform>> EnterFromPositions;
        engine::Ref<engine::Transform> JumpOutPosition;
    };
    Points VehiclePoints;
    // Water height and in-water state; found among the children on Init when not set.
    engine::Ref<Game::WaterSensor> WaterSensor;
    // Water higher than this above the body's origin makes the vehicle deep in water.
    float MaxAcceptableWaterHigh = 0.8f;
    // Step with which the player side moves the character onto the seat.
    float ToSitPositionLerpTic = 0.15f;
    // The damageable entity of whoever drives (player or NPC); none when empty.
    engine::Ref<DriverStatus> CurrentDriver;
    // The seated NPC driver, if any.
    engine::Ref<Game::DummyDriver> DummyDriver;
    // The next (or current) get-in or get-out plays door and character
    // animations; true after creation, after Drive and after DeInit.
    bool animatingGetInOut = true;
    bool DeepInWater = false;
    // A quest holds the vehicle: it is never removed for being outside the active sectors.
    bool QuestTarget = false;
    // The navigation obstacle made for a character's walk to a vehicle; none otherwise.
    engine::Ref<engine::NavMeshObstacle> obstacle;
    // The box whose size and centre the obstacle takes: the source collider,
    // else the first box collider of the vehicle.
    engine::Ref<engine::BoxCollider> boxSource;
    // The water height read from the sensor each physics step.
    float waterDepth = -1000.0f;
    // Cool-down of the small-object collision sounds.
    float hitTimer = 1.0f;
    // The object also carries the car-robot transformer, which cannot be
    // entered as a plain car; set by that transformer.
    bool isTransformer = false;
    engine::Ref<VehicleSource> vehicleSource;
    // The active driving logic; none when nobody drives.
    engine::Ref<VehicleController> controller;
    // The exit offsets and ray lengths of the door check.
    float ExitRightMinDistance = 2.0f;
    float ExitLeftMinDistance = 2.0f;
    float ExitUpMinDistance = 3.0f;
    // The driving logic being de-initialised after GetOut.
    engine::Ref<VehicleController> oldController;
    engine::Ref<VehicleStatus> vehStatus;
    engine::Ref<engine::Rigidbody> MainRigidbody;

    // Scene data of the player's body: the vehicle has get-in and get-out
    // animations and plays the player's animations itself while he sits in it.
    bool EnterAnimation = true;
    bool ExitAnimation = true;
    bool ControlsPlayerAnimations = false;
    // Hits on the driver seat reach the driver; taken from the status
    // (not armoured) when the vehicle is set up.
    bool DriverIsVulnerable = false;

    DrivableVehicle() = default;
    DrivableVehicle(const DrivableVehicle&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // --- kind ----------------------------------------------------------------
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return ExitAnimation; }
    virtual bool HasEnterAnimation() const { return EnterAnimation; }
    virtual bool IsControlsPlayerAnimations() const { return ControlsPlayerAnimations; }
    virtual bool HasGPS() const { return true; }
    virtual void ApplyStabilization(float force) { (void)force; }
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner);
    virtual void CheckLocationOnGround() { OnGround = true; }
    virtual void ConstraintsSetup(bool isIn) { (void)isIn; }
    virtual void SteerStabilization(float steer) { (void)steer; }
    virtual void OnCollisionSpecific(const engine::Contact& collision) { (void)collision; }
    virtual void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
        (void)door;
        (void)isGettingIn;
    }

    // --- pool ----------------------------------------------------------------
    // Taken from its pool: a random paint, the status set up with full
    // health, the centre of mass, the paint applied, the water sensor set up.
    // Raises engine::Error("<name> DrivableVehicle is missing
    // VehicleControllerPrefab") without a driving logic template.
    void Init() override;
    // Given back: the driving logic returned, the obstacle removed, the water sensor reset.
    void DeInit() override;

    // --- driving -------------------------------------------------------------
    // Whether a character may get in now: slower than 20 m/s and no transformer.
    virtual bool IsAbleToEnter() const;
    // The driver takes the vehicle: the wheel set shown, the status taking the
    // driver's faction, a pooled driving logic attached and initialised, the
    // low-detail model hidden, the get-in game event. Nothing without a
    // driving logic template or while one is active.
    virtual void Drive(Player& driver);
    // The driver leaves: the driving logic de-initialised and, once it is
    // done, the substrate shown, the logic returned and the get-out game event.
    virtual void GetOut();
    // Every wheel collider among the children gets the start brake torque.
    virtual void StopVehicle();
    // The driver seat is empty again and the status belongs to no faction.
    void ResetDriver();
    // A seated NPC driver takes the seat: his driver status drives. When his
    // model goes back to its pool the seat empties again, unless this is the
    // player's last vehicle (the player's own status then holds it).
    virtual void SetDummyDriver(Game::DummyDriver* driver);
    void AnimateGetInOut(bool animating) { animatingGetInOut = animating; }

    // --- queries -------------------------------------------------------------
    // Signed forward speed in km/h: the main rigid body's velocity along the
    // vehicle's forward axis (negative when reversing); 0 without a body.
    float Speed() const;
    engine::Rigidbody* GetMainRigidbody();
    // The VehicleStatus among the children, found once; nullptr when none.
    VehicleStatus* GetVehicleStatus();
    VehicleSource* GetVehicleSource() const;
    VehicleController* Controller() const;
    // The colour at m_ColorIndex (white without colours).
    engine::Color GetVehicleColor() const;
    // Whether the point lies on the vehicle's left (negative local x).
    bool PointOnTheLeft(engine::Vec3 point) const;
    // The door point of that side: the first enter position for the left,
    // the second for the right (the first when there is only one); the
    // vehicle's position without any.
    engine::Vec3 GetExitPosition(bool left) const;
    // Whether something on `mask` (not the vehicle itself) stands within
    // 0.5 m of the door on the driver's side (the sphere 1 m up, or on the
    // door's height only when horizontalOnly). `offset`, from the vehicle's
    // position, is where the driver gets out: that door when it is free,
    // above the roof when it is blocked.
    bool IsDoorBlockedOffset(engine::LayerMask mask, const engine::Transform& driver, engine::Vec3& offset,
                             bool horizontalOnly) const;

    // --- body ----------------------------------------------------------------
    // With Tuning, paints each renderer with the vehicle's colour ("_ColorTint").
    void ChangeColor(const std::vector<engine::Ref<engine::Renderer>>& renderers);
    // Shows the substrate body (true) or the wheel set (false) when both are set.
    void ChangeSubstrate(bool substrate);
    // The body's centre of mass := the point's local position scaled by the
    // vehicle's local scale; the inertia tensor is recomputed in any case.
    void ApplyCenterOfMass(const engine::Transform* point);
    // The inertia of a box the size of the status's collider bounds.
    void CalculateInertiaTensor();
    // Removes the vehicle: its traffic driver's way, else back to its pool,
    // else destroyed.
    void DestroyVehicle();

    // Makes the vehicle carve the navigation mesh (moving or not) with the
    // source box's size and centre; false when it already has an obstacle.
    bool AddObstacle();
    // The obstacle goes (the mesh is whole again at once); nothing without one.
    void RemoveObstacle();

    // The rope pulls the vehicle: its main rigid body (this object's own when
    // none is set) is stopped and lifted and pulled toward the hero, with the
    // pull at 1.5 and the lift at 1, at the point the rope hit.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;

    void onWake() override;
    void onEnable() override;
    void onPhysicsStep() override;
    // Collision sounds and sparks, then collision damage.
    void onContactBegin(const engine::Contact& collision) override;
    // The contact handling of a new collision (also reached through a rerouting collider body).
    void HandleCollision(const engine::Contact& collision);

private:
    // The driving logic went back to its pool: the low-detail model shows again.
    void OnControllerReturned(engine::GameObject& logic);
    void OnDummyDriverReturned(engine::GameObject& driver);
    engine::Routine WaterCheck();
    void SectorCheck();
    void CollisionSounds(const engine::Contact& collision);
    std::optional<GlobalComponent::SlowUpdateProc> verySlowUpdateProc;
};

}  // namespace Game
