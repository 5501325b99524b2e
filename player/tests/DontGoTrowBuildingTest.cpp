/*
 * Checks the guard on a building's trigger volume, which moves the hero out when he gets inside. A
 * kinematic walker is placed far outside for one frame and inside for the next; the guard reacts
 * to that entry, and the tests read the position it leaves. The tag decides whether the walker is
 * moved, and the ground's layer decides which probe hit counts as walkable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/sensors/DontGoTrowBuilding.hpp"

using namespace engine;

namespace {

class BuildingGuard : public testkit::EngineTest {
protected:
    // A closed building volume around (0, 2, 0), 4 m wide.
    BuildingGuard() {
        // Centred at y = 2 with 4 m sides, the volume covers y 0 to 4 and x and z from -2 to 2.
        GameObject& building = object("Building");
        building.transform().setPosition({0.0f, 2.0f, 0.0f});
        BoxCollider& box = building.addComponent<BoxCollider>();
        box.setSize({4.0f, 4.0f, 4.0f});
        box.setIsTrigger(true);
        building.addComponent<Game::DontGoTrowBuilding>();
    }

    // Ground whose top is at y = 0, on `layer`.
    void ground(int layer) {
        // Layer 8 counts as walkable in these tests and layer 0 does not. The plate is 2000 m
        // wide, so a probe a few metres away finds it in any direction.
        GameObject& g = object("Ground");
        g.setLayer(layer);
        g.transform().setPosition({0.0f, -0.5f, 0.0f});
        g.addComponent<BoxCollider>().setSize({2000.0f, 1.0f, 2000.0f});
    }

    // A body with the tag that walks into the building in one step.
    GameObject& walker(const std::string& tag) {
        GameObject& o = object("Walker");
        o.setTag(tag);
        o.transform().setPosition({-30.0f, 1.0f, 0.0f});
        o.addComponent<SphereCollider>().setRadius(0.4f);
        o.addComponent<Rigidbody>().setIsKinematic(true);
        // This frame registers him outside. Without it he would first be seen already inside, with
        // no step from -30 to 0.5.
        frame();
        o.transform().setPosition({0.5f, 1.0f, 0.0f});
        frame();
        return o;
    }
};

TEST_F(BuildingGuard, TheHeroIsPutOnWalkableGroundAFewMetresAway) {
    ground(8);
    GameObject& hero = walker("Player");
    const Vec3 p = hero.transform().position();
    EXPECT_NEAR(p.y, 1.0f, 1e-4f) << "1 m above the ground hit";
    // The horizontal distance from (0.5, 0), where he entered. It has to be 5, 6, 7, 8 or 9 m.
    const float step = std::sqrt((p.x - 0.5f) * (p.x - 0.5f) + p.z * p.z);
    EXPECT_GE(step, 5.0f - 1e-3f);
    EXPECT_LE(step, 9.0f + 1e-3f);
    EXPECT_NEAR(step, std::round(step), 1e-3f) << "a whole number of metres";
}

TEST_F(BuildingGuard, WithoutWalkableGroundTheLastHitIsUsed) {
    ground(0);
    GameObject& hero = walker("Player");
    const Vec3 p = hero.transform().position();
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_GT(std::fabs(p.x - 0.5f) + std::fabs(p.z), 1.0f) << "moved along the walk";
}

TEST_F(BuildingGuard, AProbeThatHitsNothingLeavesTheHeroWhereHeIs) {
    GameObject& hero = walker("Player");  // no ground at all
    EXPECT_EQ(hero.transform().position(), Vec3(0.5f, 1.0f, 0.0f));
}

TEST_F(BuildingGuard, OtherObjectsAreNotMoved) {
    ground(8);
    for (const char* tag : {"Robot", "Untagged"}) {
        GameObject& other = walker(tag);
        EXPECT_EQ(other.transform().position(), Vec3(0.5f, 1.0f, 0.0f)) << tag;
        // Removed at once, so that the first walker is gone before the second one enters.
        world().destroyNow(other);
    }
}

}  // namespace
