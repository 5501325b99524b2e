// A pedestrian from its template walks a small sidewalk graph by the walk
// animation's root motion: along its lane from point to point, on to the
// next segment at each arrival, and back the way it came when something
// blocks it for more than four seconds.
#include <gtest/gtest.h>

#include <set>

#include "city/npc/HumanoidNPC.hpp"
#include "city/npc/PedestrianHumanoidController.hpp"
#include "city/roads/RoadMap.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "content/npc/NpcTemplates.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

// A square block's sidewalk, 20 m a side, one lane: 0 (0,0) - 1 (20,0) - 2 (20,20) - 3 (0,20) - 0.
Game::RoadMap squareSidewalk() {
    // The four points form a closed ring, and a point's list position is its index, so links and
    // currentFromPoint or currentToPoint can refer to points by number.
    Game::RoadMap map;
    const Vec3 corners[] = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
    for (int i = 0; i < 4; ++i) {
        Game::RoadMapPoint p;
        p.Point = corners[i];
        // Adding 3 modulo 4 steps back one corner without going negative: point 0 links to 3 and
        // 1, point 3 links to 2 and 0. No corner is a dead end.
        p.links = {{(i + 3) % 4, 0.0f}, {(i + 1) % 4, 0.0f}};
        map.Points.push_back(p);
    }
    return map;
}

// Flat ground, a pool and a traffic manager around the sidewalk graph. The traffic manager gets a
// pointer to the fixture's own map, so the map must outlive it, and a test that edits the map
// before spawning changes what the pedestrian finds.
class PedestrianWalk : public engine::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& ground = object("Ground");
        ground.setLayer(engine.settings().layerFromName("Walkable"));
        // The box is 1 m high and centred at -0.5, which puts its top at y = 0, the height of the
        // map points.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
        GameObject& managers = object("Managers");
        pools = &managers.addComponent<Game::GlobalComponent::PoolManager>();
        managers.addComponent<Game::TrafficManager>().m_RoadMapPedestrian = &map;
        frame();
    }

    // Takes a pedestrian from the pool and lets one frame pass before asking for its controller. A
    // controller of another type makes the cast null and throws, so tests always get a valid
    // reference.
    Game::PedestrianHumanoidController& spawn(Vec3 at) {
        GameObject& o = pools->GetFromPool(*engine.world().templateObject(content::npc::kPedestrianMale), at,
                                           engine::Quat::identity());
        frame();
        auto* c = dynamic_cast<Game::PedestrianHumanoidController*>(o.get<Game::HumanoidNPC>()->CurrentController());
        if (!c) throw std::runtime_error("no pedestrian controller");
        return *c;
    }

    Game::RoadMap map = squareSidewalk();
    Game::GlobalComponent::PoolManager* pools = nullptr;
};

TEST_F(PedestrianWalk, ItWalksItsLaneFromPointToPointAndGoesOnAtEachArrival) {
    // About 0.7 m from point 0 and 19.5 m from points 1 and 3, so the nearest point is not in
    // doubt. Which neighbour it heads for is left open.
    Game::PedestrianHumanoidController& walker = spawn({0.5f, 0.0f, 0.5f});
    EXPECT_EQ(walker.currentFromPoint, 0) << "the nearest point";
    ASSERT_TRUE(walker.currentToPoint == 1 || walker.currentToPoint == 3);
    EXPECT_EQ(walker.currentLine, 1);
    const Game::PedestrianHumanoidController* self = &walker;
    GameObject& body = walker.CurrentControlledNpc->gameObject();
    const Vec3 start = body.transform().position();

    std::set<int> reached;
    int arrivals = 0;
    int to = walker.currentToPoint;
    float offLane = 0.0f;
    // Ends at the second arrival; the frame limit turns a pedestrian that got stuck into a failed
    // count instead of an endless loop.
    for (int f = 0; f < 2500 && arrivals < 2; ++f) {
        frame();
        ASSERT_EQ(body.get<Game::HumanoidNPC>()->CurrentController(), self);
        // A new target is the sign of an arrival. The variable still holds the old target here, so
        // the body is measured against the point it has just reached.
        if (walker.currentToPoint != to) {
            ++arrivals;
            reached.insert(to);
            EXPECT_LT((body.transform().position() - map.Points[static_cast<std::size_t>(to)].Point).magnitude(), 2.0f)
                << "it went on where the segment ended";
            EXPECT_NE(walker.currentToPoint, walker.currentFromPoint);
            to = walker.currentToPoint;
        }
        // How far it strays from the line between the two points (the lane
        // lies 0.15 m to its right).
        const Vec3 a = map.Points[static_cast<std::size_t>(walker.currentFromPoint)].Point;
        const Vec3 b = map.Points[static_cast<std::size_t>(walker.currentToPoint)].Point;
        // Subtracting the part of p that runs along the segment leaves the sideways part. On the
        // segment 0 to 1, a body at (5, 0, 0.15) has 5 m along and 0.15 m off the line.
        const Vec3 along = (b - a).normalized();
        Vec3 p = body.transform().position() - a;
        p.y = 0.0f;
        offLane = std::max(offLane, (p - along * engine::dot(p, along)).magnitude());
    }
    EXPECT_EQ(arrivals, 2) << "two segments walked";
    EXPECT_LT(offLane, 1.5f) << "it kept to the sidewalk";
    // Two sides walked in the same direction round the block end at point 2, some 27 m from the
    // start, while a return to point 0 would leave it close to zero.
    EXPECT_GT((body.transform().position() - start).magnitude(), 15.0f);
}

