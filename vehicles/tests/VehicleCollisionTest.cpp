// What a new collision does to a vehicle: the hit sounds by what was hit and
// how hard, the damage to the vehicle itself or to the other vehicle, and
// the scratch sparks of the driving logic.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/ContactListener.hpp"
#include "player/body/Player.hpp"
#include "vehicles/tests/VehicleFixture.hpp"

namespace {

using namespace vehicletest;

class VehicleCollision : public VehicleTest {
protected:
    // A contact of the car with `other` at `impact` along the normal (approaching).
    engine::Contact contact(GameObject& other, float impact, Vec3 sliding = Vec3::zero()) {
        // The single contact point lives in the fixture because the contact only holds a span onto
        // it. Each call overwrites it, so use a contact before making the next one.
        point[0].point = car->transform().position() + Vec3{0.0f, 1.0f, 2.0f};
        point[0].normal = Vec3{0.0f, 0.0f, -1.0f};
        engine::Contact c;
        c.gameObject = Ref<GameObject>(&other);
        c.rigidbody = Ref<engine::Rigidbody>(other.get<engine::Rigidbody>());
        // An impact of 7 without sliding gives (0, 0, -7): the impact runs along the normal, and
        // the sliding part is added across it.
        c.relativeVelocity = point[0].normal * impact + sliding;
        c.contacts = std::span<const engine::ContactPoint>(point.data(), 1);
        return c;
    }
    // A mass of 0 means no rigid body at all, which the collision handling treats differently from
    // a light body.
    GameObject& thing(std::string_view layerName, float mass = 0.0f) {
        GameObject& o = object(std::string(layerName) + "Thing");
        o.setLayer(layer(layerName));
        o.addComponent<engine::BoxCollider>();
        if (mass > 0.0f) o.addComponent<engine::Rigidbody>().setMass(mass);
        return o;
    }
    float health() { return car->GetVehicleStatus()->Health.Current; }

    Game::DrivableCar* car = nullptr;
    std::array<engine::ContactPoint, 1> point{};
};

TEST_F(VehicleCollision, StaticHitsDamageTheCarFromTheThresholdOnAndSoundByStrength) {
    struct Row {
        const char* layer;
        float impact;
        float speedForImpact;
        float damage;
        const char* sound;  // nullptr: silence
    };
    // Damage and sound have separate limits: 6.9 stays below the damage threshold of 7 but is
    // still heard. At one point of damage per unit of speed, an impact of 31 takes 100 down to 69.
    // A person hit at 8 makes a sound but costs the car nothing.
    const Row rows[] = {
        {"SimpleStaticObject", 6.9f, 7.0f, 0.0f, "CarHit"},
        {"SimpleStaticObject", 7.0f, 7.0f, 7.0f, "CarHit"},  // exactly the threshold damages
        {"ComplexStaticObject", 31.0f, 7.0f, 31.0f, "StrongCarHit"},
        {"SimpleStaticObject", 5.0f, 4.0f, 5.0f, "CarHit"},
        {"Terrain", 8.0f, 7.0f, 8.0f, nullptr},  // the ground hurts without a sound
        {"Character", 8.0f, 7.0f, 0.0f, "CarHitHuman"},
        {"Character", 6.0f, 7.0f, 0.0f, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.layer) + " " + std::to_string(r.impact));
        car = &spawn({0.0f, 0.0f, 0.0f}, false);
        car->GetVehicleStatus()->Initialization(true, true);
        // Set for each row, since the threshold belongs to the car and one row lowers it to 4.
        car->SpeedForImpact = r.speedForImpact;
        car->DamagePerSpeed = 1.0f;
        GameObject& other = thing(r.layer);
        car->HandleCollision(contact(other, r.impact));
        EXPECT_FLOAT_EQ(health(), std::max(0.0f, 100.0f - r.damage));
        const auto now = sounding();
        if (r.sound) {
            ASSERT_EQ(now.size(), 1u);
            EXPECT_EQ(now[0], r.sound);
        } else {
            EXPECT_TRUE(now.empty());
        }
        // The car goes back, the obstacle is switched off and the sounds run out, so the next row
        // hears only its own hit.
        PoolManager::Instance().ReturnToPool(*car);
        other.setActive(false);
        run(1.0f);  // the sounds end
    }
}

// The damage follows this car's own threshold, the sound a separate limit of 7. With a threshold
// of 4, an impact of 5 costs the other car 5 x 5 = 25 points in silence; with 7 the same impact
// does nothing, and 8 costs 40 and is heard.
TEST_F(VehicleCollision, AnotherVehicleTakesTheDamageOfAHitAboveThisCarsThresholdButSoundsOnlyAboveSeven) {
    struct Row {
        float speedForImpact;
        float impact;
        float otherDamage;
        bool sound;
    };
    // 5 damage per unit of impact speed.
    for (const Row r : {Row{4.0f, 5.0f, 25.0f, false}, Row{7.0f, 5.0f, 0.0f, false}, Row{7.0f, 8.0f, 40.0f, true}}) {
        SCOPED_TRACE(r.impact);
        car = &spawn({0.0f, 0.0f, 0.0f}, false);
        // The other car stands 5 m ahead, and the contact is made by hand rather than by a real
        // touch.
        Game::DrivableCar& other = spawn({0.0f, 0.0f, 5.0f}, false);
        car->SpeedForImpact = r.speedForImpact;
        car->DamagePerSpeed = 5.0f;
        car->HandleCollision(contact(other.gameObject(), r.impact));
        EXPECT_FLOAT_EQ(other.GetVehicleStatus()->Health.Current, 100.0f - r.otherDamage);
        EXPECT_FLOAT_EQ(health(), 100.0f) << "a vehicle is no static obstacle";
        EXPECT_EQ(!sounding().empty(), r.sound);
        PoolManager::Instance().ReturnToPool(*car);
        PoolManager::Instance().ReturnToPool(other);
        run(1.0f);
    }
}

