// The camera collision service on its own: the three view tests, the head
// line, how colliders are classed, the near clip plane and the switch.
#include <gtest/gtest.h>

#include <string>

#include "camera/collision/IgnoreCollision.hpp"
#include "camera/collision/TransparencyManager.hpp"
#include "camera/collision/TransparentCollision.hpp"
#include "camera/tests/CameraSceneFixture.hpp"

using namespace Game;
using engine::LogLevel;
using engine::Vec3;

namespace {

// Runs the collision service in a scene without a camera mode, so the queries come from the tests
// themselves. The look direction is +z and the camera sits behind the point, which is why the
// obstacles on the view line stand at negative z.
class CameraCollisionTest : public cameratest::CameraScene {
protected:
    void SetUp() override {
        rig = buildRig(nullptr);
        // The cast gives the null pointer its type. A mode's own queries could also set the near
        // clip plane that a test below reads.
        rig.manager->SetMode(static_cast<CameraMode*>(nullptr), false);  // no mode asks on its own
        frame();
    }
    // The allowed distance of a query from (0, 1, 0) looking along +z, with the
    // head 0.6 above that point.
    float allowed(float wanted = 5.0f, float* share = nullptr) {
        // Both results start at 0, so a share of 1 in a test must have been written by
        // ProcessCollision.
        float freeShare = 0.0f, distance = 0.0f;
        rig.collision->ProcessCollision(freeShare, distance, {0.0f, 1.0f, 0.0f}, {0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f},
                                        wanted);
        if (share) *share = freeShare;
        return distance;
    }
    void useTest(const char* name) {
        // Changes the "Default" set, from which the service takes its view test here. The name
        // goes in as text; a later test stores the number 7 under the same key.
        rig.collisionConfig->SetSelection("Default", "CollisionAlgorithm", std::string_view(name));
    }

    // Built again in SetUp for every test, so changes to its configuration do not carry over.
    cameratest::Rig rig;
};

}  // namespace

// Puts one wall 3 m behind the point and compares how much room each test leaves before it.
TEST_F(CameraCollisionTest, EachViewTestKeepsItsToleranceInFrontOfAWall) {
    makeBox("Wall", {0.0f, 1.0f, -3.1f}, {10.0f, 10.0f, 0.2f});  // face at z = -3
    float share = 0.0f;
    EXPECT_NEAR(allowed(5.0f, &share), 3.0f - 0.5f, 1e-3f) << "the single ray keeps RaycastTolerance";
    EXPECT_FLOAT_EQ(share, 1.0f);
    useTest("Spherical");
    // The sphere's centre goes from z = 0.1 to z = -2.9, where its 0.1 radius touches the face: 3
    // m of travel, less the 0.5 tolerance.
    EXPECT_NEAR(allowed(), 3.0f - 0.5f, 1e-3f) << "the sphere starts 0.1 forward and touches after 3 m";
    useTest("Volumetric");
    EXPECT_NEAR(allowed(), 3.0f - 1.0f, 0.05f) << "the cone keeps RaycastTolerance + 0.5";
    EXPECT_NEAR(allowed(1.5f), 1.5f, 1e-5f) << "never more than wanted";
    // With the face at 0.5 m, taking off the 0.5 tolerance would leave 0, so the result comes from
    // the lower limit.
    makeBox("Close", {0.0f, 1.0f, -0.6f}, {10.0f, 10.0f, 0.2f});  // face at z = -0.5
    useTest("Simple");
    EXPECT_FLOAT_EQ(allowed(), 0.5f) << "never nearer than MinDistance";
}

// Covers a sweep that already overlaps a collider at its start. The post spans z from 0.02 to 0.3,
// so it cuts the start sphere without reaching the head line.
TEST_F(CameraCollisionTest, TheSphereTestFallsBackToARayWhenItsStartIsInsideSomething) {
    makeBox("Wall", {0.0f, 1.0f, -3.1f}, {10.0f, 10.0f, 0.2f});
    // A post overlapping the sweep's start sphere (z in [0, 0.2]) but clear of the head line at z = 0.
    makeBox("Post", {0.0f, 1.0f, 0.16f}, {0.3f, 0.3f, 0.28f});
    useTest("Spherical");
    // The ray starts 0.2 forward (inside the post, which it cannot see) and reaches the wall after 3.2 m.
    EXPECT_NEAR(allowed(), 3.2f - 0.5f, 1e-3f);
}

