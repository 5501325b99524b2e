/*
 * Checks the physics world's queries: rays, sphere sweeps, overlaps and closest points, along with
 * the filters and buffers they take. Most tests share three boxes in a row on the x axis, so the
 * expected distances follow from simple sums on their faces. Moved transforms reach the queries
 * through a step or syncTransforms, while changes to a collider's own settings show at once, and
 * the tests rely on that difference. Warnings gather in the log over a whole test, so each count
 * depends on the calls before it. The last tests use very large boxes and far origins, where
 * rounding errors would show.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;
using testkit::near;

namespace {

// Three unit boxes on the x axis at 5, 10 and 15, their near faces at 4.5,
// 9.5 and 14.5.
class PhysicsQuery : public testkit::PhysicsTest {
protected:
    // The boxes are made before each test body runs, and most tests query them with no step first:
    // new colliders are visible at once.
    PhysicsQuery()
        : near5(staticBox("Near", {5.0f, 0.0f, 0.0f})),
          mid10(staticBox("Mid", {10.0f, 0.0f, 0.0f})),
          far15(staticBox("Far", {15.0f, 0.0f, 0.0f})) {}

    Collider* collider(GameObject& o) { return o.get<Collider>(); }

    GameObject& near5;
    GameObject& mid10;
    GameObject& far15;
};

TEST(PhysicsAccess, TheWorldFollowsTheCurrentEngineAndAReplacedModule) {
    EngineOptions bare;
    // Without the default modules there is no physics world, so physics() has to throw until one
    // is added.
    bare.defaultModules = false;
    Engine first(std::move(bare));
    EXPECT_THROW(physics(), Error);
    first.addModule(std::make_unique<PhysicsWorld>(first.settings()));
    // Kept for comparing addresses. Once the module is replaced below, this pointer must not be
    // followed.
    PhysicsWorld* original = first.module<PhysicsWorld>();
    EXPECT_EQ(&physics(), original);
    {
        // A host made later is current while it lives, with its own world.
        Engine second;
        EXPECT_EQ(&physics(), second.module<PhysicsWorld>());
        EXPECT_NE(&physics(), original);
    }
    // With the second engine gone, the first is current again and still has the same world.
    EXPECT_EQ(&physics(), original);
    // A module of the same type takes the place of the one there.
    first.addModule(std::make_unique<PhysicsWorld>(first.settings()));
    // The argument is built before addModule runs, so both worlds exist for a moment and their
    // addresses must differ.
    EXPECT_NE(first.module<PhysicsWorld>(), original);
    EXPECT_EQ(&physics(), first.module<PhysicsWorld>());
}

TEST_F(PhysicsQuery, ARayReportsTheNearestHit) {
    const auto hit = physics().raycast(Vec3::zero(), Vec3::right());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), collider(near5));
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_TRUE(near(hit->point, {4.5f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(near(hit->normal, {-1.0f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_EQ(hit->transform.get(), &near5.transform());
    // A static box has no body, so the hit's body reference is empty.
    EXPECT_FALSE(hit->rigidbody.alive());
    EXPECT_FALSE(physics().raycast(Vec3::zero(), Vec3::left()).has_value());
    EXPECT_FALSE(physics().raycast(Vec3::zero(), Vec3::right(), 4.0f).has_value()) << "beyond maxDistance";
}

TEST_F(PhysicsQuery, BuffersKeepTheNearestHitsInOrder) {
    std::array<RaycastHit, 2> two;
    // Three boxes lie on the ray, but the count returned is what was stored, not what was found.
    ASSERT_EQ(physics().raycastInto(two, Vec3::zero(), Vec3::right()), 2);
    EXPECT_EQ(two[0].collider.get(), collider(near5));
    EXPECT_EQ(two[1].collider.get(), collider(mid10));
    // Cast from the far end: the buffer still keeps the nearest two, not the first found.
    ASSERT_EQ(physics().raycastInto(two, {20.0f, 0.0f, 0.0f}, Vec3::left()), 2);
    EXPECT_EQ(two[0].collider.get(), collider(far15));
    EXPECT_EQ(two[1].collider.get(), collider(mid10));

    std::array<RaycastHit, 5> five;
    EXPECT_EQ(physics().raycastInto(five, Vec3::zero(), Vec3::right()), 3);
    const auto all = physics().raycastAll(Vec3::zero(), Vec3::right());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-4f);
    // The limit of 12 takes in the faces at 4.5 and 9.5 and leaves out the one at 14.5.
    EXPECT_EQ(physics().raycastAll(Vec3::zero(), Vec3::right(), 12.0f).size(), 2u);
}

TEST_F(PhysicsQuery, AZeroOrBrokenDirectionFindsNothing) {
    std::array<RaycastHit, 3> buffer;
    EXPECT_FALSE(physics().raycast(Vec3::zero(), Vec3::zero()).has_value());
    EXPECT_EQ(physics().raycastInto(buffer, Vec3::zero(), Vec3::zero()), 0);
    // A length of 1e-7 is too short to normalize reliably and counts as zero.
    EXPECT_TRUE(physics().raycastAll(Vec3::zero(), {1e-7f, 0.0f, 0.0f}).empty());
    EXPECT_FALSE(physics().sphereCast(Vec3::zero(), 0.5f, Vec3::zero()).has_value());
    // Equal end points leave the segment without a direction, so even a valid position gives no
    // hit.
    EXPECT_FALSE(physics().segmentCast({3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}).has_value());
    // Must come before the NaN casts, which add one warning each and bring the count to two.
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "a zero direction is ordinary, not an error";
    EXPECT_FALSE(physics().raycast({std::nanf(""), 0.0f, 0.0f}, Vec3::right()).has_value());
    EXPECT_FALSE(physics().raycast(Vec3::zero(), {std::nanf(""), 1.0f, 0.0f}).has_value());
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(PhysicsQuery, ARayStartingInsideAColliderDoesNotReportIt) {
    for (GameObject* inside : {&near5, &mid10}) {
        const Vec3 origin = inside->transform().position();
        const auto hit = physics().raycast(origin, Vec3::right());
        ASSERT_TRUE(hit.has_value());
        EXPECT_NE(hit->collider.get(), collider(*inside));
        // From either centre the next near face is 4.5 away: 9.5 - 5 and 14.5 - 10.
        EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    }
    GameObject& ball = object("Ball");
    ball.transform().setPosition({0.0f, 5.0f, 0.0f});
    ball.addComponent<SphereCollider>().setRadius(1.0f);
    GameObject& pill = object("Pill");
    pill.transform().setPosition({0.0f, -5.0f, 0.0f});
    pill.addComponent<CapsuleCollider>();
    // Nothing else lies above the ball or below the pill, so a hit here could only be the inner
    // side of the collider the ray starts in.
    EXPECT_FALSE(physics().raycast({0.0f, 5.0f, 0.0f}, Vec3::up()).has_value());
    EXPECT_FALSE(physics().raycast({0.0f, -5.0f, 0.0f}, Vec3::down()).has_value());
}

TEST_F(PhysicsQuery, TheLayerMaskPicksTheLayersSeen) {
    near5.setLayer(2);  // skipped by the default mask
    mid10.setLayer(8);
    EXPECT_EQ(physics().raycast(Vec3::zero(), Vec3::right())->collider.get(), collider(mid10));
    EXPECT_EQ(physics().raycast(Vec3::zero(), Vec3::right(), kInfinity, LayerMask::all())->collider.get(),
              collider(near5));
    // Bit 0 is the layer that Far was left on, so the ray passes through the two boxes in front of
    // it.
    EXPECT_EQ(physics().raycast(Vec3::zero(), Vec3::right(), kInfinity, LayerMask(1u << 0))->collider.get(),
              collider(far15));
    EXPECT_FALSE(physics().raycast(Vec3::zero(), Vec3::right(), kInfinity, LayerMask::none()).has_value());
    // The sphere spans x from 4 to 16 and touches all three boxes; the mask leaves Mid alone.
    EXPECT_EQ(physics().overlapSphere({10.0f, 0.0f, 0.0f}, 6.0f, LayerMask::only(8)).size(), 1u);
}

// One way of asking: the policy given to the query, the world's own setting, and whether the
// trigger should then be reported.
struct TriggerCase {
    const char* name;
    TriggerPolicy policy;
    bool worldDefaultHits;
    bool reportsTrigger;
};

TEST_F(PhysicsQuery, TriggerPolicyDecidesWhetherTriggersAreHit) {
    near5.get<Collider>()->setIsTrigger(true);
    // In the last two rows the world's setting says the opposite of the policy, so the expected
    // result can come only from the policy.
    const TriggerCase cases[] = {
        {"global, default", TriggerPolicy::Global, true, true},
        {"global, world ignores", TriggerPolicy::Global, false, false},
        {"collide", TriggerPolicy::Collide, false, true},
        {"ignore", TriggerPolicy::Ignore, true, false},
    };
    // Read before the loop, which overwrites the setting.
    EXPECT_TRUE(physics().queriesHitTriggers()) << "the default is Collide";
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        physics().setQueriesHitTriggers(c.worldDefaultHits);
        const auto hit = physics().raycast(Vec3::zero(), Vec3::right(), kInfinity, {}, c.policy);
        ASSERT_TRUE(hit.has_value());
        // An ignored trigger does not stop the ray, so Mid behind it becomes the nearest hit.
        EXPECT_EQ(hit->collider.get(), collider(c.reportsTrigger ? near5 : mid10));
        EXPECT_EQ(physics().checkSphere({5.0f, 0.0f, 0.0f}, 0.2f, {}, c.policy), c.reportsTrigger);
    }
}

TEST_F(PhysicsQuery, ASphereSweepReportsWhatItStartsInAtDistanceZero) {
    auto hit = physics().sphereCast(Vec3::zero(), 0.5f, Vec3::right());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), collider(near5));
    // The distance is how far the centre travels: it stops at 4.5 - 0.5 = 4.0, while the contact
    // point lies on the face at 4.5.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);

    // Here 4.2 + 0.5 = 4.7 lies past the face at 4.5, so the sweep starts in contact. With no
    // travel to take a contact from, the hit reports the origin as its point and the reversed
    // direction as its normal.
    hit = physics().sphereCast({4.2f, 0.0f, 0.0f}, 0.5f, Vec3::right());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), collider(near5));
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_TRUE(near(hit->point, {4.2f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(near(hit->normal, Vec3::left(), 1e-6f));

    const auto all = physics().sphereCastAll({4.2f, 0.0f, 0.0f}, 0.5f, Vec3::right(), 20.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].distance, 0.0f);
    // Face minus radius minus start: 9.5 - 0.5 - 4.2 = 4.8, and for Far 14.5 - 0.5 - 4.2 = 9.8.
    EXPECT_NEAR(all[1].distance, 4.8f, 1e-3f);
    EXPECT_NEAR(all[2].distance, 9.8f, 1e-3f);
    std::array<RaycastHit, 1> one;
    EXPECT_EQ(physics().sphereCastInto(one, {20.0f, 0.0f, 0.0f}, 0.5f, Vec3::left()), 1);
    EXPECT_EQ(one[0].collider.get(), collider(far15));
}

TEST_F(PhysicsQuery, OverlapsFindEachTouchedColliderOnce) {
    auto found = physics().overlapSphere({10.0f, 0.0f, 0.0f}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), collider(mid10));
    // The centre at 7.5 is 2.0 from both Near's far face at 5.5 and Mid's near face at 9.5, so
    // radii of 2.1 and 1.9 fall on either side of touching.
    EXPECT_EQ(physics().overlapSphere({7.5f, 0.0f, 0.0f}, 2.1f).size(), 2u);
    EXPECT_TRUE(physics().overlapSphere({7.5f, 0.0f, 0.0f}, 1.9f).empty());
    // The box is given by half extents: 5 on x spans 5 to 15 and meets all three.
    EXPECT_EQ(physics().overlapBox({10.0f, 0.0f, 0.0f}, {5.0f, 0.1f, 0.1f}).size(), 3u);
    // Turned a quarter about y, the long box lies across the row and meets one box.
    EXPECT_EQ(physics().overlapBox({10.0f, 0.0f, 0.0f}, {5.0f, 0.1f, 0.1f}, Quat::angleAxis(90.0f, Vec3::up())).size(),
              1u);
    // The capsule's axis runs at y = 3 and the box tops are at 0.5, so the gap is 2.5.
    EXPECT_EQ(physics().overlapCapsule({5.0f, 3.0f, 0.0f}, {15.0f, 3.0f, 0.0f}, 2.6f).size(), 3u);
    EXPECT_TRUE(physics().overlapCapsule({5.0f, 3.0f, 0.0f}, {15.0f, 3.0f, 0.0f}, 2.4f).empty());
    std::array<Ref<Collider>, 2> buffer;
    EXPECT_EQ(physics().overlapBoxInto(buffer, {10.0f, 0.0f, 0.0f}, {5.0f, 0.1f, 0.1f}), 2) << "stops when full";
    // The lower side is at 0.6 - 0.2 = 0.4, below the top at 0.5; from 0.8 it is at 0.6 and clear.
    EXPECT_TRUE(physics().checkBox({10.0f, 0.6f, 0.0f}, {0.2f, 0.2f, 0.2f}));
    EXPECT_FALSE(physics().checkBox({10.0f, 0.8f, 0.0f}, {0.2f, 0.2f, 0.2f}));
    EXPECT_TRUE(physics().checkCapsule({10.0f, -2.0f, 0.0f}, {10.0f, 2.0f, 0.0f}, 0.1f));
    EXPECT_FALSE(physics().checkSphere({10.0f, 0.0f, 0.0f}, -1.0f));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "a negative radius is refused";
}

TEST_F(PhysicsQuery, ASegmentCastEndsAtItsEndPoint) {
    const auto hit = physics().segmentCast(Vec3::zero(), {7.0f, 0.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), collider(near5));
    // The segment stops at 4.0, short of the face at 4.5.
    EXPECT_FALSE(physics().segmentCast(Vec3::zero(), {4.0f, 0.0f, 0.0f}).has_value());
}

TEST_F(PhysicsQuery, CollidersMovedOrChangedAreSeenAfterTheStep) {
    near5.transform().setPosition({5.0f, 10.0f, 0.0f});
    EXPECT_EQ(physics().raycast(Vec3::zero(), Vec3::right())->collider.get(), collider(near5))
        << "still at its old place until the step";
    physics().syncTransforms();
    EXPECT_EQ(physics().raycast(Vec3::zero(), Vec3::right())->collider.get(), collider(mid10));
    // Half of the new depth is 2, so the face is at z = -2 and the ray from z = -10 travels 8. No
    // sync is made here.
    mid10.get<BoxCollider>()->setSize({1.0f, 1.0f, 4.0f});
    EXPECT_NEAR(physics().raycast({10.0f, 0.0f, -10.0f}, Vec3::forward())->distance, 8.0f, 1e-4f)
        << "a shape change is seen at once";
    far15.get<Collider>()->setEnabled(false);
    // Near has moved up out of the row and Far is disabled, which leaves Mid.
    EXPECT_EQ(physics().raycastAll(Vec3::zero(), Vec3::right()).size(), 1u);
}

TEST_F(PhysicsQuery, ANestedStaticColliderFollowsEveryAncestorAndRestsWhileNothingMoves) {
    // A sign two levels under a street: the ray along +x at height 3 finds it
    // only where the chain puts it.
    GameObject& street = object("Street");
    GameObject& post = street.createChild("Post");
    GameObject& sign = post.createChild("Sign");
    sign.addComponent<BoxCollider>();
    post.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    street.transform().setPosition({20.0f, 0.0f, 0.0f});
    const Vec3 from{0.0f, 3.0f, 0.0f};
    // Syncs before every cast, so each result reflects the transforms as just set. Other colliders
    // on the ray are passed over, and -1 means the sign was not hit.
    auto signDistance = [&]() -> float {
        physics().syncTransforms();
        for (const RaycastHit& hit : physics().raycastAll(from, Vec3::right()))
            if (hit.collider.get() == sign.get<Collider>()) return hit.distance;
        return -1.0f;
    };
    // The street's x of 20 and the post's height of 3 put the sign at (20, 3, 0), with its near
    // face at 20 - 0.5.
    EXPECT_NEAR(signDistance(), 19.5f, 1e-4f);
    steps(3);
    EXPECT_NEAR(signDistance(), 19.5f, 1e-4f) << "at rest it stays where it is";
    street.transform().setPosition({30.0f, 0.0f, 0.0f});  // the grandparent moves
    EXPECT_NEAR(signDistance(), 29.5f, 1e-4f);
    // The sign now spans z from 1.5 to 2.5, while the ray runs at z = 0.
    post.transform().setLocalPosition({0.0f, 3.0f, 2.0f});  // the parent moves off the ray
    EXPECT_LT(signDistance(), 0.0f);
    post.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    // Doubling x makes the half width 1, so the face moves from 29.5 to 30 - 1 = 29.
    street.transform().setLocalScale({2.0f, 1.0f, 1.0f});  // a scale up the chain
    EXPECT_NEAR(signDistance(), 29.0f, 1e-4f) << "twice as wide";
    GameObject& lorry = object("Lorry");
    lorry.transform().setPosition({40.0f, 0.0f, 0.0f});
    // With false the post keeps its local pose, which puts the sign at (40, 3, 0). The street's
    // double width no longer applies, so the face is at 39.5.
    post.transform().setParent(&lorry.transform(), false);  // a new parent
    EXPECT_NEAR(signDistance(), 39.5f, 1e-4f);
}

TEST_F(PhysicsQuery, CapsuleParametersChangeItsShapeAtOnce) {
    GameObject& pill = object("Pill");
    pill.transform().setPosition({0.0f, 0.0f, -20.0f});
    CapsuleCollider& capsule = pill.addComponent<CapsuleCollider>();
    // The height counts the round ends: the top is at 4 / 2 = 2, and a ray from 10 travels 8.
    capsule.setHeight(4.0f);
    EXPECT_NEAR(physics().raycast({0.0f, 10.0f, -20.0f}, Vec3::down())->distance, 8.0f, 1e-3f);
    // Direction 2 lays the capsule along z. From above only its radius of 0.5 counts, giving 9.5,
    // and its end at z = -22 is 8 from z = -30.
    capsule.setDirection(2);
    EXPECT_NEAR(physics().raycast({0.0f, 10.0f, -20.0f}, Vec3::down())->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(physics().raycast({0.0f, 0.0f, -30.0f}, Vec3::forward())->distance, 8.0f, 1e-3f);
    capsule.setCenter({0.0f, 1.0f, 0.0f});
    capsule.setRadius(1.0f);
    // Centre 1 plus radius 1 puts the top at 2 again.
    EXPECT_NEAR(physics().raycast({0.0f, 10.0f, -20.0f}, Vec3::down())->distance, 8.0f, 1e-3f);
    // The axes are numbered 0 to 2, so 3 is refused with a warning and the earlier value stays.
    capsule.setDirection(3);
    EXPECT_EQ(capsule.direction(), 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(PhysicsQuery, AMeshIsHitFromItsFrontOnly) {
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, -1.0f}};
    quad->indices = {0, 1, 2, 0, 2, 3};  // wound so that the face looks up
    GameObject& floor = object("Floor");
    floor.transform().setPosition({0.0f, -3.0f, 0.0f});
    // Scaled, the quad reaches 5 from its centre on x and z. The ray at x = 4 would miss it at its
    // own size, where it ends at 1.
    floor.transform().setLocalScale({5.0f, 1.0f, 5.0f});
    floor.addComponent<MeshCollider>().setMesh(quad);
    const auto down = physics().raycast({4.0f, 0.0f, 0.0f}, Vec3::down());
    ASSERT_TRUE(down.has_value()) << "the scale reaches the mesh";
    EXPECT_NEAR(down->distance, 3.0f, 1e-4f);
    EXPECT_TRUE(near(down->normal, Vec3::up(), 1e-4f));
    // Coming from below, the ray meets only the back of the triangles, which is not a hit.
    EXPECT_FALSE(physics().raycast({4.0f, -6.0f, 0.0f}, Vec3::up()).has_value());

    auto broken = std::make_shared<CollisionMesh>();
    broken->vertices = {{0.0f, 0.0f, 0.0f}};
    // Indices 1 and 2 point past the single vertex. Such a mesh brings a warning instead of an
    // exception.
    broken->indices = {0, 1, 2};
    object("Broken").addComponent<MeshCollider>().setMesh(broken);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(PhysicsQuery, ClosestPointsOfConvexColliders) {
    Collider& box = *collider(near5);
    EXPECT_TRUE(near(box.closestPoint({5.0f, 3.0f, 0.0f}), {5.0f, 0.5f, 0.0f}, 1e-5f));
    EXPECT_TRUE(near(box.closestPoint({5.1f, 0.2f, 0.0f}), {5.1f, 0.2f, 0.0f}, 1e-6f)) << "inside: the point itself";
    near5.transform().setRotation(Quat::angleAxis(45.0f, Vec3::up()));
    // Turned by 45 degrees, the unit box reaches half its diagonal along x, about 0.707. The
    // bounds follow the transform here without a sync.
    EXPECT_NEAR(box.bounds().extents.x, std::sqrt(2.0f) * 0.5f, 1e-5f);
    EXPECT_TRUE(near(box.closestPointOnBounds({5.0f, 3.0f, 0.0f}), {5.0f, 0.5f, 0.0f}, 1e-5f));

    GameObject& ball = object("Ball");
    ball.transform().setPosition({0.0f, 5.0f, 0.0f});
    ball.transform().setLocalScale({1.0f, 3.0f, 1.0f});
    SphereCollider& sphere = ball.addComponent<SphereCollider>();
    // A sphere stays round under uneven scale. The largest factor, 3, gives 0.5 * 3 = 1.5, even
    // along z, where the scale is 1.
    EXPECT_TRUE(near(sphere.closestPoint({0.0f, 5.0f, 10.0f}), {0.0f, 5.0f, 1.5f}, 1e-5f))
        << "radius times the largest scale";

    auto tetra = std::make_shared<CollisionMesh>();
    tetra->vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    tetra->indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    GameObject& rock = object("Rock");
    rock.transform().setPosition({0.0f, -10.0f, 0.0f});
    MeshCollider& hull = rock.addComponent<MeshCollider>();
    hull.setConvex(true);
    hull.setMesh(tetra);
    EXPECT_TRUE(near(hull.closestPoint({-3.0f, -10.0f, 0.0f}), {0.0f, -10.0f, 0.0f}, 0.02f));
}

}  // namespace

namespace {

// One flat box of the given edge, its top face at y = 0, and nothing else.
class HugeGround : public testkit::PhysicsTest {};

// The ground's top is at y = 0, so a ray straight down must travel exactly the height of its
// origin. Failures are counted and checked after the loop, so one fault does not print thousands
// of messages.
TEST_F(HugeGround, UnlimitedRaysAndSweepsDownOntoAHugeBoxNeverMissIt) {
    for (const float edge : {1000.0f, 4000.0f, 10000.0f}) {
        SCOPED_TRACE(testing::Message() << "a box of " << edge << " m");
        GameObject& box = staticBox("Ground", {0.0f, -0.5f, 0.0f}, {edge, 1.0f, edge});
        physics().syncTransforms();
        Random random(17);
        // Stays 1 m inside the border, so no ray or sweep can fall past the edge. For an edge of
        // 1000 the range is -499 to 499.
        const float half = edge * 0.5f - 1.0f;
        int rayMisses = 0, wrongDistance = 0, sweepMisses = 0;
        for (int i = 0; i < 20000; ++i) {
            const Vec3 origin{random.range(-half, half), random.range(0.5f, 150.0f), random.range(-half, half)};
            const auto hit = physics().raycast(origin, Vec3::down());
            if (!hit) ++rayMisses;
            else if (std::fabs(hit->distance - origin.y) > 1e-2f) ++wrongDistance;
            // One origin in ten is swept as well, 2000 for each box. Origins start at 0.5, above
            // the radius of 0.25, so no sweep begins in contact.
            if (i % 10 == 0 && !physics().sphereCast(origin, 0.25f, Vec3::down())) ++sweepMisses;
        }
        EXPECT_EQ(rayMisses, 0);
        EXPECT_EQ(wrongDistance, 0);
        EXPECT_EQ(sweepMisses, 0);
        // Removed at once, so the next size is tested with no other ground in the way.
        world().destroyNow(box);
    }
}

TEST_F(HugeGround, RaysFromOutsideTheWorldStillReportDistancesFromTheirOrigin) {
    staticBox("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
    // Four metres tall and centred at y = 2, it stands on the ground with its top at y = 4.
    staticBox("Post", {0.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    physics().syncTransforms();
    // From 5 km up, and from 3 km away sideways, with and without a limit.
    auto hit = physics().raycast({0.0f, 5000.0f, 0.0f}, Vec3::down());
    ASSERT_TRUE(hit.has_value());
    // 5000 - 4 = 4996, which also puts the hit beyond the limit of 4990 tried next.
    EXPECT_NEAR(hit->distance, 4996.0f, 1e-2f);
    EXPECT_TRUE(near(hit->point, {0.0f, 4.0f, 0.0f}, 1e-2f));
    EXPECT_FALSE(physics().raycast({0.0f, 5000.0f, 0.0f}, Vec3::down(), 4990.0f).has_value());
    hit = physics().raycast({-3000.0f, 2.0f, 0.0f}, Vec3::right(), 3000.0f);
    ASSERT_TRUE(hit.has_value());
    // The post's side is at x = -0.5, so the distance is 2999.5, just within the limit of 3000.
    // The sweep stops a radius earlier, at 2999.
    EXPECT_NEAR(hit->distance, 2999.5f, 1e-2f);
    const auto sweep = physics().sphereCast({-3000.0f, 2.0f, 0.0f}, 0.5f, Vec3::right());
    ASSERT_TRUE(sweep.has_value());
    EXPECT_NEAR(sweep->distance, 2999.0f, 1e-2f);
    // The ray passes through the post and goes on to the ground under it.
    EXPECT_EQ(physics().raycastAll({0.0f, 5000.0f, 0.0f}, Vec3::down()).size(), 2u);
    // A ray that passes the world by finds nothing.
    EXPECT_FALSE(physics().raycast({0.0f, 5000.0f, 0.0f}, Vec3::up()).has_value());
    // The ground ends at x = 50, so this ray at x = 500 runs beside everything.
    EXPECT_FALSE(physics().raycast({500.0f, 10.0f, 0.0f}, Vec3::forward()).has_value());
}

}  // namespace