TEST_F(PedestrianWalk, ABlockedPedestrianTurnsBackAfterFourSeconds) {
    Game::PedestrianHumanoidController& walker = spawn({0.5f, 0.0f, 0.5f});
    // The spawn may have picked point 3 as target, so the path is set again from 0 to 1, towards
    // the crate.
    walker.InitPedestrianPath(map, 0, 1, 1);
    GameObject& body = walker.CurrentControlledNpc->gameObject();
    // A crate on the sidewalk 3 m ahead.
    GameObject& crate = object("Crate");
    // The crate's near face is at x = 3.5, and it covers z from -1.5 to 1.5, so the lane beside z
    // = 0 runs into it.
    crate.transform().setPosition({4.0f, 0.5f, 0.0f});
    crate.addComponent<engine::BoxCollider>().setSize({1.0f, 2.0f, 3.0f});

    float blockedSince = -1.0f;
    float turnedAt = -1.0f;
    for (int f = 0; f < 1000 && turnedAt < 0.0f; ++f) {
        frame();
        // Requiring x above 1 ignores frames in which it stands still before it has set off. The
        // first blocked frame alone is stored, because the wait is measured from there.
        if (!walker.IsMoving() && blockedSince < 0.0f && body.transform().position().x > 1.0f)
            blockedSince = engine.time().now();
        if (walker.currentToPoint == 0) turnedAt = engine.time().now();
    }
    ASSERT_GT(blockedSince, 0.0f) << "the crate stopped it";
    EXPECT_LT(body.transform().position().x, 3.6f) << "short of the crate";
    ASSERT_GT(turnedAt, 0.0f) << "it turned back";
    EXPECT_GT(turnedAt - blockedSince, Game::PedestrianHumanoidController::StayTimeout);
    // The turn has to come after the timeout, with 1.5 s of slack for noticing the block and
    // reacting.
    EXPECT_LT(turnedAt - blockedSince, Game::PedestrianHumanoidController::StayTimeout + 1.5f);
    // Turning back swaps the ends of the same segment: 0 to 1 becomes 1 to 0, so x must now fall.
    EXPECT_EQ(walker.currentFromPoint, 1);
    // And walks away from the crate.
    const float x = body.transform().position().x;
    for (int f = 0; f < 200; ++f) frame();
    EXPECT_LT(body.transform().position().x, x - 0.5f);
}

TEST_F(PedestrianWalk, APedestrianWithoutASidewalkPointNearbyStaysWhereItIs) {
    // The traffic manager points at this same map, so emptying it before the spawn leaves no point
    // to find, which the controller shows as -1.
    map.Points.clear();
    Game::PedestrianHumanoidController& walker = spawn({5.0f, 0.0f, 5.0f});
    EXPECT_EQ(walker.currentFromPoint, -1);
    for (int f = 0; f < 100; ++f) frame();
    const Vec3 at = walker.CurrentControlledNpc->transform().position();
    EXPECT_NEAR(at.x, 5.0f, 0.05f);
    EXPECT_NEAR(at.z, 5.0f, 0.05f);
    EXPECT_FALSE(walker.IsMoving());
}

}  // namespace
