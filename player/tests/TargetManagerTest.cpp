/*
 * Exercises the aiming service from ray to crosshair. The first tests cast plain rays and check
 * how a hit is classed; the next ones shoot from the camera, where a ray through the crosshair
 * finds the aim point and a second cast runs from the weapon toward it. The last ones step frames
 * to follow the auto-aim search, the crosshair's movement and colour, and the stored setting. The
 * fixture builds the service inactive, so a test first fills the scene and the fields and then
 * calls start(), which lets the service wake and run for one frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/manager/MultiCamera.hpp"
#include "city/FactionsManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

using namespace engine;
using engine::testkit::nearVec;
using Game::CastResult;
using Game::Faction;
using Game::HitEntity;
using Game::TargetType;
using Game::Character::CharacterController::TargetManager;

namespace {

// Reads the current engine's settings, so it can be called only while a test's engine exists.
int layerOf(const char* name) { return Engine::current().settings().layerFromName(name); }

// A camera at (0, 1.5, -10) looking along +z, the aiming service with its
// crosshair resting at the screen's centre, and the faction service.
class Aiming : public testkit::EngineTest {
protected:
    // The centre of a 1920 by 1080 screen. With the camera unturned, the ray through it runs along
    // the line x = 0, y = 1.5, on which the camera tests base their numbers.
    static constexpr Vec3 kScreenCentre{960.0f, 540.0f, 0.0f};

    Aiming() {
        object("Factions").addComponent<Game::FactionsManager>();
        GameObject& cam = object("Camera");
        cam.transform().setPosition({0.0f, 1.5f, -10.0f});
        camera = &cam.addComponent<engine::Camera>();
        camera->isMain = true;
        view = &cam.addComponent<Game::MultiCamera>();

        GameObject& rest = scene->createObject("CrosshairStart", true);
        rest.transform().setPosition(kScreenCentre);
        GameObject& image = scene->createObject("Crosshair", true);
        image.transform().setPosition(kScreenCentre);
        crosshair = &image.addComponent<engine::Image>();

        GameObject& service = object("TargetManager");
        // Inactive before the component is added: otherwise the service could wake while its
        // camera, crosshair and masks are still unset.
        service.setActive(false);
        aiming = &service.addComponent<TargetManager>();
        aiming->Camera = Ref<Game::MultiCamera>(view);
        aiming->CrosshairImage = Ref<engine::Image>(crosshair);
        // The cast holds only because this object was created with the flag that gives it a
        // RectTransform; a plain object's Transform must not be passed here.
        aiming->CrosshairStart = Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&rest.transform()));
        // The "UI" layer is left out, which is what lets a cast pass through the ghost in the
        // first test.
        aiming->ShootingLayerMask = LayerMask(settings().maskFromNames({"Default", "Character"}));
        aiming->AimingLayerMask = LayerMask::only(layerOf("Character"));
        // The crosshair (placed at the rope aim point with auto-aim on) keeps
        // up with its target point at once.
        aiming->autoAimPositioningSpeed = 100.0f;
    }

    const engine::ProjectSettings& settings() { return Engine::current().settings(); }

    // Wakes the service and runs its start.
    void start() {
        aiming->gameObject().setActive(true);
        // One frame of 0.02 s, in which the first target search already runs. Entities added after
        // start() are not found until a later search.
        frame();
    }

    // A box with a damageable entity of the faction, on the layer.
    HitEntity& entity(const std::string& name, Vec3 centre, Faction faction, const char* layer = "Character",
                      Vec3 size = {1.0f, 1.0f, 1.0f}) {
        GameObject& o = object(name);
        o.setLayer(layerOf(layer));
        o.transform().setPosition(centre);
        // The box is centred on the object, so its near side lies half its depth closer: with the
        // default size, an entity at z = 10 is struck at z = 9.5.
        o.addComponent<BoxCollider>().setSize(size);
        HitEntity& e = o.addComponent<HitEntity>();
        e.Faction = faction;
        e.Health.Setup(100.0f, 100.0f);
        return e;
    }
    GameObject& wall(const std::string& name, Vec3 centre, Vec3 size = {4.0f, 4.0f, 1.0f},
                     const char* layer = "Default") {
        GameObject& o = object(name);
        o.setLayer(layerOf(layer));
        o.transform().setPosition(centre);
        // There is a collider but no HitEntity, so a cast that ends here reports an object and no
        // entity.
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // A rifle held at `muzzle`, its barrel along +z.
    Game::RangedWeapon& rifle(Vec3 muzzle, float range = 100.0f) {
        // The gun itself stays unturned at the origin; only the muzzle is placed. Tests therefore
        // give the muzzle in world coordinates.
        GameObject& gun = object("Rifle");
        GameObject& tip = gun.createChild("Muzzle");
        tip.transform().setPosition(muzzle);
        Game::RangedWeapon& weapon = gun.addComponent<Game::RangedWeapon>();
        weapon.Muzzle = Ref<Transform>(&tip.transform());
        weapon.AttackDistance = range;
        return weapon;
    }

    // A missing object becomes "-", so a row can expect "nothing" with the same string comparison
    // and no null is followed.
    static std::string objectName(const CastResult& r) {
        return r.TargetObject ? std::string(r.TargetObject->name()) : std::string("-");
    }
    static std::string entityName(const CastResult& r) {
        return r.HitEntity ? std::string(r.HitEntity->gameObject().name()) : std::string("-");
    }

    // Plain pointers to components that the scene's objects own; they are valid only as long as
    // those objects live.
    engine::Camera* camera = nullptr;
    Game::MultiCamera* view = nullptr;
    engine::Image* crosshair = nullptr;
    TargetManager* aiming = nullptr;
};

// --- the cast ----------------------------------------------------------------------------------

// Along +z: a ghost on the interface layer at 5 (not shootable), a gang member
// at 10 and a wall at 20, each a metre deep.
TEST_F(Aiming, ACastStopsAtTheNearestShootableColliderWithinItsRange) {
    wall("Ghost", {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, "UI");
    entity("Gang", {0.0f, 1.0f, 10.0f}, Faction::Gang);
    wall("Wall", {0.0f, 1.0f, 20.0f});
    // A range of zero or less falls back to this distance. From z = -40 the cast then ends at z =
    // 5, short of the gang member at 9.5; from z = -30 it could reach z = 15 and strikes him after
    // 39.5 m.
    camera->farClipPlane = 45.0f;
    start();
    struct Row {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        float range;
        TargetType type;
        const char* object;
        const char* entity;
        float length;
        Vec3 position;
    };
    // A miss reports the full range as its length and the ray's end as its position: with range 8
    // that is z = 8. A collider that holds the origin is not struck, so the ray from z = 10 goes
    // on to the wall at 19.5. A zero direction keeps the length of 100 but ends where it began.
    const Row rows[] = {
        {"past the ghost to the gang member",
         {0, 1, 0},
         {0, 0, 1},
         100,
         TargetType::Enemy,
         "Gang",
         "Gang",
         9.5f,
         {0, 1, 9.5f}},
        {"the gang member out of range", {0, 1, 0}, {0, 0, 1}, 8, TargetType::None, "-", "-", 8, {0, 1, 8}},
        {"a wall has no entity", {0, 1, 12}, {0, 0, 1}, 100, TargetType::Default, "Wall", "-", 7.5f, {0, 1, 19.5f}},
        {"nothing behind", {0, 1, 0}, {0, 0, -1}, 100, TargetType::None, "-", "-", 100, {0, 1, -100}},
        {"from inside the gang member",
         {0, 1, 10},
         {0, 0, 1},
         100,
         TargetType::Default,
         "Wall",
         "-",
         9.5f,
         {0, 1, 19.5f}},
        {"a zero direction", {0, 1, 0}, {0, 0, 0}, 100, TargetType::None, "-", "-", 100, {0, 1, 0}},
        {"no range: the far clip (45) falls short",
         {0, 1, -40},
         {0, 0, 1},
         0,
         TargetType::None,
         "-",
         "-",
         45,
         {0, 1, 5}},
        {"no range: the far clip reaches",
         {0, 1, -30},
         {0, 0, 1},
         -1,
         TargetType::Enemy,
         "Gang",
         "Gang",
         39.5f,
         {0, 1, 9.5f}},
    };
    for (const Row& r : rows) {
        const CastResult& result = aiming->CastWithRay(nullptr, Ray(r.origin, r.direction), r.range);
        EXPECT_EQ(result.TargetType, r.type) << r.what;
        EXPECT_EQ(objectName(result), r.object) << r.what;
        EXPECT_EQ(entityName(result), r.entity) << r.what;
        EXPECT_NEAR(result.RayLength, r.length, 1e-3f) << r.what;
        EXPECT_TRUE(nearVec(result.HitPosition, r.position, 1e-3f)) << r.what;
        // The reported vector is the unit direction, whatever length the caller's direction had.
        EXPECT_TRUE(nearVec(result.HitVector, r.direction.normalized(), 1e-6f)) << r.what;
    }
}

TEST_F(Aiming, WhoShootsDecidesWhetherTheEntityHitIsAnEnemy) {
    HitEntity& gang = entity("Gang", {0.0f, 1.0f, 10.0f}, Faction::Gang);
    // The brother and the hero stand 5 m to either side, off the line of fire, so they act only as
    // owners and are never struck.
    HitEntity& brother = entity("Brother", {5.0f, 1.0f, 0.0f}, Faction::Gang);
    HitEntity& hero = entity("Hero", {-5.0f, 1.0f, 0.0f}, Faction::Player);
    HitEntity& corpse = entity("Corpse", {0.0f, 1.0f, 30.0f}, Faction::Gang);
    corpse.Dead = true;
    start();
    struct Row {
        const char* what;
        HitEntity* owner;
        Vec3 origin;
        TargetType type;
        const char* entity;
    };
    // Three outcomes are told apart. The shooter's own collider stops the ray but its entity is
    // left out; a friend or a corpse is named as the entity yet classed Default; a living entity
    // that is no friend is an Enemy, also when nobody is given as the shooter. The corpse's row
    // starts at z = 20, beyond the living gang member, whose box ends at 10.5.
    const Row rows[] = {
        {"the shooter's own collider", &gang, {0, 1, 0}, TargetType::Default, "-"},
        {"a friend of the same gang", &brother, {0, 1, 0}, TargetType::Default, "Gang"},
        {"the hero, neutral to the gang", &hero, {0, 1, 0}, TargetType::Enemy, "Gang"},
        {"nobody", nullptr, {0, 1, 0}, TargetType::Enemy, "Gang"},
        {"a dead gang member", &hero, {0, 1, 20}, TargetType::Default, "Corpse"},
    };
    for (const Row& r : rows) {
        const CastResult& result = aiming->CastWithRay(r.owner, Ray(r.origin, Vec3::forward()), 100.0f);
        EXPECT_EQ(result.TargetType, r.type) << r.what;
        EXPECT_EQ(entityName(result), r.entity) << r.what;
        // An object is reported in each row, even where the entity is withheld.
        EXPECT_NE(objectName(result), "-") << r.what;
    }
}

// A car a metre deep whose near side is at z = 9.5; the shot strikes it there
// and may go on 4 m on the "Character" layer.
TEST_F(Aiming, AShotAtAnEnemyVehicleGoesOnToThePeopleRightBehindIt) {
    struct Row {
        const char* what;
        float behind;  // from the struck point to the person's near side
        const char* layer;
        Faction car;
        const char* entity;
        float hitZ;
    };
    // The shot strikes the car at z = 9.5 and may go on to 13.5. A person 3.5 m behind has his
    // near side at 13.0 and is found; at 4.5 m it is 14.0, out of reach. With a friendly car, or a
    // person off the "Character" layer, the car's own hit stands.
    const Row rows[] = {
        {"3.5 m behind", 3.5f, "Character", Faction::Civilian, "Person", 13.0f},
        {"4.5 m behind", 4.5f, "Character", Faction::Civilian, "Car", 9.5f},
        {"a statue on another layer", 3.5f, "Default", Faction::Civilian, "Car", 9.5f},
        {"a friendly car", 3.5f, "Character", Faction::Player, "Car", 9.5f},
    };
    HitEntity& hero = entity("Hero", {-5.0f, 1.0f, 0.0f}, Faction::Player);
    start();
    for (const Row& r : rows) {
        GameObject& car = object("Car");
        car.transform().setPosition({0.0f, 1.0f, 10.0f});
        car.addComponent<BoxCollider>().setSize({2.0f, 2.0f, 1.0f});
        car.addComponent<Game::VehicleStatus>().Faction = r.car;
        // Half the person's depth is added because the box is placed by its centre: 9.5 + 3.5 +
        // 0.5 = 13.5, with the near side at 13.0.
        HitEntity& person = entity("Person", {0.0f, 1.0f, 9.5f + r.behind + 0.5f}, Faction::Gang, r.layer);
        frame();
        const CastResult& result = aiming->CastWithRay(&hero, Ray({0.0f, 1.0f, 0.0f}, Vec3::forward()), 100.0f);
        // When the shot goes on, the result is mixed: the object and the length stay the car's,
        // while the entity and the position are the person's.
        EXPECT_EQ(objectName(result), "Car") << r.what;
        EXPECT_EQ(entityName(result), r.entity) << r.what;
        EXPECT_NEAR(result.HitPosition.z, r.hitZ, 1e-3f) << r.what;
        EXPECT_NEAR(result.RayLength, 9.5f, 1e-3f) << r.what << ": the length is the car's";
        // Both are removed at once, so the next row's cast cannot meet this row's car or person.
        world().destroyNow(car);
        world().destroyNow(person.gameObject());
        frame();
    }
}

TEST_F(Aiming, ShootAtStartsAtTheHoldPointAndShootFromAtAtTheGivenPoint) {
    HitEntity& hero = entity("Hero", {0.0f, 0.5f, 0.0f}, Faction::Player, "Character", {0.5f, 0.5f, 0.5f});
    hero.transform().setRotation(Quat::fromEuler(0.0f, 90.0f, 0.0f));  // the hold point is not turned
    // The box spans y from 1.0 to 2.0, while the hero's own position is at y = 0.5. A level shot
    // strikes it only if it starts at the raised hold point.
    entity("High", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    entity("Low", {3.0f, 0.2f, 10.0f}, Faction::Gang, "Character", {1.0f, 0.4f, 1.0f});
    start();
    EXPECT_EQ(entityName(aiming->ShootAt(&hero, Vec3::forward(), 50.0f)), "High");
    // castResult keeps the outcome of the latest cast. The length of 9.5 also shows that the start
    // lies at z = 0, despite the turned body.
    EXPECT_NEAR(aiming->castResult.RayLength, 9.5f, 1e-3f);
    EXPECT_EQ(entityName(aiming->ShootFromAt(&hero, {3.0f, 0.2f, 0.0f}, Vec3::forward(), 50.0f)), "Low");
    // The casts before this one struck something, so None also shows that no earlier hit is left
    // in the result.
    EXPECT_EQ(aiming->ShootAt(nullptr, Vec3::forward(), 50.0f).TargetType, TargetType::None);
}

// --- the camera shot ----------------------------------------------------------------------------

TEST_F(Aiming, ACameraShotRunsFromTheMuzzleTowardThePointUnderTheCrosshair) {
    entity("Gang", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    // The hero's box ends at y = 1.0, below the camera's line at 1.5, so his body plays no part in
    // this test.
    HitEntity& hero = entity("Hero", {0.0f, 0.5f, 0.0f}, Faction::Player, "Character", {0.4f, 1.0f, 0.4f});
    Game::RangedWeapon& weapon = rifle({0.3f, 1.3f, 0.5f});
    start();
    Vec3 direction;
    // The second argument is the scatter, here none; the third is written by the call and receives
    // the shot's direction.
    const CastResult& result = aiming->ShootFromCamera(&hero, Vec3{}, direction, 100.0f, &weapon, false);
    // The camera ray through the centre strikes the gang member at (0, 1.5, 9.5).
    const Vec3 expected = (Vec3{0.0f, 1.5f, 9.5f} - Vec3{0.3f, 1.3f, 0.5f}).normalized();
    // From the muzzle to the aim point is (-0.3, 0.2, 9.0) before it is normalised, so the shot
    // leans slightly to the left and up.
    EXPECT_TRUE(nearVec(direction, expected, 1e-4f));
    EXPECT_EQ(result.TargetType, TargetType::Enemy);
    EXPECT_EQ(entityName(result), "Gang");
    EXPECT_TRUE(nearVec(result.HitPosition, {0.0f, 1.5f, 9.5f}, 1e-3f));
}

// The hero stands on the "Character" layer, which shots hit: the camera
// behind him sees his back under the crosshair. His own colliders are looked
// past, so he shoots what he aims at, not himself.
TEST_F(Aiming, TheCameraRayLooksPastTheShootersOwnBodyToFindTheAimPoint) {
    // The box spans x from -0.5 to 0.5. A shot straight along +z from the muzzle at x = 0.9 passes
    // it, so a hit proves that the shot converged on the aim point.
    entity("Gang", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    // The box reaches from y = 1.0 to 2.0 and begins at z = -0.3, so the camera's line at y = 1.5
    // meets it before anything else.
    HitEntity& hero = entity("Hero", {0.0f, 1.5f, 0.0f}, Faction::Player, "Character", {0.6f, 1.0f, 0.6f});
    // Held out to his right and ahead of him: straight ahead it would miss the gang member.
    Game::RangedWeapon& weapon = rifle({0.9f, 1.3f, 0.5f});
    start();
    struct Row {
        const char* shooter;
        HitEntity* owner;
        TargetType type;
        const char* entity;
    };
    const Row rows[] = {
        {"the hero", &hero, TargetType::Enemy, "Gang"},
        // Anyone else's camera shot stops on the hero's back: it lies behind
        // the muzzle, so the shot goes along the camera's view and misses.
        {"no owner", nullptr, TargetType::None, "-"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shooter);
        Vec3 direction;
        const CastResult& result = aiming->ShootFromCamera(r.owner, Vec3{}, direction, 100.0f, &weapon, false);
        EXPECT_EQ(result.TargetType, r.type);
        EXPECT_EQ(entityName(result), r.entity);
    }
}

TEST_F(Aiming, AnAimPointBehindTheMuzzleIsShotAlongTheCameraUnlessTheWeaponKeepsItsDirection) {
    // A wall between the camera and the hero: the camera ray strikes it at z = -5.5.
    wall("Between", {0.0f, 1.5f, -5.0f}, {0.5f, 0.5f, 1.0f});
    // Placed exactly ahead of the muzzle, so that a shot along the camera's view strikes it.
    entity("Gang", {0.3f, 1.3f, 10.0f}, Faction::Gang);
    Game::RangedWeapon& weapon = rifle({0.3f, 1.3f, 0.0f});
    start();
    struct Row {
        bool ignoreMuzzle;
        const char* entity;
        const char* object;
    };
    // The aim point (0, 1.5, -5.5) lies behind the muzzle at z = 0. Without the flag the shot
    // takes the camera's forward direction and reaches the gang member; with it the shot keeps the
    // direction to that point, runs back along -z and strikes the wall.
    for (const Row& r : {Row{false, "Gang", "Gang"}, Row{true, "-", "Between"}}) {
        weapon.IgnoreMuzzleDirection = r.ignoreMuzzle;
        Vec3 direction;
        const CastResult& result = aiming->ShootFromCamera(nullptr, Vec3{}, direction, 100.0f, &weapon, false);
        EXPECT_EQ(entityName(result), r.entity) << r.ignoreMuzzle;
        EXPECT_EQ(objectName(result), r.object) << r.ignoreMuzzle;
        if (!r.ignoreMuzzle) EXPECT_TRUE(nearVec(direction, Vec3::forward(), 1e-6f));
        else EXPECT_LT(direction.z, 0.0f);
    }
}

TEST_F(Aiming, TheScatterIsAddedToTheShotDirectionWithoutRenormalising) {
    wall("Wall", {0.0f, 1.5f, 30.0f}, {20.0f, 20.0f, 1.0f});
    // The muzzle is on the camera's line, so without scatter the direction would be exactly +z and
    // any deviation comes from the scatter.
    Game::RangedWeapon& weapon = rifle({0.0f, 1.5f, 0.0f});
    start();
    Vec3 direction;
    const Vec3 scatter{0.1f, -0.05f, 0.0f};
    const CastResult& result = aiming->ShootFromCamera(nullptr, scatter, direction, 100.0f, &weapon, false);
    // The direction handed back is the plain sum (0.1, -0.05, 1), slightly longer than 1, while
    // the result's HitVector is the unit vector of it.
    EXPECT_TRUE(nearVec(direction, Vec3::forward() + scatter, 1e-5f));
    EXPECT_GT(direction.magnitude(), 1.0f);
    EXPECT_TRUE(nearVec(result.HitVector, (Vec3::forward() + scatter).normalized(), 1e-5f));
    // The wall's near side is 29.5 m away in z and the shot drifts 0.1 m sideways per metre of z,
    // which gives x = 2.95.
    EXPECT_NEAR(result.HitPosition.x, 29.5f * 0.1f, 1e-3f);
}

TEST_F(Aiming, AHumanoidShotStartsAtTheHoldHeightLevelWithTheMuzzle) {
    GameObject& body = object("Body");
    body.transform().setPosition({2.0f, 0.0f, 0.0f});
    HitEntity& owner = body.addComponent<HitEntity>();
    // In the body's space this muzzle is at (0.4, 1.4, 0.6). The start keeps its sideways 0.4 but
    // takes height 1.2 and depth 0 from the hold position, giving (2.4, 1.2, 0) in the world.
    Game::RangedWeapon& weapon = rifle({2.4f, 1.4f, 0.6f});
    aiming->HumanoidWeaponHoldPosition = {0.0f, 1.2f, 0.0f};
    start();
    Vec3 direction;
    const CastResult& result = aiming->ShootFromCamera(&owner, Vec3{}, direction, 50.0f, &weapon, true);
    EXPECT_EQ(result.TargetType, TargetType::None);
    // Nothing struck: the far end lies 50 m from the start (0.4, 1.2, 0) in the body's space.
    EXPECT_TRUE(nearVec(result.HitPosition - direction.normalized() * 50.0f, {2.4f, 1.2f, 0.0f}, 1e-3f));
}

TEST_F(Aiming, TheShortFormUsesTheWeaponsRangeAndAShotWithoutAWeaponCastsNothing) {
    entity("Gang", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    // A range of 5 ends before the gang member's near side at z = 9.5; the 50 set later reaches
    // it.
    Game::RangedWeapon& weapon = rifle({0.0f, 1.5f, 0.0f}, 5.0f);
    start();
    const CastResult& shortRange = aiming->ShootFromCamera(nullptr, Vec3{}, &weapon);
    EXPECT_EQ(shortRange.TargetType, TargetType::None);
    EXPECT_NEAR(shortRange.RayLength, 5.0f, 1e-4f);
    weapon.AttackDistance = 50.0f;
    EXPECT_EQ(aiming->ShootFromCamera(nullptr, Vec3{}, &weapon).TargetType, TargetType::Enemy);

    // No weapon given and none in the player's hands: no muzzle, nothing cast.
    Vec3 direction{1.0f, 1.0f, 1.0f};
    // The direction goes in as (1, 1, 1), so a zero afterwards shows that the call clears it even
    // when nothing is cast.
    const CastResult& none = aiming->ShootFromCamera(nullptr, Vec3{}, direction, 50.0f, nullptr, false);
    EXPECT_EQ(none.TargetType, TargetType::None);
    // The shot before this one struck the gang member, so the empty references show that his hit
    // was dropped.
    EXPECT_FALSE(none.TargetObject);
    EXPECT_FALSE(none.HitEntity);
    EXPECT_TRUE(nearVec(direction, Vec3{}, 0.0f));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "A camera shot without a ranged weapon"));
}

TEST_F(Aiming, WithoutAGivenWeaponTheRangedWeaponInThePlayersHandsShoots) {
    entity("Gang", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    GameObject& body = object("Hero");
    Game::Player& hero = body.addComponent<Game::Player>();
    hero.Faction = Faction::Player;
    Game::WeaponController& holder = body.addComponent<Game::WeaponController>();
    GameObject& managers = object("Managers");
    managers.addComponent<Game::PlayerManager>();
    managers.addComponent<Game::PlayerInteractionsManager>();
    Game::RangedWeapon& weapon = rifle({0.3f, 1.3f, 0.5f});
    GameObject& fist = object("Fist");
    Game::Weapon& melee = fist.addComponent<Game::Weapon>();
    start();

    holder.currentWeapon = Ref<Game::Weapon>(&weapon);
    Vec3 direction;
    const CastResult& held = aiming->ShootFromCamera(&hero, Vec3{}, direction, 100.0f, nullptr, false);
    EXPECT_EQ(held.TargetType, TargetType::Enemy);
    EXPECT_EQ(entityName(held), "Gang");
    EXPECT_TRUE(nearVec(direction, (Vec3{0.0f, 1.5f, 9.5f} - Vec3{0.3f, 1.3f, 0.5f}).normalized(), 1e-4f))
        << "from the held rifle's muzzle";

    // A weapon without a muzzle in the hands: nothing is cast.
    holder.currentWeapon = Ref<Game::Weapon>(&melee);
    // Only the held weapon has changed since the last shot, so the service must look it up at each
    // shot instead of keeping the first one. The direction still holds the rifle's value and has
    // to be cleared.
    const CastResult& bare = aiming->ShootFromCamera(&hero, Vec3{}, direction, 100.0f, nullptr, false);
    EXPECT_EQ(bare.TargetType, TargetType::None);
    EXPECT_FALSE(bare.HitEntity);
    EXPECT_TRUE(nearVec(direction, Vec3{}, 0.0f));
}

TEST_F(Aiming, TheCameraRayGoesThroughTheRestPosition) {
    start();
    const Ray ray = aiming->GetCameraScreenPointToRay();
    EXPECT_TRUE(nearVec(ray.direction, Vec3::forward(), 1e-4f));
    EXPECT_NEAR(ray.origin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 1.5f, 1e-4f);
}

// --- auto-aim ------------------------------------------------------------------------------------

TEST_F(Aiming, TheLivingEntityUnderTheCrosshairBecomesTheTargetAndTheTargetSwitches) {
    HitEntity& first = entity("First", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    first.NpcShootVectorOffset = {0.0f, 0.4f, 0.0f};
    HitEntity& second = entity("Second", {6.0f, 1.5f, 12.0f}, Faction::Police);
    start();
    ASSERT_TRUE(aiming->AutoAimTarget);
    EXPECT_EQ(aiming->AutoAimTarget.get(), &first.transform()) << "searched at start";
    // The aim offset is taken from the target's NpcShootVectorOffset when the target is chosen.
    EXPECT_TRUE(nearVec(aiming->autoAimOffset, {0.0f, 0.4f, 0.0f}, 1e-6f));

    // The first walks away and the second steps under the crosshair: the
    // next search, within half a second, switches.
    first.transform().setPosition({-6.0f, 1.5f, 10.0f});
    second.transform().setPosition({0.0f, 1.5f, 12.0f});
    frame();
    EXPECT_EQ(aiming->AutoAimTarget.get(), &first.transform()) << "kept until the next search";
    // 25 frames of 0.02 s make 0.5 s, one full search interval, so at least one new search has run
    // by then.
    frames(25);
    EXPECT_EQ(aiming->AutoAimTarget.get(), &second.transform());

    // A dead one is no target.
    second.Dead = true;
    frames(25);
    // With the second dead and the first at x = -6, the search finds nobody alive and drops the
    // old target instead of keeping it.
    EXPECT_FALSE(aiming->AutoAimTarget);

    // Disabled, the service clears its target and searches no more.
    second.Dead = false;
    frames(25);
    EXPECT_TRUE(aiming->AutoAimTarget);
    aiming->setEnabled(false);
    frames(25);
    EXPECT_FALSE(aiming->AutoAimTarget);
}

TEST_F(Aiming, TheTargetOffsetIsLaidOnTheTargetsAxes) {
    start();
    EXPECT_TRUE(nearVec(aiming->TargetLocalOffset(), Vec3{}, 0.0f)) << "zero without a target";
    GameObject& t = object("Target");
    t.transform().setRotation(Quat::fromEuler(0.0f, 90.0f, 0.0f));  // right = -z, forward = +x
    // The target is set by hand after start(), and no frame follows in which a search could
    // replace it.
    aiming->AutoAimTarget = Ref<Transform>(&t.transform());
    aiming->autoAimOffset = {1.0f, 2.0f, 3.0f};
    // Right is -z, so 1 gives z = -1; up keeps 2; forward is +x, so 3 gives x = 3.
    EXPECT_TRUE(nearVec(aiming->TargetLocalOffset(), {3.0f, 2.0f, -1.0f}, 1e-5f));
}

TEST_F(Aiming, WithAutoAimTheCrosshairSlidesOntoTheTargetAndTurnsRedUnlessFiring) {
    // The box is 8 m wide and spans x from -1 to 7. The centre ray strikes it although the
    // entity's position is 3 m to the right, so the crosshair has a visible way to go.
    HitEntity& gang = entity("Gang", {3.0f, 1.5f, 10.0f}, Faction::Gang, "Character", {8.0f, 1.0f, 1.0f});
    gang.NpcShootVectorOffset = {0.0f, 0.5f, 0.0f};
    start();
    ASSERT_TRUE(aiming->UseAutoAim) << "on when nothing is stored";
    frame();
    // The goal is the entity's position plus its offset, (3, 2, 10). Only the screen's x and y are
    // used; the crosshair keeps z = 0.
    const Vec3 onTarget = camera->worldToScreenPoint({3.0f, 2.0f, 10.0f});
    EXPECT_TRUE(nearVec(aiming->CurrCrosshairPosition(), {onTarget.x, onTarget.y, 0.0f}, 0.5f));
    EXPECT_TRUE(nearVec(aiming->RopeAimPosition(), {onTarget.x, onTarget.y, 0.0f}, 0.5f));
    EXPECT_EQ(crosshair->color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));

    // Firing: the player drops both flags; the crosshair goes back to rest in its own colour.
    aiming->MoveCrosshair = false;
    aiming->ColorCrosshair = false;
    frames(2);
    EXPECT_TRUE(nearVec(aiming->CurrCrosshairPosition(), kScreenCentre, 0.5f));
    EXPECT_EQ(crosshair->color(), aiming->CrosshairColor);
}

TEST_F(Aiming, WithoutAutoAimTheCrosshairNeitherMovesNorTurnsRedThoughTheTargetIsSearched) {
    // Stored before start(), because the service reads the setting as it starts; the fixture's
    // empty case counts as on.
    Game::BaseProfile::StoreValue(false, "AutoAim");
    entity("Gang", {3.0f, 1.5f, 10.0f}, Faction::Gang, "Character", {8.0f, 1.0f, 1.0f});
    start();
    ASSERT_FALSE(aiming->UseAutoAim) << "the stored setting";
    frames(10);
    // The setting governs what the crosshair shows, not the search, so a target is still there for
    // other users.
    EXPECT_TRUE(aiming->AutoAimTarget);
    EXPECT_TRUE(nearVec(aiming->CurrCrosshairPosition(), kScreenCentre, 1e-4f));
    EXPECT_EQ(crosshair->color(), aiming->CrosshairColor);
}

TEST_F(Aiming, TheRopeAimPointBlendsTowardTheCrosshairByItsRate) {
    aiming->autoAimPositioningSpeed = 1.0f;
    start();  // one frame of 0.02 s from zero toward the rest position
    // Each frame covers rate times frame time of the remaining way: 1 * 0.02 of it takes x from 0
    // to 19.2. After the second frame 0.98 * 0.98 of the way is left, so x is about 38.0. The
    // fixture's rate of 100 gives a factor of 2, enough for the whole way in one frame.
    EXPECT_TRUE(nearVec(aiming->RopeAimPosition(), kScreenCentre * 0.02f, 1e-3f));
    frame();
    EXPECT_TRUE(nearVec(aiming->RopeAimPosition(), kScreenCentre * (1.0f - 0.98f * 0.98f), 1e-2f));
}

TEST_F(Aiming, AHiddenCrosshairIsDisabledAndComesBack) {
    start();
    aiming->HideCrosshair = true;
    // The flag is acted on during the service's update, so a frame must pass before the image
    // changes.
    frame();
    EXPECT_FALSE(crosshair->enabled());
    aiming->HideCrosshair = false;
    frame();
    EXPECT_TRUE(crosshair->enabled());
}

TEST_F(Aiming, TheSettingToggleInvertsShowsAndStoresAutoAim) {
    GameObject& t = object("AutoAimToggle");
    engine::Toggle& toggle = t.addComponent<engine::Toggle>();
    // Starts as the opposite of the default setting, so that the later isOn() check proves the
    // service has set the toggle.
    toggle.setIsOnWithoutNotify(false);
    aiming->AutoAimToggle = Ref<engine::Toggle>(&toggle);
    int changes = 0;
    toggle.onValueChanged.add([&](bool) {
        ++changes;
        // ChangeAutoAim inverts the setting and also writes it to the toggle. If that write raised
        // the event, this listener would call it again and undo the change; the count of 1 below
        // rules that out.
        aiming->ChangeAutoAim();
    });
    start();
    EXPECT_TRUE(aiming->UseAutoAim);
    EXPECT_TRUE(toggle.isOn()) << "shows the loaded setting";
    EXPECT_EQ(changes, 0) << "showing it is no change";

    toggle.setIsOn(false);  // the player switches it off
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(aiming->UseAutoAim);
    EXPECT_FALSE(toggle.isOn());
    // The fallback is the opposite of the expected value here and in the later check, so a missing
    // entry would fail the test.
    EXPECT_FALSE(Game::BaseProfile::ResolveValue<bool>("AutoAim", true));
    EXPECT_TRUE(nearVec(aiming->CurrCrosshairPosition(), kScreenCentre, 1e-4f));

    // Called without touching the toggle, which must follow the setting by itself.
    aiming->ChangeAutoAim();
    EXPECT_TRUE(aiming->UseAutoAim);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(Game::BaseProfile::ResolveValue<bool>("AutoAim", false));
}

TEST_F(Aiming, WithoutACrosshairImageAutoAimStaysOffAndSaysSo) {
    aiming->CrosshairImage = nullptr;
    // Stands right under the crosshair, so a search would find it; the 30 frames last 0.6 s,
    // longer than one search interval.
    entity("Gang", {0.0f, 1.5f, 10.0f}, Faction::Gang);
    start();
    frames(30);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Crosshair Image is not set!"));
    EXPECT_FALSE(aiming->UseAutoAim);
    EXPECT_FALSE(aiming->AutoAimTarget) << "no search runs";
}

}  // namespace