// The pillar's near edge is 0.6 to the left of the view line, so the single ray passes it and the
// full 5 m stay free.
TEST_F(CameraCollisionTest, TheConeSeesAPillarBesideTheViewLineThatTheRayMisses) {
    makeBox("Pillar", {-1.05f, 1.0f, -3.0f}, {0.9f, 10.0f, 0.4f});  // x in [-1.5, -0.6], face at z = -2.8
    EXPECT_FLOAT_EQ(allowed(), 5.0f);
    useTest("Volumetric");
    // Ray 0 starts 0.5 to the left and runs along (-1.5, 0, -5): it meets z = -2.8 after 2.92 m.
    const float along = 2.8f * std::sqrt(1.5f * 1.5f + 25.0f) / 5.0f;
    // At z = -2.8 the ray is at x = -0.5 - 1.5 * 2.8 / 5 = -1.34, inside the pillar's -1.5 to
    // -0.6. The 2.92 m along it, less the cone's tolerance of 1, leave about 1.92.
    EXPECT_NEAR(allowed(), along - 1.0f, 1e-3f);
}

// Checks the first result, the part of the line from the head to the point that is free, apart
// from the view distance.
TEST_F(CameraCollisionTest, AWallAcrossTheHeadLineGivesTheFreeShareOfIt) {
    // Head (0, 2, 0) to the point (0, 0, 0); the plate's top at 1 m is 1 m below the head.
    makeBox("Plate", {0.0f, 0.95f, 0.0f}, {3.0f, 0.1f, 3.0f});
    float share = 0.0f, distance = 0.0f;
    rig.collision->ProcessCollision(share, distance, {0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f);
    // The line is 2 m long and is hit after 1 m; less the 0.5 radius that is 0.5 / 2 = 0.25.
    EXPECT_NEAR(share, (1.0f - 0.5f) / 2.0f, 1e-4f) << "the hit less TargetSphereRadius over the line's length";
    float same = 0.0f;
    // Head and point coincide, so the line has no length to divide by; the whole share is
    // expected.
    rig.collision->ProcessCollision(same, distance, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f);
    EXPECT_FLOAT_EQ(same, 1.0f) << "a head on the point: nothing between";
}

// Builds one object per row, set up according to the row's text, and checks the class of its
// collider.
TEST_F(CameraCollisionTest, ColliderClassesFollowTriggersTagsAndMarkers) {
    struct Case {
        const char* what;
        ViewCollision::CollisionClass expected;
    };
    const Case cases[] = {
        {"plain", ViewCollision::CollisionClass::Collision},
        {"trigger", ViewCollision::CollisionClass::Trigger},
        {"player tag", ViewCollision::CollisionClass::Ignore},
        {"ignored everywhere", ViewCollision::CollisionClass::Ignore},
        {"ignored in another mode", ViewCollision::CollisionClass::Collision},
        {"transparent marker", ViewCollision::CollisionClass::IgnoreTransparent},
        {"transparent tag", ViewCollision::CollisionClass::IgnoreTransparent},
        {"trigger and transparent", ViewCollision::CollisionClass::Trigger},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        engine::GameObject& o = object(what);
        auto& box = o.addComponent<engine::BoxCollider>();
        // Matches two rows, "trigger" and "trigger and transparent"; the second shows that being a
        // trigger outranks the transparent marker.
        if (what.find("trigger") != std::string::npos) box.setIsTrigger(true);
        if (what == "player tag") o.setTag("Player");
        if (what == "ignored everywhere") o.addComponent<IgnoreCollision>();
        if (what == "ignored in another mode")
            o.addComponent<IgnoreCollision>().NeededCameraMods = {CameraManager::Type::Fly};
        if (what == "transparent marker" || what == "trigger and transparent") o.addComponent<TransparentCollision>();
        if (what == "transparent tag") o.setTag("CameraTransparent");
        // EXPECT lets the remaining rows run after a mismatch, and the row's text tells which one
        // failed.
        EXPECT_EQ(rig.collision->GetCollisionClass(box), c.expected) << what;
    }
}

// A see-through object must let the query go on to what lies behind it and also be passed to the
// TransparencyManager.
TEST_F(CameraCollisionTest, SeeThroughObjectsOnTheViewLineAreHandedToTheFader) {
    engine::GameObject& glass = makeBox("Glass", {0.0f, 1.0f, -2.1f}, {10.0f, 10.0f, 0.2f});
    glass.addComponent<TransparentCollision>();
    makeBox("Wall", {0.0f, 1.0f, -4.1f}, {10.0f, 10.0f, 0.2f});
    // The wall's face is at 4 m, which gives 3.5; had the glass at 2 m blocked, the result would
    // be 1.5.
    EXPECT_NEAR(allowed(), 4.0f - 0.5f, 1e-3f) << "the glass does not block; the wall behind it does";
    EXPECT_NE(TransparencyManager::Instance().Find(glass), nullptr);
}

// Checks that the near clip plane follows the distance even with collision switched off.
TEST_F(CameraCollisionTest, TheNearPlaneDropsBelowTwoMetresAndSwitchedOffEverythingIsFree) {
    makeBox("Wall", {0.0f, 1.0f, -1.1f}, {10.0f, 10.0f, 0.2f});
    rig.collision->Enable(false);
    float share = 0.0f;
    // The wall's face is 1 m away, yet the wanted 5 m come back whole.
    EXPECT_FLOAT_EQ(allowed(5.0f, &share), 5.0f);
    EXPECT_FLOAT_EQ(share, 1.0f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), 0.01f);
    // 1.9 gives a near plane of 0.07 and exactly 2.0 gives 0.01 again, so the limit itself counts
    // as far.
    EXPECT_FLOAT_EQ(allowed(1.9f), 1.9f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), 0.07f);
    EXPECT_FLOAT_EQ(allowed(2.0f), 2.0f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), 0.01f);
    rig.collision->Enable(true);
    // Switched on again, the same wall counts: 1 m less the 0.5 tolerance.
    EXPECT_FLOAT_EQ(allowed(), 0.5f);
}

