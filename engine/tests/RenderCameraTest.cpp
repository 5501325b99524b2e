/*
 * Checks how a camera maps world points to viewport and screen positions and back, and how cameras
 * are chosen, ordered and used for culling. The fixture adds the render system and fixes the
 * screen at 1920 x 1080, so expected pixels and the 16:9 aspect can be worked out by hand. Tests
 * create cameras through one helper and compare projections with plain trigonometry or with their
 * own inverse. They run no frames: a change to a field, a component or a transform has to show in
 * the very next query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitive.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderCamera : public testkit::EngineTest {
protected:
    // The module has to be added before render() is used, since the second line already reaches
    // into it for the screen.
    RenderCamera() {
        engine.addModule(std::make_unique<RenderSystem>(engine));
        render().screen().setResolution(1920, 1080, true);
    }

    // Each call makes a new object, even for a repeated name. With the defaults the camera sits at
    // the origin and looks along +z.
    Camera& camera(const char* name, Vec3 position = {}, Vec3 euler = {}) {
        GameObject& o = object(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Camera>();
    }
};

// Distance from p to the infinite line of the ray.
float distanceToRay(const Ray& ray, Vec3 p) {
    // Takes the part of `to` that runs along the ray away and measures what is left, which needs a
    // unit direction. From the origin along +z, p = (3, 0, 5) gives dot 5, leaves (3, 0, 0) and
    // returns 3. Points behind the origin are measured in the same way, so callers check the side
    // themselves.
    const Vec3 to = p - ray.origin;
    return (to - ray.direction * dot(to, ray.direction)).magnitude();
}

}  // namespace

TEST_F(RenderCamera, KnownPointsLandWhereTheProjectionPutsThem) {
    Camera& cam = camera("Cam");
    // Straight ahead: the centre, z the distance.
    Vec3 centre = cam.worldToScreenPoint({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // On the upper and right edges of a 60 degree vertical view at 16:9.
    const float halfHeight = 10.0f * std::tan(30.0f * kDeg2Rad);
    // At depth 10 the half height is 10 * tan(30°), about 5.77, so this point sits on the top
    // edge, where viewport y is 1. The half width is 16/9 of that, about 10.26.
    const Vec3 top = cam.worldToViewportPoint({0.0f, halfHeight, 10.0f});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    const Vec3 right = cam.worldToViewportPoint({halfHeight * 16.0f / 9.0f, 0.0f, 10.0f});
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam.worldToViewportPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);
}

TEST_F(RenderCamera, WorldToScreenToRayRoundTrips) {
    struct Pose {
        Vec3 position, euler;
        bool orthographic;
    };
    // Level, pitched and rolled views are covered, and the last pose looks straight down, where an
    // up vector and the view direction could coincide.
    const Pose poses[] = {
        {{0.0f, 2.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, false},
        {{5.0f, 12.0f, 3.0f}, {35.0f, 120.0f, 0.0f}, false},
        {{-4.0f, 1.0f, 8.0f}, {-10.0f, 250.0f, 15.0f}, false},
        {{0.0f, 50.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, true},
    };
    for (const Pose& pose : poses) {
        Camera& cam = camera("Cam", pose.position, pose.euler);
        cam.orthographic = pose.orthographic;
        cam.orthographicSize = 20.0f;
        for (Vec3 local : {Vec3(0.0f, 0.0f, 15.0f), Vec3(3.0f, -2.0f, 7.0f), Vec3(-6.0f, 4.0f, 40.0f)}) {
            // The camera is unscaled, so the local z of the point is its distance along the view
            // axis. That makes local.z the expected screen depth under both projections.
            const Vec3 world = cam.transform().transformPoint(local);
            const Vec3 screen = cam.worldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            const Ray ray = cam.screenPointToRay(screen);
            EXPECT_NEAR(distanceToRay(ray, world), 0.0f, 2e-3f) << "ray misses the point";
            // distanceToRay() measures to an infinite line and would accept a ray pointing
            // backwards, so the direction gets its own check.
            EXPECT_GT(dot(world - ray.origin, ray.direction), 0.0f) << "the ray points away";
            // The way back depends on screen.z still holding the depth, because x and y alone only
            // fix a ray.
            const Vec3 back = cam.screenToWorldPoint(screen);
            EXPECT_NEAR(distance(back, world), 0.0f, 2e-3f);
        }
        // Removes this pose's camera before the next one is made. `cam` must not be used after
        // this.
        world().destroyNow(cam.gameObject());
    }
}

TEST_F(RenderCamera, OrthographicSizeIsHalfTheViewHeight) {
    Camera& cam = camera("Ortho");
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    // With a half height of 5 and an aspect of 2 the half width is 10, so (10, 5) is the upper
    // right corner. The depth of 3 plays no part without perspective. The aspect set here holds
    // until resetAspect() returns to the ratio of the screen.
    cam.setAspect(2.0f);
    const Vec3 corner = cam.worldToViewportPoint({10.0f, 5.0f, 3.0f});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // Rays of an orthographic camera are parallel.
    EXPECT_NEAR(dot(cam.viewportPointToRay({0.0f, 0.0f, 0.0f}).direction, Vec3::forward()), 1.0f, 1e-5f);
    cam.resetAspect();
    EXPECT_NEAR(cam.aspect(), 1920.0f / 1080.0f, 1e-5f);
}

TEST_F(RenderCamera, PixelSizeComesFromTheTargetTextureOrTheScreenTimesTheRect) {
    Camera& cam = camera("Cam");
    // The rect is in fractions of the target: half of 1920 is 960 pixels wide, and the full height
    // stays 1080.
    cam.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(cam.pixelWidth(), 960);
    EXPECT_EQ(cam.pixelHeight(), 1080);
    // A screen point at the left edge of the camera's half is viewport x 0.
    EXPECT_NEAR(cam.screenToViewportPoint({960.0f, 0.0f, 0.0f}).x, 0.0f, 1e-6f);
    // Back to the full rect, so that the sizes below are those of the texture alone.
    cam.rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    cam.targetTexture = std::make_shared<RenderTexture>(480, 270);
    EXPECT_EQ(cam.pixelWidth(), 480);
    EXPECT_EQ(cam.pixelHeight(), 270);
    // The centre is now half of the texture's 480 pixels, not half of the screen.
    EXPECT_NEAR(cam.worldToScreenPoint({0.0f, 0.0f, 5.0f}).x, 240.0f, 1e-3f);
}

TEST_F(RenderCamera, MainCameraIsTheFirstEnabledTaggedOrFlaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& plain = camera("Plain");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not main";

    Camera& first = camera("First");
    first.gameObject().setTag("MainCamera");
    Camera& second = camera("Second");
    second.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);

    // `first` keeps its tag and loses its place only by being disabled, so the next tagged camera
    // takes over.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera on an inactive object is not main";

    // The flag qualifies a camera without the tag. `plain` is the only candidate here, as `first`
    // is disabled and the object of `second` is inactive.
    plain.isMain = true;
    EXPECT_EQ(Camera::main(), &plain);
    // Re-enabling puts a camera at the end of the enabling order.
    first.setEnabled(true);
    EXPECT_EQ(Camera::main(), &plain);
    // Without the flag `plain` no longer qualifies, which leaves the re-enabled `first`.
    plain.isMain = false;
    EXPECT_EQ(Camera::main(), &first);

    world().destroyNow(first.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCamera, AllCamerasComeByDepth) {
    Camera& a = camera("A");
    Camera& b = camera("B");
    Camera& c = camera("C");
    // `a` and `c` tie at depth 2 and stay in the order they were created, while `b` at -1 moves to
    // the front.
    a.depth = 2.0f;
    b.depth = -1.0f;
    c.depth = 2.0f;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
    b.setEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&a, &c}));
}

TEST_F(RenderCamera, FrustumTestsBoxesAndRendererVisibilityFollowsTheCullingMask) {
    Camera& cam = camera("Cam");
    cam.farClipPlane = 100.0f;
    const auto planes = cam.calculateFrustumPlanes();
    EXPECT_TRUE(testPlanesAABB(planes, Bounds({0.0f, 0.0f, 20.0f}, Vec3::one())));
    EXPECT_FALSE(cam.isInFrustum(Bounds({0.0f, 0.0f, -20.0f}, Vec3::one()))) << "behind";
    EXPECT_FALSE(cam.isInFrustum(Bounds({0.0f, 0.0f, 150.0f}, Vec3::one()))) << "past the far plane";
    // At depth 20 the view reaches about 20 * tan(30°) * 16/9 = 20.5 to the side, so a box at x =
    // 80 is well outside.
    EXPECT_FALSE(cam.isInFrustum(Bounds({80.0f, 0.0f, 20.0f}, Vec3::one()))) << "off to the side";

    GameObject& cube = createPrimitive(*scene, PrimitiveType::Cube);
    cube.transform().setPosition({0.0f, 0.0f, 20.0f});
    cube.setLayer(8);
    auto& renderer = *cube.get<MeshRenderer>();
    EXPECT_TRUE(renderer.isVisible());
    // Clears only bit 8, the bit of the cube's layer, while the cube stays in plain view.
    cam.cullingMask = ~(1u << 8);
    EXPECT_FALSE(renderer.isVisible());
    // All layers are drawn again, so the last check can fail only because the cube is behind the
    // camera.
    cam.cullingMask = 0xFFFFFFFFu;
    cube.transform().setPosition({0.0f, 0.0f, -20.0f});
    EXPECT_FALSE(renderer.isVisible());
}

TEST_F(RenderCamera, DegenerateClipPlanesStillGiveAFiniteProjection) {
    Camera& cam = camera("Cam");
    // A zero near plane, a far plane behind it and a half angle of 200 degrees: none describes a
    // usable view. Only x and y are required to stay finite, and no particular position is
    // expected.
    cam.nearClipPlane = 0.0f;
    cam.farClipPlane = -5.0f;
    cam.fieldOfView = 400.0f;
    const Vec3 p = cam.worldToViewportPoint({1.0f, 1.0f, 0.005f});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