TEST_F(VehicleCollision, SmallObjectsWithoutABodySoundOncePerHalfSecondAndLightBodiesSoundLikeAPerson) {
    car = &spawn({0.0f, 0.0f, 0.0f}, false);
    frame();
    GameObject& bin = thing("SmallDynamic");
    // An expired timer lets the first hit sound. That hit sets it to 1, and the second call, with
    // no time passed, finds it still running.
    car->hitTimer = 0.0f;
    car->HandleCollision(contact(bin, 3.0f));
    car->HandleCollision(contact(bin, 3.0f));
    EXPECT_EQ(sounding(), std::vector<std::string>{"CarHit"}) << "the second one within the cool-down is silent";
    EXPECT_FLOAT_EQ(car->hitTimer, 1.0f);
    run(0.5f);
    // Going from 1 to 0 within half a second means the timer falls at least twice as fast as the
    // clock.
    EXPECT_LE(car->hitTimer, 0.0f) << "the cool-down runs out in half a second";
    // Lets the first sound end, so that the list below holds only the next one.
    run(1.0f);
    // The same layer as before, but now with a body of mass 2, which selects the other sound.
    GameObject& cone = thing("SmallDynamic", 2.0f);
    // Already expired, so the cool-down cannot silence this hit.
    car->hitTimer = -0.5f;
    car->HandleCollision(contact(cone, 3.0f));
    EXPECT_EQ(sounding(), std::vector<std::string>{"CarHitHuman"});
}

TEST_F(VehicleCollision, AGrazingContactThrowsSparksOnlyWhenItSlidesFasterThanThree) {
    car = &spawn({0.0f, 0.0f, 0.0f}, false);
    Game::Player& hero = object("Hero").addComponent<Game::Player>();
    car->Drive(hero);
    auto* logic = dynamic_cast<Game::CarController*>(car->Controller());
    ASSERT_NE(logic, nullptr);
    struct Row {
        Vec3 sliding;  // across the normal
        float impact;  // along it
        bool sparks;
    };
    // Alignment is the sliding part's share of the whole relative speed.
    const Row rows[] = {
        {{3.0f, 0.0f, 0.0f}, 0.0f, false},  // exactly 3: no sparks
        {{3.1f, 0.0f, 0.0f}, 2.3f, true},   // alignment 0.80
        {{3.1f, 0.0f, 0.0f}, 3.2f, false},  // alignment 0.70: a head-on hit
        {{6.0f, 0.0f, 0.0f}, 1.0f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sliding.x);
        GameObject& wall = thing("SimpleStaticObject");
        // A missing pool entry for the sparks counts as none in use.
        const int before = PoolManager::Instance().GetConfig(*sparks) ? PoolManager::Instance().GetConfig(*sparks)->ItemsInUse() : 0;
        // Called directly, without HandleCollision, so only the sparks are tested and the car
        // takes no damage from the row.
        logic->Particles(contact(wall, r.impact, r.sliding));
        const int after = PoolManager::Instance().GetConfig(*sparks) ? PoolManager::Instance().GetConfig(*sparks)->ItemsInUse() : 0;
        // The difference is compared, so the result does not rest on the count before the call.
        EXPECT_EQ(after - before, r.sparks ? 1 : 0);
        run(1.1f);
        const int later = PoolManager::Instance().GetConfig(*sparks) ? PoolManager::Instance().GetConfig(*sparks)->ItemsInUse() : 0;
        EXPECT_EQ(later, 0) << "the sparks go back after a second";
        wall.setActive(false);
    }
}

// Here the physics world makes the contact itself, which checks the way from a real touch to the
// damage.
TEST_F(VehicleCollision, DrivenIntoAWallTheCarTakesDamageByItsImpactSpeed) {
    GameObject& wall = object("Wall");
    // The layer decides that the wall counts as a static obstacle that can hurt the car.
    wall.setLayer(layer("SimpleStaticObject"));
    wall.transform().setPosition({0.0f, 2.0f, 6.0f});
    // At 1 m thick and centred on z = 6, the wall has its near face at z = 5.5.
    wall.addComponent<engine::BoxCollider>().setSize({10.0f, 4.0f, 1.0f});
    car = &spawn();
    car->DamagePerSpeed = 5.0f;
    car->GetMainRigidbody()->setVelocity({0.0f, 0.0f, 10.0f});
    run(2.0f);
    // It rolls into the wall at a little under 10 m/s: 5 damage per m/s.
    const float damage = 100.0f - health();
    // Between 40 and 50 points means an impact of 8 to 10 m/s. The upper bound would also expose a
    // second damaging hit on the same wall.
    EXPECT_GT(damage, 40.0f);
    EXPECT_LE(damage, 50.0f);
    // Still short of the wall's centre, so the car did not pass through it.
    EXPECT_LT(car->transform().position().z, 6.0f);
}

}  // namespace