TEST_F(CameraCollisionTest, ASetNamingNoTestLeavesTheWantedDistanceWithOneErrorLine) {
    makeBox("Wall", {0.0f, 1.0f, -3.1f}, {10.0f, 10.0f, 0.2f});
    // A number in place of a name selects no view test.
    rig.collisionConfig->SetSelection("Default", "CollisionAlgorithm", 7);
    EXPECT_EQ(rig.collision->GetCollisionAlgorithm("Sideways"), nullptr);
    EXPECT_FLOAT_EQ(allowed(), 5.0f);
    // The second query repeats the failed lookup, so the count below shows that the error is
    // logged once and not per query.
    EXPECT_FLOAT_EQ(allowed(), 5.0f);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

// Choosing another set blends the head offset from 1.6 to 3.0 over time instead of jumping.
TEST_F(CameraCollisionTest, TheTransformerSetIsPickedByName) {
    rig.collisionConfig->SetFloat("Transformer", "HeadOffset", 3.0f);
    rig.collision->SetCollisionConfig("Transformer");
    frames(10);  // 0.2 s of the 0.25 s blend: this configuration steps once a frame
    // 0.2 / 0.25 gives t = 0.8, and t + t^2 - t^3 = 0.928 of the 1.4 difference makes about 2.899.
    EXPECT_NEAR(rig.collision->GetHeadOffset(), 1.6f + 1.4f * (0.8f + 0.64f - 0.512f), 1e-4f);
    // 15 frames make 0.3 s, past the end of the blend, so the value must stop exactly at 3.0.
    frames(5);
    EXPECT_FLOAT_EQ(rig.collision->GetHeadOffset(), 3.0f);
    rig.collision->SetCollisionConfig("Default");
    // The way back to "Default" also gets 0.3 s, enough for a whole blend.
    frames(15);
    EXPECT_FLOAT_EQ(rig.collision->GetHeadOffset(), 1.6f);
}
