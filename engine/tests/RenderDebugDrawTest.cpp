/*
 * Checks the list of debug shapes kept by the render system: how long each entry lives and what
 * geometry a box entry yields. Shapes enter either directly through render().debug() or through
 * the free debug:: functions, which find the render system themselves. Running frames ages the
 * entries and drops the expired ones, and live() shows what remains in drawing order. The box
 * tests run no frames and only compare corners and edges with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DebugDraw.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderDebugDraw : public testkit::EngineTest {
protected:
    RenderDebugDraw() { engine.addModule(std::make_unique<RenderSystem>(engine)); }
};

// Draws a one-frame line every update while `drawing` is set.
class SensorProbe : public Behaviour {
public:
    bool drawing = true;
    void onUpdate() override {
        // The second argument is an offset that carries the length, not an end point: from (3, 4,
        // 0) the line ends at (3, 2, 0). No duration is passed, so each line has to be drawn again
        // every frame.
        if (drawing) debug::drawRay(transform().position(), Vec3::down() * 2.0f, Color::red());
    }
};

}  // namespace

TEST_F(RenderDebugDraw, PrimitivesLiveForTheirDurationInRealTime) {
    // The durations 1, 0.5 and 2 end on different frames, so each check below sees exactly one
    // more shape gone. Steps of 0.25 add up without rounding.
    render().debug().line({0, 0, 0}, {1, 0, 0}, Color::green(), 1.0f);
    render().debug().sphere({0, 5, 0}, 2.0f, Color::yellow(), 0.5f);
    render().debug().box({0, 0, 0}, {1, 2, 3}, Color::blue(), 2.0f);
    ASSERT_EQ(render().debug().live().size(), 3u);
    // Index 1 is the second shape drawn. It is held as a copy, so it does not depend on the list
    // changing later.
    const DebugPrimitive sphere = render().debug().live()[1];
    EXPECT_EQ(sphere.shape, DebugShape::Sphere);
    EXPECT_EQ(sphere.radius, 2.0f);
    EXPECT_EQ(sphere.color, Color::yellow());

    engine.time().setScale(0.0f);  // a paused game does not hold them
    frames(1, 0.25f);
    EXPECT_EQ(render().debug().live().size(), 3u);
    // Now t = 0.5, equal to the sphere's duration: a shape is already gone once its age reaches
    // its duration.
    frames(1, 0.25f);
    EXPECT_EQ(render().debug().live().size(), 2u) << "the half-second sphere is gone";
    frames(2, 0.25f);
    ASSERT_EQ(render().debug().live().size(), 1u) << "the one-second line is gone at t = 1";
    EXPECT_EQ(render().debug().live()[0].shape, DebugShape::Box);
    // These four frames bring the time to t = 2, where the box ends as well.
    frames(4, 0.25f);
    EXPECT_TRUE(render().debug().live().empty());
}

TEST_F(RenderDebugDraw, AZeroDurationPrimitiveLivesForTheFrameItWasDrawnIn) {
    SensorProbe& probe = object("Sensor").addComponent<SensorProbe>();
    probe.transform().setPosition({3.0f, 4.0f, 0.0f});
    frame();
    auto live = render().debug().live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].shape, DebugShape::Line);
    EXPECT_EQ(live[0].a, Vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(live[0].b, Vec3(3.0f, 2.0f, 0.0f));
    // Each frame drops the line of the frame before and adds a new one, so the count stays at 1.
    frames(3);
    EXPECT_EQ(render().debug().live().size(), 1u) << "one line per frame, never piling up";
    // The probe still exists but adds nothing, so the next frame only removes the old line.
    probe.drawing = false;
    frame();
    EXPECT_TRUE(render().debug().live().empty());
}

TEST(RenderDebugDrawWithoutEngine, DrawingWithoutARenderSystemDoesNothing) {
    // This test has no fixture and therefore no engine. The assertion confirms that precondition,
    // since otherwise the calls below would test the normal drawing path.
    ASSERT_EQ(renderOrNull(), nullptr);
    EXPECT_NO_THROW(debug::drawLine({0, 0, 0}, {1, 1, 1}));
    EXPECT_NO_THROW(debug::drawSphere({0, 0, 0}, 1.0f));
}

namespace {

// Whether `v` is within 1e-4 of `w`.
bool near(Vec3 v, Vec3 w) { return (v - w).magnitude() < 1e-4f; }

}  // namespace

TEST_F(RenderDebugDraw, ARotatedBoxDrawsItsCornersTurnedAboutItsCentre) {
    // A 2 x 4 x 6 box at (10, 0, 0), yawed 90 degrees: its x side now runs
    // along z and its z side along -x.
    render().debug().box({10, 0, 0}, {2, 4, 6}, Quat::fromEuler(0, 90, 0), Color::green());
    render().debug().box({0, 0, 0}, {2, 4, 6}, Color::red());
    const std::vector<DebugPrimitive> live = render().debug().live();
    ASSERT_EQ(live.size(), 2u);
    const DebugPrimitive& turned = live[0];
    EXPECT_EQ(turned.shape, DebugShape::Box);
    // The corner number is a bit pattern: bit 0 picks +x, bit 1 +y and bit 2 +z. Corner 4 is thus
    // (-1, -2, +3) before turning.
    const std::array<Vec3, 8> c = turned.corners();
    struct Row {
        int corner;
        Vec3 expected;
    };
    // A yaw of 90 degrees takes (x, y, z) to (z, y, -x). Corner 0 goes from (-1, -2, -3) to (-3,
    // -2, 1), and adding the centre gives (7, -2, 1). Corners 1, 2 and 4 each differ from corner 0
    // along a single axis, so a mixed-up axis shows in its own row.
    const Row rows[] = {
        {0, {10 - 3, -2, 1}},   // local (-1, -2, -3)
        {1, {10 - 3, -2, -1}},  // local (+1, -2, -3)
        {2, {10 - 3, 2, 1}},    // local (-1, +2, -3)
        {4, {10 + 3, -2, 1}},   // local (-1, -2, +3)
        {7, {10 + 3, 2, -1}},   // local (+1, +2, +3)
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.corner);
        const Vec3 got = c[static_cast<std::size_t>(row.corner)];
        EXPECT_TRUE(near(got, row.expected)) << got.x << ", " << got.y << ", " << got.z;
    }

    // The plain box keeps its axes: corner 7 is the +x +y +z corner.
    EXPECT_EQ(live[1].rotation, Quat::identity());
    EXPECT_TRUE(near(live[1].corners()[7], {1, 2, 3}));
    EXPECT_TRUE(near(live[1].corners()[0], {-1, -2, -3}));
}

TEST_F(RenderDebugDraw, ABoxHasTwelveEdgesOfItsSideLengthsJoiningItsCorners) {
    const Quat tilt = Quat::fromEuler(30, 45, 10);
    render().debug().box({1, 2, 3}, {2, 4, 6}, tilt);
    // at() throws on an empty list, so a box that was never stored fails the test here.
    const DebugPrimitive box = render().debug().live().at(0);
    const std::array<Vec3, 8> corners = box.corners();
    const auto edges = box.edges();
    const float lengths[] = {2, 4, 6};
    // The box's own axes in world space. The three-axis tilt makes them differ from the world
    // axes, so edges that ignore the rotation cannot pass.
    const Vec3 axes[] = {tilt * Vec3{1, 0, 0}, tilt * Vec3{0, 1, 0}, tilt * Vec3{0, 0, 1}};
    int touches[8] = {};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        // Edges 0 to 3 give axis 0, 4 to 7 axis 1 and 8 to 11 axis 2. The arrays above have three
        // entries, so this relies on there being no more than twelve edges.
        const std::size_t axis = i / 4;  // four edges along x, then y, then z
        const Vec3 d = edges[i].second - edges[i].first;
        EXPECT_NEAR(d.magnitude(), lengths[axis], 1e-4f);
        // Compares the direction with its sign: every edge has to run from the negative to the
        // positive end of its axis.
        EXPECT_TRUE(near(d, axes[axis] * lengths[axis])) << "runs along the box's turned axis";
        for (std::size_t k = 0; k < 8; ++k) {
            if (near(edges[i].first, corners[k])) ++touches[k];
            if (near(edges[i].second, corners[k])) ++touches[k];
        }
    }
    // Twelve edges have 24 ends, three for each of the 8 corners. An edge of the right length and
    // direction but in the wrong place would upset these counts.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(touches[k], 3) << "corner " << k << " ends three edges";
}
